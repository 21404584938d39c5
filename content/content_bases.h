#pragma once
#include <QString>

namespace orvanel {

// The one account of the content server.
inline constexpr char kContentAccount[] = "zazoreve";

// The two roots every URL of the program starts from.
struct ContentBases {
    QString content; // "http://zazoreve:PASSWORD@HOST/": index files, pages, plates
    QString site;    // "http://HOST/": versions list, dictionary, armorial

    // hostPort may name its scheme: "https://HOST[:PORT]" for a server that
    // speaks TLS (and then HTTP/2 where it offers it); plain HTTP otherwise.
    static ContentBases forHost(const QString &hostPort, const QString &password);
    // The values compiled into this build.
    static ContentBases deployment();
};

} // namespace orvanel
