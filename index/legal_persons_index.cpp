#include "index/index_fields.h"
#include "index/index_parsers.h"
#include "index/string_pool.h"
#include "index/texts.h"

namespace orvanel {
namespace {

// Entries replaced and entry 0 selected, as a filled drop-down list starts.
void fillSelectFirst(ComboState &combo, const QStringList &entries) {
    combo.entries = entries;
    combo.selected = entries.isEmpty() ? -1 : 0;
}

} // namespace

void parseCombinations(IndexData &data) {
    data.cbO13.enabled = false;

    const qsizetype n = data.TabO01.size();
    for (QStringList *list : {&data.tsO1, &data.tsO2, &data.tsO3})
        list->reserve(n);
    StringPool pools[3];
    QStringView fields[3];
    for (const QString &line : std::as_const(data.TabO01)) {
        splitFields(line, fields, 3);
        data.tsO1.append(pools[0].intern(fields[0]));
        data.tsO2.append(pools[1].intern(fields[1]));
        data.tsO3.append(pools[2].intern(fields[2], line));
    }

    // Rubrics and towns are those of the first line's community and rubric,
    // compared exactly.
    for (qsizetype i = 0; i < n; ++i) {
        data.tsRO1.add(data.tsO1[i]);
        if (data.tsO1[i] != data.tsO1[0])
            continue;
        data.tsRO2.add(data.tsO2[i]);
        if (data.tsO2[i] == data.tsO2[0] && !data.tsO3[i].isEmpty())
            data.tsRO3.add(data.tsO3[i]);
    }

    fillSelectFirst(data.cbO11, data.tsRO1.items());
    fillSelectFirst(data.cbO12, data.tsRO2.items());
    fillSelectFirst(data.cbO21, data.tsRO1.items());
    fillSelectFirst(data.cbO22, data.tsRO2.items());
    data.xlbO04 = QString::number(data.tsRO2.count()) + QString::fromUtf16(texts::kRubricsSuffix);
    if (!data.tsRO3.isEmpty()) {
        data.cbO13.enabled = true;
        fillSelectFirst(data.cbO13, data.tsRO3.items());
    }
}

void parseCombinationLinks(IndexData &data) {
    parseLinks(data.TabO02, data, data.tsO4, data.tsO5, data.tsXO);
}

} // namespace orvanel
