// The outlines of wide lines against Qt's own stroker: filled, they cover the same pixels as the
// stroke QPainterPathStroker makes with the same pen (flat caps, bevel joins, dashes in units of
// the width), and dashes stay where they are when the line runs far outside the visible part. The
// dashes of a line of a pixel fall alike whatever part of it is visible.

#include "platform/chartengine/WideLineOutline.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace chartengine;

namespace {

constexpr int kSize = 160;
// A visible rectangle so large that no point of the test lines falls outside it, so nothing is
// clipped.
const QRectF kEverywhere(-1e6, -1e6, 2e6, 2e6);

// Fills without antialiasing, so each pixel is black or white and two outlines compare exactly
// pixel by pixel.
QImage Filled(const QPainterPath& path)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillPath(path, Qt::black);
    return image;
}

QPainterPath Outline(const QPolygonF& line, bool closed, double width, const std::vector<double>& dashes,
                     const QRectF& visible)
{
    QPainterPath outline;
    // Winding fill makes the overlapping pieces at joins, turnbacks and repeated points add up to
    // filled area; under odd-even fill their overlaps would cancel and leave holes.
    outline.setFillRule(Qt::WindingFill);
    AddWideLineOutline(outline, line, closed, width, dashes, visible);
    return outline;
}

// Counts the pixels whose colour differs over the whole kSize square; zero means the two pictures
// are identical.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

struct LineCase {
    const char* name;
    QPolygonF line;
    bool closed;
    double width;
    std::vector<double> dashes;  // pixels
};

TEST(WideLineOutline, FillsThePixelsOfQtsStroke)
{
    // Sixty points 2.3 pixels apart that step alternately up and down while drifting down the
    // picture, giving many short segments with sharp turns; the first two are (10, 78.7) and
    // (12.3, 82.1).
    const QPolygonF zigzag = [] {
        QPolygonF points;
        for (int i = 0; i < 60; ++i)
            points << QPointF(10 + i * 2.3, 80 + (i % 2 ? 1.7 : -1.3) + i * 0.4);
        return points;
    }();
    // Ninety points 0.07 radians apart on an ellipse of radii 60 and 50 about (80, 80), about 6.23
    // radians in all, so it stops just short of closing.
    const QPolygonF curve = [] {
        QPolygonF points;
        for (int i = 0; i < 90; ++i)
            points << QPointF(80 + 60 * std::cos(i * 0.07), 80 + 50 * std::sin(i * 0.07));
        return points;
    }();
    const std::vector<LineCase> cases = {
        {"straight", QPolygonF({QPointF(10.3, 20.6), QPointF(150.2, 40.1)}), false, 2, {}},
        {"sharp turns", QPolygonF({QPointF(10, 10), QPointF(150, 20.5), QPointF(12, 30.2), QPointF(140.7, 150)}), false,
         2, {}},
        {"turn back on itself", QPolygonF({QPointF(20, 50.5), QPointF(120, 50.5), QPointF(30, 50.5)}), false, 2, {}},
        {"repeated point", QPolygonF({QPointF(20, 20), QPointF(60, 70), QPointF(60, 70), QPointF(140, 30)}), false, 3,
         {}},
        {"closed ring", QPolygonF({QPointF(20, 20), QPointF(140, 25), QPointF(130, 140), QPointF(30, 120)}), true, 2,
         {}},
        {"zigzag", zigzag, false, 2, {}},
        {"dashed zigzag", zigzag, false, 2, {13.6, 6.8}},
        {"dashed curve", curve, false, 2, {13.6, 6.8}},
        {"dashed closed ring", QPolygonF({QPointF(20, 20), QPointF(140, 25), QPointF(130, 140), QPointF(30, 120)}),
         true, 2, {13.6, 6.8}},
        {"dotted sharp turns", QPolygonF({QPointF(10, 10), QPointF(150, 20.5), QPointF(12, 30.2), QPointF(140.7, 150)}),
         false, 2, {2.3, 4.5}},
    };
    for (const LineCase& c : cases) {
        QPainterPath source;
        source.addPolygon(c.line);
        // Closing the subpath makes Qt stroke the last-to-first segment and join there, matching
        // closed being true.
        if (c.closed)
            source.closeSubpath();
        QPainterPathStroker stroker;
        stroker.setWidth(c.width);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::BevelJoin);
        if (!c.dashes.empty())
            stroker.setDashPattern({c.dashes[0] / c.width, c.dashes[1] / c.width});
        const QImage qt = Filled(stroker.createStroke(source));
        const QImage ours = Filled(Outline(c.line, c.closed, c.width, c.dashes, kEverywhere));
        EXPECT_EQ(DifferingPixels(qt, ours), 0) << c.name;
    }
}

