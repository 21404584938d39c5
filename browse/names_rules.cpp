/*
 * Builds the page paths and the names and plate lists of the names cascade from the loaded index.
 * The directory and URL helpers turn a region entry, a register code or a page number into the
 * path of a register page. The list builders walk the index's parallel lists: tsN2 holds each name
 * entry's register code, and tsN3, tsN4 and tsN5 hold its plate code, name and complement. A
 * RegisterCodes matcher decides which codes a choice takes in, and forNamesIn applies it entry by
 * entry, so names lists, plate lists and nameChoiceOf's count of a name's place all use the same
 * test.
 */
#include "browse/names_rules.h"

#include "browse/page_codes.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace orvanel {

QString allNamesDirectory() {
    return QStringLiteral("noms3/00/");
}

QString regionDirectory(int regionEntry) {
    // Region entry 3 gives "regions3/03/": the entry is padded to two digits, and an entry of 100
    // or more keeps only its last two.
    return QStringLiteral("regions3/") + ANEX_NomFil(regionEntry, 2) + u'/';
}

QString registerDirectory(const QString &registerCode) {
    // Takes the second and third characters of the code, so a code "X12" gives "registres3/12/"; a
    // code shorter than three characters gives a shorter directory name.
    return QStringLiteral("registres3/") + registerCode.mid(1, 2) + u'/';
}

QString namesPageUrl(const QString &contentBase, const QString &kodQVL, int decompQV) {
    // With kodQVL "noms3/00/" and page 2 this gives contentBase +
    // "integral/quorvel/noms3/00/00002.html".
    return contentBase + QStringLiteral("integral/quorvel/") + kodQVL + ANEX_NomFil(decompQV, 5) +
           QStringLiteral(".html");
}

int pageOfNameIndex(int index) {
    // Integer division truncates toward zero, so indexes 0 to 29 give page 1 and 30 gives page 2,
    // while -1 gives 0 + 1 = 1.
    return index / kNamesPerPage + 1;
}

bool nextPageEnabled(int decompQV, int nameCount) {
    // Widened to 64 bits so that a large page number cannot overflow the product. Page 1 with 60
    // names gives 59 < 60, so the button is enabled; with 59 names it is disabled.
    return !(qint64(decompQV) * kNamesPerPage + kNamesPerPage - 1 >= nameCount);
}

void registersOfRegion(const zNrrn &registers, const QString *regionCode, QStringList &labels,
                       QStringList &codes) {
    // Appends without clearing, so a caller can seed labels with a leading all-registers entry and
    // keep label j matched to code j-1; the region code is compared exactly.
    for (const eNrrn &r : registers) {
        if (regionCode && r.reg != *regionCode)
            continue;
        labels.append(r.ngi);
        codes.append(r.gis);
    }
}

