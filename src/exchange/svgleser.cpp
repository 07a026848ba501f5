// SVG drawings. The document is read whole into a small tree first (QXmlStreamReader, entity
// expansion limited, no DTD or file outside read), so <use> finds elements defined later; then
// the tree is walked with the composed transforms. User units are px at 96 dpi; y is turned
// upwards about the root viewport's height. Strokes become polylines (bulges for circular arcs
// under a uniform transform, Bézier and elliptic arcs flattened), circles and ellipses their
// kinds, fills solid hatches, texts texts.
// Layers are Inkscape's layer groups; everything else lies on layer "0".
// Style sheets count as svgstilvorlagen.h says. What the model cannot hold (other style rules, clip paths, masks, markers,
// filters, dashes, pictures, pattern fills, gradients taken as one colour) is counted for the
// import's report.
#include "exchange/cadleser.h"
#include "exchange/cadsammler.h"
#include "exchange/svgstilvorlagen.h"

#include <QColor>
#include <QHash>
#include <QTransform>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Used both to turn degree values into radians (rotate, skewX, arc rotation) and to turn radians
// back into degrees (hsl hue units, text angles).
constexpr double pi = std::numbers::pi;
// One CSS pixel at 96 dpi in millimetres, about 0.2646. Multiplying by it turns px into mm,
// dividing turns mm into px.
constexpr double mm_je_px = 25.4 / 96;
// Upper bound on the elements read into the tree. baum fails with an error once the count passes
// it.
constexpr int64_t hoechstknoten = 4000000;
// Deepest nesting allowed in the tree. The walk allows twice this, because <use> references add
// levels.
constexpr int hoechsttiefe = 256;
// Visits of the walk beyond the tree's own nodes: <use> chains that expand to nothing still end.
constexpr int64_t hoechstbesuche = 1000000;

using svg::TKnoten;

// Wraps a reason into the message for a damaged file, e.g. "…beschädigt: sie endet vorzeitig."
QString kaputt(const QString &grund)
{
    return QStringLiteral("Die SVG-Datei ist beschädigt: %1").arg(grund);
}

// Numbers of SVG lists: separators are white space and commas; "1.5.5" is 1.5 and .5.
class TZahlen {
public:
    // Only views s, so the caller's string must outlive the reader. The QString overload keeps its
    // own copy for temporaries.
    explicit TZahlen(QStringView s) : s_(s) {}
    // An attribute's value is kept while its numbers are read.
    explicit TZahlen(QString s) : besitz_(std::move(s)), s_(besitz_) {}
    static bool ziffer(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
    // Skips every run of separators, including repeated commas, so "1,,2" still reads as 1 and 2.
    // Non-ASCII characters are only tested for white space beyond code point 127.
    void trenner()
    {
        while (i_ < s_.size()) {
            const char16_t c = s_[i_].unicode();
            if (c == u' ' || c == u',' || c == u'\n' || c == u'\r' || c == u'\t' || (c > 127 && s_[i_].isSpace()))
                ++i_;
            else
                break;
        }
    }
    // True when nothing but separators is left. Loops use it to tell the end of a list from a
    // value that cannot be read.
    bool ende()
    {
        trenner();
        return i_ >= s_.size();
    }
    // Peeks at the next non-separator character without consuming it. At the end it returns a null
    // QChar, which is neither a letter nor '%'.
    QChar zeichen()
    {
        trenner();
        return i_ < s_.size() ? s_[i_] : QChar();
    }
    // Consumes exactly one character. Used after zeichen for path command letters and colour
    // units.
    void weiter() { ++i_; }
    // Scans an optional sign, digits with at most one point, and an exponent, then converts the
    // token. On false the value is unusable; when the token is malformed, the position stays at
    // its start, so a stray letter is left for the caller.
    bool zahl(double &v)
    {
        trenner();
        qsizetype j = i_;
        if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-'))
            ++j;
        // Start of the mantissa after any sign; used to reject a token that is only a sign or a
        // lone point.
        const qsizetype ziffern = j;
        bool punkt = false;
        while (j < s_.size() && (ziffer(s_[j]) || (s_[j] == u'.' && !punkt))) {
            punkt = punkt || s_[j] == u'.';
            ++j;
        }
        // Rejects "", "+", "-", "." and "-.", leaving i_ on the offending character.
        if (j == ziffern || (j == ziffern + 1 && s_[ziffern] == u'.'))
            return false;
        // The exponent is taken only when a digit follows. "2em" therefore reads 2 and leaves "em"
        // as laenge's unit, and "1e" reads 1.
        if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
            qsizetype k = j + 1;
            if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-'))
                ++k;
            if (k < s_.size() && ziffer(s_[k])) {
                while (k < s_.size() && ziffer(s_[k]))
                    ++k;
                j = k;
            }
        }
        // The characters are ASCII here: converted on the stack and read locale-free.
        char puffer[64];
        // Length of the scanned token; the buffer holds at most 63 characters of it.
        const qsizetype laenge = j - i_;
        // An overlong token is skipped whole and reported as unreadable, so the next call does not
        // start in its middle.
        if (laenge >= qsizetype(sizeof puffer)) {
            i_ = j;
            return false;
        }
        for (qsizetype k = 0; k < laenge; ++k)
            puffer[k] = char(s_[i_ + k].unicode());
        // std::from_chars does not accept a leading '+', so it is stepped over; '-' stays part of
        // the number.
        const char *anfang = puffer + (puffer[0] == '+' ? 1 : 0);
        const auto r = std::from_chars(anfang, puffer + laenge, v);
        i_ = j;
        // Out-of-range values such as "1e999" give an error code, and std::isfinite guards the
        // rest. Either way false is returned, but the position moves past the token.
        return r.ec == std::errc() && std::isfinite(v);
    }
    // Arc flags may stand without separators ("a5 5 0 011 1").
    bool flagge(bool &f)
    {
        // Reads a single '0' or '1' character. In "a5 5 0 011 1" the two flags are 0 and 1, and
        // the following "1" is a normal number.
        trenner();
        if (i_ < s_.size() && (s_[i_] == u'0' || s_[i_] == u'1')) {
            f = s_[i_] == u'1';
            ++i_;
            return true;
        }
        return false;
    }
    // Index just past the last token read; laenge takes everything after it as the unit.
    qsizetype position() const { return i_; }

private:
    // Declared before s_, so it is constructed first and s_ views the owned copy. Swapping the two
    // members would make s_ view an unconstructed string.
    QString besitz_;
    QStringView s_;
    qsizetype i_ = 0;
};

// Where a paint came from: a colour, currentColor (the element's colour when it is painted), a
// gradient taken as one colour, a pattern or a paint that cannot be resolved (both then paint
// nothing).
enum class TQuelle : uint8_t { farbe, aktuell, verlauf, muster, unaufloesbar };

// Inherited presentation.
struct TStil {
    // Stroke off and fill on: SVG's initial paints are a black fill and no stroke.
    bool strich = false, fuellung = true;
    // Colours as 0xRRGGBB integers. farbe is the CSS color property, which currentColor refers to.
    int32_t strichfarbe = 0, fuellfarbe = 0, farbe = 0;
    // Each source decides how malen treats its paint; only aktuell survives malen.
    TQuelle strichquelle = TQuelle::farbe, fuellquelle = TQuelle::farbe;
    bool strichmuster = false; // stroke-dasharray
    // User units of the element's coordinate system; form and kreis scale it to mm with the
    // transform's mean scale.
    double strichbreite = 1;
    // In user units. A font-size percentage is taken relative to this inherited value.
    double schriftgroesse = 16;
    int anker = 0; // text-anchor: 0 start, 1 middle, 2 end
    // From visibility and inherited, so a child may set "visible" again under a hidden group.
    bool sichtbar = true;
    bool umriss = false; // a filter paints the area: shapes come in as their outline
    // Layer name: an Inkscape layer group sets it, and it is inherited by everything below.
    QString ebene = QStringLiteral("0");
};

// Reads one SVG file in four steps: baum builds the tree, ids_sammeln indexes it, the style sheets
// are read and assigned, and gehen walks it into the collector.
class TSvgLeser {
public:
    bool lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);

private:
    // Owns the whole tree. ids_ and stilknoten_ hold raw pointers into it, valid as long as it
    // lives.
    std::unique_ptr<TKnoten> wurzel_;
    // The first element with each id wins; later duplicates are not indexed.
    QHash<QString, TKnoten *> ids_;
    // Elements read by baum. It also scales the walk's visit budget.
    int64_t knoten_ = 0;
    int64_t besuche_ = 0;
    // Once set, gehen stops at its next call; lesen passes it to the collector's hand-over.
    QString fehler_;
    TCadSammler s_;
    // Saved and restored around nested <svg> elements. Percentages of lengths and widths refer to
    // it.
    double vw_ = 100, vh_ = 100; // the current viewport (user units), for percentages

    // The <style> elements in document order; their sheets are read in this order before the walk.
    std::vector<const TKnoten *> stilknoten_;
    // Initialised from s_, which is declared earlier and so is already constructed.
    svg::TStilvorlagen vorlagen_{s_};

    bool baum(const QByteArray &daten);
    void ids_sammeln(TKnoten *k, int tiefe);
    void gehen(const TKnoten &k, const QTransform &t, TStil stil, int tiefe, int verweise);
    bool eigenes_lesen(const TKnoten &k, TStil &stil);
    void stil_lesen(const TKnoten &k, TStil &stil) const;
    void eigenschaft(TStil &stil, QStringView name, QStringView wert) const;
    bool farbe_lesen(QStringView wert, int32_t aktuell, bool &an, int32_t &farbe, TQuelle &quelle) const;
    void verlaufsfarbe(const TKnoten *k, int32_t aktuell, bool &an, int32_t &farbe) const;
    bool filter_flaechig(QStringView wert) const;
    TStil malen(TStil stil);
    double laenge(const QString &wert, double bezug, double vorgabe = 0) const;
    static QTransform transform_lesen(const QString &wert, bool &ok);
    QTransform viewbox(const TKnoten &k, double breite, double hoehe) const;

    // output
    struct TPfad {
        std::vector<TDxfPunkt> punkte; // user units
        // Runs parallel to punkte: entry i is the bulge of the segment from point i to point i+1,
        // the tangent of a quarter of its turning angle, and 0 for a straight segment. Every push
        // of a point also pushes a bulge.
        std::vector<double> woelbungen;
        // Closed: the last point joins the first, and its bulge entry is that closing segment's.
        bool zu = false;
    };
    void form(std::vector<TPfad> &pfade, const QTransform &t, const TStil &stil);
    void pfad_lesen(const QString &d, std::vector<TPfad> &pfade) const;
    void bogen_anhaengen(TPfad &p, TDxfPunkt a, double rx, double ry, double phi, bool gross, bool positiv,
                         TDxfPunkt b) const;
    TDxfAttribute attribute(const TStil &stil, int32_t farbe, double breite);
    void text(const TKnoten &k, const QTransform &t, const TStil &stil);
    void kreis(TDxfPunkt m, double rx, double ry, const QTransform &t, const TStil &stil);

    // Millimetres per user unit, taken as the transform's largest stretch. gehen sets it before an
    // element's shapes are read, so that curve flattening in user units keeps the chord tolerance
    // in mm.
    mutable double kurvenmassstab_ = 1; // mm per user unit, for the flattening of curves in user space
};

