// The overlay primitives on real pixels: lines, label boxes, symbols of the real symbol strip,
// depth marks with their labelling rule, and zones and fields of a real main view.

#include "ChartWindowFixture.h"

#include "CheckoutPaths.h"
#include "PixelCount.h"

#include "chart/ChartWindow.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayFont.h"
#include "chart/OverlayPrimitives.h"
#include "frame/PixelGeometry.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {

// Any pixel that still equals this value is counted as canvas that no drawing reached, in every
// count below.
const QRgb kBackground = qRgb(90, 160, 220);  // no user colour, no strip colour

void SetDayColours()
{
    // Each entry is read with red in the low byte. So 0xFF0000 at index 2 paints qRgb(0, 0, 255),
    // 0x00F0FF at index 4 is the yellow of the label tests, and 0x00C000 at index 3 is the green
    // of the depth mark.
    UserColourTable = {0, 0x0000FF, 0xFF0000, 0x00C000, 0x00F0FF, 0xFF00FF, 0x000000, 0x00B0FF};
}

// Every test gets a new window and a 200 x 120 canvas. The shared tables, the colours and the
// setup parameters are set again each time, so no test sees another's Resolution or DepthFactor.
class OverlayPrimitives : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitSharedTables();
        SetDayColours();
        SetupParameters = {};
        // A factor of 1 shows depths as given. The depth mark cases below show that the written
        // value is the depth times this factor.
        SetupParameters.DepthFactor = 1.0f;
        image.fill(kBackground);
    }

    ChartWindow window;
    QImage image{200, 120, QImage::Format_RGB32};
};

// Each case draws in colour 2, which is blue, and checks the painted line. If the ends are
// distinct, both ends and the midpoint must be blue. If the ends coincide, nothing may be drawn,
// even at width 3. The case starting at x = -100 has its first end off the canvas.
TEST_F(OverlayPrimitives, LineSegmentRunsBetweenItsEndsUnlessTheyCoincide)
{
    struct Case {
        int32_t x1, y1, x2, y2, width;
    };
    const Case cases[] = {
        {10, 10, 10, 10, 1}, {10, 10, 10, 10, 3}, {10, 10, 60, 10, 1},
        {20, 90, 20, 30, 2}, {5, 5, 150, 100, 1}, {-100, 60, 120, 60, 1},
    };
    const QRgb blue = qRgb(0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        image.fill(kBackground);
        {
            QPainter canvas(&image);
            DrawLineSegment(window, canvas, UserColourTable[2], c.x1, c.y1, c.x2, c.y2, c.width);
        }
        if (c.x1 == c.x2 && c.y1 == c.y2) {
            EXPECT_EQ(CountOf(image, image.rect(), kBackground), image.width() * image.height());
            continue;
        }
        // Only the case starting at -100 has its first end off the canvas, so that end is checked
        // only when it lies on the image.
        if (image.rect().contains(c.x1, c.y1)) {
            EXPECT_EQ(image.pixel(c.x1, c.y1), blue);
        }
        EXPECT_EQ(image.pixel(c.x2, c.y2), blue);
        // The midpoint uses integer halves, for example (5 + 150) / 2 = 77 and (5 + 100) / 2 = 52
        // for the diagonal case.
        EXPECT_EQ(image.pixel((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), blue);
    }
}

// The box is laid out as an outline column at x, a one-pixel yellow margin, the text, and a
// closing outline at x + width + 3. The height is the label font's line height. The returned width
// is the text's advance in that font, whatever font the painter holds.
TEST_F(OverlayPrimitives, LabelBoxIsMeasuredInTheLabelFontAndFilled)
{
    const std::string text = "WP 12 Cape Henry";
    for (const int16_t textSize : {int16_t(1), int16_t(8)}) {
        SCOPED_TRACE(textSize);
        // The setup Resolution is set to the same size that is measured below, so the font the box
        // draws in and the font measured here agree.
        SetupParameters.Resolution = textSize;
        image.fill(kBackground);
        const QFont labelFont = ChartOverlayFont(textSize);
        int32_t width = 0;
        {
            QPainter canvas(&image);
            canvas.setFont(QFont(labelFont.family(), 40));  // a font in force far from the label's
            width = DrawLabelBox(window, canvas, 20, text, UserColour(4), 30).textWidth;
        }
        const QFontMetrics metrics(labelFont, &image);
        EXPECT_EQ(width, metrics.horizontalAdvance(QString::fromStdString(text)));
        // The whole box, outlines included, must fit inside the 200-pixel canvas before its right
        // edge is probed.
        ASSERT_LT(20 + width + 10, image.width());

        // The box's top row is y = 30, so this is the middle row of a box that is metrics.height()
        // tall.
        const int middle = 30 + metrics.height() / 2;
        const QRgb yellow = UserColour(4).rgb();
        EXPECT_EQ(image.pixel(20, middle), WindowTextColour().rgb());  // the outline
        EXPECT_EQ(image.pixel(21, middle), yellow);                     // the margin before the text
        EXPECT_EQ(image.pixel(20 + width + 3, middle), WindowTextColour().rgb());
        EXPECT_EQ(image.pixel(20 + width + 4, middle), kBackground);
        EXPECT_EQ(image.pixel(20, 30 + metrics.height()), kBackground);  // below the box
        // The interior starts one pixel inside the left and top outlines and stays clear of the
        // right and bottom ones. It covers both margins and the text.
        const QRect inside(21, 31, width + 2, metrics.height() - 3);
        const int area = inside.width() * inside.height();
        // No background pixel inside means the fill covers the whole interior.
        EXPECT_EQ(CountOf(image, inside, kBackground), 0);
        // More than ten pixels that are not yellow can only be the text's glyphs.
        EXPECT_GT(area - CountOf(image, inside, yellow), 10);  // the text
    }
}

// A label box copied from its picture's opaque pixels gives the pixels of the picture drawn by
// the painter (as on a clipped canvas), anywhere, partly off the canvas too.
TEST_F(OverlayPrimitives, LabelBoxIsCopiedAsThePainterDrawsIt)
{
    SetupParameters.Resolution = 8;
    // The places push the box past each edge: -15 on the left, 170 on the right, -6 at the top and
    // 112 at the bottom of a 120-row canvas.
    const QPoint places[] = {{20, 30}, {-15, 40}, {170, 10}, {60, -6}, {100, 112}};
    for (const QPoint& place : places) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        // The lambda draws on a freshly filled canvas, once without a clip and once with a clip
        // equal to the canvas. It returns a copy because the next call refills the same image.
        const auto drawn = [&](bool clipped) {
            image.fill(kBackground);
            QPainter canvas(&image);
            if (clipped)
                canvas.setClipRect(image.rect());
            DrawLabelBox(window, canvas, place.x(), "ECHO 1234", UserColour(4), place.y());
            // The painter is ended before the copy, so the copy holds the finished drawing.
            canvas.end();
            return image.copy();
        };
        const QImage copied = drawn(false);
        // Something must show in every place, even when most of the box is off the canvas.
        EXPECT_NE(CountOf(copied, copied.rect(), kBackground), copied.width() * copied.height());
        EXPECT_EQ(copied, drawn(true));
    }
}

