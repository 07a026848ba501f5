/*
 * Runs the selection's rotate, move, scale and mirror panels, the pictures that pick a pivot,
 * fixed point or mirror axis, and the selection tool, transparency and background controls. A
 * toolbar button goes through knopfanfang, which closes any open transform panel, then resets that
 * panel's globals, sets werkzeugcode and shows the panel. Every later step learns from
 * werkzeugcode which panel is open. Each field edit erases the XOR preview, updates the globals
 * and draws the preview again, and vorschaugezeigt keeps draws and erases paired. The execute
 * button erases the preview, prepares the undo step, optionally duplicates, transforms, repaints
 * old and new extents and closes the panel.
 */
#include "palettes/transformpanels.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/mehrfachkopie.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahloptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/koordinatensystem.h"
#include "kernel/overlayzustand.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "palettes/panelmodus.h"
#include "palettes/werkzeugknoepfe.h"
#include "platform/farbauswahl.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "view/ebenenlisten.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string_view>

// skalierfixpunktlage is a grid position 0 to 8 of the fixed-point picture. auswahlbreite and
// auswahlhoehe hold the selection's size in displayed units, taken when the scale panel opens.
// hoehezuletzt marks whether the height field was typed last. polygonauswahlerweitern is set by
// SpeedButton57 and cleared by SpeedButton44.
uint8_t skalierfixpunktlage = 0;
double auswahlbreite = 0, auswahlhoehe = 0;
uint8_t hoehezuletzt = 0;
uint8_t polygonauswahlerweitern = 0;

namespace {

// Whether the XOR preview is on the surface now: drawing it again with the same inputs
// erases it, so it is erased before any input changes.
bool vorschaugezeigt = false;
// The angle field is being set from the track bar (and the other way round).
bool reglersperre = false;
// The mirror picture's axis choice (its picture name), "sp_n" while none is chosen.
const char *spiegelbild = "sp_n";

// These helpers find controls by object name; a missing control makes them return null or do
// nothing.
QWidget *widget(const char *name) { return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))); }
TFSpinEdit *zahlfeld(const char *name) { return qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name))); }
void zeigen(const char *name, bool an) { element_sichtbar_setzen(QString::fromLatin1(name), an); }
bool angehakt(const char *name)
{
    bool wert = false;
    // True only when the element is found and reports itself pressed.
    return element_gedrueckt(QString::fromLatin1(name), wert) && wert;
}
void klicken(const char *name)
{
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
        b->click();
}

