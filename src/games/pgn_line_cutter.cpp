#include "games/pgn_line_cutter.h"

#include "games/pgn_game_splitter.h"

namespace corvane {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The last space or tab before `before`.
std::size_t last_blank(std::string_view text, std::size_t before) {
    for (std::size_t i = before; i-- > 0;)
        if (text[i] == ' ' || text[i] == '\t') return i;
    return kNone;
}

// Where to cut the first piece off `text` (longer than a piece): before the
// last blank that leaves no tag pair cut in two, else at the piece size, on
// a character boundary.
std::size_t cut_at(std::string_view text) {
    std::size_t cut = last_blank(text, pgn_line_piece_size);
    if (cut != kNone) {
        const std::size_t open = text.rfind('[', cut);
        if (open != kNone && text.find(']', open) > cut) cut = last_blank(text, open);
    }
    if (cut != kNone && cut > 0) return cut;
    cut = pgn_line_piece_size;
    for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    return cut;
}

}  // namespace

bool PgnLineCutter::add(std::string_view part, PgnGameSplitter& splitter) {
    if (after_cr_ && !part.empty() && part.front() == '\n') part.remove_prefix(1);
    after_cr_ = false;
    for (;;) {
        const std::size_t end = part.find_first_of("\r\n");
        if (end == kNone) {
            held_.append(part);
            return give_pieces(splitter);
        }
        bool taken;
        if (held_.empty() && end <= pgn_line_piece_size) {
            taken = splitter.add_line(part.substr(0, end));
        } else {
            // A long line is cut where it would be had it come in parts.
            held_.append(part.substr(0, end));
            taken = give_pieces(splitter) && splitter.add_line(held_);
            held_.clear();
        }
        if (!taken) return false;
        std::size_t next = end + 1;
        if (part[end] == '\r') {
            if (next < part.size() && part[next] == '\n')
                ++next;
            else if (next == part.size())
                after_cr_ = true;
        }
        part.remove_prefix(next);
    }
}

bool PgnLineCutter::give_pieces(PgnGameSplitter& splitter) {
    if (held_.size() <= pgn_line_piece_size) return true;
    std::size_t given = 0;
    bool taken = true;
    while (taken && held_.size() - given > pgn_line_piece_size) {
        const std::string_view rest = std::string_view(held_).substr(given);
        const std::size_t cut = cut_at(rest);
        taken = splitter.add_piece(rest.substr(0, cut), false);
        given += cut;
    }
    held_.erase(0, given);
    return taken;
}

void PgnLineCutter::end(PgnGameSplitter& splitter) {
    if (!held_.empty()) (void)splitter.add_line(held_);
    held_.clear();
}

}  // namespace corvane
