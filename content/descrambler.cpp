#include "content/descrambler.h"

#include "content/alphabets.h"

namespace orvanel {

Descrambler::Descrambler()
    : Descrambler(QString::fromUtf16(orvanel::pAlphC), QString::fromUtf16(orvanel::pAlphV)) {}

Descrambler::Descrambler(const QString &coded, const QString &plain)
    : m_coded(coded), m_plain(plain), m_decode(0x10000), m_encode(0x10000) {
    for (std::size_t c = 0; c < m_decode.size(); ++c)
        m_decode[c] = m_encode[c] = char16_t(c);
    // Walk backwards so that the first occurrence wins, as a scan from the start would.
    for (qsizetype j = qMin(coded.size(), plain.size()) - 1; j >= 0; --j) {
        m_decode[coded[j].unicode()] = plain[j].unicode();
        m_encode[plain[j].unicode()] = coded[j].unicode();
    }
}

void Descrambler::apply(const Table &table, QString &line) {
    // data() would give an empty line a buffer of its own: millions of them
    // in a file of empty lines.
    if (!line.isEmpty())
        apply(table, line.data(), line.size());
}

void Descrambler::apply(const Table &table, QChar *p, qsizetype n) {
    if (n == 0)
        return;
    // Positions 0, 3, 4, 7, 8, ...: the first, then pairs every four.
    p[0] = QChar(table[p[0].unicode()]);
    for (qsizetype i = 3; i < n; i += 4) {
        p[i] = QChar(table[p[i].unicode()]);
        if (i + 1 < n)
            p[i + 1] = QChar(table[p[i + 1].unicode()]);
    }
}

QString Descrambler::Decoder(const QString &line) const {
    QString copy = line;
    apply(m_decode, copy);
    return copy;
}

void Descrambler::ANEX_Decoder(QStringList &lines) const {
    for (QString &line : lines)
        apply(m_decode, line);
}

QString Descrambler::scramble(const QString &line) const {
    QString copy = line;
    apply(m_encode, copy);
    return copy;
}

void Descrambler::scrambleAll(QStringList &lines) const {
    for (QString &line : lines)
        apply(m_encode, line);
}

} // namespace orvanel
