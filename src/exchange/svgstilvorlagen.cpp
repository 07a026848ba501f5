// SVG style sheets: their rules read once, matched against the tree once, and the winning
// declarations of each set of matching rules merged once and shared.
#include "exchange/svgstilvorlagen.h"

#include "exchange/cadsammler.h"

#include <algorithm>

namespace svg {

namespace {

// Selectors, the compounds of one, the tests of selectors against elements and the
// declarations merged, all bounded.
constexpr size_t hoechstselektoren = 20000;
constexpr size_t hoechstteile = 32;
constexpr int64_t hoechststilarbeit = 20000000;
constexpr int64_t hoechstzuordnungen = 4000000;

} // namespace

// The declarations of a style attribute or of a rule's block, "name: value [!important]" apart
// by ";" outside quotes and brackets; names in lower case.
std::vector<TDeklaration> deklarationen_lesen(QStringView text)
{
    std::vector<TDeklaration> d;
    qsizetype anfang = 0;
    QChar zitat;
    int klammern = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            const QChar c = text[i];
            if (!zitat.isNull()) {
                if (c == zitat)
                    zitat = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'')
                zitat = c;
            else if (c == u'(')
                ++klammern;
            else if (c == u')' && klammern > 0)
                --klammern;
            if (c != u';' || klammern > 0)
                continue;
        }
        const QStringView teil = text.mid(anfang, i - anfang);
        anfang = i + 1;
        const qsizetype doppel = teil.indexOf(u':');
        if (doppel <= 0)
            continue;
        TDeklaration x;
        x.name = teil.left(doppel).trimmed().toString().toLower();
        QStringView wert = teil.mid(doppel + 1).trimmed();
        const qsizetype ausruf = wert.lastIndexOf(u'!');
        if (ausruf >= 0 && wert.mid(ausruf + 1).trimmed().compare(u"important", Qt::CaseInsensitive) == 0) {
            x.wichtig = true;
            wert = wert.left(ausruf).trimmed();
        }
        x.wert = wert.toString();
        if (!x.name.isEmpty())
            d.push_back(std::move(x));
    }
    return d;
}

namespace {

// A selector of type, "*", ".class" and "#id" compounds joined by white space or ">". False
// for anything else (attributes, pseudo-classes, siblings, namespaces), which is left out.
bool selektor_lesen(QStringView text, TStilvorlagen::TSelektor &s)
{
    text = text.trimmed();
    uint32_t ids = 0, klassen = 0, typen = 0;
    qsizetype i = 0;
    auto name = [&] {
        const qsizetype a = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'-' || text[i] == u'_' || text[i].unicode() > 127))
            ++i;
        return text.mid(a, i - a).toString();
    };
    bool kind = false;
    while (i < text.size()) {
        TStilvorlagen::TEinfach e;
        bool etwas = false;
        if (text[i] == u'*') {
            ++i;
            etwas = true;
        } else if (text[i].isLetter() || text[i] == u'_') {
            e.typ = name();
            ++typen;
            etwas = true;
        }
        while (i < text.size() && (text[i] == u'.' || text[i] == u'#')) {
            const bool id = text[i] == u'#';
            ++i;
            const QString n = name();
            if (n.isEmpty() || (id && !e.id.isEmpty()))
                return false;
            if (id) {
                e.id = n;
                ++ids;
            } else {
                e.klassen.push_back(n);
                ++klassen;
            }
            etwas = true;
        }
        if (!etwas || s.teile.size() >= hoechstteile)
            return false;
        s.teile.push_back(std::move(e));
        s.kind.push_back(kind);
        const qsizetype vorher = i;
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size())
            break;
        kind = text[i] == u'>';
        if (kind) {
            ++i;
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i >= text.size())
                return false;
        } else if (i == vorher) {
            return false;
        }
    }
    s.gewicht = (std::min(ids, 255u) << 16) | (std::min(klassen, 255u) << 8) | std::min(typen, 255u);
    return !s.teile.empty();
}

// Each word of a white-space separated list, until f answers true; whether it did.
template <class F>
bool woerter(QStringView liste, F &&f)
{
    qsizetype i = 0;
    while (i < liste.size()) {
        while (i < liste.size() && liste[i].isSpace())
            ++i;
        const qsizetype a = i;
        while (i < liste.size() && !liste[i].isSpace())
            ++i;
        if (i > a && f(liste.mid(a, i - a)))
            return true;
    }
    return false;
}

} // namespace

TStilvorlagen::TStilvorlagen(TCadSammler &s) : s_(s) {}

