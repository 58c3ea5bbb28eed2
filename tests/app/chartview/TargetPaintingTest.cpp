// The targets of the dynamic overlay, painted by PaintTargets into the real main window's
// ChartWorkBitmap over a main view with the chart engine's projection at 1:20000, from records
// of the real target table.

#include "SetupTestSupport.h"

#include "app/chartview/ShapeList.h"
#include "app/chartview/TargetPainting.h"
#include "app/start/Startup.h"
#include "app/window/ChartCursor.h"
#include "app/window/OwnShipPositions.h"
#include "app/window/TForm1.h"
#include "app/window/TargetTrackPictures.h"
#include "app/window/TickState.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "frame/PaintBounds.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "sensors/TargetTable.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The chart centre and the own ship's reference position of every test; targets are placed by
// course and distance from it.
const cmgbase::GeoPoint Centre{cmgbase::deg2nrm(-76.45), cmgbase::deg2nrm(38.97)};
// Metres to nautical miles (1 m is 1/1852 nm, about 0.00054), used to turn AIS hull dimensions
// into distances for Ahead: 150 m gives 0.081 nm.
constexpr double MetresToMiles = 0.00054;

// Course in degrees and distance in nautical miles, as the cases use it: Ahead(Centre, 90.0, 0.1)
// is 0.1 nm east of the centre.
cmgbase::GeoPoint Ahead(const cmgbase::GeoPoint& from, double course, double miles)
{
    return MoveAlong(from, course, miles);
}

// The pixel radius px from centre at degrees clockwise from the screen's x axis.
QPoint AtAngle(QPoint centre, double radius, double degrees)
{
    // Screen y grows downwards, so a positive angle turns towards the bottom and -90 points
    // straight up: AtAngle(c, 14, -90) is c + (0, -14).
    const double radians = degrees * std::numbers::pi / 180.0;
    return centre + QPoint(int(std::lround(radius * std::cos(radians))), int(std::lround(radius * std::sin(radians))));
}