// Pixels of the area clearly more blue than red, or clearly more red than blue.
int TintedPixels(const QImage& image, const QRect& area, bool blue)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The margin of 40 keeps greys, white and antialiased edge pixels out of both counts.
            // For example, qRgb(0, 0, 255) counts as blue, while qRgb(200, 180, 170) counts as
            // neither.
            count += blue ? qBlue(pixel) > qRed(pixel) + 40 : qRed(pixel) > qBlue(pixel) + 40;
        }
    return count;
}

// Label boxes and texts are drawn from pictures kept between frames: a change of the colour
// table (day to night) shows in the next one drawn, the same text in the same place.
TEST_F(OverlayPrimitives, LabelsAndTextsTakeTheColoursInForceAfterAColourTableChange)
{
    const std::string text = "VESSEL 12";
    // Colour index 3 is the plain text's colour.
    constexpr int32_t textColour = 3;
    SetupParameters.Resolution = 8;
    const QColor white(Qt::white);
    // The text in blue by day, in red after the change; the box white.
    const auto draw = [&](bool label, uint32_t ink) {
        // The ink goes into entry 6 as well as the text's entry 3, so the label box and the plain
        // text draw with the same ink.
        UserColourTable[6] = ink;
        UserColourTable[textColour] = ink;
        // A white canvas has no tint either way, so only the drawn ink is counted.
        image.fill(white);
        QPainter canvas(&image);
        canvas.setFont(ChartOverlayFont(SetupParameters.Resolution));
        if (!label) {
            DrawOverlayText(window, canvas, text, textColour, 20, 30);
            // For plain text the whole canvas is checked. For a label only the box interior is
            // checked, laid out as in the measuring test.
            return image.rect();
        }
        const LabelBoxSize box = DrawLabelBox(window, canvas, 20, text, white, 30);
        return QRect(21, 31, box.textWidth + 2, box.height - 3);
    };
    for (const bool label : {true, false}) {
        SCOPED_TRACE(label ? "label box" : "text");
        // In this table's byte order 0xFF0000 paints blue and 0x0000FF paints red.
        const QRect day = draw(label, 0xFF0000);
        EXPECT_GT(TintedPixels(image, day, true), 10);
        EXPECT_EQ(TintedPixels(image, day, false), 0);
        const QRect night = draw(label, 0x0000FF);
        // The same rectangle means the box is the same size after the change, so only the colour
        // differs.
        EXPECT_EQ(night, day);
        // No blue may be left, so the picture drawn by day must not be shown again after the
        // change.
        EXPECT_EQ(TintedPixels(image, night, true), 0);
        EXPECT_GT(TintedPixels(image, night, false), 10);
    }
}

