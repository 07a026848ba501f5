#include "render/fliesstext.h"

#include "kernel/bemassungsstil.h"
#include "kernel/bruchtext.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/punktliste.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/zeichnungsinfo.h"
#include "kernel/blaetter.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/textzustand.h"
#include "kernel/darstellung.h"
#include "render/renderer.h"
#include "render/textfunktionen.h"
#include "render/verlaeufe.h"
#include "kernel/ansicht.h"
#include "view/dateidialoge.h"

#include <QFileInfo>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void fehler_melden(const char *text)
{
    fensterdienste().statuszeile_setzen(QString::fromLatin1(text));
    fensterdienste().pause(1);
}

QString massstabtext(double massstab) { return QStringLiteral("M 1:") + FloatToStr(massstab); }

// A user coordinate of the text's position as the placeholders show it.
QString koordinatenwert(double wert)
{
    if (einheit >= 5 && objektenglischdezimal != 1) {
        QString text;
        bruchtext(text, Round(wert * 10000.0));
        return text;
    }
    const int stellen = nachkommastellen == 4 ? 2 : std::clamp<int>(nachkommastellen, 0, 3);
    return FloatToStrF(wert, ffFixed, 18, stellen);
}

// The format line as long as its text, by repeating its first character.
void format_verlaengern(int zeile)
{
    QString &format = textformatzeilen[size_t(zeile)];
    const qsizetype laenge = textzeilen[size_t(zeile)].size();
    const QChar erstes = format.isEmpty() ? QChar(u'0') : format[0];
    if (format.size() < laenge)
        format += QString(laenge - format.size(), erstes);
}

// Line 1 holding a drawing-information key shows the field's value, or on the screen while
// placeholders are hidden "$" + the field's meaning + "$".
void platzhalter_ersetzen(const TCanvas &c, uint8_t &zeilen)
{
    if (zeilen < 1)
        return;
    QString &zeile1 = textzeilen[1];
    if (!zeile1.startsWith(QLatin1Char('$')))
        return;
    const bool werte = platzhalteranzeigen == 1 || zeichenziel(&c) != TZeichenziel::bildpuffer;
    for (int reihe = 0; reihe < zeichnungsinfozeilen; ++reihe) {
        const QString &code = zeichnungsinfo.name(reihe);
        if (code.isEmpty() || code != zeile1)
            continue;
        if (!werte) {
            zeile1 = QLatin1Char('$') + zeichnungsinfo.bedeutung(reihe) + QLatin1Char('$');
            format_verlaengern(1);
            return;
        }
        double ux = 0, uy = 0;
        if (reihe >= 49 && reihe <= 51)
            benutzerkoordinaten(ux, uy, fliesstextpositionx, fliesstextpositiony);
        const double ebenenmassstab = ebenenmassstaebe[ebene_gueltig(aktiveebene)];
        switch (reihe) {
        case 28: zeile1 = QFileInfo(SaveDialog1().FileName()).fileName(); break;
        case 29: zeile1 = ebenennamen[ebene_gueltig(aktiveebene)]; break;
        case 30: zeile1 = massstabtext(ebenenmassstab == 0 ? zeichnungsmassstab : ebenenmassstab); break;
        case 34: zeile1 = Date().toString(QStringLiteral("dd.MM.yyyy")); break;
        case 49: zeile1 = QStringLiteral("x ") + koordinatenwert(ux); break;
        case 50: zeile1 = QStringLiteral("y ") + koordinatenwert(uy); break;
        case 51:
            zeile1 = QStringLiteral("x ") + koordinatenwert(ux);
            textzeilen[2] = QStringLiteral("y ") + koordinatenwert(uy);
            textformatzeilen[2] = textformatzeilen[1].left(1);
            format_verlaengern(2);
            zeilen = 2;
            break;
        case 52: {
            const int blatt = aktivesblatt >= 1 && aktivesblatt <= 64 ? aktivesblatt : 1;
            zeile1 = blattnamen[size_t(blatt)];
            if (zeile1.isEmpty())
                zeile1 = QStringLiteral("Blatt ") + QString::number(blatt);
            break;
        }
        case 53: zeile1 = massstabtext(zeichnungsmassstab); break;
        default: zeile1 = zeichnungsinfo.wert(reihe); break;
        }
        format_verlaengern(1);
        return;
    }
}

