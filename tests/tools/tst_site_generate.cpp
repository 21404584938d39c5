// The sample site generator: determinism, the invariants the client relies
// on, every register page it can ask for, the plates, and the served form of
// the index files.
#include "site_fixture.h"

#include "content/descrambler.h"
#include "content/jpeg_image.h"
#include "content/text_lines.h"
#include "index/sorted_list.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace orvanel;
using sitetest::plainLines;
using sitetest::readAll;
using sitetest::runSite;

namespace {

// The field separator of every index line, used to split fields and to count them.
const QString kSep = QStringLiteral("¤");
const QStringList kIndexFiles = {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt",
                                 "aO2.txt", "aL1.txt", "aL2.txt"};

// What the index says, read back from the plain files the way the client
// reads the descrambled lines.
struct Index {
    QStringList n1, n2, n3, o1, o2, l1, l2;

    // The aggregate fills n1, n2, n3, o1, o2, l1 and l2 in declaration order, so the files must be
    // listed in that order.
    static Index read(const QString &dir) {
        return {plainLines(dir, "aN1.txt"), plainLines(dir, "aN2.txt"), plainLines(dir, "aN3.txt"),
                plainLines(dir, "aO1.txt"), plainLines(dir, "aO2.txt"), plainLines(dir, "aL1.txt"),
                plainLines(dir, "aL2.txt")};
    }
    // Characters 3 to 5, after the three-character region code.
    static QString registerOf(const QString &n3Line) { return n3Line.mid(3, 3); }
    // The name runs from index 16, after the 16-character head, up to the first separator. p >= 17
    // demands at least one character: in "R01A010000000001Dupré¤échevin" the separator is at 21,
    // giving "Dupré". A missing separator (p = -1) or an empty name gives an empty string.
    static QString nameOf(const QString &n3Line) {
        const qsizetype p = n3Line.indexOf(kSep);
        return p >= 17 ? n3Line.mid(16, p - 16) : QString();
    }
    // Everything after the first separator. With no separator indexOf gives -1, so the whole line
    // is returned.
    static QString complementOf(const QString &n3Line) {
        return n3Line.mid(n3Line.indexOf(kSep) + 1);
    }
};

// Zero-padded page-path fields: 7 gives "07" and "00007". A longer number is kept whole, not cut.
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString fiveDigits(qsizetype n) {
    return QString::number(n).rightJustified(5, QLatin1Char('0'));
}

} // namespace

class SiteGenerateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameSeedSameSite();
    void otherSeedOtherSite();
    void invariants_data();
    void invariants();
    void servedIndexIsScrambledPlain_data();
    void servedIndexIsScrambledPlain();
    void namesPagesForEveryChoice();
    void classPagesForEveryPick_data() { collations(); }
    void classPagesForEveryPick();
    void communityPagesForEveryPick_data() { collations(); }
    void communityPagesForEveryPick();
    void firstPagesOfThePanes();
    void platesForEveryPlateCode();
    void deliberateOddities_data();
    void deliberateOddities();
    void regeneratingReplacesTheSite();
    void refusesAForeignDirectory();
    void badArguments_data();
    void badArguments();

private:
    // List positions, hence page codes, must not depend on the default locale.
    static void collations();

    // Holds the generated sites for the whole run; they are deleted with the test object.
    QTemporaryDir m_tmp;
    QString m_demo;  // seed 1
    QString m_again; // seed 1 again
    QString m_full;  // full scale
};

