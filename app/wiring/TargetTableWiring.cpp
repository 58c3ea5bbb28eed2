/*
 * Connects the sensor side's AIS static hooks to the stored records and gives it the main view's
 * centre and the ARPA button. The block the sensor side uses is copied byte for byte into and out
 * of a stored record, starting at its mmsi field, a layout the static asserts hold in place.
 */
#include "app/wiring/TargetTableWiring.h"

#include "app/window/TForm1.h"
#include "app/window/ToolBarButtons.h"
#include "chart/MapView.h"
#include "sensors/OwnShipState.h"
#include "sensors/SensorHooks.h"
#include "userdata/AisStaticStore.h"

#include <QToolButton>

#include <cstddef>
#include <cstring>

namespace {

// A target's static block is the stored record from its MMSI up to its own fields.
static_assert(offsetof(AisStaticRecord, mmsi) + sizeof(AisStaticBlock) ==
              offsetof(AisStaticRecord, navigationStatus));
// The block's marker lands on the record's marker, so copying the block carries it.
static_assert(offsetof(AisStaticBlock, storedMarker) + offsetof(AisStaticRecord, mmsi) ==
              offsetof(AisStaticRecord, marker));

void* BlockOf(AisStaticRecord& record)
{
    return reinterpret_cast<std::byte*>(&record) + offsetof(AisStaticRecord, mmsi);
}

}  // namespace

void WireTargetTable()
{
    SensorHooks& h = SensorHook;
    h.readAisStatic = [](uint32_t mmsi, AisStaticBlock& block) {
        AisStaticRecord record;
        // A read that is not Ok leaves the block untouched and reports false.
        if (ReadAisStatic(mmsi, record) != platform::isam::Status::Ok)
            return false;
        std::memcpy(&block, BlockOf(record), sizeof block);
        return true;
    };
    h.writeAisStatic = [](const AisStaticBlock& block, uint8_t navigationStatus, uint16_t imoLow) {
        AisStaticRecord record;
        std::memcpy(BlockOf(record), &block, sizeof block);
        record.navigationStatus = navigationStatus;
        record.targetImoLow = imoLow;
        WriteAisStatic(record);
    };
    h.mainViewCentre = [] {
        // Without a main view the own ship's reference position is given instead.
        return MainMapView ? MainMapView->ViewState().centre : OwnShip.referencePosition;
    };
    h.showArpaButton = [] {
        if (Form1 && Form1->Arpa1Btn->isHidden())
            ShowToolBarButton(*Form1, Form1->Arpa1Btn);
    };
}
