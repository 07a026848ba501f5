// SVG style sheets: their rules read once, matched against the tree once, and the winning
// declarations of each set of matching rules merged once and shared.
#include "exchange/svgstilvorlagen.h"

#include "exchange/cadsammler.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace svg {

namespace {

// Selectors, the compounds of one, the tests of selectors against elements and the
// declarations merged, all bounded.
constexpr size_t hoechstselektoren = 20000;
constexpr size_t hoechstteile = 32;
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

// CSS's white space and line ends (after its preprocessing, "\r" and "\f" end lines too).
bool leerzeichen(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool zeilenende(QChar c) { return c == u'\n' || c == u'\r' || c == u'\f'; }
bool namenszeichen(QChar c, bool anfang)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80 ||
           (!anfang && ((u >= u'0' && u <= u'9') || u == u'-'));
}

bool enthalten(const QString &name, std::initializer_list<const char16_t *> liste)
{
    return std::any_of(liste.begin(), liste.end(), [&](const char16_t *n) { return name == QStringView(n); });
}

// Selector lists by CSS's grammar. What it reads of a selector the reader can match (type, "*",
// ".class", "#id", descendants and children) goes into a TSelektor; anything else CSS knows
// (attributes, pseudo-classes and pseudo-elements, siblings, "*|" and "|" namespaces) makes the
// selector one the reader cannot match. A named namespace prefix is undeclared: the sheet's
// @namespace rules are left out.
class TSelektorleser {
public:
    explicit TSelektorleser(QStringView t, int tiefe = 0) : t_(t), n_(t.size()), tiefe_(tiefe) {}

    // Each selector of the list in turn to f(selektor, passend); false at the first invalid one.
    template <class F>
    bool liste(F &&f)
    {
        for (;;) {
            TStilvorlagen::TSelektor s;
            bool passend = true;
            if (!komplex(s, passend))
                return false;
            f(std::move(s), passend);
            if (i_ >= n_)
                return true;
            ++i_; // the comma
        }
    }

private:
    QStringView t_;
    qsizetype n_, i_ = 0;
    int tiefe_; // of the lists inside pseudo-classes

    bool da(char16_t c, qsizetype k = 0) const { return i_ + k < n_ && t_[i_ + k] == c; }
    bool leer()
    {
        const qsizetype a = i_;
        while (i_ < n_ && leerzeichen(t_[i_]))
            ++i_;
        return i_ > a;
    }
    // A "|" that is not part of "|=".
    bool strich() const { return da(u'|') && !da(u'=', 1); }
    bool escape(qsizetype k) const { return k < n_ && t_[k] == u'\\' && (k + 1 >= n_ || !zeilenende(t_[k + 1])); }
    bool namensanfang() const
    {
        if (da(u'-'))
            return (i_ + 1 < n_ && (namenszeichen(t_[i_ + 1], true) || t_[i_ + 1] == u'-')) || escape(i_ + 1);
        return (i_ < n_ && namenszeichen(t_[i_], true)) || escape(i_);
    }

    // An identifier, its escapes resolved; false when none starts here.
    bool name(QString &aus)
    {
        if (!namensanfang())
            return false;
        aus.clear();
        while (i_ < n_) {
            if (escape(i_)) {
                ++i_;
                qsizetype k = i_;
                while (k < n_ && k - i_ < 6 && t_[k].unicode() < 128 && std::isxdigit(t_[k].unicode()))
                    ++k;
                if (k > i_) {
                    char32_t v = t_.mid(i_, k - i_).toUInt(nullptr, 16);
                    i_ = k;
                    if (da(u'\r') && da(u'\n', 1))
                        ++i_;
                    if (i_ < n_ && leerzeichen(t_[i_]))
                        ++i_;
                    if (v == 0 || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF)
                        v = 0xFFFD;
                    aus += QString::fromUcs4(&v, 1);
                } else if (i_ < n_) {
                    aus += t_[i_++];
                } else {
                    aus += QChar(0xFFFD);
                }
            } else if (namenszeichen(t_[i_], false)) {
                aus += t_[i_++];
            } else {
                break;
            }
        }
        return true;
    }

