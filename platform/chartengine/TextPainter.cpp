/*
 * Draws chart texts as cached images placed around their pivot. Render looks a text up by its
 * text, colour, size, style and underline. On a miss it lays the text out with the S-52
 * justification and offsets and paints it into an image with a one-pixel margin. It also records
 * where the pivot falls in that image. Bounds and Draw both go through Render, so the second call
 * in Draw finds the image the first made.
 */
#include "platform/chartengine/TextPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace chartengine {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72.0;

QFont FontOf(const TextItem& item)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Converts the body size in points to pixels, with at least 6. For example, 10 pt is 3.53 mm,
    // which at 3.5 pixels per mm rounds to 12 px.
    font.setPixelSize(std::max(6, int(std::lround(item.style.bodySize * kMillimetresPerPoint * item.pixelsPerMm))));
    font.setBold(item.style.bold);
    font.setItalic(item.style.italic);
    font.setUnderline(item.underline);
    return font;
}

}  // namespace

size_t qHash(const TextPainter::Key& key, size_t seed)
{
    const S52TextStyle& s = key.style;
    const uint64_t packed = (uint64_t(uint8_t(s.hjust)) << 56) | (uint64_t(uint8_t(s.vjust)) << 48) |
                            (uint64_t(uint8_t(s.xOffset)) << 40) | (uint64_t(uint8_t(s.yOffset)) << 32) |
                            (uint64_t(s.bodySize) << 24) | (uint64_t(s.bold) << 17) | (uint64_t(s.italic) << 16) |
                            (uint64_t(key.underline) << 8) | s.group;
    // The style's fields and the underline flag are packed into one 64-bit word, which is hashed
    // with the text, the colour and the size.
    return qHashMulti(seed, key.text, key.colour, key.pixelsPerMm, packed);
}

const TextPainter::Rendered& TextPainter::Render(const TextItem& item)
{
    const S52TextStyle& s = item.style;
    // The size is kept as a float, so sizes that differ only beyond float precision share one
    // image.
    const Key key{item.text, item.colour.rgba(), static_cast<float>(item.pixelsPerMm), s, item.underline};
    const auto found = cache_.constFind(key);
    if (found != cache_.constEnd())
        return *found;

    const QFont font = FontOf(item);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(item.text);
    const double height = metrics.ascent() + metrics.descent();
    const double body = font.pixelSize();
    // An hjust of 2 puts the text's right end on the pivot, 3 puts its left end there, and
    // anything else centres it. A vjust of 3 hangs the text below the pivot, 2 centres it, and
    // anything else puts it above.
    double left = s.hjust == 2 ? -width : s.hjust == 3 ? 0.0 : -width / 2;
    double top = s.vjust == 3 ? 0.0 : s.vjust == 2 ? -height / 2 : -height;
    // The offsets are counted in body heights. For example, width 40 centred gives left -20, and
    // an xOffset of 1 at a 12 px body moves it to -8.
    left += s.xOffset * body;
    top += s.yOffset * body;

    Rendered rendered;
    rendered.image = QImage(int(std::ceil(width)) + 2, int(std::ceil(height)) + 2, QImage::Format_ARGB32_Premultiplied);
    rendered.image.fill(Qt::transparent);
    {
        QPainter painter(&rendered.image);
        painter.setFont(font);
        painter.setPen(item.colour);
        painter.drawText(QPointF(1, 1 + metrics.ascent()), item.text);
    }
    // The image's one-pixel margin is added, so with left -8 the pivot lies 9 pixels from the
    // image's left edge.
    rendered.origin = QPointF(1 - left, 1 - top);
    if (cache_.size() >= mostKept_)
        cache_.clear();
    // The reference points into the cache, and a later Render may clear it, so callers use the
    // reference at once.
    return *cache_.insert(key, std::move(rendered));
}

QRectF TextPainter::Bounds(const TextItem& item)
{
    const Rendered& rendered = Render(item);
    // The corner is rounded to a whole pixel, so Draw copies the image without resampling it.
    return QRectF(QPointF(std::round(item.pivot.x() - rendered.origin.x()), std::round(item.pivot.y() - rendered.origin.y())),
                  QSizeF(rendered.image.size()));
}

void TextPainter::Draw(QPainter& painter, const TextItem& item)
{
    if (item.text.isEmpty())
        return;
    painter.drawImage(Bounds(item).topLeft(), Render(item).image);
}

}  // namespace chartengine
