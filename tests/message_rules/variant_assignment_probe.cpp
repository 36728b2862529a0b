// Must not compile: the variant's own assignment would leave the message
// valueless if the new alternative's construction threw.
#include "core/message.h"

namespace corvane {

void replace(Message& message) {
    MessageVariant& variant = message;
    variant = msg::ShowHint{};
}

}  // namespace corvane
