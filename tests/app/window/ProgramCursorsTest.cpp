/*
 * Checks that each of the five drawn pointers loads as a bitmap cursor with its hot spot at (16,
 * 16), while any other number gives the plain arrow.
 */
#include "app/window/ProgramCursors.h"

#include <gtest/gtest.h>

TEST(ProgramCursors, FiveDrawnPointersWithTheirHotSpotAtTheCentre)
{
    LoadProgramCursors();
    for (int number : {CursorDelete, CursorCut, CursorHook, CursorDeleteArea, CursorEcs}) {
        const QCursor cursor = ProgramCursor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16)) << number;
        EXPECT_FALSE(cursor.pixmap().isNull()) << number;
    }
    // 4, -1 and 10 are none of the five numbers, so each falls back to the arrow.
    EXPECT_EQ(ProgramCursor(4).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ProgramCursor(-1).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ProgramCursor(10).shape(), Qt::ArrowCursor);
}
