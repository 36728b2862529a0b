#pragma once
// Opening names by position, built from the built-in opening-name table.

#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

// FEN prefix -> opening name. Three keys per table line: the first four FEN
// fields, the same with the en-passant field "-", and placement plus side.
using OpeningDictionary = std::unordered_map<std::string, std::string>;

// Builds the dictionary from the scrambled table bytes: each line is
// "moves|name" or "moves|name|variation". Lines whose moves don't read or
// aren't legal from the start position contribute nothing. For the full keys
// the later line wins; for the placement-and-side key the earlier one does.
[[nodiscard]] OpeningDictionary build_opening_dictionary(std::string_view scrambled_table, std::string_view key);

// The display name of a table line: its name as written, then " | variation"
// when there is one.
[[nodiscard]] std::string opening_display_name(std::string_view name, std::string_view variation);

}  // namespace corvane
