// A picture copied by its opaque runs gives the pixels QPainter::drawImage gives on a canvas that
// draws plainly, wherever it lies, partly off the canvas too; a partly transparent picture has no
// runs, and a canvas that does not draw plainly is left to the painter.

#include "chart/OpaqueRuns.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QRgb kBackground = qRgb(90, 160, 220);

// A box with a two-coloured outline and a many-coloured inside, transparent round its corners.
QImage Picture()
{
    QImage picture(23, 11, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool corner = (x < 2 || x > 20) && (y == 0 || y == 10);
            if (!corner)
                picture.setPixel(x, y, qRgb(10 * x, 20 * y, x == 0 || y == 0 ? 0 : 255));
        }
    return picture;
}

QImage Canvas(QImage::Format format)
{
    QImage image(60, 40, format);
    image.fill(kBackground);
    return image;
}

TEST(OpaqueRuns, CopyThePixelsDrawImageGivesAnywhereOnTheCanvas)
{
    const QImage picture = Picture();
    const std::optional<OpaqueRuns> runs = OpaqueRuns::Of(picture);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->size(), picture.size());
    const QPoint places[] = {{10, 10}, {0, 0}, {-5, 3}, {50, -4}, {45, 35}, {-30, 10}, {70, 10}};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QPoint& place : places) {
            SCOPED_TRACE(testing::Message() << format << " at " << place.x() << "," << place.y());
            QImage copied = Canvas(format);
            QImage drawn = Canvas(format);
            {
                QPainter canvas(&copied);
                EXPECT_TRUE(runs->CopyOnto(canvas, place));
                QPainter reference(&drawn);
                reference.drawImage(place, picture);
            }
            EXPECT_EQ(copied, drawn);
        }
    }
    // One colour throughout is kept as that colour.
    QImage plain(5, 4, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    plain.setPixel(1, 1, qRgb(255, 0, 0));
    plain.setPixel(3, 2, qRgb(255, 0, 0));
    QImage copied = Canvas(QImage::Format_RGB32);
    {
        QPainter canvas(&copied);
        ASSERT_TRUE(OpaqueRuns::Of(plain)->CopyOnto(canvas, QPoint(7, 9)));
    }
    EXPECT_EQ(copied.pixel(8, 10), qRgb(255, 0, 0));
    EXPECT_EQ(copied.pixel(10, 11), qRgb(255, 0, 0));
    EXPECT_EQ(copied.pixel(9, 10), kBackground);
}

TEST(OpaqueRuns, APartlyTransparentPictureHasNone)
{
    QImage picture = Picture();
    picture.setPixel(5, 5, qPremultiply(qRgba(200, 0, 0, 128)));
    EXPECT_FALSE(OpaqueRuns::Of(picture));
    EXPECT_FALSE(OpaqueRuns::Of(Picture().convertToFormat(QImage::Format_RGB32)));
}

TEST(OpaqueRuns, ACanvasThatDoesNotDrawPlainlyIsLeftToThePainter)
{
    const std::optional<OpaqueRuns> runs = OpaqueRuns::Of(Picture());
    ASSERT_TRUE(runs);
    const auto untouched = [&](const auto& prepare) {
        QImage image = Canvas(QImage::Format_RGB32);
        QPainter canvas(&image);
        prepare(canvas);
        const bool copied = runs->CopyOnto(canvas, QPoint(10, 10));
        canvas.end();
        return !copied && image == Canvas(QImage::Format_RGB32);
    };
    EXPECT_TRUE(untouched([](QPainter& c) { c.translate(3, 0); }));
    EXPECT_TRUE(untouched([](QPainter& c) { c.setClipRect(0, 0, 30, 30); }));
    EXPECT_TRUE(untouched([](QPainter& c) { c.setOpacity(0.5); }));
    EXPECT_TRUE(untouched([](QPainter& c) { c.setCompositionMode(QPainter::CompositionMode_Xor); }));
}

}  // namespace
