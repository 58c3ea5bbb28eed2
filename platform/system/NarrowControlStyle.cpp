#include "platform/system/NarrowControlStyle.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int TabPadding = 6;
constexpr int ComboArrowWidth = 12;
constexpr int TrackBarThickness = 10;
constexpr int TrackBarThumbLength = 8;
constexpr int CheckMarkSize = 11;

// The base style sets a bar's groove and handle off its middle towards the side without tick
// marks, by more than a bar as narrow as these has: they are moved back whole inside the bar.
QRect InsideTheBar(QRect rect, const QStyleOptionComplex& option)
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    const QRect bar = option.rect;
    if (slider && slider->orientation == Qt::Vertical)
        rect.moveLeft(std::clamp(rect.left(), bar.left(), std::max(bar.left(), bar.right() - rect.width() + 1)));
    else
        rect.moveTop(std::clamp(rect.top(), bar.top(), std::max(bar.top(), bar.bottom() - rect.height() + 1)));
    return rect;
}

class NarrowControlStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_TabBarTabHSpace: return 2 * TabPadding;
        case PM_SliderThickness: return TrackBarThickness;
        case PM_SliderControlThickness: return TrackBarThickness;
        case PM_SliderLength: return TrackBarThumbLength;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return CheckMarkSize;
        default: break;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_Slider && (part == SC_SliderGroove || part == SC_SliderHandle))
            return InsideTheBar(rect, *option);
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return rect;
        QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        arrow.setLeft(arrow.right() - ComboArrowWidth + 1);
        if (part == SC_ComboBoxArrow)
            return arrow;
        rect.setRight(arrow.left() - 1);
        return rect;
    }
};

}  // namespace

namespace platform {

void UseNarrowControlStyle(QWidget* control)
{
    // One style for all such controls, living as long as the application.
    static NarrowControlStyle* const style = [] {
        auto* made = new NarrowControlStyle;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    control->setStyle(style);
}

}  // namespace platform
