/*
 * Finds the tide port nearest the own ship through the chart engine and shows its height and name.
 * It keeps the port's index so that the tide port button can open the same port in the tide
 * window.
 */
#include "app/panels/TideButton.h"

#include "app/window/ControlFactory.h"
#include "app/window/TForm1.h"
#include "chart/MapManager.h"
#include "chart/TTideWin.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"

#include <QLabel>
#include <QPushButton>

#include <string>

// Stays -1 until a search finds a port; a click before then passes -1 to the engine.
int32_t HourlyTidePortIndex = -1;

void OpenTidePort(int32_t portIndex)
{
    std::unique_ptr<chartengine::TidesPort> port;
    // Only a return of 1 counts as success; the port is then moved into the tide window, which
    // takes ownership.
    if (ChartEngine && TideWin && ChartEngine->TidePort(portIndex, &port) == 1)
        TideWin->OpenPort(std::move(port));
}

void btn3DTideClick(TForm1&)
{
    OpenTidePort(HourlyTidePortIndex);
}

void ShowNearestTide(TForm1& f)
{
    std::string name;
    double height = 0.0;
    if (!ChartEngine ||
        !ChartEngine->NearestTidePort(OwnShip.referencePosition, ClockSeconds, &HourlyTidePortIndex, &name, &height))
        return;
    const float factor = SetupParameters.DepthFactor;
    // A factor below 1 shows fathoms, above 1 feet, and exactly 1 metres; the height is multiplied
    // by the factor before it is shown.
    const char* format = factor < 1.0f ? "%.1f fath." : factor > 1.0f ? "%.1f feet." : "%.1f mtr.";
    f.txTide->setText(QString::asprintf(format, height * factor));
    // The depth recording takes the correction in metres, whatever unit is shown; the correction
    // setting is the tide group's, in tenths of a metre.
    OwnShip.depthCorrection = height + SetupParameters.ThreeDTide * 0.1;
    controls::SetWrappedText(f.btn3DTide, platform::FromCp1252(name));
}
