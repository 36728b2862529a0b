// Writes a synthetic Lichess puzzle CSV file of any size, for benchmarks and
// manual tests of the puzzle search: the real header, five-character ids in
// increasing order, FENs with both kings, UCI move lists, real theme and
// opening tags, game URLs with and without "/black". The first row is a real
// row of the public Lichess puzzle database.
//
//   puzzle_csv_gen [--rows N] [--seed S] [--out PATH]   (PATH "-" = standard output)

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace {

using namespace corvane;

constexpr std::string_view kHeader =
    "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
constexpr std::string_view kRealRow =
    "0009B,r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16,b6c5 e2g4 h3g4 d1g4,1112,74,87,569,"
    "advantage middlegame short,https://lichess.org/4MWQCxQ6/black#31,"
    "Kings_Pawn_Game Kings_Pawn_Game_Leonardis_Variation\n";
constexpr std::string_view kBase62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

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
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>((next() >> 32) % n); }
    bool chance(std::uint32_t percent) { return below(100) < percent; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double normal() {
        // Box-Muller; one of the pair is enough here.
        const double u = std::max(unit(), 1e-12);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * unit());
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4];
};

void append_int(std::string& out, long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void append_square(std::string& out, unsigned square) {
    out.push_back(static_cast<char>('a' + square % 8));
    out.push_back(static_cast<char>('1' + square / 8));
}

struct Tags {
    std::vector<std::string_view> tactics;
    std::vector<std::string_view> endgames;
    std::vector<std::string_view> mates;  // named mating patterns
    std::vector<OpeningFilter> families;
};

Tags collect_tags() {
    Tags tags;
    for (const PuzzleTheme theme : all_values<PuzzleTheme>()) {
        const std::string_view tag = theme_tag(theme);
        if (tag.empty()) continue;
        if (tag.ends_with("Endgame")) {
            tags.endgames.push_back(tag);
        } else if (tag.ends_with("Mate") && tag != "mate") {
            tags.mates.push_back(tag);
        } else if (tag.starts_with("mateIn") || tag == "mate" || tag == "opening" || tag == "middlegame" ||
                   tag == "endgame" || tag == "oneMove" || tag == "short" || tag == "long" || tag == "veryLong" ||
                   tag == "advantage" || tag == "crushing" || tag == "equality" || tag == "master" ||
                   tag == "masterVsMaster" || tag == "superGM") {
            continue;  // chosen by the row's shape, below
        } else {
            tags.tactics.push_back(tag);
        }
    }
    for (const OpeningFilter family : all_values<OpeningFilter>()) {
        if (family != OpeningFilter::Any) tags.families.push_back(family);
    }
    return tags;
}

class RowWriter {
public:
    explicit RowWriter(std::uint64_t seed) : random_(seed), tags_(collect_tags()) {}

    void append_row(std::string& out) {
        id_ += 1 + random_.below(160);
        append_id(out);
        out.push_back(',');
        const unsigned plies = move_count();
        const unsigned fullmove = 3 + random_.below(60);
        const bool white_to_move = random_.chance(50);
        append_fen(out, white_to_move, fullmove);
        out.push_back(',');
        append_moves(out, plies);
        out.push_back(',');
        const long long rating = std::clamp(std::llround(1500 + 520 * random_.normal()), 399LL, 3300LL);
        append_int(out, rating);
        out.push_back(',');
        append_int(out, 74 + static_cast<long long>(std::min(420.0, -40.0 * std::log(std::max(random_.unit(), 1e-9)))));
        out.push_back(',');
        append_int(out, popularity());
        out.push_back(',');
        append_int(out, std::llround(std::exp(random_.unit() * 12.0)));
        out.push_back(',');
        append_themes(out, plies, fullmove);
        out.push_back(',');
        append_url(out, white_to_move, fullmove);
        out.push_back(',');
        append_opening(out, fullmove);
        out.push_back('\n');
    }

private:
    void append_id(std::string& out) const {
        char id[5];
        std::uint64_t n = id_;
        for (int i = 4; i >= 0; --i) {
            id[i] = kBase62[n % 62];
            n /= 62;
        }
        out.append(id, 5);
    }

    unsigned move_count() {
        const unsigned r = random_.below(100);
        if (r < 25) return 2;
        if (r < 70) return 4;
        if (r < 90) return 6;
        if (r < 98) return 8;
        return 10 + 2 * random_.below(4);
    }

    void append_fen(std::string& out, bool white_to_move, unsigned fullmove) {
        char board[64];
        std::memset(board, 0, sizeof board);
        const unsigned white_king = random_.below(64);
        unsigned black_king = random_.below(64);
        while (black_king == white_king) black_king = random_.below(64);
        board[white_king] = 'K';
        board[black_king] = 'k';
        static constexpr std::string_view kPieces = "PPPPPPPPNNBBRRQpppppppppnnbbrrq";
        const unsigned count = 12 + random_.below(22);
        for (unsigned i = 0; i < count; ++i) {
            const char piece = kPieces[random_.below(static_cast<std::uint32_t>(kPieces.size()))];
            const unsigned square = random_.below(64);
            const bool pawn_rank = square < 8 || square >= 56;
            if (board[square] == 0 && !((piece == 'P' || piece == 'p') && pawn_rank)) board[square] = piece;
        }
        for (int rank = 7; rank >= 0; --rank) {
            int empty = 0;
            for (int file = 0; file < 8; ++file) {
                const char c = board[rank * 8 + file];
                if (c == 0) {
                    ++empty;
                    continue;
                }
                if (empty) out.push_back(static_cast<char>('0' + empty));
                empty = 0;
                out.push_back(c);
            }
            if (empty) out.push_back(static_cast<char>('0' + empty));
            if (rank) out.push_back('/');
        }
        out += white_to_move ? " w " : " b ";
        static constexpr std::string_view kCastling[] = {"-", "-", "-", "-", "KQkq", "kq", "KQ", "Kk", "-"};
        out += kCastling[random_.below(std::size(kCastling))];
        out += " - ";
        append_int(out, random_.below(12));
        out.push_back(' ');
        append_int(out, fullmove);
    }

    void append_moves(std::string& out, unsigned plies) {
        for (unsigned i = 0; i < plies; ++i) {
            if (i) out.push_back(' ');
            const unsigned from = random_.below(64);
            unsigned to = random_.below(64);
            if (to == from) to = (to + 9) % 64;
            append_square(out, from);
            append_square(out, to);
            if (i + 1 == plies && random_.chance(3)) out.push_back("qrbn"[random_.below(4)]);
        }
    }

    long long popularity() {
        const unsigned r = random_.below(100);
        if (r < 70) return 85 + random_.below(16);
        if (r < 90) return 50 + random_.below(35);
        return static_cast<long long>(random_.below(150)) - 100;
    }

    void append_themes(std::string& out, unsigned plies, unsigned fullmove) {
        std::vector<std::string_view> themes;
        const unsigned outcome = random_.below(100);
        if (outcome < 30) {
            themes.push_back("mate");
            static constexpr std::string_view kMateIn[] = {"mateIn1", "mateIn2", "mateIn3", "mateIn4", "mateIn5"};
            themes.push_back(kMateIn[std::min<unsigned>(plies / 2, 5) - 1]);
            if (random_.chance(20))
                themes.push_back(tags_.mates[random_.below(static_cast<std::uint32_t>(tags_.mates.size()))]);
        } else {
            themes.push_back(outcome < 65 ? "crushing" : outcome < 95 ? "advantage" : "equality");
        }
        if (fullmove < 12) {
            themes.push_back("opening");
        } else if (fullmove < 35) {
            themes.push_back("middlegame");
        } else {
            themes.push_back("endgame");
            if (random_.chance(60))
                themes.push_back(tags_.endgames[random_.below(static_cast<std::uint32_t>(tags_.endgames.size()))]);
        }
        themes.push_back(plies == 2 ? "oneMove" : plies == 4 ? "short" : plies <= 8 ? "long" : "veryLong");
        const unsigned motifs = random_.below(4);
        for (unsigned i = 0; i < motifs; ++i) {
            const auto tag = tags_.tactics[random_.below(static_cast<std::uint32_t>(tags_.tactics.size()))];
            if (std::find(themes.begin(), themes.end(), tag) == themes.end()) themes.push_back(tag);
        }
        if (random_.chance(4))
            themes.push_back(random_.chance(30) ? "superGM" : random_.chance(50) ? "masterVsMaster" : "master");
        std::sort(themes.begin(), themes.end());
        for (std::size_t i = 0; i < themes.size(); ++i) {
            if (i) out.push_back(' ');
            out += themes[i];
        }
    }

    void append_url(std::string& out, bool white_to_move, unsigned fullmove) {
        out += "https://lichess.org/";
        for (int i = 0; i < 8; ++i) out.push_back(kBase62[random_.below(62)]);
        // The URL names the side that moves first in the puzzle.
        if (!white_to_move) out += "/black";
        out.push_back('#');
        append_int(out, 2 * fullmove - (white_to_move ? 2 : 1));
    }

    void append_opening(std::string& out, unsigned fullmove) {
        if (fullmove >= 25 || random_.chance(25)) return;  // Lichess tags only early positions
        const OpeningFilter family = tags_.families[random_.below(static_cast<std::uint32_t>(tags_.families.size()))];
        out += opening_family_tag(family);
        const auto variations = variation_list(family);
        if (variations.size() > 1 && random_.chance(75)) {
            out.push_back(' ');
            out += variations[1 + random_.below(static_cast<std::uint32_t>(variations.size() - 1))].name;
        }
    }

    Random random_;
    Tags tags_;
    std::uint64_t id_ = 62 * 62 * 2;  // after the real row's id
};

int usage() {
    std::fputs("usage: puzzle_csv_gen [--rows N] [--seed S] [--out PATH]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t rows = 5'400'000;
    std::uint64_t seed = 1;
    std::string out_path = "-";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string_view value = argv[++i];
        if (arg == "--out") {
            out_path = value;
            continue;
        }
        std::uint64_t number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec != std::errc{} || end != value.data() + value.size()) return usage();
        if (arg == "--rows") {
            rows = number;
        } else if (arg == "--seed") {
            seed = number;
        } else {
            return usage();
        }
    }
    std::FILE* out = out_path == "-" ? stdout : std::fopen(out_path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(out_path.c_str());
        return 1;
    }
    RowWriter writer(seed);
    std::string buffer;
    buffer.reserve(std::size_t{1} << 22);
    buffer += kHeader;
    if (rows > 0) buffer += kRealRow;
    for (std::uint64_t r = 1; r < rows; ++r) {
        writer.append_row(buffer);
        if (buffer.size() >= (std::size_t{1} << 22) - 4096) {
            if (std::fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size()) break;
            buffer.clear();
        }
    }
    const bool written = std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
    const bool closed = out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0;
    if (!written || !closed) {
        std::perror(out_path.c_str());
        return 1;
    }
    return 0;
}
