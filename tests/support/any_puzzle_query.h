#pragma once
// A puzzle search that every puzzle row passes, for tests of the readers and
// the scan rather than of the filters.

#include <cstdint>

#include "puzzles/search_query.h"

namespace corvane::testing {

inline SearchQuery any_puzzle_query() {
    SearchQuery query;
    query.limit = UINT64_MAX;
    query.min_rating = INT32_MIN;
    query.max_rating = INT32_MAX;
    query.min_popularity = INT32_MIN;
    return query;
}

}  // namespace corvane::testing