// Each test builds its own main view and window instead of starting the program, so the
// projection, scale and chart rectangle are fixed and positions can be traced to pixels.
class TargetPaintingTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The start-up file is written before StartupInit is called.
        writeFile("Startup.ini", "[Programs]\nThreeDGenerator=\n");
        StartupInit();  // day colours, the screen size, every target free
        // Read only after StartupInit, so these are the colours it has just set rather than
        // whatever an earlier test left.
        black = UserColour(6);
        red = UserColour(1);
        ResetTickState();
        ResetChartCursor();
        // Far outside the 400 x 300 chart, so no target counts as under the cursor unless a test
        // moves the cursor onto it.
        CursorPixel = {-1000, -1000};
        OverlayDirtyRect = {};
        TargetTrackPictures = {};

        // The viewport shares the projection with the view; GetBlock must fill the view's
        // projection block before the centre and scale can be set.
        view.projection = std::make_shared<chartengine::GeoProjection>();
        view.viewport = std::make_unique<chartengine::MapViewport>(view.projection);
        ASSERT_EQ(view.projection->GetBlock(&view.projectionBlock), chartengine::kOk);
        ASSERT_EQ(view.SetCentre(Centre), 1);
        ASSERT_EQ(view.SetScale(20000), 1);
        // The painting code reaches the main view through this global, so it must point at the
        // test's view before anything is painted.
        MainMapView = &view;
        form = std::make_unique<TForm1>();
        // Matches the 400 x 300 bitmap clear() makes, so screen points and bitmap pixels coincide.
        form->chartRect = {0, 0, 400, 300};
        // The hull test lowers this to 9 to see hulls; at 10 and above they are not drawn.
        form->chartLevel = 12;
        // Measured rather than assumed: the pixel rows of the centre and of a point one mile
        // north, whose row is smaller on an unturned chart, so the difference is positive.
        PixelsPerMile = float(pixelOf(Centre).y() - pixelOf(Ahead(Centre, 0.0, 1.0)).y());
        // Needs the window, because it replaces the window's work bitmap.
        clear();

        // Targets' CPA and TCPA are worked out against this own ship, so its position must be
        // known and set to the centre.
        OwnShip.positionKnown = true;
        OwnShip.referencePosition = Centre;
        SetupParameters.CpaDistance = 5;  // 0.5 nautical miles
        SetupParameters.CpaTime = 30;
        SetupParameters.BoatVector = 1;   // 0.1 nautical miles
    }
    void TearDown() override
    {
        // Gives the target table back as StartupInit left it, with every record free.
        MarkAllTargetsFree();
        TargetTrackPictures = {};
        OverlayDirtyRect = {};
        ResetTickState();
        ResetChartCursor();
        MainMapView = nullptr;  // the test's own view: the window's end must not delete it
        form.reset();
        SetupTest::TearDown();
    }

    QPoint pixelOf(const cmgbase::GeoPoint& position) const
    {
        ScreenPoint pixel{};
        // A position the view cannot project fails the test here instead of returning an unset
        // pixel.
        EXPECT_TRUE(view.GeoToScreen(form->chartRect, position, pixel));
        return {pixel.x, pixel.y};
    }

    void clear()
    {
        // A fresh white image for each case: 400 x 300 = 120000 white pixels means nothing was
        // drawn.
        form->ChartWorkBitmap = QImage(400, 300, QImage::Format_RGB32);
        form->ChartWorkBitmap.fill(Qt::white);
    }

    // A record of the table as an update leaves it: tracked, allocated colour and track mode.
    TargetRecord& target(int32_t index, uint8_t kind, const cmgbase::GeoPoint& position, float course = 0.0f,
                         float speed = 0.0f)
    {
        TargetRecord& t = TargetTable[size_t(index)];
        // Cleared first so no field from an earlier case or test survives; the id of index 7 is
        // 211000007, which the label test expects as the fallback text.
        t = TargetRecord{};
        t.id = 211000000 + index;
        t.kind = kind;
        t.status = 'T';
        t.colour = 3;
        // AIS records (kind 4) start with track mode 0, all other kinds with 1.
        t.trackMode = kind == 4 ? 0 : 1;
        t.positionX = position.x;
        t.positionY = position.y;
        t.course = course;
        t.speed = speed;
        t.dynamic.trueHeading = 511;  // none
        // A rate of turn of -128 carries no turn flag, as the heading-line cases show.
        t.dynamic.rateOfTurn = -128;
        return t;
    }

    void paint(int32_t index)
    {
        QPainter canvas(&form->ChartWorkBitmap);
        // PaintTargets only collects shapes in the list; nothing reaches the bitmap until Paint,
        // and the painter ends when the function returns.
        ShapeList shapes(canvas);
        PaintTargets(*form, shapes, {index});
        shapes.Paint();
    }

    QPoint shown(int32_t index) const
    {
        // The screen point PaintTargets writes into the record, so it is only valid after a paint.
        return {TargetTable[size_t(index)].screenX, TargetTable[size_t(index)].screenY};
    }
    QColor at(QPoint pixel) const { return form->ChartWorkBitmap.pixelColor(pixel); }
    // Looks at the 3 x 3 block around the pixel, allowing one pixel of rounding between the
    // projection and the drawn shape.
    bool near(QPoint pixel, const QColor& colour) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (at(pixel + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    }
    int count(const QRect& area, const QColor& colour) const
    {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += at({x, y}) == colour;
        return found;
    }

    // Text is smoothed: its pixels are dark rather than black.
    int darkPixels(const QRect& area) const
    {
        // A lightness below 100 of 255 counts the dark core of smoothed glyphs and ignores their
        // pale edges.
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += at({x, y}).lightness() < 100;
        return found;
    }

    MapView view;
    std::unique_ptr<TForm1> form;
    // The start-up's day colours.
    const QColor white{Qt::white};
    QColor black;
    QColor red;
};

TEST_F(TargetPaintingTest, TheAisTriangleTurnsWithItsHeadingOnTheTurnedChart)
{
    struct Case {
        const char* what;
        uint16_t aisHeading;
        float course;
        float rotation;
        double screenAngle;  // of the tip, clockwise from the screen's x axis
    };
    const Case cases[]{
        {"north", 0, 0.0f, 0.0f, -90.0},
        {"south-west", 225, 0.0f, 0.0f, 135.0},
        {"the course without an AIS heading", 511, 90.0f, 0.0f, 0.0},
        {"east on a chart with east up", 90, 0.0f, 90.0f, -90.0},
    };
    for (const Case& c : cases) {
        view.SetRotation(c.rotation);
        form->viewRotation = c.rotation;
        clear();
        // The target is 0.05 nm north of the centre, and the first check confirms it is drawn at
        // that projected pixel.
        TargetRecord& t = target(0, 4, Ahead(Centre, 0.0, 0.05), c.course);
        t.dynamic.trueHeading = c.aisHeading;
        paint(0);
        EXPECT_EQ(shown(0), pixelOf(Ahead(Centre, 0.0, 0.05))) << c.what;
        // 14 px out along the expected direction lies inside the red tip; 10 px the opposite way
        // lies behind the triangle and must stay white.
        EXPECT_EQ(at(AtAngle(shown(0), 14, c.screenAngle)), red) << c.what;
        EXPECT_EQ(at(AtAngle(shown(0), 10, c.screenAngle + 180)), white) << c.what;
    }
}

