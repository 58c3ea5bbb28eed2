/*
 * Defines the shared editing globals with their idle values. ResetEditingState sets the same
 * values again, so a new field needs its value in both places.
 */
#include "app/window/EditingState.h"

bool EditingActive = false;
int32_t PickMode = 0;
int32_t ListHoverType = 0;
int32_t PickBeforeList = 0;
int32_t ObjectPickKind = 0;
int32_t DrawnPointCount = 0;
bool RouteChanged = false;
bool ObjectLoaded = false;
bool RouteGridSelected = false;
bool CutMode = false;
bool SymbolPlaceMode = false;
bool SymbolMoveMode = false;
int32_t LineEditPhase = 0;
int32_t LineId = 0;
int32_t PickedPoint = -1;
bool DataAreaSelection = false;
bool PortDialogRequested = false;

int32_t ArmedPick()
{
    // With ListHoverType 3 and PickMode 3, the click uses PickBeforeList (say 2). With
    // ListHoverType 0, PickMode stands, even when it is 0.
    return ListHoverType != 0 && PickMode == ListHoverType ? PickBeforeList : PickMode;
}

void ResetEditingState()
{
    EditingActive = false;
    PickMode = 0;
    ListHoverType = 0;
    PickBeforeList = 0;
    ObjectPickKind = 0;
    DrawnPointCount = 0;
    RouteChanged = false;
    ObjectLoaded = false;
    RouteGridSelected = false;
    CutMode = false;
    SymbolPlaceMode = false;
    SymbolMoveMode = false;
    LineEditPhase = 0;
    LineId = 0;
    PickedPoint = -1;
    DataAreaSelection = false;
    PortDialogRequested = false;
}
