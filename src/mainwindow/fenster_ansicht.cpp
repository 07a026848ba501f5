// The main form's routines around the drawing surface: erasing the running command's rubber
// band, markers, the selection frame, centring, cursor confinement, waiting, the mouse wheel,
// and the commands of the view menu.
#include "mainwindow/fenster.h"

#include "editing/ausdehnungzeigen.h"
#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/integritaet.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/treffer.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "layers/ansichten.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "windowfunctions/befehlsende.h"
#include "windowfunctions/startinit.h"
#include "view/zoom.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {


// Hands the wheel events that reach the drawing surface to TFenster::mausradfilter.
class TMausradfilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts only on wheel events whose target is the drawing surface in ansichtsziele, and only
    // while that pointer is still set. The event is consumed exactly when mausradfilter leaves
    // handled true; every other event passes on.
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Wheel && ansichtsziele.Zeichenflaeche &&
            ziel == static_cast<QObject *>(ansichtsziele.Zeichenflaeche.data())) {
            bool handled = false;
            TFenster::mausradfilter(*static_cast<QWheelEvent *>(ereignis), handled);
            return handled;
        }
        return false;
    }
};

} // namespace

void TFenster::clr() { ::clr(); }

// Spins the event loop in slices of 1 ms until either clock reaches ms. A negative ms counts as 0,
// so the loop body still runs once.
void TFenster::pause(int32_t ms)
{
    // The tick count is compared as the wrapping counter it is; a clock that stands still
    // (tests) ends the wait after the same real time.
    const uint32_t start = GetTickCount();
    QElapsedTimer uhr;
    uhr.start();
    const int64_t dauer = std::max<int64_t>(ms, 0);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    } while (int64_t(uint32_t(GetTickCount() - start)) < dauer && uhr.elapsed() < dauer);
}

void TFenster::mausradfilter(const QWheelEvent &nachricht, bool &handled)
{
    handled = false;
    const int delta = nachricht.angleDelta().y();
    // Nothing happens while panning is active (panaktiv nonzero) or when the event has no vertical
    // turn.
    if (panaktiv != 0 || delta == 0)
        return;
    const auto *dummy = qobject_cast<QWidget *>(bedienelement(QStringLiteral("dummy")));
    // The wheel acts only while the widget named dummy holds the focus.
    if (!dummy || !dummy->hasFocus())
        return;
    bool zoom = false;
    // When the Mauszoom button is pressed, the wheel zooms; otherwise it scrolls.
    element_gedrueckt(QStringLiteral("Mauszoom"), zoom);
    // The tick count wraps; compared as a wrapping difference a burst within 5 ms gives one step.
    const bool faellig = uint32_t(GetTickCount() - uint32_t(letztesmausrad)) > 5;
    // A positive delta zooms in by zoomschritt and a negative one zooms out. mausradzoom is set
    // only for the duration of the call, while mausradrollen stays 1 afterwards.
    if (zoom) {
        mausradzoom = 1;
        mausradrollen = 1;
        if (faellig) {
            vorschauaus = 0;
            fadenkreuzverdeckt = 1;
            if (delta > 0)
                cursorvergroessern(nullptr, zoomschritt);
            else
                cursorverkleinern(nullptr, zoomschritt);
        }
        // The queued events get a chance to run before the time of this wheel event is stored.
        pause(1);
        fadenkreuzverdeckt = 1;
        letztesmausrad = int32_t(GetTickCount());
        mausradzoom = 0;
        return;
    }
    // One step is an eighth of the surface height times pixelgroesse. For example, a height of 800
    // and a pixelgroesse of 0.5 give 50. A positive delta adds the step to the scrollbar value.
    const int32_t schritt = int32_t(Round(flaechenhoehe() * pixelgroesse / 8));
    if (faellig && ansichtsziele.vscrollbar)
        ansichtsziele.vscrollbar->setValue(ansichtsziele.vscrollbar->value() +
                                           (delta > 0 ? schritt : -schritt));
    pause(1);
    fadenkreuzverdeckt = 1;
    letztesmausrad = int32_t(GetTickCount());
}

