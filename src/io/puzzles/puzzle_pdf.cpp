/*
 * Builds a PDF of puzzle diagrams followed by their solutions, entirely in memory.
 * pdf_export_counts decides how many puzzles and diagram pages to produce. pdf_puzzle_texts
 * replays each puzzle's moves to get the diagram rows, caption and numbered solution line, and
 * win_ansi_text recodes that text to single bytes. build_puzzles_pdf lays out six diagrams per
 * page, then the solution pages, collecting numbered objects in PdfDocument, which compresses
 * their streams and writes them with a cross-reference table of byte offsets. A puzzle that cannot
 * be replayed fails the whole export, naming its id.
 */
#include "io/puzzles/puzzle_pdf.h"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>

#include "board/notation.h"
#include "chess/fen.h"
#include "puzzles/puzzle_line.h"
#include "settings/translations.h"
#include "text/number_format.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

// Six puzzles fill a page. With enough puzzles for page_count pages, exactly 6 * page_count are
// taken; otherwise, or with a negative count, all are taken on whole pages rounded up. Example: 20
// puzzles and 2 pages give 12 puzzles on 2 pages; 20 puzzles and 5 pages give 20 puzzles on (20 +
// 5) / 6 = 4 pages.
PdfExportCounts pdf_export_counts(std::size_t puzzle_count, std::int32_t page_count) {
    const auto available = static_cast<std::uint64_t>(puzzle_count);
    if (page_count >= 0 && available >= 6 * static_cast<std::uint64_t>(page_count))
        return {6 * static_cast<std::uint64_t>(page_count), static_cast<std::uint64_t>(page_count)};
    return {available, (available + 5) / 6};
}

std::array<std::string, 8> diagram_rows(const chess::Position& position, chess::Color solver) {
    // The diagram font's letters, pawn to king.
    constexpr std::string_view white_letters = "PHBRQK";
    constexpr std::string_view black_letters = "OJNTWL";
    std::array<std::string, 8> rows;
    for (int row = 0; row < 8; ++row) {
        // The solver's side is drawn at the bottom. For White, row 0 is rank 7 and files run left
        // to right; for Black, row 0 is rank 0 and files run from 7 down to 0.
        const int rank = solver == chess::Color::White ? 7 - row : row;
        for (int column = 0; column < 8; ++column) {
            const int file = solver == chess::Color::White ? column : 7 - column;
            // A square is dark when file + rank is even, so file 0, rank 0 is dark.
            const bool dark = (file + rank) % 2 == 0;
            const auto piece = position.piece_at(chess::make_square(file, rank));
            // Empty squares are '+' on dark squares and a space on light ones.
            char c = dark ? '+' : ' ';
            if (piece && piece->kind != chess::PieceKind::None) {
                const auto& letters = piece->color == chess::Color::White ? white_letters : black_letters;
                c = letters[static_cast<std::size_t>(chess::index(piece->kind))];
                // A piece on a light square uses the lowercase form of its letter. Example: a
                // white rook is 'R' on a dark square and 'r' on a light one.
                if (!dark) c = static_cast<char>(c - 'A' + 'a');
            }
            rows[static_cast<std::size_t>(row)] += c;
        }
    }
    return rows;
}

