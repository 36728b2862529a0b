// Real games with tokens of the whole PGN alphabet inserted at random (support/pgn_mutator.h),
// read by pgn-extract and by our readers. There is no expected reading, so the rule is one-sided:
// every game pgn-extract reads, we read too, with the same players, result and every move. We
// may read more (a game pgn-extract drops for one bad move keeps its moves before it with us).
// Where we read less or otherwise on purpose, the difference must match a reviewed row below.
// pgn-extract reads each file in its dialect, with ';' comments written as brace comments.

#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chess/fen.h"
#include "chess/position.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "games/pgn_game_splitter.h"
#include "games/pgn_games.h"
#include "games/pgn_tag_pair.h"
#include "io/games/pgn_file_reader.h"
#include "support/files.h"
#include "support/pgn_extract_reading.h"
#include "support/pgn_mutator.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using testing::SeenGame;

// Whole games as clubs, servers and books write them, with ordinary annotation; an en-passant
// capture, castling on both wings, a promotion and a game from a set-up position among them.
std::string clean_games() {
    const auto corpus = std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fuzz/corpus";
    // The games of a file, from its `first` "[Event" line on, `count` of them.
    const auto games = [&](const char* file, std::size_t first, std::size_t count) {
        const std::string text = testing::read_file(corpus / file);
        std::vector<std::size_t> starts;
        for (std::size_t at = text.find("[Event "); at != std::string::npos; at = text.find("\n[Event ", at + 1))
            starts.push_back(at + (text[at] == '\n'));
        starts.push_back(text.size());
        return text.substr(starts[first], starts[std::min(first + count, starts.size() - 1)] - starts[first]);
    };
    std::string text;
    for (const char* file : {"pgn_game/immortal.pgn", "pgn_game/annotated.pgn", "pgn_game/movetext_only.pgn"})
        text += testing::read_file(corpus / file) + "\n\n";
    // The player report's inputs, but for a game in each that ends in a move that does not play.
    text += games("player_report/lichess_export.pgn", 1, 2) + "\n\n";
    text += games("player_report/chesscom_month.pgn", 0, 1) + "\n\n";
    text += R"([Event "Club championship"]
[Site "Leiden NED"]
[Date "1998.03.14"]
[Round "5"]
[White "van Dijk, Pieter"]
[Black "Moreau, Anne"]
[Result "1/2-1/2"]
[ECO "B02"]

1. e4 Nf6 2. e5 d5 3. exd6 cxd6 {the exchange variation} 4. d4 g6 5. Nf3 Bg7 6. Be2 O-O 7. O-O Nc6
8. c3 Bg4 9. h3 Bxf3 10. Bxf3 e5 11. dxe5 dxe5 12. Qxd8 Rfxd8 13. Bg5 h6 14. Bxf6 Bxf6 15. Nd2 Rd3
16. Be2 Rd7 17. Ne4 Be7 18. Rfd1 Rxd1+ 19. Rxd1 f5 20. Ng3 Kf7 21. Bc4+ Kf6 22. Rd7 Rb8 23. f4 exf4
24. Ne2 g5 25. Nd4 Nxd4 26. cxd4 b5 27. Bd3 a5 28. Kf2 Ke6 29. Rc7 Kd6 30. Rc2 b4 1/2-1/2

[Event "Rated Classical game"]
[Site "https://lichess.org/Tq8Lm2Zc"]
[Date "2022.08.19"]
[White "Sorensen_K"]
[Black "hollow_pine"]
[Result "1-0"]
[WhiteElo "2012"]
[BlackElo "1987"]
[SetUp "1"]
[FEN "8/5pk1/6p1/1P6/8/6P1/r4PKP/1R6 w - - 0 41"]

41. b6 Rb2 42. Rxb2 f5 43. b7 Kf6 44. b8=Q g5 45. Qf8+ Ke6 46. Rb6+ Kd5 47. Qd6+ Kc4 48. Rb4+ Kc3
49. Qd4# 1-0
)";
    return text;
}

// The main lines of clean_games() as written, without check signs.
const std::vector<std::vector<std::string>>& clean_main_lines() {
    static const std::vector<std::vector<std::string>> lines = [] {
        std::vector<std::vector<std::string>> out;
        for (PgnGame& read : read_pgn_games(clean_games())) {
            for (auto& san : read.game.moves) std::erase_if(san, [](char c) { return c == '+' || c == '#'; });
            out.push_back(std::move(read.game.moves));
        }
        return out;
    }();
    return lines;
}

