#include "openings/opening_table.h"

namespace corvane {

// Pending: the table's contents come with the opening-names feature; until
// then positions have no names.
std::string_view builtin_opening_table() { return {}; }

}  // namespace corvane
