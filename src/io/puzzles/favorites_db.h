#pragma once
// The favourites database qiv.db in the data folder: one connection per
// operation, seeded from the working directory's copy on first use.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "puzzles/favorites_problem.h"
#include "puzzles/puzzle.h"

namespace corvane {

// The seed database the program ships in its working directory.
inline constexpr std::string_view kFavoritesSeedName = "qiv.db";

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteClose>;

struct FavoritesConnection {
    SqliteConnection db;
    std::string error;  // "Error connecting to database: ..." when `db` is null
    FavoritesProblem problem = FavoritesProblem::Other;  // what `error` means, for the user
};

// Opens `database` read-write, first copying `seed` there when no file is
// there yet: to a temporary name in the same folder, synced, then renamed, so
// a copy cut short (a full disk) fails with its reason and leaves no file, and
// the next open tries again. A database without the favs table (no seed to
// copy) gets an empty one, so a missing seed means no favourites, not a
// broken file.
[[nodiscard]] FavoritesConnection open_favorites_db(const std::filesystem::path& database,
                                                    const std::filesystem::path& seed = kFavoritesSeedName);

// True when favs holds a row with this id; false when it does not or anything fails.
[[nodiscard]] bool is_favorite(const std::filesystem::path& database, std::string_view puzzle_id,
                               const std::filesystem::path& seed = kFavoritesSeedName);

struct FavoriteIdsRead {
    std::set<std::string> ids;
    std::optional<std::string> error;  // why the database could not be read; `ids` is then empty
};

// The ids of every puzzle in favs, read in one query (the seed copied first
// as for any open).
[[nodiscard]] FavoriteIdsRead read_favorite_ids(const std::filesystem::path& database,
                                                const std::filesystem::path& seed = kFavoritesSeedName);

struct FavoriteToggle {
    bool favorite = false;             // whether the puzzle is a favourite afterwards (without an error)
    std::optional<std::string> error;  // the failure, with the database's reason; nothing was changed
    FavoritesProblem problem = FavoritesProblem::Other;  // what `error` means, for the user
    friend bool operator==(const FavoriteToggle&, const FavoriteToggle&) = default;
};

// Removes the puzzle from favs when it is there, else adds it with its ten
// fields; one transaction, so two toggles at once still add and remove.
[[nodiscard]] FavoriteToggle toggle_favorite(const std::filesystem::path& database, const Puzzle& puzzle,
                                             const std::filesystem::path& seed = kFavoritesSeedName);

}  // namespace corvane
