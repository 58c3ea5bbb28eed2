/*
 * Edits the text file named by EditFilePath. On show, it reads the file's bytes, notes their line
 * end and the file's stamp, and puts the text decoded from Windows-1252 into the memo. Save first
 * compares that stamp with the file's present one and asks before overwriting what was written
 * since. Save as writes to a chosen path instead. Both go through WriteMemoTo, which turns the
 * text back into bytes with the noted line end; only a successful write hides the window. Print
 * sends the memo's lines to the default printer. Failures are reported in message boxes, with
 * errno's text where it is set.
 */
#include "app/panels/TDlgFileEdit.h"

#include "app/panels/MemoPrinting.h"
#include "app/window/FixedPitchFont.h"
#include "app/window/TForm1.h"
#include "platform/system/FileDialog.h"
#include "platform/system/FileReplace.h"
#include "platform/system/MessageBox.h"
#include "platform/system/TextCodec.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTextDocument>

#include <cerrno>
#include <cstring>

namespace {

// The buttons sit centred in this row: 33 - 25 leaves 8 pixels, so 4 above each button.
constexpr int ButtonRowHeight = 33;  // below the memo
constexpr int ButtonHeight = 25;

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button becomes the dialog's default through focus, so Enter presses none of them.
    button->setAutoDefault(false);
    return button;
}

QString Shown(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

// Callers zero errno before the failing call, so a stale value from earlier is not shown.
std::string Reason()
{
    return errno ? std::strerror(errno) : "unknown error";
}

}  // namespace

