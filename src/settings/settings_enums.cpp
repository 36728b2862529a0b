/*
 * Maps each settings enum to a table of rows whose position equals the enum value, giving every
 * value a stable name and one text that serves as a display label, translation key, piece folder
 * or Lichess tag. Compile-time checks keep the rows in enum order, so lookup by value is an array
 * index, while parsing a name is a linear, case-sensitive scan. The all_values specializations
 * hand out each table's values in that order, through spans over constant arrays that live for the
 * whole program. Language folders sit in a second array that relies on the same positions.
 */
#include "settings/settings_enums.h"

#include <array>
#include <cstddef>

namespace corvane {
namespace {

// One row per variant: the value, its file name and one text (label, label
// key or search tag, depending on the table).
template <typename E>
struct Named {
    // Must equal the row's index; in_enum_order checks this for every table.
    E value;
    // The identifier that name() returns and from_name() matches exactly, case included; it is
    // unique within each table, so the two round-trip.
    std::string_view name;
    // Its meaning depends on the table, and some tables feed it to two getters: for PuzzleTheme it
    // is both the Lichess tag and the translation key, and for PieceTheme it is both the label and
    // the folder.
    std::string_view text;
};

// Returns false at the first row whose value is not its position, so the static_asserts below stop
// the build when a row is inserted, dropped or swapped; for example, swapping the Alpha and Merida
// rows puts value 2 at index 1 and fails.
template <typename E, std::size_t N>
constexpr bool in_enum_order(const std::array<Named<E>, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].value) != i) return false;
    return true;
}

// Copies the values in row order, which the order check makes the same as enum order 0 to N-1; it
// runs at compile time for the value arrays below.
template <typename E, std::size_t N>
constexpr std::array<E, N> values_of(const std::array<Named<E>, N>& table) {
    std::array<E, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = table[i].value;
    return values;
}

// Scans the rows in order and returns the first whose name equals the text exactly; anything else,
// such as a different case or extra spaces, gives nullopt.
template <typename E, std::size_t N>
std::optional<E> find_name(const std::array<Named<E>, N>& table, std::string_view text) {
    for (const Named<E>& row : table)
        if (row.name == text) return row.value;
    return std::nullopt;
}

// The text is the translation key of the language's own label, read by label_key.
constexpr std::array<Named<Language>, 6> kLanguages{{
    {Language::English, "English", "english"},
    {Language::Portuguese, "Portuguese", "portuguese"},
    {Language::Spanish, "Spanish", "spanish"},
    {Language::French, "French", "french"},
    {Language::Chinese, "Chinese", "chinese"},
    {Language::Dutch, "Dutch", "dutch"},
}};

// Indexed by Language value like kLanguages, so a new language needs its folder at the same
// position here; translation_folder bounds-checks the index on its own.
constexpr std::array<std::string_view, 6> kTranslationFolders{"en-US", "pt-BR", "es", "fr", "cn", "nl"};

// The text is the folder under pieces/ that piece_set_folder returns; it may hold spaces and
// capitals, as the FontAlpha row does.
constexpr std::array<Named<PieceTheme>, 13> kPieceThemes{{
    {PieceTheme::Cburnett, "Cburnett", "cburnett"},
    {PieceTheme::Alpha, "Alpha", "alpha"},
    {PieceTheme::Merida, "Merida", "merida"},
    {PieceTheme::California, "California", "california"},
    {PieceTheme::Cardinal, "Cardinal", "cardinal"},
    {PieceTheme::Governor, "Governor", "governor"},
    {PieceTheme::Dubrovny, "Dubrovny", "dubrovny"},
    {PieceTheme::Gioco, "Gioco", "gioco"},
    {PieceTheme::Icpieces, "Icpieces", "icpieces"},
    {PieceTheme::Maestro, "Maestro", "maestro"},
    {PieceTheme::Staunty, "Staunty", "staunty"},
    {PieceTheme::Tatiana, "Tatiana", "tatiana"},
    {PieceTheme::FontAlpha, "FontAlpha", "Paper - chess alpha"},
}};

