/*
 * Turns a picture whose pixels are each opaque or fully transparent into row runs of opaque
 * pixels, and writes those runs straight into a painter's 32-bit image in place of drawImage.
 * CopyOnto writes only after checking that the painter would give the same pixels: an opaque
 * source laid over the destination with no transform and full opacity is a plain replacement.
 */
#include "chart/OpaqueRuns.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <limits>

std::optional<OpaqueRuns> OpaqueRuns::Of(const QImage& picture)
{
    // Rows, columns and lengths are held in int16_t, so larger pictures are refused.
    constexpr int Largest = std::numeric_limits<int16_t>::max();
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.width() > Largest ||
        picture.height() > Largest)
        return std::nullopt;
    OpaqueRuns runs;
    runs.size_ = picture.size();
    std::vector<QRgb> pixels;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0) {
                ++x;
                continue;
            }
            if (alpha != 255)
                return std::nullopt;
            const int start = x;
            while (x < picture.width() && qAlpha(line[x]) == 255)
                ++x;
            // For example, a row with alphas 0, 255, 255, 0, 255 gives runs (y, 1, 2, 0) and (y,
            // 4, 1, 2); the last field is where each run's pixels begin in pixels.
            runs.runs_.push_back({int16_t(y), int16_t(start), int16_t(x - start), int32_t(pixels.size())});
            pixels.insert(pixels.end(), line + start, line + x);
        }
    }
    // A picture of one colour keeps only that colour and no pixel list. With no opaque pixels both
    // stay empty, and copying writes nothing.
    if (!pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](QRgb p) { return p == pixels.front(); }))
        runs.colour_ = pixels.front();
    else
        runs.pixels_ = std::move(pixels);
    return runs;
}

bool OpaqueRuns::CopyOnto(QPainter& canvas, QPoint topLeft) const
{
    // Copies the whole picture, so any clip refuses it; the end row is cut to the image height
    // further on.
    return !canvas.hasClipping() && CopyOnto(canvas, topLeft, 0, std::numeric_limits<int>::max());
}

bool OpaqueRuns::CopyOnto(QPainter& canvas, QPoint topLeft, int firstRow, int endRow) const
{
    QPaintDevice* device = canvas.device();
    if (!device || device->devType() != QInternal::Image || canvas.combinedTransform().type() != QTransform::TxNone ||
        canvas.opacity() != 1.0 || canvas.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
         format != QImage::Format_ARGB32) ||
        image->devicePixelRatio() != 1.0)
        return false;
    // An image being painted is not shared (a copy of it is a deep one): these are the pixels the
    // painter writes. bits() would count a detach and change the image's cache key.
    auto* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const int width = image->width();
    // Rows outside both [firstRow, endRow) and the image are left untouched.
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(endRow, image->height());
    for (const Run& run : runs_) {
        const int y = topLeft.y() + run.row;
        if (y < top || y >= bottom)
            continue;
        const int from = std::max(topLeft.x() + run.column, 0);
        const int to = std::min(topLeft.x() + run.column + run.length, width);
        if (from >= to)
            continue;
        QRgb* target = reinterpret_cast<QRgb*>(bits + y * stride) + from;
        if (pixels_.empty())
            std::fill(target, target + (to - from), colour_);
        else {
            // Skips the run's pixels cut off on the left. For example, with topLeft.x -3, column 1
            // and length 5, from is 0, to is 3, and copying starts 2 pixels into the run.
            const QRgb* source = pixels_.data() + run.firstPixel + (from - topLeft.x() - run.column);
            std::copy(source, source + (to - from), target);
        }
    }
    return true;
}