// pgn-extract knows no ';' comment and reads its text as PGN; it is given each file with every
// ';' comment written as a brace comment, as the standard reads it: a ';' outside a brace
// comment, a tag pair and a '%' line runs to the end of its line.
std::string in_pgn_extract_dialect(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 64);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool line_start = i == 0 || bytes[i - 1] == '\n' || bytes[i - 1] == '\r';
        std::size_t end = i;  // the last byte copied as it stands
        if (c == '{') {
            end = std::min(bytes.find('}', i), bytes.size() - 1);
        } else if (c == '%' && line_start) {
            end = std::min(bytes.find_first_of("\r\n", i), bytes.size()) - 1;
        } else if (c == '[') {
            bool quoted = false;
            for (end = i + 1; end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r'; ++end) {
                if (quoted && bytes[end] == '\\') ++end;
                else if (bytes[end] == '"') quoted = !quoted;
                else if (!quoted && bytes[end] == ']') break;
            }
            end = std::min(end, bytes.size() - 1);
            if (bytes[end] == '\n' || bytes[end] == '\r') --end;
        } else if (c == ';') {
            const std::size_t line_end = std::min(bytes.find_first_of("\r\n", i), bytes.size());
            out += '{';
            for (std::size_t j = i + 1; j < line_end; ++j) out += bytes[j] == '{' || bytes[j] == '}' ? ' ' : bytes[j];
            out += '}';
            i = line_end - 1;
            continue;
        }
        out.append(bytes.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

// A game pgn-extract read that a reader of ours did not read the same.
struct Difference {
    const SeenGame& theirs;
    const std::map<std::string, std::string>& tags;  // as pgn-extract gave them
    const std::vector<SeenGame>& ours;               // the reader's games that match none of pgn-extract's
    std::string_view bytes;                          // the file
    const SeenGame* before = nullptr;                // pgn-extract's game before it, if any
};

// "Name (rating)" as its name and its rating.
std::pair<std::string, std::string> name_and_rating(const std::string& player) {
    const auto open = player.rfind(" (");
    if (open == std::string::npos || !player.ends_with(')')) return {player, ""};
    return {player.substr(0, open), player.substr(open + 2, player.size() - open - 3)};
}

// What `less` knows of a player (not "Unknown", a rating), `more` says too.
bool knows_no_other(const std::string& less, const std::string& more) {
    const auto [less_name, less_rating] = name_and_rating(less);
    const auto [more_name, more_rating] = name_and_rating(more);
    return (less_name == "Unknown" || less_name == more_name) && (less_rating.empty() || less_rating == more_rating);
}

// A word some spelling of a move fits: SAN, long algebraic or coordinates, in either letter case,
// with signs and glyphs after it, or castling.
bool shaped_as_move(const std::string& word) {
    static const std::regex move(R"(([PNBRQKnbrqk]?[a-h]?[1-8]?[x:-]?[a-h][1-8](=?[NBRQnbrq]|\([NBRQnbrq]\))?|[O0o](-?[O0o]){1,2})[+#!?]*)");
    return std::regex_match(word, move);
}

// A word that stays no move once the symbols after it go (a move with a glyph glued to it is
// none), and that holds more than a stray letter or digit.
bool stray_word(std::string word) {
    while (!word.empty() && !std::isalnum(static_cast<unsigned char>(word.back()))) word.pop_back();
    const auto alphanumerics = std::count_if(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c); });
    return alphanumerics >= 2 && !shaped_as_move(word);
}

// Ours holds pgn-extract's moves and maybe more after them, as a game pgn-extract stops at a
// word we read (same_game allows it too).
bool plays_on_from(const SeenGame& ours, const SeenGame& theirs) {
    return ours.moves.size() >= theirs.moves.size() &&
           std::equal(theirs.moves.begin(), theirs.moves.end(), ours.moves.begin());
}

// One game's text as our splitter cuts it: its header, its movetext.
struct GameText {
    std::string header, movetext;
};

std::vector<GameText> game_texts(std::string_view bytes) {
    class Sink final : public PgnGameSink {
    public:
        bool begin() override {
            text_.clear();
            return true;
        }
        void text(std::string_view part) override { text_ += part; }
        void end(std::size_t movetext_at, bool keep) override {
            movetext_at = std::min(movetext_at, text_.size());
            if (keep) games.push_back({text_.substr(0, movetext_at), text_.substr(movetext_at)});
        }
        std::vector<GameText> games;

    private:
        std::string text_;
    };
    Sink sink;
    PgnGameSplitter splitter(sink);
    split_pgn_text(bytes, splitter);
    return std::move(sink.games);
}

// The value of the last tag pair named `name` in a game's header, as we read it.
std::optional<std::string> tag_value(std::string_view header, std::string_view name) {
    std::optional<std::string> value;
    std::string scratch;
    for (std::size_t at = header.find('['); at != std::string_view::npos; at = header.find('[', at + 1))
        if (const auto pair = read_pgn_tag_pair(header, at, scratch); pair && pair->name == name) value = pair->value;
    return value;
}

// Where we read less than pgn-extract, or otherwise, on purpose: a difference is forgiven only
// when it matches a row, and each row is as narrow as its reason.
struct Forgiven {
    const char* name;
    const char* reason;
    bool (*matches)(const Difference&);
};

