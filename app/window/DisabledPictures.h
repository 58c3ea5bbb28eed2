#pragma once
// How the program draws the picture of a disabled button: the picture's shape in the display
// mode's grey text colour (the disabled text colour of the application palette), its light parts
// paler towards the button face. Qt's own way greys the picture between black and the window
// colour, so that a dark glyph on the dark buttons of the night modes vanishes; the grey text
// colour stays readable in every mode.

#include <QPixmap>
#include <QProxyStyle>

class DisabledPictureStyle : public QProxyStyle {
public:
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
};

// The shape of picture with its opacity: its black in ink, lighter pixels up to 60 % of the way
// from ink to face.
QPixmap Silhouette(const QPixmap& picture, const QColor& ink, const QColor& face);

// Makes the application draw with DisabledPictureStyle over the style in use; once is enough.
void UseDisabledPictureStyle();
