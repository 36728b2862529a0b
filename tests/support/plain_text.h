#pragma once
// A translated text without the directional isolation marks the translations
// put around the values they fill in (invisible on screen).

#include <string>
#include <string_view>

namespace corvane::testing {

inline std::string plain_text(std::string text) {
    for (const std::string_view mark : {"\xE2\x81\xA8", "\xE2\x81\xA9"})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
    return text;
}

}  // namespace corvane::testing
