// The chart's mouse input on the started program over the harbour's chart and an empty data set
// A: real Qt mouse and wheel events sent to CM93, CM93mini and the window, and what they leave
// in the editing state, the route table, the stored records and the chart's level and centre.

#include "ObjectStoreFixture.h"

#include "app/chartinput/ChartMouse.h"
#include "app/chartview/ObjectCodes.h"
#include "app/chartview/ObjectLoad.h"
#include "app/chartview/RubberBand.h"
#include "app/panels/LineBar.h"
#include "app/panels/RouteBar.h"
#include "app/panels/SymbolBar.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/EditingState.h"
#include "chart/ChartLevels.h"
#include "chart/OverlayColours.h"
#include "chart/TPositionDlg.h"
#include "frame/SetupParameters.h"
#include "sensors/OwnShipState.h"
#include "userdata/InfoTexts.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteTestSupport.h"
#include "userdata/TDbObj.h"
#include "userdata/TQueryDlg.h"
#include "userdata/TWpDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cstring>
#include <memory>
#include <string>

namespace {

class ChartMouseTest : public ObjectStoreTest {
protected:
    void SetUp() override
    {
        ObjectStoreTest::SetUp();
        DbObj = new TDbObj;
        form->chartMarkers.clear();  // no light under a click takes it
    }

    void TearDown() override
    {
        QueryDlg = nullptr;  // a test's own information dialog
        delete DbObj;
        DbObj = nullptr;
        RouteAddedTo = 0;
        OwnShip.alarmActive = false;
        OwnShip.alarmKind = AlarmNone;
        Alarm = {};
        ResetRouteState();
        ResetRubberBand();
        ObjectStoreTest::TearDown();
    }

