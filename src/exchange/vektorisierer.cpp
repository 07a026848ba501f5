#include "exchange/vektorisierer.h"

#include "exchange/bitmapstatus.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildspeicher.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/rundung.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

std::vector<TVektordaten> vektorliste;
int32_t vektoranzahl = 0;
int32_t vektorkapazitaet = 0;
int32_t vektorenentfernt = 0;

namespace {

// Pixels of a 24-bit picture through its scan lines; colours as TColor (red in the low byte).
class TPixel {
public:
    explicit TPixel(const QImage &bild)
        : bits_(const_cast<uchar *>(bild.constBits())), zeile_(bild.bytesPerLine()), w(bild.width()),
          h(bild.height())
    {
    }
    TColor farbe(int x, int y) const
    {
        const uchar *p = stelle(x, y);
        return TColor(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
    }
    bool ist_weiss(int x, int y) const
    {
        const uchar *p = stelle(x, y);
        return (p[0] & p[1] & p[2]) == 255;
    }
    void setzen(int x, int y, TColor f)
    {
        uchar *p = stelle(x, y);
        p[0] = uchar(f);
        p[1] = uchar(f >> 8);
        p[2] = uchar(f >> 16);
    }
    void weiss_setzen(int x, int y) { std::memset(stelle(x, y), 255, 3); }

private:
    uchar *stelle(int x, int y) const { return bits_ + qsizetype(y) * zeile_ + 3 * qsizetype(x); }
    uchar *bits_;
    qsizetype zeile_;

public:
    const int w, h;
};

// Pixel colours are plain RGB values: no system colour to resolve on the hot paths.
inline bool aehnlich(TColor a, TColor b)
{
    return std::abs(int(a & 0xFF) - int(b & 0xFF)) < 24 &&
           std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) < 24 &&
           std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)) < 24;
}

inline int abstand(TColor a, TColor b)
{
    return std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
           std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
}

// A 24-bit picture that owns its pixels (a deep copy, so painting it leaves the source alone).
QImage arbeitskopie(const QImage &bild)
{
    QImage kopie = bild.format() == QImage::Format_RGB888 ? bild.copy() : bild.convertToFormat(QImage::Format_RGB888);
    if (kopie.isNull())
        throw std::bad_alloc();
    return kopie;
}

int prozent(int64_t y, int64_t h, double faktor, double basis)
{
    return int(Round(double(y) / double(h) * faktor + basis));
}

// ---------------------------------------------------------------------------------------------
// Line tracer

// The end of the longest straight run from (x, y) in the colour lauffarbe, in the working copy
// or the unchanged one.
void laengsterlauf(const TPixel &arbeit, const TPixel &vorlage, int x, int y, TColor lauffarbe,
                   int &x2, int &y2)
{
    const auto passt = [&](int px, int py) {
        return arbeit.farbe(px, py) == lauffarbe || vorlage.farbe(px, py) == lauffarbe;
    };
    const int w = arbeit.w, h = arbeit.h;
    int beste = 1;
    x2 = x;
    y2 = y;
    int n = 1;
    while (x + n < w && passt(x + n, y))
        ++n;
    if (n > beste) {
        beste = n;
        x2 = x + n - 1;
        y2 = y;
    }
    n = 1;
    while (y + n < h && passt(x, y + n))
        ++n;
    if (n > beste) {
        beste = n;
        x2 = x;
        y2 = y + n - 1;
    }
    n = 1;
    while (x + n < w && y + n < h && passt(x + n, y + n))
        ++n;
    if (n > beste) {
        beste = n;
        x2 = x + n - 1;
        y2 = y + n - 1;
    }
    if (x >= 2) {
        // A matching pixel in column 1 counts but ends the run before it.
        n = 1;
        int ende = 0;
        while (y + n < h && passt(x - n, y + n)) {
            if (x - n == 1) {
                ++n;
                break;
            }
            ende = n;
            ++n;
        }
        if (n > beste) {
            x2 = x - ende;
            y2 = y + ende;
        }
    }
}