// The field's value; false when its text is no finite number.
bool feldwert(const char *name, double &wert)
{
    // A comma counts as decimal sign, so "12,5" reads as 12.5. An empty or blank field reads as 0
    // and succeeds; other text that is no number fails and leaves wert unchanged.
    TFSpinEdit *f = zahlfeld(name);
    if (!f)
        return false;
    bool ok = false;
    const double v = QString(f->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok && f->text().trimmed().isEmpty()) {
        wert = 0;
        return true;
    }
    if (!ok || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

void feld_setzen(const char *name, double wert)
{
    if (TFSpinEdit *f = zahlfeld(name)) {
        // Signals are blocked so that setting a field from code does not run its textChanged
        // handler, which would recompute factors and redraw the preview.
        const QSignalBlocker still(f);
        f->SetValue(wert);
    }
}

void grenzen_setzen(const char *name, float min, float max)
{
    if (TFSpinEdit *f = zahlfeld(name)) {
        f->SetMinValue(min);
        f->SetMaxValue(max);
    }
}

double ebenenmassstab()
{
    // The active layer's index is clamped to 0..64 before it indexes ebenenmassstaebe. A zero or
    // non-finite layer scale falls back to the drawing scale, and that falls back to 1 when zero.
    const size_t e = size_t(std::clamp<int>(aktiveebene, 0, 64));
    const double s = ebenenmassstaebe[e];
    return s != 0 && std::isfinite(s) ? s : (zeichnungsmassstab != 0 ? double(zeichnungsmassstab) : 1.0);
}

// The pixel size turns drawing units into pixels; a size that is not positive or not finite counts
// as 1.
double teiler() { return pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0; }

// The move offsets turned from the user's axes into the drawing's.
void verschiebung_gedreht(double &dx, double &dy)
{
    // Turns the offsets by the coordinate system's angle w. Since cos(w+90) = −sin w and sin(w+90)
    // = cos w, dx = x·cos w + y·sin w and dy = −x·sin w + y·cos w. At w = 90 an offset (5, 0)
    // becomes (0, −5). An angle of 0 skips the trigonometry, so the offsets stay exact.
    const float w = float(koordinatensystemwinkel);
    dx = verschiebungx;
    dy = verschiebungy;
    if (w != 0) {
        dx = verschiebungx * cosinusgrad(w) - verschiebungy * cosinusgrad(w + 90);
        dy = -verschiebungx * sinusgrad(w) + verschiebungy * sinusgrad(w + 90);
    }
}

bool umriss()
{
    // The rotate and mirror panels have their own outline setting; every other tool code uses
    // umrissvorschau.
    switch (uint16_t(werkzeugcode)) {
    case wz_drehen: return umrissvorschaudrehen == 1;
    case wz_spiegeln: return umrissvorschauspiegeln == 1;
    default: return umrissvorschau == 1;
    }
}

// Draws the preview of the open panel once (XOR: a second time erases it).
void vorschau_zeichnen()
{
    if (umriss()) {
        // auswahlumriss_zeichnen reads the global offsets, so for the move panel they are turned
        // in place for the call and restored afterwards.
        const double x = verschiebungx, y = verschiebungy;
        if (werkzeugcode == wz_verschieben)
            verschiebung_gedreht(verschiebungx, verschiebungy);
        auswahlumriss_zeichnen();
        verschiebungx = x;
        verschiebungy = y;
    } else if (werkzeugcode == wz_verschieben) {
        double dx = 0, dy = 0;
        verschiebung_gedreht(dx, dy);
        // The full preview takes its offset in pixels: the turned offset divided by the pixel
        // size. The other panels draw with offset 0, 0.
        auswahlvorschau_zeichnen(dx / teiler(), dy / teiler());
    } else {
        auswahlvorschau_zeichnen(0, 0);
    }
}

// Whether the panel's values ask for a preview: an angle other than "not set" and 0, an
// offset, a factor other than 1, a chosen axis.
bool vorschau_noetig()
{
    switch (uint16_t(werkzeugcode)) {
    // drehwinkel 360 is what the rotate panel holds after opening, before any angle is typed.
    case wz_drehen: return drehwinkel != 360 && drehwinkel != 0;
    case wz_verschieben: return verschiebungx != 0 || verschiebungy != 0;
    case wz_skalieren: return skalierfaktorx != 1 || skalierfaktory != 1;
    case wz_spiegeln: return spiegelachsey1 != 0 || spiegelachsey2 != 0;
    default: return false;
    }
}

void vorschau_loeschen()
{
    // Erasing redraws the same XOR picture, so it must run while the preview's inputs are still
    // those it was drawn with; each input handler calls it before changing a global.
    if (vorschaugezeigt) {
        vorschau_zeichnen();
        vorschaugezeigt = false;
    }
}

void vorschau_zeigen()
{
    // A preview is drawn only when the values ask for one, so returning to a zero angle or offset
    // leaves the surface clear and the flag false.
    if (!vorschaugezeigt && vorschau_noetig()) {
        vorschau_zeichnen();
        vorschaugezeigt = true;
    }
}

int32_t pixel(double wert)
{
    // Drawing units become pixels, rounded and clamped to ±1e9 so the int32_t cast stays in range;
    // a non-finite result gives 0.
    const double v = wert / teiler();
    return std::isfinite(v) ? int32_t(std::clamp<double>(std::nearbyint(v), -1e9, 1e9)) : 0;
}

// The dirty rectangle from the selection's extents, ± 10 pixels; with weiten it grows.
void neuzeichnenbereich(bool weiten)
{
    // With a pixel size of 0.5 and auswahlminx 100, the left edge is 200 − 10 = 190. The execute
    // handlers call this with weiten false before the change, and nach_der_aenderung calls it with
    // true afterwards, so the rectangle covers both the old and the new extents.
    const int32_t l = pixel(auswahlminx) - 10, o = pixel(auswahlminy) - 10, r = pixel(auswahlmaxx) + 10,
                  u = pixel(auswahlmaxy) + 10;
    if (weiten) {
        neuzeichnenlinks = std::min(neuzeichnenlinks, l);
        neuzeichnenoben = std::min(neuzeichnenoben, o);
        neuzeichnenrechts = std::max(neuzeichnenrechts, r);
        neuzeichnenunten = std::max(neuzeichnenunten, u);
    } else {
        neuzeichnenlinks = l;
        neuzeichnenoben = o;
        neuzeichnenrechts = r;
        neuzeichnenunten = u;
    }
}

// After an edit: extents anew (the fence's when one is drawn), the repaint of old and new
// extents, the rubber band erased.
void nach_der_aenderung(bool zaunpunkte)
{
    // With a fence drawn, the extents come from the edit points, which are reloaded first when
    // zaunpunkte is set; otherwise they come from the selection. They must be new before
    // neuzeichnenbereich widens the rectangle with them.
    if (zaungezeichnet == 1) {
        if (zaunpunkte)
            bearbeitungspunkte_laden();
        bearbeitungsgrenzen_berechnen();
    } else {
        auswahl_aktualisieren();
    }
    neuzeichnenbereich(true);
    teilneuzeichnen = 1;
    fensterdienste().Figurzeichnen();
    fensterdienste().clr();
}

// Hides the panel and gives the window back; with markieren the select tool is active again.
void schliessen(const char *panel, bool markieren)
{
    // The pivot picture Image15 is shown only with the rotate panel, so it is hidden with it;
    // panelmodusaus undoes the panelmodusein of panel_oeffnen.
    zeigen(panel, false);
    if (std::strcmp(panel, "Drehpanel") == 0)
        zeigen("Image15", false);
    if (markieren) {
        // Pressing Toolbutton9 and setting wz_auswahl brings the select tool back; without
        // markieren the tool code is left for the caller to set.
        element_druecken(QStringLiteral("Toolbutton9"), true);
        werkzeugcode = wz_auswahl;
    }
    panelmodusaus();
}

// The common part of opening a panel: the window locked, the selection options hidden.
void panel_oeffnen()
{
    panelmodusein();
    for (const char *name : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel", "CheckBox24", "hfpanel2"})
        zeigen(name, false);
}

// The common start of the selection panel's buttons; false: the button does no more.
bool knopfanfang(int tag, const char *sender)
{
    // When knopfhilfe returns true, the click ends there. Otherwise any open transform panel is
    // closed, and the sender decides whether the select tool comes back.
    if (knopfhilfe(tag, false))
        return false;
    transformpanel_abbrechen(sender);
    return true;
}

// ---- Rotate

void drehpunkt_setzen()
{
    // The pivot keeps its old place when drehpunkt_der_lage does not know the position.
    double x = drehpunktx, y = drehpunkty;
    if (drehpunkt_der_lage(drehpunktlage, x, y)) {
        drehpunktx = x;
        drehpunkty = y;
    }
}

void drehpanel_oeffnen()
{
    if (!knopfanfang(10206, "Toolbutton77"))
        return;
    fensterdienste().clr();
    // Rubber-band coordinates of -1 mean no rubber band is drawn.
    gummibandx = gummibandy = -1;
    vorschaugezeigt = false;
    // 360 stands for no angle yet, so vorschau_noetig draws nothing until the user enters one.
    drehwinkel = 360;
    werkzeugcode = wz_drehen;
    // Field and slider are reset with their signals blocked, so winkel_geaendert does not run
    // while the panel is being set up.
    feld_setzen("FSpinEdit11", 0);
    if (auto *r = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar4")))) {
        const QSignalBlocker still(r);
        r->setValue(0);
    }
    // The pivot is recomputed from the current selection extents each time the panel opens.
    drehpunkt_setzen();
    panel_oeffnen();
    zeigen("Image15", true);
    zeigen("Drehpanel", true);
    if (QWidget *f = widget("FSpinEdit11"))
        f->setFocus(Qt::OtherFocusReason);
    if (QWidget *b = widget("Image15"))
        b->update();
}

void winkel_geaendert(bool vomregler)
{
    werkzeugcode = wz_drehen;
    double wert = 0;
    const bool gelesen = feldwert("FSpinEdit11", wert);
    // From the field, the slider follows, rounded and clamped to its ±180 range with its signal
    // blocked so that the slider's handler does not run again. From the slider, the field already
    // holds the value.
    if (!vomregler && gelesen)
        if (auto *r = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar4")))) {
            const QSignalBlocker still(r);
            r->setValue(int(std::clamp<double>(std::nearbyint(wert), -180, 180)));
        }
    vorschau_loeschen();
    // The field's sign is flipped: typing 30 stores −30, and drehung_ausfuehren passes
    // −drehwinkel, that is 30, to auswahl_drehen. Unreadable text keeps the last angle.
    if (gelesen)
        drehwinkel = float(-wert);
    vorschau_zeigen();
}

void drehung_ausfuehren()
{
    vorschau_loeschen();
    // Angles 0 and 360 change nothing and only close the panel.
    if (drehwinkel != 360 && drehwinkel != 0) {
        // The old extents go into the dirty rectangle before anything moves.
        neuzeichnenbereich(false);
        aenderung_vorbereiten();
        // With CheckBox12, the selection is duplicated after the undo step is prepared and before
        // the turn; CheckBox19 is passed to auswahl_drehen as 1 or 0.
        if (angehakt("CheckBox12"))
            auswahl_duplizieren();
        auswahl_drehen(angehakt("CheckBox19") ? 1 : 0, -double(drehwinkel), drehpunktx, drehpunkty);
        nach_der_aenderung(false);
    }
    schliessen("Drehpanel", true);
}


void pivot_hinweis(int x, int y)
{
    QWidget *b = widget("Image15");
    if (!b)
        return;
    // The left 24 pixels hold the 3 × 3 grid. To the right, the lower half (y > 13) is the
    // reference point and the upper half the origin, matching lage_im_bild. The tooltip is set
    // only on change, since mouse tracking calls this on every move.
    const QString hinweis = x <= 24 ? QStringLiteral("Drehpunkt festlegen")
                            : y > 13 ? QStringLiteral("Drehen um den Referenzpunkt")
                                     : QStringLiteral("Drehen um den Nullpunkt");
    if (b->toolTip() != hinweis)
        b->setToolTip(hinweis);
}

// ---- Move

void verschiebenpanel_oeffnen()
{
    if (!knopfanfang(1102, "Toolbutton36"))
        return;
    panel_oeffnen();
    // Both offset labels show the current unit name.
    element_text_setzen(QStringLiteral("Label42"), einheitenname);
    element_text_setzen(QStringLiteral("Label44"), einheitenname);
    werkzeugcode = wz_verschieben;
    vorschaugezeigt = false;
    verschiebungx = verschiebungy = 0;
    feld_setzen("FSpinEdit12", 0);
    feld_setzen("FSpinEdit13", 0);
    zeigen("Verschiebenpanel", true);
}

void verschiebung_geaendert()
{
    vorschau_loeschen();
    // Field values are in displayed units and are divided by the unit factor (0 counts as 1) and
    // the layer scale. With factor 10 and scale 1, x 5 gives 0.5 and y 5 gives −0.5, since y is
    // negated. An unreadable field gives 0.
    const double s = ebenenmassstab(), f = einheitenfaktor != 0 ? einheitenfaktor : 1.0;
    double x = 0, y = 0;
    verschiebungx = feldwert("FSpinEdit12", x) ? x / f / s : 0;
    verschiebungy = feldwert("FSpinEdit13", y) ? -y / f / s : 0;
    if (!std::isfinite(verschiebungx))
        verschiebungx = 0;
    if (!std::isfinite(verschiebungy))
        verschiebungy = 0;
    vorschau_zeigen();
}

void verschiebung_ausfuehren()
{
    // A zero offset changes nothing and only closes the panel.
    if (verschiebungx != 0 || verschiebungy != 0) {
        neuzeichnenbereich(false);
        double dx = 0, dy = 0;
        // dx and dy are for the move itself; the erase below works from the globals, which
        // vorschau_zeichnen turns on its own.
        verschiebung_gedreht(dx, dy);
        vorschau_loeschen();
        aenderung_vorbereiten();
        // With CheckBox13, the selection is duplicated before the move.
        if (angehakt("CheckBox13"))
            auswahl_duplizieren();
        auswahl_verschieben(dx, dy);
        // true reloads the fence's edit points, since the move changes them.
        nach_der_aenderung(true);
    }
    // This second erase does nothing when the flag is already false.
    vorschau_loeschen();
    schliessen("Verschiebenpanel", true);
}

// ---- Scale

bool relativ() { return angehakt("RadioButton3"); }

void fixpunkt_setzen()
{
    double x = skalierfixpunktx, y = skalierfixpunkty;
    // Only the nine box positions serve as a fixed point; positions 9 and 10 (origin and reference
    // point) are for the pivot alone.
    if (skalierfixpunktlage <= 8 && drehpunkt_der_lage(skalierfixpunktlage, x, y)) {
        skalierfixpunktx = x;
        skalierfixpunkty = y;
    }
}

void einheiten_der_skalierung()
{
    // Percent mode labels both fields "%", absolute mode with the unit name.
    const QString einheit = relativ() ? QStringLiteral("%") : einheitenname;
    element_text_setzen(QStringLiteral("Label46"), einheit);
    element_text_setzen(QStringLiteral("Label48"), einheit);
}

void skalierenpanel_oeffnen()
{
    if (!knopfanfang(1103, "Toolbutton72"))
        return;
    panel_oeffnen();
    vorschaugezeigt = false;
    skalierfaktorx = skalierfaktory = 1.0;
    const double s = ebenenmassstab(), f = einheitenfaktor;
    // The size in displayed units is the extent times the unit factor and layer scale, the inverse
    // of the move panel's conversion: an extent of 20 with factor 10 shows as 200.
    auswahlbreite = (auswahlmaxx - auswahlminx) * f * s;
    auswahlhoehe = (auswahlmaxy - auswahlminy) * f * s;
    fixpunkt_setzen();
    // Percent mode starts both fields at 100 within 1..1000; absolute mode sets both bounds to 0
    // and shows the current size.
    if (relativ()) {
        grenzen_setzen("FSpinEdit14", 1, 1000);
        grenzen_setzen("FSpinEdit15", 1, 1000);
        feld_setzen("FSpinEdit14", 100);
        feld_setzen("FSpinEdit15", 100);
    } else {
        grenzen_setzen("FSpinEdit14", 0, 0);
        grenzen_setzen("FSpinEdit15", 0, 0);
        feld_setzen("FSpinEdit14", auswahlbreite);
        feld_setzen("FSpinEdit15", auswahlhoehe);
    }
    einheiten_der_skalierung();
    werkzeugcode = wz_skalieren;
    zeigen("Skalierenpanel", true);
}

// A factor from a typed size: a size of 0 on the panel's side, a typed 0 or a quotient that
// is not finite leave it at 1 (a zero factor would flatten every element).
double faktor(double wert, double groesse)
{
    // In percent mode 150 gives 1.5; in absolute mode 300 typed for a size of 200 also gives 1.5.
    if (relativ()) {
        const double f = wert / 100.0;
        return std::isfinite(f) && f != 0 ? f : 1.0;
    }
    if (groesse == 0 || wert == 0)
        return 1.0;
    const double f = wert / groesse;
    return std::isfinite(f) ? f : 1.0;
}

void skalierfeld_geaendert(bool hoehe)
{
    const char *eigen = hoehe ? "FSpinEdit15" : "FSpinEdit14";
    const char *ander = hoehe ? "FSpinEdit14" : "FSpinEdit15";
    QWidget *f = widget(eigen);
    // Only a field the user is typing in counts; fields set from code, which lack focus, are
    // ignored.
    if (!f || !f->hasFocus())
        return;
    hoehezuletzt = hoehe ? 1 : 0;
    vorschau_loeschen();
    double &mein = hoehe ? skalierfaktory : skalierfaktorx;
    double &anders = hoehe ? skalierfaktorx : skalierfaktory;
    const double meinegroesse = hoehe ? auswahlhoehe : auswahlbreite;
    const double anderegroesse = hoehe ? auswahlbreite : auswahlhoehe;
    double wert = 0;
    mein = feldwert(eigen, wert) ? faktor(wert, meinegroesse) : 1.0;
    // With SpeedButton31 pressed, the other side gets the same factor and its field is set to
    // match. For width 200 and height 100, typing a width of 300 gives factor 1.5 and a height
    // field of 150, or 150 in percent mode.
    if (angehakt("SpeedButton31")) {
        anders = mein;
        feld_setzen(ander, relativ() ? mein * 100.0 : anderegroesse * mein);
    } else {
        double w2 = 0;
        // Otherwise the other factor is read again from its own field, so both factors match what
        // the fields show.
        anders = feldwert(ander, w2) ? faktor(w2, anderegroesse) : 1.0;
    }
    vorschau_zeigen();
}

void proportionen_geklickt()
{
    vorschau_loeschen();
    // Turning proportions on copies the factor of the field typed last to both sides and updates
    // the other field; turning it off changes no factor.
    if (angehakt("SpeedButton31")) {
        const bool hoehe = hoehezuletzt == 1;
        const double f = hoehe ? skalierfaktory : skalierfaktorx;
        skalierfaktorx = skalierfaktory = f;
        const char *ander = hoehe ? "FSpinEdit14" : "FSpinEdit15";
        feld_setzen(ander, relativ() ? f * 100.0 : (hoehe ? auswahlbreite : auswahlhoehe) * f);
    }
    vorschau_zeigen();
}

void skalierart_geklickt(bool rel)
{
    // Switching the mode keeps the factors and only shows them anew: factor 1.5 shows as 150 in
    // percent mode, or as 1.5 times the size in absolute mode.
    if (rel) {
        grenzen_setzen("FSpinEdit14", 1, 1000);
        grenzen_setzen("FSpinEdit15", 1, 1000);
        feld_setzen("FSpinEdit14", skalierfaktorx * 100.0);
        feld_setzen("FSpinEdit15", skalierfaktory * 100.0);
    } else {
        grenzen_setzen("FSpinEdit14", 0, 0);
        grenzen_setzen("FSpinEdit15", 0, 0);
        feld_setzen("FSpinEdit14", auswahlbreite * skalierfaktorx);
        feld_setzen("FSpinEdit15", auswahlhoehe * skalierfaktory);
    }
    einheiten_der_skalierung();
}

// A click on the pivot picture (dreh) or the fixed-point picture: the position under it.
void lage_waehlen(int x, int y, bool dreh)
{
    // A click outside every position, such as right of the fixed-point grid, does nothing.
    const int lage = lage_im_bild(x, y, dreh);
    if (lage < 0)
        return;
    // The preview is erased before the position changes and drawn again afterwards, as for every
    // input of a panel.
    vorschau_loeschen();
    (dreh ? drehpunktlage : skalierfixpunktlage) = uint8_t(lage);
    if (dreh)
        drehpunkt_setzen();
    else
        fixpunkt_setzen();
    if (QWidget *b = widget(dreh ? "Image15" : "Image16"))
        b->update();
    vorschau_zeigen();
}

void skalierung_ausfuehren()
{
    // Factors of 1 on both sides change nothing and only close the panel.
    if (skalierfaktorx != 1 || skalierfaktory != 1) {
        neuzeichnenbereich(false);
        vorschau_loeschen();
        aenderung_vorbereiten();
        if (angehakt("CheckBox14"))
            auswahl_duplizieren();
        // Scaling about the fixed point: move it to the origin, scale, then move back. With fixed
        // point (10, 0) and factor 2, a point at (15, 0) goes to (5, 0), then (10, 0), then (20,
        // 0).
        auswahl_verschieben(-skalierfixpunktx, -skalierfixpunkty);
        auswahl_skalieren(skalierfaktorx, skalierfaktory);
        auswahl_verschieben(skalierfixpunktx, skalierfixpunkty);
        nach_der_aenderung(true);
    }
    vorschau_loeschen();
    schliessen("Skalierenpanel", true);
}

// ---- Mirror

void spiegelnpanel_oeffnen()
{
    if (!knopfanfang(1104, "Toolbutton146"))
        return;
    panel_oeffnen();
    vorschaugezeigt = false;
    // All four axis ends at 0 mean no axis, so no preview shows until one is picked.
    spiegelachsex1 = spiegelachsey1 = spiegelachsex2 = spiegelachsey2 = 0;
    werkzeugcode = wz_spiegeln;
    spiegelbild = "sp_n";
    if (QWidget *b = widget("Image17"))
        b->update();
    zeigen("Spiegelnpanel", true);
}

void achse_waehlen(int x, int y)
{
    vorschau_loeschen();
    // The middle of the selection box, used for the two centre axes.
    const double mx = (auswahlminx + auswahlmaxx) / 2, my = (auswahlminy + auswahlmaxy) / 2;
    const auto senkrecht = [](double ax, const char *bild) {
        // A vertical axis at x that reaches one unit above and below the selection; waagrecht is
        // the horizontal counterpart. spiegelbild records which line the picture draws.
        spiegelachsex1 = spiegelachsex2 = ax;
        spiegelachsey1 = auswahlminy - 1;
        spiegelachsey2 = auswahlmaxy + 1;
        spiegelbild = bild;
    };
    const auto waagrecht = [](double ay, const char *bild) {
        spiegelachsey1 = spiegelachsey2 = ay;
        spiegelachsex1 = auswahlminx - 1;
        spiegelachsex2 = auswahlmaxx + 1;
        spiegelbild = bild;
    };
    // The picture is 28 × 28 with the box from 8 to 19. The centre strips are tested first, so a
    // click at (14, 14) picks the vertical centre axis; then come the left, right, lower and upper
    // edges. A click in none of these regions keeps the last axis.
    if (x >= 12 && x <= 16 && y >= 7 && y <= 20)
        senkrecht(mx, "sp_h");
    else if (y >= 12 && y <= 16 && x >= 7 && x <= 20)
        waagrecht(my, "sp_v");
    else if (x <= 8 && y >= 8 && y < 20)
        senkrecht(auswahlminx, "SP_L");
    else if (x >= 19 && y >= 8 && y < 20)
        senkrecht(auswahlmaxx, "sp_r");
    else if (y > 18 && x > 7 && x < 20)
        waagrecht(auswahlmaxy, "sp_u");
    else if (y < 9 && x > 7 && x < 20)
        waagrecht(auswahlminy, "SP_O");
    if (QWidget *b = widget("Image17"))
        b->update();
    vorschau_zeigen();
}

void spiegelung_ausfuehren()
{
    vorschau_loeschen();
    // The same test as vorschau_noetig: an axis counts as chosen when either y end is nonzero.
    if (spiegelachsey1 != 0 || spiegelachsey2 != 0) {
        // With a fence drawn, its extents are recomputed before the dirty rectangle is taken from
        // them.
        if (zaungezeichnet == 1)
            bearbeitungsgrenzen_berechnen();
        neuzeichnenbereich(false);
        // With CheckBox8, the undo step is begun with undoschritt_beginnen and the selection
        // duplicated before the mirror; otherwise aenderung_vorbereiten prepares the step.
        if (angehakt("CheckBox8")) {
            undoschritt_beginnen();
            auswahl_duplizieren();
        } else {
            aenderung_vorbereiten();
        }
        auswahl_spiegeln(spiegelachsex1, spiegelachsey1, spiegelachsex2, spiegelachsey2);
        nach_der_aenderung(true);
        // When the copy is kept and a selection remains, its frame is drawn again.
        if (angehakt("CheckBox8") && auswahlvorhanden == 1)
            fensterdienste().rahmenzeichnen();
    }
    schliessen("Spiegelnpanel", true);
}

// ---- Pictures of the pivot, the fixed point and the axis.

// The 3 × 3 grid of points (and for the pivot the origin and reference point beside it) with
// the chosen one filled; the mirror picture shows the selection's box and the chosen axis.
void bild_malen(QWidget *w, const char *name)
{
    QPainter p(w);
    p.fillRect(w->rect(), Qt::white);
    p.setPen(QColor(60, 60, 60));
    if (std::strcmp(name, "Image17") == 0) {
        p.drawRect(8, 8, 11, 11);
        p.setPen(QPen(QColor(31, 111, 178), 2));
        // The axis picture draws the box and, for the chosen spiegelbild, the one line matching
        // the region achse_waehlen took; "sp_n" draws no line.
        const std::string_view b = spiegelbild;
        if (b == "sp_h")
            p.drawLine(14, 4, 14, 23);
        else if (b == "sp_v")
            p.drawLine(4, 14, 23, 14);
        else if (b == "SP_L")
            p.drawLine(8, 4, 8, 23);
        else if (b == "sp_r")
            p.drawLine(19, 4, 19, 23);
        else if (b == "sp_u")
            p.drawLine(4, 19, 23, 19);
        else if (b == "SP_O")
            p.drawLine(4, 8, 23, 8);
        return;
    }
    const bool dreh = std::strcmp(name, "Image15") == 0;
    const int gewaehlt = dreh ? drehpunktlage : skalierfixpunktlage;
    // Each position's column and row in the grid. Position 1 is column 0, row 0, the top-left
    // square at (2, 2), matching the corner drehpunkt_der_lage gives it (minimum x and y).
    // Position 0 is the centre square at (12, 12).
    static const int spalte[9] = {1, 0, 2, 1, 0, 2, 1, 0, 2}, zeile[9] = {1, 0, 0, 0, 2, 2, 2, 1, 1};
    p.drawRect(4, 4, 19, 19);
    for (int lage = 0; lage <= 8; ++lage) {
        const QRect r(2 + spalte[lage] * 10 - 0, 2 + zeile[lage] * 10, 5, 5);
        p.setBrush(lage == gewaehlt ? QColor(198, 40, 40) : Qt::white);
        p.drawRect(r);
    }
    if (dreh) {
        // Positions 9 and 10 are the circles right of the grid, at y 4 and 17, which lage_im_bild
        // maps from y ≤ 13 and y > 13.
        for (int lage : {9, 10}) {
            const QRect r(30, lage == 9 ? 4 : 17, 7, 7);
            p.setBrush(lage == gewaehlt ? QColor(198, 40, 40) : Qt::white);
            p.drawEllipse(r);
        }
    }
}

class TBildfilter : public QObject {
public:
    TBildfilter(QObject *eltern, const char *name) : QObject(eltern), name_(name) {}

protected:
    // Paint is consumed, so bild_malen alone draws the picture. A press picks a position or an
    // axis. Moves only update the pivot's tooltip and are passed on.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = static_cast<QWidget *>(o);
        switch (e->type()) {
        case QEvent::Paint:
            bild_malen(w, name_);
            return true;
        case QEvent::MouseButtonPress: {
            const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
            if (std::strcmp(name_, "Image17") != 0)
                lage_waehlen(p.x(), p.y(), std::strcmp(name_, "Image15") == 0);
            else
                achse_waehlen(p.x(), p.y());
            return true;
        }
        case QEvent::MouseMove:
            if (std::strcmp(name_, "Image15") == 0) {
                const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
                pivot_hinweis(p.x(), p.y());
            }
            return false;
        default:
            return false;
        }
    }

private:
    const char *name_;
};

// ---- Selection tools, transparency, background

// A click on a panel.
class TKlickfilter : public QObject {
public:
    // Runs the handler on a left-button release over an enabled widget and consumes that event;
    // over a disabled widget the event passes on.
    TKlickfilter(QObject *eltern, void (*handler)()) : QObject(eltern), handler_(handler) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QWidget *>(o)->isEnabled() &&
            static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            handler_();
            return true;
        }
        return false;
    }

private:
    void (*handler_)();
};

