// The main form's mouse and key handlers of the drawing surface. They keep the modifier and
// phase state, snap the clicked point, move the reference point, open the context menus, pan
// with the middle button, scroll and zoom by keys, draw the freehand stroke, and hand every
// click and move to the tool family that owns the current tool code.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/gruppenmarken.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/eingabepunkte.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/startwerte.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/bedienelemente.h"
#include "palettes/katalog.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "render/druckzustand.h"
#include "tools/figurwerkzeuge.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/ebenenlisten.h"
#include "view/overlays.h"
#include "view/punktmarker.h"
#include "windowfunctions/symboleinfuegen.h"
#include "view/zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// True when the control is found and reports itself visible; a control that element_sichtbar
// cannot find counts as hidden.
bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

// Gives nullptr when the name finds nothing or the object found is no widget.
QWidget *element(const char *name)
{
    return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name)));
}

// Clicking a button by name runs its connected command as a user click would; a missing or
// non-button control is ignored.
void klicken(const char *name)
{
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
        b->click();
}

// Timers are looked up among the form's children by object name; without a form the result is
// nullptr.
QTimer *zeitgeber(const char *name)
{
    return Fenster ? Fenster->findChild<QTimer *>(QString::fromLatin1(name)) : nullptr;
}

// The active layer or its active sub-layer is protected and protection is in force.
bool ebene_geschuetzt()
{
    // With protection switched off nothing counts as protected. Both layer numbers pass through
    // ebene_gueltig before they index the table; row 0 is read for the layer, row e for its
    // sub-layer.
    if (ebenenschutz_aktiv != 1)
        return false;
    const uint8_t e = ebene_gueltig(aktiveebene), u = ebene_gueltig(aktiveunterebene);
    return ebenenschutz[0][e] != 0 || ebenenschutz[e][u] != 0;
}

// While the progress display is up, the press and move handlers leave the surface alone.
bool fortschritt_sichtbar() { return sichtbar("Fortschrittsanzeige"); }

// The cells of point N of the running command.
double *punktzelle_x(TWerkzeugcode code, int n)
{
    // Ordinary tools use the punkt cells, dimension tools the masspunkt cells. Phase 5 of an
    // ordinary tool has no cell and yields nullptr, as does any n outside 1 to 5. Example: a
    // dimension code with n 3 gives &masspunktx3.
    static double *const punkte[5] = {&punktx1, &punktx2, &punktx3, &punktx4, nullptr};
    static double *const mass[5] = {&masspunktx1, &masspunktx2, &masspunktx3, &masspunktx4,
                                    &masspunktx5};
    if (n < 1 || n > 5)
        return nullptr;
    return bemassungscode(code) ? mass[n - 1] : punkte[n - 1];
}

// Same mapping as punktzelle_x for the y cells; the two tables must stay in step.
double *punktzelle_y(TWerkzeugcode code, int n)
{
    static double *const punkte[5] = {&punkty1, &punkty2, &punkty3, &punkty4, nullptr};
    static double *const mass[5] = {&masspunkty1, &masspunkty2, &masspunkty3, &masspunkty4,
                                    &masspunkty5};
    if (n < 1 || n > 5)
        return nullptr;
    return bemassungscode(code) ? mass[n - 1] : punkte[n - 1];
}

// Takes the reference cross off, moves the reference point to point N of the phase and draws
// the cross again.
void referenzpunkt_setzen(TWerkzeugcode code, int n)
{
    // The cross is drawn inverting, so this first call erases it at its old place.
    referenzpunktzeichnen();
    const double p = pixelgroesse;
    // Phase 5 reads the masspunkt5 cells whatever the code and is computed like a dimension point.
    const bool mass = bemassungscode(code) || n == 5;
    const double *px = n == 5 ? &masspunktx5 : punktzelle_x(code, n);
    const double *py = n == 5 ? &masspunkty5 : punktzelle_y(code, n);
    // A non-positive pixel size or a missing cell leaves the reference point where it was, but the
    // cross is still drawn again below.
    if (p > 0 && px && py) {
        // In phase 1 the colour picker, the property transfer and the fill tool leave the
        // reference point unchanged.
        if (n == 1) {
            if (code != wz_farbe_auswaehlen && code != wz_eigenschaften_uebertragen &&
                code != wz_flaechen_fuellen) {
                // The view offset is divided by the pixel size and added to the cell. Example:
                // cell 120, ansichtlinks 50, pixel size 0.5 gives 120 + 100 = 220.
                referenzpunktx = *px + ansichtlinks / p;
                referenzpunkty = *py + ansichtoben / p;
            }
        } else if (mass) {
            // Here the offset is added before dividing. Example: cell 60, ansichtlinks 50, pixel
            // size 0.5 gives (60 + 50) / 0.5 = 220.
            referenzpunktx = (*px + ansichtlinks) / p;
            referenzpunkty = (*py + ansichtoben) / p;
        } else {
            referenzpunktx = *px + ansichtlinks / p;
            referenzpunkty = *py + ansichtoben / p;
        }
    }
    // The colour picker's first phase leaves the cross erased; every other case draws it at the
    // new place.
    if (!(n == 1 && code == wz_farbe_auswaehlen))
        referenzpunktzeichnen();
}

// The pen width of freehand strokes on the surface.
int32_t freihandbreite()
{
    // The freehand pen index is capped at the last entry of the width table.
    const size_t stift = std::min<size_t>(freihandstift, stiftbreiten.size() - 1);
    // Without a positive pixel size the stroke is one pixel wide.
    if (!(pixelgroesse > 0))
        return 1;
    // Example: width 5000 at pixel size 0.25 gives 5000 / 0.25 / 10000 = 2 pixels.
    const double b = double(stiftbreiten[stift]) / pixelgroesse / 10000;
    // The width is rounded and kept between 1 and 1000 pixels; a non-finite value gives 1.
    return std::isfinite(b) ? int32_t(std::clamp<int64_t>(Round(b), 1, 1000)) : 1;
}

