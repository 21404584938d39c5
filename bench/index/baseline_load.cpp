/*
 * Rebuilds the index lists from the seven fetched files with a string for every entry, so the
 * benchmark can time that against AjoutBases in the same run and check that both give the same
 * lists. fetchLines turns a file into descrambled lines in one of two ways: it copies each line
 * and decodes the copies, or it reads one shared text and decodes it in place. While a file is
 * parsed, a FieldMaker turns each field into a deduplicated copy or a part sharing the line.
 * baselineLoad reads the files in a fixed order, because aN3's name entries must already be in
 * data when links looks up plates for aO2 and aL2.
 */
#include "bench/index/baseline_load.h"

#include "content/descrambler.h"
#include "content/text_lines.h"
#include "index/index_fields.h"

#include <QHash>

namespace orvanel::bench {
namespace {

// Field values repeat a great deal in the index files (register codes, names,
// professions, classes). Handing out one implicitly shared copy per distinct
// text kept the first load from allocating, and touching, memory for every
// field of every line.
class RepeatSharer {
public:
    // The previous value again when s equals it; suits columns whose lines
    // come grouped (register codes, plate codes, link targets).
    const QString &share(QStringView s) {
        // Only the last value is kept, so a value that comes back after a different one is copied
        // again. For "A01", "A01", "B02", "A01" there are three copies, and the two first lines
        // share the first one.
        if (s != m_last)
            m_last = s.toString();
        return m_last;
    }

private:
    // Starts null, so a first empty field compares equal to it and is returned without a copy.
    QString m_last;
};

// One copy per distinct text across a whole column, whatever the order of its lines, at the cost
// of one hash lookup for each field.
class StringPool {
public:
    // The reference holds until the next call. A field that is the whole
    // line shares the line instead of copying it.
    const QString &intern(QStringView s, const QString &line) {
        // The lookup is done by view, so a value already pooled costs no new string.
        auto it = m_pool.constFind(s);
        if (it != m_pool.constEnd())
            return *it;
        // The test is by pointer and size, so only a part that spans the whole line itself shares
        // it; an equal text found anywhere else is copied.
        const QString value =
            s.size() == line.size() && s.data() == line.constData() ? line : s.toString();
        // The key views the value's own characters, which never move.
        return *m_pool.insert(QStringView(value), value);
    }

private:
    // The pool lives as long as its FieldMaker, which is one parse of one file, so values never
    // repeat across files.
    QHash<QStringView, QString> m_pool;
};

// How a load of either form makes the string of a field: a pooled copy, or
// a part of the line's buffer. Column k of a file has its own pool.
class FieldMaker {
public:
    explicit FieldMaker(FieldStrings how) : m_how(how) {}

