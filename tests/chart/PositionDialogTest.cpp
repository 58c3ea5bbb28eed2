// The position dialog on its own, its hooks recorded: the fields shown for a chart centre, the
// typed position, the up-downs' carries, the OK button's steps and its keys.

#include "chart/TPositionDlg.h"

#include "platform/geodesy/NormalisedCoordinates.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Longitude comes first, then latitude, each converted from degrees to normalised units.
cmgbase::GeoPoint Degrees(double longitude, double latitude)
{
    return {cmgbase::deg2nrm(longitude), cmgbase::deg2nrm(latitude)};
}

class PositionDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The hooks stand in for the chart window. The centre shown is this field, and every call
        // is recorded.
        PositionDialogHook.chartCentre = [this] { return centre; };
        // The return value says whether a tool awaits a click. It decides whether OK goes on past
        // centring.
        PositionDialogHook.centreChart = [this](const cmgbase::GeoPoint& p) {
            centred.push_back(p);
            return clickAwaited;
        };
        PositionDialogHook.clickAt = [this](const cmgbase::GeoPoint& p) { clicked.push_back(p); };
        PositionDialogHook.finishTool = [this] { ++finished; };
        PositionDialogHook.positionButton = [this] { ++positionButton; };
    }
    // The hooks are cleared so that no lambda capturing this fixture outlives it.
    void TearDown() override { PositionDialogHook = {}; }

    void show()
    {
        dialog.show();
        // The dialog is made the active window so that focus and key clicks reach its fields.
        QApplication::setActiveWindow(&dialog);
    }

    // Replaces a field's text as the user types it.
    static void type(QLineEdit* field, const char* text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }

    // A mouse click on the up or down arrow of an up-down.
    static void clickArrow(QSpinBox* upDown, bool up)
    {
        // The arrow's rectangle comes from the widget's style, so the click lands on the arrow
        // under any style. Both steps are enabled so that neither arrow is reported empty.
        QStyleOptionSpinBox option;
        option.initFrom(upDown);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arrow = upDown->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                            up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, upDown);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(upDown, Qt::LeftButton, {}, arrow.center());
    }

    cmgbase::GeoPoint centre = Degrees(0.0, 0.0);
    bool clickAwaited = false;
    std::vector<cmgbase::GeoPoint> centred;
    std::vector<cmgbase::GeoPoint> clicked;
    int finished = 0;
    int positionButton = 0;
    TPositionDlg dialog;
};

// The centre is 70° 12.25' W and 10° 30.5' S.
TEST_F(PositionDialogTest, ShowWritesTheCentreWithBothHemispheresAndIdles)
{
    centre = Degrees(-70.0 - 12.25 / 60, -(10.0 + 30.5 / 60));
    show();
    EXPECT_EQ(dialog.edLatDeg->text(), "10");
    EXPECT_EQ(dialog.edLatMin->text(), "30");
    EXPECT_EQ(dialog.edLatDes->text(), "500");  // not 499
    EXPECT_EQ(dialog.edNS->currentText(), "S");
    EXPECT_EQ(dialog.edLonDeg->text(), "70");
    EXPECT_EQ(dialog.edLonMin->text(), "12");
    EXPECT_EQ(dialog.edLonDes->text(), "250");
    EXPECT_EQ(dialog.edEW->currentText(), "W");
    EXPECT_EQ(dialog.PositionStep(), 0);
    EXPECT_EQ(dialog.OKBtn->text(), "");
    // Showing the dialog sets the typed position to the chart centre. Step 0 leaves the OK button
    // without text.
    EXPECT_EQ(TypedPosition, centre);

    // A northern, eastern centre after a southern, western one: N and E again.
    dialog.hide();
    centre = Degrees(5.0, 3.0);
    show();
    EXPECT_EQ(dialog.edNS->currentText(), "N");
    EXPECT_EQ(dialog.edEW->currentText(), "E");
    // Degrees are padded to two digits and thousandths to three.
    EXPECT_EQ(dialog.edLatDeg->text(), "03");
    EXPECT_EQ(dialog.edLonDes->text(), "000");
}

