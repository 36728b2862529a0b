#include "games/pgn_games.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "chess/position_key.h"
#include "chess/san.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

namespace {

// The pieces of the text between "[Event " markers; the first piece is what
// precedes the first marker.
std::vector<std::string_view> split_games(std::string_view text) {
    constexpr std::string_view marker = "[Event ";
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t search = 0;
    while (true) {
        const auto at = text.find(marker, search);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at;
        search = at + 1;
    }
}

struct Tags {
    std::string white = "Unknown";
    std::string black = "Unknown";
    std::string white_elo;
    std::string black_elo;
    std::string result = "*";
    std::string year = "????";
};

void apply_tag(Tags& tags, std::string_view name, std::string_view value) {
    if (name == "White")
        tags.white.assign(trim(value));
    else if (name == "Black")
        tags.black.assign(trim(value));
    else if (name == "WhiteElo")
        tags.white_elo.assign(trim(value));
    else if (name == "BlackElo")
        tags.black_elo.assign(trim(value));
    else if (name == "Result")
        tags.result.assign(value);
    else if (name == "Date") {
        const std::string_view date = trim(value);
        if (date.size() > 3) tags.year = valid_utf8(date.substr(0, 4));
    }
}

// Reads the tag pairs at the start of `line` ('[Name "value"]'), any number
// of them on one line, as pasted text often has them. `unescaped` holds a
// value with backslashes; the others are used where they stand. Returns
// where the last pair read ends (0: none).
std::size_t read_tag_pairs(std::string_view line, Tags& tags, std::string& unescaped) {
    std::size_t at = 0;
    std::size_t pairs_end = 0;
    const auto skip_blanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    };
    for (;;) {
        skip_blanks();
        if (at >= line.size() || line[at] != '[') return pairs_end;
        const auto name_end = line.find_first_of(" \t\"]", at + 1);
        if (name_end == std::string_view::npos) return pairs_end;
        const std::string_view name = line.substr(at + 1, name_end - at - 1);
        at = name_end;
        skip_blanks();
        if (at >= line.size() || line[at] != '"') return pairs_end;
        const std::size_t first = ++at;
        bool escaped = false;
        for (; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) {
                escaped = true;
                ++at;
            }
        }
        if (at >= line.size()) return pairs_end;  // no closing quote: not a tag pair
        std::string_view value = line.substr(first, at - first);
        if (escaped) {
            // \" and \\ stand for themselves.
            unescaped.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) ++i;
                unescaped += value[i];
            }
            value = unescaped;
        }
        const auto close = line.find(']', at);
        if (close == std::string_view::npos) return pairs_end;
        apply_tag(tags, name, value);
        at = pairs_end = close + 1;
    }
}

Tags read_tags(std::string_view piece, std::string& scratch) {
    Tags tags;
    std::size_t start = 0;
    while (start <= piece.size()) {
        const auto end = piece.find('\n', start);
        read_tag_pairs(piece.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), tags,
                       scratch);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return tags;
}

// Where the tag pairs at the start of a piece end: pairs on lines of their
// own or several on a line, up to the first line that holds something else
// (0: the piece starts with no pair). A ']' in a comment after them is no
// tag end.
std::size_t tag_pairs_end(std::string_view piece, std::string& scratch) {
    Tags ignored;
    std::size_t end = 0;
    for (std::size_t start = 0; start < piece.size();) {
        const auto line_end = piece.find('\n', start);
        const auto line =
            piece.substr(start, line_end == std::string_view::npos ? std::string_view::npos : line_end - start);
        const std::size_t pairs = read_tag_pairs(line, ignored, scratch);
        if (pairs > 0) end = start + pairs;
        if (!trim(line.substr(pairs)).empty() || line_end == std::string_view::npos) break;
        start = line_end + 1;
    }
    return end;
}