    // A quoted string; false when a line end breaks it.
    bool zeichenkette()
    {
        const QChar zitat = t_[i_++];
        while (i_ < n_) {
            const QChar c = t_[i_++];
            if (c == zitat)
                return true;
            if (zeilenende(c))
                return false;
            if (c == u'\\')
                ++i_;
        }
        return true;
    }

    // "[name]", "[name op value]" and "[name op value i]", the name with a namespace or none.
    bool attribut()
    {
        ++i_;
        leer();
        QString name;
        if (da(u'*') && da(u'|', 1) && !da(u'=', 2))
            i_ += 2;
        else if (strich())
            ++i_;
        if (!this->name(name) || strich())
            return false;
        leer();
        if (!da(u']')) {
            if (da(u'='))
                ++i_;
            else if (i_ + 1 < n_ && QStringView(u"~|^$*").contains(t_[i_]) && da(u'=', 1))
                i_ += 2;
            else
                return false;
            leer();
            QString wert;
            if (da(u'"') || da(u'\'') ? !zeichenkette() : !this->name(wert))
                return false;
            leer();
            QString art;
            if (this->name(art)) {
                art = art.toLower();
                if (art != u"i" && art != u"s")
                    return false;
                leer();
            }
        }
        if (!da(u']'))
            return false;
        ++i_;
        return true;
    }

    // The closing bracket of one opened before k, past quotes and escapes; n_ when there is none.
    qsizetype klammer_zu(qsizetype k) const
    {
        int offen = 1;
        QChar zitat;
        for (; k < n_; ++k) {
            const QChar c = t_[k];
            if (c == u'\\')
                ++k;
            else if (!zitat.isNull())
                zitat = c == zitat ? QChar() : zitat;
            else if (c == u'"' || c == u'\'')
                zitat = c;
            else if (c == u'(')
                ++offen;
            else if (c == u')' && --offen == 0)
                return k;
        }
        return n_;
    }

    // An+B ("odd", "-n+3", "2n - 1", "5"), with "of" and a selector list after it where mit_liste.
    bool anb(QStringView a, bool mit_liste) const
    {
        qsizetype i = 0;
        const qsizetype n = a.size();
        auto leer = [&] {
            while (i < n && leerzeichen(a[i]))
                ++i;
        };
        auto ziffern = [&] {
            const qsizetype anfang = i;
            while (i < n && a[i].unicode() >= u'0' && a[i].unicode() <= u'9')
                ++i;
            return i > anfang;
        };
        auto wort = [&](QStringView w) {
            if (a.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0 ||
                (i + w.size() < n && !leerzeichen(a[i + w.size()])))
                return false;
            i += w.size();
            return true;
        };
        leer();
        if (!wort(u"odd") && !wort(u"even")) {
            if (i < n && (a[i] == u'+' || a[i] == u'-'))
                ++i;
            const bool zahl = ziffern();
            if (i < n && (a[i] == u'n' || a[i] == u'N')) {
                ++i;
                const qsizetype nach_n = i;
                leer();
                if (i < n && (a[i] == u'+' || a[i] == u'-')) {
                    ++i;
                    leer();
                    if (!ziffern())
                        return false;
                } else {
                    i = nach_n;
                }
            } else if (!zahl) {
                return false;
            }
        }
        leer();
        if (i == n)
            return true;
        return mit_liste && wort(u"of") && i < n && TSelektorleser(a.mid(i), tiefe_ + 1).liste([](auto &&, bool) {});
    }

