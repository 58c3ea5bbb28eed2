// The target dialog's target side: showing the record, its readouts and AIS panel, and the
// label, colour, track and save / delete handlers.

#include "sensors/TArpaDlg.h"

#include "frame/PositionText.h"
#include "frame/RhumbLine.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/geodesy/PositionComputation.h"
#include "platform/system/TextCodec.h"
#include "sensors/OwnShipState.h"
#include "sensors/TSimDlg.h"
#include "sensors/TargetDialogHooks.h"
#include "sensors/TargetInfoText.h"
#include "sensors/TargetTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// ShowTargetInfo hides the track mode group for a record of this kind.
constexpr uint8_t ReplayOrBroadcastKind = 6;
// Colours 1..5 show their table colour in the track samples; 6 (the black picker) and any other
// value show Black.
constexpr uint8_t LastSampleColour = 5;  // colours above show a black sample
constexpr uint32_t Black = 0;
// Save is enabled only from this many track points on.
constexpr int16_t SavableTrackPoints = 5;
// Position texts and raw AIS positions (1/10000 minute) are both degrees x 600000.
constexpr double UnitsPerDegree = 600000.0;

QString Text(const std::string& cp1252)
{
    return platform::FromCp1252(cp1252);
}

QString Number(const char* format, double value)
{
    return QString::asprintf(format, value);
}

int32_t PositionUnits(int32_t normalised)
{
    // Normalised value to degrees, then to position units rounded to the nearest: 1.5 degrees
    // gives 900000.
    return int32_t(std::lround(cmgbase::nrm2deg(normalised) * UnitsPerDegree));
}

struct BearingAndDistance {
    float bearing;   // degrees
    float distance;  // nautical miles
};

// A simulated target's record keeps its start: it has sailed on its course and speed since its
// start time, as the chart draws it. Its bearing and distance from the own ship there.
BearingAndDistance SimulatedTargetFromOwnShip(const TargetRecord& target)
{
    // A simulated record's positionX/Y hold its start position, not where it is now.
    const cmgbase::GeoPoint start{target.positionX, target.positionY};
    cmgbase::GeoPoint now = start;
    // Seconds since the start, clamped to 0 so a start time ahead of the clock leaves the target
    // at its start; 1800 s at 12 knots gives 0.5 h and 6 miles.
    const double hours = double(std::max<int64_t>(ClockSeconds - int64_t(target.reportTime), 0)) / 3600.0;
    if (const double miles = double(target.speed) * hours; miles > 0.0)
        cmgbase::DirPosComputation(start, &now, double(target.course) * std::numbers::pi / 180.0, miles, 0);
    double distance = 0.0;
    double bearing = 0.0;
    RhumbLineInverse(distance, bearing, now, OwnShip.referencePosition);
    return {float(bearing), float(distance)};
}

}  // namespace

TargetRecord* TArpaDlg::selected() const
{
    // Valid indices run from 0 up to and including OwnAisRecord; a negative ShownTarget means
    // nothing is shown.
    if (ShownTarget < 0 || ShownTarget > OwnAisRecord)
        return nullptr;
    return &TargetTable[size_t(ShownTarget)];
}

void TArpaDlg::FormShow()
{
    if (TargetDialogHook.dialogPlace)
        move(TargetDialogHook.dialogPlace(frameGeometry().width()));
    showColourSamples();
    btnMess->setChecked(false);
}

void TArpaDlg::FormHide()
{
    // Only a record of the target table proper (below TargetCount) is freed: one with an id whose
    // status is 'L' is released when the dialog closes and the overlay redrawn so it disappears.
    if (ShownTarget >= 0 && ShownTarget < TargetCount) {
        TargetRecord& target = TargetTable[size_t(ShownTarget)];
        if (target.id != -1 && target.status == 'L') {
            FreeTarget(target);
            redrawOverlay();
        }
    }
    OwnShip.pendingAisAlarm = -1;
}

