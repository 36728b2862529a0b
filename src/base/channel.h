#pragma once
// A bounded, closable channel between threads. Closing it wakes every blocked
// sender and receiver, so a stream that ends can never leave the GUI thread or
// a worker waiting forever.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "base/sender.h"

namespace corvane {

template <typename T>
class ChannelState {
public:
    explicit ChannelState(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    // Waits while the channel is full; false when it is (or becomes) closed.
    bool send(T value) {
        std::unique_lock lock(mutex_);
        not_full_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
        if (closed_) return false;
        items_.push_back(std::move(value));
        not_empty_.notify_one();
        return true;
    }

    SendResult try_send(T value) {
        std::lock_guard lock(mutex_);
        if (closed_) return SendResult::Closed;
        if (items_.size() >= capacity_) return SendResult::Full;
        items_.push_back(std::move(value));
        not_empty_.notify_one();
        return SendResult::Sent;
    }

    // Waits for an item; empty once the channel is closed and drained.
    std::optional<T> receive() {
        std::unique_lock lock(mutex_);
        not_empty_.wait(lock, [&] { return closed_ || !items_.empty(); });
        return pop_locked();
    }

    std::optional<T> try_receive() {
        std::lock_guard lock(mutex_);
        return pop_locked();
    }

    std::optional<T> receive_for(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        not_empty_.wait_for(lock, timeout, [&] { return closed_ || !items_.empty(); });
        return pop_locked();
    }

    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        not_full_.notify_all();
        not_empty_.notify_all();
    }

    [[nodiscard]] bool closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

    [[nodiscard]] std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    std::optional<T> pop_locked() {
        if (items_.empty()) return std::nullopt;
        T value = std::move(items_.front());
        items_.pop_front();
        not_full_.notify_one();
        return value;
    }

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable not_full_;
    std::condition_variable not_empty_;
    std::deque<T> items_;
    bool closed_ = false;
};

// The receiving end; dropping it closes the channel so senders stop waiting.
template <typename T>
class Receiver {
public:
    explicit Receiver(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&&) noexcept = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() {
        if (state_) state_->close();
    }

    std::optional<T> receive() { return state_->receive(); }
    std::optional<T> try_receive() { return state_->try_receive(); }
    std::optional<T> receive_for(std::chrono::milliseconds timeout) { return state_->receive_for(timeout); }
    void close() { state_->close(); }
    [[nodiscard]] bool closed() const { return state_->closed(); }

private:
    std::shared_ptr<ChannelState<T>> state_;
};

template <typename T>
struct Channel {
    Sender<T> sender;
    Receiver<T> receiver;
};

template <typename T>
[[nodiscard]] Channel<T> make_channel(std::size_t capacity) {
    auto state = std::make_shared<ChannelState<T>>(capacity);
    return Channel<T>{Sender<T>(state), Receiver<T>(state)};
}

// Capacity of the engine command queue and of every stream's message channel.
inline constexpr std::size_t stream_channel_capacity = 100;

}  // namespace corvane
