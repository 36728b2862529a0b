/*
 * Builds the About pane's title, contact lines and channel link from a MakerContact. Blank fields
 * are dropped, so a build without a configured contact shows only the title. The channel is kept
 * only when it has a label and its address passes the web-address check.
 */
#include "views/about_content.h"

#include "window/version_info.h"

namespace corvane {

namespace {

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// The launcher gets only a web address: no file, no other scheme.
bool is_web_address(const std::string& url) {
    if (!url.starts_with("https://") || url.size() == 8) return false;
    // Any space, control character or DEL anywhere in the address rejects it.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

MakerContact built_in_maker_contact() {
    return {CORVANE_MAKER_PHONE, CORVANE_MAKER_EMAIL, CORVANE_MAKER_CHANNEL_NAME, CORVANE_MAKER_CHANNEL_URL};
}

AboutContent about_content(const MakerContact& maker) {
    AboutContent content;
    content.title = std::string("Corvane v") + corvane_version;
    // Each contact line is added only when its field holds more than whitespace, keeping the
    // telephone-then-e-mail order.
    if (!is_blank(maker.phone)) content.contacts.push_back("📞 " + maker.phone);
    if (!is_blank(maker.email)) content.contacts.push_back("✉ " + maker.email);
    if (!is_blank(maker.channel_name) && is_web_address(maker.channel_url))
        content.channel = ChannelLink{maker.channel_name, maker.channel_url};
    return content;
}

}  // namespace corvane
