#include <gtest/gtest.h>

#include "openings/explorer_json.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "io/openings/explorer_cache_file.h"
#include "openings/explorer_reply.h"
#include "support/files.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using testing::kStartFen;
using testing::kStartReplyJson;
using testing::read_file;
using testing::start_reply;

std::optional<LichessBookResponse> read(std::string_view text) {
    auto result = read_explorer_reply(text);
    if (auto* reply = std::get_if<LichessBookResponse>(&result)) return *reply;
    return std::nullopt;
}

std::string reason_of(std::string_view text) {
    auto result = read_explorer_reply(text);
    if (auto* error = std::get_if<JsonError>(&result)) return error->reason;
    return "<read>";
}

TEST(ExplorerJson, ReadsTheServiceReplySkippingUnknownKeys) { EXPECT_EQ(read(kStartReplyJson), start_reply()); }

TEST(ExplorerJson, MissingCountsListsAndOptionalsReadAsEmpty) {
    EXPECT_EQ(read("{}"), LichessBookResponse{});
    const auto reply = read(R"({"moves":[{"uci":"e2e4","san":"e4"},{"uci":"d2d4","san":"d4","average_rating":null}],
        "topGames":[{"id":"abc","winner":null,"year":null,"black":{"name":"Tal, M."}}]})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->moves[0], (LichessBookMove{"e2e4", "e4", 0, 0, 0, std::nullopt}));
    EXPECT_EQ(reply->moves[1].average_rating, std::nullopt);
    EXPECT_EQ(reply->topGames[0], (LichessTopGame{"abc", std::nullopt, LichessPlayer{"Tal, M.", std::nullopt},
                                                  std::nullopt, std::nullopt}));
    EXPECT_EQ(read(R"({"topGames":[{"id":"x","year":-1}]})")->topGames[0].year, -1);
}

TEST(ExplorerJson, BrokenRecordsMakeTheWholeReplyUnreadable) {
    const struct {
        const char* json;
        const char* reason;  // a part of the reader's words
    } cases[] = {
        {R"({"moves":[{"san":"e4"}]})", "missing field `uci`"},
        {R"({"moves":[{"uci":"e2e4"}]})", "missing field `san`"},
        {R"({"topGames":[{"winner":"white"}]})", "missing field `id`"},
        {R"({"opening":{"eco":"B20"}})", "missing field `name`"},
        {R"({"topGames":[{"id":"x","white":{"rating":2700}}]})", "missing field `name`"},
        {R"({"white":1,"white":2})", "duplicate field `white`"},
        {R"({"moves":[{"uci":"e2e4","san":"e4","san":"e4"}]})", "duplicate field `san`"},
        {R"({"white":-1})", "invalid type"},
        {R"({"draws":1.5})", "invalid type"},
        {R"({"black":"12"})", "invalid type"},
        {R"({"white":null})", "invalid type"},
        {R"({"moves":[{"uci":"e2e4","san":"e4","average_rating":4294967296}]})", "invalid type"},
        {R"({"moves":[{"uci":"e2e4","san":"e4","white":18446744073709551616}]})", "invalid type"},
        {R"({"topGames":[{"id":"x","year":2147483648}]})", "invalid type"},
        {R"({"moves":[{"uci":5,"san":"e4"}]})", "invalid type"},
        {R"({"moves":{}})", "invalid type"},
        {R"({"opening":"Sicilian"})", "invalid type"},
        {R"([1,2])", "invalid type"},
        {R"({"white":1)", "parse error"},
        {"", "parse error"},
        {R"({"white":1} x)", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(reason_of(c.json).find(c.reason), std::string::npos) << reason_of(c.json);
    }
}

TEST(ExplorerJson, RefusesDeepNestingWithoutBuildingIt) {
    const std::string deep = R"({"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_FALSE(read(deep));
}

TEST(ExplorerJson, WritesCompactlyWithFixedKeyOrderAndNulls) {
    LichessBookResponse reply;
    reply.white = 3;
    reply.moves = {{"e1h1", "O-O", 1, 2, 0, 2650}, {"d2d4", "d4", 0, 0, 1, std::nullopt}};
    reply.topGames = {{"g1", LichessPlayer{"Smyslov, V.", 2600}, std::nullopt, std::nullopt, 1957}};
    const auto text = explorer_to_json({{kStartFen, reply}});
    ASSERT_TRUE(std::holds_alternative<std::string>(text));
    EXPECT_EQ(std::get<std::string>(text),
              R"({"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1":{"white":3,"draws":0,"black":0,)"
              R"("moves":[{"uci":"e1h1","san":"O-O","white":1,"draws":2,"black":0,"average_rating":2650},)"
              R"({"uci":"d2d4","san":"d4","white":0,"draws":0,"black":1,"average_rating":null}],)"
              R"("opening":null,"topGames":[{"id":"g1","white":{"name":"Smyslov, V.","rating":2600},)"
              R"("black":null,"winner":null,"year":1957}]}})");

    reply.opening = LichessOpening{"B33", "Sicilian Defense: Sveshnikov \"Variation\" – é"};
    const auto with_opening = std::get<std::string>(explorer_to_json({{kStartFen, reply}}));
    EXPECT_NE(with_opening.find(R"("opening":{"eco":"B33","name":"Sicilian Defense: Sveshnikov \"Variation\" – é"})"),
              std::string::npos);
    EXPECT_EQ(std::get<std::string>(explorer_to_json({})), "{}");
}

