/*
 * Shared fixture for the view tests. SetUp empties the drawing and builds a 1000 × 800 window
 * holding an 800 × 600 drawing surface, two scrollbars of range 0 to 10000 and a two-tab bar. It
 * then lets ansichtsziele_suchen collect them from the window and points the buffer target at the
 * fixture's own buffer. Cursor reads and writes go to the fixture's point, and each figure-redraw
 * request raises a counter. TearDown goes the other way, unhooking the cursor and targets before
 * the window dies. The helpers convert between surface pixels and drawing coordinates through
 * pixelgroesse, ansichtlinks and ansichtoben.
 */
#include "ansichtstest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "layers/ansichten.h"
#include "mainwindow/fenster.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/zoom.h"

#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace {

// Empties the drawing and sets layer and sublayer display to 1, line style 1 and pen 0, so each
// test starts and ends with the same store.
void speicher_leeren()
{
    leere_zeichnung_fuer_test();
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi.fill(1);
    linienstil = 1;
    zeichenstift = 0;
}

} // namespace

void AnsichtTest::SetUp()
{
    speicher_leeren();
    fenster = std::make_unique<QWidget>();
    fenster->setObjectName(QStringLiteral("Testfenster"));
    fenster->setGeometry(100, 50, 1000, 800);
    flaeche = new TZeichenflaeche(fenster.get());
    flaeche->setObjectName(QStringLiteral("Zeichenflaeche"));
    flaeche->setGeometry(60, 80, 800, 600);
    hbalken = new QScrollBar(Qt::Horizontal, fenster.get());
    hbalken->setObjectName(QStringLiteral("hscrollbar"));
    hbalken->setRange(0, 10000);
    vbalken = new QScrollBar(Qt::Vertical, fenster.get());
    vbalken->setObjectName(QStringLiteral("vscrollbar"));
    vbalken->setRange(0, 10000);
    reiter = new QTabBar(fenster.get());
    reiter->setObjectName(QStringLiteral("ansichtencontrol"));
    reiter->addTab(QStringLiteral("Ansicht"));
    reiter->addTab(QStringLiteral("Eins"));
    reiter->setCurrentIndex(1);
    // The children are named before this call looks through the window; the buffer target is set
    // after it.
    ansichtsziele_suchen(fenster.get());
    ansichtsziele.bildpuffer = &puffer;
    pufferzeichnen = 0;
    neuzeichnungen = 0;
    dienste.beim.Figurzeichnen = [this] { ++neuzeichnungen; };
    cursor = Point(0, 0);
    // cursor_auf and cursor_auf_flaeche convert this screen point to and from surface pixels.
    mauszeiger_ersetzen([this] { return cursor; }, [this](TPoint p) { cursor = p; });
    weltbreite = welthoehe = 10000;
    ansicht(1.0, 0, 0);
    letztemausx = letztemausy = 0;
    ansichtaufrufaktiv = 0;
    werkzeugcode = 0;
    punktanzahl = 0;
    punktx1 = punkty1 = punktx2 = punkty2 = punktx3 = punkty3 = punktx4 = punkty4 = 0;
    abstand = abstand2 = radiusx = radiusy = 0;
    referenzpunktx = referenzpunkty = 0;
    teilneuzeichnen = 0;
}

void AnsichtTest::TearDown()
{
    // The cursor hooks capture this fixture, so they are cleared before the window and fixture go
    // away.
    mauszeiger_ersetzen(nullptr, nullptr);
    ansichtsziele = TAnsichtsziele{};
    pufferzeichnen = 1;
    fenster.reset();
    speicher_leeren();
}

void AnsichtTest::ansicht(double p, double links, double oben)
{
    pixelgroesse = p;
    ansichtlinks = links;
    ansichtoben = oben;
}

// Pixel to drawing: px · pixelgroesse + ansichtlinks, e.g. 200 · 0.5 + 1000 = 1100.
double AnsichtTest::zeichnungx(double px) { return px * pixelgroesse + ansichtlinks; }
double AnsichtTest::zeichnungy(double py) { return py * pixelgroesse + ansichtoben; }

void AnsichtTest::cursor_auf(int x, int y) { cursor = bildschirm_von_flaeche(Point(x, y)); }

TPoint AnsichtTest::cursor_auf_flaeche() const { return flaeche_von_bildschirm(cursor); }

int32_t AnsichtTest::linie(double x1, double y1, double x2, double y2, uint8_t ebene,
                           uint8_t unterebene)
{
    const double p = pixelgroesse, l = ansichtlinks, o = ansichtoben;
    // The coordinates arrive in drawing units and go to linie_anlegen as surface pixels, the
    // inverse of zeichnungx and zeichnungy.
    linie_anlegen(0, (x1 - l) / p, (y1 - o) / p, (x2 - l) / p, (y2 - o) / p);
    const int32_t i = objektanzahl;
    // Live at undo step 1, then placed on the given layer and sublayer.
    undozustand_setzen(i, 1);
    ebene_setzen(i, ebene);
    unterebene_setzen(i, unterebene);
    return i;
}

void AnsichtTest::muster_fuellen()
{
    TCanvas &c = flaeche->Canvas();
    // The colour changes with both x and y, so a shifted or copied area differs from what was
    // there before.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            c.SetPixels(x, y, RGB((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
}

const QImage &AnsichtTest::bildschirm() const { return flaeche->Bildschirm(); }
