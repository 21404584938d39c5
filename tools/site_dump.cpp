// orvanel-site dump: what the client's load builds from a site, one list at a time.
#include "browse/first_state.h"
#include "index/index_data.h"
#include "tools/site_commands.h"
#include "tools/site_dump_lists.h"
#include "tools/site_load_index.h"

#include <QTextStream>

#include <cstdio>

namespace orvanel::site {
namespace {

// The whole output is built as UTF-8 bytes and written raw to stdout, one newline after each line.
// An empty list writes nothing.
void write(const QStringList &lines) {
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toUtf8();
        out += '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

int usage(const QString &problem) {
    QTextStream(stderr) << "orvanel-site dump: " << problem
                        << "\nusage: orvanel-site dump --host HOST[:PORT] --password PW LIST\n"
                           "LIST: a list (tsRN1, tsN4, TabO01, tsRL2, ...), ChargeN02, a drop-down "
                           "list (cbN11, cbO13, ...), xlbO04 or progress\n";
    return 2;
}

} // namespace

int runDump(const QStringList &args) {
    SiteOptions options;
    QString error;
    if (!parseSiteOptions(args, options, error))
        return usage(error);
    if (options.rest.size() != 1)
        return usage(QStringLiteral("name one LIST"));
    const QString name = options.rest.first();

    // Refuse an unknown name before loading anything.
    const IndexData empty;
    QStringList probe;
    // The lookups are run on an empty IndexData only to see whether the name is recognised. This
    // way a typo fails with exit 2 without touching the network.
    const bool known = dataListByName(empty, name, probe) || firstStateByName(empty, name) ||
                       name == QLatin1String("ChargeN02") || name == QLatin1String("xlbO04") ||
                       name == QLatin1String("progress");
    if (!known)
        return usage(QStringLiteral("unknown list ") + name);

    IndexData data;
    QList<int> progress;
    // The progress amounts are filled only because a pointer is passed. The progress branch prints
    // them.
    loadSiteIndex(options, data, &progress);

    QStringList lines;
    if (dataListByName(data, name, lines)) {
        // as is
    } else if (const std::optional<ListFill> combo = firstStateByName(data, name)) {
        // A header line records the selected index and the enabled flag as 1 or 0, then the
        // entries follow one per line.
        lines.append(QStringLiteral("#selected %1 enabled %2")
                         .arg(combo->selected)
                         .arg(combo->enabled ? 1 : 0));
        lines += combo->entries;
    } else if (name == QLatin1String("ChargeN02")) {
        // Each register record becomes one tab-separated line: reg, gis, ngi.
        for (const eNrrn &r : std::as_const(data.ChargeN02))
            lines.append(r.reg + u'\t' + r.gis + u'\t' + r.ngi);
    } else if (name == QLatin1String("xlbO04")) {
        lines.append(legalPersonsFirstState(data).xlbO04);
    } else {
        for (int amount : std::as_const(progress))
            lines.append(QString::number(amount));
    }
    write(lines);
    // The status is 0 whenever the name was known, even if the list came out empty.
    return 0;
}

} // namespace orvanel::site
