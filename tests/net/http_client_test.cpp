/*
 * Exercises the streaming HTTP client against a loopback server fixture and against raw-socket
 * servers that send hand-written replies. fetch passes the final response head once to a head
 * callback, then hands body chunks to a chunk callback, and returns an HttpResult. collect records
 * what both callbacks saw next to that result, so tests can compare the two. The fixture registers
 * its routes before starting the server; on tear-down it raises a shared flag before stopping the
 * server, so a handler parked in a wait loop returns. Besides plain transfers, the tests cover the
 * URL allow check, redirects, credential headers, size and time limits, cancellation and percent
 * encoding of a path segment.
 */
#include <gtest/gtest.h>

#include "net/http_client.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "support/loopback_http_server.h"
#include "support/raw_http_server.h"

namespace corvane::net {
namespace {

using testing::LoopbackHttpServer;
using testing::RawHttpServer;

// Builds a deterministic body of lowercase letters. Each byte steps 7 letters along the alphabet,
// and the i / 251 term shifts the cycle every 251 bytes, so the content is not one short repeating
// pattern. For example, i = 0 gives 'a', i = 1 gives 'h', and i = 251 gives (1757 + 1) % 26 = 16,
// which is 'q'.
std::string pattern_body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

// heads counts head callbacks, so a test can tell one head from none or several. head keeps the
// last head seen, and body is every chunk appended in order.
struct Collected {
    int heads = 0;
    HttpHead head;
    std::string body;
    HttpResult result;
};

// Both callbacks always return true. The transfer therefore ends only by completion, an error, a
// limit or the optional cancel flag, which is passed on as given.
Collected collect(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr) {
    Collected out;
    out.result = fetch(
        request,
        [&](const HttpHead& head) {
            ++out.heads;
            out.head = head;
            return true;
        },
        [&](std::string_view chunk) {
            out.body.append(chunk);
            return true;
        },
        cancel);
    return out;
}

// A GET with a 20-second low-speed setting. Tests where the low-speed rule must not be what ends
// the transfer raise it to 60.
HttpRequest get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    request.low_speed_seconds = 20;
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/archive", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
        s.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    // Serves the body in pieces of at most 10000 bytes from the offset the library
                    // passes, cutting the last piece to what remains. The 200000-byte body gives
                    // 20 full pieces, and done() ends the chunked stream once offset + piece
                    // reaches the size.
                    const std::size_t piece = std::min<std::size_t>(10000, body.size() - offset);
                    sink.write(body.data() + offset, piece);
                    if (offset + piece == body.size()) sink.done();
                    return true;
                });
        });
        // /redirect uses the library's default redirect status and /hop puts a 301 hop in front of
        // it. /loop redirects to itself, so only the client's redirect limit can end it.
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/archive"); });
        s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/redirect", 301); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // An absolute redirect to an outside host over plain http, which the client must refuse.
        s.Get("/away",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("http://example.com/archive"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Echoes the Accept-Encoding header, or "none" when it is absent, together with the test
        // header. A test can then see exactly which of the two were sent.
        s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            const std::string encoding =
                req.has_header("Accept-Encoding") ? req.get_header_value("Accept-Encoding") : "none";
            res.set_content("encoding=" + encoding + ";x=" + req.get_header_value("X-Corvane-Test"), "text/plain");
        });
        // One chunk, then nothing until the test ends: only the cancel flag can end the transfer early.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 // The first call writes five bytes, so the client
                                                 // sees a head and one chunk. Later calls wait until
                                                 // the test releases the handler or the connection
                                                 // stops being writable, then return false to end the
                                                 // response.
                                                 if (offset == 0) {
                                                     sink.write("first", 5);
                                                     return true;
                                                 }
                                                 while (!released && sink.is_writable())
                                                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                 return false;
                                             });
        });
        server.start();
    }
    void TearDown() override {
        // Raised before stop(), so a /stall handler still waiting in its loop can leave it.
        released = true;
        server.stop();
    }

    // 200000 bytes, which is more than one 10000-byte chunk piece and more than the 50000-byte
    // limit tested below.
    std::string body = pattern_body(200'000);
    std::atomic<bool> released{false};
    // Declared last, the server is destroyed before body and released, both of which its handlers
    // read.
    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, BodyWithLengthArrivesWholeAfterOneHead) {
    const auto got = collect(get(server.url("/archive")));
    EXPECT_TRUE(got.result.ok()) << got.result.error.value_or("");
    EXPECT_EQ(got.heads, 1);
    EXPECT_EQ(got.head.status, 200);
    EXPECT_EQ(got.head.content_length, body.size());
    // The length is checked both in the head given to the callback and in the result's own copy of
    // the head.
    EXPECT_EQ(got.result.head.content_length, body.size());
    EXPECT_EQ(got.result.body_bytes, body.size());
    EXPECT_EQ(got.body, body);
}

