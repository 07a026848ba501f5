#include "exchange/cadbild.h"

#include "exchange/dwg2007.h"
#include "platform/canvas.h"
#include "platform/metafilecanvas.h"
#include "platform/rundung.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
// Pixels beyond this are clamped: far outside any frame, still within 32 bits.
constexpr double pixelgrenze = 1e9;
// A DXF text height is the capital height; fonts are sized by their em.
constexpr double messgroesse = 1000; // pixel size of the font texts are measured with
constexpr int splineschritte = 64;
constexpr double emf_rand = 0.005;

// Capital height and average character width of the text font, per em.
struct TSchriftmasse {
    double versal = 0.7;
    double zeichenbreite = 0.5;
};

const TSchriftmasse &schriftmasse()
{
    static const TSchriftmasse m = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(int(messgroesse));
        const QFontMetricsF fm(f);
        TSchriftmasse r;
        if (fm.capHeight() > 0)
            r.versal = fm.capHeight() / messgroesse;
        if (fm.averageCharWidth() > 0)
            r.zeichenbreite = fm.averageCharWidth() / messgroesse;
        return r;
    }();
    return m;
}

// Width of a line of text of capital height 1 (before the width factor).
double textbreite(const QString &zeile)
{
    static const QFont f = [] {
        QFont s(QStringLiteral("Arial"));
        s.setPixelSize(int(messgroesse));
        return s;
    }();
    return QFontMetricsF(f).horizontalAdvance(zeile) / messgroesse / schriftmasse().versal;
}

struct TTextsatz {
    std::vector<TDxfTextzeile> zeilen;
    double hoehe = 0;
    double winkel = 0; // degrees
    double breitenfaktor = 1;
};

TDxfPunkt plus(TDxfPunkt p, TDxfPunkt r, double a) { return {p.x + r.x * a, p.y + r.y * a}; }

// Where each line of a TEXT or MTEXT goes: laid out as the import lays it out, a TEXT then
// moved by its alignment.
TTextsatz text_setzen(const TDxfElement &e)
{
    const TDxfZusatz &x = e.zusatz();
    TTextsatz s;
    s.hoehe = x.hoehe;
    s.winkel = x.winkel;
    s.breitenfaktor = x.breitenfaktor > 0 ? x.breitenfaktor : 1;
    if (!(x.hoehe > 0) || x.text.isEmpty())
        return s;
    struct TBildmass : TTextmass {
        double faktor;
        explicit TBildmass(double f) : faktor(f) {}
        double breite(const QString &stueck) const override { return textbreite(stueck) * faktor; }
    };
    s.zeilen = dxf_textzeilen(e, TBildmass(x.hoehe * s.breitenfaktor));
    if (x.mtext || s.zeilen.empty())
        return s;
    const double h = x.hoehe;
    if (x.hausrichtung == 3 || x.hausrichtung == 5) {
        // Between the two points: "aligned" scales the height with the width, "fit" the width.
        const double dx = x.ausrichtpunkt.x - e.mitte.x, dy = x.ausrichtpunkt.y - e.mitte.y;
        const double abstand = std::hypot(dx, dy);
        const double natur = s.zeilen.front().breite;
        if (abstand > 0 && natur > 0) {
            s.winkel = std::atan2(dy, dx) * 180 / pi;
            if (x.hausrichtung == 3)
                s.hoehe = h * abstand / natur;
            else
                s.breitenfaktor *= abstand / natur;
        }
        // Each line as wide as the first, the further ones below it.
        const double w = s.winkel * pi / 180;
        const TDxfPunkt runter{std::sin(w), -std::cos(w)};
        for (size_t i = 0; i < s.zeilen.size(); ++i) {
            s.zeilen[i].anfang = plus(e.mitte, runter, 5.0 / 3.0 * s.hoehe * double(i));
            s.zeilen[i].breite = abstand;
        }
        return s;
    }
    const double w = s.winkel * pi / 180;
    const TDxfPunkt richtung{std::cos(w), std::sin(w)}, hoch{-std::sin(w), std::cos(w)};
    const TDxfPunkt bezug = (x.hausrichtung != 0 || x.vausrichtung != 0) ? x.ausrichtpunkt : e.mitte;
    double dy = 0;
    if (x.hausrichtung == 4 || x.vausrichtung == 2)
        dy = -h / 2;
    else if (x.vausrichtung == 3)
        dy = -h;
    else if (x.vausrichtung == 1)
        dy = h * 0.3; // the descent below the baseline
    for (TDxfTextzeile &z : s.zeilen) {
        double dx = 0;
        if (x.hausrichtung == 1 || x.hausrichtung == 4)
            dx = -z.breite / 2;
        else if (x.hausrichtung == 2)
            dx = -z.breite;
        // The line's place under the first, moved to the alignment point.
        const TDxfPunkt unter{z.anfang.x - e.mitte.x, z.anfang.y - e.mitte.y};
        z.anfang = plus(plus(plus(bezug, richtung, dx), hoch, dy), unter, 1);
    }
    return s;
}

