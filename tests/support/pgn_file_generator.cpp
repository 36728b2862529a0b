/*
 * Writes a random PGN file from a seed, together with the games a standard reader must find in it.
 * Writer keeps one mt19937_64, the dialect, the file's encoding and the text written so far in
 * out_. file() draws the encoding, an optional byte-order mark and a leading comment line, then
 * appends each game behind a separator, and rewrites the line ends only once everything is
 * written. Each game draws its main line first, recording bare SAN and UCI, so that the result can
 * follow from a checkmate. Tags, move numbers, annotations, comments and variations are then
 * written around those moves. The dialect changes only how a ';' comment is written and never
 * which numbers are drawn, so both dialects of one seed draw the same games.
 */
#include "support/pgn_file_generator.h"

#include <random>
#include <string_view>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "chess/san.h"
#include "chess/uci_move.h"

namespace corvane::testing {

namespace {

class Writer {
public:
    Writer(std::uint64_t seed, PgnDialect dialect) : random_(seed), dialect_(dialect) {}

    GeneratedPgnFile file() {
        GeneratedPgnFile out;
        // The encoding is drawn once, one file in four, and holds for every name and comment in
        // the file.
        windows_1252_ = chance(4);
        // Between 1 and 10 games.
        const int games = 1 + int(pick(10));
        if (chance(3)) out_ += "\xEF\xBB\xBF";
        if (chance(8)) out_ += "% written by a generator\n";
        for (int n = 0; n < games; ++n) {
            // Separators go only between games; nothing comes before the first.
            if (n > 0) separator();
            out.games.push_back(game(n));
        }
        if (chance(2)) out_ += "\n";
        // pick(4) gives 0 to 3: 0 and 1 keep LF, 2 gives CR LF and 3 gives CR.
        const unsigned ends = unsigned(pick(4));  // LF twice as often
        // Every '\n' written so far is replaced, including those inside comments and escape lines.
        out.bytes = ends == 2 ? with_line_ends(out_, "\r\n") : ends == 3 ? with_line_ends(out_, "\r") : out_;
        return out;
    }

private:
    // n must be at least 1: the distribution's upper bound is n - 1.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool chance(std::size_t one_in) { return pick(one_in) == 0; }
    bool standard() const { return dialect_ == PgnDialect::Standard; }

    // A name or note: Latin-1 letters become single bytes in a Windows-1252 file.
    std::string encoded(std::string_view utf8) const {
        // A two-byte UTF-8 sequence led by 0xC2 or 0xC3 collapses to one byte. The continuation's
        // low six bits are combined with 0xC0 or 0x80, so 0xC3 0x80 gives 0xC0. All other bytes
        // pass through unchanged.
        if (!windows_1252_) return std::string(utf8);
        std::string out;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
                out += char((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) | (c == 0xC3 ? 0xC0 : 0x80));
                ++i;
            } else {
                out += char(c);
            }
        }
        return out;
    }

    static std::string with_line_ends(const std::string& text, std::string_view end) {
        std::string out;
        out.reserve(text.size() + text.size() / 16);
        for (const char c : text) {
            if (c == '\n')
                out += end;
            else
                out += c;
        }
        return out;
    }

    void separator() {
        // Cases 4 and 5 both fall to the default, so a line end after the marker comes two times
        // in six.
        switch (pick(6)) {
        case 0: out_ += " "; break;            // joined on one line
        case 1: break;                          // the next line
        case 2: out_ += " \t\n"; break;         // a white-space line
        case 3: out_ += "\n% between games\n"; break;
        default: out_ += "\n"; break;           // a blank line
        }
    }

    std::string comment_text() {
        // Words that look like movetext, results, tags or a ';' comment test that a reader keeps
        // them as text inside a comment.
        static constexpr const char* kWords[] = {"a", "good", "move", "1-0", "(idea)", "Nf3?", "[%clk 0:03:00]",
                                                 "[White \"Carl\"]", "e4", "*", "; not a comment", "0-1", "\xc3\xa9lan"};
        std::string text;
        const std::size_t words = 1 + pick(6);
        for (std::size_t w = 0; w < words; ++w) {
            // Words are joined by a space, or by a line break one time in six.
            if (w > 0) text += chance(6) ? "\n" : " ";
            text += kWords[pick(std::size(kWords))];
        }
        return encoded(text);
    }

