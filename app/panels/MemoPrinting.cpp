/*
 * Prints text lines through the PrintSurface interface: PrintMemoLines does the paging, and
 * PrinterSurface draws on a QPrinter with a QPainter. The calls come in this order: Begin,
 * LineHeight, then PrintText as rows fill and NewPage between pages, then End, or Abort if a page
 * fails.
 */
#include "app/panels/MemoPrinting.h"

#include "app/window/FixedPitchFont.h"

#include <QFontMetrics>
#include <QPrinter>

bool PrintMemoLines(const QStringList& lines, PrintSurface& surface)
{
    if (!surface.Begin())
        return false;
    // The font's line height: an empty text has no first line to measure.
    const int lineHeight = surface.LineHeight();
    auto print = [&](int row, const QString& text) {
        surface.PrintText(PrintMargin, PrintMargin + row * lineHeight, text);
    };
    bool firstPage = true;
    // Starting at the page's row count makes the first body line open the first page with its
    // header.
    int row = PrintRowsPerPage;
    // With eight lines or fewer, nothing is printed, but the job is still begun and ended.
    for (qsizetype body = PrintHeaderLines; body < lines.size(); ++body) {
        if (++row >= PrintRowsPerPage) {
            // The first page comes from Begin, so NewPage is needed only from the second page on.
            if (!firstPage && !surface.NewPage()) {
                surface.Abort();
                return false;
            }
            firstPage = false;
            for (int header = 0; header < PrintHeaderLines; ++header)
                print(header, lines[header]);
            // Body rows run from 8 to 67, which is 60 lines a page; reaching row 68 opens the next
            // page.
            row = PrintHeaderLines;
        }
        print(row, lines[body]);
    }
    surface.End();
    return true;
}

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer), font_(QStringLiteral("Courier New"), 10)
{
    font_.setBold(true);
    font_ = WithFixedPitch(font_);
}

bool PrinterSurface::Begin()
{
    if (!painter_.begin(&printer_))
        return false;
    painter_.setFont(font_);
    const int room = painter_.device()->height() - PrintMargin;
    // Shrinks the font by 0.25 points until 68 line heights fit in the page height minus the top
    // margin; it stops at 4 points even if the rows still do not fit.
    while (painter_.fontMetrics().height() * PrintRowsPerPage > room && font_.pointSizeF() > 4) {
        font_.setPointSizeF(font_.pointSizeF() - 0.25);
        painter_.setFont(font_);
    }
    return true;
}

int PrinterSurface::LineHeight()
{
    return painter_.fontMetrics().height();
}

bool PrinterSurface::NewPage()
{
    return printer_.newPage();
}

void PrinterSurface::PrintText(int x, int y, const QString& text)
{
    // drawText takes a baseline, so adding the ascent makes y the top of the line.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

void PrinterSurface::End()
{
    painter_.end();
}

void PrinterSurface::Abort()
{
    printer_.abort();
    painter_.end();
}
