#pragma once
// What the About pane shows: the program's name and version, the credit
// line, and the maker's contact lines and channel when the build names them.

#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct MakerContact {
    std::string phone;
    std::string email;
    std::string channel_name;
    std::string channel_url;
};

// The contact this build was configured with (empty fields by default).
[[nodiscard]] MakerContact built_in_maker_contact();

struct ChannelLink {
    std::string label;
    std::string url;
    friend bool operator==(const ChannelLink&, const ChannelLink&) = default;
};

struct AboutContent {
    std::string title;                   // "Corvane v4.5.0"
    std::vector<std::string> contacts;   // the lines given, in order: telephone, e-mail
    std::optional<ChannelLink> channel;  // only with a label and an https address
};

[[nodiscard]] AboutContent about_content(const MakerContact& maker);

}  // namespace corvane