// The box of the arc P(t) = m + u cos t + v sin t for t from t0 to t1 (t0 <= t1).
template <class F>
void bogengrenzen(TDxfPunkt m, TDxfPunkt u, TDxfPunkt v, double t0, double t1, F dazu)
{
    auto punkt = [&](double t) { dazu({m.x + u.x * std::cos(t) + v.x * std::sin(t), m.y + u.y * std::cos(t) + v.y * std::sin(t)}); };
    punkt(t0);
    punkt(t1);
    // Where x or y is extreme: tan t = v / u, every half turn.
    for (const double basis : {std::atan2(v.x, u.x), std::atan2(v.y, u.y)}) {
        const double t = basis + std::ceil((t0 - basis) / pi) * pi;
        for (int k = 0; k < 3; ++k)
            if (t + k * pi <= t1)
                punkt(t + k * pi);
    }
}

// Hands each entity on as primitives in model coordinates: to a canvas (mapped into pixels),
// or to a box that takes their extents.
class TBildzeichner : public TDxfBesucher {
public:
    TBildzeichner(const TDxfZeichnung &z, TCanvas *canvas) : z_(z), c_(canvas) {}

    // Model onto pixels: x to ox + (x - minx) s, y to oy + (maxy - y) s.
    void abbildung(TDxfPunkt minimum, TDxfPunkt maximum, double ox, double oy, double s)
    {
        min_ = minimum;
        max_ = maximum;
        ox_ = ox;
        oy_ = oy;
        s_ = s;
    }

    bool hatgrenzen() const { return gmax_.x >= gmin_.x && gmax_.y >= gmin_.y; }
    TDxfPunkt gmin_{1e300, 1e300}, gmax_{-1e300, -1e300};
    std::map<QString, int64_t> andere;     // by the kind the file names
    std::array<int64_t, 4> ausgelassen_{}; // by TDxfAuslassung

    void ausgelassen(TDxfAuslassung grund) override { ++ausgelassen_[size_t(grund)]; }

    void element(const TDxfElement &e) override
    {
        if (const TDxfEbene *ebene = dxf_ebene(z_, e.attribute.ebene); ebene && (ebene->farbe < 0 || (ebene->flags & 1)))
            return;
        if (c_)
            stift_setzen(e);
        switch (e.art) {
        case TDxfArt::punkt:
            if (!e.punkte.empty())
                punkt(e.punkte[0]);
            break;
        case TDxfArt::linie:
            if (e.punkte.size() >= 2)
                linienzug({e.punkte[0], e.punkte[1]});
            break;
        case TDxfArt::kreis:
            kreis(e.mitte, e.radius);
            break;
        case TDxfArt::bogen:
            bogen(e);
            break;
        case TDxfArt::ellipse:
            ellipse(e);
            break;
        case TDxfArt::polylinie:
            polylinie(e);
            break;
        case TDxfArt::spline:
            linienzug(dxf_splinepunkte(e, splineschritte));
            break;
        case TDxfArt::flaeche:
            flaeche(e);
            break;
        case TDxfArt::schraffur:
            if (e.zusatz().voll)
                schraffur(e);
            break;
        case TDxfArt::text:
            text(e);
            break;
        case TDxfArt::anderes:
            ++andere[e.zusatz().text.toUpper()];
            break;
        case TDxfArt::einfuegung:
            break;
        }
    }

private:
    void dazu(TDxfPunkt p)
    {
        gmin_.x = std::min(gmin_.x, p.x);
        gmin_.y = std::min(gmin_.y, p.y);
        gmax_.x = std::max(gmax_.x, p.x);
        gmax_.y = std::max(gmax_.y, p.y);
    }