// Three sites are generated once and read by every test: two demo sites with seed 1, for the
// determinism check, and one full-scale site. A run counts only if it exits with 0 and its output
// mentions "files".
void SiteGenerateTest::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_demo = m_tmp.filePath("demo");
    m_again = m_tmp.filePath("again");
    m_full = m_tmp.filePath("full");
    for (const auto &[dir, scale] :
         {std::pair{m_demo, "demo"}, std::pair{m_again, "demo"}, std::pair{m_full, "full"}}) {
        const auto r = runSite({"generate", dir, "--scale", scale, "--seed", "1"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(r.out.contains("files"));
    }
}

void SiteGenerateTest::sameSeedSameSite() {
    // Every file, images included, byte for byte.
    QStringList files;
    // Relative paths, so the same name can be looked up under the second site.
    QDirIterator it(m_demo, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(m_demo).relativeFilePath(it.next()));
    // Makes sure an empty or nearly empty site cannot pass the comparison.
    QVERIFY(files.size() > 500);
    for (const QString &f : files) {
        const QByteArray a = readAll(m_demo + '/' + f);
        const QByteArray b = readAll(m_again + '/' + f);
        // readAll gives an empty array on failure, so the non-empty check stops two missing files
        // from comparing equal.
        QVERIFY2(!a.isEmpty() && a == b, qPrintable(f));
    }
    // Counting the second site's files catches extra files that the loop above could not see.
    QDirIterator again(m_again, QDir::Files, QDirIterator::Subdirectories);
    qsizetype count = 0;
    for (; again.hasNext(); again.next())
        ++count;
    QCOMPARE(count, files.size());
}

void SiteGenerateTest::otherSeedOtherSite() {
    const QString other = m_tmp.filePath("other");
    // No scale is given. Only aN3 and aL1 are compared, the files that hold the generated names
    // and classification rows.
    const auto r = runSite({"generate", other, "--seed", "2"});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(readAll(other + "/integral/quorvel/aN3.txt") !=
            readAll(m_demo + "/integral/quorvel/aN3.txt"));
    QVERIFY(readAll(other + "/integral/quorvel/aL1.txt") !=
            readAll(m_demo + "/integral/quorvel/aL1.txt"));
}

void SiteGenerateTest::invariants_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("registers");
    QTest::addColumn<int>("regions");
    QTest::addColumn<int>("classRows");
    QTest::addColumn<int>("combinations");
    QTest::addColumn<int>("links");
    // links is the sum of the aO2 and aL2 lines, checked as one total.
    QTest::newRow("demo") << m_demo << 1000 << 20 << 12 << 120 << 45 << 1500;
    QTest::newRow("full") << m_full << 150000 << 99 << 30 << 15000 << 8000 << 200000;
}

