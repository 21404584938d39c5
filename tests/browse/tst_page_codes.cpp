/*
 * Checks record keys: joining a record's fields with the ¤ separator, and finding a key among
 * stored lines. Joining keeps one separator for each empty field, and a one-field key has none.
 * Lookup compares whole lines ignoring letter case but not accents. It returns the first matching
 * entry and gives -1 for a prefix, a missing key or an empty key.
 */
#include "browse/page_codes.h"
#include "browse/plate_filter_rules.h"

#include <QTest>

using namespace orvanel;

class TestPageCodes : public QObject {
    Q_OBJECT
private slots:
    void recordKeys_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("key");
        QTest::newRow("three fields")
            << QStringList{"Rouen", "Drapiers", "Elbeuf"} << u"Rouen¤Drapiers¤Elbeuf"_qs;
        QTest::newRow("empty last field")
            << QStringList{"Paris", "Merciers", ""} << u"Paris¤Merciers¤"_qs;
        QTest::newRow("six levels, empty lower ones")
            << QStringList{"Bourgeoisie", "Marchands", "Argent", "", "", ""}
            << u"Bourgeoisie¤Marchands¤Argent¤¤¤"_qs;
        QTest::newRow("one field") << QStringList{"Noblesse"} << u"Noblesse"_qs;
    }
    void recordKeys() {
        QFETCH(QStringList, values);
        QFETCH(QString, key);
        QCOMPARE(joinRecordKey(values), key);
    }

    void lookups_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qsizetype>("line");
        QTest::newRow("exact") << u"Rouen¤Bouchers¤"_qs << qsizetype(2);
        QTest::newRow("letter case ignored") << u"rouen¤DRAPIERS¤elbeuf"_qs << qsizetype(0);
        QTest::newRow("first of two equal lines") << u"Paris¤Merciers¤"_qs << qsizetype(1);
        QTest::newRow("accents count") << u"Rouen¤Bouchérs¤"_qs << qsizetype(-1);
        QTest::newRow("a prefix is no match") << u"Rouen¤Drapiers"_qs << qsizetype(-1);
        QTest::newRow("empty key") << QString() << qsizetype(-1);
    }
    void lookups() {
        QFETCH(QString, key);
        QFETCH(qsizetype, line);
        // Entries 1 and 3 differ only in case, so the Paris key finds entry 1 first.
        const QStringList lines = {u"Rouen¤Drapiers¤Elbeuf"_qs, u"Paris¤Merciers¤"_qs,
                                   u"Rouen¤Bouchers¤"_qs, u"PARIS¤MERCIERS¤"_qs};
        QCOMPARE(findRecordKey(lines, key), line);
    }
};

QTEST_APPLESS_MAIN(TestPageCodes)
#include "tst_page_codes.moc"
