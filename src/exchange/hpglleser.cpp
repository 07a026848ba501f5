// HP-GL and HP-GL/2 plot files. Plotter units (0.025 mm) become millimetres; each pen is a
// layer "Stift n" with its colour and width. Pen-down runs become polylines, arcs bulges of at
// most 90 degrees (flattened when the scaling is not uniform), circles circles, Bézier curves
// flattened, fills solid hatches (hatched and cross-hatched fill types pattern hatches), edges
// closed polylines, labels texts. PCL, PJL and the device-control escapes around and between the
// HP-GL parts are skipped; each page (PG, FR) after the first is a layout of its own.
#include "exchange/cadleser.h"
#include "exchange/cadsammler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double mm_je_einheit = 0.025;
// Plotter units per mm of the chord the flattened curves keep.
constexpr double sehne_einheiten = cad_sehne / mm_je_einheit;
constexpr char etx = 3;
constexpr char esc = 27;
constexpr qsizetype hoechsttext = 65536;

QString kaputt() { return QStringLiteral("Die HP-GL-Datei ist beschädigt: sie enthält eine Zahl außerhalb des lesbaren Bereichs."); }

// A parameter where an integer is meant; values beyond int are clamped, so every caller's own
// range check sees them as out of range.
int ganz(double v)
{
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// HP Roman-8 from 0xA0 on: the 8-bit codes of the standard set and the 7-bit codes of set 7.
constexpr char16_t roman8[96] = {
    u' ',    u'\u00C0', u'\u00C2', u'\u00C8', u'\u00CA', u'\u00CB', u'\u00CE', u'\u00CF',
    u'\u00B4', u'`',    u'\u02C6', u'\u00A8', u'\u02DC', u'\u00D9', u'\u00DB', u'\u20A4',
    u'\u00AF', u'\u00DD', u'\u00FD', u'\u00B0', u'\u00C7', u'\u00E7', u'\u00D1', u'\u00F1',
    u'\u00A1', u'\u00BF', u'\u00A4', u'\u00A3', u'\u00A5', u'\u00A7', u'\u0192', u'\u00A2',
    u'\u00E2', u'\u00EA', u'\u00F4', u'\u00FB', u'\u00E1', u'\u00E9', u'\u00F3', u'\u00FA',
    u'\u00E0', u'\u00E8', u'\u00F2', u'\u00F9', u'\u00E4', u'\u00EB', u'\u00F6', u'\u00FC',
    u'\u00C5', u'\u00EE', u'\u00D8', u'\u00C6', u'\u00E5', u'\u00ED', u'\u00F8', u'\u00E6',
    u'\u00C4', u'\u00EC', u'\u00D6', u'\u00DC', u'\u00C9', u'\u00EF', u'\u00DF', u'\u00D4',
    u'\u00C1', u'\u00C3', u'\u00E3', u'\u00D0', u'\u00F0', u'\u00CD', u'\u00CC', u'\u00D3',
    u'\u00D2', u'\u00D5', u'\u00F5', u'\u0160', u'\u0161', u'\u00DA', u'\u0178', u'\u00FF',
    u'\u00DE', u'\u00FE', u'\u00B7', u'\u00B5', u'\u00B6', u'\u00BE', u'\u2014', u'\u00BC',
    u'\u00BD', u'\u00AA', u'\u00BA', u'\u00AB', u'\u25A0', u'\u00BB', u'\u00B1', u' ',
};

// A label's byte as the character set shows it: set 7 puts Roman-8's upper half on the 7-bit
// codes; the other sets take 8-bit codes from Roman-8.
QChar zeichen(uint8_t c, int satz)
{
    if (satz == 7)
        return c < 0x80 && c > 0x20 ? QChar(roman8[c + 0x80 - 0xA0]) : QChar(u' ');
    if (c < 0x80)
        return QChar(char16_t(c));
    return c >= 0xA0 ? QChar(roman8[c - 0xA0]) : QChar(u' ');
}

// Whether the mnemonic ab stands in a list of mnemonics written one after the other.
bool in_liste(const char *liste, char a, char b)
{
    for (const char *p = liste; *p; p += 2)
        if (p[0] == a && p[1] == b)
            return true;
    return false;
}

// The mnemonics of HP-GL and HP-GL/2; a file must hold one of them to count as a plot.
bool bekannt(char a, char b)
{
    return in_liste("AAACADAFAHARATBLBPBRBZCACICOCPCRCSCTCVDFDIDLDRDSDTDVEAECEPERESEWFIFNFPFRFSFTGCGMGPIMINIPIRIVIW"
                    "LALBLMLOLTMCMGMTNPNROAOCODOEOFOGOHOIOLOOOPOSOTOWPAPBPCPDPEPGPMPPPRPSPTPUPWQLRARFROPPRPRRRTSA"
                    "SBSCSDSGSISLSMSPSRSSSTSVTDTLTRUCUFULVSWDWGWUXTYT",
                    a, b);
}

struct TP {
    double x = 0, y = 0;
};
TP operator+(TP a, TP b) { return {a.x + b.x, a.y + b.y}; }
TP operator-(TP a, TP b) { return {a.x - b.x, a.y - b.y}; }

// The default palette of HP-GL/2 (0xRRGGBB): white, black, red, green, yellow, blue, magenta, cyan.
constexpr std::array<int32_t, 8> standardfarben = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                                   0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};
int32_t standardfarbe(int stift) { return stift <= 0 ? standardfarben[0] : standardfarben[size_t((stift - 1) % 7 + 1)]; }

QString linientyp_name(int lt)
{
    switch (std::abs(lt)) {
    case 0:
    case 1: return QStringLiteral("DOT");
    case 2:
    case 3: return QStringLiteral("DASHED");
    case 4:
    case 5: return QStringLiteral("DASHDOT");
    default: return QStringLiteral("DIVIDE");
    }
}

class THpglLeser {
public:
    explicit THpglLeser(const QByteArray &daten) : d_(daten.constData()), n_(daten.size()) { zuruecksetzen(true); }
    bool lesen(TDxfZeichnung &z, QString &fehler);

private:
    // --- input ---
    const char *d_;
    qsizetype n_;
    qsizetype i_ = 0;
    bool pcl_ = false;
    QString fehler_;
    int64_t befehle_ = 0;       // known commands read
    qsizetype ungueltig_ = -1;  // where the first byte that belongs to no plot stands

    bool ende() const { return i_ >= n_ || !fehler_.isEmpty(); }
    void trenner_ueberspringen();
    bool zahl(double &v);
    int zahlen(double *v, int hoechstens);
    void rest_ueberspringen();
    void escape();
    void befehl(char a, char b);
    QByteArray bis_terminator();

