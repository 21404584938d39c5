// scramble / unscramble: lines from standard input to standard output, in
// Windows-1252 as the server's index files are.
#include "content/descrambler.h"
#include "content/text_lines.h"
#include "tools/site_commands.h"

#include <QFile>

#include <cstdio>

namespace orvanel::site {
namespace {

int filter(bool scramble) {
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const Descrambler codec;
    QByteArray result;
    for (const QString &line : readTextLines(in.readAll())) {
        result += encodeWindows1252(scramble ? codec.scramble(line) : codec.Decoder(line));
        result += "\r\n";
    }
    return out.write(result) == result.size() ? 0 : 1;
}

} // namespace

int runScramble(const QStringList &) {
    return filter(true);
}
int runUnscramble(const QStringList &) {
    return filter(false);
}

} // namespace orvanel::site
