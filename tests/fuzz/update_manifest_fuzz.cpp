// The update manifest: read or refused with a reason; the download link the
// banner offers is only ever an https URL with a host and nothing a launcher
// could take for more than one argument.

#include "fuzz_support.h"
#include "window/version_info.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = read_version_info(fuzz::as_text(data, size));
    if (const auto* reason = std::get_if<std::string>(&read)) {
        fuzz::require(!reason->empty(), "a refused manifest has a reason");
        return 0;
    }
    const auto link = update_download_link(std::get<VersionInfo>(read));
    if (!link) return 0;
    fuzz::require(link->starts_with("https://") && link->size() > 8, "the link is https with a host");
    for (const char c : *link) {
        const auto byte = static_cast<unsigned char>(c);
        fuzz::require(byte > 0x20 && byte != 0x7f, "the link holds no blank or control character");
    }
    return 0;
}