void SiteGenerateTest::invariants() {
    QFETCH(QString, dir);
    const Index ix = Index::read(dir);
    QFETCH(int, names);
    QFETCH(int, registers);
    QFETCH(int, regions);
    QFETCH(int, classRows);
    QFETCH(int, combinations);
    QFETCH(int, links);
    QCOMPARE(ix.n3.size(), names);
    QCOMPARE(ix.n2.size(), registers);
    QCOMPARE(ix.n1.size(), regions);
    QCOMPARE(ix.l1.size(), classRows);
    QCOMPARE(ix.o1.size(), combinations);
    QCOMPARE(ix.o2.size() + ix.l2.size(), links);

    // Region codes are the first three characters; each line needs more than that, and no code may
    // appear twice.
    QSet<QString> regionCodes;
    for (const QString &l : ix.n1) {
        QVERIFY2(l.size() > 3, qPrintable(l));
        QVERIFY2(!regionCodes.contains(l.left(3)), qPrintable(l));
        regionCodes.insert(l.left(3));
    }

    // Characters 2-3 of a register code are its line number in aN2.
    QHash<QString, QString> regionOfRegister;
    for (int i = 0; i < ix.n2.size(); ++i) {
        const QString &l = ix.n2[i];
        QVERIFY2(l.size() > 6, qPrintable(l));
        const QString code = l.mid(3, 3);
        QVERIFY2(code.at(0).isLetter(), qPrintable(l));
        QCOMPARE(code.mid(1, 2), twoDigits(i + 1));
        QVERIFY2(regionCodes.contains(l.left(3)), qPrintable(l));
        QVERIFY2(!regionOfRegister.contains(code.toLower()), qPrintable(l));
        regionOfRegister.insert(code.toLower(), l.left(3));
    }

    // Plate code: register code + 10 characters fit for a file name, then the
    // name, "¤", the complement.
    static const QRegularExpression plateTail(QStringLiteral("^[A-Za-z0-9]{10}$"));
    // An entry's region prefix must be the region that aN2 gives its register. The 10 characters
    // after the register code must be letters or digits, and the name must not be empty.
    for (const QString &l : ix.n3) {
        QVERIFY2(l.size() >= 17 && l.indexOf(kSep) >= 17, qPrintable(l));
        const QString reg = Index::registerOf(l);
        QVERIFY2(regionOfRegister.contains(reg.toLower()), qPrintable(l));
        QCOMPARE(l.left(3), regionOfRegister.value(reg.toLower()));
        QVERIFY2(plateTail.match(l.mid(6, 10)).hasMatch(), qPrintable(l));
        QVERIFY2(!Index::nameOf(l).isEmpty(), qPrintable(l));
    }

    // Field counts: at least 2 separators in aO1, 5 in aL1.
    for (const QString &l : ix.o1)
        QVERIFY2(l.count(kSep) == 2, qPrintable(l));
    for (const QString &l : ix.l1)
        QVERIFY2(l.count(kSep) == 5, qPrintable(l));

    // Links in range, ascending by field 1, written without leading zeros,
    // and row 1 linked so the plate screens open on something.
    for (const auto &[lines, rows] :
         {std::pair{&ix.o2, ix.o1.size()}, std::pair{&ix.l2, ix.l1.size()}}) {
        // previous starts at 0 so any first row passes. Rows may repeat, as in "1¤2" then "1¤3",
        // but never go down.
        qlonglong previous = 0;
        bool firstRowLinked = false;
        for (const QString &l : *lines) {
            const QStringList f = l.split(kSep);
            QCOMPARE(f.size(), 2);
            bool ok1 = false, ok2 = false;
            const qlonglong row = f[0].toLongLong(&ok1);
            const qlonglong entry = f[1].toLongLong(&ok2);
            // Writing the parsed number back must give the same text: "01" becomes "1", so leading
            // zeros, signs and spaces fail.
            QVERIFY2(ok1 && ok2 && f[0] == QString::number(row) && f[1] == QString::number(entry),
                     qPrintable(l));
            QVERIFY2(row >= 1 && row <= rows, qPrintable(l));
            QVERIFY2(entry >= 1 && entry <= ix.n3.size(), qPrintable(l));
            QVERIFY2(row >= previous, qPrintable(l));
            previous = row;
            firstRowLinked = firstRowLinked || f[0] == "1";
        }
        QVERIFY(firstRowLinked);
    }
}

void SiteGenerateTest::servedIndexIsScrambledPlain_data() {
    QTest::addColumn<QString>("file");
    for (const QString &f : kIndexFiles)
        QTest::newRow(qPrintable(f)) << f;
}

// The served file must be exactly each plain line scrambled by Descrambler, encoded in
// Windows-1252 and ended with CR LF. Having as many '\n' as "\r\n", and as many as lines, leaves
// no bare LF.
void SiteGenerateTest::servedIndexIsScrambledPlain() {
    QFETCH(QString, file);
    const QStringList plain = plainLines(m_demo, file);
    QVERIFY(!plain.isEmpty());
    const QByteArray served = readAll(m_demo + "/integral/quorvel/" + file);

    // Windows-1252 with CR LF ends: every LF follows a CR, the file ends with one.
    QVERIFY(served.endsWith("\r\n"));
    QCOMPARE(served.count('\n'), plain.size());
    QCOMPARE(served.count("\r\n"), plain.size());

    const Descrambler d;
    QByteArray expected;
    for (const QString &line : plain)
        expected += encodeWindows1252(d.scramble(line)) + "\r\n";
    QCOMPARE(served, expected);

    // And the client's way back gives the plain lines again, nothing lost to
    // the code page.
    QStringList lines = readTextLines(served);
    // The client's path back, readTextLines and then ANEX_Decoder in place, must restore the plain
    // lines exactly.
    d.ANEX_Decoder(lines);
    QCOMPARE(lines, plain);
    // Scrambling changed something: the served file is not the plain text.
    QVERIFY(served != encodeWindows1252(plain.join("\r\n") + "\r\n"));
}