    // --- state ---
    struct TStift {
        int32_t farbe = 0;
        double breite = 0.35; // mm
    };
    TP p1_, p2_;
    TP papier_{33600, 47520};
    bool hat_papier_ = false;
    bool skaliert_ = false;
    int sctyp_ = 0;
    double sc_[4] = {};
    double sclinks_ = 50, scunten_ = 50;
    double ax_ = 1, bx_ = 0, ay_ = 1, by_ = 0; // user -> plotter
    int ro_ = 0;
    bool absolut_ = true, unten_ = false;
    TP pos_;                                   // plotter units
    int stift_ = 1;
    std::map<int, TStift> stifte_;
    std::set<int> benutzt_;
    QString linientyp_;
    bool breite_relativ_ = false;
    bool fenster_ = false;
    TP fmin_, fmax_;
    // labels
    bool si_absolut_ = false;
    double si_[2] = {0.5, 0.75};
    bool di_relativ_ = false;
    double di_[2] = {1, 0};
    int lo_ = 1;
    bool senkrecht_ = false;                   // DV: characters below each other
    int satz_ = 0, standardsatz_ = 0, ersatzsatz_ = 0;
    TP zeilenanfang_;                          // where a carriage return goes back to
    QByteArray labelpuffer_;                   // BL's label, for PB
    char terminator_ = etx;
    bool terminator_zeigen_ = true;
    // fill type (FT): 1 and 2 solid, 3 hatched, 4 cross-hatched (spacing and angle kept per
    // type), 10 shaded (percent of the pen's colour)
    int fuellart_ = 1;
    double schraffur_[2][2] = {};
    double schattierung_ = 100;
    // polygon mode
    bool pm_ = false;
    // Subpolygons; a subpolygon ended with the pen down is closed, with the pen up it stays open.
    struct TRing {
        std::vector<TP> punkte;
        bool zu = true;
    };
    std::vector<TRing> polygon_;

    // the pen-down run being collected (plotter units)
    std::vector<TP> pfad_;
    std::vector<double> woelbungen_;

    TCadSammler s_;

    void zuruecksetzen(bool alles);
    void skalierung();
    TP plotter(double u, double v) const { return {ax_ * u + bx_, ay_ * v + by_}; }
    TP benutzer(TP p) const { return {(p.x - bx_) / ax_, (p.y - by_) / ay_}; }
    TP benutzerschritt(double du, double dv) const { return {ax_ * du, ay_ * dv}; }
    bool aehnlich() const { return std::abs(std::abs(ax_) - std::abs(ay_)) <= 1e-9 * std::abs(ax_); }
    TDxfPunkt mm(TP p) const;
    double winkel_mm(double w) const { return w + ro_; }
    TStift &stift(int n);
    // The frame of the page in the current orientation: RO 90 and 270 swap its sides.
    TP rahmen() const { return ro_ == 90 || ro_ == 270 ? TP{papier_.y, papier_.x} : papier_; }
    void zeichengroesse(double &w, double &h) const;
    double richtung() const;
    TDxfAttribute attribute();

    void bewegen(TP ziel);
    void strecke(TP ziel);
    void pfad_abschliessen();
    void bogen(TP mitte, double spanne);
    void bogenpunkte(TP mitte, TP start, double spanne, std::vector<TP> &punkte) const;
    void bezier(TP a, TP b, TP c, TP d);
    void kreis(double r);
    void rechteck(TP ecke, bool fuellen);
    void keil(double r, double start, double spanne, bool fuellen);
    void flaeche_ausgeben(const std::vector<TRing> &ringe, bool fuellen);
    void polylinie_ausgeben(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen, bool geschlossen);
    void zuschneiden_ausgeben(const std::vector<TP> &punkte);
    std::vector<TP> ring_zuschneiden(std::vector<TP> ring) const;
    void beschriften(const QByteArray &text);
    void pe();
    void seite();
};

// ---------------------------------------------------------------------------------------------
// Input

void THpglLeser::trenner_ueberspringen()
{
    while (i_ < n_) {
        const char c = d_[i_];
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++i_;
        else
            break;
    }
}

// The next number of the parameter list; false at its end.
bool THpglLeser::zahl(double &v)
{
    trenner_ueberspringen();
    if (i_ >= n_)
        return false;
    qsizetype j = i_;
    bool negativ = false;
    if (d_[j] == '+' || d_[j] == '-') {
        negativ = d_[j] == '-';
        ++j;
    }
    const qsizetype anfang = j;
    while (j < n_ && ((d_[j] >= '0' && d_[j] <= '9') || d_[j] == '.'))
        ++j;
    if (j == anfang || (j == anfang + 1 && d_[anfang] == '.')) {
        i_ = j; // a lone sign or point is skipped
        return false;
    }
    double wert = 0;
    const auto r = std::from_chars(d_ + anfang, d_ + j, wert);
    i_ = j;
    if (r.ec != std::errc() || !std::isfinite(wert) || wert > dxf_hoechstkoordinate) {
        fehler_ = kaputt();
        return false;
    }
    v = negativ ? -wert : wert;
    return true;
}

int THpglLeser::zahlen(double *v, int hoechstens)
{
    int k = 0;
    double w;
    while (k < hoechstens && zahl(w))
        v[k++] = w;
    return k;
}

void THpglLeser::rest_ueberspringen()
{
    double w;
    while (zahl(w)) {
    }
}

// Text up to the label terminator (which is consumed).
QByteArray THpglLeser::bis_terminator()
{
    const qsizetype anfang = i_;
    while (i_ < n_ && d_[i_] != terminator_)
        ++i_;
    QByteArray t(d_ + anfang, std::min(i_ - anfang, hoechsttext));
    if (i_ < n_) {
        if (terminator_zeigen_ && terminator_ != etx && terminator_ >= 32)
            t.append(terminator_);
        ++i_;
    }
    return t;
}