void TArpaDlg::UpdateTargetPanel()
{
    btnMess->setChecked(false);
    TargetRecord* target = selected();
    if (!target)
        return;
    // filling_ keeps edArpaIdChange from writing the label back into the record while the edit is
    // filled from it.
    filling_ = true;
    edArpaId->setText(Text(FieldText(target->label, sizeof target->label)));
    filling_ = false;
    QRadioButton* const modes[]{rbArpaTrack1, rbArpaTrack2, rbArpaTrack3};
    // A track mode of 3 or more leaves the radio buttons as they were.
    if (target->trackMode < 3)
        modes[target->trackMode]->setChecked(true);
    if (target->kind == TargetSimulated)
        ckCpa->setChecked(false);
    showColourSamples();
    // Kinds above TargetSimulated get the AIS and message buttons.
    const bool ais = target->kind > TargetSimulated;
    btnAis->setVisible(ais);
    btnMess->setVisible(ais);
    btnOwn->setVisible(ShownTarget == OwnAisRecord);
    show();
    // The AIS panel shows only for an AIS kind with its button checked; otherwise no panel is
    // shown.
    showPanel(ais && btnAis->isChecked() ? pnAis : nullptr);
    if (target->kind == TargetSimulated && SimDlg)
        SimDlg->show();
    ShowTargetInfo();
}

void TArpaDlg::ShowTargetInfo()
{
    TargetRecord* target = selected();
    if (!target)
        return;
    // The own AIS record's display fields are refreshed from its raw dynamic block on every call:
    // positions in 1/10000 minute divided by 600000 into degrees, speed and course from tenths
    // (sogTenths 123 gives 12.3 knots).
    if (ShownTarget == OwnAisRecord) {
        const AisDynamicBlock& own = target->dynamic;
        target->positionX = cmgbase::deg2nrm(double(own.rawLongitude) / UnitsPerDegree);
        target->positionY = cmgbase::deg2nrm(double(own.rawLatitude) / UnitsPerDegree);
        target->speed = float(own.sogTenths) * 0.1f;
        target->course = float(own.cogTenths) * 0.1f;
        target->id = int32_t(own.mmsi);
    }
    gbArpaTrack->setVisible(target->kind != ReplayOrBroadcastKind);
    const bool simulated = target->kind == TargetSimulated;
    // A simulated target's bearing and distance are computed from its start and elapsed time;
    // every other kind uses the values stored in its record.
    const BearingAndDistance fromOwnShip =
        simulated ? SimulatedTargetFromOwnShip(*target) : BearingAndDistance{target->bearing, target->distance};
    txArpaBrg->setText(Text(DegreesText(fromOwnShip.bearing)));
    txArpaDst->setText(Number("%.1f", double(fromOwnShip.distance)));
    txArpaHdg->setText(Text(DegreesText(target->course)));
    txArpaSog->setText(Number("%.1f", double(target->speed)));
    // CPA and TCPA stay blank for a simulated target.
    txArpaCpa->setText(simulated ? QString() : Number("%.2f", double(target->cpa)));
    txArpaTcpa->setText(simulated ? QString() : Number("%.1f", double(target->tcpa)));
    txArpaLat->setText(Text(FormatLatLon(PositionUnits(target->positionY), false)));
    txArpaLon->setText(Text(FormatLatLon(PositionUnits(target->positionX), true)));
    txArpaId->setText(QStringLiteral(" Id:") + Text(TargetIdText(*target)));
    // Save needs a record of the target table proper and at least SavableTrackPoints track points.
    Save->setEnabled(ShownTarget < TargetCount && target->count >= SavableTrackPoints);
    if (btnAis->isChecked())
        showAisDetails(*target);
}