// Rebuilds the expected names for each choice: all names in noms3/00, region k in regions3/kk, and
// each register in registres3 under its two digits. Pages hold 30 names, and every choice has at
// least one page: 1000 names give (1000 + 29) / 30 = 34 pages, the last holding 10.
void SiteGenerateTest::namesPagesForEveryChoice() {
    const Index ix = Index::read(m_demo);
    struct Choice {
        QString dir;
        QString title;
        QStringList names;
    };
    QList<Choice> choices;
    {
        Choice all{"noms3/00/", "Toutes les régions", {}};
        for (const QString &l : ix.n3)
            all.names.append(Index::nameOf(l));
        choices.append(all);
    }
    for (int k = 1; k <= ix.n1.size(); ++k) {
        // The client finds the region's registers by exact region code, then
        // the names by a search that ignores case.
        QSet<QString> codes;
        // Registers belong to the region whose code matches exactly. Entries are then matched by
        // lowercased register code.
        for (const QString &r : ix.n2)
            if (r.left(3) == ix.n1[k - 1].left(3))
                codes.insert(r.mid(3, 3).toLower());
        Choice c{"regions3/" + twoDigits(k) + "/", "Région " + twoDigits(k), {}};
        for (const QString &l : ix.n3)
            if (codes.contains(Index::registerOf(l).toLower()))
                c.names.append(Index::nameOf(l));
        choices.append(c);
    }
    for (const QString &r : ix.n2) {
        const QString code = r.mid(3, 3);
        // The register directory uses only the two digits of the code, not its letter.
        Choice c{"registres3/" + code.mid(1, 2) + "/", "Registre " + code.mid(1, 2), {}};
        for (const QString &l : ix.n3)
            if (Index::registerOf(l) == code)
                c.names.append(Index::nameOf(l));
        choices.append(c);
    }

    bool sawEmptyChoice = false;
    for (const Choice &c : choices) {
        sawEmptyChoice = sawEmptyChoice || c.names.isEmpty();
        // An empty choice still gives (0 + 29) / 30 = 0, raised to one page.
        const qsizetype pages = qMax<qsizetype>(1, (c.names.size() + 29) / 30);
        for (qsizetype p = 1; p <= pages; ++p) {
            const QString path = m_demo + "/integral/quorvel/" + c.dir + fiveDigits(p) + ".html";
            const QString html = QString::fromUtf8(readAll(path));
            QVERIFY2(!html.isEmpty(), qPrintable(path));
            QVERIFY2(html.contains("<meta charset=\"utf-8\">"), qPrintable(path));
            const QString title =
                "<title>" + c.title + " — page " + QString::number(p) + "</title>";
            QVERIFY2(html.contains(title), qPrintable(path + ": " + title));
            const qsizetype from = (p - 1) * 30;
            // For an empty choice on page 1, from is 0 and shown is 0, so the page must hold no
            // <li>.
            const qsizetype shown = qMin<qsizetype>(30, c.names.size() - from);
            QVERIFY2(html.count("<li>") == qMax<qsizetype>(0, shown), qPrintable(path));
            if (shown > 0) {
                // Only the page's first and last names are looked for, bold and HTML-escaped,
                // which pins the page boundaries.
                QVERIFY2(html.contains("<b>" + c.names[from].toHtmlEscaped() + "</b>"),
                         qPrintable(path));
                QVERIFY2(html.contains("<b>" + c.names[from + shown - 1].toHtmlEscaped() + "</b>"),
                         qPrintable(path));
            }
        }
    }
    // The region without registers and the register without names still have a page 1.
    QVERIFY(sawEmptyChoice);
}

