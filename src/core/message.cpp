#include "core/message.h"

namespace corvane {

Message::Message() = default;
Message::Message(const Message&) = default;
Message::Message(Message&&) noexcept = default;
Message& Message::operator=(const Message&) = default;
Message& Message::operator=(Message&&) noexcept = default;
Message::~Message() = default;

bool operator==(const Message& a, const Message& b) {
    return static_cast<const MessageVariant&>(a) == static_cast<const MessageVariant&>(b);
}

}  // namespace corvane