const Forgiven kForgiven[] = {
    {"a FEN that does not read, or one pgn-extract loses",
     "pgn-extract plays such a game from the standard start (so too where it lost the FEN tag pair "
     "to text it cannot read in the header, which we keep); we leave it out with a notice, since "
     "its moves were written for another position, or play it from the FEN that reads",
     [](const Difference& difference) {
         const auto fen = difference.tags.find("FEN");
         if (fen != difference.tags.end()) return !chess::parse_fen(fen->second).ok();
         // A game whose own header holds a FEN tag pgn-extract lost, its moves from the standard
         // start those of pgn-extract's game.
         for (const GameText& game : game_texts(difference.bytes)) {
             const auto value = tag_value(game.header, "FEN");
             if (!value) continue;
             const auto from_start = read_pgn_games(game.movetext, 1);
             if (!from_start.empty() &&
                 plays_on_from(testing::seen_games({from_start.front().game}).front(), difference.theirs))
                 return true;
         }
         return false;
     }},
    {"a Result tag pgn-extract loses",
     "pgn-extract loses the tag pairs around text it cannot read in a header, a Result tag among "
     "them, and takes the termination marker's result; we keep the tag, and a Result tag tells the "
     "result. Ours is the same game (or plays on after it), knowing at least the players "
     "pgn-extract knows, with the result of the Result tag in its own header",
     [](const Difference& difference) {
         const SeenGame& theirs = difference.theirs;
         for (const GameText& text : game_texts(difference.bytes)) {
             const auto read = read_pgn_game(text.header + text.movetext, text.header.size()).game;
             if (!read) continue;
             const SeenGame ours = testing::seen_games({read->game}).front();
             if (ours.result != theirs.result && tag_value(text.header, "Result") == ours.result &&
                 plays_on_from(ours, theirs) && knows_no_other(theirs.white, ours.white) &&
                 knows_no_other(theirs.black, ours.black))
                 return true;
         }
         return false;
     }},
    {"a tag value whose closing quote was lost",
     "such a value runs to the end of its line; pgn-extract keeps it less its last character, we "
     "keep it whole. Ours is the same game (or plays on after it) with the same result, its players "
     "pgn-extract's but for a name one character longer that stands in the file before a line end "
     "with no closing quote",
     [](const Difference& difference) {
         const SeenGame& theirs = difference.theirs;
         // Their player, or the same name cut short by a lost quote, with the same rating.
         const auto same_or_cut = [&](const std::string& our_player, const std::string& their_player) {
             const auto [ours, our_rating] = name_and_rating(our_player);
             const auto [their, their_rating] = name_and_rating(their_player);
             if (our_rating != their_rating) return false;
             if (ours == their) return true;
             if (ours.size() != their.size() + 1 || !ours.starts_with(their)) return false;
             const std::string open = "\"" + ours;
             for (std::size_t at = difference.bytes.find(open); at != std::string_view::npos;
                  at = difference.bytes.find(open, at + 1)) {
                 const std::size_t end = at + open.size();
                 if (end == difference.bytes.size() || difference.bytes[end] == '\n' || difference.bytes[end] == '\r')
                     return true;
             }
             return false;
         };
         for (const auto& game : difference.ours)
             if (plays_on_from(game, theirs) && game.result == theirs.result && same_or_cut(game.white, theirs.white) &&
                 same_or_cut(game.black, theirs.black))
                 return true;
         return false;
     }},
    {"pgn-extract drops the tags before text it cannot read in a header",
     "on a word between the tag pairs or before the moves pgn-extract drops the game so far and "
     "reads on as a new game, keeping only the tags after the word (none when it stood before the "
     "moves); we read the same moves (or more after them, where pgn-extract stops at a word we "
     "read) with every tag pair of the header. Where pgn-extract knows a "
     "player, a rating or, with a tag left, the result, ours is the same, but for a result a Result "
     "tag gives ours (pgn-extract's is the marker's when the Result tag stood before the word)",
     [](const Difference& difference) {
         bool untagged = true;
         for (const auto& [name, value] : difference.tags)
             if (name != "Result" && value != "?" && value != "????.??.??") untagged = false;
         const SeenGame& theirs = difference.theirs;
         for (const auto& game : difference.ours)
             if ((untagged || theirs.white != game.white || theirs.black != game.black) && plays_on_from(game, theirs) &&
                 knows_no_other(theirs.white, game.white) &&
                 knows_no_other(theirs.black, game.black) &&
                 (untagged || game.result == theirs.result ||
                  difference.bytes.find("[Result \"" + game.result + "\"]") != std::string_view::npos))
                 return true;
         return false;
     }},
    {"the tail of a game pgn-extract reads as a game of its own",
     "after text it cannot read in a game pgn-extract drops the game and reads what follows as a new "
     "game without tags, from the standard start; where those moves happen to play there, it has a "
     "game that is only the tail of one written for another board: its moves, as written, stand in "
     "order later in a game of ours, or later in one of the clean games the file was made from (where "
     "ours stopped before that tail: a game read from the wrong board is no game to read)",
     [](const Difference& difference) {
         for (const auto& [name, value] : difference.tags)
             if (name != "Result" && value != "?" && value != "????.??.??") return false;
         // Our moves as written ("Ng8f6" too), read from the start where the tail would begin.
         const auto& tail = difference.theirs.moves;
         for (const PgnGame& read : read_pgn_games(difference.bytes)) {
             const auto& moves = read.game.moves;
             for (std::size_t at = 1; at + tail.size() <= moves.size(); ++at) {
                 chess::Position position = chess::Position::start();
                 std::size_t n = 0;
                 for (; n < tail.size(); ++n) {
                     const auto move = chess::parse_san(position, moves[at + n]);
                     if (!move || chess::to_uci(*move) != tail[n]) break;
                     position = chess::play(position, *move);
                 }
                 if (n == tail.size()) return true;
             }
         }
         // Or the tail as written, its moves in SAN from the start without signs, later in one
         // of the clean games.
         std::vector<std::string> written;
         chess::Position position = chess::Position::start();
         for (const auto& uci : difference.theirs.moves) {
             const auto move = chess::parse_uci(position, uci);
             if (!move) return false;
             std::string san = chess::to_san(position, *move);
             std::erase(san, '+');
             std::erase(san, '#');
             written.push_back(std::move(san));
             position = chess::play(position, *move);
         }
         const auto holds_tail = [&](const std::vector<std::string>& moves) {
             for (std::size_t at = 1; at + written.size() <= moves.size(); ++at)
                 if (std::equal(written.begin(), written.end(), moves.begin() + std::ptrdiff_t(at))) return true;
             return false;
         };
         return std::any_of(clean_main_lines().begin(), clean_main_lines().end(), holds_tail);
     }},
    {"a game quoted in a brace comment",
     "a brace comment that closes is a comment, whatever lines it holds (the tags and moves of a "
     "game quoted in it); after text it cannot read in a game pgn-extract looks for the next tag "
     "pair without heeding the comment it stands in (or reads a '{' inside a tag value as text), and "
     "reads the quoted game, with the tags before the comment where it began in a header. A player "
     "of its game is named by a tag that stands in the file inside a brace comment that closes",
     [](const Difference& difference) {
         const std::string_view bytes = difference.bytes;
         constexpr auto npos = std::string_view::npos;
         bool quoted = false;
         for (const auto& [name, value] : difference.tags) {
             if (name == "Result" || value == "?" || value == "????.??.??") continue;
             const std::string quoted_value = "\"" + value + "\"]";
             bool in_comment = false;
             for (std::size_t at = bytes.find(quoted_value); at != npos && !in_comment;
                  at = bytes.find(quoted_value, at + 1)) {
                 const std::size_t open = bytes.rfind('{', at), close = bytes.rfind('}', at);
                 in_comment = open != npos && (close == npos || close < open) && bytes.find('}', at) != npos;
             }
             quoted = quoted || (in_comment && (name == "White" || name == "Black"));
         }
         return quoted;
     }},
    {"pgn-extract repeats the game before",
     "after some text that holds no move (a line ' Dijk, Pieter\"]' after a game whose tags and "
     "moves share a line) pgn-extract writes a game without tags whose moves are those of the game "
     "it has just written",
     [](const Difference& difference) {
         for (const auto& [name, value] : difference.tags)
             if (name != "Result" && value != "?" && value != "????.??.??") return false;
         return difference.before && difference.before->moves == difference.theirs.moves;
     }},
    {"a variation after a move number, read by pgn-extract as a game",
     "a move number followed by a '(' (\"1. e4 1... ( c4) e5\") ends pgn-extract's game there, and it "
     "reads the variation's moves and the main line after it as a game without tags from the "
     "standard start; we read the game with its variation. pgn-extract's game begins with the move "
     "written right after such a '('",
     [](const Difference& difference) {
         for (const auto& [name, value] : difference.tags)
             if (name != "Result" && value != "?" && value != "????.??.??") return false;
         const auto& theirs = difference.theirs.moves;
         if (theirs.empty()) return false;
         const chess::Position start = chess::Position::start();
         const auto first = chess::parse_uci(start, theirs.front());
         if (!first) return false;
         std::string san = chess::to_san(start, *first);
         std::erase(san, '+');
         static const std::regex paren_after_number(R"([0-9]\.+[ \t]*\([ \t]*(?:[0-9]+\.+[ \t]*)?([^ \t\r\n(){}+#!?]+))");
         const std::string bytes(difference.bytes);
         for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), paren_after_number); it != std::sregex_iterator();
              ++it)
             if ((*it)[1] == san) return true;
         return false;
     }},
    {"a NUL byte in the file",
     "pgn-extract takes a NUL byte for the end of its text and loses its place after it (a comment's "
     "opening, a game's tags), so it reads text after it as games of its own; we read on past it",
     [](const Difference& difference) { return difference.bytes.find('\0') != std::string_view::npos; }},
    {"a word that no spelling of a move fits",
     "in a word of stray characters (\"5R\", \"Qf33\", \"_e6\") we stop the game with a notice that "
     "names the word, rather than guess which part of it is a move; pgn-extract splits such a word "
     "where a move or a move number could begin, or skips a letter, and reads on. Ours is the same "
     "game up to that word, knowing at least the players pgn-extract knows",
     [](const Difference& difference) {
         const SeenGame& theirs = difference.theirs;
         for (const PgnGame& read : read_pgn_games(difference.bytes)) {
             if (!read.stopped_at || !stray_word(*read.stopped_at)) continue;
             const SeenGame ours = testing::seen_games({read.game}).front();
             if (knows_no_other(theirs.white, ours.white) && knows_no_other(theirs.black, ours.black) &&
                 ours.moves.size() < theirs.moves.size() &&
                 std::equal(ours.moves.begin(), ours.moves.end(), theirs.moves.begin()))
                 return true;
         }
         return false;
     }},
    {"a tag pair named with a digit first, in the movetext",
     "a tag pair begins the next game once the movetext has begun, and a tag name is a symbol, which "
     "may start with a digit; pgn-extract takes only names that start with a letter and skips the "
     "line. Ours is the same game up to that line, knowing at least the players pgn-extract knows",
     [](const Difference& difference) {
         static const std::regex digit_named(R"((^|[\r\n])[ \t]*\[[ \t]*[0-9])");
         if (!std::regex_search(difference.bytes.begin(), difference.bytes.end(), digit_named)) return false;
         const SeenGame& theirs = difference.theirs;
         for (const auto& ours : difference.ours)
             if (knows_no_other(theirs.white, ours.white) && knows_no_other(theirs.black, ours.black) &&
                 ours.moves.size() < theirs.moves.size() &&
                 std::equal(ours.moves.begin(), ours.moves.end(), theirs.moves.begin()))
                 return true;
         return false;
     }},
    {"the text after a word we stop at, read by pgn-extract as a game of its own",
     "at a word it does not read as a move (\"Qa5ZJ\", \"Z0\", \"Nc31-0\") pgn-extract drops the game "
     "and reads what follows as new games without tags from the standard start, keeping one where "
     "its moves happen to play there; we keep the game up to the word and stop it there with a "
     "notice naming the word, since the moves after it continue that game and were not written for "
     "the start. pgn-extract's game is what the text right after the word (or from the word on, "
     "where pgn-extract lost its place at a note before it) reads as on its own, or its moves, as "
     "written, stand in a row in the text after the word",
     [](const Difference& difference) {
         for (const auto& [name, value] : difference.tags)
             if (name != "Result" && value != "?" && value != "????.??.??") return false;
         const std::string_view bytes = difference.bytes;
         const auto& theirs = difference.theirs.moves;
         // Their moves as SAN without signs.
         std::vector<std::string> written;
         chess::Position position = chess::Position::start();
         for (const auto& uci : theirs) {
             const auto move = chess::parse_uci(position, uci);
             if (!move) return false;
             std::string san = chess::to_san(position, *move);
             std::erase(san, '+');
             std::erase(san, '#');
             written.push_back(std::move(san));
             position = chess::play(position, *move);
         }
         for (const PgnGame& read : read_pgn_games(bytes)) {
             if (!read.stopped_at || read.stopped_at->empty()) continue;
             const std::string& word = *read.stopped_at;
             for (std::size_t at = bytes.find(word); at != std::string_view::npos; at = bytes.find(word, at + 1)) {
                 const std::string_view after = bytes.substr(at + word.size());
                 // The tail begins after the word, or with it where pgn-extract lost its place
                 // before it (at a note such as "0:09" that we skip).
                 for (const std::string_view from : {after, bytes.substr(at)}) {
                     const auto tail = read_pgn_games(from, 1);
                     if (tail.empty()) continue;
                     const auto moves = testing::seen_games({tail.front().game}).front().moves;
                     if (moves.size() >= theirs.size() && std::equal(theirs.begin(), theirs.end(), moves.begin()))
                         return true;
                 }
                 // The words after it in its game (up to a termination marker standing alone),
                 // without move numbers, signs and glued NAGs.
                 std::vector<std::string> words;
                 for (std::size_t i = 0; i < after.size();) {
                     const std::size_t end = std::min(after.find_first_of(" \t\r\n.", i), after.size());
                     std::string text(after.substr(i, end - i));
                     if (text == "1-0" || text == "0-1" || text == "1/2-1/2" || text == "*") {
                         words.push_back(text);
                         break;
                     }
                     text = text.substr(0, text.find('$'));
                     while (!text.empty() && std::string_view("+#!?").find(text.back()) != std::string_view::npos)
                         text.pop_back();
                     if (!text.empty() && text.find_first_not_of("0123456789") != std::string::npos)
                         words.push_back(std::move(text));
                     i = end + 1;
                 }
                 if (std::search(words.begin(), words.end(), written.begin(), written.end()) != words.end())
                     return true;
             }
         }
         return false;
     }},
};

