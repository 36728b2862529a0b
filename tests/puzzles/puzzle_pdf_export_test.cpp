// The puzzle sheets as bytes: the document is read back through its own
// cross-reference table, so every count below comes from the file itself.

#include <gtest/gtest.h>
#include "support/board_app.h"
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "effects/work.h"
#include "io/puzzles/puzzle_export.h"
#include "io/puzzles/puzzle_pdf.h"
#include "support/puzzle_rows.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// The output buffer starts at twenty times the packed size plus 1024 bytes. zlib's uncompress
// returns Z_BUF_ERROR when that is too small, so the buffer doubles and the call is retried. Any
// other return code ends the loop, and the string is then cut to the length uncompress wrote back
// into size.
std::string inflate_all(const std::string& packed) {
    std::string out(packed.size() * 20 + 1024, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    while (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                      static_cast<uLong>(packed.size())) == Z_BUF_ERROR) {
        out.resize(out.size() * 2);
        // For uncompress, size is both the capacity passed in and the length written out, so it
        // has to be reset to the new capacity before each retry.
        size = static_cast<uLongf>(out.size());
    }
    out.resize(size);
    return out;
}

// One object as read from the file: its dictionary text, plus its stream bytes when the object
// carries a stream.
struct PdfObjectRead {
    std::string dictionary;
    std::optional<std::string> stream;  // inflated when filtered
    // Set only when the dictionary names /Filter /FlateDecode. In that case stream holds the
    // inflated bytes, not the stored ones.
    bool filtered = false;
};

// A reader of exactly what we write: objects are found only through the
// cross-reference table, and each offset must land on "N 0 obj".
struct PdfRead {
    // Keyed by object number. Entries 1 to count-1 of the table fill it, so an object that no
    // entry points at is never read.
    std::map<int, PdfObjectRead> objects;
    int root = 0;
    // root and size come from the trailer and stay 0 whenever parsing stops with an error.
    int size = 0;
    // Empty on success. A bad entry 0 is recorded without stopping, so a later failure can
    // overwrite that message.
    std::string error;

    explicit PdfRead(const std::string& bytes) {
        // The last startxref is the one that counts. The file must also end with exactly
        // "\n%%EOF\n", including the final newline.
        const std::size_t start_xref = bytes.rfind("startxref\n");
        if (start_xref == std::string::npos || !bytes.ends_with("\n%%EOF\n")) {
            error = "no startxref or %%EOF";
            return;
        }
        // Skipping 10 characters passes "startxref\n". stoul then reads the digits and stops at
        // the following newline.
        const std::size_t xref = std::stoul(bytes.substr(start_xref + 10));
        std::smatch head;
        const std::string from_xref = bytes.substr(xref);
        // The table must start exactly at that offset, with one subsection that begins at object
        // 0; its length N is captured.
        if (!std::regex_search(from_xref, head, std::regex("^xref\n0 (\\d+)\n"))) {
            error = "startxref does not point at the table";
            return;
        }
        const int count = std::stoi(head[1]);
        // entry is the start of the 20-byte entry for object 0. Entry k is found at entry + 20k,
        // which is why every line must be exactly 20 bytes.
        std::size_t entry = xref + static_cast<std::size_t>(head.length(0));
        if (bytes.substr(entry, 20) != "0000000000 65535 f \n") error = "entry 0 is not the free head";
        for (int number = 1; number < count; ++number) {
            const std::string line = bytes.substr(entry + 20 * static_cast<std::size_t>(number), 20);
            if (!std::regex_match(line, std::regex("\\d{10} 00000 n \n"))) {
                error = "entry " + std::to_string(number) + " is not 20 bytes: " + line;
                return;
            }
            const std::size_t offset = std::stoul(line.substr(0, 10));
            const std::string label = std::to_string(number) + " 0 obj\n";
            // The offset must land on the object's own label, for example "12 0 obj\n" for entry
            // 12, so an entry off by one byte fails here.
            if (bytes.compare(offset, label.size(), label) != 0) {
                error = "offset of object " + std::to_string(number) + " does not point at it";
                return;
            }
            objects[number] = read_object(bytes, offset + label.size());
        }
        // The trailer must begin right after the last entry and fill everything up to startxref.
        // For 30 objects it reads "trailer\n<</Size 31 /Root 30 0 R>>\n".
        const std::size_t trailer = entry + 20 * static_cast<std::size_t>(count);
        std::smatch tail;
        const std::string rest = bytes.substr(trailer, start_xref - trailer);
        if (!std::regex_match(rest, tail, std::regex("trailer\n<</Size (\\d+) /Root (\\d+) 0 R>>\n"))) {
            error = "unexpected trailer: " + rest;
            return;
        }
        size = std::stoi(tail[1]);
        root = std::stoi(tail[2]);
    }