// ---------------------------------------------------------------------------------------------
// Reading the tree

bool TSvgLeser::baum(const QByteArray &daten)
{
    // Reads the whole byte array as one XML stream.
    QXmlStreamReader r(daten);
    // Entities expand to a few kilobytes at most; external ones are never fetched.
    r.setEntityExpansionLimit(4096);
    // The open elements from the root down; its back is the parent of the next element.
    std::vector<TKnoten *> stapel;
    bool svg = false;
    // Characters of all style sheets kept so far, counted across every <style> element against
    // svg::hoechststiltext.
    qsizetype stiltext = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType art = r.readNext();
        if (art == QXmlStreamReader::StartElement) {
            // Counted before the depth check, so both bounds are checked on every start tag.
            if (++knoten_ > hoechstknoten) {
                fehler_ = QStringLiteral("Die SVG-Datei enthält zu viele Elemente.");
                return false;
            }
            // A tree deeper than hoechsttiefe is refused here, so ids_sammeln and the walk can
            // recurse without further checks on the file's own nesting.
            if (stapel.size() >= size_t(hoechsttiefe)) {
                fehler_ = kaputt(QStringLiteral("die Elemente sind zu tief verschachtelt."));
                return false;
            }
            auto k = std::make_unique<TKnoten>();
            k->name = r.name().toString();
            // Elements never drawn where they stand. They stay in the tree so <use>, paints,
            // filters and style sheets can find them.
            static const QString nie[] = {QStringLiteral("defs"), QStringLiteral("symbol"), QStringLiteral("clipPath"),
                                          QStringLiteral("mask"), QStringLiteral("pattern"), QStringLiteral("marker"),
                                          QStringLiteral("linearGradient"), QStringLiteral("radialGradient"),
                                          QStringLiteral("style"), QStringLiteral("script"), QStringLiteral("title"),
                                          QStringLiteral("desc"), QStringLiteral("metadata"), QStringLiteral("image"),
                                          QStringLiteral("foreignObject"), QStringLiteral("filter")};
            k->nie = std::find(std::begin(nie), std::end(nie), k->name) != std::end(nie);
            const QXmlStreamAttributes attribute = r.attributes();
            k->attribute.reserve(size_t(attribute.size()));
            for (const QXmlStreamAttribute &a : attribute)
                k->attribute.emplace_back(a.name().toString(), a.value().toString());
            // Taken before the unique_ptr is moved into the tree, so the element stays reachable
            // on the stack.
            TKnoten *roh = k.get();
            // The first element must be <svg>; anything else is not an SVG drawing.
            if (stapel.empty()) {
                if (k->name != QLatin1String("svg")) {
                    fehler_ = QStringLiteral("Die Datei ist keine SVG-Zeichnung.");
                    return false;
                }
                svg = true;
                wurzel_ = std::move(k);
            } else {
                stapel.back()->kinder.push_back(std::move(k));
            }
            stapel.push_back(roh);
        } else if (art == QXmlStreamReader::EndElement) {
            // Guards against an end tag without a matching open element.
            if (!stapel.empty())
                stapel.pop_back();
        } else if (art == QXmlStreamReader::Characters && !stapel.empty()) {
            // Text is kept only for text and tspan, and only while shorter than 65536 characters.
            // Each chunk adds at most 65536, so one element stays under 131072. Character data of
            // other elements is dropped.
            TKnoten *k = stapel.back();
            if ((k->name == QLatin1String("text") || k->name == QLatin1String("tspan")) && k->text.size() < 65536) {
                k->text += r.text().left(65536);
            } else if (k->name == QLatin1String("style")) {
                // A sheet beyond the bound is cut there, and named once.
                const qsizetype n = std::clamp<qsizetype>(svg::hoechststiltext - stiltext, 0, r.text().size());
                // Reported only for the chunk in which the bound is crossed; later chunks get n =
                // 0 and add nothing.
                if (n < r.text().size() && n > 0)
                    s_.auslassen(QStringLiteral("SVG_STIL"));
                k->text += r.text().left(n);
                // The running total makes the bound apply to all sheets together, not to each one.
                stiltext += n;
            }
        }
    }
    // A premature end gets its own message; any other XML error names the line where the reader
    // stopped.
    if (r.hasError()) {
        if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            fehler_ = kaputt(QStringLiteral("sie endet vorzeitig."));
        else
            fehler_ = kaputt(QStringLiteral("sie ist kein gültiges XML (Zeile %1).").arg(r.lineNumber()));
        return false;
    }
    // Reached by a document without any element, e.g. only a prolog and comments.
    if (!svg) {
        fehler_ = QStringLiteral("Die Datei ist keine SVG-Zeichnung.");
        return false;
    }
    return true;
}

void TSvgLeser::ids_sammeln(TKnoten *k, int tiefe)
{
    // An empty id is not indexed, so "url(#)" never finds an element.
    const QString id = k->wert(QStringLiteral("id"));
    if (!id.isEmpty() && !ids_.contains(id))
        ids_.insert(id, k);
    // Collected in document order, which the sheets are read in afterwards.
    if (k->name == QLatin1String("style"))
        stilknoten_.push_back(k);
    // Bounded like baum's tree, whose depth never reaches the bound, so every element is visited.
    if (tiefe < hoechsttiefe)
        for (auto &kind : k->kinder)
            ids_sammeln(kind.get(), tiefe + 1);
}

// ---------------------------------------------------------------------------------------------
// Values

double TSvgLeser::laenge(const QString &wert, double bezug, double vorgabe) const
{
    // White space around the value is ignored. An empty or missing attribute yields vorgabe.
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return vorgabe;
    TZahlen z(w);
    double v;
    // A value without a leading number, such as "auto", yields vorgabe.
    if (!z.zahl(v))
        return vorgabe;
    // Everything after the number is the unit, e.g. "mm" in "10 mm".
    const QStringView einheit = QStringView(w).mid(z.position()).trimmed();
    if (einheit.isEmpty() || einheit == u"px")
        return v;
    // 10mm is 10 / 0.26458 ≈ 37.8 px.
    if (einheit == u"mm")
        return v / mm_je_px;
    if (einheit == u"cm")
        return v * 10 / mm_je_px;
    if (einheit == u"in")
        return v * 96;
    // 1pt is 96/72 ≈ 1.333 px, so 12pt is 16 px.
    if (einheit == u"pt")
        return v * 96 / 72;
    if (einheit == u"pc")
        return v * 16;
    // em and ex are fixed at 16 and 8 px, whatever the current font size.
    if (einheit == u"em")
        return v * 16;
    if (einheit == u"ex")
        return v * 8;
    // Relative to bezug, e.g. 50% of a 200 px viewport width is 100.
    if (einheit == u"%")
        return v / 100 * bezug;
    // An unknown unit is taken as px.
    return v;
}

// A colour of opacity alpha as it shows on white paper: the model has no transparency, and an
// opaque colour would hide what lies under it.
int32_t auf_papier(int32_t rgb, double alpha)
{
    // Each channel is mixed with white. Example: 0xFF0000 at alpha 0.5 keeps red 255 and gives
    // green and blue 127.5 → 128, so 0xFF8080.
    alpha = std::clamp(alpha, 0.0, 1.0);
    int32_t r = 0;
    for (int verschiebung : {16, 8, 0}) {
        const double k = (rgb >> verschiebung) & 0xFF;
        r |= int32_t(std::lround(k * alpha + 255 * (1 - alpha))) << verschiebung;
    }
    return r;
}

