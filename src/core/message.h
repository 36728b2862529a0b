#pragma once
// The one message type of the application: every input event, widget action,
// finished job and stream item is one of these variants. A widget sends the
// same message for an action wherever the action is offered (menu, keys,
// panes, toolbar).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/board_mode.h"
#include "base/download_failure.h"
#include "base/latest_request.h"
#include "base/shared_value.h"
#include "base/window_event.h"
#include "engine/engine_download_message.h"
#include "engine/engine_types.h"
#include "engine/review_result.h"
#include "games/chesscom_fetch_notes.h"
#include "games/library_game.h"
#include "games/report_message.h"
#include "openings/book_problem.h"
#include "openings/explorer_failure.h"
#include "openings/lichess_book.h"
#include "openings/polyglot_book.h"
#include "openings/setup_message.h"
#include "puzzles/favorites_problem.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_db_failure.h"
#include "puzzles/puzzle_tab_message.h"
#include "puzzles/search_tab.h"
#include "settings/settings_enums.h"
#include "settings/settings_message.h"
#include "settings/tessaroll_config.h"
#include "settings/translations.h"
#include "window/version_info.h"

namespace corvane {

namespace msg {

struct WindowIdReceived {
    WindowId id;
    friend bool operator==(const WindowIdReceived&, const WindowIdReceived&) = default;
};
struct SquareClicked {
    std::uint8_t square = 0;
    friend bool operator==(const SquareClicked&, const SquareClicked&) = default;
};
struct SearchTab {
    SearchTabMessage message;
    friend bool operator==(const SearchTab&, const SearchTab&) = default;
};
struct Settings {
    SettingsMessage message;
    friend bool operator==(const Settings&, const Settings&) = default;
};
struct PuzzleTab {
    PuzzleTabMessage message;
    friend bool operator==(const PuzzleTab&, const PuzzleTab&) = default;
};
struct SetBoardMode {
    BoardMode mode = BoardMode::Puzzle;
    friend bool operator==(const SetBoardMode&, const SetBoardMode&) = default;
};
struct SelectTab {
    PanelTab tab{};
    friend bool operator==(const SelectTab&, const SelectTab&) = default;
};
struct ShowHint {
    friend bool operator==(const ShowHint&, const ShowHint&) = default;
};
struct NextPuzzle {
    friend bool operator==(const NextPuzzle&, const NextPuzzle&) = default;
};
struct PreviousPuzzle {
    friend bool operator==(const PreviousPuzzle&, const PreviousPuzzle&) = default;
};
struct TakeBack {
    friend bool operator==(const TakeBack&, const TakeBack&) = default;
};
struct StepForward {
    friend bool operator==(const StepForward&, const StepForward&) = default;
};
struct RedoPuzzle {
    friend bool operator==(const RedoPuzzle&, const RedoPuzzle&) = default;
};
// A piece dragged from one square and released over another.
struct BoardPieceDropped {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    friend bool operator==(const BoardPieceDropped&, const BoardPieceDropped&) = default;
};
struct ScreenshotCaptured {
    WindowScreenshot screenshot;
    friend bool operator==(const ScreenshotCaptured&, const ScreenshotCaptured&) = default;
};
struct ScreenshotPathChosen {
    std::optional<std::string> path;
    WindowScreenshot screenshot;
    friend bool operator==(const ScreenshotPathChosen&, const ScreenshotPathChosen&) = default;
};
struct ExportPdfPathChosen {
    std::optional<std::string> path;
    friend bool operator==(const ExportPdfPathChosen&, const ExportPdfPathChosen&) = default;
};
struct SearchFinished {
    std::optional<std::vector<Puzzle>> puzzles;
    std::uint64_t search_serial = 0;  // the search this answers; an older one is ignored
    friend bool operator==(const SearchFinished&, const SearchFinished&) = default;
};
struct ExportPgnPathChosen {
    std::optional<std::string> path;
    friend bool operator==(const ExportPgnPathChosen&, const ExportPgnPathChosen&) = default;
};
struct ConfigReloaded {
    SharedValue<TessarollConfig> config;  // large: held by pointer
    // The number of the reload or Save that asked: an answer older than the
    // one that set the applied record is dropped.
    std::uint64_t sequence = 0;
    // The answer of a Save: how the write went (the record is there only when
    // it was written).
    std::optional<SettingsSaveOutcome> saved;
    friend bool operator==(const ConfigReloaded&, const ConfigReloaded&) = default;
};
struct EventOccurred {
    WindowEvent event;
    friend bool operator==(const EventOccurred&, const EventOccurred&) = default;
};
struct EngineRestartRequested {
    friend bool operator==(const EngineRestartRequested&, const EngineRestartRequested&) = default;
};
// The user stops the engine; its stream is dropped and the process ends.
struct StopEngine {
    friend bool operator==(const StopEngine&, const StopEngine&) = default;
};
struct EngineStopped {
    EngineStopped() = default;
    EngineStopped(bool exits, std::optional<EngineFailure> why = std::nullopt)  // NOLINT: implicit on purpose
        : exiting(exits), failure(std::move(why)) {}
    bool exiting = false;
    std::optional<EngineFailure> failure;  // set when the engine stopped without being asked
    friend bool operator==(const EngineStopped&, const EngineStopped&) = default;
};
struct EngineOutput {
    EngineUpdate update;
    friend bool operator==(const EngineOutput&, const EngineOutput&) = default;
};
struct EngineReady {
    EngineSender sender;
    friend bool operator==(const EngineReady&, const EngineReady&) = default;
};
struct EngineFilePicked {
    std::optional<std::string> path;
    friend bool operator==(const EngineFilePicked&, const EngineFilePicked&) = default;
};
struct PgnDatabasePicked {
    std::optional<std::string> path;
    friend bool operator==(const PgnDatabasePicked&, const PgnDatabasePicked&) = default;
};
struct ToggleFavorite {
    friend bool operator==(const ToggleFavorite&, const ToggleFavorite&) = default;
};
struct TogglePanelCollapsed {
    friend bool operator==(const TogglePanelCollapsed&, const TogglePanelCollapsed&) = default;
};
struct ExitWithMaximized {
    bool maximized = false;
    friend bool operator==(const ExitWithMaximized&, const ExitWithMaximized&) = default;
};
struct StartPuzzleDbDownload {
    friend bool operator==(const StartPuzzleDbDownload&, const StartPuzzleDbDownload&) = default;
};
struct PuzzleDbDownloadDone {
    friend bool operator==(const PuzzleDbDownloadDone&, const PuzzleDbDownloadDone&) = default;
};
// How far the puzzle database's download has come: " 42.00%" of the archive
// downloaded, or of it unpacked.
struct DownloadProgress {
    std::string text;
    bool unpacking = false;
    friend bool operator==(const DownloadProgress&, const DownloadProgress&) = default;
};
struct PuzzleIndexChanged {
    std::string text;
    friend bool operator==(const PuzzleIndexChanged&, const PuzzleIndexChanged&) = default;
};
struct GoToPuzzle {
    friend bool operator==(const GoToPuzzle&, const GoToPuzzle&) = default;
};
struct ArrowStart {
    std::uint8_t square = 0;
    friend bool operator==(const ArrowStart&, const ArrowStart&) = default;
};
struct ArrowMove {
    std::uint8_t square = 0;
    friend bool operator==(const ArrowMove&, const ArrowMove&) = default;
};
struct ArrowEnd {
    std::uint8_t square = 0;
    friend bool operator==(const ArrowEnd&, const ArrowEnd&) = default;
};
struct ClearArrows {
    friend bool operator==(const ClearArrows&, const ClearArrows&) = default;
};
struct NewEngineGame {
    friend bool operator==(const NewEngineGame&, const NewEngineGame&) = default;
};
struct SetEngineGameColor {
    std::uint8_t color = 0;
    friend bool operator==(const SetEngineGameColor&, const SetEngineGameColor&) = default;
};
struct SetPlayerSide {
    std::uint8_t side = 2;
    friend bool operator==(const SetPlayerSide&, const SetPlayerSide&) = default;
};
struct SetShowEvalBar {
    bool on = false;
    friend bool operator==(const SetShowEvalBar&, const SetShowEvalBar&) = default;
};
struct SetShowHints {
    bool on = false;
    friend bool operator==(const SetShowHints&, const SetShowHints&) = default;
};
struct SetTrainingArrows {
    bool on = false;
    friend bool operator==(const SetTrainingArrows&, const SetTrainingArrows&) = default;
};
struct SetCourseMode {
    bool on = false;
    friend bool operator==(const SetCourseMode&, const SetCourseMode&) = default;
};
struct RequestExplorer {
    friend bool operator==(const RequestExplorer&, const RequestExplorer&) = default;
};
struct ExplorerLoaded {
    std::string fen;
    std::optional<LichessBookResponse> response;
    ExplorerFailure failure{};  // why `response` is none
    friend bool operator==(const ExplorerLoaded&, const ExplorerLoaded&) = default;
};
// The pause Lichess asked for (ExplorerState::explorer_paused_until) may be over.
struct ExplorerPauseOver {
    friend bool operator==(const ExplorerPauseOver&, const ExplorerPauseOver&) = default;
};
// megadatabase.json as start-up's background read found it.
struct ExplorerCacheLoaded {
    ExplorerCache cache;
    std::size_t skipped = 0;     // entries that did not read, left out of `cache`
    std::string path;            // the file
    std::string kept_as;         // where the file as it was is (set aside), or goes before its next write (skips)
    std::string unused_reason;   // why the file was not used at all; empty when it was (or there was none)
    bool cut = false;            // the file was cut short: `cache` holds the entries before the cut
    friend bool operator==(const ExplorerCacheLoaded&, const ExplorerCacheLoaded&) = default;
};
struct ToggleExplorer {
    friend bool operator==(const ToggleExplorer&, const ToggleExplorer&) = default;
};
struct PgnReplyDue {
    friend bool operator==(const PgnReplyDue&, const PgnReplyDue&) = default;
};
struct SaveGameDialog {
    friend bool operator==(const SaveGameDialog&, const SaveGameDialog&) = default;
};
struct SaveGamePathChosen {
    std::optional<std::string> path;
    friend bool operator==(const SaveGamePathChosen&, const SaveGamePathChosen&) = default;
};
struct AppendGameDialog {
    friend bool operator==(const AppendGameDialog&, const AppendGameDialog&) = default;
};
struct AppendGamePathChosen {
    std::optional<std::string> path;
    friend bool operator==(const AppendGamePathChosen&, const AppendGamePathChosen&) = default;
};
struct PlayUciMove {
    std::string text;
    friend bool operator==(const PlayUciMove&, const PlayUciMove&) = default;
};
struct OpenPgnFileDialog {
    friend bool operator==(const OpenPgnFileDialog&, const OpenPgnFileDialog&) = default;
};
struct PgnFileChosen {
    std::optional<std::string> path;
    friend bool operator==(const PgnFileChosen&, const PgnFileChosen&) = default;
};
struct LibraryPgnTextChanged {
    std::string text;
    friend bool operator==(const LibraryPgnTextChanged&, const LibraryPgnTextChanged&) = default;
};
struct LoadLibraryPgnText {
    friend bool operator==(const LoadLibraryPgnText&, const LoadLibraryPgnText&) = default;
};
struct SelectGame {
    GameSource source = GameSource::Library;
    std::size_t index = 0;
    friend bool operator==(const SelectGame&, const SelectGame&) = default;
};
struct LoadPgnDatabase {
    friend bool operator==(const LoadPgnDatabase&, const LoadPgnDatabase&) = default;
};
struct PgnLoaded {
    std::vector<LibraryGame> games;
    std::string source;     // the file the games came from; empty for pasted text
    bool more = false;      // the source held more games than were kept
    bool readable = true;   // false: the file could not be read
    // The same games again for the game list, copied by the reader's worker:
    // copying 3,000 games takes the GUI thread a fifth of a second the first
    // time (fresh heap pages). Empty: the handler copies `games` itself.
    std::vector<LibraryGame> listed{};
    LatestRequest::Ticket request = 0;  // the library load this answers (LibraryState::library_loads)
    bool not_a_file = false;    // the path leads to a folder, a pipe or a device, which is not read
    PgnFenFaults fen_faults{};  // games left out because their FEN tag does not read
    PgnCutGames cut_games{};    // games cut short because their text passed the bound of one game
    friend bool operator==(const PgnLoaded&, const PgnLoaded&) = default;
};
struct GameSearchChanged {
    std::string text;
    friend bool operator==(const GameSearchChanged&, const GameSearchChanged&) = default;
};
struct OpenWithLauncher {
    std::string target;
    friend bool operator==(const OpenWithLauncher&, const OpenWithLauncher&) = default;
};
struct LoadBookDialog {
    friend bool operator==(const LoadBookDialog&, const LoadBookDialog&) = default;
};
struct BookFilePicked {
    std::optional<std::string> path;
    friend bool operator==(const BookFilePicked&, const BookFilePicked&) = default;
};
// The outcome of checking a chosen book file: `problem` says why it is not
// a Polyglot book; `label` is the pick-list label it was chosen by, if any.
struct BookFileChecked {
    std::string path;
    std::optional<std::string> label;
    std::optional<BookProblem> problem;
    PolyglotBook book;  // the book's entries when it is one
    friend bool operator==(const BookFileChecked&, const BookFileChecked&) = default;
};
struct PlayTrainerMove {
    std::string uci;
    friend bool operator==(const PlayTrainerMove&, const PlayTrainerMove&) = default;
};
struct SelectBook {
    std::string name;
    friend bool operator==(const SelectBook&, const SelectBook&) = default;
};
struct BookFilterChanged {
    std::string text;
    friend bool operator==(const BookFilterChanged&, const BookFilterChanged&) = default;
};
struct NewGame {
    friend bool operator==(const NewGame&, const NewGame&) = default;
};
struct PasteTextChanged {
    std::string text;
    friend bool operator==(const PasteTextChanged&, const PasteTextChanged&) = default;
};
struct AnalyzePastedPgn {
    friend bool operator==(const AnalyzePastedPgn&, const AnalyzePastedPgn&) = default;
};
struct OpenSetupPage {
    friend bool operator==(const OpenSetupPage&, const OpenSetupPage&) = default;
};
struct SetupPage {
    SetupMessage message;
    friend bool operator==(const SetupPage&, const SetupPage&) = default;
};
struct GoToMove {
    std::size_t ply = 0;
    friend bool operator==(const GoToMove&, const GoToMove&) = default;
};
struct LichessUserChanged {
    std::string text;
    friend bool operator==(const LichessUserChanged&, const LichessUserChanged&) = default;
};
struct SetLichessColor {
    std::uint8_t color = 0;
    friend bool operator==(const SetLichessColor&, const SetLichessColor&) = default;
};
struct FetchLichessGames {
    friend bool operator==(const FetchLichessGames&, const FetchLichessGames&) = default;
};
struct LichessGamesFetched {
    std::optional<std::string> pgn;
    DownloadFailure failure = DownloadFailure::NoConnection;  // why `pgn` is none
    friend bool operator==(const LichessGamesFetched&, const LichessGamesFetched&) = default;
};
struct ChessComUserChanged {
    std::string text;
    friend bool operator==(const ChessComUserChanged&, const ChessComUserChanged&) = default;
};
struct FetchChessComGames {
    friend bool operator==(const FetchChessComGames&, const FetchChessComGames&) = default;
};
struct ChessComGamesFetched {
    std::optional<std::string> pgn;
    ChessComFetchNotes notes{};
    friend bool operator==(const ChessComGamesFetched&, const ChessComGamesFetched&) = default;
};
// The user stopped a running game fetch; whatever it would have brought is dropped.
enum class FetchSite : std::uint8_t { Lichess, ChessCom };
struct CancelGamesFetch {
    FetchSite site = FetchSite::Lichess;
    friend bool operator==(const CancelGamesFetch&, const CancelGamesFetch&) = default;
};
struct SetChessComColor {
    std::uint8_t color = 0;
    friend bool operator==(const SetChessComColor&, const SetChessComColor&) = default;
};
struct TogglePanel {
    friend bool operator==(const TogglePanel&, const TogglePanel&) = default;
};
// One reply a masters-book walk asked for (none: the request failed).
struct MastersBookReply {
    std::uint64_t walk = 0;
    std::string fen;
    std::optional<LichessBookResponse> response;
    ExplorerFailure failure{};  // why `response` is none
    friend bool operator==(const MastersBookReply&, const MastersBookReply&) = default;
};
struct MasterGameLoaded {
    std::optional<std::string> pgn;
    std::string white;  // the players' labels given with the request
    std::string black;
    LatestRequest::Ticket request = 0;  // the download this answers (LibraryState::master_games)
    DownloadFailure failure = DownloadFailure::NoConnection;  // why `pgn` is none
    friend bool operator==(const MasterGameLoaded&, const MasterGameLoaded&) = default;
};
struct StartReview {
    friend bool operator==(const StartReview&, const StartReview&) = default;
};
struct ReviewProgress {
    std::uint64_t serial = 0;
    std::size_t done = 0;
    std::size_t total = 0;
    friend bool operator==(const ReviewProgress&, const ReviewProgress&) = default;
};
struct ReviewFinished {
    ReviewFinished() = default;
    ReviewFinished(ReviewResult outcome, std::uint64_t number = 0)  // NOLINT: implicit on purpose
        : result(std::move(outcome)), serial(number) {}
    ReviewResult result;
    std::uint64_t serial = 0;
    friend bool operator==(const ReviewFinished&, const ReviewFinished&) = default;
};
struct RestoreMainGame {
    friend bool operator==(const RestoreMainGame&, const RestoreMainGame&) = default;
};
struct ToggleReportDetails {
    friend bool operator==(const ToggleReportDetails&, const ToggleReportDetails&) = default;
};
struct UpdateCheckResult {
    std::optional<VersionInfo> info;
    // A failed check's diagnostic line; empty for an answer or for "Later".
    std::string failure;
    friend bool operator==(const UpdateCheckResult&, const UpdateCheckResult&) = default;
};
struct Report {
    ReportMessage message;
    friend bool operator==(const Report&, const Report&) = default;
};
struct OpenPlayerReport {
    friend bool operator==(const OpenPlayerReport&, const OpenPlayerReport&) = default;
};
// The floating toolbar's own state: folded or not, and moved or resized by
// dragging its handle or grip (the cursor's path follows until the release).
struct ToggleToolbarCollapsed {
    friend bool operator==(const ToggleToolbarCollapsed&, const ToggleToolbarCollapsed&) = default;
};
enum class ToolbarDrag : std::uint8_t { Move, Resize };
struct ToolbarDragStarted {
    ToolbarDrag drag = ToolbarDrag::Move;
    friend bool operator==(const ToolbarDragStarted&, const ToolbarDragStarted&) = default;
};
struct ToolbarCursorMoved {
    float x = 0;
    float y = 0;
    friend bool operator==(const ToolbarCursorMoved&, const ToolbarCursorMoved&) = default;
};
struct ToolbarDragEnded {
    friend bool operator==(const ToolbarDragEnded&, const ToolbarDragEnded&) = default;
};
struct EngineDownload {
    EngineDownloadMessage message;
    friend bool operator==(const EngineDownload&, const EngineDownload&) = default;
};
// A file the program writes whole could not be written. `closing`: the
// window was closing once the file was written, so it stays open to say so.
struct FileWriteFailed {
    std::string file;
    std::string reason;
    bool closing = false;
    friend bool operator==(const FileWriteFailed&, const FileWriteFailed&) = default;
};
// A file the program writes whole was written. `announce`: the user asked for
// it (an export, a saved game, a screenshot), so the window says where it went.
struct FileWritten {
    std::string file;
    bool announce = false;
    friend bool operator==(const FileWritten&, const FileWritten&) = default;
};
// The notice's close button.
struct DismissNotice {
    friend bool operator==(const DismissNotice&, const DismissNotice&) = default;
};
struct Noop {
    friend bool operator==(const Noop&, const Noop&) = default;
};
// The puzzle-database download ended without a database; the prompt says why
// and offers the download again.
struct PuzzleDbDownloadFailed {
    PuzzleDbDownloadError error;
    friend bool operator==(const PuzzleDbDownloadFailed&, const PuzzleDbDownloadFailed&) = default;
};
// A favourite toggle was written: whether the puzzle is now a favourite. Or
// it failed and changed nothing: `error` for the log, `problem` for the user.
struct FavoriteToggled {
    std::string puzzle_id;
    bool favorite = false;
    std::optional<std::string> error;
    FavoritesProblem problem = FavoritesProblem::Other;
    friend bool operator==(const FavoriteToggled&, const FavoriteToggled&) = default;
};

// The ids of the favourite puzzles, read at start; `error` when the database
// could not be read (the ids are then none).
struct FavoritesLoaded {
    std::set<std::string> ids;
    std::optional<std::string> error;
    friend bool operator==(const FavoritesLoaded&, const FavoritesLoaded&) = default;
};
// The translations of a language now in use: `loaded` holds its bundle, or
// `error` says why its file did not load.
struct TranslationLoaded {
    Language language{};
    Translations loaded;
    std::optional<std::string> error;
    friend bool operator==(const TranslationLoaded&, const TranslationLoaded&) = default;
};

}  // namespace msg

using MessageVariant = std::variant<
    msg::WindowIdReceived, msg::SquareClicked, msg::SearchTab, msg::Settings, msg::PuzzleTab, msg::SetBoardMode,
    msg::SelectTab, msg::ShowHint, msg::NextPuzzle, msg::PreviousPuzzle, msg::TakeBack, msg::StepForward,
    msg::RedoPuzzle, msg::BoardPieceDropped, msg::ScreenshotCaptured,
    msg::ScreenshotPathChosen, msg::ExportPdfPathChosen, msg::SearchFinished, msg::ExportPgnPathChosen,
    msg::ConfigReloaded, msg::EventOccurred, msg::EngineRestartRequested, msg::EngineStopped, msg::EngineOutput,
    msg::EngineReady, msg::EngineFilePicked, msg::PgnDatabasePicked, msg::ToggleFavorite, msg::TogglePanelCollapsed,
    msg::ExitWithMaximized, msg::StartPuzzleDbDownload, msg::PuzzleDbDownloadDone, msg::DownloadProgress,
    msg::PuzzleIndexChanged, msg::GoToPuzzle, msg::ArrowStart, msg::ArrowMove, msg::ArrowEnd, msg::ClearArrows,
    msg::NewEngineGame, msg::SetEngineGameColor, msg::SetPlayerSide, msg::SetShowEvalBar, msg::SetShowHints,
    msg::SetTrainingArrows, msg::SetCourseMode, msg::RequestExplorer, msg::ExplorerLoaded, msg::ExplorerCacheLoaded, msg::ToggleExplorer, msg::ExplorerPauseOver,
    msg::PgnReplyDue, msg::SaveGameDialog, msg::SaveGamePathChosen, msg::AppendGameDialog, msg::AppendGamePathChosen,
    msg::PlayUciMove, msg::OpenPgnFileDialog, msg::PgnFileChosen, msg::LibraryPgnTextChanged, msg::LoadLibraryPgnText,
    msg::SelectGame, msg::LoadPgnDatabase, msg::PgnLoaded, msg::GameSearchChanged, msg::OpenWithLauncher,
    msg::LoadBookDialog, msg::BookFilePicked, msg::BookFileChecked, msg::PlayTrainerMove, msg::SelectBook, msg::BookFilterChanged,
    msg::NewGame, msg::PasteTextChanged, msg::AnalyzePastedPgn, msg::OpenSetupPage, msg::SetupPage, msg::GoToMove,
    msg::LichessUserChanged, msg::SetLichessColor, msg::FetchLichessGames, msg::LichessGamesFetched,
    msg::ChessComUserChanged, msg::FetchChessComGames, msg::ChessComGamesFetched, msg::SetChessComColor, msg::CancelGamesFetch,
    msg::TogglePanel, msg::MasterGameLoaded, msg::MastersBookReply, msg::StartReview, msg::ReviewProgress, msg::ReviewFinished, msg::RestoreMainGame,
    msg::ToggleReportDetails, msg::UpdateCheckResult, msg::Report, msg::OpenPlayerReport, msg::ToggleToolbarCollapsed,
    msg::ToolbarDragStarted, msg::ToolbarCursorMoved, msg::ToolbarDragEnded, msg::StopEngine,
    msg::EngineDownload, msg::FileWriteFailed, msg::Noop, msg::PuzzleDbDownloadFailed, msg::FavoriteToggled,
    msg::FileWritten, msg::DismissNotice, msg::FavoritesLoaded, msg::TranslationLoaded>;

static_assert(std::variant_size_v<MessageVariant> == 112);

namespace detail {

// Where T sits among the alternatives: its index, or their number when T is
// not one of them (or is more than one of them).
template <class T, class... Ts>
constexpr std::size_t alternative_index(const std::variant<Ts...>*) {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    std::size_t found = sizeof...(Ts);
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
        if (same[i]) {
            if (found != sizeof...(Ts)) return sizeof...(Ts);
            found = i;
        }
    }
    return found;
}

template <class T>
inline constexpr std::size_t message_index = alternative_index<T>(static_cast<const MessageVariant*>(nullptr));

}  // namespace detail

