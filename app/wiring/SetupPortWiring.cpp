/*
 * Fills the port set-up dialog's hooks and the sensor side's monitor-line hook; hooks that need
 * the main window, the splash or the dialog do nothing while that pointer is null.
 */
#include "app/wiring/SetupPortWiring.h"

#include "app/program/MainIni.h"
#include "app/program/SetupLoad.h"
#include "app/program/TcpClient.h"
#include "app/program/TfrmSplash.h"
#include "app/window/ControlBehaviour.h"
#include "app/window/TForm1.h"
#include "sensors/SensorHooks.h"
#include "sensors/SensorSettings.h"
#include "sensors/TSetupPort.h"

#include <QTcpSocket>

void WireSetupPort()
{
    SetupPortHooks& h = SetupPortHook;
    h.saveSetupParameters = [] { SaveSetupParameters(false); };
    h.saveMainIni = [] { SaveMainIni(); };
    h.setClientSocketActive = [](bool active) {
        if (!Form1)
            return;
        // Closing always goes through; opening happens only from the unconnected state, so a
        // socket that is connecting or connected is left alone.
        if (!active)
            CloseClientSocket(*Form1);
        else if (Form1->ClientSocket1->state() == QAbstractSocket::UnconnectedState)
            OpenClientSocket(*Form1);
    };
    h.closeSplash = [] {
        if (frmSplash)
            frmSplash->close();
    };
    h.settingsChanged = RefreshSensorSettings;
    SensorHook.showMonitorLine = [](const char* line) {
        if (SetupPort)
            SetupPort->ShowMonitorLine(line);
    };
}
