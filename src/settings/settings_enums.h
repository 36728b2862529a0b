#pragma once
// The small enums the settings file and the search form store, with their
// names in settings.json, their display labels and the piece-set folders.
//
// Each enum is one byte holding the variant's position in its list. Names are
// matched exactly (case matters): an unknown name is an error, never the first
// variant. Translated labels are given as translation keys for `tr`.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace corvane {

// Interface language; selects the translation bundle.
enum class Language : std::uint8_t { English, Portuguese, Spanish, French, Chinese, Dutch };

enum class PieceTheme : std::uint8_t {
    Cburnett,
    Alpha,
    Merida,
    California,
    Cardinal,
    Governor,
    Dubrovny,
    Gioco,
    Icpieces,
    Maestro,
    Staunty,
    Tatiana,
    FontAlpha,
};

enum class BoardTheme : std::uint8_t {
    Blue,
    Green,
    Brown,
    Purple,
    Red,
    Grey,
    MonochromeGrey,
    BlueDark,
    GreenDark,
    BrownDark,
    PurpleDark,
    RedDark,
    GreyDark,
    MonochromeGreyDark,
    Trans,
    Enby,
};

// The misspelled `AtackingF2F7` is the name stored in existing settings files.
enum class PuzzleTheme : std::uint8_t {
    All,
    Opening,
    Middlegame,
    Endgame,
    RookEndgame,
    BishopEndgame,
    PawnEndgame,
    KnightEndgame,
    QueenEndgame,
    QueenRookEndgame,
    AdvancedPawn,
    AtackingF2F7,
    CapturingDefender,
    DiscoveredAttack,
    DoubleCheck,
    ExposedKing,
    Fork,
    HangingPiece,
    KingsideAttack,
    Pin,
    QueensideAttack,
    Sacrifice,
    Skewer,
    TrappedPiece,
    Attraction,
    Clearance,
    DefensiveMove,
    Deflection,
    Interference,
    Intermezzo,
    QuietMove,
    XRayAttack,
    Zugzwang,
    Mate,
    MateIn1,
    MateIn2,
    MateIn3,
    MateIn4,
    MateIn5,
    AnastasiaMate,
    ArabianMate,
    BackRankMate,
    BalestraMate,
    BlindSwineMate,
    BodenMate,
    CornerMate,
    DoubleBishopMate,
    DovetailMate,
    HookMate,
    KillBoxMate,
    PillsburyMate,
    MorphysMate,
    OperaMate,
    TriangleMate,
    VukovicMate,
    SmotheredMate,
    Castling,
    EnPassant,
    Promotion,
    UnderPromotion,
    Equality,
    Advantage,
    Crushing,
    OneMove,
    Short,
    Long,
    VeryLong,
    Master,
    MasterVsMaster,
    SuperGM,
};

enum class OpeningFilter : std::uint8_t {
    Any,
    Sicilian,
    French,
    QueensPawnGame,
    ItalianGame,
    CaroKann,
    Scandinavian,
    QueensGambitDeclined,
    English,
    RuyLopez,
    IndianDefense,
    ScotchGame,
    RussianGame,
    PhilidorDefense,
    ModernDefense,
    FourKnightsGame,
    KingsGambitAccepted,
    ZukertortOpening,
    BishopsOpening,
    SlavDefense,
    PircDefense,
    KingsPawnGame,
    ViennaGame,
    QueensGambitAccepted,
    KingsIndianDefense,
    Benoni,
    NimzowitschDefense,
    AlekhineDefense,
    NimzoLarsenAttack,
    HorwitzDefense,
    KingsGambitDeclined,
    OwenDefense,
    Bird,
    Dutch,
    NimzoIndianDefense,
    VantKruijsOpening,
    SemiSlav,
    CenterGame,
    HungarianOpening,
    ThreeKnightsOpening,
    PonzianiOpening,
    EnglundGambit,
    GrunfeldDefense,
    BlackmarDiemerGambit,
    ElephantGambit,
    PolishOpening,
    DanishGambit,
    KingsIndianAttack,
    TrompowskyAttack,
    EnglishDefense,
    GrobOpening,
    RapportJobavaSystem,
    TarraschDefense,
    CatalanOpening,
    Reti,
    QueensIndianDefense,
    LondonSystem,
};

