/*
 * Turns a SiteModel into HTML pages, each paired with its output path. It produces three groups:
 * paged name lists (all names, per region, per register), one page for every state the classes and
 * legal-persons cascades can reach, and a few fixed reference pages. ClassCascade reproduces the
 * six linked lists of the classes view, and addClassChoices walks every reachable ClassView depth
 * first, skipping states whose key() was already seen. addCommunityChoices does the same walk over
 * the three-level CommunityView. Both walks feed a ChoicePages, which groups choices by page code
 * and renders them, and every page body is wrapped by htmlPage.
 */
#include "tools/site_gen_pages.h"

#include "index/sorted_list.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace orvanel::site {

namespace {

QString esc(const QString &s) {
    return s.toHtmlEscaped();
}

// Fixed-width decimal as the client writes it: the last `width` digits.
QString lastDigits(qsizetype n, int width) {
    // Pads on the left with width-1 zeros and keeps the rightmost characters. For example, n=7 and
    // width 5 gives "00007", and n=123456 gives "23456", so longer numbers lose their leading
    // digits.
    return (QString(width - 1, QLatin1Char('0')) + QString::number(n)).right(width);
}

// The field split of aO1 and aL1 lines: each field ends at the next
// separator, the last one takes whatever remains, separators included.
QStringList splitFields(const QString &line, int count) {
    // The result always holds max(count, 1) fields, which is why later code can index row[5] or
    // row[2] without a bounds check.
    QStringList fields;
    QString rest = line;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype at = rest.indexOf(kFieldSeparator);
        // A missing separator yields an empty field and leaves rest unchanged. For example, "a"
        // with count 3 gives "", "", "a", so the text lands in the last field.
        if (at < 0) {
            fields.append(QString());
            continue;
        }
        fields.append(rest.left(at));
        // The separator is one QChar, so skipping at+1 characters steps just past it.
        rest = rest.mid(at + 1);
    }
    fields.append(rest);
    return fields;
}

// Every piece of model text is HTML-escaped, and the register label is found through
// registerIndex, which must be a valid index into m.registers.
QString nameItem(const SiteModel &m, int entry) {
    const NameEntry &e = m.names[entry];
    QString item = QStringLiteral("<li><b>") + esc(e.name) + QStringLiteral("</b>");
    if (!e.complement.isEmpty())
        item +=
            QStringLiteral(", <span class=\"c\">") + esc(e.complement) + QStringLiteral("</span>");
    item += QStringLiteral(" <span class=\"p\">(") + esc(m.registers[e.registerIndex].label) +
            QStringLiteral(", planche ") + esc(e.plateCode) + QStringLiteral(")</span></li>\n");
    return item;
}

QString nameList(const SiteModel &m, const QList<int> &entries, qsizetype from, qsizetype to) {
    // An empty range still yields a page body, so a register or region with no names gets one page
    // saying so.
    if (from >= to)
        return QStringLiteral("<p>Aucun nom.</p>\n");
    // The list's start attribute carries the absolute position, so numbering continues across
    // pages. For example, from=30 gives start="31".
    QString html =
        QStringLiteral("<ol start=\"") + QString::number(from + 1) + QStringLiteral("\">\n");
    for (qsizetype i = from; i < to; ++i)
        html += nameItem(m, entries[i]);
    return html + QStringLiteral("</ol>\n");
}

