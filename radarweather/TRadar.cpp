/*
 * Shows a radar bitmap over a chart widget. ColourKeyed turns the bitmap into a premultiplied
 * image in which pure white is fully transparent and every other colour takes one alpha; a child
 * paint box draws that image, clipped away from whichever of the four mask panels are shown.
 * TRadar keeps the raw bitmap and the alpha apart, so a change to either composes the picture
 * again. The overlay and its children ignore the mouse, so clicks reach the chart below, and
 * hiding the overlay also hides the control panel.
 */
#include "radarweather/TRadar.h"

#include "radarweather/TRadarCtrl.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// The paint box of the overlay: the picture, except where a shown mask lies.
class OverlayBox : public QWidget {
public:
    OverlayBox(TRadar* radar) : QWidget(radar), radar_(radar)
    {
        setObjectName(QStringLiteral("CMOlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (radar_->picture().isNull())
            return;
        // The masks and this box share the radar as parent, so a mask's geometry is in the same
        // coordinates as rect(); each shown mask's rectangle is cut out of the whole box.
        QPainterPath shown;
        shown.addRect(rect());
        for (QWidget* mask : {radar_->pnMask, radar_->pnMask2, radar_->pnMask3, radar_->pnMask4})
            if (mask && !mask->isHidden()) {
                QPainterPath masked;
                masked.addRect(mask->geometry());
                shown = shown.subtracted(masked);
            }
        QPainter painter(this);
        painter.setClipPath(shown);
        painter.drawImage(0, 0, radar_->picture());
    }

private:
    TRadar* radar_;
};

// A mask paints nothing itself; while shown, its only effect is to cut its geometry out of the
// overlay's painting.
QWidget* Mask(QWidget* parent, const char* name, bool shown)
{
    auto* mask = new QWidget(parent);
    mask->setObjectName(QString::fromLatin1(name));
    mask->setAttribute(Qt::WA_TransparentForMouseEvents);
    mask->setVisible(shown);
    return mask;
}

}  // namespace

QImage ColourKeyed(const QImage& bitmap, int alpha)
{
    // RGB32 gives every pixel an opaque alpha byte, and the OR below forces it again, so the white
    // test looks at colour alone.
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage keyed(source.size(), QImage::Format_ARGB32_Premultiplied);
    const uint a = uint(std::clamp(alpha, 0, 255));
    // Each channel at alpha, premultiplied: one table for all three.
    std::array<uint, 256> scaled{};
    // v * a / 255 premultiplies a channel: with alpha 128, 255 becomes 128 and 100 becomes 50.
    for (uint v = 0; v < 256; ++v)
        scaled[v] = v * a / 255;
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = in[x] | 0xFF000000u;
            // Pure white becomes 0, fully transparent; any other colour keeps its hue at the
            // chosen alpha.
            out[x] = c == 0xFFFFFFFFu ? 0u
                                      : a << 24 | scaled[qRed(c)] << 16 | scaled[qGreen(c)] << 8 | scaled[qBlue(c)];
        }
    }
    return keyed;
}

// Created hidden, with only the fourth mask shown; FormShow sets the masks' sizes.
TRadar::TRadar(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("Radar"));
    setWindowTitle(QStringLiteral("Radar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    CMOlay = new OverlayBox(this);
    pnMask = Mask(this, "pnMask", false);
    pnMask2 = Mask(this, "pnMask2", false);
    pnMask3 = Mask(this, "pnMask3", false);
    pnMask4 = Mask(this, "pnMask4", true);
    hide();
}

void TRadar::LayOver(QWidget* chartBox)
{
    // Shown or not by its own flag: the window it lies in may itself be hidden.
    const bool shown = !isHidden();
    // setParent leaves a widget hidden, so the flag read before is set again afterwards.
    setParent(chartBox);
    setGeometry(chartBox->rect());
    CMOlay->setGeometry(rect());
    setVisible(shown);
}

void TRadar::FormShow(int displayWidth, const QRect& mainPanel, const QSize& radarPanel)
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    CMOlay->setGeometry(rect());
    // pnMask2 keeps its current height, or 30 pixels while it has none.
    pnMask2->setGeometry(0, 0, displayWidth, pnMask2->height() > 0 ? pnMask2->height() : 30);
    // The mask runs from the main panel's left edge to the radar's right edge; the width is held
    // at 0 when the panel starts beyond it.
    pnMask3->setGeometry(mainPanel.left(), 0, std::max(width() - mainPanel.left(), 0), mainPanel.height());
    pnMask4->setGeometry(0, height() - radarPanel.height(), radarPanel.width(), radarPanel.height());
}

void TRadar::ShowRadarBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    compose();
}

void TRadar::SetAlpha(int alpha)
{
    alpha_ = std::clamp(alpha, 0, 255);
    compose();
}

void TRadar::ClearPicture()
{
    bitmap_ = QImage();
    picture_ = QImage();
    CMOlay->update();
}

// Show, hide and the setVisible in LayOver all pass through this override.
void TRadar::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!visible && RadarCtrl)
        RadarCtrl->hide();
}

void TRadar::compose()
{
    // A null bitmap gives a null picture, which the paint box skips.
    picture_ = bitmap_.isNull() ? QImage() : ColourKeyed(bitmap_, alpha_);
    CMOlay->update();
}