TEST_F(PositionDialogTest, TheThousandthsFieldIsADecimalFractionOfAMinute)
{
    struct Case {
        const char* thousandths;
        double minutes;
    };
    // The field is read as decimal digits after the point: "5" gives .5, "05" gives .05, and an
    // empty field gives .0 minutes.
    const Case cases[] = {{"5", 30.5}, {"05", 30.05}, {"500", 30.5}, {"", 30.0}, {"123", 30.123}};
    centre = Degrees(-1.0, -1.0);  // S and W are kept from the centre
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thousandths);
        type(dialog.edLatDeg, "12");
        type(dialog.edLatMin, "30");
        type(dialog.edLatDes, c.thousandths);
        type(dialog.edLonDeg, "145");
        type(dialog.edLonMin, "30");
        type(dialog.edLonDes, c.thousandths);
        // Typing puts the dialog in step 1, where OK centres the chart.
        EXPECT_EQ(dialog.PositionStep(), 1);
        EXPECT_EQ(dialog.OKBtn->text(), "Chart centre");
        centred.clear();
        dialog.OKBtn->click();
        ASSERT_EQ(centred.size(), 1u);
        // South and west come out negative, longitude first.
        EXPECT_EQ(centred[0], Degrees(-(145.0 + c.minutes / 60), -(12.0 + c.minutes / 60)));
    }
}

// Latitude degrees stop at 85, longitude degrees at 179, and minutes at 59. A key that would leave
// the range, or that is not a digit, is dropped.
TEST_F(PositionDialogTest, TypedTextIsDigitsWithinTheFieldsRange)
{
    centre = Degrees(20.0, 40.0);
    show();
    type(dialog.edLatDeg, "86");
    EXPECT_EQ(dialog.edLatDeg->text(), "8");  // the 6 would leave the range
    type(dialog.edLonDeg, "180");
    EXPECT_EQ(dialog.edLonDeg->text(), "18");
    type(dialog.edLonMin, "6x");
    EXPECT_EQ(dialog.edLonMin->text(), "6");
    type(dialog.edLatMin, "60");
    EXPECT_EQ(dialog.edLatMin->text(), "6");
    // The up-down goes on from what was typed.
    type(dialog.edLatDeg, "84");
    // From the typed 84 the up-down moves to 85.
    dialog.udLatDeg->stepBy(1);
    EXPECT_EQ(dialog.edLatDeg->text(), "85");
}

TEST_F(PositionDialogTest, TheArrowsWrapAndCarryUpToTheDegrees)
{
    show();
    struct Angle {
        const char *degrees, *minutes, *thousandths;
    };
    struct Step {
        bool latitude;
        int field;  // 0 degrees, 1 minutes, 2 thousandths
        bool up;
        Angle from, to;
    };
    const Step steps[] = {
        {true, 1, true, {"10", "59", "500"}, {"11", "00", "500"}},
        {true, 1, false, {"10", "00", "500"}, {"09", "59", "500"}},
        {true, 2, true, {"10", "20", "999"}, {"10", "21", "000"}},
        {true, 2, true, {"38", "59", "999"}, {"39", "00", "000"}},      // the carry goes on to the degrees
        {true, 2, false, {"38", "00", "000"}, {"37", "59", "999"}},
        {false, 2, false, {"120", "00", "000"}, {"119", "59", "999"}},
        {false, 2, true, {"07", "59", "999"}, {"08", "00", "000"}},
        {false, 1, true, {"179", "59", "000"}, {"179", "00", "000"}},  // degrees stop at 179
        {true, 0, true, {"85", "00", "000"}, {"85", "00", "000"}},     // and at 85
        {false, 0, false, {"00", "00", "000"}, {"00", "00", "000"}},   // and at 0
    };
    // For each step, all three fields of one axis are typed, one arrow is clicked, and all three
    // fields are compared.
    for (const Step& s : steps) {
        QLineEdit* const fields[] = {s.latitude ? dialog.edLatDeg : dialog.edLonDeg,
                                     s.latitude ? dialog.edLatMin : dialog.edLonMin,
                                     s.latitude ? dialog.edLatDes : dialog.edLonDes};
        PositionUpDown* const upDowns[] = {s.latitude ? dialog.udLatDeg : dialog.udLonDeg,
                                           s.latitude ? dialog.udLatMin : dialog.udLonMin,
                                           s.latitude ? dialog.udLatDes : dialog.udLonDes};
        SCOPED_TRACE(testing::Message() << fields[s.field]->objectName().toStdString() << (s.up ? " up from " : " down from ")
                                        << s.from.degrees << " " << s.from.minutes << " " << s.from.thousandths);
        type(fields[0], s.from.degrees);
        type(fields[1], s.from.minutes);
        type(fields[2], s.from.thousandths);
        clickArrow(upDowns[s.field], s.up);
        // The minute field wraps without carrying at 179° 59', because the degrees are already at
        // their top.
        EXPECT_EQ(fields[0]->text().toStdString(), s.to.degrees);
        EXPECT_EQ(fields[1]->text().toStdString(), s.to.minutes);
        EXPECT_EQ(fields[2]->text().toStdString(), s.to.thousandths);
    }

    // The next OK centres the chart on what the fields show.
    type(dialog.edLatDeg, "38");
    type(dialog.edLatMin, "59");
    type(dialog.edLatDes, "999");
    type(dialog.edLonDeg, "76");
    type(dialog.edLonMin, "00");
    type(dialog.edLonDes, "000");
    // 38° 59.999' up gives 39° 00.000', and 76° 00.000' down gives 75° 59.999'. The default centre
    // keeps N and E.
    clickArrow(dialog.udLatDes, true);
    clickArrow(dialog.udLonDes, false);
    dialog.OKBtn->click();
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0], Degrees(75.0 + 59.999 / 60, 39.0));
}

