/*
 * A gtest fixture that starts the program in the test's folder, resets the user-object globals
 * before and after each test, and converts between main-view pixels and stored geographic points.
 * SetUp depends on its order: the tick state is reset before the folder is laid out and the
 * program started, and the centre and level are set before any pixel conversion. The object files
 * are cleared only after the user store reports started. The free functions look objects up by
 * type and id through the IdTypeKey index.
 */
#pragma once
// The user-object store's tests: the program started over the harbour's chart database with an
// empty data set A, tracks and symbols shown, every filter open; objects stored at pixels of the
// main view.

#include "SetupTestSupport.h"
#include "StartedProgram.h"
#include "userdata/ObjectFixtures.h"

#include "app/chartview/BackCanvas.h"
#include "app/chartview/StaticOverlay.h"
#include "app/window/ChartCursor.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/MapView.h"
#include "frame/SharedTables.h"
#include "userdata/ObjectPoints.h"
#include "userdata/ObjectSelection.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteTable.h"
#include "userdata/TrackState.h"
#include "userdata/UserDatabase.h"

#include <QRadioButton>
#include <QToolButton>

#include <initializer_list>
#include <memory>
#include <vector>

// Every pixel-to-position result in these tests depends on this centre, together with level 6 and
// the 640x480 chart.
inline const cmgbase::GeoPoint ObjectTestCentre = {cmgbase::deg2nrm(60.915), cmgbase::deg2nrm(-32.485)};
// paintOverBlank fills with this colour, so whatever the overlay paints stands out against it.
inline const QRgb ObjectTestBlank = qRgb(255, 255, 255);

class ObjectStoreTest : public HarbourProgramTest {
protected:
    void SetUp() override
    {
        HarbourProgramTest::SetUp();
        // The first tick then starts from a cleared tick state rather than one a previous test
        // left.
        ResetTickState();
        LayOutProgramFolder(folder, engine(), "");
        form = StartProgram(QSize(640, 480));
        // Stops the test here if the start-up failed, because every later step uses the started
        // window and its map view.
        ASSERT_TRUE(StartupDone);
        MainMapView->SetCentre(ObjectTestCentre);
        form->chartLevel = 6;
        SetChartLevel(*form);
        form->ckDbA->setChecked(true);
        ASSERT_TRUE(UserIsam.isStarted());
        // ClearObjectFiles needs a started store, so it comes after the assertion above.
        ASSERT_EQ(ClearObjectFiles(), platform::isam::Status::Ok);
        // The button is checked without a click, so only its checked state changes and no clicked
        // handler runs.
        press(form->TrackBtn);
        press(form->SymbolBtn);
        SetupParameters.TrackFilterColours = 0x3F;
        SetupParameters.SymbolFilterColours = 0x3F;
        SetupParameters.FilterSymbols = 1;
        SetupParameters.FilterLines = 1;
        SetupParameters.TrackMode = 0;
        SetupParameters.TrackFlagsShown = 0;
        SetupParameters.TrackNamesShown = 1;
        SetupParameters.DepthFactor = 1.0f;
        FilterTimes = {-1, -1, -1, -1, -1, -1};
        // The same reset also runs in TearDown, so a test that fails halfway leaves no object
        // state to the next one.
        resetObjectState();
        boxes.shown.clear();  // the start-up's, of the missing radar and weather
    }

    void TearDown() override
    {
        resetObjectState();
        StopProgram(form);
        HarbourProgramTest::TearDown();
    }

    static void resetObjectState()
    {
        ResetEditingState();
        ResetChartCursor();
        ClearShownTrackList();
        ObjectSelectionMode = 0;
        ClearRouteTable();
        RouteId = 0;
        RouteEditMode = 0;
        RouteForward = 1;
        OwnPositionInserted = 0;
        RouteLoadRequest = SecondRoute = GreatCircleRouteLoaded = 0;
        PickedWaypoint = SelectedWaypoint = -1;
        DatabaseTrackId = 0;
        IdShownBuffer = IdRecord();
    }

    static void press(QAbstractButton* button)
    {
        button->setCheckable(true);
        button->setChecked(true);
    }

    cmgbase::GeoPoint geoAt(int32_t x, int32_t y) const
    {
        cmgbase::GeoPoint position{};
        // If the pixel has no position, the test gets a failure and carries on with the zero
        // point.
        EXPECT_TRUE(MainMapView->ScreenToGeo(form->chartRect, {x, y}, position));
        return position;
    }

    // The points of object `id` at the pixels, from sequence 1.
    std::vector<PointRecord> pointsAt(int32_t id, std::initializer_list<QPoint> pixels) const
    {
        std::vector<PointRecord> points;
        for (const QPoint& pixel : pixels)
            points.push_back(StoredPoint(id, uint16_t(points.size() + 1), geoAt(pixel.x(), pixel.y())));
        return points;
    }

    // Where a stored point lies in the main view now.
    ScreenPoint pixelOf(const PointRecord& point) const
    {
        // Expects the point to have a pixel in the view, because value() is taken without a check.
        return MainViewPixel(*form, {ChartFromStored(point.longitude), ChartFromStored(point.latitude)}).value();
    }

    const QImage& paintOverBlank()
    {
        // The chart bitmap is blanked first, so the returned back bitmap holds only what
        // PaintChartOverlay adds. The reference stays valid while the form lives.
        form->MainChartBitmap.fill(ObjectTestBlank);
        PaintChartOverlay(*form);
        return form->ChartBackBitmap;
    }

    std::unique_ptr<TForm1> form;
};

inline bool Stored(ObjectType type, int32_t id)
{
    IdRecord object;
    object.objectType = type;
    object.id = id;
    // On success readEqual fills `object` with the stored record. Any status other than Ok counts
    // as not stored.
    return UserIsam.readEqual(IdTypeKey, UserKeyValue(IdTypeKey, platform::isam::bytesOf(object)), platform::isam::bytesOf(object)) == platform::isam::Status::Ok;
}

inline IdRecord StoredRecord(ObjectType type, int32_t id)
{
    IdRecord object;
    object.objectType = type;
    object.id = id;
    // A failed read records a test failure but still returns a record that holds only the type and
    // id.
    EXPECT_EQ(UserIsam.readEqual(IdTypeKey, UserKeyValue(IdTypeKey, platform::isam::bytesOf(object)), platform::isam::bytesOf(object)), platform::isam::Status::Ok);
    return object;
}

// Whether anything of the object is left: its record, a point or a text.
inline bool AnythingLeftOf(ObjectType type, int32_t id)
{
    std::vector<PointRecord> points;
    // The key is built from only the first InfoHeadLength bytes of a record in which only keyId is
    // set.
    EXPECT_TRUE(ReadObjectPoints(id, points));
    InfoRecord text;
    text.keyId = id;
    return Stored(type, id) || !points.empty() ||
           UserIsam.keyPresent(InfoKey, UserKeyValue(InfoKey, platform::isam::bytesOf(text).first(InfoHeadLength))) != 0;
}

