#pragma once
// The one message type of the application: every input event, widget action,
// finished job and stream item is one of these 96 variants, in this order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/board_mode.h"
#include "core/window_event.h"
#include "engine/engine_download_message.h"
#include "engine/engine_types.h"
#include "engine/review_result.h"
#include "games/library_game.h"
#include "games/report_message.h"
#include "openings/lichess_book.h"
#include "openings/setup_message.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_tab_message.h"
#include "puzzles/search_tab.h"
#include "shell/settings_enums.h"
#include "shell/settings_message.h"
#include "shell/sound.h"
#include "shell/tessaroll_config.h"
#include "shell/toolbar_message.h"
#include "shell/version_info.h"

namespace corvane {

// Which list `SelectGame` addresses: the library's games or the explorer's
// top games of the current position.
enum class GameSource : std::uint8_t { Library, ExplorerTopGame };

namespace msg {

struct WindowIdReceived {
    WindowId id;
};
struct SquareClicked {
    std::uint8_t square = 0;
};
struct SearchTab {
    SearchTabMessage message;
};
struct Settings {
    SettingsMessage message;
};
struct PuzzleTab {
    PuzzleTabMessage message;
};
struct SetBoardMode {
    BoardMode mode = BoardMode::Puzzle;
};
struct SelectTab {
    PanelTab tab{};
};
struct ShowHint {};
struct NextPuzzle {};
struct PreviousPuzzle {};
struct TakeBack {};
struct StepForward {};
struct RedoPuzzle {};
struct BoardPieceDropped {
    std::uint8_t square = 0;
    float x = 0;
    float y = 0;
};
struct BoardDropZonesFound {
    std::uint8_t square = 0;
    std::vector<DropZone> zones;
};
struct ScreenshotCaptured {
    WindowScreenshot screenshot;
};
struct ScreenshotPathChosen {
    std::optional<std::string> path;
    WindowScreenshot screenshot;
};
struct ExportPdfPathChosen {
    std::optional<std::string> path;
};
struct SearchFinished {
    std::optional<std::vector<Puzzle>> puzzles;
};
struct ExportPgnPathChosen {
    std::optional<std::string> path;
};
struct ConfigReloaded {
    std::optional<TessarollConfig> config;
};
struct EventOccurred {
    WindowEvent event;
};
struct EngineRestartRequested {};
struct EngineStopped {
    bool exiting = false;
};
struct EngineOutput {
    EngineUpdate update;
};
struct EngineReady {
    EngineSender sender;
};
struct EngineFilePicked {
    std::optional<std::string> path;
};
struct PgnDatabasePicked {
    std::optional<std::string> path;
};
struct ToggleFavorite {};
struct TogglePanelCollapsed {};
struct ExitWithMaximized {
    bool maximized = false;
};
struct StartPuzzleDbDownload {};
struct PuzzleDbDownloadDone {};
struct DownloadProgress {
    std::string text;
};
struct PuzzleIndexChanged {
    std::string text;
};
struct GoToPuzzle {};
struct ArrowStart {
    std::uint8_t square = 0;
};
struct ArrowMove {
    std::uint8_t square = 0;
};
struct ArrowEnd {
    std::uint8_t square = 0;
};
struct ClearArrows {};
struct NewEngineGame {};
struct SetEngineGameColor {
    std::uint8_t color = 0;
};
struct SetPlayerSide {
    std::uint8_t side = 2;
};
struct SetShowEvalBar {
    bool on = false;
};
struct SetShowHints {
    bool on = false;
};
struct SetTrainingArrows {
    bool on = false;
};
struct SetCourseMode {
    bool on = false;
};
struct RequestExplorer {};
struct ExplorerLoaded {
    std::string fen;
    std::optional<LichessBookResponse> response;
};
struct ToggleExplorer {};
struct PgnReplyDue {};
struct SaveGameDialog {};
struct SaveGamePathChosen {
    std::optional<std::string> path;
};
struct AppendGameDialog {};
struct AppendGamePathChosen {
    std::optional<std::string> path;
};
struct PlayUciMove {
    std::string text;
};
struct OpenPgnFileDialog {};
struct PgnFileChosen {
    std::optional<std::string> path;
};
struct LibraryPgnTextChanged {
    std::string text;
};
struct LoadLibraryPgnText {};
struct SelectGame {
    GameSource source = GameSource::Library;
    std::size_t index = 0;
};
struct LoadPgnDatabase {};
struct PgnLoaded {
    std::vector<LibraryGame> games;
};
struct GameSearchChanged {
    std::string text;
};
struct OpenWithLauncher {
    std::string target;
};
struct LoadBookDialog {};
struct BookFilePicked {
    std::optional<std::string> path;
};
struct PlayTrainerMove {
    std::string uci;
};
struct SelectBook {
    std::string name;
};
struct BookFilterChanged {
    std::string text;
};
struct NewGame {};
struct PasteTextChanged {
    std::string text;
};
struct AnalyzePastedPgn {};
struct OpenSetupPage {};
struct SetupPage {
    SetupMessage message;
};
struct GoToMove {
    std::size_t ply = 0;
};
struct LichessUserChanged {
    std::string text;
};
struct SetLichessColor {
    std::uint8_t color = 0;
};
struct FetchLichessGames {};
struct LichessGamesFetched {
    std::optional<std::string> pgn;
};
struct ChessComUserChanged {
    std::string text;
};
struct FetchChessComGames {};
struct ChessComGamesFetched {
    std::optional<std::string> pgn;
};
struct SetChessComColor {
    std::uint8_t color = 0;
};
struct TogglePanel {};
struct MasterGameLoaded {
    std::optional<std::string> pgn;
};
struct StartReview {};
struct ReviewFinished {
    ReviewResult result;
};
struct RestoreMainGame {};
struct ToggleReportDetails {};
struct UpdateCheckResult {
    std::optional<VersionInfo> info;
};
struct Report {
    ReportMessage message;
};
struct OpenPlayerReport {};
struct FloatingToolbar {
    ToolbarMessage message;
};
struct EngineDownload {
    EngineDownloadMessage message;
};
// Carries nothing, except a sound a timer delays (the pause before a puzzle
// reply's sound), played when it arrives and sound is still on.
struct Noop {
    std::optional<SoundKind> sound;
};

}  // namespace msg

using Message = std::variant<
    msg::WindowIdReceived, msg::SquareClicked, msg::SearchTab, msg::Settings, msg::PuzzleTab, msg::SetBoardMode,
    msg::SelectTab, msg::ShowHint, msg::NextPuzzle, msg::PreviousPuzzle, msg::TakeBack, msg::StepForward,
    msg::RedoPuzzle, msg::BoardPieceDropped, msg::BoardDropZonesFound, msg::ScreenshotCaptured,
    msg::ScreenshotPathChosen, msg::ExportPdfPathChosen, msg::SearchFinished, msg::ExportPgnPathChosen,
    msg::ConfigReloaded, msg::EventOccurred, msg::EngineRestartRequested, msg::EngineStopped, msg::EngineOutput,
    msg::EngineReady, msg::EngineFilePicked, msg::PgnDatabasePicked, msg::ToggleFavorite, msg::TogglePanelCollapsed,
    msg::ExitWithMaximized, msg::StartPuzzleDbDownload, msg::PuzzleDbDownloadDone, msg::DownloadProgress,
    msg::PuzzleIndexChanged, msg::GoToPuzzle, msg::ArrowStart, msg::ArrowMove, msg::ArrowEnd, msg::ClearArrows,
    msg::NewEngineGame, msg::SetEngineGameColor, msg::SetPlayerSide, msg::SetShowEvalBar, msg::SetShowHints,
    msg::SetTrainingArrows, msg::SetCourseMode, msg::RequestExplorer, msg::ExplorerLoaded, msg::ToggleExplorer,
    msg::PgnReplyDue, msg::SaveGameDialog, msg::SaveGamePathChosen, msg::AppendGameDialog, msg::AppendGamePathChosen,
    msg::PlayUciMove, msg::OpenPgnFileDialog, msg::PgnFileChosen, msg::LibraryPgnTextChanged, msg::LoadLibraryPgnText,
    msg::SelectGame, msg::LoadPgnDatabase, msg::PgnLoaded, msg::GameSearchChanged, msg::OpenWithLauncher,
    msg::LoadBookDialog, msg::BookFilePicked, msg::PlayTrainerMove, msg::SelectBook, msg::BookFilterChanged,
    msg::NewGame, msg::PasteTextChanged, msg::AnalyzePastedPgn, msg::OpenSetupPage, msg::SetupPage, msg::GoToMove,
    msg::LichessUserChanged, msg::SetLichessColor, msg::FetchLichessGames, msg::LichessGamesFetched,
    msg::ChessComUserChanged, msg::FetchChessComGames, msg::ChessComGamesFetched, msg::SetChessComColor,
    msg::TogglePanel, msg::MasterGameLoaded, msg::StartReview, msg::ReviewFinished, msg::RestoreMainGame,
    msg::ToggleReportDetails, msg::UpdateCheckResult, msg::Report, msg::OpenPlayerReport, msg::FloatingToolbar,
    msg::EngineDownload, msg::Noop>;

static_assert(std::variant_size_v<Message> == 96);

}  // namespace corvane