    void mouse(QWidget* to, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void press(Qt::MouseButton button, int x, int y) { mouse(form->CM93, QEvent::MouseButtonPress, button, {x, y}); }
    void left(int x, int y) { press(Qt::LeftButton, x, y); }
    void right(int x, int y) { press(Qt::RightButton, x, y); }
    void move(int x, int y) { mouse(form->CM93, QEvent::MouseMove, Qt::NoButton, {x, y}); }
    // A stored symbol "Mark" at the chart pixel.
    void storeSymbolAt(int32_t id, int32_t x, int32_t y)
    {
        IdRecord symbol = StoredObject(ObjectType::SYMBOL, id, 1, "Mark");
        const cmgbase::GeoPoint at = geoAt(x, y);
        symbol.latitude = StoredFromChart(at.y);
        symbol.longitude = StoredFromChart(at.x);
        StoreObject(symbol);
    }
    void wheel(int delta)
    {
        const QPoint at = form->CM93->rect().center();
        QWheelEvent event(QPointF(at), QPointF(form->CM93->mapToGlobal(at)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->CM93, &event);
    }

    // A route stored at the pixels (sequence 1 up) and loaded into the table with each entry's
    // pixel, as editing finds it.
    void editRoute(int32_t id, std::initializer_list<QPoint> pixels)
    {
        StoreObject(StoredObject(ObjectType::ROUTE, id, 2, "Way"), pointsAt(id, pixels));
        ClearRouteTable();
        RouteId = id;
        LoadObject(*form, RouteLoadCode, id);
        ASSERT_EQ(RouteEntryCount(), int32_t(pixels.size()));
        RouteEditMode = RouteEditing;
        EditingActive = true;
    }

    static std::vector<PointRecord> pointsOf(int32_t id)
    {
        std::vector<PointRecord> points;
        EXPECT_TRUE(ReadObjectPoints(id, points));
        return points;
    }

    // Whether a stored point lies at the pixel (within the store's rounding).
    bool storedAt(const PointRecord& point, QPoint pixel) const
    {
        const ScreenPoint at = pixelOf(point);
        return std::abs(at.x - pixel.x()) <= 1 && std::abs(at.y - pixel.y()) <= 1;
    }

    cmgbase::GeoPoint centre() const { return MainMapView->centre; }
};

// A click while an alarm sounds silences it; one that stays until its cause is gone is first
// acknowledged, and only the next click goes on to the chart. With a replay running the click
// goes to the chart at once.
TEST_F(ChartMouseTest, AClickAcknowledgesOrClearsTheAlarm)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool latched;
        bool replay;
        bool activeAfterFirst;
        int32_t levelAfterTwo;  // the second click zooms in from 6 once it reaches the chart
    };
    const Case cases[] = {
        {"clearable alarm: cleared, the second click zooms", AlarmNoGps, false, false, false, 5},
        {"latched track alarm: acknowledged, the second click zooms", AlarmNoGps, true, false, true, 5},
        {"alarm that a click cannot clear", AlarmNotClearable, false, false, true, 5},
        {"replay running: both clicks zoom", AlarmNoGps, false, true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->chartLevel = 6;
        SetChartLevel(*form);
        OwnShip.alarmActive = true;
        OwnShip.alarmKind = c.kind;
        Alarm = {};
        Alarm.sound = true;
        Alarm.routeDeviation = c.latched;
        form->btnReplay->setCheckable(true);
        form->btnReplay->setChecked(c.replay);
        left(320, 240);
        EXPECT_EQ(OwnShip.alarmActive, c.activeAfterFirst);
        EXPECT_EQ(Alarm.sound, c.replay);
        left(320, 240);
        EXPECT_EQ(form->chartLevel, c.levelAfterTwo);
    }
    form->btnReplay->setChecked(false);
}

// The own ship counts for the bearing tool within 11 px on both axes, not at 12.
TEST_F(ChartMouseTest, BearingOriginAwayFromTheOwnShipOnly)
{
    ObjectStoreTest::press(form->BearingBtn);
    for (const int offset : {11, 12}) {
        SCOPED_TRACE(offset);
        BearingOriginSet = true;
        TickRequest.ownShipPixel = {200, 200};
        left(200 + offset, 200 - offset);
        EXPECT_EQ(BearingOriginSet, offset == 12);
        if (offset == 12) {
            EXPECT_EQ(AnchorGeo, geoAt(212, 188));
        }
    }
}

// Right click with an origin: the line becomes a route of its two points to follow; at no
// length no route is made.
TEST_F(ChartMouseTest, BearingLineBecomesARouteOfTwoDistinctPoints)
{
    ObjectStoreTest::press(form->BearingBtn);
    TickRequest.ownShipPixel = {50, 50};
    left(200, 200);
    right(200, 200);
    EXPECT_EQ(RouteEntryCount(), 0) << "a line of no length";
    EXPECT_TRUE(form->BearingBtn->isChecked());
    right(300, 260);
    EXPECT_EQ(RouteId, RouteNotStored);
    ASSERT_EQ(RouteEntryCount(), 2);
    EXPECT_EQ(cmgbase::GeoPoint(RouteTable[0].position), geoAt(200, 200));
    EXPECT_EQ(cmgbase::GeoPoint(RouteTable[1].position), geoAt(300, 260));
    EXPECT_EQ(RouteStartRequest, 1);
    EXPECT_EQ(RouteFromOutside, 0) << "the route's sentences go out";
    EXPECT_FALSE(form->BearingBtn->isChecked());
}

// The middle button keeps the bearing line; the three newest stay.
TEST_F(ChartMouseTest, MiddleClickKeepsTheBearingLine)
{
    ObjectStoreTest::press(form->BearingBtn);
    TickRequest.ownShipPixel = {50, 50};
    for (const int x : {100, 150, 200, 250}) {
        left(x, 200);
        press(Qt::MiddleButton, x, 200);
    }
    EXPECT_EQ(StoredBearingLines[0].origin, geoAt(250, 200));
    EXPECT_EQ(StoredBearingLines[2].origin, geoAt(150, 200));
}

// Clicks that zoom: left in (centred on the click), right out (at level 16 onto the equator, at
// 17 not at all), middle pans; a right click sent on as a left one never zooms.
TEST_F(ChartMouseTest, ClicksZoomAndPan)
{
    struct Case {
        const char* name;
        int32_t level;
        Qt::MouseButton button;
        int32_t levelAfter;
    };
    const Case cases[] = {
        {"left zooms in", 6, Qt::LeftButton, 5},
        {"left at 0", 0, Qt::LeftButton, 0},
        {"right zooms out", 6, Qt::RightButton, 7},
        {"right at 17", 17, Qt::RightButton, 17},
        {"middle pans", 6, Qt::MiddleButton, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainMapView->SetCentre(ObjectTestCentre);
        form->chartLevel = c.level;
        SetChartLevel(*form);
        const cmgbase::GeoPoint clicked = geoAt(400, 300);
        press(c.button, 400, 300);
        EXPECT_EQ(form->chartLevel, c.levelAfter);
        if (c.level != c.levelAfter || c.button == Qt::MiddleButton) {
            EXPECT_NEAR(centre().x, clicked.x, 2000);
            EXPECT_NEAR(centre().y, clicked.y, 2000);
        }
    }

    // A mouse's back and forward buttons are no chart buttons: nothing zooms, pans or moves.
    for (const Qt::MouseButton extra : {Qt::BackButton, Qt::ForwardButton}) {
        MainMapView->SetCentre(ObjectTestCentre);
        form->chartLevel = 6;
        SetChartLevel(*form);
        press(extra, 400, 300);
        EXPECT_EQ(form->chartLevel, 6);
        EXPECT_EQ(centre(), ObjectTestCentre);
    }

    MainMapView->SetCentre(ObjectTestCentre);
    form->chartLevel = 16;
    SetChartLevel(*form);
    const cmgbase::GeoPoint clicked = geoAt(400, 300);
    right(400, 300);
    EXPECT_EQ(form->chartLevel, 17);
    EXPECT_EQ(centre().y, 0) << "on the equator";
    EXPECT_NEAR(centre().x, clicked.x, 2000);

    form->chartLevel = 6;
    SetChartLevel(*form);
    ObjectPickKind = 2;
    right(400, 300);
    EXPECT_EQ(form->chartLevel, 6) << "a route pick sent on as a left click found nothing and did not zoom";
}

// Drawing a route: a point within 4 px of the last is not taken, the second press of a double
// click is, and the last point a route may have ends the drawing through the route's finish.
TEST_F(ChartMouseTest, DrawingTakesPointsAndEndsAtTheLastOne)
{
    RtDrawExecute(*form);
    left(100, 100);
    EXPECT_EQ(DrawnPointCount, 1);
    left(104, 96);
    EXPECT_EQ(DrawnPointCount, 1) << "4 px from the last point";
    mouse(form->CM93, QEvent::MouseButtonDblClick, Qt::LeftButton, {105, 100});
    EXPECT_EQ(DrawnPointCount, 2) << "a fast second click";
    EXPECT_EQ(AnchorPixel.x, 105);

    move(150, 120);
    EXPECT_EQ(cmgbase::GeoPoint(RouteTable[2].position), geoAt(150, 120)) << "the next waypoint floats";

    DrawnPointCount = MaxRouteWaypoints - 1;
    left(300, 300);
    EXPECT_EQ(DrawnPointCount, 0);
    EXPECT_EQ(RouteEditMode, RouteShown) << "the route's finish ran: the two points stored are kept";
    EXPECT_EQ(WaypointCount, 2);
}

// Editing a route: a waypoint within 6 px is dragged and dropped where the next click is; a
// click on a leg inserts a waypoint and drags it; 7 px off both is nothing.
TEST_F(ChartMouseTest, WaypointsAreDraggedAndInserted)
{
    editRoute(41, {{100, 100}, {200, 100}, {300, 200}});
    const ScreenPoint w = RouteTable[1].screenPoint;
    left(w.x + 7, w.y - 7);
    EXPECT_EQ(PickedPoint, -1) << "7 px from the waypoint and from both legs";
    left(w.x + 6, w.y - 6);
    ASSERT_EQ(PickedPoint, 2);
    move(250, 150);
    const ScreenPoint followed = RouteTable[1].screenPoint;
    EXPECT_EQ(followed.x, 250) << "the waypoint follows the pointer";
    left(250, 150);
    EXPECT_EQ(PickedPoint, -1);
    std::vector<PointRecord> points = pointsOf(41);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(storedAt(points[1], {250, 150}));
    EXPECT_EQ(cmgbase::GeoPoint(RouteTable[1].position), geoAt(250, 150));

    left(175, 125);  // on the first leg, from (100, 100) to (250, 150)
    ASSERT_EQ(PickedPoint, 2);
    EXPECT_EQ(RouteEntryCount(), 4);
    left(150, 60);
    points = pointsOf(41);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].sequence, 2);
    EXPECT_TRUE(storedAt(points[1], {150, 60}));
    EXPECT_TRUE(storedAt(points[2], {250, 150}));
}

// A right click deletes one waypoint, the nearest within 6 px, with its name; the later points
// are renumbered and their names move along.
TEST_F(ChartMouseTest, RightClickDeletesTheNearestWaypoint)
{
    editRoute(42, {{100, 100}, {200, 100}, {204, 104}, {300, 200}});
    StoreText(42, 4, "Pier");
    const ScreenPoint w = RouteTable[2].screenPoint;
    right(w.x + 7, w.y + 7);
    EXPECT_EQ(RouteEntryCount(), 4) << "7 px from the nearest";
    right(w.x - 1, w.y - 1);
    const std::vector<PointRecord> points = pointsOf(42);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(storedAt(points[1], {200, 100})) << "only the nearer one went";
    EXPECT_EQ(points[2].sequence, 3);
    EXPECT_EQ(ReadObjectText(42, 3).value_or(""), "Pier");
    EXPECT_EQ(RouteEntryCount(), 3);
}

// A route picked by a right click is loaded reversed and marked; gaps in its waypoint numbers
// are closed first, the names moving along, and the officer is told from where to check it.
TEST_F(ChartMouseTest, RightClickPicksARouteReversedAndRepairsIt)
{
    std::vector<PointRecord> points = pointsAt(43, {{100, 100}, {200, 150}, {300, 100}});
    points[1].sequence = 3;
    points[2].sequence = 4;
    StoreObject(StoredObject(ObjectType::ROUTE, 43, 2, "Buoy 4"), points);
    StoreText(43, 4, "Last");
    RtSelectExecute(*form);
    ASSERT_EQ(ObjectPickKind, 2);
    right(102, 102);
    EXPECT_STREQ(RouteName, "Buoy 4(<--)");
    EXPECT_EQ(RouteForward, 0);
    EXPECT_EQ(RouteStartRequest, 1);
    EXPECT_EQ(ObjectPickKind, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "WP 2 is repaired. Check route onward from this wp!");
    EXPECT_EQ(boxes.shown[0].caption, "Warning !");
    points = pointsOf(43);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].sequence, 2);
    EXPECT_EQ(points[2].sequence, 3);
    EXPECT_EQ(ReadObjectText(43, 3).value_or(""), "Last");
    ASSERT_EQ(RouteEntryCount(), 3);
    EXPECT_TRUE(storedAt(points[2], {RouteTable[0].screenPoint.x, RouteTable[0].screenPoint.y}))
        << "reversed: the last point first";
}

