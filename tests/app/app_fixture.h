#pragma once
// A small content site for the main window's tests: the seven index files,
// scrambled and in Windows-1252 with CR LF line ends like a real server's,
// and the available-versions list.
#include "content/descrambler.h"
#include "content/text_lines.h"
#include "tests/support/test_server.h"

#include <QStringList>

namespace orvanel::testing {

inline const QString kFixturePassword = QStringLiteral("pw4test7");

inline QByteArray scrambledFile(const QStringList &lines) {
    const Descrambler descrambler;
    QString text;
    for (const QString &line : lines)
        text += descrambler.scramble(line) + QStringLiteral("\r\n");
    return encodeWindows1252(text);
}

// Two regions, three registers, six names; two communities; one class.
inline void fillFixtureSite(TestServer &server) {
    const QString dir = QStringLiteral("/integral/quorvel/");
    server.setFile(dir + "aN1.txt", scrambledFile({"R01Bretagne", "R02Normandie"}));
    server.setFile(dir + "aN2.txt",
                   scrambledFile({"R01A05Registre de Rennes", "R01A07Registre de Vannes",
                                  "R02B10Registre de Rouen"}));
    server.setFile(dir + "aN3.txt",
                   scrambledFile({"001A050000000001Le Bihan¤marchand", "001A050000000002Kerhervé¤",
                                  "001A070000000003Le Gall¤avocat au parlement",
                                  "001B100000000004Œillet¤drapier",
                                  "001B100000000005Lefèvre¤échevin", "001B100000000006Dumesnil¤"}));
    server.setFile(dir + "aO1.txt",
                   scrambledFile({"Rouen¤Drapiers¤Elbeuf", "Paris¤Merciers¤", "Rouen¤Bouchers¤"}));
    server.setFile(dir + "aO2.txt", scrambledFile({"1¤4", "3¤5"}));
    server.setFile(dir + "aL1.txt",
                   scrambledFile({"Noblesse¤Écuyers¤Or¤a¤b¤c", "Bourgeoisie¤Marchands¤Argent¤¤¤"}));
    server.setFile(dir + "aL2.txt", scrambledFile({"1¤1", "2¤4"}));
    server.requireAuth(QStringLiteral("/integral/"), QStringLiteral("zazoreve"), kFixturePassword);
    server.setFile(QStringLiteral("/logiciels/versions.txt"),
                   "autre/9.9.9.9\r\norvanel/3.5.0.0\r\norvanel/3.6.0.0\r\n");
}

inline const QStringList kIndexFileOrder = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                                            "aO2.txt", "aL1.txt", "aL2.txt"};

} // namespace orvanel::testing
