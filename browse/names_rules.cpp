#include "browse/names_rules.h"

#include "browse/page_codes.h"

#include <QSet>

namespace orvanel {

QString allNamesDirectory() {
    return QStringLiteral("noms3/00/");
}

QString regionDirectory(int regionEntry) {
    return QStringLiteral("regions3/") + ANEX_NomFil(regionEntry, 2) + u'/';
}

QString registerDirectory(const QString &registerCode) {
    return QStringLiteral("registres3/") + registerCode.mid(1, 2) + u'/';
}

QString namesPageUrl(const QString &contentBase, const QString &kodQVL, int decompQV) {
    return contentBase + QStringLiteral("integral/quorvel/") + kodQVL + ANEX_NomFil(decompQV, 5) +
           QStringLiteral(".html");
}

int pageOfNameIndex(int index) {
    return index / kNamesPerPage + 1;
}

bool nextPageEnabled(int decompQV, int nameCount) {
    return !(qint64(decompQV) * kNamesPerPage + kNamesPerPage - 1 >= nameCount);
}

void registersOfRegion(const zNrrn &registers, const QString *regionCode, QStringList &labels,
                       QStringList &codes) {
    for (const eNrrn &r : registers) {
        if (regionCode && r.reg != *regionCode)
            continue;
        labels.append(r.ngi);
        codes.append(r.gis);
    }
}

QStringList namesOfRegister(const QStringList &tsN2, const QStringList &tsN4,
                            const QString &registerCode) {
    QStringList names;
    const qsizetype n = qMin(tsN2.size(), tsN4.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (tsN2[i] == registerCode)
            names.append(tsN4[i]);
    }
    return names;
}

QStringList namesOfRegisters(const QStringList &tsN2, const QStringList &tsN4,
                             const QStringList &codes) {
    // A set of the codes as written answers most entries without folding case;
    // the folded set settles the rest.
    QSet<QString> exact;
    QSet<QString> folded;
    for (const QString &c : codes) {
        exact.insert(c);
        folded.insert(c.toCaseFolded());
    }
    QStringList names;
    const qsizetype n = qMin(tsN2.size(), tsN4.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString &code = tsN2[i];
        if (exact.contains(code) || folded.contains(code.toCaseFolded()))
            names.append(tsN4[i]);
    }
    return names;
}

} // namespace orvanel