// A context menu of the form at a surface point; while it is open the cursor is not held
// with the full-screen cross-hair.
void menue_oeffnen(const char *name, QObject *Sender, int x, int y)
{
    // An unknown menu name or a missing form opens nothing.
    QMenu *menue = Fenster ? Fenster->kontextmenu(QString::fromLatin1(name)) : nullptr;
    if (!menue)
        return;
    auto *flaeche = qobject_cast<QWidget *>(Sender);
    // The menu appears at the click point mapped to screen coordinates; without a surface widget
    // it appears at the current cursor position.
    const QPoint ort = flaeche ? flaeche->mapToGlobal(QPoint(x, y)) : QCursor::pos();
    // With the full-screen cross-hair on, the cursor clip is released while the menu is open. It
    // is restored by a connection to aboutToHide; the shared pointer lets that handler disconnect
    // itself, so repeated popups do not pile up handlers.
    if (fadenkreuz == 1) {
        cursorclip(0);
        auto verbindung = std::make_shared<QMetaObject::Connection>();
        *verbindung = QObject::connect(menue, &QMenu::aboutToHide, menue, [verbindung] {
            cursorclip(1);
            QObject::disconnect(*verbindung);
        });
    }
    // popup returns at once; the press handler goes on while the menu is shown.
    menue->popup(ort);
}

// Selects the whole group that begins at element g.
void gruppe_auswaehlen_ab(int32_t g)
{
    // g equal to objektanzahl is the last element, so there is no element g + 1 to search from or
    // to mark.
    auswahlmarke_setzen(g, 1);
    if (g < objektanzahl) {
        int32_t anfang = g;
        gruppe_ermitteln(g + 1, 1, anfang, 1);
        auswahlmarke_setzen(g + 1, 1);
    }
}

void xor_zustand()
{
    // Leaves the canvas in XOR mode with a one-pixel pen and no fill, so a figure drawn twice in
    // the same place is removed again.
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Brush.Style = bsClear;
        c->Pen.Width = 1;
    }
}

// The stroke's last point, or the point list's end when it is full.
void freihandpunkt_anhaengen(int x, int y)
{
    // The list counts as full when the count reaches the nominal size or the length of either
    // vector. Then the last point is overwritten, so the stroke still ends at the cursor. Example:
    // 1000 slots with 1000 points moves point 1000 to (x, y).
    if (punktanzahl >= punktlistegroesse || size_t(punktanzahl) >= punktlistex.size() ||
        size_t(punktanzahl) >= punktlistey.size()) {
        // With an empty list nothing is written.
        if (punktanzahl > 0) {
            punktlistex[size_t(punktanzahl) - 1] = x;
            punktlistey[size_t(punktanzahl) - 1] = y;
        }
        return;
    }
    punktlistex[punktanzahl] = x;
    punktlistey[punktanzahl] = y;
    ++punktanzahl;
}

// The phase whose preview put the cursor into its point cells since the last click (0: none).
// A click without a move in between finds the cells as the last command left them.
int vorschauphase = 0;

// Timing of the select tool's double press: the release within 150 ms of the press, the
// second press within 250 ms of the release. Measured, never waited for.
uint32_t linksgedrueckt = 0, linkslosgelassen = 0;
// Set by every left release and cleared by every plain left press and by the double press itself,
// so the timing test only uses a release that followed the last press.
bool linkslos_gueltig = false;

// The form previews every key: the key events of its widgets reach its key handlers before
// the focused control gets them.
class TTastenvorschau : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, so it sees the key events of every widget. It returns false in
    // every case, so the event still reaches its normal target.
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        const QEvent::Type typ = ereignis->type();
        // Only key presses and releases are looked at, and only while a form exists.
        if ((typ != QEvent::KeyPress && typ != QEvent::KeyRelease) || !Fenster)
            return false;
        auto *w = qobject_cast<QWidget *>(ziel);
        // Keys of other top-level windows are left to those windows.
        if (!w || w->window() != Fenster)
            return false;
        // A key travels from the focused control up to the form; it is handled once, at the
        // control that received it first.
        const QWidget *fokus = QApplication::focusWidget();
        // Qt offers an unhandled key to the focused widget and then to its parents. Acting at the
        // focus widget alone, or at the form when nothing has focus, keeps one key from reaching
        // the handlers twice.
        if (fokus ? w != fokus : w != static_cast<QWidget *>(Fenster))
            return false;
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // A code of 0 skips FormKeyDown and FormKeyUp, but the key's text still goes to
        // FormKeyPress.
        uint16_t code = tastencode(taste->key(), taste->modifiers());
        // A modifier key counts as held while it is down and as released when it comes up,
        // whatever the platform puts into the event's own modifiers.
        TShiftState shift = shiftzustand(taste->modifiers(), QGuiApplication::mouseButtons());
        // Example: pressing Shift alone adds ssShift even when the event's modifiers do not show
        // it yet, and its release removes ssShift again.
        const TShiftState eigen = code == VK_SHIFT     ? ssShift
                                  : code == VK_CONTROL ? ssCtrl
                                  : code == VK_MENU    ? ssAlt
                                                       : 0;
        shift = typ == QEvent::KeyPress ? (shift | eigen) : (shift & ~eigen);
        // A key handler may destroy the form; through the QPointer, FormKeyPress runs only if
        // FormKeyDown left the form alive.
        QPointer<TFenster> form = Fenster;
        if (typ == QEvent::KeyPress) {
            if (code != 0)
                form->FormKeyDown(form, code, shift);
            if (form && !taste->text().isEmpty()) {
                // Only the first character of the key's text is passed on.
                QChar zeichen = taste->text().at(0);
                form->FormKeyPress(form, zeichen);
            }
        } else if (code != 0) {
            form->FormKeyUp(form, code, shift);
        }
        return false;
    }
};

} // namespace

