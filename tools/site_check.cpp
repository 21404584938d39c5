// orvanel-site check: loads a site as the client does and reports what would
// make the client misbehave.
#include "index/index_data.h"
#include "tools/index_check.h"
#include "tools/site_commands.h"
#include "tools/site_load_index.h"

#include <QTextStream>

namespace orvanel::site {

int runCheck(const QStringList &args) {
    SiteOptions options;
    QString error;
    // Leftover positional arguments are also rejected. In that case error stays empty, so the
    // message falls back to "unexpected arguments".
    if (!parseSiteOptions(args, options, error) || !options.rest.isEmpty()) {
        QTextStream(stderr) << "orvanel-site check: "
                            << (error.isEmpty() ? QStringLiteral("unexpected arguments") : error)
                            << "\nusage: orvanel-site check --host HOST[:PORT] --password PW\n";
        return 2;
    }

    IndexData d;
    loadSiteIndex(options, d);
    // The problems are collected before anything is printed, so their count can head the list.
    const QStringList problems = findProblems(d);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // The regions, registers and name entries lines repeat the aN1, aN2 and aN3 counts under their
    // meanings.
    out << "aN1.txt lines: " << d.tsRN1.size() << '\n'
        << "aN2.txt lines: " << d.ChargeN02.size() << '\n'
        << "aN3.txt lines: " << d.tsN1.size() << '\n'
        << "aO1.txt lines: " << d.TabO01.size() << '\n'
        << "aO2.txt lines: " << d.TabO02.size() << '\n'
        << "aL1.txt lines: " << d.TabL01.size() << '\n'
        << "aL2.txt lines: " << d.TabL02.size() << '\n'
        << "regions: " << d.tsRN1.size() << '\n'
        << "registers: " << d.ChargeN02.size() << '\n'
        << "name entries: " << d.tsN1.size() << '\n'
        << "communities: " << d.tsRO1.count() << '\n'
        << "rubrics of the first community: " << d.tsRO2.count() << '\n'
        << "towns of the first rubric: " << d.tsRO3.count() << '\n'
        << "classes: " << d.tsRL1.count() << '\n'
        << "first plates, legal persons: " << d.tsXO.imag.size() << '\n'
        << "first plates, classes: " << d.tsXL.imag.size() << '\n'
        << "problems: " << problems.size() << '\n';
    for (const QString &p : problems)
        out << p << '\n';
    out.flush();
    // Exit 0 when no problem was found and 1 otherwise, so that scripts can test the result. Usage
    // errors return 2 above.
    return problems.isEmpty() ? 0 : 1;
}

} // namespace orvanel::site
