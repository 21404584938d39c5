#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace orvanel {

// Reads a fetched text file as lines, the one way every caller reads one:
// a byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE) chooses the encoding and is
// dropped, otherwise the bytes are Windows-1252; lines end at CR LF, CR or LF;
// a line end at the very end starts no further line; a NUL ends the text.
QStringList readTextLines(const QByteArray &bytes);

// Windows-1252, byte for byte. The five bytes the code page leaves undefined
// map to the C1 controls of the same value, as the platform does.
QString decodeWindows1252(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encodeWindows1252(const QString &text);

} // namespace orvanel
