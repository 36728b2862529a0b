#include "base/channel.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace corvane {
namespace {

TEST(Channel, KeepsOrderAndRefusesWhenFullWithoutWaiting) {
    auto channel = make_channel<int>(2);
    EXPECT_EQ(channel.sender.try_send(1), SendResult::Sent);
    EXPECT_EQ(channel.sender.try_send(2), SendResult::Sent);
    EXPECT_EQ(channel.sender.try_send(3), SendResult::Full);
    EXPECT_EQ(channel.receiver.try_receive(), 1);
    EXPECT_EQ(channel.receiver.try_receive(), 2);
    EXPECT_EQ(channel.receiver.try_receive(), std::nullopt);
}

TEST(Channel, CloseWakesABlockedSender) {
    auto channel = make_channel<int>(1);
    ASSERT_TRUE(channel.sender.send(1));
    auto blocked = std::async(std::launch::async, [sender = channel.sender] { return sender.send(2); });
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    channel.receiver.close();
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(blocked.get());
    EXPECT_EQ(channel.sender.try_send(3), SendResult::Closed);
}

TEST(Channel, DroppingTheReceiverClosesAndWakesAReceiverOnTheOtherSide) {
    auto channel = make_channel<int>(1);
    Sender<int> sender = channel.sender;
    auto waiting = std::async(std::launch::async, [&] { return channel.receiver.receive(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sender.close();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), std::nullopt);
}

TEST(Channel, ReceiveDrainsWhatWasSentBeforeClose) {
    auto channel = make_channel<int>(5);
    channel.sender.send(7);
    channel.sender.close();
    EXPECT_EQ(channel.receiver.receive(), 7);
    EXPECT_EQ(channel.receiver.receive(), std::nullopt);
}

TEST(Channel, ABlockedSenderProceedsWhenRoomIsMade) {
    auto channel = make_channel<int>(1);
    channel.sender.send(1);
    auto blocked = std::async(std::launch::async, [sender = channel.sender] { return sender.send(2); });
    EXPECT_EQ(channel.receiver.receive(), 1);
    EXPECT_TRUE(blocked.get());
    EXPECT_EQ(channel.receiver.receive(), 2);
}

}  // namespace
}  // namespace corvane