// The surface's earlier mouse-up handler is kept and runs before the form's own; the press and
// move handlers are replaced outright.
void TFenster::eingabe_einrichten()
{
    if (Zeichenflaeche) {
        auto vorher = Zeichenflaeche->OnMouseUp;
        Zeichenflaeche->OnMouseDown = [this](TMouseButton knopf, TShiftState shift, int x, int y) {
            ZeichenflaecheMouseDown(Zeichenflaeche, knopf, shift, x, y);
        };
        Zeichenflaeche->OnMouseMove = [this](TShiftState shift, int x, int y) {
            ZeichenflaecheMouseMove(Zeichenflaeche, shift, x, y);
        };
        Zeichenflaeche->OnMouseUp = [this, vorher](TMouseButton knopf, TShiftState shift, int x,
                                                   int y) {
            if (vorher)
                vorher(knopf, shift, x, y);
            ZeichenflaecheMouseUp(Zeichenflaeche, knopf, shift, x, y);
        };
    }
    // The key filter is created once and owned by the form. If the form is destroyed the QPointer
    // turns null, and a later call installs a new filter.
    static QPointer<TTastenvorschau> tastenvorschau;
    if (qApp && !tastenvorschau) {
        tastenvorschau = new TTastenvorschau(this);
        qApp->installEventFilter(tastenvorschau);
    }
    // The cancel buttons of the coordinate panel and of a running macro, and the stress test
    // of the hidden menu "Test".
    if (auto *b = findChild<QAbstractButton *>(QStringLiteral("BitBtn2")))
        connect(b, &QAbstractButton::clicked, this, [b] { BitBtn2Click(b); });
    if (auto *b = findChild<QAbstractButton *>(QStringLiteral("MakroAbbruchbutton")))
        connect(b, &QAbstractButton::clicked, this, [b] { MakroAbbruchbuttonClick(b); });
    // After the stress test the whole drawing is redrawn; teilneuzeichnen 0 asks Figurzeichnen for
    // the full picture rather than a partial area.
    if (auto *a = findChild<QAction *>(QStringLiteral("Testobjekteerzeugen1")))
        connect(a, &QAction::triggered, this, [this] {
            belastungstest();
            teilneuzeichnen = 0;
            Figurzeichnen();
        });
}

