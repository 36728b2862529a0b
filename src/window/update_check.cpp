#include "window/update_check.h"

namespace corvane {

std::string maker_host() { return CORVANE_MAKER_HOST; }

// Pending: the manifest request comes with the update-check feature. With no
// host configured there is nothing to ask, which is the answer already.
std::optional<VersionInfo> check_for_update(const std::string&) { return std::nullopt; }

}  // namespace corvane
