#include "puzzles/favorites_search.h"

#include <limits>

namespace corvane {

namespace {

// `text` as a GLOB pattern that matches only itself: "*", "?" and "[" become
// one-character classes.
std::string glob_literal(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '[')
            out += std::string{'[', c, ']'};
        else
            out += c;
    }
    return out;
}

}  // namespace

FavoritesSql favorites_sql(const SearchQuery& query) {
    FavoritesSql out;
    out.sql =
        "SELECT puzzle_id, fen, moves, rating, rd, popularity, nb_plays, themes, game_url, opening_tags FROM favs "
        "WHERE rating BETWEEN ?1 AND ?2 AND popularity >= ?3 AND themes LIKE ?4";
    out.parameters = {std::int64_t{query.min_rating}, std::int64_t{query.max_rating},
                      std::int64_t{query.min_popularity}, "%" + std::string(theme_tag(query.theme)) + "%"};
    if (query.opening != OpeningFilter::Any) {
        // The whole-tag rule of the CSV search: the chosen variation as a tag of
        // its own, or the family tag alone or continued after "_" by one of its
        // variations, compared exactly (GLOB, unlike LIKE, keeps case and has
        // no one-character "_" wildcard). The tags are padded with spaces so
        // the first and last tags have the same borders as the others.
        const bool specific = is_specific_variation(query.variation);
        const std::string needle =
            glob_literal(specific ? query.variation : std::string(opening_family_tag(query.opening)));
        if (specific) {
            out.sql += " AND (' ' || opening_tags || ' ') GLOB ?5";
            out.parameters.emplace_back("* " + needle + " *");
        } else {
            out.sql += " AND ((' ' || opening_tags || ' ') GLOB ?5 OR (' ' || opening_tags || ' ') GLOB ?6)";
            out.parameters.emplace_back("* " + needle + " *");
            out.parameters.emplace_back("* " + needle + "_*");
        }
        const OpeningSide side = query.side.value_or(OpeningSide::Any);
        if (side != OpeningSide::Any) {
            const std::string index = std::to_string(out.parameters.size() + 1);
            out.sql += (side == OpeningSide::White ? " AND game_url LIKE ?" : " AND game_url NOT LIKE ?") + index;
            out.parameters.emplace_back(std::string("%black%"));
        }
    }
    // SQLite's LIMIT is a signed 64-bit number; a negative one would mean no limit.
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    out.sql += " LIMIT ?" + std::to_string(out.parameters.size() + 1);
    out.parameters.emplace_back(static_cast<std::int64_t>(std::min(query.limit, most)));
    return out;
}

std::string_view favorites_status_text(FavoritesStatus status) {
    switch (status) {
    case FavoritesStatus::Found: return "";
    case FavoritesStatus::DatabaseError: return "The favourites database could not be read.";
    }
    return "";
}

}  // namespace corvane
