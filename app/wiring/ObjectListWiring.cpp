#include "app/wiring/ObjectListWiring.h"

#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "userdata/TDbObj.h"

#include <QToolButton>

namespace {

// PickMode names the kind the open list's hover looks for; the pick it stood for before comes
// back when the list closes, unless a pick changed it since.
void SetHoverType(int32_t type)
{
    if (type != 0) {
        if (ListHoverType == 0)
            PickBeforeList = PickMode;
        ListHoverType = type;
        PickMode = type;
        return;
    }
    if (ListHoverType != 0 && PickMode == ListHoverType)
        PickMode = PickBeforeList;
    ListHoverType = PickBeforeList = 0;
}

}  // namespace

void WireObjectList()
{
    ObjectListHooks& h = ObjectListHook;
    h.setHoverType = SetHoverType;
    h.releaseRouteBar = [] {
        if (Form1)
            for (QToolButton* button : {Form1->btnPickRt, Form1->btnAddRt, Form1->btnDelRt})
                if (button)
                    button->setChecked(false);
        // The pick is over: the route bar's OK now finishes with the route chosen.
        EditingActive = false;
        PickMode = 0;
        ObjectPickKind = 0;
    };
    h.selectLine = [](int32_t id) { LineId = id; };
    h.requestRedraw = [] {
        if (Form1)
            Form1->chartRedrawRequest = true;
    };
}