// The text is the label that label(BoardTheme) returns as is, not a translation key.
constexpr std::array<Named<BoardTheme>, 16> kBoardThemes{{
    {BoardTheme::Blue, "Blue", "Blue"},
    {BoardTheme::Green, "Green", "Green"},
    {BoardTheme::Brown, "Brown", "Brown"},
    {BoardTheme::Purple, "Purple", "Purple"},
    {BoardTheme::Red, "Red", "Red"},
    {BoardTheme::Grey, "Grey", "Grey"},
    {BoardTheme::MonochromeGrey, "MonochromeGrey", "Monochrome Grey"},
    {BoardTheme::BlueDark, "BlueDark", "Blue - Dark Mode"},
    {BoardTheme::GreenDark, "GreenDark", "Green - Dark Mode"},
    {BoardTheme::BrownDark, "BrownDark", "Brown - Dark Mode"},
    {BoardTheme::PurpleDark, "PurpleDark", "Purple - Dark Mode"},
    {BoardTheme::RedDark, "RedDark", "Red - Dark Mode"},
    {BoardTheme::GreyDark, "GreyDark", "Grey - Dark Mode"},
    {BoardTheme::MonochromeGreyDark, "MonochromeGreyDark", "Monochrome Grey - Dark"},
    {BoardTheme::Trans, "Trans", "Trans colors"},
    {BoardTheme::Enby, "Enby", "NB colors"},
}};

// Text: the Lichess theme tag ("" for All).
constexpr std::array<Named<PuzzleTheme>, 70> kPuzzleThemes{{
    {PuzzleTheme::All, "All", ""},
    {PuzzleTheme::Opening, "Opening", "opening"},
    {PuzzleTheme::Middlegame, "Middlegame", "middlegame"},
    {PuzzleTheme::Endgame, "Endgame", "endgame"},
    {PuzzleTheme::RookEndgame, "RookEndgame", "rookEndgame"},
    {PuzzleTheme::BishopEndgame, "BishopEndgame", "bishopEndgame"},
    {PuzzleTheme::PawnEndgame, "PawnEndgame", "pawnEndgame"},
    {PuzzleTheme::KnightEndgame, "KnightEndgame", "knightEndgame"},
    {PuzzleTheme::QueenEndgame, "QueenEndgame", "queenEndgame"},
    {PuzzleTheme::QueenRookEndgame, "QueenRookEndgame", "queenRookEndgame"},
    {PuzzleTheme::AdvancedPawn, "AdvancedPawn", "advancedPawn"},
    {PuzzleTheme::AtackingF2F7, "AtackingF2F7", "attackingF2F7"},
    {PuzzleTheme::CapturingDefender, "CapturingDefender", "capturingDefender"},
    {PuzzleTheme::DiscoveredAttack, "DiscoveredAttack", "discoveredAttack"},
    {PuzzleTheme::DoubleCheck, "DoubleCheck", "doubleCheck"},
    {PuzzleTheme::ExposedKing, "ExposedKing", "exposedKing"},
    {PuzzleTheme::Fork, "Fork", "fork"},
    {PuzzleTheme::HangingPiece, "HangingPiece", "hangingPiece"},
    {PuzzleTheme::KingsideAttack, "KingsideAttack", "kingsideAttack"},
    {PuzzleTheme::Pin, "Pin", "pin"},
    {PuzzleTheme::QueensideAttack, "QueensideAttack", "queensideAttack"},
    {PuzzleTheme::Sacrifice, "Sacrifice", "sacrifice"},
    {PuzzleTheme::Skewer, "Skewer", "skewer"},
    {PuzzleTheme::TrappedPiece, "TrappedPiece", "trappedPiece"},
    {PuzzleTheme::Attraction, "Attraction", "attraction"},
    {PuzzleTheme::Clearance, "Clearance", "clearance"},
    {PuzzleTheme::DefensiveMove, "DefensiveMove", "defensiveMove"},
    {PuzzleTheme::Deflection, "Deflection", "deflection"},
    {PuzzleTheme::Interference, "Interference", "interference"},
    {PuzzleTheme::Intermezzo, "Intermezzo", "intermezzo"},
    {PuzzleTheme::QuietMove, "QuietMove", "quietMove"},
    {PuzzleTheme::XRayAttack, "XRayAttack", "xRayAttack"},
    {PuzzleTheme::Zugzwang, "Zugzwang", "zugzwang"},
    {PuzzleTheme::Mate, "Mate", "mate"},
    {PuzzleTheme::MateIn1, "MateIn1", "mateIn1"},
    {PuzzleTheme::MateIn2, "MateIn2", "mateIn2"},
    {PuzzleTheme::MateIn3, "MateIn3", "mateIn3"},
    {PuzzleTheme::MateIn4, "MateIn4", "mateIn4"},
    {PuzzleTheme::MateIn5, "MateIn5", "mateIn5"},
    {PuzzleTheme::AnastasiaMate, "AnastasiaMate", "anastasiaMate"},
    {PuzzleTheme::ArabianMate, "ArabianMate", "arabianMate"},
    {PuzzleTheme::BackRankMate, "BackRankMate", "backRankMate"},
    {PuzzleTheme::BalestraMate, "BalestraMate", "balestraMate"},
    {PuzzleTheme::BlindSwineMate, "BlindSwineMate", "blindSwineMate"},
    {PuzzleTheme::BodenMate, "BodenMate", "bodenMate"},
    {PuzzleTheme::CornerMate, "CornerMate", "cornerMate"},
    {PuzzleTheme::DoubleBishopMate, "DoubleBishopMate", "doubleBishopMate"},
    {PuzzleTheme::DovetailMate, "DovetailMate", "dovetailMate"},
    {PuzzleTheme::HookMate, "HookMate", "hookMate"},
    {PuzzleTheme::KillBoxMate, "KillBoxMate", "killBoxMate"},
    {PuzzleTheme::PillsburyMate, "PillsburyMate", "pillsburysMate"},
    {PuzzleTheme::MorphysMate, "MorphysMate", "morphysMate"},
    {PuzzleTheme::OperaMate, "OperaMate", "operaMate"},
    {PuzzleTheme::TriangleMate, "TriangleMate", "triangleMate"},
    {PuzzleTheme::VukovicMate, "VukovicMate", "vukovicMate"},
    {PuzzleTheme::SmotheredMate, "SmotheredMate", "smotheredMate"},
    {PuzzleTheme::Castling, "Castling", "castling"},
    {PuzzleTheme::EnPassant, "EnPassant", "enPassant"},
    {PuzzleTheme::Promotion, "Promotion", "promotion"},
    {PuzzleTheme::UnderPromotion, "UnderPromotion", "underPromotion"},
    {PuzzleTheme::Equality, "Equality", "equality"},
    {PuzzleTheme::Advantage, "Advantage", "advantage"},
    {PuzzleTheme::Crushing, "Crushing", "crushing"},
    {PuzzleTheme::OneMove, "OneMove", "oneMove"},
    {PuzzleTheme::Short, "Short", "short"},
    {PuzzleTheme::Long, "Long", "long"},
    {PuzzleTheme::VeryLong, "VeryLong", "veryLong"},
    {PuzzleTheme::Master, "Master", "master"},
    {PuzzleTheme::MasterVsMaster, "MasterVsMaster", "masterVsMaster"},
    {PuzzleTheme::SuperGM, "SuperGM", "superGM"},
}};

