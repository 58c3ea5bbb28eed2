/*
 * Fills the transfer hooks in TransferHook with lambdas that reach the main window through Form1,
 * and the depth and own-ship state through DepthRecorder and OwnShip. Hooks that need the window
 * check Form1 first and then do nothing, or answer false. Imported soundings go into the seabed
 * grid at their own positions. An imported position overwrites the own ship's GPS values and marks
 * the position known.
 */
#include "app/wiring/TransferWiring.h"

#include "app/logs/Screenshot.h"
#include "app/window/TForm1.h"
#include "chart/ChartLevels.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/PointerMove.h"
#include "sensors/OwnShipState.h"
#include "sensors/SeabedRecorder.h"
#include "userdata/TransferHooks.h"
#include "userdata/UserRecords.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The identification picture shown at the chart's bottom left while a list's screenshot is
// taken.
void SaveWithIdPicture(TForm1& f, const std::string& name)
{
    // The label is a child of the chart widget and lives on the stack, so it exists only for the
    // shot. Its y of chart height minus its own height puts its bottom edge on the chart's bottom.
    QLabel picture(f.CM93);
    picture.setPixmap(f.IdPic);
    picture.adjustSize();
    picture.move(0, f.CM93->height() - picture.height());
    // The slave panel's visibility is remembered, so the panel comes back after the shot only if
    // it was shown before.
    const bool slaveShown = f.SlavePanel->isVisible();
    f.SlavePanel->hide();
    picture.show();
    f.raise();
    f.activateWindow();
    // Painted at once: the automatic import takes the shot inside the one-second tick, where no
    // event loop may turn.
    f.repaint();
    SaveScreenshot(name);
    if (slaveShown)
        f.SlavePanel->show();
}

}  // namespace

void WireTransferHooks()
{
    TransferHooks& h = TransferHook;
    h.movePointerNearPick = [] {
        if (Form1 && Form1->CM93)
            platform::MovePointer(Form1->CM93->mapToGlobal(QPoint(Form1->pickPoint.x + 60, Form1->pickPoint.y + 55)));
    };
    // "Delete selected data" is held down while its transfers run.
    h.selectiveDelete = [] {
        const QPushButton* button = Form1 ? Form1->btnFilesSelDel : nullptr;
        return button && (button->isChecked() || button->isDown());
    };
    // Both starting and ending an import clear the depth accumulators and zero the own ship's
    // depth history.
    h.depthImportRunning = [](bool running) {
        DepthRecorder.transferRunning = running;
        ClearDepthAccumulators();
        std::fill(std::begin(OwnShip.depthHistory), std::end(OwnShip.depthHistory), 0.0f);
    };
    h.storeDepth = [](const cmgbase::GeoPoint& position, int level, int32_t cellSize, float depth) {
        // The recorder's position and longitude factor are set from the sounding before the store,
        // so the grid cell is taken at the sounding's position.
        DepthRecorder.position = position;
        DepthRecorder.lonFactor = SeabedGridLonFactor(position.y, false);
        const bool entered = StoreDepthInGrid(level, cellSize, depth);
        LoadEnteredSeabedTile();
        return entered;
    };
    h.sensorInputLive = [] { return OwnShip.fixAlive; };
    h.setOwnShip = [](int32_t latitude, int32_t longitude, float course, float speed) {
        // Integer position units divided by PositionUnitsPerDegree give degrees. The heading takes
        // the course, the only direction the hook is given.
        OwnShip.gpsLatitude = double(latitude) / PositionUnitsPerDegree;
        OwnShip.gpsLongitude = double(longitude) / PositionUnitsPerDegree;
        OwnShip.courseOverGround = course;
        OwnShip.heading = course;
        OwnShip.speedOverGround = speed;
        OwnShip.positionKnown = true;
    };
    h.showChartView = [](const cmgbase::GeoPoint& centre, int32_t level, double zoom) {
        if (!Form1 || !MainMapView)
            return;
        TForm1& f = *Form1;
        // changed gathers whether the centre, level or zoom moved, and the chart is redrawn only
        // then. The zoom panel text is updated on every call: mainScale times zoom, rounded, so
        // 80000 × 1.5 shows 120000.
        int changed = MainMapView->SetCentre(centre);
        if (f.chartLevel != level) {
            f.chartLevel = level;
            SetChartLevel(f);
            changed = 1;
        }
        changed |= MainMapView->SetZoomFactors(zoom, zoom);
        f.zoomFactor = zoom;
        if (changed)
            RedrawChart(f, true);
        f.ZoomPanel->setText(QString::asprintf("%d", int(std::lround(f.mainScale * zoom))));
    };
    h.saveIdentifiedScreenshot = [](const std::string& name) {
        if (Form1)
            SaveWithIdPicture(*Form1, name);
    };
}