// A route picked on the chart is in use at once: with what is shown copied out, the Data page
// offers its Routes.
TEST_F(ChartMouseTest, ARoutePickedOnTheChartIsOfferedForCopyingOut)
{
    StoreObject(StoredObject(ObjectType::ROUTE, 43, 2, "Buoy 4"), pointsAt(43, {{100, 100}, {200, 150}}));
    SetRadioGroupItem(form->rgDataData, 0);
    form->rbDataShown->setChecked(true);
    const auto routesOffered = [this] { return form->cklDataCopy->item(0)->flags().testFlag(Qt::ItemIsEnabled); };
    RtSelectExecute(*form);
    ASSERT_FALSE(routesOffered());
    left(102, 102);
    ASSERT_EQ(RouteId, 43);
    EXPECT_TRUE(routesOffered());
}

// A click on a waypoint ahead of the followed route selects it; the table is followed on as
// it is, with the own position inserted at the start.
TEST_F(ChartMouseTest, AClickSelectsAWaypointAheadAndKeepsTheFollowedTable)
{
    StoreObject(StoredObject(ObjectType::ROUTE, 43, 2, "Way"), pointsAt(43, {{100, 100}, {200, 150}, {300, 100}}));
    RouteId = 43;
    RouteEditMode = RouteShown;
    LoadObject(*form, RouteLoadCode, 43);
    OwnShip.positionKnown = true;
    OwnShip.referencePosition = geoAt(50, 75);
    RouteStartRequest = 1;
    form->Timer1Timer();
    ASSERT_EQ(OwnPositionInserted, 1);
    ASSERT_EQ(RouteEntryCount(), 4);

    left(300, 100);
    EXPECT_EQ(SelectedWaypoint, 3);
    EXPECT_EQ(OwnPositionInserted, 1);
    ASSERT_EQ(RouteEntryCount(), 4);
    EXPECT_EQ(Value(RouteTable[3].sequence), 3);
}

