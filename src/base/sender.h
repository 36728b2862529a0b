#pragma once
// The sending end of a channel (base/channel.h), apart from the channel
// itself, so that a record holding a sender does not bring in the locks and
// queues: sending needs channel.h.

#include <cstdint>
#include <memory>

namespace corvane {

enum class SendResult { Sent, Full, Closed };

template <typename T>
class ChannelState;

// The sending end; cheap to copy, all copies feed the same channel.
template <typename T>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}

    bool send(T value) const { return state_ && state_->send(std::move(value)); }
    SendResult try_send(T value) const { return state_ ? state_->try_send(std::move(value)) : SendResult::Closed; }
    void close() const {
        if (state_) state_->close();
    }
    [[nodiscard]] bool closed() const { return !state_ || state_->closed(); }
    [[nodiscard]] bool same_channel(const Sender& other) const { return state_ == other.state_; }
    // Senders are equal when they feed the same channel.
    friend bool operator==(const Sender& a, const Sender& b) { return a.state_ == b.state_; }
    // Tells channels apart (a key for per-channel bookkeeping); 0 for none.
    [[nodiscard]] std::uintptr_t channel_id() const { return reinterpret_cast<std::uintptr_t>(state_.get()); }

private:
    std::shared_ptr<ChannelState<T>> state_;
};

}  // namespace corvane