void TFenster::mausradfilter_einrichten()
{
    // The QPointer clears itself when the filter is destroyed together with qApp, so a later call
    // installs a new filter. Without an application object nothing is installed.
    static QPointer<TMausradfilter> filter;
    if (filter || !qApp)
        return;
    filter = new TMausradfilter(qApp);
    qApp->installEventFilter(filter);
}


// ---- The view menu.

namespace {

// Looks the action up by object name under the global Fenster. It returns nullptr when there is no
// form or no such item, and each helper below then does nothing.
QAction *menuepunkt(const char *name)
{
    return Fenster ? Fenster->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

void abhaken(const char *name, bool an)
{
    if (QAction *a = menuepunkt(name))
        a->setChecked(an);
}

void freigeben(const char *name, bool an)
{
    if (QAction *a = menuepunkt(name))
        a->setEnabled(an);
}

void kurzbefehl(const char *name, const QString &taste)
{
    if (QAction *a = menuepunkt(name))
        a->setShortcut(QKeySequence(taste, QKeySequence::PortableText));
}

bool abgehakt(const char *name)
{
    const QAction *a = menuepunkt(name);
    // A missing item counts as not ticked.
    return a && a->isChecked();
}

// A hidden item reacts to its shortcut only through a shortcut of the form.
class TVerborgeneTaste : public QObject {
public:
    // The object is a child of the action and dies with it. The shortcut belongs to the form, so
    // the destructor deletes it explicitly.
    TVerborgeneTaste(QAction *punkt, QWidget *form) : QObject(punkt), punkt_(punkt)
    {
        taste_ = new QShortcut(form);
        taste_->setContext(Qt::WindowShortcut);
        // A hidden action reads as disabled; trigger() still honours an explicit disabling.
        connect(taste_, &QShortcut::activated, punkt_, [this] {
            // Visibility is checked again at activation, so the form's shortcut never triggers an
            // item that is visible.
            if (!punkt_->isVisible())
                punkt_->trigger();
        });
        connect(punkt_, &QAction::changed, this, [this] { abgleichen(); });
        abgleichen();
    }
    ~TVerborgeneTaste() override { delete taste_; }

private:
    void abgleichen()
    {
        const QKeySequence k = punkt_->shortcut();
        if (taste_->key() != k)
            taste_->setKey(k);
        // The form's shortcut is enabled only while the item is hidden and has a key. A visible
        // item's own shortcut is therefore the only one that is active.
        taste_->setEnabled(!punkt_->isVisible() && !k.isEmpty());
    }
    QAction *punkt_;
    QShortcut *taste_;
};

// The view the start-up set. The form is laid out only when it is shown, so the surface gets
// its size after the whole sheet was fitted; as long as nobody changed that view, it is
// fitted again to the surface's new size.
struct TStartansicht {
    // The view the start-up set: pixel size and the top-left corner of the view.
    double pixelgroesse = 0, links = 0, oben = 0;
    // Becomes false once the view differs from the stored one. After that, only
    // startansicht_merken turns refitting on again.
    bool gesetzt = false;
};
TStartansicht startansicht;

// Lays the form out again when it changes its size; refits the start view to the surface.
class TGroessenfilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        // Only resize events are looked at, and none is consumed.
        if (ereignis->type() != QEvent::Resize)
            return false;
        auto *form = static_cast<TFenster *>(parent());
        if (ziel == form) {
            // For a resize of the form itself, FormResize runs directly.
            form->FormResize(form);
        } else if (ziel == form->Zeichenflaeche) {
            // A side panel or bar that comes or goes resizes the surface alone: the work image
            // follows, the view stays where it is. Only the window's own size fits the start
            // view again.
            const bool vom_fenster = std::exchange(fenstergroesse_, form->size()) != form->size();
            // When the form's size is unchanged, only the surface moved, so FormResize brings the
            // work image to the new size.
            if (!vom_fenster)
                form->FormResize(form);
            if (!vom_fenster || !startansicht.gesetzt)
                return false;
            // Refits only when the view still equals the stored start view exactly. Any zoom or
            // scroll made by the user ends refitting for good.
            if (pixelgroesse == startansicht.pixelgroesse && ansichtlinks == startansicht.links &&
                ansichtoben == startansicht.oben) {
                // The surface repaints itself after a resize; with the buffer marked empty
                // that is a full repaint in the new view.
                const uint8_t aufruf = ansichtaufrufaktiv;
                // ansichtaufrufaktiv is 1 only while the sheet is being fitted; the old value is
                // restored afterwards.
                ansichtaufrufaktiv = 1;
                gesamtesblattzeigen();
                ansichtaufrufaktiv = aufruf;
                pufferbreite = pufferhoehe = 0;
                // The newly fitted view becomes the one to compare against at the next window
                // resize.
                startansicht = {pixelgroesse, ansichtlinks, ansichtoben, true};
            } else {
                startansicht.gesetzt = false;
            }
        }
        return false;
    }

private:
    QSize fenstergroesse_; // the form's size at the surface's last resize
};

} // namespace

