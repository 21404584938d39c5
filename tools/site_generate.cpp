// orvanel-site generate: writes a complete sample content site.
#include "tools/site_commands.h"

#include "content/descrambler.h"
#include "content/text_lines.h"
#include "deployment.h"
#include "tools/site_gen_model.h"
#include "tools/site_gen_pages.h"
#include "tools/site_gen_plates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace orvanel::site {

namespace {

// Writes files under one root and counts them for the closing summary, creating parent directories
// on demand.
class SiteWriter {
public:
    explicit SiteWriter(const QString &root) : m_root(root) {}

    void write(const QString &relativePath, const QByteArray &bytes) {
        const QString path = m_root + QLatin1Char('/') + relativePath;
        const QString dir = QFileInfo(path).path();
        // mkpath runs only when the folder differs from the one of the previous write, so a run of
        // files into one folder creates it once; a folder that was used earlier, but not last, is
        // simply created again, which mkpath accepts.
        if (dir != m_lastDir) {
            if (!QDir().mkpath(dir))
                throw std::runtime_error("cannot create " + dir.toStdString());
            m_lastDir = dir;
        }
        QFile file(path);
        // Truncate replaces a file left from an earlier run. A failed open, a short write or a
        // failed flush is thrown as an error naming the path, and nothing is counted.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size() || !file.flush())
            throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                     file.errorString().toStdString());
        ++m_files;
        m_bytes += bytes.size();
    }

    void writePages(const QList<SitePage> &pages) {
        for (const SitePage &p : pages)
            write(p.path, p.html);
    }

    qint64 files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }

private:
    QString m_root;
    QString m_lastDir;
    qint64 m_files = 0;
    qint64 m_bytes = 0;
};

// The served form: each line scrambled, Windows-1252, CR LF line ends.
QByteArray servedIndex(const QStringList &plainLines) {
    const Descrambler descrambler;
    QByteArray bytes;
    // The reserve is an estimate of one byte per UTF-16 unit plus two for the CR LF, made so the
    // appends below rarely reallocate.
    qsizetype estimate = 0;
    for (const QString &l : plainLines)
        estimate += l.size() + 2;
    bytes.reserve(estimate);
    for (const QString &line : plainLines) {
        bytes += encodeWindows1252(descrambler.scramble(line));
        bytes += "\r\n";
    }
    return bytes;
}

