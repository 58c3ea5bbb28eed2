// The radar side panel, the overlay and the status callback, offscreen, over a recording radar.

#include "RadarTestSupport.h"

#include "chart/ChartWindow.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/ChartRadar.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"
#include "sensors/OwnShipState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace {

using testing::_;

// Each test builds the three globals RadarService, Radar and RadarCtrl afresh, and TearDown
// removes them, so no panel or service state carries from one test to the next.
class RadarPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SetupParameters is restored from this copy in TearDown, because the tests write
        // RadarAlpha, RadarGain, RadarSea, RadarRain and MonitorSize into it.
        saved = SetupParameters;
        OwnShip.markerValidity = 0;
        RadarAvailable = true;
        auto made = AnsweringService({1000, 20000}, {"1 km", "20 km"});
        service = made.get();
        // Every range the panel sends through RP_RANGE is recorded in order in sentRanges;
        // std::get<double> throws if the value holds another alternative.
        ON_CALL(*service, PutProperty(chartengine::RP_RANGE, _))
            .WillByDefault([this](int32_t, const chartengine::RadarValue& value) {
                sentRanges.push_back(std::get<double>(value));
                return chartengine::kOk;
            });
        RadarService = new RadarManager(Handing(std::move(made)), "missing-Rp.ini");
        // A fatal failure here stops the test body from running, so no test works against a
        // service that failed Init.
        ASSERT_EQ(RadarService->Init(&ready.view), 0);
        Radar = new TRadar;
        RadarCtrl = new TRadarCtrl;
        // The panel reads DisplayModeIndex and mainScale through this pointer, so a test sets them
        // on the fixture's window.
        RadarCtrl->chart = &window;
    }
    void TearDown() override
    {
        // The objects are deleted in the reverse order of their creation, and each global is
        // nulled so that nothing later reaches a deleted object.
        delete RadarCtrl;
        RadarCtrl = nullptr;
        delete Radar;
        Radar = nullptr;
        delete RadarService;
        RadarService = nullptr;
        SetupParameters = saved;
        RadarAvailable = false;
    }

    SetupParametersRecord saved;
    ReadyView ready;
    ChartWindow window;
    MockRadarService* service = nullptr;
    std::vector<double> sentRanges;
    QObject owner;
};

TEST_F(RadarPanelTest, BrightnessGivesTheOverlaysAlphaUnderEachDayNightMode)
{
    struct Case {
        int32_t position;
        int32_t mode;
        int alpha;
    };
    // At the same position the mode changes the alpha: 12 gives 102 under mode 0 and 40 under mode
    // 3. Within mode 0, a lower position gives a higher alpha (3 gives 216).
    for (const Case& c : {Case{12, 0, 102}, Case{12, 3, 40}, Case{3, 0, 216}, Case{15, 4, 19}}) {
        window.DisplayModeIndex = c.mode;
        RadarCtrl->tbAlpha->setValue(c.position);
        // The handler is called directly because setValue emits no change when the value stays the
        // same, as it does for the second case (12 again, after 12).
        RadarCtrl->tbAlphaChange();
        EXPECT_EQ(Radar->alpha(), c.alpha) << c.position << " " << c.mode;
        EXPECT_EQ(SetupParameters.RadarAlpha, c.position);
    }
}

TEST_F(RadarPanelTest, FormShowRaisesStoredValuesAndTheClutterBarsStoreNinetyNineMinusTheirPosition)
{
    SetupParameters.RadarAlpha = 0;
    SetupParameters.RadarGain = 0;
    SetupParameters.RadarSea = 0;
    SetupParameters.RadarRain = 40;
    RadarCtrl->FormShow();
    EXPECT_EQ(RadarCtrl->tbAlpha->value(), 3);
    EXPECT_EQ(SetupParameters.RadarAlpha, 3);  // the bar's handler ran as it moved
    EXPECT_EQ(RadarCtrl->tbGain->value(), 48);  // 99 - 50 held to the bar's maximum
    EXPECT_EQ(SetupParameters.RadarGain, 50);   // the bar was there already: no handler
    // Stored 0 shows as 99 - 0 = 99, and stored rain 40 shows as 99 - 40 = 59, while the stored
    // values themselves stay unchanged.
    EXPECT_EQ(RadarCtrl->tbSea->value(), 99);
    EXPECT_EQ(RadarCtrl->tbRain->value(), 59);
    EXPECT_EQ(SetupParameters.RadarRain, 40);
    EXPECT_EQ(RadarCtrl->width(), TRadarCtrl::NarrowWidth);
    EXPECT_EQ(RadarCtrl->lbRange->count(), 4);
    EXPECT_EQ(RadarCtrl->lbRange->item(1)->text(), "- - -");
    EXPECT_EQ(RadarCtrl->btRange->text(), "Chart");

    // Moving a clutter bar runs its handler, which stores 99 minus the position: position 0 stores
    // 99 and position 99 stores 0. The service's sea then follows the stored value, not the
    // position.
    RadarCtrl->tbSea->setValue(0);
    EXPECT_EQ(SetupParameters.RadarSea, 99);
    RadarCtrl->tbSea->setValue(99);
    EXPECT_EQ(SetupParameters.RadarSea, 0);
    EXPECT_EQ(RadarService->sea, 0);
    EXPECT_EQ(RadarService->rain, 40);
}