// Where the movetext of a piece starts: after its first blank line that
// follows a line (as "\n\n" or "\r\n\r\n" ends the tags), else after the
// tag pairs it starts with. A blank line holds nothing but carriage
// returns, so CRLF, LF and mixed line ends find the same line as the text
// with its line ends cleaned (as the file reader passes it); the last line
// of a piece counts without its line feed when it holds a carriage return,
// as a last line "\r" of a file reads as a blank line once cleaned.
std::size_t movetext_start(std::string_view piece, std::string& scratch) {
    const auto first_end = piece.find('\n');
    if (first_end == std::string_view::npos) return tag_pairs_end(piece, scratch);
    for (std::size_t start = first_end + 1; start < piece.size();) {
        const auto end = piece.find('\n', start);
        const auto line = piece.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const bool blank = line.find_first_not_of('\r') == std::string_view::npos;
        if (end == std::string_view::npos) {
            if (blank) return piece.size();
            break;
        }
        if (blank) return end + 1;
        start = end + 1;
    }
    return tag_pairs_end(piece, scratch);
}

enum class ItemKind { Token, Comment, Variation };

// `text` without the characters of `drop`, without every brace comment
// when `comments` is set, and with CRLF line ends as LF: how a comment,
// variation or token reads when braces, stray closers or CRLF stood in it.
std::string_view filtered(std::string_view text, std::string_view drop, bool comments, std::string& out) {
    out.clear();
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // a CRLF line end reads as LF
        } else if (comments && c == '{') {
            ++depth;
        } else if (comments && c == '}') {
            if (depth > 0) --depth;
        } else if (depth == 0 && drop.find(c) == std::string_view::npos) {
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

// Calls `take(kind, text)` for the tokens, brace comments and parenthesised
// variations of the movetext in text order. Braces nest in a comment and
// are left out of it; a comment inside a variation is a comment of its own
// (and is left out of the variation); a stray closer is dropped. Items are
// views of the text, or of `scratch` when something had to be left out.
template <class Take>
void scan_movetext(std::string_view text, std::string& scratch, Take&& take) {
    int braces = 0;
    int parens = 0;
    std::size_t token_at = 0, comment_at = 0, variation_at = 0;
    bool in_token = false;
    bool token_dirty = false, comment_dirty = false, variation_dirty = false;
    auto end_token = [&](std::size_t at) {
        if (!in_token) return;
        in_token = false;
        const std::string_view token = text.substr(token_at, at - token_at);
        take(ItemKind::Token, token_dirty ? filtered(token, "})", false, scratch) : token);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (braces == 0) {
                comment_at = i + 1;
                comment_dirty = false;
                if (parens > 0) variation_dirty = true;
            } else {
                comment_dirty = true;
            }
            ++braces;
            end_token(i);
        } else if (c == '}') {
            if (braces == 1) {
                const std::string_view comment = text.substr(comment_at, i - comment_at);
                take(ItemKind::Comment, comment_dirty ? filtered(comment, "{}", false, scratch) : comment);
            } else if (braces > 1) {
                comment_dirty = true;
            } else if (parens > 0) {
                variation_dirty = true;
            } else if (in_token) {
                token_dirty = true;
            }
            if (braces > 0) --braces;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' && (braces > 0 || parens > 0)) {
            // A text over several lines keeps LF ends only, as the file reader
            // passes its lines.
            if (braces > 0)
                comment_dirty = true;
            else
                variation_dirty = true;
        } else if (braces > 0) {
            // comment text
        } else if (c == '(') {
            if (parens == 0) {
                end_token(i);
                variation_at = i + 1;
                variation_dirty = false;
            }
            ++parens;
        } else if (c == ')') {
            if (parens == 1) {
                const std::string_view variation = text.substr(variation_at, i - variation_at);
                take(ItemKind::Variation,
                     variation_dirty ? filtered(variation, "}", true, scratch) : variation);
            } else if (parens == 0 && in_token) {
                token_dirty = true;
            }
            if (parens > 0) --parens;
        } else if (parens > 0) {
            // variation text
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '.') {
            end_token(i);
        } else if (!in_token) {
            in_token = true;
            token_dirty = false;
            token_at = i;
        }
    }
    end_token(text.size());
}