// The box nothing of the text reaches beyond: from the position along the longest line (at
// most one em per character, never less than the frame width, either side for alignment) and
// down over all lines, grown by a height and the shadow.
QRectF textbox(uint8_t zeilen, double x, double y, double breite, float hoehe, float winkel,
               int32_t schatten)
{
    qsizetype zeichen = 0;
    for (int k = 1; k <= zeilen; ++k)
        zeichen = std::max(zeichen, textzeilen[size_t(k)].size());
    const double em = 1.38 * double(hoehe);
    const double laenge = double(zeichen) * em;
    const double von = std::min(0.0, breite - laenge), bis = std::max(breite, laenge);
    const double tiefe = double(zeilen) * 1.1 * em * double(std::max(elementtextprozent, 100)) / 100.0;
    const double rand = 2 * em + schatten + 2;
    const double ux = cosinusgrad(winkel), uy = -sinusgrad(winkel);
    const double dx = sinusgrad(winkel), dy = cosinusgrad(winkel);
    double links = 1e300, rechts = -1e300, oben = 1e300, unten = -1e300;
    for (double a : {von, bis})
        for (double d : {0.0, tiefe}) {
            const double px = x + a * ux + d * dx, py = y + a * uy + d * dy;
            links = std::min(links, px), rechts = std::max(rechts, px);
            oben = std::min(oben, py), unten = std::max(unten, py);
        }
    return QRectF(QPointF(links - rand, oben - rand), QPointF(rechts + rand, unten + rand));
}

// Texts are left out only where nothing of them can reach the target.
bool ausserhalb(const TCanvas &c, uint8_t zeilen, double x, double y, double breite, float hoehe,
                float winkel, int32_t schatten)
{
    if (zeilen >= 1 && textzeilen[1].startsWith(QLatin1Char('$')))
        return false; // a placeholder shows another text than its key
    if (!c.Geraet() && !c.HatClip())
        return false; // a canvas without a device has no bounds to leave
    const QRectF box = textbox(zeilen, x, y, breite, hoehe, winkel, schatten);
    const TRect ziel = c.ClipRect();
    return box.right() < ziel.Left || box.left() > ziel.Right || box.bottom() < ziel.Top ||
           box.top() > ziel.Bottom;
}

TColor mischen(TColor a, TColor b, int32_t k, int32_t n)
{
    const auto kanal = [&](uint8_t va, uint8_t vb) {
        return int(Round(double(va) + double(k) * (double(vb) - double(va)) / double(n)));
    };
    return RGB(kanal(GetRValue(a), GetRValue(b)), kanal(GetGValue(a), GetGValue(b)),
               kanal(GetBValue(a), GetBValue(b)));
}

// The values one drawing of a text shares between its passes and lines.
struct Textlauf {
    TCanvas *c;
    uint8_t zeilen;
    double breite;
    uint8_t absatzformat;
    const QString &schrift;
    float hoehe, winkel;
    TColor farbe2;
    int32_t h;        // font height in pixels
    bool winzig;      // drawn as lines
    int32_t escapement;
    double sinus, cosinus, sinus90, cosinus90;
    bool ohne_hintergrund = false; // collecting the glyphs' shape only
};

