// The chart lights of the started program over the bay's cell: the dots flash in their rhythm
// as the 200 ms timer steps the phase counters, sector lights show only in the sector the own
// ship is in (also on a turned chart), and lights without a rhythm keep their dot and text.

#include "BayWindowTest.h"

#include "app/chartview/DynamicOverlay.h"
#include "app/chartview/LightOverlay.h"
#include "chart/ChartLayerItems.h"
#include "chart/ChartRedraw.h"
#include "chart/OverlayColours.h"
#include "frame/PhaseCounters.h"
#include "platform/chartengine/S57Codes.h"
#include "platform/geodesy/PositionComputation.h"

#include <QApplication>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace {

const cmgbase::GeoPoint ThomasPoint = Degrees(-(76 + 26.1 / 60), 38 + 53.9 / 60);

void TickLightLayers(TForm1& form, bool characteristics, bool names, bool flashing, bool sectors)
{
    const std::pair<int, bool> layers[] = {{LightCharacteristicsItem, characteristics}, {LightNamesItem, names},
                                           {FlashingLightsItem, flashing}, {LightSectorsItem, sectors}};
    for (const auto& [item, on] : layers)
        form.cklChart->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// What the screen shows of a paint box: each paint event's region of the picture it shows.
class ScreenCopy : public QObject {
public:
    ScreenCopy(QWidget& box, const QImage& shown) : box_(box), shown_(shown)
    {
        box.installEventFilter(this);
        box.repaint();
    }
    ~ScreenCopy() override { box_.removeEventFilter(this); }

    QImage image;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (image.size() != shown_.size())
            image = QImage(shown_.size(), QImage::Format_RGB32);
        QPainter copy(&image);
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
            copy.drawImage(rect.topLeft(), shown_, rect);
        return false;
    }

private:
    QWidget& box_;
    const QImage& shown_;
};

class LightOverlayTest : public BayWindowTest {
protected:
    void SetUp() override
    {
        BayWindowTest::SetUp();
        PhaseCounters.fill(0);
        AppRunning = true;
    }

    void TearDown() override
    {
        PhaseCounters.fill(0);
        BayWindowTest::TearDown();
    }

    void Layers(bool characteristics, bool names, bool flashing, bool sectors)
    {
        TickLightLayers(*form, characteristics, names, flashing, sectors);
    }

    // The first marker of the kind well inside the chart with no other marker near it.
    const ChartMarker* Lone(const std::function<bool(const ChartMarker&)>& kind) const
    {
        for (const ChartMarker& m : form->chartMarkers) {
            if (!kind(m) || m.x < 30 || m.y < 30 || m.x > form->chartRect.right - 30 || m.y > form->chartRect.bottom - 30)
                continue;
            const bool alone = std::none_of(form->chartMarkers.begin(), form->chartMarkers.end(), [&](const ChartMarker& o) {
                return &o != &m && std::abs(o.x - m.x) < 20 && std::abs(o.y - m.y) < 20;
            });
            if (alone)
                return &m;
        }
        return nullptr;
    }

    bool Lit(const ChartMarker& m) const { return form->ChartWorkBitmap.pixel(m.x, m.y) == UserColour(m.colour).rgb(); }

    // The colours of the Thomas Point sectors the own ship is in, seen from bearing degrees.
    std::vector<uint8_t> SeenFrom(double bearing)
    {
        const ChartMarker* light = nullptr;
        for (const ChartMarker& m : form->chartMarkers)
            if (HasSector(m))
                light = &m;
        EXPECT_NE(light, nullptr);
        cmgbase::GeoPoint ship;
        EXPECT_EQ(cmgbase::DirPosComputation(light->position, &ship, bearing * std::numbers::pi / 180.0, 0.5, 0), 0);
        PlaceShip(ship);
        PaintDynamicOverlay(*form, true);
        std::vector<uint8_t> seen;
        for (const ChartMarker& m : form->chartMarkers)
            if (m.inSector)
                seen.push_back(m.colour);
        return seen;
    }

