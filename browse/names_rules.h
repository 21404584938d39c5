#pragma once
#include "index/index_data.h"
#include "index/plate_rows.h"

#include <QString>
#include <QStringList>

namespace orvanel {

// Names shown on one register page.
inline constexpr int kNamesPerPage = 30;

// Page directories (kodQVL), relative to "integral/quorvel/".
QString allNamesDirectory();                            // every region, every register
QString regionDirectory(int regionEntry);               // region entry k >= 1
QString registerDirectory(const QString &registerCode); // one register

// content base + "integral/quorvel/" + kodQVL + page on 5 digits + ".html"
QString namesPageUrl(const QString &contentBase, const QString &kodQVL, int decompQV);

// The page holding the name at this index of the names list; no selection
// (-1) gives page 1.
int pageOfNameIndex(int index);

// Whether the next-page button stays enabled on this page. It asks for the
// whole of the next page (page * 30 + 29 < count), so a short last page is
// reached by picking one of its names, not by the button.
bool nextPageEnabled(int decompQV, int nameCount);

// The registers of one region (or of all when regionCode is null), in index
// order: their labels and their codes.
void registersOfRegion(const zNrrn &registers, const QString *regionCode, QStringList &labels,
                       QStringList &codes);

// Names whose register code equals registerCode exactly, in index order.
QStringList namesOfRegister(const TextList &tsN2, const TextList &tsN4,
                            const QString &registerCode);
// Names whose register code is one of codes, letter case ignored.
QStringList namesOfRegisters(const TextList &tsN2, const TextList &tsN4, const QStringList &codes);

// The plates of the names whose register code equals registerCode exactly,
// in index order: plate code, name and complement of each.
PlateRows platesOfRegister(const IndexData &index, const QString &registerCode);
// The plates of the names whose register code is one of codes, letter case
// ignored, in index order.
PlateRows platesOfRegisters(const IndexData &index, const QStringList &codes);

// Where a name entry stands in the names cascade, as the user reaches it by
// hand: the region entry (0 for every region), the register entry of that
// region's list (0 for all of its registers, -1 for no register choice, as
// with every region) and the entry's place in the names list those choices
// leave (-1: no such entry). The names list of the plate screen is the same.
struct NameChoice {
    int region = 0;
    int registerEntry = -1;
    int name = -1;
};

// The narrowest choice that lists the entry: its own register when a
// register has its code as written; all the registers of that register's
// region when one has it with letter case ignored; else every region.
NameChoice nameChoiceOf(const IndexData &index, qsizetype entry);

} // namespace orvanel
