/*
 * Table test for format_byte_size: byte counts up to 1024 stay in Bytes, KB with one decimal runs
 * up to 1048576, and MB with two decimals is used above that.
 */
#include <gtest/gtest.h>

#include "engine/byte_size.h"

namespace corvane {
namespace {

TEST(FormatByteSize, UnitsSwitchAfterOneKilobyteAndOneMegabyte) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // Each boundary is checked from both sides. 1048576 is still KB, and 1ull << 40 still prints
    // as MB, so no unit above MB is reached.
    const Case cases[] = {
        {0, "0 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048576, "1024.0 KB"},
        {1048577, "1.00 MB"},
        {(1ull << 20) * 45 + (1ull << 19), "45.50 MB"},
        {1ull << 40, "1048576.00 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_byte_size(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace corvane
