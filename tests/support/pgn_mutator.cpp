/*
 * Takes the text of clean PGN games and writes a damaged copy from a seed, together with a log of
 * each change and its byte offset. clean_games cuts the text into games of tokens and replays
 * every main-line move, so each move token keeps the position before it. Mutator picks one to
 * three of those games, repeats allowed, and writes their tokens back. Along the way it inserts
 * random tokens, respells main-line moves and glues symbols after them, at rates spread over the
 * whole file. before_ and after_ hold the positions around the last main-line move written;
 * respelt, move_number, variation and token read them. After the games it may insert bytes at any
 * offset and rewrite every line end; escaped_bytes makes the logged bytes printable.
 */
#include "support/pgn_mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <random>
#include <utility>

#include "chess/fen.h"
#include "chess/move.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "chess/san.h"
#include "chess/types.h"

namespace corvane::testing {

namespace {

enum class Kind : std::uint8_t { Tag, Comment, Open, Close, Nag, Number, Result, Space, Word, Escape };

struct Token {
    Kind kind = Kind::Space;
    std::string text;
    bool main_line = false;  // a move of the main line: `before` and `move` hold it
    chess::Position before = chess::Position::start();
    chess::Move move;
};

using Game = std::vector<Token>;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The clean text cut into games and tokens, each main-line move played.
std::vector<Game> clean_games(std::string_view text) {
    std::vector<Game> games;
    chess::Position position = chess::Position::start();
    int depth = 0;
    // ended starts true, so the first non-space character always opens a game.
    bool ended = true;  // the last game has its termination marker (or there is none yet)
    bool in_moves = false;
    const auto new_game = [&] {
        games.emplace_back();
        position = chess::Position::start();
        depth = 0;
        ended = false;
        in_moves = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A tag or escape line is recognised only at the start of the text or right after a '\n'.
        const bool line_start = i == 0 || text[i - 1] == '\n';
        Token token;
        std::size_t end = i + 1;
        if (is_space(c)) {
            while (end < text.size() && is_space(text[end])) ++end;
            token.kind = Kind::Space;
            // White space before the first game is dropped; every other token opens a game first,
            // so it always has one to join.
            if (games.empty()) {
                i = end;
                continue;
            }
        } else {
            // A game starts after a termination marker at depth 0, or at a tag line once the
            // current game's movetext has begun, which covers a game without a marker.
            if (ended || (c == '[' && line_start && in_moves)) new_game();
            if (c == '[' && line_start) {
                end = std::min(text.find('\n', i), text.size());
                while (end > i && text[end - 1] == '\r') --end;
                token.kind = Kind::Tag;
                const std::string_view line = text.substr(i, end - i);
                if (line.starts_with("[FEN \"") && line.ends_with("\"]")) {
                    // "[FEN \"" is six characters and "\"]" two, so this cuts out exactly the FEN.
                    // The position it gives is where this game's moves are replayed from.
                    const auto fen = chess::parse_fen(line.substr(6, line.size() - 8));
                    EXPECT_TRUE(fen.ok()) << line;
                    if (fen.ok()) position = *fen;
                }
            } else if (c == '%' && line_start) {
                end = std::min(text.find('\n', i), text.size());
                token.kind = Kind::Escape;
            } else if (c == '{') {
                const std::size_t close = text.find('}', i);
                // A brace comment runs to the first '}', or to the end of the text when it never
                // closes.
                end = close == std::string_view::npos ? text.size() : close + 1;
                token.kind = Kind::Comment;
            } else if (c == ';') {
                end = std::min(text.find('\n', i), text.size());
                token.kind = Kind::Comment;
            } else if (c == '(' || c == ')') {
                token.kind = c == '(' ? Kind::Open : Kind::Close;
                // depth counts open parentheses; only words at depth 0 are replayed as main-line
                // moves.
                depth += c == '(' ? 1 : -1;
            } else {
                while (end < text.size() && !is_space(text[end]) && std::string_view("{}();").find(text[end]) == std::string_view::npos)
                    ++end;
                std::string_view word = text.substr(i, end - i);
                // "12.e4": the number is a token of its own.
                if (std::isdigit(static_cast<unsigned char>(c)) && word.find('.') != std::string_view::npos &&
                    word.find_first_not_of("0123456789") == word.find('.')) {
                    const std::size_t dots = word.find_first_not_of('.', word.find('.'));
                    if (dots != std::string_view::npos) {
                        end = i + dots;
                        word = word.substr(0, dots);
                    }
                }
                if (word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*") {
                    token.kind = Kind::Result;
                    // A result inside a variation does not end the game.
                    if (depth == 0) ended = true;
                } else if (c == '$') {
                    token.kind = Kind::Nag;
                } else if (std::isdigit(static_cast<unsigned char>(c))) {
                    token.kind = Kind::Number;
                } else {
                    token.kind = Kind::Word;
                    if (depth == 0) {
                        std::string san(word);
                        // Trailing glyph and check signs are stripped before parsing: "Nf3+!?"
                        // becomes "Nf3".
                        while (!san.empty() && std::string_view("!?+#").find(san.back()) != std::string_view::npos)
                            san.pop_back();
                        const auto move = chess::parse_san(position, san);
                        EXPECT_TRUE(move.ok()) << "a clean game's move does not play: " << word;
                        if (move.ok()) {
                            token.main_line = true;
                            token.before = position;
                            token.move = *move;
                            position = chess::play(position, *move);
                        }
                    }
                }
            }
            // Any token other than a tag or white space marks the movetext as begun, so a later
            // tag at a line start opens a new game.
            if (token.kind != Kind::Tag && token.kind != Kind::Space) in_moves = true;
        }
        token.text = std::string(text.substr(i, end - i));
        if (!games.empty()) games.back().push_back(std::move(token));
        i = end;
    }
    for (auto& game : games)
        while (!game.empty() && game.back().kind == Kind::Space) game.pop_back();
    return games;
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    MutatedPgnFile file(const std::vector<Game>& games) {
        if (games.empty()) return {};
        std::vector<const Game*> chosen;
        // One to three games, drawn independently, so one game can appear more than once.
        const std::size_t count = 1 + pick(3);
        std::size_t tokens = 0, moves = 0;
        for (std::size_t n = 0; n < count; ++n) {
            chosen.push_back(&games[pick(games.size())]);
            tokens += chosen.back()->size();
            for (const Token& token : *chosen.back()) moves += token.main_line;
        }
        // A few changes in the whole file most of the time, many now and then.
        const double inserts = double(1 + pick(chance(5) ? 30 : 8));
        insert_rate_ = inserts / double(tokens);
        // Respelt and glued moves are aimed at 0 to 5 per file. Taking at least 1 as the divisor
        // avoids dividing by zero when no move was replayed.
        respell_rate_ = double(pick(6)) / double(std::max<std::size_t>(moves, 1));
        glue_rate_ = double(pick(6)) / double(std::max<std::size_t>(moves, 1));

        if (chance(12)) insert("a byte-order mark first", "\xEF\xBB\xBF");
        for (std::size_t n = 0; n < chosen.size(); ++n) {
            // Three separators in four are a blank line.
            if (n > 0) out_ += chance(4) ? std::string(pick_of({" ", "\n", "\n \t\n", "\n\n\n"})) : "\n\n";
            game(*chosen[n]);
        }
        out_ += "\n";
        // Now and then at any byte at all, inside a tag, a move or a number.
        for (std::size_t n = chance(3) ? 1 + pick(2) : 0; n > 0; --n) {
            const std::size_t at = pick(out_.size() + 1);
            const std::string bytes = token(0);
            changes_.push_back(std::to_string(at) + ": inserted at any byte " + escaped_bytes(bytes));
            out_.insert(at, bytes);
        }
        // Line ends are rewritten last, so every logged offset refers to the LF text, as the log
        // line says.
        if (chance(10)) line_ends(chance(2) ? "\r\n" : "\r");
        return {std::move(out_), std::move(changes_)};
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool chance(std::size_t one_in) { return pick(one_in) == 0; }
    bool draw(double probability) { return std::uniform_real_distribution<double>(0, 1)(random_) < probability; }
    // Each item is equally likely; an item listed twice is drawn twice as often.
    const char* pick_of(std::initializer_list<const char*> items) { return items.begin()[pick(items.size())]; }

    void insert(const char* what, const std::string& bytes) {
        // The logged offset is the current size, which is where the appended bytes begin.
        changes_.push_back(std::to_string(out_.size()) + ": " + what + " " + escaped_bytes(bytes));
        out_ += bytes;
    }

    void line_ends(const char* end) {
        std::string out;
        for (const char c : out_) {
            if (c == '\n')
                out += end;
            else
                out += c;
        }
        out_ = std::move(out);
        changes_.push_back(std::string("every line end made ") + escaped_bytes(end) + " (offsets above are before it)");
    }

    void game(const Game& game) {
        for (const Token& written : game) {
            // An insert may come before any token, move or not, so it also lands inside tag
            // sections and between games.
            if (draw(insert_rate_)) {
                // One draw after another: the operands of + are not sequenced, and each
                // compiler would draw them in its own order.
                std::string text = chance(2) ? " " : "";
                text += token(0);
                if (chance(2)) text += ' ';
                insert("inserted", text);
            }
            if (!written.main_line) {
                out_ += written.text;
                continue;
            }
            // Only main-line moves update these, so tokens drawn later read the last move written.
            // Before the file's first move they hold the start position, and they carry over from
            // one game to the next.
            before_ = written.before;
            after_ = chess::play(written.before, written.move);
            if (draw(respell_rate_)) {
                const std::string spelling = respelt(written);
                changes_.push_back(std::to_string(out_.size()) + ": " + written.text + " spelt " + escaped_bytes(spelling));
                out_ += spelling;
            } else {
                out_ += written.text;
            }
            // An en-passant capture draws its "e.p." often.
            const bool en_passant = chess::is_en_passant(written.before, written.move);
            // An en-passant capture gets an "e.p." form half the time and otherwise the usual glue
            // draw, never both.
            if (en_passant && chance(2)) insert("glued", pick_of({"e.p.", " e.p.", "e.p", " ep", "ep", " e. p."}));
            else if (draw(glue_rate_)) insert("glued", glued());
        }
    }

    // A move written as nobody's SAN writer writes it, but as people and programs do.
    std::string respelt(const Token& token) {
        const chess::Position& before = token.before;
        const chess::Move move = token.move;
        const chess::PieceKind kind = before.kind_at(move.from);
        const bool capture = chess::is_capture(before, move);
        const std::string san = chess::to_san(before, move);
        const std::string from = chess::square_name(move.from), to = chess::square_name(move.to);
        std::string promotion;
        if (move.promotion != chess::PieceKind::None) {
            const char letter = chess::piece_letter(move.promotion);
            const char lower = char(std::tolower(static_cast<unsigned char>(letter)));
            // "=" is listed twice, so it is drawn two times in five; the empty string writes the
            // piece letter right after the square.
            promotion = pick_of({"=", "", "(", "/", "="});
            promotion += chance(3) ? lower : letter;
            // The parenthesised form is closed, giving "(q)" or "(Q)".
            if (promotion[0] == '(') promotion += ')';
        }
        const std::string piece = kind == chess::PieceKind::Pawn ? (chance(8) ? "P" : "")
                                                                 : std::string(1, chess::piece_letter(kind));
        // Three castles in four get a castling spelling. The rest fall to the switch, where long
        // algebraic writes the king's squares, as in "Ke1-g1".
        if (chess::is_castling(before, move) && !chance(4)) {
            // A king moving to file 6 counts as castling on the king side.
            const bool king_side = chess::file_of(move.to) == 6;
            return king_side ? pick_of({"0-0", "O-O", "o-o", "0-0+", "O-O!", "OO"})
                             : pick_of({"0-0-0", "O-O-O", "o-o-o", "0-0-0+", "OOO"});
        }
        switch (pick(7)) {
        case 0:  // long algebraic with a dash or an x
            // A knight from g1 to f3 gives "Ng1-f3". A capture gets "x" two times in three, and
            // "-" otherwise.
            return piece + from + (capture ? (chance(3) ? "-" : "x") : "-") + to + promotion;
        case 1:  // as a computer writes it
            // Without a dash: "Ng1f3", or "e2e4" for a pawn, with "x" in half the captures.
            return piece + from + (capture && chance(2) ? "x" : "") + to + promotion;
        case 2: {  // the promotion spelt another way, or the move named by its squares
            if (move.promotion == chess::PieceKind::None) return from + to;
            // The SAN is kept up to its '=', and the new promotion suffix follows: "e8=Q+" becomes
            // something like "e8(q)", losing the check sign.
            std::string out = san.substr(0, san.find('='));
            return out + promotion;
        }
        case 3:  // a disambiguation that is not needed
            // A pawn's non-capture gains its file letter, "e4" becoming "ee4"; a pawn capture
            // already names its file, so its SAN stands.
            if (kind == chess::PieceKind::Pawn) return capture ? san : from.substr(0, 1) + san;
            return piece + (chance(2) ? from : from.substr(0, 1)) + (capture ? "x" : "") + to + promotion;
        case 4:  // the piece letter in lower case
            if (kind == chess::PieceKind::Pawn) return "P" + san;
            // "Nf3" becomes "nf3"; a castling SAN that reaches here has its first letter lowered
            // too.
            return char(std::tolower(static_cast<unsigned char>(san[0]))) + san.substr(1);
        case 5:  // a capture without its x, or a capture written with ':'
            // A move that captures nothing gets a check sign it may not deserve.
            if (!capture) return san + "+";
            // The 'x' is dropped, "Nxf3" giving "Nf3", or replaced by ':', giving "N:f3".
            return chance(2) ? san.substr(0, san.find('x')) + san.substr(san.find('x') + 1)
                             : san.substr(0, san.find('x')) + ":" + san.substr(san.find('x') + 1);
        default:  // a check sign dropped or doubled
            // A check or mate sign is dropped or followed by another '+'. A move without one gets
            // "ch", "++" or a non-ASCII sign.
            if (san.ends_with('+') || san.ends_with('#')) return chance(2) ? san.substr(0, san.size() - 1) : san + "+";
            return san + pick_of({"ch", "++", "\xE2\x80\xA0"});
        }
    }

    std::string glued() {
        switch (pick(4)) {
        // NAG numbers run from 0 to 139, or up to 999 one time in five.
        case 0: return "$" + std::to_string(pick(chance(5) ? 1000 : 140));
        case 1: return symbol();
        case 2: return comment(1);
        default: return pick_of({"!", "?", "!?", "?!", "!!", "??", "+", "#", "=", "/", "(", ")", "e.p.", "+-", "-+"});
        }
    }

    std::string symbol() {
        // One time in four a NAG from $0 to $255, or up to $99999 one time in five.
        if (chance(4)) return "$" + std::to_string(pick(chance(5) ? 100000 : 256));
        return pick_of({"!", "?", "!!", "??", "!?", "?!", "+", "#", "e.p.", "=", "/", "(", ")", "-", "+-", "-+", "+/-",
                        "-/+", "+=", "=+", "=/+", "+/=", "++", ":", ",", ".", "..", "...", "\xE2\x80\xA6", "\xE2\x88\x9E",
                        "$", "$$", "x", "~", "<>", "\\", "\"", "'", "&", "@", "^", "|", "[", "]", "}", "{", ";", "%"});
    }

    std::string move_number() {
        // One number in four is random, from 1 to 200; the rest use the full-move number after the
        // current move.
        const std::size_t number = chance(4) ? 1 + pick(200) : after_.fullmove_number();
        std::string out = " " + std::to_string(number);
        out += pick_of({".", "...", " .", "\xE2\x80\xA6", ". ...", "..", ". \xE2\x80\xA6", "....", ".\n", ". .", ""});
        return out + " ";
    }

    std::string result_marker() {
        return pick_of({"1-0", "0-1", "1/2-1/2", "*", "1/2", "\xC2\xBD-\xC2\xBD", "\xC2\xBD", "0.5-0.5", "1:0", "0:1",
                        "1 - 0", "1/2 1/2", "=", "draw", "1-0 1-0", "1/2-", "-1/2", "0-0"});
    }

    std::string some_text() {
        std::string text;
        // 1 to 8 printable ASCII characters, from ' ' to '~'.
        for (std::size_t n = 1 + pick(8); n > 0; --n) text += char(' ' + pick(95));
        return text;
    }

    std::string fen() {
        // One time in four a fixed string that may not be a legal FEN; otherwise a position
        // reached by 0 to 29 random legal plies.
        if (chance(4)) return pick_of({"bad", "8/8/8/8/8/8/8/8 w - - 0 1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",
                                       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", ""});
        chess::Position position = chess::Position::start();
        for (std::size_t n = pick(30); n > 0; --n) {
            const chess::MoveList legal = chess::legal_moves(position);
            if (legal.size() == 0) break;
            position = chess::play(position, legal[pick(legal.size())]);
        }
        return chess::to_fen(position);
    }

    std::string tag_line() {
        const std::string name = pick_of({"Event", "Event", "Site", "Date", "White", "Black", "Result", "WhiteElo", "BlackElo",
                                          "SetUp", "FEN", "Round", "Annotator", "PlyCount", "Variant", "X-y_z", "event", "1"});
        std::string value;
        switch (pick(6)) {
        case 0: value = ""; break;
        case 1: value = result_marker(); break;
        // A FEN tag always gets a FEN here; any other tag name gets one only one time in eight.
        case 2: value = name == "FEN" || chance(8) ? fen() : some_text(); break;
        case 3: value = pick_of({"?", "Carlsen, Magnus", "J\xc3\xbcrgen", "M\xfcller", "2024.01.02", "1", "0", "\\\"q\\\"", "a \"b\" c"});
            break;
        // One time in thirty a value of 70000 to 99999 bytes.
        case 4: value = chance(30) ? std::string(70000 + pick(30000), 'n') : some_text(); break;
        // Every tag other than SetUp gets a FEN of a random position here, whatever its name.
        default: value = name == "SetUp" ? "1" : fen(); break;
        }
        const char* spacing = pick_of({" ", " ", "", "  ", "\t"});
        std::string line = "[" + name + spacing + "\"" + value + "\"]";
        // Dropping the last character removes the closing ']'.
        if (chance(10)) line.pop_back();  // a tag that does not close
        return line;
    }

    std::string variation(int depth) {
        std::string out = "(";
        // A variation starts from the position before the current move. Each step is, one time in
        // three, a token nested one level deeper instead of a move.
        chess::Position position = before_;
        for (std::size_t n = 1 + pick(3); n > 0; --n) {
            if (chance(3)) {
                out += token(depth + 1);
                continue;
            }
            const chess::MoveList moves = chess::legal_moves(position);
            if (moves.size() == 0) break;
            const chess::Move move = moves[pick(moves.size())];
            out += " " + std::to_string(position.fullmove_number()) +
                   (position.side_to_move() == chess::Color::White ? ". " : "... ") + chess::to_san(position, move);
            position = chess::play(position, move);
        }
        // One variation in eight is left open.
        return out + (chance(8) ? "" : ")");
    }

    std::string comment(int depth) {
        std::string out = "{";
        for (std::size_t n = 1 + pick(3); n > 0; --n) {
            if (chance(2)) out += ' ';
            // Parts are drawn one level deeper, so deep comments stop recursing through token.
            out += comment_part(depth + 1);
        }
        // One comment in twelve is left open, which swallows text up to the next '}' anywhere
        // after it.
        if (chance(12)) return out;  // never closes
        return out + "}";
    }

    // What a comment may hold: any token, and whole lines.
    std::string comment_part(int depth) {
        switch (pick(7)) {
        case 0: return "\n" + tag_line() + "\n";
        case 1: return pick_of({"\n[Event \"quoted\"]\n", "\n\n", "\n[Event \"x\"]\n[White \"Q\"]\n\n1. e4 e5 *\n\n",
                                "\n[Event \"y\"]\n", "\n\n[White \"Carl\"]\n[Black \"Ola\"]\n\n"});
        case 2: return result_marker();
        case 3: return pick_of({"{", "{{", "[%clk 0:01:02]", "[%eval 0.3]", "; not a comment", "\n% not an escape\n", "(",
                                ")"});
        default: return token(depth);
        }
    }

    // Any token of the alphabet, or something nobody thought of.
    std::string token(int depth) {
        // Past depth 2 only cases 0 to 8 can be drawn, and none of them call back into token,
        // comment or variation, so nesting ends.
        const std::size_t kinds = depth > 2 ? 9 : 16;  // no more nesting past a depth
        switch (pick(kinds)) {
        case 0: return symbol();
        case 1: return move_number();
        case 2: return result_marker();
        case 3: return pick_of({"\n", "\n\n", "\r\n", "\r", "\n \t\n", "\r\n\r\n", " "});
        case 4: {
            static const std::string kControl[] = {std::string(1, '\0'), "\t", "\f", "\v", "\r", "\x1A", "\x1B",
                                                   "\x7F", "\xEF\xBB\xBF", "\x01", "\b"};
            return kControl[pick(std::size(kControl))];
        }
        case 5: {
            std::string text;
            // 1 to 3 characters from '!' to '~'.
            for (std::size_t n = 1 + pick(3); n > 0; --n) text += char('!' + pick(94));
            return text;
        }
        case 6: return some_text();
        case 7: return pick_of({"\xc3\xa9", "\xe9", "\xc2\xbd", "\xe2\x80\x94", "\xc2\xa0", "\xa0", "\xff\xfe", "\xfe\xff",
                                "\x80", "\xc3", "\xe2\x80"});
        case 8: {
            // A legal move of the position, spelt as SAN, somewhere it may not belong.
            const chess::MoveList legal = chess::legal_moves(after_);
            // "--" stands in when after_ has no legal move.
            return legal.size() == 0 ? std::string("--") : chess::to_san(after_, legal[pick(legal.size())]);
        }
        case 9: return comment(depth);
        // The ';' comment ends with its own line end, so the following text starts a fresh line.
        case 10: return ";" + one_line(comment_part(depth)) + "\n";
        // The leading '\n' puts the '%' at a line start, where it begins an escape line.
        case 11: return "\n%" + one_line(comment_part(depth)) + "\n";
        case 12: return variation(depth);
        case 13: return "\n" + tag_line() + "\n";
        case 14:
            // One time in twenty a brace comment of 70000 to 109999 bytes.
            if (chance(20)) return "{" + std::string(70000 + pick(40000), 'w') + "}";  // a very long line
            return pick_of({"--", "Z0", "null", "e.p.", "ep", "+-", "\\", "{}", "()", "[]", "[%clk 0:00:09]", "..."});
        default: return comment_part(depth);
        }
    }

    // A ';' or '%' comment's text mostly stays on its line.
    std::string one_line(std::string text) {
        // One text in four keeps its line breaks, so its content spills onto the lines after the
        // comment.
        if (chance(4)) return text;
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return text;
    }

    std::mt19937_64 random_;
    double insert_rate_ = 0, respell_rate_ = 0, glue_rate_ = 0;
    chess::Position before_ = chess::Position::start(), after_ = chess::Position::start();
    std::string out_;
    std::vector<std::string> changes_;
};

}  // namespace

MutatedPgnFile mutate_pgn_games(std::string_view clean_games_text, std::uint64_t seed) {
    return Mutator(seed).file(clean_games(clean_games_text));
}

std::string escaped_bytes(std::string_view bytes) {
    std::string out = "\"";
    // At most the first 300 bytes are shown, followed by the total length.
    const std::size_t shown = std::min<std::size_t>(bytes.size(), 300);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char hex[8];
            // Other bytes show as \x and two hex digits: 0x1B gives "\x1B", which fits the 8-byte
            // buffer with its terminator.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    out += "\"";
    if (shown < bytes.size()) out += " ... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

}  // namespace corvane::testing
