/*
 * Builds, once, a table from each opening family to the variations the puzzle search offers for
 * it, and hands out read-only spans into that table. The named lists come from a constant table of
 * families and variation-name literals; build_table first gives every family except Any a one-item
 * placeholder list, then replaces the lists of the named families with their own Any_Variation
 * head followed by their names. variation_list builds the table on its first call and
 * bounds-checks the family's index, so the spans it returns stay valid for the whole process.
 */
#include "settings/variations.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace corvane {
namespace {

// One row of the named-variation table: a family and the literal names of its variations in
// display order, without the leading Any_Variation item that build_table adds.
struct FamilyVariations {
    OpeningFilter family;
    // The names point into string literals; build_table copies each into a std::string, so the
    // built table owns its names.
    std::initializer_list<std::string_view> names;  // after "Any_Variation"
};

// Families with named variations, in the order the search form lists them.
const FamilyVariations kNamedVariations[] = {
    {OpeningFilter::Sicilian,
     {
         "Sicilian_Defense_Bowdler_Attack",
         "Sicilian_Defense_Old_Sicilian",
         "Sicilian_Defense_Closed",
         "Sicilian_Defense_Najdorf_Variation",
         "Sicilian_Defense_Alapin_Variation",
         "Sicilian_Defense_Modern_Variations",
         "Sicilian_Defense_Smith-Morra_Gambit",
         "Sicilian_Defense_McDonnell_Attack",
         "Sicilian_Defense_Open",
         "Sicilian_Defense_Taimanov_Variation",
         "Sicilian_Defense_French_Variation",
         "Sicilian_Defense_Nyezhmetdinov-Rossolimo_Attack",
         "Sicilian_Defense_Accelerated_Dragon",
         "Sicilian_Defense_Dragon_Variation",
         "Sicilian_Defense_Kan_Variation",
         "Sicilian_Defense_Lowenthal_Variation",
         "Sicilian_Defense_Lasker-Pelikan_Variation",
         "Sicilian_Defense_Four_Knights_Variation",
         "Sicilian_Defense_OKelly_Variation",
         "Sicilian_Defense_Smith-Morra_Gambit_Accepted",
         "Sicilian_Defense_Grand_Prix_Attack",
         "Sicilian_Defense_Hyperaccelerated_Fianchetto",
         "Sicilian_Defense_Hyperaccelerated_Dragon",
         "Sicilian_Defense_Delayed_Alapin_Variation",
         "Sicilian_Defense_Wing_Gambit",
         "Sicilian_Defense_Classical_Variation",
         "Sicilian_Defense_Staunton-Cochrane_Variation",
         "Sicilian_Defense_Marshall_Gambit",
         "Sicilian_Defense_Scheveningen_Variation",
         "Sicilian_Defense_Smith-Morra_Gambit_Declined",
     }},
    {OpeningFilter::French,
     {
         "French_Defense_Advance_Variation",
         "French_Defense_Knight_Variation",
         "French_Defense_Exchange_Variation",
         "French_Defense_Tarrasch_Variation",
         "French_Defense_Normal_Variation",
         "French_Defense_Winawer_Variation",
         "French_Defense_Rubinstein_Variation",
         "French_Defense_Classical_Variation",
         "French_Defense_La_Bourdonnais_Variation",
         "French_Defense_Queens_Knight",
         "French_Defense_Kings_Indian_Attack",
         "French_Defense_Steiner_Variation",
         "French_Defense_Two_Knights_Variation",
     }},
    {OpeningFilter::QueensPawnGame,
     {
         "Queens_Pawn_Game_Accelerated_London_System",
         "Queens_Pawn_Game_Chigorin_Variation",
         "Queens_Pawn_Game_Zukertort_Variation",
         "Queens_Pawn_Game_London_System",
         "Queens_Pawn_Game_Colle_System",
         "Queens_Pawn_Game_Symmetrical_Variation",
         "Queens_Pawn_Game_Levitsky_Attack",
         "Queens_Pawn_Game_Krause_Variation",
         "Queens_Pawn_Game_Torre_Attack",
     }},
    {OpeningFilter::ItalianGame,
     {
         "Italian_Game_Two_Knights_Defense",
         "Italian_Game_Classical_Variation",
         "Italian_Game_Giuoco_Pianissimo",
         "Italian_Game_Anti-Fried_Liver_Defense",
         "Italian_Game_Giuoco_Piano",
         "Italian_Game_Evans_Gambit",
         "Italian_Game_Scotch_Gambit",
         "Italian_Game_Blackburne-Kostic_Gambit",
         "Italian_Game_Hungarian_Defense",
     }},
    {OpeningFilter::CaroKann,
     {
         "Caro-Kann_Defense_Advance_Variation",
         "Caro-Kann_Defense_Exchange_Variation",
         "Caro-Kann_Defense_Classical_Variation",
         "Caro-Kann_Defense_Two_Knights_Attack",
         "Caro-Kann_Defense_Panov_Attack",
         "Caro-Kann_Defense_Hillbilly_Attack",
         "Caro-Kann_Defense_Accelerated_Panov_Attack",
         "Caro-Kann_Defense_Maroczy_Variation",
         "Caro-Kann_Defense_Tartakower_Variation",
         "Caro-Kann_Defense_Karpov_Variation",
     }},
    {OpeningFilter::Scandinavian,
     {
         "Scandinavian_Defense_Mieses-Kotroc_Variation",
         "Scandinavian_Defense_Modern_Variation",
         "Scandinavian_Defense_Main_Line",
         "Scandinavian_Defense_Gubinsky-Melts_Defense",
         "Scandinavian_Defense_Icelandic-Palme_Gambit",
         "Scandinavian_Defense_Panov_Transfer",
     }},
    {OpeningFilter::QueensGambitDeclined,
     {
         "Queens_Gambit_Declined_Marshall_Defense",
         "Queens_Gambit_Declined_Albin_Countergambit",
         "Queens_Gambit_Declined_Exchange_Variation",
         "Queens_Gambit_Declined_Modern_Variation",
         "Queens_Gambit_Declined_Chigorin_Defense",
         "Queens_Gambit_Declined_Ragozin_Defense",
         "Queens_Gambit_Declined_Queens_Knight_Variation",
         "Queens_Gambit_Declined_Baltic_Defense",
         "Queens_Gambit_Declined_Normal_Defense",
         "Queens_Gambit_Declined_Three_Knights_Variation",
         "Queens_Gambit_Declined_Harrwitz_Attack",
         "Queens_Gambit_Declined_Semi-Tarrasch_Defense",
         "Queens_Gambit_Declined_Tarrasch_Defense",
     }},
    {OpeningFilter::English,
     {
         "English_Opening_Kings_English_Variation",
         "English_Opening_Symmetrical_Variation",
         "English_Opening_Anglo-Indian_Defense",
         "English_Opening_Agincourt_Defense",
         "English_Opening_Anglo-Scandinavian_Defense",
         "English_Opening_Caro-Kann_Defensive_System",
     }},
    {OpeningFilter::RuyLopez,
     {
         "Ruy_Lopez_Morphy_Defense",
         "Ruy_Lopez_Berlin_Defense",
         "Ruy_Lopez_Steinitz_Defense",
         "Ruy_Lopez_Classical_Variation",
         "Ruy_Lopez_Exchange_Variation",
         "Ruy_Lopez_Bird_Variation",
         "Ruy_Lopez_Cozio_Defense",
         "Ruy_Lopez_Schliemann_Defense",
         "Ruy_Lopez_Closed",
         "Ruy_Lopez_Open",
         "Ruy_Lopez_Marshall_Attack",
     }},
    {OpeningFilter::IndianDefense,
     {
         "Indian_Defense_Budapest_Defense",
         "Indian_Defense_Normal_Variation",
         "Indian_Defense_London_System",
     }},
    {OpeningFilter::ScotchGame,
     {
         "Scotch_Game_Scotch_Gambit",
         "Scotch_Game_Classical_Variation",
         "Scotch_Game_Schmidt_Variation",
         "Scotch_Game_Goring_Gambit",
     }},
    {OpeningFilter::RussianGame,
     {
         "Russian_Game_Stafford_Gambit",
         "Russian_Game_Italian_Variation",
         "Russian_Game_Three_Knights_Game",
         "Russian_Game_Modern_Attack",
         "Russian_Game_Classical_Attack",
     }},
    {OpeningFilter::KingsGambitAccepted,
     {
         "Kings_Gambit_Accepted_MacLeod_Defense",
         "Kings_Gambit_Accepted_Fischer_Defense",
         "Kings_Gambit_Accepted_Kings_Knights_Gambit",
         "Kings_Gambit_Accepted_Bishops_Gambit",
         "Kings_Gambit_Accepted_Cunningham_Defense",
         "Kings_Gambit_Accepted_Modern_Defense",
         "Kings_Gambit_Accepted_Schallopp_Defense",
     }},
    {OpeningFilter::SlavDefense,
     {
         "Slav_Defense_Exchange_Variation",
         "Slav_Defense_Three_Knights_Variation",
         "Slav_Defense_Modern_Line",
         "Slav_Defense_Quiet_Variation",
     }},
    {OpeningFilter::ViennaGame,
     {
         "Vienna_Game_Vienna_Gambit",
         "Vienna_Game_Stanley_Variation",
         "Vienna_Game_Max_Lange_Defense",
     }},
    {OpeningFilter::QueensGambitAccepted,
     {
         "Queens_Gambit_Accepted_Old_Variation",
         "Queens_Gambit_Accepted_Central_Variation",
     }},
    {OpeningFilter::KingsIndianDefense,
     {
         "Kings_Indian_Defense_Normal_Variation",
         "Kings_Indian_Defense_Orthodox_Variation",
         "Kings_Indian_Defense_Fianchetto_Variation",
         "Kings_Indian_Defense_Samisch_Variation",
         "Kings_Indian_Defense_Four_Pawns_Attack",
     }},
    {OpeningFilter::Benoni,
     {
         "Benoni_Defense_Old_Benoni",
         "Benoni_Defense_Benoni_Gambit_Accepted",
         "Benoni_Defense_French_Benoni",
         "Benoni_Defense_Modern_Variation",
     }},
    {OpeningFilter::KingsGambitDeclined,
     {
         "Kings_Gambit_Declined_Queens_Knight_Defense",
         "Kings_Gambit_Declined_Falkbeer_Countergambit",
         "Kings_Gambit_Declined_Classical_Variation",
     }},
    {OpeningFilter::GrunfeldDefense,
     {
         "Grunfeld_Defense_Exchange_Variation",
         "Grunfeld_Defense_Three_Knights_Variation",
     }},
};

using VariationTable = std::array<std::vector<Variation>, 57>;

// Fills a 57-slot table indexed by the numeric value of OpeningFilter. The slots are not
// bounds-checked here, so every OpeningFilter value must be below 57. A slot that neither pass
// touches stays an empty list.
VariationTable build_table() {
    VariationTable table;
    // Every family but Any first gets one item, Variation{}, whose name is Any_Variation and whose
    // family is Any; the slot of Any itself stays an empty list.
    for (OpeningFilter family : all_values<OpeningFilter>())
        if (family != OpeningFilter::Any) table[static_cast<std::size_t>(family)] = {Variation{}};
    // Runs after the placeholder pass, so each named family's list replaces its placeholder rather
    // than being appended to it.
    for (const FamilyVariations& entry : kNamedVariations) {
        // The slot of this row's family, found by its numeric value; there is no bounds check, as
        // in the first pass.
        std::vector<Variation>& list = table[static_cast<std::size_t>(entry.family)];
        // Assignment, not append: the head item carries the family itself instead of Any, and a
        // family listed twice in kNamedVariations would keep only the last row's names. For
        // example, French becomes Any_Variation (French) plus its 13 names, 14 items in all, while
        // a family absent from kNamedVariations keeps its single Any_Variation (Any) item.
        list = {Variation{std::string(kAnyVariationName), entry.family}};
        // The names keep the row's order, which is the order the search form shows.
        for (std::string_view name : entry.names) list.push_back({std::string(name), entry.family});
    }
    return table;
}

}  // namespace

std::span<const Variation> variation_list(OpeningFilter family) {
    // A function-local static, so the table is built on the first call, once even under concurrent
    // first calls, and lives until the process ends; the returned spans borrow from it.
    static const VariationTable table = build_table();
    // Uses the enum's underlying value as the slot index, the same mapping build_table used.
    const auto index = static_cast<std::size_t>(family);
    // A family value outside the table gets an empty span instead of an out-of-range read.
    if (index >= table.size()) return {};
    // Any yields an empty span here, since its slot was never filled.
    return table[index];
}

}  // namespace corvane
