#pragma once
// Opening variations offered by the puzzle search for each opening family.

#include <span>
#include <string>
#include <string_view>

#include "settings/settings_enums.h"

namespace corvane {

inline constexpr std::string_view kAnyVariationName = "Any_Variation";

// One item of a variation list. `name` is also the translation key of its
// label and the text searched for in a puzzle's opening tags.
struct Variation {
    std::string name{kAnyVariationName};
    OpeningFilter family = OpeningFilter::Any;

    friend bool operator==(const Variation&, const Variation&) = default;
};

// The variations offered for `family`, in display order. The 20 families with
// named variations start with "Any_Variation" of that family; every other
// family gets one item, "Any_Variation" of family Any; Any itself gets none.
// The lists live for the whole process.
[[nodiscard]] std::span<const Variation> variation_list(OpeningFilter family);

}  // namespace corvane