// With the route dialog open, its grid's current row follows the chart: to each point drawn (the
// row of the next point), to the waypoint dragged and to the waypoint selected ahead.
TEST_F(ChartMouseTest, TheRouteGridFollowsTheWaypointsOnTheChart)
{
    const auto dialog = std::make_unique<TWpDlg>();
    WpDlg = dialog.get();
    dialog->show();
    RtDrawExecute(*form);
    for (const QPoint& point : {QPoint(100, 100), QPoint(200, 150), QPoint(300, 100)}) {
        left(point.x(), point.y());
        EXPECT_EQ(dialog->Grid->currentRow(), DrawnPointCount) << "drawn " << DrawnPointCount;
    }
    RtOkExecute(*form);
    ASSERT_EQ(RouteEditMode, RouteShown);
    ASSERT_EQ(RouteEntryCount(), 3);
    OwnShip.positionKnown = true;
    OwnShip.referencePosition = geoAt(180, 140);  // on the first leg
    form->Timer1Timer();
    dialog->Grid->setCurrentCell(0, ColSpeed);

    left(300, 100);
    const int32_t last = RouteEntryCount() - 1;
    EXPECT_EQ(SelectedWaypoint, last);
    EXPECT_EQ(dialog->Grid->currentRow(), last) << "the waypoint selected";
    EXPECT_EQ(dialog->Grid->currentColumn(), ColSpeed) << "the column kept";

    RtEditExecute(*form);
    const ScreenPoint w = RouteTable[1].screenPoint;
    left(w.x, w.y);
    ASSERT_EQ(PickedPoint, 2);
    EXPECT_EQ(dialog->Grid->currentRow(), 1) << "the waypoint dragged";
    left(w.x + 20, w.y);
    WpDlg = nullptr;
}

