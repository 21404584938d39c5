#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orvanel {

// The field separator of the legal-persons and classes files.
inline constexpr char16_t kFieldSeparator = u'¤';

// Where the first separator of text stands; -1 for none. A plain loop: the
// library's search pays for its generality on every short field, and the
// columns cut their fields each time they are read.
inline qsizetype separatorAt(QStringView text) {
    const char16_t *begin = text.utf16(), *end = begin + text.size();
    for (const char16_t *c = begin; c != end; ++c)
        if (*c == kFieldSeparator)
            return c - begin;
    return -1;
}

// Cuts a line into count fields (count >= 1): each field but the last is the
// text before the next separator (empty when none is left, in which case the
// rest stays whole for the next field); the last field is whatever remains,
// separators included. The views point into line.
void splitFields(QStringView line, QStringView *fields, int count);

// Field k (from 0) of count, as splitFields cuts it.
QStringView nthField(QStringView line, int k, int count);
// The same as a column's rule.
template <int K, int Count> QStringView fieldOf(QStringView line) {
    static_assert(K >= 0 && K < Count);
    return nthField(line, K, Count);
}

// A name or line number as the link files write it: ASCII digits only, at
// least one. Returns nothing for anything else or for a value past max.
std::optional<qsizetype> parseDecimal(QStringView text, qsizetype max);

} // namespace orvanel
