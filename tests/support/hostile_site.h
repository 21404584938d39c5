#pragma once
// Content servers that misbehave in every way met on a bad network, for the
// start-up tests and benchmark: each serves the versions list and the seven
// index files badly, or not at all.
#include "tests/support/test_server.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvanel::testing {

inline const QStringList kHostileCases = {
    "silent",      "halfThenStall", "drip",       "endless",    "html",
    "randomBytes", "closedAtOnce",  "portClosed", "emptyLines", "longLine"};

// Files that pass the index's line bounds from the first megabytes, sent whole.
inline const QStringList kPastLineBoundCases = {"emptyLines", "longLine"};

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
