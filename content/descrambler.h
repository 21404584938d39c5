#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace orvanel {

// Undoes (and, for the site tool, applies) the character substitution of the
// index files. Characters at positions 1, 4, 5, 8, 9, ... (counted from 1)
// are substituted; the others, and characters outside the alphabets, stay.
class Descrambler {
public:
    // Uses the program's own alphabets.
    Descrambler();
    // Any pair of equal-length alphabets holding the same characters.
    Descrambler(const QString &coded, const QString &plain);

    const QString &pAlphC() const { return m_coded; }
    const QString &pAlphV() const { return m_plain; }

    QString Decoder(const QString &line) const;
    // The same on a line's characters where they lie.
    void decodeInPlace(QChar *line, qsizetype size) const { apply(m_decode, line, size); }
    void ANEX_Decoder(QStringList &lines) const;
    // The server side: the reverse substitution.
    QString scramble(const QString &line) const;
    void scrambleAll(QStringList &lines) const;

    // Positions counted from 0 that the substitution touches.
    static bool isSubstituted(qsizetype index0) { return (index0 & 3) == 0 || (index0 & 3) == 3; }

private:
    using Table = std::vector<char16_t>; // one entry per UTF-16 code unit
    static void apply(const Table &table, QString &line);
    static void apply(const Table &table, QChar *p, qsizetype n);

    QString m_coded;
    QString m_plain;
    Table m_decode; // coded -> plain, identity outside the alphabet
    Table m_encode; // plain -> coded
};

} // namespace orvanel