namespace {

// Which register codes a choice takes in: one register's code as written,
// or any of a region's codes with letter case ignored. Asked once a name
// entry, it looks codes up without making a string of them.
class RegisterCodes {
public:
    // A single code always takes the linear path of contains, compared as written.
    static RegisterCodes one(const QString &code) {
        RegisterCodes codes;
        codes.m_texts = {code};
        codes.m_exact.insert(codes.m_texts.first());
        return codes;
    }
    static RegisterCodes anyOf(const QStringList &list) {
        RegisterCodes codes;
        codes.m_caseIgnored = true;
        codes.m_texts = list;
        for (const QString &c : std::as_const(codes.m_texts)) {
            codes.m_exact.insert(c);
            codes.m_foldedTexts.append(c.toCaseFolded());
        }
        // The folded set is filled once the folded list is complete, each view taken from its
        // element in that list.
        for (const QString &c : std::as_const(codes.m_foldedTexts))
            codes.m_folded.insert(c);
        return codes;
    }
    // A few codes (a region's) are compared one by one; more, through a set
    // of the codes as written, which answers most names without folding
    // case, and the folded set for the rest.
    bool contains(QStringView code) const {
        if (m_texts.size() <= kFewCodes) {
            const Qt::CaseSensitivity cs = m_caseIgnored ? Qt::CaseInsensitive : Qt::CaseSensitive;
            for (const QString &c : m_texts)
                if (code.compare(c, cs) == 0)
                    return true;
            return false;
        }
        // Beyond kFewCodes only anyOf lists arrive here, so the set of codes as written answers
        // first and folding runs only on a miss.
        if (m_exact.contains(code))
            return true;
        if (!m_caseIgnored)
            return false;
        // Folds into a buffer that holds 16 QChars inline and uses the heap only for longer codes,
        // so the lookup builds no QString.
        QVarLengthArray<QChar, 16> folded(code.size());
        for (qsizetype i = 0; i < code.size(); ++i) {
            // A surrogate cannot be folded one QChar at a time, so such a code is folded whole as
            // a QString.
            if (code[i].isSurrogate())
                return m_folded.contains(code.toString().toCaseFolded());
            folded[i] = code[i].toCaseFolded();
        }
        return m_folded.contains(QStringView(folded.constData(), folded.size()));
    }

private:
    static constexpr qsizetype kFewCodes = 8;
    // The sets view the strings of the lists, which the copies share.
    QStringList m_texts, m_foldedTexts;
    QSet<QStringView> m_exact, m_folded;
    bool m_caseIgnored = false;
};

// Every name whose register the choice takes in, in index order.
template <class Take>
void forNamesIn(const TextList &tsN2, qsizetype n, const RegisterCodes &codes, Take take) {
    // i runs in index order, so callers receive matches in that order; n bounds the scan to the
    // lists the caller reads.
    for (qsizetype i = 0; i < n; ++i) {
        if (codes.contains(tsN2.view(i)))
            take(i);
    }
}

QStringList namesIn(const TextList &tsN2, const TextList &tsN4, const RegisterCodes &codes) {
    QStringList names;
    // The shorter of the two lists bounds the scan, so tsN4[i] stays in range.
    forNamesIn(tsN2, qMin(tsN2.size(), tsN4.size()), codes,
               [&](qsizetype i) { names.append(tsN4[i]); });
    return names;
}

PlateRows platesIn(const IndexData &index, const RegisterCodes &codes) {
    // The shortest of the four lists bounds the scan, which keeps the three appended columns
    // parallel.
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

NameChoice nameChoiceOf(const IndexData &index, qsizetype entry) {
    NameChoice choice;
    const TextList &tsN2 = index.tsN2;
    // An entry outside the lists keeps the defaults: region 0, no register choice, name -1.
    if (entry < 0 || entry >= qMin(tsN2.size(), index.tsN4.size()))
        return choice;
    const QString code = tsN2[entry];
    const auto registerWith = [&](Qt::CaseSensitivity cs) {
        return std::find_if(index.ChargeN02.cbegin(), index.ChargeN02.cend(),
                            [&](const eNrrn &r) { return r.gis.compare(code, cs) == 0; });
    };
    // An exact match is preferred; a case-ignored match is taken only when there is none, and it
    // widens the choice to the whole region.
    auto reg = registerWith(Qt::CaseSensitive);
    const bool exact = reg != index.ChargeN02.cend();
    if (!exact)
        reg = registerWith(Qt::CaseInsensitive);
    const qsizetype region =
        reg != index.ChargeN02.cend() ? index.tsRN1.indexOf(reg->reg) : qsizetype(-1);
    // This covers no matching register, or a register whose region is not in tsRN1. The
    // every-region list shows all names in index order, so the place is the entry itself.
    if (region < 0) {
        choice.name = int(entry); // every name, in index order
        return choice;
    }
    QStringList labels, codes;
    const QString regionCode = index.tsRN1[region];
    registersOfRegion(index.ChargeN02, &regionCode, labels, codes);
    // Entry 0 of the region list and of the register list is its "all" entry, hence the +1 on both
    // positions.
    choice.region = int(region) + 1;
    // The register found exactly has this region's code, so it is in codes and indexOf finds it.
    choice.registerEntry = exact ? int(codes.indexOf(code)) + 1 : 0;
    const RegisterCodes taken = exact ? RegisterCodes::one(code) : RegisterCodes::anyOf(codes);
    int place = 0;
    // Counts the earlier entries that the same test keeps. With codes A, B, A, A at entries 0 to 3
    // and entry 3 matched exactly, entries 0 and 2 match, so the name is at place 2 of the
    // register's list.
    forNamesIn(tsN2, entry, taken, [&place](qsizetype) { ++place; });
    choice.name = place;
    return choice;
}

} // namespace orvanel
