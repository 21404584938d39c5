#pragma once
#include "content/text_list.h"
#include "ui/list_fill.h"

#include <QString>
#include <QStringList>

namespace orvanel {

// A result list's entries as its drop-down list takes them: enabled, its
// first entry selected when there is one.
ListFill fillSelectFirst(const QStringList &entries);
// The same, but disabled when there is no entry.
ListFill fillOrDisable(const QStringList &entries);

// A record key (larub): the values joined by "¤", in the form of one index
// line.
QString joinRecordKey(const QStringList &values);

// The plate lists of a filter, parallel: plate code, name, complement.
struct FilterPlates {
    TextList imag, noms, hint;
};

// The plates linked to index line rnag (from 1), in link-file order: for each
// link, its line number (`lineNumbers`, tsL7 or tsO4) and its name entry
// number (`nameEntries`, tsL8 or tsO5), both decimal, "01" being 1. The scan
// stops at the first link beyond rnag, since the link files are in ascending
// order; rnag 0 stops at the first link. A link whose numbers are not
// decimal, or whose name entry lies outside tsN3/tsN4/tsN5, is passed over so
// that the three lists stay parallel.
FilterPlates collectLinkedPlates(const TextList &lineNumbers, const TextList &nameEntries, int rnag,
                                 const TextList &tsN3, const TextList &tsN4, const TextList &tsN5);

} // namespace orvanel
