#pragma once
// Where a file of the data folder lies, for the record of defaults (it names
// the puzzle file there). Finding the folder reads the environment, so the
// program's file side does it (`app_data_path`) and only installs its finder
// here.

#include <filesystem>
#include <string_view>

namespace corvane {

using DataFileFinder = std::filesystem::path (*)(std::string_view file_name);

// Installs the finder; safe on any thread.
void set_data_file_finder(DataFileFinder finder);

// `file_name` in the data folder as the installed finder gives it; the name
// alone while none is installed.
[[nodiscard]] std::filesystem::path data_file_place(std::string_view file_name);

}  // namespace corvane
