// The display modes on the main window as the start-up wires it, over the chart US4MD81M: the
// program's palette and own colours, the user colours, the swatches and bar glyphs, the symbol
// strip's palette, the tool bar's day and night pictures, the 3D view's palette word, the chart
// drawn at night, and the colours kept inside the program.

#include "SetupTestSupport.h"

#include "CheckoutPaths.h"
#include "StartedProgram.h"

#include "app/program/SetupLoad.h"
#include "app/window/ColourScheme.h"
#include "app/window/DrawingBarControls.h"
#include "app/window/ImageList2.h"
#include "app/window/ImageList3.h"
#include "app/window/SystemColours.h"
#include "app/window/TForm1.h"
#include "app/window/TickState.h"
#include "app/window/ToolBarGlyphs.h"
#include "chart/ChartLevels.h"
#include "chart/ChartPresentation.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayFont.h"
#include "chart/TPositionDlg.h"
#include "chart/TTideWin.h"
#include "chart/ThreeDExchange.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/ChartTestSupport.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/SharedLibrary.h"
#include "sensors/TSetupSensor.h"
#include "userdata/TSarDlg.h"
#include "userdata/TSymbDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace {

uint32_t Windows(const QColor& colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

uint32_t Windows(QRgb colour)
{
    return Windows(QColor(colour));
}

uint32_t RoleColour(QPalette::ColorRole role)
{
    return Windows(QApplication::palette().color(role));
}

QImage IconImage(const QAbstractButton* button, QSize size)
{
    return button->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The labels' text colour, the one a palette gives them.
uint32_t TextColour(const QLabel* label)
{
    return Windows(label->palette().color(QPalette::WindowText));
}

// The contrast ratio of two colours by their relative luminance (WCAG 2).
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// Everything a display mode sets, to compare one moment with another.
struct SchemeState {
    QPalette palette;
    SystemColourSet system;
    std::array<uint32_t, 8> user;
    QList<QRgb> strip;
    std::vector<QImage> glyphs;  // ImageList2 54..59, then ImageList3 8..13
    std::vector<QImage> swatches;
    QImage exitPicture;
    bool dayImages;
    int32_t modeIndex;

    bool operator==(const SchemeState&) const = default;
};

class DisplayModesTest : public BayChartTest {
protected:
    void SetUp() override
    {
        BayChartTest::SetUp();
        ResetTickState();
        startPalette = QApplication::palette();
        startColours = CurrentSystemColours();
        LayOutProgramFolder(folder, engine(), "[C-Map]\n13=Chart engine restarted\n");
        form = StartProgram(QSize(1024, 768));
        ASSERT_TRUE(StartupDone);
        ASSERT_NE(MainMapView, nullptr);
        ASSERT_TRUE(threeD.load(folder, "Halvmark.DLL"));
    }

    void TearDown() override
    {
        StopProgram(form);
        threeD.unload();
        QApplication::setPalette(startPalette);
        BayChartTest::TearDown();
    }

    // The user picks a mode in Daylight.
    void choose(int mode, bool alternativeNight = false)
    {
        SetupParameters.AltNightColours = alternativeNight;
        form->Daylight->setCurrentIndex(mode);
        form->DaylightChange();
    }

    SchemeState state() const
    {
        SchemeState s{QApplication::palette(), CurrentSystemColours(), UserColourTable, form->SymbolStrip.colorTable(),
                      {}, {}, IconImage(form->ExitBtn, ToolBarImageSize), form->DayImagesActive,
                      form->DisplayModeIndex};
        for (int k = 0; k < 6; ++k) {
            s.glyphs.push_back(form->ImageList2.image(FirstColourGlyph2 + k));
            s.glyphs.push_back(form->ImageList3.image(FirstColourGlyph3 + k));
        }
        for (const QLabel* swatch : {form->imgRed, form->imgBlue, form->imgGreen, form->imgYellow, form->imgMagenta,
                                     form->imgBlack, form->imgOrange})
            s.swatches.push_back(swatch->pixmap().toImage());
        return s;
    }

    template <typename Fn>
    Fn threeDEntry(const char* name) const
    {
        return threeD.entry<Fn>(name);
    }

    std::unique_ptr<TForm1> form;
    QPalette startPalette;
    SystemColourSet startColours{};
    platform::SharedLibrary threeD;
};

TEST_F(DisplayModesTest, EachModeSetsThePaletteTheUserColoursTheStripAndTheGlyphs)
{
    const struct {
        int mode;
        bool alternative;
        uint32_t windowText;   // also the button text
        uint32_t buttonFace;   // also the dialogs' background
        uint32_t window;       // edits and lists
        uint32_t highlightText;
        uint32_t captionText;  // the program's own
        std::array<uint32_t, 7> user;  // red, blue, green, yellow, magenta, black, orange
        bool night;            // the tool bar's night pictures
    } cases[] = {
        {0, false, 0x000000, 0xC0C0C0, 0xF0F0F0, 0x000000, 0xFFFFFF,
         {0x0000FF, 0xFF0000, 0x00A000, 0x00F0FF, 0xFF00FF, 0x000001, 0x00B0FF}, false},
        {0, true, 0x000000, 0xC0C0C0, 0xF0F0F0, 0x000000, 0xFFFFFF,
         {0x0000FF, 0xFF0000, 0x00A000, 0x00F0FF, 0xFF00FF, 0x000001, 0x00B0FF}, false},
        {1, true, 0x000000, 0x909090, 0xC0C0C0, 0x000000, 0xE0E0E0,
         {0x0000E0, 0xE00000, 0x00D800, 0x00D0E0, 0xE000E0, 0x000001, 0x00A0E0}, false},
        {2, true, 0x0080A0, 0x404040, 0x404040, 0xD0D0D0, 0xFFFFFF,
         {0x0000D0, 0xF00000, 0x00C000, 0x00E0F0, 0xC000C0, 0xC0C0C0, 0x0070D0}, false},
        {2, false, 0xD0D0D0, 0x505050, 0x404040, 0xD0D0D0, 0xFFFFFF,
         {0x0000D0, 0xF00000, 0x00C000, 0x00E0F0, 0xC000C0, 0xC0C0C0, 0x0070D0}, false},
        {3, true, 0x009000, 0x303030, 0x202020, 0x008000, 0x808080,
         {0x0000A0, 0xA07000, 0x009000, 0x0080A0, 0xA000A0, 0x909090, 0x005090}, true},
        {3, false, 0xA0A0A0, 0x303030, 0x202020, 0x008000, 0x808080,
         {0x0000A0, 0xA07000, 0x009000, 0x0080A0, 0xA000A0, 0x909090, 0x005090}, true},
        {4, false, 0x0080A0, 0x202020, 0x101010, 0x005000, 0x606060,
         {0x000080, 0x806000, 0x006000, 0x005070, 0x800080, 0x606060, 0x003060}, true},
        {4, true, 0x007000, 0x202020, 0x101010, 0x005000, 0x606060,
         {0x000080, 0x806000, 0x006000, 0x005070, 0x800080, 0x606060, 0x003060}, true},
    };
    const QLabel* swatches[] = {form->imgRed,     form->imgBlue,  form->imgGreen, form->imgYellow,
                                form->imgMagenta, form->imgBlack, form->imgOrange};
    constexpr int stripEntries[] = {249, 252, 250, 245, 253, 248};  // their rows by user colour
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.alternative ? " with" : " without")
                                        << " the alternative night colours");
        choose(c.mode, c.alternative);

        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_EQ(RoleColour(role), c.windowText) << role;
        EXPECT_EQ(RoleColour(QPalette::Button), c.buttonFace);
        EXPECT_EQ(RoleColour(QPalette::Window), c.buttonFace);
        EXPECT_EQ(RoleColour(QPalette::Base), c.window);
        EXPECT_EQ(RoleColour(QPalette::HighlightedText), c.highlightText);
        EXPECT_EQ(Windows(SystemColour(CaptionTextColourIndex)), c.captionText);
        // The look-ahead check panel, shown over the chart, darkens with it.
        EXPECT_EQ(Windows(form->CheckPanel->grab().toImage().pixel(2, 2)), RoleColour(QPalette::ToolTipBase));

        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(UserColourTable[k], c.user[k - 1]) << "user colour " << k;
            EXPECT_EQ(Windows(swatches[k - 1]->pixmap().toImage().pixel(10, 10)), c.user[k - 1]) << "swatch " << k;
        }
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(Windows(form->SymbolStrip.color(stripEntries[k - 1])), c.user[k - 1]) << "strip entry of " << k;

        // The colour glyphs of both bars: the colour inside the frame, transparent around it; the
        // bars' colour buttons show them with the frame in the button text colour.
        const auto shown = [](QImage glyph) {
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (glyph.pixel(x, y) == qRgb(0, 0, 0))
                        glyph.setPixel(x, y, QApplication::palette().color(QPalette::ButtonText).rgb());
            return glyph;
        };
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(testing::Message() << "glyph of user colour " << k);
            const QImage symbolBar = form->ImageList2.image(FirstColourGlyph2 + k - 1);
            const QImage lineBar = form->ImageList3.image(FirstColourGlyph3 + k - 1);
            for (const QImage& glyph : {symbolBar, lineBar}) {
                EXPECT_EQ(Windows(glyph.pixel(3, 3)), c.user[k - 1]);
                EXPECT_EQ(Windows(glyph.pixel(17, 17)), c.user[k - 1]);
                EXPECT_EQ(glyph.pixel(2, 10), qRgb(0, 0, 0));
                EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0);
            }
            EXPECT_EQ(IconImage(BarButton(form->SymbBar, 23 + k), LineBarImageSize), shown(symbolBar));
            EXPECT_EQ(IconImage(BarButton(form->LineBar, 10 + k), LineBarImageSize), shown(lineBar));
        }

        const ImageList& pictures = c.night ? form->ImageList5 : form->ImageList1;
        EXPECT_EQ(form->DayImagesActive, !c.night);
        EXPECT_EQ(IconImage(form->ExitBtn, ToolBarImageSize), pictures.image(ExitImage));
        EXPECT_EQ(IconImage(form->btnMiniAuto, ToolBarImageSize), pictures.image(LookAheadImage));
        EXPECT_EQ(form->DisplayModeIndex, c.mode);
    }
}

