#pragma once
// An App in its boot state for update tests (built by App::boot from default
// inputs, with an environment the test controls), and a home holding the
// translations of the source tree (move texts need the piece letters).

#include <filesystem>
#include <memory>
#include <vector>

#include "core/app.h"
#include "core/boot_inputs.h"
#include "settings/translations.h"
#include "support/fake_environment.h"
#include "support/task_effects.h"
#include "support/temp_home.h"

namespace corvane::testing {

// What start-up would read on a fresh machine: default settings, no files.
inline BootInputs fresh_boot_inputs() {
    BootInputs inputs;
    inputs.settings = TessarollConfig::defaults();
    inputs.saved_settings = inputs.settings;
    return inputs;
}

inline App boot_state_app(std::shared_ptr<Environment> environment = std::make_shared<FakeEnvironment>()) {
    App app = App::boot(fresh_boot_inputs());
    app.environment = std::move(environment);
    return app;
}

// The translations of the source tree for `tr` while it lives, so update
// tests need neither a home folder nor a working directory of their own.
class SourceTranslations {
public:
    SourceTranslations() { reset_translations(std::filesystem::path(CORVANE_SOURCE_DIR) / "resources" / "translations"); }
    ~SourceTranslations() { reset_translations(); }
    SourceTranslations(const SourceTranslations&) = delete;
    SourceTranslations& operator=(const SourceTranslations&) = delete;
};

// A temporary home with the translations in its working folder, for tests
// that run the program's file reads and writes.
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
