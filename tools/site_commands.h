#pragma once
#include <QStringList>

// Sub-commands of orvanel-site. Each takes the arguments after its name and
// returns the process exit status.
namespace orvanel::site {

int runGenerate(const QStringList &args);
int runScramble(const QStringList &args);
int runUnscramble(const QStringList &args);
int runCheck(const QStringList &args);
int runDump(const QStringList &args);

} // namespace orvanel::site
