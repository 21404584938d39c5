/*
 * Turns the loaded index's result lists into the fills that each view's lists start with. The
 * class lists go through classLevelFill, the same rule that the class cascade applies after a
 * change.
 */
#include "browse/first_state.h"

#include "browse/legal_persons_rules.h"
#include "browse/view_texts.h"

namespace orvanel {

ListFill regionListFirstState(const IndexData &data) {
    QStringList entries;
    entries.reserve(data.regionNames.size() + 1);
    // The all-regions entry comes first, so the region names start at entry 1.
    entries.append(QString::fromUtf16(texts::kAllRegions));
    for (const QString &name : data.regionNames)
        entries.append(name);
    return fillSelectFirst(entries);
}

std::array<ListFill, kClassLevels> classListsFirstState(const IndexData &data) {
    const SortedList *results[kClassLevels] = {&data.tsRL1, &data.tsRL2, &data.tsRL3,
                                               &data.tsRL4, &data.tsRL5, &data.tsRL6};
    std::array<ListFill, kClassLevels> lists;
    for (int level = 1; level <= kClassLevels; ++level)
        lists[level - 1] = classLevelFill(level, results[level - 1]->items());
    return lists;
}

LegalPersonsFirstState legalPersonsFirstState(const IndexData &data) {
    LegalPersonsFirstState state;
    state.communities = fillSelectFirst(data.tsRO1.items());
    state.rubrics = fillSelectFirst(data.tsRO2.items());
    // Only the towns list may start disabled; the community and rubric lists stay enabled even
    // when empty.
    state.towns = fillOrDisable(data.tsRO3.items());
    state.xlbO04 = rubricCountCaption(data.tsRO2.count());
    return state;
}

} // namespace orvanel
