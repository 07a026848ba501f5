#include "exchange/altformate_intern.h"

#include "editing/gruppenmarken.h"
#include "files/ladenabbruch.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/auswahlzustand.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/textfunktionen.h"
#include "view/ansichtsbefehle.h"
#include "kernel/raster.h"

#include <QImage>

#include <cmath>

namespace altformat {

TGesichert::TGesichert()
    : farbe(zeichenfarbe), stil(linienstil), stift(zeichenstift), pixel(pixelgroesse),
      links(ansichtlinks), oben(ansichtoben), werkzeug(werkzeugcode),
      flaechenfuellung(flaechenfuellungaktiv), keinenullen(::keinenullen),
      ohnemasslinie(::ohnemasslinie)
{
}

void TGesichert::zurueck() const
{
    zeichenfarbe = farbe;
    linienstil = stil;
    zeichenstift = stift;
    pixelgroesse = pixel;
    ansichtlinks = links;
    ansichtoben = oben;
    werkzeugcode = werkzeug;
    flaechenfuellungaktiv = flaechenfuellung;
    ::keinenullen = keinenullen;
    ::ohnemasslinie = ohnemasslinie;
}

void zeichnungseinheiten()
{
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    // A picture made now is a bitmap, never an area fill.
    werkzeugcode = wz_kein;
    flaechenfuellungaktiv = 0;
}

bool blatt_moeglich(double breite, double hoehe)
{
    return breite > 0 && hoehe > 0 && breite <= weltbreite && hoehe <= welthoehe;
}

void blatt_einrichten(double breite, double hoehe)
{
    blattbreite = breite;
    blatthoehe = hoehe;
    blattlinks = int32_t(Round(weltbreite / 2.0 - blattbreite / 2));
    blattoben = int32_t(Round(welthoehe / 2.0 - blatthoehe / 2));
    setblatt();
    koordinatenursprungx = blattlinks + 20;
    koordinatenursprungy = blattoben + blatthoehe - 20;
    rasterursprungx = koordinatenursprungx;
    rasterursprungy = koordinatenursprungy;
}

void ebenen_einrichten(const std::array<QString, 65> &namen, uint8_t aktiv)
{
    for (size_t l = 1; l <= 64; ++l) {
        ebenennamen[l] = namen[l].isEmpty() ? ebenenbezeichnung + QString::number(l) : namen[l];
        unterebenennamen[l].fill(QString());
        unterebenennamen[l][1] = unterebenenbezeichnung + QLatin1Char('1');
        aktiveunterebenen[l] = 1;
        ebenenmassstaebe[l] = 0;
    }
    ebenenanzeigemodus = 1;
    aktiveebene = ebene_aus_datei(aktiv);
    aktiveunterebene = 1;
    fensterdienste().nach_dem_laden();
    fensterdienste().ebenenmenue_klicken(aktiveebene);
    fensterdienste().unterebenenmenue_klicken(1);
}

namespace {

struct TEinheit {
    double faktor;
    const char *name;
};
constexpr TEinheit einheiten[9] = {{1.0, ""},       {1.0, "mm"},      {0.1, "cm"},
                                   {0.001, "m"},    {0.000001, "km"}, {0.03937, "in"},
                                   {0.0032786, "ft"}, {0.001094, "yd"}, {0.0000005399568, "mls"}};

} // namespace

double einheitenfaktor_von(int c) { return c >= 1 && c <= 8 ? einheiten[c].faktor : 1.0; }

bool einheit_setzen(int c, bool mitfaktor)
{
    if (c < 1 || c > 8)
        return false;
    einheit = uint8_t(c);
    einheitenname = QString::fromLatin1(einheiten[c].name);
    if (mitfaktor)
        einheitenfaktor = einheiten[c].faktor;
    return true;
}

void stempeln(int32_t vorher, bool auswaehlen)
{
    for (int32_t i = vorher + 1; i <= objektanzahl; ++i) {
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        if (auswaehlen) {
            auswahlmarken[size_t(i)] = 1;
            auswahlvorhanden = 1;
        }
    }
}

void ohne_fuellattribute(int32_t i)
{
    rand_setzen(i, 0);
    textur_setzen(i, 0, 0, 0);
}

void einzeiliger_text(const QString &text, QChar ziffer, const QString &schrift, double x,
                      double y, float hoehe, float winkel, int32_t farbe)
{
    textzeilen[1] = text;
    textformatzeilen[1] = QString(text.size(), ziffer);
    const int32_t vorher = objektanzahl;
    fliesstext_anlegen(schrift, 1, x, y, 0, hoehe, winkel, 0, farbe, 0, 0, 0, 0, 0);
    if (objektanzahl == vorher)
        return;
    // Measured off screen, so that a run without a window reads the same.
    // Kept for the run (never destroyed after the application).
    static TCanvas &mess = *new TCanvas(new QImage(8, 8, QImage::Format_RGB32));
    const double h = std::round(double(hoehe) * 1.38 * 100);
    const int32_t hoehepixel = std::isfinite(h) && h < 1e6 ? int32_t(h) : 0;
    const int32_t escapement = int32_t(std::lround(std::fmod(double(winkel), 360.0) * 10));
    const int32_t breite = formattextbreite(mess, 1, escapement, hoehepixel, schrift);
    fliesstextbreiten_setzen(objektanzahl, float(Round(breite / 100.0)));
}

void gruppen_schliessen(int offen, TGruppenrahmenstapel &rahmen, bool melden)
{
    if (offen <= 0 || allesverwerfen == 1 || allesfolgendeverwerfen == 1)
        return;
    if (melden)
        MessageDlg(QStringLiteral("Es sind defekte Gruppen enthalten!\r\nAnzahl: ") +
                       QString::number(offen) +
                       QStringLiteral("\r\nEs wird versucht, die Zeichnung zu reparieren!"),
                   mtWarning, mbOK, 0);
    for (int k = 0; k < offen; ++k) {
        const int32_t vorher = objektanzahl;
        gruppenende_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        if (objektanzahl > vorher)
            rahmen.ende();
    }
}

TLadetakt::TLadetakt(qint64 groesse) : groesse_(groesse > 0 ? groesse : 1), letzter_(GetTickCount())
{
    fensterdienste().statuszeile_setzen(systemtext60077.isEmpty()
                                            ? QStringLiteral("  Zeichnung öffnen... ")
                                            : systemtext60077);
    fensterdienste().ladefortschritt(0, objektanzahl);
}

TLadetakt::~TLadetakt()
{
    fensterdienste().statuszeile_setzen(QString());
    fensterdienste().ladefortschritt(-1, objektanzahl);
}

void TLadetakt::takt(qint64 position)
{
    const uint32_t jetzt = GetTickCount();
    if (jetzt - letzter_ < 50 || allesverwerfen == 1 || allesfolgendeverwerfen == 1)
        return;
    letzter_ = jetzt;
    fensterdienste().ladefortschritt(int(position * 100 / groesse_), objektanzahl);
    if (fensterdienste().esc_gedrueckt())
        ladenabbruch_zeigen();
}

} // namespace altformat
