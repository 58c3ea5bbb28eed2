/*
 * Makes the sensor pictures and the hull sketch of the sensor set-up dialog. MakeSensorPictures
 * draws each of the four pictures once through Picture into its own transparent image.
 * PaintShipOutline fills the background, draws the hull as a five-cornered polygon, then stamps
 * each picture centred on a point scaled from the ship's metres to the fixed hull size. The
 * pictures are passed in, so they must be made before the first sketch and can be reused for every
 * later one.
 */
#include "sensors/ShipOutline.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace {

// A transparent picture drawn without smoothing, so that every pixel is one of its colours.
template <typename Draw>
QImage Picture(Draw draw)
{
    QImage image(SensorPictureSize, SensorPictureSize, QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent means only the drawn pixels cover the hull beneath the picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

}  // namespace

SensorPictures MakeSensorPictures()
{
    SensorPictures pictures;
    // The ellipse spans pixels 1..9 and both lines pass through 5, so the cross meets at the
    // centre pixel (5, 5).
    pictures[GpsPicture] = Picture([](QPainter& p) {
        p.setPen(Qt::black);
        p.drawEllipse(1, 1, 8, 8);
        p.drawLine(5, 0, 5, 9);
        p.drawLine(0, 5, 9, 5);
    });
    pictures[DepthPicture] = Picture([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 224));
        p.drawPolygon(QPolygon({{1, 1}, {9, 1}, {5, 9}}));
    });
    pictures[RadarPicture] = Picture([](QPainter& p) {
        p.fillRect(0, 3, 10, 4, QColor(208, 0, 0));
        p.fillRect(4, 7, 2, 3, QColor(208, 0, 0));
    });
    pictures[ConningPicture] = Picture([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 144, 0));
        p.drawEllipse(2, 2, 7, 7);
    });
    return pictures;
}

QImage PaintShipOutline(const SetupParametersRecord& ship, const SensorPictures& pictures, const QPalette& colours)
{
    // The margin is added on every side: 58 + 2 * 6 = 70 pixels wide, 145 + 2 * 6 = 157 high.
    QImage image(HullImageBeam + 2 * HullImageMargin, HullImageLength + 2 * HullImageMargin,
                 QImage::Format_RGB32);
    image.fill(colours.color(QPalette::Base));
    const int length = ship.Length;
    const int beam = ship.Beam;
    // Returning here also keeps the divisions by length and beam in place and fromStarboard from
    // dividing by zero.
    if (length == 0 || beam == 0)
        return image;

    QPainter painter(&image);
    // Hull coordinates start at the margin's corner, so a picture centred on the hull's edge
    // reaches into the margin and still shows whole.
    painter.translate(HullImageMargin, HullImageMargin);
    constexpr int right = HullImageBeam - 1;
    constexpr int bottom = HullImageLength - 1;
    // 58 * 2 / 3 = 38: the bow point (29, 0) slopes out to both sides at y 38, and the sides run
    // straight from there to the stern.
    constexpr int shoulder = HullImageBeam * 2 / 3;
    painter.setPen(colours.color(QPalette::WindowText));
    painter.setBrush(colours.color(QPalette::Button));
    painter.drawPolygon(QPolygon({{HullImageBeam / 2, 0},
                                  {right, shoulder},
                                  {right, bottom},
                                  {0, bottom},
                                  {0, shoulder}}));

    const auto place = [&](SensorPictureIndex picture, int bow, int x) {
        // Integer scaling of metres from the bow to pixels: Length 100 and DepthBow 50 give 50 *
        // 145 / 100 = 72.
        const int y = bow * HullImageLength / length;
        // Half a picture is subtracted so that its centre pixel (5, 5) lands on the sensor's
        // point.
        painter.drawImage(x - SensorPictureSize / 2, y - SensorPictureSize / 2, pictures[picture]);
    };
    const auto fromStarboard = [&](int starboard) {
        // Starboard lies to the right, so 0 m gives the right edge 58; Beam 20 and RadarStbd 5
        // give 58 - 5 * 58 / 20 = 58 - 14 = 44.
        return HullImageBeam - starboard * HullImageBeam / beam;
    };
    constexpr int centreLine = HullImageBeam / 2;
    place(DepthPicture, ship.DepthBow, centreLine);
    place(ConningPicture, ship.ConningBow, centreLine);
    place(RadarPicture, ship.RadarBow, fromStarboard(ship.RadarStbd));
    place(GpsPicture, ship.GpsBow, fromStarboard(ship.GpsStbd));
    return image;
}
