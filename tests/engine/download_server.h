#pragma once
// A loopback HTTP server that answers every request with bytes the test
// writes itself, so replies can be malformed on purpose (no length on a
// HEAD, a body cut short). One connection at a time, closed after each reply.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corvane::testing {

class ScriptedHttpServer {
public:
    // The raw reply to a request line's method and target ("GET", "/x?y").
    using Script = std::function<std::string(const std::string& method, const std::string& target)>;

    explicit ScriptedHttpServer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
        thread_.join();
        ::close(listener_);
    }
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    [[nodiscard]] std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // "METHOD target" of every request so far.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (true) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, std::size_t(got));
            }
            const auto first_space = head.find(' ');
            const auto second_space = head.find(' ', first_space + 1);
            if (first_space != std::string::npos && second_space != std::string::npos) {
                const std::string method = head.substr(0, first_space);
                const std::string target = head.substr(first_space + 1, second_space - first_space - 1);
                {
                    std::lock_guard lock(mutex_);
                    requests_.push_back(method + " " + target);
                }
                const std::string reply = script_(method, target);
                std::size_t sent = 0;
                while (sent < reply.size()) {
                    const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += std::size_t(n);
                }
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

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

// A port on loopback where nothing listens (bound, never listening, closed).
inline std::string refused_base_url() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace corvane::testing
