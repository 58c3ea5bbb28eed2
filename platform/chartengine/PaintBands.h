#pragma once
// Painting one picture on several cores: the image is cut into horizontal bands, and each band is
// painted by its own thread with a painter that draws the whole picture but keeps only the band's
// rows. Each pixel is set by the same operations in the same order as on one painter, so the
// picture is the same.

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

// Calls paintBand once for each band, at the same time on different threads (the calling thread
// takes one), and returns when all are done. Each band's painter starts in the state of painter:
// its transform, clip, render hints, opacity, composition mode, pen, brush and font, so paintBand
// draws exactly as it would on painter; it must not change anything it shares with the other
// bands. rowWork, when given, tells how much there is to paint in each row of the image (in any
// unit), and the bands are cut to hold about the same; else they hold the same number of rows. A
// painter of another device than an image, or of an image too small to share, is painted as one
// band with painter itself. The first exception thrown is thrown again here once every band has
// ended.
void PaintInBands(QPainter& painter, const std::function<void(const PaintBand& band)>& paintBand,
                  std::span<const double> rowWork = {});

}  // namespace chartengine
