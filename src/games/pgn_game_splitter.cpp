#include "games/pgn_game_splitter.h"

#include <algorithm>
#include <array>

#include "games/pgn_line_cutter.h"
#include "games/pgn_tag_pair.h"
#include "games/pgn_word.h"
#include "games/result_marker.h"
#include "text/windows_1252.h"

namespace corvane {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// What a character of the movetext does, as the game reader takes it.
enum class Kind : unsigned char { Token, Space, OpenBrace, CloseBrace, Semicolon, OpenParen, CloseParen, Bracket };

constexpr std::array<Kind, 256> kKinds = [] {
    std::array<Kind, 256> kinds{};
    kinds.fill(Kind::Token);
    for (const unsigned char c : {' ', '\t', '\r', '\f', '.'}) kinds[c] = Kind::Space;
    kinds['{'] = Kind::OpenBrace;
    kinds['}'] = Kind::CloseBrace;
    kinds[';'] = Kind::Semicolon;
    // pgn-extract reads a '%' anywhere in the movetext as an escape to the
    // line's end, as at a line's start: it is no part of any move.
    kinds['%'] = Kind::Semicolon;
    kinds['('] = Kind::OpenParen;
    kinds[')'] = Kind::CloseParen;
    kinds['['] = Kind::Bracket;
    return kinds;
}();

// What a word holds of a termination marker's characters.
constexpr unsigned char kStar = 1, kOne = 2, kDash = 4;

bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skip_blanks(std::string_view line, std::size_t i) {
    while (i < line.size() && is_blank_char(line[i])) ++i;
    return i;
}

bool is_blank(std::string_view line) { return skip_blanks(line, 0) == line.size(); }

// Where the word at `i` ends when it is a stray note among the tag pairs
// ("...", "e.p.", "Timezone", "X%k1", a lone letter, a "[%...]" command),
// else npos. The moves begin with a move number or a termination marker
// (a digit or '*' first), a '(' or a word written as a move ("e4", "O-O",
// "Nf3!"); a word that is none of them cannot begin the moves, so the tag
// pairs after it are still the game's own. A quote ends the word: a quoted
// string follows.
std::size_t stray_word_end(std::string_view line, std::size_t i) {
    // A command such as "[%clk 0:01:02]", written outside its comment.
    if (line.substr(i).starts_with("[%")) {
        const std::size_t close = line.find(']', i);
        if (close != npos) return close + 1;
    }
    const std::size_t start = i;
    // Only a word that holds a digit or a castling letter may be a move.
    bool may_be_move = false;
    for (; i < line.size() && !is_blank_char(line[i]); ++i) {
        const char c = line[i];
        if (c == '{' || c == ';' || c == '"' || (c == '[' && i > start)) break;
        if (c == '(' || c == '*') return npos;
        may_be_move = may_be_move || (c >= '0' && c <= '9') || c == 'O' || c == 'o';
    }
    if (!may_be_move) return i;
    const std::string_view word = line.substr(start, i - start);
    if (word.front() >= '0' && word.front() <= '9') return npos;
    const WordParts parts = pgn_word_parts(word);
    if (!parts.marker_before.empty() || !parts.marker_after.empty() || pgn_word_ends_move_shaped(parts.move))
        return npos;
    return i;
}

// Where a tag pair whose name is no tag name ("[T--ermination \"x\"]")
// ends, when the whole pair stands at `i` up to its ']', else npos: a header
// line all the same, not the start of the moves.
std::size_t misnamed_tag_pair_end(std::string_view line, std::size_t i) {
    if (i >= line.size() || line[i] != '[') return npos;
    std::size_t k = i + 1;
    while (k < line.size() && !is_blank_char(line[k]) && line[k] != '"' && line[k] != '[' && line[k] != ']' &&
           line[k] != '{' && line[k] != ';')
        ++k;
    if (k == i + 1) return npos;
    k = skip_blanks(line, k);
    if (k >= line.size() || line[k] != '"') return npos;
    for (++k; k < line.size() && line[k] != '"'; ++k)
        if (line[k] == '\\') ++k;
    if (k >= line.size()) return npos;
    k = skip_blanks(line, k + 1);
    return k < line.size() && line[k] == ']' ? k + 1 : npos;
}

}  // namespace

