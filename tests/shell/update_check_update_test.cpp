/*
 * Tests the version comparison `is_newer_version` and how `App::update` handles an update-check
 * result. The result message both sets or clears `update_info`, which shows the banner, and
 * returns a print task naming the versions or the error.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "core/app.h"
#include "core/task.h"
#include "support/temp_home.h"
#include "text/version_order.h"
#include "views/screen.h"

namespace corvane {
namespace {

// Every candidate is compared against 4.5.0. Parts compare as numbers, so 4.10.0 is newer, and
// leading zeros change nothing (04.5.0 and 4.5.00 are equal). A missing trailing part equals zero,
// so 4.5 is not newer. An empty candidate is never newer, and any version is newer than an empty
// one. The table expects 4.5.0-rc1 to count as newer.
TEST(VersionOrder, PartsCompareAsNumbersWhenBothAreDigits) {
    struct Case {
        const char* candidate;
        bool newer;
    };
    const Case cases[] = {
        {"4.5.1", true},   {"4.6.0", true},    {"5.0", true},       {"4.5.0.1", true}, {"4.10.0", true},
        {"4.5.0", false},  {"4.4.9", false},   {"4.5", false},      {"", false},       {"04.5.0", false},
        {"4.5.00", false}, {"3.99.99", false}, {"4.5.0-rc1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_newer_version(c.candidate, "4.5.0"), c.newer) << c.candidate;
    EXPECT_TRUE(is_newer_version("4.5.0", ""));
    EXPECT_TRUE(is_newer_version("99999999999999999999999.0", "4.5.0")) << "no overflow on long numbers";
}

// The steps run in order on one App: a newer version shows the banner, the same version hides it,
// a failed check leaves it in place, and an empty result dismisses it for the rest of the run.
TEST(UpdateCheckResult, ANewerVersionShowsTheBannerAndAnythingElseHidesIt) {
    App app = testing::boot_state_app();
    VersionInfo newer{"4.6.0",
                      false,
                      {"https://example.org/win64", "https://example.org/win32", "https://example.org/linux",
                       "https://example.org/mac"}};
    EXPECT_EQ(app.update(msg::UpdateCheckResult{newer, {}}),
              Task::print("Checking update: Current=4.5.0, Remote=4.6.0"));
    ASSERT_TRUE(app.update_check.update_info.has_value());
    EXPECT_EQ(app.update_check.update_info->downloads.linux_x64, "https://example.org/linux");

    app.update(msg::UpdateCheckResult{VersionInfo{"4.5.0", false, {}}, {}});
    EXPECT_FALSE(app.update_check.update_info.has_value()) << "the same version hides the banner";
    EXPECT_FALSE(app.update_check.update_banner_dismissed);

    app.update(msg::UpdateCheckResult{newer, {}});
    ASSERT_TRUE(app.update_check.update_info.has_value());
    // A failed check only prints its line; the banner stays.
    EXPECT_EQ(app.update(msg::UpdateCheckResult{std::nullopt, "Request Error: timed out"}),
              Task::print("Request Error: timed out"));
    ASSERT_TRUE(app.update_check.update_info.has_value());
    EXPECT_FALSE(app.update_check.update_banner_dismissed);
    // "Later" sends an empty result: the banner goes for the rest of the run.
    app.update(msg::UpdateCheckResult{std::nullopt, {}});
    EXPECT_FALSE(app.update_check.update_info.has_value());
    EXPECT_TRUE(app.update_check.update_banner_dismissed);
}

}  // namespace
}  // namespace corvane