// Pages 1..max(1, ceil(n/30)) of one names list.
void addPagedList(const SiteModel &m, QList<SitePage> &out, const QString &dir,
                  const QString &titleStem, const QString &heading, const QList<int> &entries,
                  qsizetype onlyFirst = -1) {
    // An empty list still counts as one page. If kNamesPerPage were 30, 61 entries would give
    // (61+29)/30 = 3 pages.
    const qsizetype pages =
        qMax<qsizetype>(1, (entries.size() + kNamesPerPage - 1) / kNamesPerPage);
    // onlyFirst only caps how many pages are written. The "Page p sur N" line still reports the
    // full count.
    const qsizetype written = onlyFirst > 0 ? qMin(onlyFirst, pages) : pages;
    for (qsizetype p = 1; p <= written; ++p) {
        const QString title = titleStem + QStringLiteral(" — page ") + QString::number(p);
        QString body = QStringLiteral("<h1>") + esc(heading) + QStringLiteral("</h1>\n<p>Page ") +
                       QString::number(p) + QStringLiteral(" sur ") + QString::number(pages) +
                       QStringLiteral(", ") + QString::number(entries.size()) +
                       QStringLiteral(" noms.</p>\n");
        const qsizetype from = (p - 1) * kNamesPerPage;
        body += nameList(m, entries, from, qMin(entries.size(), from + kNamesPerPage));
        // Page paths are integral/quorvel/ + dir + a five-digit page number, e.g.
        // noms3/00/00001.html for the first page of all names.
        out.append(
            {QStringLiteral("integral/quorvel/") + dir + lastDigits(p, 5) + QStringLiteral(".html"),
             htmlPage(title, body)});
    }
}

