// FEN reader: any text either fails with a reason or gives a position whose
// written FEN reads back to the same position and is written the same again.

#include "chess/fen.h"
#include "fuzz_support.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = chess::parse_fen(fuzz::as_text(data, size));
    if (!read) {
        fuzz::require(!read.error().empty(), "a refused FEN has a reason");
        return 0;
    }
    const std::string written = chess::to_fen(*read);
    const auto again = chess::parse_fen(written);
    fuzz::require(again.ok(), "a written FEN reads");
    fuzz::require(*again == *read, "a written FEN reads back to its position");
    fuzz::require(chess::to_fen(*again) == written, "a FEN read back is written the same");
    return 0;
}
