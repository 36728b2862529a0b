#pragma once
// The per-user data folder where Corvane keeps its own files, and the folder
// of the read-only resources it ships with (translations, piece sets, sounds,
// the diagram font, the seed favourites database).

#include <filesystem>
#include <optional>
#include <string_view>

namespace corvane {

// The per-user data folder, "<home>/.local/share/Corvane"; none without a
// home directory. Computes only: nothing is created. Safe on any thread.
[[nodiscard]] std::optional<std::filesystem::path> data_folder_path();

// The path of `file_name` inside the data folder; computes only. Without a
// data folder the path is empty, which no read finds and no write accepts,
// so nothing ever lands in the working directory. Safe on any thread.
[[nodiscard]] std::filesystem::path app_data_path(std::string_view file_name);

// Creates the data folder when it is missing; why it is not there otherwise
// (no home directory, or the system's reason).
[[nodiscard]] std::optional<std::string> create_data_folder();

// The user's home directory: HOME when set and not empty, else the password
// database entry; empty when neither gives one.
[[nodiscard]] std::filesystem::path home_directory();

// The folder of the running program's executable; empty when the system does
// not say.
[[nodiscard]] std::filesystem::path executable_folder();

// Where the resources of a program whose executable lies in `folder` are: that
// folder itself when it holds them (the build tree's run folder), else the
// installed "<prefix>/share/corvane" beside "<prefix>/bin". Never the working
// directory, which is wherever the program was started from.
[[nodiscard]] std::optional<std::filesystem::path> find_resource_folder(const std::filesystem::path& folder);

// The program's resource folder, set once at start before any thread reads it.
void set_resource_folder(std::filesystem::path folder);

// `relative` inside the resource folder; as given while none is set (tests
// that bring their own resources) and for an absolute path.
[[nodiscard]] std::filesystem::path resource_path(const std::filesystem::path& relative);

}  // namespace corvane
