#include "tools/site_commands.h"

#include <cstdio>

namespace orvanel::site {

int runDump(const QStringList &)
{
    std::fputs("orvanel-site dump: not built yet\n", stderr);
    return 2;
}

} // namespace orvanel::site
