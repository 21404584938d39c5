#pragma once
// Content servers that misbehave in every way met on a bad network, for the
// start-up tests and benchmark: each serves the versions list and the seven
// index files badly, or not at all.
#include "content/fetch.h"
#include "index/index_loader.h"
#include "tests/support/test_server.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cstring>
#include <memory>

namespace orvanel::testing {

inline const QStringList kHostileCases = {"silent",
                                          "halfThenStall",
                                          "drip",
                                          "endless",
                                          "html",
                                          "randomBytes",
                                          "closedAtOnce",
                                          "portClosed",
                                          "emptyLines",
                                          "longLine",
                                          "emptyLinesAtBound",
                                          "fullFiles",
                                          "namesFillTheBudget"};

// Files that pass the index's line bounds from the first megabytes, sent whole.
inline const QStringList kPastLineBoundCases = {"emptyLines", "longLine"};
// Files just inside their own bounds (lines, bytes): made as they are sent.
// emptyLinesAtBound: as many empty lines as a file may hold, in every file;
// fullFiles: every file as long in lines and bytes as it may be, each line in
// the shape of its file's lines (distinct values in no order, links to name
// entries); namesFillTheBudget: a names file of what the load's memory
// budget lets in, the largest index the program keeps.
inline const QStringList kAtBoundsCases = {"emptyLinesAtBound", "fullFiles", "namesFillTheBudget"};

// A line of the file at path, of width bytes (line end included), number n.
inline void fillIndexLine(const QString &path, qint64 n, int width, char *out) {
    // Distinct values in no order: sorting them is the most work.
    const quint64 spread = (quint64(n) * 0x9E3779B97F4A7C15ull) >> 40;
    QByteArray line;
    if (path.endsWith("aN3.txt"))
        line = "R01A01" + QByteArray::number(n).rightJustified(10, '0') + "Nom" +
               QByteArray::number(spread % 1000) + "\xA4m";
    else if (path.endsWith("aO2.txt") || path.endsWith("aL2.txt"))
        line = "1\xA4" + QByteArray::number(n % 100000 + 1).rightJustified(width - 4, '0');
    else
        line = "Valeur " + QByteArray::number(spread) + "\xA4Rubrique " + QByteArray::number(n) +
               "\xA4Ville\xA4" + "A\xA4" + "B\xA4";
    line = line.leftJustified(width - 2, 'x', true) + "\r\n";
    std::memcpy(out, line.constData(), size_t(width));
}

inline void setAtBounds(TestServer &server, const QString &name, const QString &path) {
    const qint64 lines = kIndexTextBounds.maxLines;
    if (name == "emptyLinesAtBound") {
        server.setGeneratedFile(path, lines, 2,
                                [](qint64, char *out) { std::memcpy(out, "\r\n", 2); });
    } else if (name == "fullFiles") {
        const int width = int(kTextBodyLimit / lines);
        server.setGeneratedFile(path, lines, width, [path, width](qint64 n, char *out) {
            fillIndexLine(path, n, width, out);
        });
    } else if (path.endsWith("aN3.txt")) {
        // As many lines of 27 characters as the whole budget takes: 2 bytes
        // a character and what the names file's lines cost besides.
        const int width = 27 + 2;
        const qint64 cost = 2 * 27 + LoadBudget::lineCost("aN3.txt");
        server.setGeneratedFile(
            path, qMin(lines, LoadBudget::kTotal / cost), width,
            [path, width](qint64 n, char *out) { fillIndexLine(path, n, width, out); });
    } else {
        server.setFile(path, QByteArray()); // the other files empty
    }
}

// Keeps whatever listens (or not) for one case, and where it is.
struct HostileSite {
    std::unique_ptr<TestServer> server;
    std::unique_ptr<ClosingServer> closing;
    QString hostPort;
};

inline HostileSite makeHostileSite(const QString &name) {
    HostileSite site;
    const QStringList paths = {"/logiciels/versions.txt",   "/integral/quorvel/aN1.txt",
                               "/integral/quorvel/aN2.txt", "/integral/quorvel/aN3.txt",
                               "/integral/quorvel/aO1.txt", "/integral/quorvel/aO2.txt",
                               "/integral/quorvel/aL1.txt", "/integral/quorvel/aL2.txt"};
    if (name == "closedAtOnce") {
        site.closing = std::make_unique<ClosingServer>();
        site.hostPort = site.closing->hostPort();
        return site;
    }
    if (name == "portClosed") {
        TestServer gone;
        site.hostPort = gone.hostPort();
        return site; // nothing listens there any more
    }
    site.server = std::make_unique<TestServer>();
    site.hostPort = site.server->hostPort();
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += "001A05000000" + QByteArray::number(10000 + i) + "Nom\xA4" + "m\xE9tier\r\n";
    // One body shared by every path: 2 million empty lines (4 MB), or one line of 40 MB.
    QByteArray pastBound;
    if (name == "emptyLines")
        pastBound = QByteArray(2'000'000, '\n').replace("\n", "\r\n");
    else if (name == "longLine")
        pastBound = QByteArray(40 << 20, '1') + "\r\n";
    for (const QString &path : paths) {
        if (name == "silent")
            site.server->setFile(path, lines, 200, "text/plain", TestServer::Fault::Silent);
        else if (name == "halfThenStall")
            site.server->setFile(path, lines, 200, "text/plain", TestServer::Fault::Stall);
        else if (name == "drip")
            site.server->setFile(path, lines, 200, "text/plain", TestServer::Fault::Drip);
        else if (name == "endless")
            site.server->setFile(path, lines, 200, "text/plain", TestServer::Fault::Endless);
        else if (name == "html")
            site.server->setFile(path,
                                 "<!DOCTYPE html>\r\n<html><head><title>Maintenance</title></head>"
                                 "\r\n<body><p>Service indisponible</p></body></html>\r\n",
                                 200, "text/html");
        else if (kPastLineBoundCases.contains(name))
            site.server->setFile(path, pastBound);
        else if (kAtBoundsCases.contains(name))
            setAtBounds(*site.server, name, path);
        else if (name == "randomBytes") {
            QByteArray noise(1 << 20, Qt::Uninitialized);
            QRandomGenerator random(quint32(qHash(path)));
            for (char &c : noise)
                c = char(random.bounded(256));
            site.server->setFile(path, noise);
        }
    }
    return site;
}

} // namespace orvanel::testing
