/*
 * Tests the settings enums and the opening variation lists. One template checks that each enum's
 * value list is in index order, with distinct names that read back to their values. Other tests
 * pin strict name reading, the labels, label keys, folders and tags used for display and lookup,
 * and the size and shape of the per-family variation lists.
 */
#include <gtest/gtest.h>

#include "settings/settings_enums.h"

#include <set>
#include <string>

#include "settings/variations.h"

namespace corvane {
namespace {

template <typename E>
void expect_names_round_trip(std::size_t count, std::string_view first, std::string_view last) {
    // all_values must list the enum in declaration order, with each value equal to its index.
    const auto values = all_values<E>();
    ASSERT_EQ(values.size(), count);
    EXPECT_EQ(name(values.front()), first);
    EXPECT_EQ(name(values.back()), last);
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(values[i]), i);
        // from_name must invert name, and names must be distinct, or a saved setting could load as
        // another value.
        EXPECT_EQ(from_name<E>(name(values[i])), values[i]) << name(values[i]);
        EXPECT_TRUE(seen.insert(name(values[i])).second) << "duplicate " << name(values[i]);
    }
}

TEST(SettingsEnumsTest, EveryNameReadsBackToItsValue) {
    expect_names_round_trip<Language>(6, "English", "Dutch");
    expect_names_round_trip<PieceTheme>(13, "Cburnett", "FontAlpha");
    expect_names_round_trip<BoardTheme>(16, "Blue", "Enby");
    expect_names_round_trip<PuzzleTheme>(70, "All", "SuperGM");
    expect_names_round_trip<OpeningFilter>(57, "Any", "LondonSystem");
    expect_names_round_trip<OpeningSide>(3, "Any", "Black");
}

