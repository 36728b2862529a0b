#include "ui/symbol_fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace corvane::ui {

namespace {

struct FoundFamily {
    QString family;
    QRawFont font;
    std::vector<char32_t> drawn;  // the symbols drawn with it
};

bool is_variation_selector(char32_t code) { return code == 0xFE0E || code == 0xFE0F; }

// Orders the families so that none comes before the family that drew a
// symbol it also holds: Qt takes a symbol from the first family named that
// has it, so each symbol keeps the font the long fallback walk gave it.
QStringList keep_each_symbols_font(std::vector<FoundFamily> found) {
    QStringList ordered;
    while (!found.empty()) {
        auto next = found.begin();
        for (auto candidate = found.begin(); candidate != found.end(); ++candidate) {
            bool must_wait = false;
            for (const FoundFamily& other : found)
                for (char32_t code : other.drawn)
                    if (&other != &*candidate && candidate->font.supportsCharacter(code)) must_wait = true;
            if (!must_wait) {
                next = candidate;
                break;
            }
        }
        // Without a family free to go first (fonts that contradict each
        // other), the order the symbols met them in stays.
        ordered << next->family;
        found.erase(next);
    }
    return ordered;
}

}  // namespace

QString window_symbols() {
    return QString::fromUtf8(
        "📊📖🚀🤖📅🌐🔍📥🔄📂🏆🌍❌⚫⚪⏳⏱…🧠📋📁💡👤🎯🎨⭐✖⚡⚙♟☆▼▲⇱↳×🧭🥊🗑🔹🔥🔁📞📝📜📚📍📌📈💾🏁🌟⬅⠿➕✗✕✓✉✅⚠★▶⏹⏮⏭⇲🎉");
}

QStringList symbol_families(const QFont& font, const QString& symbols) {
    QTextLayout layout(symbols, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();

    const QString own = QRawFont::fromFont(font).familyName();
    std::vector<FoundFamily> found;
    const std::u32string codes = symbols.toStdU32String();
    int at = 0;
    for (char32_t code : codes) {
        const int length = code > 0xFFFF ? 2 : 1;
        const int from = at;
        at += length;
        if (is_variation_selector(code)) continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(from, length);
        if (runs.isEmpty()) continue;
        const QRawFont drawn_with = runs.front().rawFont();
        const QString family = drawn_with.familyName();
        if (family.isEmpty() || family == own) continue;
        auto known = std::find_if(found.begin(), found.end(), [&](const FoundFamily& f) { return f.family == family; });
        if (known == found.end()) known = found.insert(found.end(), FoundFamily{family, drawn_with, {}});
        known->drawn.push_back(code);
    }
    return keep_each_symbols_font(std::move(found));
}

QFont with_symbol_families(QFont font, const QString& symbols) {
    // The family the font resolves to, not the name asked for: a generic name
    // ("Sans Serif") is no family of Qt's own, and with more names given Qt
    // would take the next one instead of resolving it.
    QStringList families{QFontInfo(font).family()};
    for (const QString& family : symbol_families(font, symbols))
        if (!families.contains(family)) families << family;
    font.setFamilies(families);
    return font;
}

}  // namespace corvane::ui
