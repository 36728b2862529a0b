#pragma once
// A loopback HTTP server whose replies the test writes byte by byte, for replies a well-behaved server library
// would never send (short bodies, broken chunking, no length on a HEAD, a body that stalls). Each connection is
// served on its own thread, so a stalled reply does not hold up the next, and is closed once answered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace corvane::testing {

// Sends all of `bytes`; false once the peer has gone.
inline bool send_all(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(std::size_t(sent));
    }
    return true;
}

// A port on loopback where nothing listens (bound, never listening, closed).
inline int refused_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

inline std::string refused_base_url() { return "http://127.0.0.1:" + std::to_string(refused_port()); }

// A reply with `status`; the Content-Length header says `announced` (none
// when nothing), and `body` follows as it is (a HEAD reply passes none).
inline std::string http_reply(int status, const std::string& body, std::optional<std::size_t> announced) {
    std::string reply = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    if (announced) reply += "Content-Length: " + std::to_string(*announced) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    return reply + body;
}

// A well-formed reply: the length is the body's.
inline std::string http_reply(int status, const std::string& body) { return http_reply(status, body, body.size()); }

class RawHttpServer {
public:
    // Writes the reply to a request with this method and target ("GET", "/x?y") to the connection.
    using Answer = std::function<void(const std::string& method, const std::string& target, int connection)>;
    // The raw reply to a request with this method and target.
    using Script = std::function<std::string(const std::string& method, const std::string& target)>;

    explicit RawHttpServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { accept_all(); });
    }
    explicit RawHttpServer(Script script)
        : RawHttpServer(Answer(
              [script = std::move(script)](const std::string& method, const std::string& target, int connection) {
                  (void)send_all(connection, script(method, target));
              })) {}
    // Every request gets the same bytes.
    explicit RawHttpServer(std::string reply)
        : RawHttpServer(Script([reply = std::move(reply)](const std::string&, const std::string&) { return reply; })) {}
    // An answer still running holds this up: a stalled one must be released first.
    ~RawHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
        acceptor_.join();
        ::close(listener_);
        for (auto& connection : connections_) connection.join();
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // "METHOD target" of every request so far.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void accept_all() {
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            connections_.emplace_back([this, connection] {
                serve(connection);
                ::shutdown(connection, SHUT_RDWR);
                ::close(connection);
            });
        }
    }

    // Reads the request's head; one that ends early or has no request line gets no reply.
    void serve(int connection) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            head.append(buffer, std::size_t(got));
        }
        const auto first_space = head.find(' ');
        const auto second_space = head.find(' ', first_space + 1);
        if (first_space == std::string::npos || second_space == std::string::npos) return;
        const std::string method = head.substr(0, first_space);
        const std::string target = head.substr(first_space + 1, second_space - first_space - 1);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(method + " " + target);
        }
        answer_(method, target, connection);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace corvane::testing
