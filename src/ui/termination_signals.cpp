/*
 * Turns SIGTERM and SIGINT into a close request on the Qt event loop through a self-pipe. The
 * handler only writes a byte, and a notifier on the pipe's read end calls received in the event
 * loop. The first delivery restores the previous handlers, so a second signal ends the program as
 * it normally would.
 */
#include "ui/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "ui/runtime.h"

namespace corvane::ui {

namespace {

// Written by the handler, read by the notifier: nothing else is safe to do
// inside a signal handler.
volatile std::sig_atomic_t g_write_fd = -1;

extern "C" void on_termination_signal(int signal_number) {
    // write may change errno, which the interrupted code may still be reading.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    if (g_write_fd >= 0) (void)!::write(g_write_fd, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(Runtime& runtime, QObject* parent) : QObject(parent), runtime_(runtime) {
    // A second instance, or a failed pipe, returns here and installs nothing.
    if (g_write_fd >= 0 || ::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_write_fd = fds_[1];
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::received);

    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    installed_ = ::sigaction(SIGTERM, &action, &previous_term_) == 0;
    // installed_ is true only when both handlers went in.
    installed_ = ::sigaction(SIGINT, &action, &previous_int_) == 0 && installed_;
}

TerminationSignals::~TerminationSignals() {
    if (fds_[1] < 0) return;
    ::sigaction(SIGTERM, &previous_term_, nullptr);
    ::sigaction(SIGINT, &previous_int_, nullptr);
    // The handler is cleared before the pipe closes, so it never writes to a closed descriptor.
    g_write_fd = -1;
    delete notifier_;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void TerminationSignals::received() {
    unsigned char bytes[16];
    bool any = false;
    while (::read(fds_[0], bytes, sizeof bytes) > 0) any = true;
    // A spurious wake-up that reads nothing returns without acting.
    if (!any) return;
    // From now on the signals end the program as usual.
    ::sigaction(SIGTERM, &previous_term_, nullptr);
    ::sigaction(SIGINT, &previous_int_, nullptr);
    // Closing goes through the runtime's queue, as a user-requested close would.
    runtime_.enqueue(msg::EventOccurred{event::CloseRequested{}});
}

}  // namespace corvane::ui