bool is_move_token(std::string_view token) {
    if (token.find('.') != std::string_view::npos || token.find('$') != std::string_view::npos) return false;
    if (std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return token != "*" && token != "1-0" && token != "0-1" && token != "1/2-1/2";
}

// clean_move_text into `out`, or the token itself when it has nothing to
// clean (most moves).
std::string_view cleaned_move(std::string_view token, std::string& out) {
    if (token.find_first_of("+#!?0") == std::string_view::npos) return token;
    out = clean_move_text(token);
    return out;
}

std::optional<PgnGame> read_game_piece(std::string_view piece) {
    thread_local Scratch scratch;
    // Tags come only from before the movetext: a comment may hold lines
    // that look like tags.
    const std::size_t movetext_at = movetext_start(piece, scratch.tag_value);
    const Tags tags = read_tags(piece.substr(0, movetext_at), scratch.tag_value);
    PgnGame out;
    LibraryGame& game = out.game;
    const auto with_elo = [](const std::string& name, const std::string& elo) {
        if (elo.empty()) return name;
        std::string text;
        text.reserve(name.size() + elo.size() + 3);
        text.append(name).append(" (").append(elo).append(")");
        return text;
    };
    game.white = with_elo(tags.white, tags.white_elo);
    game.black = with_elo(tags.black, tags.black_elo);
    game.result = tags.result;
    game.year = tags.year;

    // The main line is played as its moves are met; after the first move
    // that does not play, the moves are only counted (comments and
    // variations stay keyed by the number of move texts before them).
    scratch.moves.clear();
    scratch.hashes.clear();
    scratch.comments.clear();
    scratch.variations.clear();
    chess::Position position;
    std::size_t count = 0;
    bool stopped = false;
    scan_movetext(piece.substr(movetext_at), scratch.item, [&](ItemKind kind, std::string_view item) {
        const std::string_view text = trim(item);
        if (text.empty()) return;
        switch (kind) {
        case ItemKind::Comment: scratch.comments.keep(count, text); break;
        case ItemKind::Variation: scratch.variations.keep(count, text); break;
        case ItemKind::Token: {
            if (!is_move_token(text)) break;
            ++count;
            if (stopped) break;
            const std::string_view move_text = cleaned_move(text, scratch.clean);
            const auto move = chess::parse_san(position, move_text);
            if (!move) {
                stopped = true;
                out.stopped_at = std::string(move_text);
                out.stopped_index = count - 1;
                break;
            }
            position = chess::play(position, *move);
            scratch.moves.emplace_back(move_text);
            scratch.hashes.push_back(chess::position_key(position));
            break;
        }
        }
    });
    if (scratch.moves.empty()) return std::nullopt;
    game.moves.assign(std::make_move_iterator(scratch.moves.begin()), std::make_move_iterator(scratch.moves.end()));
    game.position_hashes.assign(scratch.hashes.begin(), scratch.hashes.end());
    // Copies made to measure: the scratch grew by doubling.
    game.comments = scratch.comments;
    game.variations = scratch.variations;
    return out;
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

std::optional<PgnGame> read_pgn_game(std::string_view piece) { return read_game_piece(piece); }

std::vector<PgnGame> read_pgn_games(std::string_view text, std::size_t limit) {
    std::vector<PgnGame> games;
    for (const auto piece : split_games(text)) {
        if (games.size() >= limit) break;
        if (trim(piece).empty()) continue;
        if (auto game = read_game_piece(piece)) games.push_back(std::move(*game));
    }
    return games;
}

std::vector<LibraryGame> parse_pgn_games(std::string_view text) {
    std::vector<LibraryGame> games;
    for (auto& read : read_pgn_games(text)) games.push_back(std::move(read.game));
    return games;
}

}  // namespace corvane
