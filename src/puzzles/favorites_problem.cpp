/*
 * Builds the user's message for a FavoritesProblem by picking one translation key for each problem
 * and filling it through tr_with.
 */
#include "puzzles/favorites_problem.h"

#include "puzzles/translated_text.h"

namespace corvane {

std::string favorites_problem_text(const Translations& translations, Language language, FavoritesProblem problem,
                                   const std::string& file, const std::string& detail) {
    // Other, and any value outside the enum, keeps this generic key. Both placeholders are passed
    // for every key, so the translated text decides whether the file or the detail appears.
    const char* key = "favorites_other";
    switch (problem) {
    case FavoritesProblem::NotADatabase: key = "favorites_not_a_database"; break;
    case FavoritesProblem::Damaged: key = "favorites_damaged"; break;
    case FavoritesProblem::ReadOnly: key = "favorites_read_only"; break;
    case FavoritesProblem::InUse: key = "favorites_in_use"; break;
    case FavoritesProblem::DiskFull: key = "favorites_disk_full"; break;
    case FavoritesProblem::CannotOpen: key = "favorites_cannot_open"; break;
    case FavoritesProblem::Other: break;
    }
    return tr_with(translations, language, key, {{"file", file}, {"detail", detail}});
}

}  // namespace corvane
