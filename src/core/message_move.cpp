/*
 * Defines Message's memberwise move constructor and move assignment; noexcept lets standard
 * containers move rather than copy them.
 */
#include "core/message.h"

namespace corvane {

Message::Message(Message&&) noexcept = default;
Message& Message::operator=(Message&&) noexcept = default;

}  // namespace corvane