// Records the timing, starts a freehand stroke and updates the modifier state. Then it either
// opens a context menu, starts panning, handles the select tool's double press, or snaps the point
// and hands the click to the tool of the current code.
void TFenster::ZeichenflaecheMouseDown(QObject *Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y)
{
    // Only a plain left press starts the timing. The double-click press keeps the earlier press
    // time, so the test below measures the first click.
    const bool doppelt = (Shift & ssDouble) != 0;
    if (Button == mbLeft && !doppelt) {
        linksgedrueckt = GetTickCount();
        linkslos_gueltig = false;
    }

    // Freehand stroke.
    if (werkzeugcode == wz_freihandlinie || werkzeugcode == wz_freihandflaeche) {
        // The stroke starts in green with the copy pen; the move handler draws on in the tool's
        // colours.
        if (TCanvas *c = flaechencanvas()) {
            c->Pen.Color = clGreen;
            c->Pen.Mode = pmCopy;
            c->Pen.Width = freihandbreite();
            c->MoveTo(X, Y);
        }
        // One slot is made sure of before index 0 is written, and the list restarts with the press
        // pixel.
        punktliste_platz(1);
        punktanzahl = 1;
        punktlistex[0] = X;
        punktlistey[0] = Y;
        freihandaktiv = 1;
    }

    auswahlergaenzen = 0;
    // Timer6 restarts on each press. zustandstimerbereit 1 keeps the move handler from stopping it
    // again.
    if (QTimer *t = zeitgeber("Timer6"))
        t->start();
    zustandstimerbereit = 1;
    // On a protected layer the press ends here, after the timer and stroke setup but before the
    // modifier and tool state change.
    if (ebene_geschuetzt())
        return;
    klicktasten_setzen(Shift);
    trefferanzahl = 1;

    // An exception from the panels, menus or tools ends the press. The catch clears the snap flag
    // so that the next click can snap again.
    try {
        // Moving the focus commits what was typed into the panel boxes.
        if (sichtbar("Linienpanel")) {
            QWidget *stil = element("ComboBox6");
            // The line style box takes the focus when it is enabled, otherwise ComboBox22 does.
            QWidget *ziel = stil && stil->isEnabled() ? stil : element("ComboBox22");
            if (ziel)
                ziel->setFocus(Qt::MouseFocusReason);
        } else if (!sichtbar("Messen1panel") && sichtbar("Textpanel")) {
            if (QWidget *schrift = element("FontlistCL"))
                schrift->setFocus(Qt::MouseFocusReason);
        }
        // The focus then goes to the dummy widget, which FormKeyDown and FormKeyPress need before
        // they act on the view.
        setdummyfocus();

        if (Button == mbRight) {
            QMenu *bereich = kontextmenu(QStringLiteral("bereichpopup"));
            const QAction *heraustrennen = findChild<QAction *>(QStringLiteral("Rahmenheraustrennen1"));
            // The area menu opens only while "Rahmenheraustrennen1" is enabled, which
            // heraustrennen_freigeben allows when a selection exists and the dragged frame is
            // shown.
            if (bereich && heraustrennen && heraustrennen->isEnabled()) {
                toolboxcursor();
                menue_oeffnen("bereichpopup", Sender, X, Y);
            }
            // While text entry runs, the text menu is opened as well and the press ends here.
            if (texteingabeaktiv == 1) {
                if (QMenu *m = kontextmenu(QStringLiteral("TextPopUp"))) {
                    // The surface takes no typed characters, so no typed text is ever selected
                    // there: the items that act on a selection stay disabled.
                    for (const QString &t : {QStringLiteral("Löschen"), QStringLiteral("Ausschneiden"),
                                             QStringLiteral("Kopieren")})
                        if (QAction *a = menuepunkt_suchen(m, t))
                            a->setEnabled(false);
                    // Paste is enabled only when the clipboard holds text.
                    const QMimeData *daten = QGuiApplication::clipboard()
                                                 ? QGuiApplication::clipboard()->mimeData()
                                                 : nullptr;
                    if (QAction *a = menuepunkt_suchen(m, QStringLiteral("Einfügen")))
                        a->setEnabled(daten && daten->hasText());
                }
                toolboxcursor();
                menue_oeffnen("TextPopUp", Sender, X, Y);
                return;
            }
        }
        // A middle press starts panning: the start point and the last point are both set to the
        // press point, and pantimer runs until the release.
        if (Button == mbMiddle) {
            panaktiv = 1;
            if (QTimer *t = zeitgeber("pantimer"))
                t->start();
            panletztex = panstartx = X;
            panletztey = panstarty = Y;
        }
        importaktiv = 0;
        // With no active layer (0) nothing below runs: no double press, no menu and no tool click.
        if (aktiveebene == 0)
            return;

        // Double press of the select tool: the second press of a double click that came
        // quickly enough.
        if (werkzeugcode == wz_auswahl && dateizugriff == 0 && Button == mbLeft && doppelt &&
            linkslos_gueltig && uint32_t(linkslosgelassen - linksgedrueckt) <= 150 &&
            uint32_t(GetTickCount() - linkslosgelassen) <= 250) {
            // Used up so that a third press cannot reuse the same release. The differences are
            // taken as uint32_t, so a wrap of the tick counter still gives the small interval.
            // Example: press at 1000, release at 1100 (100 ≤ 150), second press at 1300 (200 ≤
            // 250) passes.
            linkslos_gueltig = false;
            clr();
            if (auswahlvorhanden == 1) {
                rahmenloeschen();
                alles_abwaehlen();
            }
            // A fence first gets its bounds and is flagged as a selection, so that alles_abwaehlen
            // clears it too.
            if (zaunaktiv == 1) {
                bearbeitungsgrenzen_berechnen();
                auswahlvorhanden = 1;
                alles_abwaehlen();
            }
            gummibandx = -1;
            gummibandy = -1;
            // The temporary code wz_doppelklick tells the select family that this is a double
            // press. Shift both extends the selection and picks inside groups, and both flags are
            // reset after the call.
            werkzeugcode = wz_doppelklick;
            ebenenverschiebemodus = 0;
            auswahlergaenzen = shifttaste;
            gruppeninnenwahl = shifttaste;
            familienklick(wf_auswahl, 1, Sender, X, Y);
            auswahlergaenzen = 0;
            gruppeninnenwahl = 0;
            // If the family left the temporary code in place, the select tool comes back; a code
            // the family set itself is kept.
            if (werkzeugcode == wz_doppelklick)
                werkzeugcode = wz_auswahl;
            return;
        }

        // Busy states, an inactive window and the middle button stop here; panning was already set
        // up above.
        if (fortschritt_sichtbar() || klickinbearbeitung == 1 || beschaeftigt == 1 ||
            fensteraktiv != 1 || Button == mbMiddle)
            return;

        const TWerkzeugcode code = werkzeugcode;
        const int phase = aktuelle_phase();
        // A right press in phase 1 clears a drawn fence. It then cancels the origin,
        // reference-point and macro-point tools, steps the trimming tool, or else opens a context
        // menu.
        if (Button == mbRight && phase == 1) {
            clr();
            gummibandx = -1;
            gummibandy = -1;
            // The fence is removed by a partial redraw of its bounds widened by 10 pixels.
            // Example: auswahlminx 20 at pixel size 0.5 gives a left edge of 40 - 10 = 30.
            if (zaungezeichnet == 1) {
                bearbeitungsgrenzen_berechnen();
                if (pixelgroesse > 0) {
                    neuzeichnenlinks = int32_t(Round(auswahlminx / pixelgroesse)) - 10;
                    neuzeichnenoben = int32_t(Round(auswahlminy / pixelgroesse)) - 10;
                    neuzeichnenrechts = int32_t(Round(auswahlmaxx / pixelgroesse)) + 10;
                    neuzeichnenunten = int32_t(Round(auswahlmaxy / pixelgroesse)) + 10;
                }
                teilneuzeichnen = 1;
                punktmarkerloeschen();
                alles_abwaehlen();
                Figurzeichnen();
            }
            if (code == wz_ursprung || code == wz_referenzpunkt) {
                familienabbruch(wf_auswahl);
            } else if (code == wz_makropunkt) {
                familienabbruch(wf_figur);
            } else if (code == wz_linien_trimmen && trimmlinienanzahl > 0) {
                familienklick(wf_trimm, 2, Sender, X, Y);
            } else {
                toolboxcursor();
                // Without a selection the element under the cursor is looked up; a number outside
                // 1 to objektanzahl counts as no hit.
                if (auswahlvorhanden == 0) {
                    alles_abwaehlen();
                    int32_t nr = 0;
                    objekt_finden(X, Y, nr);
                    gefundenesobjekt = (nr >= 1 && nr <= objektanzahl) ? nr : 0;
                    if (gefundenesobjekt != 0) {
                        const int32_t g = gefundenesobjekt;
                        auswahlmarke_setzen(g, 1);
                        const TObjektart art = objektart(g);
                        // A group start selects the whole group and triggers a full redraw.
                        if (art == art_gruppenanfang) {
                            gruppe_auswaehlen_ab(g);
                            auswahl_aktualisieren();
                            rahmenzeichnen();
                            teilneuzeichnen = 0;
                            Figurzeichnen();
                        } else if (art == art_linie || art == art_polygon || art == art_bezier ||
                                   art == art_spline || art == art_bemassung ||
                                   art == art_bitmap || art == art_metafile) {
                            // Its vertices become editable with the select tool.
                            bearbeitungspunkte_laden();
                            // These kinds are not kept as a normal selection: auswahlvorhanden 0
                            // with zaungezeichnet 1 is set, Toolbutton158 is clicked and
                            // pfeilaktiv runs.
                            auswahlvorhanden = 0;
                            zaungezeichnet = 1;
                            klicken("Toolbutton158");
                            pfeilaktiv();
                        } else {
                            auswahl_aktualisieren();
                            rahmenzeichnen();
                        }
                    }
                }
                // With a hit or a selection, a running rotate, move, scale or mirror is first
                // ended through its panel button, then the object menu opens; otherwise the
                // empty-area menu opens. Both store the press pixel and set kontextmenuoffen, so
                // the next left press or Esc only closes it.
                if (gefundenesobjekt != 0 || auswahlvorhanden == 1) {
                    if (code == wz_drehen)
                        klicken("SpeedButton24");
                    else if (code == wz_verschieben)
                        klicken("SpeedButton26");
                    else if (code == wz_skalieren)
                        klicken("SpeedButton28");
                    else if (code == wz_spiegeln)
                        klicken("SpeedButton30");
                    punktx1 = X;
                    punkty1 = Y;
                    kontextmenu_anpassen();
                    kontextmenuoffen = 1;
                    menue_oeffnen("Kontextmenu", Sender, X, Y);
                } else {
                    punktx1 = X;
                    punkty1 = Y;
                    kontextmenuoffen = 1;
                    menue_oeffnen("Kontextmenu2", Sender, X, Y);
                }
            }
            // The canvas is put back into XOR mode before the handler returns.
            xor_zustand();
            return;
        }
        // A right press in a later phase cancels the family that rechtsklickfamilie picks for the
        // code.
        if (Button == mbRight) {
            familienabbruch(rechtsklickfamilie(code));
            return;
        }

        // Left button.
        if (kontextmenuoffen == 1) {
            kontextmenuoffen = 0;
            return;
        }
        if (klickignorieren == 1) {
            klickignorieren = 0;
            return;
        }
        if (phase == 0)
            return;
        // The point is the one the phase's preview left in the cells, snapped once more. The
        // dimension tools' previews of phases 2 to 4 snapped theirs already and turned it into
        // drawing units, which are no pixels to snap.
        const bool masseinheiten = bemassungscode(code) && phase >= 2 && phase <= 4;
        // fangenlaeuft keeps snapping from running again inside itself. Phase 5 is snapped only
        // for dimension tools, whose fifth cell exists.
        if (fangenlaeuft != 1 && !masseinheiten && (phase < 5 || bemassungscode(code))) {
            double *px = punktzelle_x(code, phase), *py = punktzelle_y(code, phase);
            // Example: a move in phase 2 sets vorschauphase to 2, so a phase-2 click snaps the
            // preview's point. A click with no move since the last click uses X and Y.
            if (px && py && vorschauphase != phase) {
                // No preview of this phase saw the cursor: the click's own pixel is the point.
                *px = X;
                *py = Y;
            }
            if (px && py) {
                fangenlaeuft = 1;
                const double x = *px, y = *py;
                // The cells are rounded and clamped to ±1000000000, and a non-finite cell becomes
                // 0. punkt_fangen writes the snapped result back into the same cells.
                const auto ganz = [](double v) {
                    return std::isfinite(v) ? int32_t(std::clamp<int64_t>(Round(v), -1000000000,
                                                                           1000000000))
                                            : 0;
                };
                punkt_fangen(ganz(x), ganz(y), *px, *py);
                fangenlaeuft = 0;
            }
        }
        // The reference point follows the clicked point before the tool acts. Resetting
        // vorschauphase means the next click needs a fresh move before the cells are reused.
        referenzpunkt_setzen(code, phase);
        vorschauphase = 0;
        werkzeugklick(code, phase, Sender, X, Y);
    } catch (...) {
        // The event ends quietly; the tool state stays as the handler left it.
        fangenlaeuft = 0;
    }
}

