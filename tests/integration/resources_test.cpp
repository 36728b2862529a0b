// Checks the assembled run folder: piece sets, the diagram font, the sounds and
// the seed favourites database, plus the committed window icon. Run after a
// build (the corvane_resources target fills the run folder).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRun = CORVANE_RUN_DIR;

using corvane::testing::read_file;

// ---------------------------------------------------------------- XML

// Well-formedness check, enough to catch truncated or mangled files: balanced
// elements, quoted attributes, skipped prolog, comments, CDATA and
// processing instructions. Returns the root element's name, or nothing.
class XmlChecker {
public:
    // Keeps only a view, so the text must outlive the checker; pos_ is never reset, so a second
    // call to root() starts at the end and returns nothing.
    explicit XmlChecker(std::string_view text) : s_(text) {}

    // Jumps from one '<' to the next and keeps a stack of open element names; each closing tag
    // must match the top. For "<svg><g></svg>" the stack is [svg, g] when "</svg>" arrives, so the
    // result is nothing.
    std::optional<std::string> root() {
        std::string root_name;
        std::vector<std::string> open;
        while (true) {
            const auto lt = s_.find('<', pos_);
            if (lt == std::string_view::npos) break;
            // Because pos_ sits just after the previous tag, this also covers text between a
            // prolog, a comment or the DOCTYPE and the root.
            if (open.empty() && !blank(pos_, lt)) return std::nullopt;  // text outside the root
            pos_ = lt;
            // Comments and CDATA also begin with "<!", so they must be tested before the DOCTYPE
            // branch below; otherwise skip_doctype would swallow them.
            if (starts("<!--")) {
                if (!skip_past("-->")) return std::nullopt;
                continue;
            }
            if (starts("<?")) {
                if (!skip_past("?>")) return std::nullopt;
                continue;
            }
            if (starts("<![CDATA[")) {
                // CDATA is only accepted inside an open element.
                if (open.empty() || !skip_past("]]>")) return std::nullopt;
                continue;
            }
            if (starts("<!")) {  // DOCTYPE, possibly with an internal subset
                // A DOCTYPE is only accepted before the first element has been seen.
                if (!root_name.empty() || !skip_doctype()) return std::nullopt;
                continue;
            }
            if (starts("</")) {
                pos_ += 2;
                const std::string name = read_name();
                skip_space();
                // Whitespace is allowed before the '>' of a closing tag, but nothing else.
                if (open.empty() || open.back() != name || !starts(">")) return std::nullopt;
                ++pos_;
                open.pop_back();
                continue;
            }
            // Start tag. "<>" or "< svg" gives an empty name and is rejected.
            ++pos_;
            const std::string name = read_name();
            if (name.empty()) return std::nullopt;
            // For "<svg/><svg/>", the first svg closes itself and leaves the stack empty with
            // root_name set, so the second svg fails here.
            if (open.empty() && !root_name.empty()) return std::nullopt;  // second root
            if (root_name.empty()) root_name = name;
            const auto closed = read_attributes();
            if (!closed) return std::nullopt;
            // Self-closed tags never go on the stack.
            if (!*closed) open.push_back(name);
        }
        // Success needs every element closed, a root seen and only blanks after the last tag.
        // Empty text and a file cut in half both end here with nothing.
        if (!open.empty() || root_name.empty() || !blank(pos_, s_.size())) return std::nullopt;
        return root_name;
    }

private:
    bool starts(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    // Half-open range [from, to).
    bool blank(std::size_t from, std::size_t to) const {
        for (auto i = from; i < to; ++i)
            if (!is_space(s_[i])) return false;
        return true;
    }
    // Only XML's four whitespace characters count.
    static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skip_space() {
        while (pos_ < s_.size() && is_space(s_[pos_])) ++pos_;
    }
    // Moves pos_ just past the terminator. If there is none, it returns false and pos_ stays put.
    bool skip_past(std::string_view end) {
        const auto at = s_.find(end, pos_);
        if (at == std::string_view::npos) return false;
        pos_ = at + end.size();
        return true;
    }
    // Counts brackets so that a '>' inside an internal subset does not end the DOCTYPE. In
    // "<!DOCTYPE svg [<!ENTITY a 'b'>]>", the first '>' is at depth 1 and is skipped; the last one
    // ends it.
    bool skip_doctype() {
        int depth = 0;
        for (; pos_ < s_.size(); ++pos_) {
            const char c = s_[pos_];
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth == 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }
    // Stops at whitespace, '>', '/', '=', '<' or the end, and may return an empty name; the
    // characters themselves are not checked.
    std::string read_name() {
        const auto start = pos_;
        while (pos_ < s_.size() && !is_space(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/' && s_[pos_] != '=' &&
               s_[pos_] != '<')
            ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }
    // True when the tag closed itself ("/>"), false for ">", nothing when malformed.
    std::optional<bool> read_attributes() {
        while (true) {
            skip_space();
            if (starts("/>")) {
                pos_ += 2;
                return true;
            }
            if (starts(">")) {
                ++pos_;
                return false;
            }
            // Each attribute must be name, '=', then a quoted value. "width=45" fails at the quote
            // test below.
            if (read_name().empty()) return std::nullopt;
            skip_space();
            if (!starts("=")) return std::nullopt;
            ++pos_;
            skip_space();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return std::nullopt;
            const char quote = s_[pos_++];
            const auto end = s_.find(quote, pos_);
            if (end == std::string_view::npos) return std::nullopt;
            // A '<' inside a value is rejected, which also catches a quote that only closes much
            // later in a mangled file.
            if (s_.substr(pos_, end - pos_).find('<') != std::string_view::npos) return std::nullopt;
            pos_ = end + 1;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Accepts "svg" or a prefixed name such as "x:svg". The size check makes ":svg" alone fail.
bool is_svg_root(const std::optional<std::string>& root) {
    return root && (*root == "svg" || (root->size() > 4 && root->ends_with(":svg")));
}

// These are directory names under pieces/, used as written, spaces included.
const std::array<std::string_view, 13> kPieceSets = {
    "cburnett", "alpha",    "merida",  "california", "cardinal", "governor",           "dubrovny",
    "gioco",    "icpieces", "maestro", "staunty",    "tatiana",  "Paper - chess alpha"};
// Colour letter w or b followed by a piece letter: twelve files per set.
const std::array<std::string_view, 12> kPieceFiles = {"wP.svg", "wR.svg", "wN.svg", "wB.svg", "wQ.svg", "wK.svg",
                                                      "bP.svg", "bR.svg", "bN.svg", "bB.svg", "bQ.svg", "bK.svg"};

TEST(PieceSets, EverySetHasTwelveWellFormedSvgPieces) {
    for (const auto set : kPieceSets) {
        for (const auto file : kPieceFiles) {
            const fs::path path = kRun / "pieces" / std::string(set) / std::string(file);
            SCOPED_TRACE(path.string());
            // ASSERT stops the test at the first missing file, so the trace names that file.
            ASSERT_TRUE(fs::is_regular_file(path));
            EXPECT_TRUE(is_svg_root(XmlChecker(read_file(path)).root()));
        }
    }
    EXPECT_GT(fs::file_size(kRun / "pieces" / "CREDITS"), 0u);
}

TEST(PieceSets, XmlCheckRejectsBrokenFiles) {
    // The real file is checked first, so that the broken cases below fail because of the damage
    // and not because the checker rejects everything.
    const std::string good = read_file(kRun / "pieces" / "cburnett" / "wK.svg");
    ASSERT_TRUE(is_svg_root(XmlChecker(good).root()));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"unbalanced", "<svg><g></svg>"},
        {"unquoted attribute", "<svg width=45></svg>"},
        {"other root", "<html></html>"},
        {"two roots", "<svg/><svg/>"},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(is_svg_root(XmlChecker(text).root()));
    }
}

// ---------------------------------------------------------------- TrueType

std::uint32_t be16(std::string_view d, std::size_t at) { return (std::uint8_t(d[at]) << 8) | std::uint8_t(d[at + 1]); }
// Big-endian 32-bit value built from two 16-bit reads.
std::uint32_t be32(std::string_view d, std::size_t at) { return (be16(d, at) << 16) | be16(d, at + 2); }

// The table count is at offset 4, and 16-byte directory records start at 12: tag, checksum,
// offset, length. The third record (i = 2) sits at 44, with its offset at 52 and its length at 56.
// Returns nothing if a record or the table runs past the file's end.
std::optional<std::string_view> ttf_table(std::string_view font, std::string_view tag) {
    if (font.size() < 12) return std::nullopt;
    const auto count = be16(font, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (record + 16 > font.size()) return std::nullopt;
        if (font.substr(record, 4) != tag) continue;
        const auto offset = be32(font, record + 8), length = be32(font, record + 12);
        if (std::size_t(offset) + length > font.size()) return std::nullopt;
        return font.substr(offset, length);
    }
    return std::nullopt;
}

// All 'name' records with this id, decoded to ASCII (UTF-16 high bytes dropped).
std::vector<std::string> ttf_names(std::string_view name_table, std::uint32_t name_id) {
    std::vector<std::string> out;
    const auto count = be16(name_table, 2), strings = be16(name_table, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t r = 6 + 12 * i;
        if (be16(name_table, r + 6) != name_id) continue;
        const auto platform = be16(name_table, r);
        const auto length = be16(name_table, r + 8), offset = be16(name_table, r + 10);
        const auto raw = name_table.substr(strings + offset, length);
        std::string text;
        if (platform == 0 || platform == 3) {
            for (std::size_t k = 1; k < raw.size(); k += 2) text += raw[k];
        } else {
            text = raw;
        }
        out.push_back(text);
    }
    return out;
}

// Glyph index of a character through the Windows Unicode BMP cmap (format 4).
std::optional<std::uint32_t> ttf_glyph(std::string_view cmap, char16_t ch) {
    const auto tables = be16(cmap, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t rec = 4 + 8 * i;
        const auto platform = be16(cmap, rec), encoding = be16(cmap, rec + 2);
        if (!((platform == 3 && encoding == 1) || (platform == 0 && encoding == 3))) continue;
        const std::string_view sub = cmap.substr(be32(cmap, rec + 4));
        if (be16(sub, 0) != 4) continue;
        const auto segs = be16(sub, 6) / 2;
        const std::size_t ends = 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                          ranges = deltas + 2 * segs;
        for (std::uint32_t s = 0; s < segs; ++s) {
            if (ch > be16(sub, ends + 2 * s) || ch < be16(sub, starts + 2 * s)) continue;
            const auto range = be16(sub, ranges + 2 * s);
            // Arithmetic is modulo 65536: ch 80 with delta 65500 gives 65580 & 0xFFFF = 44.
            if (range == 0) return (ch + be16(sub, deltas + 2 * s)) & 0xFFFF;
            // idRangeOffset counts from its own slot, so the glyph id sits at slot address + range
            // + 2 × (ch − start). A stored 0 means a missing glyph and is returned as 0.
            const std::size_t at = ranges + 2 * s + range + 2 * (ch - be16(sub, starts + 2 * s));
            const auto glyph = be16(sub, at);
            return glyph == 0 ? 0 : (glyph + be16(sub, deltas + 2 * s)) & 0xFFFF;
        }
        // No segment covers ch in this subtable, so the result is glyph 0; later subtables are not
        // tried.
        return 0;
    }
    // Nothing means no format-4 Unicode subtable exists at all.
    return std::nullopt;
}

TEST(ChessAlphaFont, NamedChessAlphaRegularAndMapsEveryBoardLetter) {
    const std::string font = read_file(kRun / "font" / "Alpha.ttf");
    ASSERT_GT(font.size(), 1000u);
    // Version 0x00010000 at the start marks TrueType outlines, as opposed to 'OTTO' for CFF.
    EXPECT_EQ(be32(font, 0), 0x00010000u) << "not a TrueType outline font";

    const auto names = ttf_table(font, "name");
    ASSERT_TRUE(names);
    // Name id 1 is the family and id 2 the subfamily. Families must exist, while an empty style
    // list passes.
    const auto families = ttf_names(*names, 1);
    const auto styles = ttf_names(*names, 2);
    ASSERT_FALSE(families.empty());
    for (const auto& family : families) EXPECT_EQ(family, "Chess Alpha");
    for (const auto& style : styles) EXPECT_EQ(style, "Regular");

    const auto cmap = ttf_table(font, "cmap");
    ASSERT_TRUE(cmap);
    // A string_view of a literal excludes the terminating NUL, so the loop checks exactly these 26
    // characters, '+' and space included.
    for (const char c : std::string_view("PHBRQKOJNTWLphbrqkojntwl+ ")) {
        SCOPED_TRACE(std::string(1, c));
        const auto glyph = ttf_glyph(*cmap, char16_t(c));
        ASSERT_TRUE(glyph);
        EXPECT_NE(*glyph, 0u);
    }
}

// ---------------------------------------------------------------- icon

std::uint32_t le16(std::string_view d, std::size_t at) { return std::uint8_t(d[at]) | (std::uint8_t(d[at + 1]) << 8); }
// Little-endian 32-bit value built from two 16-bit reads.
std::uint32_t le32(std::string_view d, std::size_t at) { return le16(d, at) | (le16(d, at + 2) << 16); }

// 4286 = 6-byte header + 16-byte directory entry + 40-byte bitmap header + 32 × 32 × 4 pixel bytes
// (4096) + an AND mask of 32 rows × 4 bytes (128).
TEST(WindowIcon, IsOne32x32TrueColourImageOf4286Bytes) {
    const std::string ico = read_file(fs::path(CORVANE_SOURCE_DIR) / "resources" / "icon" / "corvane.ico");
    ASSERT_EQ(ico.size(), 4286u);
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u);  // icon, not cursor
    EXPECT_EQ(le16(ico, 4), 1u);  // one image
    EXPECT_EQ(std::uint8_t(ico[6]), 32u);
    EXPECT_EQ(std::uint8_t(ico[7]), 32u);
    EXPECT_EQ(le16(ico, 12), 32u);          // bits per pixel
    EXPECT_EQ(le32(ico, 14), 4286u - 22u);  // image bytes
    EXPECT_EQ(le32(ico, 18), 22u);          // image offset
    EXPECT_EQ(le32(ico, 22), 40u);          // bitmap header size
    EXPECT_EQ(le32(ico, 26), 32u);          // width
    EXPECT_EQ(le32(ico, 30), 64u);          // height: pixels plus mask
    // Offset 36 is the bitmap header's bit count (22 + 14), past its size, width, height and
    // planes.
    EXPECT_EQ(le16(ico, 36), 32u);
    // Corners are transparent (rounded tile), the centre is opaque.
    EXPECT_EQ(std::uint8_t(ico[62 + 3]), 0u);
    // Pixels start at 62 (22 + 40) as BGRA with alpha at +3. Rows run bottom-up, so byte 62 + 3 is
    // a corner. The centre pixel is index 16 × 32 + 16 = 528, at byte 62 + 2112 + 3.
    EXPECT_EQ(std::uint8_t(ico[62 + (16 * 32 + 16) * 4 + 3]), 255u);
}

// ---------------------------------------------------------------- sounds

TEST(Sounds, SevenFilesWithTheirFormatsMagic) {
    // true marks an Ogg Vorbis file; false marks an MP3.
    const std::vector<std::pair<std::string, bool>> files = {
        {"1piece.ogg", true},   {"2pieces.ogg", true}, {"checkmate.mp3", false}, {"illegal.mp3", false},
        {"promote.mp3", false}, {"check.mp3", false},  {"capture.mp3", false}};
    for (const auto& [name, ogg] : files) {
        SCOPED_TRACE(name);
        const std::string data = read_file(kRun / name);
        // More than 256 bytes keeps every index read below in range.
        ASSERT_GT(data.size(), 256u);
        if (ogg) {
            EXPECT_EQ(data.substr(0, 4), "OggS");
            // A first Ogg page with a single-entry segment table has a 28-byte header, so the
            // Vorbis identification packet (type 1, then "vorbis") starts at 28.
            EXPECT_EQ(data.substr(28, 7), std::string("\x01vorbis"));
        } else {
            const bool id3 = data.substr(0, 3) == "ID3";
            // Without an ID3 tag, the file must open on an MPEG frame sync: eleven set bits, 0xFF
            // then the top three bits of the next byte.
            const bool frame_sync = std::uint8_t(data[0]) == 0xFF && (std::uint8_t(data[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || frame_sync);
        }
    }
}

// ---------------------------------------------------------------- seed database

struct Db {
    // Closed when the test leaves scope, including early ASSERT returns; sqlite3_close accepts a
    // null handle.
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }
};

TEST(SeedDatabase, FavsTableHasTheTenPuzzleColumnsInOrder) {
    Db db;
    // Opened read-only so that this test cannot change the seed file.
    ASSERT_EQ(sqlite3_open_v2((kRun / "qiv.db").c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Each table_info row has the column name at index 1 and the declared type at index 2.
    ASSERT_EQ(sqlite3_prepare_v2(db.handle, "PRAGMA table_info(favs)", -1, &stmt, nullptr), SQLITE_OK);
    std::vector<std::pair<std::string, std::string>> columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"puzzle_id", "TEXT"}, {"fen", "TEXT"},           {"moves", "TEXT"},       {"rating", "INTEGER"},
        {"rd", "INTEGER"},     {"popularity", "INTEGER"}, {"nb_plays", "INTEGER"}, {"themes", "TEXT"},
        {"game_url", "TEXT"},  {"opening_tags", "TEXT"}};
    // Comparing vectors checks order as well as names and types.
    EXPECT_EQ(columns, expected);
}

// Writes go to a copy in the temporary home, leaving the run folder's seed unchanged.
TEST(SeedDatabase, CopyAcceptsOneRowPerPuzzleAndFindsItById) {
    corvane::testing::TempHome home;
    const fs::path copy = home.work() / "qiv.db";
    fs::copy_file(kRun / "qiv.db", copy);
    Db db;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db.handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const char* insert =
        "INSERT INTO favs VALUES ('00sHx', '6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1', 'd1d8', "
        "1500, 80, 95, 1200, 'mate mateIn1 backRankMate', 'https://lichess.org/x#black', '')";
    ASSERT_EQ(sqlite3_exec(db.handle, insert, nullptr, nullptr, nullptr), SQLITE_OK);
    // The test requires the copy to refuse an identical second row for the same puzzle.
    EXPECT_NE(sqlite3_exec(db.handle, insert, nullptr, nullptr, nullptr), SQLITE_OK)
        << "the same puzzle was stored twice";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.handle, "SELECT rating FROM favs WHERE puzzle_id = ?1 LIMIT 1", -1, &stmt, nullptr),
              SQLITE_OK);
    // SQLITE_STATIC fits because the literal lives for the whole program.
    sqlite3_bind_text(stmt, 1, "00sHx", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1500);
    sqlite3_finalize(stmt);
}

}  // namespace
