#pragma once
// This process's memory as the kernel counts it, for tests and benchmarks.
#include <QByteArray>
#include <QFile>

namespace orvanel::testing {

// A "Name:   1234 kB" field of /proc/self/status ("VmHWM" for the peak
// resident size, "VmRSS" for the current one), in kB; -1 when unreadable.
inline qint64 processStatusKb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace orvanel::testing
