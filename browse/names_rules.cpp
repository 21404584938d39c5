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

// Which register codes a choice takes in: one register's code as written,
// or any of a region's codes with letter case ignored.
class RegisterCodes {
public:
    static RegisterCodes one(const QString &code) {
        RegisterCodes codes;
        codes.m_exact.insert(code);
        return codes;
    }
    static RegisterCodes anyOf(const QStringList &list) {
        RegisterCodes codes;
        codes.m_caseIgnored = true;
        for (const QString &c : list) {
            codes.m_exact.insert(c);
            codes.m_folded.insert(c.toCaseFolded());
        }
        return codes;
    }
    // A set of the codes as written answers most names without folding
    // case; the folded set settles the rest.
    bool contains(const QString &code) const {
        return m_exact.contains(code) || (m_caseIgnored && m_folded.contains(code.toCaseFolded()));
    }

private:
    QSet<QString> m_exact, m_folded;
    bool m_caseIgnored = false;
};

// Every name whose register the choice takes in, in index order.
template <class Take>
void forNamesIn(const TextList &tsN2, qsizetype n, const RegisterCodes &codes, Take take) {
    for (qsizetype i = 0; i < n; ++i) {
        if (codes.contains(tsN2[i]))
            take(i);
    }
}

QStringList namesIn(const TextList &tsN2, const TextList &tsN4, const RegisterCodes &codes) {
    QStringList names;
    forNamesIn(tsN2, qMin(tsN2.size(), tsN4.size()), codes,
               [&](qsizetype i) { names.append(tsN4[i]); });
    return names;
}

PlateRows platesIn(const IndexData &index, const RegisterCodes &codes) {
    const qsizetype n =
        std::min({index.tsN2.size(), index.tsN3.size(), index.tsN4.size(), index.tsN5.size()});
    PlateRows rows;
    forNamesIn(index.tsN2, n, codes,
               [&](qsizetype i) { rows.append(index.tsN3[i], index.tsN4[i], index.tsN5[i]); });
    return rows;
}

} // namespace

QStringList namesOfRegister(const TextList &tsN2, const TextList &tsN4,
                            const QString &registerCode) {
    return namesIn(tsN2, tsN4, RegisterCodes::one(registerCode));
}

QStringList namesOfRegisters(const TextList &tsN2, const TextList &tsN4, const QStringList &codes) {
    return namesIn(tsN2, tsN4, RegisterCodes::anyOf(codes));
}

PlateRows platesOfRegister(const IndexData &index, const QString &registerCode) {
    return platesIn(index, RegisterCodes::one(registerCode));
}

PlateRows platesOfRegisters(const IndexData &index, const QStringList &codes) {
    return platesIn(index, RegisterCodes::anyOf(codes));
}

} // namespace orvanel
