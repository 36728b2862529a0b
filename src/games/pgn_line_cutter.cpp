#include "games/pgn_line_cutter.h"

#include "games/pgn_game_splitter.h"
#include "games/pgn_tag_pair.h"

namespace corvane {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The last space or tab before `before`.
std::size_t last_blank(std::string_view text, std::size_t before) {
    for (std::size_t i = before; i-- > 0;)
        if (text[i] == ' ' || text[i] == '\t') return i;
    return kNone;
}

// The cut at the piece size, on a character boundary.
std::size_t piece_cut(std::string_view text) {
    std::size_t cut = pgn_line_piece_size;
    for (int back = 0; back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    return cut;
}

// Where to cut the first piece off `text` (longer than a piece): before the
// last blank that leaves no tag pair cut in two. None when there is no such
// blank and a tag pair begins the text: it is longer than a piece.
std::size_t cut_at(std::string_view text) {
    std::size_t cut = last_blank(text, pgn_line_piece_size);
    if (cut != kNone) {
        const std::size_t open = text.rfind('[', cut);
        // Only the piece is searched, so a long text after it is not read for every piece.
        if (open != kNone && text.substr(0, cut).find(']', open) == kNone) cut = last_blank(text, open);
    }
    if (cut != kNone && cut > 0) return cut;
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
    return starts_pgn_tag_pair(text, first) ? kNone : piece_cut(text);
}

// Where the tag pair that begins `text` ends (just after its ']'), as
// read_pgn_tag_pair reads it; kNone while its end has not come, 0 when it is
// no tag pair after all. `scanned` is where the value's scan goes on next
// time (0 at first), so a long value is read once however it arrives.
std::size_t long_pair_end(std::string_view text, std::size_t& scanned) {
    std::size_t i = scanned > 0 ? scanned : text.find('"') + 1;
    while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\') {
            if (i + 1 >= text.size()) break;
            ++i;
        }
        ++i;
    }
    scanned = i;
    if (i >= text.size() || text[i] != '"') return kNone;
    std::size_t close = i + 1;
    while (close < text.size() && (text[close] == ' ' || text[close] == '\t')) ++close;
    if (close >= text.size()) return kNone;
    return text[close] == ']' ? close + 1 : 0;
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
            pair_scanned_ = 0;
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
    std::size_t given = 0;
    bool taken = true;
    while (taken && held_.size() - given > pgn_line_piece_size) {
        const std::string_view rest = std::string_view(held_).substr(given);
        std::size_t cut = pair_scanned_ > 0 ? kNone : cut_at(rest);
        if (cut == kNone) {
            // A tag pair longer than a piece is given whole, up to a game's bound.
            const std::size_t end = long_pair_end(rest, pair_scanned_);
            if (end == kNone && rest.size() < pgn_game_text_bound) break;
            pair_scanned_ = 0;
            cut = end != kNone && end > 0 ? end : piece_cut(rest);
        }
        taken = splitter.add_piece(rest.substr(0, cut), false);
        given += cut;
    }
    held_.erase(0, given);
    return taken;
}

void PgnLineCutter::end(PgnGameSplitter& splitter) {
    if (!held_.empty()) (void)splitter.add_line(held_);
    held_.clear();
    pair_scanned_ = 0;
}

}  // namespace corvane
