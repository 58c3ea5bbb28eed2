// The alarm notice of the 100 ms tick: route alarms dropped when no route is followed, and the
// notice field's alarm, warning and replay texts in their colours, cycling and with the alarm
// sound.

#include "app/ticks/AlarmNotice.h"

#include "app/logs/ReplayPlayer.h"
#include "app/ticks/WarningClassNames.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "chart/OverlayColours.h"
#include "frame/SharedTables.h"
#include "platform/system/SoundPlayer.h"
#include "platform/system/TextCodec.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "userdata/RouteTable.h"
#include "userdata/TReplayDlg.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace {

constexpr int32_t NoticeCycleTicks = 20;
constexpr int QuietPointSize = 8;
constexpr int AlarmPointSize = 24;
constexpr int WarningPointSize = 12;
constexpr int32_t RedColour = 1;
constexpr int32_t YellowColour = 4;

void SetNoticeSize(QLabel* notice, int pointSize)
{
    QFont font = notice->font();
    font.setPointSize(pointSize);
    notice->setFont(font);
}

// An alarm or warning look: the notice's own colours over the display mode's.
void SetNoticeLook(QLabel* notice, const QColor& background, const QColor& text, int pointSize)
{
    QPalette palette = notice->palette();
    palette.setColor(notice->backgroundRole(), background);
    palette.setColor(notice->foregroundRole(), text);
    notice->setPalette(palette);
    SetNoticeSize(notice, pointSize);
}

// The text in the largest size up to pointSize that fits the notice's width: a long alarm name
// is never cut at the box's edge.
void ShowNoticeText(QLabel* notice, const QString& text, int pointSize)
{
    QFont font = notice->font();
    const int room = notice->contentsRect().width() - 2 * notice->margin();
    for (font.setPointSize(pointSize); font.pointSize() > QuietPointSize && QFontMetrics(font).horizontalAdvance(text) > room;)
        font.setPointSize(font.pointSize() - 1);
    notice->setFont(font);
    notice->setText(text);
}

// Quiet again: the display mode's button colours, now and after every later mode change.
void SetQuietNotice(QLabel* notice)
{
    notice->setPalette(QPalette());
    SetNoticeSize(notice, QuietPointSize);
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
            SetQuietNotice(f.Notice);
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
        // Red and yellow of the display mode: full by day, dimmed at night.
        if (alarm || Alarm.error) {
            SetNoticeLook(f.Notice, UserColour(RedColour), UserColour(YellowColour), AlarmPointSize);
            FastTick.noticeCycle = 0;
        } else {
            SetNoticeLook(f.Notice, UserColour(YellowColour), Qt::black, WarningPointSize);
        }
    }
    ++FastTick.noticeCycle;
    if (FastTick.noticeCycle == 1) {
        const int size = alarm || Alarm.error ? AlarmPointSize : WarningPointSize;
        if (Alarm.error) {
            ShowNoticeText(f.Notice, QStringLiteral(" ERROR!"), size);
        } else if (replay) {
            ShowNoticeText(f.Notice, ReplayDlg ? ReplayDlg->windowTitle() : QString(), size);
        } else {
            if (alarm && !Alarm.acknowledged)
                platform::PlaySoundFile(QString::fromStdString((ProgramFolder / "alarm.wav").string()));
            ShowNoticeText(f.Notice, AlarmText(), size);
        }
    } else if (FastTick.noticeCycle == 15) {
        f.Notice->clear();
    } else if (FastTick.noticeCycle >= NoticeCycleTicks) {
        FastTick.noticeCycle = 0;
    }
}
