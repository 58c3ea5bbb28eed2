/*
 * Runs StartupSetup on a form that has not been started and checks what the controls, the data-set
 * folders, the chart converters, the target dialog and the tool tips show afterwards. Each test
 * first writes a setup record into dta.res by byte offset. Every test but one calls shipPictures
 * before the setup; the one that does not shows that a missing symbols.bmp stops the start. Tests
 * that call StartupSetup several times clear StartupAbort before each pass, because each pass here
 * ends with it set.
 */
#include "UnstartedWindowTest.h"

#include "app/program/SetupLoad.h"
#include "app/start/Startup.h"
#include "app/window/ApplicationHints.h"
#include "app/window/TForm1.h"
#include "chart/MapManager.h"
#include "frame/SharedTables.h"
#include "platform/system/TextCodec.h"
#include "sensors/DeccaConverter.h"
#include "sensors/LoranConverter.h"
#include "sensors/TArpaDlg.h"
#include "userdata/UserDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <limits>

namespace {

// Adds nothing to UnstartedWindowTest, whose form, folder and recorded message boxes the tests
// use.
class StartupSetupTest : public UnstartedWindowTest {};

}  // namespace

TEST_F(StartupSetupTest, TheControlsShowTheStoredSettingsAndTheDataSetInUseOpens)
{
    shipPictures();
    // Each at writes one typed value at a byte offset of the record image, and writeTo stores the
    // whole image as dta.res, where StartupSetup reads it.
    SetupImage()
        .at<int16_t>(18224, 21)          // monitor size
        .at<int16_t>(18540, 7)           // AIS range index: no limit
        .at<uint8_t>(18239, 1)           // route legs
        .at<int16_t>(18286, 4)           // shallow contour position
        .at<float>(18282, 3.2808f)       // depth factor: feet
        .at<int32_t>(18362, 0b000100)    // data set C shown
        .at<int32_t>(18380, 3)           // log interval item
        .at<int32_t>(18248, 2)           // LORAN chain
        .at<int32_t>(18520, 9)           // Decca chain
        .writeTo(folder / "dta.res");

    StartupSetup(*form);

    EXPECT_EQ(form->udMonitor->value(), 21);
    EXPECT_EQ(form->cmbAisRange->currentIndex(), 7);
    EXPECT_FALSE(form->ckAisTracks->isEnabled());
    EXPECT_TRUE(form->ckRouteLeg->isChecked());
    EXPECT_EQ(form->udShallowCont->value(), 4);
    // The unit is chosen from the stored depth factor, not from a stored index: a factor of 3.2808
    // selects item 1.
    EXPECT_EQ(form->cmbDepthUnit->currentIndex(), 1);
    EXPECT_EQ(form->cbLogInterval->currentIndex(), 3);
    // The mask 0b000100 has only bit 2 set, counting A as bit 0, so data set C is the one in use,
    // and its own drawn-too box is disabled.
    EXPECT_TRUE(form->ckDbC->isChecked());
    EXPECT_FALSE(form->ckDbxC->isEnabled());
    // DataPathSetA + 2 is the folder of set C; opening the set leaves id.dat there.
    EXPECT_TRUE(std::filesystem::exists(DataPaths[DataPathSetA + 2] / "id.dat"));
    EXPECT_EQ(SetupLoadMarker, 0);
    ASSERT_NE(Loran, nullptr);
    // The stored LORAN chain 2 is kept, while the stored Decca chain 9 falls back to chain 0.
    EXPECT_EQ(Loran->SelectedChainIndex(), 2);
    ASSERT_NE(Decca, nullptr);
    ASSERT_NE(Decca->SelectedChain(), nullptr);
    EXPECT_EQ(Decca->SelectedChain()->number, Decca->Chain(0)->number);  // stored 9 is outside
}

// With no dta.res written, no set box is checked and set A's folder gets no id.dat.
TEST_F(StartupSetupTest, WithoutAStoredRecordNoDataSetIsOpened)
{
    shipPictures();
    StartupSetup(*form);

    EXPECT_FALSE(form->ckDbA->isChecked());
    EXPECT_FALSE(std::filesystem::exists(DataPaths[DataPathSetA] / "id.dat"));
}

TEST_F(StartupSetupTest, TheTargetDialogTakesItsRememberedHeight)
{
    shipPictures();
    TArpaDlg dialog;
    // The global points at a local dialog only during the setup and is cleared before the dialog
    // goes out of scope.
    ArpaDlg = &dialog;
    ASSERT_EQ(dialog.height(), dialog.FullHeight());
    StartupSetup(*form);
    ArpaDlg = nullptr;

    // The dialog starts at its full height and the setup takes LowerPanelHeight off it.
    EXPECT_EQ(dialog.height(), dialog.FullHeight() - TArpaDlg::LowerPanelHeight);
    EXPECT_EQ(dialog.height(), dialog.ReducedHeight());
}