std::variant<PdfPuzzleTexts, std::string> pdf_puzzle_texts(const Puzzle& puzzle, std::size_t number,
                                                           const Translations& translations, Language language) {
    const auto start = chess::parse_fen(puzzle.fen);
    if (!start.ok()) return fmt::format("unreadable FEN ({})", start.error());
    const auto moves = split_words(puzzle.moves);
    if (moves.empty()) return std::string("no moves");

    chess::Position position = *start;
    // The caption's notation is computed from the position before the first move is played, using
    // only that move's first four characters.
    const auto shown_san = move_san(position, moves[0].substr(0, std::min<std::size_t>(moves[0].size(), 4)), translations, language);
    const auto first = read_line_move(position, moves[0]);
    if (!shown_san || !first) return fmt::format("move 1 ({}) is not legal", valid_utf8(moves[0].substr(0, 8)));
    position.make_move(*first);

    // The first listed move is played before the diagram is drawn, so the solver is the side to
    // move after it.
    const chess::Color solver = position.side_to_move();
    PdfPuzzleTexts texts;
    texts.rows = diagram_rows(position, solver);
    texts.caption = std::to_string(number) +
                    tr(translations, language, solver == chess::Color::White ? "pdf_white_to_move" : "pdf_black_to_move") +
                    *shown_san;

    // Odd plies are White's: they carry the move number.
    std::uint64_t move_number = 1;
    texts.solution = std::to_string(number) + ") ";
    // When Black solves, the text starts with "1. ..." and ply starts at 2, so Black's moves carry
    // no number. Example for White with moves m1 m2 m3: ply 1 writes "1. m2" and ply 2 writes m3
    // alone.
    if (solver == chess::Color::Black) {
        texts.solution += " 1. ... ";
        move_number = 2;
    }
    std::uint64_t ply = move_number;
    for (std::size_t i = 1; i < moves.size(); ++i, ++ply) {
        const auto san = move_san(position, moves[i], translations, language);
        const auto move = read_line_move(position, moves[i]);
        // Moves are numbered from 1 in the message, and at most eight characters of the offending
        // move are echoed.
        if (!san || !move) return fmt::format("move {} ({}) is not legal", i + 1, valid_utf8(moves[i].substr(0, 8)));
        texts.solution += ' ';
        if (ply % 2 == 1) texts.solution += std::to_string(move_number++) + ". ";
        texts.solution += *san;
        position.make_move(*move);
    }
    return texts;
}

std::string win_ansi_text(std::string_view text) {
    // Windows-1252 codes 0x80..0x9F; 0 where the code is unassigned.
    static constexpr char32_t high_codes[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    const std::string valid = valid_utf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const auto lead = static_cast<unsigned char>(valid[i]);
        // The length comes from the lead byte alone, and its payload bits are extended by six bits
        // per continuation byte. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        i += length;
        // Printable ASCII and 0xA0 to 0xFF keep their value as one byte, so 0xE9 is written as the
        // byte 0xE9. Control codes, tab and newline included, fall through to the table lookup.
        if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        const auto* found = std::find(std::begin(high_codes), std::end(high_codes), code);
        // Other code points are looked up in the table and written as 0x80 plus their index. The
        // code != 0 test stops code point 0 from matching an unassigned slot, so it becomes '?'
        // like every unmatched point.
        if (code != 0 && found != std::end(high_codes))
            out += static_cast<char>(0x80 + (found - std::begin(high_codes)));
        else
            out += '?';
    }
    return out;
}