    // The Thomas Point sector of the colour the own ship is in.
    ChartMarker ThomasSector(uint8_t colour) const
    {
        for (const ChartMarker& m : form->chartMarkers)
            if (HasSector(m) && m.colour == colour && m.inSector)
                return m;
        return ChartMarker{};
    }
};

TEST_F(LightOverlayTest, ARealFl4sLightIsLitAtTicks17To19OfItsCycleAndAlwaysWithFlashingOff)
{
    Layers(false, false, true, false);
    ShowChart(6, ThomasPoint);
    const ChartMarker* fl4 = Lone([](const ChartMarker& m) { return m.character == 2 && m.period == 4 && !HasSector(m); });
    ASSERT_NE(fl4, nullptr);
    ASSERT_EQ(std::tie(fl4->periodClass, fl4->rhythmMask), std::make_tuple(uint8_t(2), uint8_t(0x10)));
    const ChartMarker* q1 = Lone([](const ChartMarker& m) { return m.character == 4 && m.period == 1; });
    ASSERT_NE(q1, nullptr);
    // The quick light's variant of the 12 s cycle: dark for 2 s, then lit 1 s, dark 1 s, lit 1 s,
    // dark 1 s, and lit the last 6 s.
    const auto quickOn = [](int tick) { return (tick >= 10 && tick < 15) || (tick >= 20 && tick < 25) || tick >= 30; };
    for (int tick = 0; tick < 60; ++tick) {
        UpdateLightFlashes(*form);
        if (tick < 20) {
            EXPECT_EQ(Lit(*fl4), tick >= 17) << tick;
            // The dot is the only change: the pixels around it stay the chart's.
            EXPECT_EQ(form->ChartWorkBitmap.pixel(fl4->x + 12, fl4->y), form->MainChartBitmap.pixel(fl4->x + 12, fl4->y));
        }
        EXPECT_EQ(Lit(*q1), quickOn(tick)) << tick;
        form->iThreadTimers1Timer2(nullptr);
    }

    form->cklChart->item(FlashingLightsItem)->setCheckState(Qt::Unchecked);
    form->cklChart->item(LightSectorsItem)->setCheckState(Qt::Checked);
    for (int tick = 0; tick < 20; ++tick) {
        UpdateLightFlashes(*form);
        EXPECT_TRUE(Lit(*fl4)) << tick;
        form->iThreadTimers1Timer2(nullptr);
    }
}

TEST_F(LightOverlayTest, TheOwnShipSeesTheSectorTheChartGivesForItsBearingAlsoHeadUp)
{
    Layers(false, false, true, true);
    // From the light (the chart's limits are given towards it): white 231.5-276.5 and 022-191,
    // red 191-231.5 and 276.5-022.
    const std::pair<double, uint8_t> bearings[] = {{100, 4}, {200, 1}, {250, 4}, {300, 1}, {10, 1}, {30, 4}};
    for (const float rotation : {0.0f, 75.0f}) {
        form->viewRotation = rotation;
        ShowChart(6, ThomasPoint);
        RedrawChart(*form, true);
        for (const auto& [bearing, colour] : bearings)
            EXPECT_EQ(SeenFrom(bearing), std::vector<uint8_t>{colour}) << bearing << " on a chart turned by " << rotation;
    }
    form->viewRotation = 0.0f;
}

TEST_F(LightOverlayTest, OnlyTheSectorTheShipIsInFlashes)
{
    Layers(false, false, true, true);
    ShowChart(6, ThomasPoint);
    SeenFrom(250);  // white
    const auto thomas = [this](uint8_t colour) { return ThomasSector(colour); };
    int whiteLit = 0;
    for (int tick = 0; tick < 25; ++tick) {
        UpdateLightFlashes(*form);
        whiteLit += Lit(thomas(4));
        form->iThreadTimers1Timer2(nullptr);
    }
    EXPECT_GT(whiteLit, 0);
    EXPECT_LT(whiteLit, 25);
    SeenFrom(200);  // red: the white dot goes, the red one flashes
    int redLit = 0, whiteShown = 0;
    for (int tick = 0; tick < 25; ++tick) {
        UpdateLightFlashes(*form);
        redLit += Lit(thomas(1));
        for (const ChartMarker& m : form->chartMarkers)
            whiteShown += HasSector(m) && m.colour == 4 && m.shown;
        form->iThreadTimers1Timer2(nullptr);
    }
    EXPECT_GT(redLit, 0);
    EXPECT_LT(redLit, 25);
    EXPECT_EQ(whiteShown, 0);
}