TEST_F(RadarPanelTest, RangeItemsGiveTheirRangesWhileTheOverlayRuns)
{
    EXPECT_NEAR(ChartItemRange(50000, 19), 13300, 1e-6);
    EXPECT_NEAR(RadarItemRange(6.0f), 16666.67, 0.01);
    // The product of scale and inches no longer wraps at 32 bits; it is held to the table.
    EXPECT_DOUBLE_EQ(ChartItemRange(100000000, 43), 20000);

    window.mainScale = 50000;
    SetupParameters.MonitorSize = 19;
    RadarCtrl->FormShow();
    EXPECT_TRUE(sentRanges.empty()) << "nothing while the overlay does not run";
    ASSERT_EQ(RadarService->Start(&owner), 0);

    // "- - -": no radar sentences, so the chart's range.
    RadarCtrl->lbRange->setCurrentRow(1);
    // Choosing the "- - -" row puts the selection back on row 0 and sends the chart's range, which
    // becomes the first recorded value.
    RadarCtrl->lbRangeClick();
    EXPECT_EQ(RadarCtrl->lbRange->currentRow(), 0);
    EXPECT_EQ(RadarCtrl->btRange->text(), "Chart");
    RadarCtrl->lbRange->setCurrentRow(3);
    RadarCtrl->lbRangeClick();
    EXPECT_EQ(RadarCtrl->btRange->text(), "20 km");
    // There is one send per click and none from FormShow before Start.
    EXPECT_EQ(sentRanges.size(), 2u);
    EXPECT_NEAR(sentRanges.front(), 13300, 1e-6);
    EXPECT_EQ(sentRanges.back(), 20000);

    RadarCtrl->btRangeClick();
    EXPECT_EQ(RadarCtrl->width(), TRadarCtrl::WideWidth);
    EXPECT_FALSE(RadarCtrl->lbRange->isHidden());
}

// Each of the four bars shows its groove and handle whole inside its own 10-pixel strip of the
// panel, the leftmost one too, at either end of its travel.
TEST_F(RadarPanelTest, EachBarsGrooveAndHandleLieWholeInsideItsStrip)
{
    for (QSlider* bar : {RadarCtrl->tbAlpha, RadarCtrl->tbSea, RadarCtrl->tbRain, RadarCtrl->tbGain}) {
        EXPECT_GE(bar->x(), 0) << bar->objectName().toStdString();
        EXPECT_LE(bar->geometry().right(), RadarCtrl->width() - 1) << bar->objectName().toStdString();
        for (const int position : {bar->minimum(), bar->maximum()}) {
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.tickPosition = bar->tickPosition();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = option.sliderValue = position;
            // For a vertical bar, this matches the option QSlider builds for itself, so the
            // rectangles are the ones that are actually painted.
            option.upsideDown = !bar->invertedAppearance();
            for (const QStyle::SubControl part : {QStyle::SC_SliderGroove, QStyle::SC_SliderHandle}) {
                const QRect drawn = bar->style()->subControlRect(QStyle::CC_Slider, &option, part, bar);
                EXPECT_TRUE(bar->rect().contains(drawn))
                    << bar->objectName().toStdString() << " part " << part << " at " << position << ": "
                    << drawn.left() << ".." << drawn.right();
            }
        }
    }
}

// Every range label of the chart radar can be read whole in the range list and on the range
// button, without scrolling the list sideways.
TEST_F(RadarPanelTest, TheRangeLabelsFitTheListAndTheButton)
{
    EXPECT_EQ(RadarCtrl->lbRange->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // An item's text keeps the style's text margin from either side of the list's inside.
    QListWidget* list = RadarCtrl->lbRange;
    // The margin is the style's focus frame margin plus one. For a list with frame f and margin m,
    // the room for text is width - 2f - 2m.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int listRoom = list->width() - 2 * list->frameWidth() - 2 * textMargin;
    const int buttonRoom = RadarCtrl->btRange->width() - 4;
    for (const std::string& label : chartengine::ChartRadar::RangeLabels()) {
        const QString text = QString::fromStdString(label);
        EXPECT_LE(list->fontMetrics().horizontalAdvance(text), listRoom) << label;
        EXPECT_LE(RadarCtrl->btRange->fontMetrics().horizontalAdvance(text), buttonRoom) << label;
    }
}

TEST_F(RadarPanelTest, TheStatusCallbackShowsThePulseAndAFailedCall)
{
    struct Case {
        int32_t frameInfo;
        bool failedCall;
        const char* text;
    };
    for (const Case& c : {Case{5, true, "MP1 !"}, Case{3, false, "----"}, Case{7, false, "LP"}, Case{4, false, "SP"}}) {
        if (c.failedCall)
            RadarService->SetPalette(2);
        ASSERT_EQ(RadarService->state(), c.failedCall ? 2 : 1);
        RadarService->frameInfo = c.frameInfo;
        EXPECT_EQ(ShowRadarStatus(0, 0, ""), 0);
        EXPECT_EQ(RadarCtrl->txPulse->text(), c.text);
        // Showing the status returns the service to state 1, so each following case starts from
        // state 1 again.
        EXPECT_EQ(RadarService->state(), 1);
    }
    RadarCtrl->txPulse->setText("x");
    // With a nonzero first argument, the callback leaves the label's text as it was.
    ShowRadarStatus(1, 0, "");
    EXPECT_EQ(RadarCtrl->txPulse->text(), "x");
}

// White shows the chart; every other colour at the alpha.
TEST(RadarOverlay, ColourKeyAndAlpha)
{
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(255, 255, 255));
    bitmap.setPixel(1, 0, qRgb(0, 200, 0));
    const QImage keyed = ColourKeyed(bitmap, 102);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 102);
    // In premultiplied form the green channel is scaled by the alpha: 200 * 102 / 255 = 80.
    EXPECT_EQ(qGreen(keyed.pixel(1, 0)), 200 * 102 / 255);  // premultiplied
}

}  // namespace