TEST_F(HttpClientTest, ChunkedBodyHasNoLength) {
    const auto got = collect(get(server.url("/chunked")));
    EXPECT_TRUE(got.result.ok()) << got.result.error.value_or("");
    // A chunked reply carries no Content-Length, so the head reports no length at all rather than
    // zero.
    EXPECT_EQ(got.head.content_length, std::nullopt);
    EXPECT_EQ(got.body, body);
}

TEST_F(HttpClientTest, HeadReportsLengthWithoutBody) {
    auto request = get(server.url("/archive"));
    // A HEAD reply announces the body's length without sending a body. The transfer must still
    // complete, with nothing passed to the chunk callback.
    request.method = Method::Head;
    const auto got = collect(request);
    EXPECT_TRUE(got.result.ok()) << got.result.error.value_or("");
    EXPECT_EQ(got.head.content_length, body.size());
    EXPECT_TRUE(got.body.empty());
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndOnlyTheFinalHeadIsReported) {
    // /redirect takes one redirect and /hop two. heads stays 1 in both cases because redirect
    // heads are not passed to the callback.
    for (const std::string path : {"/redirect", "/hop"}) {
        const auto got = collect(get(server.url(path)));
        EXPECT_TRUE(got.result.ok()) << path << ": " << got.result.error.value_or("");
        EXPECT_EQ(got.heads, 1) << path;
        EXPECT_EQ(got.result.head.status, 200) << path;
        EXPECT_EQ(got.body, body) << path;
    }
}

// A 404 is not a transfer error: error stays empty while ok() is false, so ok() also depends on
// the status. The body of the error reply is still delivered.
TEST_F(HttpClientTest, ErrorStatusIsReportedNotJudged) {
    const auto got = collect(get(server.url("/missing")));
    EXPECT_EQ(got.result.error, std::nullopt);
    EXPECT_EQ(got.result.head.status, 404);
    EXPECT_FALSE(got.result.ok());
    EXPECT_EQ(got.body, "not here");
}

TEST_F(HttpClientTest, NoAcceptEncodingIsSentButExtraHeadersAre) {
    auto request = get(server.url("/headers"));
    // Extra headers are given as whole "Name: value" lines. fetch_text returns the body as a
    // string next to the result.
    request.headers = {"X-Corvane-Test: yes"};
    const auto got = fetch_text(request);
    EXPECT_TRUE(got.result.ok());
    EXPECT_EQ(got.body, "encoding=none;x=yes");
}

TEST_F(HttpClientTest, UnsafeOrEndlessTargetsAreRefusedBeforeAnyBody) {
    struct Case {
        std::string url;
        std::string error_part;
    };
    // Every case must fail with an error naming its reason before any head reaches the callback.
    // The cases are plain http to an outside host, another scheme, unparseable text, a redirect to
    // an outside host, and a redirect loop.
    const Case cases[] = {
        {"http://example.com/archive", "refused URL"},
        {"ftp://127.0.0.1/archive", "refused URL"},
        {"not a url", "refused URL"},
        {server.url("/away"), "refused redirect"},
        {server.url("/loop"), "too many redirects"},
    };
    for (const auto& c : cases) {
        const auto got = collect(get(c.url));
        ASSERT_TRUE(got.result.error.has_value()) << c.url;
        EXPECT_NE(got.result.error->find(c.error_part), std::string::npos) << c.url << ": " << *got.result.error;
        EXPECT_EQ(got.heads, 0) << c.url;
        EXPECT_TRUE(got.body.empty()) << c.url;
        EXPECT_FALSE(got.result.ok()) << c.url;
    }
    // https to an outside host is allowed, and so is http to loopback names, including a bracketed
    // IPv6 address. A host name that merely begins with a loopback address is not.
    EXPECT_TRUE(url_allowed("https://database.lichess.org/lichess_db_puzzle.csv.zst"));
    EXPECT_TRUE(url_allowed("http://localhost:8080/x"));
    EXPECT_TRUE(url_allowed("http://[::1]:8080/x"));
    EXPECT_FALSE(url_allowed("http://127.0.0.1.example.com/x"));
}