void TArpaDlg::showAisDetails(const TargetRecord& target)
{
    const AisStaticBlock& s = target.staticData;
    const AisDynamicBlock& d = target.dynamic;
    // Either the record is a replay or the hook reports that a replay is running.
    const bool replayed = target.kind == TargetReplay || (TargetDialogHook.replaying && TargetDialogHook.replaying());
    txAisHead->setVisible(ShownTarget < TargetCount && replayed);
    // The dynamic block's MMSI is preferred; the static one is shown when the dynamic is 0.
    const uint32_t mmsi = d.mmsi != 0 ? d.mmsi : s.mmsi;
    pnMmsi->setText(QString::number(mmsi));
    const std::string callSign = FieldText(s.callSign, sizeof s.callSign);
    pnCall->setText(Text(callSign.empty() ? NotAvailableText : callSign));
    pnImo->setText(s.imoNumber == 0 ? QString::fromLatin1(NotAvailableText) : QString::number(s.imoNumber));
    pnHdg->setText(Text(TrueHeadingText(d.trueHeading)));
    pnRot->setText(Text(RateOfTurnText(d.rateOfTurn)));
    // A negative item leaves the type blank, while an unknown cargo shows NotAvailableText.
    const int32_t type = ShipTypeItem(s.shipType);
    pnType->setText(type >= 0 ? QString::fromLatin1(ShipTypeItems[size_t(type)]) : QString());
    const int32_t cargo = CargoItem(s.shipType);
    pnCargo->setText(QString::fromLatin1(cargo >= 0 ? CargoItems[size_t(cargo)] : NotAvailableText));
    pnSize->setText(Text(ShipSizeText(s)));
    pnDest->setText(Text(FieldText(s.destination, sizeof s.destination)));
    pnEta->setText(Text(EtaText(s)));
    pnStatus->setText(QString::fromLatin1(NavigationStatusItems[size_t(NavigationStatusItem(d.navigationStatus))]));
    pnUtc->setText(Text(ReportSecondText(d.reportSecond)));
}

void TArpaDlg::setTrackMode(uint8_t mode)
{
    if (TargetRecord* target = selected()) {
        target->trackMode = mode;
        redrawOverlay();
    }
}

void TArpaDlg::rbArpaTrack1MouseDown()
{
    // The three radio buttons set modes 0, 1 and 2, the same order as modes[] in
    // UpdateTargetPanel.
    setTrackMode(0);
}

void TArpaDlg::rbArpaTrack2MouseDown()
{
    setTrackMode(1);
}

void TArpaDlg::rbArpaTrack3MouseDown()
{
    setTrackMode(2);
}

void TArpaDlg::setColour(uint8_t colour)
{
    if (TargetRecord* target = selected()) {
        target->colour = colour;
        showColourSamples();
        redrawOverlay();
    }
}

void TArpaDlg::pRedClick()
{
    // Colours 1..6 follow the picker order in showColourSamples, each the index into
    // UserColourTable.
    setColour(1);
}

void TArpaDlg::pBlueClick()
{
    setColour(2);
}

void TArpaDlg::pGreenClick()
{
    setColour(3);
}

void TArpaDlg::pYellowClick()
{
    setColour(4);
}

void TArpaDlg::pMagentaClick()
{
    setColour(5);
}

void TArpaDlg::pBlackClick()
{
    setColour(6);
}

void TArpaDlg::showColourSamples()
{
    ColourBox* const pickers[]{pRed, pBlue, pGreen, pYellow, pMagenta, pBlack};
    for (size_t i = 0; i < std::size(pickers); ++i)
        pickers[i]->setColour(UserColourTable[i + 1]);
    const TargetRecord* target = selected();
    const uint8_t colour = target ? target->colour : 0;
    // Colour 3 shows UserColourTable[3]; colour 0 (no target) or 6 shows Black.
    const uint32_t sample = colour >= 1 && colour <= LastSampleColour ? UserColourTable[colour] : Black;
    pArpaTrackN->setColour(sample);
    pArpaTrackW->setColour(sample);
}

void TArpaDlg::edArpaIdChange()
{
    TargetRecord* target = selected();
    if (filling_ || !target)
        return;
    // The label is stored in the record's code page, its byte length passed with it.
    const std::string label = platform::ToCp1252(edArpaId->text());
    SetTargetLabel(*target, label.c_str(), label.size());
}

void TArpaDlg::SaveClick()
{
    // Saving is left to the hook and only for a record of the target table proper; the dialog
    // hides in every case.
    if (ShownTarget >= 0 && ShownTarget < TargetCount && TargetDialogHook.saveArpaTrack)
        TargetDialogHook.saveArpaTrack(ShownTarget);
    hide();
}

void TArpaDlg::DeleteClick()
{
    if (TargetRecord* target = selected()) {
        // Only the track points are dropped (count 0); the record itself stays.
        target->count = 0;
        redrawOverlay();
    }
}

void TArpaDlg::btnOKClick()
{
    hide();
}

bool TArpaDlg::CpaShown() const
{
    return ckCpa->isChecked();
}
