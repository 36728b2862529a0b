#pragma once
// "Only the latest request counts": a handler issues a ticket with each
// request, the answer carries it back, and an answer whose ticket is no
// longer current is dropped (a newer request replaced its own, or the request
// was given up).

#include <cstdint>

namespace corvane {

class LatestRequest {
public:
    using Ticket = std::uint64_t;

    // A new request: its ticket is current from now on, and no earlier one is.
    [[nodiscard]] Ticket issue() {
        open_ = true;
        return ++latest_;
    }

    // Whether `ticket` is that of the latest request, and it is still open.
    [[nodiscard]] bool is_current(Ticket ticket) const { return open_ && ticket == latest_; }

    // The latest request is answered or given up: no ticket is current until
    // the next one is issued.
    void close() { open_ = false; }

    // Whether a request is open: issued, and not answered or given up.
    [[nodiscard]] bool open() const { return open_; }

    // The ticket of the latest request (0 before the first).
    [[nodiscard]] Ticket latest() const { return latest_; }

    friend bool operator==(const LatestRequest&, const LatestRequest&) = default;

private:
    Ticket latest_ = 0;
    bool open_ = false;
};

}  // namespace corvane