    // The object body runs from after its label up to "\nendobj\n". If ">>\nstream\n" appears
    // before that point, the dictionary keeps its closing ">>" and the data starts 10 bytes later,
    // just past "stream\n".
    static PdfObjectRead read_object(const std::string& bytes, std::size_t at) {
        PdfObjectRead object;
        const std::size_t stream = bytes.find(">>\nstream\n", at);
        const std::size_t end = bytes.find("\nendobj\n", at);
        // A stream marker found after endobj belongs to a later object, so this object has a
        // dictionary only.
        if (stream == std::string::npos || stream > end) {
            object.dictionary = bytes.substr(at, end - at);
            return object;
        }
        object.dictionary = bytes.substr(at, stream + 2 - at);
        std::smatch length;
        // /Length must be the last key of the dictionary, because the pattern is anchored at its
        // end. It gives the stored length, which is the packed length when a filter is present.
        std::regex_search(object.dictionary, length, std::regex("/Length (\\d+)>>$"));
        const std::string data = bytes.substr(stream + 10, std::stoul(length[1]));
        object.filtered = object.dictionary.find("/Filter /FlateDecode") != std::string::npos;
        object.stream = object.filtered ? inflate_all(data) : data;
        return object;
    }

    // Returns the object number of the first "key N 0 R" in the text, or 0 when the key is
    // missing. Object 0 is the free entry and is never stored in objects.
    static int reference(const std::string& text, const std::string& key) {
        std::smatch found;
        if (!std::regex_search(text, found, std::regex(key + " (\\d+) 0 R"))) return 0;
        return std::stoi(found[1]);
    }

    // The content streams of the pages, in page order.
    [[nodiscard]] std::vector<std::string> page_contents() const {
        std::vector<std::string> pages;
        // Page order comes from the catalog's /Pages tree and its /Kids array, not from object
        // numbers.
        const int tree = reference(objects.at(root).dictionary, "/Pages");
        std::smatch kids;
        const std::string& tree_dictionary = objects.at(tree).dictionary;
        // The Kids list is everything up to the first ']', so nested arrays are not expected.
        std::regex_search(tree_dictionary, kids, std::regex("/Kids \\[([^\\]]*)\\]"));
        const std::string list = kids[1];
        const std::regex kid("(\\d+) 0 R");
        for (std::sregex_iterator it(list.begin(), list.end(), kid), end; it != end; ++it) {
            const PdfObjectRead& page = objects.at(std::stoi((*it)[1]));
            // Each kid's /Contents must point at an object that has a stream.
            pages.push_back(*objects.at(reference(page.dictionary, "/Contents")).stream);
        }
        return pages;
    }
};

// Counts matches that do not overlap, because each search resumes after the previous match. For
// example, "aa" occurs twice in "aaaa".
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Begins like a TrueType file, NUL bytes included.
const std::string kFont = std::string("\x00\x01\x00\x00", 4) +
                          "a stand-in for the diagram font, long enough to be worth packing "
                          "a stand-in for the diagram font, long enough to be worth packing";

// When the builder fails, the expectation records it and an empty string comes back. PdfRead then
// reports "no startxref or %%EOF".
std::string build(const std::vector<Puzzle>& puzzles, std::int32_t pages, Language language = Language::English) {
    auto built = build_puzzles_pdf(puzzles, pages, testing::source_translations(), language, kFont);
    EXPECT_TRUE(std::holds_alternative<std::string>(built));
    return std::holds_alternative<std::string>(built) ? std::get<std::string>(built) : std::string();
}

class PuzzlePdf : public ::testing::Test {
    testing::SourceTranslations translations_;
};

