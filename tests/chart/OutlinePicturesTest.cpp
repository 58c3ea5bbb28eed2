// Outlines copied from pictures stroked once give the pixels of the same outline stroked in
// place: target symbols at every heading and lines in every direction, in every pen the overlays
// use, anywhere on the canvas and partly off it.

#include "chart/OutlinePictures.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QRgb kBackground = qRgb(90, 160, 220);

struct Shape {
    QPolygon points;  // empty: a circle
    int radius;
    bool closed;
};

// The AIS triangle every third degree, the ARPA square and diamond, the CPA circle.
std::vector<Shape> TargetShapes()
{
    std::vector<Shape> shapes;
    const auto at = [](double radius, double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return QPoint(int(std::lround(radius * std::cos(radians))), int(std::lround(radius * std::sin(radians))));
    };
    for (int heading = 0; heading < 360; heading += 3)
        shapes.push_back({QPolygon{at(14, heading - 90.0), at(7, heading + 45.0), at(7, heading + 135.0)}, 0, true});
    shapes.push_back({QPolygon{{-4, -4}, {6, -4}, {6, 6}, {-4, 6}}, 0, true});
    shapes.push_back({QPolygon{{-5, 0}, {0, 8}, {5, 0}, {0, -8}, {-5, 0}}, 0, false});
    shapes.push_back({{}, 5, true});
    return shapes;
}

QImage Blank()
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QImage Drawn(const Shape& shape, const QPen& pen, QPoint anchor, bool fromPicture, const QTransform& transform = {})
{
    QImage image = Blank();
    QPainter canvas(&image);
    canvas.setTransform(transform);
    const QPolygon placed = shape.points.translated(anchor);
    if (fromPicture) {
        if (shape.points.isEmpty())
            DrawCircleOutline(canvas, pen, anchor, shape.radius);
        else
            DrawOutline(canvas, pen, placed, shape.closed, anchor);
        EXPECT_EQ(canvas.pen(), pen);
        EXPECT_EQ(canvas.brush().style(), Qt::NoBrush);
        return image;
    }
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    if (shape.points.isEmpty())
        canvas.drawEllipse(anchor, shape.radius, shape.radius);
    else if (shape.closed)
        canvas.drawPolygon(placed);
    else
        canvas.drawPolyline(placed);
    return image;
}

TEST(OutlinePictures, GiveThePixelsOfTheOutlineStrokedInPlace)
{
    const QPoint anchors[] = {{40, 30}, {17, 13}, {3, 50}, {76, -4}};
    for (const int width : {1, 2, 3, 4, 5}) {
        const QPen pen(QColor(0, 0, 255), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        for (const Shape& shape : TargetShapes())
            for (const QPoint& anchor : anchors) {
                const QImage copied = Drawn(shape, pen, anchor, true);
                ASSERT_EQ(copied, Drawn(shape, pen, anchor, false))
                    << "width " << width << " at " << anchor.x() << "," << anchor.y() << " first point "
                    << (shape.points.isEmpty() ? 0 : shape.points.front().x()) << ","
                    << (shape.points.isEmpty() ? 0 : shape.points.front().y());
                if (anchor == anchors[0]) {
                    ASSERT_NE(copied, Blank());
                }
            }
    }
}

// Lines copied from pictures give the pixels of QPainter::drawLine, for target vectors, track
// pieces and heading lines in every direction, on the canvas and partly off it. The many new
// lines of one burst are partly stroked in place, which must look the same.
TEST(OutlinePictures, LinesGiveThePixelsOfTheLineDrawnInPlace)
{
    const QPoint starts[] = {{40, 30}, {5, 55}, {70, 2}};
    for (const int width : {1, 2, 3}) {
        const QPen pen(QColor(0, 0, 255), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        for (int degrees = 0; degrees < 360; degrees += 4)
            for (const double length : {0.0, 3.0, 17.0, 60.0}) {
                const double radians = degrees * std::numbers::pi / 180.0;
                const QPoint reach(int(std::lround(length * std::cos(radians))),
                                   int(std::lround(length * std::sin(radians))));
                for (const QPoint& start : starts) {
                    QImage copied = Blank();
                    QImage drawn = Blank();
                    {
                        QPainter canvas(&copied);
                        canvas.setBrush(Qt::red);
                        DrawLineOutline(canvas, pen, start, start + reach);
                        EXPECT_EQ(canvas.pen(), pen);
                        EXPECT_EQ(canvas.brush(), QBrush(Qt::red));
                        QPainter reference(&drawn);
                        reference.setPen(pen);
                        reference.drawLine(start, start + reach);
                    }
                    ASSERT_EQ(copied, drawn) << "width " << width << " from " << start.x() << "," << start.y()
                                             << " by " << reach.x() << "," << reach.y();
                }
            }
    }
}

// The same shape in another pen colour, and on a canvas that does not draw plainly (turned, or
// in a see-through pen), is drawn as that pen and canvas draw it.
TEST(OutlinePictures, FollowThePenAndTheCanvas)
{
    const Shape triangle = TargetShapes()[10];
    const QPoint anchor(40, 30);
    QPen pen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QImage red = Drawn(triangle, pen, anchor, true);
    pen.setColor(QColor(0, 160, 0));
    const QImage green = Drawn(triangle, pen, anchor, true);
    EXPECT_NE(red, green);
    EXPECT_EQ(green, Drawn(triangle, pen, anchor, false));

    QTransform turned;
    turned.translate(40, 30).rotate(30).translate(-40, -30);
    EXPECT_EQ(Drawn(triangle, pen, anchor, true, turned), Drawn(triangle, pen, anchor, false, turned));
    pen.setColor(QColor(0, 160, 0, 128));
    EXPECT_EQ(Drawn(triangle, pen, anchor, true), Drawn(triangle, pen, anchor, false));
}

}  // namespace
