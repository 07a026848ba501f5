/*
 * Decides whether the user may pick an element or a group right now. grundpruefung makes the
 * checks both predicates share: index range, fixing, whether the element is live, and protection
 * of its main layer. objekt_waehlbar then tests the layer scope, sub-layer protection and scope,
 * symbol groups and the display switches, while gruppe_waehlbar applies a stricter scope that the
 * filter-off switch does not widen. TWahldurchlauf caches the check box state in hilfslinienmerker
 * for the length of a scan and puts back the previous value when it ends. waehlbare_gruppennamen
 * walks the elements and tracks group depth.
 */
#include "render/waehlbarkeit.h"

#include "kernel/auswahloptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "kernel/sichtbarkeitsschalter.h"

QString letztergruppenname;
uint8_t pfeilsuche = 0;

int8_t hilfslinienmerker = -1;

namespace {

// Layer l counts as shown: flagged in mode 2, every layer in mode 1; with alle, also the
// switch "Alle Ebenen und Unterebenen sichtbar".
bool ebene_gezeigt(uint8_t l, bool alle)
{
    // Row 0 of ebenensichtbarkeit holds the flags of the main layers; in any mode other than 1 or
    // 2, only the alle switch can show a layer.
    return (ebenensichtbarkeit[0][l] == 1 && ebenenanzeigemodus == 2) ||
           ebenenanzeigemodus == 1 || (alle && alleebenensichtbar == 1);
}

// Sub-layer s of layer l counts as shown when it is that layer's active sub-layer, when the
// layer's mode is 1, when the global switch is on, or in mode 2 when row l flags it.
bool unterebene_gezeigt(uint8_t l, uint8_t s)
{
    const uint8_t modus = unterebenenanzeigemodi[l];
    return aktiveunterebenen[l] == s || modus == 1 || alleebenensichtbar == 1 ||
           (modus == 2 && ebenensichtbarkeit[l][s] == 1);
}


// The name is upper-cased first, so the four markers match in any case; "Kds_1" matches just as
// "KDS_1" does.
bool symbolname(const QString &name)
{
    const QString gross = name.toUpper();
    return gross.contains(QLatin1String("SYM")) || gross.contains(QLatin1String("KDS")) ||
           gross.contains(QLatin1String("SY2")) || gross.contains(QLatin1String("DET"));
}

// Steps 1 to 4 shared by both predicates; the layer in l.
bool grundpruefung(int32_t i, uint8_t &l)
{
    // Index 0 and anything above objektanzahlgesamt are rejected before fixiermarken is indexed.
    if (i < 1 || i > objektanzahlgesamt)
        return false;
    // A fixed element is rejected unless the selection filter is switched off (auswahlfilteraus ==
    // 1); the same override applies to main-layer protection below.
    if (fixiermarken[size_t(i)] != 0 && auswahlfilteraus != 1)
        return false;
    if (!objekt_lebt(i))
        return false;
    // l is written only here; on an earlier return it keeps the caller's value.
    ebene(i, l);
    return !(ebenenschutz[0][l] != 0 && auswahlfilteraus != 1);
}

// The display switch of the element's kind lets it be picked.
bool anzeige_erlaubt(int32_t i, TObjektart art, int16_t stil)
{
    // Kinds with their own switch return at once; lines and arcs fall through to the line-style
    // checks below, and any other kind passes.
    switch (art) {
    case art_bemassung:
        return bemassungenanzeigen != 0;
    case art_flaechenfuellung:
        return flaechenanzeigen != 0;
    case art_bitmap:
    case art_metafile:
        return bitmapsanzeigen != 0;
    case art_text:
    case art_fliesstext:
        return beschriftungenanzeigen != 0;
    case art_verlauf:
        return verlaeufeanzeigen != 0;
    case art_linie14:
        return schraffurenanzeigen != 0;
    default:
        break;
    }
    if (art == art_linie || art == art_bogen) {
        // Styles 50..69 are helper lines with their own switch; style 55 with hilfslinienanzeigen
        // 0 is rejected, style 10 with linienanzeigen 0 is rejected too.
        const bool hilfslinie = stil >= 50 && stil <= 69;
        if (hilfslinie && hilfslinienanzeigen == 0)
            return false;
        if (!hilfslinie && linienanzeigen == 0)
            return false;
    }
    if (art == art_bogen || art == art_polygon || art == art_bezier || art == art_spline) {
        // A negative style is judged by its hatch name: an empty name counts as an area under
        // flaechenanzeigen, a named hatch under schraffurenanzeigen; styles 1..49 need
        // linienanzeigen.
        if (stil < 0) {
            QString schraffur;
            schraffurname(i, schraffur);
            if (schraffur.isEmpty() ? flaechenanzeigen == 0 : schraffurenanzeigen == 0)
                return false;
        } else if (stil >= 1 && stil <= 49 && linienanzeigen == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool hilfslinien_auf_ebenen()
{
    bool wert = false;
    return element_gedrueckt(QStringLiteral("CheckBox10"), wert) && wert;
}

bool hilfslinien_merken()
{
    // Inside a scan the cached state wins, so the check box is not read once per element.
    if (hilfslinienmerker >= 0)
        return hilfslinienmerker == 1;
    return hilfslinien_auf_ebenen();
}

// The previous value is kept so that a nested scan restores the outer scan's state; only a scan
// that starts at −1 reads the check box.
TWahldurchlauf::TWahldurchlauf() : vorher_(hilfslinienmerker)
{
    if (hilfslinienmerker < 0)
        hilfslinienmerker = hilfslinien_auf_ebenen() ? 1 : 0;
}

// Puts back the value found at construction, so when the outermost scan ends the cache returns to
// −1.
TWahldurchlauf::~TWahldurchlauf() { hilfslinienmerker = vorher_; }

uint8_t objekt_waehlbar(int32_t i, int32_t gruppenkontext)
{
    uint8_t l = 1;
    if (!grundpruefung(i, l))
        return 0;
    int16_t stil = 1;
    objektlinienstil(i, stil);
    // Helper lines skip all sub-layer checks below.
    const bool hilfslinie = stil >= 50 && stil <= 69;

    // Layer scope.
    const bool bereich = pfeilsuche == 1 || auswahlfilteraus == 1 || auswahlalleebenen == 1 ||
                         (werkzeugcode == wz_alle_sichtbaren && auswahlausnahmealles == 1);
    // Passes on the active layer; as a helper line while the check box is off; on any shown layer
    // when the scope is widened; or on a shown layer under the two tool groups, where the alle
    // switch does not count.
    const bool ebene_ok = l == aktiveebene || (hilfslinie && !hilfslinien_merken()) ||
                          (bereich && ebene_gezeigt(l, true)) ||
                          (int32_t(werkzeugcode) == gruppenwerkzeug_werkzeuge && ebene_gezeigt(l, false)) ||
                          (int32_t(werkzeugcode) == gruppenwerkzeug_konstruieren && ebene_gezeigt(l, false));
    if (!ebene_ok)
        return 0;

    // From here on, failures only clear ergebnis instead of returning, so the group-name
    // bookkeeping below still runs for rejected group begins.
    uint8_t ergebnis = 1;
    if (!hilfslinie) {
        uint8_t s = 1;
        unterebene(i, s);
        if (ebenenschutz[l][s] != 0 && auswahlfilteraus != 1)
            ergebnis = 0;
        bool bereich_ok;
        // Scope by position: the all-visible tool's exception accepts everything; the active
        // sub-layer needs its option or any non-zero filter value; other sub-layers of the active
        // layer, and other layers, need their option, the filter off, or the own pick.
        if (werkzeugcode == wz_alle_sichtbaren && auswahlausnahmealles == 1)
            bereich_ok = true;
        else if (l == aktiveebene && s == aktiveunterebene)
            bereich_ok = auswahlaktiveunterebene == 1 || auswahlfilteraus != 0;
        else if (l == aktiveebene)
            bereich_ok = auswahlsichtbareunterebenen == 1 || auswahlfilteraus == 1 || pfeilsuche == 1;
        else
            bereich_ok = auswahlalleebenen == 1 || auswahlfilteraus == 1 || pfeilsuche == 1;
        if (!bereich_ok || !unterebene_gezeigt(l, s))
            ergebnis = 0;
    }

    const TObjektart art = objektart(i);
    // A group begin seen at context 0 or 1 records its name, so members judged afterwards with a
    // positive context are tested against it; contexts above 1 keep the recorded name.
    if (art == art_gruppenanfang && (gruppenkontext == 0 || gruppenkontext == 1))
        gruppenname_lesen(i, letztergruppenname);
    // With symbols hidden, anything inside a group whose name carries a symbol marker cannot be
    // picked.
    if (ergebnis == 1 && gruppenkontext > 0 && symboleanzeigen == 0 && symbolname(letztergruppenname))
        ergebnis = 0;
    if (ergebnis == 1 && !anzeige_erlaubt(i, art, stil))
        ergebnis = 0;
    return ergebnis;
}

uint8_t gruppe_waehlbar(int32_t i)
{
    uint8_t l = 1;
    if (!grundpruefung(i, l))
        return 0;
    const bool hilfslinie = isthilfslinie(i);
    // Unlike objekt_waehlbar, neither the filter-off switch nor the all-visible tool's exception
    // widens the scope, and sub-layer protection always rejects.
    const bool ebene_ok = l == aktiveebene || (hilfslinie && !hilfslinien_merken()) ||
                          ((pfeilsuche == 1 || auswahlalleebenen == 1) && ebene_gezeigt(l, true)) ||
                          (int32_t(werkzeugcode) == gruppenwerkzeug_werkzeuge && ebene_gezeigt(l, false)) ||
                          (int32_t(werkzeugcode) == gruppenwerkzeug_konstruieren && ebene_gezeigt(l, false));
    if (!ebene_ok)
        return 0;
    uint8_t s = 1;
    unterebene(i, s);
    if (ebenenschutz[l][s] != 0)
        return 0;
    bool bereich_ok;
    if (l == aktiveebene && s == aktiveunterebene)
        bereich_ok = auswahlaktiveunterebene == 1;
    else if (l == aktiveebene)
        bereich_ok = auswahlsichtbareunterebenen == 1 || pfeilsuche == 1;
    else
        bereich_ok = auswahlalleebenen == 1 || pfeilsuche == 1;
    return (bereich_ok && unterebene_gezeigt(l, s)) ? 1 : 0;
}

QStringList waehlbare_gruppennamen()
{
    QStringList namen;
    // One scan object reads the check box once for the whole loop.
    TWahldurchlauf durchlauf;
    int32_t tiefe = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objekt_lebt(i))
            continue;
        const TObjektart art = objektart(i);
        // Depth counts open groups, so only outermost begins are offered; every begin raises the
        // depth whether or not it is accepted, and an end at depth 0 is ignored.
        if (art == art_gruppenanfang) {
            if (tiefe == 0 && gruppe_waehlbar(i) == 1) {
                QString name;
                gruppenname_lesen(i, name);
                if (name == QLatin1String("Mauerlinien"))
                    name = QStringLiteral("Wand");
                if (!name.isEmpty() && !namen.contains(name))
                    namen.append(name);
            }
            ++tiefe;
        } else if (art == art_gruppenende && tiefe > 0) {
            --tiefe;
        }
    }
    return namen;
}
