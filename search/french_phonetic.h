#pragma once
#include <QString>
#include <QStringView>

namespace orvanel {

// The French phonetic key of one folded word (see text_fold.h): Soundex2,
// with three small adaptations (french_phonetic.cpp). Words shorter than
// three characters, or holding anything but the letters a to z, have no key:
// an empty string.
QString frenchPhoneticKey(QStringView foldedWord);

// The same key packed in an integer (up to four letters, one a byte); 0 for
// none. Two words sound alike when their packed keys are equal and not 0.
quint32 packedPhoneticKey(QStringView foldedWord);

} // namespace orvanel
