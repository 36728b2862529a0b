// Must not compile: the variant's emplace would leave the message valueless
// if the new alternative's construction threw.
#include "core/message.h"

namespace corvane {

void replace(Message& message) { message.emplace<msg::ShowHint>(); }

}  // namespace corvane