TEST_F(OverlayPrimitives, MaskedIconKeepsTheBackgroundAroundTheSymbolsColours)
{
    // symbols.bmp is read from the source tree's data folder.
    const std::filesystem::path strip = checkout::SourceDir() / "data" / "symbols.bmp";
    ASSERT_TRUE(window.SymbolStrip.load(QString::fromStdString(strip.string())));
    // The strip is converted to RGB32 so that its pixels compare directly with the canvas.
    const QImage original = window.SymbolStrip.convertToFormat(QImage::Format_RGB32);
    struct Case {
        int32_t icon, row;
    };
    // The strip is a grid of 16 x 16 cells at a 17-pixel pitch. Row 0 is the mask, where white
    // means clear, and the row argument picks the colours drawn.
    for (const Case c : {Case{0, 1}, Case{1, 3}, Case{7, 2}, Case{29, 6}, Case{50, 6}}) {  // 50: the selection mark
        SCOPED_TRACE(testing::Message() << "icon " << c.icon << " row " << c.row);
        image.fill(kBackground);
        QPainter canvas(&image);
        // The cell is centred on (60, 40), so its top-left corner lands at (52, 32).
        DrawMaskedIcon(window, canvas, c.icon, c.row, 60, 40);
        // The call must leave the painter's composition mode at SourceOver.
        EXPECT_EQ(canvas.compositionMode(), QPainter::CompositionMode_SourceOver);
        canvas.end();
        int symbolPixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The mask is taken from row 0 at the icon's column.
                const bool clear = original.pixel(c.icon * 17 + x, y) == qRgb(255, 255, 255);
                symbolPixels += !clear;
                // A clear mask pixel must keep the background. Any other pixel takes the colour
                // from the chosen row at the same place.
                const QRgb expected = clear ? kBackground : original.pixel(c.icon * 17 + x, c.row * 17 + y);
                // ASSERT stops the case at the first wrong pixel instead of reporting up to 256
                // failures.
                ASSERT_EQ(image.pixel(52 + x, 32 + y), expected) << x << "," << y;
            }
        EXPECT_GT(symbolPixels, 0);
        // Around the cell the canvas is untouched.
        EXPECT_EQ(CountOf(image, image.rect(), kBackground), image.width() * image.height() - symbolPixels);
    }

    image.fill(kBackground);
    QPainter canvas(&image);
    DrawMaskedIcon(window, canvas, 51, 1, 60, 40);  // past the strip's last cell
    DrawMaskedIcon(window, canvas, 0, 7, 60, 40);   // past its last row
    canvas.end();
    // Neither out-of-range call may touch the canvas.
    EXPECT_EQ(CountOf(image, image.rect(), kBackground), image.width() * image.height());
}

TEST_F(OverlayPrimitives, DepthMarkIsASquareInThePenInForce)
{
    // The last label is at this very point, so no label is written and only the square shows.
    window.lastDepthLabel = ScreenPoint{50, 50};  // no label
    QPainter canvas(&image);
    canvas.setPen(QPen(UserColour(3), 1));
    DrawDepthMark(window, canvas, 12.0f, 50, 50);
    canvas.end();
    const QRgb green = UserColour(3).rgb();
    // QPainter draws drawRect(x - 2, y - 2, 3, 3) with a one-pixel pen as a 4 x 4 outline, columns
    // 48 to 51. That is 16 pixels less the 4 inside, so 12.
    EXPECT_EQ(CountOf(image, QRect(48, 48, 4, 4), green), 12);  // the outline of 4 x 4
    EXPECT_EQ(CountOf(image, image.rect(), kBackground), image.width() * image.height() - 12);
}

