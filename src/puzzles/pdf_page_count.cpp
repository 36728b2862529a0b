/*
 * Parses the typed page count, allowing a leading '+'; otherwise 50.
 */
#include "puzzles/pdf_page_count.h"

#include "text/number_format.h"

namespace corvane {

std::int32_t pdf_page_count(std::string_view text) {
    return parse_i32(text, NumberSyntax{.allow_plus = true}).value_or(50);
}

}  // namespace corvane
