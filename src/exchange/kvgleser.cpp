// KVG drawings: a binary header (sheet, pens, layers, dimension settings), then tagged records
// up to the end tag "Z". The check pass reads the whole file as the reading pass does,
// without touching the drawing.
#include "exchange/altformate.h"
#include "exchange/altformate_intern.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/binaerstrom.h"
#include "platform/dateiinhalt.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/rundung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

using namespace altformat;

namespace {

// Whether a picture's header can be read and names at most bild_hoechstpixel pixels.
bool bildkopf_gut(QIODevice &geraet)
{
    QImageReader leser(&geraet);
    leser.setDecideFormatFromContent(true);
    const QSize g = leser.size();
    return leser.canRead() && g.isValid() && int64_t(g.width()) * g.height() <= bild_hoechstpixel;
}

class TKvgLeser {
public:
    TKvgLeser(const QByteArray &daten, bool anwenden, const QString &dateiname)
        : s_(daten), anwenden_(anwenden), ordner_(dateiname.isEmpty() ? QString() : QFileInfo(dateiname).absolutePath())
    {
    }
    // Header: raises EUngueltig when it cannot be read. Then the records up to "Z" or the
    // first damaged one (ladenschaeden.ohneende).
    void lesen();

private:
    void kopf_lesen();
    void strom_lesen();
    // False after "Z".
    bool satz_lesen(uint8_t tag);
    double koordinate()
    {
        const double v = s_.dbl();
        if (!std::isfinite(v))
            throw ELesefehler();
        return v;
    }
    void punkt(double &x, double &y)
    {
        x = koordinate() + vx_;
        y = koordinate() + vy_;
    }
    // A height or angle: what is not finite takes the fallback.
    float wert(double v, float ersatz) { return std::isfinite(v) && std::abs(v) < 1e9 ? float(v) : ersatz; }
    int punktzahl();
    void punkte(int n);
    void texte_lesen(int c);
    void bild_lesen();
    void neu(int32_t vorher, bool flaeche = false);