void TFenster::startansicht_merken() { startansicht = {pixelgroesse, ansichtlinks, ansichtoben, true}; }

// The help topic of a command that uses its menu item's own: from the sender, else the item.
static bool hilfe_des_punkts(TFenster *f, QObject *Sender, const char *name)
{
    // With no sender, the menu item named punkt stands in as the sender for the help lookup.
    return f->hilfetest(Sender ? Sender : static_cast<QObject *>(menuepunkt(name)));
}

// A display switch: flipped, full repaint, the item's tick and the button follow it.
static void anzeige_umschalten(TFenster *f, uint8_t &schalter, const char *punkt, const char *knopf)
{
    // Any value other than 1 becomes 1; for example, 2 becomes 1. Setting teilneuzeichnen to 0
    // makes the next Figurzeichnen a full redraw.
    schalter = schalter == 1 ? 0 : 1;
    teilneuzeichnen = 0;
    f->Figurzeichnen();
    abhaken(punkt, schalter == 1);
    if (knopf)
        element_druecken(QString::fromLatin1(knopf), schalter == 1);
}

void TFenster::Vergrern1Click(QObject *Sender)
{
    if (hilfetest(10703))
        return;
    vergroessern(Sender);
}

void TFenster::Verkleinern1Click(QObject *Sender)
{
    if (hilfetest(10704))
        return;
    verkleinern(Sender);
}

void TFenster::GesamtesBlatt1Click(QObject *)
{
    if (hilfetest(10706))
        return;
    gesamtesblattzeigen();
}

void TFenster::AllesZeigen1Click(QObject *Sender)
{
    if (hilfetest(10705))
        return;
    if (objektanzahl <= 0)
        gesamtesblattzeigen();
    else
        ausdehnungzeigen(Sender ? Sender : menuepunkt("AllesZeigen1"));
}

void TFenster::GesamteZeichnung2Click(QObject *Sender)
{
    if (hilfetest(1))
        return;
    if (objektanzahl <= 0)
        gesamtesblattzeigen();
    else
        ausdehnungzeigen(Sender);
}

void TFenster::Normalansicht1Click(QObject *)
{
    if (hilfetest(1))
        return;
    // Turns layout mode off whatever its state. The whole-view shortcut moves from GesamtesBlatt1
    // to GesamteZeichnung2, and the first is cleared before the second is set.
    layoutmodus = 0;
    abhaken("Normalansicht1", true);
    abhaken("Layoutansicht1", false);
    freigeben("GesamtesBlatt1", false);
    kurzbefehl("GesamtesBlatt1", QString());
    freigeben("GesamteZeichnung2", true);
    kurzbefehl("GesamteZeichnung2", gesamtansichtkurzbefehl);
    teilneuzeichnen = 0;
    Figurzeichnen();
    element_aktiv_setzen(QStringLiteral("ToolButton8"), false);
    // Bltter1 ends up disabled here, because Layoutansicht1 was just unticked, and a missing item
    // also reads as unticked.
    freigeben("Bltter1", abgehakt("Layoutansicht1"));
}