// One line from (x, y): its runs of equal format code in their fonts. With hintergrund the
// runs of bit 16 get their opaque background; returns whether the line had such a run.
bool zeile_zeichnen(Textlauf &t, int zeile, double x, double y, TColor farbe, bool hintergrund)
{
    static QString lauf;
    const QString &text = textzeilen[size_t(zeile)];
    const QString &format = textformatzeilen[size_t(zeile)];
    if (t.absatzformat == 1 || t.absatzformat == 2) {
        const double w = double(formattextbreite(*t.c, zeile, t.escapement, t.h, t.schrift)) /
                         double(t.h) * 1.38 * double(t.hoehe);
        double s = t.breite - w;
        if (t.absatzformat == 1)
            s /= 2;
        x += double(Round(s * t.sinus90));
        y += double(Round(s * t.cosinus90));
    }
    bool mit_hintergrund = false;
    const qsizetype n = text.size();
    qsizetype anfang = 0;
    while (anfang < n) {
        const uint8_t wert = formatzifferwert(anfang < format.size() ? format[anfang] : QChar(u'0'));
        lauf.resize(0);
        qsizetype ende = anfang;
        for (; ende < n; ++ende) {
            const uint8_t w = formatzifferwert(ende < format.size() ? format[ende] : QChar(u'0'));
            if (w != wert)
                break;
            if (text[ende] != QChar(u'\r'))
                lauf.append(text[ende]);
        }
        anfang = ende;
        if (lauf.isEmpty())
            continue;
        const bool hoch = wert & 32, tief = !hoch && (wert & 64);
        const int32_t h = (hoch || tief) ? int32_t(Round(0.75 * t.h)) : t.h;
        schrift_setzen(h, 0, t.escapement, wert & 1, (wert >> 1) & 1, (wert >> 2) & 1,
                       (wert >> 3) & 1, t.schrift);
        t.c->Font.Assign(textlogfont);
        t.c->Font.Color = farbe;
        const double w = t.c->TextWidth(lauf);
        if (t.winzig) {
            // Too small to write: a line as long as the run at the true height.
            const double laenge = w / double(t.h) * 1.38 * double(t.hoehe);
            const double mitte = 0.69 * double(t.hoehe);
            const double ax = x + t.sinus * mitte, ay = y + t.cosinus * mitte;
            t.c->MoveTo(int32_t(Round(ax)), int32_t(Round(ay)));
            t.c->LineTo(int32_t(Round(ax + laenge * t.sinus90)), int32_t(Round(ay + laenge * t.cosinus90)));
            x += laenge * t.sinus90;
            y += laenge * t.cosinus90;
            continue;
        }
        double px = x, py = y;
        if (hoch) {
            px -= t.sinus * 0.2 * t.h;
            py -= t.cosinus * 0.2 * t.h;
        } else if (tief) {
            px += t.sinus * 0.5 * t.h;
            py += t.cosinus * 0.5 * t.h;
        }
        const bool fuellen = hintergrund && !t.ohne_hintergrund && (wert & 16);
        mit_hintergrund = mit_hintergrund || fuellen;
        t.c->Brush.Style = fuellen ? bsSolid : bsClear;
        if (fuellen)
            t.c->Brush.Color = t.farbe2;
        t.c->TextOut(int32_t(Round(px)), int32_t(Round(py)), lauf);
        x += w * t.sinus90;
        y += w * t.cosinus90;
    }
    t.c->Brush.Style = bsClear;
    return mit_hintergrund;
}

// All lines of one pass from its start point.
void zeilen_zeichnen(Textlauf &t, int32_t x0, int32_t y0, TColor farbe)
{
    const double schritt = 1.1 * 1.38 * double(t.hoehe) / 100.0 * double(elementtextprozent);
    bool hintergrund = false;
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        double x = x0, y = y0;
        for (int zeile = 1; zeile <= t.zeilen; ++zeile) {
            if (zeile_zeichnen(t, zeile, x, y, farbe, durchgang == 0))
                hintergrund = true;
            x = double(x0) + double(Round(t.sinus * zeile * schritt));
            y = double(y0) + double(Round(t.cosinus * zeile * schritt));
        }
        // Backgrounds were painted over their neighbours' glyphs: write all glyphs again.
        if (!hintergrund)
            break;
    }
}

