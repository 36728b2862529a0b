#include "io/games/game_fetchers.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "games/fetched_game_files.h"
#include "io/text/text_file.h"
#include "net/http_client.h"
#include "text/scramble.h"
#include "text/utf8.h"

namespace corvane {
namespace {

constexpr std::string_view kUserAgent = "User-Agent: Corvane/1.0";
// A thousand games of the Lichess export, with clocks and comments, stay
// well under this; a bigger reply is refused rather than cut.
constexpr std::uint64_t kLichessBodyCap = 64ull * 1024 * 1024;
constexpr std::uint64_t kArchiveListCap = 1024ull * 1024;
constexpr std::uint64_t kArchiveBodyCap = 8ull * 1024 * 1024;
// Chess.com's replies nest four deep; a body nested far deeper is not one of
// them and is refused before it is built, as the explorer's replies are.
constexpr int kMaxJsonDepth = 16;

// Whether no container in `text` sits inside more than kMaxJsonDepth - 1
// others. One pass; strings (and escapes in them) are skipped.
bool nesting_within_limit(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

std::string_view without_trailing_slash(std::string_view url) {
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    return url;
}

// Scheme and host (with port) of a URL: "https://api.chess.com".
std::string_view origin_of(std::string_view url) {
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return {};
    const auto path_start = url.find('/', scheme_end + 3);
    return path_start == std::string_view::npos ? url : url.substr(0, path_start);
}

// An archive address from the reply is followed only on the service's own
// host, so the reply cannot send the program to any other server.
bool archive_url_allowed(std::string_view url, std::string_view origin) {
    if (origin.empty() || url.size() <= origin.size() || url.substr(0, origin.size()) != origin ||
        url[origin.size()] != '/')
        return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return net::url_allowed(url);
}

net::HttpRequest get_request(std::string url, std::uint64_t cap) {
    net::HttpRequest request;
    request.url = std::move(url);
    request.headers.emplace_back(kUserAgent);
    request.max_body = cap;
    return request;
}

struct JsonReply {
    std::optional<nlohmann::json> json;  // none: no reply, or not one to read
    bool too_deep = false;               // refused unread for its nesting
};

JsonReply fetch_json(std::string url, std::uint64_t cap, const std::atomic<bool>* stop) {
    const net::HttpText reply = net::fetch_text(get_request(std::move(url), cap), stop);
    if (!reply.result.ok()) return {};
    if (!nesting_within_limit(reply.body)) return {std::nullopt, true};
    nlohmann::json json = nlohmann::json::parse(reply.body, nullptr, false);
    if (json.is_discarded()) return {};
    return {std::move(json), false};
}

std::string player_name(const nlohmann::json& game, std::uint8_t color) {
    const auto side = game.find(color == 0 ? "white" : "black");
    if (side == game.end() || !side->is_object()) return {};
    const auto name = side->find("username");
    if (name == side->end() || !name->is_string()) return {};
    return name->get<std::string>();
}

void write_ignoring_failure(const std::filesystem::path& path, std::string_view bytes) {
    (void)write_file_atomically(path, bytes);
}

// The C library's Unicode case table, held for the life of the process and
// used without touching the global locale (safe on any thread).
locale_t utf8_locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t lower(char32_t code) {
    if (code < 0x80) return (code >= 'A' && code <= 'Z') ? code + ('a' - 'A') : code;
    const locale_t locale = utf8_locale();
    if (!locale) return code;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), locale));
}

}  // namespace

std::string unicode_lower(std::string_view text) { return map_code_points(text, lower); }

DownloadedText fetch_lichess_games(std::string_view base_url, const std::string& user, std::string_view color_text,
                                   const std::filesystem::path& data_folder, const std::atomic<bool>* stop) {
    std::string url(without_trailing_slash(base_url));
    url += "/api/games/user/";
    url += net::percent_encode_segment(user);
    url += "?max=1000&color=";
    url += net::percent_encode_segment(color_text);
    net::HttpRequest request = get_request(std::move(url), kLichessBodyCap);
    request.headers.emplace_back("Accept: application/x-chess-pgn");

    net::HttpText reply = net::fetch_text(request, stop);
    // An error page is not a game list: a failed status is a failed fetch.
    if (!reply.result.ok()) return {std::nullopt, net::download_failure(reply.result)};
    if (!is_valid_utf8(reply.body) || is_blank(reply.body)) return {std::nullopt, DownloadFailure::NoGames};
    write_ignoring_failure(data_folder / lichess_games_file(color_text == "white" ? 0 : 1), reply.body);
    return {std::move(reply.body), {}};
}

ChessComGames fetch_chesscom_games(std::string_view base_url, const std::string& user, std::uint8_t color,
                                   const std::filesystem::path& data_folder, std::string_view scramble_key,
                                   const std::atomic<bool>* stop) {
    ChessComGames fetched;
    ChessComFetchNotes& notes = fetched.notes;
    const std::string_view base = without_trailing_slash(base_url);
    const JsonReply list_reply =
        fetch_json(std::string(base) + "/pub/player/" + net::percent_encode_segment(user) + "/games/archives",
                   kArchiveListCap, stop);
    notes.list_too_deep = list_reply.too_deep;
    const auto& list = list_reply.json;
    if (!list || !list->is_object()) return fetched;
    const auto archives = list->find("archives");
    if (archives == list->end() || !archives->is_array() || archives->empty()) return fetched;

    const std::string_view origin = origin_of(base);
    const auto followed = [origin](const nlohmann::json& archive) {
        return archive.is_string() && archive_url_allowed(archive.get_ref<const std::string&>(), origin);
    };
    const std::string wanted = unicode_lower(user);
    std::string text;
    std::size_t count = 0;
    std::size_t asked = 0;
    auto archive = archives->rbegin();
    for (; archive != archives->rend() && count < fetched_games_limit && asked < chesscom_archives_limit;
         ++archive) {
        if (stop && stop->load()) return {};
        if (!followed(*archive)) continue;
        ++asked;
        const JsonReply month_reply = fetch_json(archive->get<std::string>(), kArchiveBodyCap, stop);
        if (month_reply.too_deep) ++notes.months_too_deep;
        const auto& month = month_reply.json;
        if (!month || !month->is_object()) continue;
        const auto games = month->find("games");
        if (games == month->end() || !games->is_array()) continue;
        for (const auto& game : *games) {
            if (count >= fetched_games_limit) break;
            if (!game.is_object() || unicode_lower(player_name(game, color)) != wanted) continue;
            const auto pgn = game.find("pgn");
            if (pgn == game.end() || !pgn->is_string()) continue;
            text += pgn->get_ref<const std::string&>();
            text += "\n\n";
            ++count;
        }
    }
    // Older months were left unread only when the month limit, not the game limit, ended the walk.
    if (count < fetched_games_limit) {
        const auto left_out = static_cast<std::size_t>(std::count_if(archive, archives->rend(), followed));
        if (left_out > 0) {
            notes.months_left_out = left_out;
            notes.months_listed = asked + left_out;
        }
    }
    if (is_blank(text)) return fetched;
    write_ignoring_failure(data_folder / chesscom_games_file(color), unscramble_bytes(text, scramble_key));
    fetched.pgn = std::move(text);
    return fetched;
}

}  // namespace corvane