namespace {

// A PDF literal string of Windows-1252 bytes.
std::string pdf_string(std::string_view bytes) {
    std::string out = "(";
    for (const char c : bytes) {
        // Backslash and both parentheses are escaped so they cannot end or break the literal
        // string.
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out + ")";
}

// One indirect object: its dictionary entries (without the brackets) and,
// for a stream, its content.
struct PdfObject {
    std::string entries;
    std::optional<std::string> stream;
};

// Builds a document whose objects are numbered from 1 in the order they are
// added; a number can be reserved and its object stored later.
class PdfDocument {
public:
    std::uint32_t reserve() {
        // An empty placeholder holds the number; object numbers are the 1-based position in
        // objects_.
        objects_.emplace_back();
        return static_cast<std::uint32_t>(objects_.size());
    }
    std::uint32_t add(PdfObject object) {
        objects_.push_back(std::move(object));
        return static_cast<std::uint32_t>(objects_.size());
    }
    // The number must come from reserve or add, since it indexes objects_ at number - 1.
    void store(std::uint32_t number, PdfObject object) { objects_[number - 1] = std::move(object); }

    // Flate-compresses every stream without a filter of its own, keeping the
    // compressed form only when it saves at least 20 bytes.
    void compress() {
        for (PdfObject& object : objects_) {
            // Objects without a stream, and streams that already name a filter, are left as they
            // are.
            if (!object.stream || object.entries.find("/Filter") != std::string::npos) continue;
            const std::string& plain = *object.stream;
            // compressBound gives a buffer large enough for the worst case; compress2 then sets
            // size to the bytes it actually wrote.
            uLongf size = compressBound(static_cast<uLong>(plain.size()));
            std::string packed(size, '\0');
            if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                          static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK)
                continue;
            packed.resize(size);
            // Example: a 100-byte stream that packs to 85 stays plain (85 + 20 > 100); one that
            // packs to 80 is replaced.
            if (packed.size() + 20 > plain.size()) continue;
            object.stream = std::move(packed);
            // The space keeps the new entry apart from any existing entries.
            object.entries += object.entries.empty() ? "/Filter /FlateDecode" : " /Filter /FlateDecode";
        }
    }

    // The file: header, objects in ascending number, a classic
    // cross-reference table of 20-byte entries and the trailer.
    [[nodiscard]] std::string save(std::uint32_t root) const {
        std::string out = "%PDF-1.7\n%\xBB\xAD\xC0\xDE\n";
        std::vector<std::size_t> offsets;
        offsets.reserve(objects_.size());
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            // Each object's starting byte offset is recorded for the cross-reference table.
            offsets.push_back(out.size());
            const PdfObject& object = objects_[i];
            out += fmt::format("{} 0 obj\n<<{}", i + 1, object.entries);
            if (object.stream) {
                // /Length goes after the existing entries and always matches the stream as stored,
                // compressed or not.
                out +=
                    fmt::format("{}/Length {}>>\nstream\n", object.entries.empty() ? "" : " ", object.stream->size());
                out += *object.stream;
                out += "\nendstream";
            } else {
                out += ">>";
            }
            out += "\nendobj\n";
        }
        const std::size_t xref = out.size();
        // Entry 0 is the head of the free list, so the table and /Size count objects + 1. Each
        // entry is 20 bytes: a ten-digit offset, a space, a five-digit generation, a space, the
        // type letter, a space and a newline.
        out += fmt::format("xref\n0 {}\n0000000000 65535 f \n", objects_.size() + 1);
        for (const std::size_t offset : offsets) out += fmt::format("{:010} 00000 n \n", offset);
        out +=
            fmt::format("trailer\n<</Size {} /Root {} 0 R>>\nstartxref\n{}\n%%EOF\n", objects_.size() + 1, root, xref);
        return out;
    }

private:
    std::vector<PdfObject> objects_;
};

std::string text_operations(int size, int x, int y, std::string_view bytes) {
    return fmt::format("BT\n/Regular {} Tf\n0 0 0 rg\n{} {} Td\n{} Tj\nET\n", size, x, y, pdf_string(bytes));
}

std::string diagram_operations(int x, int y, const std::array<std::string, 8>& rows) {
    // "#20" is the PDF name escape for a space. Each of the eight rows is drawn 25 units below the
    // last at font size 25.
    std::string out = fmt::format("BT\n/Chess#20Alpha 25 Tf\n0 0 0 rg\n{} {} Td\n", x, y);
    for (const std::string& row : rows) out += pdf_string(row) + " Tj\n0 -25 Td\n";
    return out + "ET\n";
}

}  // namespace