// Returns 0..n-1, the index of every name in aN3 order.
QList<int> allEntries(const SiteModel &m) {
    QList<int> all(m.names.size());
    for (int i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

// Links of aO2 or aL2 grouped by row.
QHash<int, QList<int>> entriesByRow(const QList<Link> &links) {
    QHash<int, QList<int>> byRow;
    for (const Link &l : links)
        byRow[l.row].append(l.entry - 1);
    return byRow;
}

// ---- Classes view ---------------------------------------------------------

// The six lists of the classes view as the client's handlers leave them.
struct ClassView {
    // One list per level: levels 0 and 1 are always active, and levels 2 to 5 can be disabled.
    std::array<QStringList, 6> lists;
    std::array<bool, 6> enabled{true, true, false, false, false, false};
    // -1 means nothing is selected, and then text() returns an empty string.
    std::array<int, 6> selected{-1, -1, -1, -1, -1, -1};

    QString text(int level) const {
        const int s = selected[level];
        return s >= 0 && s < lists[level].size() ? lists[level][s] : QString();
    }
    // Two digits for level 0, five for level 1, and two for each of levels 2 to 5, where a
    // disabled level writes "01". For example, selections 0 and 3, with only level 2 enabled at
    // position 1, give "01"+"00004"+"02"+"01"+"01"+"01".
    QString code() const {
        QString c = lastDigits(selected[0] + 1, 2) + lastDigits(selected[1] + 1, 5);
        for (int level = 2; level < 6; ++level)
            c += lastDigits(enabled[level] ? selected[level] + 1 : 1, 2);
        return c;
    }
    // Encodes every list's contents, selection and enabled flag, with control characters as
    // delimiters, so equal keys mean fully equal states. The walk uses this to avoid revisiting
    // states.
    QString key() const {
        QString k;
        for (int level = 0; level < 6; ++level)
            k += lists[level].join(QChar(1)) + QChar(2) + QString::number(selected[level]) +
                 (enabled[level] ? QChar(3) : QChar(4));
        return k;
    }
};

class ClassCascade {
public:
    // Each aL1 line is split into exactly six fields, one per level.
    explicit ClassCascade(const SiteModel &m) {
        for (const QString &line : m.classRows)
            m_rows.append(splitFields(line, 6));
    }

    const QList<QStringList> &rows() const { return m_rows; }

    // The lists after the index load.
    ClassView initial() const {
        // Index 0 of each list is compared right after each add, so a row only feeds the next
        // level while its value sits at position 0 of the current level at that moment.
        std::array<SortedList, 6> r;
        for (const QStringList &row : m_rows) {
            r[0].add(row[0]);
            if (row[0] != r[0][0])
                continue;
            r[1].add(row[1]);
            if (row[1] != r[1][0])
                continue;
            for (int j = 2; j < 6; ++j) {
                // Levels 2 and up stop at the first empty field, while levels 0 and 1 take values
                // even when empty.
                if (row[j].isEmpty())
                    break;
                r[j].add(row[j]);
                if (j == 5 || row[j] != r[j][0])
                    break;
            }
        }
        ClassView v;
        for (int level = 0; level < 6; ++level) {
            v.lists[level] = r[level].items();
            // Only levels 2 to 5 are switched by content: a level is enabled when it received any
            // value, and each non-empty level selects its first item.
            if (level >= 2)
                v.enabled[level] = !r[level].isEmpty();
            v.selected[level] = r[level].isEmpty() ? -1 : 0;
        }
        return v;
    }

    // The change handler of `level` (0-based) after its selection changed.
    void change(ClassView &v, int level) const {
        // Level 5 has no dependent lists, so a change there leaves the view as it is.
        if (level == 5)
            return;
        // Changing level 0 or 1 resets levels 2 to 5, and changing level k≥2 resets only the
        // levels after k. A level-0 change also rebuilds list 1 below.
        const int from = qMax(level + 1, 2);
        if (level == 0) {
            v.lists[1].clear();
            v.selected[1] = -1;
        }
        for (int j = from; j < 6; ++j) {
            v.lists[j].clear();
            v.enabled[j] = false;
            v.selected[j] = -1;
        }
        // refill reads the texts of levels 0..level from v, which still hold the new selection
        // because only later levels were cleared.
        const std::array<SortedList, 6> r = refill(v, level);
        if (level == 0)
            v.lists[1] = r[1].items();
        for (int j = from; j < 6; ++j) {
            // A dependent level that gets no values stays cleared and disabled.
            if (r[j].isEmpty())
                continue;
            v.enabled[j] = true;
            v.lists[j] = r[j].items();
            v.selected[j] = 0;
        }
        // List 1 gets its selection only after it is refilled, so it points at a valid item or at
        // -1.
        if (level == 0)
            v.selected[1] = v.lists[1].isEmpty() ? -1 : 0;
    }

private:
    std::array<SortedList, 6> refill(const ClassView &v, int level) const {
        // Only the texts of levels up to the changed one filter the rows, and deeper selections
        // are ignored.
        std::array<QString, 6> chosen;
        for (int m = 0; m <= level; ++m)
            chosen[m] = v.text(m);
        std::array<SortedList, 6> r;
        for (const QStringList &row : m_rows) {
            bool takesPart = true;
            for (int m = 0; m <= level && takesPart; ++m)
                takesPart = row[m] == chosen[m];
            if (!takesPart)
                continue;
            // Uses the same descent rule as initial(), starting at the level after the changed
            // one. When that is level 1, empty values are kept.
            for (int j = level + 1; j < 6; ++j) {
                if (j >= 2 && row[j].isEmpty())
                    break;
                r[j].add(row[j]);
                if (j == 5 || row[j] != r[j][0])
                    break;
            }
        }
        return r;
    }

    QList<QStringList> m_rows;
};

// ---- Legal-persons view ---------------------------------------------------

struct CommunityView {
    QStringList rubrics, towns;
    bool townsEnabled = false;
    // Indexes into the community list, rubrics and towns, with -1 for none.
    int community = -1, rubric = -1, town = -1;

    // Two, five and two digits, in the same style as ClassView::code. Disabled towns write "01".
    QString code() const {
        return lastDigits(community + 1, 2) + lastDigits(rubric + 1, 5) +
               lastDigits(townsEnabled ? town + 1 : 1, 2);
    }
    // A full-state key built from both lists, the three indexes and the towns flag, so the walk's
    // seen set matches identical views only.
    QString key() const {
        return rubrics.join(QChar(1)) + QChar(2) + towns.join(QChar(1)) + QChar(2) +
               QString::number(community) + QChar(3) + QString::number(rubric) + QChar(3) +
               QString::number(town) + (townsEnabled ? QChar(4) : QChar(5));
    }
};

// The towns list is enabled only when it has values, and then its first item is selected.
void setTowns(CommunityView &v, const SortedList &towns) {
    v.towns = towns.items();
    v.townsEnabled = !towns.isEmpty();
    v.town = towns.isEmpty() ? -1 : 0;
}

// The choices that lead to one page code, in the order first reached. The
// fixed-width code can stand for several choices (a town's position in two
// different town lists, say); such a page shows each of them.
class ChoicePages {
public:
    struct Choice {
        QStringList path;
        // Already escaped and inserted into the page as is.
        QString heading; // HTML
        QList<int> entries;
    };

    // True when this (code, path) is new; then call add().
    bool isNew(const QString &code, const QStringList &path) const {
        // Each code can have several choices, and a path counts as new when no choice under that
        // code has an equal path.
        for (const Choice &c : m_byCode.value(code))
            if (c.path == path)
                return false;
        return true;
    }
    void add(const QString &code, Choice choice) {
        // m_order gets the code only with its first choice, so pages come out in the order codes
        // were first reached.
        QList<Choice> &list = m_byCode[code];
        if (list.isEmpty())
            m_order.append(code);
        list.append(std::move(choice));
    }

    QList<SitePage> pages(const SiteModel &m, const QString &dir, const QString &suffix,
                          const QString &titleWord) const {
        QList<SitePage> out;
        out.reserve(m_order.size());
        for (const QString &code : m_order) {
            const QList<Choice> &choices = m_byCode[code];
            QString body;
            // A code shared by several choices notes how many, then shows each choice's heading,
            // count and names in turn.
            if (choices.size() > 1)
                body += QStringLiteral("<p>Cette page répond à ") +
                        QString::number(choices.size()) + QStringLiteral(" choix.</p>\n");
            for (const Choice &c : choices)
                body += c.heading + QStringLiteral("<p>") + QString::number(c.entries.size()) +
                        QStringLiteral(" noms.</p>\n") +
                        nameList(m, c.entries, 0, c.entries.size());
            // The title uses only the first choice's path, and the file name is dir + code +
            // suffix.
            out.append({dir + code + suffix,
                        htmlPage(titleWord + QLatin1Char(' ') + code + QStringLiteral(" — ") +
                                     choices.first().path.join(QStringLiteral(", ")),
                                 body)});
        }
        return out;
    }

private:
    QStringList m_order;
    QHash<QString, QList<Choice>> m_byCode;
};

// Sorts ascending and drops repeats, so a name linked from several matching rows is listed once,
// in aN3 order.
QList<int> sortedUnique(QList<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

} // namespace

// The title is escaped here but the body is inserted raw, so callers must escape any model text
// they put in it.
QByteArray htmlPage(const QString &title, const QString &body) {
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>") +
        esc(title) +
        QStringLiteral("</title>\n<style>body{font-family:Georgia,serif;background:#f6eed8;"
                       "color:#2b1d0e;margin:1.2em 2em}h1{font-size:1.3em;color:#5a1a12}"
                       "li{margin:.15em 0}.c{color:#6b4f2a;font-style:italic}"
                       ".p{color:#8a7a60;font-size:.85em}a{color:#1f4fa8}</style>\n"
                       "</head>\n<body>\n") +
        body + QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

// Builds only page 1 of the all-names list, at the same path and with the same content as the
// first page that namesPages writes.
SitePage firstNamesPage(const SiteModel &m) {
    QList<SitePage> pages;
    addPagedList(m, pages, QStringLiteral("noms3/00/"), QStringLiteral("Toutes les régions"),
                 QStringLiteral("Toutes les régions, tous les registres"), allEntries(m), 1);
    return pages.first();
}

QList<SitePage> namesPages(const SiteModel &m) {
    QList<SitePage> pages;
    addPagedList(m, pages, QStringLiteral("noms3/00/"), QStringLiteral("Toutes les régions"),
                 QStringLiteral("Toutes les régions, tous les registres"), allEntries(m));

    // Regions are numbered from 1 in m.regions order, which gives directories regions3/01/,
    // regions3/02/, and so on.
    for (int k = 1; k <= m.regions.size(); ++k) {
        const Region &region = m.regions[k - 1];
        QSet<QString> codes; // the client's search ignores case
        for (const Register &reg : m.registers)
            if (reg.regionCode == region.code)
                codes.insert(reg.code.toLower());
        QList<int> entries;
        for (int i = 0; i < m.names.size(); ++i)
            if (codes.contains(m.names[i].plateCode.left(3).toLower()))
                entries.append(i);
        addPagedList(m, pages, QStringLiteral("regions3/") + lastDigits(k, 2) + QLatin1Char('/'),
                     QStringLiteral("Région ") + lastDigits(k, 2),
                     QStringLiteral("Région : ") + region.name, entries);
    }

    // The per-register grouping compares the first three plate characters case-sensitively, unlike
    // the region match above.
    QHash<QString, QList<int>> byRegister;
    for (int i = 0; i < m.names.size(); ++i)
        byRegister[m.names[i].plateCode.left(3)].append(i);
    for (const Register &reg : m.registers) {
        // Drops the leading letter of the register code and keeps the two digits that name the
        // directory and title. A register with no names still gets one empty page.
        const QString rr = reg.code.mid(1, 2);
        addPagedList(m, pages, QStringLiteral("registres3/") + rr + QLatin1Char('/'),
                     QStringLiteral("Registre ") + rr, reg.label, byRegister.value(reg.code));
    }
    return pages;
}

// Walks every state the classes view can reach from the loaded index and
// records the page each one requests. Positions are those of the result
// lists, whose French order does not depend on the locale.
void addClassChoices(const SiteModel &m, ChoicePages &choices) {
    const ClassCascade cascade(m);
    const QList<QStringList> &rows = cascade.rows();
    const QHash<int, QList<int>> linked = entriesByRow(m.classLinks);
    QSet<QString> seen;
    // Depth-first search: takeLast pops the newest state. Marking states seen when they are pushed
    // keeps each distinct view on the stack at most once.
    QList<ClassView> stack{cascade.initial()};
    seen.insert(stack.first().key());
    while (!stack.isEmpty()) {
        const ClassView v = stack.takeLast();
        const QString code = v.code();
        QStringList path;
        // The path has levels 0 and 1 plus each enabled deeper level, with "—" for an empty text.
        for (int level = 0; level < 6; ++level)
            if (level < 2 || v.enabled[level])
                path.append(v.text(level).isEmpty() ? QStringLiteral("—") : v.text(level));
        if (choices.isNew(code, path)) {
            // The names of the rows matching every enabled list's choice.
            QList<int> entries;
            // A row matches when every level in the path equals the view's text. Disabled levels
            // are not compared, so any value there passes.
            for (int r = 0; r < rows.size(); ++r) {
                bool match = true;
                for (int level = 0; level < 6 && match; ++level)
                    if (level < 2 || v.enabled[level])
                        match = rows[r][level] == v.text(level);
                // Link rows are 1-based, hence r+1.
                if (match)
                    entries += linked.value(r + 1);
            }
            choices.add(code,
                        {path,
                         QStringLiteral("<h1>Classement : ") +
                             esc(path.join(QStringLiteral(" — "))) + QStringLiteral("</h1>\n"),
                         sortedUnique(entries)});
        }
        // Every item of every list, including the one already selected, is tried as a new
        // selection followed by that level's change handler. Results with a known key are dropped.
        for (int level = 0; level < 6; ++level)
            for (int p = 0; p < v.lists[level].size(); ++p) {
                ClassView next = v;
                next.selected[level] = p;
                cascade.change(next, level);
                const QString key = next.key();
                if (!seen.contains(key)) {
                    seen.insert(key);
                    stack.append(next);
                }
            }
    }
}

// The same for the legal-persons view.
void addCommunityChoices(const SiteModel &m, ChoicePages &choices) {
    // Each aO1 line becomes community, rubric and town.
    QList<QStringList> rows;
    for (const QString &line : m.combinations)
        rows.append(splitFields(line, 3));
    const QHash<int, QList<int>> linked = entriesByRow(m.communityLinks);

    // Level 0 holds every community value found in aO1.
    SortedList communities;
    for (const QStringList &row : rows)
        communities.add(row[0]);

    // The lists after the index load: compared with the first line of the file.
    CommunityView start;
    {
        // The start view is built from the community and rubric of the file's first line, not from
        // the first item of the communities list.
        SortedList r2, r3;
        for (const QStringList &row : rows)
            if (row[0] == rows.first()[0]) {
                r2.add(row[1]);
                if (row[1] == rows.first()[1] && !row[2].isEmpty())
                    r3.add(row[2]);
            }
        start.community = communities.isEmpty() ? -1 : 0;
        start.rubrics = r2.items();
        start.rubric = r2.isEmpty() ? -1 : 0;
        setTowns(start, r3);
    }

    QSet<QString> seen;
    QList<CommunityView> stack;
    // With no rows the walk does nothing. This guard matters because the loop indexes
    // communities[v.community] without checking it.
    if (!rows.isEmpty())
        stack.append(start);
    seen.insert(start.key());
    auto push = [&](const CommunityView &v) {
        const QString key = v.key();
        if (!seen.contains(key)) {
            seen.insert(key);
            stack.append(v);
        }
    };
    while (!stack.isEmpty()) {
        const CommunityView v = stack.takeLast();
        const QString code = v.code();
        // A community is always selected here, since the stack is only filled when rows exist.
        const QString community = communities[v.community];
        const QString rubric = v.rubric >= 0 ? v.rubrics[v.rubric] : QString();
        const QString town = v.townsEnabled ? v.towns[v.town] : QString();
        QStringList path{community, rubric};
        if (v.townsEnabled)
            path.append(town);
        if (choices.isNew(code, path)) {
            QList<int> entries;
            for (int r = 0; r < rows.size(); ++r)
                if (rows[r][0] == community && rows[r][1] == rubric &&
                    (!v.townsEnabled || rows[r][2] == town))
                    entries += linked.value(r + 1);
            choices.add(code, {path,
                               QStringLiteral("<h1>Communauté : ") + esc(community) +
                                   QStringLiteral("</h1>\n<p>Rubrique : ") + esc(rubric) +
                                   QStringLiteral("<br>Villes : ") +
                                   (v.townsEnabled ? esc(town) : QStringLiteral("—")) +
                                   QStringLiteral("</p>\n"),
                               sortedUnique(entries)});
        }
        // Picking community c rebuilds both lists. Towns come from rows whose rubric is at
        // position 0 of the rubric list at the moment each row is added.
        for (int c = 0; c < communities.count(); ++c) {
            CommunityView next = v;
            next.community = c;
            SortedList r2, r3;
            for (const QStringList &row : rows)
                if (row[0] == communities[c]) {
                    r2.add(row[1]);
                    if (row[1] == r2[0] && !row[2].isEmpty())
                        r3.add(row[2]);
                }
            next.rubrics = r2.items();
            next.rubric = r2.isEmpty() ? -1 : 0;
            setTowns(next, r3);
            push(next);
        }
        // Picking a rubric rebuilds the towns from every row with that rubric and a non-empty
        // town, without checking the community.
        for (int r = 0; r < v.rubrics.size(); ++r) {
            CommunityView next = v;
            next.rubric = r;
            SortedList r3;
            for (const QStringList &row : rows)
                if (row[1] == v.rubrics[r] && !row[2].isEmpty())
                    r3.add(row[2]);
            setTowns(next, r3);
            push(next);
        }
        // Town choices exist only while the towns list is enabled, and they leave the other two
        // lists as they are.
        for (int t = 0; v.townsEnabled && t < v.towns.size(); ++t) {
            CommunityView next = v;
            next.town = t;
            push(next);
        }
    }
}

QList<SitePage> classPages(const SiteModel &m) {
    ChoicePages choices;
    addClassChoices(m, choices);
    // Each code becomes integral/quorvel/cl3/<code>.html.
    return choices.pages(m, QStringLiteral("integral/quorvel/cl3/"), QStringLiteral(".html"),
                         QStringLiteral("Classement"));
}

QList<SitePage> communityPages(const SiteModel &m) {
    ChoicePages choices;
    addCommunityChoices(m, choices);
    // The suffix follows the nine-digit code. For example, community 0 and rubric 2 with towns
    // disabled give "01"+"00003"+"01"+"010101.html".
    return choices.pages(m, QStringLiteral("integral/quorvel/co3/"), QStringLiteral("010101.html"),
                         QStringLiteral("Communauté"));
}

QList<SitePage> panePages(const SiteModel &m) {
    QList<SitePage> pages;

    // Dictionary: three letters, each linking to the others.
    struct Letter {
        const char *letter;
        const char *terms;
    };
    // Each string holds one term per '|'-separated item, written as "term : definition".
    static const Letter letters[] = {
        {"a", "Abaissé : se dit d'une pièce placée plus bas que sa position ordinaire.|"
              "Accolé : se dit de deux écus joints côte à côte.|"
              "Aigle : oiseau héraldique, le plus souvent éployé.|"
              "Alérion : aiglette sans bec ni pattes.|"
              "Argent : le métal blanc.|Azur : l'émail bleu."},
        {"b", "Bande : pièce honorable allant du chef dextre à la pointe senestre.|"
              "Barre : bande posée dans l'autre sens.|Besant : disque de métal.|"
              "Bordure : pièce qui entoure l'écu."},
        {"c", "Chef : pièce honorable occupant le haut de l'écu.|"
              "Chevron : pièce en forme de compas ouvert.|"
              "Croix : pièce honorable formée d'un pal et d'une fasce.|"
              "Croissant : lune aux pointes tournées vers le chef."},
    };
    for (const Letter &l : letters) {
        const QString letter = QString::fromLatin1(l.letter);
        QString body = QStringLiteral("<h1>Dictionnaire héraldique — ") + letter.toUpper() +
                       QStringLiteral("</h1>\n<p>");
        // Every letter page links to all three pages, itself included.
        for (const Letter &other : letters)
            body += QStringLiteral("<a href=\"gloss_") + QString::fromLatin1(other.letter) +
                    QStringLiteral(".html\">") + QString::fromLatin1(other.letter).toUpper() +
                    QStringLiteral("</a> ");
        body += QStringLiteral("</p>\n<dl>\n");
        for (const QString &t : QString::fromUtf8(l.terms).split(QLatin1Char('|'))) {
            // The term is the text before " : ", and the definition starts three characters after
            // it.
            const qsizetype colon = t.indexOf(QStringLiteral(" : "));
            body += QStringLiteral("<dt>") + esc(t.left(colon)) + QStringLiteral("</dt><dd>") +
                    esc(t.mid(colon + 3)) + QStringLiteral("</dd>\n");
        }
        body += QStringLiteral("</dl>\n");
        pages.append({QStringLiteral("aides/dico/gloss_") + letter + QStringLiteral(".html"),
                      htmlPage(QStringLiteral("Dictionnaire — ") + letter.toUpper(), body)});
    }

    // Armorials: the series page and one page per region.
    {
        QString body = QStringLiteral("<h1>Armoriaux</h1>\n<ul>\n");
        // Only the first three regions, or fewer, get an armorial page, and the series page links
        // to each of them.
        const int shown = qMin<int>(3, int(m.regions.size()));
        for (int k = 1; k <= shown; ++k) {
            const Region &region = m.regions[k - 1];
            const QString file =
                QStringLiteral("armorial_") + lastDigits(k, 2) + QStringLiteral(".html");
            body += QStringLiteral("<li><a href=\"") + file + QStringLiteral("\">Armorial : ") +
                    esc(region.name) + QStringLiteral("</a></li>\n");
            QString page = QStringLiteral("<h1>Armorial : ") + esc(region.name) +
                           QStringLiteral("</h1>\n<p><a href=\"ser_armoriaux.html\">Retour aux "
                                          "armoriaux</a></p>\n<ul>\n");
            for (const Register &reg : m.registers)
                if (reg.regionCode == region.code)
                    page += QStringLiteral("<li>") + esc(reg.label) + QStringLiteral("</li>\n");
            page += QStringLiteral("</ul>\n");
            pages.append({QStringLiteral("demo/duva/") + file,
                          htmlPage(QStringLiteral("Armorial : ") + region.name, page)});
        }
        body += QStringLiteral("</ul>\n");
        pages.append({QStringLiteral("demo/duva/ser_armoriaux.html"),
                      htmlPage(QStringLiteral("Armoriaux"), body)});
    }

    // Alphabetical base: the names beginning with A, over three linked pages.
    {
        // Sorted by the tool's own folding, so the pages do not depend on the locale.
        QStringList names;
        QSet<QString> seenNames;
        // The folded form picks the names beginning with A. Duplicates are removed by exact text,
        // so two spellings that fold alike both stay.
        for (const NameEntry &e : m.names)
            if (foldForSort(e.name).startsWith(QLatin1Char('a')) && !seenNames.contains(e.name)) {
                seenNames.insert(e.name);
                names.append(e.name);
            }
        std::sort(names.begin(), names.end(), foldedLess);
        static const char *const suffixes[] = {"aa", "ab", "ac"};
        // Splits the list into three slices of ceil(n/3), with at least 1. For example, 7 names
        // give slices of 3, 3 and 1, and 2 names give 1, 1 and 0.
        const qsizetype per = qMax<qsizetype>(1, (names.size() + 2) / 3);
        for (int i = 0; i < 3; ++i) {
            const QString title = QStringLiteral("Base alphabétique — A (") +
                                  QString::number(i + 1) + QStringLiteral("/3)");
            QString body = QStringLiteral("<h1>") + esc(title) + QStringLiteral("</h1>\n<p>");
            // The first page has no previous link and the last has no next link, but every page
            // links to all three.
            if (i > 0)
                body += QStringLiteral("<a href=\"am_a_") + QString::fromLatin1(suffixes[i - 1]) +
                        QStringLiteral(".html\">Page précédente</a> ");
            if (i < 2)
                body += QStringLiteral("<a href=\"am_a_") + QString::fromLatin1(suffixes[i + 1]) +
                        QStringLiteral(".html\">Page suivante</a>");
            body += QStringLiteral("</p>\n<p>Pages :");
            for (int j = 0; j < 3; ++j)
                body += QStringLiteral(" <a href=\"am_a_") + QString::fromLatin1(suffixes[j]) +
                        QStringLiteral(".html\">") + QString::number(j + 1) +
                        QStringLiteral("</a>");
            body += QStringLiteral("</p>\n<ul>\n");
            for (qsizetype k = i * per; k < qMin(names.size(), (i + 1) * per); ++k)
                body += QStringLiteral("<li>") + esc(names[k]) + QStringLiteral("</li>\n");
            body += QStringLiteral("</ul>\n");
            pages.append({QStringLiteral("integral/duva/ams/am_a_") +
                              QString::fromLatin1(suffixes[i]) + QStringLiteral(".html"),
                          htmlPage(title, body)});
        }
    }
    return pages;
}

} // namespace orvanel::site
