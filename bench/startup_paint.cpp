// Start-up to the first paint: runs the program's own start-up (app_main,
// so the same settings read, boot, window and first batch) and stops once the
// main window has been painted for the first time. Built into the run folder
// beside the program so it finds the same resources.
//
//   startup_paint [--since-ns NS] [--grab FILE.png]
//
// Prints "first paint <ms> ms (main at <ms> ms)", counted from NS (the
// launcher's CLOCK_REALTIME in nanoseconds, e.g. `date +%s%N`) or else from
// the entry into main. --grab saves the painted window as a PNG, to compare
// what start-up shows before and after a change.

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/app_main.h"

namespace {

long long realtime_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Waits for the window's first paint, then lets the paint finish before the
// clock is read (the paint of the children follows in the same pass).
class FirstPaint : public QObject {
public:
    FirstPaint(long long since, long long main_at, std::string grab)
        : since_(since), main_at_(main_at), grab_(std::move(grab)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            seen_ = true;
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, window] {
                const long long painted = realtime_ns();
                std::printf("first paint %.1f ms (main at %.1f ms)\n", double(painted - since_) / 1e6,
                            double(main_at_ - since_) / 1e6);
                std::fflush(stdout);
                if (!grab_.empty()) (void)window->grab().save(QString::fromStdString(grab_));
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    long long since_;
    long long main_at_;
    std::string grab_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const long long main_at = realtime_ns();
    long long since = main_at;
    std::string grab;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--since-ns" && i + 1 < argc)
            since = std::atoll(argv[++i]);
        else if (option == "--grab" && i + 1 < argc)
            grab = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    rest.push_back(nullptr);
    FirstPaint* first_paint = nullptr;
    const int status = corvane::ui::app_main(count, rest.data(), [&](QWidget& window) {
        first_paint = new FirstPaint(since, main_at, grab);
        first_paint->setParent(&window);
        window.installEventFilter(first_paint);
    });
    return status;
}