    TLesepuffer s_;
    bool anwenden_;
    QString ordner_;
    double vx_ = 0, vy_ = 0;
    int gruppen_ = 0;
    bool ende_ = false;
    // Each group takes the extents of its members when it closes, as they are read.
    TGruppenrahmenstapel rahmen_;
};

void TKvgLeser::kopf_lesen()
{
    const QByteArray magie = s_.bytes(9);
    if (uint8_t(magie[0]) != 3 || magie.mid(1, 3) != "KVG")
        throw EUngueltig();
    s_.kurzbytes();
    const double a = s_.word(), b = s_.word();
    const uint8_t ausrichtung = s_.byte();
    double rand[4];
    for (double &r : rand)
        r = s_.word();
    const double breite = (ausrichtung == 0 ? a : b) - rand[2] - rand[3];
    const double hoehe = (ausrichtung == 0 ? b : a) - rand[0] - rand[1];
    if (!blatt_moeglich(breite, hoehe))
        throw EUngueltig();
    if (anwenden_)
        blatt_einrichten(breite, hoehe);
    vx_ = blattlinks;
    vy_ = blattoben;

    const int stifte = s_.byte();
    std::array<double, 9> breiten{};
    for (int i = 1; i <= stifte; ++i) {
        const double w = s_.dbl();
        if (i <= 8)
            breiten[size_t(i)] = w;
    }
    const int ebenen = s_.word();
    std::array<QString, 65> namen;
    for (int i = 1; i <= ebenen; ++i) {
        const QString name = s_.kurztext();
        s_.ueberspringen(2);
        if (i <= 64)
            namen[size_t(i)] = name;
    }
    const uint8_t aktiv = s_.byte();
    s_.ueberspringen(2 + 18 * 4);
    const uint8_t einheitcode = s_.byte();
    const double faktor = s_.dbl();
    uint8_t optionen1[6];
    for (uint8_t &o : optionen1)
        o = s_.byte();
    const double massstab = s_.dbl();
    s_.ueberspringen(2);
    uint8_t optionen2[6];
    for (uint8_t &o : optionen2)
        o = s_.byte();
    double zahlen[7];
    for (double &z : zahlen)
        z = s_.dbl();
    const uint8_t gefuellt = s_.byte(), position = s_.byte();
    if (!anwenden_)
        return;

    for (int i = 1; i <= std::min(stifte, 8); ++i)
        if (endlich_in(breiten[size_t(i)], 0, 100))
            stiftbreiten[size_t(i)] = Round(breiten[size_t(i)] * 10000);
    ebenen_einrichten(namen, aktiv);
    if (einheit_setzen(einheitcode, false))
        einheitenfaktor = endlich_in(faktor, 1e-12, 1e6) ? faktor : einheitenfaktor_von(einheitcode);
    auto schalter = [](uint8_t b) { return uint8_t(b != 0); };
    masszahlmanuell = schalter(optionen1[0]);
    massbegrenzungsart = optionen1[1] <= 3 ? optionen1[1] : massbegrenzungsart;
    nachkommastellen = optionen1[2] <= 4 ? optionen1[2] : nachkommastellen;
    toleranzplusminus = schalter(optionen1[3]);
    toleranznichthochgestellt = schalter(optionen1[4]);
    zeichentilde = schalter(optionen1[5]);
    zeichnungsmassstab = endlich_in(massstab, 1e-6, 1e9) ? massstab : 100;
    masseinheitanzeigen = schalter(optionen2[0]);
    englischdezimal = schalter(optionen2[1]);
    radiuszeichen = schalter(optionen2[2]);
    durchmesserzeichend = schalter(optionen2[3]);
    durchmesserzeichen = schalter(optionen2[4]);
    gradzeichen = schalter(optionen2[5]);
    // zahlen: two line widths (nothing here keeps them), the text heights, two dimension
    // values (nothing keeps them either), the terminator size.
    masstexthoehe = endlich_in(zahlen[2], 0.01, 1000) ? float(zahlen[2]) : 3.5f;
    toleranzhoehe = endlich_in(zahlen[3], 0.01, 1000) ? float(zahlen[3]) : 2.5f;
    if (endlich_in(zahlen[6], 0, 1000))
        massbegrenzungsgroesse = float(zahlen[6]);
    begrenzunggefuellt = schalter(gefuellt);
    if (position <= 2)
        masszahlposition = position;
    undostufe = 0;
    hoechsteundostufe = 0;
    undoschritt_beginnen();
}

void TKvgLeser::lesen()
{
    ladenschaeden = TLadenschaeden{};
    try {
        kopf_lesen();
    } catch (const ELesefehler &) {
        throw EUngueltig();
    }
    strom_lesen();
}

void TKvgLeser::strom_lesen()
{
    std::unique_ptr<TLadetakt> takt;
    if (anwenden_) {
        takt = std::make_unique<TLadetakt>(s_.groesse());
        allesverwerfen = 0;
        allesfolgendeverwerfen = 0;
    }
    const uint8_t aktiv = aktiveebene;
    while (true) {
        if (takt) {
            takt->pruefen(s_.position());
            if (allesverwerfen == 1 || allesfolgendeverwerfen == 1)
                break;
        }
        try {
            if (!satz_lesen(s_.byte()))
                break;
        } catch (const ELesefehler &) {
            ladenschaeden.ohneende = true;
            break;
        }
    }
    if (anwenden_) {
        gruppen_schliessen(gruppen_, rahmen_);
        aktiveebene = aktiv;
    }
}

void TKvgLeser::neu(int32_t vorher, bool flaeche)
{
    if (flaeche && objektanzahl > vorher)
        ohne_fuellattribute(objektanzahl);
    stempeln(vorher, false);
    for (int32_t i = vorher + 1; i <= objektanzahl; ++i)
        rahmen_.aufnehmen(i);
}

int TKvgLeser::punktzahl()
{
    const int n = s_.word();
    if (n > maxpolygonpunkte)
        throw ELesefehler();
    return n;
}

void TKvgLeser::punkte(int n)
{
    if (qsizetype(n) * 16 > s_.rest())
        throw ELesefehler();
    if (!anwenden_) {
        for (int i = 0; i < 2 * n; ++i)
            koordinate();
        return;
    }
    punktliste_platz(size_t(n) + 1);
    for (int i = 0; i < n; ++i)
        punkt(punktlistex[size_t(i)], punktlistey[size_t(i)]);
    punktanzahl = uint16_t(n);
    punktanzahl2 = punktanzahl;
}

// c lines and their format codes into the text buffer.
void TKvgLeser::texte_lesen(int c)
{
    for (int k = 1; k <= c; ++k) {
        const QString zeile = s_.kurztext();
        const QString format = s_.kurztext();
        if (anwenden_) {
            textzeilen[size_t(k)] = zeile;
            textformatzeilen[size_t(k)] = format;
        }
    }
}

void TKvgLeser::bild_lesen()
{
    double x1, y1, x2, y2;
    punkt(x1, y1);
    punkt(x2, y2);
    const QString name = s_.kurztext();
    const uint32_t groesse = s_.ulong32();
    if (groesse > uint64_t(s_.rest()))
        throw ELesefehler();
    QByteArray daten = s_.bytes(qsizetype(groesse));
    // A named picture only by its own name from the drawing's folder.
    if (!name.isEmpty()) {
        QString eigener = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        daten.clear();
        // Only a regular file up to the picture bound, opened without waiting on a FIFO.
        if (!eigener.isEmpty() && !ordner_.isEmpty())
            datei_begrenzt_lesen(QDir(ordner_).filePath(eigener), bilddateigrenze, daten);
    }
    QBuffer puffer(&daten);
    puffer.open(QIODevice::ReadOnly);
    if (!bildkopf_gut(puffer)) {
        // The picture is left out; the rest of the file reads on.
        ++ladenschaeden.datensaetze;
        return;
    }
    if (!anwenden_)
        return;
    const QImage bild = bild_aus_daten(daten);
    if (bild.isNull()) {
        ++ladenschaeden.datensaetze;
        return;
    }
    const int32_t vorher = objektanzahl;
    bitmap_anlegen(0, bild, x1, y1, x2, y1, x1, y2, 0);
    neu(vorher);
}

bool TKvgLeser::satz_lesen(uint8_t tag)
{
    switch (tag) {
    case 'Z': return false;
    case 'E': {
        const uint8_t e = s_.byte();
        if (anwenden_)
            aktiveebene = ebene_aus_datei(e);
        return true;
    }
    case 'C': {
        const int32_t f = s_.long32();
        if (anwenden_)
            zeichenfarbe = f;
        return true;
    }
    case 'P': {
        const uint8_t p = s_.byte();
        if (anwenden_)
            zeichenstift = p > 24 ? 0 : p;
        return true;
    }
    case 'S': {
        const uint8_t st = s_.byte();
        if (anwenden_)
            linienstil = st;
        return true;
    }
    case 'L':
    case 'R':
    case 'W':
    case 'O': {
        double x1, y1, x2, y2;
        punkt(x1, y1);
        punkt(x2, y2);
        if (!anwenden_)
            return true;
        const int32_t vorher = objektanzahl;
        if (tag == 'L')
            linie_anlegen(zeichenfarbe, x1, y1, x2, y2);
        else if (tag == 'R')
            linie14_anlegen(zeichenfarbe, x1, y1, x2, y2);
        else if (tag == 'W')
            mauerkante_anlegen(zeichenfarbe, x1, y1, x2, y2);
        else
            mauerlinie_anlegen(zeichenfarbe, x1, y1, x2, y2);
        neu(vorher);
        return true;
    }
    case 'K': {
        double p[8];
        for (int k = 0; k < 4; ++k)
            punkt(p[2 * k], p[2 * k + 1]);
        if (!anwenden_)
            return true;
        const int16_t stil = linienstil;
        if (linienstil == 255)
            linienstil = -1;
        const int32_t vorher = objektanzahl;
        bezier_anlegen(zeichenfarbe, p[0], p[1], p[4], p[5], p[6], p[7], p[2], p[3]);
        linienstil = stil;
        neu(vorher, true);
        return true;
    }
    case 'F':
    case 'A': {
        const int n = punktzahl();
        punkte(n);
        if (!anwenden_)
            return true;
        const int16_t stil = linienstil;
        if (tag == 'F' && linienstil == 255)
            linienstil = -1;
        const int32_t vorher = objektanzahl;
        if (tag == 'F')
            polygon_anlegen(zeichenfarbe);
        else
            spline_anlegen(zeichenfarbe);
        punktanzahl = 0;
        linienstil = stil;
        neu(vorher, true);
        return true;
    }
    case 'V': {
        const int n = punktzahl();
        const uint8_t art = s_.byte();
        const int32_t farbe1 = s_.long32(), farbe2 = s_.long32();
        punkte(n);
        if (!anwenden_)
            return true;
        const int32_t vorher = objektanzahl;
        verlauf_anlegen(art, farbe2, farbe1, 0, 0);
        neu(vorher, true);
        return true;
    }
    case 'B': {
        double x, y;
        punkt(x, y);
        const double rx = koordinate(), ry = koordinate();
        const float start = wert(s_.single(), 0), ende = wert(s_.single(), 0),
                    drehung = wert(s_.single(), 0);
        if (!anwenden_)
            return true;
        const int16_t stil = linienstil;
        if (linienstil == 255)
            linienstil = -1;
        const int32_t vorher = objektanzahl;
        bogen_anlegen(zeichenfarbe, x, y, rx, ry, start, ende, drehung);
        linienstil = stil;
        neu(vorher, true);
        return true;
    }
    case 'M': {
        double p[8];
        for (int k = 0; k < 4; ++k)
            punkt(p[2 * k], p[2 * k + 1]);
        uint8_t art = s_.byte();
        const double w = s_.dbl();
        const QString text = s_.kurztext();
        s_.kurzbytes();
        s_.kurzbytes();
        if (art == 10)
            art = 14;
        if (!anwenden_ || art > 14)
            return true;
        winkelmassabstand = std::isfinite(w) && std::abs(w) < 1e9
                                ? (art == 10 || art == 11 ? w : w / pixelgroesse)
                                : 0;
        eingabetext = text;
        const int32_t vorher = objektanzahl;
        bemassung_anlegen(art, zeichenfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 0, 0);
        eingabetext.clear();
        neu(vorher);
        return true;
    }
    case 'T': {
        double x, y;
        punkt(x, y);
        const float hoehe = wert(s_.single(), 3.5f);
        s_.single();
        const float winkel = wert(s_.single(), 0);
        const uint8_t fett = s_.byte() != 0, kursiv = s_.byte() != 0, unterstrichen = s_.byte() != 0;
        s_.ueberspringen(3);
        const QString text = s_.kurztext();
        const QString schrift = s_.kurztext();
        if (!anwenden_)
            return true;
        const int32_t vorher = objektanzahl;
        einzeiliger_text(text, QLatin1Char(char('0' + fett + 2 * kursiv + 4 * unterstrichen)),
                         schrift, x, y, hoehe > 0 ? hoehe : 3.5f, winkel, zeichenfarbe);
        neu(vorher);
        return true;
    }
    case 'D':
    case 'd': {
        double x, y;
        punkt(x, y);
        const float hoehe = wert(s_.single(), 3.5f);
        const float breite = wert(s_.single(), 0);
        if (tag == 'd')
            s_.ueberspringen(4);
        const float winkel = wert(s_.single(), 0);
        const uint8_t modus = s_.byte();
        const uint8_t c = s_.byte();
        const QString schrift = s_.kurztext();
        texte_lesen(c);
        if (!anwenden_)
            return true;
        const int32_t vorher = objektanzahl;
        fliesstext_anlegen(schrift, c, x, y, breite, hoehe > 0 ? hoehe : 3.5f, winkel, modus,
                           zeichenfarbe, 0, 0, 0, 0, 100);
        neu(vorher);
        return true;
    }
    case 'G':
    case 'g': {
        double e[4];
        for (double &v : e)
            v = koordinate();
        const QString name = s_.kurztext();
        if (tag == 'g') {
            s_.ueberspringen(4);
            for (int k = 0; k < 4; ++k)
                s_.dbl();
        }
        if (!anwenden_)
            return true;
        neuergruppenname = name;
        auswahlminx = e[0] + vx_;
        auswahlminy = e[1] + vy_;
        auswahlmaxx = e[2] + vx_;
        auswahlmaxy = e[3] + vy_;
        const int32_t vorher = objektanzahl;
        gruppenanfang_anlegen();
        if (objektanzahl > vorher)
            ++gruppen_;
        neu(vorher);
        return true;
    }
    case 'Y': {
        if (!anwenden_ || gruppen_ == 0)
            return true;
        const int32_t vorher = objektanzahl;
        gruppenende_anlegen();
        if (objektanzahl > vorher) {
            --gruppen_;
            neu(vorher);
        }
        return true;
    }
    case 'I': bild_lesen(); return true;
    default: return true;
    }
}

bool pruefen(const QByteArray &daten, const QString &dateiname)
{
    try {
        TKvgLeser(daten, false, dateiname).lesen();
    } catch (const EUngueltig &) {
        return false;
    }
    return true;
}

} // namespace

bool kvgdaten_lesbar(const QByteArray &daten, const QString &dateiname)
{
    return pruefen(daten, dateiname);
}

void kvgladen(const QByteArray &daten, const QString &dateiname)
{
    zeichnung_einlesen([&] {
        keinenullen = 0;
        ohnemasslinie = 0;
        TKvgLeser(daten, true, dateiname).lesen();
    });
}

bool kvgsignatur(const QByteArray &kopf) { return kopf.size() >= 4 && kopf[0] == '\x03' && kopf.mid(1, 3) == "KVG"; }
