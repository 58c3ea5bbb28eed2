// After the program's real start-up every hook of every hook table is filled: a hook that
// nothing fills is a behaviour that was built and is never reached. The few hooks that stay empty
// in this program are named with the reason.

#include "StartedProgram.h"

#include "app/program/ShutdownIo.h"
#include "app/start/Forms.h"
#include "app/window/TForm1.h"
#include "chart/ChartHooks.h"
#include "chart/TPositionDlg.h"
#include "frame/SharedTables.h"
#include "radarweather/TWeatherDlg.h"
#include "sensors/AisHooks.h"
#include "sensors/NmeaOutput.h"
#include "sensors/SensorHooks.h"
#include "sensors/SetupSensorHooks.h"
#include "sensors/TSetupPort.h"
#include "sensors/TargetDialogHooks.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/RouteHooks.h"
#include "userdata/SeabedHooks.h"
#include "userdata/SearchPatterns.h"
#include "userdata/TAisDbDlg.h"
#include "userdata/TDbObj.h"
#include "userdata/TReplayDlg.h"
#include "userdata/TWpDlg.h"
#include "userdata/TransferHooks.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The number of fields of an aggregate: the most initialisers it takes. It proves that a table's
// list below names every hook, also one added later.
struct AnyField {
    // The conversion operator is declared but never defined. It is only named inside the
    // requires-expression below, which is never evaluated, so it can stand in for a field of any
    // type without a body.
    template <class T>
    operator T() const;
};
// Each step tries to brace-initialise T with one more AnyField than the last. For a table of three
// hooks, T{}, T{a}, T{a,a} and T{a,a,a} all compile, but T{a,a,a,a} does not, so the recursion
// stops with three Fields and returns 3.
template <class T, class... Fields>
constexpr std::size_t FieldCount()
{
    // The requires-expression is checked at compile time. The branch that is not taken is
    // discarded, so the recursion ends at the first initialiser count T refuses.
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

// One hook table as it stands after the start-up. The name prefixes every failure message and the
// keys of RightlyEmpty, fields is what FieldCount found in the struct, and hooks holds what this
// test lists by hand.
struct HookTable {
    std::string name;
    std::size_t fields = 0;
    std::vector<std::pair<std::string, bool>> hooks;  // name, filled
};

// Turns the member's name into text and takes the member's own conversion to bool as "filled". It
// relies on a local named table being in scope, which each block below declares.
#define FILLED(member) std::pair<std::string, bool>(#member, bool(table.member))

// Reads the hooks' state at the moment of the call, so it must run after the start-up. The pairs
// hold only whether each hook was filled, not the hooks themselves.
std::vector<HookTable> StartedHookTables()
{
    std::vector<HookTable> tables;
    {
        // Each table gets its own block, so that every one can bind the same name, table, that
        // FILLED expects. The reference reads the global table without copying its hooks.
        const ChartHooks& table = ChartHook;
        tables.push_back({"ChartHook", FieldCount<ChartHooks>(),
                          {FILLED(showMapMessage), FILLED(startChartEngine), FILLED(reapplyRadarRange),
                           FILLED(closeThreeDView), FILLED(threeDViewShown), FILLED(threeDLibrary),
                           FILLED(exportRecordedDepths), FILLED(applyColourScheme), FILLED(paintChart),
                           FILLED(lightMarkersRebuilt), FILLED(mainChartRedrawn), FILLED(nameBaseLimit)}});
    }
    {
        const PositionDialogHooks& table = PositionDialogHook;
        tables.push_back({"PositionDialogHook", FieldCount<PositionDialogHooks>(),
                          {FILLED(chartCentre), FILLED(centreChart), FILLED(clickAt), FILLED(finishTool),
                           FILLED(positionButton)}});
    }
    {
        const TargetDialogHooks& table = TargetDialogHook;
        tables.push_back({"TargetDialogHook", FieldCount<TargetDialogHooks>(),
                          {FILLED(readTextMessages), FILLED(saveArpaTrack), FILLED(redrawOverlay),
                           FILLED(dialogPlace), FILLED(replaying)}});
    }
    {
        const SetupPortHooks& table = SetupPortHook;
        tables.push_back({"SetupPortHook", FieldCount<SetupPortHooks>(),
                          {FILLED(saveSetupParameters), FILLED(saveMainIni), FILLED(setClientSocketActive),
                           FILLED(closeSplash), FILLED(settingsChanged)}});
    }
    {
        const ComOutHooks& table = ComOutHook;
        tables.push_back({"ComOutHook", FieldCount<ComOutHooks>(), {FILLED(tcpTextWaiting)}});
    }
    {
        const SetupSensorHooks& table = SetupSensorHook;
        tables.push_back({"SetupSensorHook", FieldCount<SetupSensorHooks>(),
                          {FILLED(showToolPanel), FILLED(saveSetupParameters), FILLED(saveMainIni),
                           FILLED(mainWindowFrame), FILLED(closed), FILLED(radarReady),
                           FILLED(radarAdjustments), FILLED(setRadarAdjustments), FILLED(radarScaleCount),
                           FILLED(getADCStrobDelay), FILLED(getDistanceCorrection),
                           FILLED(getAzimuthCorrection), FILLED(setADCStrobDelay),
                           FILLED(setDistanceCorrection), FILLED(setAzimuthCorrection),
                           FILLED(setRadarScale), FILLED(restartRadarOverlay)}});
    }
    {
        const SensorHooks& table = SensorHook;
        tables.push_back({"SensorHook", FieldCount<SensorHooks>(),
                          {FILLED(putSensorRecord), FILLED(hideDeadReckoningPanel),
                           FILLED(showDeadReckoningCourse), FILLED(showDeadReckoningSpeed),
                           FILLED(replayPlaying), FILLED(routeEditing), FILLED(readAisStatic),
                           FILLED(writeAisStatic), FILLED(mainViewCentre), FILLED(showArpaButton),
                           FILLED(storeRouteEntry), FILLED(receivedRoute), FILLED(beep), FILLED(showAisAlarm),
                           FILLED(showNotice), FILLED(loadSeabedTile), FILLED(showMonitorLine)}});
    }
    {
        const AisHooks& table = AisHook;
        tables.push_back({"AisHook", FieldCount<AisHooks>(),
                          {FILLED(storeTextMessage), FILLED(showTextMessage), FILLED(ownStaticDataChanged)}});
    }
    {
        const SeabedHooks& table = SeabedHook;
        tables.push_back({"SeabedHook", FieldCount<SeabedHooks>(),
                          {FILLED(tileResolution), FILLED(screenPoint), FILLED(chartLevel),
                           FILLED(depthUnitSetting), FILLED(threeDRangeMarking), FILLED(drawDepthLabels),
                           FILLED(chartArea), FILLED(clickPixel), FILLED(depthsChosen)}});
    }
    {
        const SearchPatternHooks& table = SearchPatternHook;
        tables.push_back({"SearchPatternHook", FieldCount<SearchPatternHooks>(),
                          {FILLED(ownPosition), FILLED(chartCentre), FILLED(finishRoute), FILLED(finishLine),
                           FILLED(dialogHidden)}});
    }
    {
        const TransferHooks& table = TransferHook;
        tables.push_back({"TransferHook", FieldCount<TransferHooks>(),
                          {FILLED(movePointerNearPick), FILLED(selectiveDelete), FILLED(depthImportRunning),
                           FILLED(storeDepth), FILLED(sensorInputLive), FILLED(setOwnShip),
                           FILLED(showChartView), FILLED(saveIdentifiedScreenshot)}});
    }
    {
        const ObjectListHooks& table = ObjectListHook;
        tables.push_back({"ObjectListHook", FieldCount<ObjectListHooks>(),
                          {FILLED(setHoverType), FILLED(releaseRouteBar), FILLED(selectLine),
                           FILLED(requestRedraw)}});
    }
    {
        const RouteHooks& table = RouteHook;
        tables.push_back({"RouteHook", FieldCount<RouteHooks>(),
                          {FILLED(cursorChartPoint), FILLED(setCursorChartPoint), FILLED(drawRouteLeg),
                           FILLED(refreshRouteGrid), FILLED(requestRedraw), FILLED(addDrawnRoutePoint)}});
    }
    {
        const ObjectDialogHooks& table = ObjectDialogHook;
        tables.push_back({"ObjectDialogHook", FieldCount<ObjectDialogHooks>(),
                          {FILLED(queryChartObjects), FILLED(focusPositionDialog), FILLED(loadObject),
                           FILLED(lineId), FILLED(setLineId), FILLED(pointTyped), FILLED(refresh),
                           FILLED(syncDataTab), FILLED(setTrackButton), FILLED(toggleTrackButton),
                           FILLED(recordingColour), FILLED(armTrackPick), FILLED(saveAllTargetTracks),
                           FILLED(showSimulatedTarget), FILLED(editFile), FILLED(openObjectBar),
                           FILLED(closeObjectBars)}});
    }
    {
        const RouteDialogHooks& table = RouteDialogHook;
        tables.push_back({"RouteDialogHook", FieldCount<RouteDialogHooks>(),
                          {FILLED(holdGridRefresh), FILLED(releaseCalculatorButton), FILLED(autoCentring),
                           FILLED(chartSize), FILLED(centreChartOn), FILLED(daylight), FILLED(dockArea)}});
    }
    {
        // These three tables live in the dialogs' hooks members. They can only be read once
        // CreateForms has made the dialogs, as the test does before calling this.
        const ReplayDlgHooks& table = ReplayDlg->hooks;
        tables.push_back({"ReplayDlg->hooks", FieldCount<ReplayDlgHooks>(),
                          {FILLED(shown), FILLED(hidden), FILLED(start), FILLED(ticksPerStepChanged)}});
    }
    {
        const AisDbDlgHooks& table = AisDbDlg->hooks;
        tables.push_back({"AisDbDlg->hooks", FieldCount<AisDbDlgHooks>(),
                          {FILLED(shown), FILLED(hidden), FILLED(shownShip), FILLED(replay)}});
    }
    {
        const WeatherDlgHooks& table = WeatherDlg->hooks;
        tables.push_back({"WeatherDlg->hooks", FieldCount<WeatherDlgHooks>(),
                          {FILLED(releaseButton), FILLED(repaintChart), FILLED(fullRepaint),
                           FILLED(requestRedraw), FILLED(showAtCursor), FILLED(mainWindowHeight),
                           FILLED(dayNightIndex)}});
    }
    // Tables come back in the order they were pushed, which is the order their failures are
    // reported in.
    return tables;
}

#undef FILLED

// Hooks this program rightly leaves empty, with the reason.
const std::map<std::string, std::string> RightlyEmpty = {
    {"SensorHook.showNotice",
     "the AIS acknowledgement's notice is a task-modal message box, which the message box service "
     "shows without waiting; the hook is the sensor tests' way to catch it"},
};

// The fixture only adds a tear-down. The start-up itself is driven inside the test, so the hook
// tables can be emptied before it.
class HooksFilledTest : public HarbourProgramTest {
protected:
    // Ends the input and output first, while the forms still exist, then destroys the forms, then
    // the started services, then the base fixture's state. This is the same order the program's
    // own end keeps.
    void TearDown() override
    {
        ShutdownIo();
        DestroyForms();
        ReleaseStartedServices();
        HarbourProgramTest::TearDown();
    }
};

TEST_F(HooksFilledTest, EveryHookIsFilledByTheStartUp)
{
    // Clears every hook first. A hook left filled by an earlier test in the same process would
    // otherwise pass, so only what this start-up fills counts.
    EmptyHookTables();
    // An empty language text is enough here: only the hooks matter, not the wording.
    LayOutProgramFolder(folder, engine(), "");
    // The main window and every dialog as the entry makes them, then the start-up.
    CreateForms();
    // Runs the start-up the way the main window's first timer tick does. StartupDone confirms it
    // got through before any hook is judged.
    RunFirstTick(*Form1);
    ASSERT_TRUE(StartupDone);

    // StartedHookTables is called after the start-up, so the filled flags it records reflect this
    // run.
    for (const HookTable& table : StartedHookTables()) {
        // If a struct gains a hook the list above does not name, FieldCount grows while the list
        // does not. For example, 13 fields against 12 names fails here, naming the table.
        EXPECT_EQ(table.hooks.size(), table.fields) << table.name << ": a hook is not named in this test";
        for (const auto& [member, filled] : table.hooks) {
            // Builds keys such as "SensorHook.showNotice", the form that RightlyEmpty is keyed by.
            const std::string hook = table.name + "." + member;
            const auto empty = RightlyEmpty.find(hook);
            // Hooks not on the list must be filled. A listed hook that is now filled fails as
            // well, so the list of exceptions cannot quietly go stale.
            if (empty == RightlyEmpty.end())
                EXPECT_TRUE(filled) << hook << " is empty after the start-up";
            else
                EXPECT_FALSE(filled) << hook << " is filled now; it was empty since " << empty->second;
        }
    }
}

}  // namespace