    // A brace comment or a ';' one, in the dialect.
    void comment() {
        // The text is drawn in both dialects, so the random sequence stays the same. Braces and
        // line ends become spaces, so the text can neither close a brace comment early nor leave a
        // ';' comment's line.
        const bool line_comment = chance(4);
        if (line_comment) {
            std::string text = comment_text();
            for (char& c : text)
                if (c == '\n' || c == '}' || c == '{') c = ' ';
            if (standard()) {
                out_ += " ; " + text + "\n";
            } else {
                out_ += " {" + text + "} ";
            }
            return;
        }
        out_ += " {";
        // An opening brace inside a comment is plain text; the comment still ends at the first
        // '}'. The words drawn above contain no '}'.
        if (chance(5)) out_ += "see {this ";  // a stray brace is text
        out_ += comment_text();
        if (chance(5)) out_ += "\n\n";  // a blank line inside
        if (chance(3)) out_ += comment_text();
        out_ += "} ";
    }

    void annotations() {
        static constexpr const char* kGlyphs[] = {"!", "?", "!!", "??", "!?", "?!"};
        // The glyph list has six entries, matching pick(6). NAGs run from $1 to $20.
        if (chance(6)) out_ += std::string(" ") + kGlyphs[pick(6)];
        if (chance(6)) out_ += " $" + std::to_string(1 + pick(20));
        if (chance(5)) comment();
    }

    // Moves from `position` as a variation: a few legal ones, maybe with a
    // one-move line nested inside.
    void variation(chess::Position position) {
        // The variation starts from the position before the move just written, so it stands in for
        // that move. It holds 1 to 4 plies and stops early when no move is legal.
        out_ += " (";
        const int plies = 1 + int(pick(4));
        for (int ply = 0; ply < plies; ++ply) {
            const chess::MoveList legal = chess::legal_moves(position);
            if (legal.size() == 0) break;
            const std::size_t chosen = pick(legal.size());
            const chess::Move move = legal[chosen];
            // The first move of a variation is always numbered, "n..." when Black moves; later
            // moves are numbered only for White.
            number(position, ply == 0);
            out_ += chess::to_san(position, move);
            if (legal.size() > 1 && chance(5)) {
                // A nested line in place of this move.
                const std::size_t other = (chosen + 1 + pick(legal.size() - 1)) % legal.size();
                out_ += " (";
                number(position, true);
                out_ += chess::to_san(position, legal[other]) + ")";
            }
            if (chance(6)) comment();
            position = chess::play(position, move);
        }
        out_ += ") ";
    }

    void number(const chess::Position& position, bool black_too) {
        const bool white = position.side_to_move() == chess::Color::White;
        // A Black move that needs no number gets only the space that separates it from the
        // previous token.
        if (!white && !black_too) {
            out_ += " ";
            return;
        }
        out_ += " " + std::to_string(position.fullmove_number()) + (white ? "." : "...");
        if (chance(3)) out_ += " ";
    }

    static std::string bare_san(std::string san) {
        // Check and mate signs are removed, so the SAN matches GeneratedGame::san.
        std::erase(san, '+');
        std::erase(san, '#');
        return san;
    }

    GeneratedGame game(int n) {
        GeneratedGame game;
        // One game in eight has no tags; a set-up position needs a FEN tag, so only tagged games
        // can have one.
        const bool tagged = !chance(8);
        chess::Position position = chess::Position::start();
        if (tagged && chance(5)) {
            // A position reached by legal play, either side to move.
            const int plies = 1 + int(pick(40));
            for (int ply = 0; ply < plies; ++ply) {
                const chess::MoveList legal = chess::legal_moves(position);
                if (legal.size() == 0) break;
                position = chess::play(position, legal[pick(legal.size())]);
            }
            // A drawn position with no legal move falls back to the start, so every set-up game
            // has at least one move.
            if (chess::legal_moves(position).size() == 0) position = chess::Position::start();
            else game.fen = chess::to_fen(position);
        }

        // The moves first: the result may follow from them.
        struct Ply {
            chess::Position before;
            chess::Move move;
        };
        std::vector<Ply> line;
        // The main line has 1 to 60 plies and ends early at mate or stalemate.
        const int plies = 1 + int(pick(60));
        for (int ply = 0; ply < plies; ++ply) {
            const chess::MoveList legal = chess::legal_moves(position);
            if (legal.size() == 0) break;
            const chess::Move move = legal[pick(legal.size())];
            line.push_back({position, move});
            game.san.push_back(bare_san(chess::to_san(position, move)));
            game.uci.push_back(chess::to_uci(move));
            position = chess::play(position, move);
        }
        static constexpr const char* kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};
        std::string marker = kResults[pick(4)];
        // A final checkmate fixes the marker: White to move and mated gives "0-1".
        if (chess::is_checkmate(position)) marker = position.side_to_move() == chess::Color::White ? "0-1" : "1-0";
        game.result = marker;

