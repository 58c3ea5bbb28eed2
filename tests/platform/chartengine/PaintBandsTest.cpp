// A picture painted in bands on several threads equals the picture painted with one painter: the
// bands start in the painter's state (its transform, clip and hints) and cover every row once. A
// painter of another device paints as one band itself, and a band that throws reaches the caller.

#include "platform/chartengine/AllCores.h"
#include "platform/chartengine/PaintBands.h"

#include <QImage>
#include <QPainterPath>
#include <QPicture>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <span>
#include <vector>
#include <stdexcept>

using namespace chartengine;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Shapes across the band edges: hatched and transparent areas, smoothed curves and text, an image
// drawn turned, and a wide line, all in device points (y up from the centre) as the chart draws.
void PaintScene(QPainter& p)
{
    QPainterPath rings;
    rings.setFillRule(Qt::OddEvenFill);
    rings.addEllipse(QPointF(-150, 0), 140, 200);
    rings.addEllipse(QPointF(-150, 0), 60, 90);
    p.fillPath(rings, QBrush(Qt::darkBlue, Qt::DiagCrossPattern));
    p.fillPath(rings, QColor(200, 120, 0, 128));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::darkGreen, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-300, -230), QPointF(310, 220));
    p.drawEllipse(QPointF(120, 30), 90, 170);
    p.restore();
    QImage symbol(24, 24, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    QPainter(&symbol).fillRect(4, 4, 16, 10, Qt::magenta);
    p.save();
    p.translate(200, -64);
    p.rotate(33);
    p.drawImage(QPointF(-12, -12), symbol);
    p.restore();
    p.save();
    p.scale(1, -1);
    p.setPen(Qt::black);
    p.drawText(QPointF(-40, 4), QStringLiteral("Thimble Shoal 12"));
    p.restore();
}

// The painter's state as the chart draw leaves it: the device points centred, y up, and a clip.
void SetUpLikeTheChart(QPainter& painter)
{
    painter.translate(kWidth / 2, kHeight / 2);
    painter.scale(1, -1);
    painter.setClipRect(QRectF(-290, -200, 560, 430));
}

// Paints the scene in bands over white and gives the rows each band kept.
QImage PaintedInBands(BandDevice device, std::span<const double> rowWork, std::set<std::pair<int, int>>& rows)
{
    QImage banded(kWidth, kHeight, QImage::Format_RGB32);
    banded.fill(Qt::white);
    std::mutex lock;
    QPainter painter(&banded);
    SetUpLikeTheChart(painter);
    PaintInBands(
        painter,
        [&](const PaintBand& band) {
            PaintScene(band.painter);
            const std::lock_guard guard(lock);
            rows.insert({band.top, band.bottom});
        },
        device, rowWork);
    painter.end();
    return banded;
}

}  // namespace

TEST(PaintBands, BandsPaintThePictureOfOnePainterAndCoverEveryRowOnce)
{
    QImage single(kWidth, kHeight, QImage::Format_RGB32);
    single.fill(Qt::white);
    {
        QPainter painter(&single);
        SetUpLikeTheChart(painter);
        PaintScene(painter);
    }
    // The same rows each, or cut by the work of the rows: all of it in the lowest 120; on images
    // of the bands' rows or on the whole image.
    std::vector<double> lowWork(kHeight, 0.0);
    std::fill(lowWork.end() - 120, lowWork.end(), 1.0);
    const std::pair<BandDevice, std::vector<double>> cases[] = {{BandDevice::Rows, {}},
                                                               {BandDevice::Rows, lowWork},
                                                               {BandDevice::WholeImage, {}},
                                                               {BandDevice::WholeImage, lowWork}};
    for (const auto& [device, rowWork] : cases) {
        std::set<std::pair<int, int>> rows;
        EXPECT_EQ(PaintedInBands(device, rowWork, rows), single);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.begin()->first, INT_MIN);
        EXPECT_EQ(rows.rbegin()->second, INT_MAX);
        for (auto band = rows.begin(); std::next(band) != rows.end(); ++band)
            EXPECT_EQ(band->second, std::next(band)->first);
        if (HelperThreadCount() == 0)
            continue;
        EXPECT_GT(rows.size(), 1u);
        // Every band but the first begins among the rows with work.
        if (!rowWork.empty()) {
            for (auto band = std::next(rows.begin()); band != rows.end(); ++band)
                EXPECT_GE(band->first, kHeight - 120 - 8) << band->first;
        }
    }
}

TEST(PaintBands, AnotherDeviceIsPaintedAsOneBandAndAFailureReachesTheCaller)
{
    QPicture picture;
    QPainter recorder(&picture);
    int bands = 0;
    PaintInBands(recorder, [&](const PaintBand& band) {
        ++bands;
        EXPECT_EQ(&band.painter, &recorder);
        EXPECT_TRUE(band.Holds(INT_MIN) && band.Holds(INT_MAX - 1));
    });
    EXPECT_EQ(bands, 1);
    recorder.end();

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_THROW(PaintInBands(painter,
                              [](const PaintBand& band) {
                                  if (band.Holds(kHeight - 1))
                                      throw std::runtime_error("no memory for the band");
                              }),
                 std::runtime_error);
}