// rgb(), rgba(), hsl() and hsla() in their comma and space forms ("rgb(255 0 0 / 50%)"),
// percentages and hue units included. False when the text is none of these.
bool funktionsfarbe(QStringView w, int32_t &farbe, double &alpha)
{
    // Needs an opening parenthesis and a closing one at the very end.
    const qsizetype auf = w.indexOf(u'(');
    if (auf < 0 || !w.endsWith(u')'))
        return false;
    // Function names are compared case-insensitively.
    const QString name = w.left(auf).trimmed().toString().toLower();
    const bool hsl = name == QLatin1String("hsl") || name == QLatin1String("hsla");
    if (!hsl && name != QLatin1String("rgb") && name != QLatin1String("rgba"))
        return false;
    // The slash before the alpha is turned into a separator, so it reads as the fourth number.
    QString innen = w.mid(auf + 1, w.size() - auf - 2).toString();
    innen.replace(u'/', u' ');
    TZahlen z(innen);
    double v[4];
    int n = 0;
    while (n < 4 && !z.ende()) {
        if (!z.zahl(v[n]))
            return false;
        QString einheit;
        // Collects unit letters or '%' directly after the number, case-insensitively.
        while (z.zeichen().isLetter() || z.zeichen() == u'%') {
            einheit += z.zeichen();
            z.weiter();
        }
        einheit = einheit.toLower();
        // A percentage is a fraction for alpha and for hsl saturation and lightness, and a 0..255
        // value for rgb channels: 50% → 127.5, rounded to 128 below.
        if (einheit == QLatin1String("%"))
            v[n] = n == 3 ? v[n] / 100 : (hsl ? v[n] / 100 : v[n] * 255 / 100);
        else if (n == 0 && hsl && einheit == QLatin1String("rad"))
            v[n] *= 180 / pi;
        else if (n == 0 && hsl && einheit == QLatin1String("turn"))
            v[n] *= 360;
        else if (n == 0 && hsl && einheit == QLatin1String("grad"))
            v[n] *= 0.9;
        else if (!einheit.isEmpty() && !(n == 0 && hsl && einheit == QLatin1String("deg")))
            return false;
        else if (hsl && (n == 1 || n == 2))
            v[n] /= 100; // saturation and lightness without a sign count as percent
        ++n;
    }
    // Fewer than three numbers, or anything left after the fourth, rejects the text.
    if (n < 3 || !z.ende())
        return false;
    alpha = n == 4 ? std::clamp(v[3], 0.0, 1.0) : 1.0;
    if (hsl) {
        // Wraps the hue into 0..1: -30° → 330° → 0.917.
        const double h = std::fmod(std::fmod(v[0], 360) + 360, 360) / 360;
        const QColor q = QColor::fromHslF(float(h), float(std::clamp(v[1], 0.0, 1.0)), float(std::clamp(v[2], 0.0, 1.0)));
        farbe = (q.red() << 16) | (q.green() << 8) | q.blue();
        return true;
    }
    farbe = 0;
    for (int k = 0; k < 3; ++k)
        farbe = (farbe << 8) | int32_t(std::clamp(std::lround(v[k]), 0L, 255L));
    return true;
}

// A colour as CSS writes it: a function, "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (the alpha
// last, unlike Qt's own reading) or a name.
bool farbtext(QStringView w, int32_t &farbe, double &alpha)
{
    // Alpha defaults to opaque for forms that carry none.
    alpha = 1;
    if (funktionsfarbe(w, farbe, alpha))
        return true;
    // The 4- and 8-digit forms are read here with alpha last. The 3- and 6-digit forms go to
    // QColor below. Example: "#f008" gives 0xFF0000 with alpha 8·17/255 ≈ 0.53.
    if (w.startsWith(u'#') && (w.size() == 5 || w.size() == 9)) {
        bool ok = false;
        // Up to eight hex digits fit in 32 bits; any other character makes ok false.
        const uint32_t v = w.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        if (w.size() == 9) {
            farbe = int32_t(v >> 8);
            alpha = (v & 0xFF) / 255.0;
        } else {
            const auto doppelt = [&](int verschiebung) { return int32_t((v >> verschiebung) & 0xF) * 17; };
            farbe = (doppelt(12) << 16) | (doppelt(8) << 8) | doppelt(4);
            alpha = doppelt(0) / 255.0;
        }
        return true;
    }
    // Names and the 3- and 6-digit hex forms. An invalid QColor means the text is no colour.
    const QColor q = QColor::fromString(w);
    if (!q.isValid())
        return false;
    farbe = (q.red() << 16) | (q.green() << 8) | q.blue();
    alpha = q.alphaF();
    return true;
}

// The element "url(#id)" at the start of w names ("url('#id')" too), null when none of this file;
// ende is where the reference ends. False when w starts with no complete reference.
bool verweis_lesen(QStringView w, const QHash<QString, TKnoten *> &ids, const TKnoten *&k, qsizetype &ende)
{
    // Only the exact lower-case "url(" prefix is recognised.
    if (!w.startsWith(u"url("))
        return false;
    // The first ')' ends the reference, so an id containing ')' cannot be named.
    const qsizetype zu = w.indexOf(u')');
    if (zu < 0)
        return false;
    QStringView ziel = w.mid(4, zu - 4).trimmed();
    // Strips one pair of matching quotes, as in url('#a').
    if (ziel.size() >= 2 && (ziel.front() == u'"' || ziel.front() == u'\'') && ziel.back() == ziel.front())
        ziel = ziel.mid(1, ziel.size() - 2).trimmed();
    // Only same-file fragments are looked up. A reference to another file or an unknown id still
    // counts as a reference, with k null.
    k = ziel.startsWith(u'#') ? ids.value(ziel.mid(1).toString()) : nullptr;
    // Offset just past ')', where a fallback paint may follow.
    ende = zu + 1;
    return true;
}

// Returns false for a value it cannot read, leaving the output parameters untouched, so the
// inherited paint stays in force.
bool TSvgLeser::farbe_lesen(QStringView wert, int32_t aktuell, bool &an, int32_t &farbe, TQuelle &quelle) const
{
    QStringView w = wert.trimmed();
    if (w.startsWith(u"url(")) {
        const TKnoten *k = nullptr;
        qsizetype zu = 0;
        if (!verweis_lesen(w, ids_, k, zu))
            return false;
        // A gradient is reduced to one colour. The source is verlauf only when that colour paints,
        // so a gradient without stops is treated as none.
        if (k && (k->name == QLatin1String("linearGradient") || k->name == QLatin1String("radialGradient"))) {
            verlaufsfarbe(k, aktuell, an, farbe);
            quelle = an ? TQuelle::verlauf : TQuelle::farbe;
            return true;
        }
        // Patterns are not drawn; malen outlines the shape and names the loss.
        if (k && k->name == QLatin1String("pattern")) {
            an = false;
            quelle = TQuelle::muster;
            return true;
        }
        // A reference to nothing usable: the fallback colour after it, else nothing painted.
        w = w.mid(zu).trimmed();
        if (w.isEmpty()) {
            an = false;
            quelle = TQuelle::unaufloesbar;
            return true;
        }
    }
    // Compared exactly, like the other keywords below.
    if (w == u"context-fill" || w == u"context-stroke") {
        // Markers are not drawn, so there is never a context to take the paint from.
        an = false;
        quelle = TQuelle::unaufloesbar;
        return true;
    }
    if (w == u"none" || w == u"transparent") {
        an = false;
        quelle = TQuelle::farbe;
        return true;
    }
    // The colour given here is provisional; malen takes it again from the element's own colour
    // when the shape is painted.
    if (w == u"currentColor" || w == u"currentcolor") {
        an = true;
        farbe = aktuell;
        quelle = TQuelle::aktuell;
        return true;
    }
    int32_t f;
    double alpha = 1;
    if (!farbtext(w, f, alpha))
        return false;
    // Fully transparent means no paint. Any other alpha is blended with white by auf_papier.
    an = alpha > 0;
    farbe = auf_papier(f, alpha);
    quelle = TQuelle::farbe;
    return true;
}

// A gradient as one colour: the colour halfway along it, between the stops around offset 0.5.
// For the common two-stop gradient that is the mean of its ends, which is what the shape shows
// at its middle; its first or last stop would paint the whole shape in one of its extremes.
// The stops may come from a gradient its href names (a bounded chain). No stops: no paint.
void TSvgLeser::verlaufsfarbe(const TKnoten *k, int32_t aktuell, bool &an, int32_t &farbe) const
{
    struct TStopp {
        double ort;
        int32_t farbe;
        double alpha;
    };
    // Each pass either finds stops and returns, or follows href to another gradient. The chain is
    // cut after dxf_hoechsteverschachtelung steps, which also stops cycles.
    for (int n = 0; k && n < dxf_hoechsteverschachtelung; ++n) {
        std::vector<TStopp> stopps;
        for (const auto &kind : k->kinder) {
            if (kind->name != QLatin1String("stop"))
                continue;
            // Attributes first; a declaration in the style attribute overrides them below.
            QString stoppfarbe = kind->wert(QStringLiteral("stop-color")), deckung = kind->wert(QStringLiteral("stop-opacity"));
            const QString stil = kind->wert(QStringLiteral("style"));
            for (const QStringView teil : QStringView(stil).split(u';')) {
                const qsizetype doppel = teil.indexOf(u':');
                // A part without a colon gets an empty name and is ignored.
                const QStringView name = teil.left(std::max<qsizetype>(doppel, 0)).trimmed();
                if (name == u"stop-color")
                    stoppfarbe = teil.mid(doppel + 1).toString();
                else if (name == u"stop-opacity")
                    deckung = teil.mid(doppel + 1).toString();
            }
            // A number, or a percentage divided by 100. An unreadable offset stays 0 and is raised
            // to the previous one below.
            const QString ortstext = kind->wert(QStringLiteral("offset")).trimmed();
            TZahlen z(ortstext);
            double ort = 0;
            if (z.zahl(ort) && ortstext.endsWith(u'%'))
                ort /= 100;
            // Offsets are forced into 0..1 and never below the previous stop's: stops at 0.6 then
            // 0.3 both sit at 0.6.
            ort = std::clamp(ort, stopps.empty() ? 0.0 : stopps.back().ort, 1.0);
            // Black and opaque, unless a readable colour follows.
            TStopp st{ort, 0, 1};
            stoppfarbe = stoppfarbe.trimmed();
            if (stoppfarbe == QLatin1String("currentColor") || stoppfarbe == QLatin1String("currentcolor"))
                st.farbe = aktuell;
            else if (!farbtext(stoppfarbe, st.farbe, st.alpha))
                st = {ort, 0, 1};
            TZahlen d(deckung);
            double a;
            // stop-opacity multiplies any alpha the colour already has; a percentage is divided by
            // 100 first.
            if (d.zahl(a))
                st.alpha *= std::clamp(deckung.trimmed().endsWith(u'%') ? a / 100 : a, 0.0, 1.0);
            stopps.push_back(st);
        }
        if (!stopps.empty()) {
            // Advances to the last stop whose successor still lies at or before 0.5. If even the
            // second stop lies beyond 0.5, i stays 0.
            size_t i = 0;
            while (i + 1 < stopps.size() && stopps[i + 1].ort <= 0.5)
                ++i;
            const TStopp &a = stopps[i], &b = stopps[std::min(i + 1, stopps.size() - 1)];
            // Fraction of the way from a to b at 0.5. Example: black at 0 and white at 1 give t =
            // 0.5, and each channel 127.5 → 128, so 0x808080. A single stop, or equal offsets,
            // gives t = 0: that stop's colour.
            const double t = b.ort > a.ort ? std::clamp((0.5 - a.ort) / (b.ort - a.ort), 0.0, 1.0) : 0.0;
            const int32_t pa = auf_papier(a.farbe, a.alpha), pb = auf_papier(b.farbe, b.alpha);
            farbe = 0;
            for (int verschiebung : {16, 8, 0}) {
                const double ka = (pa >> verschiebung) & 0xFF, kb = (pb >> verschiebung) & 0xFF;
                farbe |= int32_t(std::lround(ka + (kb - ka) * t)) << verschiebung;
            }
            // Paints when either stop around the middle is visible at all.
            an = a.alpha > 0 || b.alpha > 0;
            return;
        }
        const QString verweis = k->wert(QStringLiteral("href"));
        k = verweis.startsWith(u'#') ? ids_.value(verweis.mid(1)) : nullptr;
        // Only another gradient continues the chain; any other target ends it without paint.
        if (k && k->name != QLatin1String("linearGradient") && k->name != QLatin1String("radialGradient"))
            k = nullptr;
    }
    an = false;
}

