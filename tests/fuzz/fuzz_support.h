#pragma once
// What the fuzz targets share: a broken property stops the run (libFuzzer
// keeps the input), scratch files, and the time check of the readers that
// were once quadratic.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace corvane::fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input up to the first line feed, and the rest after it.
inline std::pair<std::string_view, std::string_view> split_first_line(std::string_view text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), text.substr(end + 1)};
}

// A folder of this process's own under the temporary folder, made once and
// removed when the process ends normally; several fuzzers may run side by side.
inline const std::filesystem::path& scratch_folder() {
    // Never destroyed, so the removal at exit still has it.
    static const std::filesystem::path* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("corvane-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_folder(), ignored);
        });
        return path;
    }();
    return *folder;
}

// Writes `bytes` to the named file in the scratch folder and returns its path.
inline std::filesystem::path scratch_file(std::string_view name, std::string_view bytes) {
    auto path = scratch_folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) fail("cannot write a scratch file");
    return path;
}

// Points HOME at the scratch folder, so the program's data folder (and every
// file it writes there) is this process's own; once per process.
inline void use_scratch_home() {
    static const bool done = [] { return ::setenv("HOME", scratch_folder().c_str(), 1) == 0; }();
    require(done, "cannot set HOME");
}

// CPU time of the calling thread: other work on the machine does not count.
inline double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The faster of two runs, which keeps a stray interruption out of it.
template <class Run>
double best_time(Run&& run) {
    double best = 1e30;
    for (int i = 0; i < 2; ++i) {
        const double started = thread_seconds();
        run();
        best = std::min(best, thread_seconds() - started);
    }
    return best;
}

// Inputs below this size say nothing about growth; the check costs a few
// hundred kilobytes of reading, so it runs for one in eight larger inputs,
// chosen by their bytes so that a kept input repeats its check.
inline constexpr std::size_t linear_check_min_size = 512;

inline bool wants_linear_check(std::string_view input) {
    if (input.size() < linear_check_min_size) return false;
    std::uint32_t hash = 2166136261u;
    for (const char c : input) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash % 8 == 0;
}

// How big the smaller of the two timed inputs is made: large enough that a
// quadratic term shows over the clock's grain.
inline constexpr std::size_t linear_check_size = 128 * 1024;

// `input` repeated until it holds at least `size` bytes.
inline std::string repeated_to(std::string_view input, std::size_t size) {
    std::string out;
    if (input.empty()) return out;
    while (out.size() < size) out += input;
    return out;
}

// Fails when reading `doubled` (twice `single`'s content) takes more than
// three times as long as reading `single`, three times over: a quadratic
// reader takes four times as long every time, while a busy machine or a
// cache that stops fitting makes one measurement look bad, seldom three. A
// millisecond of slack covers the clock's grain on inputs read in no time.
template <class Read>
void require_linear(const std::string& single, const std::string& doubled, Read&& read, const char* what) {
    double one = 0;
    double two = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        one = best_time([&] { read(single); });
        two = best_time([&] { read(doubled); });
        if (two <= 3 * one + 1e-3) return;
    }
    std::fprintf(stderr, "%zu bytes took %.4f s, %zu bytes %.4f s\n", single.size(), one, doubled.size(), two);
    fail(what);
}

}  // namespace corvane::fuzz
