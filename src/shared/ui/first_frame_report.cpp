#include "shared/ui/first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The second field of /proc/self/statm is the resident set in pages; 0 where there is none.
long long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

class FirstFrameWatch final : public QObject {
public:
    explicit FirstFrameWatch(QWidget& window)
        : QObject(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The whole window is painted and flushed when control is back in the event loop.
            QTimer::singleShot(0, [] {
                std::printf("first-frame monotonic_ns=%lld cpu_ns=%lld rss_kb=%lld\n",
                            nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                            residentKilobytes());
                std::fflush(stdout);
                // Nothing queued for after the first frame runs: the measurement ends here.
                QCoreApplication::removePostedEvents(nullptr);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

} // namespace

void firstframereport::installIfAsked(QWidget& window)
{
    if (qEnvironmentVariableIsSet("TILLORA_FIRST_FRAME_REPORT")) {
        new FirstFrameWatch(window);
    }
}
