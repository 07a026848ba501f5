/*
 * Gives the undo tests a fixed starting point and small helpers. undo_zuruecksetzen_fuer_test puts
 * the undo counters and the selection, redraw, fence and tool state back to set values, and it
 * runs both before and after each test. SetUp also points the window's undo and redo enable hooks
 * at the fixture's two fields, so a test can see what the undo code last reported. The helpers
 * make a line, read its x, tell whether an entry is live at the current step, select a set of
 * elements and count record slots in use.
 */
#include "undotest.h"

#include "kernel/auswahlzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"

#include <cstring>

// Called after SpeicherTest::SetUp and before SpeicherTest::TearDown, so no test carries counters,
// key states or flags into the next one.
void undo_zuruecksetzen_fuer_test()
{
    undostufe = 0;
    hoechsteundostufe = 0;
    undostufen = 50;
    letzteaenderungscode = -1;
    strukturpruefungaktiv = strukturfehlergemeldet = notsicherung_aktiv = 0;
    beschaeftigt = abbruchangefordert = 0;
    shifttaste = strgtaste = alttaste = 0;
    rahmenanzeigen = teilverschieben = ebenenverschiebemodus = fuellungsablage = 0;
    teilneuzeichnen = 0;
    neuzeichnenlinks = neuzeichnenoben = neuzeichnenrechts = neuzeichnenunten = 0;
    auswahlvorhanden = teilmarkenvorhanden = 0;
    gefundenesobjekt = zweitesobjekt = auswahlbild = textobjekt = 0;
    zaunaktiv = zaungezeichnet = 0;
    zaunpunktanzahl = 0;
    werkzeugcode = 0;
}

void UndoTest::SetUp()
{
    SpeicherTest::SetUp();
    undo_zuruecksetzen_fuer_test();
    // The hooks capture this fixture and only store the flag; undo_an and redo_an start at -1, so
    // an unset hook can be told apart from false.
    fenster.beim.rueckgaengig_aktivieren = [this](bool an) { undo_an = an; };
    fenster.beim.wiederherstellen_aktivieren = [this](bool an) { redo_an = an; };
}

void UndoTest::TearDown()
{
    undo_zuruecksetzen_fuer_test();
    SpeicherTest::TearDown();
}

// Each line runs one unit right and one unit up from (x, 0), so linie_x tells lines made at
// different x apart.
int32_t linie_bei(double x) { return testlinie(x, 0, x + 1, 1); }

double linie_x(int32_t i)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(i, x1, y1, x2, y2);
    return x1;
}

// An entry is live when its undo state is above 0 and not past the current step; for example,
// state 3 with undostufe 2 is not live.
bool lebt(int32_t i) { return undozustand(i) > 0 && undozustand(i) <= undostufe; }

void waehle(const std::vector<int32_t> &elemente)
{
    // Every mark is cleared first, so only the listed elements end up selected.
    std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
    for (int32_t i : elemente)
        auswahlmarken[size_t(i)] = 1;
    // An empty list also clears auswahlvorhanden.
    auswahlvorhanden = elemente.empty() ? 0 : 1;
}

namespace {

template <class T>
int32_t belegt(const TObjektliste<T> &liste)
{
    return int32_t(liste.belegte());
}

} // namespace

int32_t belegte_plaetze()
{
    return belegt(linienliste) + belegt(bogenliste) + belegt(bezierliste) + belegt(polygonliste) +
           belegt(textliste) + belegt(fliesstextliste) + belegt(bemassungsliste) +
           belegt(gruppenliste) + belegt(bitmapliste) + belegt(metafileliste);
}

// Checks every index from 1 to objektanzahlgesamt, live or not, and counts each one whose kind is
// neither 0 nor art_gruppenende.
int32_t elemente_mit_datensatz()
{
    int32_t n = 0;
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        n += (objektart(i) != art_gruppenende && objektart(i) != 0) ? 1 : 0;
    return n;
}