// Paints the run white in the working copy; its direction kind.
uint8_t lauf_loeschen(TPixel &arbeit, int x, int y, int x2, int y2)
{
    arbeit.weiss_setzen(x, y);
    if (y2 == y) {
        for (int k = x + 1; k <= x2; ++k)
            arbeit.weiss_setzen(k, y);
        return 1;
    }
    if (x2 == x) {
        for (int k = y + 1; k <= y2; ++k)
            arbeit.weiss_setzen(x, k);
        return 2;
    }
    if (x2 > x) {
        for (int k = 1; k <= y2 - y; ++k)
            arbeit.weiss_setzen(x + k, y + k);
        return 3;
    }
    for (int k = 1; k <= y2 - y; ++k)
        arbeit.weiss_setzen(x - k, y + k);
    return 4;
}

// ---------------------------------------------------------------------------------------------
// Area tracer

// Phase A: a pixel that differs from all its neighbours takes the nearest neighbour colour
// (above, left, right, below; a later one only when strictly nearer). Neighbours outside the
// picture take no part.
void entflecken_zeile(TPixel &p, int y)
{
    const bool unten = y + 1 < p.h;
    for (int x = 2; x < p.w; ++x) {
        const TColor c = p.farbe(x, y);
        const TColor o = p.farbe(x, y - 1);
        const TColor l = p.farbe(x - 1, y);
        if (c == o || c == l)
            continue;
        const bool rechts = x + 1 < p.w;
        const TColor r = rechts ? p.farbe(x + 1, y) : c;
        const TColor u = unten ? p.farbe(x, y + 1) : c;
        if ((rechts && c == r) || (unten && c == u))
            continue;
        TColor beste = o;
        int d = abstand(c, o);
        if (abstand(c, l) < d) {
            beste = l;
            d = abstand(c, l);
        }
        if (rechts && abstand(c, r) < d) {
            beste = r;
            d = abstand(c, r);
        }
        if (unten && abstand(c, u) < d)
            beste = u;
        p.setzen(x, y, beste);
    }
}

// Whether a thin line of the run's colour crosses the run at (x, y): vertically or along one
// of the diagonals. Neighbours outside the picture are never similar.
bool kreuzung(const TPixel &p, int x, int y, TColor lauffarbe)
{
    const auto a = [&](int px, int py) { return px < p.w && py < p.h && aehnlich(p.farbe(px, py), lauffarbe); };
    const bool ol = a(x - 1, y - 1), o = a(x, y - 1), or_ = a(x + 1, y - 1);
    const bool ul = a(x - 1, y + 1), u = a(x, y + 1), ur = a(x + 1, y + 1);
    return (o && u && !ol && !or_ && !ul && !ur) || (or_ && ul && !ol && !o && !u && !ur) ||
           (ol && ur && !o && !or_ && !ul && !u);
}

void zeilenlauf(TPixel &p, int x, int y, TColor lauffarbe)
{
    int i = x;
    while (i + 1 < p.w && aehnlich(p.farbe(i + 1, y), lauffarbe))
        ++i;
    // One pixel is left for the vertical runs.
    if (i == x)
        return;
    vektor_anlegen(uint16_t(x), uint16_t(y), uint16_t(i), uint16_t(y), 0, 1, lauffarbe);
    p.weiss_setzen(x, y);
    for (int k = x + 1; k <= i; ++k)
        if (!kreuzung(p, k, y, lauffarbe))
            p.weiss_setzen(k, y);
}

void spaltenlauf(TPixel &p, int x, int y, TColor lauffarbe)
{
    int i = y;
    while (i + 1 < p.h && aehnlich(p.farbe(x, i + 1), lauffarbe))
        ++i;
    vektor_anlegen(uint16_t(x), uint16_t(y), uint16_t(x), uint16_t(i), 0, 2, lauffarbe);
    for (int k = y; k <= i; ++k)
        p.weiss_setzen(x, k);
}