    // ":name", ":name(...)" or "::name"; unknown names are invalid. Lists inside are checked
    // to a few levels.
    bool pseudo(bool &pseudoelement)
    {
        ++i_;
        const bool element = da(u':');
        if (element)
            ++i_;
        QString name;
        if (!this->name(name))
            return false;
        name = name.toLower();
        const bool funktion = da(u'(');
        if (element) {
            if (funktion ? !enthalten(name, {u"cue", u"highlight", u"part", u"slotted"})
                         : !enthalten(name, {u"after", u"backdrop", u"before", u"cue", u"file-selector-button",
                                             u"first-letter", u"first-line", u"grammar-error", u"marker", u"placeholder",
                                             u"selection", u"spelling-error", u"target-text"}))
                return false;
            pseudoelement = true;
        } else if (!funktion && enthalten(name, {u"after", u"before", u"first-letter", u"first-line"})) {
            pseudoelement = true;
        } else if (funktion ? !enthalten(name, {u"current", u"dir", u"has", u"is", u"lang", u"not", u"nth-child",
                                                 u"nth-col", u"nth-last-child", u"nth-last-col", u"nth-last-of-type",
                                                 u"nth-of-type", u"state", u"where"})
                            : !enthalten(name, {u"active", u"any-link", u"autofill", u"checked", u"current", u"default",
                                                u"defined", u"disabled", u"empty", u"enabled", u"first-child",
                                                u"first-of-type", u"focus", u"focus-visible", u"focus-within",
                                                u"fullscreen", u"future", u"hover", u"in-range", u"indeterminate",
                                                u"invalid", u"last-child", u"last-of-type", u"link", u"local-link",
                                                u"modal", u"only-child", u"only-of-type", u"optional", u"out-of-range",
                                                u"past", u"paused", u"picture-in-picture", u"placeholder-shown",
                                                u"playing", u"popover-open", u"read-only", u"read-write", u"required",
                                                u"root", u"scope", u"target", u"target-within", u"user-invalid",
                                                u"user-valid", u"valid", u"visited"})) {
            return false;
        }
        if (!funktion)
            return true;
        const qsizetype zu = klammer_zu(i_ + 1);
        if (zu >= n_)
            return false;
        const QStringView inhalt = t_.mid(i_ + 1, zu - i_ - 1);
        i_ = zu + 1;
        // :is() and :where() forgive what they hold.
        if (name == u"is" || name == u"where")
            return true;
        if (inhalt.trimmed().isEmpty())
            return false;
        if (tiefe_ >= 8)
            return true;
        if (name == u"not")
            return TSelektorleser(inhalt, tiefe_ + 1).liste([](auto &&, bool) {});
        if (name.startsWith(u"nth-"))
            return anb(inhalt, name == u"nth-child" || name == u"nth-last-child");
        return true;
    }

    // A compound: a type or "*" first, then ids, classes, attributes and pseudo-classes, a
    // pseudo-element last.
    bool einfach(TStilvorlagen::TEinfach &e, bool &passend, bool &pseudoelement, uint32_t gewicht[3])
    {
        bool etwas = false;
        if (da(u'*') || da(u'|') || namensanfang()) {
            const bool stern = da(u'*');
            QString typ;
            if (stern)
                ++i_;
            else if (!da(u'|'))
                name(typ);
            if (strich()) {
                if (!stern && !typ.isEmpty())
                    return false;
                ++i_;
                typ.clear();
                if (da(u'*'))
                    ++i_;
                else if (!name(typ))
                    return false;
                passend = false;
            } else if (!stern && typ.isEmpty()) {
                return false;
            }
            if (!typ.isEmpty())
                ++gewicht[2];
            e.typ = std::move(typ);
            etwas = true;
        }
        while (i_ < n_) {
            const QChar c = t_[i_];
            // After a pseudo-element only pseudo-classes.
            if (pseudoelement && (c == u'#' || c == u'.' || c == u'['))
                return false;
            if (c == u'#' || c == u'.') {
                ++i_;
                QString n;
                if (!name(n))
                    return false;
                if (c == u'.') {
                    e.klassen.push_back(std::move(n));
                    ++gewicht[1];
                } else {
                    // An element has one id: two different ones match nothing.
                    if (!e.id.isEmpty() && e.id != n)
                        passend = false;
                    e.id = std::move(n);
                    ++gewicht[0];
                }
            } else if (c == u'[') {
                if (!attribut())
                    return false;
                passend = false;
            } else if (c == u':') {
                if (!pseudo(pseudoelement))
                    return false;
                passend = false;
            } else {
                break;
            }
            etwas = true;
        }
        return etwas;
    }

