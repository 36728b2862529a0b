/*
 * Tests SubscriptionTracker, which compares each wanted list of subscriptions with what it started
 * before and answers which to start and which to stop. It also tests subscriptions(), which
 * derives that wanted list from an App. Subscriptions are matched by their identity strings, so
 * the engine() helper takes its identity from what subscriptions() builds for an App holding that
 * launch. Every start carries a generation, and mark_finished must be given the generation of the
 * start whose stream ended.
 */
#include <gtest/gtest.h>

#include "core/subscription.h"

#include "chess/fen.h"
#include "core/app.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// Collects identities in order, so a start list can be compared with the plain identity list that
// stop holds.
std::vector<std::string> identities(const std::vector<Subscription>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.identity);
    return out;
}

// An engine stream of the engine at `path`.
Subscription engine(std::string path, std::uint64_t counter = 0) {
    Subscription s;
    s.kind = SubscriptionKind::EngineStream;
    s.launch = EngineLaunch{std::move(path), "depth 40", "8/8/8/8/8/8/8/K6k w - - 0 1", counter};
    App app;
    // A default App with the engine not stopped lists an engine stream built from engine_launch.
    app.engine.engine_stopped = false;
    app.engine.engine_launch = s.launch;
    // back() relies on the engine stream coming last in the list.
    s.identity = subscriptions(app).back().identity;
    return s;
}

TEST(SubscriptionTracker, SameIdentityKeepsChangedRestartsRemovedDrops) {
    SubscriptionTracker tracker;
    const Subscription events{SubscriptionKind::EventListener, "events", {}};
    // Both identities are new to the tracker, so both start and nothing stops.
    auto first = tracker.apply({events, engine("A")});
    EXPECT_EQ(first.start.size(), 2u);
    EXPECT_TRUE(first.stop.empty());

    // The same identities again: nothing to start or stop.
    auto same = tracker.apply({events, engine("A")});
    EXPECT_TRUE(same.start.empty());
    EXPECT_TRUE(same.stop.empty());

    // A new path gives a new identity, so the old stream stops and the new one starts; the event
    // listener is untouched.
    auto changed = tracker.apply({events, engine("B")});
    EXPECT_EQ(identities(changed.start), std::vector<std::string>{engine("B").identity});
    EXPECT_EQ(changed.stop, std::vector<std::string>{engine("A").identity});

    // Leaving a subscription out of the list stops it.
    auto removed = tracker.apply({events});
    EXPECT_TRUE(removed.start.empty());
    EXPECT_EQ(removed.stop, std::vector<std::string>{engine("B").identity});
}

TEST(SubscriptionTracker, AFinishedStreamIsNotRestartedWhileItsIdentityStays) {
    SubscriptionTracker tracker;
    const auto started = tracker.apply({engine("A")});
    // The generation comes from that start. Marking it finished clears running, but the tracker
    // still remembers the identity.
    tracker.mark_finished(engine("A").identity, started.start.at(0).generation);
    EXPECT_FALSE(tracker.running(engine("A").identity));
    // It is still wanted under the same identity, so it is not restarted, and there is nothing to
    // stop.
    auto again = tracker.apply({engine("A")});
    EXPECT_TRUE(again.start.empty());
    EXPECT_TRUE(again.stop.empty());  // nothing left to stop
    (void)tracker.apply({});
    // The empty list made the tracker forget it, so asking again starts it anew.
    EXPECT_EQ(tracker.apply({engine("A")}).start.size(), 1u);  // gone, then wanted again: restarts
}

TEST(SubscriptionTracker, TheEndOfAnOlderStartNeverMarksTheNewOne) {
    SubscriptionTracker tracker;
    const auto first = tracker.apply({engine("A")}).start.at(0).generation;
    // An empty list stops the running stream.
    EXPECT_EQ(tracker.apply({}).stop, std::vector<std::string>{engine("A").identity});
    const auto second = tracker.apply({engine("A")}).start.at(0).generation;
    // Starting the same identity again gets a new generation, which lets a late end of the first
    // start be told apart.
    ASSERT_NE(first, second);

    // A stale generation is ignored, so the second start still counts as running.
    tracker.mark_finished(engine("A").identity, first);  // the stopped stream ends late
    EXPECT_TRUE(tracker.running(engine("A").identity));
    // Because it still counts as running, an empty list stops it.
    EXPECT_EQ(tracker.apply({}).stop, std::vector<std::string>{engine("A").identity});  // still stoppable

    const auto third = tracker.apply({engine("A")}).start.at(0).generation;
    // The matching generation marks the current start finished.
    tracker.mark_finished(engine("A").identity, third);
    EXPECT_FALSE(tracker.running(engine("A").identity));
}

TEST(Subscriptions, FollowTheStateAndTheLaunchCounterForcesARestart) {
    App app;
    // A default App wants only the event listener. The toolbar drag, the database download and the
    // engine stream appear when their flags are set.
    EXPECT_EQ(subscriptions(app).size(), 1u);  // only the event listener
    app.toolbar.resizing = true;
    app.puzzle_db.puzzle_db_downloading = true;
    app.engine.engine_stopped = false;
    const auto all = subscriptions(app);
    // The order is listener, drag, download, engine.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].kind, SubscriptionKind::ToolbarDrag);
    EXPECT_EQ(all[2].kind, SubscriptionKind::PuzzleDbDownload);
    EXPECT_EQ(all[3].kind, SubscriptionKind::EngineStream);
    // The launch counter is part of the identity, so bumping it forces a restart.
    EXPECT_NE(engine("A", 0).identity, engine("A", 1).identity);
    // No text can imitate another identity by shifting a separator.
    Subscription a, b;
    App x, y;
    x.engine.engine_stopped = y.engine.engine_stopped = false;
    // Joined plainly with a bar, these two launches would read the same. Their identities must
    // still differ.
    x.engine.engine_launch = EngineLaunch{"a|b", "c", "d", 0};
    y.engine.engine_launch = EngineLaunch{"a", "b|c", "d", 0};
    EXPECT_NE(subscriptions(x).back().identity, subscriptions(y).back().identity);
}

// The engine process lives from the user's start to the user's stop: a new
// position is a command to it, while another engine, another limit or an
// explicit restart starts a new process.
TEST(Subscriptions, OnlyPathLimitAndRestartsMakeANewEngineStream) {
    // Base launch with counter 3; each case changes one field of it.
    const EngineLaunch launch{"/usr/games/stockfish", "depth 40", std::string(chess::kStartFen), 3};
    // A fresh App per call, so the launch is the only thing that differs between identities.
    const auto identity = [](const EngineLaunch& l) {
        App app;
        app.engine.engine_stopped = false;
        app.engine.engine_launch = l;
        return subscriptions(app).back().identity;
    };
    struct Case {
        const char* change;
        EngineLaunch launch;
        bool restarts;
    };
    // Only a new position keeps the identity, so the running engine gets a new command rather than
    // a new process.
    const Case cases[] = {
        {"another position", {launch.engine_path, launch.engine_limit, "8/8/8/8/8/8/8/K6k w - - 0 1", 3}, false},
        {"another engine", {"/opt/other", launch.engine_limit, launch.fen, 3}, true},
        {"another limit", {launch.engine_path, "movetime 500", launch.fen, 3}, true},
        {"a restart", {launch.engine_path, launch.engine_limit, launch.fen, 4}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(identity(c.launch) != identity(launch), c.restarts) << c.change;
}

}  // namespace
}  // namespace corvane