TEST_F(OverlayPrimitives, DepthMarkWritesItsValueAwayFromTheLastLabelledOne)
{
    struct Case {
        float factor;
        float depth;
        int32_t x, y;
        std::optional<ScreenPoint> last;
        const char* label;  // null: none
    };
    const std::optional<ScreenPoint> none;
    const std::optional<ScreenPoint> near = ScreenPoint{40, 30};
    // The written value is depth times factor. At 10 and above it is written whole (12.4 gives 12,
    // 5 x 3.2808 gives 16); below 10 it has one decimal (9.96 gives 10.0). 0.2 x 0.5468 gives 0.1
    // and is written, while 0.15 x 0.5468 and 1.0 x 0.1 give no label.
    const Case cases[] = {
        {1.0f, 12.4f, 40, 30, none, " 12"},
        {1.0f, 9.96f, 40, 30, none, " 10.0"},
        {3.2808f, 1.0f, 40, 30, none, " 3.3"},
        {3.2808f, 5.0f, 40, 30, none, " 16"},
        {0.5468f, 0.2f, 40, 30, none, " 0.1"},
        {0.5468f, 0.15f, 40, 30, none, nullptr},
        {1.0f, 0.1f, 40, 30, none, nullptr},
        {1.0f, 0.0f, 40, 30, none, nullptr},
        {1.0f, 12.4f, 90, 30, near, nullptr},
        {1.0f, 12.4f, 91, 30, near, " 12"},
        {1.0f, 12.4f, 40, 80, near, nullptr},
        {1.0f, 12.4f, 40, 81, near, " 12"},
        {1.0f, 12.4f, 90, 80, near, nullptr},
        {1.0f, 12.4f, -11, 30, near, " 12"},
    };
    const QFont font = ChartOverlayFont(5);
    const QPen pen(UserColour(1), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " x " << c.factor << " at " << c.x << "," << c.y);
        SetupParameters.DepthFactor = c.factor;
        window.lastDepthLabel = c.last;
        image.fill(kBackground);
        {
            QPainter canvas(&image);
            canvas.setFont(font);
            canvas.setPen(pen);
            DrawDepthMark(window, canvas, c.depth, c.x, c.y);
        }
        // The expected picture is drawn by hand: the square in the pen in force, then the label in
        // the window text colour. The label's top sits at the mark's centre row, because its
        // baseline is y plus the ascent.
        QImage expected(image.size(), image.format());
        expected.fill(kBackground);
        {
            QPainter canvas(&expected);
            canvas.setPen(pen);
            canvas.drawRect(QRect(c.x - 2, c.y - 2, 3, 3));
            if (c.label) {
                canvas.setFont(font);
                canvas.setPen(WindowTextColour());
                canvas.drawText(c.x, c.y + QFontMetrics(font, &expected).ascent(), QString::fromLatin1(c.label));
            }
        }
        EXPECT_TRUE(image == expected) << (c.label ? c.label : "no label");
        // After a label, the remembered point moves to this mark. Without one it stays as it was,
        // empty included.
        const std::optional<ScreenPoint> last = c.label ? std::optional<ScreenPoint>(ScreenPoint{c.x, c.y}) : c.last;
        ASSERT_EQ(window.lastDepthLabel.has_value(), last.has_value());
        if (last) {
            EXPECT_EQ(window.lastDepthLabel->x, last->x);
            EXPECT_EQ(window.lastDepthLabel->y, last->y);
        }
    }
}

// Zones and fields through the main view over the approach chart, 600 x 400 pixels.
class UserLineSegment : public charttest::ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        SetDayColours();
        window.chartRect = {0, 0, 600, 400};
        // SetScale and the conversions below return 1 on success.
        ASSERT_EQ(MainMapView->SetScale(22000), 1);
        MainMapView->SetCentre(charttest::kInApproachCell);
        image.fill(kBackground);
    }

    // At and PixelOf convert between screen and chart through the main view. The tests compare
    // against PixelOf(At(...)) rather than the typed pixel, so rounding in the round trip cannot
    // fail them.
    cmgbase::GeoPoint At(int32_t x, int32_t y)
    {
        cmgbase::GeoPoint position{};
        EXPECT_EQ(MainMapView->ScreenToGeo(window.chartRect, {x, y}, position), 1);
        return position;
    }
    ScreenPoint PixelOf(const cmgbase::GeoPoint& position)
    {
        ScreenPoint pixel{};
        EXPECT_EQ(MainMapView->GeoToScreen(window.chartRect, position, pixel), 1);
        return pixel;
    }
    // The segment is drawn in colour 2, which is blue, at the kind given. The painter's brush must
    // be NoBrush afterwards, so that a hatch brush cannot reach later drawing.
    void Draw(const cmgbase::GeoPoint& a, int32_t kind, const cmgbase::GeoPoint& b)
    {
        QPainter canvas(&image);
        DrawUserLineSegment(window, canvas, a, 2, kind, b);
        EXPECT_EQ(canvas.brush().style(), Qt::NoBrush);
    }
    int Drawn(const QRect& area) const { return CountOf(image, area, kBlue); }

    const QRgb kBlue = qRgb(0, 0, 255);
    QImage image{600, 400, QImage::Format_RGB32};
};

