/*
 * Looks up IndexData members by the names the views use. comboByName gives a pointer to a
 * ComboState member, or null for an unknown name. stringListByName tries the plate columns first,
 * then the plain lists, then the sorted lists' items, and tells whether the name was found. Each
 * table is a function-local static hash from name to member pointer, built on first use and shared
 * by every IndexData.
 */
#include "index/index_data.h"

#include <QHash>

namespace orvanel {

const ComboState *IndexData::comboByName(const QString &name) const {
    static const QHash<QString, const ComboState IndexData::*> combos = {
        {"cbN11", &IndexData::cbN11}, {"cbN21", &IndexData::cbN21}, {"cbO11", &IndexData::cbO11},
        {"cbO12", &IndexData::cbO12}, {"cbO13", &IndexData::cbO13}, {"cbO21", &IndexData::cbO21},
        {"cbO22", &IndexData::cbO22}, {"cbL11", &IndexData::cbL11}, {"cbL12", &IndexData::cbL12},
        {"cbL13", &IndexData::cbL13}, {"cbL14", &IndexData::cbL14}, {"cbL15", &IndexData::cbL15},
        {"cbL16", &IndexData::cbL16}, {"cbL21", &IndexData::cbL21}, {"cbL22", &IndexData::cbL22},
        {"cbL23", &IndexData::cbL23}, {"cbL24", &IndexData::cbL24}, {"cbL25", &IndexData::cbL25},
        {"cbL26", &IndexData::cbL26},
    };
    const auto it = combos.constFind(name);
    // The member pointer applied to this object gives this object's member, so the pointer stays
    // valid as long as the object does.
    return it == combos.constEnd() ? nullptr : &(this->*(it.value()));
}

bool IndexData::stringListByName(const QString &name, QStringList &out) const {
    static const QHash<QString, const QStringList IndexData::*> lists = {
        {"tsRN1", &IndexData::tsRN1},   {"tsN1", &IndexData::tsN1},     {"tsN2", &IndexData::tsN2},
        {"tsN3", &IndexData::tsN3},     {"tsN4", &IndexData::tsN4},     {"tsN5", &IndexData::tsN5},

        {"TabO01", &IndexData::TabO01}, {"TabO02", &IndexData::TabO02}, {"tsO1", &IndexData::tsO1},
        {"tsO2", &IndexData::tsO2},     {"tsO3", &IndexData::tsO3},     {"tsO4", &IndexData::tsO4},
        {"tsO5", &IndexData::tsO5},

        {"TabL01", &IndexData::TabL01}, {"TabL02", &IndexData::TabL02}, {"tsL1", &IndexData::tsL1},
        {"tsL2", &IndexData::tsL2},     {"tsL3", &IndexData::tsL3},     {"tsL4", &IndexData::tsL4},
        {"tsL5", &IndexData::tsL5},     {"tsL6", &IndexData::tsL6},     {"tsL7", &IndexData::tsL7},
        {"tsL8", &IndexData::tsL8},

    };
    static const QHash<QString, const SortedList IndexData::*> sorted = {
        {"tsRO1", &IndexData::tsRO1}, {"tsRO2", &IndexData::tsRO2}, {"tsRO3", &IndexData::tsRO3},
        {"tsRL1", &IndexData::tsRL1}, {"tsRL2", &IndexData::tsRL2}, {"tsRL3", &IndexData::tsRL3},
        {"tsRL4", &IndexData::tsRL4}, {"tsRL5", &IndexData::tsRL5}, {"tsRL6", &IndexData::tsRL6},
    };
    static const QHash<QString, QStringList PlateRows::*> plateColumns = {
        {"imag", &PlateRows::imag}, {"noms", &PlateRows::noms}, {"hint", &PlateRows::hint}};
    static const QHash<QChar, const PlateRows IndexData::*> plates = {
        {u'N', &IndexData::tsXN}, {u'O', &IndexData::tsXO}, {u'L', &IndexData::tsXL}};
    // A plate name is 8 characters: "tsX", then N, O or L for the PlateRows member, then a
    // four-letter column. For example, "tsXLnoms" gives name[3] 'L', so tsXL, and mid(4) "noms",
    // so its noms column. The size test keeps name[3] in range.
    if (name.size() == 8 && name.startsWith(u"tsX") && plates.contains(name[3]) &&
        plateColumns.contains(name.mid(4))) {
        // Two member-pointer steps: first this object's PlateRows, then that PlateRows' column.
        out = (this->*(plates.value(name[3]))).*(plateColumns.value(name.mid(4)));
        return true;
    }
    if (const auto it = lists.constFind(name); it != lists.constEnd()) {
        out = this->*(it.value());
        return true;
    }
    if (const auto it = sorted.constFind(name); it != sorted.constEnd()) {
        // A sorted list hands over its items, not the list itself.
        out = (this->*(it.value())).items();
        return true;
    }
    // An unknown name leaves out as it was.
    return false;
}

} // namespace orvanel
