/*
 * Shapes filter results for the drop-down lists and gathers the plates an index line links to,
 * reading the link lists and the name lists side by side.
 */
#include "browse/plate_filter_rules.h"

#include "index/index_fields.h"

#include <limits>

namespace orvanel {

ListFill fillSelectFirst(const QStringList &entries) {
    ListFill fill;
    fill.entries = entries;
    // An empty list has no selection (-1).
    fill.selected = entries.isEmpty() ? -1 : 0;
    return fill;
}

ListFill fillOrDisable(const QStringList &entries) {
    ListFill fill = fillSelectFirst(entries);
    fill.enabled = !entries.isEmpty();
    return fill;
}

QString joinRecordKey(const QStringList &values) {
    return values.join(kFieldSeparator);
}

FilterPlates collectLinkedPlates(const TextList &lineNumbers, const TextList &nameEntries, int rnag,
                                 const TextList &tsN3, const TextList &tsN4, const TextList &tsN5) {
    FilterPlates plates;
    const qsizetype names = qMin(tsN3.size(), qMin(tsN4.size(), tsN5.size()));
    const qsizetype links = qMin(lineNumbers.size(), nameEntries.size());
    for (qsizetype i = 0; i < links; ++i) {
        const std::optional<qsizetype> line =
            parseDecimal(lineNumbers.view(i), std::numeric_limits<qsizetype>::max() / 16);
        // A line number that does not parse skips its link without ending the scan.
        if (!line)
            continue;
        if (*line == rnag) {
            const std::optional<qsizetype> entry = parseDecimal(nameEntries.view(i), names);
            // entry counts from 1, so entry - 1 indexes the three name lists; an entry of 0 is
            // passed over.
            if (entry && *entry >= 1) {
                plates.imag.append(tsN3[*entry - 1]);
                plates.noms.append(tsN4[*entry - 1]);
                plates.hint.append(tsN5[*entry - 1]);
            }
        }
        if (*line > rnag)
            break;
    }
    return plates;
}

} // namespace orvanel