TEST_F(UserLineSegment, ZoneIsAHatchedCircleThroughTheSecondPoint)
{
    // The edge lies 40 right and 30 up from the centre, a 3-4-5 triangle, so the radius is 50.
    const cmgbase::GeoPoint centre = At(300, 200), edge = At(340, 170);
    const ScreenPoint c = PixelOf(centre);
    const ScreenPoint e = PixelOf(edge);
    const int radius = int(std::hypot(e.x - c.x, e.y - c.y));
    ASSERT_NEAR(radius, 50, 1);

    Draw(centre, 6, edge);
    EXPECT_EQ(image.pixel(c.x + radius, c.y), kBlue);
    EXPECT_EQ(image.pixel(c.x, c.y - radius), kBlue);
    // Three pixels beyond the circle on the left must still be chart.
    EXPECT_EQ(image.pixel(c.x - radius - 3, c.y), kBackground);
    // This 20 x 20 square lies at most about 42 pixels from the centre, well inside the circle.
    const QRect inside(c.x + 10, c.y + 10, 20, 20);
    const int single = Drawn(inside);
    EXPECT_GT(single, 0);                                       // hatched,
    EXPECT_GT(CountOf(image, inside, kBackground), single);    // the chart showing through
    // The circle's top is near row 150, so the top 100 rows stay untouched.
    EXPECT_EQ(CountOf(image, QRect(0, 0, 600, 100), kBackground), 600 * 100);

    image.fill(kBackground);
    // Kind 9 hatches in two directions, so it paints clearly more of the same square than kind 6.
    Draw(centre, 9, edge);
    EXPECT_EQ(image.pixel(c.x + radius, c.y), kBlue);
    EXPECT_GT(Drawn(inside), single * 3 / 2);  // hatched both ways

    image.fill(kBackground);
    // A second point at the centre gives a radius of 0, and nothing is drawn.
    Draw(centre, 6, At(c.x, c.y));
    EXPECT_EQ(CountOf(image, image.rect(), kBackground), 600 * 400);
}

TEST_F(UserLineSegment, FieldOnANorthUpChartIsHeldToJustOutsideThePaintBox)
{
    const ScreenPoint a = PixelOf(At(100, 100)), b = PixelOf(At(250, 180));
    // Kind 7 is a field. Its outline joins the two points' rows and columns.
    Draw(At(100, 100), 7, At(250, 180));
    for (const QPoint corner : {QPoint(a.x, a.y), QPoint(b.x, a.y), QPoint(b.x, b.y), QPoint(a.x, b.y)})
        EXPECT_EQ(image.pixel(corner), kBlue) << corner.x() << "," << corner.y();
    EXPECT_EQ(image.pixel(b.x + 1, (a.y + b.y) / 2), kBackground);
    // The row just above the top edge is checked, starting 2 pixels in to step past the handle
    // square.
    EXPECT_EQ(Drawn(QRect(a.x + 2, a.y - 1, b.x - a.x, 1)), 0);  // nothing above the top edge
    EXPECT_EQ(image.pixel(a.x - 2, a.y - 2), kBlue);             // but the handle square
    // fieldCorners holds five points that close the outline: [0] is the first point, [2] the
    // second, and [4] repeats [0].
    EXPECT_EQ(window.fieldCorners[0].x, a.x);
    EXPECT_EQ(window.fieldCorners[2].y, b.y);
    EXPECT_EQ(window.fieldCorners[4].x, window.fieldCorners[0].x);

    // Reaching past the top-left corner: the edges there lie at -1, off the picture, while the
    // right and bottom edges are drawn whole.
    image.fill(kBackground);
    Draw(At(-4000, -3000), 7, At(150, 120));
    const ScreenPoint far = PixelOf(At(150, 120));
    // The right edge's column is blue from row 0 down to the far corner, far.y + 1 pixels, and the
    // bottom row likewise.
    EXPECT_EQ(Drawn(QRect(far.x, 0, 1, far.y + 1)), far.y + 1);
    EXPECT_EQ(Drawn(QRect(0, far.y, far.x + 1, 1)), far.x + 1);
    // Row 0 and column 0 are mostly clear, because the held edges there lie just off the picture.
    EXPECT_LT(Drawn(QRect(0, 0, far.x - 1, 1)), far.x / 2);
    EXPECT_LT(Drawn(QRect(0, 0, 1, far.y - 1)), far.y / 2);

    // Wholly outside: nothing, the corner list still that field's.
    image.fill(kBackground);
    Draw(At(-300, -200), 7, At(-50, -20));
    EXPECT_EQ(CountOf(image, image.rect(), kBackground), 600 * 400);
    // Even when nothing is drawn, the corners are those of this field.
    EXPECT_EQ(window.fieldCorners[2].x, PixelOf(At(-50, -20)).x);
}

