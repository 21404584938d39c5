#include "tools/site_gen_model.h"

#include "tools/site_gen_random.h"

#include <QSet>

#include <algorithm>

// Deliberate oddities of every generated site. The client must cope with all
// of them; none breaks an invariant it relies on (register codes, plate codes,
// links in range and sorted, field counts):
//  - a name with an empty complement ("Jean Lefèvre¤"), and the same name and
//    complement again on another plate (duplicate);
//  - names differing only in accents or case (Lefèvre / Lefevre / LEFÈVRE);
//  - a complement holding a second field separator;
//  - characters outside the substitution alphabet ("!", "°", "…");
//  - an ampersand, an apostrophe, ligatures (Œ, œ) and a very long name;
//  - a register with exactly 30 names and one with 31 (page boundary);
//  - a register without names, and a region without registers;
//  - a rubric without towns (empty third field), and one whose every line
//    has none;
//  - communities differing only in case ("Paris" / "paris");
//  - one rubric shared by several communities;
//  - a classification row without champ (fields 3 to 6 empty), rows with only
//    some sort keys, one with sort key 3 but no sort key 2, and a champ
//    differing from another only in case ("Azur" / "azur");
//  - combinations and classification rows without any link;
//  - plates holding one to six names; narrow thumbnails (100 to 110 pixels
//    wide) and wide ones (210 to 220), all sized for the plate grid's cells.

