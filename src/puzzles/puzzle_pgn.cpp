/*
 * Turns puzzles into PGN text. Each puzzle's FEN is parsed, and its UCI moves are replayed against
 * one running position, so every move is checked in order and written as SAN with its move number.
 * Tag pairs holding the puzzle's data come before the movetext. puzzles_pgn_text joins the games
 * in list order and returns only the error of the first puzzle that fails.
 */
#include "puzzles/puzzle_pgn.h"

#include <fmt/core.h>

#include "chess/fen.h"
#include "chess/san.h"
#include "puzzles/puzzle_line.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

std::string puzzle_training_link(std::string_view puzzle_id) {
    std::string link = "https://lichess.org/training/";
    // Each byte outside the unreserved set becomes %XX in upper-case hex, so an id such as "ab/c"
    // gives "ab%2Fc" and cannot add a path segment.
    for (const char c : puzzle_id) {
        // Unsigned so a byte of 0x80 or above compares and prints as 128 to 255 and not as a
        // negative number.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        link += unreserved ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return link;
}

std::string pgn_date(std::chrono::year_month_day date) {
    const int year = int(date.year());
    // ok() is false for days such as February 30, and a year outside 0 to 9999 does not fit the
    // four-digit field. For example, 2026-03-05 gives "2026.03.05".
    if (!date.ok() || year < 0 || year > 9999) return "????.??.??";
    return fmt::format("{:04}.{:02}.{:02}", year, unsigned(date.month()), unsigned(date.day()));
}

namespace {

// A tag value between double quotes; a quote or backslash in the data would
// end the value early, so both are escaped as PGN prescribes.
std::string tag_pair(std::string_view name, std::string_view value) {
    std::string out = fmt::format("[{} \"", name);
    for (const char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"]\n";
}

ExportFailure unreadable(const Puzzle& puzzle, std::string_view reason) {
    return ExportFailure{fmt::format("puzzle {}: {}", valid_utf8(puzzle.puzzle_id), reason)};
}

std::variant<std::string, ExportFailure> puzzle_game(const Puzzle& puzzle, std::string_view date) {
    const auto start = chess::parse_fen(puzzle.fen);
    if (!start.ok()) return unreadable(puzzle, fmt::format("unreadable FEN ({})", start.error()));
    // The FEN is the position before the opponent's first move, so Black to move there means the
    // solver plays White.
    const bool solver_white = start->side_to_move() == chess::Color::Black;

    std::string movetext;
    chess::Position position = *start;
    int move_number = 1;
    const auto moves = split_words(puzzle.moves);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Each move is read in the position left by all earlier ones, so a move legal only
        // elsewhere in the line is still refused.
        const auto move = read_line_move(position, moves[i]);
        if (!move)
            return unreadable(puzzle,
                              fmt::format("move {} ({}) is not legal", i + 1, valid_utf8(moves[i].substr(0, 8))));
        const bool white = position.side_to_move() == chess::Color::White;
        // The numbering always starts at 1, whatever the FEN's move number. Black first gives
        // "1... e5 2. Nf3 Nc6", and White first gives "1. e4 e5 2. Nf3".
        if (i == 0)
            movetext += fmt::format("{}{}", move_number, white ? ". " : "... ");
        else if (white)
            movetext += fmt::format(" {}. ", move_number);
        else
            movetext += ' ';
        // SAN is built before make_move because it needs the position the move is played from.
        movetext += chess::to_san(position, *move);
        if (!white) ++move_number;
        position.make_move(*move);
    }

    std::string game;
    game += tag_pair("Event", "Chess Puzzle");
    game += tag_pair("Site", puzzle_training_link(puzzle.puzzle_id));
    game += tag_pair("Date", date);
    game += tag_pair("White", solver_white ? "Player" : "Opponent");
    game += tag_pair("Black", solver_white ? "Opponent" : "Player");
    // "*" marks an unfinished game and matches the " *" written after the movetext.
    game += tag_pair("Result", "*");
    game += tag_pair("GameID", puzzle.game_url);
    game += tag_pair("FEN", puzzle.fen);
    // SetUp "1" tells PGN readers to start from the FEN tag rather than the standard start
    // position.
    game += tag_pair("SetUp", "1");
    // Only the opening is left out when empty; every other tag is written even with an empty
    // value.
    if (!puzzle.opening_tags.empty()) game += tag_pair("Opening", puzzle.opening_tags);
    game += tag_pair("PuzzleRating", std::to_string(puzzle.rating));
    game += tag_pair("PuzzleRatingDeviation", std::to_string(puzzle.rd));
    game += tag_pair("PuzzlePopularity", std::to_string(puzzle.popularity));
    game += tag_pair("PuzzleNbPlays", std::to_string(puzzle.nb_plays));
    game += tag_pair("PuzzleThemes", puzzle.themes);
    // A blank line separates the tags from the movetext, and the trailing "\n\n" separates one
    // game from the next.
    game += '\n';
    game += movetext;
    game += " *\n\n";
    return game;
}

}  // namespace

std::variant<std::string, ExportFailure> puzzles_pgn_text(const std::vector<Puzzle>& puzzles, std::string_view date) {
    std::string text;
    for (const Puzzle& puzzle : puzzles) {
        auto game = puzzle_game(puzzle, date);
        // The first failing puzzle ends the export, so no partial text is returned.
        if (auto* failure = std::get_if<ExportFailure>(&game)) return std::move(*failure);
        text += std::get<std::string>(game);
    }
    return text;
}

}  // namespace corvane
