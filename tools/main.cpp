// orvanel-site: the content-site tool (sample site, scrambler, checker, dump).
#include "tools/site_commands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void usage() {
    QTextStream(stderr) << "usage: orvanel-site generate DIR [--scale demo|full] [--seed N]\n"
                           "       orvanel-site scramble   < plain.txt > scrambled.txt\n"
                           "       orvanel-site unscramble < scrambled.txt > plain.txt\n"
                           "       orvanel-site check --host HOST[:PORT] --password PW\n"
                           "       orvanel-site dump --host HOST[:PORT] --password PW LIST\n";
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name, leaving the command and its arguments.
    QStringList args = app.arguments().mid(1);
    // With no command at all, the tool prints usage and exits with status 2, the same as for an
    // unknown command.
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    // takeFirst removes the command, so each run function receives only its own arguments:
    // "generate out --seed 3" passes ["out", "--seed", "3"] to runGenerate.
    const QString command = args.takeFirst();
    using namespace orvanel::site;
    if (command == "generate")
        return runGenerate(args);
    if (command == "scramble")
        return runScramble(args);
    if (command == "unscramble")
        return runUnscramble(args);
    if (command == "check")
        return runCheck(args);
    if (command == "dump")
        return runDump(args);
    // Any unrecognised command falls through to usage and status 2.
    usage();
    return 2;
}
