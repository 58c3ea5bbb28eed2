#include "platform/chartengine/PaintBands.h"

#include "platform/chartengine/AllCores.h"
#include "platform/system/ApplicationEnd.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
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

// Starts band in the state of painter. On an image of the band's rows the view moves them to
// where they lie in the whole image, so that a reset of the transform still leaves the image's
// own pixels; on the whole image the band is clipped to its rows.
void TakeState(const QPainter& painter, QPainter& band, BandDevice device, const QRect& rows)
{
    if (device == BandDevice::Rows) {
        band.setWindow(rows);
        band.setViewport(0, 0, rows.width(), rows.height());
    } else {
        band.setClipRect(rows);
    }
    if (painter.hasClipping())
        band.setClipPath(painter.combinedTransform().map(painter.clipPath()), Qt::IntersectClip);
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

// Whether a stroke in pen on the band lays down just the pen's colour, clipped to nothing but the
// band's rows, so that its picture can be a mask.
bool StrokesPlainly(const PaintBand& band, const QPen& pen)
{
    const QPaintDevice* device = band.painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    const QImage::Format format = image->format();
    const int top = std::max(band.top, 0);
    const int bottom = std::min(band.bottom, image->height());
    const QPainter& painter = band.painter;
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied) &&
           painter.combinedTransform().type() == QTransform::TxNone && !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           painter.clipRegion() == QRegion(0, top, image->width(), bottom - top);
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

// A mask for each thread, all clear between strokes. A helper's goes as the helper ends, with
// the application; the main thread's goes with the application too, not after it.
QImage& StrokeMask()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        static platform::UntilApplicationEnd<QImage> mask;
        return *mask;
    }
    thread_local QImage mask;
    return mask;
}

}  // namespace

void StrokeOnBand(const PaintBand& band, const QPen& pen, const QRect& area,
                  const std::function<void(QPainter& painter)>& stroke)
{
    // A thin pen's line is cut at the edges of the image, not of the clip.
    const bool thin = pen.isCosmetic() || pen.widthF() <= 1.0;
    if (thin || (area.top() >= band.top && area.bottom() < band.bottom) || !StrokesPlainly(band, pen)) {
        band.painter.setPen(pen);
        stroke(band.painter);
        return;
    }
    auto& image = *static_cast<QImage*>(band.painter.device());
    QImage& mask = StrokeMask();
    if (mask.size() != image.size()) {
        mask = QImage(image.size(), QImage::Format_Alpha8);
        mask.fill(0);
    }
    {
        QPainter painter(&mask);
        painter.setPen(pen);
        stroke(painter);
    }
    const QRect set = area.intersected(image.rect());
    const QRgb colour = pen.color().rgba();
    auto* pixels = const_cast<uchar*>(image.constBits());
    for (int y = set.top(); y <= set.bottom(); ++y) {
        uchar* marks = mask.scanLine(y);
        if (band.Holds(y)) {
            auto* line = reinterpret_cast<QRgb*>(pixels + qsizetype(y) * image.bytesPerLine());
            for (int x = set.left(); x <= set.right(); ++x)
                if (marks[x])
                    line[x] = colour;
        }
        std::fill(marks + set.left(), marks + set.right() + 1, uchar(0));
    }
}

void PaintInBands(QPainter& painter, const std::function<void(const PaintBand& band)>& paintBand, BandDevice device,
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
        bands.push_back(device == BandDevice::Rows ? BandImage(*image, tops[i], tops[i + 1])
                                                   : BandImage(*image, 0, image->height()));

    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    RunOnAllCores(size_t(count - 1), [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                QPainter band(&bands[size_t(index)]);
                TakeState(painter, band, device,
                          QRect(0, tops[size_t(index)], image->width(), tops[size_t(index) + 1] - tops[size_t(index)]));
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
