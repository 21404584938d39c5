/*
 * Tests the index checker by building an in-memory site from line lists (or raw bytes), loading it
 * with load() through the site's fetcher, and comparing the problem strings that findProblems
 * returns. Each data-driven case starts from cleanSite and replaces exactly one file. Any problem
 * beyond the expected ones, including knock-on problems in other files that point into the changed
 * one, shows up as a count mismatch. Expected strings are only prefixes, so the wording after the
 * key part can change without breaking a case.
 */
#include "tests/index/index_fixture.h"
#include "tools/index_check.h"

#include <QTest>

using namespace orvanel;
using namespace orvanel::testing;

namespace {

// A sound little site; each case replaces one file.
QHash<QString, QStringList> cleanSite() {
    // Consistent by construction: aN2's register codes A01 and B02 carry their own line numbers
    // and name regions R01 and R02 of aN1. The three aN3 entries use those registers. aO1 lines
    // have two separators and aL1 lines have five. aO2 and aL2 pair a 1-based line of aO1 or aL1
    // with a name entry (aN3 has 3, so 1 to 3), ascending by field 1.
    return {
        {"aN1.txt", {"R01Alsace", "R02Anjou"}},
        {"aN2.txt", {"R01A01Registre un", "R02B02Registre deux"}},
        {"aN3.txt",
         {u"R01A010000000001Dupré¤échevin"_qs, u"R02B020000000002Martin¤"_qs,
          u"R02B020000000003Müller¤x"_qs}},
        {"aO1.txt", {u"Paris¤Marchands¤Paris"_qs, u"Rouen¤Drapiers¤"_qs}},
        {"aO2.txt", {u"1¤2"_qs, u"1¤3"_qs, u"2¤1"_qs}},
        {"aL1.txt", {u"Clergé¤Abbés¤Mitrés¤A¤B¤C"_qs, u"Noblesse¤Titres¤¤¤¤"_qs}},
        {"aL2.txt", {u"1¤1"_qs, u"2¤3"_qs}},
    };
}

// Line lists are set first and raw bytes second, so a raw entry replaces a file given both ways. A
// file named in neither is never set, which nothingArrived relies on.
QStringList problemsOf(const QHash<QString, QStringList> &files,
                       const QHash<QString, QByteArray> &raw = {}) {
    MemorySite site;
    for (auto it = files.begin(); it != files.end(); ++it)
        site.set(it.key(), it.value());
    for (auto it = raw.begin(); it != raw.end(); ++it)
        site.setRaw(it.key(), it.value());
    IndexData d;
    load(d, site.fetcher());
    return findProblems(d);
}

} // namespace

class IndexCheckTest : public QObject {
    Q_OBJECT

private slots:
    // This empty baseline is what makes every one-file change in problems meaningful: anything
    // reported there comes from the replaced file.
    void cleanSiteHasNoProblem() { QCOMPARE(problemsOf(cleanSite()), QStringList()); }

    void problems_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected"); // the start of each problem, in order

