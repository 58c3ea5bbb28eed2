#pragma once
// ecCodes goes on past a failed check of its own when its environment asks it not to abort
// (ECCODES_NO_ABORT), with a handle in the state it has just refused. The program stops there
// instead, with ecCodes' words on stderr. Forecasts from outside are read apart
// (GribReadProcess.h), whose process answers such a failure as its reason; in the program
// ecCodes only encodes the program's own values.

namespace chartengine {

void StopOnGribCheckFailure();

}  // namespace chartengine
