#pragma once
// How the program draws the picture of a disabled button: the picture's shape in the display
// mode's grey text colour (the disabled text colour of the application palette). Qt's own way
// greys the picture between black and the window colour, so that a dark glyph on the dark
// buttons of the night modes vanishes; the grey text colour stays readable in every mode.

#include <QPixmap>
#include <QProxyStyle>

class DisabledPictureStyle : public QProxyStyle {
public:
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
};

// The shape of picture (its opaque pixels, with their opacity) in colour.
QPixmap Silhouette(const QPixmap& picture, const QColor& colour);

// Makes the application draw with DisabledPictureStyle over the style in use; once is enough.
void UseDisabledPictureStyle();
