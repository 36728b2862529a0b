#pragma once
// PGN bytes, given in parts of any size, cut into the lines a
// PgnGameSplitter takes, holding at most a bounded piece of a line between
// parts whatever the line ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

class PgnGameSplitter;

// The longest piece of a line held between parts before it is given on.
inline constexpr std::size_t pgn_line_piece_size = std::size_t(1) << 16;

// LF, CR LF and a CR alone each end a line (a CR LF split between two parts
// too). A line longer than pgn_line_piece_size is given on in pieces, each
// cut before a blank outside a tag pair where there is one, so a file with
// CR-only line ends or none at all costs no more memory than one with LF
// ends. A tag pair longer than a piece (a name of megabytes) is one piece,
// up to pgn_game_text_bound. The pieces depend on the line alone, not on
// where the parts end.
class PgnLineCutter {
public:
    // Gives the lines `part` ends to `splitter` and holds the rest. False
    // once the splitter takes no more.
    bool add(std::string_view part, PgnGameSplitter& splitter);
    // The text has ended: gives the line still held.
    void end(PgnGameSplitter& splitter);
    // The bytes held now: under 2 * pgn_line_piece_size after every add,
    // unless a tag pair longer than that is held (up to pgn_game_text_bound).
    [[nodiscard]] std::size_t held() const { return held_.size(); }

private:
    bool give_pieces(PgnGameSplitter& splitter);

    std::string held_;
    bool after_cr_ = false;  // the last part ended in a CR
    // Above 0: held_ begins with a tag pair longer than a piece whose end has
    // not come; its value is read up to here.
    std::size_t pair_scanned_ = 0;
};

}  // namespace corvane