// Extends a freehand stroke, pans, takes a catalogue drop and sets the cursor shape. It then runs
// the tool's preview for the current phase and records which phase saw the cursor.
void TFenster::ZeichenflaecheMouseMove(QObject *Sender, TShiftState Shift, int X, int Y)
{
    const TWerkzeugcode code = werkzeugcode;
    // A move onto the pixel of the last stroke point is ignored.
    if ((code == wz_freihandlinie || code == wz_freihandflaeche) && freihandaktiv == 1 && punktanzahl >= 1 &&
        (X != punktlistex[size_t(punktanzahl) - 1] || Y != punktlistey[size_t(punktanzahl) - 1])) {
        const size_t n = punktanzahl;
        // A new point is kept when the direction of the last segment and that of the new one
        // differ by more than 3; otherwise the last point slides to the cursor. Example: (0,0),
        // (10,0) and the cursor at (20,0) keep the direction, so (10,0) becomes (20,0).
        bool neu = n < 2;
        if (!neu) {
            float w1 = 0, w2 = 0;
            richtungswinkel(w1, punktlistex[n - 2], punktlistey[n - 2], punktlistex[n - 1],
                            punktlistey[n - 1]);
            richtungswinkel(w2, punktlistex[n - 1], punktlistey[n - 1], X, Y);
            neu = std::abs(w1 - w2) > 3;
        }
        if (neu)
            freihandpunkt_anhaengen(X, Y);
        else {
            punktlistex[n - 1] = X;
            punktlistey[n - 1] = Y;
        }
        // Each segment is drawn at once. The area tool also fills the triangle of the previous
        // point, the newest point and the first point, so the fill grows as a fan around the
        // start.
        if (TCanvas *c = flaechencanvas()) {
            const size_t m = punktanzahl;
            c->Pen.Color = code == wz_freihandlinie ? zeichenfarbe : flaechenfarbe;
            c->Pen.Width = freihandbreite();
            c->Pen.Mode = pmCopy;
            c->LineTo(X, Y);
            if (code == wz_freihandflaeche && m > 1) {
                const TPoint dreieck[3] = {
                    Point(int32_t(punktlistex[m - 2]), int32_t(punktlistey[m - 2])),
                    Point(int32_t(punktlistex[m - 1]), int32_t(punktlistey[m - 1])),
                    Point(int32_t(punktlistex[0]), int32_t(punktlistey[0]))};
                c->Brush.Style = bsSolid;
                c->Brush.Color = flaechenfarbe;
                c->Pen.Color = flaechenfarbe;
                c->Polygon(dreieck, 3);
            }
            c->MoveTo(X, Y);
            flaeche_aktualisieren();
        }
    }

    // A move stops Timer6 only when zustandstimerbereit is 0; the press sets it to 1.
    if (zustandstimerbereit == 0)
        if (QTimer *t = zeitgeber("Timer6"))
            t->stop();

    // Panning scrolls by the pixel distance times the pixel size, against the movement. Example:
    // 10 pixels to the right at pixel size 2 lowers the horizontal scroll value by 20.
    // fadenkreuzverdeckt 1 holds back the previews further down.
    if (panaktiv == 1) {
        if (X == panletztex && Y == panletztey)
            return;
        if (ansichtsziele.hscrollbar) {
            ansichtsziele.hscrollbar->setValue(ansichtsziele.hscrollbar->value() -
                                               int(Round(pixelgroesse * (X - panletztex))));
            fadenkreuzverdeckt = 1;
        }
        if (ansichtsziele.vscrollbar) {
            ansichtsziele.vscrollbar->setValue(ansichtsziele.vscrollbar->value() -
                                               int(Round((Y - panletztey) * pixelgroesse)));
            fadenkreuzverdeckt = 1;
        }
        panletztex = X;
        panletztey = Y;
        return;
    }

    // Move, scale and mirror get no preview here, and points on the surface's first row or column
    // or beyond its size are ignored.
    if (code == wz_verschieben || code == wz_skalieren || code == wz_spiegeln || X < 1 || Y < 1)
        return;
    auto *flaeche = qobject_cast<QWidget *>(Sender);
    const int breite = flaeche ? flaeche->width() : flaechenbreite();
    const int hoehe = flaeche ? flaeche->height() : flaechenhoehe();
    if (X >= breite || Y >= hoehe)
        return;
    try {
        // A symbol dragged from the catalogue arrives on the surface.
        if (!symboldatei.isEmpty()) {
            if (Shift & (ssLeft | ssRight)) {
                gesicherteundostufe = undostufe;
                gesichertehoechsteundostufe = hoechsteundostufe;
                clr();
                symbolgezogen = 1;
                katalogsymbol_einfuegen();
                wartetaufpunkt1 = 0;
                wartetaufpunkt2 = 1;
                gummibandx = -1;
                gummibandy = -1;
                werkzeugcode = wz_auswahl_ziehen;
                symboleinfuegen = 1;
            }
            setdummyfocus();
            symboldatei.clear();
            return;
        }

        // The cursor shape.
        if (flaeche) {
            // The form's help and wait cursors come before the tool shapes; a click still being
            // handled shows the forbidden cursor, and the magnifier a pointing hand.
            Qt::CursorShape form = Qt::ArrowCursor;
            const Qt::CursorShape formular = cursor().shape();
            if (formular == Qt::WhatsThisCursor)
                form = Qt::WhatsThisCursor;
            else if (formular == Qt::WaitCursor)
                form = Qt::WaitCursor;
            else if (klickinbearbeitung == 1)
                form = Qt::ForbiddenCursor;
            else if (code == wz_lupe)
                form = Qt::PointingHandCursor;
            // In layout mode the select tool shows a move cursor within 2 pixels of a sheet edge;
            // edges are computed as sheet position minus view offset, divided by the pixel size.
            // Example: sheet left 100, view left 50, pixel size 0.5 puts the edge at x 100.
            if (layoutmodus == 1 && code == wz_auswahl && pixelgroesse > 0) {
                const double l = (blattlinks - ansichtlinks) / pixelgroesse,
                             o = (blattoben - ansichtoben) / pixelgroesse,
                             r = (blattlinks + blattbreite - ansichtlinks) / pixelgroesse,
                             u = (blattoben + blatthoehe - ansichtoben) / pixelgroesse;
                const bool kante =
                    (X > l - 2 && X < l + 2 && Y > o - 2 && Y < u + 2) ||
                    (X >= r - 2 && X <= r + 2 && Y > o && Y < u) ||
                    (((Y >= o - 2 && Y <= o + 2) || (Y >= u - 2 && Y <= u + 2)) && X > l && X < r);
                if (kante)
                    form = Qt::SizeAllCursor;
                else if (blattkantenmodus == 1) {
                    blattkantenmodus = 0;
                    pfeilaktiv();
                }
            }
            // The cursor is set only when its shape changes.
            if (flaeche->cursor().shape() != form)
                flaeche->setCursor(form);
        }

        if (aktiveebene == 0)
            return;
        // While no click flag and no spin entry is set, the focus returns to the dummy widget so
        // that keys reach the view.
        if (fensteraktiv == 1 && klickaktiv1 == 0 && klickaktiv2 == 0 && klickaktiv3 == 0 &&
            klickaktiv4 == 0 && klickaktiv5 == 0 && spinwerteingabe == 0)
            setdummyfocus();
        // The last position is kept for F8, which replays a move there.
        letztemausx = X;
        letztemausy = Y;
        // Previews stop here on a protected layer, during progress or printing, while the
        // cross-hair is hidden, and while busy or inactive.
        if (ebene_geschuetzt() || fortschritt_sichtbar() || druckauftragaktiv != 0 ||
            fadenkreuzverdeckt != 0 || klickinbearbeitung != 0 || beschaeftigt != 0 ||
            fensteraktiv != 1)
            return;
        const int phase = aktuelle_phase();
        if (phase == 1) {
            // A phase-1 move with a selection drops the selection unless the tool works on one:
            // select, magnifier, origin, reference point, the rotating and mirroring tools, the
            // two multiple-copy tools, or polygon selection in fence mode.
            if (auswahlvorhanden == 1 &&
                !(code == wz_auswahl || code == wz_lupe || code == wz_ursprung || code == wz_referenzpunkt ||
                  code == wz_paralleldrehen || code == wz_drehen || code == wz_spiegeln_ohne_kopie ||
                  code == wz_spiegeln_mit_kopie || code == wz_mehrfachkopie_radial ||
                  code == wz_mehrfachkopie_rotation ||
                  (code == wz_polygonauswahl && zaunauswahlmodus == 1))) {
                alles_abwaehlen();
                rahmenloeschen();
                gummibandx = -1;
                gummibandy = -1;
            }
            // When werkzeugvorschau returns false, the raw cursor goes into punktx1 and punkty1
            // and koordinaten runs.
            if (!werkzeugvorschau(code, 1, Sender, X, Y)) {
                punktx1 = X;
                punkty1 = Y;
                koordinaten();
            }
            // vorschauphase records that this phase's cells now hold the cursor, for the next
            // press.
            vorschauphase = 1;
        } else if (phase >= 2) {
            werkzeugvorschau(code, phase, Sender, X, Y);
            vorschauphase = phase;
        }
    } catch (...) {
        // Errors of a preview end the move quietly.
    }
}

