#include "games/pgn_games.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "chess/fen.h"
#include "chess/position_key.h"
#include "chess/san.h"
#include "games/pgn_game_splitter.h"
#include "games/pgn_tag_pair.h"
#include "games/pgn_word.h"
#include "games/result_marker.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

namespace {

struct Tags {
    PgnPlayerTags players;
    std::optional<std::string> result;
    std::string year = "????";
    std::optional<std::string> fen;  // the position the game starts from
    bool any = false;                // a tag pair was read
};

void apply_tag(Tags& tags, std::string_view name, std::string_view value) {
    if (name == "White")
        tags.players.white.emplace(trim(value));
    else if (name == "Black")
        tags.players.black.emplace(trim(value));
    else if (name == "WhiteElo")
        tags.players.white_elo.assign(trim(value));
    else if (name == "BlackElo")
        tags.players.black_elo.assign(trim(value));
    else if (name == "Result")
        tags.result.emplace(value);
    else if (name == "FEN")
        tags.fen.emplace(trim(value));
    else if (name == "Date") {
        const std::string_view date = trim(value);
        if (date.size() > 3) tags.year = valid_utf8(date.substr(0, 4));
    }
}

// The tag pairs of a game's header (the splitter leaves tag pairs, comments,
// white space and stray text among them there); a tag given twice keeps the
// later value.
// Comments do not nest: '{' runs to the first '}', ';' to the line's end.
Tags read_tags(std::string_view header, std::string& scratch) {
    Tags tags;
    for (std::size_t i = 0; i < header.size();) {
        if (header[i] == ';' && semicolon_in_tag_opener(header, i)) {
            ++i;
        } else if (header[i] == '{' || header[i] == ';') {
            i = std::min(header.find(header[i] == '{' ? '}' : '\n', i + 1), header.size());
        } else if (const auto pair = read_pgn_tag_pair(header, i, scratch)) {
            tags.any = true;
            // A result cut short ("0" of "0-1") is none: the marker tells.
            if (!(pair->value_cut && pair->name == "Result")) apply_tag(tags, pair->name, pair->value);
            i = pair->end;
        } else {
            ++i;
        }
    }
    return tags;
}

enum class ItemKind { Token, Comment, Variation };

// `text` without the characters of `drop`, without its comments ('{' to the
// first '}', ';' to the line's end) when `comments` is set, and with CRLF
// line ends as LF: how a comment or variation reads when comments,
// stray closers or CRLF stood in it.
std::string_view filtered(std::string_view text, std::string_view drop, bool comments, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // a CRLF line end reads as LF
        } else if (comments && c == '{') {
            i = std::min(text.find('}', i + 1), text.size());
        } else if (comments && (c == ';' || c == '%')) {
            // The line end stays: it parts what stood on either side.
            i = std::min(text.find('\n', i + 1), text.size()) - 1;
        } else if (drop.find(c) == std::string_view::npos) {
            out += c;
        }
    }
    return out;
}

// Buffers reused from game to game, so reading a game allocates only what
// the game keeps.
struct Scratch {
    std::string item;
    std::string tag_value;
    std::string clean;
    std::vector<std::string> moves;
    std::vector<std::uint64_t> hashes;
    PlyTexts comments;
    PlyTexts variations;
};

// The length of an "e.p." (or "e.p", "e. p.") at `at` that stands as a word
// of its own or ends a move, else 0.
std::size_t en_passant_mark(std::string_view text, std::size_t at) {
    if (text.compare(at, 5, "e. p.") == 0) return 5;
    if (text.compare(at, 3, "e.p") != 0) return 0;
    if (at + 3 < text.size() && text[at + 3] == '.') return 4;
    if (at + 3 == text.size()) return 3;
    const char next = text[at + 3];
    return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9') ? 0 : 3;
}

constexpr std::string_view kWordEnds = " \t\n\r\f.(){};%";

