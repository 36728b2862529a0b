#pragma once
// Why the favourites database could not be used, as the user is told it: in
// their language and in the terms of the file, not of the database library.

#include <cstdint>
#include <string>

#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

enum class FavoritesProblem : std::uint8_t {
    NotADatabase,  // the file holds something else
    Damaged,       // a database whose contents are broken
    ReadOnly,      // the file or its folder may not be written
    InUse,         // another program holds it locked
    DiskFull,
    CannotOpen,  // the file or its folder cannot be reached
    Other,       // anything else: the library's own words in the detail
};

// "…/qiv.db is not a database." and the like, in `language`; `detail` is
// shown only for Other.
[[nodiscard]] std::string favorites_problem_text(const Translations& translations, Language language,
                                                 FavoritesProblem problem, const std::string& file,
                                                 const std::string& detail);

}  // namespace corvane