TEST(SettingsEnumsTest, NamesAreReadStrictly) {
    struct Case {
        const char* rule;
        bool accepted;
        // Captureless lambdas convert to this plain function pointer, so each case can call a
        // different enum's from_name.
        bool (*read)();
    };
    const Case cases[] = {
        {"exact piece set", true, [] { return from_name<PieceTheme>("Cburnett").has_value(); }},
        {"lower-case piece set", false, [] { return from_name<PieceTheme>("cburnett").has_value(); }},
        {"label is not a name", false, [] { return from_name<PieceTheme>("Paper - chess alpha").has_value(); }},
        {"stored misspelling", true, [] { return from_name<PuzzleTheme>("AtackingF2F7").has_value(); }},
        {"corrected spelling", false, [] { return from_name<PuzzleTheme>("AttackingF2F7").has_value(); }},
        {"board label is not a name", false, [] { return from_name<BoardTheme>("NB colors").has_value(); }},
        {"trailing blank", false, [] { return from_name<Language>("English ").has_value(); }},
        {"upper-case language", false, [] { return from_name<Language>("ENGLISH").has_value(); }},
        {"empty", false, [] { return from_name<OpeningSide>("").has_value(); }},
        {"family tag is not a name", false, [] { return from_name<OpeningFilter>("Sicilian_Defense").has_value(); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.accepted) << c.rule;
}

TEST(SettingsEnumsTest, LabelsAndFolders) {
    // The folder of a piece set can be the text that from_name rejects as a name.
    EXPECT_EQ(piece_set_folder(PieceTheme::FontAlpha), "Paper - chess alpha");
    EXPECT_EQ(piece_set_folder(PieceTheme::Cburnett), "cburnett");
    EXPECT_EQ(label(BoardTheme::Enby), "NB colors");
    EXPECT_EQ(label(BoardTheme::MonochromeGreyDark), "Monochrome Grey - Dark");
    EXPECT_EQ(label(BoardTheme::BlueDark), "Blue - Dark Mode");
    EXPECT_EQ(label(PlayerSide::BothSides), "Both Sides");
    EXPECT_EQ(label(PanelTab::SearchPuzzles), "Search & Puzzles");
    EXPECT_EQ(label(PanelTab::AboutApp), "About App");
    EXPECT_EQ(all_values<PanelTab>().size(), 8u);
    EXPECT_EQ(all_values<PlayerSide>().size(), 3u);

    EXPECT_EQ(label_key(Language::Portuguese), "portuguese");
    EXPECT_EQ(translation_folder(Language::English), "en-US");
    EXPECT_EQ(translation_folder(Language::Portuguese), "pt-BR");
    EXPECT_EQ(translation_folder(Language::Chinese), "cn");
    EXPECT_EQ(label_key(OpeningSide::Black), "black");

    EXPECT_EQ(label_key(PuzzleTheme::All), "themes_all");
    // PuzzleTheme::All has an empty tag, and OpeningFilter::Any has an empty family tag.
    EXPECT_EQ(theme_tag(PuzzleTheme::All), "");
    EXPECT_EQ(label_key(PuzzleTheme::AtackingF2F7), "attackingF2F7");
    EXPECT_EQ(label_key(PuzzleTheme::PillsburyMate), "pillsburysMate");
    EXPECT_EQ(theme_tag(PuzzleTheme::XRayAttack), "xRayAttack");
    EXPECT_EQ(theme_tag(PuzzleTheme::SuperGM), "superGM");
    EXPECT_EQ(theme_tag(PuzzleTheme::MateIn2), "mateIn2");

    EXPECT_EQ(label_key(OpeningFilter::Any), "any_opening");
    EXPECT_EQ(opening_family_tag(OpeningFilter::Any), "");
    // For opening filters the label key is the underscored family text, not a lower-case key.
    EXPECT_EQ(label_key(OpeningFilter::CaroKann), "Caro-Kann_Defense");
    EXPECT_EQ(opening_family_tag(OpeningFilter::Bird), "Bird_Opening");
    EXPECT_EQ(opening_family_tag(OpeningFilter::Reti), "Reti_Opening");
    EXPECT_EQ(opening_family_tag(OpeningFilter::LondonSystem), "London_System");
}

TEST(VariationsTest, ListsPerFamily) {
    const auto sicilian = variation_list(OpeningFilter::Sicilian);
    ASSERT_EQ(sicilian.size(), 31u);
    // The first entry of a named list is "Any_Variation" of that family.
    EXPECT_EQ(sicilian.front(), (Variation{"Any_Variation", OpeningFilter::Sicilian}));
    EXPECT_EQ(sicilian[4].name, "Sicilian_Defense_Najdorf_Variation");
    EXPECT_EQ(sicilian.back().name, "Sicilian_Defense_Smith-Morra_Gambit_Declined");

    const auto philidor = variation_list(OpeningFilter::PhilidorDefense);
    ASSERT_EQ(philidor.size(), 1u);
    // A family without named variations still gets one entry, a default Variation whose family is
    // Any, not Philidor.
    EXPECT_EQ(philidor.front(), Variation{});  // "Any_Variation" of family Any, not Philidor
    EXPECT_TRUE(variation_list(OpeningFilter::Any).empty());

    std::size_t named_total = 0;
    std::size_t named_families = 0;
    for (OpeningFilter family : all_values<OpeningFilter>()) {
        const auto list = variation_list(family);
        // Lists of one entry or none are skipped, so only families with named variations are
        // counted.
        if (list.size() <= 1) continue;
        ++named_families;
        // The total includes each list's leading "Any_Variation" entry: 169 entries over 20
        // families.
        named_total += list.size();
        EXPECT_EQ(list.front().name, kAnyVariationName);
        for (const Variation& item : list) EXPECT_EQ(item.family, family) << item.name;
    }
    EXPECT_EQ(named_families, 20u);
    EXPECT_EQ(named_total, 169u);
    EXPECT_EQ(variation_list(OpeningFilter::GrunfeldDefense).back().name, "Grunfeld_Defense_Three_Knights_Variation");
}

}  // namespace
}  // namespace corvane
