// The program's environment tells the date where the user is, not in UTC.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "effects/system_environment.h"

namespace corvane {
namespace {

// Sets TZ for the life of the value and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(SystemEnvironment, TheLocalDateFollowsTheTimeZone) {
    using namespace std::chrono;
    const SystemEnvironment environment;
    // POSIX zones that need no time-zone files: 14 hours east and 12 hours
    // west of UTC, whose dates differ whatever the hour.
    const struct {
        const char* zone;
        hours offset;
    } zones[] = {{"EAST-14", hours{14}}, {"WEST+12", hours{-12}}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        const TimeZone zone(z.zone);
        const auto date_there = [&] { return year_month_day{floor<days>(system_clock::now() + z.offset)}; };
        const year_month_day before = date_there();
        const year_month_day told = environment.local_date();
        const year_month_day after = date_there();
        EXPECT_TRUE(told == before || told == after) << int(told.year()) << "-" << unsigned(told.month()) << "-"
                                                     << unsigned(told.day());
    }
}

}  // namespace
}  // namespace corvane
