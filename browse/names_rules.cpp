#include "browse/names_rules.h"

#include "browse/page_codes.h"

#include <QSet>

#include <algorithm>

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

namespace {

// The one rule for a register's names: the register code as written.
template <class Take>
void forNamesOfRegister(const QStringList &tsN2, qsizetype n, const QString &registerCode,
                        Take take) {
    for (qsizetype i = 0; i < n; ++i) {
        if (tsN2[i] == registerCode)
            take(i);
    }
}

// Several registers' names: a code equal to one of them, letter case
// ignored. A set of the codes as written answers most entries without
// folding case; the folded set settles the rest.
template <class Take>
void forNamesOfRegisters(const QStringList &tsN2, qsizetype n, const QStringList &codes,
                         Take take) {
    QSet<QString> exact;
    QSet<QString> folded;
    for (const QString &c : codes) {
        exact.insert(c);
        folded.insert(c.toCaseFolded());
    }
    for (qsizetype i = 0; i < n; ++i) {
        const QString &code = tsN2[i];
        if (exact.contains(code) || folded.contains(code.toCaseFolded()))
            take(i);
    }
}

qsizetype plateListsSize(const IndexData &index) {
    return std::min({index.tsN2.size(), index.tsN3.size(), index.tsN4.size(), index.tsN5.size()});
}

} // namespace

QStringList namesOfRegister(const QStringList &tsN2, const QStringList &tsN4,
                            const QString &registerCode) {
    QStringList names;
    forNamesOfRegister(tsN2, qMin(tsN2.size(), tsN4.size()), registerCode,
                       [&](qsizetype i) { names.append(tsN4[i]); });
    return names;
}

QStringList namesOfRegisters(const QStringList &tsN2, const QStringList &tsN4,
                             const QStringList &codes) {
    QStringList names;
    forNamesOfRegisters(tsN2, qMin(tsN2.size(), tsN4.size()), codes,
                        [&](qsizetype i) { names.append(tsN4[i]); });
    return names;
}

PlateRows platesOfRegister(const IndexData &index, const QString &registerCode) {
    PlateRows rows;
    forNamesOfRegister(index.tsN2, plateListsSize(index), registerCode, [&](qsizetype i) {
        rows.append(index.tsN3[i], index.tsN4[i], index.tsN5[i]);
    });
    return rows;
}

PlateRows platesOfRegisters(const IndexData &index, const QStringList &codes) {
    PlateRows rows;
    forNamesOfRegisters(index.tsN2, plateListsSize(index), codes, [&](qsizetype i) {
        rows.append(index.tsN3[i], index.tsN4[i], index.tsN5[i]);
    });
    return rows;
}

} // namespace orvanel
