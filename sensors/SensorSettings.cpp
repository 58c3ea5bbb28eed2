/*
 * Copies the frame's settings record into SensorSetup, turning its numeric flags into bools where
 * any nonzero value means true.
 */
#include "sensors/SensorSettings.h"

#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"

#include <mutex>

SensorSettings SensorSetup;

void RefreshSensorSettings()
{
    const SetupParametersRecord& s = SetupParameters;
    // Held across all fields, so readers that take the lock see the old or the new settings as a
    // whole.
    const std::lock_guard lock(ComOutStateLock);
    SensorSetup.magneticVariation = s.MagneticVariation;
    SensorSetup.depthSurface = s.DepthSurf;
    SensorSetup.acceptRoutes = s.AutomaticRte != 0;
    SensorSetup.aisWarnings = s.AisWarnings != 0;
    SensorSetup.trueRadar = s.TrueRadar != 0;
    SensorSetup.depthRecordingMode = s.DepthSaveChoice;
    SensorSetup.depthFrom = s.ThreeDDepthFrom;
    SensorSetup.depthTo = s.ThreeDDepthTo;
    SensorSetup.alarmPort = s.AlarmPort;
    SensorSetup.ownMmsi = s.Mmsi;
    SensorSetup.aisRange = AisRangeMiles(s);
    SensorSetup.aisMessages = s.AisMessages != 0;
    SensorSetup.autoGyro = s.AutoGyro != 0;
}
