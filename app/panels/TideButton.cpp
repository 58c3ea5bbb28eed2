#include "app/panels/TideButton.h"

#include "chart/MapManager.h"
#include "chart/TTideWin.h"

int32_t HourlyTidePortIndex = -1;

void OpenTidePort(int32_t portIndex)
{
    std::unique_ptr<chartengine::TidesPort> port;
    if (ChartEngine && TideWin && ChartEngine->TidePort(portIndex, &port) == 1)
        TideWin->OpenPort(std::move(port));
}

void btn3DTideClick(TForm1&)
{
    OpenTidePort(HourlyTidePortIndex);
}