    double px(double x) const { return std::clamp(ox_ + (x - min_.x) * s_, -pixelgrenze, pixelgrenze); }
    double py(double y) const { return std::clamp(oy_ + (max_.y - y) * s_, -pixelgrenze, pixelgrenze); }
    TPoint pixel(TDxfPunkt p) const { return {int32_t(Round(px(p.x))), int32_t(Round(py(p.y)))}; }

    void stift_setzen(const TDxfElement &e)
    {
        const TColor farbe = dxf_elementfarbe(z_, e);
        int staerke = e.attribute.linienstaerke;
        if (staerke == -1)
            if (const TDxfEbene *ebene = dxf_ebene(z_, e.attribute.ebene))
                staerke = ebene->linienstaerke;
        // Weights in 0.01 mm; by block outside any block and the default draw thin.
        const double breite = staerke > 0 ? staerke / 100.0 * s_ : 0;
        c_->Pen.Color = farbe;
        c_->Pen.Style = psSolid;
        c_->Pen.Mode = pmCopy;
        c_->Pen.Width = int32_t(std::clamp<double>(Round(breite), 1, 1e6));
        c_->Brush.Color = farbe;
        c_->Brush.Style = bsClear;
        c_->Font.Color = farbe;
    }

    void linienzug(const std::vector<TDxfPunkt> &punkte)
    {
        if (punkte.size() < 2)
            return;
        if (!c_) {
            for (const TDxfPunkt &p : punkte)
                dazu(p);
            return;
        }
        pixel_.clear();
        for (const TDxfPunkt &p : punkte) {
            const TPoint q = pixel(p);
            if (pixel_.empty() || !(pixel_.back() == q))
                pixel_.push_back(q);
        }
        if (pixel_.size() == 1)
            pixel_.push_back(pixel_[0]);
        // One record per line in a metafile, even for a single segment.
        c_->Polyline(pixel_);
    }

    void punkt(TDxfPunkt p)
    {
        if (!c_) {
            dazu(p);
            return;
        }
        // The shape of the point display mode, a fortieth of the picture's height high.
        const int d = z_.punktdarstellung;
        const double m = (max_.y - min_.y) * 0.0025;
        auto strich = [this](double x1, double y1, double x2, double y2) { linienzug({{x1, y1}, {x2, y2}}); };
        if ((d & 3) == 3) {
            strich(p.x - m, p.y - m, p.x + m, p.y + m);
            strich(p.x - m, p.y + m, p.x + m, p.y - m);
        } else if (d & 2) {
            strich(p.x, p.y - m, p.x, p.y + m);
            strich(p.x - m, p.y, p.x + m, p.y);
        } else if (d & 4) {
            strich(p.x, p.y, p.x, p.y + m);
        } else if ((d & 1) == 0) {
            const TPoint q = pixel(p);
            c_->SetPixels(q.x, q.y, c_->Pen.Color);
        }
        const double r = 2 * m / 3;
        if (d & 32)
            kreis(p, r);
        if (d & 64)
            linienzug({{p.x - r, p.y + r}, {p.x + r, p.y + r}, {p.x + r, p.y - r}, {p.x - r, p.y - r}, {p.x - r, p.y + r}});
    }

    void kreis(TDxfPunkt m, double r)
    {
        if (!(r > 0))
            return;
        if (!c_) {
            dazu({m.x - r, m.y - r});
            dazu({m.x + r, m.y + r});
            return;
        }
        c_->Brush.Style = bsClear;
        const double x = px(m.x), y = py(m.y), rp = r * s_;
        c_->Ellipse(int32_t(Round(x - rp)), int32_t(Round(y - rp)), int32_t(Round(x + rp)) + 1, int32_t(Round(y + rp)) + 1);
    }

