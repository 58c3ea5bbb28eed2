// The shut-down dialog as it is drawn and as the language file words it.

#include "AppTestSupport.h"

#include "app/start/TOffDlg.h"
#include "app/window/LanguageLoader.h"
#include "app/window/SystemColours.h"

#include <QCursor>
#include <QPushButton>

namespace {

using OffDlgTest = AppTest;

// Checks the dialog as it is built, before any language file is loaded, so the English captions
// and hints come from the dialog's own construction.
TEST_F(OffDlgTest, TheDialogIsDrawnWithItsFourButtonsInTheActiveCaptionColour)
{
    TOffDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Varnik");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(dialog.size(), QSize(246, 69));

    // Expected geometry, caption and hint for each of the four buttons. Cancel is the only one
    // expected to carry no hint.
    const struct {
        QPushButton* button;
        QRect place;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {dialog.ExitBtn, {8, 8, 75, 25}, "Exit", "Exit to Windows desktop"},
        {dialog.MiniBtn, {86, 8, 75, 25}, "Minimize", "Run Varnik in background"},
        {dialog.CancelBtn, {164, 8, 75, 25}, "Cancel", ""},
        {dialog.OffBtn, {8, 37, 231, 25}, "Shut down", "Shut down Varnik AND computer"},
    };
    for (const auto& b : buttons) {
        // Tags every failure inside the loop with the caption of the button being checked.
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->geometry(), b.place);
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_TRUE(b.button->font().bold());
        EXPECT_EQ(b.button->font().pixelSize(), 13);
        EXPECT_EQ(b.button->cursor().shape(), Qt::PointingHandCursor);
        // Only Cancel is the default button, so Enter in the dialog cancels rather than exits or
        // shuts down.
        EXPECT_EQ(b.button->isDefault(), b.button == dialog.CancelBtn);
    }

    // The dialog is shown first so that the palette and the grab reflect the dialog as it is
    // actually drawn.
    dialog.show();
    EXPECT_EQ(dialog.palette().color(QPalette::Window), ActiveCaptionColour());
    const QImage shown = dialog.grab().toImage();
    // The point (240,66) lies outside every button. The widest, OffBtn, covers x 8 to 238 and y 37
    // to 61 of the 246 by 69 area, so the pixel there must show the window colour.
    EXPECT_EQ(shown.pixelColor(240, 66), ActiveCaptionColour()) << "the client area's corner";

    // Escape cancels: the dialog goes, nothing else happens.
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    // Rejecting the dialog must not ask for the program's end.
    EXPECT_EQ(programEndRequests, 0);
}

TEST_F(OffDlgTest, TheLanguageFileReplacesTheButtonsTextsAndHints)
{
    TOffDlg dialog;
    // Keys 1 to 3 are the hints for Exit, Minimize and Shut down, and keys 4 to 7 are the captions
    // for Exit, Minimize, Cancel and Shut down. Cancel has no hint key.
    writeFile("deutsch.lng", "[OffDlg]\n1=Zum Desktop\n2=Im Hintergrund\n3=Rechner aus\n4=Ende\n"
                             "5=Klein\n6=Abbruch\n7=Ausschalten\n");
    // The language is loaded after the dialog already exists, so the test shows that a dialog
    // already open takes on the new wording.
    LoadLanguage(folder / "deutsch.lng");

    EXPECT_EQ(dialog.ExitBtn->text(), "Ende");
    EXPECT_EQ(dialog.ExitBtn->toolTip(), "Zum Desktop");
    EXPECT_EQ(dialog.MiniBtn->text(), "Klein");
    EXPECT_EQ(dialog.MiniBtn->toolTip(), "Im Hintergrund");
    EXPECT_EQ(dialog.CancelBtn->text(), "Abbruch");
    EXPECT_EQ(dialog.OffBtn->text(), "Ausschalten");
    EXPECT_EQ(dialog.OffBtn->toolTip(), "Rechner aus");
}

TEST_F(OffDlgTest, ActivatingTheDialogPutsThePointerOnCancel)
{
    TOffDlg dialog;
    dialog.show();
    // The pointer starts at the screen's corner, so finding it on Cancel afterwards shows that
    // FormActivate moved it.
    QCursor::setPos(0, 0);
    dialog.FormActivate();
    // Cancel's rectangle is mapped to global coordinates, the same coordinates QCursor::pos
    // reports.
    const QRect cancel(dialog.CancelBtn->mapToGlobal(QPoint(0, 0)), dialog.CancelBtn->size());
    EXPECT_TRUE(cancel.contains(QCursor::pos())) << QCursor::pos().x() << "," << QCursor::pos().y();
}

}  // namespace
