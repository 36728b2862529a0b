#include "games/pgn_games.h"

#include <algorithm>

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

void apply_tag(Tags& tags, std::string_view name, const std::string& value) {
    if (name == "White")
        tags.white = std::string(trim(value));
    else if (name == "Black")
        tags.black = std::string(trim(value));
    else if (name == "WhiteElo")
        tags.white_elo = std::string(trim(value));
    else if (name == "BlackElo")
        tags.black_elo = std::string(trim(value));
    else if (name == "Result")
        tags.result = value;
    else if (name == "Date") {
        const std::string date(trim(value));
        if (date.size() > 3) tags.year = valid_utf8(date.substr(0, 4));
    }
}

// Reads the tag pairs at the start of `line` ('[Name "value"]'), any number
// of them on one line, as pasted text often has them.
void read_tag_pairs(std::string_view line, Tags& tags) {
    std::size_t at = 0;
    const auto skip_blanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    };
    for (;;) {
        skip_blanks();
        if (at >= line.size() || line[at] != '[') return;
        const auto name_end = line.find_first_of(" \t\"]", at + 1);
        if (name_end == std::string_view::npos) return;
        const std::string_view name = line.substr(at + 1, name_end - at - 1);
        at = name_end;
        skip_blanks();
        if (at >= line.size() || line[at] != '"') return;
        std::string value;
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) ++at;  // \" and \\ stand for themselves
            value += line[at];
        }
        if (at >= line.size()) return;  // no closing quote: not a tag pair
        const auto close = line.find(']', at);
        if (close == std::string_view::npos) return;
        apply_tag(tags, name, value);
        at = close + 1;
    }
}

Tags read_tags(std::string_view piece) {
    Tags tags;
    std::size_t start = 0;
    while (start <= piece.size()) {
        const auto end = piece.find('\n', start);
        read_tag_pairs(piece.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), tags);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return tags;
}

std::string_view movetext_of(std::string_view piece) {
    if (const auto at = piece.find("\n\n"); at != std::string_view::npos) return piece.substr(at + 2);
    if (const auto at = piece.find("\r\n\r\n"); at != std::string_view::npos) return piece.substr(at + 4);
    if (const auto at = piece.rfind(']'); at != std::string_view::npos) return piece.substr(at + 1);
    return piece;
}

enum class ItemKind { Token, Comment, Variation };
struct Item {
    ItemKind kind;
    std::string text;
};

// Tokens, brace comments and parenthesised variations in text order.
std::vector<Item> scan_movetext(std::string_view text) {
    std::vector<Item> items;
    int braces = 0;
    int parens = 0;
    std::string token, comment, variation;
    auto end_token = [&] {
        if (!token.empty()) items.push_back({ItemKind::Token, std::move(token)});
        token.clear();
    };
    for (const char c : text) {
        if (c == '{') {
            ++braces;
            end_token();
        } else if (c == '}') {
            if (braces == 1) {
                items.push_back({ItemKind::Comment, std::move(comment)});
                comment.clear();
            }
            if (braces > 0) --braces;
        } else if (braces > 0) {
            comment += c;
        } else if (c == '(') {
            if (parens == 0)
                end_token();
            else
                variation += c;
            ++parens;
        } else if (c == ')') {
            if (parens == 1) {
                items.push_back({ItemKind::Variation, std::move(variation)});
                variation.clear();
            } else if (parens > 1) {
                variation += c;
            }
            if (parens > 0) --parens;
        } else if (parens > 0) {
            variation += c;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '.') {
            end_token();
        } else {
            token += c;
        }
    }
    end_token();
    return items;
}

bool is_move_token(std::string_view token) {
    if (token.find('.') != std::string_view::npos || token.find('$') != std::string_view::npos) return false;
    if (std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return token != "*" && token != "1-0" && token != "0-1" && token != "1/2-1/2";
}

std::optional<PgnGame> read_game_piece(std::string_view piece) {
    const Tags tags = read_tags(piece);
    PgnGame out;
    LibraryGame& game = out.game;
    game.white = tags.white_elo.empty() ? tags.white : tags.white + " (" + tags.white_elo + ")";
    game.black = tags.black_elo.empty() ? tags.black : tags.black + " (" + tags.black_elo + ")";
    game.result = tags.result;
    game.year = tags.year;

    std::vector<std::string> texts;
    for (auto& item : scan_movetext(movetext_of(piece))) {
        const std::string text(trim(item.text));
        if (text.empty()) continue;
        switch (item.kind) {
        case ItemKind::Comment: game.comments[texts.size()] = text; break;
        case ItemKind::Variation: game.variations[texts.size()] = text; break;
        case ItemKind::Token:
            if (is_move_token(text)) texts.push_back(clean_move_text(text));
            break;
        }
    }

    chess::Position position;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto move = chess::parse_san(position, texts[i]);
        if (!move) {
            out.stopped_at = texts[i];
            out.stopped_index = i;
            break;
        }
        position = chess::play(position, *move);
        game.moves.push_back(texts[i]);
        game.position_hashes.push_back(chess::position_key(position));
    }
    if (game.moves.empty()) return std::nullopt;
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
