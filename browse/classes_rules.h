#pragma once
#include "browse/plate_filter_rules.h"
#include "index/index_data.h"

#include <QString>
#include <QStringList>

#include <array>

namespace orvanel {

// Class, subclass, champ and the three sort keys.
inline constexpr int kClassLevels = 6;

// The column lists tsL1 ... tsL6 (index 0 is level 1). Copies share the
// lists' data, so building one per handler costs nothing.
using ClassColumns = std::array<TextList, kClassLevels>;
// The six columns of the classification, tsL1 ... tsL6; empty columns
// before the index is loaded (null).
ClassColumns classColumns(const IndexData *index);

// What a change of level k leaves in the lists of one screen.
struct ClassCascade {
    int level = 1; // k, the level changed (1 to 6)
    // Index 0 is level 1. Only the levels below k are refilled (see changes());
    // the others hold nothing and are to be left as they are. A level k+1 = 2
    // stays enabled even when empty; levels 3 to 6 are disabled when empty.
    std::array<ListFill, kClassLevels> lists;
    // The selected text of every level once the lists are refilled: those of
    // levels 1 to k as given, those below as refilled.
    std::array<QString, kClassLevels> texts;
    // xlbL04 after a class change ("4 sous-classe(s)"); null for other levels.
    QString xlbL04;

    // Whether the handler refills the list of this level (1 to 6).
    bool changes(int levelNumber) const { return levelNumber > level; }
    // The record key larub of the path: the six selected texts joined by "¤".
    QString larub() const;
};

// The list of level k (1 to 6) filled with entries, as the load and the
// cascade leave it: entry 0 selected when there is one; the class and
// subclass lists stay enabled even empty, levels 3 to 6 are disabled when
// empty.
ListFill classLevelFill(int levelNumber, const QStringList &entries);

// The caption of xlbL04 for this many subclasses.
QString subclassCountCaption(qsizetype count);

// The cascade refill from level k (1 to 5), shared by both screens: the
// result lists tsRL(k+1) ... tsRL6, index j-1 for level j, ordered and
// without case-only duplicates. A row takes part when its columns 1 to k
// match chosen[0..k-1] exactly; it adds its column k+1, then goes one level
// down only while its value is the one standing first in that level's list
// right after the add. Empty values are not added from level 3 on; the
// subclass level takes them. Levels up to k are left empty. k = 0 compares
// no level: the lists the index load starts with.
std::array<QStringList, kClassLevels> cascadeRefill(const ClassColumns &columns,
                                                    const QStringList &chosen, int k);

// The change handler of level k (1 to 6) on either screen: chosen holds the
// selected texts of the screen's lists (at least levels 1 to k; a list
// without selection gives ""). Level 6 changes no list.
ClassCascade classLevelChanged(const ClassColumns &columns, const QStringList &chosen, int k);

// L1_Affichage's 15-digit class page code from the six lists' selections
// (from 0, -1 for none) and whether they are enabled: position from 1, 0 for
// no selection, a disabled list of levels 3 to 6 counting 1; two digits each
// and five for the subclass, keeping the last digits.
QString classPageCode(const std::array<int, kClassLevels> &selected,
                      const std::array<bool, kClassLevels> &enabled);
// CLhtml: the code followed by ".html".
QString classPageFile(const QString &code);
// content base + "integral/quorvel/cl3/" + CLhtml.
QString classPageUrl(const QString &contentBase, const QString &clHtml);

// rnag for the classes view: 1 + the index of the first line of TabL01 that
// has the key's length and equals it under the result lists' comparison
// (case ignored, accents counted); 0 when none does.
int findClassLine(const TextList &TabL01, const QString &larub);

} // namespace orvanel