// With the sector layer on and flashing off, a sector's dot stays out of the chart picture: the
// flash step takes it away when the ship leaves the sector, whatever the compositions between.
TEST_F(LightOverlayTest, WithoutFlashingTheSectorLeftGoesDarkAfterACompositionInIt)
{
    Layers(false, false, false, true);
    ShowChart(6, ThomasPoint);
    RedrawChart(*form, true);
    const QRgb white = UserColour(WhiteLight).rgb();
    const QRgb red = UserColour(1).rgb();
    for (const auto& [bearing, colour] : {std::pair{250.0, uint8_t(4)}, std::pair{200.0, uint8_t(1)}}) {
        SCOPED_TRACE(bearing);
        SeenFrom(bearing);
        form->CM93Paint();  // a static overlay rebuild (a route event, an edit) with the ship in the sector
        UpdateLightFlashes(*form);
        const ChartMarker seen = ThomasSector(colour);
        ASSERT_TRUE(seen.inSector);
        EXPECT_TRUE(Lit(seen));
        const QRgb back = form->ChartBackBitmap.pixel(seen.x, seen.y);
        EXPECT_NE(back, white);
        EXPECT_NE(back, red);
    }
    for (const ChartMarker& m : form->chartMarkers)
        EXPECT_FALSE(HasSector(m) && m.colour == WhiteLight && m.shown) << "the white sector left stays lit";
}

// With the sector layer on and flashing off, the dot of the sector the ship is in stays on the
// screen across a rebuild of the static overlay (the T key's, an event mark's, an edit's).
TEST_F(LightOverlayTest, WithoutFlashingTheLitSectorStaysOnScreenAcrossAnOverlayRebuild)
{
    form->show();
    QApplication::processEvents();
    Layers(false, false, false, true);
    ShowChart(6, ThomasPoint);
    RedrawChart(*form, true);
    SeenFrom(200.0);
    const ChartMarker red = ThomasSector(1);
    ASSERT_TRUE(red.inSector);
    ScreenCopy screen(*form->CM93, form->ChartWorkBitmap);
    const auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            form->Timer1Timer();
            QApplication::processEvents();
        }
    };
    ticks(3);
    ASSERT_EQ(screen.image.pixel(red.x, red.y), UserColour(1).rgb());
    QTest::keyClick(form.get(), Qt::Key_T);  // the next track colour: the static overlay is drawn again
    ticks(10);
    EXPECT_EQ(screen.image.pixel(red.x, red.y), UserColour(1).rgb()) << "the lit sector went dark on screen";
}

