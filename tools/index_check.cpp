/*
 * Checks the loaded index data file by file and returns readable problem lines, either "FILE line
 * N: text" or "FILE: text". Report gathers the lines, and checkFileArrived decides whether a file
 * gets line checks at all. What earlier files yield (region codes, register codes, the name count,
 * entry counts) feeds the cross-checks of later ones, so the order aN1, aN2, aN3, then the entry
 * and link pairs, matters. An unusable file leaves its set empty or its count at -1, and
 * comparisons against it are then skipped.
 */
#include "tools/index_check.h"

#include "index/index_fields.h"

#include <QSet>

#include <limits>

namespace orvanel {
namespace {

// The upper bound handed to parseDecimal, a tenth of the largest qsizetype.
constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max() / 10;

class Report {
public:
    void add(const QString &file, qsizetype line, const QString &what) {
        m_lines.append(QStringLiteral("%1 line %2: %3").arg(file).arg(line + 1).arg(what));
    }
    void addFile(const QString &file, const QString &what) {
        m_lines.append(file + QStringLiteral(": ") + what);
    }
    // The lines are moved out, which leaves the report empty.
    QStringList take() { return std::move(m_lines); }

private:
    QStringList m_lines;
};

// False when the file has no index lines to look at. A first line starting
// with "<" is a server page: the character is outside the substitution, so it
// reads the same scrambled or not. Its lines are not worth a problem each.
bool checkFileArrived(Report &r, const QString &file, qsizetype lines, const QString &first) {
    if (lines == 0) {
        r.addFile(file, QStringLiteral("no lines (the file did not arrive or is empty)"));
        return false;
    }
    if (first.startsWith(u'<')) {
        r.addFile(file, QStringLiteral("looks like an HTML page, not an index file"));
        return false;
    }
    return true;
}

// Long text is cut to 40 characters plus "...". A 50-character line shows its first 40 characters,
// then "...".
QString quoted(QStringView s) {
    constexpr qsizetype kShown = 40;
    const QString shown =
        s.size() > kShown ? s.first(kShown).toString() + QStringLiteral("...") : s.toString();
    return u'"' + shown + u'"';
}

// A record of N fields needs N-1 separators. With fields = 3, a line with 1 separator reads "1 ...
// where 2 are needed for 3 fields (fields shift to the right)". A line with 3 separators reads
// "...the last field holds "¤"".
void checkSeparators(Report &r, const QString &file, const TextList &lines, int fields) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype found = lines[i].count(QChar(kFieldSeparator));
        if (found != fields - 1)
            r.add(file, i,
                  QStringLiteral("%1 \"¤\" where %2 are needed for %3 fields (%4)")
                      .arg(found)
                      .arg(fields - 1)
                      .arg(fields)
                      .arg(found < fields - 1 ? QStringLiteral("fields shift to the right")
                                              : QStringLiteral("the last field holds \"¤\"")));
    }
}

// The record key of a line (its fields joined by "¤") finds the first line
// equal to it ignoring case; a later equal line is never reached.
void checkRepeatedRecords(Report &r, const QString &file, const TextList &lines, int fields) {
    QHash<QString, qsizetype> first;
    first.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].count(QChar(kFieldSeparator)) != fields - 1)
            continue; // already reported
        // The key is the whole line, case-folded, so "ABC¤x¤y" and "abc¤X¤Y" collide. The later
        // line is reported against the first one's 1-based number.
        const QString key = lines[i].toCaseFolded();
        const auto it = first.constFind(key);
        if (it == first.constEnd())
            first.insert(key, i);
        else
            r.add(file, i,
                  QStringLiteral("same record as line %1 (ignoring case): its links are never "
                                 "reached")
                      .arg(*it + 1));
    }
}

// targetLines or nameEntries -1: that file is unusable, numbers are not
// compared with it.
void checkLinks(Report &r, const QString &file, const TextList &lines, const QString &target,
                qsizetype targetLines, qsizetype nameEntries) {
    // previous holds the largest field 1 seen so far, not the last line's value. After 5, 3, 4,
    // both 3 and 4 are reported as below 5.
    qsizetype previous = 0;
    QStringView fields[2];
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype separators = line.count(QChar(kFieldSeparator));
        // A link line must have exactly two fields.
        if (separators != 1) {
            r.add(file, i,
                  QStringLiteral("%1 \"¤\" where 1 is needed (%2)")
                      .arg(separators)
                      .arg(quoted(line)));
            continue;
        }
        splitFields(line, fields, 2);
        const auto first = parseDecimal(fields[0], kNoLimit);
        const auto second = parseDecimal(fields[1], kNoLimit);
        // Field 1 is a 1-based line of the entries file and is range-checked only when that file's
        // count is known (not -1).
        if (!first)
            r.add(file, i,
                  QStringLiteral("field 1 %1 is not a decimal number").arg(quoted(fields[0])));
        else if (targetLines >= 0 && (*first < 1 || *first > targetLines))
            r.add(file, i,
                  QStringLiteral("field 1 (%1) is not a line of %2 (1 to %3)")
                      .arg(*first)
                      .arg(target)
                      .arg(targetLines));
        // Only parsed values are checked here: "01" and "007" are reported, a lone "0" is not.
        if (first && fields[0].size() > 1 && fields[0].startsWith(u'0'))
            r.add(file, i,
                  QStringLiteral("field 1 %1 has leading zeros (the first plates take "
                                 "only the text \"1\")")
                      .arg(quoted(fields[0])));
        if (!second)
            r.add(file, i,
                  QStringLiteral("field 2 %1 is not a decimal number").arg(quoted(fields[1])));
        else if (nameEntries >= 0 && (*second < 1 || *second > nameEntries))
            r.add(file, i,
                  QStringLiteral("field 2 (%1) is not a name entry of aN3.txt (1 to %2)")
                      .arg(*second)
                      .arg(nameEntries));
        // An unparsable field 1 leaves previous unchanged, so ordering resumes from the last valid
        // value.
        if (first) {
            if (*first < previous)
                r.add(file, i,
                      QStringLiteral("field 1 (%1) is below the previous link's (%2): "
                                     "the links are not in ascending order")
                          .arg(*first)
                          .arg(previous));
            previous = qMax(previous, *first);
        }
    }
}

} // namespace

