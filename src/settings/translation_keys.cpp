/*
 * Builds, once per process, the lists of translation keys that every translation file must define:
 * a fixed list of interface keys, and a full list that appends the label key of every value of
 * four settings enums and the name of every opening variation. Both lists are function-local
 * statics built on their first call, so the returned references stay valid for the whole process
 * and later calls only read them. Nothing here reads a translation file; callers compare files
 * against these lists.
 */
#include "settings/translation_keys.h"

#include <algorithm>

#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace corvane {

const std::vector<std::string_view>& interface_translation_keys() {
    // The entries are string_views of string literals, so they never dangle; a key written twice
    // here would reach translation_keys twice, because only the keys added there are checked
    // against the list.
    static const std::vector<std::string_view> keys = {
        "all_puzzles_done",
        "any",
        "any_opening",
        "bishop",
        "black",
        "black_to_move",
        "board_theme",
        "btn_search",
        "chinese",
        "copy",
        "correct_move",
        "correct_puzzle",
        "current_puzzle",
        "db_not_found",
        "do_you_wanna_download",
        "download_btn",
        "download_size_info",
        "downloading",
        "dutch",
        "engine_path",
        "english",
        "error_reading_config",
        "error_saving",
        "export_pdf_btn",
        "export_pgn",
        "fen",
        "french",
        "get_first_puzzles1",
        "get_first_puzzles2",
        "in_opening",
        "king",
        "knight",
        "language",
        "max_rating",
        "min_popularity",
        "min_rating",
        "no_puzzle",
        "no_puzzle_found",
        "open",
        "pdf_black_to_move",
        "pdf_number_of_pages",
        "pdf_white_to_move",
        "pgn_path",
        "piece_theme",
        "popularity",
        "portuguese",
        "promotion_piece",
        "puzzle_link",
        "queen",
        "rating",
        "rd",
        "rook",
        "save",
        "screenshot",
        "search",
        "select",
        "settings",
        "settings_saved",
        "side",
        "spanish",
        "tactics_theme",
        "themes",
        "themes_all",
        "times_played",
        "url",
        "use_search",
        "variation",
        "white",
        "white_to_move",
        "wrong_move_black_play",
        "wrong_move_white_play",
        // Files the program could not read or write.
        "settings_file_unreadable",
        "settings_file_rejected",
        "explorer_cache_set_aside",
        "explorer_cache_untouchable",
        "explorer_cache_cut",
        "explorer_cache_skipped",
        "explorer_cache_original_kept",
        "explorer_cache_loading",
        "data_folder_in_use",
        "data_folder_still_saving",
        "data_folder_waiting",
        "data_folder_lock_blocked",
        "lock_file_is_folder",
        "lock_file_is_link",
        "lock_file_of_another_user",
        "file_write_failed",
        "close_again_without_saving",
        // The toolbar's dock button.
        "toolbar_detach",
        "toolbar_dock",
        // Puzzles that cannot be played.
        "puzzle_unplayable_start",
        "puzzle_unplayable_end",
        "no_playable_puzzle_left",
        "no_playable_puzzle_found",
        // The About pane.
        "about_credit",
        // The player report.
        "report_ids_unsavable",
        "report_no_games_downloaded",
        // Texts without variables of a review whose engine does not answer
        // in time or ends before it is ready, of a favourites file that
        // cannot be used, of the puzzle database coming in.
        "review_engine_not_ready",
        "review_engine_ended",
        "favorites_disk_full",
        "puzzle_db_unpacking",
        // The Chess.com game fetch (its texts with values are checked where they are filled in).
        "chesscom_games_loaded",
        "chesscom_fetch_failed",
        "chesscom_list_too_deep",
    };
    return keys;
}

const std::vector<std::string_view>& translation_keys() {
    static const std::vector<std::string_view> keys = [] {
        // Starts from a copy of the interface keys, so they keep their order and come first.
        std::vector<std::string_view> all = interface_translation_keys();
        // Skips empty keys and any key already present, with a linear search; this runs only once,
        // so the quadratic cost over a few hundred keys is paid at the first call alone. A label
        // key equal to an interface key stays at its interface position.
        const auto add = [&all](std::string_view key) {
            if (!key.empty() && std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
        };
        for (Language value : all_values<Language>()) add(label_key(value));
        for (PuzzleTheme value : all_values<PuzzleTheme>()) add(label_key(value));
        for (OpeningFilter value : all_values<OpeningFilter>()) add(label_key(value));
        for (OpeningSide value : all_values<OpeningSide>()) add(label_key(value));
        // Any has no variations and adds nothing. Each family without named variations yields the
        // same Any_Variation name, and each named family starts with it too, so after the first
        // family it is skipped as a duplicate and appears once.
        for (OpeningFilter family : all_values<OpeningFilter>())
            for (const Variation& variation : variation_list(family)) add(variation.name);
        return all;
    }();
    return keys;
}

}  // namespace corvane
