#include "platform/chartengine/PaintBands.h"

#include "platform/chartengine/AllCores.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <exception>
#include <atomic>
#include <mutex>
#include <span>
#include <vector>

namespace chartengine {

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr int kLeastBandRows = 64;
// Bands begin on a multiple of this row, so that the 8 by 8 brush patterns fall alike in each.
constexpr int kRowStep = 8;

// The image the painter paints on when the bands can share it: its own pixels at one pixel a
// point, painted by the raster engine with no window-to-viewport mapping of its own.
QImage* SharedImage(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->devicePixelRatio() != 1.0 || (painter.viewTransformEnabled() && painter.window() != painter.viewport()))
        return nullptr;
    return image;
}

// An image of its own over rows [top, bottom) of image's pixels.
QImage BandImage(QImage& image, int top, int bottom)
{
    QImage band(image.bits() + qsizetype(top) * image.bytesPerLine(), image.width(), bottom - top,
                image.bytesPerLine(), image.format());
    band.setColorTable(image.colorTable());
    band.setDotsPerMeterX(image.dotsPerMeterX());
    band.setDotsPerMeterY(image.dotsPerMeterY());
    return band;
}

// Starts band in the state of painter: the view moves the band's rows to where they lie in the
// whole image, so that a reset of the transform still leaves the image's own pixels.
void TakeState(const QPainter& painter, QPainter& band, int top, const QSize& size)
{
    band.setWindow(0, top, size.width(), size.height());
    band.setViewport(0, 0, size.width(), size.height());
    if (painter.hasClipping())
        band.setClipPath(painter.combinedTransform().map(painter.clipPath()));
    band.setTransform(painter.worldTransform());
    band.setRenderHints(painter.renderHints());
    band.setOpacity(painter.opacity());
    band.setCompositionMode(painter.compositionMode());
    band.setPen(painter.pen());
    band.setBrush(painter.brush());
    band.setBrushOrigin(painter.brushOrigin());
    band.setFont(painter.font());
    band.setBackground(painter.background());
    band.setBackgroundMode(painter.backgroundMode());
}

// Where each band begins, and the picture's end: the bands hold about the same share of the rows'
// work, or of the rows without any, and each at least a step of rows.
std::vector<int> BandTops(int height, int count, std::span<const double> rowWork)
{
    const auto work = [&](int row) { return size_t(row) < rowWork.size() ? std::max(0.0, rowWork[size_t(row)]) : 0.0; };
    double total = 0;
    for (int row = 0; row < height; ++row)
        total += work(row);
    std::vector<int> tops{0};
    double sum = 0;
    int row = 0;
    for (int i = 1; i < count; ++i) {
        int top = height * i / count;
        if (total > 0) {
            for (const double share = total * i / count; row < height && sum + work(row) < share; ++row)
                sum += work(row);
            top = row;
        }
        top = std::max(top / kRowStep * kRowStep, tops.back() + kRowStep);
        tops.push_back(std::min(top, height - (count - i) * kRowStep));
    }
    tops.push_back(height);
    return tops;
}

}  // namespace

void PaintInBands(QPainter& painter, const std::function<void(const PaintBand& band)>& paintBand,
                  std::span<const double> rowWork)
{
    QImage* image = SharedImage(painter);
    const int count =
        image ? std::clamp(image->height() / kLeastBandRows, 1, std::min<int>(kMostPaintBands, 1 + HelperThreadCount()))
              : 1;
    if (count == 1) {
        paintBand({painter, 0, INT_MIN, INT_MAX});
        return;
    }
    const std::vector<int> tops = BandTops(image->height(), count, rowWork);
    // Made here, as taking the image's pixels may detach it.
    std::vector<QImage> bands;
    for (int i = 0; i < count; ++i)
        bands.push_back(BandImage(*image, tops[i], tops[i + 1]));

    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    RunOnAllCores(size_t(count - 1), [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                QPainter band(&bands[size_t(index)]);
                TakeState(painter, band, tops[size_t(index)], bands[size_t(index)].size());
                paintBand({band, index, index == 0 ? INT_MIN : tops[size_t(index)],
                           index == count - 1 ? INT_MAX : tops[size_t(index) + 1]});
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace chartengine