// Ours reads pgn-extract's game: the same players and result, and every move of it, in order from
// the start; moves after them are ours to read more (where pgn-extract ended the game at a glued
// marker, "Kf1*").
bool same_game(const SeenGame& ours, const SeenGame& theirs) {
    return ours.white == theirs.white && ours.black == theirs.black && ours.result == theirs.result &&
           plays_on_from(ours, theirs);
}

// The first of pgn-extract's games that `ours` lacks and no row forgives; `forgiven` counts the
// rows' uses. Each of ours stands for one of pgn-extract's at most; the order does not count, as
// a file may hold a game twice and pgn-extract drop the first.
std::optional<std::size_t> first_unforgiven(const testing::PgnExtractReading& theirs, const std::vector<SeenGame>& ours,
                                            std::string_view bytes, std::vector<std::size_t>& forgiven) {
    std::vector<bool> used(ours.size());
    for (std::size_t i = 0; i < theirs.games.size(); ++i) {
        std::size_t found = 0;
        while (found < ours.size() && (used[found] || !same_game(ours[found], theirs.games[i]))) ++found;
        if (found < ours.size()) {
            used[found] = true;
            continue;
        }
        std::vector<SeenGame> unmatched;
        for (std::size_t n = 0; n < ours.size(); ++n)
            if (!used[n]) unmatched.push_back(ours[n]);
        const Difference difference{theirs.games[i], theirs.tags[i], unmatched, bytes,
                                    i > 0 ? &theirs.games[i - 1] : nullptr};
        std::size_t row = 0;
        while (row < std::size(kForgiven) && !kForgiven[row].matches(difference)) ++row;
        if (row == std::size(kForgiven)) return i;
        ++forgiven[row];
    }
    return std::nullopt;
}

