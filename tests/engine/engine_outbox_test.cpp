// The one way commands reach the engine: order kept, positions collapsed to
// the newest, STOP and EXIT never lost, the pushing side never waiting.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "base/channel.h"
#include "engine/engine_outbox.h"

namespace corvane {
namespace {

std::vector<EngineCommand> drain(Receiver<EngineCommand>& receiver) {
    std::vector<EngineCommand> got;
    while (auto command = receiver.receive()) got.push_back(*command);
    return got;
}

TEST(EngineOutbox, AFullQueueLosesNoStopAndPositionsArriveInOrderNewestFirst) {
    auto queue = make_channel<EngineCommand>(2);
    ASSERT_TRUE(queue.sender.send("fen busy 1"));
    ASSERT_TRUE(queue.sender.send("fen busy 2"));  // the engine's queue is full

    EngineOutbox outbox(queue.sender);
    auto pumping = std::async(std::launch::async, [&] { return outbox.pump(); });
    // Every push returns at once although nothing can be delivered yet.
    for (const char* command : {"fen a", "fen b", "STOP", "fen c", "fen d", "EXIT"}) EXPECT_TRUE(outbox.push(command));

    outbox.close();
    std::vector<EngineCommand> got;
    while (got.size() < 6) got.push_back(queue.receiver.receive().value());
    EXPECT_EQ(pumping.get(), std::vector<EngineCommand>{});  // all delivered
    queue.sender.close();
    for (auto& rest : drain(queue.receiver)) got.push_back(rest);

    // "fen a" may have been handed over before "fen b" came; either way the
    // order holds, the newest position before STOP arrives, and the control
    // commands are all there.
    const std::vector<EngineCommand> collapsed{"fen busy 1", "fen busy 2", "fen b", "STOP", "fen d", "EXIT"};
    const std::vector<EngineCommand> early{"fen busy 1", "fen busy 2", "fen a", "fen b", "STOP", "fen d", "EXIT"};
    EXPECT_TRUE(got == collapsed || got == early) << ::testing::PrintToString(got);
}

TEST(EngineOutbox, PositionsWaitingTogetherCollapseToTheNewest) {
    auto queue = make_channel<EngineCommand>(10);
    EngineOutbox outbox(queue.sender);
    for (const char* command : {"fen a", "fen b", "fen c", "STOP", "fen d", "fen e"}) outbox.push(command);
    EXPECT_EQ(outbox.waiting(), 3u);  // fen c, STOP, fen e
    outbox.close();
    EXPECT_TRUE(outbox.pump().empty());
    queue.sender.close();
    EXPECT_EQ(drain(queue.receiver), (std::vector<EngineCommand>{"fen c", "STOP", "fen e"}));
}

TEST(EngineOutbox, AnEngineThatIsGoneGetsNothingAndSaysWhatWasLost) {
    auto queue = make_channel<EngineCommand>(1);
    EngineOutbox outbox(queue.sender);
    outbox.push("fen a");
    outbox.push("EXIT");
    queue.receiver.close();  // the engine stream ended
    EXPECT_EQ(outbox.pump(), (std::vector<EngineCommand>{"fen a", "EXIT"}));
    EXPECT_TRUE(outbox.engine_gone());
    EXPECT_FALSE(outbox.push("EXIT"));  // known to be lost at once
}

}  // namespace
}  // namespace corvane