void TFenster::Layoutansicht1Click(QObject *)
{
    if (hilfetest(10702))
        return;
    // Flips layout mode. In each branch the shortcut gesamtansichtkurzbefehl is removed from one
    // item before it is given to the other, so the two items never hold it at the same time.
    layoutmodus = layoutmodus == 1 ? 0 : 1;
    if (layoutmodus == 0) {
        abhaken("Layoutansicht1", false);
        freigeben("GesamtesBlatt1", false);
        kurzbefehl("GesamtesBlatt1", QString());
        freigeben("GesamteZeichnung2", true);
        kurzbefehl("GesamteZeichnung2", gesamtansichtkurzbefehl);
        teilneuzeichnen = 0;
        Figurzeichnen();
        element_aktiv_setzen(QStringLiteral("ToolButton8"), false);
    } else {
        abhaken("Layoutansicht1", true);
        freigeben("GesamtesBlatt1", true);
        element_aktiv_setzen(QStringLiteral("ToolButton8"), true);
        teilneuzeichnen = 0;
        Figurzeichnen();
        freigeben("GesamteZeichnung2", false);
        kurzbefehl("GesamteZeichnung2", QString());
        kurzbefehl("GesamtesBlatt1", gesamtansichtkurzbefehl);
    }
    freigeben("Bltter1", abgehakt("Layoutansicht1"));
}


void TFenster::Blattrand1Click(QObject *)
{
    if (hilfetest(10717))
        return;
    blattrandanzeigen = blattrandanzeigen == 1 ? 0 : 1;
    abhaken("Blattrand1", blattrandanzeigen == 1);
    // Centres the sheet in the world, for example (1000 − 210) / 2 = 395. A non-finite result
    // gives 0, and every other result is clamped to the int32 range.
    auto mitte = [](int32_t welt, double groesse) {
        const double v = welt / 2.0 - groesse / 2;
        return std::isfinite(v) ? int32_t(std::clamp<int64_t>(Round(v), INT32_MIN, INT32_MAX)) : 0;
    };
    blattlinks = mitte(weltbreite, blattbreite);
    blattoben = mitte(welthoehe, blatthoehe);
    setblatt();
    if (QAction *heftrand = menuepunkt("Heftrand"))
        heftrand->setVisible(blattbreite < 300 && blatthoehe < blattbreite && blattrandanzeigen == 1);
    // Only layout mode draws the sheet, so a redraw is needed only there.
    if (layoutmodus == 1) {
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
}

void TFenster::Vermaung1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Vermaung1"))
        return;
    anzeige_umschalten(this, bemassungenanzeigen, "Vermaung1", "ToolButton17");
}

void TFenster::Bitmaps1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Bitmaps1"))
        return;
    anzeige_umschalten(this, bitmapsanzeigen, "Bitmaps1", "ToolButton18");
}

void TFenster::Flchen1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Flchen1"))
        return;
    anzeige_umschalten(this, flaechenanzeigen, "Flchen1", "ToolButton14");
}

void TFenster::Linien1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Linien1"))
        return;
    anzeige_umschalten(this, linienanzeigen, "Linien1", nullptr);
}

void TFenster::Schraffuren1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Schraffuren1"))
        return;
    anzeige_umschalten(this, schraffurenanzeigen, "Schraffuren1", "ToolButton15");
}

void TFenster::Beschriftungen1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Beschriftungen1"))
        return;
    anzeige_umschalten(this, beschriftungenanzeigen, "Beschriftungen1", "ToolButton16");
}

void TFenster::StiftbreitenFarben1Click(QObject *)
{
    if (hilfetest(10709))
        return;
    // Unlike the other display switches, this one always uses help number 10709, whatever the
    // sender.
    anzeige_umschalten(this, stiftbreitenanzeigen, "StiftbreitenFarben1", "ToolButton19");
}

void TFenster::Raster3Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Raster3"))
        return;
    rasteranzeigen = rasteranzeigen == 1 ? 0 : 1;
    element_druecken(QStringLiteral("ToolButton11"), rasteranzeigen == 1);
    // The grid and the angle grid exclude each other.
    if (rasteranzeigen == 1 && winkelraster == 1) {
        winkelraster = 0;
        element_druecken(QStringLiteral("ToolButton185"), false);
    }
    abhaken("Raster3", rasteranzeigen == 1);
    // Switching the grid off needs a full redraw to remove it.
    if (rasteranzeigen == 0) {
        teilneuzeichnen = 0;
        Figurzeichnen();
        return;
    }
    // Switching it on draws the grid without a full redraw. When pufferzeichnen is 1, the buffer
    // image is copied to the surface, and the canvas is left with an XOR pen of width 1 and a
    // clear brush.
    rasterzeichnen();
    if (pufferzeichnen == 1) {
        const int w = Zeichenflaeche->width(), h = Zeichenflaeche->height();
        Zeichenflaeche->Canvas().BitBlt(0, 0, w, h, bildpuffer.Bild(), 0, 0, SRCCOPY);
        Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
        auswahlrahmenregel();
        TCanvas &c = Zeichenflaeche->Canvas();
        c.Pen.Mode = pmXor;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
    }
}