TEST(ExplorerJson, CacheRoundTripsAndRejectsBadFiles) {
    ExplorerCache cache{{kStartFen, start_reply()}};
    LichessBookResponse sicilian;
    sicilian.opening = LichessOpening{"B20", "Sicilian Defense"};
    sicilian.moves = {{"g1f3", "Nf3", 10, 5, 7, 2500}};
    cache["rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"] = sicilian;
    const auto text = std::get<std::string>(explorer_to_json(cache));
    const auto back = explorer_from_json(text);
    ASSERT_TRUE(std::holds_alternative<ExplorerCache>(back));
    EXPECT_EQ(std::get<ExplorerCache>(back), cache);

    for (const char* bad : {"[]", R"({"fen":{"moves":[{"uci":"e2e4"}]}})", R"({"fen":1})", "{", "null"})
        EXPECT_TRUE(std::holds_alternative<JsonError>(explorer_from_json(bad))) << bad;
}

TEST(ExplorerCacheFile, AFileThatIsNoObjectOfEntriesIsSetAsideAndNeverWrittenOver) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    const ExplorerCacheLoad missing = load_explorer_cache(path);
    EXPECT_EQ(missing.state, CacheFileState::Missing);
    EXPECT_TRUE(missing.cache.empty());

    const std::string good_entry = std::string("\"") + kStartFen + R"(":{"white":1})";
    const char* bad_files[] = {
        R"(,{"white":1}})",           // no key
        R"(,"fen":{"white":1}} x)",   // something after the object
        R"(,"fen" {"white":1}})",     // no colon
    };
    for (std::size_t i = 0; i < std::size(bad_files); ++i) {
        SCOPED_TRACE(bad_files[i]);
        const std::string bytes = "{" + good_entry + bad_files[i];
        std::ofstream(path, std::ios::binary) << bytes;
        const ExplorerCacheLoad load = load_explorer_cache(path);
        EXPECT_EQ(load.state, CacheFileState::SetAside);
        EXPECT_TRUE(load.cache.empty());
        EXPECT_FALSE(load.reason.empty());
        // Each rejected file keeps its own name, so an older one is not lost either.
        auto kept = path;
        kept += i == 0 ? std::string(".rejected") : ".rejected." + std::to_string(i);
        EXPECT_EQ(load.kept_as, kept);
        EXPECT_EQ(read_file(kept), bytes);
        EXPECT_FALSE(std::filesystem::exists(path));
    }

    // An empty object with something after it is no cache either.
    std::ofstream(path, std::ios::binary) << "{}.";
    EXPECT_EQ(load_explorer_cache(path).state, CacheFileState::SetAside);

    // The next write makes a fresh file beside the kept ones.
    ExplorerCacheWriter writer(path);
    writer.add(kStartFen, start_reply());
    EXPECT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(load_explorer_cache(path).cache, (ExplorerCache{{kStartFen, start_reply()}}));
    EXPECT_EQ(read_file(path.string() + ".rejected"), "{" + good_entry + bad_files[0]);
}

