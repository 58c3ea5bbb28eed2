/*
 * Builds the frameless, always-on-top splash dialog: a painted picture, a version label, a status
 * label, a read-only notice and a hidden OK button. The dialog deletes itself on close. Both done
 * and the destructor clear the global frmSplash when it points here, so holders of frmSplash see
 * null afterwards. When OK is showing, closeByItself leaves an application-wide filter that
 * swallows clicks on OK's former screen rectangle for 1.5 s.
 */
#include "app/program/TfrmSplash.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmSplash* frmSplash = nullptr;

namespace {

constexpr int SplashWidth = 434;
constexpr int SplashHeight = 393;
constexpr int PictureHeight = 286;

// Paints the picture in code: a vertical gradient from dark to lighter blue, with the title in
// 30-point bold white at the centre.
QPixmap SplashPicture()
{
    QPixmap pixmap(SplashWidth, PictureHeight);
    QPainter painter(&pixmap);
    QLinearGradient sea(0, 0, 0, PictureHeight);
    sea.setColorAt(0.0, QColor(12, 40, 84));
    sea.setColorAt(1.0, QColor(30, 110, 160));
    painter.fillRect(pixmap.rect(), sea);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Varnik V3"));
    return pixmap;
}

// How long after the splash has closed on its own a click where its OK was is taken as meant for OK.
constexpr int LateOkClickMs = 1500;

// Drops the mouse presses, double clicks and releases on a screen rectangle until its time is up,
// then removes itself.
class LateOkClickFilter : public QObject {
public:
    // Parented to the application object, so a filter that never expires is still deleted with it.
    // The deadline starts counting here.
    explicit LateOkClickFilter(const QRect& place)
        : QObject(qApp), place_(place), deadline_(LateOkClickMs)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        // The deadline is checked only when a mouse event arrives. The filter therefore stays
        // until the first click after 1.5 s, and that click passes.
        if (deadline_.hasExpired()) {
            qApp->removeEventFilter(this);
            deleteLater();
            return false;
        }
        // Returning true swallows the event. The position is global because the button's rectangle
        // was mapped to screen coordinates.
        return place_.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }

private:
    QRect place_;
    QDeadlineTimer deadline_;
};

}  // namespace

TfrmSplash::TfrmSplash(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture(new QLabel(this)),
      txVer(new QLabel(QStringLiteral("Ver. 3.5.1"), this)),
      txInfo(new QLabel(this)),
      notice(new QPlainTextEdit(this)),
      btnOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);

    picture->setGeometry(0, 0, SplashWidth, PictureHeight);
    picture->setPixmap(SplashPicture());
    txVer->setGeometry(8, PictureHeight + 4, 120, 18);
    txInfo->setGeometry(136, PictureHeight + 4, SplashWidth - 144, 18);
    notice->setGeometry(8, PictureHeight + 26, SplashWidth - 96, SplashHeight - PictureHeight - 34);
    notice->setReadOnly(true);
    notice->setPlainText(QStringLiteral(
        "THIS PRODUCT DOES NOT REPLACE THE NAVIGATION PRODUCTS REQUIRED BY NATIONAL AND "
        "INTERNATIONAL REGULATIONS. THE MAKER CANNOT BE HELD LIABLE FOR DAMAGES CAUSED BY ITS "
        "USE."));
    btnOK->setGeometry(SplashWidth - 80, SplashHeight - 40, 72, 28);
    btnOK->hide();
    connect(btnOK, &QPushButton::clicked, this, &TfrmSplash::btnOKClick);
}

TfrmSplash::~TfrmSplash()
{
    // Covers deletion that bypasses done, for example by the owner widget.
    if (frmSplash == this)
        frmSplash = nullptr;
}

void TfrmSplash::btnOKClick()
{
    close();
}

void TfrmSplash::closeByItself()
{
    // Mapped before closing, while the button still has its place on the screen.
    if (btnOK->isVisible())
        new LateOkClickFilter(QRect(btnOK->mapToGlobal(QPoint(0, 0)), btnOK->size()));
    btnOKClick();
}

// Every way of closing the dialog ends here; it deletes itself afterwards.
void TfrmSplash::done(int result)
{
    if (frmSplash == this)
        frmSplash = nullptr;
    QDialog::done(result);
}

void SplashSetStatus(TfrmSplash* splash, const QString& text)
{
    if (!splash)
        return;
    if (splash->isVisible())
        splash->txInfo->setText(text);
    // repaint paints at once, unlike update, which waits for the event loop that a long start-up
    // step blocks.
    splash->txInfo->repaint();
}
