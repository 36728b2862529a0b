#pragma once
// What an update asks the runtime to do, as data. Handlers return a Task;
// only the runtime performs it, and tests compare it with what they expect.
// Results come back as new messages.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/latest_request.h"
#include "board/sound.h"
#include "core/message.h"
#include "engine/engine_download.h"
#include "engine/review_request.h"
#include "games/pgn_file.h"
#include "puzzles/search_query.h"
#include "settings/settings_change.h"
#include "settings/settings_tab.h"
#include "window/toolbar_geometry.h"

namespace corvane {

// Where a stream job sends its messages; a send waits while the runtime's
// channel (capacity 100) is full and fails once the stream was dropped.
using MessageSender = Sender<Message>;

namespace work {

// Background work, each kind a plain function beside its feature (see
// update/work.h); the runtime only runs it on a worker and forwards what it
// sends. A newer piece of work in the same slot supersedes an older one.

// Slots of the work the user can stop (effect::CancelWork).
inline constexpr std::string_view lichess_games_slot = "lichess games";
inline constexpr std::string_view chesscom_games_slot = "chesscom games";
inline constexpr std::string_view lichess_report_slot = "lichess report";
inline constexpr std::string_view chesscom_report_slot = "chesscom report";
// Every load of the game library replaces the whole list, so a newer load
// stops the one still running; so does a newer master-game download.
inline constexpr std::string_view library_slot = "game library";
inline constexpr std::string_view master_game_slot = "master game";

// Scans the puzzle CSV at `path`: progress reports, then SearchFinished with
// the same search serial.
struct ScanPuzzles {
    std::string path;
    SearchQuery query;
    std::uint64_t search_serial = 0;
    Language language{};  // of the message naming a file that could not be read
    Translations translations;
    friend bool operator==(const ScanPuzzles&, const ScanPuzzles&) = default;
};

// Queries the favourites database qiv.db in the data folder; answers
// SearchFinished with `search_serial`.
struct SearchFavorites {
    SearchQuery query;
    std::uint64_t search_serial = 0;
    friend bool operator==(const SearchFavorites&, const SearchFavorites&) = default;
};

// Asks the maker's host for the update manifest; answers UpdateCheckResult.
struct CheckForUpdate {
    std::string host;
    friend bool operator==(const CheckForUpdate&, const CheckForUpdate&) = default;
};

// Adds the puzzle to the favourites database, or removes it when it is there;
// answers FavoriteToggled.
struct ToggleFavorite {
    Puzzle puzzle;
    friend bool operator==(const ToggleFavorite&, const ToggleFavorite&) = default;
};

// Downloads the engine into its target; answers EngineDownload messages
// (progress, then Finished, Failed or AlreadyPresent).
struct DownloadEngine {
    EngineDownloadJob job;
    friend bool operator==(const DownloadEngine&, const DownloadEngine&) = default;
};

// A fresh read of settings.json with the settings page's values laid over
// it; answers ConfigReloaded with the same sequence number. Writes nothing.
struct ReloadSettings {
    ReloadSnapshot snapshot;
    std::uint64_t sequence = 0;
    friend bool operator==(const ReloadSettings&, const ReloadSettings&) = default;
};

// The settings page's Save: load-change-write of the keys the page owns;
// answers ConfigReloaded with the record written (or none) and the outcome.
struct SaveSettings {
    SettingsChange change;
    std::uint64_t sequence = 0;
    friend bool operator==(const SaveSettings&, const SaveSettings&) = default;
};

// Reads an opening book whole (a chosen one, or the configured one at start):
// answers BookFileChecked with its entries, or why it is not a Polyglot book.
struct CheckBookFile {
    std::string path;
    std::optional<std::string> label;
    friend bool operator==(const CheckBookFile&, const CheckBookFile&) = default;
};

// Reads a PGN database file into the game library; answers PgnLoaded with
// the same request number.
struct LoadPgnFile {
    std::string path;
    PgnFileRead read = PgnFileRead::FirstGames;
    std::string scramble_key;  // of a scrambled ".dat" file
    LatestRequest::Ticket request = 0;
    friend bool operator==(const LoadPgnFile&, const LoadPgnFile&) = default;
};

// Reviews a whole game with an engine process of its own; answers
// ReviewProgress after each position, then ReviewFinished. A newer review
// (or CancelReview) in its slot stops it.
struct ReviewGame {
    ReviewRequest request;
    std::uint64_t serial = 0;  // answered with ReviewProgress and ReviewFinished of this number
    friend bool operator==(const ReviewGame&, const ReviewGame&) = default;
};

// Stops the running review (by taking its slot) and does nothing else.
struct CancelReview {
    friend bool operator==(const CancelReview&, const CancelReview&) = default;
};

// Reads pasted or fetched PGN text into the game library; answers PgnLoaded
// with the same request number.
struct ParsePgnText {
    std::string text;
    std::string source;  // the file a fetched text was saved to; empty for pasted text
    LatestRequest::Ticket request = 0;
    friend bool operator==(const ParsePgnText&, const ParsePgnText&) = default;
};

// Downloads one master game's PGN from the Lichess game export at
// `base_url`; answers MasterGameLoaded with the same request number.
struct FetchMasterGame {
    std::string base_url;
    std::string game_id;
    std::string white;  // the players' labels, shown once the game has arrived
    std::string black;
    LatestRequest::Ticket request = 0;
    friend bool operator==(const FetchMasterGame&, const FetchMasterGame&) = default;
};

// Downloads a Lichess player's games of one colour ("white" or "black")
// from the user-games export at `base_url` and stores them in the data
// folder; answers LichessGamesFetched.
struct FetchLichessGames {
    std::string base_url;
    std::string user;
    std::string color;
    friend bool operator==(const FetchLichessGames&, const FetchLichessGames&) = default;
};

// Collects a Chess.com player's games of one colour (0 White, 1 Black) from
// the monthly archives at `base_url` and stores them scrambled with
// `scramble_key` in the data folder; answers ChessComGamesFetched.
struct FetchChessComGames {
    std::string base_url;
    std::string user;
    std::uint8_t color = 0;
    std::string scramble_key;
    friend bool operator==(const FetchChessComGames&, const FetchChessComGames&) = default;
};

// Downloads the last 500 games of a Lichess player from `base_url` and
// analyses them; answers Report{LichessReportReady}.
struct FetchLichessReport {
    std::string base_url;
    std::string id;
    friend bool operator==(const FetchLichessReport&, const FetchLichessReport&) = default;
};

// Downloads a Chess.com player's recent monthly archives from `base_url` and
// analyses them; answers Report{ChessComReportReady}.
struct FetchChessComReport {
    std::string base_url;
    std::string id;
    friend bool operator==(const FetchChessComReport&, const FetchChessComReport&) = default;
};

// Asks the masters explorer at `base_url` about `fen` (the settings' token
// read afresh); answers ExplorerLoaded with the same FEN and the reply, or
// none and why.
struct QueryExplorer {
    std::string base_url;
    std::string fen;
    friend bool operator==(const QueryExplorer&, const QueryExplorer&) = default;
};

// Asks the masters explorer at `base_url` about `fen` for masters-book walk
// `walk`, after a pause that spaces the walk's requests; answers
// MastersBookReply (the reply, or none and why), or nothing when the program
// is closing.
struct BuildMastersBook {
    std::string base_url;
    std::string fen;
    std::uint64_t walk = 0;
    friend bool operator==(const BuildMastersBook&, const BuildMastersBook&) = default;
};

// Reads the favourite puzzles' ids from qiv.db; answers FavoritesLoaded.
struct LoadFavorites {
    friend bool operator==(const LoadFavorites&, const LoadFavorites&) = default;
};

// Reads the translation file of `language`; answers TranslationLoaded.
struct LoadTranslation {
    Language language{};
    friend bool operator==(const LoadTranslation&, const LoadTranslation&) = default;
};

}  // namespace work

using WorkVariant =
    std::variant<work::ScanPuzzles, work::SearchFavorites, work::CheckForUpdate, work::ToggleFavorite,
                 work::DownloadEngine, work::ReloadSettings, work::SaveSettings, work::LoadPgnFile, work::ReviewGame, work::CancelReview,
                 work::ParsePgnText, work::FetchMasterGame, work::FetchLichessGames, work::FetchChessComGames,
                 work::FetchLichessReport, work::FetchChessComReport, work::QueryExplorer, work::BuildMastersBook,
                 work::CheckBookFile, work::LoadFavorites, work::LoadTranslation>;

// As Message: the variant, with its special members compiled once in task.cpp.
struct Work : WorkVariant {
    using WorkVariant::WorkVariant;
    using WorkVariant::operator=;
    Work();
    Work(const Work&);
    Work(Work&&) noexcept;
    Work& operator=(const Work&);
    Work& operator=(Work&&) noexcept;
    ~Work();
    friend bool operator==(const Work&, const Work&);
};

namespace effect {

struct Background {
    Work work;
    friend bool operator==(const Background&, const Background&);
};

// A payload-free follow-up message handled in a later turn of the loop.
struct Deferred {
    Message message;
    friend bool operator==(const Deferred&, const Deferred&);
};

enum class WindowActionKind { Close, Resize, QueryMaximized, SetMaximized, QueryWindowId };
struct WindowAction {
    WindowActionKind kind = WindowActionKind::Close;
    float width = 0;
    float height = 0;
    bool maximized = false;
    friend bool operator==(const WindowAction&, const WindowAction&) = default;
};

struct ClipboardWrite {
    std::string text;
    friend bool operator==(const ClipboardWrite&, const ClipboardWrite&) = default;
};

// Captures the main window; the capture comes back as ScreenshotCaptured.
struct Screenshot {
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

enum class DialogMode { Open, Save };
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};
// Asks the user for a file. The answer is `answer` with its `path` set to
// the choice (none when cancelled), so `answer` is a message with a `path`
// of std::optional<std::string>, carrying whatever else the handler needs.
struct FileDialog {
    Message answer;
    DialogMode mode = DialogMode::Open;
    std::vector<FileFilter> filters;
    std::string default_name;
    std::string title;  // empty: the system's own caption
    friend bool operator==(const FileDialog&, const FileDialog&) = default;
};

// Hands a URL or a chosen path to the desktop's launcher without waiting.
struct Launch {
    std::string target;
    friend bool operator==(const Launch&, const Launch&) = default;
};

// Writes an RGBA image as a baseline JPEG; failures are silent.
struct SaveJpeg {
    std::string path;
    std::string rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int quality = 75;
    friend bool operator==(const SaveJpeg&, const SaveJpeg&) = default;
};

// Starts a timer; when it fires the message is handled (a pause that never
// blocks the GUI thread).
struct Timer {
    int milliseconds = 0;
    Message message;
    friend bool operator==(const Timer&, const Timer&) = default;
};

// Plays a sound effect, after `delay_ms` when set (the pause before a puzzle
// reply's sound never holds up the GUI thread).
struct PlaySound {
    SoundKind kind = SoundKind::OnePiece;
    int delay_ms = 0;
    friend bool operator==(const PlaySound&, const PlaySound&) = default;
};

// Hands a command to the engine through its one serial sender: commands
// arrive in the order given, a position replaces a position still waiting,
// STOP and EXIT are never dropped, and the GUI thread never waits. An EXIT
// that finds the engine gone comes back as EngineStopped{exiting}.
struct SendToEngine {
    EngineSender sender;
    EngineCommand command;
    friend bool operator==(const SendToEngine&, const SendToEngine&) = default;
};

// Loads settings.json, applies the change and writes the whole file back. A
// failure comes back as FileWriteFailed; with `close_after` the window closes
// once the file is written.
struct WriteSettings {
    SettingsChange change;
    bool close_after = false;
    friend bool operator==(const WriteSettings&, const WriteSettings&) = default;
};

// Writes toolbar_state.dat; a failure comes back as FileWriteFailed.
struct SaveToolbarGeometry {
    ToolbarGeometry geometry;
    friend bool operator==(const SaveToolbarGeometry&, const SaveToolbarGeometry&) = default;
};

// One diagnostic line on standard output (or standard error).
struct PrintLine {
    std::string text;
    bool to_stderr = false;
    friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

// Writes the puzzles as printable PDF sheets or as a PGN file, atomically,
// off the GUI thread; a failure comes back as FileWriteFailed.
enum class PuzzleExportFormat : std::uint8_t { Pdf, Pgn };
struct ExportPuzzles {
    PuzzleExportFormat format = PuzzleExportFormat::Pdf;
    std::string path;
    std::vector<Puzzle> puzzles;
    std::int32_t pdf_pages = 50;  // diagram pages of a PDF
    Language language{};          // of a PDF's captions and moves
    Translations translations;
    std::string date;             // of the PGN games, "2026.03.15"
    friend bool operator==(const ExportPuzzles&, const ExportPuzzles&) = default;
};

// Asks the setup page which of its drop zones lie under a window point; the
// runtime puts them into `answer` (a BoardDropZonesFound or a
// PaletteDropZonesFound of the setup page) and posts it.
struct SetupDropZoneQuery {
    float x = 0;
    float y = 0;
    SetupMessage answer;
    friend bool operator==(const SetupDropZoneQuery&, const SetupDropZoneQuery&) = default;
};

// Writes the played game as PGN: replacing the file atomically, or added to
// its end so a failed write leaves the file as it was; a failure comes back
// as FileWriteFailed.
struct WriteGamePgn {
    std::string path;
    std::string text;
    bool append = false;
    friend bool operator==(const WriteGamePgn&, const WriteGamePgn&) = default;
};

// Replaces player_ids.txt with "lichess,chesscom", atomically; a failure
// comes back as FileWriteFailed.
struct SavePlayerIds {
    std::string lichess;
    std::string chesscom;
    friend bool operator==(const SavePlayerIds&, const SavePlayerIds&) = default;
};

// Adds one new or changed reply to megadatabase.json through the file's one
// writer, which writes what waits at most once every few seconds and at
// exit, in turn with the program's other writes; a failure is ignored (the
// cache in memory keeps every reply).
struct WriteExplorerCache {
    std::string fen;
    LichessBookResponse reply;
    friend bool operator==(const WriteExplorerCache&, const WriteExplorerCache&) = default;
};

// Reads megadatabase.json in the background through the file's one writer
// (which keeps its bytes for the writes to come); answers ExplorerCacheLoaded.
struct LoadExplorerCache {
    friend bool operator==(const LoadExplorerCache&, const LoadExplorerCache&) = default;
};

// Removes what killed writes of the program's own files left in the data
// folder (their fixed temporary names), on the file writer before any write.
struct RemoveTemporaryLeftovers {
    std::string data_folder;
    friend bool operator==(const RemoveTemporaryLeftovers&, const RemoveTemporaryLeftovers&) = default;
};

// Stops the background work in this slot (see work_slot); nothing it would
// still send arrives.
struct CancelWork {
    std::string slot;
    friend bool operator==(const CancelWork&, const CancelWork&) = default;
};

}  // namespace effect

using EffectVariant =
    std::variant<effect::Background, effect::Deferred, effect::WindowAction, effect::ClipboardWrite, effect::Screenshot,
                 effect::FileDialog, effect::Launch, effect::SaveJpeg, effect::Timer,
                 effect::PlaySound, effect::SendToEngine, effect::WriteSettings, effect::SaveToolbarGeometry,
                 effect::PrintLine, effect::ExportPuzzles, effect::SetupDropZoneQuery, effect::WriteGamePgn,
                 effect::SavePlayerIds, effect::WriteExplorerCache, effect::LoadExplorerCache,
                 effect::RemoveTemporaryLeftovers, effect::CancelWork>;

// As Message: the variant, with its special members compiled once in task.cpp.
struct Effect : EffectVariant {
    using EffectVariant::EffectVariant;
    using EffectVariant::operator=;
    Effect();
    Effect(const Effect&);
    Effect(Effect&&) noexcept;
    Effect& operator=(const Effect&);
    Effect& operator=(Effect&&) noexcept;
    ~Effect();
    friend bool operator==(const Effect&, const Effect&);
};

// What one update asks for, in order. Its members are compiled once, in
// task.cpp, for the same reason as Message's.
struct Task {
    std::vector<Effect> effects;
    Task();
    Task(const Task&);
    Task(Task&&) noexcept;
    Task& operator=(const Task&);
    Task& operator=(Task&&) noexcept;
    ~Task();
    [[nodiscard]] static Task none();
    [[nodiscard]] static Task of(Effect effect);
    [[nodiscard]] static Task batch(std::vector<Task> tasks);
    [[nodiscard]] static Task work(Work work);
    [[nodiscard]] static Task deferred(Message message);
    [[nodiscard]] static Task window(effect::WindowAction action);
    [[nodiscard]] static Task sound(SoundKind kind, int delay_ms = 0);
    [[nodiscard]] static Task print(std::string line);
    [[nodiscard]] bool empty() const;
    Task& then(Task other);
    friend bool operator==(const Task&, const Task&);
};

// The dialog's answer with the chosen path (none: cancelled) filled in.
[[nodiscard]] Message dialog_answer(const effect::FileDialog& dialog, std::optional<std::string> path);

}  // namespace corvane