TEST_F(TargetPaintingTest, AnAisTargetNotTrackedIsStruckThrough)
{
    for (const char status : {'T', 'L', 'Q'}) {
        clear();
        // Only status 'T' counts as tracked; 'L' and 'Q' get the black diagonal stroke through the
        // symbol, tested at two points on it.
        target(0, 4, Centre).status = status;
        paint(0);
        EXPECT_EQ(at(shown(0) + QPoint(8, -8)), status == 'T' ? white : black) << status;
        EXPECT_EQ(at(shown(0) + QPoint(-8, 8)), status == 'T' ? white : black) << status;
    }
}

TEST_F(TargetPaintingTest, TheHeadingLineOfATrackedAisTargetCarriesTheFlagOfItsTurn)
{
    struct Case {
        int8_t rateOfTurn;
        bool port;
        bool starboard;
    };
    // A rate of turn of 20 puts the flag to starboard and -20 to port; 8 is too small for a flag
    // and -128 has none.
    const Case cases[]{{20, false, true}, {-20, true, false}, {8, false, false}, {-128, false, false}};
    for (const Case& c : cases) {
        clear();
        TargetRecord& t = target(0, 4, Centre);
        t.trackMode = 1;
        t.dynamic.trueHeading = 0;
        t.dynamic.rateOfTurn = c.rateOfTurn;
        paint(0);
        const QPoint ship = shown(0);
        // Heading 0 puts the heading line straight up; the flags are looked for 4 px either side
        // of it, 45 px above the ship.
        EXPECT_EQ(at(ship + QPoint(0, -30)), black) << int(c.rateOfTurn);
        EXPECT_EQ(at(ship + QPoint(-4, -45)) == black, c.port) << int(c.rateOfTurn);
        EXPECT_EQ(at(ship + QPoint(4, -45)) == black, c.starboard) << int(c.rateOfTurn);
    }
}

TEST_F(TargetPaintingTest, ALargeAisVesselAtALargeScaleShowsItsHull)
{
    // 200 m long: 200 x pixels per mile passes 50000 at this scale.
    ASSERT_GT(200.0 * PixelsPerMile, 50000.0);
    struct Case {
        int32_t level;
        uint8_t trackMode;
        bool hull;
    };
    // The hull shows only at level 9 with track mode 1; level 10 or track mode 0 shows the usual
    // symbol.
    for (const Case& c : {Case{9, 1, true}, Case{10, 1, false}, Case{9, 0, false}}) {
        clear();
        form->chartLevel = c.level;
        TargetRecord& t = target(0, 4, Centre);
        t.trackMode = c.trackMode;
        t.status = 'L';  // no heading line over the bow
        t.dynamic.trueHeading = 90;
        t.staticData.dimensionA = 150;
        t.staticData.dimensionB = 50;
        t.staticData.dimensionC = 10;
        t.staticData.dimensionD = 10;
        paint(0);
        // With heading 90 the bow is 150 m east of the reference point, 150 x 0.00054 = 0.081 nm.
        const QPoint bow = pixelOf(Ahead(Centre, 90.0, 150 * MetresToMiles));
        // 50 m astern (west), then 10 m south, the starboard side of a ship heading east: the
        // hull's starboard stern corner.
        const QPoint starboardStern =
            pixelOf(Ahead(Ahead(Centre, 270.0, 50 * MetresToMiles), 180.0, 10 * MetresToMiles));
        EXPECT_EQ(near(bow, red), c.hull) << c.level << " " << int(c.trackMode);
        EXPECT_EQ(near(starboardStern, red), c.hull) << c.level << " " << int(c.trackMode);
    }
}

