// The target buttons and the event mark on the started main window over the bay: the query, the
// two ARPA radars, AIS and the bearing tool, pressed and released as the user does; the dialogs
// and panels they show and hide, the targets they drop, the tool dialog's pages and the repaint
// they ask for; and the quick marks that the event mark, the alarm contact and the soundings ask
// the mark store for.

#include "BayWindowTest.h"

#include "app/chartview/DynamicOverlay.h"
#include "app/panels/EventMarks.h"
#include "app/window/DrawingBarControls.h"
#include "app/window/ToolTabs.h"
#include "chart/TCM93Inspector.h"
#include "frame/SetupParameters.h"
#include "sensors/ArpaSources.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/TQueryDlg.h"

#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

// Fixture that makes the inspector, query and ARPA dialogs for each test and hands them to the
// window through the globals CM93Inspector, QueryDlg and ArpaDlg. TearDown clears those globals
// before the fixture's unique_ptrs destroy the dialogs, so no global is left pointing at a
// destroyed dialog.
class TargetButtonsTest : public BayWindowTest {
protected:
    void SetUp() override
    {
        BayWindowTest::SetUp();
        // The dialogs are made only after the base SetUp has built the window.
        inspector = std::make_unique<TCM93Inspector>();
        query = std::make_unique<TQueryDlg>();
        arpa = std::make_unique<TArpaDlg>();
        CM93Inspector = inspector.get();
        QueryDlg = query.get();
        ArpaDlg = arpa.get();
        // The ARPA buttons come with the first and the second ARPA radar.
        SetBarControlVisible(form->Arpa1Btn, true);
        SetBarControlVisible(form->Arpa2Btn, true);
    }
    void TearDown() override
    {
        // The globals are cleared before the base TearDown runs.
        CM93Inspector = nullptr;
        QueryDlg = nullptr;
        ArpaDlg = nullptr;
        BayWindowTest::TearDown();
    }

    // The button as the user leaves it: a click that ends with it down or up.
    static void Leave(QToolButton* button, bool down)
    {
        // The button is first put in the opposite state, so the click toggles it into the wanted
        // one and its handler runs with that state. For example, down=true sets it unchecked, and
        // the click leaves it checked. This relies on the button being checkable.
        button->setChecked(!down);
        button->click();
    }

    // indexOf gives -1 for a widget that is not a page of ToolDlg, so a wrong page reads as not
    // shown.
    bool tabShown(QWidget* page) const { return form->ToolDlg->isTabVisible(form->ToolDlg->indexOf(page)); }

    std::unique_ptr<TCM93Inspector> inspector;
    std::unique_ptr<TQueryDlg> query;
    std::unique_ptr<TArpaDlg> arpa;
};

// Query up hides both dialogs and query down leaves them shown. A repaint is asked for only when
// the track or AIS button is down, whichever way the query button goes: the last case asks for one
// with query down.
TEST_F(TargetButtonsTest, QueryUpHidesTheInspectorsAndTracksOrAisAskForARepaint)
{
    const struct {
        bool queryDown;
        bool trackDown;
        bool aisDown;
        bool dialogsShown;
        int32_t repaint;
    } cases[] = {
        {false, false, false, false, 0},
        {true, false, false, true, 0},
        {false, true, false, false, 1},
        {true, false, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.queryDown << c.trackDown << c.aisDown);
        // Both dialogs are shown again in each case, because an earlier case with query up hid
        // them.
        inspector->show();
        query->show();
        form->TrackBtn->setChecked(c.trackDown);
        form->AisBtn->setChecked(c.aisDown);
        // The counter is zeroed so that each case counts only its own repaint requests.
        form->OverlayRedrawRequest = 0;

        Leave(form->QueryBtn, c.queryDown);

        EXPECT_EQ(inspector->isVisible(), c.dialogsShown);
        EXPECT_EQ(query->isVisible(), c.dialogsShown);
        EXPECT_EQ(form->OverlayRedrawRequest, c.repaint);
    }
}