void auswahlwerkzeug(const char *name)
{
    // The button's "Tag" property is handed to knopfanfang; a missing button leaves the tag at 0.
    int tag = 0;
    if (QObject *b = bedienelement(QString::fromLatin1(name)))
        tag = b->property("Tag").toInt();
    if (!knopfanfang(tag, name))
        return;
    const std::string_view n = name;
    // SpeedButton44 and SpeedButton57 both start polygon selection; only SpeedButton57 sets
    // polygonauswahlerweitern.
    if (n == "SpeedButton44" || n == "SpeedButton57") {
        fensterdienste().clr();
        polygonauswahlerweitern = n == "SpeedButton57" ? 1 : 0;
        werkzeugcode = wz_polygonauswahl;
        fensterdienste().startparameter();
    } else if (n == "SpeedButton45") {
        alles_abwaehlen();
        fensterdienste().clr();
        werkzeugcode = wz_eigenschaften_uebertragen;
        // The button's icon is set to the empty pipette when this tool starts.
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
            b->setIcon(programmsymbol(QStringLiteral("pipette_leer")));
        fensterdienste().startparameter();
        zeigen("CheckBox16", false);
    } else if (n == "SpeedButton58") {
        auswahl_aktualisieren();
        alles_abwaehlen();
        fensterdienste().rahmenloeschen();
        fensterdienste().clr();
        fensterdienste().bereichsfunktionen_inaktiv();
        // This tool hides the parameter panels and shows CheckBox16, which SpeedButton45's tool
        // hides.
        for (const char *k : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"})
            zeigen(k, false);
        werkzeugcode = wz_flaechen_fuellen;
        fensterdienste().startparameter();
        zeigen("CheckBox16", true);
    } else if (n == "SpeedButton61") {
        auswahl_aktualisieren();
        // SpeedButton61 only refreshes the selection and sets the tool code, without
        // startparameter.
        werkzeugcode = wz_paralleldrehen;
    }
}

void transparenz_zuweisen()
{
    double p = 0;
    // A missing spin box applies 0 %.
    if (auto *s = qobject_cast<QSpinBox *>(bedienelement(QStringLiteral("SpinEdit3"))))
        p = s->value();
    auswahltransparenz_prozent(p);
}

void hintergrund_geklickt(QCheckBox *k)
{
    // Turning tristate off makes the box a plain on/off switch after any click; the whole drawing
    // is then repainted.
    k->setTristate(false);
    hintergrund_zuweisen(k->isChecked() ? 1 : 0);
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

void hintergrundfarbe_geklickt()
{
    QWidget *panel = widget("hfpanel2");
    if (!panel)
        return;
    TFarbdialog &d = Farbauswahl();
    // The dialog starts from the panel's colour unless that colour is clBtnFace or unset; then the
    // dialog keeps its last colour. Cancelling changes nothing.
    const int farbe = panel->property("Color").isValid() ? panel->property("Color").toInt() : int(clBtnFace);
    if (farbe != int(clBtnFace))
        d.Color = farbe;
    if (!d.Execute(hauptfenster()))
        return;
    panelfarbe_setzen(panel, d.Color);
    // The chosen colour replaces the "X" the label got during setup.
    element_text_setzen(QStringLiteral("hfpanel2"), QString());
    hintergrundfarbe_zuweisen(d.Color);
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

} // namespace

bool drehpunkt_der_lage(uint8_t lage, double &x, double &y)
{
    // Positions 0 to 8 are the selection box's centre, corners and edge middles in the picture's
    // grid order. Position 9 is the coordinate origin, and 10 is the reference point multiplied by
    // the pixel size, the inverse of pixel(). Any other value returns false and leaves x and y
    // unchanged.
    const double mx = (auswahlminx + auswahlmaxx) / 2, my = (auswahlminy + auswahlmaxy) / 2;
    switch (lage) {
    case 0: x = mx; y = my; return true;
    case 1: x = auswahlminx; y = auswahlminy; return true;
    case 2: x = auswahlmaxx; y = auswahlminy; return true;
    case 3: x = mx; y = auswahlminy; return true;
    case 4: x = auswahlminx; y = auswahlmaxy; return true;
    case 5: x = auswahlmaxx; y = auswahlmaxy; return true;
    case 6: x = mx; y = auswahlmaxy; return true;
    case 7: x = auswahlminx; y = my; return true;
    case 8: x = auswahlmaxx; y = my; return true;
    case 9: x = koordinatenursprungx; y = koordinatenursprungy; return true;
    case 10: x = referenzpunktx * teiler(); y = referenzpunkty * teiler(); return true;
    default: return false;
    }
}

int lage_im_bild(int x, int y, bool ursprung)
{
    // Only the 40-pixel pivot picture reaches x 28; there the upper half (y ≤ 13) is the origin
    // and the lower half the reference point. The fixed-point picture has no position there.
    if (x >= 28)
        return ursprung ? (y > 13 ? 10 : 9) : -1;
    // Columns and rows split at 8 and 18: a click at (5, 25) is column 0, row 2, which is position
    // 4, the bottom-left corner.
    const int spalte = x <= 8 ? 0 : x <= 18 ? 1 : 2;
    const int zeile = y <= 8 ? 0 : y <= 18 ? 1 : 2;
    static const int lagen[3][3] = {{1, 3, 2}, {7, 0, 8}, {4, 6, 5}};
    return lagen[zeile][spalte];
}

uint8_t transparenzbyte(double prozent)
{
    if (!std::isfinite(prozent))
        prozent = 0;
    // Non-finite input counts as 0, and the percentage is clamped to 0..100.
    prozent = std::clamp(prozent, 0.0, 100.0);
    // 20 % gives 256 − 51 = 205 and 100 % gives 1; 0 % gives 256, which the modulo turns into 0.
    const int64_t w = Round(256.0 - prozent * 2.55);
    return uint8_t(((w % 256) + 256) % 256);
}

void auswahltransparenz_prozent(double prozent)
{
    auswahltransparenz_setzen(transparenzbyte(prozent));
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

void transformpanel_abbrechen(const char *sender)
{
    // The tool codes whose panel this closes, each with that panel's name.
    static const struct {
        uint16_t code;
        const char *panel;
    } panels[] = {{600, "Drehpanel"}, {608, "Verschiebenpanel"}, {609, "Skalierenpanel"}, {610, "Spiegelnpanel"}};
    // A null sender counts as none of the transform buttons.
    const std::string_view s = sender ? sender : "";
    // Going from one transform panel to another leaves the select tool off, since the new panel
    // sets its own tool code; cancel buttons and other senders bring the select tool back.
    const bool transformknopf =
        s == "Toolbutton36" || s == "Toolbutton72" || s == "Toolbutton77" || s == "Toolbutton146";
    for (const auto &p : panels)
        if (werkzeugcode == p.code) {
            // The preview is erased while werkzeugcode still names the open panel, because
            // vorschau_zeichnen picks its drawing by that code.
            vorschau_loeschen();
            schliessen(p.panel, !transformknopf);
        }
}

void auswahlknopf_klicken(const char *name)
{
    const std::string_view n = name;
    if (n == "Toolbutton9") {
        // The select tool passes tag 1101 and no sender, so any open panel closes with the select
        // tool restored before it is set again here.
        if (!knopfanfang(1101, nullptr))
            return;
        fensterdienste().clr();
        werkzeugcode = wz_auswahl;
        fensterdienste().startparameter();
    } else if (n == "Toolbutton36") {
        verschiebenpanel_oeffnen();
    } else if (n == "Toolbutton72") {
        skalierenpanel_oeffnen();
    } else if (n == "Toolbutton77") {
        drehpanel_oeffnen();
    } else if (n == "Toolbutton146") {
        spiegelnpanel_oeffnen();
    }
}

void transformpanels_einrichten(QObject *form)
{
    // Buttons are looked up below form; missing ones are skipped.
    const auto knopf = [form](const char *name) {
        return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form));
    };
    const auto verbinden = [&](const char *name, auto handler) {
        if (QAbstractButton *b = knopf(name))
            QObject::connect(b, &QAbstractButton::clicked, b, handler);
    };
    // Each toolbar button's name is captured so auswahlknopf_klicken can tell the buttons apart.
    for (const char *name : {"Toolbutton9", "Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton146"})
        verbinden(name, [name] { auswahlknopf_klicken(name); });

    // Rotate.
    static const int winkel[9] = {-180, -90, -45, -30, 0, 30, 45, 90, 180};
    // SpeedButton14 to SpeedButton22 get the angles −180 to 180, and their icon names write a
    // negative angle with "m" (−45 gives "winkel_m45"). A click sets FSpinEdit11 without blocking,
    // so the field's textChanged handler runs winkel_geaendert as if the angle had been typed.
    for (int k = 0; k < 9; ++k) {
        const QString name = QStringLiteral("SpeedButton%1").arg(14 + k);
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(name, form))) {
            b->setText(QString::number(winkel[k]));
            b->setIcon(programmsymbol(QStringLiteral("winkel_%1").arg(winkel[k] < 0 ? QStringLiteral("m%1").arg(-winkel[k])
                                                                                    : QString::number(winkel[k]))));
            const int w = winkel[k];
            QObject::connect(b, &QAbstractButton::clicked, b, [w] {
                if (TFSpinEdit *f = zahlfeld("FSpinEdit11"))
                    f->SetValue(w);
            });
        }
    }
    if (auto *f = qobject_cast<TFSpinEdit *>(bedienelement(QStringLiteral("FSpinEdit11"), form))) {
        // The field allows ±360 while the slider spans ±180; field values beyond that push the
        // slider to its end.
        f->SetMinValue(-360);
        f->SetMaxValue(360);
        f->setToolTip(QStringLiteral("Drehwinkel"));
        QObject::connect(f, &QLineEdit::textChanged, f, [] {
            if (!reglersperre)
                winkel_geaendert(false);
        });
    }
    if (auto *r = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar4"), form))) {
        r->setRange(-180, 180);
        r->setMaximumWidth(120);
        // reglersperre keeps the field's handler from running while the slider writes into the
        // field; winkel_geaendert(true) then reads the field once and leaves the slider alone.
        QObject::connect(r, &QSlider::valueChanged, r, [](int w) {
            reglersperre = true;
            if (TFSpinEdit *f = zahlfeld("FSpinEdit11"))
                f->SetValue(w);
            reglersperre = false;
            winkel_geaendert(true);
        });
    }
    // Execute buttons get the ok icon and cancel buttons the cancel icon. Each cancel passes its
    // own name as sender, which is no transform button, so the select tool comes back.
    const auto ausfuehren = [&](const char *name, const char *hinweis, void (*handler)(), bool ok) {
        if (QAbstractButton *b = knopf(name)) {
            b->setIcon(programmsymbol(ok ? QStringLiteral("ok") : QStringLiteral("abbrechen")));
            b->setToolTip(QString::fromUtf8(hinweis));
            QObject::connect(b, &QAbstractButton::clicked, b, handler);
        }
    };
    ausfuehren("SpeedButton23", "Drehung ausführen", drehung_ausfuehren, true);
    ausfuehren("SpeedButton24", "Drehung abbrechen", [] { transformpanel_abbrechen("SpeedButton24"); }, false);
    ausfuehren("SpeedButton25", "Verschieben ausführen", verschiebung_ausfuehren, true);
    ausfuehren("SpeedButton26", "Verschieben abbrechen", [] { transformpanel_abbrechen("SpeedButton26"); }, false);
    ausfuehren("SpeedButton27", "Skalieren ausführen", skalierung_ausfuehren, true);
    ausfuehren("SpeedButton28", "Skalieren abbrechen", [] { transformpanel_abbrechen("SpeedButton28"); }, false);
    ausfuehren("SpeedButton29", "Spiegeln ausführen", spiegelung_ausfuehren, true);
    ausfuehren("SpeedButton30", "Spiegeln abbrechen", [] { transformpanel_abbrechen("SpeedButton30"); }, false);

    // Move.
    for (const char *name : {"FSpinEdit12", "FSpinEdit13"})
        if (auto *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(f, &QLineEdit::textChanged, f, [] { verschiebung_geaendert(); });

    // Scale.
    for (const auto &[name, hoehe] : {std::pair{"FSpinEdit14", false}, std::pair{"FSpinEdit15", true}})
        if (auto *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name), form))) {
            // Each field's handler knows whether it is the height field.
            const bool h = hoehe;
            QObject::connect(f, &QLineEdit::textChanged, f, [h] { skalierfeld_geaendert(h); });
        }
    if (QAbstractButton *b = knopf("SpeedButton31")) {
        b->setCheckable(true);
        b->setIcon(programmsymbol(QStringLiteral("proportionen")));
        QObject::connect(b, &QAbstractButton::clicked, b, [] { proportionen_geklickt(); });
    }
    if (QAbstractButton *b = knopf("RadioButton3")) {
        b->setToolTip(QStringLiteral("Skalierung in Prozent"));
        // Percent mode is the starting choice.
        b->setChecked(true);
        QObject::connect(b, &QAbstractButton::clicked, b, [] { skalierart_geklickt(true); });
    }
    if (QAbstractButton *b = knopf("RadioButton4")) {
        b->setToolTip(QStringLiteral("Skalierung über absolute Größe"));
        QObject::connect(b, &QAbstractButton::clicked, b, [] { skalierart_geklickt(false); });
    }

    // The pictures.
    static const struct {
        const char *name, *hinweis;
        int breite;
    } bilder[] = {{"Image15", "Drehpunkt festlegen", 40}, {"Image16", "Fixpunkt festlegen", 28},
                  {"Image17", "Spiegelachse festlegen", 28}};
    for (const auto &b : bilder)
        if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(b.name), form))) {
            // The pivot picture is 40 wide to hold the origin and reference circles beside the
            // grid; mouse tracking lets moves without a button reach pivot_hinweis.
            w->setFixedSize(b.breite, 28);
            w->setToolTip(QString::fromUtf8(b.hinweis));
            w->setMouseTracking(true);
            w->installEventFilter(new TBildfilter(w, b.name));
        }

    // Selection tools.
    for (const char *name : {"SpeedButton44", "SpeedButton57", "SpeedButton45", "SpeedButton58", "SpeedButton61"})
        verbinden(name, [name] { auswahlwerkzeug(name); });

    // Transparency and background.
    if (QAbstractButton *b = knopf("SpeedButton39")) {
        b->setIcon(programmsymbol(QStringLiteral("transparenz")));
        QObject::connect(b, &QAbstractButton::clicked, b, [] { transparenz_zuweisen(); });
    }
    if (auto *s = qobject_cast<QSpinBox *>(bedienelement(QStringLiteral("SpinEdit3"), form)))
        s->setRange(0, 100);
    if (auto *k = qobject_cast<QCheckBox *>(bedienelement(QStringLiteral("CheckBox24"), form))) {
        k->setToolTip(QStringLiteral("Hintergrund bei schraffierten Polygonen "));
        // The background box starts checked.
        k->setChecked(true);
        QObject::connect(k, &QAbstractButton::clicked, k, [k] { hintergrund_geklickt(k); });
    }
    if (auto *panel = qobject_cast<QLabel *>(bedienelement(QStringLiteral("hfpanel2"), form))) {
        // The label shows "X" until a colour is chosen in hintergrundfarbe_geklickt.
        panel->setText(QStringLiteral("X"));
        panel->setMinimumWidth(20);
        // The label has no click signal, so a filter turns a left-button release into the colour
        // dialog.
        panel->installEventFilter(new TKlickfilter(panel, hintergrundfarbe_geklickt));
    }
}
