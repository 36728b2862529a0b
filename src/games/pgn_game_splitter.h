#pragma once
// Where the games of PGN text begin and end, the text given line by line, so
// that a file is cut into games as it streams past.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The most text one game read from a stream may hold. Far above any real
// game (a long correspondence game with every comment is tens of KiB); past
// it the game was swallowed by a comment or variation never closed.
inline constexpr std::size_t pgn_game_text_bound = std::size_t(4) << 20;

// Receives the games a PgnGameSplitter cuts, one at a time.
class PgnGameSink {
public:
    virtual ~PgnGameSink() = default;
    // A game begins. False: no more games are wanted, and the splitter takes
    // no more text.
    virtual bool begin() = 0;
    // More text of the game begun last.
    virtual void text(std::string_view part) = 0;
    // The game begun last ends; its movetext starts `movetext_at` bytes into
    // its text. `keep` is false for text after a result that ends without a
    // result of its own: notes between games, not a game.
    virtual void end(std::size_t movetext_at, bool keep) = 0;
    // The game begun last is cut short: its text would pass the splitter's
    // bound. Its end() follows.
    virtual void cut() {}

protected:
    PgnGameSink() = default;
    PgnGameSink(const PgnGameSink&) = default;
    PgnGameSink& operator=(const PgnGameSink&) = default;
};

// Cuts PGN text into games:
// - A game begins with its tag pairs; at the start of the text, text without
//   tags (or a comment before them) begins a game too. After a game's result, only tags begin the next game,
//   except text that ends in a result of its own (a game written without
//   tags); other text there belongs to no game.
// - The tag pairs (several may share a line, stray closing brackets may
//   follow them), blank lines and comments before the first move form the
//   game's header, and so do quoted strings outside a tag pair (to their
//   closing quote or the line's end), stray words among them that no move
//   could begin (no move number, marker, '(' or word written as a move:
//   "...", "e.p.", "Timezone", "X%k1", a lone letter) and "[%...]" commands,
//   so that a tag pair after such a word is still the game's own. The movetext begins after the
//   first blank line that follows a tag pair, or else right after the last
//   tag pair. A line of only white space is blank; a blank line inside a
//   comment is part of the comment.
// - Comments do not nest: '{' runs to the first '}' (a '{' inside is text),
//   ';' and '%' to the end of their line.
// - A game ends after its termination marker ("1-0", "0-1", "1/2-1/2", "*")
//   outside comments and variations, alone or glued in a word (where the
//   marker ends), or where a tag pair begins once its movetext has begun.
//   Words split as the movetext reader splits them (pgn_word.h): a '(' that
//   no move follows, or one before the first move, opens no variation, and a
//   marker in a variation ends the variation unless its ')' follows.
// - A brace comment that closes is a comment, whatever lines it holds. One
//   still open at a line that starts with a whole Event tag pair may have
//   lost its '}': the text from that line on is held back until that is
//   known. When the comment closes, the held text is comment text after all.
//   When it is taken as never closed (the text ends; a '{' comes before its
//   '}', which in a comment that cannot nest is the next game's own comment;
//   or the game would pass its bound) the comment and its game end before
//   that line, and the held text is read again as the next game. So a lost
//   '}' costs at most the game it stands in.
// - A game whose text would pass the splitter's bound ends there (the sink
//   is told), and the text up to the next line that starts with a tag pair
//   belongs to no game. A stream is read with pgn_game_text_bound, so an
//   unclosed comment cannot hold the rest of a file in memory; a text that
//   is in memory whole needs none.
// - Lines are taken without their line end; a final carriage return is
//   dropped, a line that is not UTF-8 is read as Windows-1252, and a line
//   beginning with '%' outside a comment is an escape line and left out. A
//   UTF-8 byte-order mark before the first line is left out.
// - A line may come in pieces (a line longer than a reader's buffer): a piece
//   that does not end its line continues in the next.
// Each character is looked at a bounded number of times.
class PgnGameSplitter {
public:
    explicit PgnGameSplitter(PgnGameSink& sink, std::size_t game_bound = std::string_view::npos)
        : sink_(sink), game_bound_(game_bound) {}
    PgnGameSplitter(const PgnGameSplitter&) = delete;
    PgnGameSplitter& operator=(const PgnGameSplitter&) = delete;

