/*
 * Applies the settings and the main window's controls to the main and mini chart views.
 * ApplyPresentation works through the bits of parts in a fixed order: symbolization, then
 * resolution with display parameters, then the user colour scheme through a hook, then the colour
 * table. It marks the pending layout flags that the next redraw uses, and redraws only after
 * start-up. The colour table is the engine's standard table for the chosen palette with
 * AdjustChartColours's entries laid over it, and it goes to both views. ApplyMiniPresentation
 * builds the mini view's parameters from defaults plus the main settings' depth words. Any refused
 * engine call stops the operation at that point, so the later parts are not applied.
 */
#include "chart/ChartPresentation.h"

#include "chart/ChartEngineRestart.h"
#include "chart/ChartHooks.h"
#include "chart/ChartRedraw.h"
#include "chart/ChartWindow.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <array>

namespace {

// The engine's colour scheme of each day / night palette: day bright, day whiteback, day
// blackback, dusk, night.
constexpr std::array<int32_t, 5> EngineScheme{0, 2, 1, 3, 4};

struct Rgb {
    uint8_t red, green, blue;
};

// A colour of the program's own table (S52 mode 1) for one entry and day / night palette, with
// its shade under the alternative night colours where it has one.
struct OwnColour {
    int entry;
    int palette;
    Rgb colour;
    bool hasAlternative = false;
    Rgb alternative{};
};

// Rows are keyed by colour-table entry and palette 0..4, in EngineScheme's order. An entry without
// a row for a palette keeps the engine's standard colour. Only entries 29 and 31, in palettes
// 2..4, carry alternatives.
constexpr OwnColour OwnColours[] = {
    {0, 0, {255, 255, 255}},
    {0, 1, {185, 185, 185}},
    {2, 4, {80, 60, 0}},
    {5, 1, {220, 0, 0}},
    {5, 2, {220, 0, 0}},
    {5, 3, {130, 0, 0}},
    {5, 4, {90, 0, 0}},
    {7, 0, {255, 255, 0}},
    {14, 0, {230, 0, 0}},
    {14, 1, {220, 0, 0}},
    {14, 2, {220, 0, 0}},
    {14, 3, {130, 0, 0}},
    {14, 4, {90, 0, 0}},
    {15, 0, {0, 178, 8}},
    {15, 1, {0, 178, 8}},
    {15, 3, {0, 100, 8}},
    {15, 4, {0, 70, 8}},
    {16, 0, {255, 230, 0}},
    {16, 3, {110, 85, 0}},
    {16, 4, {80, 60, 0}},
    {21, 0, {245, 190, 30}},
    {21, 1, {187, 142, 9}},
    {21, 2, {150, 100, 0}},
    {21, 3, {60, 40, 0}},
    {21, 4, {40, 20, 0}},
    {24, 1, {100, 100, 100}},
    {24, 3, {80, 80, 80}},
    {24, 4, {110, 55, 0}},
    {25, 4, {140, 70, 0}},
    {26, 2, {150, 150, 150}},
    {26, 4, {70, 25, 0}},
    {27, 3, {80, 80, 80}},
    {27, 4, {90, 50, 0}},
    {28, 0, {235, 245, 255}},
    {28, 1, {185, 195, 205}},
    {29, 0, {220, 230, 240}},
    {29, 1, {170, 180, 190}},
    {29, 2, {60, 68, 76}, true, {45, 51, 57}},
    {29, 3, {20, 25, 30}, true, {23, 22, 21}},
    {29, 4, {15, 20, 25}, true, {15, 14, 13}},
    {30, 0, {190, 225, 255}},
    {30, 1, {150, 170, 210}},
    {30, 2, {80, 95, 125}},
    {30, 3, {30, 40, 60}},
    {30, 4, {17, 25, 38}},
    {31, 0, {145, 203, 255}},
    {31, 1, {120, 150, 200}},
    {31, 2, {85, 120, 170}, true, {43, 60, 82}},
    {31, 3, {40, 50, 70}, true, {20, 25, 35}},
    {31, 4, {20, 30, 50}, true, {10, 15, 25}},
    {32, 0, {135, 178, 135}},
    {32, 1, {70, 140, 90}},
};

// In AdjustChartColours, with SafetyContour 0 the shallow and deep entries copy the medium entry's
// three bytes.
constexpr int DepthAreaShallow = 24;  // colours taken from the medium-depth colour without a
constexpr int DepthAreaMedium = 25;   // safety depth
constexpr int DepthAreaDeep = 27;

// The words of the contour depths and the depth unit, which the mini chart takes from the
// main chart's settings.
constexpr int DepthWords[] = {4, 5, 6, 7, 36};

// A missing button counts as up.
bool Down(const QAbstractButton* button) { return button && button->isChecked(); }

// The entry of Daylight; without one of the five modes chosen the palette stays as it is.
int32_t PaletteIndexOf(const ChartWindow& window)
{
    // Without a Daylight control the index is 0.
    const int index = window.controls.Daylight ? window.controls.Daylight->currentIndex() : 0;
    // For example, an index of 3 is used as it is, while -1 (nothing chosen) or 5 keeps
    // DisplayModeIndex.
    return index >= 0 && index < int(EngineScheme.size()) ? index : window.DisplayModeIndex;
}

PresentationChoice ChosenPresentation(const ChartControls& controls)
{
    // Base wins when both buttons are down; with neither down the choice is Other.
    return Down(controls.rbBase) ? PresentationChoice::Base
           : Down(controls.rbStd) ? PresentationChoice::Standard
                                  : PresentationChoice::Other;
}

// Variant 1 (the S52 symbolization) in S52 mode 0, else the engine's own.
int32_t SettingsVariant() { return SetupParameters.DisplayMode == 0 ? 1 : 0; }

// Ends an operation on a refused engine call.
bool Failed(ChartWindow& window, const char* reason)
{
    // Returns false so that callers can end with return Failed(...).
    ChartEngineFailed(window, reason);
    return false;
}

}  // namespace