// One bad value costs its own entry only; the file as it was is copied beside
// it before the first write leaves the bad entries out.
TEST(ExplorerCacheFile, EntriesThatDoNotReadAreLeftOutAndTheFileKeptBeforeItIsRewritten) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    ExplorerCache good;
    for (int n = 0; n < 40; ++n) {
        LichessBookResponse reply = start_reply();
        reply.white = std::uint64_t(n);
        good["8/8/8/8/8/8/8/K1k5 w - - 0 " + std::to_string(n + 1)] = reply;
    }
    std::string bytes = std::get<std::string>(explorer_to_json(good));
    bytes.pop_back();
    bytes += R"(,"8/8/8/8/8/8/8/K1k5 b - - 0 1":{"white":1,"topGames":[{"id":"x","year":2019.0}]})";
    bytes += R"(,"8/8/8/8/8/8/8/K1k5 b - - 0 2":{"white":-3})";
    bytes += R"(,"8/8/8/8/8/8/8/K1k5 b - - 0 3":{"white":1,"white":2})";
    bytes += R"(,"8/8/8/8/8/8/8/K1k5 b - - 0 4":[1,{"x":"}"}]})";
    std::ofstream(path, std::ios::binary) << bytes;

    ExplorerCacheWriter writer(path);
    const ExplorerCacheLoad load = writer.load();
    EXPECT_EQ(load.state, CacheFileState::Read);
    EXPECT_EQ(load.cache, good);
    EXPECT_EQ(load.skipped, 4u);
    EXPECT_EQ(load.kept_as, path.string() + ".orig");
    EXPECT_EQ(read_file(path), bytes) << "read, not written";
    EXPECT_FALSE(std::filesystem::exists(load.kept_as)) << "copied only before a write";

    writer.add(kStartFen, start_reply());
    ASSERT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(read_file(load.kept_as), bytes);
    ExplorerCache expected = good;
    expected[kStartFen] = start_reply();
    const ExplorerCacheLoad again = load_explorer_cache(path);
    EXPECT_EQ(again.cache, expected);
    EXPECT_EQ(again.skipped, 0u);

    // The copy is made once: a second write leaves it as it is.
    writer.add("8/8/8/8/8/8/8/K1k5 w - - 0 1", start_reply());
    ASSERT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(read_file(load.kept_as), bytes);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".orig.1"));
}

// The writer says what became of the copy of the file as it was: nothing
// before the first write, that it could not be made (once, however many
// writes fail), then that it is there; the cache is not written over until it is.
TEST(ExplorerCacheFile, TheCopyOfTheFileAsItWasIsNewsOnceMadeOrFailed) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    const std::string bytes = std::string("{\"") + kStartFen + R"(":{"white":1},"8/8/8/8/8/8/8/K1k5 b - - 0 1":{"white":-3}})";
    std::ofstream(path, std::ios::binary) << bytes;
    ExplorerCacheWriter writer(path);
    const ExplorerCacheLoad load = writer.load();
    ASSERT_EQ(load.skipped, 1u);
    EXPECT_EQ(writer.original_copy_news(), std::nullopt) << "nothing is copied before a write";

    // Something else holds the copy's name: the copy cannot be made there.
    std::filesystem::create_directories(load.kept_as / "taken");
    writer.add("8/8/8/8/8/8/8/K1k5 w - - 0 1", start_reply());
    EXPECT_NE(writer.flush(), std::nullopt);
    const auto failed = writer.original_copy_news();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->path, load.kept_as);
    EXPECT_FALSE(failed->reason.empty());
    EXPECT_EQ(read_file(path), bytes) << "not written over without the copy";
    EXPECT_NE(writer.flush(), std::nullopt);
    EXPECT_EQ(writer.original_copy_news(), std::nullopt) << "a failure that goes on is said once";

    std::filesystem::remove_all(load.kept_as);
    EXPECT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(writer.original_copy_news(), (ExplorerCacheWriter::OriginalCopy{load.kept_as, ""}));
    EXPECT_EQ(read_file(load.kept_as), bytes);
    writer.add(kStartFen, start_reply());
    EXPECT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(writer.original_copy_news(), std::nullopt) << "made once";
}