TEST_F(HttpClientTest, BodyOverTheLimitIsAnErrorWithOrWithoutALength) {
    // The limit must hold both when the length is announced in advance and when it is only counted
    // as chunks arrive. In both cases at most max_body bytes reach the callback.
    for (const std::string path : {"/archive", "/chunked"}) {
        auto request = get(server.url(path));
        request.max_body = 50'000;
        const auto got = collect(request);
        EXPECT_EQ(got.result.error, "body too large") << path;
        EXPECT_FALSE(got.result.ok()) << path;
        EXPECT_LE(got.body.size(), 50'000u) << path;
    }
    auto request = get(server.url("/archive"));
    request.max_body = 1000;
    // fetch_text applies the same limit and reports the same error.
    const auto text = fetch_text(request);
    EXPECT_EQ(text.result.error, "body too large");

    // A limit exactly equal to the body size passes, so only bodies larger than max_body are
    // rejected.
    request.max_body = body.size();
    EXPECT_TRUE(collect(request).result.ok());
}

TEST_F(HttpClientTest, CancelStopsAStalledTransfer) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> first_chunk{false};
    // Waits for the first chunk before raising the flag, so cancellation happens while the
    // transfer is stalled inside the body rather than before the request.
    std::thread canceller([&] {
        while (!first_chunk) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancel = true;
    });
    auto request = get(server.url("/stall"));
    request.low_speed_seconds = 60;  // only the flag can end this transfer before the test times out
    const auto result = fetch(
        request, [](const HttpHead&) { return true; },
        [&](std::string_view) {
            first_chunk = true;
            return true;
        },
        &cancel);
    canceller.join();
    EXPECT_EQ(result.error, "cancelled");
    EXPECT_FALSE(result.ok());
}

TEST_F(HttpClientTest, CallbacksThatSayStopCancel) {
    int chunks = 0;
    // Returning false from the head callback cancels before any chunk arrives. Both ways of saying
    // stop report the same "cancelled" error as the cancel flag.
    const auto stopped_at_head = fetch(
        get(server.url("/archive")), [](const HttpHead&) { return false; },
        [&](std::string_view) {
            ++chunks;
            return true;
        });
    EXPECT_EQ(stopped_at_head.error, "cancelled");
    EXPECT_EQ(chunks, 0);

    // Returning false from the chunk callback stops after exactly that one chunk.
    const auto stopped_at_chunk = fetch(
        get(server.url("/archive")), [](const HttpHead&) { return true; },
        [&](std::string_view) {
            ++chunks;
            return false;
        });
    EXPECT_EQ(stopped_at_chunk.error, "cancelled");
    EXPECT_EQ(chunks, 1);
}

// A token written for one host must not reach another through a redirect: the second server is another port,
// another host name, or both; a redirect on the same server keeps the request whole.
TEST(HttpClientCredentials, StayWithTheHostTheyWereWrittenFor) {
    LoopbackHttpServer first;
    LoopbackHttpServer second;
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("auth=" + req.get_header_value("Authorization") + ";cookie=" + req.get_header_value("Cookie") +
                            ";x=" + req.get_header_value("X-Corvane-Test"),
                        "text/plain");
    };
    first.server().Get("/echo", echo);
    second.server().Get("/echo", echo);
    const std::string other_port = second.url("/echo");
    // The first server's port under the name localhost, so the redirect changes the host name
    // while keeping the port.
    const std::string other_name = "http://localhost:" + std::to_string(first.port()) + "/echo";
    first.server().Get("/same", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    first.server().Get("/other-port",
                       [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other_port); });
    first.server().Get("/other-name",
                       [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other_name, 301); });
    first.start();
    second.start();

    const std::string with_credentials = "auth=Bearer lip_secret;cookie=session=1;x=yes";
    const std::string without = "auth=;cookie=;x=yes";
    const std::pair<std::string, std::string> cases[] = {
        {"/echo", with_credentials},
        {"/same", with_credentials},
        {"/other-port", without},
        {"/other-name", without},
    };
    for (const auto& [path, expected] : cases) {
        auto request = get(first.url(path));
        // The authorization name is written in lower case, yet it is kept on the same server and
        // dropped across hosts just like Cookie, so header names are matched regardless of case.
        // X-Corvane-Test survives every redirect.
        request.headers = {"authorization: Bearer lip_secret", "Cookie: session=1", "X-Corvane-Test: yes"};
        const auto got = fetch_text(request);
        EXPECT_TRUE(got.result.ok()) << path << ": " << got.result.error.value_or("");
        EXPECT_EQ(got.body, expected) << path;
    }
}