// The own colours go in first and the safety-contour copy runs last. For example, in palette 4
// with SafetyContour 0, entries 24 and 27 both end up as entry 25's own {140, 70, 0}, replacing
// their own rows.
void AdjustChartColours(ChartColourTable& table, int32_t paletteIndex)
{
    if (SetupParameters.DisplayMode == 1) {
        const bool alternative = SetupParameters.AltNightColours != 0;
        for (const OwnColour& own : OwnColours) {
            if (own.palette != paletteIndex)
                continue;
            const Rgb& c = alternative && own.hasAlternative ? own.alternative : own.colour;
            // The table holds three bytes per entry, so entry e starts at 3e.
            table[3 * own.entry] = c.red;
            table[3 * own.entry + 1] = c.green;
            table[3 * own.entry + 2] = c.blue;
        }
    }
    if (SetupParameters.SafetyContour == 0)
        for (const int entry : {DepthAreaShallow, DepthAreaDeep})
            for (int i = 0; i < 3; ++i)
                table[3 * entry + i] = table[3 * DepthAreaMedium + i];
}

void BuildChartDisplayParams(ChartWindow& window)
{
    // Without a main view nothing changes, and the layer list is left as it is.
    if (!MainMapView)
        return;
    MainMapView->displayParams = DisplayParamsFromSettings(SetupParameters, ChosenPresentation(window.controls));
    if (QListWidget* list = window.controls.cklChart) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsEnabled);
        list->update();
    }
}

int32_t EngineColourScheme(const ChartWindow& window)
{
    // The clamp maps an out-of-range mode to the nearest scheme. For example, 7 becomes 4, giving
    // engine scheme 4, and -1 becomes 0, giving 0.
    const int32_t mode = std::clamp<int32_t>(window.DisplayModeIndex, 0, int32_t(EngineScheme.size()) - 1);
    return EngineScheme[size_t(mode)];
}

