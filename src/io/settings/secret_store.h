#pragma once
// Keeps the Lichess token in the desktop secret service (Secret Service over
// D-Bus) instead of the settings file, when one answers.

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Where the settings keep their secret. Implementations never log a token.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The token stored for the settings file `settings_file`: "" when none is
    // stored, nothing when no store answered.
    [[nodiscard]] virtual std::optional<std::string> read_lichess_token(std::string_view settings_file) = 0;

    // Stores `token` for `settings_file`, or removes the entry when it is
    // empty; false when no store answered or it refused.
    [[nodiscard]] virtual bool write_lichess_token(std::string_view settings_file, std::string_view token) = 0;
};

// The desktop secret service. It answers only when a session bus is named in
// DBUS_SESSION_BUS_ADDRESS and a secret service runs on it or can be started;
// every call gives up after three seconds (and after one such time-out the
// store stops answering for the rest of the process), so a missing or hung
// service never blocks for long. Without libsecret at build time it never
// answers.
[[nodiscard]] SecretStore& desktop_secret_store();

// A store that never answers: the token stays in the settings file.
[[nodiscard]] SecretStore& no_secret_store();

}  // namespace corvane
