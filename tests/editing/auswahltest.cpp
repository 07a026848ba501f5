/*
 * Sets up the shared fixture of the selection tests and gives helpers that build drawing elements
 * and selections. auswahl_zuruecksetzen_fuer_test empties the drawing and zeroes the global view,
 * layer, tool, busy, fence, selection and preview state. SetUp and TearDown both call it, so each
 * test starts from that state and leaves it behind. SetUp also points every window hook at a
 * recorder that appends the hook's name to aufrufe, which aufgerufen counts. Each element helper
 * creates one element, stamps its undo state through stempeln and returns objektanzahl as the new
 * element's number.
 */
#include "auswahltest.h"
#include "testhilfen.h"

#include "dimensions/wandverschnitt.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bemassungslesen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "editing/palettenzustand.h"
#include "platform/dienste.h"
#include "render/objektfang.h"
#include "view/punktmarker.h"

#include <QImage>

#include <cstring>

void auswahl_zuruecksetzen_fuer_test()
{
    leere_zeichnung_fuer_test();
    ansichtlinks = ansichtoben = 0;
    aktiveebene = aktiveunterebene = 1;
    linienstil = 1;
    zeichenstift = 0;
    werkzeugcode = 0;
    dateizugriff = 0;
    infodialogaktiv = 0;
    markierungsfarbmodus = 0;
    // Removes any clock function a test installed with uhr_setzen, such as the counting clocks of
    // the preview tests.
    uhr_setzen(nullptr);
    beschaeftigt = abbruchangefordert = 0;
    rahmenanzeigen = teilverschieben = ebenenverschiebemodus = fuellungsablage = 0;
    teilneuzeichnen = 0;
    neuzeichnenlinks = neuzeichnenoben = neuzeichnenrechts = neuzeichnenunten = 0;
    importlaeuft = einlesenaktiv = symboleingefuegt = waendeverschneidenaktiv = 0;
    objektanzahlvorimport = 0;
    palettenklickmerker = palettenklickmerker2 = 0;
    auswahlvorhanden = teilmarkenvorhanden = 0;
    gefundenesobjekt = zweitesobjekt = auswahlbild = 0;
    auswahleinheiten = 0;
    zaunaktiv = zaungezeichnet = 0;
    zaunpunktanzahl = 0;
    // The fence coordinate lists are emptied together with zaunpunktanzahl, so count and lists
    // agree.
    zaunpunktex.clear();
    zaunpunktey.clear();
    auswahlrechteck = {0, 0, 0, 0};
    umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 0;
    letzteaenderungscode = -1;
    hilfslinienbegrenzung_aus = 0;
}

void AuswahlTest::SetUp()
{
    auswahl_zuruecksetzen_fuer_test();
    // merken makes a hook for one name; the inner lambda keeps only the pointer, which stays valid
    // because every caller passes a string literal.
    auto merken = [this](const char *name) {
        return [this, name] { aufrufe.push_back(QString::fromLatin1(name)); };
    };
    fenster.beim.Figurzeichnen = merken("Figurzeichnen");
    fenster.beim.bereichsfunktionen_aktiv = merken("bereichsfunktionen_aktiv");
    fenster.beim.bereichsfunktionen_inaktiv = merken("bereichsfunktionen_inaktiv");
    fenster.beim.bitmapfunktionen_aktiv = merken("bitmapfunktionen_aktiv");
    fenster.beim.bitmapfunktionen_inaktiv = merken("bitmapfunktionen_inaktiv");
    fenster.beim.rahmenloeschen = merken("rahmenloeschen");
    fenster.beim.loeschtaste_zuweisen = merken("loeschtaste_zuweisen");
}

void AuswahlTest::TearDown() { auswahl_zuruecksetzen_fuer_test(); }

int AuswahlTest::aufgerufen(const QString &name) const
{
    // Counts every recorded call of that name, so a hook called twice gives 2 and one never called
    // gives 0.
    return int(std::count(aufrufe.begin(), aufrufe.end(), name));
}

namespace {

// Stamps the newest element, number objektanzahl, with the current undo step and a swap state of
// 0, assuming the element just created is the last one.
int32_t stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

} // namespace

// The line is created with style 1 and gets its style afterwards, while arcs and polygons take
// theirs from the global linienstil at creation.
int32_t neue_linie(double x1, double y1, double x2, double y2, int16_t stil)
{
    linienstil = 1;
    linie_anlegen(0, x1, y1, x2, y2);
    stempeln();
    linienstil_setzen(objektanzahl, stil);
    return objektanzahl;
}

int32_t neuer_bogen(double mx, double my, double r, float von, float bis, int16_t stil)
{
    linienstil = stil;
    bogen_anlegen(0, mx, my, r, r, von, bis, 0);
    // linienstil goes back to 1 so the next element is not created with this arc's style.
    linienstil = 1;
    return stempeln();
}

int32_t neues_polygon(const std::vector<std::pair<double, double>> &punkte, int16_t stil)
{
    linienstil = stil;
    // The points go through the global point lists that polygon_anlegen reads; the count must fit
    // both the lists and a uint16_t.
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].first;
        punktlistey[k] = punkte[k].second;
    }
    punktanzahl = uint16_t(punkte.size());
    polygon_anlegen(0);
    linienstil = 1;
    return stempeln();
}

int32_t neue_bitmap(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // A 2×2 black picture, placed by the three given corner points.
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(0);
    bitmap_anlegen(0, bild, x1, y1, x2, y2, x3, y3, 0);
    return stempeln();
}

int32_t neuer_text()
{
    text_anlegen(QStringLiteral("Text"), QStringLiteral("Arial"), 5, 5, 3, 100, 0, 0, 0, 0, 0, 0,
                 0, 0);
    return stempeln();
}

int32_t neuer_gruppenanfang()
{
    gruppenanfang_anlegen();
    return stempeln();
}

int32_t neues_gruppenende()
{
    gruppenende_anlegen();
    return stempeln();
}

void auswaehlen(const std::vector<int32_t> &elemente)
{
    // Clears every mark before setting the given ones, so a selection from earlier in the test
    // does not carry over.
    std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
    for (int32_t i : elemente)
        auswahlmarken[size_t(i)] = 1;
    // An empty list also clears auswahlvorhanden; the duplicate tests rely on this to start each
    // search with nothing selected.
    auswahlvorhanden = elemente.empty() ? 0 : 1;
}