// A server that trickles a byte now and then meets the low-speed rule for ever; only the total limit ends it.
TEST(HttpClientLimits, TotalLimitEndsATrickle) {
    LoopbackHttpServer trickle;
    std::atomic<bool> done{false};
    trickle.server().Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            // Each call sleeps 100 ms and then writes one byte, so data keeps arriving throughout.
            // done makes later calls return false once the test is over.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return !done && sink.write("x", 1);
        });
    });
    trickle.start();
    // Runs once through collect and once through fetch_text, so both paths must apply the
    // one-second total limit. body_bytes > 0 shows data did arrive before the timeout, and the
    // elapsed check shows the limit did not fire early.
    for (const bool text : {false, true}) {
        auto request = get(trickle.url("/trickle"));
        request.low_speed_seconds = 60;
        request.total_timeout_seconds = 1;
        const auto started = std::chrono::steady_clock::now();
        const HttpResult result = text ? fetch_text(request).result : collect(request).result;
        EXPECT_EQ(result.error, "timed out") << text;
        EXPECT_GT(result.body_bytes, 0u) << text;
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << text;
    }
    done = true;
    trickle.stop();
}

// Every request has a limit, and a bigger body gets a longer one; a small reply never waits more than a few
// minutes, a whole puzzle archive gets hours.
TEST(HttpClientLimits, EveryRequestEndsInATimeSuitedToItsSize) {
    using std::chrono::minutes;
    // A 1 MiB reply gets at most two minutes and the default text cap at most three. Even a zero
    // size gets at least 30 s, a 300 MiB body more than two hours, and an unknown size still stays
    // under three hours.
    EXPECT_LE(total_limit_for(1024 * 1024), minutes(2));
    EXPECT_LE(total_limit_for(default_text_cap), minutes(3));
    EXPECT_GE(total_limit_for(0), std::chrono::seconds(30));
    EXPECT_GT(total_limit_for(300ull * 1024 * 1024), std::chrono::hours(2));
    EXPECT_LT(total_limit_for(std::nullopt), std::chrono::hours(3));
    EXPECT_LT(total_limit_for(64ull * 1024 * 1024), total_limit_for(300ull * 1024 * 1024));
}

