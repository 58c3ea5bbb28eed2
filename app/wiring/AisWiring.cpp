/*
 * Routes the AIS decoder's and the sensor side's hooks to the info-text store and to ArpaDlg. Each
 * hook that reaches ArpaDlg checks it first, so messages and alarms that arrive without the dialog
 * are not shown, while text messages are still stored.
 */
#include "app/wiring/AisWiring.h"

#include "sensors/AisHooks.h"
#include "sensors/SensorHooks.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/InfoTexts.h"

void WireAisHooks()
{
    AisHook.storeTextMessage = [](uint32_t time, const std::string& text) {
        AddAisTextMessage(time, text);
    };
    AisHook.showTextMessage = [](int32_t record, bool safety) {
        if (ArpaDlg)
            ArpaDlg->ShowAisMessages(record, safety);
    };
    AisHook.ownStaticDataChanged = [] {
        if (ShownTarget == OwnAisRecord && ArpaDlg && ArpaDlg->isVisible())
            ArpaDlg->ShowTargetInfo();
    };
    SensorHook.showAisAlarm = [](const std::string& text) {
        if (ArpaDlg)
            ArpaDlg->ShowAisAlarm(text);
    };
}