    // One selector of the list, up to its comma or the end; false when it is invalid.
    bool komplex(TStilvorlagen::TSelektor &s, bool &passend)
    {
        uint32_t gewicht[3] = {0, 0, 0};
        bool pseudoelement = false, kind = false;
        leer();
        for (;;) {
            // A pseudo-element ends its selector.
            if (pseudoelement)
                return false;
            TStilvorlagen::TEinfach e;
            if (!einfach(e, passend, pseudoelement, gewicht))
                return false;
            if (s.teile.size() < hoechstteile) {
                s.teile.push_back(std::move(e));
                s.kind.push_back(kind);
            } else {
                passend = false;
            }
            const bool zwischenraum = leer();
            if (i_ >= n_ || da(u','))
                break;
            const QChar c = t_[i_];
            if (c == u'>' || c == u'+' || c == u'~') {
                ++i_;
                leer();
                kind = c == u'>';
                if (!kind)
                    passend = false;
            } else if (!zwischenraum) {
                return false;
            } else {
                kind = false;
            }
        }
        s.gewicht = (std::min(gewicht[0], 255u) << 16) | (std::min(gewicht[1], 255u) << 8) | std::min(gewicht[2], 255u);
        return true;
    }
};

// The value of k's first attribute of that name, as its view; empty when there is none.
QStringView attributwert(const TKnoten &k, QStringView name)
{
    for (const auto &[n, wert] : k.attribute)
        if (n == name)
            return wert;
    return {};
}

// The order the words of a class attribute are kept in: by length, then by their code units.
// Class names are short: loops of our own, inlined where they are used, are quicker than calls.
constexpr auto wortvor = [](QStringView a, QStringView b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
};
constexpr auto wortgleich = [](QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
};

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

TStilvorlagen::TStilvorlagen(TCadSammler &s, int64_t grenze) : s_(s), grenze_(grenze) {}

// A sheet's rules: each selector of a rule's list that can be matched takes its block; a rule
// with one that cannot, a rule whose list holds an invalid selector (dropped whole) and every
// at-rule are named. Comments and the markers "<!--", "-->" are passed over.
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
    // Up to the first of the stops outside quotes and escapes, or the end.
    auto bis = [&](qsizetype i, QStringView stopps) {
        QChar zitat;
        for (; i < n; ++i) {
            if (t[i] == u'\\') {
                ++i;
            } else if (!zitat.isNull()) {
                if (t[i] == zitat)
                    zitat = QChar();
            } else if (t[i] == u'"' || t[i] == u'\'') {
                zitat = t[i];
            } else if (stopps.contains(t[i])) {
                break;
            }
        }
        return std::min(i, n);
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
    // A list that holds an invalid selector drops its rule, as CSS drops it.
    if (!TSelektorleser(auswahl).liste([](TSelektor &&, bool) {})) {
        s_.auslassen(QStringLiteral("SVG_STILREGEL"));
        return;
    }
    bool ausgelassen = false, benutzt = false;
    TSelektorleser(auswahl).liste([&](TSelektor &&sel, bool passend) {
        if (!passend || selektoren_.size() >= hoechstselektoren) {
            ausgelassen = true;
            return;
        }
        sel.block = uint32_t(bloecke_.size());
        selektoren_.push_back(std::move(sel));
        benutzt = true;
    });
    if (benutzt)
        bloecke_.push_back(deklarationen_lesen(block));
    if (ausgelassen)
        s_.auslassen(QStringLiteral("SVG_STILREGEL"));
}

// The names the selectors use, numbered, and the selectors filed by the names of their last
// compound, once all sheets are read.
void TStilvorlagen::vorbereiten()
{
    for (const TSelektor &sel : selektoren_)
        for (const TEinfach &t : sel.teile) {
            for (const QString *n : {&t.typ, &t.id})
                if (!n->isEmpty())
                    namen_.push_back(*n);
            namen_.insert(namen_.end(), t.klassen.begin(), t.klassen.end());
        }
    std::sort(namen_.begin(), namen_.end(), wortvor);
    namen_.erase(std::unique(namen_.begin(), namen_.end(), wortgleich), namen_.end());
    for (uint32_t i = 0; i < uint32_t(selektoren_.size()); ++i) {
        for (TEinfach &t : selektoren_[i].teile) {
            t.typnummer = namensnummer(t.typ);
            t.idnummer = namensnummer(t.id);
            for (const QString &c : t.klassen)
                t.klassennummern.push_back(namensnummer(c));
            std::sort(t.klassennummern.begin(), t.klassennummern.end());
            t.klassennummern.erase(std::unique(t.klassennummern.begin(), t.klassennummern.end()), t.klassennummern.end());
        }
        const TEinfach &letzter = selektoren_[i].teile.back();
        if (letzter.idnummer)
            nachid_.emplace_back(letzter.idnummer, i);
        else if (!letzter.klassennummern.empty())
            nachklasse_.emplace_back(letzter.klassennummern.front(), i);
        else if (letzter.typnummer)
            nachtyp_.emplace_back(letzter.typnummer, i);
        else
            ueberall_.push_back(i);
    }
    for (auto *tafel : {&nachid_, &nachklasse_, &nachtyp_})
        std::sort(tafel->begin(), tafel->end());
}

// A name's number: its place among the names the selectors use, from 1; 0 for any other.
uint32_t TStilvorlagen::namensnummer(QStringView name) const
{
    const auto i = std::lower_bound(namen_.begin(), namen_.end(), name, wortvor);
    return i != namen_.end() && wortgleich(*i, name) ? uint32_t(i - namen_.begin() + 1) : 0;
}

// Whether compounds 0 .. teil of the selector match elemente_[tiefe], whose ancestors are
// elemente_[0 .. tiefe - 1].
bool TStilvorlagen::passt(const TSelektor &s, size_t teil, size_t tiefe)
{
    if (++stilarbeit_ > grenze_)
        return false;
    const TEinfach &e = s.teile[teil];
    const TElement &k = elemente_[tiefe];
    if ((e.typnummer && e.typnummer != k.typ) || (e.idnummer && e.idnummer != k.id) ||
        !klassen_passen(k, e.klassennummern))
        return false;
    if (teil == 0)
        return true;
    if (s.kind[teil])
        return tiefe > 0 && passt(s, teil - 1, tiefe - 1);
    for (size_t t = tiefe; t-- > 0 && stilarbeit_ <= grenze_;)
        if (passt(s, teil - 1, t))
            return true;
    return false;
}

// Whether the element has each class of a compound, each class looked up counted: many
// classes go along the element's once, a few are each found by halving.
bool TStilvorlagen::klassen_passen(const TElement &e, const std::vector<uint32_t> &klassen)
{
    const std::vector<uint32_t> &w = e.klassen;
    const bool entlang = w.size() <= 8 * klassen.size();
    auto von = w.begin();
    for (const uint32_t c : klassen) {
        if (++stilarbeit_ > grenze_)
            return false;
        if (entlang) {
            von = std::find_if(von, w.end(), [c](uint32_t n) { return n >= c; });
            if (von == w.end() || *von != c)
                return false;
            ++von;
        } else if (!std::binary_search(w.begin(), w.end(), c)) {
            return false;
        }
    }
    return true;
}

// k as the matching sees it into e: the numbers of its type, its id and the distinct words of
// its class attribute that the selectors name. Each word is read once and counted; false when
// that passes the bound.
bool TStilvorlagen::element_lesen(const TKnoten &k, TElement &e)
{
    e.typ = namensnummer(k.name);
    e.id = namensnummer(attributwert(k, u"id"));
    e.klassen.clear();
    // The words without repeats, sorted: the new ones each time their number has doubled, and
    // at the end.
    std::vector<QStringView> &w = woerter_;
    w.clear();
    size_t sortiert = 0;
    auto verdichten = [&] {
        std::sort(w.begin() + qsizetype(sortiert), w.end(), wortvor);
        std::inplace_merge(w.begin(), w.begin() + qsizetype(sortiert), w.end(), wortvor);
        w.erase(std::unique(w.begin(), w.end(), wortgleich), w.end());
        sortiert = w.size();
    };
    QStringView letztes;
    const bool voll = woerter(attributwert(k, u"class"), [&](QStringView c) {
        if (++stilarbeit_ > grenze_)
            return true;
        // A run of one word, the commonest repetition, costs nothing more.
        if (!wortgleich(c, letztes)) {
            w.push_back(c);
            letztes = c;
            if (w.size() >= std::max<size_t>(64, 2 * sortiert))
                verdichten();
        }
        return false;
    });
    if (voll)
        return false;
    verdichten();
    // Words and names are sorted alike: the two lists side by side when their lengths are
    // near, else each of the shorter found in the longer by halving. The numbers come in order.
    if (w.size() * 16 < namen_.size()) {
        for (const QStringView c : w)
            if (const uint32_t n = namensnummer(c))
                e.klassen.push_back(n);
    } else if (namen_.size() * 16 < w.size()) {
        for (size_t i = 0; i < namen_.size(); ++i)
            if (std::binary_search(w.begin(), w.end(), QStringView(namen_[i]), wortvor))
                e.klassen.push_back(uint32_t(i + 1));
    } else {
        for (size_t i = 0, j = 0; i < w.size() && j < namen_.size();) {
            if (wortvor(w[i], namen_[j])) {
                ++i;
            } else if (wortvor(namen_[j], w[i])) {
                ++j;
            } else {
                e.klassen.push_back(uint32_t(++j));
                ++i;
            }
        }
    }
    return true;
}

void TStilvorlagen::zuordnen(TKnoten &wurzel)
{
    if (selektoren_.empty())
        return;
    vorbereiten();
    zuordnen(wurzel, 0);
    elemente_.clear();
    woerter_.clear();
}

void TStilvorlagen::zuordnen(TKnoten &k, size_t tiefe)
{
    if (gekuerzt_)
        return;
    if (elemente_.size() <= tiefe)
        elemente_.resize(tiefe + 1);
    std::vector<uint32_t> treffer;
    // The candidates are tried until the bound is reached; false from there on.
    auto probieren = [&](uint32_t i) {
        if (stilarbeit_ > grenze_)
            return false;
        if (passt(selektoren_[i], selektoren_[i].teile.size() - 1, tiefe))
            treffer.push_back(i);
        return true;
    };
    auto kandidaten = [&](const std::vector<std::pair<uint32_t, uint32_t>> &tafel, uint32_t name) {
        auto i = std::lower_bound(tafel.begin(), tafel.end(), std::pair<uint32_t, uint32_t>(name, 0));
        for (; name && i != tafel.end() && i->first == name; ++i)
            if (!probieren(i->second))
                return false;
        return true;
    };
    if (element_lesen(k, elemente_[tiefe])) {
        const TElement &e = elemente_[tiefe];
        bool weiter = kandidaten(nachid_, e.id);
        // Each distinct class once.
        for (size_t c = 0; weiter && c < e.klassen.size(); ++c)
            weiter = kandidaten(nachklasse_, e.klassen[c]);
        weiter = weiter && kandidaten(nachtyp_, e.typ);
        for (size_t i = 0; weiter && i < ueberall_.size(); ++i)
            weiter = probieren(ueberall_[i]);
    }
    // An element whose matching ran past the bound, or whose rules would merge past it, takes
    // nothing of the sheets, and no element after it does.
    uint32_t nummer = 0;
    if (stilarbeit_ > grenze_ || (!treffer.empty() && !vorlage(treffer, nummer))) {
        gekuerzt_ = true;
        s_.auslassen(QStringLiteral("SVG_STIL"));
        return;
    }
    k.vorlage = nummer;
    for (auto &kind : k.kinder)
        zuordnen(*kind, tiefe + 1);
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
