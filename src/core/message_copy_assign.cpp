/*
 * Gives Message its memberwise copy assignment, defined out of line here.
 */
#include "core/message.h"

namespace corvane {

Message& Message::operator=(const Message&) = default;

}  // namespace corvane
