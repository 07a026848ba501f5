/*
 * Builds the fixture for the main-window tests and the pixel helpers they read the surface with.
 * SetUp creates the settings environment, then the form, shows it and stops its timers. It then
 * resets the drawing and the display globals through zeichnung_leeren, which each test can call
 * again. The element helpers set the globals that the kernel's creation calls read, and record the
 * undo state after each element. TearDown undoes the help hooks and releases the form before the
 * environment, the reverse of SetUp.
 */
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/darstellungsfarben.h"
#include "mainwindow/programm.h"
#include "mainwindow/programmstart.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

void FensterTest::SetUp()
{
    umgebung = std::make_unique<TEinstellungsumgebung>(false);
    fenster = std::make_unique<TFenster>();
    fenster->FormCreate();
    fenster->resize(1200, 900);
    fenster->show();
    // The tests drive the timers themselves. Stopped before the first events are handled: a
    // tick there would depend on how long the start took.
    for (QTimer *t : fenster->findChildren<QTimer *>())
        t->stop();
    QApplication::processEvents();
    // Timers started while those first events were handled are stopped as well.
    for (QTimer *t : fenster->findChildren<QTimer *>())
        t->stop();
    zeichnung_leeren();
}

void FensterTest::hilfeseiten(std::initializer_list<int> themen)
{
    QDir(ressourcen.path()).mkpath(QStringLiteral("hilfe"));
    for (int thema : themen) {
        QFile f(ressourcen.path() + QStringLiteral("/hilfe/") + QString::number(thema) + QStringLiteral(".html"));
        // Opening for writing creates each page as an empty file; a failure ends the helper and
        // fails the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ressourcenordner_setzen(ressourcen.path());
    // Shown topics are recorded instead of opening a viewer; TearDown removes the opener again.
    hilfeoeffner_setzen([this](int thema, const QString &) { gezeigte_themen.push_back(thema); });
}

void FensterTest::TearDown()
{
    // A help window a test opened would stay the active window for the next test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Hilfefenster"))
            w->close();
    hilfeoeffner_setzen(nullptr);
    ressourcenordner_setzen(QString());
    // The form goes before the settings environment it was created over.
    fenster.reset();
    umgebung.reset();
}

void FensterTest::zeichnung_leeren()
{
    leere_zeichnung_fuer_test();
    ansichtlinks = 0;
    ansichtoben = 0;
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi.fill(1);
    linienstil = 1;
    zeichenstift = 0;
    werkzeugcode = 100;
    punktanzahl = 0;
    stiftbreitenanzeigen = 1;
    ebenengrau = unterebenengrau = 0;
    layoutmodus = 0;
    rasteranzeigen = 0;
    linealanzeigen = 0;
    // The reference point and the origin symbol would mark the empty surface.
    referenzpunktanzeigen = 0;
    nullpunktanzeigen = 0;
    optimiertzeichnen = 1;
    pufferzeichnen = 1;
    auswahlvorhanden = 0;
    zaunaktiv = 0;
    importaktiv = 0;
    dateizugriff = 0;
    linienanzeigen = flaechenanzeigen = schraffurenanzeigen = beschriftungenanzeigen = 1;
    bemassungenanzeigen = bitmapsanzeigen = verlaeufeanzeigen = hilfslinienanzeigen = 1;
    texturenanzeigen = symboleanzeigen = 1;
    transparenzanzeige = 1;
    teilneuzeichnen = 0;
    // Repaints so the surface shows the emptied drawing under the reset switches.
    fenster->Figurzeichnen();
}

int32_t FensterTest::linie(double x1, double y1, double x2, double y2, int32_t farbe, int16_t stil)
{
    // The creation call reads the style from this global; it is put back to 1 right after, so
    // later elements get the reset style.
    linienstil = stil;
    linie_anlegen(farbe, x1, y1, x2, y2);
    linienstil = 1;
    // Returns the element count after the element was added.
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

int32_t FensterTest::kreis(double mx, double my, double r, int32_t farbe, float start, float ende)
{
    bogen_anlegen(farbe, mx, my, r, r, start, ende, 0);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

int32_t FensterTest::polygon(const std::vector<QPointF> &punkte, int32_t farbe, int16_t stil)
{
    punktliste_platz(punkte.size() + 2);
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].x();
        punktlistey[k] = punkte[k].y();
    }
    // The count is kept in 16 bits.
    punktanzahl = uint16_t(punkte.size());
    linienstil = stil;
    polygon_anlegen(farbe);
    linienstil = 1;
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

// A deep copy, so later repaints of the surface leave the returned image as it was.
QImage FensterTest::bildschirm() const { return fenster->Zeichenflaeche->Bildschirm().copy(); }
int FensterTest::breite() const { return fenster->Zeichenflaeche->width(); }
int FensterTest::hoehe() const { return fenster->Zeichenflaeche->height(); }

bool farbe_nahe(const QImage &bild, int x, int y, int32_t farbe, int abstand)
{
    // Alpha is masked off here and at each pixel, so only red, green and blue are compared.
    const QRgb gesucht = farbe_zu_qrgb(farbe) & 0xFFFFFF;
    for (int dy = -abstand; dy <= abstand; ++dy)
        for (int dx = -abstand; dx <= abstand; ++dx) {
            const QPoint p(x + dx, y + dy);
            // Points outside the image are skipped, so a search at the edge still works; distance
            // 1 checks a 3×3 square, nine pixels.
            if (bild.valid(p) && (bild.pixel(p) & 0xFFFFFF) == gesucht)
                return true;
        }
    return false;
}

int pixel_der_farbe(const QImage &bild, const QRect &rechteck, int32_t farbe)
{
    const QRgb gesucht = farbe_zu_qrgb(farbe) & 0xFFFFFF;
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside, so QRect(0, 0, 10, 5) visits x 0..9
    // and y 0..4, 50 pixels.
    for (int y = rechteck.top(); y <= rechteck.bottom(); ++y)
        for (int x = rechteck.left(); x <= rechteck.right(); ++x)
            if (bild.valid(x, y) && (bild.pixel(x, y) & 0xFFFFFF) == gesucht)
                ++n;
    return n;
}

std::unique_ptr<TFenster> programmlauf_starten(const QStringList &parameter)
{
    // The program name goes first, as the first entry of a command line.
    auto fenster = programm_starten(QStringList{QStringLiteral("korvida")} + parameter);
    fenster->resize(1200, 900);
    QApplication::processEvents();
    // The activation is run only when none was counted, so it never runs twice.
    if (fenster->aktivierungen == 0)
        fenster->FormActivate(fenster.get());
    return fenster;
}
