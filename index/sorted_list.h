#pragma once
#include "content/text_list.h"

#include <QCollator>
#include <QString>
#include <QStringList>

namespace orvanel {

// A result list: ascending under the French case-insensitive collation
// (accents count), whatever the user's locale: the server numbers its class
// and community pages by positions in these lists, in French order. Adding a
// string that compares equal to an entry leaves the list as it was, so the
// first written form stays.
class SortedList {
public:
    SortedList();

    // The list that adding values one by one, in their order, would make; in
    // n log n comparisons, where adding shifts the list at each insertion.
    static SortedList fromValues(const TextList &values);

    // Returns true when the string was inserted.
    bool add(const QString &s);
    void clear() { m_items.clear(); }

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString &operator[](qsizetype i) const { return m_items[i]; }
    const QStringList &items() const { return m_items; }
    // Position of an entry comparing equal to s, or -1.
    qsizetype indexOf(const QString &s) const;

    // The comparison the lists are ordered by.
    static QCollator collator();

private:
    // First position whose entry does not compare below s.
    qsizetype lowerBound(const QString &s) const;

    QCollator m_collator;
    QStringList m_items;
};

} // namespace orvanel