// The paints as they are drawn. A gradient is named as taken in one colour; a fill or stroke
// whose paint cannot be resolved is named and leaves the shape with a thin outline in the
// current colour, so that it neither hides what lies under it nor disappears.
TStil TSvgLeser::malen(TStil stil)
{
    // currentColor is the colour of the element painted, whether it was set before or after.
    if (stil.fuellquelle == TQuelle::aktuell)
        stil.fuellfarbe = stil.farbe;
    // Both paints follow the same rule, so fill and stroke may each be currentColor independently.
    if (stil.strichquelle == TQuelle::aktuell)
        stil.strichfarbe = stil.farbe;
    // Under a filter that paints the area the fill becomes a thin outline in its colour; a
    // stroke stays as it is.
    if (stil.umriss && stil.fuellung) {
        // A shape that already has a stroke keeps it and just loses its fill. Otherwise the fill
        // becomes a hairline stroke, width 0, in the fill colour.
        if (!stil.strich) {
            stil.strich = true;
            stil.strichfarbe = stil.fuellfarbe;
            stil.strichbreite = 0;
            stil.strichquelle = TQuelle::farbe;
            stil.strichmuster = false;
        }
        stil.fuellung = false;
        stil.fuellquelle = TQuelle::farbe;
    }
    // Only gradient, pattern and unresolvable sources are named; plain colours and currentColor
    // are not.
    auto nennen = [&](TQuelle q) {
        if (q == TQuelle::verlauf)
            s_.auslassen(QStringLiteral("SVG_VERLAUF"));
        else if (q == TQuelle::muster)
            s_.auslassen(QStringLiteral("SVG_MUSTER"));
        else if (q == TQuelle::unaufloesbar)
            s_.auslassen(QStringLiteral("SVG_FARBE"));
    };
    // A gradient is named only while its paint is on. Patterns and unresolvable paints have it
    // off, so they are named in either case.
    if (stil.fuellung || stil.fuellquelle != TQuelle::verlauf)
        nennen(stil.fuellquelle);
    if (stil.strich || stil.strichquelle != TQuelle::verlauf)
        nennen(stil.strichquelle);
    // A shape with a lost paint gets a hairline in its current colour, unless it already has a
    // stroke.
    const bool ohne = stil.fuellquelle == TQuelle::muster || stil.fuellquelle == TQuelle::unaufloesbar ||
                      stil.strichquelle == TQuelle::muster || stil.strichquelle == TQuelle::unaufloesbar;
    if (ohne && !stil.strich) {
        stil.strich = true;
        stil.strichfarbe = stil.farbe;
        stil.strichbreite = 0;
    }
    // Dashes are named and then dropped below; the stroke is drawn solid.
    if (stil.strich && stil.strichmuster)
        s_.auslassen(QStringLiteral("SVG_STRICHMUSTER"));
    // Named once: a span's style is painted again from this one, its currentColor by its own colour.
    for (TQuelle *q : {&stil.fuellquelle, &stil.strichquelle})
        if (*q != TQuelle::aktuell)
            *q = TQuelle::farbe;
    // Cleared so that re-painting a span's copy does not name the dashes again.
    stil.strichmuster = false;
    return stil;
}

// Whether a filter of the value paints over the shape's area what the drawing cannot hold: a
// flood (also merged or offset), a picture, noise or diffuse light, or no primitive at all (then
// nothing of the shape shows). A reference to nothing leaves the shape as it is drawn.
bool TSvgLeser::filter_flaechig(QStringView wert) const
{
    // Filter primitives that cover the shape's area.
    static const QString flaechig[] = {QStringLiteral("feFlood"), QStringLiteral("feImage"), QStringLiteral("feTurbulence"),
                                       QStringLiteral("feDiffuseLighting")};
    // Tests every reference in the value, as in "url(#a) url(#b)", moving past each one.
    for (qsizetype i = wert.indexOf(u"url("); i >= 0; i = wert.indexOf(u"url(", i)) {
        const TKnoten *f = nullptr;
        qsizetype ende = 0;
        // A reference without a closing parenthesis ends the test with false.
        if (!verweis_lesen(wert.mid(i), ids_, f, ende))
            return false;
        i += ende;
        // References to unknown elements or to non-filters change nothing.
        if (!f || f->name != QLatin1String("filter"))
            continue;
        bool primitive = false;
        for (const auto &kind : f->kinder) {
            // Primitive names start with "fe"; other children, such as text nodes' parents or
            // descriptions, are not counted.
            if (!kind->name.startsWith(QLatin1String("fe")))
                continue;
            primitive = true;
            if (std::find(std::begin(flaechig), std::end(flaechig), kind->name) != std::end(flaechig))
                return true;
        }
        // A filter without any primitive renders nothing, so its shape comes in as an outline.
        if (!primitive)
            return true;
    }
    return false;
}

// Applies one presentation property to stil. Unknown names are ignored, and an unreadable value
// leaves the inherited value in force.
void TSvgLeser::eigenschaft(TStil &stil, QStringView name, QStringView wert) const
{
    wert = wert.trimmed();
    // stil already carries the parent's value, so "inherit" needs no action.
    if (wert == u"inherit")
        return;
    // The current stil.farbe is passed for currentColor; malen resolves it again at painting time.
    if (name == u"stroke")
        farbe_lesen(wert, stil.farbe, stil.strich, stil.strichfarbe, stil.strichquelle);
    else if (name == u"fill")
        farbe_lesen(wert, stil.farbe, stil.fuellung, stil.fuellfarbe, stil.fuellquelle);
    else if (name == u"color") {
        bool an;
        TQuelle quelle;
        int32_t f;
        // Only a visible plain colour changes color. "none", currentColor or a url() keep the old
        // value.
        if (farbe_lesen(wert, stil.farbe, an, f, quelle) && quelle == TQuelle::farbe && an)
            stil.farbe = f;
    } else if (name == u"stroke-dasharray") {
        // Dashed when any entry is positive. "none" reads no number and all-zero arrays mean a
        // solid line.
        TZahlen z(wert.toString());
        double v;
        bool strich = false;
        while (z.zahl(v))
            strich = strich || v > 0;
        stil.strichmuster = strich;
    } else if (name == u"stroke-width") {
        // Percentages refer to the viewport's normalised diagonal sqrt((w² + h²) / 2): a 100×100
        // viewport gives 100, so 2% is 2. A negative or unreadable width is ignored, while zero is
        // kept.
        const double b = laenge(wert.toString(), std::hypot(vw_, vh_) / std::sqrt(2.0), -1);
        if (b >= 0)
            stil.strichbreite = b;
    } else if (name == u"font-size") {
        // A percentage is relative to the inherited size: 150% of 16 is 24. Keywords such as
        // "large" are unreadable and leave the size as it was.
        const double g = laenge(wert.toString(), stil.schriftgroesse, -1);
        if (g > 0)
            stil.schriftgroesse = g;
    } else if (name == u"text-anchor") {
        // Any value other than middle or end counts as start.
        stil.anker = wert == u"middle" ? 1 : (wert == u"end" ? 2 : 0);
    } else if (name == u"visibility") {
        // Every value other than "visible", such as hidden or collapse, hides the element.
        stil.sichtbar = wert == u"visible";
    }
}

void TSvgLeser::stil_lesen(const TKnoten &k, TStil &stil) const
{
    // The cascaded declarations of k go straight to eigenschaft, so display, filter, clip and
    // marker declarations have no effect here. Used for symbols and positioned spans.
    vorlagen_.kaskade(k, [&](QStringView name, QStringView wert) { eigenschaft(stil, name, wert); });
}