// A UTF-8 byte-order mark before the object is no reason to set the file aside.
TEST(ExplorerCacheFile, AByteOrderMarkAtTheStartIsSkipped) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    const ExplorerCache cache{{kStartFen, start_reply()}};
    const std::string bytes = "\xEF\xBB\xBF" + std::get<std::string>(explorer_to_json(cache));
    std::ofstream(path, std::ios::binary) << bytes;
    const ExplorerCacheLoad load = load_explorer_cache(path);
    EXPECT_EQ(load.state, CacheFileState::Read) << load.reason;
    EXPECT_EQ(load.cache, cache);
    EXPECT_EQ(load.skipped, 0u);
    EXPECT_FALSE(load.cut);
    EXPECT_EQ(read_file(path), bytes);
    // The whole-text reader skips the mark too: both read the file alike.
    EXPECT_EQ(explorer_from_json(bytes), (std::variant<ExplorerCache, JsonError>(cache)));
    // Only at the start: a mark inside is no JSON.
    std::ofstream(path, std::ios::binary) << "{\xEF\xBB\xBF}";
    EXPECT_EQ(load_explorer_cache(path).state, CacheFileState::SetAside);
}

// A file cut short (a crash while it was copied, a full disk on another
// program's write) keeps every entry before the cut, says it was cut, and
// keeps the file as it was beside it before the first write.
TEST(ExplorerCacheFile, ACutFileKeepsTheEntriesBeforeTheCut) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    ExplorerCache whole;
    std::vector<std::string> fens;
    for (int n = 0; n < 30; ++n) {
        LichessBookResponse reply = start_reply();
        reply.white = std::uint64_t(n);
        fens.push_back("8/8/8/8/8/8/8/K1k5 w - - 0 " + std::to_string(n + 1));
        whole[fens.back()] = reply;
    }
    // The file in its written form, and where the 21st entry starts.
    std::string bytes = "{";
    std::size_t entry_21 = 0;
    for (std::size_t n = 0; n < fens.size(); ++n) {
        if (n > 0) bytes += ',';
        if (n == 20) entry_21 = bytes.size();
        bytes += std::get<std::string>(explorer_member_json(fens[n], whole[fens[n]]));
    }
    bytes += '}';
    const std::size_t entry_20_end = entry_21 - 1;
    const std::size_t key_end = bytes.find(':', entry_21);
    const struct {
        const char* where;
        std::string file;
        std::size_t kept;
    } cuts[] = {
        {"after the opening brace", "{", 0},
        {"inside a key", bytes.substr(0, entry_21 + 5), 20},
        {"after a key", bytes.substr(0, key_end), 20},
        {"after the colon", bytes.substr(0, key_end + 1), 20},
        {"inside a value", bytes.substr(0, key_end + 30), 20},
        {"inside a value, then zero bytes", bytes.substr(0, key_end + 30) + std::string(4096, '\0'), 20},
        {"after a comma", bytes.substr(0, entry_21), 20},
        {"right after a whole value", bytes.substr(0, entry_20_end), 20},
        {"after a whole value, then spaces", bytes.substr(0, entry_20_end) + " \n", 20},
        {"after a whole value, then zero bytes", bytes.substr(0, entry_20_end) + std::string(512, '\0'), 20},
        {"before the closing brace", bytes.substr(0, bytes.size() - 1), 30},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.where);
        std::filesystem::remove(path.string() + ".orig");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << cut.file;
        ExplorerCacheWriter writer(path);
        const ExplorerCacheLoad load = writer.load();
        EXPECT_EQ(load.state, CacheFileState::Read) << load.reason;
        EXPECT_TRUE(load.cut);
        EXPECT_EQ(load.skipped, 0u);
        ExplorerCache kept;
        for (std::size_t n = 0; n < cut.kept; ++n) kept[fens[n]] = whole[fens[n]];
        EXPECT_EQ(load.cache, kept);
        EXPECT_EQ(load.kept_as, path.string() + ".orig");
        EXPECT_EQ(read_file(path), cut.file) << "read, not written";

        writer.add(kStartFen, start_reply());
        ASSERT_EQ(writer.flush(), std::nullopt);
        EXPECT_EQ(read_file(load.kept_as), cut.file) << "the file as it was, every byte";
        kept[kStartFen] = start_reply();
        const ExplorerCacheLoad again = load_explorer_cache(path);
        EXPECT_EQ(again.cache, kept);
        EXPECT_FALSE(again.cut);
    }
    // Zero bytes after a whole object lose nothing and cut nothing.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes + std::string(100, '\0');
    const ExplorerCacheLoad padded = load_explorer_cache(path);
    EXPECT_EQ(padded.cache, whole);
    EXPECT_FALSE(padded.cut);
    EXPECT_TRUE(padded.kept_as.empty());
}

