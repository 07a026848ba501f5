/*
 * Creates dimension records and gives access to them by element number. messdaten yields a record
 * only for an element of kind art_bemassung, and every reader and setter here goes through it.
 * bemassung_anlegen finds a free slot, places the element, turns view points into drawing units
 * and copies the current dimension style through bemassungsstil_uebernehmen. The creator and the
 * point and style setters set zeichnunggeaendert; masszahltexte_setzen does not.
 */
#include "kernel/bemassungselement.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"

#include <memory>
#include <new>

float objektmasstexthoehe = 3.5f;
float objektbegrenzungsgroesse = 2.5f;
uint8_t objektbegrenzunggefuellt = 0;

QString eingabetext;
double winkelmassabstand = 0;
uint8_t oeffnungshoehenmass = 0;
int16_t mehrfachmasszaehler = 0;
// This is a reference to mehrfachmasszaehler, so both names count the same run.
int16_t &mehrfachbemassungszaehler = mehrfachmasszaehler;

namespace {

uint8_t stift_oder_3(uint8_t &stift)
{
    // A pen above 24 becomes pen 3 and is written back to the style value itself, so the current
    // style is corrected too.
    if (stift > 24)
        stift = 3;
    return stift;
}

tmessdaten *messdaten(int32_t i)
{
    // The range and kind are checked before the tables are indexed. datensatznummern maps the
    // element number to its slot in bemassungsliste.
    if (i < 1 || i > objektanzahlgesamt || objektarten[size_t(i)] != art_bemassung)
        return nullptr;
    return bemassungsliste[datensatznummern[size_t(i)]];
}

} // namespace

void bemassungsstil_uebernehmen(tmessdaten &m)
{
    m.obertoleranz = toleranztextoben;
    m.untertoleranz = toleranztextunten;
    m.begrenzungsart = massbegrenzungsart;
    m.zahlposition = masszahlposition;
    m.schrift = bemassungsfont;
    m.texthoehe = masstexthoehe;
    m.toleranztexthoehe = toleranzhoehe;
    m.zahlformat = nachkommastellen;
    m.begrenzungsstift = stift_oder_3(massbegrenzungsstift);
    m.linienstift = stift_oder_3(masslinienstift);
    m.hilfslinienstift = stift_oder_3(masshilfslinienstift);
    m.begrenzungsgroesse = massbegrenzungsgroesse;
    m.linienueberstand = masslinienueberstand;
    m.hilfslinienueberstand = masshilfslinienueberstand;
    m.hilfslinienlaenge = masshilfslinienlaenge;
    m.nachrechts = platzmangelrechts;
    m.ohnenullen = keinenullen;
    m.ohnelinie = ohnemasslinie;
    // Levels (above 11) take the level mark kind. Other sub-kinds take 1 only for an
    // opening-height dimension.
    m.symbolart = m.art > 11 ? kotendarstellung : (oeffnungshoehenmass == 1 ? 1 : 0);
    m.gefuellt = begrenzunggefuellt;
    m.mitr = radiuszeichen;
    m.mitd = durchmesserzeichend;
    m.mitm = zeichenm;
    m.mitdurchmesserzeichen = durchmesserzeichen;
    m.miteinheit = masseinheitanzeigen;
    m.mitgradzeichen = gradzeichen;
    m.mitplusminus = toleranzplusminus;
    m.toleranzflach = toleranznichthochgestellt;
    m.mittilde = zeichentilde;
    m.dezimalenglisch = englischdezimal;
    m.textvor.clear();
    m.textnach.clear();
    // Only sub-kinds 12 and 13 keep a reference value and symbol size; all others store 0.
    const bool kote = m.art == 12 || m.art == 13;
    m.bezugswert = kote ? kotenbezugswert : 0;
    m.textstil = masstextstil;
    m.symbolgroesse = kote ? kotensymbolgroesse : 0;
}

