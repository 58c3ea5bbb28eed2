// Show3DBtn: the 3D view of the chart in the outside 3D viewer. Opening it tells the 3D programs
// through the 3D library's status words, exports the chart's area and starts the viewer; closing
// it fetches the exchange record and tells them the view is closed.

#include "app/panels/ViewButtonsShared.h"
#include "app/program/ChildPrograms.h"
#include "app/program/ExternalLibraries.h"
#include "app/program/StartupIni.h"
#include "app/window/TForm1.h"
#include "chart/ChartLevels.h"
#include "chart/ChartRedraw.h"
#include "chart/Clip3DExport.h"
#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "sensors/OwnShipState.h"

#include <QToolButton>

namespace {

// StatA as the view opens: bit 0x200 (view closed) and every bit above 0x800 cleared, as the 3D
// programs' protocol has it (the word is theirs too).
constexpr int32_t StatAOpening = 0xDFF;
constexpr int32_t StatAViewClosed = 0x200;
// Courses (exclusive) for which the 3D view recentres the chart on the own ship with Auto.
constexpr float RecentreCourseFrom = 190.0f;
constexpr float RecentreCourseTo = 300.0f;

bool ThreeDLibraryBound()
{
    const ExternalEntries& e = ExternalEntryTable;
    return ThreeDAvailable && e.tGetRec && e.tGetStatA && e.tPutStatA && e.tGetStatC;
}

// The 3D side holds back the export; never without the library.
bool ExportHeld()
{
    return ThreeDLibraryBound() && (ExternalEntryTable.tGetStatC() & StatCExportHeld) != 0;
}

// The viewer by its configured command, in the working folder; a viewer started before that is
// still running stays the one the shut-down ends, and no second one is started. False when no
// viewer runs afterwards.
bool StartThreeDViewer()
{
    return ThreeDViewer.isRunning() || ThreeDViewer.start(OutsideProgramCommands.threeDViewer);
}

// The button went down but no view can open: the user learns why.
void ReportNoThreeDViewer(TForm1& form)
{
    const std::string& command = OutsideProgramCommands.threeDViewer;
    platform::MessageBoxRequest request;
    request.owner = &form;
    request.text = command.empty() ? std::string("No 3D viewer is set up (Startup.ini, [Programs] ThreeDViewer).")
                                   : "The 3D viewer \"" + command + "\" cannot be started.";
    request.caption = "Varnik V3";
    request.icon = platform::MsgIcon::Exclamation;
    platform::ShowMessageBox(request);
}

// False when the viewer could not be started.
bool OpenThreeDView(TForm1& form)
{
    const ExternalEntries& e = ExternalEntryTable;
    if (ThreeDLibraryBound())
        e.tPutStatA(e.tGetStatA() & StatAOpening);
    if (!form.Show2DBtn->isChecked() && form.chartLevel <= ThreeDLevelLimit && !ExportHeld())
        ExportClip3D(form, ViewGeoRect);
    if (!StartThreeDViewer())
        return false;
    const float course = OwnShip.displayCourse;
    if (form.AutoBtn->isChecked() && course > RecentreCourseFrom && course < RecentreCourseTo)
        form.ForceRecentre = true;
    return true;
}

void CloseThreeDView()
{
    const ExternalEntries& e = ExternalEntryTable;
    if (!ThreeDLibraryBound())
        return;
    e.tGetRec(&ThreeDExchange, int32_t(sizeof ThreeDExchange));
    e.tPutStatA(e.tGetStatA() | StatAViewClosed);
}

}  // namespace

// A view that cannot open leaves the button up, as if it had not been pressed, and says why.
void TForm1::Show3DExecute()
{
    EnterProgramFolder();
    if (Show3DBtn->isChecked() && !OpenThreeDView(*this)) {
        Show3DBtn->setChecked(false);
        CloseThreeDView();
        ReportNoThreeDViewer(*this);
    } else if (!Show3DBtn->isChecked()) {
        CloseThreeDView();
    }
    EnableOrientationChoice(*this);
    ShowToolTabsForViews(*this);
}