// Where the main line goes on after the '(' at `at`, as the splitter tells
// it from the words after the '(' (pgn_word_after_paren): npos when the '('
// opens a variation; just after it when a second '(' or two move numbers
// follow; after the marker when one follows, which is the '(''s. Looks past
// comments and notes to the first word that tells.
std::size_t main_line_after_paren(std::string_view text, std::size_t at) {
    constexpr auto npos = std::string_view::npos;
    int numbers = 0;
    for (std::size_t i = at + 1; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '.') {
            ++i;
        } else if (c == '{') {
            i = text.find('}', i);
            if (i == npos) return npos;
            ++i;
        } else if (c == '(') {
            return at + 1;
        } else if (c == ';' || c == '%') {
            i = text.find('\n', i);
        } else if (c == '}') {
            ++i;
        } else if (c == ')') {
            return npos;
        } else {
            std::size_t end = i;
            while (end < text.size() && kWordEnds.find(text[end]) == npos) ++end;
            switch (pgn_word_after_paren(text.substr(i, end - i))) {
            case WordAfterParen::Note: break;
            case WordAfterParen::MoveNumber:
                if (++numbers == 2) return at + 1;
                break;
            case WordAfterParen::Marker: return end;
            case WordAfterParen::Other: return npos;
            }
            i = end;
        }
    }
    return npos;
}

bool holds_marker(std::string_view word);

// Whether the '(' at `at` closes before a termination marker (within a
// bounded look ahead): in a game without tags, such a '(' before the first
// move is a variation, as the splitter tells it.
bool closes_before_marker(std::string_view text, std::size_t at) {
    constexpr auto npos = std::string_view::npos;
    const std::size_t end = std::min(text.size(), at + (std::size_t(64) << 10));
    int depth = 1;
    for (std::size_t i = at + 1; i < end;) {
        const char c = text[i];
        if (c == '{' || c == ';' || c == '%') {
            i = text.find(c == '{' ? '}' : '\n', i);
            if (i == npos) return false;
            ++i;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            if (--depth == 0) return true;
            ++i;
        } else if (kWordEnds.find(c) != npos) {
            ++i;
        } else {
            std::size_t word_end = i;
            while (word_end < text.size() && kWordEnds.find(text[word_end]) == npos) ++word_end;
            if (holds_marker(text.substr(i, word_end - i))) return false;
            i = word_end;
        }
    }
    return false;
}

bool holds_marker(std::string_view word) {
    const WordParts parts = pgn_word_parts(word);
    return !parts.marker_before.empty() || !parts.marker_after.empty();
}

// Calls `take(kind, text)` for the tokens, comments and parenthesised
// variations of the movetext in text order. Comments do not nest: '{' runs
// to the first '}' (a '{' inside is text), ';' to the end of its line. A
// comment inside a variation is a comment of its own (and is left out of the
// variation); a stray closer ends the token it stands in. A NAG is a token of
// its own ('$' and its digits), glued to a move or not; "e.p." (or "e. p.")
// after a move is dropped. Items are views of the text, or of `scratch` when
// something had to be left out.
// A '(' before the game's first move (`move_begun` false), or one that
// opens no variation (opens_variation), has nothing to vary: it is left out
// and what follows it is the main line.
template <class Take, class MoveBegun>
void scan_movetext(std::string_view text, bool tagged, std::string& scratch, Take&& take, MoveBegun&& move_begun) {
    int parens = 0;
    std::size_t token_at = 0, variation_at = 0;
    bool in_token = false, in_nag = false;
    bool variation_dirty = false;
    auto end_token = [&](std::size_t at) {
        in_nag = false;
        if (!in_token) return;
        in_token = false;
        take(ItemKind::Token, text.substr(token_at, at - token_at));
    };
    // A word in a variation that holds a termination marker ends the
    // variation, unless its ')' follows: the main line goes on after it.
    std::size_t variation_word_at = std::string_view::npos;
    bool fresh_paren = false;  // a '(' in a variation with no word after it yet
    const auto ends_variation = [&](std::size_t at) {
        const std::size_t from = variation_word_at;
        if (from == std::string_view::npos) return false;
        variation_word_at = std::string_view::npos;
        const bool fresh = fresh_paren;
        fresh_paren = false;
        if (!holds_marker(text.substr(from, at - from))) return false;
        if (fresh) {
            --parens;  // the marker is the '(''s before it, which opens nothing
            return false;
        }
        if (pgn_closer_follows(text, at)) return false;
        const std::string_view variation = text.substr(variation_at, at - variation_at);
        take(ItemKind::Variation, variation_dirty ? filtered(variation, "}", true, scratch) : variation);
        parens = 0;
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A NAG's number ends at its last digit: what follows is a token of its own.
        if (in_nag && (c < '0' || c > '9')) end_token(i);
        if (parens > 0 && kWordEnds.find(c) != std::string_view::npos && ends_variation(i)) {
            --i;  // read the character again in the main line
            continue;
        }
        if (c == ';' && parens == 0 && semicolon_in_tag_opener(text, i)) {
            end_token(i);
        } else if (c == '{' || c == ';' || c == '%') {
            // '%' too runs to the line's end, anywhere in the movetext.
            end_token(i);
            const std::size_t end = std::min(text.find(c == '{' ? '}' : '\n', i + 1), text.size());
            const std::string_view comment = text.substr(i + 1, end - i - 1);
            // A text over several lines keeps LF ends only, as the file reader
            // passes its lines.
            take(ItemKind::Comment,
                 comment.find("\r\n") != std::string_view::npos ? filtered(comment, "", false, scratch) : comment);
            if (parens > 0) variation_dirty = true;
            i = end;
        } else if (c == '}') {
            // "h6}10." is a move and a number, not "h610".
            if (parens > 0)
                variation_dirty = true;
            else
                end_token(i);
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' && parens > 0) {
            variation_dirty = true;
        } else if (c == '(') {
            if (parens == 0) {
                end_token(i);
                if (!move_begun() && (tagged || !closes_before_marker(text, i))) continue;
                if (const std::size_t main = main_line_after_paren(text, i); main != std::string_view::npos) {
                    i = main - 1;
                    continue;
                }
                variation_at = i + 1;
                variation_dirty = false;
                variation_word_at = std::string_view::npos;
            } else {
                fresh_paren = true;
            }
            ++parens;
        } else if (c == ')') {
            if (parens == 1) {
                const std::string_view variation = text.substr(variation_at, i - variation_at);
                take(ItemKind::Variation,
                     variation_dirty ? filtered(variation, "}", true, scratch) : variation);
            } else if (parens == 0) {
                end_token(i);
            }
            if (parens > 0) --parens;
        } else if (parens > 0) {
            // variation text
            if (variation_word_at == std::string_view::npos && kWordEnds.find(c) == std::string_view::npos)
                variation_word_at = i;
        } else if (c == '$') {
            end_token(i);
            in_token = in_nag = true;
            token_at = i;
        } else if (const std::size_t mark = c == 'e' ? en_passant_mark(text, i) : 0) {
            end_token(i);
            i += mark - 1;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '.') {
            end_token(i);
        } else if (!in_token) {
            in_token = true;
            token_at = i;
        }
    }
    if (parens > 0) ends_variation(text.size());
    end_token(text.size());
}