// Text: the Lichess opening-family tag ("" for Any).
constexpr std::array<Named<OpeningFilter>, 57> kOpeningFilters{{
    {OpeningFilter::Any, "Any", ""},
    {OpeningFilter::Sicilian, "Sicilian", "Sicilian_Defense"},
    {OpeningFilter::French, "French", "French_Defense"},
    {OpeningFilter::QueensPawnGame, "QueensPawnGame", "Queens_Pawn_Game"},
    {OpeningFilter::ItalianGame, "ItalianGame", "Italian_Game"},
    {OpeningFilter::CaroKann, "CaroKann", "Caro-Kann_Defense"},
    {OpeningFilter::Scandinavian, "Scandinavian", "Scandinavian_Defense"},
    {OpeningFilter::QueensGambitDeclined, "QueensGambitDeclined", "Queens_Gambit_Declined"},
    {OpeningFilter::English, "English", "English_Opening"},
    {OpeningFilter::RuyLopez, "RuyLopez", "Ruy_Lopez"},
    {OpeningFilter::IndianDefense, "IndianDefense", "Indian_Defense"},
    {OpeningFilter::ScotchGame, "ScotchGame", "Scotch_Game"},
    {OpeningFilter::RussianGame, "RussianGame", "Russian_Game"},
    {OpeningFilter::PhilidorDefense, "PhilidorDefense", "Philidor_Defense"},
    {OpeningFilter::ModernDefense, "ModernDefense", "Modern_Defense"},
    {OpeningFilter::FourKnightsGame, "FourKnightsGame", "Four_Knights_Game"},
    {OpeningFilter::KingsGambitAccepted, "KingsGambitAccepted", "Kings_Gambit_Accepted"},
    {OpeningFilter::ZukertortOpening, "ZukertortOpening", "Zukertort_Opening"},
    {OpeningFilter::BishopsOpening, "BishopsOpening", "Bishops_Opening"},
    {OpeningFilter::SlavDefense, "SlavDefense", "Slav_Defense"},
    {OpeningFilter::PircDefense, "PircDefense", "Pirc_Defense"},
    {OpeningFilter::KingsPawnGame, "KingsPawnGame", "Kings_Pawn_Game"},
    {OpeningFilter::ViennaGame, "ViennaGame", "Vienna_Game"},
    {OpeningFilter::QueensGambitAccepted, "QueensGambitAccepted", "Queens_Gambit_Accepted"},
    {OpeningFilter::KingsIndianDefense, "KingsIndianDefense", "Kings_Indian_Defense"},
    {OpeningFilter::Benoni, "Benoni", "Benoni_Defense"},
    {OpeningFilter::NimzowitschDefense, "NimzowitschDefense", "Nimzowitsch_Defense"},
    {OpeningFilter::AlekhineDefense, "AlekhineDefense", "Alekhine_Defense"},
    {OpeningFilter::NimzoLarsenAttack, "NimzoLarsenAttack", "Nimzo-Larsen_Attack"},
    {OpeningFilter::HorwitzDefense, "HorwitzDefense", "Horwitz_Defense"},
    {OpeningFilter::KingsGambitDeclined, "KingsGambitDeclined", "Kings_Gambit_Declined"},
    {OpeningFilter::OwenDefense, "OwenDefense", "Owen_Defense"},
    {OpeningFilter::Bird, "Bird", "Bird_Opening"},
    {OpeningFilter::Dutch, "Dutch", "Dutch_Defense"},
    {OpeningFilter::NimzoIndianDefense, "NimzoIndianDefense", "Nimzo-Indian_Defense"},
    {OpeningFilter::VantKruijsOpening, "VantKruijsOpening", "Vant_Kruijs_Opening"},
    {OpeningFilter::SemiSlav, "SemiSlav", "Semi-Slav_Defense"},
    {OpeningFilter::CenterGame, "CenterGame", "Center_Game"},
    {OpeningFilter::HungarianOpening, "HungarianOpening", "Hungarian_Opening"},
    {OpeningFilter::ThreeKnightsOpening, "ThreeKnightsOpening", "Three_Knights_Opening"},
    {OpeningFilter::PonzianiOpening, "PonzianiOpening", "Ponziani_Opening"},
    {OpeningFilter::EnglundGambit, "EnglundGambit", "Englund_Gambit"},
    {OpeningFilter::GrunfeldDefense, "GrunfeldDefense", "Grunfeld_Defense"},
    {OpeningFilter::BlackmarDiemerGambit, "BlackmarDiemerGambit", "Blackmar-Diemer_Gambit"},
    {OpeningFilter::ElephantGambit, "ElephantGambit", "Elephant_Gambit"},
    {OpeningFilter::PolishOpening, "PolishOpening", "Polish_Opening"},
    {OpeningFilter::DanishGambit, "DanishGambit", "Danish_Gambit"},
    {OpeningFilter::KingsIndianAttack, "KingsIndianAttack", "Kings_Indian_Attack"},
    {OpeningFilter::TrompowskyAttack, "TrompowskyAttack", "Trompowsky_Attack"},
    {OpeningFilter::EnglishDefense, "EnglishDefense", "English_Defense"},
    {OpeningFilter::GrobOpening, "GrobOpening", "Grob_Opening"},
    {OpeningFilter::RapportJobavaSystem, "RapportJobavaSystem", "Rapport-Jobava_System"},
    {OpeningFilter::TarraschDefense, "TarraschDefense", "Tarrasch_Defense"},
    {OpeningFilter::CatalanOpening, "CatalanOpening", "Catalan_Opening"},
    {OpeningFilter::Reti, "Reti", "Reti_Opening"},
    {OpeningFilter::QueensIndianDefense, "QueensIndianDefense", "Queens_Indian_Defense"},
    {OpeningFilter::LondonSystem, "LondonSystem", "London_System"},
}};