// Reads a transform list. Any malformed or unknown entry sets ok to false and returns the
// identity; gehen then skips the element.
QTransform TSvgLeser::transform_lesen(const QString &wert, bool &ok)
{
    ok = true;
    QTransform t;
    QStringView w(wert);
    qsizetype i = 0;
    while (i < w.size()) {
        // Entries may be separated by white space, commas, or nothing.
        while (i < w.size() && (w[i].isSpace() || w[i] == u','))
            ++i;
        if (i >= w.size())
            break;
        const qsizetype auf = w.indexOf(u'(', i), zu = w.indexOf(u')', i);
        // A name without a parenthesised argument list fails the whole list.
        if (auf < 0 || zu < auf) {
            ok = false;
            return {};
        }
        const QStringView name = w.mid(i, auf - i).trimmed();
        // Reads at most six numbers; a seventh is ignored.
        TZahlen z(w.mid(auf + 1, zu - auf - 1));
        double v[6];
        int n = 0;
        while (n < 6 && z.zahl(v[n]))
            ++n;
        QTransform m;
        // Each kind needs its own argument count. matrix needs exactly six and skew exactly one.
        if (name == u"matrix" && n == 6)
            m = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (name == u"translate" && n >= 1)
            m = QTransform::fromTranslate(v[0], n >= 2 ? v[1] : 0);
        else if (name == u"scale" && n >= 1)
            m = QTransform::fromScale(v[0], n >= 2 ? v[1] : v[0]);
        else if (name == u"rotate" && n >= 1) {
            // With a centre, a point is moved by minus the centre, turned, and moved back, so it
            // turns about (cx, cy). With fewer than three numbers it turns about the origin.
            m.translate(n >= 3 ? v[1] : 0, n >= 3 ? v[2] : 0);
            m.rotate(v[0]);
            m.translate(n >= 3 ? -v[1] : 0, n >= 3 ? -v[2] : 0);
        } else if (name == u"skewX" && n == 1)
            m = QTransform(1, 0, std::tan(v[0] * pi / 180), 1, 0, 0);
        else if (name == u"skewY" && n == 1)
            m = QTransform(1, std::tan(v[0] * pi / 180), 0, 1, 0, 0);
        else {
            ok = false;
            return {};
        }
        // Qt composes row vectors: the later transform of the list applies first.
        t = m * t;
        i = zu + 1;
    }
    return t;
}

// The map of a viewBox into a viewport of the given size (user units of the parent).
QTransform TSvgLeser::viewbox(const TKnoten &k, double breite, double hoehe) const
{
    // Without four readable numbers the identity is returned, as if there were no viewBox.
    TZahlen z(k.wert(QStringLiteral("viewBox")));
    double v[4];
    for (double &x : v)
        if (!z.zahl(x))
            return {};
    // Non-positive or NaN sizes are rejected the same way.
    if (!(v[2] > 0) || !(v[3] > 0))
        return {};
    double sx = breite / v[2], sy = hoehe / v[3];
    const QString par = k.wert(QStringLiteral("preserveAspectRatio")).simplified();
    double dx = 0, dy = 0;
    // Unless "none", one scale serves both axes: the smaller for meet, the larger for slice.
    if (!par.startsWith(QLatin1String("none"))) {
        const bool slice = par.contains(QLatin1String("slice"));
        const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
        const QString ausrichtung = par.section(QLatin1Char(' '), 0, 0);
        // xMin and YMin align the start edge, xMax and YMax the end, anything else the middle.
        // Example: viewBox 0 0 100 50 into 200×200 with meet gives s = 2 and dy = (200 − 100)·0.5
        // = 50.
        const double fx = ausrichtung.contains(QLatin1String("xMin")) ? 0 : (ausrichtung.contains(QLatin1String("xMax")) ? 1 : 0.5);
        const double fy = ausrichtung.contains(QLatin1String("YMin")) ? 0 : (ausrichtung.contains(QLatin1String("YMax")) ? 1 : 0.5);
        dx = (breite - v[2] * s) * fx;
        dy = (hoehe - v[3] * s) * fy;
        sx = sy = s;
    }
    // Scales, then moves the viewBox origin to the aligned position.
    return QTransform(sx, 0, 0, sy, dx - v[0] * sx, dy - v[1] * sy);
}

// ---------------------------------------------------------------------------------------------
// Shapes

void TSvgLeser::bogen_anhaengen(TPfad &p, TDxfPunkt a, double rx, double ry, double phi, bool gross, bool positiv,
                                TDxfPunkt b) const
{
    // The sign of a radius does not matter.
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An arc from a point to itself is omitted.
    if (a == b)
        return;
    // A zero radius makes the arc a straight segment to b.
    if (rx == 0 || ry == 0) {
        p.punkte.push_back(b);
        p.woelbungen.push_back(0);
        return;
    }
    // Endpoint to centre parameterisation.
    const double c = std::cos(phi), s = std::sin(phi);
    // The half chord, turned into the ellipse's axis frame (x1, y1).
    const double hx = (a.x - b.x) / 2, hy = (a.y - b.y) / 2;
    const double x1 = c * hx + s * hy, y1 = -s * hx + c * hy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too small to reach b are scaled up until the ellipse just spans the chord; the centre
    // then lies at the chord's midpoint.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double zaehler = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double nenner = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Clamped at zero so rounding cannot produce a NaN. The sign picks one of the two possible
    // centres from the flags.
    double f = nenner > 0 ? std::sqrt(std::max(0.0, zaehler / nenner)) : 0;
    if (gross == positiv)
        f = -f;
    const double cx1 = f * rx * y1 / ry, cy1 = -f * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (a.x + b.x) / 2, cy = s * cx1 + c * cy1 + (a.y + b.y) / 2;
    auto winkel = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    // Start angle and signed sweep, measured on the unit circle of the ellipse's axes.
    const double t1 = winkel(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = winkel((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // The sweep flag fixes the turning direction, so the sweep is shifted by a full turn where
    // needed.
    if (!positiv && dt > 0)
        dt -= 2 * pi;
    else if (positiv && dt < 0)
        dt += 2 * pi;
    // Flattened in user space; circular arcs under a uniform transform become bulges in form().
    const int n = cad_bogenschritte(std::max(rx, ry) * kurvenmassstab_, dt);
    // A circle is split into parts of at most 90°, each a bulge of tan(part/4). A half circle
    // becomes two parts with bulge tan(π/8) ≈ 0.414; the 1e-9 keeps an exact quarter as one part.
    if (std::abs(rx - ry) <= 1e-9 * rx) {
        const int teile = std::max(1, int(std::ceil(std::abs(dt) / (pi / 2) - 1e-9)));
        for (int k = 1; k <= teile; ++k) {
            // Sets the bulge on the point where this part starts, which is the last point already
            // in the path.
            p.woelbungen.back() = std::tan(dt / teile / 4);
            p.punkte.push_back(k == teile ? b
                                          : TDxfPunkt{cx + rx * std::cos(t1 + dt * k / teile) * c - ry * std::sin(t1 + dt * k / teile) * s,
                                                      cy + rx * std::cos(t1 + dt * k / teile) * s + ry * std::sin(t1 + dt * k / teile) * c});
            p.woelbungen.push_back(0);
        }
        return;
    }
    // The last point is b itself, so accumulated rounding cannot leave a gap at the end.
    for (int k = 1; k <= n; ++k) {
        const double t = t1 + dt * k / n;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        p.punkte.push_back(k == n ? b : TDxfPunkt{c * ex - s * ey + cx, s * ex + c * ey + cy});
        p.woelbungen.push_back(0);
    }
}

// Reads path data into subpaths in user units. At the first malformed item it stops, keeping
// everything read before.
void TSvgLeser::pfad_lesen(const QString &d, std::vector<TPfad> &pfade) const
{
    TZahlen z(d);
    // aktuell is the current point, anfang the subpath's start that Z returns to, and kontrolle
    // the last control point reflected by S and T.
    TDxfPunkt aktuell, anfang, kontrolle;
    QChar vorher;
    QChar befehl;
    bool geschlossen = false; // after Z the next segment opens a subpath at its start
    // Starts a subpath at p with the bulge entry for its first segment.
    auto neu = [&](TDxfPunkt p) {
        pfade.push_back({});
        pfade.back().punkte.push_back(p);
        pfade.back().woelbungen.push_back(0);
    };
    // Makes sure there is an open subpath to draw into. After Z, the next drawing command starts a
    // new one at the closed subpath's start.
    auto sicher = [&] {
        if (pfade.empty() || geschlossen)
            neu(aktuell);
        geschlossen = false;
    };
    auto linie = [&](TDxfPunkt p) {
        sicher();
        pfade.back().punkte.push_back(p);
        pfade.back().woelbungen.push_back(0);
        aktuell = p;
    };
    // The step count n makes 0.75·m/n² fit within cad_sehne, where m is the larger second
    // difference of the control points in mm. n is clamped to 1..cad_hoechstschritte.
    auto bezier = [&](TDxfPunkt p0, TDxfPunkt p1, TDxfPunkt p2, TDxfPunkt p3) {
        const double m = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                  std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y)) * kurvenmassstab_;
        const int n = int(std::clamp(std::ceil(std::sqrt(0.75 * m / cad_sehne)), 1.0, double(cad_hoechstschritte)));
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
            linie(k == n ? p3 : TDxfPunkt{a * p0.x + b * p1.x + c * p2.x + e * p3.x, a * p0.y + b * p1.y + c * p2.y + e * p3.y});
        }
    };
    while (!z.ende()) {
        const QChar c = z.zeichen();
        // Numbers without a new letter repeat the previous command; a letter starts a new one.
        if (c.isLetter()) {
            befehl = c;
            z.weiter();
            // Only a subpath with at least one segment is marked closed; either way the current
            // point returns to its start.
            if (befehl == u'z' || befehl == u'Z') {
                if (!pfade.empty() && pfade.back().punkte.size() > 1)
                    pfade.back().zu = true;
                aktuell = anfang;
                geschlossen = true;
                vorher = befehl;
                continue;
            }
        } else if (befehl.isNull() || befehl == u'z' || befehl == u'Z') {
            return; // numbers without a command: the rest of the path is wrong, as renderers stop too
        }
        // Lower-case commands are relative to the current point.
        const bool rel = befehl.isLower();
        const TDxfPunkt o = rel ? aktuell : TDxfPunkt{0, 0};
        double v[7];
        auto lies = [&](int n) {
            for (int k = 0; k < n; ++k)
                if (!z.zahl(v[k]))
                    return false;
            return true;
        };
        switch (befehl.toUpper().unicode()) {
        // After the first pair, further pairs of an M are lines, absolute or relative like the M
        // itself.
        case u'M':
            if (!lies(2))
                return;
            aktuell = {o.x + v[0], o.y + v[1]};
            anfang = aktuell;
            neu(aktuell);
            geschlossen = false;
            befehl = rel ? u'l' : u'L'; // further pairs are lines
            break;
        case u'L':
            if (!lies(2))
                return;
            linie({o.x + v[0], o.y + v[1]});
            break;
        case u'H':
            if (!lies(1))
                return;
            // H and V keep the other coordinate of the current point.
            linie({(rel ? aktuell.x : 0) + v[0], aktuell.y});
            break;
        case u'V':
            if (!lies(1))
                return;
            linie({aktuell.x, (rel ? aktuell.y : 0) + v[0]});
            break;
        case u'C':
        case u'S': {
            TDxfPunkt p1;
            if (befehl.toUpper() == u'C') {
                if (!lies(6))
                    return;
                p1 = {o.x + v[0], o.y + v[1]};
                // Shifts the control and end values so v[0..3] hold p2 and p3 for C and S alike.
                v[0] = v[2], v[1] = v[3], v[2] = v[4], v[3] = v[5];
            } else {
                if (!lies(4))
                    return;
                // The first control point is reflected only after C or S; otherwise it is the
                // current point.
                const bool glatt = vorher.toUpper() == u'C' || vorher.toUpper() == u'S';
                p1 = glatt ? TDxfPunkt{2 * aktuell.x - kontrolle.x, 2 * aktuell.y - kontrolle.y} : aktuell;
            }
            const TDxfPunkt p2{o.x + v[0], o.y + v[1]}, p3{o.x + v[2], o.y + v[3]};
            const TDxfPunkt a = aktuell;
            sicher();
            bezier(a, p1, p2, p3);
            // Kept for a following S to reflect.
            kontrolle = p2;
            break;
        }
        case u'Q':
        case u'T': {
            TDxfPunkt q;
            if (befehl.toUpper() == u'Q') {
                if (!lies(4))
                    return;
                q = {o.x + v[0], o.y + v[1]};
                v[0] = v[2], v[1] = v[3];
            } else {
                if (!lies(2))
                    return;
                // Reflected only after Q or T, as for S.
                const bool glatt = vorher.toUpper() == u'Q' || vorher.toUpper() == u'T';
                q = glatt ? TDxfPunkt{2 * aktuell.x - kontrolle.x, 2 * aktuell.y - kontrolle.y} : aktuell;
            }
            const TDxfPunkt e{o.x + v[0], o.y + v[1]}, a = aktuell;
            sicher();
            // The quadratic as a cubic.
            bezier(a, {a.x + 2.0 / 3 * (q.x - a.x), a.y + 2.0 / 3 * (q.y - a.y)},
                   {e.x + 2.0 / 3 * (q.x - e.x), e.y + 2.0 / 3 * (q.y - e.y)}, e);
            // The quadratic control point, which a following T reflects.
            kontrolle = q;
            break;
        }
        case u'A': {
            bool gross = false, positiv = false;
            // The flags are read with flagge so compact forms such as "011" work.
            if (!z.zahl(v[0]) || !z.zahl(v[1]) || !z.zahl(v[2]) || !z.flagge(gross) || !z.flagge(positiv) ||
                !z.zahl(v[3]) || !z.zahl(v[4]))
                return;
            const TDxfPunkt e{o.x + v[3], o.y + v[4]};
            sicher();
            // The rotation is given in degrees.
            bogen_anhaengen(pfade.back(), aktuell, v[0], v[1], v[2] * pi / 180, gross, positiv, e);
            aktuell = e;
            break;
        }
        default:
            return;
        }
        vorher = befehl;
        // Stops after 100·cad_hoechstschritte subpaths, keeping those read so far.
        if (pfade.size() > size_t(cad_hoechstschritte) * 100)
            return;
    }
}

