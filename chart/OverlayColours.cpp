/*
 * Turns Windows colour values and palette roles into the colours and pens the overlays draw with.
 */
#include "chart/OverlayColours.h"

#include "frame/SharedTables.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

QColor WindowsColour(uint32_t colour)
{
    // Red is the low byte and blue the third; the top byte is ignored.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QColor UserColour(int32_t index)
{
    return WindowsColour(UserColourTable[size_t(std::clamp<int32_t>(index, 0, 7))]);
}

QColor WindowTextColour()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

QColor WindowColour()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

QPen OverlayPen(const QColor& colour, int32_t width, Qt::PenStyle style)
{
    return QPen(colour, width, style, Qt::SquareCap, Qt::MiterJoin);
}
