// A message is built from any alternative, copied, moved and assigned by the
// members in core/message.cpp; each keeps the alternative and its payload.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/message.h"

namespace corvane {
namespace {

static_assert(std::is_convertible_v<msg::ShowHint, Message>);
static_assert(std::is_convertible_v<const msg::LibraryPgnTextChanged&, Message>);
static_assert(!std::is_convertible_v<std::string, Message>, "only an alternative becomes a message");
static_assert(!std::is_convertible_v<int, Message>);

// Nothing outside core/message.cpp replaces a message's alternative through the
// variant: neither its emplace nor its assignment is reachable (the compiles
// that must fail are in tests/message_rules).
template <class M>
concept EmplacesFirst = requires(M& message) { message.template emplace<0>(); };
static_assert(EmplacesFirst<MessageVariant> && !EmplacesFirst<Message>);
static_assert(std::is_base_of_v<MessageVariant, Message> && !std::is_convertible_v<Message&, MessageVariant&>);

// Longer than a short string's inline buffer: a payload lost, freed twice or
// read after it was freed shows under the sanitizers.
const std::string kPgn =
    "[Event \"Casual game\"]\n[White \"Anderssen\"]\n[Black \"Kieseritzky\"]\n\n"
    "1. e4 e5 2. f4 exf4 3. Bc4 Qh4+ 4. Kf1 b5 *\n";

const std::string& pgn_of(const Message& message) { return std::get<msg::LibraryPgnTextChanged>(message.variant()).text; }

TEST(Message, HoldsTheAlternativeItWasBuiltFrom) {
    // The first and the last alternative, and one between, from rvalues and
    // from an lvalue (which stays as it was).
    const Message first = msg::WindowIdReceived{42};
    EXPECT_EQ(first.index(), 0u);
    EXPECT_EQ(std::get<msg::WindowIdReceived>(first.variant()).id, 42u);

    const Message last = msg::TranslationLoaded{Language{}, {}, kPgn};
    EXPECT_EQ(last.index(), std::variant_size_v<MessageVariant> - 1);
    EXPECT_EQ(std::get<msg::TranslationLoaded>(last.variant()).error, kPgn);

    const msg::LibraryPgnTextChanged text{kPgn};
    const Message between = text;
    EXPECT_EQ(pgn_of(between), kPgn);
    EXPECT_EQ(text.text, kPgn);

    EXPECT_TRUE(std::holds_alternative<msg::ShowHint>(Message(msg::ShowHint{}).variant()));
    EXPECT_TRUE(Message() == Message(msg::WindowIdReceived{}));
}

TEST(Message, CopiesAndMovesKeepThePayload) {
    Message source = msg::LibraryPgnTextChanged{kPgn};
    const Message copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(pgn_of(source), kPgn) << "a copy leaves its source as it was";

    const Message moved(std::move(source));
    EXPECT_TRUE(moved == copy);
}

TEST(Message, AssignmentReplacesAnyAlternative) {
    const Message text = msg::LibraryPgnTextChanged{kPgn};
    const Message other_text = msg::LibraryPgnTextChanged{"1. d4 d5 2. c4 *"};
    const Message translation = msg::TranslationLoaded{Language{}, {}, kPgn};
    const Message hint = msg::ShowHint{};
    struct Case {
        const char* name;
        const Message& from;
        const Message& to;
    };
    const Case cases[] = {
        {"the same alternative", other_text, text},
        {"another alternative with a payload", translation, text},
        {"from an empty alternative", hint, text},
        {"to an empty alternative", text, hint},
    };
    for (const Case& c : cases) {
        Message copied = c.from;
        copied = c.to;
        EXPECT_TRUE(copied == c.to) << c.name << ", copy assignment";

        Message moved = c.from;
        Message source = c.to;
        moved = std::move(source);
        EXPECT_TRUE(moved == c.to) << c.name << ", move assignment";

        Message converted = c.from;
        converted = msg::LibraryPgnTextChanged{kPgn};
        EXPECT_TRUE(converted == text) << c.name << ", assignment from an alternative";
    }
}

TEST(Message, AssignedToItselfStaysAsItWas) {
    Message message = msg::LibraryPgnTextChanged{kPgn};
    Message& same = message;
    message = same;
    EXPECT_EQ(pgn_of(message), kPgn);
    message = std::move(same);
    EXPECT_EQ(pgn_of(message), kPgn);
}

}  // namespace
}  // namespace corvane