// Record 10 an ARPA target, 11 an AIS vessel, 12 a sonar target.
TEST_F(TargetButtonsTest, AChangeOfArpaRadarDropsTheOldRadarsTargetsAndTheTargetDialog)
{
    // Pressing the other radar's button switches ArpaSource: 2 becomes 1, or 1 becomes 2. It drops
    // only the ARPA record and hides the ARPA dialog. Pressing the same radar again, or Arpa2
    // while the source is 0, changes nothing. A source of -2 with Arpa1 pressed becomes -1 and
    // counts as a switch.
    enum Button { Arpa1, Arpa2 };
    const struct {
        const char* what;
        int32_t source;
        Button pressed;
        int32_t newSource;
        bool switched;
    } cases[] = {
        {"second to first radar", 2, Arpa1, 1, true},
        {"first radar again", 1, Arpa1, 1, false},
        {"first to second radar", 1, Arpa2, 2, true},
        {"second radar again", 2, Arpa2, 2, false},
        {"second radar before any radar is known", 0, Arpa2, 0, false},
        {"switch while the new radar is still to be announced", -2, Arpa1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is filled again in each case, so a record dropped by the previous case does
        // not carry over.
        ResetTargetTable();
        ClaimTarget(10, 7, TargetArpa);
        ClaimTarget(11, 211000000, TargetAisPosition);
        ClaimTarget(12, 3, TargetSonar);
        ArpaSource = c.source;
        arpa->show();
        QToolButton* button = c.pressed == Arpa1 ? form->Arpa1Btn : form->Arpa2Btn;
        QToolButton* other = c.pressed == Arpa1 ? form->Arpa2Btn : form->Arpa1Btn;
        // The other radar's button is down first, so the test can check that pressing one releases
        // the other.
        other->setChecked(true);
        form->OverlayRedrawRequest = 0;

        Leave(button, true);

        EXPECT_EQ(ArpaSource, c.newSource);
        // A dropped record reads -1 in its id. The AIS and sonar records keep theirs.
        EXPECT_EQ(int32_t(TargetTable[10].id), c.switched ? -1 : 7);
        EXPECT_EQ(int32_t(TargetTable[11].id), 211000000);
        EXPECT_EQ(int32_t(TargetTable[12].id), 3);
        EXPECT_EQ(arpa->isVisible(), !c.switched);
        EXPECT_FALSE(other->isChecked());
        EXPECT_TRUE(button->isChecked());
        // A repaint is asked for in every case, whether or not the radar switched.
        EXPECT_EQ(form->OverlayRedrawRequest, 1);
    }
}

// The "Target" page comes with a target button down; with it up the "2D/3D" page comes back while
// a 3D view runs. The second ARPA button leaves the pages alone.
TEST_F(TargetButtonsTest, TheTargetButtonsTakeTurnsWithTheThreeDViewOnTheToolDialog)
{
    enum Button { Ais, Arpa1, Arpa2 };
    const struct {
        Button pressed;
        bool down;
        bool threeDDown;
        bool startOnTarget;
        bool targetShown;
    } cases[] = {
        {Ais, true, false, false, true},   {Ais, false, true, true, false},   {Ais, false, false, true, true},
        {Ais, false, false, false, false}, {Arpa1, true, true, false, true}, {Arpa1, false, true, true, false},
        {Arpa2, true, false, false, false}, {Arpa2, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pressed) << c.down << c.threeDDown << c.startOnTarget);
        // Each case starts ToolDlg on the target side or on the 3D side.
        ShowToolTabSide(*form, c.startOnTarget ? ToolTabSide::Target : ToolTabSide::ThreeD);
        form->Show3DBtn->setChecked(c.threeDDown);
        form->OverlayRedrawRequest = 0;
        // With AIS or Arpa1 down, the Target page shows. With the button up, the 2D/3D page comes
        // back only if Show3DBtn is down; otherwise the page the case started on stays. Arpa2
        // never brings the Target page.
        QToolButton* button = c.pressed == Ais ? form->AisBtn : c.pressed == Arpa1 ? form->Arpa1Btn : form->Arpa2Btn;

        Leave(button, c.down);

        // Exactly one of the two pages is visible in every case.
        EXPECT_EQ(tabShown(form->TabAis), c.targetShown);
        EXPECT_EQ(tabShown(form->Tab3D), !c.targetShown);
        EXPECT_EQ(form->OverlayRedrawRequest, 1);
    }
}

