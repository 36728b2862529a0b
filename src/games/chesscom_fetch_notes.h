#pragma once
// What a Chess.com game fetch has to tell besides its games: replies it
// refused for their nesting, and months it never asked for.

#include <cstddef>

namespace corvane {

struct ChessComFetchNotes {
    // The archive list was refused unread: nested deeper than any reply of the service.
    bool list_too_deep = false;
    // Monthly archives refused unread for the same reason (their games are missing).
    std::size_t months_too_deep = 0;
    // Months the list held in all, and how many of them were never asked for because only the newest ones
    // are read; 0 when the walk reached the oldest month or stopped at the game limit.
    std::size_t months_listed = 0;
    std::size_t months_left_out = 0;
    friend bool operator==(const ChessComFetchNotes&, const ChessComFetchNotes&) = default;
};

}  // namespace corvane
