// "Only the latest request counts": the ticket of the latest open request is
// the only current one.

#include <gtest/gtest.h>

#include "base/latest_request.h"

namespace corvane {
namespace {

TEST(LatestRequest, OnlyTheLatestOpenRequestsTicketIsCurrent) {
    LatestRequest requests;
    EXPECT_FALSE(requests.open());
    EXPECT_FALSE(requests.is_current(0)) << "an answer before any request counts for nothing";

    const LatestRequest::Ticket first = requests.issue();
    EXPECT_TRUE(requests.open());
    EXPECT_TRUE(requests.is_current(first));

    const LatestRequest::Ticket second = requests.issue();
    EXPECT_NE(second, first);
    EXPECT_EQ(requests.latest(), second);
    EXPECT_FALSE(requests.is_current(first)) << "a newer request replaced it";
    EXPECT_TRUE(requests.is_current(second));

    requests.close();  // answered, or given up
    EXPECT_FALSE(requests.open());
    EXPECT_FALSE(requests.is_current(second));
    EXPECT_FALSE(requests.is_current(first));

    const LatestRequest::Ticket third = requests.issue();
    EXPECT_TRUE(requests.is_current(third));
    EXPECT_FALSE(requests.is_current(second)) << "a closed request stays closed";
}

}  // namespace
}  // namespace corvane