TEST_F(LightOverlayTest, ALightWithoutRhythmNeverBlinksAndGetsItsTextWhileFlashingWithoutCharacteristics)
{
    Layers(false, false, true, false);
    ShowChart(9, ThomasPoint);
    const auto long30 = std::find_if(form->chartMarkers.begin(), form->chartMarkers.end(),
                                     [](const ChartMarker& m) { return m.period == 30; });
    ASSERT_NE(long30, form->chartMarkers.end());
    EXPECT_EQ(long30->periodClass, NoRhythm);
    const cmgbase::GeoPoint at = long30->position;
    ShowChart(6, at);
    const ChartMarker* m = Lone([&](const ChartMarker& c) { return c.position.x == at.x && c.position.y == at.y; });
    ASSERT_NE(m, nullptr);
    const auto textPixels = [&] {
        int differing = 0;
        for (int y = m->y - 6; y < m->y + 8; ++y)
            for (int x = m->x + 15; x < m->x + 60; ++x)
                differing += form->ChartBackBitmap.pixel(x, y) != form->ChartBackBitmap.pixel(m->x + 15, m->y - 10);
        return differing;
    };
    for (int tick = 0; tick < 80; ++tick) {
        UpdateLightFlashes(*form);
        EXPECT_TRUE(Lit(*m)) << tick;  // baked into the chart picture
        form->iThreadTimers1Timer2(nullptr);
    }
    // Composed again and again, the text stays as first drawn, not drawn over itself.
    const QRect label(m->x + 10, m->y - 20, 80, 40);
    form->CM93Paint();
    const QImage once = form->ChartBackBitmap.copy(label);
    for (int i = 0; i < 4; ++i)
        form->CM93Paint();
    EXPECT_EQ(form->ChartBackBitmap.copy(label), once);
    const int withText = textPixels();
    Layers(false, false, false, true);
    RedrawChart(*form, true);
    EXPECT_GT(withText, textPixels() + 20);
}

// A chart of one light in deep water whose character has no flash rhythm of the table, Fl(3) 15s,
// white to the east of it and red to the west.
class SectorLightEngine {
public:
    SectorLightEngine()
    {
        const auto at = [](double east, double north) { return Degrees(-76.45 + east, 38.97 + north); };
        const std::vector<std::pair<std::string, std::string>> character{{"LITCHR", "2"}, {"SIGGRP", "(3)"}, {"SIGPER", "15"}};
        auto sector = [&](const char* colour, const char* from, const char* to) {
            auto attributes = character;
            attributes.insert(attributes.end(), {{"COLOUR", colour}, {"SECTR1", from}, {"SECTR2", to}});
            return charttest::MadeObject(chartengine::s57class::LIGHTS, chartengine::kGeometryPoint, {at(0, 0)}, attributes);
        };
        charttest::WriteMadeDatabase(
            engine(), "Sectors",
            {charttest::MadeObject(chartengine::s57class::DEPARE, chartengine::kGeometryArea,
                                   {at(-0.05, -0.05), at(0.05, -0.05), at(0.05, 0.05), at(-0.05, 0.05), at(-0.05, -0.05)},
                                   {{"DRVAL1", "20"}, {"DRVAL2", "30"}}),
             sector("1", "180", "360"), sector("3", "0", "180")});
        charttest::LinkTides(engine());
    }
    std::filesystem::path engine() const { return folder_.path() / "engine"; }

    static inline const cmgbase::GeoPoint SectorLight = Degrees(-76.45, 38.97);

private:
    charttest::TemporaryFolder folder_;
};

using SectorLightWindowTest = StartedWindowTest<SectorLightEngine>;

TEST_F(SectorLightWindowTest, ASectorLightWithoutAFlashRhythmIsLitInTheSectorSeen)
{
    for (const bool flashing : {true, false})
        for (const double bearing : {90.0, 270.0}) {
            SCOPED_TRACE(testing::Message() << (flashing ? "flashing, " : "") << "seen from " << bearing);
            TickLightLayers(*form, false, false, flashing, true);
            cmgbase::GeoPoint ship;
            ASSERT_EQ(cmgbase::DirPosComputation(SectorLightEngine::SectorLight, &ship, bearing * std::numbers::pi / 180.0,
                                                 0.3, 0),
                      0);
            PlaceShip(ship);
            ShowChart(6, SectorLightEngine::SectorLight);
            PaintDynamicOverlay(*form, true);  // the own ship's pixel, which the sectors are seen from
            for (int tick = 0; tick < 4; ++tick)
                form->Timer1Timer();
            std::vector<ChartMarker> seen;
            for (const ChartMarker& m : form->chartMarkers)
                if (m.inSector)
                    seen.push_back(m);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].colour, bearing < 180.0 ? WhiteLight : 1);
            EXPECT_EQ(form->ChartWorkBitmap.pixel(seen[0].x, seen[0].y), UserColour(seen[0].colour).rgb());
        }
}

}  // namespace
