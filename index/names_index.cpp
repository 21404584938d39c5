#include "content/text_lines.h"
#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {

void parseRegions(const QStringList &lines, IndexData &data) {
    reserveColumn(data.tsRN1, lines.size());
    reserveColumn(data.regionNames, lines.size());
    for (const QString &line : lines) {
        data.tsRN1.append(sharedPart(line, QStringView(line).left(3)));
        data.regionNames.append(sharedPart(line, QStringView(line).mid(3)));
    }
}

void parseRegisters(const QStringList &lines, IndexData &data) {
    data.ChargeN02.resize(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        eNrrn &r = data.ChargeN02[i];
        const QStringView v(line);
        r.reg = sharedPart(line, v.left(3));
        r.gis = sharedPart(line, v.mid(3, 3));
        r.ngi = sharedPart(line, v.mid(6));
    }
}

void parseNameEntries(const QStringList &lines, IndexData &data) {
    const qsizetype n = lines.size();
    for (QStringList *list : {&data.tsN1, &data.tsN2, &data.tsN3, &data.tsN4, &data.tsN5})
        reserveColumn(*list, n);
    // Every field is a part of its line, sharing the file's one buffer.
    for (const QString &line : lines) {
        const QStringView v(line);
        data.tsN1.append(sharedPart(line, v.left(3)));
        data.tsN2.append(sharedPart(line, v.mid(3, 3)));
        data.tsN3.append(sharedPart(line, v.mid(3, 13)));
        const qsizetype sep = v.indexOf(QChar(kFieldSeparator));
        // The name runs from the 17th character up to the separator.
        data.tsN4.append(sep > 16 ? sharedPart(line, v.sliced(16, sep - 16)) : QString());
        data.tsN5.append(sep >= 0 ? sharedPart(line, v.sliced(sep + 1)) : line);
    }
    // Implicitly shared copies: the plate lists start as every name entry.
    data.tsXN.imag = data.tsN3;
    data.tsXN.noms = data.tsN4;
    data.tsXN.hint = data.tsN5;
}

void parseLinks(const QStringList &lines, const IndexData &names, QStringList &first,
                QStringList &second, PlateRows &plates) {
    reserveColumn(first, lines.size());
    reserveColumn(second, lines.size());
    const qsizetype entries = qMin(names.tsN3.size(), qMin(names.tsN4.size(), names.tsN5.size()));
    QStringView fields[2];
    for (const QString &line : lines) {
        splitFields(line, fields, 2);
        first.append(sharedPart(line, fields[0]));
        second.append(sharedPart(line, fields[1]));
        if (fields[0] != u"1")
            continue;
        const auto number = parseDecimal(fields[1], entries);
        if (!number || *number < 1)
            continue;
        plates.append(names.tsN3[*number - 1], names.tsN4[*number - 1], names.tsN5[*number - 1]);
    }
}

} // namespace orvanel
