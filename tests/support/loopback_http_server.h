#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) running on its own thread for the length of a test.

#include <httplib.h>

#include <string>
#include <thread>

namespace corvane::testing {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Register routes on `server()` first, then start; the socket already listens, so no wait is needed.
    httplib::Server& server() { return server_; }
    void start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace corvane::testing