// The mode reaches every window at once, shown or hidden: the chart's depth-unit label, drawn
// from the main window's palette while the mode changes, stands in the new button face, and the
// teal dialogs darken with the rest while the port monitor and the hull sketch take the window
// colour.
TEST_F(DisplayModesTest, EveryWindowTakesTheModeAtOnce)
{
    // Dialogs made and never shown, as the start-up makes them.
    TSarDlg sar(form.get());
    TPositionDlg position(form.get());
    TSetupSensor sensors(form.get());
    const QColor dayTeal = sar.palette().color(QPalette::Window);
    for (const int mode : {4, 2, 0, 3}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        choose(mode);
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (const QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->MainPanel),
                                      static_cast<QWidget*>(&sar), static_cast<QWidget*>(&position)})
            EXPECT_EQ(window->palette().color(QPalette::Button), face) << window->objectName().toStdString();
        QCoreApplication::processEvents();

        const QFontMetrics metrics(ChartOverlayFont(SetupParameters.Resolution), &form->ChartBackBitmap);
        const int right = form->ChartBackBitmap.width() - 11;
        const int left = right - metrics.horizontalAdvance(QStringLiteral("meter")) - 4;
        const int middle = form->ChartBackBitmap.height() - 6 - metrics.height() / 2;
        EXPECT_EQ(form->ChartBackBitmap.pixelColor(left + 1, middle), face) << "the depth-unit label's box";
        const QFontMetrics miniMetrics(QPainter(&form->MiniChartBitmap).fontMetrics());
        EXPECT_EQ(form->MiniChartBitmap.pixelColor(form->miniRect.right - 3,
                                                   form->miniRect.bottom - 14 + miniMetrics.height() / 2),
                  QApplication::palette().color(QPalette::Base))
            << "the mini chart's scale label";

        const QColor base = QApplication::palette().color(QPalette::Base);
        for (const QDialog* dialog : {static_cast<const QDialog*>(&sar), static_cast<const QDialog*>(&position)}) {
            const QColor teal = dialog->palette().color(QPalette::Window);
            EXPECT_EQ(teal.red(), 0);
            EXPECT_EQ(teal.green(), teal.blue());
            EXPECT_NEAR(teal.green(), dayTeal.green() * base.lightness() / 240, 1);
        }
        sensors.show();
        EXPECT_EQ(sensors.ShipImage.pixelColor(0, 0), base) << "around the hull sketch";
        sensors.hide();
    }
    EXPECT_EQ(dayTeal, QColor(0, 128, 128));
}

