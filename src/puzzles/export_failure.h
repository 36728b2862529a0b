#pragma once
// Why a puzzle export wrote no file.

#include <string>

namespace corvane {

struct ExportFailure {
    std::string reason;  // short English text: "puzzle 00sHx: unreadable FEN (...)"
    friend bool operator==(const ExportFailure&, const ExportFailure&) = default;
};

}  // namespace corvane
