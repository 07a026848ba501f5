/*
 * Reads and writes the fill attributes of closed shapes through mit_flaeche. It resolves an
 * element index through objektarten and datensatznummern to its record in bogenliste, bezierliste
 * or polygonliste, then calls a generic lambda on it, so one body serves every record type. The
 * selection setters loop over the marked elements, calling aenderung_vorbereiten once before any
 * change and auswahlbereich_neuzeichnen_markieren after. darstellungsfuellfarbe picks the drawn
 * outline colour from the selection, the display switches, the pen and the layer state.
 */
#include "kernel/fuellattribute.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"

#include <cmath>

namespace {

inline TObjektart art_von(int32_t i)
{
    // Indices outside 1..objektkapazitaet read as kind 0, which mit_flaeche turns away before any
    // list is touched.
    return (i >= 1 && i <= objektkapazitaet) ? objektarten[size_t(i)] : 0;
}

// Calls f with the record of a closed shape (kinds 2, 3, 4, 5; with mit_verlauf also 6).
template <class F>
bool mit_flaeche(int32_t i, F &&f, bool mit_verlauf = false)
{
    const TObjektart a = art_von(i);
    // Kind 0 never reads datensatznummern; its slot stays 0 and the default case returns false.
    const int32_t platz = (a != 0) ? datensatznummern[size_t(i)] : 0;
    switch (a) {
    case art_bogen:
        // An empty slot counts as not found, so the lambda never sees a null record.
        if (auto *b = bogenliste[platz]) { f(*b); return true; }
        return false;
    case art_bezier:
        if (auto *b = bezierliste[platz]) { f(*b); return true; }
        return false;
    case art_polygon:
    case art_spline:
        if (auto *p = polygonliste[platz]) { f(*p); return true; }
        return false;
    case art_verlauf:
        // Only the transparency calls pass true, so kind 6 shares transparency and no other fill
        // field.
        if (!mit_verlauf)
            return false;
        if (auto *p = polygonliste[platz]) { f(*p); return true; }
        return false;
    default:
        return false;
    }
}

inline bool store_leer() { return objektanzahl == 0; }

} // namespace

void schraffurname_bereinigen(QString &name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Every dot is replaced first, then the last replace puts back the one before "KSC": "a.b.KSC"
    // ends as "a_b.KSC". That restore is case-sensitive, so "a.ksc" stays "a_ksc".
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.replace(QLatin1Char('?'), QLatin1Char('-'));
    name.replace(QLatin1Char('*'), QLatin1Char('x'));
    // The extension of hatch files stays readable.
    name.replace(QStringLiteral("_KSC"), QStringLiteral(".KSC"));
}

void schraffurname_setzen(int32_t i, const QString &name)
{
    // The counter rises even when i is no closed shape, and the name list grows for any kind too.
    ++zeichnungsstand;
    QString umgesetzt = name;
    schraffurname_bereinigen(umgesetzt);
    mit_flaeche(i, [&](auto &d) { d.schraffurname = umgesetzt; });
    if (!bildschraffurnamen.contains(umgesetzt, Qt::CaseSensitive))
        bildschraffurnamen.append(umgesetzt);
}

void schraffurname(int32_t i, QString &name)
{
    mit_flaeche(i, [&](const auto &d) { name = d.schraffurname; });
}

void schraffurdrehung_setzen(int32_t i, float wert)
{
    mit_flaeche(i, [&](auto &d) { d.schraffurdrehung = wert; });
}

void schraffurdrehung(int32_t i, float &wert)
{
    mit_flaeche(i, [&](const auto &d) { wert = d.schraffurdrehung; });
}

void rand_setzen(int32_t i, uint8_t wert)
{
    mit_flaeche(i, [&](auto &d) { d.rand = wert; });
}

void rand(int32_t i, uint8_t &wert)
{
    // Preset so that other kinds and empty slots read 0; fuellfarbe and transparenz do the same.
    wert = 0;
    mit_flaeche(i, [&](const auto &d) { wert = d.rand; });
}

void fuellfarbe_setzen(int32_t i, int32_t farbe)
{
    mit_flaeche(i, [&](auto &d) { d.randfarbe = farbe; });
}

void fuellfarbe(int32_t i, int32_t &farbe)
{
    farbe = 0;
    mit_flaeche(i, [&](const auto &d) { farbe = d.randfarbe; });
}

void textur_setzen(int32_t i, int16_t nummer, uint8_t groesse, int16_t drehung)
{
    ++zeichnungsstand;
    mit_flaeche(i, [&](auto &d) {
        // A negative number keeps the texture and groesse 0 keeps the size, so (-1, 0, 45) changes
        // only the turn.
        if (nummer >= 0)
            d.texturnummer = nummer;
        if (groesse != 0)
            d.texturgroesse = groesse;
        d.texturdrehung = drehung;
    });
}

void textur(int32_t i, int16_t &nummer, uint8_t &groesse, int16_t &drehung)
{
    mit_flaeche(i, [&](const auto &d) {
        // A negative texture number indexes no texture.
        nummer = d.texturnummer < 0 ? int16_t(0) : d.texturnummer;
        groesse = d.texturgroesse;
        drehung = d.texturdrehung;
    });
    // Tested after the lookup, so for other kinds the caller's own groesse stays unless it is 0;
    // nummer and drehung are left as the caller had them.
    if (groesse == 0)
        groesse = 100;
}