TEST_F(StartupSetupTest, AMissingSymbolPictureStopsTheStartWithAMessage)
{
    // No shipPictures here, so the first message stops the start.
    StartupSetup(*form);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("symbols.bmp"), std::string::npos);
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(StartupAbort);
    EXPECT_EQ(programEndRequests, 1);
    // ChartEngine is still null, so the start ended before the chart engine step, and Timer1 was
    // never started.
    EXPECT_EQ(ChartEngine, nullptr);  // no later step ran
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(StartupSetupTest, AChartEngineThatDoesNotStartLeavesTheTimersOff)
{
    shipPictures();
    // With the pictures present the start reaches the chart engine, which fails here with a box
    // captioned C-Map.
    StartupSetup(*form);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "C-Map");
    EXPECT_TRUE(StartupAbort);
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(StartupSetupTest, TheSetsDrawnTooKeepTheirBoxesBesideTheSetInUse)
{
    shipPictures();
    SetupImage()
        .at<int32_t>(18362, 0b000100)    // data set C in use
        .at<int32_t>(18366, 0b001011)    // A, B and D drawn too
        .writeTo(folder / "dta.res");

    StartupSetup(*form);

    EXPECT_TRUE(form->ckDbC->isChecked());
    const QCheckBox* drawnToo[] = {form->ckDbxA, form->ckDbxB, form->ckDbxC,
                                   form->ckDbxD, form->ckDbxE, form->ckDbxF};
    const bool expected[] = {true, true, false, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(drawnToo[i]->isChecked(), expected[i]) << "data set " << char('A' + i);
}

TEST_F(StartupSetupTest, StoredHintsSwitchTheToolTipsOfTheProgram)
{
    shipPictures();
    form->ExitBtn->setToolTip(QStringLiteral("Exit"));
    for (const uint8_t hints : {0, 1}) {
        SCOPED_TRACE(int(hints));
        // Byte 18240 holds the hints switch; pass 0 writes 0 and pass 1 writes 1.
        SetupImage().at<uint8_t>(18240, hints).writeTo(folder / "dta.res");
        StartupAbort = false;  // the chart engine, missing here, stopped the previous start
        StartupSetup(*form);

        EXPECT_EQ(form->ckHints->isChecked(), hints == 1);
        EXPECT_EQ(ApplicationHintsShown(), hints == 1);
        // The form is shown so the tool tip request can show a tip.
        form->show();
        // Hiding first keeps a tip left over from the previous pass from counting.
        QToolTip::hideText();
        QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), form->ExitBtn->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(form->ExitBtn, &request);
        EXPECT_EQ(QToolTip::isVisible(), hints == 1);
        QToolTip::hideText();
        form->hide();
    }
}

TEST_F(StartupSetupTest, TheCopyFromDateIsSavedFromItsPicker)
{
    shipPictures();
    SetupImage().at<double>(18532, 45000.0).writeTo(folder / "dta.res");  // 15 March 2023
    StartupSetup(*form);
    ASSERT_EQ(form->dtCopyFrom->date(), QDate(2023, 3, 15));

    form->dtCopyFrom->setDate(QDate(2024, 2, 29));
    // The save runs with StartupDone set, as it is after a finished start.
    StartupDone = true;
    ASSERT_TRUE(SaveSetupParameters(false));

    ASSERT_TRUE(LoadSetupParameters());
    // The picker moved forward by 351 days, so the stored day number goes from 45000.0 to 45351.0.
    EXPECT_EQ(Value(SetupParameters.CopyFromDate), 45351.0);
}

// A record without a copy-from date leaves the picker at the day the program started.
TEST_F(StartupSetupTest, WithoutACopyFromDateThePickerShowsToday)
{
    shipPictures();
    SetupImage().writeTo(folder / "dta.res");
    StartupSetup(*form);

    // The difference is 0, or 1 if the day changed between making the form and this check.
    const qint64 daysBehind = form->dtCopyFrom->date().daysTo(QDate::currentDate());
    EXPECT_GE(daysBehind, 0);
    EXPECT_LE(daysBehind, 1) << "the form may have been made just before midnight";
}

// A damaged record's copy-from date leaves the picker as it was and is not kept.
TEST_F(StartupSetupTest, ACopyFromDateOutsideTheStoredRangeIsDropped)
{
    shipPictures();
    const QDate pickerDate = form->dtCopyFrom->date();
    // Each value is outside the stored range; 100001.0 is the smallest of them, so the kept range
    // ends below it.
    for (const double stored : {1e300, std::numeric_limits<double>::infinity(), 1e7, 100001.0}) {
        SCOPED_TRACE(stored);
        SetupImage().at<double>(18532, stored).writeTo(folder / "dta.res");
        StartupAbort = false;  // the chart engine, missing here, stopped the previous start
        StartupSetup(*form);

        EXPECT_EQ(form->dtCopyFrom->date(), pickerDate);
        EXPECT_EQ(Value(SetupParameters.CopyFromDate), 0.0);
    }
}

// A stored position the up-down holds already (0 of a zero record) still shows its text.
TEST_F(StartupSetupTest, TheTextsBesideTheUpDownsShowTheStoredPositions)
{
    shipPictures();
    SetupImage().writeTo(folder / "dta.res");
    StartupSetup(*form);

    // The expected text is built from CP1252 bytes, the same encoding the program uses for it.
    EXPECT_EQ(form->edBoatMag->text(), platform::FromCp1252("0 \xB0 E"));
    // Every one of these texts must be filled in, even where the up-down already held the stored
    // value.
    for (const QLineEdit* text : {form->edBoatMag, form->edWpRadius, form->edWpLane, form->edBoatConv,
                                  form->edBoatVector, form->edFwd, form->edSector, form->edResolution,
                                  form->edCpaDist, form->ed3DFrom, form->ed3DTo, form->ed3DTide, form->edMonitor,
                                  form->edShallowCont, form->edSafety, form->edDeepCont})
        EXPECT_FALSE(text->text().isEmpty()) << text->objectName().toStdString();
}