TDlgFileEdit::TDlgFileEdit(QWidget* owner)
    : FormDialog(owner),
      Memo(new QPlainTextEdit(this)),
      CancelBtn(Button(this, "CancelBtn", "Cancel")),
      OKBtn(Button(this, "OKBtn", "Save")),
      SaveBtn(Button(this, "SaveBtn", "Save as")),
      PrintBtn(Button(this, "PrintBtn", "Print"))
{
    setObjectName(QStringLiteral("DlgFileEdit"));
    setWindowTitle(QStringLiteral("Text Edit"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setBold(true);
    setFont(formFont);

    Memo->setObjectName(QStringLiteral("Memo"));
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setPixelSize(13);
    memoFont.setBold(true);
    // Fixed pitch keeps the columns of log lines aligned.
    Memo->setFont(WithFixedPitch(memoFont));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(Memo, &QPlainTextEdit::textChanged, this, &TDlgFileEdit::MemoChange);
    connect(CancelBtn, &QPushButton::clicked, this, &TDlgFileEdit::CancelBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TDlgFileEdit::OKBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TDlgFileEdit::SaveBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TDlgFileEdit::PrintBtnClick);

    move(0, 30);
    resize(749, 233);
}

// The memo fills the window above the button row, whatever its size.
void TDlgFileEdit::resizeEvent(QResizeEvent* event)
{
    FormDialog::resizeEvent(event);
    // Clamped at 0 so that a window lower than the button row gives the memo no negative height;
    // FormResize then uses the memo's new width.
    Memo->setGeometry(0, 0, width(), std::max(0, height() - ButtonRowHeight));
    FormResize();
}

void TDlgFileEdit::FormShow()
{
    // The path is copied when the window is shown, so a later change of EditFilePath does not
    // redirect saving this text.
    loadedPath_ = EditFilePath;
    setWindowTitle(Shown(loadedPath_));
    Memo->clear();
    // Taking the stamp before reading means a write landing in between at worst brings an extra
    // question on save, never a silent overwrite.
    loadedStamp_ = StampOf(loadedPath_);
    errno = 0;
    if (const std::optional<std::string> bytes = ReadFileBytes(loadedPath_)) {
        // The line end comes from the file's own bytes so that saving writes it back; an
        // unreadable file gets the line end of empty text.
        lineEnd_ = LineEndOf(*bytes);
        Memo->setPlainText(platform::FromCp1252(*bytes));
    } else {
        lineEnd_ = LineEndOf({});
        Report("The file " + loadedPath_.string() + " cannot be read: " + Reason() + ".");
    }
    // setPlainText fires textChanged, which enables Save; disabling it afterwards keeps Save off
    // until the user edits.
    OKBtn->setEnabled(false);
}

void TDlgFileEdit::MemoChange()
{
    OKBtn->setEnabled(true);
}

// The position log and "ais.log" grow while they are shown: what was added since the file was
// read is not overwritten without asking.
void TDlgFileEdit::OKBtnClick()
{
    if (StampOf(loadedPath_) != loadedStamp_) {
        platform::MessageBoxRequest question;
        question.owner = this;
        question.text = "The file " + loadedPath_.string() +
                        " has changed since it was opened here. Overwrite it with this text? What was "
                        "written to it since is then lost; \"Save as\" keeps both.";
        question.caption = "Varnik V3";
        question.icon = platform::MsgIcon::Exclamation;
        question.buttons = platform::MsgButtons::YesNo;
        if (platform::ShowMessageBox(question) != platform::MsgAnswer::Yes)
            return;
    }
    // On a failed write the window stays open, so the edited text is not lost.
    if (WriteMemoTo(loadedPath_))
        hide();
}

void TDlgFileEdit::SaveBtnClick()
{
    platform::FileDialogRequest request;
    request.owner = this;
    request.kind = platform::FileDialogKind::Save;
    // The dialog opens in the loaded file's folder with its name filled in.
    request.folder = loadedPath_.parent_path();
    request.fileName = loadedPath_.filename();
    request.filter = "All files|*";
    if (const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request))
        if (WriteMemoTo(*chosen))
            hide();
}

void TDlgFileEdit::CancelBtnClick()
{
    hide();
}

// The buttons that open the editor stay down while it is shown.
void TDlgFileEdit::FormHide()
{
    // Without the main window there are no opener buttons to release.
    if (!Form1)
        return;
    // Both openers are released whichever of them opened the editor.
    for (QAbstractButton* opener : {static_cast<QAbstractButton*>(Form1->btnPrintRt),
                                    static_cast<QAbstractButton*>(Form1->btnAisLog)}) {
        opener->setChecked(false);
        opener->setDown(false);
    }
}

void TDlgFileEdit::FormResize()
{
    // Each of the four buttons takes a quarter of the memo's width. At 749 pixels that is 187:
    // Cancel keeps its own x, and the others start at 187, 374 and 561.
    const int quarter = Memo->width() / 4;
    const int top = height() - ButtonRowHeight + (ButtonRowHeight - ButtonHeight) / 2;
    CancelBtn->setGeometry(CancelBtn->x(), top, quarter, ButtonHeight);
    int left = Memo->x() + quarter;
    for (QPushButton* button : {OKBtn, SaveBtn, PrintBtn}) {
        button->setGeometry(left, top, quarter, ButtonHeight);
        left += quarter;
    }
}

void TDlgFileEdit::PrintBtnClick()
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    // Without a default printer, nothing is sent and the user is told why.
    if (defaultPrinter.isNull()) {
        Report("No printer is set up: the text cannot be printed.");
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    PrinterSurface surface(printer);
    if (!PrintMemoLines(MemoLines(Memo->document()->toRawText()), surface))
        Report("The text could not be printed on " + platform::ToCp1252(defaultPrinter.printerName()) + ".");
}

// The memo's text in the file's own bytes, through a temporary file: a failing write leaves the
// file as it was.
bool TDlgFileEdit::WriteMemoTo(const std::filesystem::path& file)
{
    errno = 0;
    // errno is zeroed so that Reason reports only this write's failure.
    if (!platform::ReplaceFile(file, FileBytesOf(Memo->document()->toRawText(), lineEnd_))) {
        Report("The file " + file.string() + " cannot be written: " + Reason() + ".");
        return false;
    }
    // Only a save to the loaded file renews its stamp, so a later Save after Save as to another
    // path still checks the original.
    if (file == loadedPath_)
        loadedStamp_ = StampOf(file);
    return true;
}

void TDlgFileEdit::Report(const std::string& text) const
{
    platform::MessageBoxRequest request;
    // The request's owner is a non-const window, hence the cast in this const method.
    request.owner = const_cast<TDlgFileEdit*>(this);
    request.text = text;
    request.caption = "Varnik V3";
    request.icon = platform::MsgIcon::Exclamation;
    platform::ShowMessageBox(request);
}