// Ours that is nearest to pgn-extract's game: the one of the same players, and the move text our
// text reader stopped at in it.
std::string nearest(const SeenGame& theirs, const std::vector<SeenGame>& ours, std::string_view bytes) {
    std::ostringstream out;
    for (const auto& game : ours)
        if (game.white == theirs.white && game.black == theirs.black) {
            out << game;
            for (const auto& read : read_pgn_games(bytes))
                if (read.game.white == theirs.white && read.game.black == theirs.black && read.stopped_at) {
                    out << "\n  (the text reader stopped at " << testing::escaped_bytes(*read.stopped_at) << ")";
                    break;
                }
            return out.str();
        }
    out << "no game of these players; ours are:";
    for (const auto& game : ours) out << "\n  " << game;
    return out.str();
}

TEST(PgnMutationVsPgnExtract, TheCleanGamesReadAlike) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const std::string text = clean_games();
    testing::write_file("clean.pgn", text);
    const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "clean.pgn");
    EXPECT_TRUE(theirs.clean) << testing::read_file("clean.log");
    EXPECT_EQ(theirs.games.size(), 8u);
    EXPECT_EQ(testing::seen_games(read_pgn_library("clean.pgn", PgnFileRead::Whole, "").games), theirs.games);
}

TEST(PgnMutationVsPgnExtract, PgnExtractsDialectWritesLineCommentsAsBraceComments) {
    const struct {
        std::string_view standard, dialect;
    } cases[] = {
        {"1. e4 ; a {note} [Event \"x\"]\n1... e5 *", "1. e4 { a  note  [Event \"x\"]}\n1... e5 *"},
        {"1. e4 {a ; b} e5 ; c\r\n2. Nf3 *", "1. e4 {a ; b} e5 { c}\r\n2. Nf3 *"},
        {"[Event \"a;b \\\" ;c\"] ; d\n% e ; f\n1. e4 *", "[Event \"a;b \\\" ;c\"] { d}\n% e ; f\n1. e4 *"},
        {"1. e4 {never closes ; x\n1... e5 ; y", "1. e4 {never closes ; x\n1... e5 ; y"},
        {"1. e4 e5 ;", "1. e4 e5 {}"},
    };
    for (const auto& [standard, dialect] : cases) EXPECT_EQ(in_pgn_extract_dialect(standard), dialect) << standard;
}

