/*
 * Fills RouteHook's drawn-point hook and the search-pattern hooks, through which a pattern reads
 * the own position and the chart centre and finishes on the route or line bar.
 */
#include "app/wiring/SearchPatternWiring.h"

#include "app/panels/DrawingBars.h"
#include "app/panels/LineBar.h"
#include "app/panels/RouteBar.h"
#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/MapView.h"
#include "sensors/OwnShipState.h"
#include "userdata/DrawnPoints.h"
#include "userdata/RouteHooks.h"
#include "userdata/RouteTable.h"
#include "userdata/SearchPatterns.h"

#include <QToolButton>

void WireSearchPatterns()
{
    RouteHook.addDrawnRoutePoint = [](const cmgbase::GeoPoint& position) {
        // The point takes the number after the route's last entry: with 5 entries it is point 6,
        // and DrawnPointCount becomes 6 only if AddSarObject accepts it.
        const int32_t next = RouteEntryCount() + 1;
        if (!AddSarObject(DrawnRouteKind, next, position))
            return false;
        DrawnPointCount = next;
        return true;
    };
    SearchPatternHooks& h = SearchPatternHook;
    h.ownPosition = []() -> std::optional<cmgbase::GeoPoint> {
        // No position is offered until the own one is known.
        if (!OwnShip.positionKnown)
            return std::nullopt;
        return OwnShip.referencePosition;
    };
    h.chartCentre = [] { return MainMapView ? MainMapView->centre : cmgbase::GeoPoint{}; };
    h.finishRoute = [] {
        if (Form1)
            RtOkExecute(*Form1);
    };
    h.finishLine = [] {
        if (!Form1)
            return;
        LiOkExecute(*Form1);
        Form1->SymbolBtn->setChecked(true);
        Form1->chartRedrawRequest = true;
    };
    h.dialogHidden = [] {
        if (Form1)
            Raise(Form1->btnSar);
    };
}