TEST_F(TargetButtonsTest, TheBearingToolStartsFromTheShipAndTakesItsLinesAlongWhenSwitchedOff)
{
    PlaceShip(InTheBay, 45.0f, 6.0f);
    ShowChart(10, InTheBay);
    // The pixel the anchor must move to when the tool starts.
    TickRequest.ownShipPixel = {400, 300};
    // Stale state is set first, so the press must be seen to clear the origin and frozen flags and
    // to move the anchor from (10, 10) to (400, 300).
    BearingOriginSet = true;
    BearingFrozen = true;
    AnchorPixel = {10, 10};
    Leave(form->BearingBtn, true);
    EXPECT_FALSE(BearingOriginSet);
    EXPECT_FALSE(BearingFrozen);
    EXPECT_EQ(AnchorPixel.x, 400);
    EXPECT_EQ(AnchorPixel.y, 300);
    EXPECT_FALSE(form->EtaPanel->isHidden()) << "under way: the time to the cursor";

    // The ETA panel is hidden first, so it stays hidden only if the second press, at a speed over
    // ground of 1.0, does not show it.
    form->EtaPanel->hide();
    OwnShip.speedOverGround = 1.0f;
    Leave(form->BearingBtn, true);
    EXPECT_TRUE(form->EtaPanel->isHidden()) << "not under way";

    // A frozen bearing line to a point east of the ship, drawn; then the tool is switched off.
    BearingFrozen = true;
    BearingEndGeo = Degrees(-76.40, 38.97);
    // The frozen line is painted into ChartWorkBitmap. The pixel halfway between the ship and the
    // line's end pixel differs from ChartBackBitmap only if the line was drawn there.
    PaintDynamicOverlay(*form, false);
    ScreenPoint end{};
    ASSERT_TRUE(MainMapView->GeoToScreen(form->chartRect, BearingEndGeo, end));
    const ScreenPoint ship = TickRequest.ownShipPixel;
    const int midX = (ship.x + end.x) / 2;
    const int midY = (ship.y + end.y) / 2;
    ASSERT_NE(form->ChartWorkBitmap.pixel(midX, midY), form->ChartBackBitmap.pixel(midX, midY));
    // Slots 0 and 2 are filled, so the loop below checks that every slot is cleared and not only
    // the first.
    StoredBearingLines[0] = {InTheBay, BearingEndGeo};
    StoredBearingLines[2] = {AtSea, InTheBay};
    form->edCross->setText("123");
    form->CrossPanel->show();
    form->EtaPanel->show();

    // Switching off clears the stored lines, the cross text and both panels, and redraws the
    // overlay so that the midpoint pixel matches the back bitmap again.
    Leave(form->BearingBtn, false);

    for (const StoredBearingLine& line : StoredBearingLines) {
        EXPECT_EQ(line.origin, cmgbase::GeoPoint{});
        EXPECT_EQ(line.end, cmgbase::GeoPoint{});
    }
    EXPECT_TRUE(form->edCross->text().isEmpty());
    EXPECT_TRUE(form->CrossPanel->isHidden());
    EXPECT_TRUE(form->EtaPanel->isHidden());
    EXPECT_EQ(form->ChartWorkBitmap.pixel(midX, midY), form->ChartBackBitmap.pixel(midX, midY))
        << "the overlay drawn again without the line";
}

// The three senders of a mark: the event button, a null sender (the timer path used by the alarm
// contact), and DropDepthMark for soundings.
enum class MarkBy { Button, Timer, Sounding };