// Registers the layer with the collector and sets colour and line weight. The weight is in
// hundredths of a millimetre, clamped to 0..100 mm: 1 px at the root scale is 0.2646 mm → 26.
TDxfAttribute TSvgLeser::attribute(const TStil &stil, int32_t farbe, double breite)
{
    s_.ebene(stil.ebene, -1, -3);
    TDxfAttribute a;
    a.ebene = stil.ebene;
    cad_farbe_setzen(a, farbe);
    a.linienstaerke = int(std::lround(std::clamp(breite, 0.0, 100.0) * 100));
    return a;
}

// The paths in user units under t: stroke as polylines, fill as a solid hatch.
void TSvgLeser::form(std::vector<TPfad> &pfade, const QTransform &t, const TStil &stil)
{
    // Invisible elements, and those with neither paint, add nothing.
    if (!stil.sichtbar || (!stil.strich && !stil.fuellung))
        return;
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    // The mean scale of t, used to scale stroke widths and chord tolerances into mm.
    const double massstab = std::sqrt(std::abs(det));
    // True when t maps the unit axes to perpendicular vectors of equal length: a uniform scale
    // with rotation or mirroring. Only then do bulges stay circular arcs.
    const bool gleich = std::abs(std::hypot(t.m11(), t.m12()) - std::hypot(t.m21(), t.m22())) <=
                            1e-9 * std::hypot(t.m11(), t.m12()) &&
                        std::abs(t.m11() * t.m21() + t.m12() * t.m22()) <= 1e-9 * (t.m11() * t.m11() + t.m12() * t.m12());
    // A mirror, as in the root's y flip, reverses the turning direction, so bulge signs are
    // negated.
    const double sinn = det < 0 ? -1 : 1;
    // Applies t to a point in Qt's row-vector form.
    auto abbilden = [&](TDxfPunkt p) { return TDxfPunkt{t.m11() * p.x + t.m21() * p.y + t.dx(), t.m12() * p.x + t.m22() * p.y + t.dy()}; };
    // Points with bulges resolved into chords where needed (fills, non-uniform transforms).
    auto flach = [&](const TPfad &p, auto &punkte, std::vector<double> &woelbungen, bool boegen) {
        const size_t n = p.punkte.size();
        // A closed path has one more segment, from the last point back to the first.
        const size_t segmente = p.zu ? n : n - 1;
        for (size_t i = 0; i < n; ++i) {
            punkte.push_back(abbilden(p.punkte[i]));
            woelbungen.push_back(0);
            if (i >= segmente || p.woelbungen[i] == 0)
                continue;
            // Under a uniform transform the bulge is kept, with its sign adjusted for mirroring.
            if (boegen) {
                woelbungen.back() = sinn * p.woelbungen[i];
                continue;
            }
            TDxfPunkt m;
            double r, start, spanne;
            // The arc is turned into its centre, radius and angles, then into k chords. The inner
            // points are added here; the arc's end point comes with the next point.
            dxf_woelbung_bogen(p.punkte[i], p.punkte[(i + 1) % n], p.woelbungen[i], m, r, start, spanne);
            const int k = cad_bogenschritte(r * massstab, spanne);
            for (int j = 1; j < k; ++j) {
                punkte.push_back(abbilden({m.x + r * std::cos(start + spanne * j / k), m.y + r * std::sin(start + spanne * j / k)}));
                woelbungen.push_back(0);
            }
        }
        // A closing point equal to the first is the closing segment.
        if (p.zu && punkte.size() > 2 && punkte.back() == punkte.front() && woelbungen.back() == 0) {
            punkte.pop_back();
            woelbungen.pop_back();
        }
    };
    // The fill is one solid hatch with one loop per subpath of at least three points. Each loop is
    // closed, and its bulges are always flattened.
    if (stil.fuellung) {
        TDxfElement e = cad_vollflaeche(attribute(stil, stil.fuellfarbe, 0));
        TDxfZusatz &x = e.zusatz_aendern();
        for (const TPfad &p : pfade) {
            if (p.punkte.size() < 3)
                continue;
            std::vector<double> w;
            const size_t vorher = e.punkte.size();
            TPfad zu = p;
            zu.zu = true;
            flach(zu, e.punkte, w, false);
            // Number of points in each loop, so the hatch can split its point list.
            x.schleifen.push_back(int(e.punkte.size() - vorher));
        }
        // A fill without loops is not added. A refused element, e.g. when the collector is full,
        // also ends the stroke.
        if (!x.schleifen.empty() && !s_.hinzufuegen(std::move(e)))
            return;
    }
    // The stroke, where there is one.
    if (!stil.strich)
        return;
    // Each subpath becomes its own polyline, so separate pieces are not joined.
    for (const TPfad &p : pfade) {
        if (p.punkte.empty())
            continue;
        TDxfElement e;
        e.attribute = attribute(stil, stil.strichfarbe, stil.strichbreite * massstab);
        flach(p, e.punkte, e.woelbungen, gleich);
        // A polyline without arcs carries no bulge list.
        if (std::all_of(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w == 0; }))
            e.woelbungen.clear();
        // A lone point, such as "M5 5" with nothing after it, becomes a point element.
        if (e.punkte.size() == 1) {
            e.art = TDxfArt::punkt;
        } else {
            e.art = TDxfArt::polylinie;
            e.geschlossen = p.zu;
        }
        if (!s_.hinzufuegen(std::move(e)))
            return;
    }
}

