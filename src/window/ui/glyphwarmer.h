// The first paint of a text in a font loads its glyphs from the font file, several times the cost
// of the paint itself. Texts a transfer is sure to show are drawn once off screen when the window
// opens, so that the first transfer paints them as cheaply as any later one.
#pragma once

#include <QStringList>

class QWidget;

namespace GlyphWarmer {

/// Draws each text once in the widget's font, on an image that is then dropped.
void warm(const QWidget *widget, const QStringList &texts);

} // namespace GlyphWarmer