// PCL and device-control escapes; the mode switches between PCL and HP-GL/2 are followed.
void THpglLeser::escape()
{
    ++i_;
    if (i_ >= n_)
        return;
    const char c = d_[i_];
    if (c == '.') {
        // Device control: ESC . x, some with parameters up to ':'.
        ++i_;
        if (i_ < n_ && d_[i_] != 0 && std::strchr("@HIMNST", d_[i_])) {
            const qsizetype grenze = std::min(n_, i_ + 256);
            while (i_ < grenze && d_[i_] != ':' && d_[i_] != esc)
                ++i_;
            if (i_ < n_ && d_[i_] == ':')
                ++i_;
        } else if (i_ < n_) {
            ++i_;
        }
        return;
    }
    if (c >= 0x30 && c <= 0x7E) {
        // Two-character escape; ESC E resets the printer into PCL.
        if (c == 'E')
            pcl_ = true;
        ++i_;
        return;
    }
    if (c < 0x21 || c > 0x2F)
        return;
    ++i_;
    // Parameterised: ESC c [group] (value letter)..., lower-case letters chain, upper-case end.
    char gruppe = 0;
    if (i_ < n_ && d_[i_] >= 0x60 && d_[i_] <= 0x7E)
        gruppe = d_[i_++];
    for (;;) {
        qsizetype j = i_;
        if (j < n_ && (d_[j] == '+' || d_[j] == '-'))
            ++j;
        while (j < n_ && ((d_[j] >= '0' && d_[j] <= '9') || d_[j] == '.'))
            ++j;
        double wert = 0;
        const char *a = d_ + i_ + (i_ < n_ && d_[i_] == '+' ? 1 : 0);
        std::from_chars(a, d_ + j, wert);
        i_ = j;
        if (i_ >= n_)
            return;
        const char p = d_[i_++];
        // A PCL raster picture begins: the model has no pictures; the import names it.
        if (c == '*' && gruppe == 'r' && (p == 'A' || p == 'a'))
            s_.auslassen(QStringLiteral("IMAGE"));
        if (c == '%' && (p == 'B' || p == 'A')) {
            pcl_ = p == 'A';
        } else if (c == '%' && p == 'X' && wert == -12345) {
            // Universal exit: PJL lines follow; the language they enter decides the mode.
            pcl_ = false;
            for (;;) {
                while (i_ < n_ && (d_[i_] == '\r' || d_[i_] == '\n' || d_[i_] == ' '))
                    ++i_;
                if (n_ - i_ < 4 || std::memcmp(d_ + i_, "@PJL", 4) != 0)
                    break;
                const qsizetype anfang = i_;
                while (i_ < n_ && d_[i_] != '\n' && d_[i_] != esc)
                    ++i_;
                const QByteArray zeile = QByteArray(d_ + anfang, i_ - anfang).toUpper();
                if (zeile.contains("ENTER") && zeile.contains("LANGUAGE"))
                    pcl_ = zeile.contains("PCL");
            }
            return;
        } else if ((p == 'W' || (c == '&' && p == 'X')) && wert > 0) {
            // Binary data follows (raster rows, fonts, transparent print data).
            i_ += qsizetype(std::min(wert, double(n_ - i_)));
        }
        if (p >= 0x40 && p <= 0x5E)
            return;
        if (!(p >= 0x60 && p <= 0x7E))
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// State

void THpglLeser::zuruecksetzen(bool alles)
{
    if (alles) {
        p1_ = {0, 0};
        p2_ = papier_;
        ro_ = 0;
        stifte_.clear();
        breite_relativ_ = false;
        pos_ = {0, 0};
        unten_ = false;
        stift_ = 1;
    }
    zeilenanfang_ = pos_;
    skaliert_ = false;
    absolut_ = true;
    linientyp_.clear();
    fenster_ = false;
    // Until SI or SR: half a percent of the frame's width and three quarters of its height, as
    // hp2xx draws them (SR alone gives 0.75 and 1.5 percent).
    si_absolut_ = false;
    si_[0] = 0.5;
    si_[1] = 0.75;
    di_relativ_ = false;
    di_[0] = 1;
    di_[1] = 0;
    lo_ = 1;
    fuellart_ = 1;
    schraffur_[0][0] = schraffur_[0][1] = schraffur_[1][0] = schraffur_[1][1] = 0;
    schattierung_ = 100;
    senkrecht_ = false;
    satz_ = standardsatz_ = ersatzsatz_ = 0;
    terminator_ = etx;
    terminator_zeigen_ = true;
    pm_ = false;
    polygon_.clear();
    skalierung();
}

void THpglLeser::skalierung()
{
    ax_ = ay_ = 1;
    bx_ = by_ = 0;
    if (!skaliert_)
        return;
    const double dx = p2_.x - p1_.x, dy = p2_.y - p1_.y;
    if (sctyp_ == 2) {
        ax_ = sc_[1];
        ay_ = sc_[3];
    } else {
        const double ux = sc_[1] - sc_[0], uy = sc_[3] - sc_[2];
        ax_ = dx / ux;
        ay_ = dy / uy;
    }
    double ox = p1_.x, oy = p1_.y;
    if (sctyp_ == 1) {
        // Isotropic: the smaller factor for both, the slack shared out by the given percentages.
        const double f = std::min(std::abs(ax_), std::abs(ay_));
        const double fx = std::copysign(f, ax_), fy = std::copysign(f, ay_);
        ox += (dx - fx * (sc_[1] - sc_[0])) * sclinks_ / 100;
        oy += (dy - fy * (sc_[3] - sc_[2])) * scunten_ / 100;
        ax_ = fx;
        ay_ = fy;
    }
    bx_ = ox - ax_ * sc_[0];
    by_ = oy - ay_ * sc_[2];
    if (!std::isfinite(ax_ + ay_ + bx_ + by_) || ax_ == 0 || ay_ == 0) {
        skaliert_ = false;
        skalierung();
    }
}

TDxfPunkt THpglLeser::mm(TP p) const
{
    switch (ro_) {
    case 90: p = {-p.y, p.x}; break;
    case 180: p = {-p.x, -p.y}; break;
    case 270: p = {p.y, -p.x}; break;
    default: break;
    }
    return {p.x * mm_je_einheit, p.y * mm_je_einheit};
}

THpglLeser::TStift &THpglLeser::stift(int n)
{
    auto t = stifte_.find(n);
    if (t == stifte_.end())
        t = stifte_.emplace(n, TStift{standardfarbe(n), 0.35}).first;
    return t->second;
}

TDxfAttribute THpglLeser::attribute()
{
    benutzt_.insert(stift_);
    const TStift &s = stift(stift_);
    TDxfAttribute a;
    a.ebene = QStringLiteral("Stift %1").arg(stift_);
    cad_farbe_setzen(a, s.farbe);
    a.linienstaerke = int(std::lround(std::clamp(s.breite, 0.0, 100.0) * 100));
    a.linientyp = linientyp_;
    return a;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void THpglLeser::polylinie_ausgeben(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen,
                                    bool geschlossen)
{
    if (punkte.empty())
        return;
    TDxfElement e;
    e.attribute = attribute();
    const bool ein_punkt = std::all_of(punkte.begin(), punkte.end(), [&](const TDxfPunkt &p) { return p == punkte[0]; });
    if (ein_punkt) {
        e.art = TDxfArt::punkt;
        e.punkte = {punkte[0]};
    } else {
        e.art = TDxfArt::polylinie;
        e.punkte = std::move(punkte);
        if (std::any_of(woelbungen.begin(), woelbungen.end(), [](double w) { return w != 0; })) {
            woelbungen.resize(e.punkte.size(), 0);
            e.woelbungen = std::move(woelbungen);
        }
        e.geschlossen = geschlossen;
    }
    s_.hinzufuegen(std::move(e));
}

// Points in plotter units, cut at the window into runs inside it.
void THpglLeser::zuschneiden_ausgeben(const std::vector<TP> &punkte)
{
    std::vector<TDxfPunkt> lauf;
    auto ausgeben = [&] {
        if (!lauf.empty())
            polylinie_ausgeben(std::move(lauf), {}, false);
        lauf.clear();
    };
    if (punkte.size() == 1) {
        const TP p = punkte[0];
        if (p.x >= fmin_.x && p.x <= fmax_.x && p.y >= fmin_.y && p.y <= fmax_.y)
            polylinie_ausgeben({mm(p)}, {}, false);
        return;
    }
    for (size_t i = 1; i < punkte.size(); ++i) {
        const TP a = punkte[i - 1], b = punkte[i];
        double t0 = 0, t1 = 1;
        const double d[2] = {b.x - a.x, b.y - a.y};
        const double lo[2] = {fmin_.x - a.x, fmin_.y - a.y}, hi[2] = {fmax_.x - a.x, fmax_.y - a.y};
        bool drin = true;
        for (int k = 0; k < 2 && drin; ++k) {
            if (d[k] == 0) {
                drin = lo[k] <= 0 && hi[k] >= 0;
                continue;
            }
            double ta = lo[k] / d[k], tb = hi[k] / d[k];
            if (ta > tb)
                std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            drin = t0 <= t1;
        }
        if (!drin) {
            ausgeben();
            continue;
        }
        const TDxfPunkt pa = mm({a.x + t0 * d[0], a.y + t0 * d[1]});
        const TDxfPunkt pb = mm({a.x + t1 * d[0], a.y + t1 * d[1]});
        if (lauf.empty() || !(lauf.back() == pa)) {
            ausgeben();
            lauf.push_back(pa);
        }
        lauf.push_back(pb);
        if (t1 < 1)
            ausgeben();
    }
    ausgeben();
}

// A fill's ring cut to the window, against one edge after the other.
std::vector<TP> THpglLeser::ring_zuschneiden(std::vector<TP> ring) const
{
    for (int kante = 0; kante < 4 && !ring.empty(); ++kante) {
        const bool x = kante < 2;
        const double grenze = kante == 0 ? fmin_.x : kante == 1 ? fmax_.x : kante == 2 ? fmin_.y : fmax_.y;
        auto drin = [&](TP p) {
            const double w = x ? p.x : p.y;
            return kante % 2 == 0 ? w >= grenze : w <= grenze;
        };
        auto schnitt = [&](TP a, TP b) {
            const double t = x ? (grenze - a.x) / (b.x - a.x) : (grenze - a.y) / (b.y - a.y);
            return TP{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        };
        std::vector<TP> aus;
        for (size_t i = 0; i < ring.size(); ++i) {
            const TP a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i];
            if (drin(b) != drin(a))
                aus.push_back(schnitt(a, b));
            if (drin(b))
                aus.push_back(b);
        }
        ring = std::move(aus);
    }
    return ring;
}

void THpglLeser::pfad_abschliessen()
{
    if (pfad_.empty())
        return;
    if (fenster_) {
        // Bulges are flattened so the window can cut them.
        std::vector<TP> punkte{pfad_[0]};
        for (size_t i = 1; i < pfad_.size(); ++i) {
            const double w = woelbungen_[i - 1];
            if (w != 0) {
                TDxfPunkt m;
                double r, start, spanne;
                dxf_woelbung_bogen({pfad_[i - 1].x, pfad_[i - 1].y}, {pfad_[i].x, pfad_[i].y}, w, m, r, start, spanne);
                const int n = cad_bogenschritte(r * mm_je_einheit, spanne);
                for (int k = 1; k < n; ++k)
                    punkte.push_back({m.x + r * std::cos(start + spanne * k / n), m.y + r * std::sin(start + spanne * k / n)});
            }
            punkte.push_back(pfad_[i]);
        }
        zuschneiden_ausgeben(punkte);
    } else {
        std::vector<TDxfPunkt> punkte;
        punkte.reserve(pfad_.size());
        for (const TP &p : pfad_)
            punkte.push_back(mm(p));
        std::vector<double> w(woelbungen_);
        // A rotation by RO keeps the turning sense; the bulges stay as they are.
        polylinie_ausgeben(std::move(punkte), std::move(w), false);
    }
    pfad_.clear();
    woelbungen_.clear();
}

void THpglLeser::bewegen(TP ziel)
{
    if (unten_)
        strecke(ziel);
    else {
        pfad_abschliessen();
        if (pm_)
            polygon_.push_back({{ziel}, false});
    }
    pos_ = ziel;
}

void THpglLeser::strecke(TP ziel)
{
    if (pm_) {
        if (polygon_.empty())
            polygon_.push_back({{pos_}, false});
        polygon_.back().punkte.push_back(ziel);
    } else {
        if (pfad_.empty()) {
            pfad_.push_back(pos_);
            woelbungen_.push_back(0);
        }
        pfad_.push_back(ziel);
        woelbungen_.push_back(0);
    }
    pos_ = ziel;
}

// Points of an arc in user space from start about mitte (plotter units in and out), the start
// left out.
void THpglLeser::bogenpunkte(TP mitte, TP start, double spanne, std::vector<TP> &punkte) const
{
    const TP um = benutzer(mitte), us = benutzer(start);
    const double r = std::hypot(us.x - um.x, us.y - um.y);
    const double a0 = std::atan2(us.y - um.y, us.x - um.x);
    const double rmm = r * std::max(std::abs(ax_), std::abs(ay_)) * mm_je_einheit;
    const int n = cad_bogenschritte(rmm, spanne);
    for (int k = 1; k <= n; ++k) {
        const double a = a0 + spanne * k / n;
        punkte.push_back(plotter(um.x + r * std::cos(a), um.y + r * std::sin(a)));
    }
}

// An arc from the current point about mitte (plotter units) over spanne (radians, user sense).
void THpglLeser::bogen(TP mitte, double spanne)
{
    spanne = std::clamp(spanne, -2 * pi, 2 * pi);
    const TP um = benutzer(mitte), us = benutzer(pos_);
    const double r = std::hypot(us.x - um.x, us.y - um.y);
    const double a0 = std::atan2(us.y - um.y, us.x - um.x);
    const TP ende = plotter(um.x + r * std::cos(a0 + spanne), um.y + r * std::sin(a0 + spanne));
    if (!unten_ || r == 0 || spanne == 0) {
        bewegen(ende);
        return;
    }
    if (pm_ || !aehnlich()) {
        std::vector<TP> punkte;
        bogenpunkte(mitte, pos_, spanne, punkte);
        punkte.back() = ende;
        for (const TP &p : punkte)
            strecke(p);
        return;
    }
    // Uniform scaling: bulges of at most 90 degrees; a mirroring scale turns the sense.
    const int teile = std::max(1, int(std::ceil(std::abs(spanne) / (pi / 2) - 1e-9)));
    const double schritt = spanne / teile;
    const double sinn = (ax_ > 0) == (ay_ > 0) ? 1 : -1;
    for (int k = 1; k <= teile; ++k) {
        const double a = a0 + schritt * k;
        const TP p = k == teile ? ende : plotter(um.x + r * std::cos(a), um.y + r * std::sin(a));
        strecke(p);
        woelbungen_[woelbungen_.size() - 2] = sinn * std::tan(schritt / 4);
    }
}

void THpglLeser::bezier(TP a, TP b, TP c, TP d)
{
    // The second differences bound the distance of the curve from its chords.
    const double m = std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                              std::hypot(b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y));
    const int n = int(std::clamp(std::ceil(std::sqrt(0.75 * m / sehne_einheiten)), 1.0, double(cad_hoechstschritte)));
    if (!unten_) {
        bewegen(d);
        return;
    }
    for (int k = 1; k <= n; ++k) {
        const double t = double(k) / n, u = 1 - t;
        const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        strecke(k == n ? d : TP{k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y});
    }
}

void THpglLeser::kreis(double r)
{
    const TP um = benutzer(pos_);
    if (pm_) {
        std::vector<TP> ring{plotter(um.x + r, um.y)};
        bogenpunkte(pos_, ring[0], 2 * pi, ring);
        polygon_.push_back({std::move(ring), true});
        return;
    }
    pfad_abschliessen();
    if (r == 0)
        return;
    if (fenster_) {
        std::vector<TP> ring{plotter(um.x + r, um.y)};
        bogenpunkte(pos_, ring[0], 2 * pi, ring);
        zuschneiden_ausgeben(ring);
        return;
    }
    TDxfElement e;
    e.attribute = attribute();
    e.mitte = mm(pos_);
    const double rx = std::abs(r * ax_) * mm_je_einheit, ry = std::abs(r * ay_) * mm_je_einheit;
    if (aehnlich()) {
        e.art = TDxfArt::kreis;
        e.radius = rx;
    } else {
        // A circle in unequally scaled user units is an ellipse along the axes.
        e.art = TDxfArt::ellipse;
        const TDxfPunkt x = mm({rx / mm_je_einheit, 0}), y = mm({0, ry / mm_je_einheit});
        e.achse = rx >= ry ? x : y;
        e.verhaeltnis = std::min(rx, ry) / std::max(rx, ry);
        e.start = 0;
        e.ende = 2 * pi;
    }
    s_.hinzufuegen(std::move(e));
}

void THpglLeser::flaeche_ausgeben(const std::vector<TRing> &ringe, bool fuellen)
{
    pfad_abschliessen();
    if (fuellen) {
        TDxfElement e = cad_vollflaeche(attribute());
        TDxfZusatz &x = e.zusatz_aendern();
        if (fuellart_ == 3 || fuellart_ == 4) {
            // Hatching: lines of the given spacing (user units along x when scaled; by default 1 %
            // of the diagonal of P1 and P2) and angle, crossed at right angles for type 4.
            const double *h = schraffur_[fuellart_ - 3];
            const double abstand = (h[0] > 0 ? h[0] * (skaliert_ ? std::abs(ax_) : 1)
                                             : 0.01 * std::hypot(p2_.x - p1_.x, p2_.y - p1_.y)) * mm_je_einheit;
            x.voll = false;
            x.muster = QStringLiteral("HPGL");
            for (int k = 0; k < fuellart_ - 2; ++k) {
                TDxfMusterlinie m;
                m.winkel = winkel_mm(h[1]) + 90 * k;
                const double w = m.winkel * pi / 180;
                m.basis = mm(p1_);
                m.versatz = {-std::sin(w) * abstand, std::cos(w) * abstand};
                x.musterlinien.push_back(std::move(m));
            }
        } else if (fuellart_ == 10) {
            const int32_t c = stift(stift_).farbe;
            auto kanal = [&](int k) { return int(std::lround(255 - (255 - ((c >> k) & 0xFF)) * schattierung_ / 100)); };
            cad_farbe_setzen(e.attribute, (kanal(16) << 16) | (kanal(8) << 8) | kanal(0));
        }
        for (const TRing &ring : ringe) {
            std::vector<TP> punkte = fenster_ ? ring_zuschneiden(ring.punkte) : ring.punkte;
            // A loop drawn back to its start closes by itself, as a DXF hatch's loop does.
            if (punkte.size() > 1 && punkte.front().x == punkte.back().x && punkte.front().y == punkte.back().y)
                punkte.pop_back();
            if (punkte.size() < 3)
                continue;
            for (const TP &p : punkte)
                e.punkte.push_back(mm(p));
            x.schleifen.push_back(int(punkte.size()));
        }
        if (!x.schleifen.empty())
            s_.hinzufuegen(std::move(e));
        return;
    }
    for (const TRing &ring : ringe) {
        if (ring.punkte.size() < 2)
            continue;
        if (fenster_) {
            std::vector<TP> zu(ring.punkte);
            if (ring.zu)
                zu.push_back(ring.punkte[0]);
            zuschneiden_ausgeben(zu);
            continue;
        }
        std::vector<TDxfPunkt> punkte;
        for (const TP &p : ring.punkte)
            punkte.push_back(mm(p));
        // A closed ring drawn back to its start closes by itself.
        if (ring.zu && punkte.size() > 2 && punkte.back() == punkte.front())
            punkte.pop_back();
        polylinie_ausgeben(std::move(punkte), {}, ring.zu);
    }
}

void THpglLeser::rechteck(TP ecke, bool fuellen)
{
    const TP a = pos_;
    flaeche_ausgeben({{{a, {ecke.x, a.y}, ecke, {a.x, ecke.y}}, true}}, fuellen);
}

// A negative radius turns the start ray round (the wedge opens on the other side).
void THpglLeser::keil(double r, double start, double spanne, bool fuellen)
{
    const TP um = benutzer(pos_);
    if (r < 0) {
        r = -r;
        start += 180;
    }
    const double a0 = start * pi / 180;
    std::vector<TP> ring{pos_, plotter(um.x + r * std::cos(a0), um.y + r * std::sin(a0))};
    bogenpunkte(pos_, ring[1], std::clamp(spanne, -360.0, 360.0) * pi / 180, ring);
    flaeche_ausgeben({{std::move(ring), true}}, fuellen);
}

void THpglLeser::zeichengroesse(double &w, double &h) const
{
    if (si_absolut_) {
        w = si_[0] * 10 / mm_je_einheit;
        h = si_[1] * 10 / mm_je_einheit;
    } else {
        w = si_[0] / 100 * std::abs(p2_.x - p1_.x);
        h = si_[1] / 100 * std::abs(p2_.y - p1_.y);
    }
}

double THpglLeser::richtung() const
{
    double rx = di_[0], ry = di_[1];
    if (di_relativ_) {
        rx *= std::abs(p2_.x - p1_.x);
        ry *= std::abs(p2_.y - p1_.y);
    }
    return (rx == 0 && ry == 0) ? 0 : std::atan2(ry, rx);
}

// A label from the pen position. The character cell is 1.5 widths wide, the line 2 heights
// high; a carriage return goes back to the point the last move left (CP and labels keep it),
// a line feed moves that point one line down. In vertical mode (DV) each character stands below
// the one before, and a new line starts a column further left.
void THpglLeser::beschriften(const QByteArray &roh)
{
    pfad_abschliessen();
    double w, h;
    zeichengroesse(w, h);
    const double wi = richtung();
    const TP lauf{std::cos(wi), std::sin(wi)}, hoch{-std::sin(wi), std::cos(wi)};
    const TP zelle{lauf.x * 1.5 * w, lauf.y * 1.5 * w};   // one character on
    const TP zeile{-hoch.x * 2 * h, -hoch.y * 2 * h};     // one line down
    const int lo = lo_ > 10 ? lo_ - 10 : lo_;
    TP ref = pos_, anfang = pos_;
    // A label centred or set right leaves the pen as far left of the cells as its last line
    // was moved (by whole cells, as hp2xx does).
    TP versatz;
    QString text;
    auto ausgeben = [&] {
        versatz = {};
        if (text.isEmpty())
            return;
        const double laenge = 1.5 * w * double(text.size()) - 0.5 * w;
        const int spalte = (lo - 1) / 3, reihe = (lo - 1) % 3;
        if (!senkrecht_)
            versatz = TP{-lauf.x * 1.5 * w * double(text.size()) * spalte / 2,
                         -lauf.y * 1.5 * w * double(text.size()) * spalte / 2};
        const TP p = anfang + TP{-lauf.x * laenge * spalte / 2 - hoch.x * h * reihe / 2,
                                 -lauf.y * laenge * spalte / 2 - hoch.y * h * reihe / 2};
        TDxfElement e;
        e.art = TDxfArt::text;
        e.attribute = attribute();
        e.mitte = mm(p);
        TDxfZusatz &x = e.zusatz_aendern();
        x.hoehe = std::abs(h) * mm_je_einheit;
        x.winkel = winkel_mm(wi * 180 / pi);
        x.text = text;
        const bool drin = !fenster_ || (p.x >= fmin_.x && p.x <= fmax_.x && p.y >= fmin_.y && p.y <= fmax_.y);
        if (drin && !x.text.trimmed().isEmpty())
            s_.hinzufuegen(std::move(e));
        text.clear();
    };
    // After every character of a vertical label the cell goes down instead of on.
    auto senkrecht_weiter = [&] {
        if (senkrecht_)
            ref = ref - zelle + zeile;
    };
    for (const char c : roh) {
        const uint8_t b = uint8_t(c);
        if (b >= 32) {
            if (text.isEmpty())
                anfang = ref;
            text.append(b == 32 ? QChar(u' ') : zeichen(b, satz_));
            ref = ref + zelle;
            if (senkrecht_) {
                ausgeben();
                senkrecht_weiter();
            }
            continue;
        }
        // Shifts change the set within the run.
        if (b == 14 || b == 15) {
            satz_ = b == 15 ? standardsatz_ : (ersatzsatz_ ? ersatzsatz_ : satz_);
            continue;
        }
        ausgeben();
        switch (b) {
        case '\r':
            if (senkrecht_)
                zeilenanfang_.y -= zeile.y;
            ref = zeilenanfang_;
            senkrecht_weiter();
            break;
        case '\n':
            zeilenanfang_.x += zeile.x;
            ref.x += zeile.x;
            if (senkrecht_) {
                ref.y -= zeile.y;
            } else {
                zeilenanfang_.y += zeile.y;
                ref.y += zeile.y;
            }
            senkrecht_weiter();
            break;
        case '\b':
            ref = ref - zelle;
            senkrecht_weiter();
            break;
        case '\t': // half a backspace
            ref = ref - TP{zelle.x / 2, zelle.y / 2};
            senkrecht_weiter();
            break;
        case '\v': // a line up
            zeilenanfang_ = zeilenanfang_ - zeile;
            ref = ref - zeile;
            senkrecht_weiter();
            break;
        default:
            break;
        }
    }
    ausgeben();
    pos_ = ref + versatz;
}

// Polyline Encoded: numbers in base 64 (or 32 after '7'), the sign in the lowest bit.
void THpglLeser::pe()
{
    pfad_abschliessen();
    int basis = 64;
    int bruchbits = 0;
    bool hoch = false, absolut = false;
    enum class Erwartet { keine, stift, bits } nach = Erwartet::keine;
    double paar[2];
    int im_paar = 0;
    const bool war_unten = unten_;
    int64_t wert = 0;
    int64_t faktor = 1;
    int ziffern = 0;
    while (i_ < n_) {
        const uint8_t c = uint8_t(d_[i_]);
        if (c == ';' || c == esc)
            break;
        ++i_;
        if (ziffern == 0) {
            if (c == ':') { nach = Erwartet::stift; continue; }
            if (c == '<') { hoch = true; continue; }
            if (c == '>') { nach = Erwartet::bits; continue; }
            if (c == '=') { absolut = true; continue; }
            if (c == '7') { basis = 32; continue; }
        }
        int ziffer;
        bool letzte;
        if (basis == 64) {
            if (c >= 63 && c <= 126) { ziffer = c - 63; letzte = false; }
            else if (c >= 191 && c <= 254) { ziffer = c - 191; letzte = true; }
            else continue;
        } else {
            if (c >= 63 && c <= 94) { ziffer = c - 63; letzte = false; }
            else if (c >= 95 && c <= 126) { ziffer = c - 95; letzte = true; }
            else continue;
        }
        // Nine digits of base 64 (eleven of base 32) hold 54 bits; more is no number a plotter takes.
        if (++ziffern > (basis == 64 ? 9 : 11)) {
            fehler_ = kaputt();
            return;
        }
        wert += ziffer * faktor;
        faktor *= basis;
        if (!letzte)
            continue;
        const double v = (wert & 1) ? -double(wert >> 1) : double(wert >> 1);
        wert = 0;
        faktor = 1;
        ziffern = 0;
        if (nach == Erwartet::stift) {
            pfad_abschliessen();
            stift_ = int(std::clamp(v, 0.0, 255.0));
            nach = Erwartet::keine;
            continue;
        }
        if (nach == Erwartet::bits) {
            bruchbits = int(std::clamp(v, -26.0, 26.0));
            nach = Erwartet::keine;
            continue;
        }
        paar[im_paar++] = std::ldexp(v, -bruchbits);
        if (im_paar < 2)
            continue;
        im_paar = 0;
        TP ziel;
        if (absolut) {
            ziel = plotter(paar[0], paar[1]);
        } else {
            ziel = pos_ + benutzerschritt(paar[0], paar[1]);
        }
        if (!std::isfinite(ziel.x) || !std::isfinite(ziel.y) || std::abs(ziel.x) > dxf_hoechstkoordinate ||
            std::abs(ziel.y) > dxf_hoechstkoordinate) {
            fehler_ = kaputt();
            return;
        }
        unten_ = !hoch;
        bewegen(ziel);
        hoch = false;
        absolut = false;
        if (s_.voll())
            return;
    }
    if (i_ < n_ && d_[i_] == ';')
        ++i_;
    // The pen flags of PE hold for its own moves only.
    if (unten_ != war_unten)
        pfad_abschliessen();
    unten_ = war_unten;
}

void THpglLeser::seite()
{
    pfad_abschliessen();
    if (!s_.seite_leer())
        s_.seite_beginnen();
}

// ---------------------------------------------------------------------------------------------
// Commands

void THpglLeser::befehl(char a, char b)
{
    befehle_ += bekannt(a, b);
    const int k = (a << 8) | b;
    constexpr auto B = [](char x, char y) { return (x << 8) | y; };
    double v[8];
    switch (k) {
    case B('I', 'N'):
        pfad_abschliessen();
        zuruecksetzen(true);
        rest_ueberspringen();
        break;
    case B('D', 'F'):
        pfad_abschliessen();
        zuruecksetzen(false);
        rest_ueberspringen();
        break;
    case B('P', 'S'): {
        const int n = zahlen(v, 2);
        if (n >= 1 && v[0] > 0) {
            // The longer side lies along x, as plotters take the sheet.
            const double b = n >= 2 && v[1] > 0 ? v[1] : papier_.y;
            papier_ = {std::max(v[0], b), std::min(v[0], b)};
            p1_ = {0, 0};
            p2_ = rahmen();
            hat_papier_ = true;
            skalierung();
        }
        rest_ueberspringen();
        break;
    }
    case B('R', 'O'): {
        const int n = zahlen(v, 1);
        pfad_abschliessen();
        // P1 and P2 keep their values; IP and IR put them on the turned frame.
        const int r = n ? ganz(std::nearbyint(v[0])) : 0;
        ro_ = (r == 90 || r == 180 || r == 270) ? r : 0;
        rest_ueberspringen();
        break;
    }
    case B('I', 'P'):
    case B('I', 'R'): {
        // IR gives P1 and P2 in percent of the paper.
        const int n = zahlen(v, 4);
        const TP f = b == 'R' ? TP{rahmen().x / 100, rahmen().y / 100} : TP{1, 1};
        if (n == 0) {
            p1_ = {0, 0};
            p2_ = rahmen();
        } else if (n >= 2) {
            const TP d = p2_ - p1_;
            p1_ = {v[0] * f.x, v[1] * f.y};
            p2_ = n >= 4 ? TP{v[2] * f.x, v[3] * f.y} : p1_ + d;
        }
        skalierung();
        rest_ueberspringen();
        break;
    }
    case B('S', 'C'): {
        const int n = zahlen(v, 7);
        if (n < 4) {
            skaliert_ = false;
        } else {
            skaliert_ = true;
            std::copy(v, v + 4, sc_);
            sctyp_ = n >= 5 ? ganz(v[4]) : 0;
            sclinks_ = n >= 6 ? v[5] : 50;
            scunten_ = n >= 7 ? v[6] : 50;
            if (sctyp_ < 0 || sctyp_ > 2)
                sctyp_ = 0;
        }
        skalierung();
        rest_ueberspringen();
        break;
    }
    case B('I', 'W'): {
        const int n = zahlen(v, 4);
        pfad_abschliessen();
        // IW alone clips to the named paper; without a paper nothing is clipped.
        fenster_ = n >= 4 || (n == 0 && hat_papier_);
        if (n >= 4) {
            const TP a = plotter(v[0], v[1]), b = plotter(v[2], v[3]);
            fmin_ = {std::min(a.x, b.x), std::min(a.y, b.y)};
            fmax_ = {std::max(a.x, b.x), std::max(a.y, b.y)};
        } else if (fenster_) {
            fmin_ = {0, 0};
            fmax_ = rahmen();
        }
        rest_ueberspringen();
        break;
    }
    case B('P', 'G'):
    case B('F', 'R'):
        seite();
        rest_ueberspringen();
        break;
    case B('S', 'P'): {
        pfad_abschliessen();
        const int n = zahlen(v, 1);
        stift_ = n ? int(std::clamp(v[0], 0.0, 255.0)) : 0;
        rest_ueberspringen();
        break;
    }
    case B('P', 'C'): {
        const int n = zahlen(v, 4);
        pfad_abschliessen();
        if (n == 0) {
            for (auto &[nr, s] : stifte_)
                s.farbe = standardfarbe(nr);
        } else {
            const int nr = int(std::clamp(v[0], 0.0, 255.0));
            if (n >= 4) {
                auto kanal = [](double c) { return int(std::clamp(std::lround(c), 0L, 255L)); };
                stift(nr).farbe = (kanal(v[1]) << 16) | (kanal(v[2]) << 8) | kanal(v[3]);
            } else {
                stift(nr).farbe = standardfarbe(nr);
            }
        }
        rest_ueberspringen();
        break;
    }
    case B('W', 'U'): {
        const int n = zahlen(v, 1);
        breite_relativ_ = n && v[0] == 1;
        rest_ueberspringen();
        break;
    }
    case B('P', 'W'): {
        const int n = zahlen(v, 2);
        pfad_abschliessen();
        double breite = n ? v[0] : (breite_relativ_ ? 0.1 : 0.35);
        if (breite_relativ_)
            breite = breite / 100 * std::hypot(p2_.x - p1_.x, p2_.y - p1_.y) * mm_je_einheit;
        breite = std::clamp(breite, 0.0, 100.0);
        if (n >= 2)
            stift(int(std::clamp(v[1], 0.0, 255.0))).breite = breite;
        else {
            for (int nr = 0; nr <= 8; ++nr)
                stift(nr);
            for (auto &[nr, s] : stifte_)
                s.breite = breite;
        }
        rest_ueberspringen();
        break;
    }
    case B('L', 'T'): {
        const int n = zahlen(v, 1);
        pfad_abschliessen();
        if (n == 0)
            linientyp_.clear();
        else
            linientyp_ = linientyp_name(std::clamp(ganz(v[0]), -8, 8));
        rest_ueberspringen();
        break;
    }
    case B('P', 'U'):
    case B('P', 'D'):
    case B('P', 'A'):
    case B('P', 'R'): {
        if (a == 'P' && b == 'U') {
            unten_ = false;
            pfad_abschliessen();
        } else if (b == 'D') {
            unten_ = true;
        } else {
            absolut_ = b == 'A';
        }
        bool bewegt = false;
        while (zahlen(v, 2) == 2) {
            const TP ziel = absolut_ ? plotter(v[0], v[1]) : pos_ + benutzerschritt(v[0], v[1]);
            bewegen(ziel);
            bewegt = true;
            if (s_.voll())
                return;
        }
        // A pen lowered without a move leaves a dot.
        if (b == 'D' && !bewegt && !pm_ && pfad_.empty()) {
            pfad_.push_back(pos_);
            woelbungen_.push_back(0);
        }
        break;
    }
    case B('A', 'A'):
    case B('A', 'R'): {
        if (zahlen(v, 4) >= 3) {
            const TP m = b == 'A' ? plotter(v[0], v[1]) : pos_ + benutzerschritt(v[0], v[1]);
            bogen(m, v[2] * pi / 180);
        }
        rest_ueberspringen();
        break;
    }
    case B('A', 'T'):
    case B('R', 'T'): {
        if (zahlen(v, 5) >= 4) {
            const TP u0 = benutzer(pos_);
            TP u1{v[0], v[1]}, u2{v[2], v[3]};
            if (b == 'T' && a == 'R') {
                u1 = u0 + u1;
                u2 = u0 + u2;
            }
            // The circle through the three points; on one line it is a straight move.
            TDxfPunkt m;
            double spanne;
            if (cad_dreipunktbogen({u0.x, u0.y}, {u1.x, u1.y}, {u2.x, u2.y}, m, spanne))
                bogen(plotter(m.x, m.y), spanne);
            else
                bewegen(plotter(u2.x, u2.y));
        }
        rest_ueberspringen();
        break;
    }
    case B('C', 'I'): {
        if (zahlen(v, 2) >= 1)
            kreis(std::abs(v[0]));
        rest_ueberspringen();
        break;
    }
    case B('B', 'Z'):
    case B('B', 'R'): {
        while (zahlen(v, 6) == 6) {
            const TP a0 = pos_;
            TP p[3];
            for (int j = 0; j < 3; ++j)
                p[j] = b == 'Z' ? plotter(v[2 * j], v[2 * j + 1]) : a0 + benutzerschritt(v[2 * j], v[2 * j + 1]);
            bezier(a0, p[0], p[1], p[2]);
            if (s_.voll())
                return;
        }
        break;
    }
    case B('P', 'E'):
        pe();
        break;
    case B('E', 'A'):
    case B('E', 'R'):
    case B('R', 'A'):
    case B('R', 'R'): {
        // Each pair a rectangle from the pen, which stays: some plots give two corners to one
        // command, the first of them where the pen already is.
        std::vector<TP> ecken;
        while (ecken.size() < 64 && zahlen(v, 2) == 2)
            ecken.push_back(b == 'A' ? plotter(v[0], v[1]) : pos_ + benutzerschritt(v[0], v[1]));
        rest_ueberspringen();
        bool gezeichnet = false;
        for (const TP &ecke : ecken) {
            if (ecke.x == pos_.x && ecke.y == pos_.y)
                continue; // no rectangle, only a point
            rechteck(ecke, a == 'R');
            gezeichnet = true;
        }
        if (!gezeichnet && !ecken.empty())
            rechteck(ecken.front(), a == 'R');
        break;
    }
    case B('E', 'W'):
    case B('W', 'G'): {
        if (zahlen(v, 4) >= 3)
            keil(v[0], v[1], v[2], a == 'W');
        rest_ueberspringen();
        break;
    }
    case B('F', 'T'): {
        const int n = zahlen(v, 3);
        int art = n ? std::clamp(ganz(v[0]), -1, 100) : 1;
        if (art == 3 || art == 4) {
            double *h = schraffur_[art - 3];
            if (n >= 2)
                h[0] = std::max(v[1], 0.0);
            if (n >= 3)
                h[1] = std::fmod(v[2], 360.0);
        } else if (art == 10) {
            if (n >= 2)
                schattierung_ = std::clamp(v[1], 0.0, 100.0);
        } else {
            art = 1; // user patterns and the like fill solid
        }
        fuellart_ = art;
        rest_ueberspringen();
        break;
    }
    case B('P', 'M'): {
        const int n = zahlen(v, 1);
        const int art = n ? ganz(v[0]) : 0;
        if (art == 0) {
            pfad_abschliessen();
            pm_ = true;
            polygon_.clear();
            polygon_.push_back({{pos_}, false});
        } else if (pm_) {
            if (unten_ && !polygon_.empty())
                polygon_.back().zu = true;
            polygon_.push_back({{pos_}, false});
            if (art == 2)
                pm_ = false;
        }
        rest_ueberspringen();
        break;
    }
    case B('F', 'P'):
    case B('E', 'P'):
        if (!pm_) {
            std::vector<TRing> ringe;
            for (const TRing &r : polygon_)
                if (r.punkte.size() >= 2)
                    ringe.push_back(r);
            flaeche_ausgeben(ringe, a == 'F');
        }
        rest_ueberspringen();
        break;
    case B('S', 'I'): {
        const int n = zahlen(v, 2);
        si_absolut_ = true;
        si_[0] = n >= 2 ? v[0] : 0.187;
        si_[1] = n >= 2 ? v[1] : 0.269;
        rest_ueberspringen();
        break;
    }
    case B('S', 'R'): {
        const int n = zahlen(v, 2);
        si_absolut_ = false;
        si_[0] = n >= 2 ? v[0] : 0.75;
        si_[1] = n >= 2 ? v[1] : 1.5;
        rest_ueberspringen();
        break;
    }
    case B('D', 'I'):
    case B('D', 'R'): {
        const int n = zahlen(v, 2);
        di_relativ_ = b == 'R';
        di_[0] = n >= 2 ? v[0] : 1;
        di_[1] = n >= 2 ? v[1] : 0;
        rest_ueberspringen();
        break;
    }
    case B('L', 'O'): {
        const int n = zahlen(v, 1);
        lo_ = n ? ganz(v[0]) : 1;
        if (lo_ < 1 || lo_ > 19 || lo_ == 10)
            lo_ = 1;
        rest_ueberspringen();
        break;
    }
    case B('D', 'T'): {
        // The terminator follows at once; DT; and DT alone restore ETX.
        if (i_ < n_ && d_[i_] != ';') {
            terminator_ = d_[i_++];
            terminator_zeigen_ = true;
            if (i_ < n_ && d_[i_] == ',') {
                const int n = zahlen(v, 1);
                terminator_zeigen_ = !(n && v[0] == 1);
            }
        } else {
            terminator_ = etx;
            terminator_zeigen_ = true;
        }
        break;
    }
    case B('L', 'B'):
        beschriften(bis_terminator());
        break;
    case B('W', 'D'):
        bis_terminator();
        break;
    case B('B', 'L'):
        // The label is kept, and printed by PB as LB prints its own.
        labelpuffer_ = bis_terminator();
        break;
    case B('P', 'B'):
        beschriften(labelpuffer_);
        rest_ueberspringen();
        break;
    case B('C', 'P'): {
        // Cells and lines in the label direction; CP alone is a new line.
        const int n = zahlen(v, 2);
        if (n == 0) {
            beschriften("\n\r");
        } else if (n == 2) {
            double w, h;
            zeichengroesse(w, h);
            const double wi = richtung();
            pfad_abschliessen();
            pos_ = pos_ + TP{v[0] * 1.5 * w * std::cos(wi) - v[1] * 2 * h * std::sin(wi),
                             v[0] * 1.5 * w * std::sin(wi) + v[1] * 2 * h * std::cos(wi)};
        }
        rest_ueberspringen();
        break;
    }
    case B('D', 'V'): {
        const int n = zahlen(v, 2);
        senkrecht_ = n && v[0] != 0;
        rest_ueberspringen();
        break;
    }
    case B('C', 'S'):
    case B('C', 'A'): {
        const int n = zahlen(v, 1);
        const int satz = n ? std::clamp(ganz(v[0]), -1, 1000) : 0;
        if (b == 'S') {
            standardsatz_ = satz_ = satz;
        } else {
            ersatzsatz_ = satz;
        }
        rest_ueberspringen();
        break;
    }
    case B('S', 'A'):
    case B('S', 'S'):
        satz_ = b == 'A' ? ersatzsatz_ : standardsatz_;
        rest_ueberspringen();
        break;
    case B('S', 'M'):
        // Symbol mode: the character follows at once.
        if (i_ < n_ && d_[i_] != ';')
            ++i_;
        break;
    case B('C', 'O'):
    case B('B', 'P'):
    case B('M', 'G'):
        // Numbers and quoted texts; an old-style comment runs unquoted up to ';'.
        for (;;) {
            double w;
            trenner_ueberspringen();
            if (i_ < n_ && d_[i_] == '"') {
                ++i_;
                while (i_ < n_ && d_[i_] != '"')
                    ++i_;
                if (i_ < n_)
                    ++i_;
            } else if (!zahl(w)) {
                break;
            }
        }
        if (a == 'C' && i_ < n_ && d_[i_] != ';') {
            while (i_ < n_ && d_[i_] != ';' && d_[i_] != esc)
                ++i_;
        }
        break;
    default:
        rest_ueberspringen();
        break;
    }
}

// Moves and the label direction set the point a carriage return goes back to.
bool setzt_zeilenanfang(char a, char b) { return in_liste("PAPRPUPDAAARATRTPEEAERRARRBZBRDIDR", a, b); }

bool THpglLeser::lesen(TDxfZeichnung &z, QString &fehler)
{
    while (!ende()) {
        const char c = d_[i_];
        if (c == esc) {
            escape();
            continue;
        }
        const char gross = char(c & ~0x20);
        if (!pcl_ && gross >= 'A' && gross <= 'Z' && i_ + 1 < n_) {
            const char zweites = char(d_[i_ + 1] & ~0x20);
            if (zweites >= 'A' && zweites <= 'Z') {
                i_ += 2;
                befehl(gross, zweites);
                if (setzt_zeilenanfang(gross, zweites))
                    zeilenanfang_ = pos_;
                if (s_.voll())
                    break;
                continue;
            }
        }
        // Between commands stand only separators, NUL padding and stray terminators; DOS's end
        // mark ends the file. Any other byte is no plot: reading stops there.
        const uint8_t u = uint8_t(c);
        if (u == 0x1A && !pcl_)
            break;
        if (!pcl_ && !(u >= 0x20 && u < 0x7F) && !(u >= 0x08 && u <= 0x0D) && u != 0 && u != etx) {
            ungueltig_ = i_;
            break;
        }
        ++i_;
    }
    pfad_abschliessen();
    if (hat_papier_)
        s_.papier(mm({0, 0}), mm(rahmen()));
    for (const int nr : benutzt_) {
        const TStift &st = stift(nr);
        s_.ebene(QStringLiteral("Stift %1").arg(nr), st.farbe, int(std::lround(st.breite * 100)));
    }
    const QString stelle = ungueltig_ >= 0 ? QStringLiteral(" (ungültige Zeichen ab Byte %1)").arg(ungueltig_ + 1) : QString();
    if (!s_.uebergeben(z, fehler_,
                       befehle_ == 0 ? QStringLiteral("Die Datei enthält keine HP-GL-Befehle") + stelle + QLatin1Char('.')
                                     : QStringLiteral("Die HP-GL-Datei enthält nichts Zeichenbares") + stelle + QLatin1Char('.'),
                       fehler))
        return false;
    if (ungueltig_ >= 0)
        fehler = QStringLiteral("Die HP-GL-Datei enthält ab Byte %1 ungültige Zeichen; nur der Teil davor wurde gelesen.")
                     .arg(ungueltig_ + 1);
    return true;
}

} // namespace

bool hpgl_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    if (!cad_anfangen(daten, "HP-GL", z, fehler))
        return false;
    THpglLeser leser(daten);
    return leser.lesen(z, fehler);
}