// The pixels of the mask's top-left w × h that are not white, one band per row.
QRegion glyphenregion(const QImage &maske, int w, int h)
{
    const QImage bild = maske.convertToFormat(QImage::Format_RGB32);
    w = std::min(w, bild.width());
    h = std::min(h, bild.height());
    std::vector<QRect> streifen;
    for (int y = 0; y < h; ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        int x = 0;
        while (x < w) {
            while (x < w && (zeile[x] & 0xFFFFFF) == 0xFFFFFF)
                ++x;
            const int anfang = x;
            while (x < w && (zeile[x] & 0xFFFFFF) != 0xFFFFFF)
                ++x;
            if (x > anfang)
                streifen.emplace_back(anfang, y, x - anfang, 1);
        }
    }
    QRegion region;
    region.setRects(streifen.data(), int(streifen.size()));
    return region;
}

// The glyphs of all passes, written black into a mask of the text's box, become the clip of a
// linear gradient from A to B: along the lines (direction 1, corners 1, 2, 3) or across them
// (corners 1, 4, 3). False when the box is too large for a mask; the text is then written in
// its colour.
bool verlaufstext(const Textlauf &t, int32_t x0, int32_t y0, int32_t ex, int32_t ey, int32_t durchgaenge,
                  const double rahmen[8], uint8_t verlauf, TColor a, TColor b)
{
    TCanvas &c = *t.c;
    const QRect ziel = QRect(QPoint(c.ClipRect().Left, c.ClipRect().Top),
                             QPoint(c.ClipRect().Right - 1, c.ClipRect().Bottom - 1));
    const bool begrenzt = c.Geraet() || c.HatClip();
    QRectF grenze = textbox(t.zeilen, x0, y0, t.breite, t.hoehe, t.winkel, durchgaenge);
    grenze &= begrenzt ? QRectF(ziel) : QRectF(-1e6, -1e6, 2e6, 2e6);
    const QRect box = grenze.toAlignedRect();
    if (box.isEmpty())
        return true;
    if (int64_t(box.width()) * box.height() > 16 * 1024 * 1024)
        return false;
    static TBitmap maske(1, 1, pf32bit);
    if (maske.Width() < box.width() || maske.Height() < box.height())
        maske.SetSize(std::max(maske.Width(), box.width()), std::max(maske.Height(), box.height()));
    TCanvas &m = maske.Canvas();
    m.ClearClip();
    m.Brush.Style = bsSolid;
    m.Brush.Color = clWhite;
    m.FillRect(Rect(0, 0, box.width(), box.height()));
    Textlauf maskenlauf = t;
    maskenlauf.c = &m;
    maskenlauf.ohne_hintergrund = true;
    m.Pen.Color = clBlack;
    m.Pen.Width = 1;
    m.Pen.Style = psSolid;
    m.Pen.Mode = pmCopy;
    for (int32_t k = 1; k <= durchgaenge; ++k) {
        zeilen_zeichnen(maskenlauf, x0 - box.left(), y0 - box.top(), clBlack);
        x0 -= ex;
        y0 -= ey;
    }
    m.Brush.Style = bsClear;
    QRegion form = glyphenregion(maske.Bild(), box.width(), box.height());
    form.translate(box.topLeft());
    if (begrenzt)
        form &= ziel;

    const bool hatte_clip = c.HatClip();
    const TRect alter_clip = c.ClipRect();
    uint8_t richtung = verlauf;
    elementverlaufhls = 0;
    elementverlaufgegenuhrzeiger = 0;
    if (verlauf > 100) {
        richtung = uint8_t(verlauf - 100);
        elementverlaufhls = 1;
        elementverlaufgegenuhrzeiger = 1;
    } else if (verlauf > 50) {
        richtung = uint8_t(verlauf - 50);
        elementverlaufhls = 1;
    }
    const int ecken[3] = {0, richtung == 1 ? 1 : 3, 2};
    punktliste_platz(3);
    for (int k = 0; k < 3; ++k) {
        punktlistex[size_t(k)] = rahmen[2 * ecken[k]];
        punktlistey[size_t(k)] = rahmen[2 * ecken[k] + 1];
    }
    c.SetClipRegion(form);
    verlauf_linear(c, 3, a, b);
    if (hatte_clip)
        c.SetClipRect(alter_clip);
    else
        c.ClearClip();
    return true;
}

} // namespace