TEST_F(PuzzlePdf, PagesHoldSixDiagramsThenFortyFourSolutionLines) {
    struct Case {
        const char* name;
        std::size_t puzzles;
        std::int32_t page_count;
        std::vector<std::size_t> diagrams;  // per diagram page
        std::vector<std::size_t> lines;     // per solution page
    };
    // 300 of the 400 puzzles fit on 50 diagram pages of 6 each. Their 300 solution lines make six
    // full pages of 44 (264 lines) and a seventh page of 36.
    const std::vector<std::size_t> six_by_50(50, 6);
    std::vector<std::size_t> seven_pages_of_lines(6, 44);
    seven_pages_of_lines.push_back(36);
    const Case cases[] = {
        {"7 puzzles, 50 pages", 7, 50, {6, 1}, {7}},
        {"400 puzzles stop at 300", 400, 50, six_by_50, seven_pages_of_lines},
        {"page count 0", 7, 0, {}, {0}},
        {"no puzzles", 0, 50, {}, {0}},
        {"44 lines fill a page and an empty one follows", 44, 50, {6, 6, 6, 6, 6, 6, 6, 2}, {44, 0}},
        {"negative page count exports all", 13, -1, {6, 6, 1}, {13}},
        {"most negative page count", 2, INT32_MIN, {2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfRead pdf(build(testing::export_puzzles_of(c.puzzles), c.page_count));
        ASSERT_EQ(pdf.error, "");
        const auto pages = pdf.page_contents();
        ASSERT_EQ(pages.size(), c.diagrams.size() + c.lines.size());
        for (std::size_t i = 0; i < c.diagrams.size(); ++i) {
            // Each diagram has one 10-point caption font selection, one diagram font selection and
            // nine Tj operators.
            EXPECT_EQ(occurrences(pages[i], "/Regular 10 Tf"), c.diagrams[i]) << "page " << i;
            EXPECT_EQ(occurrences(pages[i], "/Chess#20Alpha 25 Tf"), c.diagrams[i]) << "page " << i;
            EXPECT_EQ(occurrences(pages[i], "Tj"), c.diagrams[i] * 9) << "page " << i;
        }
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string& page = pages[c.diagrams.size() + i];
            // Solution pages show one Tj per line, each in the 12-point regular font.
            EXPECT_EQ(occurrences(page, "/Regular 12 Tf"), c.lines[i]) << "solution page " << i;
            EXPECT_EQ(occurrences(page, "Tj"), c.lines[i]) << "solution page " << i;
        }
        // Object 5 is the page tree. Its /Count must match the number of pages reached through
        // /Kids.
        EXPECT_NE(pdf.objects.at(5).dictionary.find("/Count " + std::to_string(pages.size()) + " "), std::string::npos);
    }
}

TEST_F(PuzzlePdf, ObjectsFontAndCompressionFollowTheFileLayout) {
    const std::string bytes = build(testing::export_puzzles_of(50), 50);
    // The header line and the comment line after it are checked byte for byte before the file is
    // parsed.
    ASSERT_TRUE(bytes.starts_with(std::string("%PDF-1.7\n%\xBB\xAD\xC0\xDE\n")));
    const PdfRead pdf(bytes);
    ASSERT_EQ(pdf.error, "");

    // 7 fixed objects, 9 diagram pages and 2 solution pages of two objects each, the catalog.
    EXPECT_EQ(pdf.objects.size(), 7u + 2 * 11 + 1);
    // The trailer's /Size also counts the free object 0, so it is one more than the objects read.
    EXPECT_EQ(pdf.size, static_cast<int>(pdf.objects.size()) + 1);
    // The catalog is written last, so its number equals the object count: 7 + 22 + 1 = 30.
    EXPECT_EQ(pdf.root, static_cast<int>(pdf.objects.size()));
    EXPECT_EQ(pdf.objects.at(pdf.root).dictionary, "<</Type /Catalog /Pages 5 0 R>>");

    const PdfObjectRead& font = pdf.objects.at(1);
    EXPECT_TRUE(font.filtered);
    // The font stream is stored packed and must inflate back to exactly kFont. /Length1 gives the
    // unpacked size.
    EXPECT_EQ(font.stream, kFont);
    EXPECT_NE(font.dictionary.find("/Length1 " + std::to_string(kFont.size()) + " "), std::string::npos);
    EXPECT_EQ(pdf.objects.at(2).dictionary,
              "<</Type /FontDescriptor /FontName /Chess#20Alpha /FontFile2 1 0 R /FontBBox [0 0 1024 1024] /Flags "
              "33>>");
    EXPECT_EQ(pdf.objects.at(3).dictionary, "<</Type /Encoding /BaseEncoding /WinAnsiEncoding>>");
    const std::string& diagram_font = pdf.objects.at(4).dictionary;
    EXPECT_EQ(occurrences(diagram_font, "1024"), 256u);
    EXPECT_NE(diagram_font.find("/FirstChar 32 /LastChar 255"), std::string::npos);
    EXPECT_NE(diagram_font.find("/FontDescriptor 2 0 R /Encoding 3 0 R"), std::string::npos);
    // Each page's content stream comes just before its page object, so pages take odd numbers:
    // content 8 with page 9, content 10 with page 11.
    EXPECT_TRUE(pdf.objects.at(5).dictionary.starts_with("<</Type /Pages /Count 11 /Kids [9 0 R 11 0 R"));
    // Resources and MediaBox sit on the page tree and are inherited, which leaves each page with
    // only /Parent and /Contents.
    EXPECT_TRUE(pdf.objects.at(5).dictionary.ends_with("/Resources 7 0 R /MediaBox [0 0 600 850]>>"));
    EXPECT_EQ(pdf.objects.at(7).dictionary, "<</Font <</Chess#20Alpha 4 0 R /Regular 6 0 R>>>>");
    EXPECT_EQ(pdf.objects.at(9).dictionary, "<</Type /Page /Parent 5 0 R /Contents 8 0 R>>");

    // A stream is packed only when that saves 20 bytes: the empty last page stays plain.
    const PdfRead empty_page(build({}, 50));
    ASSERT_EQ(empty_page.error, "");
    // With no puzzles, object 8 is the single, empty solution page. Its zero-length content is
    // stored unfiltered.
    EXPECT_FALSE(empty_page.objects.at(8).filtered);
    EXPECT_EQ(empty_page.objects.at(8).stream, "");
    // In the 50-puzzle file, the first diagram page's content is large enough to be packed.
    EXPECT_TRUE(pdf.objects.at(8).filtered);
}

TEST_F(PuzzlePdf, DiagramSlotsAndSolutionLinesSitWhereTheSheetPlacesThem) {
    // 50 puzzles give 9 diagram pages (8 × 6 + 2) and 2 solution pages (44 + 6 lines).
    const auto pages = PdfRead(build(testing::export_puzzles_of(50), 50)).page_contents();
    ASSERT_EQ(pages.size(), 11u);
    std::vector<std::string> positions;
    const std::string& first = pages[0];
    // Only absolute moves with two unsigned numbers match, so the relative "0 -25 Td" row steps
    // are left out.
    const std::regex move_to("(\\d+) (\\d+) Td");
    for (std::sregex_iterator it(first.begin(), first.end(), move_to), end; it != end; ++it)
        positions.push_back((*it)[0]);
    // Two moves per slot: the caption, then the diagram 30 points below it. The columns are at x
    // 75 and 325 and the rows are 250 apart, filled left then right, top to bottom.
    const std::vector<std::string> slots = {"75 780 Td", "75 750 Td", "325 780 Td", "325 750 Td",
                                            "75 530 Td", "75 500 Td", "325 530 Td", "325 500 Td",
                                            "75 280 Td", "75 250 Td", "325 280 Td", "325 250 Td"};
    EXPECT_EQ(positions, slots);
    // Eight relative steps of 25 points down per diagram, times six diagrams.
    EXPECT_EQ(occurrences(first, "0 -25 Td"), 6u * 8);

    const std::string& full = pages[9];
    EXPECT_NE(full.find("75 800 Td"), std::string::npos);
    EXPECT_NE(full.find("75 26 Td"), std::string::npos);
    // The second solution page restarts at y 800 with puzzle 45. The ")" after the number is
    // escaped inside the literal string.
    EXPECT_TRUE(
        pages[10].starts_with("BT\n/Regular 12 Tf\n0 0 0 rg\n75 800 Td\n(45\\)  1. ...  d5 2. Nxc6 bxc6) Tj\nET\n"))
        << pages[10].substr(0, 80);
    // 50 − 44 = 6 lines are left for the last page.
    EXPECT_EQ(occurrences(pages[10], "Tj"), 6u);
}

TEST_F(PuzzlePdf, CaptionsAndSolutionLinesSpellTheLine) {
    struct Case {
        Puzzle puzzle;
        std::size_t number;
        Language language;
        std::string caption;
        std::string solution;
    };
    // The caption names the solver's side and the opponent's move just played. A Black solver's
    // line starts with "1. ...", and the number is the one passed in, not one taken from the
    // puzzle.
    const Case cases[] = {
        {testing::export_row_black_opens(), 1, Language::English, "1. White to move after bxc5",
         "1)  1. Bxg4 Bxg4 2. Qxg4"},
        {testing::export_row_white_opens(), 2, Language::French, "2. Les Noirs jouent après Tb7", "2)  1. ...  Txf2+"},
        {testing::export_row_castles(), 13, Language::English, "13. Black to move after 0-0-0",
         "13)  1. ...  d5 2. Nxc6 bxc6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto texts = pdf_puzzle_texts(c.puzzle, c.number, testing::source_translations(), c.language);
        ASSERT_TRUE(std::holds_alternative<PdfPuzzleTexts>(texts));
        EXPECT_EQ(std::get<PdfPuzzleTexts>(texts).caption, c.caption);
        EXPECT_EQ(std::get<PdfPuzzleTexts>(texts).solution, c.solution);
    }

    // In the file the texts are Windows-1252 literal strings.
    const std::string page =
        PdfRead(build({testing::export_row_white_opens()}, 50, Language::French)).page_contents()[0];
    // The UTF-8 "è" of the caption is written as its single Windows-1252 byte.
    EXPECT_NE(page.find("(1. Les Noirs jouent apr\xE8s Tb7) Tj"), std::string::npos);
}

TEST_F(PuzzlePdf, DiagramsAreSeenFromTheSolversSide) {
    const auto rows = [](std::string_view fen, chess::Color solver) {
        // The FEN is dereferenced without a check, so each test position must parse.
        return diagram_rows(*chess::parse_fen(fen), solver);
    };
    using Rows = std::array<std::string, 8>;
    // a1 is dark, h1 light; from Black's side rank 1 is on top and file h on the left.
    EXPECT_EQ(rows("4k3/8/8/8/8/8/8/R3K2R w K - 0 1", chess::Color::White),
              (Rows{" + +l+ +", "+ + + + ", " + + + +", "+ + + + ", " + + + +", "+ + + + ", " + + + +", "R + K +r"}));
    EXPECT_EQ(rows("4k3/8/8/8/8/8/8/r3K2R w K - 0 1", chess::Color::Black),
              (Rows{"r+ K + T", "+ + + + ", " + + + +", "+ + + + ", " + + + +", "+ + + + ", " + + + +", "+ +l+ + "}));

    // The first diagram shows the position after the opponent's move.
    const auto texts = pdf_puzzle_texts(testing::export_row_black_opens(), 1, testing::source_translations(), Language::English);
    const Rows& shown = std::get<PdfPuzzleTexts>(texts).rows;
    EXPECT_EQ(shown[0], "t+ Wt+l+");
    EXPECT_EQ(shown[3], "P O O + ");
    EXPECT_EQ(shown[7], "Rh+qR K ");
}

TEST(PuzzlePdfText, PageCountAndWinAnsiText) {
    // An optional sign and digits only. Empty, non-numeric, space-led or out-of-int32 text all
    // fall back to 50.
    EXPECT_EQ(pdf_page_count("7"), 7);
    EXPECT_EQ(pdf_page_count("+7"), 7);
    EXPECT_EQ(pdf_page_count("-3"), -3);
    EXPECT_EQ(pdf_page_count("abc"), 50);
    EXPECT_EQ(pdf_page_count(""), 50);
    EXPECT_EQ(pdf_page_count(" 7"), 50);
    EXPECT_EQ(pdf_page_count("2147483648"), 50);

    // Text maps to Windows-1252. A character with no code there, a stray byte and a control
    // character such as newline each become one '?'.
    EXPECT_EQ(win_ansi_text("après Fxe5"), "apr\xE8s Fxe5");
    EXPECT_EQ(win_ansi_text("\xE2\x82\xAC \xC5\x93"), "\x80 \x9C");  // euro sign, oe ligature
    EXPECT_EQ(win_ansi_text(". 黑方走棋"), ". ????");
    EXPECT_EQ(win_ansi_text("a\xFF"
                            "b\n"),
              "a?b?");
}

TEST_F(PuzzlePdf, UnreadablePuzzleWritesNoFile) {
    testing::TempHome home;
    // The font is looked up by a path relative to the working folder, which TempHome provides.
    std::filesystem::create_directories("font");
    std::ofstream("font/Alpha.ttf", std::ios::binary) << kFont;

    auto puzzles = testing::export_puzzles_of(3);
    // Puzzle x1's second move names a square off the board. The reason gives the puzzle id, the
    // move number and the move.
    puzzles[1].moves = "b1b7 a2a9";
    const auto failure = export_puzzles_pdf(puzzles, 50, testing::source_translations(), Language::English, "sheet.pdf");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, "puzzle x1: move 2 (a2a9) is not legal");
    // A failed export leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists("sheet.pdf"));

    // Only the exported part of the list is read.
    EXPECT_FALSE(export_puzzles_pdf(puzzles, 0, testing::source_translations(), Language::English, "sheet.pdf").has_value());
    EXPECT_TRUE(std::filesystem::exists("sheet.pdf"));

    std::filesystem::remove("font/Alpha.ttf");
    // Once the font is gone, even an empty list fails, and the reason names the font's path.
    EXPECT_EQ(export_puzzles_pdf({}, 50, testing::source_translations(), Language::English, "other.pdf"),
              ExportFailure{"the diagram font font/Alpha.ttf cannot be read"});
}

}  // namespace
}  // namespace corvane
