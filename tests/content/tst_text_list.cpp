// The list the index keeps its lines and fields in: parts of one buffer, a
// column cut from another list, text from elsewhere copied in, and strings
// handed out that outlive whatever the list becomes.
#include "content/text_lines.h"
#include "content/text_list.h"

#include <QTest>

using namespace orvanel;

namespace {

QStringView secondWord(QStringView line) {
    const qsizetype space = line.indexOf(u' ');
    return space < 0 ? QStringView() : line.sliced(space + 1);
}

} // namespace

class TextListTest : public QObject {
    Q_OBJECT

private slots:
    void partsOfTheBufferAreNotCopied() {
        const QString text = QString::fromLatin1("alphabetagamma");
        TextList list = TextList::over(text);
        list.append(QStringView(text).mid(0, 5));
        list.append(QStringView(text).mid(5, 0));
        list.append(QStringView(text).mid(9, 5));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.toStringList(), (QStringList{"alpha", "", "gamma"}));
        QCOMPARE(list.at(0).constData(), text.constData());
        QCOMPARE(list.at(2).constData(), text.constData() + 9);
        QCOMPARE(list.view(2).data(), text.constData() + 9);
        QVERIFY(list.at(1).isNull());
        QVERIFY(list.value(3).isNull());
        QVERIFY(list.value(-1).isNull());
        QCOMPARE(list.textSize(), 10);
        // Static text the list holds no reference to is handed out as a copy.
        const QString literal = QStringLiteral("static");
        TextList overLiteral = TextList::over(literal);
        overLiteral.append(QStringView(literal).mid(1, 3));
        QCOMPARE(overLiteral.at(0), QString("tat"));
        QVERIFY(overLiteral.at(0).constData() != literal.constData() + 1);
    }

    // Copies share; changing one leaves the other and what was handed out.
    void copiesChangeApart() {
        const TextList lines = *readTextList("un deux\ntrois quatre");
        TextList copy = lines;
        const QString handedOut = copy.at(1);
        copy.append(QStringLiteral("cinq"));
        copy.append(lines.at(0));
        QCOMPARE(lines.toStringList(), (QStringList{"un deux", "trois quatre"}));
        QCOMPARE(copy.toStringList(), (QStringList{"un deux", "trois quatre", "cinq", "un deux"}));
        QCOMPARE(handedOut, QString("trois quatre"));
    }

    // Text from elsewhere is copied in, after which every entry still reads
    // as before, and strings handed out before stay whole.
    void foreignTextIsCopied_data() {
        QTest::addColumn<bool>("startsAsColumn");
        QTest::newRow("list of lines") << false;
        QTest::newRow("column") << true;
    }

    void foreignTextIsCopied() {
        QFETCH(bool, startsAsColumn);
        const TextList lines = *readTextList("le chat\nun chien\nla pie");
        TextList list = startsAsColumn ? lines.column(secondWord) : lines;
        const QStringList before = list.toStringList();
        const QString first = list.at(0);
        QString other = QStringLiteral("ailleurs");
        list.append(other);
        other[0] = u'A';
        list.append(QStringView(u"encore"));
        QCOMPARE(list.toStringList(), before + QStringList({"ailleurs", "encore"}));
        QCOMPARE(first, before[0]);
        QCOMPARE(lines.toStringList(), (QStringList{"le chat", "un chien", "la pie"}));
    }

    // A list of strings that share one buffer takes that buffer, whatever
    // part of it comes first.
    void takesTheBufferOfItsStrings() {
        const QStringList lines = readTextLines("premier\nsecond\ntroisieme");
        const TextList list(QStringList{lines[2], lines[0], lines[1], lines[2]});
        QCOMPARE(list.at(0).constData(), lines[2].constData());
        QCOMPARE(list.at(1).constData(), lines[0].constData());
        QCOMPARE(list.at(2).constData(), lines[1].constData());
        QCOMPARE(list.toStringList(), (QStringList{"troisieme", "premier", "second", "troisieme"}));
    }

    void columnCutsEachEntry() {
        const TextList lines = *readTextList("le chat\nseul\nun chien\n\nla pie");
        const TextList words = lines.column(secondWord);
        QCOMPARE(words.size(), lines.size());
        QCOMPARE(words.toStringList(), (QStringList{"chat", "", "chien", "", "pie"}));
        // A column's entries are parts of the lines' buffer too.
        QCOMPARE(words.at(0).constData(), lines.view(0).data() + 3);
        QCOMPARE(words, (TextList{"chat", "", "chien", "", "pie"}));
        // Appending turns it into a list of its own: the cut entries stay.
        TextList grown = words;
        grown.append(lines.at(2));
        QCOMPARE(grown.toStringList(), (QStringList{"chat", "", "chien", "", "pie", "un chien"}));
        QCOMPARE(grown.at(5).constData(), lines.view(2).data());
        QCOMPARE(words.size(), 5);
        // A column of a column cuts what the first one cut.
        QCOMPARE(lines.column(secondWord).column(secondWord).toStringList(),
                 (QStringList{"", "", "", "", ""}));
    }

    // What handed-out strings share stays alive without the list.
    void entriesOutliveTheList() {
        QString kept;
        TextList column;
        {
            const TextList lines = *readTextList("le chat\nun chien");
            column = lines.column(secondWord);
            kept = lines.at(1);
        }
        QCOMPARE(kept, QString("un chien"));
        QCOMPARE(column.toStringList(), (QStringList{"chat", "chien"}));
        column = TextList();
        QCOMPARE(kept, QString("un chien"));
    }

    void asStringList_data() {
        QTest::addColumn<QStringList>("strings");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one empty") << QStringList{QString()};
        QTest::newRow("accents and ligatures") << QStringList{u"Cœur"_qs, u"Évreux"_qs, "", "a"};
        QTest::newRow("repeats") << QStringList{"a", "b", "a", "a"};
    }

    void asStringList() {
        QFETCH(QStringList, strings);
        const TextList list(strings);
        QCOMPARE(list.size(), strings.size());
        QCOMPARE(list.toStringList(), strings);
        QVERIFY(list == strings);
        QVERIFY(!(list != strings));
        QVERIFY(list == TextList(strings));
        QStringList iterated;
        for (const QString &s : list)
            iterated.append(s);
        QCOMPARE(iterated, strings);
        QCOMPARE(list.end() - list.begin(), strings.size());
        for (const QString &s : strings) {
            QCOMPARE(list.indexOf(s), strings.indexOf(s));
            QVERIFY(list.contains(s));
        }
        QCOMPARE(list.indexOf(u"absent"), -1);
        QStringList longer = strings;
        longer.append(QStringLiteral("x"));
        QVERIFY(list != longer);
        QVERIFY(list != TextList(longer));
    }
};

QTEST_GUILESS_MAIN(TextListTest)
#include "tst_text_list.moc"