// The text is the lower-case translation key that label_key(OpeningSide) returns.
constexpr std::array<Named<OpeningSide>, 3> kOpeningSides{{
    {OpeningSide::Any, "Any", "any"},
    {OpeningSide::White, "White", "white"},
    {OpeningSide::Black, "Black", "black"},
}};

// The text is a display label; PlayerSide has no name or from_name here, only label and
// all_values.
constexpr std::array<Named<PlayerSide>, 3> kPlayerSides{{
    {PlayerSide::White, "White", "White"},
    {PlayerSide::Black, "Black", "Black"},
    {PlayerSide::BothSides, "BothSides", "Both Sides"},
}};

// Same shape as kPlayerSides: one display label per tab, with no name parsing.
constexpr std::array<Named<PanelTab>, 8> kPanelTabs{{
    {PanelTab::SearchPuzzles, "SearchPuzzles", "Search & Puzzles"},
    {PanelTab::Settings, "Settings", "Settings"},
    {PanelTab::CurrentPuzzle, "CurrentPuzzle", "Current Puzzle"},
    {PanelTab::Notation, "Notation", "Notation"},
    {PanelTab::ReferenceDb, "ReferenceDb", "Reference DB"},
    {PanelTab::Explorer, "Explorer", "Explorer"},
    {PanelTab::DownloadGames, "DownloadGames", "Download Games"},
    {PanelTab::AboutApp, "AboutApp", "About App"},
}};

