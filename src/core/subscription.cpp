/*
 * Turns App state into the list of wanted streams and diffs it against the ones already known.
 * SubscriptionTracker::apply starts each new identity under a fresh generation and stops those no
 * longer wanted; mark_finished records a stream's own end, and running reports that flag.
 */
#include "core/subscription.h"

#include <set>

#include "core/app.h"

namespace corvane {

namespace {

// The position is no part of it: a new position is a command to the running
// engine, never a reason to start another process.
std::string engine_identity(const EngineLaunch& launch) {
    // Length-prefixed so no path or limit text can imitate another identity.
    auto field = [](const std::string& text) { return std::to_string(text.size()) + ":" + text; };
    // A path "ab" gives "2:ab". Because launch_counter is part of the identity, raising it makes
    // apply stop the old engine stream and start a new one.
    return "engine|" + field(launch.engine_path) + field(launch.engine_limit) + std::to_string(launch.launch_counter);
}

}  // namespace

std::vector<Subscription> subscriptions(const App& app) {
    std::vector<Subscription> out;
    out.push_back({SubscriptionKind::EventListener, "events", {}, 0});
    if (app.toolbar.moving || app.toolbar.resizing)
        out.push_back({SubscriptionKind::ToolbarDrag, "toolbar-drag", {}, 0});
    if (app.puzzle_db.puzzle_db_downloading)
        out.push_back({SubscriptionKind::PuzzleDbDownload, "puzzle-db-download", {}, 0});
    if (!app.engine.engine_stopped)
        out.push_back(
            {SubscriptionKind::EngineStream, engine_identity(app.engine.engine_launch), app.engine.engine_launch, 0});
    return out;
}

SubscriptionChanges SubscriptionTracker::apply(const std::vector<Subscription>& wanted) {
    SubscriptionChanges changes;
    std::set<std::string> wanted_ids;
    for (const auto& subscription : wanted) {
        wanted_ids.insert(subscription.identity);
        // A known identity is left alone whether it still runs or already ended, so a finished
        // stream is not restarted.
        if (known_.count(subscription.identity)) continue;
        Subscription started = subscription;
        started.generation = ++next_generation_;
        known_.emplace(started.identity, Known{true, started.generation});
        changes.start.push_back(std::move(started));
    }
    for (auto it = known_.begin(); it != known_.end();) {
        if (wanted_ids.count(it->first)) {
            ++it;
            continue;
        }
        // Only running streams need stopping; a finished one is just forgotten, so if it is wanted
        // again later it starts afresh.
        if (it->second.running) changes.stop.push_back(it->first);
        it = known_.erase(it);
    }
    return changes;
}

void SubscriptionTracker::mark_finished(const std::string& identity, std::uint64_t generation) {
    // Only the current start's generation matches, so the late end of an earlier start under the
    // same identity is ignored.
    if (auto it = known_.find(identity); it != known_.end() && it->second.generation == generation)
        it->second.running = false;
}

bool SubscriptionTracker::running(const std::string& identity) const {
    auto it = known_.find(identity);
    return it != known_.end() && it->second.running;
}

}  // namespace corvane
