/*
 * Puts the pictures on the main tool bar's buttons and on the symbol and line drawing bars. Main
 * tool bar icons come straight from the given image list. Drawing-bar pictures are recoloured so
 * that their black ink takes the palette's button text colour. Symbol slots show the image that
 * SetupParameters.SymbolBar assigns to them, and ShowSymbolButtonImage can redraw a single slot on
 * its own. Drawing-bar buttons are found by their position on the bar, with separators counted.
 */
#include "app/window/BarImages.h"

#include "app/window/DrawingBarControls.h"
#include "app/window/ImageList2.h"
#include "app/window/ImageList3.h"
#include "app/window/TForm1.h"
#include "app/window/ToolBarGlyphs.h"
#include "frame/SetupParameters.h"

#include <QApplication>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>

namespace {

// Button numbers of the drawing bars (separators count).
constexpr int FirstSymbolButton = 5;
// The 17 symbol buttons take positions 5 to 21, and the symbol colour buttons start at 24, so
// positions 22 and 23 lie between them.
constexpr int SymbolButtonCount = 17;
constexpr int FirstSymbolColourButton = 24;
constexpr int FirstLineKindButton = 6;
constexpr int FirstLineColourButton = 11;
constexpr int ColourButtonCount = 6;

// A null button is passed over. The icon size is set to the list's image size before the icon is
// set.
void Show(QToolButton* button, const ImageList& list, int image)
{
    if (!button)
        return;
    button->setIconSize(list.imageSize());
    button->setIcon(list.icon(image));
}

// The drawing bars' pictures are drawn in black ink; shown, the ink takes the button text colour
// of the display mode, so that shapes and symbols stay seen on the dark buttons of the night modes.
void ShowInked(QToolButton* button, const ImageList& list, int image)
{
    if (!button)
        return;
    // The picture is a local QImage, so recolouring its pixels leaves the image held by the list
    // as it was.
    QImage picture = list.image(image);
    const QRgb ink = QApplication::palette().color(QPalette::ButtonText).rgb();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == 0xFF000000u)
                line[x] = ink;
    }
    button->setIconSize(list.imageSize());
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
}

void ShowColourGlyphs(TForm1& f)
{
    // Both bars have six colour buttons. The k-th symbol colour button takes glyph
    // FirstColourGlyph2+k from ImageList2, and the k-th line colour button takes glyph
    // FirstColourGlyph3+k from ImageList3.
    for (int k = 0; k < ColourButtonCount; ++k) {
        ShowInked(BarButton(f.SymbBar, FirstSymbolColourButton + k), f.ImageList2, FirstColourGlyph2 + k);
        ShowInked(BarButton(f.LineBar, FirstLineColourButton + k), f.ImageList3, FirstColourGlyph3 + k);
    }
}

}  // namespace

void ShowToolBarImages(TForm1& f, const ImageList& list)
{
    const std::pair<QToolButton*, ToolBarImage> buttons[] = {
        {f.ExitBtn, ExitImage},         {f.S52Btn, S52Image},         {f.Show2DBtn, Show2DImage},
        {f.Show3DBtn, Show3DImage},     {f.WeatherBtn, WeatherImage}, {f.RadarBtn, RadarImage},
        {f.ZoomInBtn, ZoomInImage},     {f.ZoomOutBtn, ZoomOutImage}, {f.QueryBtn, QueryImage},
        {f.BearingBtn, BearingImage},   {f.Arpa1Btn, Arpa1Image},     {f.Arpa2Btn, Arpa2Image},
        {f.AisBtn, AisImage},           {f.EventMarkBtn, EventMarkImage}, {f.RouteBtn, RouteImage},
        {f.btnMiniAuto, LookAheadImage}, {f.TrackBtn, TrackImage},    {f.SymbolBtn, SymbolImage},
        {f.ToolBtn, ToolImage},         {f.AutoBtn, AutoImage},
    };
    // Buttons that are null are skipped by Show, so the table can name every button whether or not
    // it exists.
    for (const auto& [button, image] : buttons)
        Show(button, list, image);
    QToolButton* const bands[] = {f.Wbtn, f.Abtn, f.Bbtn, f.Cbtn, f.Dbtn, f.Ebtn, f.Fbtn, f.Gbtn};
    // The eight band buttons take consecutive images: Cbtn, at index 3, gets FirstBandImage+3.
    for (int band = 0; band < 8; ++band)
        Show(bands[band], list, FirstBandImage + band);
}

void ShowDrawingBarImages(TForm1& f)
{
    const std::pair<QToolButton*, int> symbolTools[] = {
        {f.btnSyDel, SymbolDeleteImage}, {f.btnSyEdit, SymbolMoveImage}, {f.btnSyDraw, SymbolNewImage},
        {f.btnSyOk, SymbolFinishImage},  {f.SymbSelBtn, SymbolSelectionImage}};
    for (const auto& [button, image] : symbolTools)
        ShowInked(button, f.ImageList2, image);
    // Each symbol slot's picture comes from the setup's SymbolBar through ShowSymbolButtonImage,
    // not from a fixed image.
    for (int i = 0; i < SymbolButtonCount; ++i)
        ShowSymbolButtonImage(f, i);
    // The palette has one button per symbol image, and each button shows the image with its own
    // index.
    for (int image = 0; image < SymbolImageCount; ++image)
        ShowInked(SymbolPaletteButton(f, image), f.ImageList2, image);

    const std::pair<QToolButton*, int> lineTools[] = {
        {f.btnLiList, LineListImage}, {f.btnLiDel, LineDeleteImage}, {f.btnLiEdit, LineEditImage},
        {f.btnLiDraw, LineDrawImage}, {f.btnLiOk, LineFinishImage}};
    for (const auto& [button, image] : lineTools)
        ShowInked(button, f.ImageList3, image);
    // The four line-kind buttons sit at bar positions 6 to 9 and take consecutive images from
    // FirstLineKindImage.
    for (int kind = 0; kind < 4; ++kind)
        ShowInked(BarButton(f.LineBar, FirstLineKindButton + kind), f.ImageList3, FirstLineKindImage + kind);
    ShowColourGlyphs(f);
}

void ShowSymbolButtonImage(TForm1& f, int tag)
{
    // Tags outside 0 to 16 do nothing. For example, tag 2 inks the button at bar position 7 with
    // image SetupParameters.SymbolBar[2].
    if (tag >= 0 && tag < SymbolButtonCount)
        ShowInked(BarButton(f.SymbBar, FirstSymbolButton + tag), f.ImageList2, SetupParameters.SymbolBar[tag]);
}