// Shapes the mutations found, each a game pgn-extract reads whole: ours must read it too, with no
// row to forgive a difference.
TEST(PgnMutationVsPgnExtract, ShapesTheMutationsFoundReadAsPgnExtractReadsThem) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string movetext;  // after a header of a White tag, unless `untagged`
        std::size_t moves;     // as pgn-extract reads them
        bool untagged = false;
    } shapes[] = {
        {"evaluation glyphs in ASCII, alone", "1. e4 e5 2. Nf3 +- Nc6 3. Bb5 -+ a6 4. Ba4 =+ Nf6 5. O-O += Be7 1-0", 10},
        {"evaluation glyphs in ASCII, glued", "1. e4 e5 2. Nf3 Nc6-+ 3. Bb5+- a6 4. Ba4 Nf6 1-0", 8},
        {"stray symbols alone", "1. e4 e5 2. Nf3 \\ Nc6 3. Bb5 <> a6 4. Ba4 ] Nf6 5. O-O = Be7 6. Re1 [] b5 1-0", 12},
        {"a capture sign or a piece letter alone", "1. e4 e5 2. Nf3 x Nc6 3. Bb5 R a6 4. Ba4 1-0", 7},
        {"symbols glued after a move", "1. e4 e5 2. Nf3\\ Nc6x 3. Bb5] a6<> 4. Ba4 1-0", 7},
        {"a stray closer between a move and a number", "1. e4 e5 2. Nf3 h6)3. Bc4 d6}4. d3 1-0", 7},
        {"e. p. written with a space", "1. e4 Nf6 2. e5 d5 3. exd6 e. p. cxd6 4. d4 1-0", 7},
        // pgn-extract drops the tags of a game with such a word; without tags both read alike.
        {"a word before the first move", "1. 0:1 d4 d5 2. c4 e6 1/2-1/2", 4, true},
        {"a word before the first move, glued to its number", "^1. e4 e5 2. Nf3 0-1", 3, true},
        {"a move glued to a move number before the first move", "Kd21. e4 e5 2. Nf3 0-1", 3, true},
        {"a tag pair begun, a ';' after its name", "[Black; e4 e5 2. Nf3 *", 3, true},
        {"a '%' glued after a move hides the rest of its line", "1. e4 e5 2. d4% Nc6 3. Bb5\nexd4 3. Qxd4 *", 5},
        {"a '%' in the middle of a line", "1. e4 e5 2. Nf3 %x Nc6\n2... Nc6 3. Bb5 *", 5},
        {"castling with zeros and glyphs glued to it", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0+=+ Be7 *", 8},
        {"a move glued after a check sign", "1. e4 e5 2. Qh5+Nc6 3. Bc4 *", 5},
        {"a letter glued after a check sign", "1. e4 e5 2. Qh5+R Nc6 3. Bc4 *", 5},
        {"a glyph between a letter and a move", "1. d4 N+-f6 2. c4 0-1", 3},
        {"a capture sign glued after a move, a variation after it", "1. e4x ( 1. f3) 1... d5 2. exd5 0-1", 3},
        {"a letter glued before the first move", "Ue4 e5 2. Nf3 Nc6 1-0", 4, true},
        {"a word glued before the first move", "1. nulle4 e5 2. Nf3 0-1", 3, true},
        {"a lower-case letter glued before the first move", "le4 e5 2. Nf3 1-0", 3, true},
        {"a word before the first move", "Three d4 e6 2. c4 1/2-1/2", 3, true},
        {"the tail of a tag pair before the first move", "Accepted\"]\n1. e4 e5 1-0", 2, true},
        {"the tail of a tag pair like a pawn's capture before the first move", "ed\"]\n1. e4 e5 1-0", 2, true},
        {"castling with zeros in quotes before the first move", "\"0-0\"\n1. e4 e5 0-1", 2, true},
        {"a broken tag pair ending in a square before the first move", "[X-y_z\"i[@B@Va3\"]\ne4 e5 0-1", 2, true},
        {"a note glued before the first move", "1:0d4 d5 2. c4 1/2-1/2", 3, true},
        // The ')' of a '(' that opened nothing ends its game.
        // In a game without tags such a '(' is a variation when it closes before a marker.
        {"a variation closed before the first move of a game without tags", "( Be7) e4 {A comment.} e5 0-1", 2,
         true},
        {"a variation closed before the first move number", "( Nxg4) 1. e4 e5 1/2-1/2", 2, true},
        {"a variation closed before the first move, a NAG glued to a move", "e4$118 ( h5)d5 0-1", 2, true},
        // pgn-extract keeps such a game only when a tag pair follows it.
        {"a parenthesis before two move numbers", "1. e4 e5 2. Nf3 Nc6 ( 2... 3. Bb5 a6 *\n[Event \"next\"]", 6},
        {"a parenthesis before a second one", "1. e4 e5 2. Nf3 Nc6 ( ( ) 3. Bb5 a6 *\n[Event \"next\"]", 6},
        {"a parenthesis before a marker, another marker after it",
         "1. e4 e5 2. Nf3 Nc6 (1-0 1-0\n[Event \"next\"]", 4},
        {"a parenthesis before a marker, the main line after it",
         "1. e4 e5 2. Nf3 ( 1-0 Nc6 3. Bb5 *\n[Event \"next\"]", 5},
        {"a marker right after a parenthesis in a variation",
         "1. d4 d5 2. c4 e6 (2... c6 (-1/2 Nf6) 3. Nc3 1/2-1/2\n[Event \"next\"]", 5},
        {"a marker in a variation that does not close", "1. e4 e5 (1... d5 2. exd5 1-0 2. Nf3 *\n[Event \"next\"]", 3},
        {"a marker in a variation, a comment before its closer", "1. e4 e5 (1... d5 2. exd5 1-0 {x}) 2. Nf3 *", 3},
        {"a cut marker in a variation closed on the next line",
         "1. e4 e5 2. Nf3 Nc6 3. d4 exd4 4. Nxd4(-1/2\n) Bc5 0-1", 8},
        {"a tag pair begun, ';' twice after its name", "[Date ;; 1. d4 d5 2. c4 1/2-1/2", 3, true},
        // pgn-extract drops the tags of a game with a parenthesis before its first move.
        {"a parenthesis before the first move", "( e4 e5 2. Nf3 Nc6 1-0", 4, true},
        {"a parenthesis after the first move number", "1.( e4 e5 2. Nf3 Nc6 3. Bb5 (3. Bc4) 1-0", 5, true},
        {"a parenthesis before the first move, a marker before its closer", "( d4 d5 2. c4 1/2-1/2)", 3, true},
        {"symbols glued before a move number", "1. e4 e5 2. Nf3 Nc6 =3. Bb5 a6 []4. Ba4 Nf6 \\5. O-O 1-0", 9},
        {"symbols glued before a move", "1. e4 e5 2. Nf3 =Nc6 3. []Bb5 a6 4. ]Ba4 <Nf6 1-0", 8},
        {"a move number glued before a move or a letter", "1. e4 e5 2. Nf3 5Nc6 3Bb5 a6 4. Ba4 5R Nf6 1-0", 8},
        {"a marker glued before a move", "1. e4 e5 2. Nf3 Nc6 3. Bb5 1/2d4 Nf6", 5},
        {"a marker glued before a move number", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-014. Ba4", 6},
        {"a marker glued before a move, as a star", "1. e4 e5 2. Nf3 Nc6 3. Bb5 *a6 4. Ba4", 5},
        {"a marker glued after a move's signs", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4+1/2 Nf6", 7},
        {"a marker glued after a move", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4* Nf6", 7},
        {"a piece letter with symbols", "1. e4 e5 2. Nf3 Nc6 3. Bb5 r= a6 4. Ba4 P- Nf6 5. O-O x+ Be7 1-0", 10},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::string bytes = (shape.untagged ? "" : "[White \"Ann\"]\n\n") + shape.movetext + "\n";
        testing::write_file("shape.pgn", bytes);
        const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "shape.pgn");
        ASSERT_EQ(theirs.games.size(), 1u) << "pgn-extract reads the row otherwise";
        EXPECT_EQ(theirs.games[0].moves.size(), shape.moves) << "pgn-extract reads the row otherwise";
        EXPECT_EQ(testing::seen_games(read_pgn_library("shape.pgn", PgnFileRead::Whole, "").games), theirs.games);
        EXPECT_EQ(testing::seen_games(parse_pgn_games(bytes)), theirs.games);
    }
}

// Shapes of a header the mutations found, each a whole file that pgn-extract reads as one game:
// ours must read the same game, every tag pair and move of it, with no row to forgive a difference.
// A tag pair whose name is no tag name ("T--ermination"): pgn-extract drops the
// tags and reads the moves; we read the same moves and result, and keep the
// tags around it.
TEST(PgnMutationVsPgnExtract, AMisnamedTagPairKeepsItsGame) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const std::string bytes =
        "[White \"Ann\"]\n[Black \"Bo\"]\n[T--ermination \"Time forfeit\"]\n[Result \"0-1\"]\n\n"
        "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 0-1\n";
    testing::write_file("shape.pgn", bytes);
    const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "shape.pgn");
    ASSERT_EQ(theirs.games.size(), 1u) << "pgn-extract reads the row otherwise";
    for (const auto& ours : {testing::seen_games(read_pgn_library("shape.pgn", PgnFileRead::Whole, "").games),
                             testing::seen_games(parse_pgn_games(bytes))}) {
        ASSERT_EQ(ours.size(), 1u);
        EXPECT_EQ(ours[0].moves, theirs.games[0].moves);
        EXPECT_EQ(ours[0].result, theirs.games[0].result);
        EXPECT_EQ(ours[0].white, "Ann");
        EXPECT_EQ(ours[0].black, "Bo");
    }
}