// The tide window's graph darkens with the window: by day a dark blue curve, black frame and
// figures and a light grey grid on white; in every other mode paper in the shade the teal dialogs
// take, frame and figures in the mode's text colour, a grid that is seen but stays faint, and a
// curve that stands out from the paper nearly as well as the text.
TEST_F(DisplayModesTest, TheTideGraphTakesTheColoursOfEachMode)
{
    TTideWin tides(form.get());
    int32_t index = -1;
    std::string name;
    double height = 0.0;
    ASSERT_EQ(ChartEngine->NearestTidePort({cmgbase::deg2nrm(-76.48), cmgbase::deg2nrm(38.98)}, ClockSeconds, &index,
                                           &name, &height),
              1);
    std::unique_ptr<chartengine::TidesPort> port;
    ASSERT_EQ(ChartEngine->TidePort(index, &port), 1);
    tides.OpenPort(std::move(port));
    ASSERT_TRUE(tides.m_axTide->DrawnRange());
    const QColor dayPaper = Qt::white;
    for (const auto& [mode, alternative] :
         {std::pair{0, false}, {1, false}, {2, false}, {2, true}, {3, false}, {3, true}, {4, false}, {4, true}, {0, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << (alternative ? " with" : " without")
                                        << " the alternative night colours");
        choose(mode, alternative);
        const QImage graph = tides.m_axTide->grab().toImage();
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        const QColor base = QApplication::palette().color(QPalette::Base);
        const QColor paper = graph.pixelColor(1, 1);
        const QColor frame = graph.pixelColor(50, 10);  // on the plot area's top edge
        // The colours of the plot area besides the paper and the frame: the curve's is the one of
        // many pixels that stands out most from the paper, the grid's the commonest of the rest.
        std::map<QRgb, int> counts;
        for (int y = 12; y < graph.height() - 24; ++y)
            for (int x = 46; x < graph.width() - 12; ++x)
                ++counts[graph.pixel(x, y)];
        counts.erase(paper.rgb());
        counts.erase(frame.rgb());
        std::erase_if(counts, [](const auto& colour) { return colour.second < 100; });
        ASSERT_GE(counts.size(), 2u);
        const auto standsOut = [&](const auto& a, const auto& b) {
            return Contrast(QColor(a.first), paper) < Contrast(QColor(b.first), paper);
        };
        const QColor curve(std::ranges::max_element(counts, standsOut)->first);
        counts.erase(curve.rgb());
        const QColor grid(std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first);

        EXPECT_EQ(frame, text);
        if (mode == 0) {
            EXPECT_EQ(paper, QColor(Qt::white));
            EXPECT_EQ(frame, QColor(Qt::black));
            EXPECT_EQ(grid, QColor(Qt::lightGray));
            EXPECT_EQ(curve, QColor(0, 0, 160));
        } else {
            for (const auto& [drawn, day] : {std::pair{paper.red(), dayPaper.red()}, {paper.green(), dayPaper.green()},
                                             {paper.blue(), dayPaper.blue()}})
                EXPECT_NEAR(drawn, day * base.lightness() / 240, 1);
            // The curve stands out from the paper nearly as well as the mode's text does, the
            // grid less, but still seen.
            EXPECT_GE(Contrast(curve, paper), 0.8 * Contrast(text, paper))
                << curve.name().toStdString() << " on " << paper.name().toStdString();
            EXPECT_GE(Contrast(grid, paper), 1.15) << grid.name().toStdString();
            EXPECT_LT(Contrast(grid, paper), Contrast(curve, paper)) << grid.name().toStdString();
        }
    }
}

// A disabled tool button shows its picture's shape in the mode's grey text colour, its light
// parts paler towards the button face, so that a dark glyph stays seen on the dark buttons of
// the night modes.
TEST_F(DisplayModesTest, ADisabledPictureStandsInTheGreyTextColourOfEachMode)
{
    for (const int mode : {0, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        choose(mode);
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
        const QColor face = QApplication::palette().color(QPalette::Button);
        const QImage normal = IconImage(form->AutoBtn, ToolBarImageSize);
        const QImage disabled = form->AutoBtn->icon()
                                    .pixmap(ToolBarImageSize, QIcon::Disabled)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(disabled.size(), normal.size());
        const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
        QPoint darkest(-1, -1);
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x) {
                const QRgb before = normal.pixel(x, y);
                const QColor after = disabled.pixelColor(x, y);
                EXPECT_EQ(after.alpha(), qAlpha(before));
                if (qAlpha(before) != 255)
                    continue;
                EXPECT_TRUE(between(after.red(), grey.red(), face.red()) &&
                            between(after.green(), grey.green(), face.green()) &&
                            between(after.blue(), grey.blue(), face.blue()))
                    << x << ", " << y;
                if (darkest.x() < 0 || qGray(before) < qGray(normal.pixel(darkest)))
                    darkest = QPoint(x, y);
            }
        ASSERT_GE(darkest.x(), 0) << "the glyph has a shape";
        // The glyph's darkest stroke lies nearest the grey text colour.
        const double shade = qGray(normal.pixel(darkest)) / 255.0;
        for (const auto& [drawn, ink, paper] : {std::tuple{disabled.pixelColor(darkest).red(), grey.red(), face.red()},
                                                {disabled.pixelColor(darkest).green(), grey.green(), face.green()}})
            EXPECT_LE(std::abs(drawn - ink), std::abs(paper - ink) * shade + 1);
    }
}

// The night pictures' red (the AIS and ARPA buttons, Exit) stands out from the dark button face
// of the night modes, pressed or not.
TEST_F(DisplayModesTest, TheNightPicturesRedIsSeenOnTheNightButtons)
{
    const QImage ais = form->ImageList5.image(AisImage);
    QColor red;
    for (int y = 0; y < ais.height(); ++y)
        for (int x = 0; x < ais.width(); ++x) {
            const QColor c = ais.pixelColor(x, y);
            if (c.alpha() == 255 && c.red() > 2 * (c.green() + c.blue()) && c.red() > red.red())
                red = c;
        }
    ASSERT_TRUE(red.isValid()) << "the AIS picture has its red";
    for (const int mode : {3, 4}) {
        choose(mode);
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (const QColor& behind : {face, face.darker(120)})  // up and pressed
            EXPECT_GE(Contrast(red, behind), 2.0) << "mode " << mode << " on " << behind.name().toStdString();
    }
}

// The line bar's shapes, the symbol bar's symbols and the symbol selection's, as the user opens
// them, stand out from their buttons' face in the day and the night modes: the pixels painted
// that differ clearly from the button (contrast 2.5 and more) draw the shape.
TEST_F(DisplayModesTest, TheDrawingBarsShapesAndSymbolsAreSeenInEachMode)
{
    form->show();
    const auto symbols = std::make_unique<TSymbDlg>();
    SymbDlg = symbols.get();
    const auto seenPixels = [](QToolButton* button) {
        const QImage painted = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::map<QRgb, int> counts;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                ++counts[painted.pixel(x, y)];
        const QColor face(std::ranges::max_element(counts, {}, [](const auto& c) { return c.second; })->first);
        int seen = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                seen += Contrast(painted.pixelColor(x, y), face) >= 2.5;
        return seen;
    };
    for (const int mode : {0, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        choose(mode);
        form->SymbolBtn->click();
        SymbDlg->btnEditLine->click();
        ASSERT_TRUE(form->LineBar->isVisible());
        for (QToolButton* shape : {form->btnLine, form->btnPoly, form->btnCircle, form->btnRect})
            EXPECT_GE(seenPixels(shape), 20) << shape->objectName().toStdString();
        form->SymbolBtn->click();
        SymbDlg->btnEditSymb->click();
        ASSERT_TRUE(form->SymbBar->isVisible());
        form->SymbSelBtn->click();
        ASSERT_TRUE(form->SymbSelection->isVisible());
        for (QToolButton* symbol : {form->SyBtn1, form->SyBtn9, SymbolPaletteButton(*form, 0), SymbolPaletteButton(*form, 8)})
            EXPECT_GE(seenPixels(symbol), 12) << symbol->text().toStdString();
        form->SymbSelBtn->click();
        form->btnSyOk->click();
    }
    SymbDlg = nullptr;
}

TEST_F(DisplayModesTest, FromNightBackToDayGivesTheDayValuesExactly)
{
    const SchemeState day = state();
    ASSERT_EQ(day.user[6], 0x000001u) << "the start-up applies the day scheme once";
    ASSERT_EQ(day.modeIndex, 0);
    for (const auto& [mode, alternative] : {std::pair{4, true}, {2, true}, {3, false}, {1, true}, {4, false}})
        choose(mode, alternative);
    choose(0, true);
    EXPECT_TRUE(state() == day);
}

TEST_F(DisplayModesTest, AModeOutsideTheFiveChangesNothing)
{
    choose(2, true);
    const SchemeState before = state();
    const ChartColourTable chartColours = MainMapView->chartColourTable;
    form->Daylight->setCurrentIndex(-1);
    form->DaylightChange();
    ApplyPresentation(*form, true, true, PresentationColours | PresentationScheme);
    for (const int32_t mode : {-1, 5, 1000})
        ApplyColourScheme(*form, mode);
    EXPECT_TRUE(state() == before);
    EXPECT_EQ(MainMapView->chartColourTable, chartColours);
}

TEST_F(DisplayModesTest, TheDeccaReadoutsFollowTheSchemeOnlyWhileShown)
{
    QPalette own = form->txLnVal2->palette();
    own.setColor(QPalette::WindowText, Qt::cyan);
    form->txLnVal2->setPalette(own);
    choose(3);
    EXPECT_EQ(TextColour(form->txLnVal2), Windows(QColor(Qt::cyan))) << "Decca is not shown";
    form->ckDeccaPos->setChecked(true);
    choose(4);
    EXPECT_EQ(TextColour(form->txLnVal2), UserColourTable[1]);
    EXPECT_EQ(TextColour(form->txLnVal3), UserColourTable[3]);
    EXPECT_EQ(TextColour(form->txLnVal4), UserColourTable[5]);
}

// A live GPS shows in the text colour of the program, which follows the display mode; a missing
// one in red.
// A lost fix shows in the red of the mode, dimmed at night, and again after a mode change.
TEST_F(DisplayModesTest, TheGpsReadoutKeepsNoTextColourOfItsOwnWhileTheFixIsGood)
{
    for (const bool alive : {false, true, false}) {
        OwnShip.fixAlive = alive;
        OwnShip.gpsQuality = 1;
        OwnShip.satellites = 7;
        form->Timer1Timer();
        for (const QLabel* label : {form->txGPS, form->txSats}) {
            EXPECT_EQ(label->testAttribute(Qt::WA_SetPalette), !alive) << alive;
            if (!alive) {
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
            }
        }
    }
    choose(4);
    form->Timer1Timer();
    for (const QLabel* label : {form->txGPS, form->txSats})
        EXPECT_EQ(Windows(label->palette().color(QPalette::WindowText)), UserColourTable[1]);
    choose(0);
}

TEST_F(DisplayModesTest, TheZoomPanelKeepsItsWarningInTheNewScheme)
{
    for (const bool warning : {false, true}) {
        ShowZoomPanelWarning(*form, warning);
        choose(4);
        const QImage painted = form->ZoomPanel->grab().toImage();
        EXPECT_EQ(Windows(painted.pixelColor(4, painted.height() / 2)),  // left of the text, inside the frame
                  warning ? UserColourTable[7] : RoleColour(QPalette::Button))
            << warning;
        choose(0);
    }
}

TEST_F(DisplayModesTest, TheThreeDViewTakesThePaletteOfTheModeUnderItsLock)
{
    const auto reset = threeDEntry<void (*)()>("test_reset");
    const auto length = threeDEntry<int32_t (*)()>("test_record_length");
    const auto word = threeDEntry<int32_t (*)(int32_t)>("test_record_word");
    const auto lockAtPut = threeDEntry<int32_t (*)()>("test_status_c_at_put");
    const ExternalEntries& e = ExternalEntryTable;
    SetupParameters.ThreeDPalette = 2;
    // The palette word is the 3D palette setting plus 4 x the brightness, modes 1 and 2 sharing one.
    const std::pair<int, int32_t> modes[] = {{0, 2}, {1, 6}, {2, 6}, {3, 10}, {4, 14}};
    for (const auto& [mode, palette] : modes) {
        SCOPED_TRACE(mode);
        reset();
        choose(mode);
        EXPECT_EQ(length(), 56);
        EXPECT_EQ(word(52), palette);
        EXPECT_EQ(lockAtPut() & 1, 1) << "written under the lock";
        EXPECT_EQ(e.tGetStatC() & 1, 0) << "the lock is given back";
        EXPECT_EQ(e.tGetStatA() & 8, 8);
    }

    // The record is given back with the 3D side's mask, which clears the upper half too.
    reset();
    e.tPutStatC(0x10000 | StatCFileWriting);
    choose(1);
    EXPECT_EQ(e.tGetStatC(), StatCFileWriting);

    // While the 3D side holds the record it is left alone; the change is still signalled.
    reset();
    e.tPutStatC(2);
    choose(3);
    EXPECT_EQ(length(), -1);
    EXPECT_EQ(e.tGetStatC(), 2);
    EXPECT_EQ(e.tGetStatA() & 8, 8);
}

TEST_F(DisplayModesTest, TheColoursSavedAtTheStartComeBack)
{
    EXPECT_EQ(SavedSystemColours, startColours);
    choose(4, true);
    ASSERT_NE(QApplication::palette(), startPalette);
    EXPECT_TRUE(SaveSetupParameters(true));
    EXPECT_EQ(QApplication::palette(), startPalette);
    EXPECT_EQ(CurrentSystemColours(), startColours);
}

// In mode 4 the chart of the bay shows as the night reference rendering of the chart tests: the
// same place, scale, pixel size and settings, compared with the same tolerance.
TEST_F(DisplayModesTest, InModeFourTheChartDrawsAsItsNightReference)
{
    SetupParameters.DisplayMode = 0;
    SetupParameters.DepthFactor = 1.0f;
    SetupParameters.ShallowContourDepth = 2;
    SetupParameters.SafetyContour = 10;
    SetupParameters.DeepContourDepth = 20;
    SetupParameters.Resolution = 5;  // the map view's own resolution, 3500
    const uint8_t layers[16] = {1, 1, 1, 0, 0, 1, 1, 0};
    std::copy(std::begin(layers), std::end(layers), SetupParameters.ChartLayers);
    form->rbFull->setChecked(true);
    for (int i = 0; i < form->cklChart->count(); ++i)
        form->cklChart->item(i)->setCheckState(Qt::Checked);
    form->lastRedrawKind = -1;
    ASSERT_TRUE(ApplyPresentation(*form, true, false, PresentationCategory | PresentationResolution));
    // 3780 pixels a metre (96 a inch) on a 4:3 screen of 3840 x 2880 pixels.
    ASSERT_EQ(MainMapView->SetMonitorGeometry(4800.0 / (3780.0 * 0.0254), 4.0, 3.0, 3840, 2880), 1);
    MainMapView->SetCentre({cmgbase::deg2nrm(-76.45), cmgbase::deg2nrm(38.97)});
    form->chartLevel = 6;  // 1:22000
    SetChartLevel(*form);

    choose(4);
    const QImage chart = form->MainChartBitmap.convertToFormat(QImage::Format_RGB32);
    const QImage reference =
        QImage(QString::fromStdString((checkout::FixturesDir() / "renderings/US4MD81M_22000_Night.png").string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(chart.size(), reference.size());
    constexpr int channelTolerance = 24;
    int64_t differing = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QRgb p = chart.pixel(x, y), q = reference.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > channelTolerance ||
                         std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                         std::abs(qBlue(p) - qBlue(q)) > channelTolerance;
        }
    const double share = double(differing) / (double(chart.width()) * chart.height());
    if (share > 0.003)
        chart.save(QString::fromStdString((std::filesystem::temp_directory_path() / "night-chart.png").string()));
    EXPECT_LE(share, 0.003) << "the picture drawn now is night-chart.png in the temporary folder";
}

// As a program of the test below: prints the colours it has, or switches to night, prints its
// button face and crashes.
void RunAsChildProgram(const QByteArray& role)
{
    QByteArray line = "colours";
    if (role == "night") {
        TForm1 form;
        form.ImageList3 = MakeImageList3();
        form.ImageList2 = MakeImageList2(QImage());
        ApplyColourScheme(form, 4);
        line += " 0x" + QByteArray::number(Windows(QApplication::palette().color(QPalette::Button)), 16).rightJustified(8, '0');
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
        std::abort();
    }
    for (const uint32_t colour : CurrentSystemColours())
        line += " " + QByteArray::number(colour, 16);
    std::printf("%s\n", line.constData());
}

// Another program started after this one went to night and crashed has the colours of one
// started before: nothing outside the program changed, and nothing outlived it.
TEST(DisplayModeColours, StayInsideTheProgramThatSetThem)
{
    const char* const childRole = "VARNIK_DISPLAY_MODE_CHILD";
    if (qEnvironmentVariableIsSet(childRole))
        return RunAsChildProgram(qgetenv(childRole));
    const auto run = [childRole](const char* role) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childRole), QString::fromLatin1(role));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DisplayModeColours.StayInsideTheProgramThatSetThem")});
        EXPECT_TRUE(child.waitForFinished(60000)) << role;
        // Only the child's own line: the test framework's lines carry timings.
        QByteArray colours;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("colours"))
                colours = line;
        return std::pair(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, colours);
    };
    const auto before = run("read");
    ASSERT_TRUE(before.first);
    const auto night = run("night");
    EXPECT_FALSE(night.first) << "the night program ends by a crash";
    EXPECT_TRUE(night.second.contains("colours 0x00202020")) << night.second.toStdString();
    const auto after = run("read");
    ASSERT_TRUE(after.first);
    EXPECT_EQ(after.second, before.second);
    EXPECT_TRUE(after.second.contains("colours ")) << after.second.toStdString();
}

}  // namespace
