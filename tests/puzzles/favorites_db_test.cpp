// The favourites database on a real SQLite file: the seed copy, the toggle,
// the membership test and the four search conditions.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "io/puzzles/favorites_db.h"
#include "io/puzzles/favorites_query.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Builds a puzzle with a fixed FEN, move line, rd and nb_plays, so each test varies only the id,
// rating, popularity, themes, game URL and opening tags. These are the fields the search
// conditions and the round-trip check look at.
Puzzle make_puzzle(std::string id, std::int32_t rating, std::int32_t popularity, std::string themes, std::string url,
                   std::string openings) {
    Puzzle p;
    p.puzzle_id = std::move(id);
    p.fen = "r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8";
    p.moves = "e6e5 d4c6 b7c6 d1d6";
    p.rating = rating;
    p.rd = 80;
    p.popularity = popularity;
    p.nb_plays = 1203;
    p.themes = std::move(themes);
    p.game_url = std::move(url);
    p.opening_tags = std::move(openings);
    return p;
}

// A seed like the shipped one, marked so a test can tell it was copied.
void make_seed(const fs::path& file) {
    // Writes a ten-column favs table and sets user_version to 42, a value a fresh file would not
    // carry. An ASSERT_EQ failing here returns only from this helper, and the calling test carries
    // on. The tests put the seed in the work folder, while the favourites path sits under the home
    // folder, where the copy must appear.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA user_version = 42; CREATE TABLE favs (puzzle_id TEXT PRIMARY KEY NOT NULL, fen "
                           "TEXT, moves TEXT, rating INTEGER, rd INTEGER, popularity INTEGER, nb_plays INTEGER, "
                           "themes TEXT, game_url TEXT, opening_tags TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Opens the file and reads its user_version; none of the return codes are checked. It is called
// only after the favourites code has already made or copied the file. sqlite3_open would otherwise
// create an empty database, which reads as 0.
int user_version(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return version;
}

// Keeps the ids in the order the search returned them; SearchConditions sorts them before
// comparing, so order is not part of what is tested.
std::vector<std::string> ids(const FavoritesSearchResult& result) {
    std::vector<std::string> out;
    for (const auto& p : result.puzzles) out.push_back(p.puzzle_id);
    return out;
}

// Members are initialised in declaration order, so home must stay above database, whose
// initialiser calls home.home(). The database file does not exist when a test starts.
class FavoritesDbTest : public ::testing::Test {
protected:
    testing::TempHome home;
    fs::path database = home.home() / "qiv.db";
};

// The membership test alone triggers the seed copy: user_version reads 42 straight after
// is_favorite, before any toggle.
TEST_F(FavoritesDbTest, FirstUseCopiesTheSeedAndToggleTwiceRestores) {
    make_seed(home.work() / "qiv.db");
    const Puzzle puzzle = make_puzzle("c0N1a", 1500, 95, "crushing fork", "https://lichess.org/qW3kD9tZ/black#16",
                                      "Sicilian_Defense Sicilian_Defense_Najdorf_Variation");
    EXPECT_FALSE(is_favorite(database, puzzle.puzzle_id));
    EXPECT_EQ(user_version(database), 42);  // the seed, not a fresh file

    // The first toggle adds the row and reports favourite with no error; the second toggle of the
    // same id removes it.
    EXPECT_EQ(toggle_favorite(database, puzzle), (FavoriteToggle{true, std::nullopt}));
    EXPECT_TRUE(is_favorite(database, puzzle.puzzle_id));
    // All ten fields come back as they went in.
    const auto found = search_favorites(database, SearchQuery{});
    EXPECT_EQ(found.status, FavoritesStatus::Found);
    // An empty SearchQuery matches every row, and comparing whole Puzzle values checks that all
    // ten columns round-trip unchanged.
    EXPECT_EQ(found.puzzles, std::vector<Puzzle>{puzzle});

    EXPECT_EQ(toggle_favorite(database, puzzle), (FavoriteToggle{false, std::nullopt}));
    EXPECT_FALSE(is_favorite(database, puzzle.puzzle_id));
    EXPECT_TRUE(search_favorites(database, SearchQuery{}).puzzles.empty());
}

// With no seed in the work folder, a search on the still-missing file answers Found with no rows
// rather than an error. A later toggle then has a table to insert into.
TEST_F(FavoritesDbTest, WithoutASeedTheTableIsCreatedAndFavouritesWork) {
    EXPECT_EQ(search_favorites(database, SearchQuery{}).status, FavoritesStatus::Found);
    const Puzzle puzzle = make_puzzle("a1", 1200, 50, "fork", "u", "");
    EXPECT_TRUE(toggle_favorite(database, puzzle).favorite);
    EXPECT_EQ(ids(search_favorites(database, SearchQuery{})), std::vector<std::string>{"a1"});
}

// Starring with too little room for the seed: the toggle says so and leaves no file (a cut copy would count as
// seeded for good and read as "database disk image is malformed"); with room again the seed is copied whole.
TEST_F(FavoritesDbTest, ACopyCutShortLeavesNoFileAndIsTriedAgain) {
    // The seed is padded with a 40000-byte zero blob so that it is larger than the 8 KiB write
    // limit the child sets, which guarantees the copy is cut short.
    make_seed(home.work() / "qiv.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((home.work() / "qiv.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(40000));", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Guards the premise: if the seed stayed below 16 KiB, a small enough file could copy within
    // the limit and the test would prove nothing.
    ASSERT_GT(fs::file_size(home.work() / "qiv.db"), 16384u);
    const Puzzle puzzle = make_puzzle("c0N1a", 1500, 95, "fork", "u", "");

    // The child may write at most 8 KiB per file, as on a nearly full disk.
    const pid_t child = fork();
    // fork returns -1 on failure, 0 in the child and the child's pid in the parent.
    ASSERT_GE(child, 0);
    // SIGXFSZ is ignored so that a write past RLIMIT_FSIZE fails with EFBIG, whose text is "File
    // too large", instead of killing the child. The limit is set as both soft and hard cap, and it
    // binds only the child.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // gtest expectations in the forked child would not reach the parent, so the child reports
        // through its exit code: 0 only if the toggle failed, stayed unstarred and named the copy
        // error.
        const FavoriteToggle toggled = toggle_favorite(database, puzzle);
        const bool reported = toggled.error && !toggled.favorite &&
                              toggled.error->find("could not copy qiv.db: File too large") != std::string::npos;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    // WIFEXITED is false if the child died from a signal, for example from SIGXFSZ if ignoring it
    // had not taken effect.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed copy was not reported";
    // The home folder must stay completely empty: neither a partial qiv.db nor any temporary file
    // from the copy may remain.
    EXPECT_TRUE(fs::is_empty(home.home())) << "a cut copy or its temporary file was left";

    // The parent never had the limit, so this toggle copies the whole seed; version 42 proves the
    // seed was used rather than a newly created file.
    EXPECT_EQ(toggle_favorite(database, puzzle), (FavoriteToggle{true, std::nullopt}));
    EXPECT_EQ(user_version(database), 42);
    EXPECT_TRUE(is_favorite(database, puzzle.puzzle_id));
}

TEST_F(FavoritesDbTest, AnUnopenableDatabaseAnswersFalseAndNoList) {
    // The parent folder does not exist, so SQLite cannot create the file there and every call
    // takes its failure path.
    const fs::path nowhere = home.home() / "missing-folder" / "qiv.db";
    EXPECT_FALSE(is_favorite(nowhere, "a1"));
    const auto toggled = toggle_favorite(nowhere, make_puzzle("a1", 1200, 50, "fork", "u", ""));
    ASSERT_TRUE(toggled.error.has_value());
    // rfind with position 0 can only match at the very start, so this checks that the error begins
    // with the prefix.
    EXPECT_EQ(toggled.error->rfind("Error connecting to database: ", 0), 0u) << *toggled.error;
    const auto searched = search_favorites(nowhere, SearchQuery{});
    EXPECT_EQ(searched.status, FavoritesStatus::DatabaseError);
    EXPECT_TRUE(searched.puzzles.empty());
}

TEST_F(FavoritesDbTest, SearchConditions) {
    // The rows are built to separate the opening rules. p1 and p2 carry Sicilian_Defense as a
    // whole tag. p4 has an X where the underscore is, and p6 has the lowercase tag. In p5,
    // Indian_Defense appears only inside longer names. p1 and p4 have /black in the URL.
    const std::vector<Puzzle> rows = {
        make_puzzle("p1", 1500, 90, "fork middlegame", "https://lichess.org/a/black#3",
                    "Sicilian_Defense Sicilian_Defense_Najdorf_Variation"),
        make_puzzle("p2", 1800, 10, "Fork endgame", "https://lichess.org/b#4", "Sicilian_Defense"),
        make_puzzle("p3", 2500, 95, "mateIn2", "https://lichess.org/c#5", "French_Defense"),
        make_puzzle("p4", 1000, 60, "pin", "https://lichess.org/d/black#6", "SicilianXDefense"),
        make_puzzle("p5", 1200, 50, "pin", "https://lichess.org/e#7",
                    "Kings_Indian_Defense Kings_Indian_Defense_Other"),
        make_puzzle("p6", 1200, 50, "pin", "https://lichess.org/f#8",
                    "Indian_Defense_Other_Variations sicilian_defense"),
    };
    // Each row is new, so each toggle must report favourite; ASSERT stops the test if any insert
    // fails.
    for (const auto& row : rows) ASSERT_TRUE(toggle_favorite(database, row).favorite);

    struct Case {
        const char* name;
        SearchQuery query;
        std::vector<std::string> expected;
    };
    // Starts from a default SearchQuery and applies one lambda to it. Inside the lambdas, the
    // comma operator sets two fields in a single expression statement.
    const auto q = [](auto change) {
        SearchQuery query;
        change(query);
        return query;
    };
    const Case cases[] = {
        {"everything", SearchQuery{}, {"p1", "p2", "p3", "p4", "p5", "p6"}},
        {"rating bounds included", q([](SearchQuery& s) { s.min_rating = 1500, s.max_rating = 1800; }), {"p1", "p2"}},
        {"popularity", q([](SearchQuery& s) { s.min_popularity = 60; }), {"p1", "p3", "p4"}},
        {"theme ignores ASCII case", q([](SearchQuery& s) { s.theme = PuzzleTheme::Fork; }), {"p1", "p2"}},
        // Openings follow the CSV search: whole tags, exact case, "_" only itself.
        {"family: itself and its variations, not another case or character",
         q([](SearchQuery& s) { s.opening = OpeningFilter::Sicilian; }),
         {"p1", "p2"}},
        {"family: not inside a longer name",
         q([](SearchQuery& s) { s.opening = OpeningFilter::IndianDefense; }),
         {"p6"}},
        {"variation: only itself, not its continuations",
         q([](SearchQuery& s) { s.opening = OpeningFilter::KingsIndianDefense, s.variation = "Kings_Indian_Defense"; }),
         {"p5"}},
        {"glob characters are literal",
         q([](SearchQuery& s) { s.opening = OpeningFilter::Sicilian, s.variation = "Sicilian*"; }),
         {}},
        {"variation",
         q([](SearchQuery& s) {
             // Only p1 has the full Najdorf tag; p2 has the family tag alone, so it drops out.
             s.opening = OpeningFilter::Sicilian, s.variation = "Sicilian_Defense_Najdorf_Variation";
         }),
         {"p1"}},
        {"side white: url has black",
         q([](SearchQuery& s) { s.opening = OpeningFilter::Sicilian, s.side = OpeningSide::White; }),
         {"p1"}},
        {"side black: url lacks black",
         q([](SearchQuery& s) { s.opening = OpeningFilter::Sicilian, s.side = OpeningSide::Black; }),
         {"p2"}},
        {"side without opening is ignored",
         q([](SearchQuery& s) { s.side = OpeningSide::Black; }),
         {"p1", "p2", "p3", "p4", "p5", "p6"}},
        {"limit", q([](SearchQuery& s) { s.limit = 2; }), {"p1", "p2"}},
        {"limit 0", q([](SearchQuery& s) { s.limit = 0; }), {}},
        {"limit beyond SQLite's range",
         q([](SearchQuery& s) { s.limit = ~std::uint64_t{0}; }),
         {"p1", "p2", "p3", "p4", "p5", "p6"}},
        {"quotes are data, not SQL",
         q([](SearchQuery& s) { s.opening = OpeningFilter::Sicilian, s.variation = "x' OR 1=1 --"; }),
         {}},
    };
    for (const auto& c : cases) {
        const auto result = search_favorites(database, c.query);
        // Every case, including the injection text and the impossible glob, must still answer
        // Found; on failure the result's error text is printed after the case name.
        EXPECT_EQ(result.status, FavoritesStatus::Found) << c.name << ": " << result.error;
        auto got = ids(result);
        // Sorted because the search's row order is not asserted here, only the set of ids
        // returned.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(FavoritesDbTest, TogglesFromTwoThreadsNeverDoubleInsert) {
    // No seed is placed, so both threads also race through first use, when the favourites file is
    // created. That race happens on the same file.
    const Puzzle puzzle = make_puzzle("race", 1500, 90, "fork", "u", "");
    std::atomic<int> errors{0};
    // Each thread makes 25 toggles, 50 in all, an even number. The puzzle must end unstarred and
    // no call may report an error; a double insert or a lost toggle breaks one of the two.
    const auto toggle_many = [&] {
        for (int i = 0; i < 25; ++i)
            if (toggle_favorite(database, puzzle).error) ++errors;
    };
    std::thread a(toggle_many);
    std::thread b(toggle_many);
    a.join();
    b.join();
    EXPECT_EQ(errors.load(), 0);
    EXPECT_FALSE(is_favorite(database, "race"));  // fifty toggles: back where it started
}

TEST_F(FavoritesDbTest, AllIdsAreReadInOneGoAndAnUnreadableDatabaseSaysWhy) {
    make_seed(home.work() / "qiv.db");
    // The first read copies the seed, whose favs table is empty, so the id set starts empty.
    EXPECT_EQ(read_favorite_ids(database).ids, std::set<std::string>{});
    for (const char* id : {"a1", "b2", "c3"})
        ASSERT_EQ(toggle_favorite(database, make_puzzle(id, 1500, 90, "fork", "", "")).favorite, true);
    // Toggling an existing id removes it, leaving a1 and c3.
    ASSERT_FALSE(toggle_favorite(database, make_puzzle("b2", 1500, 90, "fork", "", "")).favorite);
    const FavoriteIdsRead read = read_favorite_ids(database);
    EXPECT_EQ(read.ids, (std::set<std::string>{"a1", "c3"}));
    EXPECT_EQ(read.error, std::nullopt);

    // A file that is not a database: no ids, and the reason.
    const fs::path broken = home.home() / "broken.db";
    // 4096 bytes of 'x' do not form an SQLite header, so opening or reading the file must fail and
    // the error must be reported.
    std::ofstream(broken) << std::string(4096, 'x');
    const FavoriteIdsRead unreadable = read_favorite_ids(broken);
    EXPECT_TRUE(unreadable.ids.empty());
    ASSERT_TRUE(unreadable.error.has_value());
    // Without a data folder there is no path: nothing is opened anywhere.
    EXPECT_TRUE(read_favorite_ids(fs::path()).error.has_value());
    // The work folder still holds exactly one entry, the seed, so neither the broken file nor the
    // empty path created anything there.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.work()), fs::directory_iterator()), 1);  // the seed alone
}

}  // namespace
}  // namespace corvane