TEST_F(TargetPaintingTest, ATrackedArpaTargetIsASquareAnUntrackedOneADiamond)
{
    const QColor blue = UserColour(2);
    for (const char status : {'T', 'L'}) {
        clear();
        target(0, 0, Centre).status = status;
        paint(0);
        const QPoint p = shown(0);
        // A square of tracked status has a corner at (6, 6); an untracked diamond has its points
        // at (0, -10) and (-7, 0) instead; the middle stays white either way.
        const bool square = status == 'T';
        EXPECT_EQ(at(p + QPoint(6, 6)) == blue, square) << status;
        EXPECT_EQ(at(p + QPoint(0, -10)) == blue, !square) << status;
        EXPECT_EQ(at(p + QPoint(-7, 0)) == blue, !square) << status;
        EXPECT_EQ(at(p + QPoint(1, 1)), white) << status;
    }
}

TEST_F(TargetPaintingTest, TheLabelShowsTheTrimmedNameOrTheId)
{
    // Returns a copy because the next call clears and repaints the same bitmap.
    const auto labelPicture = [this](const char* label, uint8_t names, bool hovered, uint8_t trackMode) {
        clear();
        SetupParameters.AisNames = names;
        TargetRecord& t = target(7, 4, Centre);
        t.trackMode = trackMode;
        std::strncpy(t.label, label, sizeof t.label);
        CursorPixel = hovered ? ScreenPoint{200, 150} : ScreenPoint{-1000, -1000};
        paint(7);
        return form->ChartWorkBitmap.copy();
    };
    const QImage named = labelPicture("NORDSTERN", 1, false, 1);
    // The label area right of and below the target point, where the name is written.
    const QRect box = QRect(shown(7) + QPoint(8, 6), QSize(60, 14));
    EXPECT_GT(darkPixels(box), 10);
    // Filled in the window colour, as every other label of the chart, not the button face: the
    // margin inside the outline before the text (the text's smoothed edges may take any grey).
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Window);
    // Without different colours the margin check below would pass for either fill.
    ASSERT_NE(buttonFace, WindowColour());
    // A 1 x 2 px strip just inside the label's outline, before the text starts.
    const QRect margin(shown(7) + QPoint(7, 9), QSize(1, 2));
    EXPECT_EQ(count(margin, WindowColour()), 2);
    // Leading and trailing spaces are trimmed, giving the same picture as the plain name.
    EXPECT_EQ(labelPicture("  NORDSTERN   ", 1, false, 1), named);
    // An empty name falls back to the id, so it draws exactly as the id written as a name.
    EXPECT_EQ(labelPicture("", 1, false, 1), labelPicture("211000007", 1, false, 1));
    EXPECT_NE(labelPicture("", 1, false, 1), named);

    struct Case {
        const char* what;
        uint8_t names;
        bool hovered;
        uint8_t trackMode;
        bool labelled;
    };
    const Case cases[]{
        {"names shown", 1, false, 1, true},
        {"names off", 0, false, 1, false},
        {"names off, under the cursor", 0, true, 1, true},
        {"AIS without track mode", 1, false, 0, false},
        {"AIS without track mode, under the cursor", 1, true, 0, true},
    };
    for (const Case& c : cases) {
        labelPicture("NORDSTERN", c.names, c.hovered, c.trackMode);
        // Only whether any dark pixel is in the label box is compared, since some cases draw no
        // label at all.
        EXPECT_EQ(darkPixels(box) > 0, c.labelled) << c.what;
    }
}

TEST_F(TargetPaintingTest, ADangerousTargetPulsesOnePixelWiderAndNarrowerOnAlternateFixes)
{
    OwnShip.courseOverGround = 0.0f;
    OwnShip.speedOverGround = 10.0f;
    const QColor orange = UserColour(7);
    // The top edge of a sonar target's square, across its width.
    const auto edge = [&](float course, bool blink) {
        clear();
        FastTick.targetBlink = blink;
        target(3, 2, Ahead(Centre, 0.0, 0.25), course, 10.0f);
        paint(3);
        return count(QRect(shown(3) + QPoint(1, -12), QSize(1, 12)), orange);
    };
    // Own ship and target both run north at 10 kn, so the distance never shrinks and the target is
    // not dangerous: the blink leaves it unchanged.
    const int steady = edge(0.0f, false);  // same course and speed: never closer
    ASSERT_GE(steady, 3);
    EXPECT_EQ(edge(0.0f, true), steady);
    // Head on: 0.25 nm apart closing at 10 + 10 = 20 kn takes 0.25 / 20 h = 45 s, a TCPA of 0.75
    // min with a CPA of 0; the blink then widens or narrows the edge by one pixel.
    EXPECT_EQ(edge(180.0f, false), steady + 1);  // meeting head on in 45 s
    EXPECT_NEAR(TargetTable[3].tcpa, 0.75f, 0.01f);
    EXPECT_NEAR(TargetTable[3].cpa, 0.0f, 0.001f);
    EXPECT_EQ(edge(180.0f, true), steady - 1);
}

