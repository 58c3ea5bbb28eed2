/*
 * A proxy style redraws only disabled icons, as a silhouette tinted from the palette's disabled
 * button text towards the button colour. Icons in every other mode go to the base style.
 */
#include "app/window/DisabledPictures.h"

#include <QApplication>
#include <QImage>
#include <QStyleOption>

QPixmap DisabledPictureStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                                  const QStyleOption* option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // Without a style option, the application palette gives the colours.
    const QPalette& colours = option ? option->palette : QApplication::palette();
    return Silhouette(pixmap, colours.color(QPalette::Disabled, QPalette::ButtonText),
                      colours.color(QPalette::Button));
}

QPixmap Silhouette(const QPixmap& picture, const QColor& ink, const QColor& face)
{
    // The lightest parts go at most this far from the ink towards the face.
    constexpr double Lightest = 0.6;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Gray 0 (black) gives t 0, which is pure ink; gray 255 gives t 0.6, so an ink red of
            // 100 and a face red of 200 become 160. Alpha is kept.
            const double t = qGray(line[x]) / 255.0 * Lightest;
            const auto mix = [t](int from, int to) { return int(from + (to - from) * t + 0.5); };
            line[x] = qRgba(mix(ink.red(), face.red()), mix(ink.green(), face.green()), mix(ink.blue(), face.blue()),
                            qAlpha(line[x]));
        }
    }
    QPixmap shape = QPixmap::fromImage(image);
    // Keeping the picture's device pixel ratio stops a high-density picture from being drawn
    // larger.
    shape.setDevicePixelRatio(picture.devicePixelRatio());
    return shape;
}

void UseDisabledPictureStyle()
{
    // Installing the style only when it is not already in use keeps repeated calls from stacking
    // proxies.
    if (!dynamic_cast<DisabledPictureStyle*>(QApplication::style()))
        QApplication::setStyle(new DisabledPictureStyle);
}
