/*
 * Shows the wait window with a header, text and a 0 to 100 progress bar, centred on the primary
 * screen, while work runs on a worker thread. RunBehind keeps the main event loop turning until
 * the worker ends, progress reaches the bar as queued calls from QueueInstallProgress, and closing
 * the window only raises the stop flag that RunBehind hands to the work.
 */
#include "setup/TWaitWin.h"

#include "setup/SetupState.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

TWaitWin* WaitWin = nullptr;

void QueueInstallProgress(int percent)
{
    // The global is read once and the call is queued, so ShowInstallProgress runs on the window's
    // own thread, not on the calling worker.
    if (TWaitWin* window = WaitWin)
        QMetaObject::invokeMethod(window, [window, percent] { window->ShowInstallProgress(percent); }, Qt::QueuedConnection);
}

// Customised hints with only the title hint leave out the default title-bar buttons.
TWaitWin::TWaitWin(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    WaitWin = this;
    setObjectName(QStringLiteral("WaitWin"));
    setWindowTitle(QString::fromLatin1(kSetupTitle));
    setCursor(Qt::WaitCursor);
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont headerFont = lblHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    lblHeader->setFont(headerFont);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(lblText);
    layout->addWidget(ProgressBar1);
    resize(420, 140);
}

void TWaitWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TWaitWin::FormShow()
{
    ProgressBar1->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // rect() is local, so its centre is half the size: a 420×140 window on a 1920×1040 area at
        // the origin goes to (959−209, 519−69) = (750, 450).
        move(area.center() - rect().center());
    }
}

void TWaitWin::ShowInstallProgress(int percent)
{
    if (!isVisible() || percent < 0 || percent > 100)
        return;
    ProgressBar1->setValue(percent);
    lblHeader->repaint();
    update();
}

void TWaitWin::closeEvent(QCloseEvent* event)
{
    // The window stays while the work runs: closing it asks the work to stop.
    if (stop_) {
        stop_->store(true);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TWaitWin::RunBehind(const std::function<void(const std::atomic<bool>& stop)>& work)
{
    std::atomic<bool> stop = false;
    QEventLoop loop;
    // The lambda holds stop and work by reference; wait() below returns only after the thread
    // ends, so both outlive it.
    const std::unique_ptr<QThread> worker(QThread::create([&] { work(stop); }));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    stop_ = &stop;
    worker->start();
    loop.exec();
    // The loop also ends when the program quits before the work is done.
    if (!worker->isFinished())
        stop = true;
    worker->wait();
    stop_ = nullptr;
    // False also when the user closed the window and the work still ran to its end.
    return !stop;
}