    // Counter-clockwise from start to start + spanne (radians, spanne > 0).
    void kreisbogen(TDxfPunkt m, double r, double start, double spanne)
    {
        if (!(r > 0) || !(spanne > 0))
            return;
        if (spanne >= 2 * pi) {
            kreis(m, r);
            return;
        }
        if (!c_) {
            bogengrenzen(m, {r, 0}, {0, r}, start, start + spanne, [this](TDxfPunkt p) { dazu(p); });
            return;
        }
        const double x = px(m.x), y = py(m.y), rp = r * s_;
        // The rays through far points, so that short arcs keep their two directions apart.
        const double strahl = std::max(rp, 1e6);
        auto rand = [&](double t, double laenge) {
            return TPoint{int32_t(Round(x + laenge * std::cos(t))), int32_t(Round(y - laenge * std::sin(t)))};
        };
        const TPoint a = rand(start, strahl), b = rand(start + spanne, strahl);
        if (a == b) {
            // Too short for two rays: a full ellipse would come of it.
            linienzug({{m.x + r * std::cos(start), m.y + r * std::sin(start)},
                       {m.x + r * std::cos(start + spanne), m.y + r * std::sin(start + spanne)}});
            return;
        }
        c_->Arc(int32_t(Round(x - rp)), int32_t(Round(y - rp)), int32_t(Round(x + rp)) + 1, int32_t(Round(y + rp)) + 1,
                a.x, a.y, b.x, b.y);
    }

    void bogen(const TDxfElement &e)
    {
        double spanne = std::fmod(e.ende - e.start, 360.0);
        if (spanne <= 0)
            spanne += 360;
        kreisbogen(e.mitte, e.radius, e.start * pi / 180, spanne * pi / 180);
    }

    void ellipse(const TDxfElement &e)
    {
        const TDxfPunkt u = e.achse, v{-u.y * e.verhaeltnis, u.x * e.verhaeltnis};
        // A span of a full turn or more is the whole ellipse.
        const double t0 = e.start;
        double spanne = e.ende - e.start;
        if (spanne < 2 * pi) {
            spanne = std::fmod(spanne, 2 * pi);
            if (spanne <= 0)
                spanne += 2 * pi;
        }
        const double t1 = t0 + std::min(spanne, 2 * pi);
        if (!c_) {
            bogengrenzen(e.mitte, u, v, t0, t1, [this](TDxfPunkt p) { dazu(p); });
            return;
        }
        // Chords within a quarter pixel.
        const double r = std::hypot(u.x, u.y) * s_;
        int schritte = 8;
        if (r > 0.25)
            schritte = int(std::clamp(std::ceil((t1 - t0) / (2 * std::acos(1 - 0.25 / r))), 8.0, 4096.0));
        std::vector<TDxfPunkt> punkte;
        punkte.reserve(size_t(schritte) + 1);
        for (int k = 0; k <= schritte; ++k) {
            const double t = t0 + (t1 - t0) * k / schritte;
            punkte.push_back({e.mitte.x + u.x * std::cos(t) + v.x * std::sin(t), e.mitte.y + u.y * std::cos(t) + v.y * std::sin(t)});
        }
        linienzug(punkte);
    }

    void polylinie(const TDxfElement &e)
    {
        if (c_) {
            linienzug(dxf_polylinienpunkte(e, 0.25 / s_));
            return;
        }
        // Extents: the vertices and each bulge's arc.
        const size_t n = e.punkte.size();
        for (const TDxfPunkt &p : e.punkte)
            dazu(p);
        const size_t segmente = n < 2 ? 0 : (e.geschlossen ? n : n - 1);
        for (size_t i = 0; i < segmente; ++i) {
            const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
            if (w == 0)
                continue;
            TDxfPunkt m;
            double r, start, spanne;
            dxf_woelbung_bogen(e.punkte[i], e.punkte[(i + 1) % n], w, m, r, start, spanne);
            if (r > 0)
                bogengrenzen(m, {r, 0}, {0, r}, std::min(start, start + spanne), std::max(start, start + spanne),
                             [this](TDxfPunkt p) { dazu(p); });
        }
    }