// Writes `cache` into a file that holds none of its entries, as the program
// does: one writer, its load, the replies, a flush.
std::optional<std::string> store(const ExplorerCache& cache, const std::filesystem::path& path) {
    ExplorerCacheWriter writer(path);
    (void)writer.load();
    for (const auto& [fen, reply] : cache) writer.add(fen, reply);
    if (auto failed = writer.flush()) return failed->reason;
    return std::nullopt;
}

// A cache file that holds one entry, "stored", when the test begins.
class ExplorerCacheFileWithAnEntry : public ::testing::Test {
protected:
    void SetUp() override {
        stored.white = 7;
        ASSERT_EQ(store({{"stored", stored}}, path), std::nullopt);
    }

    testing::TempHome home;
    const std::filesystem::path path = home.work() / "megadatabase.json";
    LichessBookResponse stored;
};

// What the load read is what the writes build on: the file is not read again.
TEST_F(ExplorerCacheFileWithAnEntry, TheWriterReadsTheFileOnlyOnce) {
    ExplorerCacheWriter writer(path);
    EXPECT_EQ(writer.load().cache, (ExplorerCache{{"stored", stored}}));
    // Another program empties the file meanwhile; the entries read at start stay.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "{}";
    writer.add("a", start_reply());
    ASSERT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(load_explorer_cache(path).cache, (ExplorerCache{{"stored", stored}, {"a", start_reply()}}));
}

TEST_F(ExplorerCacheFileWithAnEntry, TheWriterMergesIntoWhatTheFileHeldAndWritesOncePerBurst) {
    ExplorerCacheWriter writer(path);
    EXPECT_EQ(writer.flush(), std::nullopt);
    EXPECT_EQ(load_explorer_cache(path).cache.size(), 1u) << "nothing waited: nothing written";
    writer.add("a", start_reply());
    writer.add("b", start_reply());
    EXPECT_EQ(writer.flush(), std::nullopt);
    const auto modified = std::filesystem::last_write_time(path);
    EXPECT_EQ(writer.flush(), std::nullopt);  // a second queued write finds nothing new
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
    EXPECT_EQ(load_explorer_cache(path).cache,
              (ExplorerCache{{"stored", stored}, {"a", start_reply()}, {"b", start_reply()}}));
}

TEST(ExplorerCacheFile, OverlappingWritersNeverLeaveAPartialFile) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    // Writers of different sizes race; a reader must always find one whole
    // cache. Each writer adds its entries to what it read, and every cache
    // holds the smaller ones, so what it writes is again one of them.
    std::vector<ExplorerCache> caches(4);
    for (std::size_t i = 0; i < caches.size(); ++i)
        for (std::size_t n = 0; n <= i * 40; ++n) caches[i]["fen " + std::to_string(n)] = start_reply();
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (const auto& cache : caches)
        writers.emplace_back([&cache, &path] {
            for (int round = 0; round < 15; ++round) (void)store(cache, path);
        });
    int reads = 0;
    std::thread reader([&] {
        while (!done.load()) {
            if (!std::filesystem::exists(path)) continue;
            const ExplorerCacheLoad load = load_explorer_cache(path);
            EXPECT_EQ(load.state, CacheFileState::Read);
            const ExplorerCache& seen = load.cache;
            EXPECT_NE(std::find(caches.begin(), caches.end(), seen), caches.end()) << seen.size();
            ++reads;
        }
    });
    for (auto& writer : writers) writer.join();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_NE(std::find(caches.begin(), caches.end(), load_explorer_cache(path).cache), caches.end());
}

}  // namespace
}  // namespace corvane