    // Takes the next line. False once the sink wants no more games.
    bool add_line(std::string_view line) { return add_piece(line, true); }
    // Takes the next piece of a line; `ends_line` is false when the line goes
    // on in the next piece. False once the sink wants no more games.
    bool add_piece(std::string_view piece, bool ends_line);
    // The text has ended: a game still open ends here.
    void finish();

private:
    enum class Phase : unsigned char { Between, Header, Moves };
    struct HeldPiece {
        std::size_t end;  // where the piece ends in held_
        bool ends_line;
    };

    void take(std::string_view line, bool line_start, bool ends_line);
    bool starts_with_event(std::string_view line);
    void hold(std::string_view line, bool ends_line);
    void comment_closes();
    void comment_lost();
    void end_lost_comment();
    void cut_game();
    std::size_t between(std::string_view line, std::size_t i);
    std::size_t header(std::string_view line, std::size_t i);
    std::size_t moves(std::string_view line, std::size_t i, bool ends_line);
    std::size_t skip_comment(std::string_view line, std::size_t i);
    void open(Phase phase, std::size_t at, bool tentative);
    void close(std::string_view line, std::size_t at, bool keep);
    void give(std::string_view text);
    // Where in the line the termination marker the token holds ends, or npos.
    std::size_t marker_end(std::size_t token_end) const;

    PgnGameSink& sink_;
    std::size_t game_bound_;
    std::string converted_;
    std::string scratch_;
    Phase phase_ = Phase::Between;
    bool stopped_ = false;
    bool first_piece_ = true;      // a byte-order mark may stand before it
    bool mid_line_ = false;        // the last piece did not end its line
    bool line_ends_ = false;       // the piece being read ends its line
    bool escape_line_ = false;     // the line going on is an escape line
    bool line_comment_ = false;    // a ';' comment runs to the end of the line going on
    bool in_comment_ = false;      // inside a brace comment
    bool after_result_ = false;    // between games, after a game's result
    bool holding_ = false;         // the open brace comment may be lost: text goes to held_
    bool rereading_lost_ = false;  // held_ is read again: no '}' follows in it
    bool skipping_ = false;        // after a game cut at its bound, up to a line starting with a tag pair
    bool tentative_ = false;       // the open game began after a result without tags
    bool tagged_ = false;          // the open game has a tag pair
    bool blank_after_tags_ = false;
    bool moves_begun_ = false;     // the movetext holds something
    bool move_begun_ = false;      // a word written as a move has stood in the main line
    bool paren_pending_ = false;   // a '(' in the main line whose words tell yet whether it opens a variation
    int pending_numbers_ = 0;      // move numbers since it
    bool fresh_paren_ = false;     // a '(' in a variation with no word after it yet
    int start_parens_ = 0;         // '(' open before the first move of a game without tags
    int parens_ = 0;
    std::size_t given_ = 0;        // how much of the current line the open game has
    std::size_t size_ = 0;         // the open game's text so far
    std::size_t movetext_at_ = 0;
    std::string token_;            // the movetext word going on
    std::size_t token_at_ = 0;     // where it began in the line, npos in an earlier piece
    unsigned char token_marks_ = 0;  // which characters of a marker it holds
    std::string held_;             // text since an Event line inside the open comment
    std::vector<HeldPiece> held_pieces_;
};

// Gives every line of `text` to `splitter` as PgnLineCutter cuts them, then
// ends the text.
void split_pgn_text(std::string_view text, PgnGameSplitter& splitter);

}  // namespace corvane
