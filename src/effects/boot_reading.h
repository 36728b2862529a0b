#pragma once
// Start-up's reading: all of boot's input and output happens here.

#include <optional>
#include <string>
#include <vector>

#include "core/boot_inputs.h"

namespace corvane {

// Diagnostic lines start-up has for standard error ("Error saving config: ...").
struct BootDiagnostics {
    std::vector<std::string> lines;
};

struct BootReading {
    BootInputs inputs;
    BootDiagnostics diagnostics;         // printed by the program's start, not here
    std::optional<std::string> failure;  // a translation that must load did not
};

// Makes the data folder, lists the books, loads
// English and the configured language, reads player_ids.txt and
// toolbar_state.dat, in that order; it creates nothing outside the data
// folder. A translation failure is returned, not acted on.
[[nodiscard]] BootReading read_boot_inputs();

}  // namespace corvane
