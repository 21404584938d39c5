/*
 * Widget-free rules of the classes view, used by both screens' headers. They turn the six index
 * columns into the lists of class, subclass, champ and the three sort keys, and turn the
 * selections into the class page's name and URL. classLevelChanged keeps the texts of levels 1 to
 * k, calls cascadeRefill for the levels below and fills each of them through classLevelFill.
 * findClassLine then finds the selected path's key in TabL01.
 */
#include "browse/classes_rules.h"

#include "browse/page_codes.h"
#include "index/sorted_list.h"

namespace orvanel {

ClassColumns classColumns(const IndexData *index) {
    // With no index loaded, the six columns are empty, so any cascade over them gives empty lists.
    if (!index)
        return {};
    return {index->tsL1, index->tsL2, index->tsL3, index->tsL4, index->tsL5, index->tsL6};
}

namespace {

// Column lists may be shorter than tsL1 in a damaged load: a missing cell
// reads as empty.
QStringView cell(const TextList &column, qsizetype row) {
    return row < column.size() ? column.view(row) : QStringView();
}

QStringView cell(const QStringList &column, qsizetype row) {
    return row < column.size() ? QStringView(column[row]) : QStringView();
}

} // namespace

QString ClassCascade::larub() const {
    return joinRecordKey(QStringList(texts.begin(), texts.end()));
}

ListFill classLevelFill(int levelNumber, const QStringList &entries) {
    return levelNumber <= 2 ? fillSelectFirst(entries) : fillOrDisable(entries);
}

QString subclassCountCaption(qsizetype count) {
    return QString::number(count) + QStringLiteral(" sous-classe(s)");
}

std::array<QStringList, kClassLevels> cascadeRefill(const ClassColumns &columns,
                                                    const QStringList &chosen, int k) {
    std::array<SortedList, kClassLevels> results;
    // Levels are counted from 1 below, as the lists are numbered.
    const qsizetype rows = columns[0].size();
    for (qsizetype i = 0; i < rows; ++i) {
        bool takesPart = true;
        for (int m = 1; m <= k && takesPart; ++m)
            takesPart = cell(columns[m - 1], i) == cell(chosen, m - 1);
        if (!takesPart)
            continue;
        for (int j = k + 1; j <= kClassLevels; ++j) {
            const QStringView value = cell(columns[j - 1], i);
            if (j >= 3 && value.isEmpty())
                break;
            SortedList &result = results[j - 1];
            result.add(columns[j - 1].value(i));
            // Worked case, k = 1: a row with subclass "B" adds "B" to level 2. If an earlier row
            // already put "A" first, "B" is not first, so the row stops and adds nothing to level
            // 3. Only rows that stand on the current first entry of a level feed the level below.
            // The test is exact, so a value that differs from the first entry only in case also
            // stops the row.
            if (j == kClassLevels || value != result[0])
                break;
        }
    }
    std::array<QStringList, kClassLevels> lists;
    for (int j = 0; j < kClassLevels; ++j)
        lists[j] = results[j].items();
    return lists;
}

ClassCascade classLevelChanged(const ClassColumns &columns, const QStringList &chosen, int k) {
    ClassCascade c;
    // An out-of-range k is clamped, so 0 acts as 1 and 9 acts as 6.
    c.level = qBound(1, k, kClassLevels);
    for (int m = 1; m <= c.level; ++m)
        c.texts[m - 1] = chosen.value(m - 1);
    if (c.level == kClassLevels)
        return c;

    const std::array<QStringList, kClassLevels> results = cascadeRefill(columns, chosen, c.level);
    for (int j = c.level + 1; j <= kClassLevels; ++j) {
        c.lists[j - 1] = classLevelFill(j, results[j - 1]);
        c.texts[j - 1] = c.lists[j - 1].selectedText();
    }
    if (c.level == 1)
        c.xlbL04 = subclassCountCaption(results[1].size());
    return c;
}

QString classPageCode(const std::array<int, kClassLevels> &selected,
                      const std::array<bool, kClassLevels> &enabled) {
    // Example: selections 3, 11, 0, -1, with levels 5 and 6 disabled, give 04, 00012, 01, 00, 01,
    // 01, which joins to 040001201000101.
    QString code = ANEX_NomFil(selected[0] + 1, 2) + ANEX_NomFil(selected[1] + 1, 5);
    for (int level = 2; level < kClassLevels; ++level)
        code += ANEX_NomFil(enabled[level] ? selected[level] + 1 : 1, 2);
    return code;
}

QString classPageFile(const QString &code) {
    return code + QStringLiteral(".html");
}

QString classPageUrl(const QString &contentBase, const QString &clHtml) {
    return contentBase + QStringLiteral("integral/quorvel/cl3/") + clHtml;
}

int findClassLine(const TextList &TabL01, const QString &larub) {
    const QCollator collator = SortedList::collator();
    for (qsizetype i = 0; i < TabL01.size(); ++i) {
        const QStringView line = TabL01.view(i);
        // The length test leaves out lines that the collator would call equal even though their
        // length differs. The result counts from 1, so 0 can mean that no line matched.
        if (line.size() == larub.size() && collator.compare(line, larub) == 0)
            return int(i + 1);
    }
    return 0;
}

} // namespace orvanel