    // Returned by value, so callers keep no reference into the pool. k must be below 6.
    QString field(int k, QStringView part, const QString &line) {
        if (m_how == FieldStrings::SharedText)
            return sharedPart(line, part);
        return m_pools[k].intern(part, line);
    }
    // Columns whose lines come grouped.
    QString repeated(int k, QStringView part, const QString &line) {
        if (m_how == FieldStrings::SharedText)
            return sharedPart(line, part);
        // k must be below 3: nameEntries uses columns 0 to 2, and links uses column 0.
        return m_repeats[k].share(part);
    }

private:
    FieldStrings m_how;
    // Six pools for the widest split, aL1's six class columns. Three sharers for aN3's three
    // grouped columns.
    StringPool m_pools[6];
    RepeatSharer m_repeats[3];
};

// One heap string per line, decoded straight from the bytes.
QStringList copiedLines(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QStringList lines;
    // For LF or CRLF text this is at least the number of lines. CR-only text grows past it.
    lines.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    qsizetype i = 0;
    // The scan stops at the first NUL byte, and anything after it is dropped. A CR, an LF or a
    // CRLF each end one line.
    for (; i < n && u[i] != 0; ++i) {
        if (u[i] != '\r' && u[i] != '\n')
            continue;
        // For "ab\r\ncd" the line "ab" is taken at i = 2, i then skips the LF to 3, and start
        // becomes 4.
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
        if (u[i] == '\r' && i + 1 < n && u[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no terminator, such as "cd" above. A trailing terminator adds no
    // empty line, and empty input gives an empty list.
    if (start < i)
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
    return lines;
}

// In both forms the lines come back descrambled. A failed bounded read, or any exception from the
// fetch or the decoding, gives an empty list, so that file then loads as no lines.
QStringList fetchLines(const QString &file, const IndexFetcher &fetch, FieldStrings how) {
    const Descrambler d;
    try {
        if (how == FieldStrings::SharedText) {
            const auto lines =
                readTextList(fetch(file), kIndexTextBounds,
                             [&d](QChar *line, qsizetype size) { d.decodeInPlace(line, size); });
            return lines ? lines->toStringList() : QStringList();
        }
        QStringList lines = copiedLines(fetch(file));
        // The OwnCopies form decodes the lines once they are split, as the old load did.
        d.ANEX_Decoder(lines);
        return lines;
    } catch (...) {
        return {};
    }
}

// Splits each line into two fields. The first goes through the grouped sharer. Lines whose first
// field is "1" name a name entry by its 1-based number, and that entry's plate code, name and
// complement are appended to plates.
void links(const QStringList &lines, const StringLists &names, FieldStrings how, QStringList &first,
           QStringList &second, StringLists::Plates &plates) {
    first.reserve(lines.size());
    second.reserve(lines.size());
    // The bound passed to parseDecimal is the shortest of the three name lists.
    const qsizetype entries = qMin(names.tsN3.size(), qMin(names.tsN4.size(), names.tsN5.size()));
    FieldMaker fields(how);
    QStringView parts[2];
    for (const QString &line : lines) {
        splitFields(line, parts, 2);
        first.append(fields.repeated(0, parts[0], line));
        // In OwnCopies form the second field is copied, unless it is the whole line (no
        // separator), in which case it shares the line. SharedText always shares.
        second.append(how == FieldStrings::OwnCopies && parts[1].size() != line.size()
                          ? parts[1].toString()
                          : sharedPart(line, parts[1]));
        if (parts[0] != u"1")
            continue;
        const auto number = parseDecimal(parts[1], entries);
        // Number 0 would index -1, so it is skipped. A number the parse rejects adds no plate, so
        // there can be fewer plates than "1" lines.
        if (number && *number >= 1) {
            plates.imag.append(names.tsN3[*number - 1]);
            plates.noms.append(names.tsN4[*number - 1]);
            plates.hint.append(names.tsN5[*number - 1]);
        }
    }
}

// Fixed columns: 0–2 into tsN1, 3–5 into tsN2, 3–15 into tsN3 (overlapping tsN2), the name from 16
// up to the separator, and the complement after it. With the separator at 25, the name is chars
// 16–24 and the complement starts at 26.
void nameEntries(const QStringList &lines, FieldStrings how, StringLists &data) {
    for (QStringList *list : {&data.tsN1, &data.tsN2, &data.tsN3, &data.tsN4, &data.tsN5})
        list->reserve(lines.size());
    FieldMaker fields(how);
    for (const QString &line : lines) {
        const QStringView v(line);
        data.tsN1.append(fields.repeated(0, v.left(3), line));
        data.tsN2.append(fields.repeated(1, v.mid(3, 3), line));
        data.tsN3.append(fields.repeated(2, v.mid(3, 13), line));
        const qsizetype sep = v.indexOf(QChar(kFieldSeparator));
        // A separator at 16 or earlier, or none at all, gives an empty name. With no separator,
        // the complement is the whole line.
        data.tsN4.append(sep > 16 ? fields.field(0, v.sliced(16, sep - 16), line) : QString());
        data.tsN5.append(sep >= 0 ? fields.field(1, v.sliced(sep + 1), line) : line);
    }
    // Every name entry is also a plate, so the plate lists are the three name columns themselves.
    data.tsXN = {data.tsN3, data.tsN4, data.tsN5};
}

// Field by field; then the result lists, one insertion at a time.
template <int N>
void columns(const QStringList &lines, FieldStrings how, QStringList *const (&out)[N]) {
    // Field k of each line goes through pool k into out[k], so N must not exceed the six pools.
    FieldMaker fields(how);
    QStringView parts[N];
    for (QStringList *column : out)
        column->reserve(lines.size());
    for (const QString &line : lines) {
        splitFields(line, parts, N);
        for (int k = 0; k < N; ++k)
            out[k]->append(fields.field(k, parts[k], line));
    }
}

// Compares a load's plate rows with these plate lists, list by list.
bool same(const PlateRows &a, const StringLists::Plates &b) {
    return a.imag == b.imag && a.noms == b.noms && a.hint == b.hint;
}

} // namespace

// Resetting first keeps a reused StringLists from adding to the previous run's lists.
void baselineLoad(StringLists &data, const IndexFetcher &fetch, FieldStrings how) {
    data = StringLists();
    QStringList lines = fetchLines("aN1.txt", fetch, how);
    for (const QString &line : lines) {
        // aN1: the first three characters are the region code and the rest is the name. In both
        // forms these are parts sharing the line.
        data.tsRN1.append(sharedPart(line, QStringView(line).left(3)));
        data.regionNames.append(sharedPart(line, QStringView(line).mid(3)));
    }
    lines = fetchLines("aN2.txt", fetch, how);
    // aN2: a three-character register, three more characters, then the rest.
    for (const QString &line : lines)
        data.ChargeN02.append({line.left(3), line.mid(3, 3), line.mid(6)});
    nameEntries(fetchLines("aN3.txt", fetch, how), how, data);

    data.TabO01 = fetchLines("aO1.txt", fetch, how);
    QStringList *const legal[3] = {&data.tsO1, &data.tsO2, &data.tsO3};
    columns(data.TabO01, how, legal);
    // tsRO1 takes each row's first column. tsRO2 takes only rows whose first column equals row
    // 0's. tsRO3 further needs the second column to equal row 0's and the third to be non-empty.
    // With no rows the loop does not run, so index 0 is never read.
    for (qsizetype i = 0; i < data.TabO01.size(); ++i) {
        data.tsRO1.add(data.tsO1[i]);
        if (data.tsO1[i] != data.tsO1[0])
            continue;
        data.tsRO2.add(data.tsO2[i]);
        if (data.tsO2[i] == data.tsO2[0] && !data.tsO3[i].isEmpty())
            data.tsRO3.add(data.tsO3[i]);
    }
    data.TabO02 = fetchLines("aO2.txt", fetch, how);
    links(data.TabO02, data, how, data.tsO4, data.tsO5, data.tsXO);

    data.TabL01 = fetchLines("aL1.txt", fetch, how);
    QStringList *const classes[6] = {&data.tsL1, &data.tsL2, &data.tsL3,
                                     &data.tsL4, &data.tsL5, &data.tsL6};
    SortedList *results[6] = {&data.tsRL1, &data.tsRL2, &data.tsRL3,
                              &data.tsRL4, &data.tsRL5, &data.tsRL6};
    columns(data.TabL01, how, classes);
    // For each row the levels are added in turn. From level 2 an empty value ends the row. After
    // each add, a value that differs from that list's entry 0 also ends the row, so deeper levels
    // only collect under matching parents.
    for (qsizetype i = 0; i < data.TabL01.size(); ++i) {
        for (int level = 0; level < 6; ++level) {
            const QString &value = (*classes[level])[i];
            if (level >= 2 && value.isEmpty())
                break;
            results[level]->add(value);
            if (value != (*results[level])[0])
                break;
        }
    }
    data.TabL02 = fetchLines("aL2.txt", fetch, how);
    links(data.TabL02, data, how, data.tsL7, data.tsL8, data.tsXL);
}

// Walks paired member pointers so that each list is compared in the same order, and returns at the
// first difference. Sorted lists are compared by their items, and registers field by field.
bool sameLists(const IndexData &a, const StringLists &b) {
    const std::pair<const TextList IndexData::*, const QStringList StringLists::*> lists[] = {
        {&IndexData::tsRN1, &StringLists::tsRN1},
        {&IndexData::regionNames, &StringLists::regionNames},
        {&IndexData::tsN1, &StringLists::tsN1},
        {&IndexData::tsN2, &StringLists::tsN2},
        {&IndexData::tsN3, &StringLists::tsN3},
        {&IndexData::tsN4, &StringLists::tsN4},
        {&IndexData::tsN5, &StringLists::tsN5},
        {&IndexData::TabO01, &StringLists::TabO01},
        {&IndexData::TabO02, &StringLists::TabO02},
        {&IndexData::tsO1, &StringLists::tsO1},
        {&IndexData::tsO2, &StringLists::tsO2},
        {&IndexData::tsO3, &StringLists::tsO3},
        {&IndexData::tsO4, &StringLists::tsO4},
        {&IndexData::tsO5, &StringLists::tsO5},
        {&IndexData::TabL01, &StringLists::TabL01},
        {&IndexData::TabL02, &StringLists::TabL02},
        {&IndexData::tsL1, &StringLists::tsL1},
        {&IndexData::tsL2, &StringLists::tsL2},
        {&IndexData::tsL3, &StringLists::tsL3},
        {&IndexData::tsL4, &StringLists::tsL4},
        {&IndexData::tsL5, &StringLists::tsL5},
        {&IndexData::tsL6, &StringLists::tsL6},
        {&IndexData::tsL7, &StringLists::tsL7},
        {&IndexData::tsL8, &StringLists::tsL8}};
    const std::pair<const SortedList IndexData::*, const SortedList StringLists::*> sorted[] = {
        {&IndexData::tsRO1, &StringLists::tsRO1}, {&IndexData::tsRO2, &StringLists::tsRO2},
        {&IndexData::tsRO3, &StringLists::tsRO3}, {&IndexData::tsRL1, &StringLists::tsRL1},
        {&IndexData::tsRL2, &StringLists::tsRL2}, {&IndexData::tsRL3, &StringLists::tsRL3},
        {&IndexData::tsRL4, &StringLists::tsRL4}, {&IndexData::tsRL5, &StringLists::tsRL5},
        {&IndexData::tsRL6, &StringLists::tsRL6}};
    for (const auto &[x, y] : lists)
        if (a.*x != b.*y)
            return false;
    for (const auto &[x, y] : sorted)
        if ((a.*x).items() != (b.*y).items())
            return false;
    if (!same(a.tsXN, b.tsXN) || !same(a.tsXO, b.tsXO) || !same(a.tsXL, b.tsXL))
        return false;
    // The size check comes first so that the loop below can index both sides.
    if (a.ChargeN02.size() != b.ChargeN02.size())
        return false;
    for (qsizetype i = 0; i < a.ChargeN02.size(); ++i)
        if (a.ChargeN02[i].reg != b.ChargeN02[i].reg || a.ChargeN02[i].gis != b.ChargeN02[i].gis ||
            a.ChargeN02[i].ngi != b.ChargeN02[i].ngi)
            return false;
    return true;
}

} // namespace orvanel::bench