void bemassung_anlegen(uint8_t art, int32_t farbe, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, double x5, double y5)
{
    // A zero-length dimension is dropped, except a level whose x4 differs from x1.
    if (x1 == x2 && y1 == y2 && !((art == 12 || art == 13) && x4 != x1))
        return;
    const int32_t platz = bemassungsliste.freien_platz_suchen();
    // A slot of 0 means no free slot, and nothing is created.
    if (platz == 0)
        return;
    std::unique_ptr<tmessdaten> neu;
    try {
        // The record is allocated before the element is placed, so a failed allocation places
        // nothing. If placing fails, the unique_ptr frees the record.
        neu = std::make_unique<tmessdaten>();
    } catch (const std::bad_alloc &) {
        return;
    }
    if (objekt_platzieren(art_bemassung, platz) == 0)
        return;
    tmessdaten &m = *neu;
    bemassungsliste.einsetzen(platz, std::move(neu));

    // View units are scaled by pixelgroesse and shifted by the view origin. For example, 100 at
    // pixelgroesse 0.5 with ansichtlinks 20 gives 70.
    auto wx = [](double v) { return v * pixelgroesse + ansichtlinks; };
    auto wy = [](double v) { return v * pixelgroesse + ansichtoben; };
    m.x1 = wx(x1);
    m.y1 = wy(y1);
    m.x2 = wx(x2);
    m.y2 = wy(y2);
    m.x3 = wx(x3);
    m.y3 = wy(y3);
    // For sub-kind 10, P4 is only scaled, not shifted.
    if (art == 10) {
        m.x4 = x4 * pixelgroesse;
        m.y4 = y4 * pixelgroesse;
    } else {
        m.x4 = wx(x4);
        m.y4 = wy(y4);
    }
    // winkelmassabstand is stored as given for 10 and 11, and scaled by pixelgroesse otherwise. It
    // is then cleared for the next dimension.
    m.zusatzwert = (art == 10 || art == 11) ? winkelmassabstand : winkelmassabstand * pixelgroesse;
    winkelmassabstand = 0;
    // Both coordinates must be non-zero to count as a manual number position.
    if (x5 != 0 && y5 != 0) {
        m.zahlx = wx(x5);
        m.zahly = wy(y5);
    }
    m.art = art;
    m.farbe = farbe;
    m.unterebene = aktiveunterebene;
    m.ebene = aktiveebene;
    m.masstext = eingabetext;
    bemassungsstil_uebernehmen(m);
    if (werkzeugcode == wz_mehrfachbemassung) {
        // Each dimension of a multiple run gets a longer extension line. The 0th, 1st and 2nd add
        // 0, 1 and 2 × mehrfachmassabstand to masshilfslinienlaenge.
        m.hilfslinienlaenge = float(mehrfachmasszaehler * mehrfachmassabstand + masshilfslinienlaenge);
        ++mehrfachmasszaehler;
    }
    winkelmassabstand = 0;
    zeichnunggeaendert = 1;
}

void masszahltexte_setzen(int32_t i, const QString &textvor, uint8_t mitvor, uint8_t mitnach,
                          const QString &textnach)
{
    if (tmessdaten *m = messdaten(i)) {
        m->textvor = mitvor == 1 ? textvor : QString();
        m->textnach = mitnach == 1 ? textnach : QString();
    }
}

const tmessdaten *bemassungsdatensatz(int32_t i) { return messdaten(i); }

tmessdaten *bemassungsdatensatz_aendern(int32_t i) { return messdaten(i); }

void bemassungspunkte_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double y4)
{
    tmessdaten *m = messdaten(i);
    if (!m)
        return;
    m->x1 = x1, m->y1 = y1, m->x2 = x2, m->y2 = y2;
    m->x3 = x3, m->y3 = y3, m->x4 = x4, m->y4 = y4;
    zeichnunggeaendert = 1;
}

void bemassungsstil_setzen(int32_t i, const tmessdaten &stil)
{
    tmessdaten *m = messdaten(i);
    // Passing the element's own record does nothing.
    if (!m || m == &stil)
        return;
    // Everything is copied from stil, then the element's geometry, number position, identity,
    // tolerances, texts and reference value are restored. Only the remaining style fields change.
    tmessdaten neu = stil;
    neu.x1 = m->x1, neu.y1 = m->y1, neu.x2 = m->x2, neu.y2 = m->y2;
    neu.x3 = m->x3, neu.y3 = m->y3, neu.x4 = m->x4, neu.y4 = m->y4;
    neu.zusatzwert = m->zusatzwert;
    neu.zahlx = m->zahlx, neu.zahly = m->zahly;
    neu.art = m->art;
    neu.farbe = m->farbe;
    neu.ebene = m->ebene, neu.unterebene = m->unterebene;
    neu.masstext = m->masstext;
    neu.obertoleranz = m->obertoleranz, neu.untertoleranz = m->untertoleranz;
    neu.textvor = m->textvor, neu.textnach = m->textnach;
    neu.bezugswert = m->bezugswert;
    *m = std::move(neu);
    zeichnunggeaendert = 1;
}