void transparenz_setzen(int32_t i, uint8_t wert)
{
    ++zeichnungsstand;
    mit_flaeche(i, [&](auto &d) { d.transparenz = wert; }, true);
}

uint8_t transparenzwert(double prozent)
{
    // Rounds to the nearest integer before wrapping: 20 % gives 256 − 51 = 205.
    const double wert = std::nearbyint(256.0 - prozent * 2.55);
    // A non-number or infinite percentage gives 0 instead of reaching fmod and the cast.
    if (!std::isfinite(wert))
        return 0;
    double rest = std::fmod(wert, 256.0);
    // fmod keeps the sign, so 101 % gives round(−1.55) = −2, which wraps to 254.
    if (rest < 0)
        rest += 256.0;
    return uint8_t(rest);
}

void transparenz(int32_t i, uint8_t &wert)
{
    wert = 0;
    mit_flaeche(i, [&](const auto &d) { wert = d.transparenz; }, true);
}

void darstellungsfuellfarbe(int32_t i, int32_t &farbe)
{
    farbe = 0;
    if (i < 1 || i > objektkapazitaet)
        return;
    // A partly marked element counts as marked only while rahmenvorhanden is 1.
    const bool markiert = auswahlmarken[size_t(i)] == 1 ||
                          (teilmarken[size_t(i)] == 1 && rahmenvorhanden == 1);
    // The marking colour overrides everything below unless marking is off or a symbol preview or
    // export is drawn; modes beyond 2 give 0.
    if (markiert && markierungaus != 1 && symbolvorschauzeichnen != 1 && exportieren_aktiv != 1) {
        switch (markierungsfarbmodus) {
        case 0: farbe = 255; break;
        case 1: farbe = 0x8000; break;
        case 2: farbe = 0xFF0000; break;
        default: farbe = 0; break;
        }
        return;
    }
    // The stored outline colour is shown only while pen widths are displayed, or while the
    // double-click tool acts outside a repaint; otherwise the pen colour is used, with the pen
    // index passed through stift_gueltig.
    if (stiftbreitenanzeigen == 1 || (werkzeugcode == wz_doppelklick && bildaufbaulaeuft == 0)) {
        fuellfarbe(i, farbe);
    } else {
        stift(i, objektstift);
        farbe = stiftfarben[size_t(stift_gueltig(objektstift))];
    }
    // Greying never applies while printing. l and u start at 1 and keep that value if the queries
    // do not set them.
    if ((ebenengrau == 1 || unterebenengrau == 1) && drucken_aktiv != 1) {
        uint8_t l = 1, u = 1;
        ebene(i, l);
        unterebene(i, u);
        if (l != aktiveebene && ebenengrau == 1)
            farbe = 0xC0C0C0;
        // This test also greys elements on other layers. Both tests set the same grey, so their
        // order does not matter.
        if (!unterebenennamen[l][2].isEmpty() && unterebenengrau == 1 &&
            !(l == aktiveebene && u == aktiveunterebene))
            farbe = 0xC0C0C0;
    }
}

void auswahltransparenz_setzen(uint8_t wert)
{
    // Returning here leaves aenderung_vorbereiten uncalled for an empty store.
    if (store_leer())
        return;
    aenderung_vorbereiten();
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarken[size_t(i)] == 1)
            transparenz_setzen(i, wert);
    auswahlbereich_neuzeichnen_markieren();
}

void auswahltextur_setzen(int16_t nummer, uint8_t groesse, uint8_t einfarbigtexturieren)
{
    if (store_leer())
        return;
    // Skipped while infodialogaktiv is 1; the records are changed all the same.
    if (infodialogaktiv != 1)
        aenderung_vorbereiten();
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (auswahlmarken[size_t(i)] != 1)
            continue;
        mit_flaeche(i, [&](auto &d) {
            // Shapes without a texture (number 0) stay plain unless einfarbigtexturieren is 1.
            // Unlike textur_setzen, this leaves the turn and zeichnungsstand as they are.
            if (d.texturnummer == 0 && einfarbigtexturieren != 1)
                return;
            if (nummer >= 0)
                d.texturnummer = nummer;
            if (groesse != 0)
                d.texturgroesse = groesse;
        });
    }
    auswahlbereich_neuzeichnen_markieren();
}

void auswahlverlaufsfarben_setzen(int32_t farbe, int32_t farbe2)
{
    if (store_leer())
        return;
    if (infodialogaktiv != 1)
        aenderung_vorbereiten();
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (auswahlmarken[size_t(i)] != 1)
            continue;
        const TObjektart a = art_von(i);
        // Only gradient areas and flowing texts carry two colours. Both are read first, so a
        // negative argument keeps its colour: (-1, 5) changes only the second.
        if (a != art_verlauf && a != art_fliesstext)
            continue;
        int32_t f1 = 0, f2 = 0;
        verlaufsfarben(i, f1, f2);
        if (farbe >= 0)
            f1 = farbe;
        if (farbe2 >= 0)
            f2 = farbe2;
        const int32_t platz = datensatznummern[size_t(i)];
        if (a == art_verlauf) {
            // A null record is skipped without notice, as is a null text record below.
            if (Tpolygondaten *p = polygonliste[platz]) {
                p->farbe = f1;
                p->farbe2 = f2;
            }
        } else if (Tfliestextdaten *t = fliesstextliste[platz]) {
            t->farbe = f1;
            t->farbe2 = f2;
        }
    }
    auswahlbereich_neuzeichnen_markieren();
}