// Symbols: one click picks a symbol, the next moves it wherever it lands; a circle area takes
// two clicks and is stored as a zone.
TEST_F(ChartMouseTest, SymbolsMoveAndAreasAreStored)
{
    storeSymbolAt(20001, 200, 200);
    sy_editExecute(*form);
    SetupParameters.SymbolColour = 3;
    const QImage unpicked = form->ChartBackBitmap.copy();
    left(203, 198);
    EXPECT_EQ(PickedSymbolId, 20001);
    int marked = 0;  // the selection mark's black corners around the click
    for (int y = 190; y < 206; ++y)
        for (int x = 195; x < 211; ++x)
            marked += form->ChartBackBitmap.pixelColor(x, y) == UserColour(6) && unpicked.pixelColor(x, y) != UserColour(6);
    EXPECT_GE(marked, 40);
    left(400, 300);
    EXPECT_EQ(PickedSymbolId, 0);
    const IdRecord moved = StoredRecord(ObjectType::SYMBOL, 20001);
    EXPECT_EQ(moved.latitude, StoredFromChart(geoAt(400, 300).y));
    EXPECT_EQ(moved.longitude, StoredFromChart(geoAt(400, 300).x));
    EXPECT_EQ(moved.colour, 3);

    SyOkExecute(*form);
    form->LineBar->show();
    SetupParameters.LineKind = 2;
    SetupParameters.LineColour = 4;
    LiDrawExecute(*form);
    left(100, 100);
    left(140, 100);
    EXPECT_EQ(DrawnPointCount, 0);
    IdRecord zone;
    zone.objectType = ObjectType::ZONE;
    ASSERT_EQ(UserIsam.readGreaterOrEqual(IdTypeKey, UserKeyValue(IdTypeKey, platform::isam::bytesOf(zone)),
                                          platform::isam::bytesOf(zone)),
              platform::isam::Status::Ok);
    EXPECT_EQ(zone.objectType, ObjectType::ZONE);
    EXPECT_EQ(zone.latitude, StoredFromChart(geoAt(100, 100).y));
    EXPECT_EQ(zone.endLongitude, StoredFromChart(geoAt(140, 100).x));
    EXPECT_EQ(zone.colour, 4);
}