QStringList findProblems(const IndexData &d) {
    Report r;

    // aN1.txt: region code and name.
    QSet<QString> regions; // empty when aN1.txt is unusable: nothing is compared with it
    if (checkFileArrived(r, "aN1.txt", d.tsRN1.size(), d.tsRN1.value(0))) {
        for (qsizetype i = 0; i < d.tsRN1.size(); ++i) {
            // A line too short for a region code, or one with no name at the same index, is
            // reported but still entered in the set.
            if (d.tsRN1[i].size() < 3 || d.regionNames.value(i).isEmpty())
                r.add("aN1.txt", i, QStringLiteral("shorter than a region code and a name"));
            regions.insert(d.tsRN1[i]);
        }
    }

    // aN2.txt: the plate grid reads characters 2-3 of a register code as its line number.
    QSet<QString> registers;
    if (checkFileArrived(r, "aN2.txt", d.ChargeN02.size(),
                         d.ChargeN02.isEmpty() ? QString() : d.ChargeN02[0].reg)) {
        for (qsizetype i = 0; i < d.ChargeN02.size(); ++i) {
            const eNrrn &reg = d.ChargeN02[i];
            // The code goes into the set before the length check, so aN3.txt can still match a
            // short register code.
            registers.insert(reg.gis);
            if (reg.gis.size() < 3) {
                r.add("aN2.txt", i, QStringLiteral("shorter than a region and a register code"));
                continue;
            }
            // The line number is padded to two digits: index 0 expects "01", index 8 expects "09".
            // The width does not truncate, so index 99 expects "100", which never equals two
            // characters.
            const QString expected = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
            if (reg.gis.mid(1, 2) != expected)
                r.add(
                    "aN2.txt", i,
                    QStringLiteral("register code %1: characters 2-3 should be its line number %2")
                        .arg(quoted(reg.gis), expected));
            if (!regions.isEmpty() && !regions.contains(reg.reg))
                r.add("aN2.txt", i,
                      QStringLiteral("region code %1 is not in aN1.txt").arg(quoted(reg.reg)));
        }
    }

    // aN3.txt: register code, plate code, name.
    qsizetype names = -1;
    // An HTML file leaves names at -1, so link field 2 is not range-checked. An empty file sets 0,
    // which puts every field 2 out of range "1 to 0".
    if (checkFileArrived(r, "aN3.txt", d.tsN1.size(), d.tsN1.value(0))) {
        names = d.tsN1.size();
        // tsN2, tsN3 and tsN4 are indexed up to tsN1's count, so each must be at least as long as
        // tsN1.
        for (qsizetype i = 0; i < names; ++i) {
            if (d.tsN3[i].size() < 13) {
                r.add("aN3.txt", i, QStringLiteral("shorter than the 16-character head"));
                continue;
            }
            if (!registers.isEmpty() && !registers.contains(d.tsN2[i]))
                r.add("aN3.txt", i,
                      QStringLiteral("register code %1 is not in aN2.txt").arg(quoted(d.tsN2[i])));
            if (d.tsN4[i].isEmpty())
                r.add("aN3.txt", i,
                      QStringLiteral("empty name (no \"¤\", or \"¤\" right after the "
                                     "16-character head)"));
        }
    } else if (d.tsN1.isEmpty()) {
        names = 0;
    }

    // Legal persons, then classes: entries, then their links.
    struct Pair {
        const char *entriesFile;
        const TextList &entries;
        int fields;
        const char *linksFile;
        const TextList &links;
    };
    // aO1.txt records have 3 fields and aL1.txt records have 6. Each links file points to lines of
    // its entries file and to aN3.txt names.
    const Pair pairs[] = {{"aO1.txt", d.TabO01, 3, "aO2.txt", d.TabO02},
                          {"aL1.txt", d.TabL01, 6, "aL2.txt", d.TabL02}};
    for (const Pair &p : pairs) {
        qsizetype entries = -1;
        if (checkFileArrived(r, p.entriesFile, p.entries.size(), p.entries.value(0))) {
            entries = p.entries.size();
            checkSeparators(r, p.entriesFile, p.entries, p.fields);
            checkRepeatedRecords(r, p.entriesFile, p.entries, p.fields);
        } else if (p.entries.isEmpty()) {
            entries = 0;
        }
        // Links are checked even when their entries file is unusable. entries is then -1, and
        // field 1 is not range-checked.
        if (checkFileArrived(r, p.linksFile, p.links.size(), p.links.value(0)))
            checkLinks(r, p.linksFile, p.links, p.entriesFile, entries, names);
    }

    return r.take();
}

} // namespace orvanel
