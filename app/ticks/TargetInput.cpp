// The target side of the 100 ms tick: each updated target's pixel and track sample (the newest
// piece of its track drawn at once), a new ARPA radar's button, and the displayed targets run on
// from their last report.

#include "app/ticks/TargetInput.h"

#include "app/chartview/TargetPainting.h"
#include "app/ticks/TickControls.h"
#include "app/window/TForm1.h"
#include "app/window/TargetTrackPictures.h"
#include "app/window/ToolBarButtons.h"
#include "chart/MapView.h"
#include "chart/OverlayPrimitives.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "sensors/ArpaSources.h"
#include "sensors/OwnShipState.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// The newest piece of a target's track, drawn into the static picture so that it stays there
// until the next redraw redraws the whole track, and shown at once.
void DrawTargetTrackSegment(TForm1& f, const ScreenPoint& from, const ScreenPoint& to, uint8_t colour)
{
    if (f.ChartBackBitmap.isNull())
        return;
    const uint32_t windowsColour = UserColourTable[std::min<size_t>(colour, UserColourTable.size() - 1)];
    for (QImage* bitmap : {&f.ChartBackBitmap, &f.ChartWorkBitmap}) {
        QPainter canvas(bitmap);
        DrawLineSegment(f, canvas, windowsColour, from.x, from.y, to.x, to.y, 1);
    }
    f.CM93->update(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                         QPoint(std::max(from.x, to.x), std::max(from.y, to.y)))
                       .adjusted(-1, -1, 1, 1));
}

void SampleTargetTrack(TForm1& f, TargetRecord& target)
{
    const int32_t count = std::clamp<int32_t>(target.count, 0, TargetRecord::TrackPoints);
    const int64_t interval = int64_t(SetupParameters.AisTrackInterval) * 60;
    if (count > 0 && ClockSeconds - int64_t(target.timeHistory[count - 1]) <= interval)
        return;
    const cmgbase::GeoPoint position{target.positionX, target.positionY};
    const bool shown = target.kind > 3 ? Down(f.AisBtn) && SetupParameters.AisTracks
                                       : Down(f.Arpa1Btn) || Down(f.Arpa2Btn);
    TargetTrackPicture& picture = TargetTrackPictures[size_t(&target - TargetTable.data())];
    ScreenPoint pixel{target.screenX, target.screenY};
    if (count > 0 && shown)
        DrawTargetTrackSegment(f, picture.points[size_t(count - 1)], pixel, target.colour);
    int32_t slot = count;
    if (slot == TargetRecord::TrackPoints) {
        std::move(picture.points.begin() + 1, picture.points.end(), picture.points.begin());
        std::memmove(target.track, target.track + 1, sizeof target.track - sizeof target.track[0]);
        std::move(&target.cogHistory[1], &target.cogHistory[slot], &target.cogHistory[0]);
        std::move(&target.sogHistory[1], &target.sogHistory[slot], &target.sogHistory[0]);
        std::move(&target.timeHistory[1], &target.timeHistory[slot], &target.timeHistory[0]);
        --slot;
    }
    picture.points[size_t(slot)] = pixel;
    target.track[slot][0] = position.x;
    target.track[slot][1] = position.y;
    target.cogHistory[slot] = uint16_t(std::clamp(target.course * 10.0f, 0.0f, 65535.0f));
    target.sogHistory[slot] = uint16_t(std::clamp(target.speed * 10.0f, 0.0f, 65535.0f));
    target.timeHistory[slot] = uint32_t(ClockSeconds);
    target.count = int16_t(slot + 1);
    picture.sampledSince = std::min(picture.sampledSince + 1, int32_t{TargetRecord::TrackPoints});
}

}  // namespace

// The displayed targets run on from their last report at their speed.
void MoveTargets(TForm1& f)
{
    if (!(Down(f.AisBtn) || Down(f.Arpa1Btn) || Down(f.Arpa2Btn)) || !MainMapView)
        return;
    for (TargetRecord& target : std::span(TargetTable).first(TargetCount)) {
        if (target.id == -1)
            continue;
        ScreenPoint pixel{};
        if (MainMapView->GeoToScreen(ChartRect(f), ShownTargetPosition(target, ClockSeconds), pixel)) {
            target.screenX = pixel.x;
            target.screenY = pixel.y;
        }
    }
}

// The target side of the input loop: a new ARPA radar gets its button; every target updated since
// the last time gets its pixel, its track sample and, when the target dialog shows it, a refresh.
// False when there was nothing to do.
bool TakeTargetUpdate(TForm1& f)
{
    if (TakeNewArpaSource()) {
        QToolButton* button = f.Arpa1Btn->isHidden() ? f.Arpa1Btn : SecondArpaPortKnown() ? f.Arpa2Btn : nullptr;
        if (button && button->isHidden())
            ShowToolBarButton(f, button);
    }
    if (!OwnShip.targetsChanged)
        return false;
    OwnShip.targetsChanged = false;
    for (const int32_t index : TakeUpdatedTargets()) {
        TargetRecord& target = TargetTable[size_t(index)];
        if (target.id == -1)
            continue;
        ScreenPoint pixel{};
        if (MainMapView && MainMapView->GeoToScreen(ChartRect(f), {target.positionX, target.positionY}, pixel)) {
            target.screenX = pixel.x;
            target.screenY = pixel.y;
        }
        SampleTargetTrack(f, target);
        if (ShownTarget == index && ArpaDlg && ArpaDlg->isVisible())
            ArpaDlg->ShowTargetInfo();
    }
    return true;
}