template <class T>
concept MessageAlternative = detail::message_index<T> < std::variant_size_v<MessageVariant>;

// The variant with its construction, assignment, destruction and comparison
// compiled once, in message.cpp: a 112-way variant's converting constructor
// and special members cost every file that instantiates them seconds of
// compile time. An alternative becomes a message through a delegating
// constructor that hands its index and address to message.cpp: a constructor
// that built the base itself would instantiate the variant's destructor in
// every file that converts (the base is destroyed if the constructor throws).
// std::visit, std::get_if and std::holds_alternative take a message as the
// variant it is.
struct Message : MessageVariant {
    Message();
    template <MessageAlternative T>
    Message(T value)  // NOLINT: implicit like the variant's own conversion
        : Message(detail::message_index<T>, &value) {}
    Message(const Message&);
    Message(Message&&) noexcept;
    Message& operator=(const Message&);
    Message& operator=(Message&&) noexcept;
    ~Message();
    friend bool operator==(const Message&, const Message&);

private:
    // Moves the alternative `index` out of `*value`, which points to one.
    Message(std::size_t index, void* value);
};

// Messages are copied through the queue, tasks and timers: a payload of more
// than a few hundred bytes (a player report, the settings record) is held by
// SharedValue so that it does not grow every message.
static_assert(sizeof(Message) <= 256, "hold a large payload by SharedValue");

}  // namespace corvane
