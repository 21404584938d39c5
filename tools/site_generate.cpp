#include "tools/site_commands.h"

#include <cstdio>

namespace orvanel::site {

int runGenerate(const QStringList &)
{
    std::fputs("orvanel-site generate: not built yet\n", stderr);
    return 2;
}

} // namespace orvanel::site
