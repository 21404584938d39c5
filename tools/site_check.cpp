#include "tools/site_commands.h"

#include <cstdio>

namespace orvanel::site {

int runCheck(const QStringList &)
{
    std::fputs("orvanel-site check: not built yet\n", stderr);
    return 2;
}

} // namespace orvanel::site