// Side filter of the puzzle search. "No side chosen" is kept as an empty
// std::optional<OpeningSide> (null in the file), distinct from `Any`.
enum class OpeningSide : std::uint8_t { Any, White, Black };

// Which side the user plays; not stored in the settings file.
enum class PlayerSide : std::uint8_t { White, Black, BothSides };

// The panes of the main area; not stored in the settings file.
enum class PanelTab : std::uint8_t {
    SearchPuzzles,
    Settings,
    CurrentPuzzle,
    Notation,
    ReferenceDb,
    Explorer,
    DownloadGames,
    AboutApp,
};

// Every value of an enum, in list order (the order pick lists show).
template <typename E>
[[nodiscard]] std::span<const E> all_values();
template <>
[[nodiscard]] std::span<const Language> all_values<Language>();
template <>
[[nodiscard]] std::span<const PieceTheme> all_values<PieceTheme>();
template <>
[[nodiscard]] std::span<const BoardTheme> all_values<BoardTheme>();
template <>
[[nodiscard]] std::span<const PuzzleTheme> all_values<PuzzleTheme>();
template <>
[[nodiscard]] std::span<const OpeningFilter> all_values<OpeningFilter>();
template <>
[[nodiscard]] std::span<const OpeningSide> all_values<OpeningSide>();
template <>
[[nodiscard]] std::span<const PlayerSide> all_values<PlayerSide>();
template <>
[[nodiscard]] std::span<const PanelTab> all_values<PanelTab>();

// The variant name as written in settings.json ("Cburnett", "AtackingF2F7", ...).
[[nodiscard]] std::string_view name(Language value);
[[nodiscard]] std::string_view name(PieceTheme value);
[[nodiscard]] std::string_view name(BoardTheme value);
[[nodiscard]] std::string_view name(PuzzleTheme value);
[[nodiscard]] std::string_view name(OpeningFilter value);
[[nodiscard]] std::string_view name(OpeningSide value);

// The value whose variant name is exactly `text`; nothing for any other text,
// including a name in another letter case.
template <typename E>
[[nodiscard]] std::optional<E> from_name(std::string_view text);
template <>
[[nodiscard]] std::optional<Language> from_name<Language>(std::string_view text);
template <>
[[nodiscard]] std::optional<PieceTheme> from_name<PieceTheme>(std::string_view text);
template <>
[[nodiscard]] std::optional<BoardTheme> from_name<BoardTheme>(std::string_view text);
template <>
[[nodiscard]] std::optional<PuzzleTheme> from_name<PuzzleTheme>(std::string_view text);
template <>
[[nodiscard]] std::optional<OpeningFilter> from_name<OpeningFilter>(std::string_view text);
template <>
[[nodiscard]] std::optional<OpeningSide> from_name<OpeningSide>(std::string_view text);

// Translation keys of the translated labels (look them up with `tr`).
[[nodiscard]] std::string_view label_key(Language value);       // "english", "dutch", ...
[[nodiscard]] std::string_view label_key(PuzzleTheme value);    // "themes_all" or theme_tag
[[nodiscard]] std::string_view label_key(OpeningFilter value);  // "any_opening" or family tag
[[nodiscard]] std::string_view label_key(OpeningSide value);    // "any", "white", "black"

// Fixed labels, the same in every language.
[[nodiscard]] std::string_view label(PieceTheme value);  // also the piece-set folder
[[nodiscard]] std::string_view label(BoardTheme value);
[[nodiscard]] std::string_view label(PlayerSide value);
[[nodiscard]] std::string_view label(PanelTab value);

// Folder of a piece set under "pieces/": its label ("Paper - chess alpha" for FontAlpha).
[[nodiscard]] std::string_view piece_set_folder(PieceTheme value);

// Translation folder and bundle identifier of a language ("en-US", "pt-BR",
// "es", "fr", "cn", "nl"): the file is "./translations/<folder>/qiv.ftl".
[[nodiscard]] std::string_view translation_folder(Language value);

// The Lichess theme tag searched for in a puzzle's themes: empty for All, else
// the name with a lower-case first letter, except "attackingF2F7" and
// "pillsburysMate".
[[nodiscard]] std::string_view theme_tag(PuzzleTheme value);

// The Lichess opening-family tag ("Sicilian_Defense", "Caro-Kann_Defense", ...);
// empty for Any, which is never searched for.
[[nodiscard]] std::string_view opening_family_tag(OpeningFilter value);

}  // namespace corvane