// The unscrambled form of the same lines, in UTF-8 with LF line ends only.
QByteArray plainIndex(const QStringList &plainLines) {
    QByteArray bytes;
    for (const QString &line : plainLines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

// Every line, the last one included, ends in CR LF.
QByteArray versionsList() {
    // The program's own line is not first, and a line differing only in case
    // comes before it: the client must take the exact product key only.
    return QByteArray("atlas-armoiries/2.3.0.0\r\n"
                      "Orvanel/0.0.0.1\r\n"
                      "orvanel/") +
           ORVANEL_FILE_VERSION + "\r\nregistres-export/1.4\r\n";
}

// The top folders a site is made of.
const char *const kSiteFolders[] = {"integral", "logiciels", "aides", "demo", "plain"};

// A previous site in the directory is replaced whole, so no page of another
// seed or scale survives; a directory holding anything else is left alone.
void prepareDirectory(const QString &root) {
    // An absent or empty directory needs nothing removed; SiteWriter creates the directory later.
    const QDir dir(root);
    if (!dir.exists())
        return;
    if (dir.isEmpty())
        return;
    // plain/aN1.txt serves as the mark of an earlier generated site; without it, a non-empty
    // directory is refused rather than touched.
    if (!QFileInfo::exists(root + QStringLiteral("/plain/aN1.txt")))
        throw std::runtime_error(root.toStdString() +
                                 " is not empty and holds no generated site; choose another "
                                 "directory");
    // Only the five site folders are removed; any other file at the root stays.
    for (const char *folder : kSiteFolders) {
        QDir sub(root + QLatin1Char('/') + QLatin1String(folder));
        if (sub.exists() && !sub.removeRecursively())
            throw std::runtime_error("cannot remove " + sub.path().toStdString());
    }
}

// Prints the problem and the usage line, and returns exit code 2, kept apart from the 1 used for
// failures during generation.
int usage(const QString &problem) {
    QTextStream(stderr) << "orvanel-site generate: " << problem
                        << "\nusage: orvanel-site generate DIR [--scale demo|full] [--seed N]\n";
    return 2;
}

} // namespace

int runGenerate(const QStringList &args) {
    QString dir;
    bool full = false;
    std::uint64_t seed = 1;
    // Options may come in any order around the one directory; a repeated option keeps its last
    // value, and a second directory is an error.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--scale") || a == QLatin1String("--seed")) {
            if (i + 1 >= args.size())
                return usage(a + QStringLiteral(" needs a value"));
            const QString value = args[++i];
            if (a == QLatin1String("--scale")) {
                if (value != QLatin1String("demo") && value != QLatin1String("full"))
                    return usage(QStringLiteral("unknown scale ") + value);
                full = value == QLatin1String("full");
            } else {
                bool ok = false;
                // ok stays false for text toULongLong cannot read as an unsigned number, and the
                // run then stops with usage.
                seed = value.toULongLong(&ok);
                if (!ok)
                    return usage(QStringLiteral("the seed must be a non-negative integer"));
            }
        } else if (a.startsWith(QLatin1String("--")) || !dir.isEmpty()) {
            return usage(QStringLiteral("unexpected argument ") + a);
        } else {
            dir = a;
        }
    }
    if (dir.isEmpty())
        return usage(QStringLiteral("no directory given"));

    QElapsedTimer timer;
    timer.start();
    try {
        // The model is built before the directory is touched, so a failure while building leaves
        // an earlier site in place.
        const SiteScale scale = full ? SiteScale::fullScale() : SiteScale::demo();
        const SiteModel model = buildModel(scale, seed);
        prepareDirectory(QDir(dir).absolutePath());
        SiteWriter out(QDir(dir).absolutePath());

        // The seven index files, each paired with its lines from the model.
        const struct {
            const char *file;
            QStringList lines;
        } indexFiles[] = {
            {"aN1.txt", model.linesN1()}, {"aN2.txt", model.linesN2()},
            {"aN3.txt", model.linesN3()}, {"aO1.txt", model.linesO1()},
            {"aO2.txt", model.linesO2()}, {"aL1.txt", model.linesL1()},
            {"aL2.txt", model.linesL2()},
        };
        for (const auto &f : indexFiles) {
            const QString name = QString::fromLatin1(f.file);
            // Each index is written twice: scrambled under the served tree, and in plain form
            // beside it.
            out.write(QStringLiteral("integral/quorvel/") + name, servedIndex(f.lines));
            // Outside the served tree: what a descrambled download must equal.
            out.write(QStringLiteral("plain/") + name, plainIndex(f.lines));
        }
        out.write(QStringLiteral("logiciels/versions.txt"), versionsList());

        out.writePages(panePages(model));
        qsizetype pageCount = 0;
        qsizetype plateCount = 0;
        // The full scale writes only the first page of all names and draws no plates; the demo
        // scale writes every register, class and community page and every plate.
        if (full) {
            out.write(QStringLiteral("integral/quorvel/noms3/00/00001.html"),
                      firstNamesPage(model).html);
            pageCount = 1;
        } else {
            // The three lists are built, written and counted one after another.
            for (const QList<SitePage> &pages :
                 {namesPages(model), classPages(model), communityPages(model)}) {
                out.writePages(pages);
                pageCount += pages.size();
            }
            for (const Plate &plate : model.plates) {
                // Plates are drawn with the site seed, so the same seed gives the same images.
                const PlateImages images = renderPlate(model, plate, seed);
                // The first three characters of the plate code name the subfolder, which the
                // thumbnail under jpgmod and the full page under jpgorig share.
                const QString folder = plate.code.left(3) + QLatin1Char('/');
                out.write(QStringLiteral("integral/quorvel/jpgmod/") + folder + plate.code +
                              QStringLiteral(".jpg"),
                          images.thumbnail);
                out.write(QStringLiteral("integral/quorvel/jpgorig/") + folder + plate.code +
                              QStringLiteral(".jpg"),
                          images.full);
                ++plateCount;
            }
        }

        // The summary sets the model's counts beside what was written; in the full scale,
        // pageCount and plateCount stay at 1 and 0.
        QTextStream(stdout) << "Site written to " << QDir(dir).absolutePath() << " ("
                            << (full ? "full" : "demo") << " scale, seed " << seed << ")\n"
                            << "  regions " << model.regions.size() << ", registers "
                            << model.registers.size() << ", names " << model.names.size()
                            << ", plates " << model.plates.size() << "\n"
                            << "  aO1 " << model.combinations.size() << ", aO2 "
                            << model.communityLinks.size() << ", aL1 " << model.classRows.size()
                            << ", aL2 " << model.classLinks.size() << "\n"
                            << "  register, class and community pages " << pageCount
                            << ", plates drawn " << plateCount << "\n"
                            << "  " << out.files() << " files, " << out.bytes() << " bytes, "
                            << timer.elapsed() << " ms\n";
    } catch (const std::exception &e) {
        // Any std::exception from building, clearing or writing ends the run with exit code 1;
        // files already written stay on disk.
        QTextStream(stderr) << "orvanel-site generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace orvanel::site
