/*
 * Ends the program's input and output in a fixed order. IoShutDown is set only after the first
 * full pass, so a later call repeats only the thread, port, child-program and clock steps.
 */
#include "app/program/ShutdownIo.h"

#include "app/program/ChildPrograms.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "sensors/ComOutThread.h"
#include "sensors/ComPortControl.h"
#include "sensors/NmeaOutput.h"
#include "sensors/OwnShipState.h"
#include "userdata/SeabedTiles.h"
#include "userdata/UserDatabase.h"

#include <mutex>

void ShutdownIo()
{
    StopComOutThread();
    ComOutHook = {};  // it reaches the window that is going
    CloseComPorts();
    if (!IoShutDown) {
        StoreHeldSeabedTiles();
        OwnShip.seabedFlushRequest = false;
    }
    EndChildPrograms();
    {
        // Reset under ComOutStateLock, the same lock the setup load takes.
        const std::lock_guard lock(ComOutStateLock);
        ClockTime.reset();
    }
    if (IoShutDown)
        return;
    IoShutDown = true;
    CloseUserDatabase();
}
