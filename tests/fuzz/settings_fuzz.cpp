// settings.json: a text is read or rejected with a reason; a record read is
// written and reads back to the same record, and that text is written the same.

#include "fuzz_support.h"
#include "settings/tessaroll_config.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ConfigReadResult read = config_from_json(fuzz::as_text(data, size));
    if (!read.config) {
        fuzz::require(!read.error.empty(), "a rejected settings text has a reason");
        return 0;
    }
    const std::string written = config_to_json(*read.config);
    const ConfigReadResult again = config_from_json(written);
    fuzz::require(again.config.has_value(), "written settings read");
    fuzz::require(*again.config == *read.config, "written settings read back to the same record");
    fuzz::require(config_to_json(*again.config) == written, "settings read back are written the same");
    return 0;
}