bool PgnGameSplitter::add_piece(std::string_view raw, bool ends_line) {
    if (stopped_) return false;
    if (first_piece_) {
        first_piece_ = false;
        if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    }
    const bool line_start = !mid_line_;
    mid_line_ = !ends_line;
    if (ends_line && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    take(utf8_line(raw, converted_), line_start, ends_line);
    return !stopped_;
}

void PgnGameSplitter::take(std::string_view line, bool line_start, bool ends_line) {
    if (stopped_) return;
    given_ = 0;
    // Whether the comment ever closes is known only later, but while held
    // text is read again it is known: none does.
    if (!holding_ && line_start && in_comment_ && starts_with_event(line)) {
        if (rereading_lost_)
            end_lost_comment();
        else
            holding_ = true;
    }
    if (holding_) {
        const std::size_t open_size = phase_ == Phase::Between ? 0 : size_;
        // A '{' inside a comment is text: only a '}' closes it.
        const std::size_t close_at = line.find('}');
        if (close_at == npos && open_size + held_.size() + line.size() <= game_bound_) {
            hold(line, ends_line);
            return;
        }
        if (close_at != npos)
            comment_closes();
        else
            comment_lost();
        if (stopped_) return;
        given_ = 0;
    }
    if (phase_ != Phase::Between && size_ > 0 && size_ + line.size() > game_bound_) {
        cut_game();
        if (stopped_) return;
    }
    if (skipping_) {
        if (!line_start || !starts_pgn_tag_pair(line, skip_blanks(line, 0))) return;
        skipping_ = false;
    }
    // A word going on from the last piece began before this line's text.
    if (!line_start && !token_.empty()) token_at_ = npos;
    if (line_start) escape_line_ = !in_comment_ && !line.empty() && line.front() == '%';
    line_ends_ = ends_line;
    const bool whole_line = line_start && ends_line;
    const bool skipped = escape_line_;
    const bool commented = line_comment_;
    if (ends_line) escape_line_ = line_comment_ = false;
    if (skipped) return;
    if (whole_line && phase_ == Phase::Header && !in_comment_ && is_blank(line)) {
        give(line);
        give("\n");
        if (tagged_ && !blank_after_tags_) {
            movetext_at_ = size_;
            blank_after_tags_ = true;
        }
        return;
    }
    for (std::size_t i = commented ? npos : 0; i != npos && !stopped_;) {
        switch (phase_) {
        case Phase::Between: i = between(line, i); break;
        case Phase::Header: i = header(line, i); break;
        case Phase::Moves: i = moves(line, i, ends_line); break;
        }
    }
    if (stopped_) return;
    if (!ends_line) line_comment_ = line_comment_ || commented;
    else line_comment_ = false;
    if (phase_ != Phase::Between) {
        give(line.substr(given_));
        if (ends_line) give("\n");
    }
}

void PgnGameSplitter::finish() {
    if (stopped_) return;
    // The text has ended with the comment open: it never closes.
    if (holding_) comment_lost();
    if (stopped_ || phase_ == Phase::Between) return;
    phase_ = Phase::Between;
    sink_.end(movetext_at_, !tentative_);
}

bool PgnGameSplitter::starts_with_event(std::string_view line) {
    const auto pair = read_pgn_tag_pair(line, skip_blanks(line, 0), scratch_);
    return pair && pair->name == "Event";
}

void PgnGameSplitter::hold(std::string_view line, bool ends_line) {
    held_.append(line);
    if (ends_line) held_ += '\n';
    held_pieces_.push_back({held_.size(), ends_line});
}

void PgnGameSplitter::comment_closes() {
    holding_ = false;
    // Text between games is in no game.
    if (phase_ != Phase::Between) give(held_);
    held_.clear();
    held_pieces_.clear();
}

void PgnGameSplitter::end_lost_comment() {
    in_comment_ = false;
    given_ = 0;
    if (phase_ != Phase::Between) close({}, 0, !tentative_);
    after_result_ = false;
}

void PgnGameSplitter::comment_lost() {
    holding_ = false;
    end_lost_comment();
    // The held text has no '}' (else the comment would have closed), so a
    // comment opened in it is lost too at its next Event line: reading it
    // again holds nothing back and stays linear.
    rereading_lost_ = true;
    const std::string held = std::move(held_);
    const std::vector<HeldPiece> pieces = std::move(held_pieces_);
    held_.clear();
    held_pieces_.clear();
    std::size_t from = 0;
    bool line_start = true;
    for (const HeldPiece& piece : pieces) {
        std::string_view text = std::string_view(held).substr(from, piece.end - from);
        if (piece.ends_line) text.remove_suffix(1);
        take(text, line_start, piece.ends_line);
        if (stopped_) break;
        from = piece.end;
        line_start = piece.ends_line;
    }
    rereading_lost_ = false;
}

void PgnGameSplitter::cut_game() {
    sink_.cut();
    given_ = 0;
    close({}, 0, !tentative_);
    in_comment_ = line_comment_ = escape_line_ = false;
    after_result_ = false;
    skipping_ = true;
}

std::size_t PgnGameSplitter::between(std::string_view line, std::size_t i) {
    for (;;) {
        if (in_comment_ && (i = skip_comment(line, i)) == npos) return npos;
        i = skip_blanks(line, i);
        if (i >= line.size()) return npos;
        if (after_result_ && line[i] == '{') {
            in_comment_ = true;
            ++i;
            continue;
        }
        if (after_result_ && line[i] == ';') {
            line_comment_ = true;
            return npos;
        }
        // A comment before the first game's moves is its own.
        if (line[i] == '{' || line[i] == ';' || starts_pgn_tag_pair(line, i))
            open(Phase::Header, i, false);
        else
            open(Phase::Moves, i, after_result_);
        return i;
    }
}

std::size_t PgnGameSplitter::header(std::string_view line, std::size_t i) {
    for (;;) {
        if (in_comment_ && (i = skip_comment(line, i)) == npos) return npos;
        i = skip_blanks(line, i);
        if (i >= line.size()) return npos;
        if (line[i] == '{') {
            in_comment_ = true;
            ++i;
            continue;
        }
        if (line[i] == ';' && semicolon_in_tag_opener(line, i)) {
            ++i;
            continue;
        }
        if (line[i] == ';') {
            line_comment_ = true;
            return npos;
        }
        const auto pair = read_pgn_tag_pair(line, i, scratch_);
        // A pair without its ']' ends with its line, not with a piece of it.
        if (pair && (line_ends_ || line[pair->end - 1] == ']')) {
            i = pair->end;
            movetext_at_ = size_ + (i - given_);
            tagged_ = true;
            blank_after_tags_ = false;
            continue;
        }
        if (line[i] == '"') {
            // A quoted string outside a tag pair (a value whose name was
            // lost, a quote left unescaped in a value) is no move: it stays
            // with the tags. It runs to its closing quote or its line's end.
            const std::size_t close = line.find('"', i + 1);
            i = close == npos ? line.size() : close + 1;
            movetext_at_ = size_ + (i - given_);
            continue;
        }
        if (tagged_ && line[i] == ']') {
            // Stray closing brackets stay with the tags.
            while (i < line.size() && line[i] == ']') ++i;
            movetext_at_ = size_ + (i - given_);
            continue;
        }
        if (const std::size_t end = misnamed_tag_pair_end(line, i); end != npos) {
            // Left out like a stray word; the tag pairs around it stay the game's.
            i = end;
            movetext_at_ = size_ + (i - given_);
            continue;
        }
        if (const std::size_t end = stray_word_end(line, i); end != npos) {
            // Kept out of the movetext only while tag pairs follow: a game's
            // text after its tags still reads from the first blank line or
            // the last tag pair on.
            i = end;
            continue;
        }
        phase_ = Phase::Moves;
        return i;
    }
}

std::size_t PgnGameSplitter::moves(std::string_view line, std::size_t i, bool ends_line) {
    // A token ends: when it holds a termination marker, alone or glued to
    // other text, the game ends with the marker and what follows it is
    // read as text after a result. In a variation a marker ends the
    // variation instead, unless the variation's ')' follows it; right after
    // a '(' it is that '(''s, which opens nothing. Gives where the game
    // ended, else npos.
    const auto ends_game = [&](std::size_t at) {
        if (token_.empty()) return npos;
        std::size_t end = marker_end(at);
        const bool fresh = fresh_paren_;
        fresh_paren_ = false;
        if (parens_ > 0 || paren_pending_) {
            if (end != npos) {
                if (paren_pending_)
                    paren_pending_ = false;
                else if (fresh)
                    --parens_;  // the marker is the '(''s before it, which opens nothing
                else if (!pgn_closer_follows(line, at))
                    parens_ = 0;
                end = npos;
            } else if (paren_pending_) {
                // Whether the '(' before this word opens a variation.
                const WordAfterParen word = pgn_word_after_paren(token_);
                if (word == WordAfterParen::MoveNumber && ++pending_numbers_ == 2) paren_pending_ = false;
                if (word == WordAfterParen::Other) {
                    paren_pending_ = false;
                    parens_ = 1;
                }
            }
        } else if (!move_begun_ && start_parens_ == 0) {
            move_begun_ = pgn_word_ends_move_shaped(pgn_word_parts(token_).move);
        }
        token_.clear();
        if (end != npos) {
            close(line, end, true);
            after_result_ = true;
        }
        return end;
    };
    while (i < line.size()) {
        if (in_comment_) {
            if ((i = skip_comment(line, i)) == npos) return npos;
            continue;
        }
        const char c = line[i];
        switch (kKinds[static_cast<unsigned char>(c)]) {
        case Kind::Bracket:
            if (moves_begun_ && starts_pgn_tag_pair(line, i)) {
                if (const std::size_t end = ends_game(i); end != npos) return end;
                close(line, i, !tentative_);
                open(Phase::Header, i, false);
                return i;
            }
            [[fallthrough]];
        case Kind::Token:
            // A NAG is a word of its own, glued to a move or not, as the
            // movetext reader reads it.
            if (c == '$' && !token_.empty()) {
                if (const std::size_t end = ends_game(i); end != npos) return end;
            }
            if (token_.empty()) {
                token_at_ = i;
                token_marks_ = 0;
            }
            token_ += c;
            token_marks_ |= c == '*' ? kStar : c == '1' ? kOne : (c == '-' || c == '/') ? kDash : 0;
            break;
        case Kind::Space:
            if (const std::size_t end = ends_game(i); end != npos) return end;
            break;
        case Kind::OpenBrace:
            if (const std::size_t end = ends_game(i); end != npos) return end;
            in_comment_ = true;
            break;
        case Kind::Semicolon:
            if (const std::size_t end = ends_game(i); end != npos) return end;
            if (c == ';' && semicolon_in_tag_opener(line, i)) break;
            moves_begun_ = true;
            line_comment_ = true;
            return npos;
        case Kind::OpenParen:
            if (const std::size_t end = ends_game(i); end != npos) return end;
            // Before the first move a '(' opens nothing (the movetext reader
            // reads what follows as the main line, and its ')' is a stray),
            // but in a game without tags one that closes before a marker is
            // a variation, as pgn-extract reads it: until its ')' no word
            // begins the moves, and a marker still ends the game.
            if (parens_ > 0) {
                ++parens_;
                fresh_paren_ = true;
            } else if (!move_begun_) {
                if (!tagged_) ++start_parens_;
            } else {
                // Whether it opens a variation is told by the words after it
                // (a second '(' leaves the first one open to nothing).
                paren_pending_ = true;
                pending_numbers_ = 0;
            }
            break;
        case Kind::CloseParen:
        case Kind::CloseBrace:
            // A closer ends the token it stands in (which may tell that a
            // '(' before it opened a variation after all).
            if (const std::size_t end = ends_game(i); end != npos) return end;
            if (parens_ == 0) {
                if (c == ')' && paren_pending_) {
                    // "()": a variation of nothing.
                    paren_pending_ = false;
                } else if (c == ')' && start_parens_ > 0) {
                    --start_parens_;
                }
            } else if (c == ')') {
                --parens_;
            }
            break;
        }
        moves_begun_ = true;
        ++i;
    }
    // A line's end ends its token; a piece's end does not.
    if (ends_line) return ends_game(line.size());
    return npos;
}

std::size_t PgnGameSplitter::skip_comment(std::string_view line, std::size_t i) {
    const std::size_t end = line.find('}', i);
    if (end == npos) return npos;
    in_comment_ = false;
    return end + 1;
}

void PgnGameSplitter::open(Phase phase, std::size_t at, bool tentative) {
    if (!sink_.begin()) {
        stopped_ = true;
        return;
    }
    phase_ = phase;
    tentative_ = tentative;
    tagged_ = false;
    blank_after_tags_ = false;
    moves_begun_ = false;
    parens_ = 0;
    token_.clear();
    move_begun_ = false;
    paren_pending_ = false;
    fresh_paren_ = false;
    start_parens_ = 0;
    given_ = at;
    size_ = 0;
    movetext_at_ = 0;
}

void PgnGameSplitter::close(std::string_view line, std::size_t at, bool keep) {
    give(line.substr(given_, at - given_));
    given_ = at;
    phase_ = Phase::Between;
    parens_ = 0;
    sink_.end(movetext_at_, keep);
}

void PgnGameSplitter::give(std::string_view text) {
    sink_.text(text);
    size_ += text.size();
}

std::size_t PgnGameSplitter::marker_end(std::size_t token_end) const {
    // Every marker holds a '*', or a '1' and a '-' or '/': most words are
    // moves and need no closer look.
    if (!(token_marks_ & kStar) && (token_marks_ & (kOne | kDash)) != (kOne | kDash)) return npos;
    const WordParts parts = pgn_word_parts(token_);
    const std::string_view marker = parts.marker_before.empty() ? parts.marker_after : parts.marker_before;
    if (marker.empty()) return npos;
    if (token_at_ == npos) return token_end;
    // "1/2-Nf3", "e4*v": the game ends with the marker and what follows it is read after it.
    return token_at_ + static_cast<std::size_t>(marker.data() - token_.data()) + marker.size();
}

void split_pgn_text(std::string_view text, PgnGameSplitter& splitter) {
    PgnLineCutter cutter;
    if (cutter.add(text, splitter)) cutter.end(splitter);
    splitter.finish();
}

}  // namespace corvane
