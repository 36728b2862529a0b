/*
 * Makes a unique folder under the system temporary directory with home and work subfolders, points
 * HOME and the working directory at them, and on destruction restores both, then deletes the
 * folder.
 */
#pragma once
// Runs a test with HOME and the working directory in a fresh temporary folder,
// so nothing a test writes reaches the developer's own files.

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace corvane::testing {

class TempHome {
public:
    TempHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable string.
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(root_ / "work");
        old_cwd_ = std::filesystem::current_path();
        // Remembers whether HOME was set at all, so the destructor can unset it instead of leaving
        // it empty.
        if (const char* home = std::getenv("HOME")) old_home_ = home, had_home_ = true;
        setenv("HOME", home().c_str(), 1);
        std::filesystem::current_path(work());
    }
    ~TempHome() {
        std::filesystem::current_path(old_cwd_);
        if (had_home_)
            setenv("HOME", old_home_.c_str(), 1);
        else
            unsetenv("HOME");
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    [[nodiscard]] std::filesystem::path home() const { return root_ / "home"; }
    [[nodiscard]] std::filesystem::path work() const { return root_ / "work"; }

private:
    std::filesystem::path root_;
    std::filesystem::path old_cwd_;
    std::string old_home_;
    bool had_home_ = false;
};

}  // namespace corvane::testing