// A picked symbol waits for its click, so the position dialog's OK centres, then clicks at the
// typed position, which moves the symbol there, then finishes.
TEST_F(ChartMouseTest, APickedSymbolMovesToThePositionTypedIntoThePositionDialog)
{
    storeSymbolAt(20002, 200, 200);
    form->SymbBar->show();
    sy_editExecute(*form);
    left(203, 198);
    ASSERT_EQ(PickedSymbolId, 20002);

    TPositionDlg dialog;
    PositionDlg = &dialog;
    dialog.show();
    dialog.edLatDeg->setText("32");  // 32° 29.100' S 60° 54.000' E, beside the chart centre
    dialog.edLatMin->setText("29");
    dialog.edLatDes->setText("1");
    dialog.edNS->setCurrentIndex(1);
    dialog.edLonDeg->setText("60");
    dialog.edLonMin->setText("54");
    dialog.edLonDes->setText("0");
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.PositionStep(), 2);
    dialog.OKBtn->click();
    EXPECT_EQ(PickedSymbolId, 0);
    const cmgbase::GeoPoint typed{cmgbase::deg2nrm(60.9), cmgbase::deg2nrm(-(32.0 + 29.1 / 60))};
    const IdRecord moved = StoredRecord(ObjectType::SYMBOL, 20002);
    EXPECT_EQ(moved.latitude, StoredFromChart(typed.y));
    EXPECT_EQ(moved.longitude, StoredFromChart(typed.x));
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.PositionStep(), 0);
    EXPECT_FALSE(SymbolMoveMode);
    PositionDlg = nullptr;
    form->SymbBar->hide();
}

// Two wheel steps before the one-second tick makes them one zoom; the frame of the coming view
// is drawn while zooming in; a step back to the shown scale cancels it.
TEST_F(ChartMouseTest, WheelStepsMakeOneZoom)
{
    form->chartLevel = 8;
    SetChartLevel(*form);
    const int32_t shown = form->mainScale;
    move(320, 240);
    wheel(120);
    wheel(120);
    EXPECT_EQ(form->chartLevel, 6);
    EXPECT_EQ(form->mainScale, shown) << "not zoomed yet";
    EXPECT_EQ(Countdowns.chartLevelChange, 2);
    EXPECT_EQ(TickRequest.levelChangePoint.x, 320);
    form->Timer2Timer();
    EXPECT_EQ(form->mainScale, shown);
    form->Timer2Timer();
    EXPECT_EQ(form->mainScale, int32_t(ChartLevelTable[6]));

    wheel(-120);
    wheel(120);
    EXPECT_EQ(Countdowns.chartLevelChange, 0) << "back at the shown scale";

    form->chartLevel = 16;
    wheel(-120);
    EXPECT_EQ(form->chartLevel, 16);
}

// The bearing tool held with the pointer at the screen's top right corner, on the tool bar and
// off the chart: the edge pan centres the chart at the pointer's last place over the chart.
TEST_F(ChartMouseTest, TheEdgePanCentresOnTheLastPointerPlaceOverTheChart)
{
    ObjectStoreTest::press(form->BearingBtn);
    move(30, 40);
    cmgbase::GeoPoint expected{};
    ASSERT_NE(MainMapView->ScreenToGeo(form->chartRect, {30, 40}, expected), 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.right() - 1, screen.top() + 1);
    ASSERT_FALSE(form->CM93->rect().contains(form->CM93->mapFromGlobal(QCursor::pos())));
    for (int tick = 0; tick < 12; ++tick)
        form->Timer1Timer();
    const cmgbase::GeoPoint centre = MainMapView->ViewState().centre;
    EXPECT_NEAR(centre.x, expected.x, 2000);
    EXPECT_NEAR(centre.y, expected.y, 2000);
    ObjectStoreTest::press(form->BearingBtn);
}

