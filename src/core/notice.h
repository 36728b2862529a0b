#pragma once
// The one line the window shows below its screens: a failure the user must
// know of (a file that could not be written, a favourite that could not be
// saved), or where a finished save went. It reports on one subject (a file's
// path, or a name such as "favorites"); that subject's next success clears a
// failure, the user can dismiss it, and a newer notice replaces it. A notice
// that must not replace the one shown (news found at start) waits behind it
// and is shown when that one goes.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct WaitingNotice {
    std::string text;
    std::string subject;
    bool failure = true;
    friend bool operator==(const WaitingNotice&, const WaitingNotice&) = default;
};

struct Notice {
    std::string text;      // empty: nothing shown
    std::string subject;   // what it reports on
    bool failure = false;  // a failure, or a confirmation
    std::vector<WaitingNotice> waiting;  // shown, oldest first, once the shown one goes

    [[nodiscard]] bool empty() const { return text.empty(); }

    // Shows a failure of `subject`.
    void fail(std::string about, std::string message) {
        std::erase_if(waiting, [&](const WaitingNotice& w) { return w.subject == about; });
        text = std::move(message);
        subject = std::move(about);
        failure = true;
    }
    // Shows that something about `subject` went well (where a save went).
    void confirm(std::string about, std::string message) {
        std::erase_if(waiting, [&](const WaitingNotice& w) { return w.subject == about; });
        text = std::move(message);
        subject = std::move(about);
        failure = false;
    }
    // Shows a failure of `subject` now when nothing is shown, else once what
    // is shown (and what waits before it) has gone.
    void fail_after(std::string about, std::string message) {
        if (text.empty() || subject == about) return fail(std::move(about), std::move(message));
        std::erase_if(waiting, [&](const WaitingNotice& w) { return w.subject == about; });
        waiting.push_back({std::move(message), std::move(about), true});
    }
    // `subject` worked this time: a notice about it is out of date.
    void succeeded(std::string_view about) {
        std::erase_if(waiting, [&](const WaitingNotice& w) { return w.subject == about; });
        if (!text.empty() && subject == about) clear();
    }
    // The shown notice goes (dismissed, or out of date); the next waiting one shows.
    void clear() {
        std::vector<WaitingNotice> rest = std::move(waiting);
        *this = Notice{};
        if (rest.empty()) return;
        text = std::move(rest.front().text);
        subject = std::move(rest.front().subject);
        failure = rest.front().failure;
        rest.erase(rest.begin());
        waiting = std::move(rest);
    }

    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace corvane
