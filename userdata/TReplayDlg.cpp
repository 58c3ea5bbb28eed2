/*
 * A replay panel: the user picks a date and time, Show positions calls hooks.start, and the
 * checkable Start/Pause button sets playing while it locks the date, time and start controls. The
 * slider picks one entry of ReplaySpeedFactors and ReplayTicksPerStep, shows it as " x factor",
 * and reports a changed step length to hooks.ticksPerStepChanged. Showing and hiding call
 * hooks.shown and hooks.hidden. The event filter makes Enter and Space work from any child
 * control, and Esc never closes the panel.
 */
#include "userdata/TReplayDlg.h"

#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>

#include <algorithm>

namespace {

QString MessageOr(size_t entry, const char* fallback)
{
    // An empty message entry falls back to the built-in English text.
    return MessageTexts[entry].empty() ? QString::fromLatin1(fallback) : platform::FromCp1252(MessageTexts[entry]);
}

}  // namespace

TReplayDlg::TReplayDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("ReplayDlg");
    setWindowTitle("Replay");
    dtDate = new QDateEdit(QDate::currentDate(), this);
    dtDate->setObjectName("dtDate");
    dtDate->setDisplayFormat("dddd, MMMM d, yyyy");
    dtDate->setCalendarPopup(true);
    dtTime = new QTimeEdit(QTime(0, 0), this);
    dtTime->setObjectName("dtTime");
    dtTime->setDisplayFormat("HH:mm");
    btnStart = new QPushButton("Show positions", this);
    btnStart->setObjectName("btnStart");
    ckDR = new QCheckBox("Use DR", this);
    ckDR->setObjectName("ckDR");
    ckDR->setChecked(true);
    btnSpd = new QPushButton("Start", this);
    btnSpd->setObjectName("btnSpd");
    btnSpd->setCheckable(true);
    btnSpd->setEnabled(false);
    tbSpd = new QSlider(Qt::Horizontal, this);
    tbSpd->setObjectName("tbSpd");
    // There is one slider step per table entry, and a page step of 1 lets a click beside the
    // handle move just one speed.
    tbSpd->setRange(0, int(ReplaySpeedFactors.size()) - 1);
    tbSpd->setPageStep(1);
    edSpd = new QLineEdit(this);
    edSpd->setObjectName("edSpd");
    edSpd->setReadOnly(true);
    edSpd->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(dtDate, 0, 0, 1, 2);
    layout->addWidget(dtTime, 0, 2);
    layout->addWidget(btnStart, 1, 0);
    layout->addWidget(ckDR, 1, 1);
    layout->addWidget(btnSpd, 1, 2);
    layout->addWidget(tbSpd, 2, 0, 1, 2);
    layout->addWidget(edSpd, 2, 2);

    connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
    connect(btnSpd, &QPushButton::clicked, this, [this] { btnSpdClick(); });
    connect(tbSpd, &QSlider::valueChanged, this, [this] { tbSpdChange(); });
    // Only edits made while the time field has focus count, so setting the time from code does not
    // disable Start/Pause.
    connect(dtTime, &QTimeEdit::userTimeChanged, this, [this] {
        if (dtTime->hasFocus())
            dtTimeChange();
    });
    // This sets speedFactor, ticksPerStep and the speed text for the slider's starting position.
    tbSpdChange();
    // Every child that exists by now is filtered, so Enter and Space reach FormKeyDown whichever
    // control has focus.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

void TReplayDlg::btnStartClick()
{
    if (hooks.start)
        hooks.start();
}

void TReplayDlg::tbSpdChange()
{
    // The value is clamped to the tables' range, which the slider range already matches. The hook
    // gets the old and new step length only when that length changes, not for a new factor alone.
    const size_t position = size_t(std::clamp(tbSpd->value(), 0, int(ReplaySpeedFactors.size()) - 1));
    const int32_t before = ticksPerStep;
    speedFactor = ReplaySpeedFactors[position];
    ticksPerStep = ReplayTicksPerStep[position];
    edSpd->setText(QString::asprintf(" x %d", int(speedFactor)));
    if (before != ticksPerStep && hooks.ticksPerStepChanged)
        hooks.ticksPerStepChanged(before, ticksPerStep);
}

void TReplayDlg::btnSpdClick()
{
    playing = btnSpd->isChecked();
    btnSpd->setText(playing ? MessageOr(39, "Pause") : MessageOr(38, "Start"));
    for (QWidget* control : {static_cast<QWidget*>(btnStart), static_cast<QWidget*>(dtDate),
                             static_cast<QWidget*>(dtTime)})
        control->setEnabled(!playing);
}

void TReplayDlg::dtTimeChange()
{
    btnSpd->setEnabled(false);
}

void TReplayDlg::ReplayClosed()
{
    // Running btnSpdClick after unchecking clears playing, restores the Start caption and
    // re-enables the date, time and start controls; then Start/Pause itself is disabled.
    btnSpd->setChecked(false);
    btnSpdClick();
    btnSpd->setEnabled(false);
}

bool TReplayDlg::FormKeyDown(int key)
{
    // Enter is taken even when Show positions is disabled, so it never reaches the dialog's
    // default handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (btnStart->isEnabled())
            btnStartClick();
        return true;
    }
    if (key == Qt::Key_Space) {
        if (btnSpd->isEnabled()) {
            // toggle does not emit clicked, so btnSpdClick is called directly to update playing
            // and the controls.
            btnSpd->toggle();
            btnSpdClick();
        }
        return true;
    }
    return false;
}

void TReplayDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with the date, time and start controls enabled and Start/Pause disabled.
    dtDate->setEnabled(true);
    dtTime->setEnabled(true);
    btnStart->setEnabled(true);
    btnSpd->setEnabled(false);
    if (hooks.shown)
        hooks.shown();
}

void TReplayDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (hooks.hidden)
        hooks.hidden();
}

void TReplayDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc does nothing: the panel goes only with replay mode.
    if (!FormKeyDown(event->key()) && event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

bool TReplayDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that FormKeyDown takes are used up before the child control sees them; all other events
    // go on.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
