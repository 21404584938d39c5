#include "content/text_lines.h"
#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {

void parseClassEntries(IndexData &data) {
    QStringList *columns[6] = {&data.tsL1, &data.tsL2, &data.tsL3,
                               &data.tsL4, &data.tsL5, &data.tsL6};
    SortedList *results[6] = {&data.tsRL1, &data.tsRL2, &data.tsRL3,
                              &data.tsRL4, &data.tsRL5, &data.tsRL6};

    const qsizetype n = data.TabL01.size();
    for (QStringList *column : columns)
        reserveColumn(*column, n);
    QStringView fields[6];
    for (const QString &line : std::as_const(data.TabL01)) {
        splitFields(line, fields, 6);
        for (int level = 0; level < 6; ++level)
            columns[level]->append(sharedPart(line, fields[level]));
    }

    // Descend while the value is the smallest of its level so far (entry 0
    // after the add), compared exactly; levels 3 to 6 skip empty values.
    for (qsizetype i = 0; i < n; ++i) {
        for (int level = 0; level < 6; ++level) {
            const QString &value = (*columns[level])[i];
            if (level >= 2 && value.isEmpty())
                break;
            results[level]->add(value);
            if (value != (*results[level])[0])
                break;
        }
    }
}

void parseClassLinks(IndexData &data) {
    parseLinks(data.TabL02, data, data.tsL7, data.tsL8, data.tsXL);
}

} // namespace orvanel
