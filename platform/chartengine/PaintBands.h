#pragma once
// Painting one picture on several cores: the image is cut into horizontal bands, and each band is
// painted by its own thread with a painter that draws the whole picture but keeps only the band's
// rows. Each pixel is set by the same operations in the same order as on one painter, so the
// picture is the same, but that on images of the bands' rows alone a thin line Qt cuts at a
// band's edge may fall a pixel off (BandDevice).

#include <QPainter>

#include <climits>
#include <functional>
#include <span>

namespace chartengine {

// The most bands a picture is painted in.
constexpr int kMostPaintBands = 8;

// One band of a picture: its painter and the rows it keeps, from top up to bottom (not included)
// in the picture's pixels. The first band reaches up without end and the last down without end,
// so that every row, in the picture or beyond it, lies in exactly one band.
struct PaintBand {
    QPainter& painter;
    int index;  // from 0 at the top
    int top;
    int bottom;

    bool Holds(double row) const { return row >= top && row < bottom; }
    bool Meets(double firstRow, double lastRow) const { return firstRow < bottom && lastRow >= top; }
};

// What a band's painter paints on.
enum class BandDevice {
    // An image of the band's rows alone.
    Rows,
    // The whole image, clipped to the band's rows. Qt cuts a thin pen's line at the edges of the
    // device and steps it from there: here, as on the image's own painter, at the image's edges
    // and not at the band's, so that such lines set the same pixels.
    WholeImage,
};

// Calls paintBand once for each band, at the same time on different threads (the calling thread
// takes one), and returns when all are done. Each band's painter starts in the state of painter:
// its transform, clip, render hints, opacity, composition mode, pen, brush and font, so paintBand
// draws exactly as it would on painter; it must not change anything it shares with the other
// bands. device tells what the bands' painters paint on. rowWork, when given, tells how much
// there is to paint in each row of the image (in any unit), and the bands are cut to hold about
// the same; else they hold the same number of rows. A painter of another device than an image, or
// of an image too small to share, is painted as one band with painter itself. The first exception
// thrown is thrown again here once every band has ended.
void PaintInBands(QPainter& painter, const std::function<void(const PaintBand& band)>& paintBand,
                  BandDevice device = BandDevice::Rows, std::span<const double> rowWork = {});

// Strokes with pen on the band's rows (of a band on the whole image) what stroke strokes, as it
// would on the image's own painter. Qt cuts a wide pen's line at the edges of the painter's clip
// and steps it from there, so a line that runs past the band's rows is stroked on a picture of
// the whole image that clips nothing, and its pixels copied; area holds the pixels it may set.
// stroke takes the painter to stroke on, with pen taken.
void StrokeOnBand(const PaintBand& band, const QPen& pen, const QRect& area,
                  const std::function<void(QPainter& painter)>& stroke);

}  // namespace chartengine
