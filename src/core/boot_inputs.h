#pragma once
// Everything start-up reads before the state is built: the settings, the files
// of the data folder, the books, the first translations. The runtime reads
// them (effects/boot_reading.h); App::boot only computes.

#include <optional>
#include <string>
#include <vector>

#include "core/notice.h"
#include "games/player_ids.h"
#include "openings/lichess_book.h"
#include "settings/tessaroll_config.h"
#include "settings/translations.h"
#include "window/toolbar_geometry.h"

namespace corvane {

struct BootInputs {
    TessarollConfig settings;        // the process-wide settings value
    TessarollConfig saved_settings;  // a fresh read, the settings page's applied copy
    bool puzzle_db_exists = false;
    bool engine_file_found = false;  // the saved engine path names a file
    bool explorer_cache_to_load = false;  // megadatabase.json is read in the background after the window opens
    std::vector<std::string> book_files;
    // Where the books' "bin/<name>.bin" lie: the data folder, then the resources.
    std::vector<std::string> book_folders;
    std::string data_folder;  // empty when there is none
    Translations translations;  // English and the configured language
    PlayerIds player_ids;
    ToolbarGeometry toolbar_geometry;
    Notice settings_notice;  // why the settings file was not used, if it wasn't
    std::string data_folder_notice;     // why there is no data folder, if there is none
};

}  // namespace corvane
