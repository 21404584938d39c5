/*
 * Widget-free rules of the legal-persons view. They cover the community and rubric cascades over
 * the parallel columns tsO1, tsO2 and tsO3, and the page name, URL and record key built from the
 * selections.
 */
#include "browse/legal_persons_rules.h"

#include "browse/page_codes.h"
#include "browse/view_texts.h"
#include "index/sorted_list.h"

namespace orvanel {

QString rubricCountCaption(qsizetype count) {
    return QString::number(count) + QString::fromUtf16(texts::kRubricCountSuffix);
}

CommunityLists communityChosen(const TextList &tsO1, const TextList &tsO2, const TextList &tsO3,
                               const QString &community) {
    SortedList rubrics, towns;
    // Only lines present in all three columns are read, so one short column cuts the other two.
    const qsizetype lines = qMin(tsO1.size(), qMin(tsO2.size(), tsO3.size()));
    for (qsizetype p = 0; p < lines; ++p) {
        if (tsO1.view(p) != community)
            continue;
        rubrics.add(tsO2[p]);
        // Example: lines (C, B, t1), (C, A, t2), (C, B, t3) give the rubrics A and B. t1 is taken
        // while B is first, and t2 is taken once A becomes first. t3 is skipped because A now
        // stands first, so the towns are t1 and t2.
        if (tsO2.view(p) == rubrics[0] && !tsO3.view(p).isEmpty())
            towns.add(tsO3[p]);
    }
    CommunityLists lists;
    lists.rubrics = fillSelectFirst(rubrics.items());
    lists.towns = fillOrDisable(towns.items());
    lists.xlbO04 = rubricCountCaption(rubrics.count());
    return lists;
}

ListFill townsOfRubric(const TextList &tsO2, const TextList &tsO3, const QString &rubric) {
    SortedList towns;
    const qsizetype lines = qMin(tsO2.size(), tsO3.size());
    for (qsizetype p = 0; p < lines; ++p)
        if (tsO2.view(p) == rubric && !tsO3.view(p).isEmpty())
            towns.add(tsO3[p]);
    return fillOrDisable(towns.items());
}

QString communityPageFile(int community, int rubric, int towns, bool townsEnabled) {
    // Example: community 2, rubric 14 and a disabled towns list give 03, 00015, 01, then
    // 010101.html.
    return ANEX_NomFil(community + 1, 2) + ANEX_NomFil(rubric + 1, 5) +
           ANEX_NomFil(townsEnabled ? towns + 1 : 1, 2) + QStringLiteral("010101.html");
}

QString communityPageUrl(const QString &contentBase, const QString &clHtml) {
    return contentBase + QStringLiteral("integral/quorvel/co3/") + clHtml;
}

QString communityRecordKey(const QString &community, const QString &rubric, const QString &towns) {
    return joinRecordKey({community, rubric, towns});
}

int findCommunityLine(const TextList &TabO01, const QString &larub) {
    for (qsizetype i = 0; i < TabO01.size(); ++i)
        if (TabO01.view(i).compare(larub, Qt::CaseInsensitive) == 0)
            return int(i + 1);
    return 0;
}

} // namespace orvanel
