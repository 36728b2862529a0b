#pragma once
// A shell script that starts the scriptable test engine with its options.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::testing {

// Writes an executable script at `script` that runs `engine` with
// `--log <log>` and `options`; returns the script's path. The script logs
// "pid N" before the engine starts: the engine keeps that id through the exec,
// and a slow start on a loaded machine may be stopped before the engine logs
// it itself.
inline std::string write_fake_engine_launcher(const std::filesystem::path& script, const std::string& engine,
                                              const std::filesystem::path& log, const std::string& options) {
    std::ofstream(script) << "#!/bin/sh\necho \"pid $$\" >> '" << log.string() << "'\nexec '" << engine << "' --log '"
                          << log.string() << "' " << options << "\n";
    ::chmod(script.c_str(), 0755);
    return script.string();
}

}  // namespace corvane::testing
