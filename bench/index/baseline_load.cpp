#include "bench/index/baseline_load.h"

#include "content/descrambler.h"
#include "content/text_lines.h"
#include "index/index_fields.h"

#include <QHash>

namespace orvanel::bench {
namespace {

// Field values repeat a great deal in the index files (register codes, names,
// professions, classes). Handing out one implicitly shared copy per distinct
// text keeps the load from allocating, and touching, memory for every field
// of every line: on a large index that is most of its time.
class RepeatSharer {
public:
    // The previous value again when s equals it; suits columns whose lines
    // come grouped (register codes, plate codes, link targets).
    const QString &share(QStringView s) {
        if (s != m_last)
            m_last = s.toString();
        return m_last;
    }

private:
    QString m_last;
};

class StringPool {
public:
    // The reference holds until the next call.
    const QString &intern(QStringView s) {
        auto it = m_pool.constFind(s);
        if (it == m_pool.constEnd()) {
            QString value = s.toString();
            // The key views the value's own characters, which never move.
            it = m_pool.insert(QStringView(value), value);
        }
        return *it;
    }

    // The same, where s lies in line: a field that is the whole line shares
    // the line instead of copying it (a line may run to megabytes).
    const QString &intern(QStringView s, const QString &line) {
        if (s.size() != line.size() || s.data() != line.constData())
            return intern(s);
        auto it = m_pool.constFind(s);
        if (it == m_pool.constEnd())
            it = m_pool.insert(QStringView(line), line);
        return *it;
    }

private:
    QHash<QStringView, QString> m_pool;
};

// One heap string per line, decoded straight from the bytes.
QStringList copiedLines(const QByteArray &bytes) {
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QStringList lines;
    lines.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i < n && u[i] != 0; ++i) {
        if (u[i] != '\r' && u[i] != '\n')
            continue;
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
        if (u[i] == '\r' && i + 1 < n && u[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < i)
        lines.append(decodeWindows1252(QByteArrayView(u + start, i - start)));
    return lines;
}

QStringList fetchLines(const QString &file, const IndexFetcher &fetch, const Descrambler &d) {
    try {
        QStringList lines = copiedLines(fetch(file));
        d.ANEX_Decoder(lines);
        return lines;
    } catch (...) {
        return {};
    }
}

void links(const QStringList &lines, const IndexData &names, QStringList &first,
           QStringList &second, PlateRows &plates) {
    first.reserve(lines.size());
    second.reserve(lines.size());
    const qsizetype entries = qMin(names.tsN3.size(), qMin(names.tsN4.size(), names.tsN5.size()));
    RepeatSharer targets;
    QStringView fields[2];
    for (const QString &line : lines) {
        splitFields(line, fields, 2);
        first.append(targets.share(fields[0]));
        second.append(fields[1].size() == line.size() ? line : fields[1].toString());
        if (fields[0] != u"1")
            continue;
        const auto number = parseDecimal(fields[1], entries);
        if (number && *number >= 1)
            plates.append(names.tsN3[*number - 1], names.tsN4[*number - 1],
                          names.tsN5[*number - 1]);
    }
}

void names(const QStringList &lines, IndexData &data) {
    for (QStringList *list : {&data.tsN1, &data.tsN2, &data.tsN3, &data.tsN4, &data.tsN5})
        list->reserve(lines.size());
    RepeatSharer codes, registers, plates;
    StringPool names, complements;
    for (const QString &line : lines) {
        const QStringView v(line);
        data.tsN1.append(codes.share(v.left(3)));
        data.tsN2.append(registers.share(v.mid(3, 3)));
        data.tsN3.append(plates.share(v.mid(3, 13)));
        const qsizetype sep = v.indexOf(QChar(kFieldSeparator));
        data.tsN4.append(names.intern(sep > 16 ? v.sliced(16, sep - 16) : QStringView()));
        data.tsN5.append(sep >= 0 ? complements.intern(v.sliced(sep + 1)) : line);
    }
    data.tsXN.imag = data.tsN3;
    data.tsXN.noms = data.tsN4;
    data.tsXN.hint = data.tsN5;
}

// Field by field through one pool per column; then the result lists as the
// compact load builds them.
template <int N> void columns(const QStringList &lines, QStringList *const (&out)[N]) {
    StringPool pools[N];
    QStringView fields[N];
    for (QStringList *column : out)
        column->reserve(lines.size());
    for (const QString &line : lines) {
        splitFields(line, fields, N);
        for (int k = 0; k < N; ++k)
            out[k]->append(pools[k].intern(fields[k], line));
    }
}

} // namespace

void baselineLoad(IndexData &data, const IndexFetcher &fetch) {
    data = IndexData();
    const Descrambler d;
    QStringList lines = fetchLines("aN1.txt", fetch, d);
    for (const QString &line : lines) {
        data.tsRN1.append(line.left(3));
        data.regionNames.append(line.mid(3));
    }
    lines = fetchLines("aN2.txt", fetch, d);
    for (const QString &line : lines)
        data.ChargeN02.append({line.left(3), line.mid(3, 3), line.mid(6)});
    names(fetchLines("aN3.txt", fetch, d), data);

    data.TabO01 = fetchLines("aO1.txt", fetch, d);
    QStringList *const legal[3] = {&data.tsO1, &data.tsO2, &data.tsO3};
    columns(data.TabO01, legal);
    for (qsizetype i = 0; i < data.TabO01.size(); ++i) {
        data.tsRO1.add(data.tsO1[i]);
        if (data.tsO1[i] != data.tsO1[0])
            continue;
        data.tsRO2.add(data.tsO2[i]);
        if (data.tsO2[i] == data.tsO2[0] && !data.tsO3[i].isEmpty())
            data.tsRO3.add(data.tsO3[i]);
    }
    data.TabO02 = fetchLines("aO2.txt", fetch, d);
    links(data.TabO02, data, data.tsO4, data.tsO5, data.tsXO);

    data.TabL01 = fetchLines("aL1.txt", fetch, d);
    QStringList *const classes[6] = {&data.tsL1, &data.tsL2, &data.tsL3,
                                     &data.tsL4, &data.tsL5, &data.tsL6};
    SortedList *results[6] = {&data.tsRL1, &data.tsRL2, &data.tsRL3,
                              &data.tsRL4, &data.tsRL5, &data.tsRL6};
    columns(data.TabL01, classes);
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
    data.TabL02 = fetchLines("aL2.txt", fetch, d);
    links(data.TabL02, data, data.tsL7, data.tsL8, data.tsXL);
}

} // namespace orvanel::bench