    void fuellen(const std::vector<TDxfPunkt> &punkte, const std::vector<int> &anzahlen)
    {
        if (!c_) {
            for (const TDxfPunkt &p : punkte)
                dazu(p);
            return;
        }
        pixel_.clear();
        for (const TDxfPunkt &p : punkte)
            pixel_.push_back(pixel(p));
        c_->Brush.Style = bsSolid;
        // The outline one pixel wide, so that thin fills still show.
        const int32_t breite = c_->Pen.Width;
        c_->Pen.Width = 1;
        c_->PolyPolygon(pixel_, anzahlen);
        c_->Pen.Width = breite;
        c_->Brush.Style = bsClear;
    }

    // A solid filled, a 3D face its visible edges, as the import makes them.
    void flaeche(const TDxfElement &e)
    {
        const TDxfFlaechenbild bild = dxf_flaechenbild({e.punkte.begin(), e.punkte.end()}, !e.nurkante, e.verdeckt);
        for (const std::vector<TDxfPunkt> &zug : bild.zuege) {
            if (bild.gefuellt)
                fuellen(zug, {int(zug.size())});
            else
                linienzug(zug);
        }
    }

    void schraffur(const TDxfElement &e)
    {
        // Loops within the points, each a polygon; loops without an area are left out.
        std::vector<TDxfPunkt> punkte;
        std::vector<int> anzahlen;
        size_t anfang = 0;
        for (const int k : e.zusatz().schleifen) {
            if (k < 0 || anfang + size_t(k) > e.punkte.size())
                break;
            if (k >= 3) {
                punkte.insert(punkte.end(), e.punkte.begin() + qsizetype(anfang), e.punkte.begin() + qsizetype(anfang) + k);
                anzahlen.push_back(k);
            }
            anfang += size_t(k);
        }
        if (!anzahlen.empty())
            fuellen(punkte, anzahlen);
    }

    void text(const TDxfElement &e)
    {
        const TTextsatz s = text_setzen(e);
        if (s.zeilen.empty() || !(s.hoehe > 0))
            return;
        const double w = s.winkel * pi / 180;
        const TDxfPunkt richtung{std::cos(w), std::sin(w)}, hoch{-std::sin(w), std::cos(w)};
        if (!c_) {
            // The box of each line from a descent below the baseline to the capital height.
            for (const TDxfTextzeile &z : s.zeilen)
                for (const double a : {0.0, z.breite})
                    for (const double b : {-0.3 * s.hoehe, s.hoehe})
                        dazu(plus(plus(z.anfang, richtung, a), hoch, b));
            return;
        }
        const TSchriftmasse &masse = schriftmasse();
        const double em = s.hoehe / masse.versal * s_;
        if (em < 0.5 || em > pixelgrenze)
            return;
        c_->Font.Name = QStringLiteral("Arial");
        c_->Font.Height = -int32_t(Round(em));
        c_->Font.Width = s.breitenfaktor == 1 ? 0 : int32_t(std::max<int64_t>(1, Round(em * masse.zeichenbreite * s.breitenfaktor)));
        c_->Font.Orientation = int32_t(Round(std::fmod(s.winkel, 360.0) * 10));
        c_->Font.Weight = FW_NORMAL;
        c_->Font.Italic = c_->Font.Underline = c_->Font.StrikeOut = false;
        c_->Brush.Style = bsClear;
        const uint32_t alt = c_->SetTextAlign(TA_LEFT | TA_BASELINE);
        for (const TDxfTextzeile &z : s.zeilen) {
            const TPoint q = pixel(z.anfang);
            c_->TextOut(q.x, q.y, z.text);
        }
        c_->SetTextAlign(alt);
    }

