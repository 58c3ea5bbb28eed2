// The one-second tick's position time-out: the sensor time-outs counted down with the alarm of a
// sensor lost, a GPS source switch taken, and after six seconds without a fix the no-GPS alarm,
// the dead-reckoning panel and the emptied readouts.

#include "app/ticks/PositionTimeout.h"

#include "app/logs/ReplayPlayer.h"
#include "app/program/ExternalLibraries.h"
#include "app/ticks/TickControls.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/OverlayColours.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "sensors/TSetupPort.h"
#include "userdata/TReplayDlg.h"

#include <QLabel>
#include <QPalette>
#include <QSpinBox>
#include <QToolButton>

#include <mutex>

namespace {

constexpr int32_t PositionTimeoutSeconds = 6;

bool SensorLost(int32_t kind)
{
    return kind >= AlarmHeadingLost && kind <= AlarmRadarLost;
}

// The alarm of a sensor whose values stopped: shown with its sound, the alarm relay closed.
void RaiseSensorAlarm(int32_t kind)
{
    {
        const std::lock_guard lock(ComOutStateLock);
        OwnShip.alarmKind = kind;
        OwnShip.alarmActive = true;
        Alarm.sound = true;
        Alarm.acknowledged = false;
    }
    SetAlarmRelay(true);
}

// A heading, water speed, depth or radar marker that ran out raises its alarm, unless the GPS,
// the datum or the anchor watch is alarming; a later loss takes the place of an earlier one. No
// live value is read while a replay is shown, so none is lost then. The value's return clears
// the kind (its handler does), and the relay closed for it opens.
void KeepSensorAlarms(int32_t lost)
{
    if (lost != AlarmNone && !ReplayModeOn() &&
        (OwnShip.alarmKind == AlarmNone || SensorLost(OwnShip.alarmKind))) {
        RaiseSensorAlarm(lost);
        SecondTick.sensorAlarmRelay = true;
        return;
    }
    if (!SecondTick.sensorAlarmRelay || SensorLost(OwnShip.alarmKind))
        return;
    SecondTick.sensorAlarmRelay = false;
    if (!OwnShip.alarmActive)
        SetAlarmRelay(false);
}

// The parser asked for another GPS source: the fix chain starts again on that port. The
// no-fix count and the fix-seen state go on as they were, so a source that then stays silent
// still runs out.
void TakeGpsSourceSwitch()
{
    const int port = GpsSwitchRequestPort(OwnShip.positionTimeoutCounter);
    if (port < 0)
        return;
    const std::lock_guard lock(ComOutStateLock);
    const bool fixSeen = OwnShip.fixAlive;
    ResetSensorInput();
    OwnShip.fixAlive = fixSeen;
    OwnShip.gpsPort = port;
    OwnShip.positionTimeoutCounter = 0;
}

void PositionTimedOut(TForm1& f)
{
    SecondTick.positionTimeoutCounter = 0;
    bool raise = false;
    {
        const std::lock_guard lock(ComOutStateLock);
        raise = SetupParameters.AlarmGps && OwnShip.gpsQuality > 0 && OwnShip.alarmKind != AlarmNoGps;
        OwnShip.gpsQuality = 0;
    }
    if (raise)
        RaiseSensorAlarm(AlarmNoGps);
    if (OwnShip.fixAlive && !DialogVisible(ReplayDlg)) {
        QPalette orange = f.pnDR->palette();
        orange.setColor(QPalette::Window, UserColour(7));
        f.pnDR->setAutoFillBackground(true);
        f.pnDR->setPalette(orange);
        f.pnDR->show();
        f.csDRcrs->setValue(int(OwnShip.courseOverGround));
        f.csDRspd->setValue(int(OwnShip.speedOverGround + 0.5f));
        f.ckHide2Click(false);
    }
    {
        const std::lock_guard lock(ComOutStateLock);
        OwnShip.fixAlive = false;
        if (!DialogVisible(SetupPort))
            ResetSensorInput();
        OwnShip.gpsPort = -1;
        OwnShip.ggaSeen = false;
        OwnShip.gllSeen = false;
        OwnShip.vtgSeen = false;
        SyncSensorRecord();
    }
    // During a replay the record holds replayed values, which the sensor feed must not take.
    if (ExternalEntryTable.BLPutRx && !ReplayModeOn())
        ExternalEntryTable.BLPutRx(0, &OwnShip.sensorRecord, int32_t(sizeof(SensorRecord)));
    f.AutoBtn->setEnabled(false);
    f.btnMiniAuto->setEnabled(false);
    for (QLabel* readout : {f.txLat, f.txLon, f.txCOG})
        readout->setText(QStringLiteral("---    "));
    f.txSOG->setText(QStringLiteral("---"));
}

}  // namespace

void PositionTimeout(TForm1& f)
{
    KeepSensorAlarms(CountDownSensorTimeouts());
    TakeGpsSourceSwitch();
    if (OwnShip.positionKnown && !OwnShip.fixAlive)
        TickRequest.positionRefresh = true;
    else
        ++SecondTick.positionTimeoutCounter;
    if (SecondTick.positionTimeoutCounter > PositionTimeoutSeconds)
        PositionTimedOut(f);
}