TEST_F(TargetPaintingTest, CpaAndTcpaGoIntoTheRecordFiniteWithoutRelativeMotion)
{
    OwnShip.courseOverGround = 45.0f;
    OwnShip.speedOverGround = 12.0f;
    struct Case {
        const char* what;
        uint8_t kind;
        float course;
        float speed;
        float ownSpeed;
        float cpa;
        float tcpa;
    };
    // Without relative motion the CPA is the present distance, 0.2 nm, and the TCPA 0; an own
    // speed of -1 stands for a speed not yet known.
    const Case cases[]{
        {"parallel at the same speed", 4, 45.0f, 12.0f, 12.0f, 0.2f, 0.0f},
        {"both still, the own speed not known yet", 4, 45.0f, 0.0f, -1.0f, 0.2f, 0.0f},
        {"sonar, parallel", 2, 45.0f, 12.0f, 12.0f, 0.2f, 0.0f},
        {"ARPA keeps what its radar sent", 0, 45.0f, 12.0f, 12.0f, 0.3f, -4.0f},
    };
    for (const Case& c : cases) {
        OwnShip.speedOverGround = c.ownSpeed;
        TargetRecord& t = target(1, c.kind, Ahead(Centre, 135.0, 0.2), c.course, c.speed);
        // Preset so the ARPA case can show that its record keeps these values while the other
        // kinds overwrite them.
        t.cpa = 0.3f;
        t.tcpa = -4.0f;
        clear();
        FastTick.targetBlink = false;
        paint(1);
        const QImage steady = form->ChartWorkBitmap.copy();
        clear();
        FastTick.targetBlink = true;
        paint(1);
        EXPECT_TRUE(std::isfinite(t.cpa) && std::isfinite(t.tcpa)) << c.what;
        EXPECT_NEAR(t.cpa, c.cpa, 0.002f) << c.what;
        EXPECT_FLOAT_EQ(t.tcpa, c.tcpa) << c.what;
        // Painting with the blink off and on gives the same picture, so no finite CPA made the
        // target dangerous.
        EXPECT_EQ(form->ChartWorkBitmap, steady) << c.what << ": no danger pulse";
    }
}

TEST_F(TargetPaintingTest, TheVectorRunsAlongTheCourseAndNeverBackwards)
{
    const QColor green = UserColour(3);
    struct Case {
        const char* what;
        uint8_t minutes;
        int16_t setting;
        float speed;
        bool drawn;
    };
    // With minutes off the setting is a distance, 1 being 0.1 nm; with minutes on it is a time run
    // at the target's speed, and a speed of -1 draws nothing.
    const Case cases[]{
        {"0.1 nm", 0, 1, 0.0f, true},
        {"6 minutes at 2 knots", 1, 6, 2.0f, true},
        {"6 minutes with no speed yet", 1, 6, -1.0f, false},
    };
    for (const Case& c : cases) {
        clear();
        SetupParameters.VectorInMinutes = c.minutes;
        SetupParameters.BoatVector = c.setting;
        target(2, 0, Centre, 90.0f, c.speed);
        paint(2);
        // 0.1 nautical miles east: the end of both drawn vectors.
        const QPoint end = pixelOf(Ahead(Centre, 90.0, 0.1));
        EXPECT_EQ(near(end - QPoint(5, 0), green), c.drawn) << c.what;
        // No green left of the target: a course of 090 must never give a vector pointing west.
        EXPECT_EQ(count(QRect(0, 0, shown(2).x() - 8, 300), green), 0) << c.what;
    }
}

