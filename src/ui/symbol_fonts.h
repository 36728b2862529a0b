#pragma once
// The fonts that draw the window's symbols (emoji and signs the UI font
// lacks), found once so that every font size does not look for them again.
//
// For a character its font lacks, Qt walks fontconfig's fallback list,
// matching one family after another, and does so anew for every size and
// weight in use; with the colour emoji font far down that list (140th here),
// this was a fifth of start-up. Naming the families found here right after
// the UI font lets each size find its symbols at once.

#include <QFont>
#include <QString>
#include <QStringList>

namespace corvane::ui {

// The symbols the window's own texts use. One missing here is still drawn,
// only found the slow way.
[[nodiscard]] QString window_symbols();

// The families other than `font`'s own that draw `symbols` with `font`, in
// an order that keeps each symbol's font: no family comes before the one a
// symbol it also holds was drawn with. Empty when `font` draws them all.
[[nodiscard]] QStringList symbol_families(const QFont& font, const QString& symbols);

// `font` naming the family it resolves to, then `symbol_families`.
[[nodiscard]] QFont with_symbol_families(QFont font, const QString& symbols);

}  // namespace corvane::ui