        static constexpr const char* kNames[] = {"Ann", "J\xc3\xbcrgen", "Zo\xc3\xab", "\xc3\x93lafur", "Ren\xc3\xa9\x65",
                                                 "Carlsen, Magnus", "O'Brien"};
        if (tagged) {
            // Set-up games name White kSetUpGamePlayer plus the game number. Black always carries
            // the number, such as "Name 3".
            const std::string white = game.fen ? std::string(kSetUpGamePlayer) + " " + std::to_string(n)
                                               : std::string(kNames[pick(std::size(kNames))]);
            const std::string black = kNames[pick(std::size(kNames))] + std::string(" ") + std::to_string(n);
            std::vector<std::string> tags;
            if (!chance(5)) tags.push_back("[Event \"Club " + encoded("Caf\xc3\xa9") + " open\"]");
            tags.push_back("[Site \"https://example.org/" + std::to_string(n) + "\"]");
            game.year = "????";
            if (!chance(4)) {
                // The year runs from 1990 to 2025, and the Date is written as YYYY.0M.1D.
                const int year = 1990 + int(pick(36));
                tags.push_back("[Date \"" + std::to_string(year) + ".0" + std::to_string(1 + pick(9)) + ".1" +
                               std::to_string(pick(10)) + "\"]");
                game.year = std::to_string(year);
            }
            tags.push_back("[White \"" + encoded(white) + "\"]");
            tags.push_back("[Black \"" + encoded(black) + "\"]");
            // The expected names stay UTF-8 even when the file's bytes are Windows-1252, because
            // that is what a reader must decode them to.
            game.white = white;
            game.black = black;
            // One game in five has no Result tag; game.result still holds the marker, which is
            // written after the moves in every game.
            if (!chance(5)) tags.push_back("[Result \"" + marker + "\"]");
            if (chance(2)) {
                // Ratings run from 1200 to 2699 and are drawn as a pair. They are added to the
                // expected names in the "Name (Elo)" form that the library shows.
                const std::string white_elo = std::to_string(1200 + pick(1500));
                const std::string black_elo = std::to_string(1200 + pick(1500));
                tags.push_back("[WhiteElo \"" + white_elo + "\"]");
                tags.push_back("[BlackElo \"" + black_elo + "\"]");
                game.white += " (" + white_elo + ")";
                game.black += " (" + black_elo + ")";
            }
            if (game.fen) {
                tags.push_back("[SetUp \"1\"]");
                tags.push_back("[FEN \"" + *game.fen + "\"]");
            }
            const bool one_line = chance(6);
            // Tags on one line are separated by spaces, and no blank line follows them.
            for (const auto& tag : tags) out_ += tag + (one_line ? " " : "\n");
            // Most headers end in a blank line, some go straight into the moves.
            if (!one_line && !chance(3)) out_ += chance(5) ? " \t\n" : "\n";
        } else {
            game.white = game.black = "Unknown";
            game.year = "????";
        }

        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& [before, move] = line[i];
            // The first move is always numbered; later White moves always are, and later Black
            // moves one time in three.
            number(before, i == 0 || chance(3));
            std::string san = chess::to_san(before, move);
            // One castle in four is written with zeros, keeping any suffix: "O-O-O+" becomes
            // "0-0-0+".
            if (san.starts_with("O-O") && chance(4)) san = san.starts_with("O-O-O") ? "0-0-0" + san.substr(5) : "0-0" + san.substr(3);
            if (chance(12)) san += chance(2) ? "!?" : "?";
            out_ += san;
            annotations();
            // The variation is played from the position before this move, so it is an alternative
            // to it.
            if (chance(10)) variation(before);
            if (chance(9)) {
                out_ += "\n";
                if (chance(6)) out_ += chance(2) ? "\n" : " \t\n";
                // An escape line follows a line break, so its '%' starts a line as the grammar
                // requires.
                if (chance(10)) out_ += "% an escape line\n";
            }
        }
        out_ += " " + marker;
        return game;
    }

    std::mt19937_64 random_;
    PgnDialect dialect_;
    bool windows_1252_ = false;
    std::string out_;
};

}  // namespace

// A fresh Writer per call, so no output or random state carries from one file to the next.
GeneratedPgnFile generate_pgn_file(std::uint64_t seed, PgnDialect dialect) { return Writer(seed, dialect).file(); }

}  // namespace corvane::testing
