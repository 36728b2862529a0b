#include "effects/system_environment.h"

#include <unistd.h>

#include <filesystem>

#include "io/openings/book_file.h"
#include "io/puzzles/favorites_db.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "io/text/text_file.h"
#include "openings/book_reader.h"

namespace corvane {

bool SystemEnvironment::is_regular_file(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SystemEnvironment::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool SystemEnvironment::is_executable_file(const std::string& path) const {
    return is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

TessarollConfig SystemEnvironment::saved_settings() const { return TessarollConfig::load(); }

std::optional<std::string> SystemEnvironment::read_file(const std::string& path) const { return read_text_file(path); }

std::chrono::system_clock::time_point SystemEnvironment::now() const { return std::chrono::system_clock::now(); }

std::size_t SystemEnvironment::random_index(std::size_t count) {
    if (count == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator_);
}

bool SystemEnvironment::is_favorite(const std::string& puzzle_id) const {
    return corvane::is_favorite(app_data_path("qiv.db"), puzzle_id, resource_path(kFavoritesSeedName));
}

std::vector<BookCandidate> SystemEnvironment::book_candidates(const std::string& path, std::uint64_t key) const {
    return read_book_candidates(path, key);
}

std::string SystemEnvironment::data_file_path(const std::string& name) const { return app_data_path(name).string(); }

}  // namespace corvane
