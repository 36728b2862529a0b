#pragma once
// An App in its boot state for update tests, with the translations of the
// source tree (move texts need the piece letters) and a sink that records
// the sounds played.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/app.h"
#include "shell/translations.h"
#include "support/temp_home.h"

namespace corvane::testing {

class RecordingSink : public AudioSink {
public:
    void play(SoundKind kind) override { played.push_back(kind); }
    std::vector<SoundKind> played;
};

inline App boot_state_app() {
    App app;
    app.board = Position::start();
    app.history = {Position::start()};
    app.puzzle_board = Position::start();
    app.eval_history = {0.0f};
    for (Square square = 0; square < 64; ++square) {
        app.drop_zone_ids.push_back(std::to_string(square));
        app.drop_zones.emplace(app.drop_zone_ids.back(), square);
    }
    return app;
}

// A temporary home with the translations in its working folder.
class BoardAppHome {
public:
    BoardAppHome() {
        std::filesystem::copy(std::filesystem::path(CORVANE_SOURCE_DIR) / "resources" / "translations",
                              home_.work() / "translations", std::filesystem::copy_options::recursive);
        reset_translations();
    }
    ~BoardAppHome() { reset_translations(); }
    [[nodiscard]] const TempHome& home() const { return home_; }

private:
    TempHome home_;
};

}  // namespace corvane::testing
