// Fuzz target of the settings record dta.res: the bytes are the program folder's dta.res, loaded
// and clamped as the start-up does, with the chart's start position and levels and the copy-from
// date taken from it.

#include "FuzzFiles.h"

#include "app/program/SetupLoad.h"
#include "frame/PickerDate.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProgramFolder = FuzzFolder();
    WriteFuzzFile("dta.res", data, size);
    if (LoadSetupParameters()) {
        ChartStartPosition(SetupParameters);
        ChartStartLevels(SetupParameters);
        if (SetupParameters.CopyFromDate > 0.0)
            DateFromDays(SetupParameters.CopyFromDate);
    }
    ClampSetupParameters();
    return 0;
}