// The class and community tests each run once under the C locale and once under French.
void SiteGenerateTest::collations() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
}

// Sets the default locale for one test; the result lists must ignore it.
class DefaultLocale {
public:
    // m_saved is initialized from the current default before this body replaces it, so the
    // destructor restores the earlier default.
    explicit DefaultLocale(const QLocale &l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Class pages reached by picking a class, then a subclass, then a champ:
// the lists below a pick hold the values of the rows matching the picks above.
void SiteGenerateTest::classPagesForEveryPick() {
    // Lists are rebuilt with SortedList, the list type that gives the page codes, so positions
    // match what the site generated. The path is cl3/, then 2-digit class, 5-digit subclass,
    // 2-digit champ and "010101". The first path is cl3/010000101010101.html.
    QFETCH(QLocale, locale);
    const DefaultLocale use(locale);
    const Index ix = Index::read(m_demo);
    QList<QStringList> rows;
    for (const QString &l : ix.l1)
        rows.append(l.split(kSep));
    SortedList classes;
    for (const QStringList &r : rows)
        classes.add(r[0]);
    int pages = 0;
    for (qsizetype c = 0; c < classes.count(); ++c) {
        SortedList subclasses;
        for (const QStringList &r : rows)
            if (r[0] == classes[c])
                subclasses.add(r[1]);
        for (qsizetype s = 0; s < subclasses.count(); ++s) {
            SortedList champs;
            for (const QStringList &r : rows)
                if (r[0] == classes[c] && r[1] == subclasses[s] && !r[2].isEmpty())
                    champs.add(r[2]);
            const QString stem =
                "/integral/quorvel/cl3/" + twoDigits(int(c + 1)) + fiveDigits(s + 1);
            // With no champ the lower lists are disabled and count as 1, as the first entry does.
            for (qsizetype ch = 0; ch < qMax<qsizetype>(1, champs.count()); ++ch) {
                const QString path = m_demo + stem + twoDigits(int(ch + 1)) + "010101.html";
                const QString html = QString::fromUtf8(readAll(path));
                QVERIFY2(html.contains("<title>Classement "), qPrintable(path));
                QVERIFY2(html.contains(classes[c].toHtmlEscaped()), qPrintable(path));
                ++pages;
            }
        }
    }
    // At least one class must have more than one page.
    QVERIFY(pages > classes.count());
}

// Community pages: a community, one of its rubrics, then one of the towns of
// every line carrying that rubric, whatever its community.
void SiteGenerateTest::communityPagesForEveryPick() {
    QFETCH(QLocale, locale);
    const DefaultLocale use(locale);
    const Index ix = Index::read(m_demo);
    QList<QStringList> rows;
    for (const QString &l : ix.o1)
        rows.append(l.split(kSep));
    // Same path layout as the class pages, under co3 with community, rubric and town.
    SortedList communities;
    for (const QStringList &r : rows)
        communities.add(r[0]);
    bool sawDisabledTowns = false;
    for (qsizetype c = 0; c < communities.count(); ++c) {
        SortedList rubrics;
        for (const QStringList &r : rows)
            if (r[0] == communities[c])
                rubrics.add(r[1]);
        for (qsizetype k = 0; k < rubrics.count(); ++k) {
            SortedList towns;
            for (const QStringList &r : rows)
                if (r[1] == rubrics[k] && !r[2].isEmpty())
                    towns.add(r[2]);
            // Town lists come from every row with that rubric, so an empty one means no row
            // anywhere gives the rubric a town.
            sawDisabledTowns = sawDisabledTowns || towns.isEmpty();
            for (qsizetype t = 0; t < qMax<qsizetype>(1, towns.count()); ++t) {
                const QString path = m_demo + "/integral/quorvel/co3/" + twoDigits(int(c + 1)) +
                                     fiveDigits(k + 1) + twoDigits(int(t + 1)) + "010101.html";
                const QString html = QString::fromUtf8(readAll(path));
                QVERIFY2(html.contains("<title>Communauté "), qPrintable(path));
                QVERIFY2(html.contains(communities[c].toHtmlEscaped()), qPrintable(path));
                QVERIFY2(html.contains(rubrics[k].toHtmlEscaped()), qPrintable(path));
                // With no towns there is no town name to look for on the single page.
                if (!towns.isEmpty())
                    QVERIFY2(html.contains(towns[t].toHtmlEscaped()), qPrintable(path));
            }
        }
    }
    // The demo site must include at least one rubric without towns, so the disabled-towns page is
    // covered.
    QVERIFY(sawDisabledTowns);
}

void SiteGenerateTest::firstPagesOfThePanes() {
    // The first pages, and the alphabetical pages linked both ways for back/forward.
    for (const char *page :
         {"aides/dico/gloss_a.html", "demo/duva/ser_armoriaux.html",
          "integral/quorvel/noms3/00/00001.html", "integral/duva/ams/am_a_aa.html",
          "integral/quorvel/cl3/010000101010101.html", "integral/quorvel/co3/010000101010101.html"})
        QVERIFY2(readAll(m_demo + '/' + page).contains("<title>"), page);
    const QString aa = QString::fromUtf8(readAll(m_demo + "/integral/duva/ams/am_a_aa.html"));
    const QString ab = QString::fromUtf8(readAll(m_demo + "/integral/duva/ams/am_a_ab.html"));
    // The two alphabetical pages must link to each other.
    QVERIFY(aa.contains("href=\"am_a_ab.html\""));
    QVERIFY(ab.contains("href=\"am_a_aa.html\""));
    // Each href is resolved against the page's own directory and must name an existing file; each
    // page needs at least two.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    for (const char *page : {"aides/dico/gloss_a.html", "demo/duva/ser_armoriaux.html",
                             "integral/duva/ams/am_a_aa.html"}) {
        const QString path = m_demo + '/' + page;
        const QString html = QString::fromUtf8(readAll(path));
        int links = 0;
        for (const auto &m : link.globalMatch(html)) {
            const QString target = QFileInfo(path).dir().filePath(m.captured(1));
            QVERIFY2(QFileInfo::exists(target), qPrintable(target));
            ++links;
        }
        QVERIFY2(links >= 2, page);
    }
    // The public list names this program, not on the first line.
    const QStringList versions = readTextLines(readAll(m_demo + "/logiciels/versions.txt"));
    QVERIFY(versions.size() >= 2);
    QVERIFY(!versions.first().startsWith("orvanel/"));
    // Exactly one line names this program, with four numeric parts, and it is not the first line.
    QCOMPARE(versions.filter(QRegularExpression("^orvanel/\\d+(\\.\\d+){3}$")).size(), 1);
}

