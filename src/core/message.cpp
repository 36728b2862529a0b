#include "core/message.h"

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

// All of Message's members are here, in one file. Every construction goes
// through one table of builders that move an alternative into a default-built
// message (the first alternative: nothing to destroy), so the variant's
// construction by index is instantiated once, for rvalues only; a copy is
// made as a copy of the alternative, then moved in. The assignments are built
// from the constructors. Each instantiation is thus linear in the number of
// alternatives; the variant's own copy and move (one more set of per-index
// constructors each) and its assignments (a destruction of every alternative
// for every alternative) are never instantiated.

namespace corvane {

namespace {

template <std::size_t I>
using Alternative = std::variant_alternative_t<I, MessageVariant>;

// Message's move and the assignments built on it are noexcept: an alternative
// that could throw while moving would end the program there.
template <std::size_t I>
inline constexpr bool moves_without_throwing = std::is_nothrow_move_constructible_v<Alternative<I>>;

template <std::size_t I>
void build_from_value(MessageVariant& message, void* value) {
    message.emplace<I>(std::move(*static_cast<Alternative<I>*>(value)));
}

template <std::size_t I>
void build_moved(MessageVariant& message, MessageVariant& from) {
    static_assert(moves_without_throwing<I>, "a message alternative must be nothrow move constructible");
    message.emplace<I>(std::move(*std::get_if<I>(&from)));
}

template <std::size_t I>
void build_copied(MessageVariant& message, const MessageVariant& from) {
    Alternative<I> copy(*std::get_if<I>(&from));
    message.emplace<I>(std::move(copy));
}

template <std::size_t... I>
struct Builders {
    static constexpr void (*from_value[])(MessageVariant&, void*) = {&build_from_value<I>...};
    static constexpr void (*moved[])(MessageVariant&, MessageVariant&) = {&build_moved<I>...};
    static constexpr void (*copied[])(MessageVariant&, const MessageVariant&) = {&build_copied<I>...};
};

template <std::size_t... I>
Builders<I...> builders_for(std::index_sequence<I...>);

using Build = decltype(builders_for(std::make_index_sequence<std::variant_size_v<MessageVariant>>()));

}  // namespace

Message::Message() = default;
Message::~Message() = default;

Message::Message(std::size_t index, void* value) : MessageVariant() { Build::from_value[index](*this, value); }

// A message is never valueless: a construction that throws leaves no message,
// and the assignments below rebuild from a whole one.
Message::Message(const Message& other) : MessageVariant() {
    assert(!other.valueless_by_exception());
    Build::copied[other.index()](*this, other);
}

Message::Message(Message&& other) noexcept : MessageVariant() {
    assert(!other.valueless_by_exception());
    Build::moved[other.index()](*this, other);
}

Message& Message::operator=(const Message& other) { return *this = Message(other); }

// Rebuilt in place rather than by the variant's move assignment, which inlines
// a destruction of every alternative for every alternative. Sound: Message has
// no const or reference member and is never a base class or a
// [[no_unique_address]] member; its move constructor does not throw, and no
// alternative holds a Message, so `other` cannot live inside `*this`.
Message& Message::operator=(Message&& other) noexcept {
    if (this != &other) {
        std::destroy_at(this);
        std::construct_at(this, std::move(other));
    }
    return *this;
}

bool operator==(const Message& a, const Message& b) {
    return static_cast<const MessageVariant&>(a) == static_cast<const MessageVariant&>(b);
}

}  // namespace corvane
