#pragma once
// Runs a command through the shell and reads what it writes, for tests that
// hold our output against an outside tool's, or run a test in a process of
// its own.

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace corvane::testing {

struct ShellRun {
    std::string output;        // all the command wrote to standard output
    bool exited_zero = false;  // it ran to its end with status 0
};

inline ShellRun run_shell(const std::string& command) {
    ShellRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 14];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exited_zero = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace corvane::testing
