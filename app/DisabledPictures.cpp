/*
 * Draws disabled icons as one-colour silhouettes. The proxy style passes every icon mode except
 * Disabled to the base style. For Disabled it hands the pixmap to Silhouette, which keeps each
 * pixel's alpha and replaces its colour with the disabled button-text colour of the palette.
 * UseDisabledPictureStyle installs the proxy over the current application style.
 */
#include "app/DisabledPictures.h"

#include <QApplication>
#include <QImage>
#include <QStyleOption>

QPixmap DisabledPictureStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                                  const QStyleOption* option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // Without a style option the colour comes from the application palette.
    const QPalette& colours = option ? option->palette : QApplication::palette();
    return Silhouette(pixmap, colours.color(QPalette::Disabled, QPalette::ButtonText));
}

QPixmap Silhouette(const QPixmap& picture, const QColor& colour)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
    }
    QPixmap shape = QPixmap::fromImage(image);
    shape.setDevicePixelRatio(picture.devicePixelRatio());
    return shape;
}

void UseDisabledPictureStyle()
{
    // A second call finds the proxy already in place and leaves the style unchanged.
    if (!dynamic_cast<DisabledPictureStyle*>(QApplication::style()))
        QApplication::setStyle(new DisabledPictureStyle);
}