TEST_F(UserLineSegment, FieldOnATurnedChartIsThePolygonOfItsCorners)
{
    // The display mode at index 1 is selected first, and only then is the rotation set.
    window.controls.DispMode->setCurrentIndex(1);
    ASSERT_EQ(MainMapView->SetRotation(30.0), 1);
    const cmgbase::GeoPoint pointA = At(250, 150), pointB = At(380, 260);
    const ScreenPoint a = PixelOf(pointA), b = PixelOf(pointB);
    Draw(pointA, 7, pointB);

    const std::array<ScreenPoint, 5>& corners = window.fieldCorners;
    EXPECT_EQ(corners[0].x, a.x);
    EXPECT_EQ(corners[0].y, a.y);
    EXPECT_EQ(corners[2].x, b.x);
    EXPECT_EQ(corners[2].y, b.y);
    EXPECT_EQ(corners[4].x, a.x);
    EXPECT_EQ(corners[4].y, a.y);
    // The chart's meridians and parallels are turned by 30 degrees: the sides are too, and stay
    // square to each other.
    const double ux = corners[1].x - a.x, uy = corners[1].y - a.y;
    const double vx = corners[3].x - a.x, vy = corners[3].y - a.y;
    // The first side, from corner 0 to corner 1, makes 30 degrees with the x axis, within a
    // degree. The absolute value is taken because screen y runs downwards.
    EXPECT_NEAR(std::abs(std::atan2(uy, ux)) * 180.0 / M_PI, 30.0, 1.0);
    // The cosine of the angle between the two sides from corner 0 is near 0, so the sides are at a
    // right angle.
    EXPECT_NEAR((ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy)), 0.0, 0.02);

    // Each side drawn: along it the outline within a pixel, 3 px outwards the chart.
    const double middleX = (a.x + b.x) / 2.0, middleY = (a.y + b.y) / 2.0;
    // Nine points at tenths along each side are checked. A 3 x 3 square around each must hold
    // blue, and the pixel 3 pixels further from the box's middle must be chart.
    for (size_t i = 0; i < 4; ++i)
        for (int step = 1; step < 10; ++step) {
            const double t = step / 10.0;
            const double x = corners[i].x + t * (corners[i + 1].x - corners[i].x);
            const double y = corners[i].y + t * (corners[i + 1].y - corners[i].y);
            // This distance from the middle scales the outward step to exactly 3 pixels.
            const double out = std::hypot(x - middleX, y - middleY);
            EXPECT_GT(Drawn(QRect(int(std::lround(x)) - 1, int(std::lround(y)) - 1, 3, 3)), 0) << i << " " << t;
            EXPECT_EQ(image.pixel(int(std::lround(x + 3 * (x - middleX) / out)),
                                  int(std::lround(y + 3 * (y - middleY) / out))),
                      kBackground)
                << i << " " << t;
        }
    // The north-up rectangle's corner lies outside the turned one, and the mouse input's hit test
    // finds the middle inside.
    EXPECT_EQ(PointInPolygon(5, corners.data(), b.x, a.y) % 2, 0);
    EXPECT_EQ(image.pixel(b.x, a.y), kBackground);
    // PointInPolygon returns a crossing count, so an odd count means inside.
    EXPECT_EQ(PointInPolygon(5, corners.data(), (a.x + b.x) / 2, (a.y + b.y) / 2) % 2, 1);
}

}  // namespace