// Points sampled since the static overlay drew are drawn at the track's width, joined to the
// newest drawn point.
TEST_F(TargetPaintingTest, TheWholeTrackIsDrawnForTheTargetUnderTheCursor)
{
    const QColor magenta = UserColour(5);
    struct Case {
        const char* what;
        bool hovered;
        int32_t drawnCount;
        int32_t sampledSince;
        uint8_t trackMode;
        bool link;
        bool older;   // between the second and third point
        bool oldest;  // between the first and second point
    };
    const Case cases[]{
        {"drawn by the static overlay", false, 4, 0, 1, true, false, false},
        {"drawn, under the cursor", true, 4, 0, 1, true, true, true},
        {"not drawn", false, 0, 0, 1, false, false, false},
        {"not drawn, under the cursor", true, 0, 0, 1, true, true, true},
        {"no track mode, under the cursor", true, 0, 0, 0, false, false, false},
        {"drawn, two points sampled since", false, 2, 2, 1, true, true, false},
        {"drawn thick, two points sampled since", false, 2, 2, 3, true, true, false},
    };
    for (const Case& c : cases) {
        clear();
        TargetRecord& t = target(4, 0, Centre);
        t.colour = 5;
        t.trackMode = c.trackMode;
        t.count = 4;
        // The first paint only fixes the target's screen point, so the track points can be laid
        // out relative to it.
        paint(4);  // places the target
        const QPoint p = shown(4);
        TargetTrackPicture& picture = TargetTrackPictures[4];
        for (int slot = 0; slot < 4; ++slot)
            picture.points[size_t(slot)] = {p.x() - 80 + 20 * slot, p.y()};
        picture.drawnCount = c.drawnCount;
        picture.sampledSince = c.sampledSince;
        CursorPixel = c.hovered ? ScreenPoint{p.x(), p.y()} : ScreenPoint{-1000, -1000};
        clear();
        paint(4);
        EXPECT_EQ(at(p + QPoint(-12, 0)) == magenta, c.link) << c.what;
        EXPECT_EQ(at(p + QPoint(-50, 0)) == magenta, c.older) << c.what;
        EXPECT_EQ(at(p + QPoint(-70, 0)) == magenta, c.oldest) << c.what;
        // The row below the line is magenta only in track mode 3, which draws the track wider.
        EXPECT_EQ(at(p + QPoint(-50, 1)) == magenta, c.older && c.trackMode == 3) << c.what << ": the track's width";
    }
    TargetTrackPictures[4] = {};
}

TEST_F(TargetPaintingTest, ATargetIsShownWhereItHasRunSinceItsReport)
{
    struct Case {
        const char* what;
        float speed;
        int32_t seconds;
        double miles;
    };
    // 12 kn for 60 s is 12 / 60 = 0.2 nm along 030; no speed or a negative age leaves the target
    // at its reported position.
    const Case cases[]{
        {"a minute at 12 knots", 12.0f, 60, 0.2},
        {"just reported", 12.0f, 0, 0.0},
        {"no speed yet", -1.0f, 60, 0.0},
        {"a report from the future", 12.0f, -60, 0.0},
    };
    for (const Case& c : cases) {
        TargetRecord& t = target(5, 4, Centre, 30.0f, c.speed);
        // The seconds since the report, which the painting runs the target forward by.
        t.lostCount = c.seconds;
        paint(5);
        EXPECT_EQ(shown(5), pixelOf(Ahead(Centre, 30.0, c.miles))) << c.what;
    }

    // 30 nm north, far beyond the chart at this scale: nothing is drawn, no area is marked and the
    // CPA is not recomputed.
    TargetRecord& far = target(5, 4, Ahead(Centre, 0.0, 30.0));
    far.cpa = 7.0f;
    clear();
    // Cleared so that holdsArea reflects only this paint.
    OverlayDirtyRect = {};
    paint(5);
    EXPECT_EQ(count(form->ChartWorkBitmap.rect(), white), 400 * 300) << "more than 8000 px off";
    EXPECT_FALSE(OverlayDirtyRect.holdsArea);
    EXPECT_FLOAT_EQ(far.cpa, 7.0f);
}

