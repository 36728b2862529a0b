/*
 * Keeps one process-wide finder pointer in an atomic, so installing it and looking up paths may
 * happen on different threads; a later install replaces the earlier one.
 */
#include "settings/data_file_place.h"

#include <atomic>

namespace corvane {

namespace {

std::atomic<DataFileFinder>& finder() {
    static std::atomic<DataFileFinder> value{nullptr};
    return value;
}

}  // namespace

void set_data_file_finder(DataFileFinder finder_function) { finder().store(finder_function); }

std::filesystem::path data_file_place(std::string_view file_name) {
    if (const DataFileFinder find = finder().load()) return find(file_name);
    return std::filesystem::path(file_name);
}

}  // namespace corvane