bool is_move_token(std::string_view token) {
    if (token.find('.') != std::string_view::npos || token.find('$') != std::string_view::npos) return false;
    // "ep" standing alone marks the en-passant capture before it.
    if (token == "ep") return false;
    // Glyphs standing alone ("!", "?!", ...) annotate the move before, as a
    // NAG does; so do signs: nothing of a move is left once they go.
    if (token.find_first_not_of("!?+#") == std::string_view::npos) return false;
    // So do other symbols standing alone ("+-", "=", "<>", "\\", a stray
    // "]"), and a capture sign or piece letter left alone or with symbols
    // ("R", "r=", "P-"): no move is written with fewer than two letters or digits.
    const auto alphanumerics = std::count_if(token.begin(), token.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (alphanumerics <= 1) return false;
    if (std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return !is_result_marker(token);
}

// clean_move_text into `out`, or the token itself when it has nothing to
// clean (most moves).
std::string_view cleaned_move(std::string_view token, std::string& out) {
    if (token.find_first_of("+#!?0") == std::string_view::npos) return token;
    out = clean_move_text(token);
    return out;
}

PgnGameRead read_game_piece(std::string_view piece, std::size_t movetext_at, PgnPlayerTags* players = nullptr) {
    thread_local Scratch scratch;
    movetext_at = std::min(movetext_at, piece.size());
    // Tags come only from before the movetext: a comment may hold lines
    // that look like tags.
    Tags tags = read_tags(piece.substr(0, movetext_at), scratch.tag_value);
    PgnGameRead read;
    // A game set up on its own board is played from there (with or without
    // a SetUp tag); one whose board does not read is no game at all, as its
    // moves would be played on the wrong board.
    chess::Position position;
    if (tags.fen) {
        auto start = chess::parse_fen(*tags.fen);
        if (!start) {
            read.fen_error = start.error();
            return read;
        }
        position = *start;
    }
    PgnGame out;
    LibraryGame& game = out.game;
    const auto with_elo = [](const std::string& name, const std::string& elo) {
        if (elo.empty()) return name;
        std::string text;
        text.reserve(name.size() + elo.size() + 3);
        text.append(name).append(" (").append(elo).append(")");
        return text;
    };
    game.white = with_elo(tags.players.white.value_or("Unknown"), tags.players.white_elo);
    game.black = with_elo(tags.players.black.value_or("Unknown"), tags.players.black_elo);
    game.year = tags.year;
    if (!(position == chess::Position::start())) game.start_fen = chess::to_fen(position);

    // The main line is played as its moves are met; after the first move
    // that does not play, the moves are only counted (comments and
    // variations stay keyed by the number of move texts before them).
    scratch.moves.clear();
    scratch.hashes.clear();
    scratch.comments.clear();
    scratch.variations.clear();
    std::size_t count = 0;
    bool stopped = false;
    std::optional<std::string> marker;  // a copy: the item may live in a reused buffer
    bool ended = false;                 // at a marker glued to a word
    // A word that reads as a move is played (or counted, once stopped).
    const auto take_move = [&](std::string_view text) {
        if (!is_move_token(text)) return;
        ++count;
        if (stopped) return;
        std::string_view move_text = cleaned_move(text, scratch.clean);
        auto move = chess::parse_san(position, move_text);
        // Other spellings (long algebraic, ...) are kept as SAN, as
        // everything that shows or looks up a game's moves reads SAN.
        const auto other_spelling = [&](std::string_view spelling) {
            auto read = chess::parse_pgn_move(position, spelling);
            if (read) {
                scratch.clean = chess::to_san(position, *read);
                const auto sign = scratch.clean.find_first_of("+#");
                if (sign != std::string::npos) scratch.clean.resize(sign);
                move_text = scratch.clean;
            }
            return read;
        };
        if (!move) move = other_spelling(text);
        if (!move) {
            // Symbols glued after a move ("Nc6-+", "Be7]", "Nf3\\", "Nf3x")
            // annotate it, as they would standing alone.
            std::string_view bare = text;
            while (!bare.empty() && !std::isalnum(static_cast<unsigned char>(bare.back()))) bare.remove_suffix(1);
            if (bare.size() > 2 && bare.back() == 'x') bare.remove_suffix(1);
            if (bare.size() < text.size() && bare.size() >= 2) move = other_spelling(bare);
        }
        if (!move && scratch.moves.empty() && !pgn_word_is_move_shaped(text)) {
            // Before the first move, text glued before it ("nulle4", "Ue4",
            // "1:0e4") is a stray note, as pgn-extract reads it: the move is
            // what the word's end spells (the longest spelling that plays).
            // A word written as a move ("Qh4") is that move, legal or not.
            const std::size_t longest = 14;
            for (std::size_t from = text.size() > longest ? text.size() - longest : 1; !move && from + 2 <= text.size();
                 ++from)
                move = other_spelling(text.substr(from));
        }
        if (!move && scratch.moves.empty() && !pgn_word_ends_move_shaped(text)) {
            // A word before the first move that is written as no move is
            // ("0:1", "^1", a move glued to a number: "Kd21") is a stray
            // note, not the move the game stops at.
            --count;
            return;
        }
        if (!move) {
            stopped = true;
            out.stopped_at = std::string(move_text);
            out.stopped_index = count - 1;
            return;
        }
        position = chess::play(position, *move);
        scratch.moves.emplace_back(move_text);
        scratch.hashes.push_back(chess::position_key(position));
    };
    scan_movetext(piece.substr(movetext_at), tags.any, scratch.item, [&](ItemKind kind, std::string_view item) {
        const std::string_view text = trim(item);
        if (text.empty()) return;
        switch (kind) {
        case ItemKind::Comment: scratch.comments.keep(count, text); break;
        case ItemKind::Variation: scratch.variations.keep(count, text); break;
        case ItemKind::Token: {
            if (ended) break;
            const WordParts parts = pgn_word_parts(text);
            // A marker glued to a word ends the game as one standing alone
            // does ("1-014." reads as "1-0 14."); the text after it is not
            // this game's.
            if (!parts.marker_before.empty() && parts.move.empty() && parts.marker_before == text) {
                if (!marker) marker = text;
                break;
            }
            if (!parts.marker_before.empty()) {
                if (!marker) marker = parts.marker_before;
                ended = true;
                break;
            }
            // A check sign ends a move: text glued after it and the symbols
            // after the sign is a word of its own ("Qh5+Nc6", "c4#P",
            // "N+-f6"), as pgn-extract reads it.
            for (std::string_view move = parts.move; !move.empty();) {
                std::size_t after = move.find_first_of("+#");
                while (after < move.size() && !std::isalnum(static_cast<unsigned char>(move[after]))) ++after;
                if (after >= move.size() || !std::isalnum(static_cast<unsigned char>(move[after]))) {
                    take_move(move);
                    break;
                }
                take_move(move.substr(0, after));
                move = pgn_word_parts(move.substr(after)).move;
            }
            if (!parts.marker_after.empty()) {
                if (!marker) marker = parts.marker_after;
                ended = true;
            }
            break;
        }
        }
    }, [&] { return !scratch.moves.empty() || stopped; });
    if (scratch.moves.empty()) return read;
    // Without a Result tag, or with one left empty or unknown ("?"), the
    // movetext's own termination marker tells.
    if (tags.result && !tags.result->empty() && *tags.result != "?")
        game.result = standard_result(*tags.result);
    else
        game.result = standard_result(marker.value_or("*"));
    if (players) *players = std::move(tags.players);
    game.moves.assign(std::make_move_iterator(scratch.moves.begin()), std::make_move_iterator(scratch.moves.end()));
    game.position_hashes.assign(scratch.hashes.begin(), scratch.hashes.end());
    // Copies made to measure: the scratch grew by doubling.
    game.comments = scratch.comments;
    game.variations = scratch.variations;
    read.game = std::move(out);
    return read;
}

// Calls `take(text, movetext_at)` with every game the splitter keeps, in
// order, until it returns false.
template <class Take>
void cut_games(std::string_view text, Take&& take) {
    class Sink final : public PgnGameSink {
    public:
        explicit Sink(Take& take) : take_(take) {}
        bool begin() override {
            buffer_.clear();
            return wanted_;
        }
        void text(std::string_view part) override { buffer_.append(part); }
        void end(std::size_t movetext_at, bool keep) override {
            if (keep) wanted_ = take_(std::string_view(buffer_), movetext_at);
        }

    private:
        Take& take_;
        std::string buffer_;
        bool wanted_ = true;
    };
    Sink sink(take);
    PgnGameSplitter splitter(sink);
    split_pgn_text(text, splitter);
}

}  // namespace

// Two passes, each building its output: the signs go first, so castling
// written with zeros is found even with a sign inside it; the marks go
// while castling is rewritten, so they still separate its zeros.
std::string clean_move_text(std::string_view token) {
    std::string bare;
    bare.reserve(token.size());
    for (const char c : token)
        if (c != '+' && c != '#') bare += c;
    std::string move;
    move.reserve(bare.size());
    const std::string_view text = bare;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 5) == "0-0-0") {
            move += "O-O-O";
            i += 5;
        } else if (text.substr(i, 3) == "0-0") {
            move += "O-O";
            i += 3;
        } else {
            if (text[i] != '!' && text[i] != '?') move += text[i];
            ++i;
        }
    }
    return move;
}

