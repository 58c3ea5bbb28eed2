#include "app/window/ImageList5.h"

#include "app/window/ToolBarGlyphs.h"

ImageList MakeImageList5()
{
    return DrawToolBarImages({
        .outline = qRgb(150, 110, 0),
        .accent = qRgb(0, 90, 130),
        .warning = qRgb(200, 0, 0),  // stays seen on a pressed button's near-black face
        .water = qRgb(16, 32, 56),
        .land = qRgb(64, 52, 20),
        .light = qRgb(48, 48, 48),
    });
}
