/*
 * Gives the overlay font for a text-size setting and keeps the last one made, so repeated calls
 * for the same size reuse it.
 */
#include "chart/OverlayFont.h"

#include "platform/system/ApplicationEnd.h"
#include "platform/system/WindowsFonts.h"

#include <optional>

namespace {

constexpr int32_t FirstLargeTextSize = 4;
constexpr int32_t SmallFontExtraPoints = 5;
constexpr int32_t LargeFontExtraPoints = 3;

const QString SmallFamily = QStringLiteral("SmallFonts");
const QString LargeFamily = QStringLiteral("MS Sans Serif");

}  // namespace

QFont ChartOverlayFont(int32_t textSize)
{
    platform::SubstituteWindowsFonts();
    // Every label asks for the font: the last one made is kept.
    static std::optional<int32_t> madeFor;
    static platform::UntilApplicationEnd<std::optional<QFont>> made;
    // Sizes below 4 take the small family at size + 5 points, so 2 gives 7. From 4 on, the large
    // family is used at size + 3, so 6 gives 9.
    if (madeFor != textSize || !*made) {
        *made = textSize < FirstLargeTextSize ? QFont(SmallFamily, textSize + SmallFontExtraPoints)
                                              : QFont(LargeFamily, textSize + LargeFontExtraPoints);
        madeFor = textSize;
    }
    return **made;
}