bool ApplyPresentation(ChartWindow& window, bool main, bool mini, int parts)
{
    // parts is a bit set: for example, 3 applies the category and the colours.
    if (parts & PresentationCategory) {
        if (main && MainMapView) {
            if (!MainMapView->UpdatePresentation(SettingsVariant()))
                return Failed(window, "SetPres 1");
            // The pending flags make the next redraw rebuild the view's bitmaps.
            window.mainResizePending = true;
        }
        if (mini && MiniMapView) {
            if (!MiniMapView->UpdatePresentation(SettingsVariant()))
                return Failed(window, "SetPres 2");
            window.miniLayoutPending = true;
        }
    }
    if ((parts & PresentationResolution) && main && MainMapView) {
        // Width and height are equal: Resolution 0 gives 2000 and 5 gives 3500.
        MainMapView->resolutionWidth = MainMapView->resolutionHeight = SetupParameters.Resolution * 300 + 2000;
        if (!MainMapView->UpdatePresentation(MainMapView->presentationVariant))
            return Failed(window, "UpdateRes 1");
        // The display parameters are rebuilt before the engine's parameter list is cleared and put
        // again.
        BuildChartDisplayParams(window);
        MainMapView->parameters.Clear();
        if (!MainMapView->PutPresentationParams())
            return Failed(window, "UpdateParams 1");
    }
    // Runs whatever parts asks for, so the scheme and colour steps below see the current Daylight
    // choice.
    window.DisplayModeIndex = PaletteIndexOf(window);
    if ((parts & PresentationScheme) && ChartHook.applyColourScheme)
        ChartHook.applyColourScheme(window.DisplayModeIndex);
    if ((parts & PresentationColours) && MainMapView) {
        ChartColourTable table{};
        // Reads the engine's standard table of the scheme mapped from the palette index.
        if (!MainMapView->ReadColourTable(EngineScheme[window.DisplayModeIndex], table))
            return Failed(window, "GetStandardPalette");
        AdjustChartColours(table, window.DisplayModeIndex);
        if (!MainMapView->ApplyColourTable(table))
            return Failed(window, "SetPalette 1");
        window.mainResizePending = true;
        if (MiniMapView) {
            if (!MiniMapView->ApplyColourTable(table))
                return Failed(window, "SetPalette 2");
            window.miniLayoutPending = true;
        } else {
            // With no mini view there is nothing for the redraw to lay out.
            window.miniLayoutPending = false;
        }
    }
    // Before start-up nothing is drawn; the pending flags stay set for the first redraw.
    if (StartupDone) {
        if (mini && MiniMapView)
            RedrawMiniChart(window);
        if (main)
            RedrawChart(window, true);
    }
    return true;
}

// Without a mini view this succeeds and does nothing.
bool ApplyMiniPresentation(ChartWindow& window)
{
    if (!MiniMapView)
        return true;
    MapView& mini = *MiniMapView;
    // Starts from the mini view's current block reset to defaults, then takes only the depth words
    // from the settings.
    ChartDisplayParams block = mini.displayParams;
    DefaultDisplayParams(block);
    const ChartDisplayParams settings = DisplayParamsFromSettings(SetupParameters, PresentationChoice::Other);
    for (const int word : DepthWords)
        block[word] = settings[word];
    mini.UpdatePresentation(SettingsVariant());
    const bool lookAhead = Down(window.controls.btnMiniAuto);
    // The look-ahead draws at 3400 and the plain mini chart at 3000.
    mini.resolutionWidth = mini.resolutionHeight = lookAhead ? 3400 : 3000;
    if (lookAhead) {
        // The look-ahead uses display category 0 and sets words 43 and 21 to 1; otherwise category
        // 2 is used and those words keep their defaults.
        block[DisplayCategoryWord] = 0;
        block[43] = 1;
        block[21] = 1;
    } else {
        block[DisplayCategoryWord] = 2;
    }
    if (!mini.UpdatePresentation(mini.presentationVariant))
        return Failed(window, "UpdateRes 2");
    // Follows the same order as the main view: resolution update, then the parameter block, clear,
    // and put.
    mini.displayParams = block;
    mini.parameters.Clear();
    if (!mini.PutPresentationParams())
        return Failed(window, "UpdateParams 2");
    RedrawMiniChart(window);
    return true;
}
