/*
 * Builds a PlayerReport from a PGN download by cutting it at each "[Event " tag and reading each
 * piece's tag lines. Only games whose lower-cased White or Black name holds the lower-cased user
 * name are taken, up to report_game_limit of them. Each taken game with a win, loss or draw result
 * adds to counters by colour, month, time class, opening, opponent rating and main-line length,
 * and moves the streak. Opening names come from the table report_opening_names builds, keyed by
 * move lines rewritten in standard SAN to match what standard_san gives.
 */
#include "games/report_analysis.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "chess/san.h"
#include "games/pgn_games.h"
#include "games/result_marker.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool starts_with(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }

// Lower case of one code point in the scripts player names are written in:
// Latin (basic, Latin-1, Extended-A), Greek and Cyrillic.
char32_t lower_code_point(char32_t c) {
    // ASCII capitals are 32 below their small letters ('A' 0x41 gives 'a' 0x61), and any other
    // ASCII code point comes back unchanged from the next check.
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    // Latin-1 capitals sit 32 below their small letters too; 0xD7 inside the range is left as it
    // is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // In these pairs the capital is even and the small letter is the next odd number. Setting the
    // low bit lowers a capital (0x100 gives 0x101) and leaves a small letter as it is; 0x130 is
    // kept out and mapped to a plain 'i' next.
    if (c >= 0x100 && c <= 0x137 && c != 0x130) return c | 1;
    if (c == 0x130) return U'i';
    // Here the pairs start on an odd number, so only odd code points move up by one: 0x139 gives
    // 0x13A, while 0x13A stays.
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // These Cyrillic capitals are 80 below their small letters, so 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Bytes that are not well-formed two-byte sequences are copied as they are;
// only the letters above change, and all of them are two-byte or ASCII.
std::string lower_case(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(lower_code_point(byte));
        } else if ((byte & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // The code point is built from five bits of the lead byte and six of the continuation.
            // For example, 0xC3 0x89 gives (0x03 << 6) | 0x09 = 0xC9, which is lowered to 0xE9 and
            // written back as UTF-8.
            const char32_t c = (char32_t(byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            append_utf8(out, lower_code_point(c));
            ++i;
        } else {
            // Lead bytes of longer sequences, stray continuation bytes and a two-byte lead without
            // its continuation are each copied alone. Three- and four-byte characters therefore
            // pass through byte by byte unchanged.
            out += text[i];
        }
    }
    return out;
}

// No player has ever been rated above 3,000 or so; a tag far outside that is
// a broken or hostile reply, and taking it would wrap the rating sum.
constexpr std::uint64_t highest_rating = 4000;

// The rating of an Elo tag, 0 (no rating) when it is not a whole number from
// 0 to `highest_rating`.
std::uint64_t parse_elo(std::string_view text) {
    std::uint64_t value = 0;
    // from_chars into an unsigned type takes no sign or leading blank, so "-5", " 1500" and "" all
    // fail. The end check turns away trailing text, as in "1500?".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > highest_rating) return 0;
    return value;
}

// Raw values of the tag lines the report reads, each empty when its tag is missing; date stays
// empty until a date without '?' is seen.
struct GameTags {
    std::string white, black, white_elo, black_elo, result, opening, eco_url, eco, event, time_control;
    std::optional<std::string> date;
};

GameTags read_game_tags(std::string_view game) {
    GameTags tags;
    for (std::string_view line : split(game, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the header is read: the first line not starting with '[' ends the loop.
        if (!starts_with(line, "[")) break;
        const auto is = [&line](std::string_view name) {
            // A name must be followed by a space and a quote, so "[WhiteElo" does not match
            // "White" (the two characters after it are "El"). This is why the order of the tests
            // below does not matter.
            return line.size() > name.size() + 2 && line.substr(1, name.size()) == name &&
                   line.substr(1 + name.size(), 2) == " \"";
        };
        if (is("White"))
            tags.white = tag_value(line);
        else if (is("Black"))
            tags.black = tag_value(line);
        else if (is("WhiteElo"))
            tags.white_elo = tag_value(line);
        else if (is("BlackElo"))
            tags.black_elo = tag_value(line);
        else if (is("Result"))
            tags.result = tag_value(line);
        else if (is("Opening"))
            tags.opening = tag_value(line);
        else if (is("ECOUrl"))
            tags.eco_url = tag_value(line);
        else if (is("ECO"))
            tags.eco = tag_value(line);
        else if (is("Event"))
            tags.event = tag_value(line);
        else if (is("TimeControl"))
            tags.time_control = tag_value(line);
        else if (is("UTCDate") || is("Date")) {
            // The first complete date wins; "????.??.??" and partial dates give way to a later full one.
            std::string value = tag_value(line);
            // UTCDate and Date are treated alike, so whichever full date comes first is kept.
            if (!tags.date && !contains(value, "?")) tags.date = std::move(value);
        }
    }
    return tags;
}

std::string name_from_eco_url(std::string_view url) {
    // Takes the text after the last '/' and turns dashes into spaces, so "a/b/Sicilian-Defense"
    // gives "Sicilian Defense". An empty tag gives an empty name, which opening_name passes over.
    const auto slash = url.rfind('/');
    std::string name(slash == std::string_view::npos ? url : url.substr(slash + 1));
    for (char& c : name)
        if (c == '-') c = ' ';
    return name;
}

// The number of move texts of the main line after the tag lines: comments,
// variations, move numbers, annotation glyphs, NAGs (glued or not), `e.p.`
// and the result are not moves.
std::size_t main_line_move_count(std::string_view game) {
    std::size_t count = 0;
    std::size_t start = 0;
    // Header lines are skipped only while each starts with '['; the first other line starts the
    // movetext.
    while (start < game.size() && game[start] == '[') {
        const auto end = game.find('\n', start);
        start = end == std::string_view::npos ? game.size() : end + 1;
    }
    std::string token;
    auto end_token = [&] {
        // A token of digits alone is a move number ("12" from "12.e4"), a '$' token is a NAG, and
        // a result marker ends the game. None of these adds to the count.
        const bool number = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
        if (!token.empty() && !number && token[0] != '$' && !is_result_marker(token)) ++count;
        token.clear();
    };
    int braces = 0;
    int parens = 0;
    bool line_comment = false;
    for (std::size_t i = start; i < game.size(); ++i) {
        const char c = game[i];
        // Inside a ';' comment everything to the line's end is skipped. Inside braces only '}' is
        // looked for, so a '{' there does not nest.
        if (line_comment) {
            if (c == '\n') line_comment = false;
        } else if (braces > 0) {
            if (c == '}') --braces;
        } else if (c == '{') {
            end_token();
            ++braces;
        } else if (c == ';') {
            end_token();
            line_comment = true;
        } else if (c == '(') {
            end_token();
            ++parens;
        } else if (c == ')') {
            if (parens > 0) --parens;
        } else if (parens > 0) {
            // Everything inside a variation is skipped, so only main-line moves are counted.
            continue;
        } else if (c == 'e' && game.substr(i, 3) == "e.p") {
            end_token();
            // Steps past the rest of "e.p." or "e.p", and the loop's own increment takes the last
            // character: from "e.p." i moves 3 plus 1.
            i += game.substr(i, 4) == "e.p." ? 3 : 2;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '.' || c == '$') {
            end_token();
            if (c == '$') token += c;
        } else {
            token += c;
        }
    }
    end_token();
    return count;
}

// The main line in standard SAN with check signs, read as the library reads
// a game (glued NAGs, `e.p.`, long algebraic and the other spellings), as far
// as it plays. Nothing for a game set up from a FEN: the opening names are
// lines from the standard start.
std::vector<std::string> standard_san(std::string_view game) {
    std::vector<std::string> san;
    const std::optional<PgnGame> read = read_pgn_game(game);
    if (!read || !read->game.start_fen.empty()) return san;
    chess::Position position;
    for (const std::string& text : read->game.moves) {
        const auto move = chess::parse_san(position, text);
        // Reading stops at the first text that is no legal move in the position, keeping the moves
        // before it.
        if (!move) break;
        // Rewriting each parsed move with to_san makes other spellings, such as long algebraic,
        // match the keys built by report_opening_names.
        san.push_back(chess::to_san(position, *move));
        position = chess::play(position, *move);
    }
    return san;
}

std::string opening_name(const std::vector<std::string>& moves, const GameTags& tags, const ReportOpeningNames& names) {
    // Prefixes of up to 15 plies are tried longest first, so the most specific named line wins:
    // for e4 c5 Nf3 the tries are "e4 c5 Nf3", "e4 c5", then "e4".
    constexpr std::size_t longest = 15;
    std::vector<std::string> prefixes;
    std::string line;
    for (std::size_t i = 0; i < moves.size() && i < longest; ++i) {
        if (i > 0) line += ' ';
        line += moves[i];
        prefixes.push_back(line);
    }
    for (auto prefix = prefixes.rbegin(); prefix != prefixes.rend(); ++prefix)
        if (const auto found = names.find(*prefix); found != names.end() && !found->second.empty())
            return found->second;
    // Without a table match the tags are tried in turn: Opening, then the name taken from ECOUrl,
    // then the ECO code.
    if (!tags.opening.empty()) return tags.opening;
    if (std::string from_url = name_from_eco_url(tags.eco_url); !from_url.empty()) return from_url;
    if (!tags.eco.empty()) return "ECO " + tags.eco;
    return "Unknown Opening";
}

enum class Outcome { Win, Loss, Draw };
enum class TimeClass { None, Blitz, Rapid, Bullet };

TimeClass time_class(const GameTags& tags) {
    const std::string event = lower_case(tags.event);
    const std::string control = lower_case(tags.time_control);
    // Classes are tried blitz, rapid, bullet, so an event naming "blitz" wins over a control of
    // "600". Also, "600+5" cannot match the bullet prefix "60+", since its third character is '0'.
    if (contains(event, "blitz") || control == "180" || control == "300" || starts_with(control, "180+") ||
        starts_with(control, "300+"))
        return TimeClass::Blitz;
    if (contains(event, "rapid") || control == "600" || control == "900" || starts_with(control, "600+"))
        return TimeClass::Rapid;
    if (contains(event, "bullet") || control == "60" || control == "120" || starts_with(control, "60+"))
        return TimeClass::Bullet;
    return TimeClass::None;
}

struct OpeningTally {
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t draws = 0;
};

struct MonthCount {
    std::uint64_t white_games = 0, white_wins = 0, black_games = 0, black_wins = 0;
};

// In the two-tally form a draw changes nothing.
void count(std::uint64_t& wins, std::uint64_t& losses, Outcome outcome) {
    if (outcome == Outcome::Win) ++wins;
    if (outcome == Outcome::Loss) ++losses;
}

void count(std::uint64_t& wins, std::uint64_t& losses, std::uint64_t& draws, Outcome outcome) {
    count(wins, losses, outcome);
    if (outcome == Outcome::Draw) ++draws;
}

float percent(std::uint64_t part, std::uint64_t whole) {
    // For example, 3 of 4 gives 75, and a whole of 0 gives 0 rather than a division.
    return whole == 0 ? 0.0f : static_cast<float>(part) * 100.0f / static_cast<float>(whole);
}

// The tallies in the order their openings first appeared, so equal win rates
// are settled the same way every run.
struct Tallies {
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::pair<std::string, OpeningTally>> entries;

    OpeningTally& operator[](const std::string& name) {
        // try_emplace adds an index only for a new name, pointing at the slot its entry is about
        // to take, so entries keeps first-seen order. The reference returned can move when a later
        // name is added, so the caller uses it before the next lookup.
        const auto [at, added] = index.try_emplace(name, entries.size());
        if (added) entries.emplace_back(name, OpeningTally{});
        return entries[at->second].second;
    }
};

void summarise_openings(const Tallies& tallies, PlayerReport& report) {
    // best starts below and worst above any percentage, so the first opening with games sets both.
    float best = -1.0f;
    float worst = 101.0f;
    for (const auto& [name, tally] : tallies.entries) {
        const std::uint64_t games = std::uint64_t(tally.wins) + tally.losses + tally.draws;
        if (games == 0) continue;
        const float p = static_cast<float>(tally.wins) / static_cast<float>(games) * 100.0f;
        // The percentage is rounded for the text only, so 2 wins of 3 show as 67%.
        const std::string text = fmt::format("{} ({}% Win)", name, static_cast<long long>(std::round(p)));
        // A tie replaces the choice only when the new opening has more than one game. After A won
        // 1 of 1 and B won 2 of 2 (both 100%), B is best, but a later C at 1 of 1 does not replace
        // it.
        if (p > best || (p == best && games > 1)) {
            best = p;
            report.best_opening = text;
        }
        if (p < worst || (p == worst && games > 1)) {
            worst = p;
            report.worst_opening = text;
        }
        // Notes need at least two games: 60% and over gives praise, 30% and under a warning, and
        // rates in between give no note.
        if (games > 1 && p >= 60.0f) report.notes.push_back(fmt::format("Your {} is deadly!", name));
        if (games > 1 && p <= 30.0f) report.notes.push_back(fmt::format("Struggling against {}.", name));
    }
}

std::string advice(const PlayerReport& report) {
    // Opening advice needs opening losses above both other phases, as with 5, 3 and 2. Otherwise
    // endgame advice follows when endgame losses exceed middlegame ones; only then is the overall
    // win-loss check made.
    if (report.middlegame_losses < report.opening_losses && report.endgame_losses < report.opening_losses)
        return "Improve your Opening repertoire.";
    if (report.middlegame_losses < report.endgame_losses) return "Practice your Endgame skills.";
    if (report.wins >= report.losses) return "Solid performance!";
    return "Keep practicing!";
}

}  // namespace

std::string tag_value(std::string_view line) {
    // The value is the text between the first two quotes, so a Site tag written with "abc" in
    // quotes gives abc. A line with fewer than two quotes gives an empty string.
    const auto open = line.find('"');
    if (open == std::string_view::npos) return {};
    const auto close = line.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

ReportOpeningNames report_opening_names(std::string_view table_text) {
    ReportOpeningNames names;
    for (std::string_view line : split(table_text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Each line is "moves|name" with an optional third field; lines with fewer than two fields
        // are skipped.
        const auto fields = split(line, '|');
        if (fields.size() < 2) continue;
        std::string key;
        chess::Position position;
        bool played = true;
        // The moves are played from the start and written again with to_san, so a table line's
        // spelling need not match the games', and the key matches what standard_san gives.
        for (const std::string_view word : split_words(trim(fields[0]))) {
            const auto move = chess::parse_san(position, word);
            if (!move) {
                played = false;
                break;
            }
            if (!key.empty()) key += ' ';
            key += chess::to_san(position, *move);
            position = chess::play(position, *move);
        }
        // A line whose moves do not all play, or that has none, adds no name. A later line with
        // the same moves replaces an earlier one.
        if (!played || key.empty()) continue;
        // A non-empty third field is joined as "name | third"; neither field is trimmed.
        names[key] = fields.size() > 2 && !fields[2].empty() ? fmt::format("{} | {}", fields[1], fields[2])
                                                             : std::string(fields[1]);
    }
    return names;
}

PlayerReport analyze_player_games(std::string_view pgn, std::string_view user, std::string_view source,
                                  const ReportOpeningNames& names) {
    PlayerReport report;
    const std::string user_name = lower_case(user);
    Tallies tallies;
    std::map<std::string, MonthCount> months;
    std::uint64_t rated_games = 0, rating_sum = 0, rated_wins = 0, rated_losses = 0;
    std::size_t taken = 0;

    constexpr std::string_view marker = "[Event ";
    std::vector<std::string_view> pieces;
    // Each piece is the text between two "[Event " markers, without the marker. The text before
    // the first marker is a piece too, and it is empty when the PGN starts with one.
    for (std::size_t start = 0;;) {
        const auto at = pgn.find(marker, start);
        pieces.push_back(pgn.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + marker.size();
    }

    for (const std::string_view piece : pieces) {
        if (trim(piece).empty()) continue;
        if (taken >= report_game_limit) break;
        // The marker is put back so read_game_tags sees the Event line.
        const std::string game = std::string(marker) + std::string(piece);
        const GameTags tags = read_game_tags(game);

        const std::string white = lower_case(tags.white);
        const std::string black = lower_case(tags.black);
        bool user_white = false;
        // Names are matched as lower-cased substrings and White is tried first, so a user name
        // found in both names is taken as White.
        if (contains(white, user_name))
            user_white = true;
        else if (!contains(black, user_name))
            continue;
        // A game counts toward the limit before its result is checked, so one ended with "*" uses
        // a place but adds nothing.
        ++taken;

        std::optional<Outcome> outcome;
        if (tags.result == "1-0") outcome = user_white ? Outcome::Win : Outcome::Loss;
        if (tags.result == "0-1") outcome = user_white ? Outcome::Loss : Outcome::Win;
        if (tags.result == "1/2-1/2") outcome = Outcome::Draw;
        if (!outcome) continue;

        const std::string opening = opening_name(standard_san(game), tags, names);

        count(report.wins, report.losses, report.draws, *outcome);
        count(user_white ? report.white_wins : report.black_wins,
              user_white ? report.white_losses : report.black_losses, *outcome);

        if (tags.date) {
            const std::string& date = *tags.date;
            // Dates compare as text, which puts same-width "YYYY.MM.DD" dates in time order. The
            // starting values give way to the first dated game.
            if (date < report.period_start) report.period_start = date;
            if (date > report.period_end) report.period_end = date;
            if (date.size() >= 7) {
                // The first seven characters ("2024.05") key the month. std::map keeps the keys
                // ascending, and monthly is filled in that order.
                MonthCount& month = months[date.substr(0, 7)];
                ++(user_white ? month.white_games : month.black_games);
                if (*outcome == Outcome::Win) ++(user_white ? month.white_wins : month.black_wins);
            }
        }

        if (*outcome == Outcome::Win) {
            // A win after losses restarts at 1; a loss after wins or a draw restarts at -1.
            report.current_streak = report.current_streak < 0 ? 1 : report.current_streak + 1;
            report.best_streak = std::max<std::uint64_t>(report.best_streak, std::uint64_t(report.current_streak));
        } else if (*outcome == Outcome::Loss) {
            report.current_streak = report.current_streak >= 0 ? -1 : report.current_streak - 1;
        } else {
            report.current_streak = 0;
        }

        switch (time_class(tags)) {
        case TimeClass::Blitz: count(report.blitz_wins, report.blitz_losses, report.blitz_draws, *outcome); break;
        case TimeClass::Rapid: count(report.rapid_wins, report.rapid_losses, report.rapid_draws, *outcome); break;
        case TimeClass::Bullet: count(report.bullet_wins, report.bullet_losses, report.bullet_draws, *outcome); break;
        case TimeClass::None: break;
        }

        OpeningTally& tally = tallies[opening];
        if (*outcome == Outcome::Win) ++tally.wins;
        if (*outcome == Outcome::Loss) ++tally.losses;
        if (*outcome == Outcome::Draw) ++tally.draws;

        const std::uint64_t own_rating = parse_elo(user_white ? tags.white_elo : tags.black_elo);
        const std::uint64_t opponent_rating = parse_elo(user_white ? tags.black_elo : tags.white_elo);
        // An opponent rating of 0 (missing or rejected by parse_elo) leaves the game out of the
        // rating figures. An unrated user (0) counts every rated opponent as at least as strong.
        if (opponent_rating > 0) {
            ++rated_games;
            rating_sum += opponent_rating;
            count(rated_wins, rated_losses, *outcome);
            if (opponent_rating >= own_rating)
                count(report.vs_higher_wins, report.vs_higher_losses, report.vs_higher_draws, *outcome);
        }

        const std::size_t plies = main_line_move_count(game);
        if (plies < 42) {
            count(report.opening_wins, report.opening_losses, *outcome);
            count(user_white ? report.white_opening_wins : report.black_opening_wins,
                  user_white ? report.white_opening_losses : report.black_opening_losses, *outcome);
        } else if (plies < 82) {
            count(report.middlegame_wins, report.middlegame_losses, *outcome);
            count(user_white ? report.white_middlegame_wins : report.black_middlegame_wins,
                  user_white ? report.white_middlegame_losses : report.black_middlegame_losses, *outcome);
        } else {
            count(report.endgame_wins, report.endgame_losses, *outcome);
            count(user_white ? report.white_endgame_wins : report.black_endgame_wins,
                  user_white ? report.white_endgame_losses : report.black_endgame_losses, *outcome);
        }
    }

    for (const auto& [month, counts] : months)
        report.monthly.push_back({month, counts.white_games, percent(counts.white_wins, counts.white_games),
                                  percent(counts.black_wins, counts.black_games), counts.black_games});
    summarise_openings(tallies, report);
    report.advice = advice(report);
    if (rated_games > 0) {
        report.avg_opponent_rating = rating_sum / rated_games;
        // Performance is the average opponent rating plus 400 times (wins minus losses) per rated
        // game, with draws counting zero. For example, an average of 1500 with 6 wins, 2 losses
        // and 2 draws in 10 games gives 1500 + 160 = 1660.
        const float swing = 400.0f * (static_cast<float>(rated_wins) - static_cast<float>(rated_losses)) /
                            static_cast<float>(rated_games);
        const std::int64_t tpr =
            static_cast<std::int64_t>(report.avg_opponent_rating) + static_cast<std::int64_t>(swing);
        // A negative estimate becomes 0: an average of 300 with every game lost gives 300 - 400,
        // which is clamped to 0.
        report.estimated_tpr = tpr < 0 ? 0 : static_cast<std::uint64_t>(tpr);
    }
    // games is the sum of the three outcomes, so games without a counted result are left out.
    report.games = report.wins + report.losses + report.draws;
    report.source = std::string(source);
    return report;
}

}  // namespace corvane