// Records the release time, turns a freehand stroke into an element, ends panning, and lets a
// still middle click resume a macro. It then completes the phase-2 drags of the select,
// dimension-adding and handle tools.
void TFenster::ZeichenflaecheMouseUp(QObject *Sender, TMouseButton Button, TShiftState, int X,
                                     int Y)
{
    // Marks the release as valid for the double-press test.
    if (Button == mbLeft) {
        linkslosgelassen = GetTickCount();
        linkslos_gueltig = true;
    }
    const TWerkzeugcode code = werkzeugcode;
    if ((code == wz_freihandlinie || code == wz_freihandflaeche) && freihandaktiv == 1) {
        if (punktanzahl >= 1 &&
            (X != punktlistex[size_t(punktanzahl) - 1] || Y != punktlistey[size_t(punktanzahl) - 1])) {
            freihandpunkt_anhaengen(X, Y);
            if (TCanvas *c = flaechencanvas()) {
                c->LineTo(X, Y);
                flaeche_aktualisieren();
            }
        }
        // A stroke of at least two points becomes a polygon, or a spline when CheckBox25 is
        // checked. The pen and line style are switched to the freehand values for the creation
        // (line style 1 for a line, -1 for an area) and restored afterwards.
        if (punktanzahl > 1) {
            const int16_t stil = linienstil;
            const uint8_t stift = zeichenstift;
            zeichenstift = freihandstift;
            linienstil = code == wz_freihandlinie ? 1 : -1;
            // One undo step covers the creation.
            undoschritt_beginnen();
            const int32_t farbe = code == wz_freihandlinie ? zeichenfarbe : flaechenfarbe;
            const int32_t vorher = objektanzahl;
            bool glaetten = false;
            element_gedrueckt(QStringLiteral("CheckBox25"), glaetten);
            if (glaetten) {
                spline_anlegen(farbe);
                if (objektanzahl > vorher)
                    splineart_setzen(objektanzahl, 0);
            } else {
                polygon_anlegen(farbe);
            }
            // A grown objektanzahl shows that an element was added; only then is it styled and
            // drawn. A freehand area has its hatch name emptied and its hatch rotation, border,
            // fill colour, texture and transparency set to 0.
            if (objektanzahl > vorher) {
                const int32_t i = objektanzahl;
                if (code == wz_freihandflaeche) {
                    schraffurname_setzen(i, QString());
                    schraffurdrehung_setzen(i, 0);
                    rand_setzen(i, 0);
                    fuellfarbe_setzen(i, 0);
                    textur_setzen(i, 0, 0, 0);
                    transparenz_setzen(i, 0);
                }
                // The new element is stamped with the current undo level.
                undozustand_setzen(i, undostufe);
                undotauschzustand_setzen(i, 0);
                objektzeichnen(i, 1);
            }
            linienstil = stil;
            zeichenstift = stift;
        }
        freihandaktiv = 0;
    }

    panaktiv = 0;
    if (QTimer *t = zeitgeber("pantimer"))
        t->stop();

    // In macro-point mode, a middle press and release at most 1 pixel apart counts as a click, not
    // a pan. It answers the macro with click kind 3 and resumes it.
    if (code == wz_makropunkt && Button == mbMiddle && std::abs(X - panstartx) < 2 &&
        std::abs(Y - panstarty) < 2) {
        wartetaufpunkt1 = 1;
        makroklickart = 3;
        if (makrolinienwahl == 1)
            gefundenesobjekt = makroobjekt = 0;
        makro_fortsetzen();
        wartetaufpunkt2 = 0;
    }
    if (aktiveebene == 0)
        return;
    const int phase = aktuelle_phase();
    // Only phase 2 is finished on release.
    if (phase != 2)
        return;
    if (code == wz_auswahl || code == wz_punktbearbeitung || code == wz_lupe) {
        familienklick(wf_auswahl, 2, Sender, X, Y);
    } else if (code == wz_masse_addieren && massaddierenfenster == 1) {
        // When adding dimensions, a real drag gives step 3 of the dimension family and a still
        // click cancels.
        if (mausgezogen == 1)
            familienklick(wf_bemassung, 3, Sender, X, Y);
        else
            familienabbruch(wf_bemassung);
    } else if (code >= wz_griff_untenlinks && code <= wz_auswahl_ziehen) {
        if (mausgezogen == 1) {
            referenzpunkt_setzen(code, 2);
            familienklick(wf_auswahl, 2, Sender, X, Y);
        } else {
            familienabbruch(wf_auswahl);
        }
    }
}

