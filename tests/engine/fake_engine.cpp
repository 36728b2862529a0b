// A scriptable UCI engine for tests of the engine stream. Started without
// arguments by the stream, so tests wrap it in a small script that passes
// the options:
//   --log FILE          append "pid N" and every line received to FILE
//   --no-uciok          never answer "uci"
//   --chatter N:MS      before "uciok", N lines of chatter MS apart
//   --info TEXT         a line printed after every "go" (repeatable)
//   --crash-on-go       exit at once on "go"
//   --flood             print info lines without pause after "go"
//   --ignore-quit       ignore "quit" and the end of input
//   --deaf-on-go        on "go", stop reading (close the input) but keep
//                       printing a line every 20 ms
//   --answer-stop TEXT  on "stop", print TEXT and a "bestmove" (a search
//                       stopped after its last report)
//   --slow-ready MS     answer "isready" only after MS milliseconds
//   --abort-on-go       die of SIGABRT on "go" (a crash)
//   --silent            read and log everything, answer nothing
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::string log_path;
    bool no_uciok = false, deaf_on_go = false, crash_on_go = false, flood = false, ignore_quit = false;
    bool abort_on_go = false, silent = false;
    int chatter = 0, chatter_ms = 0, ready_ms = 0;
    std::vector<std::string> infos;
    std::string stop_answer;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--log" && has_value)
            log_path = argv[++i];
        else if (arg == "--no-uciok")
            no_uciok = true;
        else if (arg == "--chatter" && has_value) {
            const std::string value = argv[++i];
            chatter = std::atoi(value.c_str());
            chatter_ms = std::atoi(value.substr(value.find(':') + 1).c_str());
        } else if (arg == "--info" && has_value)
            infos.push_back(argv[++i]);
        else if (arg == "--crash-on-go")
            crash_on_go = true;
        else if (arg == "--deaf-on-go")
            deaf_on_go = true;
        else if (arg == "--flood")
            flood = true;
        else if (arg == "--answer-stop" && has_value)
            stop_answer = argv[++i];
        else if (arg == "--ignore-quit")
            ignore_quit = true;
        else if (arg == "--slow-ready" && has_value)
            ready_ms = std::atoi(argv[++i]);
        else if (arg == "--abort-on-go")
            abort_on_go = true;
        else if (arg == "--silent")
            silent = true;
    }
    std::ofstream log;
    if (!log_path.empty()) {
        log.open(log_path, std::ios::app);
        log << "pid " << ::getpid() << std::endl;
    }
    auto say = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };

    std::string line;
    for (;;) {
        if (!std::getline(std::cin, line)) {
            if (!ignore_quit) return 0;
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        if (log.is_open()) log << line << std::endl;
        if (silent) continue;
        if (line == "uci") {
            say("id name Fake");
            for (int i = 0; i < chatter; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(chatter_ms));
                say("info string warming up");
            }
            if (!no_uciok) say("uciok");
        } else if (line == "isready") {
            std::this_thread::sleep_for(std::chrono::milliseconds(ready_ms));
            say("readyok");
        } else if (line.rfind("go", 0) == 0) {
            if (crash_on_go) std::_Exit(3);
            if (abort_on_go) std::abort();
            if (deaf_on_go) {
                ::close(STDIN_FILENO);
                for (int i = 0; i < 500; ++i) {
                    say("info string still here");
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return 0;
            }
            if (flood)
                for (;;) say("info depth 1 multipv 1 score cp 10 pv e2e4");
            for (const auto& info : infos) say(info);
        } else if (line == "stop" && !stop_answer.empty()) {
            say(stop_answer);
            say("bestmove a2a3");
        } else if (line == "quit" && !ignore_quit) {
            return 0;
        }
    }
}
