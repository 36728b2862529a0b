/*
 * Holds the setup page's opening catalogue in two tables. One is the families, indexed by the
 * opening filter's value, each with a default line and the names of its variations; the other is a
 * flat list of named variation lines. setup_line picks a line by variation name or by family
 * index. numbered_notation turns a line into move-numbered text, and fen_after_line plays it from
 * the start position into a FEN. Lines are SAN words separated by blanks, and both tables are only
 * read once built.
 */
#include "openings/setup_catalogue.h"

#include "chess/fen.h"
#include "chess/position.h"
#include "chess/san.h"
#include "text/text_split.h"

namespace corvane {

namespace {

// The family table is a function-local static, built on the first call and kept for the program's
// whole run, so the span setup_families returns stays valid. A row's position in the vector is the
// index setup_line's `defense` selects, so reordering rows changes which family every stored index
// means.
const std::vector<SetupFamily>& families() {
    // Row 0, "Any", has an empty line and no variations, so choosing it loads the start position.
    // Each name in a row's variation list must equal a name in kVariations exactly for setup_line
    // to find its line; a listed name with no such row falls back to the family's own line.
    static const std::vector<SetupFamily> table = {
        {"Any", "", {}},
        {"Sicilian",
         "e4 c5",
         {"Dragon", "Najdorf", "AcceleratedDragon", "Alapin", "Closed", "Sveshnikov", "Taimanov", "Kan", "Scheveningen",
          "GrandPrixAttack", "SmithMorraGambit", "Moscow", "Rossolimo", "OKelly", "Kalashnikov", "Pelikan"}},
        {"French",
         "e4 e6",
         {"Advance", "Winawer", "Tarrasch", "Exchange", "Rubinstein", "MacCutcheon", "ClassicalFrench",
          "SteinitzFrench"}},
        {"QueensPawnGame", "d4", {"Colle", "London", "Stonewall", "TorreAttack", "Trompowsky"}},
        {"ItalianGame",
         "e4 e5 Nf3 Nc6 Bc4",
         {"GiuocoPiano", "GiuocoPianissimo", "EvansGambit", "TwoKnights", "FriedLiver", "Traxler", "MaxLange"}},
        {"CaroKann",
         "e4 c6",
         {"CaroKannAdvance", "CaroKannExchange", "PanovBotvinnik", "Classical", "Fantasy", "TwoKnightsCaro", "Karpov",
          "Korchnoi"}},
        {"Scandinavian", "e4 d5", {"ScandiMain", "ScandiNf6", "Portuguese", "Icelandic"}},
        {"QueensGambitDeclined",
         "d4 d5 c4 e6",
         {"QGDExchange", "LaskerDefense", "Tartakower", "AlbinCounterGambit", "ChigorinDefense", "CambridgeSprings",
          "OrthodoxQGD", "Ragozin"}},
        {"English", "c4", {"Symmetrical", "ReversedSicilian", "Bremen", "FourKnightsEnglish", "Hedgehog"}},
        {"RuyLopez",
         "e4 e5 Nf3 Nc6 Bb5",
         {"Berlin", "Marshall", "MorphyDefense", "ExchangeRuyLopez", "Chigorin", "Breyer", "Zaitsev", "Steinitz",
          "DeferredSteinitz", "Schliemann", "Archangelsk", "Cozio", "BirdsDefense"}},
        {"IndianDefense", "d4 Nf6", {}},
        {"ScotchGame", "e4 e5 Nf3 Nc6 d4", {"ScotchClassical", "Mieses", "ScotchSteinitz"}},
        {"RussianGame", "e4 e5 Nf3 Nf6", {}},
        {"PhilidorDefense", "e4 e5 Nf3 d6", {"PhilidorExchange", "PhilidorHanham"}},
        {"ModernDefense", "e4 g6", {}},
        {"FourKnightsGame", "e4 e5 Nf3 Nc6 Nc3 Nf6", {}},
        {"KingsGambitAccepted", "e4 e5 f4 exf4", {"Kieseritzky", "Muzio", "Falkbeer"}},
        {"ZukertortOpening", "Nf3", {}},
        {"BishopsOpening", "e4 e5 Bc4", {}},
        {"SlavDefense",
         "d4 d5 c4 c6",
         {"SlavExchange", "Meran", "AntiMeran", "BotvinnikSlav", "Chebanenko", "Noteboom"}},
        {"PircDefense", "e4 d6 d4 Nf6 Nc3 g6", {"PircAustrian", "PircClassical", "Pirc150"}},
        {"KingsPawnGame", "e4", {}},
        {"ViennaGame", "e4 e5 Nc3", {"ViennaGambit", "FrankensteinDracula"}},
        {"QueensGambitAccepted", "d4 d5 c4 dxc4", {}},
        {"KingsIndianDefense",
         "d4 Nf6 c4 g6 Nc3 Bg7",
         {"MarDelPlata", "Samisch", "Fianchetto", "FourPawnsAttack", "Averbakh", "Makogonov"}},
        {"Benoni", "d4 Nf6 c4 c5", {"ModernBenoni", "CzechBenoni", "BenkoGambit", "BenkoAccepted"}},
        {"NimzowitschDefense", "e4 Nc6", {}},
        {"AlekhineDefense", "e4 Nf6", {"AlekhineModern", "AlekhineExchange", "AlekhineFourPawns"}},
        {"NimzoLarsenAttack", "b3", {}},
        {"HorwitzDefense", "d4 e6", {}},
        {"KingsGambitDeclined", "e4 e5 f4 Bc5", {}},
        {"OwenDefense", "e4 b6", {}},
        {"Bird", "f4", {}},
        {"Dutch", "d4 f5", {"DutchLeningrad", "DutchStonewall", "DutchClassical"}},
        {"NimzoIndianDefense",
         "d4 Nf6 c4 e6 Nc3 Bb4",
         {"ClassicalNimzo", "SamischNimzo", "RubinsteinNimzo", "LeningradNimzo", "Hubner"}},
        {"VantKruijsOpening", "e3", {}},
        {"SemiSlav", "d4 d5 c4 c6 Nf3 Nf6 Nc3 e6", {}},
        {"CenterGame", "e4 e5 d4 exd4", {}},
        {"HungarianOpening", "g3", {}},
        {"ThreeKnightsOpening", "e4 e5 Nf3 Nc6 Nc3", {}},
        {"PonzianiOpening", "e4 e5 Nf3 Nc6 c3", {}},
        {"EnglundGambit", "d4 e5", {}},
        {"GrunfeldDefense", "d4 Nf6 c4 g6 Nc3 d5", {"ExchangeGrunfeld", "RussianGrunfeld", "TaimanovGrunfeld"}},
        {"BlackmarDiemerGambit", "d4 d5 e4", {}},
        {"ElephantGambit", "e4 e5 Nf3 d5", {}},
        {"PolishOpening", "b4", {}},
        {"DanishGambit", "e4 e5 d4 exd4 c3", {}},
        {"KingsIndianAttack", "Nf3 d5 g3", {}},
        {"TrompowskyAttack", "d4 Nf6 Bg5", {}},
        {"EnglishDefense", "d4 e6 c4 b6", {}},
        {"GrobOpening", "g4", {}},
        {"RapportJobavaSystem", "d4 d5 Nc3 Nf6 Bf4", {}},
        {"TarraschDefense", "d4 d5 c4 e6 Nc3 c5", {}},
        {"CatalanOpening", "d4 Nf6 c4 e6 g3", {}},
        {"Reti", "Nf3 d5 c4", {}},
    };
    return table;
}

// Each variation's line is written out from the first move, not as a continuation of its family's
// line; e.g. Najdorf repeats the Sicilian's "e4 c5" before its own moves. setup_line scans this
// array in order and takes the first row whose name matches.
constexpr SetupVariation kVariations[] = {
    {"Dragon", "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6"},
    {"Najdorf", "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6"},
    {"AcceleratedDragon", "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6"},
    {"Alapin", "e4 c5 c3"},
    {"Closed", "e4 c5 Nc3"},
    {"Sveshnikov", "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 d6 Bg5 a6"},
    {"Taimanov", "e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6"},
    {"Kan", "e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6"},
    {"Scheveningen", "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6"},
    {"GrandPrixAttack", "e4 c5 Nc3 Nc6 f4"},
    {"SmithMorraGambit", "e4 c5 d4 cxd4 c3"},
    {"Moscow", "e4 c5 Nf3 d6 Bb5+"},
    {"Rossolimo", "e4 c5 Nf3 Nc6 Bb5"},
    {"OKelly", "e4 c5 Nf3 a6"},
    {"Kalashnikov", "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 e5"},
    {"Pelikan", "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 e5"},
    {"Advance", "e4 e6 d4 d5 e5"},
    {"Winawer", "e4 e6 d4 d5 Nc3 Bb4"},
    {"Tarrasch", "e4 e6 d4 d5 Nd2"},
    {"Exchange", "e4 e6 d4 d5 exd5 exd5"},
    {"Rubinstein", "e4 e6 d4 d5 Nc3 dxe4 Nxe4"},
    {"MacCutcheon", "e4 e6 d4 d5 Nc3 Nf6 Bg5 Bb4"},
    {"ClassicalFrench", "e4 e6 d4 d5 Nc3 Nf6"},
    {"SteinitzFrench", "e4 e6 d4 d5 Nc3 Nf6 e5"},
    {"Colle", "d4 d5 Nf3 Nf6 e3"},
    {"London", "d4 d5 Nf3 Nf6 Bf4"},
    {"Stonewall", "d4 d5 e3 Nf6 Bd3 c5 c3 Nc6 f4"},
    {"TorreAttack", "d4 d5 Nf3 Nf6 Bg5"},
    {"Trompowsky", "d4 Nf6 Bg5"},
    {"GiuocoPiano", "e4 e5 Nf3 Nc6 Bc4 Bc5"},
    {"GiuocoPianissimo", "e4 e5 Nf3 Nc6 Bc4 Bc5 d3"},
    {"EvansGambit", "e4 e5 Nf3 Nc6 Bc4 Bc5 b4"},
    {"TwoKnights", "e4 e5 Nf3 Nc6 Bc4 Nf6"},
    {"FriedLiver", "e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Nxd5 Nxf7"},
    {"Traxler", "e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 Bc5"},
    {"MaxLange", "e4 e5 Nf3 Nc6 Bc4 Bc5 d4 exd4 O-O Nf6 e5 d5 exf6 dxc4 Re1+ Be6"},
    {"CaroKannAdvance", "e4 c6 d4 d5 e5"},
    {"CaroKannExchange", "e4 c6 d4 d5 exd5 cxd5"},
    {"PanovBotvinnik", "e4 c6 d4 d5 exd5 cxd5 c4"},
    {"Classical", "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Bf5"},
    {"Fantasy", "e4 c6 d4 d5 f3"},
    {"TwoKnightsCaro", "e4 c6 Nc3 d5 Nf3"},
    {"Karpov", "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nd7"},
    {"Korchnoi", "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nf6 Nxf6+ exf6"},
    {"ScandiMain", "e4 d5 exd5 Qxd5"},
    {"ScandiNf6", "e4 d5 exd5 Nf6"},
    {"Portuguese", "e4 d5 exd5 Nf6 d4 Bg4"},
    {"Icelandic", "e4 d5 exd5 Nf6 c4 e6"},
    {"QGDExchange", "d4 d5 c4 e6 Nc3 Nf6 cxd5 exd5"},
    {"LaskerDefense", "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 Ne4"},
    {"Tartakower", "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 b6"},
    {"AlbinCounterGambit", "d4 d5 c4 e5"},
    {"ChigorinDefense", "d4 d5 c4 Nc6"},
    {"CambridgeSprings", "d4 d5 c4 e6 Nc3 Nf6 Bg5 Nbd7 e3 c6 Nf3 Qa5"},
    {"OrthodoxQGD", "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7"},
    {"Ragozin", "d4 d5 c4 e6 Nc3 Nf6 Nf3 Bb4"},
    {"Symmetrical", "c4 c5"},
    {"ReversedSicilian", "c4 e5"},
    {"Bremen", "c4 e5 Nc3 Nf6 g3"},
    {"FourKnightsEnglish", "c4 e5 Nc3 Nf6 Nf3 Nc6"},
    {"Hedgehog", "c4 c5 Nf3 Nf6 g3 b6 Bg2 Bb7 O-O e6 Nc3 Be7 d4 cxd4 Qxd4 d6"},
    {"Berlin", "e4 e5 Nf3 Nc6 Bb5 Nf6"},
    {"Marshall", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O c3 d5"},
    {"MorphyDefense", "e4 e5 Nf3 Nc6 Bb5 a6"},
    {"ExchangeRuyLopez", "e4 e5 Nf3 Nc6 Bb5 a6 Bxc6"},
    {"Chigorin", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5"},
    {"Breyer", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8"},
    {"Zaitsev", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Bb7"},
    {"Steinitz", "e4 e5 Nf3 Nc6 Bb5 d6"},
    {"DeferredSteinitz", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6"},
    {"Schliemann", "e4 e5 Nf3 Nc6 Bb5 f5"},
    {"Archangelsk", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O b5 Bb3 Bb7"},
    {"Cozio", "e4 e5 Nf3 Nc6 Bb5 Nge7"},
    {"BirdsDefense", "e4 e5 Nf3 Nc6 Bb5 Nd4"},
    {"ScotchClassical", "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Bc5"},
    {"Mieses", "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6 Nxc6 bxc6 e5"},
    {"ScotchSteinitz", "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Qh4"},
    {"PhilidorExchange", "e4 e5 Nf3 d6 d4 exd4 Nxd4"},
    {"PhilidorHanham", "e4 e5 Nf3 d6 d4 Nd7"},
    {"Kieseritzky", "e4 e5 f4 exf4 Nf3 g5 h4 g4 Ne5"},
    {"Muzio", "e4 e5 f4 exf4 Nf3 g5 Bc4 g4 O-O"},
    {"Falkbeer", "e4 e5 f4 d5"},
    {"SlavExchange", "d4 d5 c4 c6 cxd5 cxd5"},
    {"Meran", "d4 d5 c4 c6 Nc3 Nf6 Nf3 e6 e3 Nbd7 Bd3 dxc4 Bxc4 b5"},
    {"AntiMeran", "d4 d5 c4 c6 Nc3 Nf6 Nf3 e6 Bg5"},
    {"BotvinnikSlav", "d4 d5 c4 c6 Nc3 Nf6 Nf3 e6 Bg5 dxc4 e4 b5"},
    {"Chebanenko", "d4 d5 c4 c6 Nc3 Nf6 Nf3 a6"},
    {"Noteboom", "d4 d5 c4 c6 Nc3 e6 Nf3 dxc4 a4 Bb4"},
    {"PircAustrian", "e4 d6 d4 Nf6 Nc3 g6 f4"},
    {"PircClassical", "e4 d6 d4 Nf6 Nc3 g6 Nf3"},
    {"Pirc150", "e4 d6 d4 Nf6 Nc3 g6 Be3"},
    {"ViennaGambit", "e4 e5 Nc3 Nf6 f4"},
    {"FrankensteinDracula", "e4 e5 Nc3 Nf6 Bc4 Nxe4 Qh5 Nd6 Bb3 Nc6 Nb5 g6 Qf3 f5 Qd5 Qe7 Nxc7+ Kd8 Nxa8"},
    {"MarDelPlata", "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6"},
    {"Samisch", "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3"},
    {"Fianchetto", "d4 Nf6 c4 g6 Nf3 Bg7 g3"},
    {"FourPawnsAttack", "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f4"},
    {"Averbakh", "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Be2 O-O Bg5"},
    {"Makogonov", "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 h3"},
    {"ModernBenoni", "d4 Nf6 c4 c5 d5 e6 Nc3 exd5 cxd5 d6"},
    {"CzechBenoni", "d4 Nf6 c4 c5 d5 e5"},
    {"BenkoGambit", "d4 Nf6 c4 c5 d5 b5"},
    {"BenkoAccepted", "d4 Nf6 c4 c5 d5 b5 cxb5 a6 bxa6"},
    {"AlekhineModern", "e4 Nf6 e5 Nd5 d4 d6 Nf3"},
    {"AlekhineExchange", "e4 Nf6 e5 Nd5 d4 d6 c4 Nb6 exd6"},
    {"AlekhineFourPawns", "e4 Nf6 e5 Nd5 d4 d6 c4 Nb6 f4"},
    {"DutchLeningrad", "d4 f5 g3 Nf6 Bg2 g6"},
    {"DutchStonewall", "d4 f5 c4 Nf6 g3 e6 Bg2 d5"},
    {"DutchClassical", "d4 f5 c4 Nf6 g3 e6 Bg2 Be7"},
    {"ClassicalNimzo", "d4 Nf6 c4 e6 Nc3 Bb4 Qc2"},
    {"SamischNimzo", "d4 Nf6 c4 e6 Nc3 Bb4 a3 Bxc3+ bxc3"},
    {"RubinsteinNimzo", "d4 Nf6 c4 e6 Nc3 Bb4 e3"},
    {"LeningradNimzo", "d4 Nf6 c4 e6 Nc3 Bb4 Bg5"},
    {"Hubner", "d4 Nf6 c4 e6 Nc3 Bb4 e3 c5 Bd3 Nc6 Nf3 Bxc3+ bxc3"},
    {"ExchangeGrunfeld", "d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3"},
    {"RussianGrunfeld", "d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Qb3 dxc4 Qxc4"},
    {"TaimanovGrunfeld", "d4 Nf6 c4 g6 Nc3 d5 Bg5"},
};

}  // namespace

// The span views the static vector inside families(), which lives for the whole run.
std::span<const SetupFamily> setup_families() { return families(); }

// The array converts to a span covering all its rows.
std::span<const SetupVariation> setup_variations() { return kVariations; }

// The variation is looked up by name across all families, not just family `defense`: setup_line(0,
// "Najdorf") still returns the Najdorf line. Only when the name is "Any" or matches no row does
// the family index decide.
std::string_view setup_line(std::uint8_t defense, std::string_view variation) {
    // "Any" is the page's default variation and no row carries that name, so the search is
    // skipped.
    if (variation != "Any") {
        for (const SetupVariation& row : kVariations) {
            if (row.name == variation) return row.line;
        }
    }
    const auto& table = families();
    // An index past the table yields an empty view, the same as row 0's line; e.g. defense 1 with
    // "Any" gives "e4 c5", defense 200 gives "".
    return defense < table.size() ? table[defense].line : std::string_view();
}

// Numbers only White's moves: word i gets the prefix "n. " when i is even, with n = i / 2 + 1. For
// "e4 c5 Nf3" the words 0, 1 and 2 give "1. e4 ", "c5 " and "2. Nf3 ", and dropping the final
// blank leaves "1. e4 c5 2. Nf3". The numbering assumes the line starts with White to move.
std::string numbered_notation(std::string_view line) {
    std::string text;
    const auto words = split_words(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i % 2 == 0) text += std::to_string(i / 2 + 1) + ". ";
        text += words[i];
        text += ' ';
    }
    // Each word appends a trailing blank, so one pop removes it. The empty check keeps pop_back
    // from being called on an empty string, which is undefined behaviour.
    if (!text.empty()) text.pop_back();
    return text;
}

// Play always begins from the standard start position, never from the setup page's current board.
std::string fen_after_line(std::string_view line) {
    chess::Position position = chess::Position::start();
    for (const std::string_view word : split_words(line)) {
        // A word parse_san rejects leaves the position unchanged. Later words are then read
        // against that unchanged position, so one bad word can make the rest of the line fail too.
        const auto move = chess::parse_san(position, word);
        if (move) position.make_move(*move);
    }
    // The FEN describes the position actually reached, so it reflects only the words that parsed.
    return chess::to_fen(position);
}

}  // namespace corvane
