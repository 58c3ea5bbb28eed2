// The alarm notice of the 100 ms tick: route alarms dropped when no route is followed, and the
// notice field's alarm, warning and replay texts in their colours, cycling and with the alarm
// sound.

#include "app/ticks/AlarmNotice.h"

#include "app/logs/ReplayPlayer.h"
#include "app/ticks/WarningClassNames.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "frame/SharedTables.h"
#include "platform/system/SoundPlayer.h"
#include "platform/system/TextCodec.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteTable.h"
#include "userdata/TReplayDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>

namespace {

constexpr int32_t NoticeCycleTicks = 20;

void SetNoticeLook(QLabel* notice, const QColor& background, const QColor& text, int pointSize)
{
    QPalette palette = notice->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    notice->setAutoFillBackground(true);
    notice->setPalette(palette);
    QFont font = notice->font();
    font.setPointSize(pointSize);
    notice->setFont(font);
}

QString AlarmText()
{
    switch (OwnShip.alarmKind) {
    case AlarmNoGps: return QStringLiteral(" No GPS");
    case AlarmHeadingLost: return QStringLiteral(" No HDT");
    case AlarmWaterSpeedLost: return QStringLiteral(" No STW");
    case AlarmDepthLost: return QStringLiteral(" No DPT");
    case AlarmRadarLost: return QStringLiteral(" Radar");
    case AlarmDatum: return QStringLiteral(" Datum");
    case AlarmNotClearable: return QStringLiteral("ANCHOR");
    default: break;
    }
    if (Alarm.newWaypoint)
        return QStringLiteral(" New WP");
    if (Alarm.routeDeviation)
        return QStringLiteral(" TRACK");
    if (Alarm.depthAlarmRaised)
        return platform::FromCp1252(MessageTexts[30]);
    return platform::FromCp1252(MessageTexts[31] + ' ' + WarningClassName(Alarm.areaWarningClass)) +
           QString::asprintf(" (%d)", Alarm.areaWarningClass);
}

}  // namespace

void DropRouteAlarms()
{
    if ((RouteId != 0 && RouteEditMode <= RouteShown) || !(Alarm.newWaypoint || Alarm.routeDeviation))
        return;
    OwnShip.alarmActive = false;
    SetAlarmRelay(false);
    Alarm.newWaypoint = false;
    Alarm.routeDeviation = false;
    Alarm.routeDeviationSetActive = Alarm.routeDeviationSetAcknowledged = false;
}

void ShowNotice(TForm1& f)
{
    const bool replay = ReplayPlaying();
    if (replay)
        OwnShip.alarmActive = true;
    const bool alarm = OwnShip.alarmActive;
    if (!(alarm || Alarm.areaWarning || Alarm.error)) {
        if (FastTick.noticeAlarmLook || FastTick.noticeCycle != 0) {
            SetNoticeLook(f.Notice, f.palette().color(QPalette::Button), Qt::black, 8);
            FastTick.noticeAlarmLook = false;
            FastTick.noticeCycle = 0;
            FastTick.shownPointerMode = -1;
        }
        return;
    }
    FastTick.shownPointerMode = -1;
    if (f.ckHide2->isChecked())
        f.MainPanel->show();
    if (!FastTick.noticeAlarmLook) {
        FastTick.noticeAlarmLook = true;
        if (alarm || Alarm.error) {
            SetNoticeLook(f.Notice, Qt::red, Qt::yellow, 24);
            FastTick.noticeCycle = 0;
        } else {
            SetNoticeLook(f.Notice, Qt::yellow, Qt::black, 12);
        }
    }
    ++FastTick.noticeCycle;
    if (FastTick.noticeCycle == 1) {
        if (Alarm.error) {
            f.Notice->setText(QStringLiteral(" ERROR!"));
        } else if (replay) {
            f.Notice->setText(ReplayDlg ? ReplayDlg->windowTitle() : QString());
        } else {
            if (alarm && !Alarm.acknowledged)
                platform::PlaySoundFile(QString::fromStdString((ProgramFolder / "alarm.wav").string()));
            f.Notice->setText(AlarmText());
        }
    } else if (FastTick.noticeCycle == 15) {
        f.Notice->clear();
    } else if (FastTick.noticeCycle >= NoticeCycleTicks) {
        FastTick.noticeCycle = 0;
    }
}