    const TDxfZeichnung &z_;
    TCanvas *c_;
    TDxfPunkt min_, max_;
    double ox_ = 0, oy_ = 0, s_ = 1;
    std::vector<TPoint> pixel_;
};

} // namespace

void cadbild_rendergroesse(double w, double h, int32_t seite, int32_t &breite, int32_t &hoehe)
{
    breite = hoehe = 0;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    double b = seite, g = seite;
    if (h < w)
        g = h * seite / w;
    else
        b = w * seite / h;
    const int64_t rb = Round(b), rh = Round(g);
    if (rb < 1 || rh < 1)
        return;
    breite = int32_t(rb);
    hoehe = int32_t(rh);
}

double cadbild_schrumpffaktor(double breite, double hoehe, double blattbreite, double blatthoehe)
{
    const double fw = breite / 3 > blattbreite ? breite / 3 / blattbreite : 1;
    const double fh = hoehe / 3 > blatthoehe ? hoehe / 3 / blatthoehe : 1;
    return std::max(fw, fh);
}

bool TCadbild::laden(const QString &datei, QString &fehler) { return laden(datei, cad_format(datei), fehler); }

bool TCadbild::laden(const QString &datei, TCadformat format, QString &fehler)
{
    geladen_ = false;
    TDxfZeichnung z;
    if (!cad_laden(datei, format, z, fehler))
        return false;
    const bool altesdwg = format == TCadformat::dwg && dwg_vor_r13(z.version);
    const bool gut = uebernehmen(std::move(z), fehler);
    altesdwg_ = altesdwg;
    return gut;
}

bool TCadbild::uebernehmen(TDxfZeichnung z, QString &fehler)
{
    geladen_ = false;
    altesdwg_ = false;
    z_ = std::move(z);
    TBildzeichner messer(z_, nullptr);
    const bool gut = dxf_aufloesen(z_, messer, fehler);
    arten_ = std::move(messer.andere);
    ausgelassen_ = messer.ausgelassen_;
    if (!gut)
        return false;
    if (!messer.hatgrenzen()) {
        fehler = QStringLiteral("Die Zeichnung enthält nichts, was als Bild gezeigt werden kann.");
        return false;
    }
    minimum_ = messer.gmin_;
    maximum_ = messer.gmax_;
    geladen_ = true;
    return true;
}

void TCadbild::zeichnen(TCanvas &c, double links, double oben, double breite, double hoehe) const
{
    const double w = Breite(), h = Hoehe();
    if (!geladen_ || !(breite > 0) || !(hoehe > 0))
        return;
    // A side without extent (a lone horizontal line) takes the scale of the other.
    const double s = std::min(w > 0 ? breite / w : 1e300, h > 0 ? hoehe / h : 1e300);
    if (!std::isfinite(s) || s >= 1e300)
        return;
    TBildzeichner zeichner(z_, &c);
    zeichner.abbildung(minimum_, maximum_, links, oben, s);
    const TPen stift = c.Pen;
    const TBrush pinsel = c.Brush;
    const TFont schrift = c.Font;
    QString fehler;
    dxf_aufloesen(z_, zeichner, fehler); // the expansion was checked when the drawing was taken
    c.Pen = stift;
    c.Brush = pinsel;
    c.Font = schrift;
}

QString TCadbild::auslassungen() const
{
    std::map<QString, int64_t> alle = arten_;
    for (const auto &[art, n] : z_.auslassungen)
        alle[art] += n;
    return importauslassungen(alle, ausgelassen_, altesdwg_);
}

QByteArray TCadbild::emf(int32_t breite, int32_t hoehe) const
{
    if (!geladen_ || breite < 1 || hoehe < 1 || breite > metafile_hoechstrahmen || hoehe > metafile_hoechstrahmen)
        return {};
    TMetafileCanvas c(TMetafileart::emf, breite, hoehe);
    // A rim of half a percent: the player clips to the frame, and a line on the extents would
    // round onto the pixel just beyond it.
    const double rx = breite * emf_rand, ry = hoehe * emf_rand;
    zeichnen(c, rx, ry, breite - 1 - 2 * rx, hoehe - 1 - 2 * ry);
    return c.Daten();
}