TEST_F(TargetPaintingTest, EverythingDrawnLiesInThePaintedArea)
{
    OwnShip.courseOverGround = 0.0f;
    OwnShip.speedOverGround = 10.0f;
    SetupParameters.AisNames = 1;
    form->ckCpaShow->setChecked(true);
    form->chartLevel = 9;
    // A mix of hull, turning, untracked, ARPA, struck-through and dangerous targets, so each kind
    // of shape is checked against the painted area.
    TargetRecord& hull = target(0, 4, Ahead(Centre, 300.0, 0.2), 60.0f, 8.0f);
    hull.trackMode = 1;
    hull.dynamic.trueHeading = 62;
    hull.staticData.dimensionA = 120;
    hull.staticData.dimensionB = 40;
    hull.staticData.dimensionC = 12;
    hull.staticData.dimensionD = 12;
    std::strncpy(hull.label, "NORDSTERN", sizeof hull.label);
    TargetRecord& turning = target(1, 4, Ahead(Centre, 45.0, 0.25), 200.0f, 12.0f);
    turning.trackMode = 1;
    turning.dynamic.trueHeading = 205;
    turning.dynamic.rateOfTurn = -30;
    target(2, 4, Ahead(Centre, 240.0, 0.25), 90.0f, 5.0f).status = 'L';
    target(3, 0, Ahead(Centre, 120.0, 0.25), 300.0f, 9.0f);
    target(4, 0, Ahead(Centre, 170.0, 0.18), 10.0f, 3.0f).status = 'Q';
    target(6, 2, Ahead(Centre, 10.0, 0.28), 185.0f, 14.0f);  // meets the own ship
    // The dirty rectangle grows over all six paints; each paint goes through a new painter onto
    // the same bitmap.
    for (const int32_t index : {0, 1, 2, 3, 4, 6})
        paint(index);

    const OverlayRect& area = OverlayDirtyRect;
    ASSERT_TRUE(area.holdsArea);
    int outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            outside += at({x, y}) != white && (x < area.left || x > area.right || y < area.top || y > area.bottom);
    EXPECT_EQ(outside, 0);
}

// The bitmap is painted in bands on all cores: the picture is the one a single painter gives,
// with symbols, vectors, CPA lines and labels across the bands' edges and off the bitmap.
TEST_F(TargetPaintingTest, TheBandsOfTheBitmapGiveThePictureOfOnePainter)
{
    OwnShip.courseOverGround = 30.0f;
    OwnShip.speedOverGround = 12.0f;
    SetupParameters.AisNames = 1;
    SetupParameters.BoatVector = 4;  // 0.4 nautical miles
    form->ckCpaShow->setChecked(true);
    std::vector<int32_t> indices;
    // Sixty targets on a spiral, 13 degrees and 0.01 nm apart, with every third an ARPA target and
    // speeds from 4 to 12 kn, so shapes fall on every band edge.
    for (int32_t i = 0; i < 60; ++i) {
        const double bearing = i * 13.0;
        // Every fourth heads for the own ship: dangerous, with its CPA lines.
        const float course = i % 4 == 0 ? float(std::fmod(bearing + 180.0, 360.0)) : float(i * 37 % 360);
        TargetRecord& t = target(i, i % 3 == 0 ? 0 : 4, Ahead(Centre, bearing, 0.04 + 0.01 * i), course, 4.0f + i % 9);
        t.trackMode = uint8_t(i % 2);
        t.dynamic.trueHeading = uint16_t(course);
        t.dynamic.rateOfTurn = int8_t(i % 5 == 0 ? 30 : 0);
        indices.push_back(i);
    }
    const auto paintOn = [&](QPainter& canvas) {
        ShapeList shapes(canvas);
        PaintTargets(*form, shapes, indices);
        shapes.Paint();
    };
    // The painter of a pixmap paints as one band, stroking every shape in place.
    QPixmap pixmap(form->ChartWorkBitmap.size());
    pixmap.fill(Qt::white);
    {
        QPainter canvas(&pixmap);
        paintOn(canvas);
    }
    // The reference picture the banded painting of the QImage below must equal pixel for pixel.
    const QImage onePainter = pixmap.toImage();
    {
        QPainter canvas(&form->ChartWorkBitmap);
        paintOn(canvas);
    }
    // Without this, two blank pictures would also compare equal.
    EXPECT_GT(400 * 300 - count(QRect(0, 0, 400, 300), white), 4000) << "the targets are drawn";
    int different = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            different += form->ChartWorkBitmap.pixel(x, y) != onePainter.pixel(x, y);
    EXPECT_EQ(different, 0);
}

}  // namespace