// The dash phase has to be counted along the parts of the line outside the picture too; if it were
// not, the clipped outline's dashes would shift and its pixels would differ from the unclipped
// one.
TEST(WideLineOutline, DashesKeepTheirPlaceWhereTheLineLeavesTheVisiblePart)
{
    // The line starts far above the picture, wanders outside it and then crosses it; only the
    // picture is visible.
    QPolygonF line({QPointF(-900, -700.5), QPointF(-300, -650), QPointF(40, -400.2), QPointF(41.5, -3), QPointF(45, 60),
                    QPointF(150, 110.7), QPointF(900, 300)});
    const std::vector<double> dashes = {13.6, 6.8};
    const QImage whole = Filled(Outline(line, false, 2, dashes, kEverywhere));
    const QImage clipped = Filled(Outline(line, false, 2, dashes, QRectF(0, 0, kSize, kSize)));
    EXPECT_EQ(DifferingPixels(whole, clipped), 0);
    // The dashes are there: about two thirds of the line's pixels are drawn.
    const QImage solid = Filled(Outline(line, false, 2, {}, kEverywhere));
    int dashed = 0, full = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            dashed += whole.pixel(x, y) != qRgb(255, 255, 255);
            full += solid.pixel(x, y) != qRgb(255, 255, 255);
        }
    // Dashes of 13.6 on and 6.8 off cover two thirds of the length; the bounds of a half and five
    // sixths leave room for pixels lost or gained at dash ends and at the picture's edges.
    EXPECT_GT(dashed, full / 2);
    EXPECT_LT(dashed, full * 5 / 6);
}

// The dashes of the line for the visible rectangle, drawn with a solid pen of a pixel.
QImage DrawnDashes(const QPolygonF& line, const std::vector<double>& dashes, const QRectF& visible)
{
    std::vector<QPolygonF> pieces;
    AddLineDashes(pieces, line, false, dashes, visible);
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black, 1);
    // A cosmetic pen stays one device pixel wide whatever the painter's transform is.
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QPolygonF& piece : pieces)
        painter.drawPolyline(piece);
    return image;
}

TEST(WideLineOutline, DashesOfAPixelFallAlikeWhateverPartIsVisible)
{
    const QPolygonF line({QPointF(-900, -700.5), QPointF(-300, -650), QPointF(40, -400.2), QPointF(41.5, -3),
                          QPointF(45, 60), QPointF(150, 110.7), QPointF(900, 300)});
    const std::vector<double> dashes = {13.6, 6.8};
    const QImage whole = DrawnDashes(line, dashes, kEverywhere);
    // Only pixels inside each visible rectangle are compared, since the dashes made for a part
    // need not reach beyond it.
    for (const QRect& visible : {QRect(0, 0, kSize, kSize), QRect(0, 80, kSize, 80), QRect(30, 40, 40, 40)}) {
        const QImage part = DrawnDashes(line, dashes, visible);
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            for (int x = visible.left(); x <= visible.right(); ++x)
                ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
    }
    std::vector<QPolygonF> pieces;
    AddLineDashes(pieces, line, false, dashes, kEverywhere);
    double drawn = 0, length = 0;
    for (const QPolygonF& piece : pieces)
        for (int i = 1; i < piece.size(); ++i)
            drawn += QLineF(piece[i - 1], piece[i]).length();
    for (int i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    // The pattern keeps 13.6 / (13.6 + 6.8) = 2/3 of the line's length drawn, whatever the length
    // of the line.
    EXPECT_NEAR(drawn / length, 2.0 / 3.0, 0.01);
}

}  // namespace
