#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvanel::site {

// Sizes of a generated site.
struct SiteScale {
    bool full = false; // index files only, no plates, no per-choice pages
    int regions = 12;
    int registers = 20;
    int names = 1000;
    int classRows = 120;      // aL1
    int combinations = 45;    // aO1
    int communityLinks = 600; // aO2
    int classLinks = 900;     // aL2

    static SiteScale demo();
    static SiteScale fullScale();
};

struct Region {
    QString code; // 3 characters
    QString name;
};

struct Register {
    QString regionCode;
    QString code; // letter + its line number in aN2 on two digits
    QString label;
};

// One line of aN3: one name on one plate.
struct NameEntry {
    QString regionCode; // the three leading characters, stored by the client but not read
    QString plateCode;  // register code + 10 characters
    QString name;
    QString complement;    // may be empty, may hold a further field separator
    int registerIndex = 0; // into SiteModel::registers
    QString line() const;
};

// One plate image: the name entries it carries, in aN3 order.
struct Plate {
    QString code;
    int registerIndex = 0;
    QList<int> entries;     // indexes into SiteModel::names
    bool landscape = false; // a double-page spread, drawn wide
    int thumbnailWidth = 110;
};

struct Link {
    int row;   // line number in aO1 / aL1, from 1
    int entry; // name entry number, line number in aN3, from 1
};

// Everything a site holds, before it is written out.
struct SiteModel {
    QList<Region> regions;
    QList<Register> registers;
    QList<NameEntry> names;
    QList<Plate> plates;
    QStringList combinations;   // aO1 lines
    QList<Link> communityLinks; // aO2, ascending by row
    QStringList classRows;      // aL1 lines
    QList<Link> classLinks;     // aL2, ascending by row

    QStringList linesN1() const;
    QStringList linesN2() const;
    QStringList linesN3() const;
    QStringList linesO1() const { return combinations; }
    QStringList linesO2() const;
    QStringList linesL1() const { return classRows; }
    QStringList linesL2() const;
};

SiteModel buildModel(const SiteScale &scale, std::uint64_t seed);

// Ordering used to sort aO1 and aL1: case and accents folded first, raw text
// to break ties, so that the file reads in the order of the client's lists.
bool foldedLess(const QString &a, const QString &b);
QString foldForSort(const QString &s);

inline const QString kFieldSeparator = QStringLiteral("¤");

} // namespace orvanel::site
