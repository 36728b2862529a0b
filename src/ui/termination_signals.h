#pragma once
// SIGTERM and SIGINT (a session ending, kill, Ctrl+C in the terminal) as a
// close request: the same message the window's close button sends, so the
// window state is saved and a running engine is told to quit before the
// program ends. The signal handler only writes a byte into a pipe; a socket
// notifier reads it on the GUI thread.

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace corvane::ui {

class Runtime;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one instance at a time. A second signal after a
    // close request was made ends the program at once, as it would without
    // this handler: a close that hangs can still be cut short.
    explicit TerminationSignals(Runtime& runtime, QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up; the signals then
    // keep their previous handling.
    [[nodiscard]] bool installed() const { return installed_; }

private:
    void received();

    Runtime& runtime_;
    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_term_ {};
    struct sigaction previous_int_ {};
    bool installed_ = false;
};

}  // namespace corvane::ui
