/*
 * Keeps result lists in French case-insensitive collation order and finds or inserts entries by
 * binary search over that order. fromValues builds a whole list in one sort, while add and indexOf
 * share lowerBound. A string that compares equal to an entry is never stored twice.
 */
#include "index/sorted_list.h"

#include <algorithm>
#include <vector>

namespace orvanel {

QCollator SortedList::collator() {
    QCollator c{QLocale(QLocale::French, QLocale::France)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

SortedList::SortedList() : m_collator(collator()) {}

qsizetype SortedList::lowerBound(const QString &s) const {
    qsizetype lo = 0, hi = m_items.size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        // Example: items ["a", "c"] and s = "b". mid 1 compares above, so hi becomes 1; mid 0
        // compares below, so lo becomes 1. The result is 1, where "b" would go.
        if (m_collator.compare(m_items[mid], s) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

SortedList SortedList::fromValues(const TextList &values) {
    SortedList list;
    // Positions of the values, but for repeats of the one before (files come
    // grouped); sorted stably, so that of equal values the first written stays.
    std::vector<qsizetype> order;
    order.reserve(size_t(values.size()));
    // Dropping exact repeats of the previous value here only shortens the sort, because the pass
    // below would drop them as collation-equal anyway.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (i == 0 || values.view(i) != values.view(i - 1))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return list.m_collator.compare(values.view(a), values.view(b)) < 0;
    });
    for (const qsizetype i : order) {
        // compare is nonzero only for a value that differs from the last one kept, and after the
        // stable sort equal values are adjacent in written order. So of each run of equal values
        // only the first written is appended.
        if (list.m_items.isEmpty() || list.m_collator.compare(list.m_items.last(), values.view(i)))
            list.m_items.append(values.at(i));
    }
    return list;
}

bool SortedList::add(const QString &s) {
    const qsizetype at = lowerBound(s);
    if (at < m_items.size() && m_collator.compare(m_items[at], s) == 0)
        return false;
    m_items.insert(at, s);
    return true;
}

qsizetype SortedList::indexOf(const QString &s) const {
    const qsizetype at = lowerBound(s);
    return at < m_items.size() && m_collator.compare(m_items[at], s) == 0 ? at : -1;
}

} // namespace orvanel