// A sheet's rules: each selector of a rule's list that can be matched takes its block; a rule
// with one that cannot, and every at-rule, is named. Comments and the markers "<!--", "-->"
// are passed over.
void TStilvorlagen::lesen(const TKnoten &k)
{
    const QString typ = k.wert(u"type").trimmed();
    if (!typ.isEmpty() && typ.compare(QLatin1String("text/css"), Qt::CaseInsensitive) != 0) {
        s_.auslassen(QStringLiteral("SVG_STIL"));
        return;
    }
    QString t;
    t.reserve(k.text.size());
    for (qsizetype a = 0; a < k.text.size();) {
        const qsizetype kommentar = k.text.indexOf(QLatin1String("/*"), a);
        t += QStringView(k.text).mid(a, kommentar < 0 ? k.text.size() - a : kommentar - a);
        if (kommentar < 0)
            break;
        const qsizetype e = k.text.indexOf(QLatin1String("*/"), kommentar + 2);
        a = e < 0 ? k.text.size() : e + 2;
        t += u' ';
    }
    t.replace(QLatin1String("<!--"), QLatin1String(" ")).replace(QLatin1String("-->"), QLatin1String(" "));
    const qsizetype n = t.size();
    // Up to the first of the stops outside quotes, or the end.
    auto bis = [&](qsizetype i, QStringView stopps) {
        QChar zitat;
        for (; i < n; ++i) {
            if (!zitat.isNull()) {
                if (t[i] == zitat)
                    zitat = QChar();
            } else if (t[i] == u'"' || t[i] == u'\'') {
                zitat = t[i];
            } else if (stopps.contains(t[i])) {
                break;
            }
        }
        return i;
    };
    qsizetype i = 0;
    while (i < n) {
        while (i < n && t[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const bool at = t[i] == u'@';
        const qsizetype j = bis(i, at ? QStringView(u"{;") : QStringView(u"{"));
        const QStringView auswahl = QStringView(t).mid(i, j - i);
        if (j >= n || t[j] == u';') {
            s_.auslassen(QStringLiteral("SVG_STILREGEL"));
            i = j + 1;
            continue;
        }
        // The block up to its closing brace; nested blocks belong to at-rules.
        qsizetype e = j + 1;
        int tiefe = 1;
        while (e < n && tiefe > 0) {
            e = bis(e, u"{}");
            if (e < n)
                tiefe += t[e] == u'{' ? 1 : -1;
            ++e;
        }
        const qsizetype ende = tiefe == 0 ? e - 1 : n;
        if (at)
            s_.auslassen(QStringLiteral("SVG_STILREGEL"));
        else
            regel_lesen(auswahl, QStringView(t).mid(j + 1, ende - j - 1));
        i = e;
    }
}

void TStilvorlagen::regel_lesen(QStringView auswahl, QStringView block)
{
    bool ausgelassen = false, benutzt = false;
    for (const QStringView teil : auswahl.split(u',')) {
        TSelektor sel;
        if (selektoren_.size() >= hoechstselektoren || !selektor_lesen(teil, sel)) {
            ausgelassen = true;
            continue;
        }
        sel.block = uint32_t(bloecke_.size());
        const TEinfach &letzter = sel.teile.back();
        const uint32_t nummer = uint32_t(selektoren_.size());
        if (!letzter.id.isEmpty())
            nachid_[letzter.id].push_back(nummer);
        else if (!letzter.klassen.empty())
            nachklasse_[letzter.klassen.front()].push_back(nummer);
        else if (!letzter.typ.isEmpty())
            nachtyp_[letzter.typ].push_back(nummer);
        else
            ueberall_.push_back(nummer);
        selektoren_.push_back(std::move(sel));
        benutzt = true;
    }
    if (benutzt)
        bloecke_.push_back(deklarationen_lesen(block));
    if (ausgelassen)
        s_.auslassen(QStringLiteral("SVG_STILREGEL"));
}

// Whether compounds 0 .. teil of the selector match k at depth tiefe, whose ancestors are
// vorfahren[0 .. tiefe - 1].
bool TStilvorlagen::passt(const TSelektor &s, size_t teil, const TKnoten &k, const std::vector<const TKnoten *> &vorfahren,
                      size_t tiefe)
{
    if (++stilarbeit_ > hoechststilarbeit)
        return false;
    const TEinfach &e = s.teile[teil];
    if (!e.typ.isEmpty() && e.typ != k.name)
        return false;
    if (!e.id.isEmpty() && k.wert(u"id") != e.id)
        return false;
    if (!e.klassen.empty()) {
        const QString klassen = k.wert(u"class");
        for (const QString &c : e.klassen)
            if (!woerter(klassen, [&](QStringView w) { return w == c; }))
                return false;
    }
    if (teil == 0)
        return true;
    if (s.kind[teil])
        return tiefe > 0 && passt(s, teil - 1, *vorfahren[tiefe - 1], vorfahren, tiefe - 1);
    for (size_t t = tiefe; t-- > 0;)
        if (passt(s, teil - 1, *vorfahren[t], vorfahren, t))
            return true;
    return false;
}

void TStilvorlagen::zuordnen(TKnoten &wurzel)
{
    if (selektoren_.empty())
        return;
    std::vector<const TKnoten *> vorfahren;
    zuordnen(wurzel, vorfahren);
}

void TStilvorlagen::zuordnen(TKnoten &k, std::vector<const TKnoten *> &vorfahren)
{
    if (gekuerzt_)
        return;
    std::vector<uint32_t> treffer;
    auto pruefen = [&](const std::vector<uint32_t> &kandidaten) {
        for (const uint32_t i : kandidaten)
            if (passt(selektoren_[i], selektoren_[i].teile.size() - 1, k, vorfahren, vorfahren.size()))
                treffer.push_back(i);
    };
    if (const QString id = k.wert(u"id"); !id.isEmpty())
        if (const auto i = nachid_.constFind(id); i != nachid_.cend())
            pruefen(*i);
    const QString klassen = k.wert(u"class");
    woerter(klassen, [&](QStringView c) {
        if (const auto i = nachklasse_.constFind(c.toString()); i != nachklasse_.cend())
            pruefen(*i);
        return false;
    });
    if (const auto i = nachtyp_.constFind(k.name); i != nachtyp_.cend())
        pruefen(*i);
    pruefen(ueberall_);
    // An element whose matching ran past the bound, or whose rules would merge past it, takes
    // nothing of the sheets, and no element after it does.
    uint32_t nummer = 0;
    if (stilarbeit_ > hoechststilarbeit || (!treffer.empty() && !vorlage(treffer, nummer))) {
        gekuerzt_ = true;
        s_.auslassen(QStringLiteral("SVG_STIL"));
        return;
    }
    k.vorlage = nummer;
    vorfahren.push_back(&k);
    for (auto &kind : k.kinder)
        zuordnen(*kind, vorfahren);
    vorfahren.pop_back();
}

// The table entry for a set of matching selectors, made on first use: by specificity, then in
// the sheets' order, the last declaration of a property wins. False, before any work, when
// merging the set would pass the bound.
bool TStilvorlagen::vorlage(std::vector<uint32_t> &treffer, uint32_t &nummer)
{
    std::sort(treffer.begin(), treffer.end());
    treffer.erase(std::unique(treffer.begin(), treffer.end()), treffer.end());
    const QByteArray schluessel(reinterpret_cast<const char *>(treffer.data()), qsizetype(treffer.size() * sizeof(uint32_t)));
    if (const auto i = vorlagennummern_.constFind(schluessel); i != vorlagennummern_.cend()) {
        nummer = *i;
        return true;
    }
    int64_t arbeit = 0;
    for (const uint32_t r : treffer)
        arbeit += int64_t(bloecke_[selektoren_[r].block].size());
    if (arbeit > hoechstzuordnungen - zuordnungen_)
        return false;
    zuordnungen_ += arbeit;
    std::stable_sort(treffer.begin(), treffer.end(),
                     [&](uint32_t a, uint32_t b) { return selektoren_[a].gewicht < selektoren_[b].gewicht; });
    static const QString bekannt[] = {
        QStringLiteral("fill"),         QStringLiteral("stroke"),       QStringLiteral("color"),
        QStringLiteral("stroke-width"), QStringLiteral("stroke-dasharray"), QStringLiteral("font-size"),
        QStringLiteral("text-anchor"),  QStringLiteral("visibility"),   QStringLiteral("display"),
        QStringLiteral("filter"),       QStringLiteral("clip-path"),    QStringLiteral("mask"),
        QStringLiteral("marker"),       QStringLiteral("marker-start"), QStringLiteral("marker-mid"),
        QStringLiteral("marker-end")};
    constexpr size_t n = std::size(bekannt);
    // The winners keep their place in the cascade: the shorthand "marker" and the markers it
    // sets override each other by it.
    std::pair<int64_t, const TDeklaration *> sieger[2][n] = {};
    int64_t stelle = 0;
    for (const uint32_t r : treffer)
        for (const TDeklaration &d : bloecke_[selektoren_[r].block]) {
            ++stelle;
            const auto *b = std::find(std::begin(bekannt), std::end(bekannt), d.name);
            if (b != std::end(bekannt))
                sieger[d.wichtig][size_t(b - bekannt)] = {stelle, &d};
        }
    std::vector<const TDeklaration *> v;
    for (auto &reihe : sieger) {
        std::sort(std::begin(reihe), std::end(reihe));
        for (const auto &[platz, d] : reihe)
            if (d)
                v.push_back(d);
    }
    nummer = uint32_t(vorlagen_.size());
    vorlagen_.push_back(std::move(v));
    vorlagennummern_.insert(schluessel, nummer);
    return true;
}

} // namespace svg
