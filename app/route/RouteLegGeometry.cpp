/*
 * Recomputes every waypoint's turn, then checks every leg's lane and turn area against the chart,
 * with a scoped guard keeping the hourglass and check panel up. Afterwards it asks for a chart
 * redraw, stores the flags and refreshes the route grid.
 */
#include "app/route/RouteLegGeometry.h"

#include "app/route/RouteLegLane.h"
#include "app/window/TForm1.h"
#include "frame/SetupParameters.h"
#include "userdata/RouteCheckStore.h"
#include "userdata/RouteHooks.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteLoad.h"
#include "userdata/RouteTable.h"

#include <QApplication>
#include <QFrame>

namespace {

// The hourglass and the check panel while the legs are checked, also when something throws.
class CheckShown {
public:
    explicit CheckShown(TForm1& form) : form_(form)
    {
        form_.CheckPanel->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Undone in the destructor, so an exception during the checks leaves neither the cursor nor
    // the panel behind.
    ~CheckShown()
    {
        QApplication::restoreOverrideCursor();
        form_.CheckPanel->hide();
    }
    CheckShown(const CheckShown&) = delete;
    CheckShown& operator=(const CheckShown&) = delete;

private:
    TForm1& form_;
};

}  // namespace

void UpdateRouteLegGeometry(TForm1& form)
{
    const int32_t count = RouteEntryCount();
    if (RouteId == 0 || count == 0 || !SetupParameters.RouteLegs)
        return;
    {
        const CheckShown shown(form);
        // All turns come first because PlaceLeg reads each neighbour's turn start and end; a lane
        // checked before the next waypoint's turn would use old points.
        for (int32_t i = 0; i < count; ++i)
            ComputeWaypointTurn(i);
        for (int32_t leg = 0; leg + 1 < count; ++leg)
            CheckLegLane(form, leg);
    }
    // The guard's scope has ended, so the hourglass is gone before the redraw request and the
    // storing.
    form.chartRedrawRequest = true;
    RouteSafetyDepthDiffers = 0;
    StoreRouteCheckFlags(SetupParameters.SafetyContour);
    if (RouteHook.refreshRouteGrid)
        RouteHook.refreshRouteGrid();
}
