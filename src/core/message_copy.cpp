/*
 * Gives Message its memberwise copy constructor, defined out of line here.
 */
#include "core/message.h"

namespace corvane {

Message::Message(const Message&) = default;

}  // namespace corvane
