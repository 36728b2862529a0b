#include "update/window/update_check_update.h"

#include <fmt/format.h>

#include "text/version_order.h"

namespace corvane {

// A newer version shows the banner; any other answer hides it. A failed
// check changes nothing and only prints its diagnostic line. "Later" on the
// banner sends an empty result without a failure, which also keeps the
// banner hidden for the rest of the run.
Task handle(App& app, msg::UpdateCheckResult& message) {
    if (!message.info) {
        if (!message.failure.empty()) return Task::print(std::move(message.failure));
        app.update_check.update_info.reset();
        app.update_check.update_banner_dismissed = true;
        return Task::none();
    }
    Task task = Task::print(
        fmt::format("Checking update: Current={}, Remote={}", corvane_version, message.info->latest_version));
    if (is_newer_version(message.info->latest_version, corvane_version))
        app.update_check.update_info = std::move(message.info);
    else
        app.update_check.update_info.reset();
    return task;
}

}  // namespace corvane
