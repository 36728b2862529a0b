#include "puzzles/synthetic_puzzles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "chess/uci_move.h"
#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace corvane {
namespace {

using chess::PieceKind;

constexpr std::string_view kBase62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Ids start after the real row "0009B" that the file generator puts first,
// and grow by 1 to 160 per row, as the sorted ids of the database do.
constexpr std::uint64_t kFirstId = 62 * 62 * 2;
constexpr std::uint64_t kIdStep = 160;
// Percent of moves chosen among the captures: enough for games to trade down
// to endgames about as often as the database's puzzles come from them.
constexpr std::uint32_t kCaptureBias = 12;

// xoshiro256** seeded through splitmix64: fast and the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }
    std::uint32_t below(std::uint64_t n) { return static_cast<std::uint32_t>((next() >> 32) * n >> 32); }
    bool chance(std::uint32_t percent) { return below(100) < percent; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double normal() {
        // Box-Muller; one of the pair is enough here.
        const double u = std::max(unit(), 1e-12);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * unit());
    }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> state_{};
};

void append_int(std::string& out, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The theme tags of the database, sorted into the roles a row gives them.
struct ThemeTags {
    std::vector<std::string_view> motifs;       // tactics such as fork, pin, sacrifice
    std::vector<std::string_view> mate_shapes;  // named mates such as backRankMate
    std::vector<OpeningFilter> families;
};

const ThemeTags& theme_tags() {
    static const ThemeTags tags = [] {
        ThemeTags t;
        // Chosen from the row itself, never at random among the motifs.
        constexpr std::string_view kByShape[] = {
            "opening",        "middlegame",   "endgame",          "rookEndgame", "bishopEndgame", "pawnEndgame",
            "knightEndgame",  "queenEndgame", "queenRookEndgame", "mate",        "oneMove",       "short",
            "long",           "veryLong",     "advantage",        "crushing",    "equality",      "master",
            "masterVsMaster", "superGM",      "castling",         "enPassant",   "promotion",     "underPromotion"};
        for (const PuzzleTheme theme : all_values<PuzzleTheme>()) {
            const std::string_view tag = theme_tag(theme);
            if (tag.empty() || tag.starts_with("mateIn")) continue;
            if (std::find(std::begin(kByShape), std::end(kByShape), tag) != std::end(kByShape)) continue;
            if (tag.ends_with("Mate"))
                t.mate_shapes.push_back(tag);
            else
                t.motifs.push_back(tag);
        }
        for (const OpeningFilter family : all_values<OpeningFilter>())
            if (family != OpeningFilter::Any) t.families.push_back(family);
        return t;
    }();
    return tags;
}

// A random legal game that puzzles are taken from, one after another.
struct Game {
    chess::Position position;
    std::uint32_t ply = 0;  // plies played from the start
    std::string url;        // "https://lichess.org/<id>"
};

class ChunkWriter {
public:
    ChunkWriter(std::uint64_t seed, std::uint64_t chunk)
        : random_(seed ^ (0xD1B54A32D192ED03ULL * (chunk + 1))),
          next_row_(chunk * kSyntheticChunkRows),
          tags_(theme_tags()) {
        new_game();
    }

    void append_row(std::string& out) {
        Line line = next_line();
        const std::uint64_t row = next_row_++;
        append_id(out, kFirstId + row * kIdStep + random_.below(kIdStep));
        out.push_back(',');
        out += chess::to_fen(line.start);
        out.push_back(',');
        for (std::size_t i = 0; i < line.moves.size(); ++i) {
            if (i) out.push_back(' ');
            out += chess::to_uci(line.moves[i]);
        }
        out.push_back(',');
        append_int(out, std::clamp(std::llround(1500 + 500 * random_.normal()), 400LL, 3300LL));
        out.push_back(',');
        // Most deviations sit in the seventies, a few reach 110.
        append_int(out, 70 + std::min<long long>(40, std::llround(-7.0 * std::log(std::max(random_.unit(), 1e-9)))));
        out.push_back(',');
        append_int(out, popularity());
        out.push_back(',');
        // Play counts spread over five orders of magnitude, most of them small.
        append_int(out, std::llround(std::exp(random_.unit() * random_.unit() * 12.0)) + random_.below(20));
        out.push_back(',');
        append_themes(out, line);
        out.push_back(',');
        out += game_.url;
        if (line.start.side_to_move() == chess::Color::Black) out += "/black";
        out.push_back('#');
        append_int(out, line.start_ply);
        out.push_back(',');
        if (line.start_ply < 40 && random_.chance(90)) append_opening(out);
        out.push_back('\n');
    }

private:
    struct Line {
        chess::Position start;
        std::uint32_t start_ply = 0;
        std::vector<chess::Move> moves;
        chess::Position end;
    };

    void new_game() {
        game_.position = chess::Position::start();
        game_.ply = 0;
        game_.url = "https://lichess.org/";
        for (int i = 0; i < 8; ++i) game_.url.push_back(kBase62[random_.below(62)]);
        // The first puzzle of a game comes early or late; later ones follow it.
        (void)skip(random_.chance(35) ? 6 + random_.below(28) : 34 + random_.below(70));
    }

    // A random legal move, a capture more often than chance would give
    // (games trade down to endgames as real ones do); nothing when the game
    // is over.
    std::optional<chess::Move> random_move() {
        const chess::MoveList moves = chess::legal_moves(game_.position);
        if (moves.empty()) return std::nullopt;
        if (random_.chance(kCaptureBias)) {
            std::size_t captures = 0;
            for (const chess::Move move : moves) captures += chess::is_capture(game_.position, move);
            if (captures > 0) {
                std::size_t nth = random_.below(captures);
                for (const chess::Move move : moves)
                    if (chess::is_capture(game_.position, move) && nth-- == 0) return move;
            }
        }
        return moves[random_.below(moves.size())];
    }

    // Plays `plies` random legal moves; false when the game ends first.
    bool skip(std::uint32_t plies) {
        for (std::uint32_t i = 0; i < plies; ++i) {
            const auto move = random_move();
            if (!move) return false;
            game_.position.make_move(*move);
            ++game_.ply;
        }
        return true;
    }

    std::uint32_t line_length() {
        const std::uint32_t r = random_.below(100);
        if (r < 20) return 2;
        if (r < 65) return 4;
        if (r < 90) return 6;
        return 8;
    }

    // The next puzzle of the current game, starting a new game when it ends
    // or grows too long. A game that ends inside the line gives a shorter
    // line, when it still has the opponent's move and one answer.
    Line next_line() {
        for (;;) {
            if (game_.ply > 140) new_game();
            Line line;
            line.start = game_.position;
            line.start_ply = game_.ply;
            const std::uint32_t wanted = line_length();
            while (line.moves.size() < wanted) {
                const auto move = random_move();
                if (!move) break;
                line.moves.push_back(*move);
                game_.position.make_move(*move);
                ++game_.ply;
            }
            if (line.moves.size() % 2 == 1) line.moves.pop_back();
            const bool ended = line.moves.size() < wanted;
            if (line.moves.size() >= 2) {
                line.end = line.start;
                for (const chess::Move move : line.moves) line.end.make_move(move);
                // The game goes on from where the line ended, a little later.
                if (ended || !random_.chance(40) || !skip(4 + random_.below(20))) new_game();
                return line;
            }
            new_game();
        }
    }

    long long popularity() {
        const std::uint32_t r = random_.below(100);
        if (r < 78) return 80 + random_.below(21);
        if (r < 92) return 40 + random_.below(40);
        return static_cast<long long>(random_.below(140)) - 100;
    }

    void append_id(std::string& out, std::uint64_t id) const {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = kBase62[id % 62];
            id /= 62;
        } while (id > 0 || n < 5);
        while (n > 0) out.push_back(digits[--n]);
    }

    // Phase by the material left: few pieces make an endgame, named after
    // the kind of piece left when only one kind is.
    void add_phase(std::vector<std::string_view>& themes, const Line& line) {
        const chess::Position& p = line.start;
        const int knights = chess::popcount(p.pieces(PieceKind::Knight));
        const int bishops = chess::popcount(p.pieces(PieceKind::Bishop));
        const int rooks = chess::popcount(p.pieces(PieceKind::Rook));
        const int queens = chess::popcount(p.pieces(PieceKind::Queen));
        if (knights + bishops + rooks + queens > 6) {
            themes.push_back(line.start_ply < 20 ? "opening" : "middlegame");
            return;
        }
        themes.push_back("endgame");
        if (knights + bishops + rooks + queens == 0) {
            themes.push_back("pawnEndgame");
        } else if (knights + bishops + queens == 0) {
            themes.push_back("rookEndgame");
        } else if (knights + rooks + queens == 0) {
            themes.push_back("bishopEndgame");
        } else if (bishops + rooks + queens == 0) {
            themes.push_back("knightEndgame");
        } else if (knights + bishops + rooks == 0) {
            themes.push_back("queenEndgame");
        } else if (knights + bishops == 0) {
            themes.push_back("queenRookEndgame");
        }
    }

    void append_themes(std::string& out, const Line& line) {
        std::vector<std::string_view> themes;
        const std::size_t solver_moves = line.moves.size() / 2;
        const bool mates = chess::is_checkmate(line.end);
        const std::uint32_t outcome = random_.below(100);
        if (mates || outcome < 30) {
            static constexpr std::string_view kMateIn[] = {"mateIn1", "mateIn2", "mateIn3", "mateIn4", "mateIn5"};
            themes.push_back("mate");
            themes.push_back(kMateIn[std::min<std::size_t>(solver_moves, 5) - 1]);
            if (random_.chance(15)) themes.push_back(random_.pick(tags_.mate_shapes));
        } else {
            themes.push_back(outcome < 65 ? "crushing" : outcome < 95 ? "advantage" : "equality");
        }
        add_phase(themes, line);
        themes.push_back(solver_moves == 1   ? "oneMove"
                         : solver_moves == 2 ? "short"
                         : solver_moves == 3 ? "long"
                                             : "veryLong");
        // What the solver's moves really do.
        chess::Position position = line.start;
        for (std::size_t i = 0; i < line.moves.size(); ++i) {
            const chess::Move move = line.moves[i];
            if (i % 2 == 1) {
                if (chess::is_castling(position, move)) themes.push_back("castling");
                if (chess::is_en_passant(position, move)) themes.push_back("enPassant");
                if (move.promotion != PieceKind::None) {
                    themes.push_back("promotion");
                    if (move.promotion != PieceKind::Queen) themes.push_back("underPromotion");
                }
            }
            position.make_move(move);
        }
        const std::uint32_t motifs = random_.below(100) < 30 ? 0 : 1 + random_.below(2);
        for (std::uint32_t i = 0; i < motifs; ++i) themes.push_back(random_.pick(tags_.motifs));
        if (random_.chance(3)) {
            const std::uint32_t r = random_.below(10);
            themes.push_back(r < 6 ? "master" : r < 9 ? "masterVsMaster" : "superGM");
        }
        std::sort(themes.begin(), themes.end());
        themes.erase(std::unique(themes.begin(), themes.end()), themes.end());
        for (std::size_t i = 0; i < themes.size(); ++i) {
            if (i) out.push_back(' ');
            out += themes[i];
        }
    }

    // The family tag, then most often one of its variation tags.
    void append_opening(std::string& out) {
        const OpeningFilter family = random_.pick(tags_.families);
        out += opening_family_tag(family);
        const auto variations = variation_list(family);
        if (variations.size() > 1 && random_.chance(80)) {
            out.push_back(' ');
            out += variations[1 + random_.below(variations.size() - 1)].name;
        }
    }

    Random random_;
    std::uint64_t next_row_;
    const ThemeTags& tags_;
    Game game_;
};

}  // namespace

void append_synthetic_chunk(std::uint64_t seed, std::uint64_t chunk, std::uint64_t count, std::string& out) {
    ChunkWriter writer(seed, chunk);
    count = std::min(count, kSyntheticChunkRows);
    for (std::uint64_t i = 0; i < count; ++i) writer.append_row(out);
}

std::string synthetic_puzzle_csv(std::uint64_t seed, std::uint64_t rows) {
    std::string out(kPuzzleCsvHeader);
    for (std::uint64_t chunk = 0; chunk * kSyntheticChunkRows < rows; ++chunk)
        append_synthetic_chunk(seed, chunk, rows - chunk * kSyntheticChunkRows, out);
    return out;
}

}  // namespace corvane
