/*
 * btnTrack toggles recording of the own track in the database. A nonzero DatabaseTrackId means a
 * track is being recorded, so a click finishes it; otherwise the click tries to start one. The
 * caption, colour and checked state follow the outcome, and LockDataSetButtons runs after every
 * click. TrackBtn's handler gives up a pending track pick and cutting, then shows the track
 * dialog.
 */
#include "app/panels/TrackButton.h"

#include "app/chartview/DynamicOverlay.h"
#include "app/panels/DataPage.h"
#include "app/panels/DrawingBars.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/OverlayColours.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"
#include "userdata/TTrackDlg.h"
#include "userdata/TrackState.h"
#include "userdata/TrackStore.h"

#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

// Indexes into MessageTexts for btnTrack's two captions.
constexpr size_t StartTrackCaption = 38;
constexpr size_t FinishTrackCaption = 39;
// The PickMode value of a track pick; only this mode is reset, and other picks stay pending.
constexpr int32_t TrackPick = 1;

}  // namespace

void ConnectTrackButtons(TForm1& f)
{
    // &f is also the connection's context, so the connection ends with the form and the captured
    // reference is never used after it.
    QObject::connect(f.TrackBtn, &QToolButton::clicked, &f, [&f] { TrackExecute(f); });
    QObject::connect(f.btnTrack, &QPushButton::clicked, &f, [&f] { btnTrackClick(f); });
}

void TrackExecute(TForm1& f)
{
    RaiseQueryButton(f);
    if (PickMode == TrackPick)
        PickMode = 0;
    CutMode = false;
    if (TrackDlg)
        TrackDlg->show();
}

void btnTrackClick(TForm1& f)
{
    if (DatabaseTrackId != 0) {
        FinishTrack(OwnTrackFix());
        // The caption goes back to the window's ordinary text colour.
        SetTrackButtonColour(f, f.palette().color(QPalette::WindowText));
        f.btnTrack->setText(platform::FromCp1252(MessageTexts[StartTrackCaption]));
        f.btnTrack->setChecked(false);
    } else if (OwnShip.positionKnown && StartTrack(OwnTrackFix())) {
        SetTrackButtonColour(f, UserColour(SetupParameters.TrackColour));
        f.btnTrack->setText(platform::FromCp1252(MessageTexts[FinishTrackCaption]));
        f.btnTrack->setChecked(true);
        f.OverlayRedrawRequest = 1;
    } else {
        f.btnTrack->setChecked(false);
    }
    LockDataSetButtons(f);
}

void SetTrackButtonColour(TForm1& f, const QColor& colour)
{
    QPalette palette = f.btnTrack->palette();
    palette.setColor(QPalette::ButtonText, colour);
    f.btnTrack->setPalette(palette);
}
