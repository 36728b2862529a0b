/*
 * Lists the files of a folder whose extension is "bin" as labels of stem and size. The size is
 * shown in KB up to 1 MiB, in GB above 1 GiB and in MB in between, always with two decimals.
 */
#include "io/openings/book_files.h"

#include <cctype>

#include "text/number_format.h"

namespace corvane {

std::string book_size_text(std::uint64_t bytes) {
    const double d = static_cast<double>(bytes);
    // Exactly 1048576 bytes is still shown in KB, as "1024.00 KB".
    if (bytes <= 1048576ull) return format_fixed(d / 1024.0, 2) + " KB";
    if (bytes > 1073741824ull) return format_fixed(d / (1024.0 * 1024.0 * 1024.0), 2) + " GB";
    return format_fixed(d / (1024.0 * 1024.0), 2) + " MB";
}

std::vector<std::string> list_bin_books(const std::filesystem::path& folder) {
    std::vector<std::string> labels;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return labels;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const auto dot = name.rfind('.');
        // The extension must be exactly three letters after the last dot, so "x.bin" passes and
        // "x.bins" does not.
        if (dot == std::string::npos || name.size() - dot - 1 != 3) continue;
        std::string extension = name.substr(dot + 1);
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != "bin") continue;
        std::error_code size_error;
        const auto size = std::filesystem::file_size(entry.path(), size_error);
        // A folder named like a book gives a size error and is left out.
        if (size_error) continue;
        labels.push_back(name.substr(0, dot) + " (" + book_size_text(size) + ")");
    }
    return labels;
}

}  // namespace corvane
