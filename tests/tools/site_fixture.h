#pragma once
// Shared by the site tool tests: running orvanel-site and reading what it wrote.
#include "plates/grid_geometry.h"

#include <QFile>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace sitetest {

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline RunResult runSite(const QStringList &args, int timeoutMs = 120000) {
    QProcess p;
    p.start(QStringLiteral(ORVANEL_SITE_EXE), args);
    RunResult r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generator's plain copy of an index file: UTF-8, one line per entry.
inline QStringList plainLines(const QString &siteDir, const QString &file) {
    QString text = QString::fromUtf8(readAll(siteDir + QStringLiteral("/plain/") + file));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A demo thumbnail sits inside its cell (two for a wide one) at the grid's
// offset, with the same margin on its right and below, and leaves the detail
// panel's full-size image (at x 228, the thumbnail at x 6) uncovered.
inline bool thumbnailFitsItsCells(const QSize &size) {
    using namespace orvanel::plates;
    const int cells = isWideThumbnail(size.width()) ? 2 : 1;
    const int detailRoom = 228 - 6;
    return size.width() > 0 && size.height() > 0 &&
           size.width() <= cells * kCellWidth - 2 * kThumbnailOffset &&
           size.height() <= kCellHeight - 2 * kThumbnailOffset && size.width() <= detailRoom;
}

} // namespace sitetest
