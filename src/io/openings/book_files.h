#pragma once
// The Polyglot books lying in a folder "bin" (of the data folder, or of the resources).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

// "500.00 KB", "1.50 MB", "2.00 GB": the size text of a book label.
[[nodiscard]] std::string book_size_text(std::uint64_t bytes);

// Labels "stem (size)" of the files in `folder` whose extension is "bin" in
// any letter case, in directory order; a missing folder gives none.
[[nodiscard]] std::vector<std::string> list_bin_books(const std::filesystem::path& folder);

}  // namespace corvane
