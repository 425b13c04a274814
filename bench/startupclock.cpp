#include "startupclock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

// A figure of /proc/self/status in kB: "VmHWM" is the peak resident memory, "VmRSS"
// the resident memory now.
long long statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

void reportFirstFrame()
{
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const long long start = qEnvironmentVariable("KROSSVORD_BENCH_START_NS").toLongLong();
    std::printf("first_frame_ms %.2f\n", start > 0 ? double(now - start) / 1e6 : -1.0);
    std::printf("first_frame_rss_kb %lld\n", statusKilobytes("VmHWM"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("first_frame_cpu_ms %.2f\n", ms(usage.ru_utime) + ms(usage.ru_stime));
    std::fflush(stdout);
    // Let work that follows the first frame (the sound system) happen before memory is read.
    QTimer::singleShot(1500, [] {
        std::printf("later_rss_kb %lld\n", statusKilobytes("VmRSS"));
        std::printf("later_peak_rss_kb %lld\n", statusKilobytes("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
