/*
 * Looks up lists of a loaded IndexData by a text name, for a dump tool. dataListByName resolves a
 * name to a stored list through function-local tables of pointers to members. These cover plate
 * columns, plain text lists and sorted lists. firstStateByName resolves a widget name to a
 * function that computes that drop-down's first ListFill from the data. Every table is static, so
 * it is built once, on the first call.
 */
#include "tools/site_dump_lists.h"

#include "browse/first_state.h"

#include <QHash>

#include <functional>

namespace orvanel::site {

bool dataListByName(const IndexData &data, const QString &name, QStringList &out) {
    // Each entry maps a name to a pointer to a TextList member, so one lookup serves every list of
    // that type.
    static const QHash<QString, const TextList IndexData::*> lists = {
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
    static const QHash<QString, TextList PlateRows::*> plateColumns = {
        {"imag", &PlateRows::imag}, {"noms", &PlateRows::noms}, {"hint", &PlateRows::hint}};
    static const QHash<QChar, const PlateRows IndexData::*> plates = {
        {u'N', &IndexData::tsXN}, {u'O', &IndexData::tsXO}, {u'L', &IndexData::tsXL}};
    // A plate column name is "tsX", a region letter and a four-letter column. For example,
    // "tsXOimag" selects tsXO and then its imag column. The size test comes first, so name[3] is
    // only read on a long enough name.
    if (name.size() == 8 && name.startsWith(u"tsX") && plates.contains(name[3]) &&
        plateColumns.contains(name.mid(4))) {
        // The first pointer picks the PlateRows of the region, and the second picks its column.
        out = ((data.*(plates.value(name[3]))).*(plateColumns.value(name.mid(4)))).toStringList();
        return true;
    }
    if (const auto it = lists.constFind(name); it != lists.constEnd()) {
        out = (data.*(it.value())).toStringList();
        return true;
    }
    if (const auto it = sorted.constFind(name); it != sorted.constEnd()) {
        // Sorted lists expose their contents through items() instead of toStringList().
        out = (data.*(it.value())).items();
        return true;
    }
    // On an unknown name, out is left as it was.
    return false;
}

std::optional<ListFill> firstStateByName(const IndexData &data, const QString &name) {
    using FirstState = std::function<ListFill(const IndexData &)>;
    // The lambda runs once, when the static is first initialised, and fills the table.
    static const QHash<QString, FirstState> states = [] {
        // Wraps one member of LegalPersonsFirstState as a FirstState. Each call computes the whole
        // legalPersonsFirstState(d) and keeps only that member.
        const auto legal = [](ListFill LegalPersonsFirstState::*list) -> FirstState {
            return [list](const IndexData &d) { return legalPersonsFirstState(d).*list; };
        };
        // Several names of the two screens share one function, so each pair gets the same first
        // state.
        QHash<QString, FirstState> table = {
            {"cbN11", regionListFirstState},
            {"cbN21", regionListFirstState},
            {"cbO11", legal(&LegalPersonsFirstState::communities)},
            {"cbO21", legal(&LegalPersonsFirstState::communities)},
            {"cbO12", legal(&LegalPersonsFirstState::rubrics)},
            {"cbO22", legal(&LegalPersonsFirstState::rubrics)},
            {"cbO13", legal(&LegalPersonsFirstState::towns)},
        };
        // Both screens' class lists start alike: cbL1k and cbL2k for level k.
        for (int level = 1; level <= kClassLevels; ++level) {
            // The level is captured by value. Level k reads index k-1, so "cbL13" and "cbL23" both
            // give classListsFirstState(d)[2].
            const FirstState state = [level](const IndexData &d) {
                return classListsFirstState(d)[level - 1];
            };
            table.insert(QStringLiteral("cbL1%1").arg(level), state);
            table.insert(QStringLiteral("cbL2%1").arg(level), state);
        }
        return table;
    }();
    const auto it = states.constFind(name);
    if (it == states.constEnd())
        return std::nullopt;
    // The state is computed anew from data on every call. Nothing is cached but the table of
    // functions.
    return it.value()(data);
}

} // namespace orvanel::site