// A plate code is characters 3 to 15 of an entry: register code plus the 10-character tail. Each
// code needs a jpgmod and a jpgorig image under a directory named by its register code.
void SiteGenerateTest::platesForEveryPlateCode() {
    const Index ix = Index::read(m_demo);
    QSet<QString> codes;
    for (const QString &l : ix.n3)
        codes.insert(l.mid(3, 13));
    // Codes are deduplicated, and there must still be more than 100.
    QVERIFY(codes.size() > 100);
    int wide = 0, narrow = 0;
    for (const QString &code : codes) {
        for (const char *kind : {"jpgmod", "jpgorig"}) {
            const QString path =
                m_demo + "/integral/quorvel/" + kind + "/" + code.left(3) + "/" + code + ".jpg";
            const QByteArray data = readAll(path);
            QVERIFY2(!data.isEmpty(), qPrintable(path));
            try {
                const JpegImage img = JpegImage::fromData(data);
                QVERIFY2(img.width() > 0 && img.height() > 0, qPrintable(path));
                // A full decode must give 3 bytes per pixel, which proves the whole image decodes.
                QCOMPARE(img.decodeRgb().size(), qsizetype(img.width()) * img.height() * 3);
                if (QLatin1String(kind) == QLatin1String("jpgmod")) {
                    const QString what =
                        QStringLiteral("%1: %2 x %3").arg(path).arg(img.width()).arg(img.height());
                    QVERIFY2(sitetest::thumbnailFitsItsCells(QSize(img.width(), img.height())),
                             qPrintable(what));
                    // Nor so small that its cell would look empty.
                    QVERIFY2(img.width() >= 100, qPrintable(what));
                    wide += plates::isWideThumbnail(img.width());
                    narrow += !plates::isWideThumbnail(img.width());
                } else {
                    QVERIFY2(img.width() >= 800 && img.width() <= 1100, qPrintable(path));
                }
            } catch (const JpegError &e) {
                QFAIL(qPrintable(path + ": " + e.what()));
            }
        }
    }
    QVERIFY(wide > 0);
    // Both thumbnail kinds must appear, with narrow ones more common than wide.
    QVERIFY(narrow > wide);
}

