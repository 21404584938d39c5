#include "index/sorted_list.h"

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
        if (m_collator.compare(m_items[mid], s) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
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