// The symbol comes from the sender: the button gives CurrentSymbol, the timer gives 999, and a
// sounding gives 116. With CurrentSymbol at 116, the button and the timer place the mark at the
// last sounding if one exists. Otherwise, and always for DropDepthMark, the mark goes at the ship.
// Without a known position there is no request, no pressed SymbolBtn and no repaint.
TEST_F(TargetButtonsTest, AnEventMarkAsksForTheMarkOfItsSenderAtTheShipOrTheLastSounding)
{
    const cmgbase::GeoPoint sounding = Degrees(-76.46, 38.96);
    const cmgbase::GeoPoint cursor = Degrees(-76.50, 39.00);
    const struct {
        const char* what;
        bool positionKnown;
        MarkBy by;
        uint8_t symbol;
        bool soundingMade;
        std::optional<QuickMarkRequest> mark;
    } cases[] = {
        {"no own position", false, MarkBy::Button, 9, true, std::nullopt},
        {"the button: the current symbol", true, MarkBy::Button, 9, true, QuickMarkRequest{9, 4, InTheBay}},
        {"the alarm contact: the event mark", true, MarkBy::Timer, 9, true, QuickMarkRequest{999, 4, InTheBay}},
        {"a depth mark at the last sounding", true, MarkBy::Button, 116, true, QuickMarkRequest{116, 4, sounding}},
        {"a depth mark before any sounding", true, MarkBy::Button, 116, false, QuickMarkRequest{116, 4, InTheBay}},
        {"the timers' mark at the last sounding", true, MarkBy::Timer, 116, true, QuickMarkRequest{999, 4, sounding}},
        {"a sounding keeps its depth mark", true, MarkBy::Sounding, 9, true, QuickMarkRequest{116, 4, InTheBay}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceShip(InTheBay, 0.0f, 3.0f);
        OwnShip.positionKnown = c.positionKnown;
        SetupParameters.CurrentSymbol = c.symbol;
        SetupParameters.SymbolColour = 4;
        // A default GeoPoint means no sounding has been made yet.
        FastTick.lastSoundingMark = c.soundingMade ? sounding : cmgbase::GeoPoint{};
        form->cursorChartPoint = cursor;
        form->SymbolBtn->setChecked(false);
        form->OverlayRedrawRequest = 0;

        const std::optional<QuickMarkRequest> mark = c.by == MarkBy::Button ? form->EventMarkExecute(form->EventMarkBtn)
                                                     : c.by == MarkBy::Timer ? form->EventMarkExecute(nullptr)
                                                                             : DropDepthMark(*form);

        EXPECT_EQ(mark, c.mark);
        EXPECT_EQ(form->cursorChartPoint, cursor) << "the chart's point given back";
        // CurrentSymbol must come through unchanged, even when the sender used another symbol.
        EXPECT_EQ(SetupParameters.CurrentSymbol, c.symbol);
        EXPECT_EQ(form->SymbolBtn->isChecked(), c.positionKnown);
        EXPECT_EQ(form->OverlayRedrawRequest, c.positionKnown ? 1 : 0);
    }
}

// The alarm port's contact drops one mark at the one-second tick.
TEST_F(TargetButtonsTest, TheAlarmContactDropsAnEventMarkAtTheNextSecond)
{
    PlaceShip(InTheBay);
    form->SymbolBtn->setChecked(false);
    // A countdown of 5 drops a mark on the tick and is lowered to 4. The second tick, at 4, drops
    // none.
    OwnShip.eventMarkCountdown = 5;
    form->Timer2Timer();
    EXPECT_TRUE(form->SymbolBtn->isChecked());
    EXPECT_EQ(form->OverlayRedrawRequest, 1);
    EXPECT_EQ(OwnShip.eventMarkCountdown, 4);

    form->SymbolBtn->setChecked(false);
    form->Timer2Timer();
    EXPECT_FALSE(form->SymbolBtn->isChecked()) << "one mark a contact";
}

}  // namespace
