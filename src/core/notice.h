#pragma once
// The one line the window shows below its screens: a failure the user must
// know of (a file that could not be written, a favourite that could not be
// saved), or where a finished save went. It reports on one subject (a file's
// path, or a name such as "favorites"); that subject's next success clears a
// failure, the user can dismiss it, and a newer notice replaces it.

#include <string>
#include <string_view>

namespace corvane {

struct Notice {
    std::string text;      // empty: nothing shown
    std::string subject;   // what it reports on
    bool failure = false;  // a failure, or a confirmation

    [[nodiscard]] bool empty() const { return text.empty(); }

    // Shows a failure of `subject`.
    void fail(std::string about, std::string message) {
        text = std::move(message);
        subject = std::move(about);
        failure = true;
    }
    // Shows that something about `subject` went well (where a save went).
    void confirm(std::string about, std::string message) {
        text = std::move(message);
        subject = std::move(about);
        failure = false;
    }
    // `subject` worked this time: a notice about it is out of date.
    void succeeded(std::string_view about) {
        if (!text.empty() && subject == about) clear();
    }
    void clear() { *this = Notice{}; }

    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace corvane