// A circle or ellipse about m (user units) as its kind: the images of its axes under t are
// conjugate semi-diameters of the drawn ellipse.
void TSvgLeser::kreis(TDxfPunkt m, double rx, double ry, const QTransform &t, const TStil &stil)
{
    // Zero, negative or NaN radii draw nothing.
    if (!(rx > 0) || !(ry > 0) || !stil.sichtbar || (!stil.strich && !stil.fuellung))
        return;
    const TDxfPunkt c{t.m11() * m.x + t.m21() * m.y + t.dx(), t.m12() * m.x + t.m22() * m.y + t.dy()};
    // The images of the radius vectors along x and y. Under the root's y flip, r = 10 px gives
    // (2.646, 0) and (0, −2.646) mm.
    TDxfElement e = cad_ellipse(c, {t.m11() * rx, t.m12() * rx}, {t.m21() * ry, t.m22() * ry});
    // As in form, the fill goes in before the stroke, and a refused fill ends the element.
    if (stil.fuellung) {
        if (!s_.hinzufuegen(cad_vollellipse(e, attribute(stil, stil.fuellfarbe, 0))))
            return;
    }
    if (!stil.strich)
        return;
    const double massstab = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    e.attribute = attribute(stil, stil.strichfarbe, stil.strichbreite * massstab);
    s_.hinzufuegen(std::move(e));
}

void TSvgLeser::text(const TKnoten &k, const QTransform &t, const TStil &stil)
{
    if (!stil.sichtbar || (!stil.fuellung && !stil.strich))
        return;
    // Only the first number of an x or y list is used; a missing one is 0.
    TZahlen zx(k.wert(QStringLiteral("x"))), zy(k.wert(QStringLiteral("y")));
    double x = 0, y = 0;
    zx.zahl(x);
    zy.zahl(y);
    // Own text plus the text of spans without their own position, in the order they were read.
    QString inhalt = k.text;
    for (const auto &kind : k.kinder)
        if (kind->name == QLatin1String("tspan") && !kind->hat(QStringLiteral("x")) && !kind->hat(QStringLiteral("y")))
            inhalt += kind->text;
    // Runs of white space collapse to one space, and leading and trailing white space is dropped.
    inhalt = inhalt.simplified();
    if (!inhalt.isEmpty()) {
        const TDxfPunkt p{t.m11() * x + t.m21() * y + t.dx(), t.m12() * x + t.m22() * y + t.dy()};
        // The text's up direction is the image of -y (SVG's y points down).
        const TDxfPunkt lauf{t.m11(), t.m12()}, hoch{-t.m21(), -t.m22()};
        // Font size times the stretch of the up direction: 16 px at the root scale gives about
        // 4.23 mm.
        const double hoehe = stil.schriftgroesse * std::hypot(hoch.x, hoch.y);
        TDxfElement e;
        e.art = TDxfArt::text;
        e.attribute = attribute(stil, stil.fuellung ? stil.fuellfarbe : stil.strichfarbe, 0);
        TDxfZusatz &zu = e.zusatz_aendern();
        zu.text = inhalt;
        zu.hoehe = hoehe;
        // The baseline's direction as drawn. Under the plain root transform it is 0°.
        zu.winkel = std::atan2(lauf.y, lauf.x) * 180 / pi;
        // Text is anchored at its start; middle and end are moved by an estimated width.
        const double breite = 0.6 * stil.schriftgroesse * double(inhalt.size()) * stil.anker / 2;
        e.mitte = {p.x - lauf.x * breite, p.y - lauf.y * breite};
        zu.hausrichtung = stil.anker;
        // The anchor as given is kept with its alignment, beside the start estimated from the
        // width.
        zu.ausrichtpunkt = p;
        if (!s_.hinzufuegen(std::move(e)))
            return;
    }
    // Positioned spans stand on their own.
    for (const auto &kind : k.kinder)
        if (kind->name == QLatin1String("tspan") && (kind->hat(QStringLiteral("x")) || kind->hat(QStringLiteral("y")))) {
            TStil s = stil;
            stil_lesen(*kind, s);
            // malen left only currentColor as a source, so painting again names no loss twice and
            // lets the span's own color apply.
            s = malen(s);
            TKnoten spann;
            spann.text = kind->text;
            spann.attribute = kind->attribute;
            if (!kind->hat(QStringLiteral("x")))
                spann.attribute.emplace_back(QStringLiteral("x"), QString::number(x));
            if (!kind->hat(QStringLiteral("y")))
                spann.attribute.emplace_back(QStringLiteral("y"), QString::number(y));
            // The copy has no children, so text() draws only the span's own text.
            text(spann, t, s);
        }
}

// ---------------------------------------------------------------------------------------------
// The walk

// The element's style into stil; what the drawing cannot hold (clip paths, masks, markers,
// filters) is named, and a filter that paints the area makes what it holds come in as outlines.
// False when the element is not displayed.
bool TSvgLeser::eigenes_lesen(const TKnoten &k, TStil &stil)
{
    QString anzeige, filter;
    bool clip = false, maske = false, marker[3] = {false, false, false};
    // A value counts as set unless it is empty or "none".
    auto gesetzt = [](QStringView w) {
        w = w.trimmed();
        return !w.isEmpty() && w != u"none";
    };
    // display, filter, clipping, masks and markers are taken here; everything else goes to
    // eigenschaft. A later declaration overwrites an earlier one.
    vorlagen_.kaskade(k, [&](QStringView name, QStringView wert) {
        if (name == u"display")
            anzeige = wert.trimmed().toString();
        else if (name == u"filter")
            filter = wert.trimmed().toString();
        else if (name == u"clip-path")
            clip = gesetzt(wert);
        else if (name == u"mask")
            maske = gesetzt(wert);
        else if (name == u"marker")
            marker[0] = marker[1] = marker[2] = gesetzt(wert);
        else if (name == u"marker-start" || name == u"marker-mid" || name == u"marker-end")
            marker[name == u"marker-start" ? 0 : (name == u"marker-mid" ? 1 : 2)] = gesetzt(wert);
        else
            eigenschaft(stil, name, wert);
    });
    // The element and everything below it are skipped.
    if (anzeige == QLatin1String("none"))
        return false;
    // Drawn without them, and named.
    if (clip)
        s_.auslassen(QStringLiteral("SVG_CLIP"));
    if (maske)
        s_.auslassen(QStringLiteral("SVG_MASKE"));
    if (marker[0] || marker[1] || marker[2])
        s_.auslassen(QStringLiteral("SVG_MARKER"));
    // umriss lives in stil, so it also applies to everything below the element.
    if (gesetzt(filter)) {
        if (filter_flaechig(filter)) {
            stil.umriss = true;
            s_.auslassen(QStringLiteral("SVG_FILTERFLAECHE"));
        } else {
            s_.auslassen(QStringLiteral("SVG_FILTER"));
        }
    }
    return true;
}

