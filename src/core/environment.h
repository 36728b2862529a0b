#pragma once
// What the update step may learn from the world while it handles a message:
// whether a file is there, the saved settings, the time, a random pick. The
// program passes the real environment; tests pass a fake they control, so no
// handler needs a home directory, a clock or luck.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "openings/book_candidate.h"
#include "settings/tessaroll_config.h"

namespace corvane {

class Environment {
public:
    virtual ~Environment() = default;

    // True when `path` names an existing regular file (symbolic links followed).
    [[nodiscard]] virtual bool is_regular_file(const std::string& path) const = 0;
    // True when something exists at `path`.
    [[nodiscard]] virtual bool exists(const std::string& path) const = 0;
    // True when `path` names an existing regular file the user may execute.
    // An environment that cannot tell says no.
    [[nodiscard]] virtual bool is_executable_file(const std::string& /*path*/) const { return false; }
    // A fresh read of settings.json, as every load-change-write starts.
    [[nodiscard]] virtual TessarollConfig saved_settings() const = 0;
    [[nodiscard]] virtual std::chrono::system_clock::time_point now() const = 0;
    // A uniform pick in [0, count); 0 when count is 0.
    [[nodiscard]] virtual std::size_t random_index(std::size_t count) = 0;
    // Whether the favourites database holds this puzzle; false when it cannot tell.
    [[nodiscard]] virtual bool is_favorite(const std::string& /*puzzle_id*/) const { return false; }
    // The moves the Polyglot book at `path` holds for the position `key`, best
    // first; none when the book cannot be read.
    [[nodiscard]] virtual std::vector<BookCandidate> book_candidates(const std::string& /*path*/,
                                                                     std::uint64_t /*key*/) const {
        return {};
    }

    // The whole file as text; nothing when it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> read_file(const std::string& /*path*/) const {
        return std::nullopt;
    }

    // Where the data folder keeps the file `name`; the name alone when the
    // environment has no data folder.
    [[nodiscard]] virtual std::string data_file_path(const std::string& name) const { return name; }
};

// An environment with nothing in it: no files, default settings, the epoch,
// always the first choice. What a state built without the program sees.
class EmptyEnvironment final : public Environment {
public:
    [[nodiscard]] bool is_regular_file(const std::string&) const override { return false; }
    [[nodiscard]] bool exists(const std::string&) const override { return false; }
    [[nodiscard]] TessarollConfig saved_settings() const override { return TessarollConfig::defaults(); }
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return {}; }
    [[nodiscard]] std::size_t random_index(std::size_t) override { return 0; }
};

// True when `path`, trimmed of white space, names an existing regular file:
// the one test of "the engine file is there".
[[nodiscard]] bool engine_file_present(const Environment& environment, const std::string& path);

// The path as the engine is started with it: trimmed of white space.
[[nodiscard]] std::string trimmed_engine_path(const std::string& path);

}  // namespace corvane