// A query click on a stored track shows in the information dialog the track's point nearest the
// click, by its own number, with its time, course and speed; a click on a line after it shows no
// track point.
TEST_F(ChartMouseTest, AQueriedTrackShowsThePointNearestTheClick)
{
    TQueryDlg query;
    QueryDlg = &query;
    auto points = pointsAt(1001, {{200, 200}, {260, 200}, {260, 260}});
    for (PointRecord& point : points)
        point.sequence = uint16_t(point.sequence + 4);  // a target's track: numbers from 5 on
    points[1].attributes[TrackPointWord::Course] = 2705;
    points[1].attributes[TrackPointWord::Speed] = 62;
    StoreObject(StoredObject(ObjectType::TRACK, 1001, 1, "Morning"), points);
    ObjectStoreTest::press(form->QueryBtn);
    const ScreenPoint at = pixelOf(points[1]);
    left(at.x + 2, at.y - 1);
    ASSERT_TRUE(query.isVisible());
    const QString summary = query.ObjData->toPlainText();
    EXPECT_TRUE(summary.contains(" Point: 6  Time: ")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QString::fromUtf8(" Course: 270.5 \u00B0"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(" Speed:  6.2 kts.")) << summary.toStdString();

    StoreObject(StoredObject(ObjectType::LINE, 7, 2, "Pier"), pointsAt(7, {{100, 300}, {200, 300}}));
    left(100, 300);
    ASSERT_TRUE(query.isVisible());
    EXPECT_EQ(query.SelectedTrackPoint, -1);
    EXPECT_FALSE(query.ObjData->toPlainText().contains("Time:"));
    query.hide();
}

// Where two stored tracks pass within reach of the click (the ends of a cut, a fairway sailed
// twice), the information dialog shows the nearer track with its own point nearest the click,
// whichever track the walk reaches last; a route picked between two routes is the nearer one.
TEST_F(ChartMouseTest, OfTwoTracksWithinReachTheNearerOneIsShownWithItsOwnPoint)
{
    TQueryDlg query;
    QueryDlg = &query;
    std::vector<PointRecord> near = pointsAt(1001, {{200, 200}, {260, 200}});
    near[1].attributes[TrackPointWord::Course] = 2705;
    StoreObject(StoredObject(ObjectType::TRACK, 1001, 1, "Morning run"), near);
    // The later track: its first point beside the click, its second (the nearer track's number)
    // far away with another course.
    std::vector<PointRecord> far = pointsAt(1002, {{263, 203}, {400, 350}});
    far[1].attributes[TrackPointWord::Course] = 1234;
    StoreObject(StoredObject(ObjectType::TRACK, 1002, 2, "Evening run"), far);
    ObjectStoreTest::press(form->QueryBtn);
    const ScreenPoint at = pixelOf(near[1]);
    left(at.x + 1, at.y);
    ASSERT_TRUE(query.isVisible());
    EXPECT_TRUE(query.windowTitle().contains("(id: 1001)")) << query.windowTitle().toStdString();
    EXPECT_EQ(query.Text->text(), "Morning run");
    const QString summary = query.ObjData->toPlainText();
    EXPECT_TRUE(summary.contains(" Point: 2  Time: ")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QString::fromUtf8(" Course: 270.5 \u00B0"))) << summary.toStdString();
    query.hide();
    form->QueryBtn->setChecked(false);

    // Two routes: the nearer one is loaded, under its own name.
    StoreObject(StoredObject(ObjectType::ROUTE, 2001, 2, "Inner"), pointsAt(2001, {{300, 100}, {360, 100}}));
    StoreObject(StoredObject(ObjectType::ROUTE, 2002, 2, "Outer"), pointsAt(2002, {{304, 104}, {420, 160}}));
    RtSelectExecute(*form);
    left(301, 100);
    EXPECT_EQ(RouteId, 2001);
    EXPECT_STREQ(RouteName, "Inner");
    ASSERT_EQ(RouteEntryCount(), 2);
    EXPECT_EQ(RouteTable[0].screenPoint.x, 300);
}

// At night the query dialog's text fields come up in the night's window colour, not white.
TEST_F(ChartMouseTest, TheQueryFieldsComeBackInTheWindowColourOfTheMode)
{
    form->Daylight->setCurrentIndex(4);
    form->DaylightChange();
    TQueryDlg query;
    QueryDlg = &query;
    StoreObject(StoredObject(ObjectType::LINE, 7, 2, "Pier"), pointsAt(7, {{100, 300}, {200, 300}}));
    ObjectStoreTest::press(form->QueryBtn);
    left(100, 300);
    ASSERT_TRUE(query.isVisible());
    EXPECT_EQ(query.ObjInfo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(0x10, 0x10, 0x10));
    query.hide();
    form->Daylight->setCurrentIndex(0);
    form->DaylightChange();
}

}  // namespace