void SiteGenerateTest::deliberateOddities_data() {
    QTest::addColumn<int>("which");
    // The row index selects the case in deliberateOddities, so this order must match the case
    // numbers.
    const char *names[] = {"empty complement",
                           "second separator in a complement",
                           "duplicate name",
                           "names differing only in accents or case",
                           "characters outside the substitution alphabet",
                           "register without names",
                           "region without registers",
                           "rubric without towns",
                           "communities differing only in case",
                           "classification row without champ",
                           "row with sort key 1 but not 2",
                           "combination without links"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i;
}

void SiteGenerateTest::deliberateOddities() {
    QFETCH(int, which);
    const Index ix = Index::read(m_demo);
    QStringList nameList;
    for (const QString &l : ix.n3)
        nameList.append(Index::nameOf(l));
    const Descrambler d;
    auto fields = [](const QString &l) { return l.split(QStringLiteral("¤")); };
    bool found = false;
    switch (which) {
    case 0:
        // A line ending with the separator has an empty complement.
        found = std::any_of(ix.n3.begin(), ix.n3.end(),
                            [](const QString &l) { return l.endsWith(QStringLiteral("¤")); });
        break;
    case 1:
        found = std::any_of(ix.n3.begin(), ix.n3.end(), [](const QString &l) {
            return Index::complementOf(l).contains(QStringLiteral("¤"));
        });
        break;
    case 2:
        // A set smaller than the list means some name occurs twice.
        found = QSet<QString>(nameList.begin(), nameList.end()).size() < nameList.size();
        break;
    case 3:
        // Three spellings of one name, differing only in accents or case, must all be present.
        found = nameList.contains("Jean Lefèvre") && nameList.contains("Jean Lefevre") &&
                nameList.contains("JEAN LEFÈVRE");
        break;
    case 4: {
        // Characters the substitution leaves alone, on a substituted position or not.
        for (const QString &l : ix.n3)
            for (const QChar c : l)
                found = found || !d.pAlphC().contains(c);
        break;
    }
    case 5: {
        // A register no entry uses. Codes are compared exactly here, not lowercased.
        QSet<QString> used;
        for (const QString &l : ix.n3)
            used.insert(Index::registerOf(l));
        found = std::any_of(ix.n2.begin(), ix.n2.end(),
                            [&](const QString &r) { return !used.contains(r.mid(3, 3)); });
        break;
    }
    case 6: {
        QSet<QString> used;
        for (const QString &r : ix.n2)
            used.insert(r.left(3));
        found = std::any_of(ix.n1.begin(), ix.n1.end(),
                            [&](const QString &r) { return !used.contains(r.left(3)); });
        break;
    }
    case 7:
        // value(2) also gives an empty string when the third field is missing.
        found = std::any_of(ix.o1.begin(), ix.o1.end(),
                            [&](const QString &l) { return fields(l).value(2).isEmpty(); });
        break;
    case 8: {
        QSet<QString> exact, folded;
        for (const QString &l : ix.o1) {
            exact.insert(fields(l)[0]);
            folded.insert(fields(l)[0].toLower());
        }
        found = folded.size() < exact.size();
        break;
    }
    case 9:
        found = std::any_of(ix.l1.begin(), ix.l1.end(), [&](const QString &l) {
            const QStringList f = fields(l);
            return f[2].isEmpty() && f[3].isEmpty() && f[4].isEmpty() && f[5].isEmpty();
        });
        break;
    case 10:
        // Rows with field 3 set but field 4 empty.
        found = std::any_of(ix.l1.begin(), ix.l1.end(), [&](const QString &l) {
            const QStringList f = fields(l);
            return !f[3].isEmpty() && f[4].isEmpty();
        });
        break;
    case 11: {
        // Fewer distinct linked rows than aO1 lines means at least one combination has no link,
        // given that invariants keeps every link in range.
        QSet<int> linked;
        for (const QString &l : ix.o2)
            linked.insert(fields(l)[0].toInt());
        found = linked.size() < ix.o1.size();
        break;
    }
    }
    QVERIFY(found);
}

void SiteGenerateTest::regeneratingReplacesTheSite() {
    // A full site over a demo one: no demo page or plate may survive.
    const QString dir = m_tmp.filePath("reused");
    QVERIFY(runSite({"generate", dir, "--seed", "5"}).exitCode == 0);
    QVERIFY(QFileInfo::exists(dir + "/integral/quorvel/noms3/00/00002.html"));
    QVERIFY(QDir(dir + "/integral/quorvel/jpgmod").exists());
    // The full-scale site has neither the second names page nor jpgmod, so their absence shows the
    // old files were removed, not left behind.
    const auto r = runSite({"generate", dir, "--scale", "full", "--seed", "5"});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(!QFileInfo::exists(dir + "/integral/quorvel/noms3/00/00002.html"));
    QVERIFY(!QDir(dir + "/integral/quorvel/jpgmod").exists());
    // The regenerated index is the full one.
    QCOMPARE(plainLines(dir, "aN3.txt").size(), 150000);
}

void SiteGenerateTest::refusesAForeignDirectory() {
    const QString dir = m_tmp.filePath("foreign");
    QVERIFY(QDir().mkpath(dir));
    QFile keep(dir + "/notes.txt");
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    // A directory holding a file the generator did not make: the run fails with 1, leaves the file
    // as it was and writes nothing.
    const auto r = runSite({"generate", dir});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("not empty"));
    QCOMPARE(readAll(dir + "/notes.txt"), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(dir + "/integral"));
}

void SiteGenerateTest::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    const QString dir = m_tmp.filePath("bad");
    // Argument errors exit with 2. A failure to write exits with 1, here because the target is an
    // existing file of the demo site.
    QTest::newRow("no directory") << QStringList{"generate"} << 2;
    QTest::newRow("unknown scale") << QStringList{"generate", dir, "--scale", "huge"} << 2;
    QTest::newRow("seed not a number") << QStringList{"generate", dir, "--seed", "abc"} << 2;
    QTest::newRow("seed missing") << QStringList{"generate", dir, "--seed"} << 2;
    QTest::newRow("two directories") << QStringList{"generate", dir, dir + "2"} << 2;
    // A file where the directory should be: nothing can be written.
    QTest::newRow("unwritable") << QStringList{"generate", m_demo + "/logiciels/versions.txt"} << 1;
}

void SiteGenerateTest::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const auto r = runSite(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!r.err.isEmpty());
    // No failing run may create the directory it was given.
    QVERIFY(!QFileInfo::exists(m_tmp.filePath("bad")));
}

QTEST_GUILESS_MAIN(SiteGenerateTest)
#include "tst_site_generate.moc"
