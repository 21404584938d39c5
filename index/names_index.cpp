#include "content/text_lines.h"
#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {
namespace {

// Where each field lies in a line of aN1, aN2, aN3: the columns cut them from
// the lines when read, so that a field costs nothing of its own.
QStringView regionCode(QStringView line) {
    return line.left(3);
}
QStringView regionName(QStringView line) {
    return line.mid(3);
}
QStringView nameRegion(QStringView line) {
    return line.left(3);
}
QStringView nameRegister(QStringView line) {
    return line.mid(3, 3);
}
QStringView namePlate(QStringView line) {
    return line.mid(3, 13);
}
// The name runs from the 17th character up to the separator.
QStringView nameText(QStringView line) {
    const qsizetype sep = separatorAt(line);
    return sep > 16 ? line.sliced(16, sep - 16) : QStringView();
}
// The complement: after the separator; the whole line without one.
QStringView nameComplement(QStringView line) {
    const qsizetype sep = separatorAt(line);
    return sep >= 0 ? line.sliced(sep + 1) : line;
}

} // namespace

void parseRegions(const TextList &lines, IndexData &data) {
    data.tsRN1 = lines.column(regionCode);
    data.regionNames = lines.column(regionName);
}

void parseRegisters(const TextList &lines, IndexData &data) {
    data.ChargeN02.resize(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        eNrrn &r = data.ChargeN02[i];
        const QStringView v(line);
        r.reg = sharedPart(line, v.left(3));
        r.gis = sharedPart(line, v.mid(3, 3));
        r.ngi = sharedPart(line, v.mid(6));
    }
}

void parseNameEntries(const TextList &lines, IndexData &data) {
    data.tsN1 = lines.column(nameRegion);
    data.tsN2 = lines.column(nameRegister);
    data.tsN3 = lines.column(namePlate);
    data.tsN4 = lines.column(nameText);
    data.tsN5 = lines.column(nameComplement);
    // Shared copies: the plate lists start as every name entry.
    data.tsXN.imag = data.tsN3;
    data.tsXN.noms = data.tsN4;
    data.tsXN.hint = data.tsN5;
}

void parseLinks(const TextList &lines, const IndexData &names, TextList &first, TextList &second,
                PlateRows &plates) {
    first = lines.column(fieldOf<0, 2>);
    second = lines.column(fieldOf<1, 2>);
    const qsizetype entries = qMin(names.tsN3.size(), qMin(names.tsN4.size(), names.tsN5.size()));
    QStringView fields[2];
    for (qsizetype i = 0; i < lines.size(); ++i) {
        splitFields(lines.view(i), fields, 2);
        if (fields[0] != u"1")
            continue;
        const auto number = parseDecimal(fields[1], entries);
        if (!number || *number < 1)
            continue;
        plates.append(names.tsN3[*number - 1], names.tsN4[*number - 1], names.tsN5[*number - 1]);
    }
}

} // namespace orvanel
