#include <gtest/gtest.h>

#include "ui/symbol_fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <string>

#include "support/qt_application.h"

namespace corvane {
namespace {

// The family each symbol of `text` is drawn with in `font`, as "symbol=family;" pairs.
std::string drawn_families(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    std::string out;
    for (int at = 0; at < text.size();) {
        const int length = text.at(at).isHighSurrogate() ? 2 : 1;
        const QList<QGlyphRun> runs = layout.glyphRuns(at, length);
        const QString family = runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
        out += text.mid(at, length).toStdString() + "=" + family.toStdString() + ";";
        at += length;
    }
    return out;
}

// Naming the symbol families must change no symbol's font, at any size and
// weight, and must keep the UI font itself, also for a generic name such as
// "Sans Serif", which is no family of its own.
TEST(SymbolFonts, EverySymbolKeepsTheFontTheFallbackGaveIt) {
    testing::qt_application();
    const QString symbols = ui::window_symbols() + QString::fromUtf8("Abc 123 é");
    QFont plain;
    plain.setFamily(QStringLiteral("Sans Serif"));
    plain.setPixelSize(16);
    const QFont named = ui::with_symbol_families(plain, ui::window_symbols());
    EXPECT_EQ(named.families().front(), QFontInfo(plain).family());
    EXPECT_EQ(QFontInfo(named).family(), QFontInfo(plain).family());

    for (const int pixels : {11, 16, 22})
        for (const bool bold : {false, true}) {
            QFont before = plain;
            QFont after = named;
            for (QFont* font : {&before, &after}) {
                font->setPixelSize(pixels);
                font->setBold(bold);
            }
            EXPECT_EQ(drawn_families(after, symbols), drawn_families(before, symbols))
                << pixels << " px" << (bold ? ", bold" : "");
        }
}

}  // namespace
}  // namespace corvane
