#include "core/message.h"

// The special members of Message are spread over four files: together the
// variant's instantiations needed 2.6 GB of compiler memory; apart, none
// needs more than about 1.2 GB.

namespace corvane {

Message::Message() = default;
Message::~Message() = default;

bool operator==(const Message& a, const Message& b) {
    return static_cast<const MessageVariant&>(a) == static_cast<const MessageVariant&>(b);
}

}  // namespace corvane