namespace orvanel::site {

namespace {

struct ProvinceInfo {
    const char *code;
    const char *name;
    const char *ofName; // "d'Alsace", "du Berry", ...
};

// In alphabetical order, which is the order of aN1.
const ProvinceInfo kProvinces[] = {
    {"ALS", "Alsace", "d'Alsace"},
    {"AGM", "Angoumois", "de l'Angoumois"},
    {"ANJ", "Anjou", "d'Anjou"},
    {"ART", "Artois", "d'Artois"},
    {"AUN", "Aunis", "d'Aunis"},
    {"AUV", "Auvergne", "d'Auvergne"},
    {"BEA", "Béarn", "de Béarn"},
    {"BER", "Berry", "du Berry"},
    {"BBN", "Bourbonnais", "du Bourbonnais"},
    {"BGN", "Bourgogne", "de Bourgogne"},
    {"BRE", "Bretagne", "de Bretagne"},
    {"CHA", "Champagne", "de Champagne"},
    {"DAU", "Dauphiné", "du Dauphiné"},
    {"FLA", "Flandre", "de Flandre"},
    {"FCO", "Franche-Comté", "de Franche-Comté"},
    {"GAS", "Gascogne", "de Gascogne"},
    {"GUY", "Guyenne", "de Guyenne"},
    {"HAI", "Hainaut", "du Hainaut"},
    {"IDF", "Île-de-France", "de l'Île-de-France"},
    {"LAN", "Languedoc", "du Languedoc"},
    {"LIM", "Limousin", "du Limousin"},
    {"LOR", "Lorraine", "de Lorraine"},
    {"LYO", "Lyonnais", "du Lyonnais"},
    {"MAI", "Maine", "du Maine"},
    {"MAR", "Marche", "de la Marche"},
    {"NIV", "Nivernais", "du Nivernais"},
    {"NOR", "Normandie", "de Normandie"},
    {"ORL", "Orléanais", "de l'Orléanais"},
    {"PIC", "Picardie", "de Picardie"},
    {"POI", "Poitou", "du Poitou"},
    {"PRO", "Provence", "de Provence"},
};
constexpr int kProvinceCount = int(sizeof kProvinces / sizeof kProvinces[0]);
// The province that never gets a register.
const char kEmptyProvince[] = "NIV";

QStringList words(const char *text) {
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

const QStringList &givenNames() {
    static const QStringList list = words(
        "Jean|Pierre|Jacques|François|Louis|Nicolas|Claude|Antoine|Charles|Guillaume|Étienne|"
        "Michel|René|Henri|Philippe|Gabriel|Denis|Mathieu|Honoré|Benoît|Jérôme|Noël|Anne|Marie|"
        "Marguerite|Catherine|Jeanne|Françoise|Geneviève|Élisabeth|Madeleine|Louise|Thérèse|"
        "Agnès|Hélène|Cécile|Jean-Baptiste|Marie-Anne|Anne-Marie|Gilles|Yves|Hervé|Zoé");
    return list;
}

const QStringList &familyNames() {
    static const QStringList list = words(
        "Lefèvre|Lefebvre|Cœur|Œillet|Béthune|d'Aubigné|Dupont|Durand|Lemoine|Beaumont|Chastel|"
        "Fouquet|Rochechouart|de La Trémoille|de Montmorency|Dubois|Lambert|Girard|Rousseau|"
        "Bonnefoy|de Villeneuve|de Lévis|Hérault|Gaillard|Ménard|Pélissier|Thévenin|de Quélen|"
        "de Kerguélen|de Bréhan|de La Noüe|Chênedollé|Duforêt|Lebœuf|Lenôtre|Dugué|d'Aguesseau|"
        "d'Estrées|de Créquy|Le Tellier|Colbert|Séguier|Phélypeaux|Brûlart|Molé|Bignon|"
        "de Lamoignon|Voysin|Boucher|Mercier|Leclerc|Fournier|Morel|Masson|Chevalier|Garnier|"
        "Faure|Rolland|Aubry|Barbier|Perrin|Renaud|Marchand|Poulain|Caron|Bérenger|Jourdain");
    return list;
}

const QStringList &places() {
    static const QStringList list =
        words("Beauregard|Montaigu|la Roche|Bellevue|Champfleury|Villiers|Saint-Martin|la Motte|"
              "Boisrenard|Fontenay|Courcelles|Mézières|Surimeau|Chantemerle|Vaux|l'Épine|Launay|"
              "Kerveguen|Belle-Île|Rocheblanche");
    return list;
}

// Town names: communities of aO1 and the towns of the complements.
const QStringList &towns() {
    static const QStringList list = words(
        "Paris|Rouen|Lyon|Dijon|Rennes|Nantes|Toulouse|Bordeaux|Amiens|Reims|Troyes|Orléans|"
        "Tours|Angers|Poitiers|Limoges|Grenoble|Aix|Marseille|Montpellier|Besançon|Metz|Nancy|"
        "Strasbourg|Lille|Arras|Caen|Chartres|Bourges|Moulins|Nevers|Clermont|Pau|Perpignan|"
        "Valenciennes|Beauvais|Soissons|Laon|Noyon|Senlis|Meaux|Melun|Sens|Auxerre|Mâcon|"
        "Chalon|Autun|Langres|Saint-Malo|Brest|Quimper|Vannes|Le Mans|Laval|Alençon|Évreux|"
        "Lisieux|Bayeux|Coutances|Dieppe");
    return list;
}

const QStringList &suburbs() {
    static const QStringList list = words(
        "Saint-Denis|Montmartre|Vaugirard|Darnétal|Sotteville|La Guillotière|Vaise|Chenôve|"
        "Cesson|Rezé|Blagnac|Talence|Longueau|Bétheny|Sainte-Savine|Olivet|Saint-Cyr|Trélazé|"
        "Buxerolles|Échirolles|Luynes|Aubagne|Castelnau|Montigny|Vandœuvre|Schiltigheim|Lomme|"
        "Achicourt|Hérouville|Mainvilliers");
    return list;
}

const QStringList &rubrics() {
    static const QStringList list = words(
        "Marchands drapiers|Merciers|Bouchers|Boulangers|Chirurgiens|Apothicaires|Orfèvres|"
        "Tanneurs|Cordonniers|Tailleurs d'habits|Menuisiers|Charpentiers|Maçons|Serruriers|"
        "Chapeliers|Teinturiers|Tisserands|Pâtissiers|Rôtisseurs|Épiciers|"
        "Libraires et imprimeurs|Notaires|Procureurs|Avocats|Huissiers|Barbiers-perruquiers|"
        "Cabaretiers|Hôteliers|Bateliers|Potiers d'étain|Couteliers|Selliers|Vitriers|"
        "Peintres et sculpteurs|Maîtres écrivains|Chandeliers|Brasseurs|Vinaigriers|Fripiers|"
        "Lingères|Couturières|Bonnetiers|Gantiers|Arquebusiers|Horlogers|Plombiers|Tonneliers|"
        "Meuniers|Jardiniers|Fourbisseurs|Savetiers|Éperonniers|Passementiers|Boursiers|"
        "Ceinturiers|Chaudronniers|Ferblantiers|Carriers|Couvreurs|Paveurs");
    return list;
}

struct ClassInfo {
    const char *name;
    const char *subclasses;
};

const ClassInfo kClasses[] = {
    {"Noblesse", "Titres|Ducs et pairs|Chevaliers|Écuyers|Anoblis|Gentilshommes verriers"},
    {"Clergé", "Abbés|Abbesses|Chapitres|Prieurés|Curés|Évêchés"},
    {"Bourgeoisie", "Bourgeois|Marchands|Notables|Rentiers"},
    {"Corps de métiers", "Drapiers|Orfèvres|Bouchers|Boulangers|Chirurgiens|Apothicaires"},
    {"Officiers", "Parlement|Bailliages|Finances|Maréchaussée|Eaux et forêts"},
    {"Communautés religieuses", "Couvents|Confréries|Hôpitaux|Séminaires"},
    {"Villes et communautés", "Villes|Paroisses|Corporations|Universités"},
    {"Militaires", "Régiments|Officiers d'épée|Compagnies franches"},
};
constexpr int kClassCount = int(sizeof kClasses / sizeof kClasses[0]);

const QStringList &champs() {
    static const QStringList list =
        words("Azur|Gueules|Sinople|Sable|Or|Argent|Pourpre|Hermine|Vair");
    return list;
}

const QStringList &charges() {
    static const QStringList list =
        words("Fasce|Pal|Bande|Barre|Chevron|Croix|Sautoir|Chef|Bordure|Lion|Aigle|Léopard|"
              "Fleur de lys|Étoile|Croissant|Coquille|Besant|Tour|Arbre|Merlette|Rose|Molette|"
              "Annelet|Losange|Macle|Cœur|Épée|Clef|Cerf|Poisson|Tourteau|Gerbe|Roc d'échiquier");
    return list;
}

QString complementFor(Random &rnd) {
    static const QStringList plain =
        words("avocat au parlement|marchand drapier|conseiller du roi|maître chirurgien|"
              "trésorier de France|notaire royal|maître orfèvre|marchand mercier|apothicaire|"
              "receveur des tailles|maître boulanger|docteur en médecine|greffier en chef|"
              "lieutenant général au bailliage|maître des eaux et forêts|marchande lingère");
    switch (rnd.below(9)) {
    case 0:
        return QStringLiteral("écuyer, seigneur de ") + rnd.pick(places());
    case 1:
        return QStringLiteral("chevalier, seigneur de ") + rnd.pick(places());
    case 2:
        return QStringLiteral("bourgeois de ") + rnd.pick(towns());
    case 3:
        return QStringLiteral("échevin de ") + rnd.pick(towns());
    case 4:
        if (rnd.percent(50))
            return QStringLiteral("veuve de ") + rnd.pick(givenNames()) + QLatin1Char(' ') +
                   rnd.pick(familyNames());
        return QStringLiteral("prieur de ") + rnd.pick(places());
    case 5:
        return QString(); // many entries carry no complement
    default:
        return rnd.pick(plain);
    }
}

QString nameFor(Random &rnd) {
    if (rnd.percent(4))
        return QStringLiteral("Communauté des ") + rnd.pick(rubrics()).toLower() +
               QStringLiteral(" de ") + rnd.pick(towns());
    return rnd.pick(givenNames()) + QLatin1Char(' ') + rnd.pick(familyNames());
}

struct FixedName {
    const char *name;
    const char *complement;
};

// Placed first, so the first names page shows them.
const FixedName kOddNames[] = {
    {"Jean Lefèvre", ""},
    {"Jean Lefevre", "marchand drapier"},
    {"JEAN LEFÈVRE", "avocat au parlement"},
    {"Marie Cœur", "veuve de Jacques Cœur¤bourgeoise de Bourges"},
    {"Anne Œillet", "marchande lingère"},
    {"Nicolas Dupont dit Sans-Souci !", "sergent au régiment de Picardie"},
    {"Hôtel-Dieu n° 2 de Lyon", "hôpital"},
    {"Pierre Lenoir…", "maître écrivain…"},
    {"Veuve Ménard & fils", "marchands merciers"},
    {"Agnès d'Aubigné", "dame de Surimeau"},
    {"Très haut et très puissant seigneur Anne-Jules de Noailles, duc et pair de France, "
     "maréchal des camps et armées du roi",
     "chevalier des ordres du roi, gouverneur et lieutenant général de la province"},
    {"Claude Lebœuf", "maître boucher"},
    {"Jean Lefèvre", ""}, // the first one again: a duplicate on another plate
};
constexpr int kOddNameCount = int(sizeof kOddNames / sizeof kOddNames[0]);

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Compares two rows field by field in folded order.
bool rowLess(const QStringList &a, const QStringList &b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        return foldedLess(a[i], b[i]);
    }
    return a.size() < b.size();
}

QStringList sortedRows(QList<QStringList> rows) {
    std::sort(rows.begin(), rows.end(), rowLess);
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &r : rows)
        lines.append(r.join(kFieldSeparator));
    return lines;
}

// Spreads `total` links over `rows` rows (numbered from 1) to name entries
// 1..entries; each row's entries are distinct; the list is ascending by row
// then entry. Row 1 always has links, the listed empty rows never.
QList<Link> makeLinks(Random &rnd, int total, int rows, int entries, const QSet<int> &emptyRows) {
    QList<int> counts(rows + 1, 0);
    QList<int> eligible;
    for (int r = 1; r <= rows; ++r)
        if (!emptyRows.contains(r))
            eligible.append(r);
    if (eligible.isEmpty() || entries == 0)
        return {};
    const int firstRowLinks = qMin(qMin(6, total), entries);
    counts[1] = firstRowLinks;
    for (int i = firstRowLinks; i < total; ++i)
        ++counts[eligible[rnd.below(int(eligible.size()))]];
    QList<Link> links;
    links.reserve(total);
    QList<int> picked;
    for (int r = 1; r <= rows; ++r) {
        const int c = qMin(counts[r], entries);
        if (c == 0)
            continue;
        picked.clear();
        // Entries of one row cluster, as the names of one guild or one class
        // tend to sit in a few registers.
        const int base = rnd.below(entries);
        const int spread = qMin(entries, qMax(c * 8, 60));
        for (int k = 0; k < c; ++k)
            picked.append((base + rnd.below(spread)) % entries + 1);
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        // Top up what the duplicates removed, from the free entries after the last.
        while (picked.size() < c) {
            int e = picked.isEmpty() ? 1 : picked.last() % entries + 1;
            while (std::binary_search(picked.begin(), picked.end(), e))
                e = e % entries + 1;
            picked.insert(std::lower_bound(picked.begin(), picked.end(), e), e);
        }
        for (int e : picked)
            links.append({r, e});
    }
    return links;
}

} // namespace

