/*
 * Draws a stored object's label on the chart. ObjectLabelText picks the text and its style, then
 * the text is drawn as plain text or in a label box.
 */
#include "app/chartview/ObjectLabelDrawing.h"

#include "app/window/EditingState.h"
#include "app/window/TForm1.h"
#include "chart/OverlayColours.h"
#include "chart/OverlayFont.h"
#include "chart/OverlayPrimitives.h"
#include "frame/SetupParameters.h"
#include "platform/system/TextCodec.h"
#include "userdata/ObjectLabel.h"

#include <QPainter>

namespace {

constexpr int32_t PlainTextLeft = 13;
constexpr int32_t SelectedWaypointColour = 1;
constexpr size_t SoundingsLayer = 0;  // chart-layer list item 1

}  // namespace

void DrawObjectLabel(TForm1& form, QPainter& canvas, const IdRecord& object, int32_t x, int32_t y, int32_t number)
{
    // The label depends on two settings: whether the soundings layer is on, and whether symbols
    // are being placed or moved.
    const ObjectLabelOptions options{SetupParameters.ChartLayers[SoundingsLayer] != 0,
                                     SymbolPlaceMode || SymbolMoveMode};
    const ObjectLabel label = ObjectLabelText(object, number, options);
    if (label.text.empty())
        return;
    if (!label.plain) {
        const QColor box = label.selected ? UserColour(SelectedWaypointColour) : form.palette().color(QPalette::Base);
        // The box goes at (x, y) unshifted; only plain text is moved left.
        DrawLabelBox(form, canvas, x, label.text, box, y);
        return;
    }
    // The caller's pen is saved and put back afterwards, so later strokes on this canvas are
    // unaffected.
    const QPen pen = canvas.pen();
    canvas.setFont(ChartOverlayFont(SetupParameters.Resolution));
    canvas.setPen(UserColour(object.colour));
    // Adding the ascent makes y the top of the text rather than its baseline. The stored bytes are
    // decoded as Windows-1252.
    canvas.drawText(x - PlainTextLeft, y + canvas.fontMetrics().ascent(), platform::FromCp1252(label.text));
    canvas.setPen(pen);
}
