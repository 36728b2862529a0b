#pragma once
// The per-user data folder where Corvane keeps its own files.

#include <filesystem>
#include <string_view>

namespace corvane {

// Returns the path of `file_name` inside the data folder, creating the folder
// when it is missing (failures ignored). Without a home directory the file
// lives in the working directory and nothing is created. Safe on any thread.
[[nodiscard]] std::filesystem::path app_data_path(std::string_view file_name);

// The user's home directory: HOME when set and not empty, else the password
// database entry; empty when neither gives one.
[[nodiscard]] std::filesystem::path home_directory();

}  // namespace corvane
