/*
 * Shows a window without buttons and runs a local event loop, so that the window is painted while
 * the lock is polled. The wait ends when the earlier writes end or when the time is up.
 */
#include "ui/last_writes_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace corvane::ui {

DataFolderClaim wait_for_last_writes(DataFolderLock& lock, const QString& text, std::chrono::milliseconds wait) {
    // With no writes pending, the lock is claimed at once and no window appears.
    if (lock.try_again() != DataFolderClaim::StillWriting) return lock.claim();
    // No button: there is nothing to answer, and the window goes by itself.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Corvane"), text, QMessageBox::NoButton);
    box.setStandardButtons(QMessageBox::NoButton);
    box.show();
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer look;
    look.setInterval(50);
    // Polls every 50 ms, and compares the elapsed time in milliseconds against the limit.
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (lock.try_again() != DataFolderClaim::StillWriting || waited.elapsed() >= wait.count()) loop.quit();
    });
    look.start();
    loop.exec();
    lock.stop_waiting();
    return lock.claim();
}

}  // namespace corvane::ui