// ---------------------------------------------------------------------------------------------
// Joining passes

// The later vectors of a pass by colour and the position the pass's condition reads: exact
// keys in an open-addressed table, each holding a doubly linked list of vector numbers.
class TLaufindex {
public:
    // For up to schluessel distinct keys and vectors numbered below n.
    void vorbereiten(size_t schluessel, size_t n)
    {
        size_t groesse = 16;
        while (groesse < 2 * schluessel + 16)
            groesse *= 2;
        bits_ = 0;
        while ((size_t(1) << bits_) < groesse)
            ++bits_;
        plaetze_.assign(groesse, Platz{});
        naechster_.assign(n, 0);
        vorheriger_.assign(n, 0);
        platz_.assign(n, 0);
    }
    void einfuegen(int32_t k, uint64_t schluessel)
    {
        const uint32_t s = finden(schluessel, true);
        Platz &pl = plaetze_[s];
        platz_[size_t(k)] = s;
        vorheriger_[size_t(k)] = 0;
        naechster_[size_t(k)] = pl.kopf;
        if (pl.kopf > 0)
            vorheriger_[size_t(pl.kopf)] = k;
        pl.kopf = k;
    }
    void entfernen(int32_t k)
    {
        const int32_t v = vorheriger_[size_t(k)], n = naechster_[size_t(k)];
        if (v > 0)
            naechster_[size_t(v)] = n;
        else
            plaetze_[platz_[size_t(k)]].kopf = n;
        if (n > 0)
            vorheriger_[size_t(n)] = v;
    }
    template <class F>
    void besuchen(uint64_t schluessel, F &&f)
    {
        const uint32_t s = finden(schluessel, false);
        if (s == kein)
            return;
        for (int32_t k = plaetze_[s].kopf; k > 0; k = naechster_[size_t(k)])
            f(k);
    }

private:
    static constexpr uint32_t kein = 0xFFFFFFFFu;
    struct Platz {
        uint64_t schluessel = 0;
        int32_t kopf = -1; // -1 free slot, 0 an empty list
    };
    uint32_t finden(uint64_t schluessel, bool anlegen)
    {
        const size_t maske = plaetze_.size() - 1;
        size_t s = size_t((schluessel * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
        while (true) {
            Platz &pl = plaetze_[s];
            if (pl.kopf < 0) {
                if (!anlegen)
                    return kein;
                pl.schluessel = schluessel;
                pl.kopf = 0;
                return uint32_t(s);
            }
            if (pl.schluessel == schluessel)
                return uint32_t(s);
            s = (s + 1) & maske;
        }
    }
    std::vector<Platz> plaetze_;
    std::vector<int32_t> naechster_, vorheriger_;
    std::vector<uint32_t> platz_;
    int bits_ = 4;
};

inline uint64_t laufschluessel(int32_t farbe, uint32_t x, uint32_t y)
{
    return uint64_t(uint32_t(farbe)) | uint64_t(x) << 32 | uint64_t(y) << 48;
}

// The count line of the progress window.
void anzahl_zeigen()
{
    TBitmapstatus &status = bitmapstatus();
    status.Label2->setText(QString::number(vektoranzahl - vektorenentfernt));
    QCoreApplication::processEvents();
}

// One pass. Every live later vector k (i < k < vektoranzahl) of the kind, of i's colour, with a
// length differing by less than 3 and in the pass's position takes over i's start (pass 2: its
// end); i is merged then. The later vectors are found through the index rather than by
// comparing each with each.
template <int Lauf>
void optimierungslauf()
{
    static_assert(Lauf >= 1 && Lauf <= 8);
    constexpr uint8_t arten[9] = {0, 1, 1, 2, 2, 3, 3, 4, 3};
    constexpr int basen[9] = {0, 0, 12, 25, 37, 50, 62, 75, 87};
    // The position offsets of k from i's end (pass 2: of k's end from i's start).
    constexpr int dxe[9][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {0, 1}, {0, 1}, {0, -1}, {0, -1}};
    constexpr int dye[9][2] = {{0, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, -1}, {0, 1}, {0, -1}};
    constexpr uint8_t art = arten[Lauf];
    constexpr bool amende = Lauf == 2;

    if (Lauf == 1)
        abbruchangefordert = 0;
    TBitmapstatus &status = bitmapstatus();
    const int32_t n = vektoranzahl;
    TVektordaten *v = vektorliste.data();
    const auto schluessel_von = [&](int32_t k) {
        return amende ? laufschluessel(v[k].farbe, v[k].x2, v[k].y2) : laufschluessel(v[k].farbe, v[k].x1, v[k].y1);
    };

    size_t anzahl = 0;
    for (int32_t k = 1; k < n; ++k)
        if (v[k].richtung == art && v[k].entfernt == 0)
            ++anzahl;
    TLaufindex index;
    // Every merging i adds at most one key.
    index.vorbereiten(2 * anzahl, size_t(std::max(n, 1)));
    for (int32_t k = 1; k < n; ++k)
        if (v[k].richtung == art && v[k].entfernt == 0)
            index.einfuegen(k, schluessel_von(k));

    std::vector<int32_t> treffer;
    int zaehler = 0;
    for (int32_t i = 1; i < n; ++i) {
        status.fortschritt(int(Round(double(i) / n * 100 / 8)) + basen[Lauf]);
        if (v[i].richtung == art && v[i].entfernt == 0) {
            index.entfernen(i);
            treffer.clear();
            const uint32_t bx = amende ? v[i].x1 : v[i].x2;
            const uint32_t by = amende ? v[i].y1 : v[i].y2;
            const int laenge = v[i].laenge;
            for (int a = 0; a < 2; ++a) {
                if (a == 1 && dxe[Lauf][1] == dxe[Lauf][0])
                    break;
                for (int b = 0; b < 2; ++b) {
                    if (b == 1 && dye[Lauf][1] == dye[Lauf][0])
                        break;
                    const int64_t kx = int64_t(bx) + dxe[Lauf][a], ky = int64_t(by) + dye[Lauf][b];
                    // Compared as unsigned 16-bit positions: nothing lies left of or above 0.
                    if (kx < 0 || ky < 0 || kx > 65535 || ky > 65535)
                        continue;
                    index.besuchen(laufschluessel(v[i].farbe, uint32_t(kx), uint32_t(ky)), [&](int32_t k) {
                        if (std::abs(int(v[k].laenge) - laenge) < 3)
                            treffer.push_back(k);
                    });
                }
            }
            if (!treffer.empty()) {
                std::sort(treffer.begin(), treffer.end());
                for (int32_t k : treffer) {
                    index.entfernen(k);
                    if (amende) {
                        v[k].x2 = v[i].x2;
                        v[k].y2 = v[i].y2;
                    } else {
                        v[k].x1 = v[i].x1;
                        v[k].y1 = v[i].y1;
                    }
                    index.einfuegen(k, schluessel_von(k));
                    v[i].entfernt = 1;
                    ++vektorenentfernt;
                }
            }
            if (!treffer.empty() && zaehler >= 26) {
                anzahl_zeigen();
                zaehler = 0;
            } else {
                ++zaehler;
            }
        }
        if (abbruchangefordert == 1)
            break;
    }
}

// The state timers stay stopped while the passes run, also when one fails.
struct TTimerpause {
    TTimerpause() { fensterdienste().zustandstimer_anhalten(true); }
    ~TTimerpause() { fensterdienste().zustandstimer_anhalten(false); }
};

void melden(const QString &text) { MessageDlg(text, mtError, mbOK, 0); }

// After a failure: the list's memory given back without asking for any.
void vektorliste_freigeben()
{
    std::vector<TVektordaten>().swap(vektorliste);
    vektoranzahl = 0;
    vektorkapazitaet = 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Vector list

void vektorliste_leeren()
{
    // The memory of a large run is given back.
    vektorliste_freigeben();
    vektorliste_erweitern();
}

void vektorliste_erweitern()
{
    vektorkapazitaet += 1000;
    // resize grows the storage geometrically, so appending stays linear.
    vektorliste.resize(size_t(vektorkapazitaet) + 1);
}

void vektor_anlegen(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t laenge,
                    uint8_t richtung, int32_t farbe)
{
    if (vektoranzahl + 1 > vektorkapazitaet)
        vektorliste_erweitern();
    ++vektoranzahl;
    TVektordaten &d = vektorliste[size_t(vektoranzahl)];
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.richtung = richtung;
    d.laenge = laenge;
    d.farbe = farbe;
    d.entfernt = 0;
}

bool farbe_aehnlich(TColor farbe1, TColor farbe2) { return aehnlich(ColorToRGB(farbe1), ColorToRGB(farbe2)); }

int farbabstand(TColor farbe1, TColor farbe2) { return abstand(ColorToRGB(farbe1), ColorToRGB(farbe2)); }

// ---------------------------------------------------------------------------------------------
// Tracers

void linien_verfolgen(const QImage &bild)
{
    const QImage vorlagebild = bild.format() == QImage::Format_RGB888 ? bild : arbeitskopie(bild);
    QImage arbeitsbild = arbeitskopie(vorlagebild);
    const TPixel vorlage(vorlagebild);
    TPixel arbeit(arbeitsbild);
    TBitmapstatus &status = bitmapstatus();
    abbruchangefordert = 0;
    status.setWindowTitle(QStringLiteral("Bild vektorisieren"));
    vektorliste_leeren();
    const int w = arbeit.w, h = arbeit.h;
    for (int y = 1; y < h; ++y) {
        status.fortschritt(prozent(y, h, 100, 0));
        for (int x = 1; x < w; ++x) {
            if (arbeit.ist_weiss(x, y))
                continue;
            const TColor lauffarbe = arbeit.farbe(x, y);
            int x2 = x, y2 = y;
            laengsterlauf(arbeit, vorlage, x, y, lauffarbe, x2, y2);
            const uint8_t richtung = lauf_loeschen(arbeit, x, y, x2, y2);
            const double dx = x - x2, dy = y - y2;
            const auto laenge = uint16_t(Trunc(std::sqrt(dx * dx + dy * dy)));
            vektor_anlegen(uint16_t(x), uint16_t(y), uint16_t(x2), uint16_t(y2), laenge, richtung, lauffarbe);
        }
        // An accepted abort ends the tracing after this row; what was found is kept.
        if (abbruchangefordert == 1)
            break;
    }
}

void flaechen_verfolgen(const QImage &bild)
{
    QImage arbeitsbild = arbeitskopie(bild);
    TPixel p(arbeitsbild);
    TBitmapstatus &status = bitmapstatus();
    abbruchangefordert = 0;
    vektorliste_leeren();
    status.setWindowTitle(QStringLiteral("Bild vektorisieren"));
    const int w = p.w, h = p.h;
    // Each phase stops after the row in which the abort is seen; the later ones then still run
    // their first row.
    for (int y = 2; y < h; ++y) {
        status.fortschritt(prozent(y, h, 33.0 / 2, 0));
        entflecken_zeile(p, y);
        if (abbruchangefordert == 1)
            break;
    }
    for (int y = 2; y < h; ++y) {
        status.fortschritt(prozent(y, h, 33, 33));
        for (int x = 2; x < w; ++x)
            if (!p.ist_weiss(x, y))
                zeilenlauf(p, x, y, p.farbe(x, y));
        if (abbruchangefordert == 1)
            break;
    }
    for (int y = 2; y < h; ++y) {
        status.fortschritt(prozent(y, h, 33, 66));
        for (int x = 2; x < w; ++x)
            if (!p.ist_weiss(x, y))
                spaltenlauf(p, x, y, p.farbe(x, y));
        if (abbruchangefordert == 1)
            break;
    }
}

void optimierungslauf1() { optimierungslauf<1>(); }
void optimierungslauf2() { optimierungslauf<2>(); }
void optimierungslauf3() { optimierungslauf<3>(); }
void optimierungslauf4() { optimierungslauf<4>(); }
void optimierungslauf5() { optimierungslauf<5>(); }
void optimierungslauf6() { optimierungslauf<6>(); }
void optimierungslauf7() { optimierungslauf<7>(); }
void optimierungslauf8() { optimierungslauf<8>(); }

void optimierungslaeufe()
{
    optimierungslauf1();
    void (*const weitere[])() = {optimierungslauf2, optimierungslauf3, optimierungslauf4, optimierungslauf5,
                                 optimierungslauf6, optimierungslauf7, optimierungslauf8};
    for (auto lauf : weitere)
        if (abbruchangefordert == 0)
            lauf();
}

void linienverfolgung(const QImage &bild)
{
    linien_verfolgen(bild);
    vektorenuebertragen();
}

void flaechenverfolgung(const QImage &bild)
{
    fensterdienste().statusfortschritt(0, QStringLiteral("Vektoren erzeugen"));
    flaechen_verfolgen(bild);
    vektorenuebertragen();
}

void vektorenuebertragen()
{
    TBitmapstatus &status = bitmapstatus();
    status.setWindowTitle(QStringLiteral("Vektoren optimieren"));
    status.Label2->setText(QString::number(vektoranzahl));
    status.Label1->setVisible(true);
    status.Label2->setVisible(true);
    vektorenentfernt = 0;
    status.anzeige->setValue(0);
    {
        TTimerpause pause;
        optimierungslaeufe();
    }

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    QImage bild;
    uint8_t transparent = 0;
    bitmapdaten(auswahlbild, x1, y1, x2, y2, x3, y3, bild, transparent);
    const double w = bild.width() > 0 ? bild.width() : 1, h = bild.height() > 0 ? bild.height() : 1;
    const double sx = std::hypot(x2 - x1, y2 - y1) / w;
    const double sy = std::hypot(x3 - x1, y3 - y1) / h;

    // A run that leaves nothing to draw begins no undo step: an undo would show nothing.
    if (vektoranzahl > vektorenentfernt) {
        undoschritt_beginnen();
        try {
            fensterdienste().statuszeile_setzen(QStringLiteral("Vektoren übertragen"));
            fensterdienste().statusfortschritt(0, QStringLiteral("0") + systemtext60057);
            int gezeigt = 0;
            int32_t angelegt = 0;
            const TVektordaten *v = vektorliste.data();
            for (int32_t i = 1; i <= vektoranzahl; ++i) {
                const int p = prozent(i, vektoranzahl, 100, 0);
                if (p != gezeigt) {
                    gezeigt = p;
                    fensterdienste().statusfortschritt(p, QString::number(angelegt) + QStringLiteral(" Vektoren"));
                    QCoreApplication::processEvents();
                }
                if (v[i].entfernt != 0)
                    continue;
                const int32_t vorher = objektanzahl;
                linie_anlegen(v[i].farbe, 0, 0, 0, 0);
                // The store could not grow.
                if (objektanzahl == vorher)
                    throw std::bad_alloc();
                undozustand_setzen(objektanzahl, undostufe);
                undotauschzustand_setzen(objektanzahl, 0);
                linienpunkte_setzen(objektanzahl, x1 + v[i].x1 * sx, y1 + v[i].y1 * sy, x1 + v[i].x2 * sx,
                                    y1 + v[i].y2 * sy);
                ++angelegt;
            }
        } catch (...) {
            // The lines made so far go with the step; nothing of it can be redone.
            rueckgaengig();
            hoechsteundostufe = uint8_t(std::max<int32_t>(undostufe, 0));
            fensterdienste().wiederherstellen_aktivieren(false);
            throw;
        }
    }
    fensterdienste().statusfortschritt(-1, QString());
    status.Label1->setVisible(false);
    status.Label2->setVisible(false);
    status.schliessen();
    vektorliste_leeren();
}

// ---------------------------------------------------------------------------------------------
// The command

void vektorisieren()
{
    const int32_t i = auswahlbild;
    if (i < 1 || i > objektanzahl)
        return;
    if (objektart(i) == art_metafile) {
        melden(QStringLiteral("Ein Metafile enthält keine Bildpunkte und kann nicht in Vektoren "
                              "umgewandelt werden."));
        return;
    }
    if (objektart(i) != art_bitmap && objektart(i) != art_flaechenfuellung)
        return;

    const QString zugross = QStringLiteral("Das Bild ist zu groß, um es in Vektoren umzuwandeln: höchstens "
                                           "65535 Bildpunkte in jeder Richtung und 40 Millionen Bildpunkte "
                                           "insgesamt.");
    // The size from the picture's header, before it is decoded.
    {
        double a, b, c, d, e, f;
        QByteArray strom;
        uint8_t t = 0;
        bitmapstrom(i, a, b, c, d, e, f, strom, t);
        QBuffer puffer(&strom);
        puffer.open(QIODevice::ReadOnly);
        const QSize groesse = QImageReader(&puffer).size();
        if (groesse.isValid() &&
            (groesse.width() > vektorbild_hoechstkante || groesse.height() > vektorbild_hoechstkante ||
             int64_t(groesse.width()) * groesse.height() > bild_hoechstpixel)) {
            melden(zugross);
            return;
        }
    }

    TBildarbeit arbeit;
    TBitmapstatus &status = bitmapstatus();
    try {
        double x1, y1, x2, y2, x3, y3;
        QImage bild;
        uint8_t transparent = 0;
        bitmapdaten(i, x1, y1, x2, y2, x3, y3, bild, transparent);
        if (bild.isNull() || bild.width() < 1 || bild.height() < 1) {
            melden(QStringLiteral("Das Bild konnte nicht gelesen werden und wird nicht in Vektoren umgewandelt."));
            return;
        }
        if (bild.width() > vektorbild_hoechstkante || bild.height() > vektorbild_hoechstkante) {
            melden(zugross);
            return;
        }
        if (bild.format() != QImage::Format_RGB888)
            bild = arbeitskopie(bild);
        const int w = bild.width(), h = bild.height();

        abbruchangefordert = 0;
        status.zeigen(QStringLiteral("Bild analysieren"));
        int64_t farbig = 0;
        const TPixel p(bild);
        for (int y = 0; y < h; ++y) {
            status.fortschritt(prozent(y, h, 100, 0));
            for (int x = 0; x < w; ++x)
                farbig += !p.ist_weiss(x, y);
            if (abbruchangefordert == 1)
                break;
        }
        if (abbruchangefordert == 1) {
            status.schliessen();
        } else {
            // More than a quarter of the picture not white: the area tracer.
            if (farbig * 4 > int64_t(w) * h)
                flaechenverfolgung(bild);
            else
                linienverfolgung(bild);
        }
        fensterdienste().Figurzeichnen();
    } catch (const std::exception &fehler) {
        // Nothing of the run stays: the lines made were taken back with their step.
        status.schliessen();
        fensterdienste().statusfortschritt(-1, QString());
        vektorliste_freigeben();
        melden(dynamic_cast<const std::bad_alloc *>(&fehler)
                   ? QStringLiteral("Für die Umwandlung in Vektoren reicht der Arbeitsspeicher nicht. "
                                    "Die Zeichnung bleibt unverändert.")
                   : QStringLiteral("Das Bild konnte nicht in Vektoren umgewandelt werden. Die Zeichnung "
                                    "bleibt unverändert."));
        fensterdienste().Figurzeichnen();
    }
}
