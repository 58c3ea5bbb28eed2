// The data set of one object of each kind (app/tools/ObjectDataSet.h) over the bay's chart at
// 1:100,000, where a first start opens: what it holds, and the overlay drawing every kind. The
// picture is left in the temporary folder ("object-dataset.png") to look at.

#include "SetupTestSupport.h"
#include "StartedProgram.h"
#include "chart/PixelCount.h"

#include "app/chartview/StaticOverlay.h"
#include "app/tools/ObjectDataSet.h"
#include "app/tools/ShippedSetup.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/ChartLevels.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "userdata/ObjectSelection.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteTable.h"
#include "userdata/UserDatabase.h"

#include <QRadioButton>
#include <QToolButton>

#include <map>

using namespace platform::isam;

namespace {

// Starts the program with a 1280 by 960 window over the bay chart at the shipped start position,
// with the object store emptied so each test sees only what it writes.
class ObjectDataSetTest : public BayChartTest {
protected:
    void SetUp() override
    {
        BayChartTest::SetUp();
        ResetTickState();
        LayOutProgramFolder(folder, engine(), "");
        form = StartProgram(QSize(1280, 960));
        // A failed start stops SetUp here, so no test body runs against a half-started window.
        ASSERT_TRUE(StartupDone);
        MainMapView->SetCentre({cmgbase::deg2nrm(ShippedStartLongitude), cmgbase::deg2nrm(ShippedStartLatitude)});
        form->chartLevel = 10;  // 1:100,000
        // The level is stored on the form first and then applied, with the view already centred.
        SetChartLevel(*form);
        form->ckDbA->setChecked(true);
        // Clearing the object files makes the per-kind counts in the test come from the written
        // data set alone.
        ASSERT_EQ(ClearObjectFiles(), Status::Ok);
    }

    void TearDown() override
    {
        // Editing state and the route globals the test sets are shared by every test, so they are
        // reset before the program stops.
        ResetEditingState();
        ClearRouteTable();
        RouteId = 0;
        RouteEditMode = 0;
        RouteLoadRequest = 0;
        GreatCircleRouteLoaded = 0;
        StopProgram(form);
        BayChartTest::TearDown();
    }

    std::unique_ptr<TForm1> form;
};

// Counts stored objects per kind by walking the user database in IdTypeKey order from the first
// record until a read returns anything but Ok; an empty store gives an empty map.
std::map<ObjectType, int> ObjectsByType()
{
    std::map<ObjectType, int> count;
    IdRecord object;
    for (Status s = UserIsam.readFirst(IdTypeKey, bytesOf(object)); s == Status::Ok;
         s = UserIsam.readNext(IdTypeKey, bytesOf(object)))
        ++count[object.objectType];
    return count;
}

}  // namespace

TEST_F(ObjectDataSetTest, OneOfEachKindOnTheChartAFirstStartShows)
{
    const cmgbase::GeoPoint centre{cmgbase::deg2nrm(ShippedStartLongitude), cmgbase::deg2nrm(ShippedStartLatitude)};
    ASSERT_TRUE(WriteObjectDataSet(centre, 6.0, uint32_t(ClockSeconds)));
    const std::map<ObjectType, int> expected{{ObjectType::TRACK, 2}, {ObjectType::ROUTE, 2}, {ObjectType::LINE, 3},
                                             {ObjectType::SYMBOL, 4}, {ObjectType::ZONE, 1}, {ObjectType::FIELD, 1}};
    EXPECT_EQ(ObjectsByType(), expected);

    for (QAbstractButton* button : {static_cast<QAbstractButton*>(form->TrackBtn), static_cast<QAbstractButton*>(form->SymbolBtn)}) {
        // Each button is made checkable before it is checked, since Qt ignores setChecked on a
        // button that cannot be checked.
        button->setCheckable(true);
        button->setChecked(true);
    }
    // 0x3F sets the low six bits, one per filter colour.
    SetupParameters.TrackFilterColours = SetupParameters.SymbolFilterColours = 0x3F;
    SetupParameters.FilterSymbols = SetupParameters.FilterLines = 1;
    SetupParameters.TrackFlagsShown = SetupParameters.TrackNamesShown = 1;
    SetupParameters.ChartLayers[0] = 1;
    FilterTimes = {-1, -1, -1, -1, -1, -1};
    PickMode = int32_t(ObjectType::ROUTE);

    PaintChartOverlay(*form);
    form->ChartBackBitmap.save(QString::fromStdString((std::filesystem::temp_directory_path() / "object-dataset.png").string()));
    // The chart picture is blanked and the overlay painted again, so the colour counts below
    // measure the overlay's pixels over white.
    form->MainChartBitmap.fill(Qt::white);
    PaintChartOverlay(*form);
    const QImage& drawn = form->ChartBackBitmap;
    for (const int colour : {1, 2, 3, 4, 5})
        EXPECT_GT(CountOf(drawn, drawn.rect(), UserColour(colour).rgb()), 100) << "colour " << colour;

    // The ocean passage chosen to be loaded: its great-circle leg comes in steps.
    PickMode = 0;
    IdRecord passage;
    for (Status s = UserIsam.readFirst(IdTypeKey, bytesOf(passage)); s == Status::Ok;
         s = UserIsam.readNext(IdTypeKey, bytesOf(passage)))
        if (FixedText(passage.name) == "Ocean passage")
            break;
    RouteId = passage.id;
    RouteEditMode = RouteShown;
    // The request makes the next paint load route RouteId, which the waypoint count then shows.
    RouteLoadRequest = 1;
    PaintChartOverlay(*form);
    EXPECT_EQ(WaypointCount, 7) << "3 waypoints and the 4 steps of about 1,200 nm";
    EXPECT_EQ(GreatCircleRouteLoaded, 1);
}
