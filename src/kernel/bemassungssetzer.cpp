/*
 * Writes dialog and tool values back into dimension records, one element at a time or for each
 * selected element through ausgewaehlte. The values come from the current dimension style and from
 * the read-back values that bemassungsdaten fills. A dimension is therefore read, edited and then
 * written with bemassungstexte_zuweisen. For a selection, TBemassungsentscheid decides field by
 * field which style values are taken.
 */
#include "kernel/bemassungssetzer.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "platform/zahlenformat.h"

#include <cmath>

uint8_t masszahlortloeschen = 0;

namespace {

template <class F>
void ausgewaehlte(F &&f)
{
    // Elements up to objektanzahl with mark 1 are visited and non-dimensions are skipped. The
    // drawing is marked changed even when none matched.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarke(i) == 1)
            if (tmessdaten *m = bemassungsdatensatz_aendern(i))
                f(*m);
    zeichnunggeaendert = 1;
}

} // namespace

uint8_t bemassungsart(int32_t i)
{
    const tmessdaten *m = bemassungsdatensatz(i);
    // Returns 0 for any element that is not a dimension.
    return m ? m->art : 0;
}

void bemassungstexte_zuweisen(int32_t i)
{
    tmessdaten *m = bemassungsdatensatz_aendern(i);
    if (!m)
        return;
    // A scale or unit factor of 0 (files can hold one) would divide by 0: the layer falls back
    // to the drawing scale, and a value that still cannot be turned stays as it was.
    double massstab = ebenenmassstaebe[ebene_gueltig(m->ebene)];
    if (massstab == 0 || !std::isfinite(massstab))
        massstab = zeichnungsmassstab;
    // The position is written even when it is (0, 0), which sets the number back to automatic.
    m->zahlx = masszahlortx;
    m->zahly = masszahlorty;
    // An empty text or "0" clears the stored value, so the number is computed from the points
    // again.
    if (!editiertemasszahltext.isEmpty() && editiertemasszahltext != QLatin1String("0")) {
        double wert = 0;
        bool zahl = true;
        try {
            wert = zahl_lesen(editiertemasszahltext);
        } catch (const EConvertError &) {
            zahl = false;
        }
        if (!zahl) {
            m->masstext = editiertemasszahltext; // stored as typed
        } else {
            // This is the inverse of the read-back. For example, typing 125 at factor 1 and scale
            // 50 stores 2.5 millimetres.
            const double mm = wert / einheitenfaktor / massstab;
            if (std::isfinite(mm) && einheitenfaktor != 0 && massstab != 0)
                m->masstext = FloatToStr(mm);
        }
    } else {
        m->masstext.clear();
    }
    m->obertoleranz = toleranztextoben;
    m->untertoleranz = toleranztextunten;
    zeichnunggeaendert = 1;
}

void bemassungstextstil_setzen(int32_t i, uint8_t bits)
{
    // The single-element setters change the record without marking the drawing changed.
    if (tmessdaten *m = bemassungsdatensatz_aendern(i))
        m->textstil = bits;
}

void kotenbezugswert_setzen(int32_t i, double wert)
{
    if (tmessdaten *m = bemassungsdatensatz_aendern(i))
        m->bezugswert = wert;
}

void kotensymbolgroesse_setzen(int32_t i, double wert)
{
    if (tmessdaten *m = bemassungsdatensatz_aendern(i))
        m->symbolgroesse = wert;
}

void kotenbezugswerte_setzen()
{
    ausgewaehlte([](tmessdaten &m) {
        if (m.art == 12 || m.art == 13)
            m.bezugswert = kotenbezugswert;
    });
}

void kotensymbolgroessen_setzen()
{
    ausgewaehlte([](tmessdaten &m) {
        if (m.art == 12 || m.art == 13)
            m.symbolgroesse = kotensymbolgroesse;
    });
}

