#pragma once
#include "browse/plate_filter_rules.h"

#include <QString>
#include <QStringList>

namespace orvanel {

// What a community choice leaves in the rubric and towns lists (cbO12 and
// cbO13, or cbO22 and cbO23), and the counter xlbO04 it rewrites.
struct CommunityLists {
    ListFill rubrics; // always enabled, even empty
    ListFill towns;   // disabled when empty
    QString xlbO04;   // "3 rubrique(s)"
};

// The caption of xlbO04 for this many rubrics.
QString rubricCountCaption(qsizetype count);

// A community chosen (cbO11change, cbO21change): the rubrics of the lines
// whose community is exactly `community`, sorted, each once; the towns of the
// lines whose rubric was the first sorted rubric at the moment the line was
// read (empty towns left out).
CommunityLists communityChosen(const TextList &tsO1, const TextList &tsO2, const TextList &tsO3,
                               const QString &community);

// A rubric chosen (cbO12change, cbO22change): the non-empty towns of every
// line whose rubric is exactly `rubric`, whatever its community.
ListFill townsOfRubric(const TextList &tsO2, const TextList &tsO3, const QString &rubric);

// O1_Affichage's CLhtml, 20 characters: community position on 2 digits,
// rubric on 5, towns on 2 (1 when the towns list is disabled), then
// "010101.html". Selections from 0, -1 for none (written as zeros); numbers
// keep their last digits.
QString communityPageFile(int community, int rubric, int towns, bool townsEnabled);
// content base + "integral/quorvel/co3/" + CLhtml.
QString communityPageUrl(const QString &contentBase, const QString &clHtml);

// larub of the legal-persons view: community¤rubric¤towns, the towns empty
// when none is offered (the key then ends with "¤").
QString communityRecordKey(const QString &community, const QString &rubric, const QString &towns);

// rnag for the legal-persons view: 1 + the index of the first line of TabO01
// equal to the key, letter case ignored; 0 when none is.
int findCommunityLine(const TextList &TabO01, const QString &larub);

} // namespace orvanel
