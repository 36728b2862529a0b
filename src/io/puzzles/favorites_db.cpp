#include "io/puzzles/favorites_db.h"

#include "io/text/fd_write.h"
#include "io/text/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace corvane {

namespace {

// Another connection may hold the lock for a moment (a search on a worker
// while the toggle writes); waiting a little beats failing at once.
constexpr int busy_timeout_ms = 2000;

// The seed's schema, for a data folder that could not get the seed.
constexpr const char* create_favs_sql =
    "CREATE TABLE IF NOT EXISTS favs ("
    "puzzle_id TEXT PRIMARY KEY NOT NULL, fen TEXT, moves TEXT, rating INTEGER, rd INTEGER, popularity INTEGER, "
    "nb_plays INTEGER, themes TEXT, game_url TEXT, opening_tags TEXT)";

struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return Statement(statement);
}

bool bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// The user's terms for a failure of the database library.
FavoritesProblem problem_of(int code) {
    switch (code & 0xff) {  // the primary code: the extended ones only add detail
    case SQLITE_NOTADB: return FavoritesProblem::NotADatabase;
    case SQLITE_CORRUPT: return FavoritesProblem::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM: return FavoritesProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FavoritesProblem::InUse;
    case SQLITE_FULL: return FavoritesProblem::DiskFull;
    case SQLITE_CANTOPEN: return FavoritesProblem::CannotOpen;
    default: return FavoritesProblem::Other;
    }
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// 1 when the row is there, 0 when not, -1 when the look-up failed.
int lookup(sqlite3* db, std::string_view puzzle_id) {
    Statement statement = prepare(db, "SELECT puzzle_id FROM favs WHERE puzzle_id = ?1 LIMIT 1");
    if (!statement || !bind_text(statement.get(), 1, puzzle_id)) return -1;
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_ROW) return 1;
    if (step == SQLITE_DONE) return 0;
    return -1;
}

bool remove_row(sqlite3* db, std::string_view puzzle_id) {
    Statement statement = prepare(db, "DELETE FROM favs WHERE puzzle_id = ?1");
    return statement && bind_text(statement.get(), 1, puzzle_id) && sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool insert_row(sqlite3* db, const Puzzle& puzzle) {
    Statement statement = prepare(db,
                                  "INSERT INTO favs (puzzle_id, fen, moves, rating, rd, popularity, nb_plays, themes, "
                                  "game_url, opening_tags) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    if (!statement) return false;
    sqlite3_stmt* s = statement.get();
    const bool bound = bind_text(s, 1, puzzle.puzzle_id) && bind_text(s, 2, puzzle.fen) &&
                       bind_text(s, 3, puzzle.moves) && sqlite3_bind_int(s, 4, puzzle.rating) == SQLITE_OK &&
                       sqlite3_bind_int(s, 5, puzzle.rd) == SQLITE_OK &&
                       sqlite3_bind_int(s, 6, puzzle.popularity) == SQLITE_OK &&
                       sqlite3_bind_int(s, 7, puzzle.nb_plays) == SQLITE_OK && bind_text(s, 8, puzzle.themes) &&
                       bind_text(s, 9, puzzle.game_url) && bind_text(s, 10, puzzle.opening_tags);
    return bound && sqlite3_step(s) == SQLITE_DONE;
}

// Copies the seed to a temporary name beside `database`, syncs it and only then gives it the final name, so a
// full disk or a crash never leaves a cut database that would count as seeded for good. The temporary name is
// fixed, so a copy that was killed leaves at most that one file, which the next copy reuses. The final name is
// given without replacing: when another connection seeded the file meanwhile (and may have written to it), that
// file stays. The system's reason on failure; nothing is left behind then.
std::optional<std::string> copy_seed(const std::filesystem::path& seed, const std::filesystem::path& database) {
    const int in = ::open(seed.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return std::string(std::strerror(errno));
    const std::string temporary = database.string() + ".seed";
    const int out = open_locked(temporary, 0644);
    if (out < 0 || ::ftruncate(out, 0) != 0) {
        const int error = errno;
        ::close(in);
        if (out >= 0) {
            ::unlink(temporary.c_str());
            ::close(out);
        }
        return std::string(std::strerror(error));
    }
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        if (!write_all(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
            error = errno != 0 ? errno : EIO;
            break;
        }
    }
    ::close(in);
    if (error == 0 && ::fchmod(out, 0644) != 0) error = errno;
    if (error == 0 && ::fsync(out) != 0) error = errno;
    // The name moves in one step, so a crash cannot leave the copy under both names.
    bool moved = false;
    if (error == 0) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, database.c_str(), RENAME_NOREPLACE) == 0)
            moved = true;
        else if (errno != EEXIST && ::link(temporary.c_str(), database.c_str()) != 0 && errno != EEXIST)
            error = errno;  // a file system that cannot refuse to replace gets the link
    }
    // Once moved, the name may already be the next copier's file.
    if (!moved) ::unlink(temporary.c_str());
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) return std::string(std::strerror(error));
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace

FavoritesConnection open_favorites_db(const std::filesystem::path& database, const std::filesystem::path& seed) {
    FavoritesConnection connection;
    if (database.empty()) {
        connection.error = "Error connecting to database: no data folder";
        connection.problem = FavoritesProblem::CannotOpen;
        return connection;
    }
    std::error_code error;
    // Without a seed the open below makes an empty database; a seed that could not be copied is a failure, as
    // an empty database in its place would never be seeded again.
    if (!std::filesystem::exists(database, error) && std::filesystem::exists(seed, error)) {
        if (auto failure = copy_seed(seed, database)) {
            connection.error =
                "Error connecting to database: could not copy " + seed.filename().string() + ": " + *failure;
            return connection;
        }
    }
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    connection.db.reset(db);  // closed even when the open failed
    if (opened != SQLITE_OK) {
        connection.error = std::string("Error connecting to database: ") +
                           (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened));
        connection.problem = problem_of(db != nullptr ? sqlite3_errcode(db) : opened);
        connection.db.reset();
        return connection;
    }
    sqlite3_busy_timeout(db, busy_timeout_ms);
    // Harmless on the seed's table; a read-only file keeps whatever it has.
    (void)exec(db, create_favs_sql);
    return connection;
}

bool is_favorite(const std::filesystem::path& database, std::string_view puzzle_id, const std::filesystem::path& seed) {
    const FavoritesConnection connection = open_favorites_db(database, seed);
    return connection.db && lookup(connection.db.get(), puzzle_id) == 1;
}

FavoriteIdsRead read_favorite_ids(const std::filesystem::path& database, const std::filesystem::path& seed) {
    FavoriteIdsRead read;
    const FavoritesConnection connection = open_favorites_db(database, seed);
    if (!connection.db) {
        read.error = connection.error;
        return read;
    }
    const Statement statement = prepare(connection.db.get(), "SELECT puzzle_id FROM favs");
    if (!statement) {
        read.error = std::string("Error reading favorites: ") + sqlite3_errmsg(connection.db.get());
        return read;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        if (text != nullptr)
            read.ids.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
    }
    if (step != SQLITE_DONE) {
        read.error = std::string("Error reading favorites: ") + sqlite3_errmsg(connection.db.get());
        read.ids.clear();
    }
    return read;
}

FavoriteToggle toggle_favorite(const std::filesystem::path& database, const Puzzle& puzzle,
                               const std::filesystem::path& seed) {
    const FavoritesConnection connection = open_favorites_db(database, seed);
    if (!connection.db) return {false, connection.error, connection.problem};
    sqlite3* db = connection.db.get();
    // The reason is read where a step failed: a later step (the rollback)
    // would put its own in its place.
    const auto failed = [db](const char* what) {
        return FavoriteToggle{false, std::string(what) + ": " + sqlite3_errmsg(db), problem_of(sqlite3_errcode(db))};
    };
    // IMMEDIATE takes the write lock before the look-up, so the look-up and the
    // change are one step for every other connection.
    const bool in_transaction = exec(db, "BEGIN IMMEDIATE");
    const int present = lookup(db, puzzle.puzzle_id);
    FavoriteToggle result;
    if (present == 1) {
        if (remove_row(db, puzzle.puzzle_id)) {
            result.favorite = false;
        } else {
            result = failed("Error removing favorite");
        }
    } else if (insert_row(db, puzzle)) {
        result.favorite = true;
    } else {
        result = failed("Error saving new favorite");
    }
    if (in_transaction) {
        if (result.error) {
            (void)exec(db, "ROLLBACK");
        } else if (!exec(db, "COMMIT")) {
            result = failed(present == 1 ? "Error removing favorite" : "Error saving new favorite");
            (void)exec(db, "ROLLBACK");
        }
    }
    return result;
}

}  // namespace corvane