void bemassungstextstile_setzen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                                uint8_t weiss)
{
    // Each bit is taken from masstextstil where its flag is 1, and kept from the record otherwise.
    // Bits other than 1, 2, 4 and 16 are dropped. For example, a record of 5 with masstextstil 2
    // and only kursiv set becomes 7.
    const uint8_t bits[4] = {1, 2, 4, 16};
    const uint8_t neu[4] = {fett, kursiv, unterstrichen, weiss};
    ausgewaehlte([&](tmessdaten &m) {
        uint8_t s = 0;
        for (int k = 0; k < 4; ++k)
            s |= (neu[k] == 1 ? masstextstil : m.textstil) & bits[k];
        m.textstil = s;
    });
}

void bemassungsstil_zuweisen(const TBemassungsentscheid &e)
{
    ausgewaehlte([&](tmessdaten &m) {
        if (e.position) {
            m.zahlposition = masszahlposition;
            // With masszahlortloeschen set to 1, taking the position also clears the manual
            // placement.
            if (masszahlortloeschen == 1)
                m.zahlx = m.zahly = 0;
        }
        if (e.nachkomma)
            m.zahlformat = nachkommastellen;
        if (e.begrenzung)
            m.begrenzungsart = massbegrenzungsart;
        if (e.gefuellt)
            m.gefuellt = begrenzunggefuellt;
        if (e.mitr)
            m.mitr = radiuszeichen;
        if (e.mitd)
            m.mitd = durchmesserzeichend;
        if (e.mitm)
            m.mitm = zeichenm;
        if (e.mitdurchmesser)
            m.mitdurchmesserzeichen = durchmesserzeichen;
        if (e.miteinheit)
            m.miteinheit = masseinheitanzeigen;
        if (e.mitgrad)
            m.mitgradzeichen = gradzeichen;
        if (e.plusminus)
            m.mitplusminus = toleranzplusminus;
        if (e.flach)
            m.toleranzflach = toleranznichthochgestellt;
        if (e.tilde)
            m.mittilde = zeichentilde;
        if (e.englisch)
            m.dezimalenglisch = englischdezimal;
        if (e.keinenullen)
            m.ohnenullen = keinenullen;
        // The level mark kind applies only to levels, and the angle symbol size goes into x4 only
        // for sub-kind 10.
        if (e.symbolart && m.art > 11)
            m.symbolart = kotendarstellung;
        if (e.linienstift)
            m.linienstift = masslinienstift;
        if (e.hilfslinienstift)
            m.hilfslinienstift = masshilfslinienstift;
        if (e.begrenzungsstift)
            m.begrenzungsstift = massbegrenzungsstift;
        if (e.schrift)
            m.schrift = bemassungsfont;
        if (e.ueberstand)
            m.linienueberstand = masslinienueberstand;
        if (e.begrenzungsgroesse)
            m.begrenzungsgroesse = massbegrenzungsgroesse;
        if (e.hilfsueberstand)
            m.hilfslinienueberstand = masshilfslinienueberstand;
        if (e.hilfslaenge)
            m.hilfslinienlaenge = masshilfslinienlaenge;
        if (e.texthoehe)
            m.texthoehe = masstexthoehe;
        if (e.toleranzhoehe)
            m.toleranztexthoehe = toleranzhoehe;
        if (e.winkelsymbol && m.art == 10)
            m.x4 = winkelsymbolgroesse;
        if (e.obertoleranz)
            m.obertoleranz = toleranztextoben;
        if (e.untertoleranz)
            m.untertoleranz = toleranztextunten;
        // nachrechts is always taken, whatever the decisions say.
        m.nachrechts = platzmangelrechts;
    });
}

void masstexte_zuweisen(bool vorentschieden, bool mitvor, const QString &vor,
                        bool nachentschieden, bool mitnach, const QString &nach)
{
    ausgewaehlte([&](tmessdaten &m) {
        // Each text changes only when decided. Deciding it without its flag clears it.
        if (vorentschieden)
            m.textvor = mitvor ? vor : QString();
        if (nachentschieden)
            m.textnach = mitnach ? nach : QString();
    });
}
