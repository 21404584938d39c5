/*
 * Builds the legal-persons columns and result lists from the files already loaded into IndexData.
 * Each TabO01 line splits into three fields, which give three aligned columns, the sorted list of
 * the first field, and the rubrics and towns of the first line's community. TabO02 goes through
 * the shared link parser.
 */
#include "index/index_fields.h"
#include "index/index_parsers.h"

namespace orvanel {

void parseCombinations(IndexData &data) {
    const TextList &lines = data.TabO01;
    data.tsO1 = lines.column(fieldOf<0, 3>);
    data.tsO2 = lines.column(fieldOf<1, 3>);
    data.tsO3 = lines.column(fieldOf<2, 3>);

    // Rubrics and towns are those of the first line's community and rubric,
    // compared exactly.
    const qsizetype n = lines.size();
    TextList rubrics = lines.sharing(), towns = lines.sharing();
    QStringView first[3], fields[3];
    for (qsizetype i = 0; i < n; ++i) {
        splitFields(lines.view(i), fields, 3);
        if (i == 0)
            std::copy(fields, fields + 3, first);
        if (fields[0] != first[0])
            continue;
        rubrics.append(fields[1]);
        if (fields[1] == first[1] && !fields[2].isEmpty())
            towns.append(fields[2]);
    }
    data.tsRO1 = SortedList::fromValues(data.tsO1);
    data.tsRO2 = SortedList::fromValues(rubrics);
    data.tsRO3 = SortedList::fromValues(towns);
}

void parseCombinationLinks(IndexData &data) {
    parseLinks(data.TabO02, data, data.tsO4, data.tsO5, data.tsXO);
}

} // namespace orvanel