SiteScale SiteScale::demo() {
    return SiteScale();
}

SiteScale SiteScale::fullScale() {
    SiteScale s;
    s.full = true;
    s.regions = 30;
    s.registers = 99;
    s.names = 150000;
    s.classRows = 15000;
    s.combinations = 8000;
    s.communityLinks = 80000;
    s.classLinks = 120000;
    return s;
}

QString foldForSort(const QString &s) {
    QString folded;
    folded.reserve(s.size() + 4);
    for (const QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar lower = c.toLower();
        if (lower == QChar(u'œ'))
            folded += QStringLiteral("oe");
        else if (lower == QChar(u'æ'))
            folded += QStringLiteral("ae");
        else
            folded += lower;
    }
    return folded;
}

bool foldedLess(const QString &a, const QString &b) {
    const int c = QString::compare(foldForSort(a), foldForSort(b));
    return c != 0 ? c < 0 : a < b;
}

QString NameEntry::line() const {
    return regionCode + plateCode + name + kFieldSeparator + complement;
}

QStringList SiteModel::linesN1() const {
    QStringList lines;
    for (const Region &r : regions)
        lines.append(r.code + r.name);
    return lines;
}

QStringList SiteModel::linesN2() const {
    QStringList lines;
    for (const Register &r : registers)
        lines.append(r.regionCode + r.code + r.label);
    return lines;
}

