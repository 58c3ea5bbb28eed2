/*
 * Draws chart point symbols through a cache of images. Draw builds a key from the symbol's name,
 * its whole-degree turn, the canvas's pixel size and colour key, and the texts of the object's
 * shaping attributes. A missing image is drawn once, with its pivot at the centre of a square
 * canvas, and every call copies the cached image onto the canvas's painter.
 */
#include "platform/chartengine/SymbolPainter.h"

#include "platform/chartengine/S52Symbols.h"
#include "platform/chartengine/S57Codes.h"

#include <QPainter>

#include <cmath>

namespace chartengine {

namespace {

// Every symbol fits within this distance of its pivot.
constexpr double kSymbolReachMm = 9.0;
// What a symbol takes from its object.
constexpr int32_t kShapingAttributes[] = {s57attribute::COLOUR, s57attribute::COLPAT, s57attribute::BOYSHP,
                                          s57attribute::TOPSHP};

}  // namespace

size_t qHash(const SymbolPainter::Key& key, size_t seed)
{
    return qHashMulti(seed, QByteArrayView(key.name.data(), qsizetype(key.name.size())), key.degrees, key.pixelsPerMm,
                      key.colours, QByteArrayView(key.shaping.data(), qsizetype(key.shaping.size())));
}

void SymbolPainter::Draw(ChartCanvas& canvas, std::string_view name, QPointF at, double angle,
                         const ChartObject& object)
{
    // Rounds to whole degrees, so angles that differ by less than half a degree share one image;
    // for example 725.4 gives 725 and then 5.
    const int degrees = static_cast<int>(std::lround(angle)) % 360;
    Key key{std::string(name), degrees, canvas.pixelsPerMm(), canvas.colourKey(), {}};
    // Each attribute adds its text, or nothing when absent, followed by a '|'. A missing attribute
    // still takes its place, so the values of different attributes cannot run together into the
    // same key.
    for (const int32_t attribute : kShapingAttributes) {
        AttributeValue value;
        if (object.Attribute(attribute, &value) == kOk)
            key.shaping += value.text;
        key.shaping += '|';
    }
    auto found = cache_.constFind(key);
    if (found == cache_.constEnd()) {
        // The square reaches kSymbolReachMm from the centre on every side, at the canvas's pixels
        // per millimetre rounded up, so any symbol drawn at (half, half) fits.
        const int half = static_cast<int>(std::ceil(canvas.mm(kSymbolReachMm)));
        QImage image(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        ChartCanvas symbolCanvas(painter, canvas.mapping(), canvas.colours(), canvas.pixelsPerMm(), image.rect());
        DrawS52Symbol(symbolCanvas, name, QPointF(half, half), degrees, object);
        painter.end();
        // Once the bound is reached the whole cache is dropped at once, so the next symbols are
        // drawn afresh.
        if (cache_.size() >= mostKept_)
            cache_.clear();
        found = cache_.insert(key, std::move(image));
    }
    const double half = found->width() / 2.0;
    // The top-left corner is rounded to a whole pixel, so the image's pixels are copied one to one
    // rather than resampled.
    canvas.painter().drawImage(QPointF(std::round(at.x() - half), std::round(at.y() - half)), *found);
}

}  // namespace chartengine
