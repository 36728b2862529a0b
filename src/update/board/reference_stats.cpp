#include "update/board/reference_stats.h"

namespace corvane {

// Pending: the library statistics come with the reference-database feature;
// until then the reference fields stay as the caller cleared them.
void reference_db_stats(App&) {}

}  // namespace corvane
