/*
 * Turns the update manifest's JSON text into a VersionInfo or a one-line reason, and picks from a
 * parsed VersionInfo a Linux link fit to hand to a launcher. read_version_info parses the whole
 * text first, with a callback that watches for repeated keys, then walks the records through
 * fields_of, read_text and read_bool. Those helpers throw ManifestError at the first fault;
 * read_version_info catches it, and the JSON library's own exceptions, and returns the text in
 * place of a VersionInfo.
 */
#include "window/version_info.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "window/launcher_target.h"

namespace corvane {

namespace {

using nlohmann::json;

// Reading stops at the first fault; the reason travels up as this.
struct ManifestError {
    std::string reason;
};

const char* type_name(const json& value) { return value.type_name(); }

std::string read_text(const json& value, std::string_view name) {
    // The field name and the found type go into the reason, so a number under `mac` gives "`mac`
    // must be a string, found number".
    if (!value.is_string()) throw ManifestError{fmt::format("`{}` must be a string, found {}", name, type_name(value))};
    return value.get<std::string>();
}

bool read_bool(const json& value, std::string_view name) {
    if (!value.is_boolean())
        throw ManifestError{fmt::format("`{}` must be a boolean, found {}", name, type_name(value))};
    return value.get<bool>();
}

// The values of a record's fields in table order, from an object by name or
// from an array by position.
std::vector<const json*> fields_of(const json& value, std::string_view record,
                                   std::initializer_list<std::string_view> names) {
    std::vector<const json*> fields;
    if (value.is_array()) {
        // An array needs exactly one element per name, so four names and five elements fail
        // instead of dropping the extra one.
        if (value.size() != names.size())
            throw ManifestError{
                fmt::format("`{}` as an array needs {} elements, found {}", record, names.size(), value.size())};
        for (const auto& element : value) fields.push_back(&element);
        return fields;
    }
    if (!value.is_object())
        throw ManifestError{fmt::format("`{}` must be an object or an array, found {}", record, type_name(value))};
    // Keys are looked up in the order of names, not the object's order, so fields[i] always
    // matches the i-th name and unlisted keys are ignored.
    for (std::string_view name : names) {
        const auto found = value.find(std::string(name));
        if (found == value.end()) throw ManifestError{fmt::format("`{}` lacks the key `{}`", record, name)};
        fields.push_back(&*found);
    }
    return fields;
}

Downloads read_downloads(const json& value) {
    // This name order fixes the indexes used below; the manifest's `linux` lands in linux_x64.
    const auto fields = fields_of(value, "downloads", {"windows_x64", "windows_x86", "linux", "mac"});
    return Downloads{read_text(*fields[0], "windows_x64"), read_text(*fields[1], "windows_x86"),
                     read_text(*fields[2], "linux"), read_text(*fields[3], "mac")};
}

}  // namespace

std::variant<VersionInfo, std::string> read_version_info(std::string_view text) {
    // The JSON reader keeps the last of two equal keys without a word; a
    // manifest that names a key twice is ambiguous, so it is refused.
    std::vector<std::set<std::string>> open_objects;
    std::optional<std::string> duplicate;
    // open_objects holds one set of seen keys per object still open, innermost last, so a key is
    // judged only against its own siblings: {"a":{"a":1}} passes.
    const json::parser_callback_t watch_keys = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start: open_objects.emplace_back(); break;
        case json::parse_event_t::object_end:
            if (!open_objects.empty()) open_objects.pop_back();
            break;
        case json::parse_event_t::key:
            // insert gives false in .second when the key is already in the innermost set; only the
            // first repeat is kept for the reason.
            if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second && !duplicate)
                duplicate = parsed.get<std::string>();
            break;
        default: break;
        }
        return true;
    };
    try {
        const json document = json::parse(text.begin(), text.end(), watch_keys);
        // Syntax errors throw out of parse before this point, so they are reported ahead of a
        // repeated key.
        if (duplicate) return fmt::format("the key `{}` appears twice in one object", *duplicate);
        const auto fields = fields_of(document, "manifest", {"latest_version", "force_update", "downloads"});
        return VersionInfo{read_text(*fields[0], "latest_version"), read_bool(*fields[1], "force_update"),
                           read_downloads(*fields[2])};
    } catch (const json::exception& error) {
        return std::string(error.what());
    } catch (const ManifestError& error) {
        return error.reason;
    }
}

std::optional<std::string> update_download_link(const VersionInfo& info) {
    const std::string& link = info.downloads.linux_x64;
    constexpr std::string_view scheme = "https://";
    if (link.size() <= scheme.size() || link.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    // A host must follow the scheme: "https:///x" or "https://?" name none.
    const char first = link[scheme.size()];
    if (first == '/' || first == '?' || first == '#' || first == '@') return std::nullopt;
    // The link must also be classed as a URL by launch_kind, and one carrying a DEL character is
    // refused.
    if (launch_kind(link) != LaunchKind::Url || link.find('\x7f') != std::string::npos) return std::nullopt;
    return link;
}

}  // namespace corvane