// Each table must list its enum's values in declaration order starting at zero; row() and
// values_of depend on this, and a failing assert names the table to fix.
static_assert(in_enum_order(kLanguages));
static_assert(in_enum_order(kPieceThemes));
static_assert(in_enum_order(kBoardThemes));
static_assert(in_enum_order(kPuzzleThemes));
static_assert(in_enum_order(kOpeningFilters));
static_assert(in_enum_order(kOpeningSides));
static_assert(in_enum_order(kPlayerSides));
static_assert(in_enum_order(kPanelTabs));

// These are namespace-scope constants, so the spans returned by all_values never dangle.
constexpr auto kLanguageValues = values_of(kLanguages);
constexpr auto kPieceThemeValues = values_of(kPieceThemes);
constexpr auto kBoardThemeValues = values_of(kBoardThemes);
constexpr auto kPuzzleThemeValues = values_of(kPuzzleThemes);
constexpr auto kOpeningFilterValues = values_of(kOpeningFilters);
constexpr auto kOpeningSideValues = values_of(kOpeningSides);
constexpr auto kPlayerSideValues = values_of(kPlayerSides);
constexpr auto kPanelTabValues = values_of(kPanelTabs);

// Values come from the enums themselves; an out-of-range byte would be a
// programmer error, so it falls back to the first row rather than reading past.
template <typename E, std::size_t N>
const Named<E>& row(const std::array<Named<E>, N>& table, E value) {
    // For example, a PieceTheme holding 13 is past the 13 rows (0 to 12) and yields the Cburnett
    // row.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table[index] : table[0];
}

}  // namespace

// Each specialization returns a view over the constant value array in the table's row order;
// Language gives English, Portuguese, Spanish, French, Chinese, Dutch.
template <>
std::span<const Language> all_values<Language>() {
    return kLanguageValues;
}
template <>
std::span<const PieceTheme> all_values<PieceTheme>() {
    return kPieceThemeValues;
}
template <>
std::span<const BoardTheme> all_values<BoardTheme>() {
    return kBoardThemeValues;
}
template <>
std::span<const PuzzleTheme> all_values<PuzzleTheme>() {
    return kPuzzleThemeValues;
}
template <>
std::span<const OpeningFilter> all_values<OpeningFilter>() {
    return kOpeningFilterValues;
}
template <>
std::span<const OpeningSide> all_values<OpeningSide>() {
    return kOpeningSideValues;
}
template <>
std::span<const PlayerSide> all_values<PlayerSide>() {
    return kPlayerSideValues;
}
template <>
std::span<const PanelTab> all_values<PanelTab>() {
    return kPanelTabValues;
}

