/*
 * Draws the chart's own pointers with QPainter onto 32 x 32 pixmaps and keeps them in a ten-slot
 * table indexed by cursor number. LoadProgramCursors fills slots 5 to 9, and slots 0 to 4 stay
 * empty. ProgramCursor only reads the table, so the drawn pointers appear only after
 * LoadProgramCursors has run.
 */
#include "app/window/ProgramCursors.h"

#include "platform/system/ApplicationEnd.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>

namespace {

constexpr int Size = 32;
// 16, so the hot spot and every shape below are placed around pixel (16, 16).
constexpr int Centre = Size / 2;

platform::UntilApplicationEnd<std::array<std::optional<QCursor>, 10>> Cursors;

// A 32 x 32 pointer drawn black on a white outline, its hot spot at the centre.
QCursor DrawnCursor(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The same shapes are drawn twice: first with a 3-pixel white pen, then with a 1-pixel black
    // pen on top, which leaves a one-pixel white border on each side of every black line.
    for (const auto& [colour, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    }
    return QCursor(pixmap, Centre, Centre);
}

void Cross(QPainter& p, int half)
{
    // Two diagonals through the centre: half 6 runs from pixel 10 to pixel 22 on both axes.
    p.drawLine(Centre - half, Centre - half, Centre + half, Centre + half);
    p.drawLine(Centre - half, Centre + half, Centre + half, Centre - half);
}

}  // namespace

void LoadProgramCursors()
{
    (*Cursors)[CursorDelete] = DrawnCursor([](QPainter& p) { Cross(p, 6); });
    (*Cursors)[CursorCut] = DrawnCursor([](QPainter& p) {
        // Scissors: the two 6 x 6 finger rings sit below the centre, and the blades cross up to 9
        // pixels above it.
        p.drawEllipse(Centre - 9, Centre + 4, 6, 6);
        p.drawEllipse(Centre + 3, Centre + 4, 6, 6);
        p.drawLine(Centre - 4, Centre + 5, Centre + 5, Centre - 9);
        p.drawLine(Centre + 4, Centre + 5, Centre - 5, Centre - 9);
    });
    (*Cursors)[CursorHook] = DrawnCursor([](QPainter& p) {
        p.drawLine(Centre, Centre - 12, Centre, Centre);
        // Qt's arc angles are in sixteenths of a degree: a start of 180° and a span of 180° give
        // the lower half of a 12-pixel circle, which bends the shank into a hook.
        p.drawArc(Centre - 6, Centre - 6, 12, 12, 180 * 16, 180 * 16);
        p.drawLine(Centre - 6, Centre, Centre - 6, Centre - 3);
    });
    (*Cursors)[CursorDeleteArea] = DrawnCursor([](QPainter& p) {
        p.drawRect(Centre - 9, Centre - 9, 18, 18);
        Cross(p, 5);
    });
    (*Cursors)[CursorEcs] = DrawnCursor([](QPainter& p) {
        p.drawEllipse(Centre - 5, Centre - 5, 10, 10);
        p.drawLine(Centre - 14, Centre, Centre - 6, Centre);
        p.drawLine(Centre + 6, Centre, Centre + 14, Centre);
        p.drawLine(Centre, Centre - 14, Centre, Centre - 6);
        p.drawLine(Centre, Centre + 6, Centre, Centre + 14);
    });
}

QCursor ProgramCursor(int number)
{
    // Numbers outside 0..9 give the arrow, and so do empty slots (0 to 4, or any slot before
    // loading).
    if (number >= 0 && number < int(Cursors->size()) && (*Cursors)[number])
        return *(*Cursors)[number];
    return QCursor(Qt::ArrowCursor);
}