// Enter confirms the coordinate entry and Space swaps straight and orthogonal lines. Other keys
// act only while the dummy widget has focus, and Esc cancels in a fixed order of priority.
void TFenster::FormKeyDown(QObject *, uint16_t &Key, TShiftState Shift)
{
    tastentasten_setzen(Shift);
    // During text entry the keys belong to the text; the modifier state is still updated first.
    if (texteingabeaktiv == 1)
        return;
    TWerkzeugcode code = werkzeugcode;
    if (Key == VK_RETURN && sichtbar("Koordinateneingabe") && code != wz_text_bearbeiten)
        klicken("Button2");
    // Space swaps line and orthogonal line; the tool button gets image index 21 for orthogonal and
    // 0 otherwise.
    if (Key == VK_SPACE && (code == wz_linie || code == wz_linie_orthogonal)) {
        werkzeugcode = code == wz_linie ? wz_linie_orthogonal : wz_linie;
        gruppenwerkzeug_zeichnen = werkzeugcode;
        if (QObject *k = bedienelement(QStringLiteral("ToolButton119")))
            k->setProperty("ImageIndex", werkzeugcode == wz_linie_orthogonal ? 21 : 0);
    }

    if (Key != VK_ESCAPE) {
        const QWidget *dummy = element("dummy");
        if (!dummy || !dummy->hasFocus())
            return;
        vorschauaus = 0;
        cursorposition = GetCursorPos();
        // The scroll step is an eighth of the surface in scroll units, that is pixels times pixel
        // size, and at least 1. Example: 800 pixels at pixel size 2 gives 200.
        const int32_t a = std::max<int32_t>(1, int32_t(Round(flaechenbreite() * pixelgroesse / 8)));
        const int32_t b = std::max<int32_t>(1, int32_t(Round(flaechenhoehe() * pixelgroesse / 8)));
        auto rollen = [](int32_t dx, int32_t dy) {
            fadenkreuzverdeckt = 1;
            if (dx != 0 && ansichtsziele.hscrollbar)
                ansichtsziele.hscrollbar->setValue(ansichtsziele.hscrollbar->value() + dx);
            if (dy != 0 && ansichtsziele.vscrollbar)
                ansichtsziele.vscrollbar->setValue(ansichtsziele.vscrollbar->value() + dy);
        };
        // Arrows and keypad 2, 4, 6 and 8 scroll one step, and keypad 1, 3, 7 and 9 scroll
        // diagonally. Keypad 0 shows everything, + and - zoom, * and / resize the cursor by 1.414,
        // and Page Up or Page Down change the layer.
        switch (Key) {
        case VK_LEFT:
        case VK_NUMPAD4: rollen(-a, 0); break;
        case VK_RIGHT:
        case VK_NUMPAD6: rollen(a, 0); break;
        case VK_UP:
        case VK_NUMPAD8: rollen(0, -b); break;
        case VK_DOWN:
        case VK_NUMPAD2: rollen(0, b); break;
        case VK_NUMPAD7: rollen(-a, -b); break;
        case VK_NUMPAD9: rollen(a, -b); break;
        case VK_NUMPAD1: rollen(-a, b); break;
        case VK_NUMPAD3: rollen(a, b); break;
        case VK_NUMPAD0:
            fadenkreuzverdeckt = 1;
            AllesZeigen1Click(nullptr);
            break;
        case VK_ADD:
            fadenkreuzverdeckt = 1;
            Vergrern1Click(nullptr);
            cursorclip(1);
            break;
        case VK_SUBTRACT:
            fadenkreuzverdeckt = 1;
            Verkleinern1Click(nullptr);
            break;
        case VK_MULTIPLY:
            fadenkreuzverdeckt = 1;
            cursorvergroessern(nullptr, 1.414);
            break;
        case VK_DIVIDE:
            fadenkreuzverdeckt = 1;
            cursorverkleinern(nullptr, 1.414);
            break;
        case VK_F8:
            if (code == wz_auswahl_ziehen) {
                // F8 during a move draws the drag feedback once more to take it off.
                ziehvorschau_loeschen();
                gummibandx = -1;
                gummibandy = -1;
                rahmenvorschauneu = 1;
                // The move is replayed at the last known point with no buttons, so the preview is
                // drawn afresh.
                ZeichenflaecheMouseMove(Zeichenflaeche, 0, letztemausx, letztemausy);
            }
            break;
        case VK_PRIOR: NchsterPlanteil1Click(nullptr); break;
        case VK_NEXT: VorherigerPlanteil1Click(nullptr); break;
        default: break;
        }
        return;
    }

    // Esc.
    if (spinwerteingabe == 1) {
        // The option field that has the focus gets back the value it had before typing.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            const QString name = w->objectName();
            if (!name.startsWith(QLatin1String("FSpinEdit")))
                continue;
            bool ok = false;
            const int n = name.mid(9).toInt(&ok);
            if (ok && (n <= 3 || (n >= 5 && n <= 11) || n == 16 || n == 17 || n == 19))
                element_wert_setzen(name, spinwertvorher[size_t(n - 1)]);
            break;
        }
        spinwerteingabe = 0;
        setdummyfocus();
        return;
    }
    struct Panel {
        const char *panel, *abbrechen;
    };
    // An open rotate, move, scale or mirror panel is cancelled through its button, and Esc ends
    // there.
    for (const Panel &p : {Panel{"Drehpanel", "SpeedButton24"}, Panel{"Verschiebenpanel", "SpeedButton26"},
                           Panel{"Skalierenpanel", "SpeedButton28"},
                           Panel{"Spiegelnpanel", "SpeedButton30"}})
        if (sichtbar(p.panel)) {
            klicken(p.abbrechen);
            gummibandx = -1;
            gummibandy = -1;
            return;
        }
    // Next, an open context menu flag is cleared and nothing else happens.
    if (kontextmenuoffen == 1) {
        kontextmenuoffen = 0;
        return;
    }
    // In phase 1, help-line tools are cancelled, and pfeilaktiv runs unless a macro point or trim
    // lines are pending.
    const int phase = aktuelle_phase();
    if (phase == 1 && (code == wz_hilfslinie_horizontal || code == wz_hilfslinie_vertikal))
        familienabbruch(wf_figur);
    if (phase == 1 && code != wz_makropunkt && trimmlinienanzahl == 0)
        pfeilaktiv();
    // The code is read again because the calls above may have changed it. Multi-point tools cancel
    // through their family; all others clear and wait for a first point, with a full redraw when
    // trim lines were shown.
    code = werkzeugcode;
    if (code == wz_spline || code == wz_makropunkt)
        familienabbruch(wf_figur);
    else if (code == wz_masskette)
        familienabbruch(wf_bemassung);
    else if (code == wz_polygon || code == wz_flaeche_spline)
        familienabbruch(wf_flaechen);
    else if (code == wz_wandzug)
        familienabbruch(wf_wand);
    else if (code == wz_lupe)
        familienabbruch(wf_auswahl);
    else {
        clr();
        wartetaufpunkt1 = 1;
        if (trimmlinienanzahl != 0) {
            teilneuzeichnen = 0;
            Figurzeichnen();
            trimmlinienanzahl = 0;
        }
    }
}

// A typed character resets the preview flag and records the cursor position, and only while the
// dummy widget has focus.
void TFenster::FormKeyPress(QObject *, QChar &)
{
    const QWidget *dummy = element("dummy");
    if (!dummy || !dummy->hasFocus())
        return;
    vorschauaus = 0;
    cursorposition = GetCursorPos();
}

// A key release updates only the modifier state.
void TFenster::FormKeyUp(QObject *, uint16_t &, TShiftState Shift) { tastentasten_loesen(Shift); }