// A termination marker ends its game wherever it stands in a word; what
// follows it is read as text after a result, a game when it ends in a marker.
TEST(PgnMutationVsPgnExtract, AMarkerInsideAWordEndsItsGame) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t games;  // as pgn-extract reads them
    } shapes[] = {
        {"a star glued to a move, after a lone marker", "1-0\n1.e4 e5 3.Bb5*\n", 1},
        {"a star glued after a NAG", "[White \"Ann\"]\n\n1. e4 e5 2. Nf3$1* d4 d5 *\n", 2},
        {"a cut draw marker before the moves", "-1/2 d4 d5 1/2-1/2\n", 1},
        {"a move glued after a marker and a sign", "1/2-1/2\n1.e4 1/2-Nf3 Nc6 *\n", 2},
        {"a marker glued after a stray brace", "[White \"Ann\"]\n\n1. e4 e5 2. Nf3}1-0 2. d4 d5 *\n", 2},
        {"a star between a stray parenthesis and a move", "[White \"Ann\"]\n\n1. e4 e5 2. Nf3)*d4 d5 *\n", 2},
        {"a star glued to a move number", "0-1\n1.e4 {A comment.} 6*.Re1\n", 1},
        {"a star with a letter after it", "[White \"Ann\"]\n\n1. e4 e5 2. Nf3*v\n", 1},
        {"a draw marker between a sign and a dash", "[White \"Ann\"]\n\n1. e4 e5 2. Nf3+1/2-\n", 1},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        testing::write_file("shape.pgn", shape.bytes);
        const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "shape.pgn");
        ASSERT_EQ(theirs.games.size(), shape.games) << "pgn-extract reads the row otherwise";
        EXPECT_EQ(testing::seen_games(read_pgn_library("shape.pgn", PgnFileRead::Whole, "").games), theirs.games);
        EXPECT_EQ(testing::seen_games(parse_pgn_games(shape.bytes)), theirs.games);
    }
}

