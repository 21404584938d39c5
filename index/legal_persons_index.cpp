#include "content/text_lines.h"
#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {

void parseCombinations(IndexData &data) {
    const qsizetype n = data.TabO01.size();
    for (QStringList *list : {&data.tsO1, &data.tsO2, &data.tsO3})
        reserveColumn(*list, n);
    QStringView fields[3];
    for (const QString &line : std::as_const(data.TabO01)) {
        splitFields(line, fields, 3);
        data.tsO1.append(sharedPart(line, fields[0]));
        data.tsO2.append(sharedPart(line, fields[1]));
        data.tsO3.append(sharedPart(line, fields[2]));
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
}

void parseCombinationLinks(IndexData &data) {
    parseLinks(data.TabO02, data, data.tsO4, data.tsO5, data.tsXO);
}

} // namespace orvanel
