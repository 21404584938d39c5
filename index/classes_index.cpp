#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {

void parseClassEntries(IndexData &data) {
    const TextList &lines = data.TabL01;
    data.tsL1 = lines.column(fieldOf<0, 6>);
    data.tsL2 = lines.column(fieldOf<1, 6>);
    data.tsL3 = lines.column(fieldOf<2, 6>);
    data.tsL4 = lines.column(fieldOf<3, 6>);
    data.tsL5 = lines.column(fieldOf<4, 6>);
    data.tsL6 = lines.column(fieldOf<5, 6>);
    SortedList *results[6] = {&data.tsRL1, &data.tsRL2, &data.tsRL3,
                              &data.tsRL4, &data.tsRL5, &data.tsRL6};

    // Descend while the value is the smallest of its level so far (the
    // result list's entry 0 once it is added), compared exactly; levels 3
    // to 6 skip empty values. The smallest so far is kept as it goes and the
    // result lists are sorted once at the end.
    const QCollator collator = SortedList::collator();
    TextList added[6];
    QStringView smallest[6];
    for (TextList &values : added)
        values = lines.sharing();
    QStringView fields[6];
    for (qsizetype i = 0; i < lines.size(); ++i) {
        splitFields(lines.view(i), fields, 6);
        for (int level = 0; level < 6; ++level) {
            const QStringView value = fields[level];
            if (level >= 2 && value.isEmpty())
                break;
            // The first written form of equal values stays the smallest.
            if (added[level].isEmpty() || collator.compare(value, smallest[level]) < 0)
                smallest[level] = value;
            added[level].append(value);
            if (value != smallest[level])
                break;
        }
    }
    for (int level = 0; level < 6; ++level)
        *results[level] = SortedList::fromValues(added[level]);
}

void parseClassLinks(IndexData &data) {
    parseLinks(data.TabL02, data, data.tsL7, data.tsL8, data.tsXL);
}

} // namespace orvanel