std::variant<std::string, ExportFailure> build_puzzles_pdf(const std::vector<Puzzle>& puzzles, std::int32_t page_count,
                                                           const Translations& translations, Language language,
                                                           std::string_view font_bytes) {
    const PdfExportCounts counts = pdf_export_counts(puzzles.size(), page_count);
    std::vector<PdfPuzzleTexts> texts;
    texts.reserve(counts.puzzles);
    for (std::size_t i = 0; i < counts.puzzles; ++i) {
        auto read = pdf_puzzle_texts(puzzles[i], i + 1, translations, language);
        if (auto* reason = std::get_if<std::string>(&read))
            return ExportFailure{fmt::format("puzzle {}: {}", valid_utf8(puzzles[i].puzzle_id), *reason)};
        texts.push_back(std::move(std::get<PdfPuzzleTexts>(read)));
    }

    PdfDocument document;
    // /Length1 records the font's uncompressed size, which stays right after compress changes the
    // stream, because only /Length follows the stored form.
    const auto font_file = document.add({fmt::format("/Length1 {}", font_bytes.size()), std::string(font_bytes)});
    const auto descriptor = document.add(
        {fmt::format("/Type /FontDescriptor /FontName /Chess#20Alpha /FontFile2 {} 0 R /FontBBox [0 0 1024 1024] "
                     "/Flags 33",
                     font_file),
         std::nullopt});
    const auto encoding = document.add({"/Type /Encoding /BaseEncoding /WinAnsiEncoding", std::nullopt});
    std::string widths;
    for (int i = 0; i < 256; ++i) widths += i == 0 ? "1024" : " 1024";
    const auto diagram_font =
        document.add({fmt::format("/Type /Font /Subtype /TrueType /BaseFont /Chess#20Alpha /FirstChar 32 /LastChar 255 "
                                  "/Widths [{}] /FontDescriptor {} 0 R /Encoding {} 0 R",
                                  widths, descriptor, encoding),
                      std::nullopt});
    // The page tree's number is reserved now because every page must name it as /Parent before the
    // tree can list the pages.
    const auto page_tree = document.reserve();
    // Captions are written in Windows-1252, so the font is told so.
    const auto caption_font =
        document.add({"/Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding", std::nullopt});
    const auto resources = document.add(
        {fmt::format("/Font <</Chess#20Alpha {} 0 R /Regular {} 0 R>>", diagram_font, caption_font), std::nullopt});

    std::vector<std::uint32_t> pages;
    // Each page adds two objects: its content stream first, then the page that refers to it.
    const auto add_page = [&](std::string operations) {
        const auto content = document.add({"", std::move(operations)});
        pages.push_back(document.add(
            {fmt::format("/Type /Page /Parent {} 0 R /Contents {} 0 R", page_tree, content), std::nullopt}));
    };

    // There are six diagram positions, two columns by three rows, measured from the bottom-left of
    // the page. The caption is placed 30 units above each position.
    constexpr int slots[6][2] = {{75, 750}, {325, 750}, {75, 500}, {325, 500}, {75, 250}, {325, 250}};
    std::size_t next = 0;
    for (std::uint64_t page = 0; page < counts.diagram_pages; ++page) {
        std::string operations;
        for (const auto& slot : slots) {
            // The last diagram page may hold fewer than six puzzles.
            if (next >= texts.size()) break;
            const PdfPuzzleTexts& puzzle = texts[next++];
            operations += text_operations(10, slot[0], slot[1] + 30, win_ansi_text(puzzle.caption));
            operations += diagram_operations(slot[0], slot[1], puzzle.rows);
        }
        add_page(std::move(operations));
    }

    std::string operations;
    int y = 800;
    // Solution lines are 18 units apart starting at y 800. After a line is written at 35 or below,
    // the page is closed and the next one starts at 800. That gives 44 lines per page: y = 800 -
    // 18k for k = 0 to 43, the last at 26.
    for (const PdfPuzzleTexts& puzzle : texts) {
        operations += text_operations(12, 75, y, win_ansi_text(puzzle.solution));
        if (y > 35) {
            y -= 18;
        } else {
            add_page(std::exchange(operations, {}));
            y = 800;
        }
    }
    // The remaining solution lines always go on one final page.
    add_page(std::move(operations));

    std::string kids;
    for (const auto page : pages) kids += fmt::format("{}{} 0 R", kids.empty() ? "" : " ", page);
    // The tree is stored once all page numbers are known. Pages take the resources and media box
    // given here through the PDF's inheritance from their parent.
    document.store(page_tree,
                   {fmt::format("/Type /Pages /Count {} /Kids [{}] /Resources {} 0 R /MediaBox [0 0 600 850]",
                                pages.size(), kids, resources),
                    std::nullopt});
    const auto catalog = document.add({fmt::format("/Type /Catalog /Pages {} 0 R", page_tree), std::nullopt});
    // Compression runs before save, so the lengths and offsets save writes describe the stored
    // bytes.
    document.compress();
    return document.save(catalog);
}

}  // namespace corvane