// An announced length sizes the limit only up to the largest body the program downloads; past that a reply could
// announce any length, and 10^15 bytes gave about 3 * 10^10 s, more than a steady clock can add.
TEST(HttpClientLimits, AHugeAnnouncedLengthGetsABoundedLimit) {
    using std::chrono::hours;
    // 2 GiB, 10^15 bytes and the largest 64-bit value all get the same limit as 2 GiB. That limit
    // is at least the 300 MiB one and under ten hours.
    const std::uint64_t huge[] = {2ull * 1024 * 1024 * 1024, 1'000'000'000'000'000ull, UINT64_MAX};
    for (const std::uint64_t size : huge) {
        EXPECT_LT(total_limit_for(size), hours(10)) << size;
        EXPECT_GE(total_limit_for(size), total_limit_for(300ull * 1024 * 1024)) << size;
        EXPECT_EQ(total_limit_for(size), total_limit_for(huge[0])) << size;
    }
}

// A server announcing 10^15 bytes that then sends them at a living pace: the transfer runs until the reader has
// what it wants, instead of timing out at the first look at the deadline.
TEST(HttpClientLimits, AHugeAnnouncedLengthDoesNotEndTheTransferAtOnce) {
    RawHttpServer server([](const std::string&, const std::string&, int connection) {
        if (!testing::send_all(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000000\r\n"
                                           "Content-Type: application/octet-stream\r\n\r\n"))
            return;
        // 100 bytes every 20 ms until the client goes (at most 10 s).
        const std::string piece = pattern_body(100);
        for (int i = 0; i < 500 && testing::send_all(connection, piece); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    std::string body;
    // The chunk callback stops once it holds 500 bytes, so the expected error is "cancelled", not
    // "timed out". The result's head still keeps the announced 10^15 length.
    const auto result = fetch(
        get(server.url("/lichess_db_puzzle.csv.zst")), [](const HttpHead&) { return true; },
        [&](std::string_view chunk) {
            body.append(chunk);
            return body.size() < 500;
        });
    EXPECT_EQ(result.error, "cancelled");
    EXPECT_EQ(result.head.content_length, 1'000'000'000'000'000ull);
    EXPECT_GE(body.size(), 500u);
}

TEST(HttpClientFailures, RefusedConnectionIsATransportError) {
    // Nothing accepts at refused_base_url, so the failure happens before any head. The status
    // stays 0, and the error text is only required to be non-empty.
    const auto got = collect(get(testing::refused_base_url() + "/x"));
    ASSERT_TRUE(got.result.error.has_value());
    EXPECT_FALSE(got.result.error->empty());
    EXPECT_EQ(got.result.head.status, 0);
    EXPECT_EQ(got.heads, 0);
}

TEST(HttpClientFailures, BodiesCutShortAreErrors) {
    // The first reply announces 1000 bytes but sends ten. The second sends one chunk of size a
    // (ten bytes) and never the final zero-size chunk. Both close the connection, and both must be
    // errors even though a 200 head was already reported.
    const std::string replies[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly ten b",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\na\r\nonly ten b\r\n",
    };
    for (const auto& reply : replies) {
        RawHttpServer server(reply);
        const auto got = collect(get(server.url("/archive")));
        EXPECT_TRUE(got.result.error.has_value()) << reply;
        EXPECT_FALSE(got.result.ok()) << reply;
        EXPECT_EQ(got.head.status, 200) << reply;
    }
}

TEST(HttpClientFailures, CloseDelimitedBodyHasNoLengthAndCompletes) {
    // An HTTP/1.0 reply with neither a length nor chunking ends its body when the connection
    // closes, and that close counts as a normal end.
    RawHttpServer server("HTTP/1.0 200 OK\r\n\r\nall of it");
    const auto got = collect(get(server.url("/archive")));
    EXPECT_TRUE(got.result.ok()) << got.result.error.value_or("");
    EXPECT_EQ(got.head.content_length, std::nullopt);
    EXPECT_EQ(got.body, "all of it");
}

TEST(PercentEncodeSegment, KeepsUnreservedAndEncodesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"Magnus_Carlsen-1.0~", "Magnus_Carlsen-1.0~"},
        {"a b/c?d#e", "a%20b%2Fc%3Fd%23e"},
        {"../..", "..%2F.."},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"%", "%25"},
        {"\xC3\xA9", "%C3%A9"},
        {"\xE4\xB8\xAD \xF0\x9F\x98\x80", "%E4%B8%AD%20%F0%9F%98%80"},
        // A query value must not end early or split: sub-delimiters and
        // the other general delimiters are encoded too.
        {"!$&'()*+,;=", "%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {":@[]", "%3A%40%5B%5D"},
        {"a+b c", "a%2Bb%20c"},
        {"\x7F\x01", "%7F%01"},
        {"", ""},
    };
    // Every byte outside letters, digits and -._~ becomes % plus two uppercase hex digits, byte by
    // byte in multi-byte UTF-8. A whole segment of "." or ".." is encoded as well, while dots
    // inside a longer segment stay, e.g. "../.." gives "..%2F..".
    for (const auto& [input, expected] : cases) EXPECT_EQ(percent_encode_segment(input), expected) << input;
}

}  // namespace
}  // namespace corvane::net
