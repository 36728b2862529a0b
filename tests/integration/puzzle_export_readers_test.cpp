// Exported puzzle files read by independent programs: poppler reads and
// draws the PDF sheets with the diagram font of the run folder, and
// pgn-extract reads every exported game back to the puzzle's own moves.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "io/puzzles/puzzle_export.h"
#include "io/puzzles/puzzle_pdf.h"
#include "io/text/text_file.h"
#include "puzzles/puzzle_line.h"
#include "puzzles/puzzle_pgn.h"
#include "support/puzzle_rows.h"
#include "support/shell_command.h"
#include "support/temp_home.h"
#include "text/text_split.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPdfToText = "/usr/bin/pdftotext";
constexpr const char* kPdfToPpm = "/usr/bin/pdftoppm";
constexpr const char* kPgnExtractTool = "/usr/games/pgn-extract";

// What the command wrote, with a note at its end when it failed, so that a
// check of the text shows it.
std::string run_command(const std::string& command) {
    testing::ShellRun run = testing::run_shell(command);
    if (!run.exited_zero) run.output += "\n<exit status not 0>";
    return run.output;
}

// A grey image as pdftoppm writes it with -gray: "P5", width, height, 255, bytes.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::string pixels;

    explicit GreyImage(const std::string& file) {
        std::istringstream in(file);
        std::string magic;
        int depth = 0;
        in >> magic >> width >> height >> depth;
        in.get();
        if (magic != "P5" || depth != 255) return;
        pixels = file.substr(static_cast<std::size_t>(in.tellg()));
    }

    // The share of dark pixels in a box given in PDF points of an 850-point-high page at 72 dpi.
    [[nodiscard]] double ink(int left, int bottom, int right, int top) const {
        int dark = 0;
        int all = 0;
        for (int y = 850 - top; y < 850 - bottom; ++y)
            for (int x = left; x < right; ++x, ++all)
                if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128) ++dark;
        return all ? double(dark) / all : 0.0;
    }
};

TEST(PuzzlePdfReaders, PopplerReadsTheTextAndDrawsTheDiagrams) {
    if (!fs::exists(kPdfToText) || !fs::exists(kPdfToPpm)) GTEST_SKIP() << "poppler-utils is not installed";
    testing::SourceTranslations translations;
    testing::TempHome home;
    fs::create_directories("font");
    fs::copy_file(fs::path(CORVANE_RUN_DIR) / "font" / "Alpha.ttf", "font/Alpha.ttf");

    ASSERT_EQ(export_puzzles_pdf(testing::export_puzzles_of(50), 50, testing::source_translations(), Language::English, "sheet.pdf"), std::nullopt);

    // Runs of blanks are one space: the reader places words by their position.
    std::string text;
    for (const char c : run_command(std::string(kPdfToText) + " sheet.pdf - 2>&1"))
        if (!std::isspace(static_cast<unsigned char>(c)) || text.empty() || text.back() != ' ')
            text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    EXPECT_EQ(text.find("Syntax"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("1. White to move after bxc5"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("3. Black to move after 0-0-0"), std::string::npos);
    EXPECT_NE(text.find("1) 1. Bxg4 Bxg4 2. Qxg4"), std::string::npos);
    EXPECT_NE(text.find("49) 1. Bxg4 Bxg4 2. Qxg4"), std::string::npos);
    // Accented captions come back as written: the caption font reads Windows-1252.
    ASSERT_EQ(export_puzzles_pdf(testing::export_puzzles_of(2), 50, testing::source_translations(), Language::French, "fr.pdf"), std::nullopt);
    EXPECT_NE(run_command(std::string(kPdfToText) + " fr.pdf - 2>&1").find("2. Les Noirs jouent après Tb7"), std::string::npos);

    const std::string info = run_command("/usr/bin/pdfinfo sheet.pdf 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +11\n"))) << info;
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;

    const std::string errors = run_command(std::string(kPdfToPpm) + " -r 72 -gray -f 1 -l 1 sheet.pdf page 2>&1");
    EXPECT_EQ(errors, "");
    const auto pages = read_text_file("page-01.pgm");
    ASSERT_TRUE(pages.has_value());
    const GreyImage page(*pages);
    ASSERT_EQ(page.width, 600);
    ASSERT_EQ(page.height, 850);
    // The board of the first slot is inked by hatched squares and pieces
    // (about a fifth of it; the same rows set as plain letters ink under a
    // tenth); the gap between the two columns of boards stays blank.
    EXPECT_GT(page.ink(80, 580, 270, 740), 0.15);
    EXPECT_LT(page.ink(290, 580, 320, 740), 0.01);
}

// The movetext of every game in pgn-extract's output, as UCI moves.
std::vector<std::vector<std::string>> uci_games(const std::string& output) {
    std::vector<std::vector<std::string>> games;
    std::istringstream in(output);
    std::string line;
    bool in_moves = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '[') {
            in_moves = in_moves && line.empty();
            continue;
        }
        if (!in_moves) games.emplace_back();
        in_moves = true;
        std::istringstream tokens(line);
        for (std::string token; tokens >> token;) {
            if (token == "*") continue;
            for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            games.back().push_back(token);
        }
    }
    return games;
}

TEST(PuzzlePgnReaders, PgnExtractReadsEveryGameBackToThePuzzlesMoves) {
    ASSERT_TRUE(fs::exists(kPgnExtractTool)) << "install the pgn-extract package";
    testing::TempHome home;
    auto puzzles = testing::export_puzzles_of(6);
    puzzles[4].themes = "a \"quoted\" theme \\ with a backslash";
    // A promotion without its letter is read as a queen's.
    puzzles[5] = {"p4Q9x",
                  "8/1P3k2/8/8/8/8/5K2/8 w - - 0 60",
                  "f2e3 f7e6 b7b8",
                  1600,
                  80,
                  70,
                  300,
                  "promotion endgame",
                  "https://lichess.org/abc",
                  ""};
    ASSERT_EQ(export_puzzles_pgn(puzzles, "2026.12.14", "puzzles.pgn"), std::nullopt);

    const std::string output = run_command(std::string(kPgnExtractTool) + " -Wuci -s puzzles.pgn 2>errors.txt");
    EXPECT_EQ(read_text_file("errors.txt"), "");
    const auto games = uci_games(output);
    ASSERT_EQ(games.size(), puzzles.size()) << output;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        std::vector<std::string> expected;
        for (const auto move : split_words(puzzles[i].moves)) expected.emplace_back(move);
        if (i == 5) expected.back() = "b7b8q";
        EXPECT_EQ(games[i], expected) << "game " << i;
    }
    EXPECT_NE(output.find("[PuzzleThemes \"a \\\"quoted\\\" theme \\\\ with a backslash\"]"), std::string::npos)
        << output;
}

}  // namespace
}  // namespace corvane
