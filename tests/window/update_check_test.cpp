/*
 * Tests the update check: reading a version manifest, choosing the link to offer, and fetching the
 * manifest over HTTP. read_version_info returns either a VersionInfo or a reason string.
 * update_download_link returns a link only when it is an absolute https address. check_for_update
 * joins the base URL and "version.json", sends the time as a query, and returns an
 * UpdateCheckOutcome with the manifest or one failure line. RawHttpServer answers each request
 * with a canned reply and records the requests, so the request line can be checked.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "io/window/update_check_request.h"
#include "support/raw_http_server.h"
#include "window/update_check.h"

namespace corvane {
namespace {

using testing::http_reply;
using testing::RawHttpServer;

// The manifest every accepted form must read as. It holds the version, the force flag, and the
// four links in the order windows_x64, windows_x86, linux, mac, which is the order the array forms
// use.
const VersionInfo kManifest{
    "4.6.0", true, {"https://e.org/w64", "https://e.org/w86", "https://e.org/lin", "https://e.org/mac"}};

// The object form of kManifest, also used as the server's reply in the fetch tests.
constexpr const char* kObjectForm = R"({
  "latest_version": "4.6.0", "force_update": true,
  "downloads": {"windows_x64": "https://e.org/w64", "windows_x86": "https://e.org/w86",
                "linux": "https://e.org/lin", "mac": "https://e.org/mac"}})";

TEST(VersionManifest, ObjectAndArrayFormsReadTheSame) {
    // Five spellings of one manifest: the plain object; reordered keys with extra keys; a
    // three-value array; an object whose downloads is an array; and an array whose downloads is an
    // object, followed by trailing whitespace.
    const char* forms[] = {
        kObjectForm,
        // keys in any order, unknown keys ignored
        R"({"notes": [1, 2], "downloads": {"mac": "https://e.org/mac", "linux": "https://e.org/lin",
            "windows_x86": "https://e.org/w86", "windows_x64": "https://e.org/w64", "beta": "x"},
            "force_update": true, "latest_version": "4.6.0"})",
        R"(["4.6.0", true, ["https://e.org/w64", "https://e.org/w86", "https://e.org/lin", "https://e.org/mac"]])",
        R"({"latest_version": "4.6.0", "force_update": true,
            "downloads": ["https://e.org/w64", "https://e.org/w86", "https://e.org/lin", "https://e.org/mac"]})",
        R"(["4.6.0", true, {"windows_x64": "https://e.org/w64", "windows_x86": "https://e.org/w86",
            "linux": "https://e.org/lin", "mac": "https://e.org/mac"}]  )",
    };
    for (const char* text : forms) {
        const auto read = read_version_info(text);
        // gtest evaluates the streamed message only when the assertion fails, so
        // std::get<std::string> runs only when the result really holds a reason.
        ASSERT_TRUE(std::holds_alternative<VersionInfo>(read)) << text << "\n" << std::get<std::string>(read);
        EXPECT_EQ(std::get<VersionInfo>(read), kManifest) << text;
    }
}

TEST(VersionManifest, AnythingElseFailsWithAReason) {
    struct Case {
        const char* rule;
        const char* text;
        const char* reason_mentions;
    };
    // The rejected inputs are missing fields, wrong types, a null link, the wrong number of
    // values, trailing junk, a second document, duplicate keys at either level, an empty reply and
    // HTML. Whitespace after the document is accepted, as the fifth form above shows, but any
    // other trailing text is not.
    const Case cases[] = {
        {"no force_update", R"({"latest_version": "4.6.0", "downloads": ["a", "b", "c", "d"]})", "force_update"},
        {"downloads without mac",
         R"({"latest_version": "4.6.0", "force_update": false,
             "downloads": {"windows_x64": "a", "windows_x86": "b", "linux": "c"}})",
         "mac"},
        {"version as a number", R"([4.6, false, ["a", "b", "c", "d"]])", "latest_version"},
        {"force_update as text", R"(["4.6.0", "false", ["a", "b", "c", "d"]])", "force_update"},
        {"force_update as a number", R"(["4.6.0", 0, ["a", "b", "c", "d"]])", "force_update"},
        {"a link that is null", R"(["4.6.0", false, ["a", null, "c", "d"]])", "windows_x86"},
        {"downloads as text", R"(["4.6.0", false, "https://e.org"])", "downloads"},
        {"three links", R"(["4.6.0", false, ["a", "b", "c"]])", "downloads"},
        {"four values for the manifest", R"(["4.6.0", false, ["a", "b", "c", "d"], 1])", "manifest"},
        {"a bare string", R"("4.6.0")", "manifest"},
        {"trailing junk", R"(["4.6.0", false, ["a", "b", "c", "d"]] x)", ""},
        {"a second document", R"(["4.6.0", false, ["a", "b", "c", "d"]] [])", ""},
        {"a key twice",
         R"({"latest_version": "4.6.0", "latest_version": "9.9.9", "force_update": false,
             "downloads": ["a", "b", "c", "d"]})",
         "latest_version"},
        {"a link key twice",
         R"(["4.6.0", false, {"windows_x64": "a", "windows_x86": "b", "linux": "c", "mac": "d", "mac": "e"}])", "mac"},
        {"an empty reply", "", ""},
        {"HTML", "<html>Not Found</html>", ""},
    };
    for (const auto& c : cases) {
        const auto read = read_version_info(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.rule;
        const std::string& reason = std::get<std::string>(read);
        EXPECT_FALSE(reason.empty()) << c.rule;
        // An empty reason_mentions always passes, because find("") returns 0. Those cases only
        // check that some reason is given.
        EXPECT_NE(reason.find(c.reason_mentions), std::string::npos) << c.rule << ": " << reason;
    }
}

TEST(VersionManifest, OnlyAnAbsoluteHttpsLinkIsOffered) {
    struct Case {
        const char* link;
        bool offered;
    };
    // The only accepted links use https with a non-empty host. Other schemes, relative or bare
    // paths, an empty host, embedded spaces or line breaks, and the empty string are all refused.
    const Case cases[] = {
        {"https://example.org/corvane-4.6.0.tar.gz", true},
        {"https://example.org", true},
        {"http://example.org/corvane.tar.gz", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"example.org/corvane.tar.gz", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases) {
        VersionInfo info = kManifest;
        // Only linux_x64 is changed. When the link is offered, it must come back unchanged.
        info.downloads.linux_x64 = c.link;
        const auto link = update_download_link(info);
        EXPECT_EQ(link.has_value(), c.offered) << c.link;
        if (link) {
            EXPECT_EQ(*link, c.link);
        }
    }
}

TEST(UpdateCheck, FetchesTheManifestWithTheTimeInTheQuery) {
    // The server sends the same reply to every request, whatever the method or path.
    RawHttpServer server([](const std::string&, const std::string&) { return http_reply(200, kObjectForm); });
    // The wall-clock time in whole seconds since the epoch, taken before the request so the query
    // value can be bounded from below.
    const auto before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The base ends in "/", so the request path below is "/version.json" with one slash.
    EXPECT_EQ(check_for_update(server.url() + "/"), (UpdateCheckOutcome{kManifest, {}}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string prefix = "GET /version.json?t=";
    ASSERT_EQ(requests[0].rfind(prefix, 0), 0u) << requests[0];
    // stoll reads the digits after "t=" and stops at the first non-digit, such as the space before
    // the HTTP version.
    const long long seconds = std::stoll(requests[0].substr(prefix.size()));
    EXPECT_GE(seconds, before);
    // Allows up to 60 seconds between taking `before` and sending the request.
    EXPECT_LE(seconds, before + 60);
}

TEST(UpdateCheck, FailuresAreOneDiagnosticLineAndNoManifest) {
    struct Case {
        const char* rule;
        // Nonempty replies use distinct names, so the strings stay distinct.
        std::string reply;  // empty: nothing listens
        const char* line_starts;
    };
    // Transport problems (an HTTP status other than 200, a refused connection, an oversize reply,
    // a short body) must start with "Request Error: ". A body that arrives whole but is not a
    // valid manifest must start with "JSON Parsing Error: ".
    const Case cases[] = {
        {"404", http_reply(404, kObjectForm), "Request Error: "},
        {"refused", "", "Request Error: "},
        {"reply over the cap", http_reply(200, std::string(version_manifest_cap + 1, ' ') + kObjectForm),
         "Request Error: "},
        {"body cut short", http_reply(200, "{\"latest", 200), "Request Error: "},
        {"not a manifest", http_reply(200, R"({"latest_version": "5.0"})"), "JSON Parsing Error: "},
        {"trailing junk", http_reply(200, std::string(kObjectForm) + "}"), "JSON Parsing Error: "},
    };
    for (const auto& c : cases) {
        // A server exists only for cases with a reply. The other case uses the refused base URL,
        // so nothing answers. The lambda captures c by reference, which holds because the server
        // is destroyed at the end of each iteration.
        std::optional<RawHttpServer> server;
        std::string base = testing::refused_base_url();
        if (!c.reply.empty())
            base = server.emplace([&](const std::string&, const std::string&) { return c.reply; }).url();
        const auto outcome = check_for_update(base);
        EXPECT_FALSE(outcome.info.has_value()) << c.rule;
        // rfind with position 0 only matches at the start, so this is a prefix test.
        EXPECT_EQ(outcome.failure.rfind(c.line_starts, 0), 0u) << c.rule << ": " << outcome.failure;
        // Requires some detail after the prefix.
        EXPECT_GT(outcome.failure.size(), std::string(c.line_starts).size()) << c.rule;
    }
}

// With an empty base URL, the outcome is the default: no manifest and no failure text.
TEST(UpdateCheck, NoHostMeansNoRequestAndNoAnswer) { EXPECT_EQ(check_for_update(""), UpdateCheckOutcome{}); }

}  // namespace
}  // namespace corvane