PgnTextGames read_pgn_text_games(std::string_view text, std::size_t limit) {
    PgnTextGames out;
    if (limit == 0) return out;
    std::size_t number = 0;
    cut_games(text, [&](std::string_view game, std::size_t movetext_at) {
        ++number;
        PgnGameRead read = read_game_piece(game, movetext_at);
        if (read.game)
            out.games.push_back(std::move(*read.game));
        else if (!read.fen_error.empty())
            out.fen_faults.add(number, read.fen_error);
        return out.games.size() < limit;
    });
    return out;
}

std::vector<PgnGame> read_pgn_games(std::string_view text, std::size_t limit) {
    return read_pgn_text_games(text, limit).games;
}

std::optional<PgnGame> read_pgn_game(std::string_view text) {
    auto games = read_pgn_games(text, 1);
    if (games.empty()) return std::nullopt;
    return std::move(games.front());
}

PgnGameRead read_pgn_game(std::string_view game, std::size_t movetext_at) {
    return read_game_piece(game, movetext_at);
}

PgnPlayerTags read_pgn_players(std::string_view text) {
    std::optional<PgnPlayerTags> first;
    PgnPlayerTags read;
    bool found = false;
    std::string scratch;
    cut_games(text, [&](std::string_view game, std::size_t movetext_at) {
        found = read_game_piece(game, movetext_at, &read).game.has_value();
        if (!found && !first) first = read_tags(game.substr(0, std::min(movetext_at, game.size())), scratch).players;
        return !found;
    });
    if (found) return read;
    return first.value_or(PgnPlayerTags{});
}

std::vector<LibraryGame> parse_pgn_games(std::string_view text) {
    std::vector<LibraryGame> games;
    for (auto& read : read_pgn_games(text)) games.push_back(std::move(read.game));
    return games;
}

}  // namespace corvane
