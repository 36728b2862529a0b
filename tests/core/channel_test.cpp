#include <gtest/gtest.h>

#include "base/channel.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Far longer than any wake-up takes; only reached when the channel is wrong.
constexpr auto give_up_after = 10s;

// The kernel's state letter for a thread of this process ('S': asleep).
char thread_state(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto name_end = line.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= line.size() ? '?' : line[name_end + 2];
}

// Runs one channel call on its own thread and tells whether it is blocked.
// Between announcing itself and returning, the thread takes the channel's
// free mutex and waits on a condition variable, and nothing else: asleep
// before it has returned means waiting inside the call. The thread is
// detached and owns what it uses, so a call that never returns fails the
// test instead of hanging it.
template <typename Result>
class WatchedCall {
public:
    explicit WatchedCall(std::function<Result()> call) : result_(state_->result.get_future()) {
        std::thread([state = state_, call = std::move(call)] {
            state->thread = ::gettid();
            Result result = call();
            state->returned = true;
            state->result.set_value(std::move(result));
        }).detach();
    }

    // True once the call waits; false when it returned instead (or never
    // slept within the limit).
    [[nodiscard]] bool blocks() const {
        const auto deadline = std::chrono::steady_clock::now() + give_up_after;
        while (std::chrono::steady_clock::now() < deadline) {
            if (state_->returned) return false;
            const pid_t thread = state_->thread;
            // Asleep, and seen not returned after that: it slept in the call.
            if (thread != 0 && thread_state(thread) == 'S') return !state_->returned;
            std::this_thread::yield();
        }
        return false;
    }

    [[nodiscard]] bool returned() const { return state_->returned; }

    // The call's result once it returns; nothing if it stays blocked.
    std::optional<Result> result() {
        if (result_.wait_for(give_up_after) != std::future_status::ready) return std::nullopt;
        return result_.get();
    }

private:
    struct State {
        std::atomic<pid_t> thread{0};
        std::atomic<bool> returned{false};
        std::promise<Result> result;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::future<Result> result_;
};

TEST(Channel, KeepsOrderAndRefusesWhenFullWithoutWaiting) {
    auto channel = make_channel<int>(2);
    EXPECT_EQ(channel.sender.try_send(1), SendResult::Sent);
    EXPECT_EQ(channel.sender.try_send(2), SendResult::Sent);
    EXPECT_EQ(channel.sender.try_send(3), SendResult::Full);
    EXPECT_EQ(channel.receiver.try_receive(), 1);
    EXPECT_EQ(channel.receiver.try_receive(), 2);
    EXPECT_EQ(channel.receiver.try_receive(), std::nullopt);
}

TEST(Channel, ABlockedSenderProceedsWhenRoomIsMade) {
    auto channel = make_channel<int>(1);
    ASSERT_TRUE(channel.sender.send(1));
    WatchedCall<bool> send([sender = channel.sender] { return sender.send(2); });
    ASSERT_TRUE(send.blocks()) << "send returned although the channel was full";
    EXPECT_FALSE(send.returned());

    EXPECT_EQ(channel.receiver.receive(), 1);
    EXPECT_EQ(send.result(), true) << "the sender was not woken when room was made";
    EXPECT_EQ(channel.receiver.try_receive(), 2);
    EXPECT_EQ(channel.receiver.try_receive(), std::nullopt);
}

TEST(Channel, EveryWayOfClosingWakesABlockedSender) {
    struct Case {
        const char* how;
        std::function<void(Channel<int>&, std::optional<Receiver<int>>&)> close;
    };
    const Case cases[] = {
        {"receiver closes", [](Channel<int>&, std::optional<Receiver<int>>& r) { r->close(); }},
        {"sender closes", [](Channel<int>& c, std::optional<Receiver<int>>&) { c.sender.close(); }},
        {"receiver dropped", [](Channel<int>&, std::optional<Receiver<int>>& r) { r.reset(); }},
    };
    for (const Case& c : cases) {
        auto channel = make_channel<int>(1);
        std::optional<Receiver<int>> receiver(std::move(channel.receiver));
        ASSERT_TRUE(channel.sender.send(1)) << c.how;
        WatchedCall<bool> send([sender = channel.sender] { return sender.send(2); });
        ASSERT_TRUE(send.blocks()) << c.how << ": send returned although the channel was full";

        c.close(channel, receiver);
        EXPECT_EQ(send.result(), false) << c.how << ": the blocked sender was not woken, or its value was taken";
        EXPECT_EQ(channel.sender.try_send(3), SendResult::Closed) << c.how;
        if (receiver) {
            EXPECT_EQ(receiver->try_receive(), 1) << c.how;
            EXPECT_EQ(receiver->try_receive(), std::nullopt) << c.how;
        }
    }
}

TEST(Channel, CloseWakesABlockedReceiver) {
    // Shared with the receiving thread, which may outlive a failed test.
    auto channel = std::make_shared<Channel<int>>(make_channel<int>(1));
    WatchedCall<std::optional<int>> receive([channel] { return channel->receiver.receive(); });
    ASSERT_TRUE(receive.blocks()) << "receive returned from an empty open channel";

    channel->sender.close();
    const auto received = receive.result();
    ASSERT_TRUE(received) << "the blocked receiver was not woken by the close";
    EXPECT_EQ(*received, std::nullopt);
}

TEST(Channel, ReceiveDrainsWhatWasSentBeforeClose) {
    auto channel = make_channel<int>(5);
    channel.sender.send(7);
    channel.sender.close();
    EXPECT_EQ(channel.receiver.receive(), 7);
    EXPECT_EQ(channel.receiver.receive(), std::nullopt);
}

}  // namespace
}  // namespace corvane
