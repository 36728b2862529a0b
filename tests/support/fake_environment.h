#pragma once
// An environment the test controls: which files exist, the saved settings,
// the time and the random picks (taken in turn from a list, then 0).

#include <deque>
#include <map>
#include <set>
#include <string>

#include "core/environment.h"
#include "io/openings/book_file.h"
#include "openings/book_reader.h"

namespace corvane::testing {

class FakeEnvironment final : public Environment {
public:
    [[nodiscard]] bool is_regular_file(const std::string& path) const override { return files.count(path) > 0; }
    [[nodiscard]] bool exists(const std::string& path) const override {
        return files.count(path) > 0 || folders.count(path) > 0;
    }
    [[nodiscard]] bool is_executable_file(const std::string& path) const override {
        return files.count(path) > 0 && executables.count(path) > 0;
    }
    [[nodiscard]] TessarollConfig saved_settings() const override { return saved; }
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return clock; }
    [[nodiscard]] std::size_t random_index(std::size_t count) override {
        if (picks.empty() || count == 0) return 0;
        const std::size_t pick = picks.front();
        picks.pop_front();
        return pick < count ? pick : count - 1;
    }
    [[nodiscard]] bool is_favorite(const std::string& puzzle_id) const override {
        return favorites.count(puzzle_id) > 0;
    }
    // Books are real files the test writes (listed in `files` to exist).
    [[nodiscard]] std::vector<BookCandidate> book_candidates(const std::string& path,
                                                             std::uint64_t key) const override {
        return read_book_candidates(path, key);
    }

    [[nodiscard]] std::optional<std::string> read_file(const std::string& path) const override {
        const auto found = texts.find(path);
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    [[nodiscard]] std::string data_file_path(const std::string& name) const override {
        return data_folder + "/" + name;
    }

    std::set<std::string> files;
    std::set<std::string> folders;
    std::set<std::string> executables;  // of `files`, those that may be run
    TessarollConfig saved = TessarollConfig::defaults();
    std::chrono::system_clock::time_point clock{};
    std::deque<std::size_t> picks;
    std::set<std::string> favorites;
    std::map<std::string, std::string> texts;  // what read_file finds
    std::string data_folder = "/home/ann/.local/share/Corvane";
};

}  // namespace corvane::testing