        // Only the file itself is reported, not aL2's links, since there are none.
        QTest::newRow("empty file")
            << "aL2.txt" << QStringList{} << QStringList{"aL2.txt: no lines"};
        // "R0" has two characters, fewer than the three of a region code such as "R01".
        QTest::newRow("short region line")
            << "aN1.txt" << QStringList{"R01Alsace", "R02Anjou", "R0"}
            << QStringList{"aN1.txt line 3: shorter"};
        QTest::newRow("register code not its line number")
            << "aN2.txt" << QStringList{"R01A01Registre un", "R02B03Registre deux"}
            << QStringList{"aN2.txt line 2: register code \"B03\"",
                           "aN3.txt line 2: register code \"B02\" is not in aN2.txt",
                           "aN3.txt line 3: register code \"B02\" is not in aN2.txt"};
        // Same knock-on as above: the two aN3 lines that use B02 are reported, here matched only
        // by their file and line.
        QTest::newRow("register code not digits")
            << "aN2.txt" << QStringList{"R01A01Registre un", "R02BxyRegistre deux"}
            << QStringList{"aN2.txt line 2: register code \"Bxy\"", "aN3.txt line 2",
                           "aN3.txt line 3"};
        // R07 is not a region of aN1, so only the region code is reported; the register code B02
        // is still valid.
        QTest::newRow("register of an unknown region")
            << "aN2.txt" << QStringList{"R01A01Registre un", "R07B02Registre deux"}
            << QStringList{"aN2.txt line 2: region code \"R07\""};
        // C03 is in no line of aN2, so only that entry is reported.
        QTest::newRow("name entry of an unknown register")
            << "aN3.txt"
            << QStringList{u"R01A010000000001Dupré¤"_qs, u"R01C030000000002X¤"_qs,
                           u"R02B020000000003Müller¤x"_qs}
            << QStringList{"aN3.txt line 2: register code \"C03\""};
        // Without a separator the whole line counts as the head plus a name, and the name is read
        // as empty.
        QTest::newRow("name entry without separator")
            << "aN3.txt"
            << QStringList{u"R01A010000000001Dupré"_qs, u"R02B020000000002Martin¤"_qs,
                           u"R02B020000000003Müller¤x"_qs}
            << QStringList{"aN3.txt line 1: empty name"};
        // "R01A0100" has 8 characters, below the 16 of the head: 3 region, 3 register and 10 more.
        QTest::newRow("name entry shorter than its head")
            << "aN3.txt"
            << QStringList{u"R01A0100¤x"_qs, u"R02B020000000002Martin¤"_qs,
                           u"R02B020000000003Müller¤x"_qs}
            << QStringList{"aN3.txt line 1: shorter"};
        QTest::newRow("combination missing a separator")
            << "aO1.txt" << QStringList{u"Paris¤Marchands"_qs, u"Rouen¤Drapiers¤"_qs}
            << QStringList{"aO1.txt line 1: 1 \"¤\" where 2 are needed"};
        QTest::newRow("combination with a separator too many")
            << "aO1.txt" << QStringList{u"Paris¤Marchands¤Paris"_qs, u"A¤B¤C¤D"_qs}
            << QStringList{"aO1.txt line 2: 3 \"¤\" where 2 are needed"};
        QTest::newRow("combination repeated ignoring case")
            << "aO1.txt" << QStringList{u"Paris¤Marchands¤Paris"_qs, u"paris¤MARCHANDS¤paris"_qs}
            << QStringList{"aO1.txt line 2: same record as line 1"};
        QTest::newRow("classification line missing separators")
            << "aL1.txt" << QStringList{u"Clergé¤Abbés¤Mitrés"_qs, u"Noblesse¤Titres¤¤¤¤"_qs}
            << QStringList{"aL1.txt line 1: 2 \"¤\" where 5 are needed"};
        // aO1 has two lines, so 3 is out of range.
        QTest::newRow("link to a missing combination")
            << "aO2.txt" << QStringList{u"1¤2"_qs, u"3¤1"_qs}
            << QStringList{"aO2.txt line 2: field 1 (3) is not a line of aO1.txt"};
        // Line numbers are 1-based: 0 is out of range just as a number past the end is.
        QTest::newRow("link to a missing classification line")
            << "aL2.txt" << QStringList{u"0¤2"_qs}
            << QStringList{"aL2.txt line 1: field 1 (0) is not a line of aL1.txt"};
        // aN3 has three entries, so 4 and 0 are both out of range, each on its own line.
        QTest::newRow("link to a missing name entry")
            << "aO2.txt" << QStringList{u"1¤4"_qs, u"2¤0"_qs}
            << QStringList{"aO2.txt line 1: field 2 (4) is not a name entry",
                           "aO2.txt line 2: field 2 (0) is not a name entry"};
        // " 2" is rejected, so fields are not trimmed before being read as numbers.
        QTest::newRow("link fields not numbers")
            << "aL2.txt" << QStringList{u"a¤1"_qs, u"1¤ 2"_qs}
            << QStringList{"aL2.txt line 1: field 1 \"a\" is not a decimal number",
                           "aL2.txt line 2: field 2 \" 2\" is not a decimal number"};
        // With no separator, or with two, only the separator count is reported, not the fields.
        QTest::newRow("link without separator")
            << "aO2.txt" << QStringList{u"12"_qs} << QStringList{"aO2.txt line 1: 0 \"¤\""};
        QTest::newRow("link with two separators")
            << "aO2.txt" << QStringList{u"1¤2¤3"_qs} << QStringList{"aO2.txt line 1: 2 \"¤\""};
        QTest::newRow("links out of order")
            << "aL2.txt" << QStringList{u"2¤1"_qs, u"1¤2"_qs, u"2¤3"_qs}
            << QStringList{"aL2.txt line 2: field 1 (1) is below the previous link's (2)"};
        // "01" is a valid number but must be written as "1".
        QTest::newRow("link with leading zero")
            << "aO2.txt" << QStringList{u"01¤2"_qs}
            << QStringList{"aO2.txt line 1: field 1 \"01\" has leading zeros"};
    }

    // The count is checked first, printing every problem found. Then each problem must begin with
    // the expected text at the same position, so order matters.
    void problems() {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        auto files = cleanSite();
        files[file] = lines;
        const QStringList got = problemsOf(files);
        QVERIFY2(got.size() == expected.size(), qPrintable(got.join('\n')));
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(got[i].startsWith(expected[i]), qPrintable(got[i]));
    }

    // The server's own error page in place of an index file: one problem for
    // the file, none for its lines nor for the links that point into it.
    void htmlPageInsteadOfIndexFile_data() {
        QTest::addColumn<QString>("file");
        for (const char *f :
             {"aN1.txt", "aN2.txt", "aN3.txt", "aO1.txt", "aO2.txt", "aL1.txt", "aL2.txt"})
            QTest::newRow(f) << QString(f);
    }

    // The raw page overrides the lines of the same file, and its CR LF ends reach the loader
    // unchanged. The HTML check replaces the per-line checks, and links from other files into it
    // raise nothing.
    void htmlPageInsteadOfIndexFile() {
        QFETCH(QString, file);
        const QStringList got = problemsOf(
            cleanSite(), {{file, "<html>\r\n<body>404 Not Found</body>\r\n</html>\r\n"}});
        QCOMPARE(got, QStringList{file + ": looks like an HTML page, not an index file"});
    }

    // With no file set at all, each of the seven index files gives exactly one problem.
    void nothingArrived() {
        const QStringList got = problemsOf({});
        QCOMPARE(got.size(), 7);
        for (const QString &p : got)
            QVERIFY2(p.endsWith("no lines (the file did not arrive or is empty)"), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(IndexCheckTest)
#include "tst_index_check.moc"