void TSvgLeser::gehen(const TKnoten &k, const QTransform &aussen, TStil stil, int tiefe, int verweise)
{
    // A full collector or an error ends the whole walk.
    if (s_.voll() || !fehler_.isEmpty())
        return;
    // References into deep groups nest deeper than the file itself; the stack stays bounded.
    if (tiefe > 2 * hoechsttiefe) {
        fehler_ = kaputt(QStringLiteral("die Elemente sind zu tief verschachtelt."));
        return;
    }
    // The walk may visit hoechstbesuche + 4·knoten_ elements: a file of 1000 elements allows
    // 1,004,000 visits.
    if (++besuche_ > hoechstbesuche + 4 * knoten_) {
        fehler_ = QStringLiteral("Die SVG-Datei enthält zu viele Elemente nach dem Auflösen der Verweise.");
        return;
    }
    const QString &n = k.name;
    // Definitions, resources and metadata are not drawn where they stand; of them, only pictures
    // are named as omitted.
    if (k.nie) {
        if (n == QLatin1String("image"))
            s_.auslassen(QStringLiteral("IMAGE"));
        return;
    }
    if (!eigenes_lesen(k, stil))
        return;
    // A line is never filled.
    if (n == QLatin1String("line")) {
        stil.fuellung = false;
        stil.fuellquelle = TQuelle::farbe;
    }
    static const QString formen[] = {QStringLiteral("path"),    QStringLiteral("line"),   QStringLiteral("polyline"),
                                     QStringLiteral("polygon"), QStringLiteral("rect"),   QStringLiteral("circle"),
                                     QStringLiteral("ellipse"), QStringLiteral("text")};
    // Paints are resolved only on visible shapes and texts. Groups pass their sources on
    // unchanged, so currentColor takes the shape's own color.
    if (stil.sichtbar && std::find(std::begin(formen), std::end(formen), n) != std::end(formen))
        stil = malen(stil);
    // An Inkscape layer group names the layer by its label, else its id, else "0".
    if (k.wert(QStringLiteral("groupmode")) == QLatin1String("layer")) {
        const QString name = k.wert(QStringLiteral("label")).trimmed();
        stil.ebene = name.isEmpty() ? k.wert(QStringLiteral("id")) : name;
        if (stil.ebene.isEmpty())
            stil.ebene = QStringLiteral("0");
    }
    QTransform t = aussen;
    // An unreadable transform skips the element and everything below it.
    if (k.hat(QStringLiteral("transform"))) {
        bool ok;
        const QTransform eigen = transform_lesen(k.wert(QStringLiteral("transform")), ok);
        if (!ok)
            return;
        // The element's own transform applies first, then the outer one.
        t = eigen * aussen;
    }
    // Reference length for radius percentages: the viewport's normalised diagonal.
    const double vd = std::hypot(vw_, vh_) / std::sqrt(2.0);
    auto l = [&](QStringView name, double bezug) { return laenge(k.wert(name), bezug); };
    {
        // The largest stretch of t: curves flattened in user units keep their chord in mm.
        const double q = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
        const double det = t.m11() * t.m22() - t.m12() * t.m21();
        // The largest singular value of t: scale(2, 3) gives q = 13 and det = 6, so sqrt((13 +
        // 5)/2) = 3.
        kurvenmassstab_ = std::sqrt((q + std::sqrt(std::max(0.0, q * q - 4 * det * det))) / 2);
    }
    std::vector<TPfad> pfade;
    if (n == QLatin1String("g") || n == QLatin1String("a")) {
        for (const auto &kind : k.kinder)
            gehen(*kind, t, stil, tiefe + 1, verweise);
    } else if (n == QLatin1String("switch")) {
        // The first alternative stands for all.
        for (const auto &kind : k.kinder)
            if (!kind->nie) {
                gehen(*kind, t, stil, tiefe + 1, verweise);
                break;
            }
    } else if (n == QLatin1String("svg")) {
        // A nested viewport: its position, then its viewBox.
        const double b = laenge(k.wert(QStringLiteral("width")), vw_, vw_), h = laenge(k.wert(QStringLiteral("height")), vh_, vh_);
        // The viewBox map applies first, then the x/y offset, then the outer transform.
        QTransform innen = viewbox(k, b, h) * QTransform::fromTranslate(l(u"x", vw_), l(u"y", vh_)) * t;
        const double alt_w = vw_, alt_h = vh_;
        // Inside, percentages refer to the viewBox size, else to width and height; the outer
        // values return after the children.
        TZahlen z(k.wert(QStringLiteral("viewBox")));
        double v[4];
        if (z.zahl(v[0]) && z.zahl(v[1]) && z.zahl(v[2]) && z.zahl(v[3]) && v[2] > 0 && v[3] > 0) {
            vw_ = v[2];
            vh_ = v[3];
        } else {
            vw_ = b;
            vh_ = h;
        }
        for (const auto &kind : k.kinder)
            gehen(*kind, innen, stil, tiefe + 1, verweise);
        vw_ = alt_w;
        vh_ = alt_h;
    } else if (n == QLatin1String("use")) {
        // The target is drawn offset by the use's x and y.
        const QString ziel = k.wert(u"href");
        // Only references into this file; a chain deeper than the block nesting is cut.
        if (!ziel.startsWith(QLatin1Char('#')) || verweise >= dxf_hoechsteverschachtelung)
            return;
        const TKnoten *z = ids_.value(ziel.mid(1));
        if (!z)
            return;
        const QTransform innen = QTransform::fromTranslate(l(u"x", vw_), l(u"y", vh_)) * t;
        // A symbol is never drawn where it stands. Its viewBox fits the use's width and height,
        // and its own style applies through stil_lesen before its children are walked.
        if (z->name == QLatin1String("symbol")) {
            const double b = laenge(k.wert(QStringLiteral("width")), vw_, vw_), h = laenge(k.wert(QStringLiteral("height")), vh_, vh_);
            const QTransform sym = viewbox(*z, b, h) * innen;
            TStil s = stil;
            stil_lesen(*z, s);
            for (const auto &kind : z->kinder)
                gehen(*kind, sym, s, tiefe + 1, verweise + 1);
        } else {
            // Any other target is walked as if it stood in place of the use. A never-drawn target
            // ends there.
            gehen(*z, innen, stil, tiefe + 1, verweise + 1);
        }
    } else if (n == QLatin1String("path")) {
        pfad_lesen(k.wert(QStringLiteral("d")), pfade);
    } else if (n == QLatin1String("line")) {
        // Two points with zero bulges, open.
        pfade.push_back({{{l(u"x1", vw_), l(u"y1", vh_)}, {l(u"x2", vw_), l(u"y2", vh_)}}, {0, 0}, false});
    } else if (n == QLatin1String("polyline") || n == QLatin1String("polygon")) {
        TZahlen z(k.wert(QStringLiteral("points")));
        TPfad p;
        double x, y;
        // Pairs until a number is missing; an odd trailing number is dropped.
        while (z.zahl(x) && z.zahl(y)) {
            p.punkte.push_back({x, y});
            p.woelbungen.push_back(0);
        }
        // A polygon is closed only with more than two points.
        p.zu = n == QLatin1String("polygon") && p.punkte.size() > 2;
        if (!p.punkte.empty())
            pfade.push_back(std::move(p));
    } else if (n == QLatin1String("rect")) {
        // A rectangle without positive width and height draws nothing.
        const double x = l(u"x", vw_), y = l(u"y", vh_), b = l(u"width", vw_), h = l(u"height", vh_);
        if (b > 0 && h > 0) {
            double rx = l(u"rx", vw_), ry = l(u"ry", vh_);
            // When only one corner radius is given, it serves for both; each is clamped to half
            // its side.
            if (!k.hat(QStringLiteral("rx")))
                rx = ry;
            if (!k.hat(QStringLiteral("ry")))
                ry = rx;
            rx = std::clamp(rx, 0.0, b / 2);
            ry = std::clamp(ry, 0.0, h / 2);
            TPfad p;
            auto punkt = [&](double px, double py) {
                p.punkte.push_back({px, py});
                p.woelbungen.push_back(0);
            };
            // Rounded corners are quarter arcs between the edges. The last one ends on the first
            // point again, and form drops that duplicate.
            if (rx > 0 && ry > 0) {
                punkt(x + rx, y);
                punkt(x + b - rx, y);
                bogen_anhaengen(p, p.punkte.back(), rx, ry, 0, false, true, {x + b, y + ry});
                punkt(x + b, y + h - ry);
                bogen_anhaengen(p, p.punkte.back(), rx, ry, 0, false, true, {x + b - rx, y + h});
                punkt(x + rx, y + h);
                bogen_anhaengen(p, p.punkte.back(), rx, ry, 0, false, true, {x, y + h - ry});
                punkt(x, y + ry);
                bogen_anhaengen(p, p.punkte.back(), rx, ry, 0, false, true, {x + rx, y});
            } else {
                punkt(x, y);
                punkt(x + b, y);
                punkt(x + b, y + h);
                punkt(x, y + h);
            }
            p.zu = true;
            pfade.push_back(std::move(p));
        }
    } else if (n == QLatin1String("circle")) {
        // A radius percentage refers to the normalised diagonal.
        const double r = l(u"r", vd);
        kreis({l(u"cx", vw_), l(u"cy", vh_)}, r, r, t, stil);
    } else if (n == QLatin1String("ellipse")) {
        kreis({l(u"cx", vw_), l(u"cy", vh_)}, l(u"rx", vw_), l(u"ry", vh_), t, stil);
    } else if (n == QLatin1String("text")) {
        text(k, t, stil);
    }
    // Shapes read as paths above are drawn here under the element's transform.
    if (!pfade.empty())
        form(pfade, t, stil);
}

bool TSvgLeser::lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    // Ids, style sheets and their assignment to elements must all be ready before the walk, which
    // resolves references and cascades through them.
    if (!baum(daten)) {
        fehler = fehler_;
        return false;
    }
    ids_sammeln(wurzel_.get(), 0);
    for (const TKnoten *k : stilknoten_)
        vorlagen_.lesen(*k);
    vorlagen_.zuordnen(*wurzel_);
    const TKnoten &w = *wurzel_;
    // The root viewport in px; without a size the viewBox's, else an A4 sheet's.
    TZahlen z4(w.wert(QStringLiteral("viewBox")));
    double v[4] = {0, 0, 0, 0};
    const bool hat_box = z4.zahl(v[0]) && z4.zahl(v[1]) && z4.zahl(v[2]) && z4.zahl(v[3]) && v[2] > 0 && v[3] > 0;
    // Without width or height, the viewBox size serves, else an A4 sheet: 210 mm is about 793.7
    // px.
    const double vorgabe_b = hat_box ? v[2] : 210 / mm_je_px, vorgabe_h = hat_box ? v[3] : 297 / mm_je_px;
    double b = laenge(w.wert(QStringLiteral("width")), vorgabe_b, vorgabe_b);
    double h = laenge(w.wert(QStringLiteral("height")), vorgabe_h, vorgabe_h);
    // Non-positive, NaN or huge sizes fall back to the defaults.
    if (!(b > 0) || !(h > 0) || b > 1e12 || h > 1e12) {
        b = vorgabe_b;
        h = vorgabe_h;
    }
    // The root viewport for percentages is the viewBox size when there is one.
    vw_ = hat_box ? v[2] : b;
    vh_ = hat_box ? v[3] : h;
    // px to mm with y upwards; the sheet's lower left corner is the origin.
    const QTransform blatt(mm_je_px, 0, 0, -mm_je_px, 0, h * mm_je_px);
    // The viewBox map applies first, then the sheet transform.
    const QTransform wurzel = (hat_box ? viewbox(w, b, h) : QTransform()) * blatt;
    TStil stil;
    // The root's own style is applied first. A root with display none draws nothing, and its
    // children start at depth 1.
    if (eigenes_lesen(w, stil))
        for (const auto &kind : w.kinder)
            gehen(*kind, wurzel, stil, 1, 0);
    // The sheet spans the viewport in millimetres from the origin.
    s_.papier({0, 0}, {b * mm_je_px, h * mm_je_px});
    // The collected drawing goes to z, with fehler_ and the text for a drawing without content as
    // the possible errors.
    return s_.uebergeben(z, fehler_, QStringLiteral("Die SVG-Datei enthält nichts Zeichenbares."), fehler);
}

} // namespace

// The common start check must succeed before the SVG is read.
bool svg_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    if (!cad_anfangen(daten, "SVG", z, fehler))
        return false;
    // A fresh reader for each file, since its tree, counters and viewport are per file.
    TSvgLeser leser;
    return leser.lesen(daten, z, fehler);
}