// Stable identifiers: from_name applied to the result gives the value back for every row.
// PlayerSide and PanelTab have no name overload.
std::string_view name(Language value) { return row(kLanguages, value).name; }
std::string_view name(PieceTheme value) { return row(kPieceThemes, value).name; }
std::string_view name(BoardTheme value) { return row(kBoardThemes, value).name; }
// The name keeps its enum spelling, such as AtackingF2F7, even where the Lichess tag is spelled
// differently.
std::string_view name(PuzzleTheme value) { return row(kPuzzleThemes, value).name; }
std::string_view name(OpeningFilter value) { return row(kOpeningFilters, value).name; }
// OpeningSide names are "Any", "White" and "Black", while its texts are the lower-case keys.
std::string_view name(OpeningSide value) { return row(kOpeningSides, value).name; }

// Matches the name, not the text: from_name<PieceTheme>("Alpha") gives Alpha, while "alpha" gives
// nullopt, and from_name<OpeningFilter>("Sicilian_Defense") also gives nullopt.
template <>
std::optional<Language> from_name<Language>(std::string_view text) {
    return find_name(kLanguages, text);
}
template <>
std::optional<PieceTheme> from_name<PieceTheme>(std::string_view text) {
    return find_name(kPieceThemes, text);
}
template <>
std::optional<BoardTheme> from_name<BoardTheme>(std::string_view text) {
    return find_name(kBoardThemes, text);
}
// Parses stored theme names, not tags, so "attackingF2F7" gives nullopt and only "AtackingF2F7"
// maps back.
template <>
std::optional<PuzzleTheme> from_name<PuzzleTheme>(std::string_view text) {
    return find_name(kPuzzleThemes, text);
}
template <>
std::optional<OpeningFilter> from_name<OpeningFilter>(std::string_view text) {
    return find_name(kOpeningFilters, text);
}
template <>
std::optional<OpeningSide> from_name<OpeningSide>(std::string_view text) {
    return find_name(kOpeningSides, text);
}

// Returns the lower-case text; for example, Spanish gives "spanish".
std::string_view label_key(Language value) { return row(kLanguages, value).text; }

// All's row has no tag, so it gets its own key; every other theme reuses its Lichess tag as the
// key, so Fork gives "fork".
std::string_view label_key(PuzzleTheme value) {
    return value == PuzzleTheme::All ? "themes_all" : row(kPuzzleThemes, value).text;
}

// Same pattern: Any maps to "any_opening", and the rest map to their tag, so CaroKann gives
// "Caro-Kann_Defense".
std::string_view label_key(OpeningFilter value) {
    return value == OpeningFilter::Any ? "any_opening" : row(kOpeningFilters, value).text;
}

std::string_view label_key(OpeningSide value) { return row(kOpeningSides, value).text; }

// Return the table text unchanged; for example, BoardTheme::BlueDark gives "Blue - Dark Mode" and
// PlayerSide::BothSides gives "Both Sides".
std::string_view label(PieceTheme value) { return row(kPieceThemes, value).text; }
std::string_view label(BoardTheme value) { return row(kBoardThemes, value).text; }
std::string_view label(PlayerSide value) { return row(kPlayerSides, value).text; }
std::string_view label(PanelTab value) { return row(kPanelTabs, value).text; }

// Shares its text with label(PieceTheme), so editing that row's text also changes the folder
// piece_set_handles looks in; for example, FontAlpha reads from "pieces/Paper - chess alpha".
std::string_view piece_set_folder(PieceTheme value) { return label(value); }

// Reads the separate folder array by position, so Chinese at index 4 gives "cn"; an index past the
// end falls back to "en-US".
std::string_view translation_folder(Language value) {
    const auto index = static_cast<std::size_t>(value);
    return index < kTranslationFolders.size() ? kTranslationFolders[index] : kTranslationFolders[0];
}

// The tag can differ from the name beyond case: PillsburyMate gives "pillsburysMate" and
// AtackingF2F7 gives "attackingF2F7", so the tag cannot be derived from name().
std::string_view theme_tag(PuzzleTheme value) { return row(kPuzzleThemes, value).text; }

// Returns the table text; for example, NimzoLarsenAttack gives "Nimzo-Larsen_Attack" and
// QueensPawnGame gives "Queens_Pawn_Game".
std::string_view opening_family_tag(OpeningFilter value) { return row(kOpeningFilters, value).text; }

}  // namespace corvane
