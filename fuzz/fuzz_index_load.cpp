// The whole index load fed from memory: the input, cut at NUL bytes, gives
// the seven files in load order (a NUL ends a text file anyway).
#include "content/descrambler.h"
#include "index/index_check.h"
#include "index/index_loader.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const orvanel::Descrambler descrambler = [] {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        return orvanel::Descrambler();
    }();
    static const QStringList order = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                                      "aO2.txt", "aL1.txt", "aL2.txt"};
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const orvanel::IndexFetcher fetch = [&parts](const QString &fileName) {
        const qsizetype i = order.indexOf(fileName);
        return i >= 0 && i < parts.size() ? parts[i] : QByteArray();
    };
    orvanel::IndexData index;
    orvanel::AjoutBases(index, fetch, descrambler, {});
    orvanel::findProblems(index);
    return 0;
}
