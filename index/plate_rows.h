#pragma once
#include "content/text_list.h"

#include <QString>

namespace orvanel {

// The plates of one view as three parallel lists: entry i of each describes
// one plate. The load fills them; the view's plate filter refills them.
struct PlateRows {
    TextList imag; // plate codes
    TextList noms; // names
    TextList hint; // complements

    qsizetype size() const { return imag.size(); }
    bool isEmpty() const { return imag.isEmpty(); }
    void clear() {
        imag.clear();
        noms.clear();
        hint.clear();
    }
    void append(const QString &plate, const QString &name, const QString &complement) {
        imag.append(plate);
        noms.append(name);
        hint.append(complement);
    }
    void reserve(qsizetype n) {
        imag.reserve(n);
        noms.reserve(n);
        hint.reserve(n);
    }
};

} // namespace orvanel
