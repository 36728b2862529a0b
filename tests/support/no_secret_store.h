#pragma once
// A desktop secret service that never answers: the token stays in
// settings.json, and no test touches the user's real keyring.

#include <optional>
#include <string>
#include <string_view>

#include "io/settings/secret_store.h"

namespace corvane::testing {

class NoSecretStore final : public SecretStore {
public:
    std::optional<std::string> read_lichess_token(std::string_view) override { return std::nullopt; }
    bool write_lichess_token(std::string_view, std::string_view) override { return false; }
};

}  // namespace corvane::testing
