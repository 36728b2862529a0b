// Fluent (FTL): any text is a resource or the first error, with a line and a
// column inside the text; every message of a resource formats (references,
// cycles and all); the same text with CR LF line ends reads the same; and
// reading grows linearly with the text.

#include <algorithm>

#include "fuzz_support.h"
#include "text/fluent_bundle.h"
#include "text/fluent_parser.h"

using namespace corvane;

namespace {

// Every message id, formatted value and attribute, in file order.
std::vector<std::string> formatted(FluentResource resource) {
    std::vector<std::string> ids;
    for (const auto& entry : resource.messages) ids.push_back(entry.id);
    FluentBundle bundle("en-US");
    (void)bundle.add_resource(std::move(resource));
    std::vector<std::string> out;
    for (const auto& id : ids) {
        out.push_back(id);
        std::vector<std::string> errors;
        out.push_back(bundle.format_value(id, &errors).value_or("(none)"));
        if (const FluentEntry* entry = bundle.message(id))
            for (const auto& attribute : entry->attributes)
                out.push_back(attribute.id + "=" + bundle.format_pattern(attribute.value, &errors));
    }
    return out;
}

std::string with_crlf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    auto read = parse_fluent_resource(text);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (const auto* error = std::get_if<FluentParseError>(&read)) {
        fuzz::require(!error->reason.empty(), "an error has a reason");
        fuzz::require(error->line >= 1 && error->line <= lines, "an error's line is in the text");
        fuzz::require(error->column >= 1, "an error's column counts from 1");
    }
    if (text.find('\r') != std::string_view::npos) {
        if (auto* resource = std::get_if<FluentResource>(&read)) (void)formatted(std::move(*resource));
        return 0;
    }

    auto crlf = parse_fluent_resource(with_crlf(text));
    fuzz::require(read.index() == crlf.index(), "CR LF line ends read as LF ones do");
    if (const auto* error = std::get_if<FluentParseError>(&read)) {
        fuzz::require(std::get<FluentParseError>(crlf).line == error->line, "CR LF errors are on the same line");
    } else {
        fuzz::require(formatted(std::get<FluentResource>(std::move(read))) ==
                          formatted(std::get<FluentResource>(std::move(crlf))),
                      "CR LF line ends give the same messages");
    }

    if (fuzz::wants_linear_check(text)) {
        std::string piece(text);
        if (!piece.ends_with('\n')) piece += '\n';
        const std::string single = fuzz::repeated_to(piece, fuzz::linear_check_size);
        fuzz::require_linear(single, single + single, [](const std::string& t) { (void)parse_fluent_resource(t); },
                             "reading FTL grows linearly");
    }
    return 0;
}
