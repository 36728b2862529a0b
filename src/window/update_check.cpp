/*
 * Supplies the maker host fixed at build time by the CORVANE_MAKER_HOST macro.
 */
#include "window/update_check.h"

namespace corvane {

std::string maker_host() { return CORVANE_MAKER_HOST; }

}  // namespace corvane