QStringList SiteModel::linesN3() const {
    QStringList lines;
    lines.reserve(names.size());
    for (const NameEntry &e : names)
        lines.append(e.line());
    return lines;
}

static QStringList linkLines(const QList<Link> &links) {
    QStringList lines;
    lines.reserve(links.size());
    for (const Link &l : links)
        lines.append(QString::number(l.row) + kFieldSeparator + QString::number(l.entry));
    return lines;
}

QStringList SiteModel::linesO2() const {
    return linkLines(communityLinks);
}

QStringList SiteModel::linesL2() const {
    return linkLines(classLinks);
}

SiteModel buildModel(const SiteScale &scale, std::uint64_t seed) {
    Random rnd(seed);
    SiteModel m;

    // Regions: a fixed choice for the demo, the first ones at full scale.
    static const char *const demoRegions[] = {"ALS", "ANJ", "ART", "AUV", "BGN", "BRE",
                                              "DAU", "IDF", "LAN", "NIV", "NOR", "PRO"};
    for (int i = 0; i < kProvinceCount && m.regions.size() < scale.regions; ++i) {
        const ProvinceInfo &p = kProvinces[i];
        if (!scale.full && std::find_if(std::begin(demoRegions), std::end(demoRegions),
                                        [&](const char *c) { return qstrcmp(c, p.code) == 0; }) ==
                               std::end(demoRegions))
            continue;
        m.regions.append({QString::fromLatin1(p.code), QString::fromUtf8(p.name)});
    }

    // Registers: at least one per region except the empty province, the rest
    // spread at random; grouped by region in aN2.
    QList<int> registerCount(m.regions.size(), 0);
    QList<int> withRegisters;
    for (int i = 0; i < m.regions.size(); ++i)
        if (m.regions[i].code != QLatin1String(kEmptyProvince))
            withRegisters.append(i);
    for (int i = 0; i < scale.registers; ++i) {
        const int region = i < withRegisters.size()
                               ? withRegisters[i]
                               : withRegisters[rnd.below(int(withRegisters.size()))];
        ++registerCount[region];
    }
    for (int ri = 0; ri < m.regions.size(); ++ri) {
        const ProvinceInfo *info = nullptr;
        for (const ProvinceInfo &p : kProvinces)
            if (m.regions[ri].code == QLatin1String(p.code))
                info = &p;
        for (int tome = 1; tome <= registerCount[ri]; ++tome) {
            const int line = int(m.registers.size()) + 1;
            Register reg;
            reg.regionCode = m.regions[ri].code;
            reg.code = m.regions[ri].code.left(1) + twoDigits(line);
            reg.label = QStringLiteral("Registre ") + QString::fromUtf8(info->ofName) +
                        QStringLiteral(", tome ") + QString::number(tome);
            m.registers.append(reg);
        }
    }

    // Names per register: register 0 opens with the odd names, registers 1
    // and 2 hold 30 and 31 names, one register in the middle holds none.
    const int registers = int(m.registers.size());
    const int emptyRegister = registers / 2;
    m.registers[emptyRegister].label += QStringLiteral(" (lacunaire)");
    QList<int> perRegister(registers, 0);
    int remaining = scale.names;
    auto assign = [&](int reg, int n) {
        perRegister[reg] = n;
        remaining -= n;
    };
    if (registers > 3 && !scale.full) {
        assign(0, 40);
        assign(1, 30);
        assign(2, 31);
    }
    QList<int> others;
    for (int r = 0; r < registers; ++r)
        if (r != emptyRegister && perRegister[r] == 0)
            others.append(r);
    {
        // Random weights, then the remainder to the first free registers.
        QList<int> weights;
        int sum = 0;
        for (int i = 0; i < others.size(); ++i) {
            weights.append(rnd.between(5, 20));
            sum += weights.last();
        }
        int given = 0;
        for (int i = 0; i < others.size(); ++i) {
            const int n = int(qint64(remaining) * weights[i] / sum);
            perRegister[others[i]] = n;
            given += n;
        }
        for (int i = 0; given < remaining; i = (i + 1) % int(others.size()), ++given)
            ++perRegister[others[i]];
    }

    m.names.reserve(scale.names);
    for (int r = 0; r < registers; ++r) {
        const Register &reg = m.registers[r];
        int oddLeft = r == 0 ? kOddNameCount : 0;
        int plateNumber = 0;
        int left = perRegister[r];
        while (left > 0) {
            Plate plate;
            ++plateNumber;
            plate.code = reg.code + QStringLiteral("PL") +
                         QString::number(plateNumber).rightJustified(7, QLatin1Char('0')) +
                         QLatin1Char(plateNumber % 2 ? 'R' : 'V');
            plate.registerIndex = r;
            plate.landscape = rnd.below(6) == 0 || (r == 0 && plateNumber == 2);
            if (r == 0 && plateNumber == 1)
                plate.landscape = false;
            // Thumbnails as a register's are made for the client: inside one cell of
            // 120 x 140 at its 5-pixel offset, a spread inside two, and no wider than
            // the detail panel leaves before the full-size image.
            if (plate.landscape) {
                static const int wide[] = {220, 216, 210};
                plate.thumbnailWidth = wide[rnd.below(3)];
            } else {
                static const int narrow[] = {110, 110, 110, 106, 100};
                plate.thumbnailWidth = r == 0 && plateNumber == 1 ? 110 : narrow[rnd.below(5)];
            }
            const int onPlate = qMin(left, plate.landscape ? rnd.between(3, 6) : rnd.between(1, 5));
            for (int k = 0; k < onPlate; ++k) {
                NameEntry e;
                e.regionCode = reg.regionCode;
                e.plateCode = plate.code;
                e.registerIndex = r;
                if (oddLeft > 0) {
                    const FixedName &f = kOddNames[kOddNameCount - oddLeft--];
                    e.name = QString::fromUtf8(f.name);
                    e.complement = QString::fromUtf8(f.complement);
                } else {
                    e.name = nameFor(rnd);
                    e.complement = complementFor(rnd);
                }
                plate.entries.append(int(m.names.size()));
                m.names.append(e);
            }
            left -= onPlate;
            m.plates.append(plate);
        }
    }
    const int entryCount = int(m.names.size());

    // Combinations (aO1): community, rubric, towns.
    {
        const int communityCount = scale.full ? int(towns().size()) : 8;
        const int rubricCount = scale.full ? int(rubrics().size()) : 12;
        QSet<QString> seen;
        QList<QStringList> rows;
        auto add = [&](const QStringList &row) {
            const QString key = row.join(kFieldSeparator);
            if (!seen.contains(key)) {
                seen.insert(key);
                rows.append(row);
            }
        };
        if (!scale.full) {
            add({QStringLiteral("Paris"), QStringLiteral("Bouchers"), QString()});
            // A rubric no line gives towns to: the towns list stays disabled.
            add({QStringLiteral("Paris"), QStringLiteral("Paveurs"), QString()});
            add({QStringLiteral("paris"), QStringLiteral("Merciers"),
                 QStringLiteral("Paris, Saint-Denis")});
            add({QStringLiteral("Rouen"), QStringLiteral("Merciers"), QStringLiteral("Rouen")});
            add({QStringLiteral("Paris"), QStringLiteral("Merciers"),
                 QStringLiteral("Paris, Montmartre")});
            add({QStringLiteral("Lyon"), QStringLiteral("Maîtres écrivains"),
                 QStringLiteral("Lyon, Vaise !")});
        }
        int guard = 0;
        while (rows.size() < scale.combinations && guard++ < scale.combinations * 50) {
            const QString &community = towns()[rnd.below(communityCount)];
            const QString &rubric = rubrics()[rnd.below(rubricCount)];
            QString townsField;
            switch (rnd.below(6)) {
            case 0:
                break; // no towns
            case 1:
                townsField = community;
                break;
            case 2:
            case 3:
                townsField = community + QStringLiteral(", ") + rnd.pick(suburbs());
                break;
            case 4:
                townsField = community + QStringLiteral(", ") + rnd.pick(suburbs()) +
                             QStringLiteral(", ") + rnd.pick(suburbs());
                break;
            default:
                townsField = rnd.pick(suburbs());
                break;
            }
            add({community, rubric, townsField});
        }
        m.combinations = sortedRows(rows);
    }

    // Classification rows (aL1): class, subclass, champ, three sort keys.
    {
        QSet<QString> seen;
        QList<QStringList> rows;
        auto add = [&](const QStringList &row) {
            const QString key = row.join(kFieldSeparator);
            if (!seen.contains(key)) {
                seen.insert(key);
                rows.append(row);
            }
        };
        if (!scale.full) {
            add(words("Clergé|Abbés||||"));
            add(words("Noblesse|Ducs et pairs|Azur|Lion||"));
            add(words("Noblesse|Chevaliers|Gueules|Croix||Étoile"));
            add(words("Noblesse|Chevaliers|azur|Lion||"));
            add(words("Noblesse|Chevaliers|Azur|Lion|Étoile|Croissant"));
        }
        int guard = 0;
        while (rows.size() < scale.classRows && guard++ < scale.classRows * 50) {
            const ClassInfo &c = kClasses[rnd.below(kClassCount)];
            QStringList row = {QString::fromUtf8(c.name),
                               rnd.pick(words(c.subclasses)),
                               QString(),
                               QString(),
                               QString(),
                               QString()};
            if (!rnd.percent(8)) {
                row[2] = rnd.pick(champs());
                if (!rnd.percent(10)) {
                    row[3] = rnd.pick(charges());
                    if (!rnd.percent(35)) {
                        row[4] = rnd.pick(charges());
                        if (!rnd.percent(50))
                            row[5] = rnd.pick(charges());
                    }
                }
            }
            add(row);
        }
        m.classRows = sortedRows(rows);
    }

    // Links. One row of each file keeps no link at all.
    const int lastCombination = int(m.combinations.size());
    const int lastClassRow = int(m.classRows.size());
    m.communityLinks = makeLinks(rnd, scale.communityLinks, lastCombination, entryCount,
                                 {lastCombination > 2 ? lastCombination - 1 : -1});
    m.classLinks = makeLinks(rnd, scale.classLinks, lastClassRow, entryCount,
                             {lastClassRow > 2 ? lastClassRow - 1 : -1});
    return m;
}

} // namespace orvanel::site