void fliesstext_zeichnen(TCanvas &canvas, uint8_t zeilen, double x, double y,
                         const double rahmen[8], double breite, uint8_t absatzformat,
                         const QString &schrift, float hoehe, float winkel, TColor farbe,
                         TColor farbe2, uint8_t verlauf)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(breite) ||
        !std::isfinite(hoehe) || !std::isfinite(winkel) || !(hoehe > 0))
        return;
    zeilen = uint8_t(std::min<int>(zeilen, textzeilenmaximum));
    const uint8_t richtung = elementtextoption1 >= 1 && elementtextoption1 <= 8 ? elementtextoption1 : 0;
    int32_t schatten = 1;
    if (richtung != 0)
        schatten = std::max<int32_t>(2, int32_t(Round(double(hoehe) / 100.0 * elementtextoption2)));
    if (ausserhalb(canvas, zeilen, x, y, breite, hoehe, winkel, schatten))
        return;

    const TFont vorigerfont = canvas.Font;
    const uint32_t ausrichtung = canvas.SetTextAlign(TA_LEFT | TA_TOP);
    TColor a = farbe, b = farbe2;
    Textlauf t{&canvas, zeilen, breite, absatzformat, schrift, hoehe, winkel, farbe2, 0, false, 0,
               sinusgrad(winkel), cosinusgrad(winkel), sinusgrad(winkel + 90.0f),
               cosinusgrad(winkel + 90.0f)};
    try {
        if (richtung != 0)
            std::swap(a, b);
        const double em = 1.38 * double(hoehe);
        t.winzig = em <= 6;
        t.h = t.winzig ? 20 : int32_t(std::min<double>(Round(em), 1e6));
        if (t.winzig) {
            canvas.Pen.Color = a;
            canvas.Pen.Width = 1;
            canvas.Pen.Style = psSolid;
            canvas.Pen.Mode = pmCopy;
        }
        t.escapement = int32_t(Round(double(winkel) * 10.0));
        canvas.Brush.Style = bsClear;
    } catch (...) {
        fehler_melden("Fehler in Bereich 1");
    }
    try {
        platzhalter_ersetzen(canvas, t.zeilen);
        int32_t x0 = int32_t(Round(x)), y0 = int32_t(Round(y));
        static constexpr int8_t versatz[9][2] = {{0, 0},  {1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                                 {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
        const int32_t ex = versatz[richtung][0], ey = versatz[richtung][1];
        const int32_t durchgaenge = richtung != 0 ? schatten : 1;
        if (richtung != 0) {
            x0 += ex * durchgaenge;
            y0 += ey * durchgaenge;
        }
        if (verlauf != 0 && verlaufstext(t, x0, y0, ex, ey, durchgaenge, rahmen, verlauf, a, b)) {
            // drawn as a gradient through the glyphs
        } else {
            for (int32_t k = 1; k <= durchgaenge; ++k) {
                const TColor passfarbe = richtung != 0 ? mischen(a, b, k - 1, durchgaenge) : a;
                if (t.winzig)
                    canvas.Pen.Color = passfarbe;
                zeilen_zeichnen(t, x0, y0, passfarbe);
                x0 -= ex;
                y0 -= ey;
            }
        }
    } catch (...) {
        fehler_melden("Fehler in Bereich 3");
        canvas.Font = vorigerfont;
        canvas.Brush.Style = bsSolid;
        canvas.SetTextAlign(ausrichtung);
        return;
    }
    canvas.Font = vorigerfont;
    canvas.Brush.Style = bsClear;
    canvas.SetTextAlign(ausrichtung);
}
