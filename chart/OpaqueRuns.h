#pragma once
// A picture whose pixels are each opaque or fully transparent, kept as the runs of its opaque
// pixels row by row. Laid over a canvas that draws plainly, such a picture only replaces the
// pixels under its opaque ones, so copying the runs into the canvas's image gives the pixels of
// QPainter::drawImage without the painter's set-up for every call, which is most of the cost of
// the small pictures the overlays draw by the thousand.

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

class OpaqueRuns {
public:
    // The runs of a picture in Format_ARGB32_Premultiplied; none for another format or when a
    // pixel is partly transparent.
    static std::optional<OpaqueRuns> Of(const QImage& picture);

    QSize size() const { return size_; }

    // Copies the picture with its top-left pixel at topLeft, the part off the canvas left out;
    // false, nothing copied, unless the canvas draws plainly (no transform, no clip, full opacity,
    // the source laid over the destination) onto a 32-bit image. Given rows of the canvas, a band
    // of it (PaintBands), only they are copied, and the canvas may clip to them.
    bool CopyOnto(QPainter& canvas, QPoint topLeft) const;
    bool CopyOnto(QPainter& canvas, QPoint topLeft, int firstRow, int endRow) const;

private:
    struct Run {
        int16_t row;
        int16_t column;
        int16_t length;
        int32_t firstPixel;  // into pixels_; unused when the picture has one colour
    };

    QSize size_;
    std::vector<Run> runs_;
    std::vector<QRgb> pixels_;  // empty when every opaque pixel has the colour `colour_`
    QRgb colour_ = 0;
};