TEST(PgnMutationVsPgnExtract, HeaderShapesTheMutationsFoundReadAsPgnExtractReadsThem) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string bytes;
        // Where a value lost its closing quote, pgn-extract keeps it less its last character;
        // ours keeps it whole, and a result cut short is none to us: the marker tells.
        const char* white = nullptr;
        const char* black = nullptr;
        const char* result = nullptr;
    } shapes[] = {
        {"dots after a tag pair on its line",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n[Date \"2024.05.04\"]...\n[WhiteElo \"1911\"]\n\n"
         "1. d4 d5 2. c4 *\n"},
        {"e.p. after a tag pair, and a line of a letter between two",
         "[Event \"a\"]\n[White \"Ann\"] e.p.\n[Black \"Bo\"]\nx\n[WhiteElo \"1911\"]\n[Result \"1-0\"]\n\n"
         "1. e4 e5 2. Nf3 Nc6 1-0\n"},
        {"a clock command outside a comment, after a tag pair and on a line of its own",
         "[Event \"a\"]\n[White \"Ann\"] [%clk 0:01:02]\n[Black \"Bo\"]\n[%eval 0.3]\n[WhiteElo \"1911\"]\n\n"
         "1. d4 d5 2. c4 *\n"},
        {"a tag pair that lost its closing bracket",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo\" \n[Site \"x\"]\n\n1. e4 e5 2. Nf3 *\n"},
        {"a backslash before a letter in a tag value is text",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Kie\\%Vseritzky, Lionel\"]\n\n1. e4 e5 *\n"},
        {"white space around a rating",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \" Bo\"]\n[WhiteElo \"1911\t\"]\n\n1. e4 e5 *\n"},
        {"stray signs among the tag pairs, the tags and moves on one line",
         "[Event \"a\"] - [White \"Ann\"] <> \\ [Black \"Bo\"] = 1. e4 e5 *\n"},
        {"a tag name on a line of its own, its value on the next",
         "[Event \"a\"]\n[White \"Ann\"]\n[Timezone\n \"UTC\"]\n[Black \"Bo\"]\n[WhiteElo \n\"1911\"]\n\n"
         "1. e4 e5 *\n"},
        {"a word after a tag pair that begins with a castling letter",
         "[Event \"a\"]\n[White \"Ann\"] Oh\n[Black \"Bo\"]\n\n1. e4 e5 *\n"},
        {"a word holding a digit that no move fits, after a tag pair",
         "[Event \"a\"]\n[White \"Ann\"]\n[Result \"1-0\"] X%k1[FNp\n[Black \"Bo\"]\n\n1. e4 e5 1-0\n"},
        {"a blank before a tag's name", "[Event \"a\"]\n[White \"Ann\"]\n[ Black \"Bo\"]\n\n1. e4 e5 *\n"},
        {"stray text between a tag's name and its value, and after the value",
         "[Event \"a\"]\n[White \"Ann\"]\n[WhiteElo Kk6\"1855\"]\n[Black \"Bo\"]\n[BlackElo \"1843\" x]\n\n1. e4 e5 *\n"},
        {"a quoted string holding a digit on a line between tag pairs",
         "[Event \"a\"]\n[White \"Ann\"]\n\"D37\"]\n[Black \"Bo\"]\n\n1. e4 e5 *\n"},
        {"a tag value whose closing quote was lost",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n[WhiteElo \"1911\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n",
         "Ann (1911)"},
        {"a tag value whose closing quote was lost, the moves on the next line",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo]\n1. e4 e5 *\n", nullptr, "Bo"},
        {"a result whose closing quote was lost: the marker tells",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n[Result \"0\n\n1. e4 e5 0-1\n", nullptr, nullptr,
         "0-1"},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        testing::write_file("shape.pgn", shape.bytes);
        const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "shape.pgn");
        ASSERT_EQ(theirs.games.size(), 1u) << "pgn-extract reads the row otherwise";
        EXPECT_NE(theirs.games[0].black, "Unknown") << "pgn-extract reads the row otherwise";
        auto expected = theirs.games;
        if (shape.white) expected[0].white = shape.white;
        if (shape.black) expected[0].black = shape.black;
        if (shape.result) expected[0].result = shape.result;
        EXPECT_EQ(testing::seen_games(read_pgn_library("shape.pgn", PgnFileRead::Whole, "").games), expected);
        EXPECT_EQ(testing::seen_games(parse_pgn_games(shape.bytes)), expected);
    }
}

// Files of a fixed seed, or of CORVANE_PGN_MUTATION_SEED (scripts/fuzz.sh gives a fresh one each
// round) for CORVANE_PGN_MUTATION_FILES files. A failure keeps its file in the temporary folder;
// the run stops at the first (or the CORVANE_PGN_MUTATION_FAILURES-th) failing file, and
// CORVANE_PGN_MUTATION_REPLAY=<file> compares that file alone, printing every game read.
TEST(PgnMutationVsPgnExtract, EveryGamePgnExtractReadsWeReadToo) {
    ASSERT_TRUE(std::filesystem::exists(testing::kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const std::uint64_t seed = testing::number_from_environment("CORVANE_PGN_MUTATION_SEED", 4620261216);
    const std::uint64_t files = testing::number_from_environment("CORVANE_PGN_MUTATION_FILES", 150);
    // How many failing files to report before stopping (to survey a reader's faults at once).
    const std::uint64_t reports = testing::number_from_environment("CORVANE_PGN_MUTATION_FAILURES", 1);
    std::uint64_t failed = 0, compared = 0;
    const std::string clean = clean_games();
    std::vector<std::size_t> forgiven(std::size(kForgiven));
    std::size_t their_games = 0, our_games = 0;
    // A kept file, or one reduced by hand from it, is compared alone.
    const char* replay = std::getenv("CORVANE_PGN_MUTATION_REPLAY");
    for (std::uint64_t n = 0; n < (replay ? 1 : files); ++n) {
        const std::uint64_t file_seed = seed * 1000003 + n;
        const testing::MutatedPgnFile file = replay ? testing::MutatedPgnFile{testing::read_file(replay), {}}
                                                    : testing::mutate_pgn_games(clean, file_seed);
        testing::write_file("mutated.pgn", file.bytes);
        testing::write_file("extract.pgn", in_pgn_extract_dialect(file.bytes));
        const auto theirs = testing::pgn_extract_games(std::filesystem::current_path() / "extract.pgn");
        const auto loaded = testing::seen_games(read_pgn_library("mutated.pgn", PgnFileRead::Whole, "").games);
        const auto pasted = testing::seen_games(parse_pgn_games(file.bytes));
        ++compared;
        their_games += theirs.games.size();
        our_games += loaded.size();
        if (replay) {
            for (const auto& game : theirs.games) std::cout << "pgn-extract: " << game << "\n";
            for (const auto& game : loaded) std::cout << "the file load: " << game << "\n";
            for (const auto& game : pasted) std::cout << "the text: " << game << "\n";
        }

        for (const auto& [reader, ours] : {std::pair{"the file load", &loaded}, std::pair{"the text", &pasted}}) {
            const auto missing = first_unforgiven(theirs, *ours, file.bytes, forgiven);
            if (!missing) continue;
            const auto kept = std::filesystem::temp_directory_path() /
                              ("corvane-pgn-mutation-" + std::to_string(seed) + "-" + std::to_string(n) + ".pgn");
            testing::write_file(kept, file.bytes);
            std::ostringstream changes;
            for (const auto& change : file.changes) changes << "\n  " << change;
            ADD_FAILURE() << reader << " lacks a game pgn-extract reads.\n"
                          << "Replay: CORVANE_PGN_MUTATION_SEED=" << seed << " CORVANE_PGN_MUTATION_FILES=" << n + 1
                          << " (file " << n << ", mutate_pgn_games(..., " << file_seed << "))\n"
                          << "The file: " << kept.string() << "\n"
                          << "pgn-extract's game " << *missing << ": " << theirs.games[*missing] << "\n"
                          << "ours: " << nearest(theirs.games[*missing], *ours, file.bytes) << "\n"
                          << "The changes to the clean games:" << changes.str();
            ++failed;
            break;
        }
        if (failed >= reports) break;
    }
    // What a run compared, for the fuzzing script's log.
    std::cout << "compared " << compared << " mutated files: pgn-extract read " << their_games << " games, the file load "
              << our_games << "\n";
    for (std::size_t row = 0; row < std::size(kForgiven); ++row)
        std::cout << "forgiven " << forgiven[row] << " times: " << kForgiven[row].name << "\n";
    // A run of some size checks something: about half the files keep a game pgn-extract reads.
    if (failed == 0 && !replay && files >= 100) {
        EXPECT_GE(their_games, files / 3) << "too few games survive the changes to check anything";
    }
}

}  // namespace
}  // namespace corvane
