#pragma once
// The number of diagram pages a PDF export asks for.

#include <cstdint>
#include <string_view>

namespace corvane {

// The page count typed on the settings page, read as a signed 32-bit number;
// 50 when the text is not one.
[[nodiscard]] std::int32_t pdf_page_count(std::string_view text);

}  // namespace corvane