static void koordinatenanzeige_setzen(TFenster *f, QObject *Sender, const char *punkt, uint8_t wert)
{
    if (hilfe_des_punkts(f, Sender, punkt))
        return;
    // 1 means cartesian, 2 polar and 0 none; exactly one of the three items stays ticked.
    koordinatenanzeige = wert;
    abhaken("kar1", wert == 1);
    abhaken("polar1", wert == 2);
    abhaken("Keine1", wert == 0);
}

void TFenster::kar1Click(QObject *Sender) { koordinatenanzeige_setzen(this, Sender, "kar1", 1); }
void TFenster::polar1Click(QObject *Sender) { koordinatenanzeige_setzen(this, Sender, "polar1", 2); }
void TFenster::Keine1Click(QObject *Sender) { koordinatenanzeige_setzen(this, Sender, "Keine1", 0); }

void TFenster::Grenangaben1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Grenangaben1"))
        return;
    groessenangaben = groessenangaben == 1 ? 0 : 1;
    abhaken("Grenangaben1", groessenangaben == 1);
}

void TFenster::Fadenkreuz1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Fadenkreuz1"))
        return;
    // clr runs while the old crosshair setting still holds.
    clr();
    fadenkreuz = fadenkreuz == 1 ? 0 : 1;
    abhaken("Fadenkreuz1", fadenkreuz == 1);
}

void TFenster::Lineal1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Lineal1"))
        return;
    linealanzeigen = linealanzeigen == 1 ? 0 : 1;
    abhaken("Lineal1", linealanzeigen == 1);
    element_druecken(QStringLiteral("ToolButton10"), linealanzeigen == 1);
    for (const char *name : {"linealobenpanel", "lineallinkspanel"})
        element_sichtbar_setzen(QString::fromLatin1(name), linealanzeigen == 1);
    // The rulers' panels change the layout, so FormResize runs, and the ruler is drawn only when
    // it is shown.
    FormResize(Sender);
    if (linealanzeigen == 1)
        linealzeichnen();
}

void TFenster::Nullpunkt1Click(QObject *Sender)
{
    if (hilfe_des_punkts(this, Sender, "Nullpunkt1"))
        return;
    nullpunktanzeigen = nullpunktanzeigen == 1 ? 0 : 1;
    abhaken("Nullpunkt1", nullpunktanzeigen == 1);
    teilneuzeichnen = 0;
    Figurzeichnen();
}

// Repaints the surface. The work image follows the surface's size, at least 1 by 1, but only once
// oberflaechebereit is 1 and the image already has a width.
void TFenster::FormResize(QObject *)
{
    // Positions and sizes are the layouts' business.
    if (Zeichenflaeche) {
        Zeichenflaeche->update();
        if (oberflaechebereit == 1 && arbeitsbild.Width() > 0)
            arbeitsbild.SetSize(std::max(1, Zeichenflaeche->width()),
                                std::max(1, Zeichenflaeche->height()));
    }
}

void TFenster::ansicht_einrichten()
{
    // ansichtsziele is filled before the buffer, the filters and the hidden shortcut are set up.
    ansichtsziele_suchen(this);
    ansichtsziele.bildpuffer = &bildpuffer;
    // The back buffer goes with the form.
    connect(this, &QObject::destroyed, [] { ansichtsziele = TAnsichtsziele{}; });
    mausradfilter_einrichten();
    if (QAction *a = findChild<QAction *>(QStringLiteral("GesamteZeichnung2")))
        new TVerborgeneTaste(a, this);
    // A single filter, parented to the form, watches both the form and the surface, so it can
    // compare their resizes.
    auto *groesse = new TGroessenfilter(this);
    installEventFilter(groesse);
    if (Zeichenflaeche)
        Zeichenflaeche->installEventFilter(groesse);
}
