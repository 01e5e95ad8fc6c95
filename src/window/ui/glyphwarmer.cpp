/*
 * Loads glyphs ahead of use: each text is painted once in the widget's font on a transparent image
 * sized to it, at the widget's pixel ratio, and the image is then dropped.
 */
#include "window/ui/glyphwarmer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

void GlyphWarmer::warm(const QWidget *widget, const QStringList &texts)
{
    const QFont font = widget->font();
    const QFontMetrics metrics(font);
    for (const QString &text : texts) {
        // Drawn whole on the image: glyphs outside a painter's clip are not loaded.
        QImage image(qMax(1, metrics.horizontalAdvance(text)), qMax(1, metrics.height()), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(widget->devicePixelRatioF());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        // A baseline at the ascent keeps every glyph inside the image.
        painter.drawText(0, metrics.ascent(), text);
    }
}