TEST_F(PositionDialogTest, AfterAnArrowTheKeysGoOnInTheFieldBesideIt)
{
    show();
    type(dialog.edLatMin, "54");
    dialog.edLatDeg->setFocus();
    // The focus is in the degrees field, yet after the click it is in the minutes field beside the
    // arrow.
    clickArrow(dialog.udLatMin, true);
    EXPECT_EQ(dialog.edLatMin->text(), "55");
    ASSERT_TRUE(dialog.edLatMin->hasFocus());
    dialog.edLatMin->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(dialog.edLatMin->text(), "7");
    // Right at the end of the text moves on to the next field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(dialog.edLatDes->hasFocus());
}

TEST_F(PositionDialogTest, OkCentresThenClicksThenFinishes)
{
    centre = Degrees(10.0, 50.0);
    show();
    type(dialog.edLatMin, "15");
    clickAwaited = true;
    dialog.OKBtn->click();
    // The hook said a click is awaited, so OK moves to step 2, "Save", with 50° 15' = 50.25° as
    // the typed position.
    EXPECT_EQ(dialog.PositionStep(), 2);
    EXPECT_EQ(dialog.OKBtn->text(), "Save");
    EXPECT_EQ(TypedPosition, Degrees(10.0, 50.25));
    // In step 2, OK passes the typed position to the click hook and moves to step 3, "Hide".
    dialog.OKBtn->click();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], TypedPosition);
    EXPECT_EQ(dialog.PositionStep(), 3);
    EXPECT_EQ(dialog.OKBtn->text(), "Hide");
    // In step 3, OK finishes the tool, returns to step 0 and puts the focus back on the first
    // field.
    dialog.OKBtn->click();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dialog.PositionStep(), 0);
    EXPECT_EQ(dialog.OKBtn->text(), "");
    EXPECT_TRUE(dialog.edLatDeg->hasFocus());
    // Over the three presses the chart was centred only once.
    EXPECT_EQ(centred.size(), 1u);

    // With no tool waiting for a click, every press only centres the chart.
    clickAwaited = false;
    type(dialog.edLonMin, "30");
    dialog.OKBtn->click();
    dialog.OKBtn->click();
    // With no click awaited, each press centres the chart and stays in step 1, so two more presses
    // make three centrings.
    EXPECT_EQ(centred.size(), 3u);
    EXPECT_EQ(dialog.PositionStep(), 1);
    EXPECT_EQ(dialog.OKBtn->text(), "Chart centre");
    EXPECT_TRUE(clicked.size() == 1u && finished == 1);
}

TEST_F(PositionDialogTest, KeysCloseAndMoveBetweenTheFields)
{
    show();
    dialog.edLatDeg->setFocus();
    // Left at the first field and Right at the last keep the focus where it is. Ten Rights from
    // the minutes field run past the last field and stop at E/W.
    QTest::keyClick(dialog.edLatDeg, Qt::Key_Left);
    EXPECT_TRUE(dialog.edLatDeg->hasFocus());
    QTest::keyClick(dialog.edLatDeg, Qt::Key_Right);
    EXPECT_TRUE(dialog.edLatMin->hasFocus());
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(dialog.edEW->hasFocus());
    QTest::keyClick(dialog.edEW, Qt::Key_Left);
    EXPECT_TRUE(dialog.edLonDes->hasFocus());

    QTest::keyClick(dialog.edLonDes, Qt::Key_Escape);
    QTest::keyClick(dialog.edLonDes, Qt::Key_Insert);
    // Esc and Insert each press the main window's position button once.
    EXPECT_EQ(positionButton, 2);
    EXPECT_TRUE(dialog.isVisible());  // the main window's button hides it, not Esc itself
}

}  // namespace
