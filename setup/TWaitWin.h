#pragma once
// The wait window: header, text and progress bar, centred on the screen while a medium is read
// or an install or update runs on a worker thread.

#include <QWidget>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;

class TWaitWin : public QWidget {
public:
    explicit TWaitWin(QWidget* owner = nullptr);

    // Sets the bar to percent (0..100) and repaints; nothing while hidden or for another value.
    void ShowInstallProgress(int percent);
    // Runs work on a worker thread while the main loop goes on (progress arrives queued) and
    // returns when it is done. Work is given a flag that is set when the user closes this window
    // or the program quits meanwhile; a work that can stop early ends at its next step then.
    // False when the flag was set.
    bool RunBehind(const std::function<void(const std::atomic<bool>& stop)>& work);

    QLabel* lblHeader;
    QLabel* lblText;
    QProgressBar* ProgressBar1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();

    // The stop flag of the work running behind the window; null while none runs.
    std::atomic<bool>* stop_ = nullptr;
};

extern TWaitWin* WaitWin;

// The manager's progress, from any thread: shown by the wait window on the main thread.
void QueueInstallProgress(int percent);
