// Every caption of the started program on a 1920 x 1080 screen reads whole in the forms' font:
// the tool bar, the side panel with each page of the tool dialog, the readout that stands in for
// the hidden side panel, and the route, line and symbol bars. No label, button, check box, combo
// box entry, list entry or tab needs more width than its control gives its text.
#include "CaptionWidths.h"
#include "SetupTestSupport.h"
#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include "app/start/AppEntry.h"
#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "app/window/TickState.h"
#include "app/window/ToolBarButtons.h"
#include "frame/SharedTables.h"
#include "userdata/TSymbDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gmock/gmock.h>

#include <memory>

namespace {

const std::filesystem::path ShippedData = checkout::SourceDir() / "data";

class CaptionWidthTest : public BayChartTest {
protected:
    void SetUp() override
    {
        BayChartTest::SetUp();
        ResetTickState();
        UseFormFont();
        const std::vector<char> language = FileBytes(ShippedData / "english.lng");
        LayOutProgramFolder(folder, engine(), std::string(language.begin(), language.end()));
        std::filesystem::copy(ShippedData, folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        form = StartProgram();
        ASSERT_TRUE(StartupDone);
        // The maximised window of a 1920 x 1080 screen.
        ScreenWidth = 1920;
        ScreenHeight = 1080;
        form->show();
        form->resize(ScreenWidth, ScreenHeight);
        FitToolBarButtons(*form);
        form->ckHide2Click(true);
    }

    void TearDown() override
    {
        StopProgram(form);
        QApplication::setFont(defaultFont);
        BayChartTest::TearDown();
    }

    // The pointer over the chart fills the cursor readouts.
    void pointAtChart()
    {
        const QPoint at(400, 300);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(form->CM93->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->CM93, &move);
    }

    // What is cut on the window as it now shows, each text with the width it needs and has.
    std::vector<std::string> cut()
    {
        QApplication::processEvents();
        return CutCaptions(*form);
    }

    const QFont defaultFont = QApplication::font();
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(CaptionWidthTest, TheToolBarEveryPageOfTheToolDialogAndTheReadoutOfTheHiddenSidePanelShowTheirCaptionsWhole)
{
    pointAtChart();
    ASSERT_NE(form->txCursLat->text(), QStringLiteral("---"));
    // On the hour the tide search names the nearest tide port on the 2D/3D page's button.
    SetTickClock([] { return platform::ClockTime(std::chrono::seconds(1796860800 + 13 * 3600)); });
    form->Timer2Timer();
    ASSERT_NE(form->btn3DTide->text(), QStringLiteral("Tide port"));
    // Each entry of the tool bar's combo boxes as it shows when chosen.
    for (QComboBox* combo : {form->Daylight, form->DispMode}) {
        const QSignalBlocker unhandled(combo);
        const int chosen = combo->currentIndex();
        for (int entry = 0; entry < combo->count(); ++entry) {
            combo->setCurrentIndex(entry);
            EXPECT_THAT(cut(), testing::IsEmpty());
        }
        combo->setCurrentIndex(chosen);
    }
    if (!form->ToolBtn->isChecked())
        form->ToolBtn->click();
    ASSERT_TRUE(form->ToolDlg->isVisible());
    // "2D/3D" and "Target" take turns in one place: the 2D button brings the first.
    for (const bool threeD : {false, true}) {
        if (threeD)
            form->Show2DBtn->click();
        for (int page = 0; page < form->ToolDlg->count(); ++page) {
            if (!form->ToolDlg->isTabVisible(page))
                continue;
            form->ToolDlg->setCurrentIndex(page);
            SCOPED_TRACE(form->ToolDlg->tabText(page).toStdString());
            EXPECT_THAT(cut(), testing::IsEmpty());
        }
    }
    // The page that takes the place of the one on screen shows its tab.
    form->ToolDlg->setCurrentWidget(form->Tab3D);
    form->Show2DBtn->click();
    ASSERT_EQ(form->ToolDlg->currentWidget(), form->TabAis);
    EXPECT_THAT(cut(), testing::IsEmpty());
    form->Show2DBtn->click();
    ASSERT_EQ(form->ToolDlg->currentWidget(), form->Tab3D);
    EXPECT_THAT(cut(), testing::IsEmpty());

    // With the side panel hidden, its small readout stands in for the cursor readout.
    form->ckHide2->click();
    ASSERT_TRUE(form->SlavePanel->isVisible());
    pointAtChart();
    EXPECT_THAT(cut(), testing::IsEmpty());
}

TEST_F(CaptionWidthTest, TheRouteLineAndSymbolBarsShowTheirCaptionsWhole)
{
    form->RouteBtn->click();
    ASSERT_TRUE(form->RouteBar->isVisible());
    EXPECT_THAT(cut(), testing::IsEmpty());
    form->RouteBtn->click();

    const auto symbols = std::make_unique<TSymbDlg>();
    SymbDlg = symbols.get();
    form->SymbolBtn->click();
    SymbDlg->btnEditLine->click();
    ASSERT_TRUE(form->LineBar->isVisible());
    EXPECT_THAT(cut(), testing::IsEmpty());

    form->SymbolBtn->click();
    SymbDlg->btnEditSymb->click();
    ASSERT_TRUE(form->SymbBar->isVisible());
    EXPECT_THAT(cut(), testing::IsEmpty());
    SymbDlg = nullptr;
}
