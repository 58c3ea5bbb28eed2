// Printing the text editor's lines: the pages as a recording surface sees them, and a real
// printer writing a PDF file.

#include "app/panels/MemoPrinting.h"

#include "platform/system/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <vector>

namespace {

// One PrintText call as the recording surface saw it: where the text went and what it was.
struct PrintedLine {
    int x, y;
    QString text;
};

// Records the printed pages in order, each as the list of its lines, so a test can check page
// breaks and positions. Begin and NewPage each append an empty page, and failNewPage makes NewPage
// refuse so the abort path can be tested.
class RecordingSurface final : public PrintSurface {
public:
    // A fixed row height keeps the expected positions simple: row r of a page is at y = 200 + 50 *
    // r.
    static constexpr int Height = 50;

    bool Begin() override
    {
        pages.emplace_back();
        return true;
    }
    int LineHeight() override { return Height; }
    bool NewPage() override
    {
        if (failNewPage)
            return false;
        pages.emplace_back();
        return true;
    }
    // Appends to the newest page, so a page must already exist: Begin has to run before the first
    // line is printed.
    void PrintText(int x, int y, const QString& text) override { pages.back().push_back({x, y, text}); }
    void End() override { ended = true; }
    void Abort() override { aborted = true; }

    std::vector<std::vector<PrintedLine>> pages;
    bool failNewPage = false;
    bool ended = false;
    bool aborted = false;
};

QStringList Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

TEST(MemoPrinting, EveryPageHoldsTheEightHeaderLinesAndUpToSixtyMore)
{
    const struct {
        int lines;
        std::vector<std::size_t> pageSizes;
    } cases[] = {
        {0, {0}}, {8, {0}}, {9, {9}}, {68, {68}}, {69, {68, 9}}, {128, {68, 68}}, {129, {68, 68, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        RecordingSurface surface;
        const QStringList lines = Lines(c.lines);
        ASSERT_TRUE(PrintMemoLines(lines, surface));
        EXPECT_TRUE(surface.ended);
        ASSERT_EQ(surface.pages.size(), c.pageSizes.size());
        // Walks the lines after the header. Each non-header row must be the next one, so body ends
        // just past the last line printed.
        int body = 8;
        for (std::size_t page = 0; page < surface.pages.size(); ++page) {
            ASSERT_EQ(surface.pages[page].size(), c.pageSizes[page]) << page;
            for (std::size_t row = 0; row < surface.pages[page].size(); ++row) {
                const PrintedLine& printed = surface.pages[page][row];
                EXPECT_EQ(printed.x, 200);
                EXPECT_EQ(printed.y, 200 + int(row) * RecordingSurface::Height);
                EXPECT_EQ(printed.text, row < 8 ? lines[qsizetype(row)] : lines[body++]);
            }
        }
        // With fewer than eight lines no body row is printed and body stays at its start of 8,
        // hence the max.
        EXPECT_EQ(body, std::max(c.lines, 8));
    }
}

// 69 lines need a second page. When NewPage fails, the job returns false and is aborted, not
// ended, and only the page Begin made exists.
TEST(MemoPrinting, APageThatCannotStartAbortsTheJob)
{
    RecordingSurface surface;
    surface.failNewPage = true;
    EXPECT_FALSE(PrintMemoLines(Lines(69), surface));
    EXPECT_TRUE(surface.aborted);
    EXPECT_FALSE(surface.ended);
    EXPECT_EQ(surface.pages.size(), 1u);
}

// Counts the page objects in the PDF by their "/Type /Page" entries. The lookahead skips the
// "/Pages" tree node. Latin-1 keeps one character per byte, and -1 means the file could not be
// opened.
int PdfPages(const std::filesystem::path& file)
{
    QFile pdf(QString::fromStdString(file.string()));
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// 69 lines give two pages, as the recording surface showed. An empty memo still yields one page in
// the file.
TEST(MemoPrinting, ARealPrinterPrintsSixtyNineLinesOnTwoPages)
{
    TempFolder folder;
    for (const auto& [count, pages] : {std::pair{69, 2}, std::pair{0, 1}}) {
        SCOPED_TRACE(count);
        const auto file = folder / ("memo" + std::to_string(count) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        PrinterSurface surface(printer);
        ASSERT_TRUE(PrintMemoLines(Lines(count), surface));
        EXPECT_EQ(PdfPages(file), pages);
    }
}

// On each paper size the margin plus every row must fit within the printable height. They must
// also fill more than three quarters of it, so the row height follows the paper and is not a fixed
// size.
TEST(MemoPrinting, EveryRowFitsOnThePaperOfTheRealPrinter)
{
    TempFolder folder;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
        SCOPED_TRACE(paper);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((folder / "fit.pdf").string()));
        printer.setPageSize(QPageSize(paper));
        PrinterSurface surface(printer);
        // The surface is begun before its row height is read, and ended afterwards so the job is
        // closed.
        ASSERT_TRUE(surface.Begin());
        EXPECT_LE(PrintMargin + PrintRowsPerPage * surface.LineHeight(), printer.height());
        EXPECT_GT(PrintMargin + PrintRowsPerPage * surface.LineHeight(), printer.height() * 3 / 4);
        surface.End();
    }
}

}  // namespace
