/*
 * Narrows two controls through a proxy style: tab bars get 6 pixels of horizontal padding a side,
 * and combo boxes get a 12-pixel drop-down arrow with the edit field ending just left of it. All
 * other metrics and sub-control rectangles come from the base style. UseNarrowControlStyle puts
 * one shared instance, owned by the application object, on each control passed to it.
 */
#include "app/NarrowControlStyle.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QWidget>

namespace {

constexpr int TabPadding = 6;
constexpr int ComboArrowWidth = 12;

class NarrowControlStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // The metric is the tab's whole horizontal padding, so two sides of 6 give 12.
        if (metric == PM_TabBarTabHSpace)
            return 2 * TabPadding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return rect;
        QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        // If the base arrow's right edge is at x 99, the left edge becomes 99 - 12 + 1 = 88, so
        // the arrow spans 88 to 99, which is 12 pixels, and the edit field then ends at 87.
        arrow.setLeft(arrow.right() - ComboArrowWidth + 1);
        if (part == SC_ComboBoxArrow)
            return arrow;
        rect.setRight(arrow.left() - 1);
        return rect;
    }
};

}  // namespace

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
