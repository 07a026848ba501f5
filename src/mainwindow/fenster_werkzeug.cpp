// The main form's routines around starting and ending a tool: the tool start with its option
// panels, the abort of a running command, the return to the select tool, and the switches
// that enable the commands which need a selection.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/integritaet.h"
#include "kernel/mehrfachlinien.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/stifte.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <initializer_list>


namespace {

// Returns true as soon as c equals one of the listed codes; an empty list gives false.
bool ist(TWerkzeugcode c, std::initializer_list<int> codes)
{
    for (int k : codes)
        if (c == k)
            return true;
    return false;
}

// Shows or hides a form element found by its object name.
void zeigen(const char *name, bool sichtbar)
{
    element_sichtbar_setzen(QString::fromLatin1(name), sichtbar);
}

// True only when the element is found and reports itself visible; an unknown name counts as
// hidden.
bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

void aktiv(const char *name, bool an) { element_aktiv_setzen(QString::fromLatin1(name), an); }

// A button of the form is clicked as the user would click it.
void klicken(const char *name)
{
    // Only an element that is a button gets the click; a missing name or another kind of element
    // does nothing.
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
        b->click();
}

// A menu item by its object name, or by its caption where it has no name.
QAction *menuepunkt(const char *name, const QString &text = QString())
{
    // Without the main form there is nothing to search, so no item is found.
    if (!Fenster)
        return nullptr;
    // An empty name skips the object-name lookup and goes straight to the caption search.
    if (*name)
        if (auto *a = Fenster->findChild<QAction *>(QString::fromLatin1(name)))
            return a;
    // With neither a matching name nor a caption the result is null, and callers then do nothing.
    return text.isEmpty() ? nullptr : Fenster->menuepunkt_suchen(nullptr, text);
}

void menue_aktiv(const char *name, bool an, const QString &text = QString())
{
    // A menu item that cannot be found is left alone.
    if (QAction *a = menuepunkt(name, text))
        a->setEnabled(an);
}

// Turns a drawing coordinate into pixels: divide by the pixel size, round, and clamp to half the
// int32 range so the later ±10 and ±20 pixel margins cannot overflow. For example, 12.5 with a
// pixel size of 0.5 gives 25. A NaN or infinite quotient gives 0.
int32_t skaliert(double wert)
{
    const double v = wert / pixelgroesse;
    return std::isfinite(v) ? int32_t(std::clamp<int64_t>(Round(v), INT32_MIN / 2, INT32_MAX / 2))
                            : 0;
}

// Size class of the line ends by the position of TrackBar5.
int linienendenklasse()
{
    // Without TrackBar5 the position counts as 0, so the class is 0.
    const QObject *regler = bedienelement(QStringLiteral("TrackBar5"));
    const int lage = regler ? regler->property("value").toInt() : 0;
    // The class is added to the combo index of the line end, so each position selects its own
    // block of end styles. For example, position -1 with index 3 gives 67, and position 0 leaves
    // the index as it is.
    switch (lage) {
    case -2: return 32;
    case -1: return 64;
    case 1: return 96;
    case 2: return 128;
    default: return 0;
    }
}

// These captions find the two menu items that have no object name.
const QString auswahlaufhebenfueralle = QStringLiteral("Auswahl aufheben für alle");
const QString mehrfachkopie = QStringLiteral("&Mehrfachkopie");

// The ten edit buttons, the four quick buttons and the five insertion-point buttons.
constexpr const char *bearbeitungsknoepfe[] = {
    "Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton146", "SpeedButton61",
    "Toolbutton144", "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137"};
// The quick buttons and the insertion-point buttons are never shown together:
// schnellknoepfe_zeigen shows one group and hides the other.
constexpr const char *schnellknoepfe[] = {"SpeedButton40", "SpeedButton41", "SpeedButton42",
                                          "SpeedButton43"};
constexpr const char *einfuegepunktknoepfe[] = {"SpeedButton52", "SpeedButton53", "SpeedButton54",
                                                "SpeedButton55", "SpeedButton56"};

// Enables or disables all ten edit buttons at once.
void knoepfe_aktiv(bool an)
{
    for (const char *k : bearbeitungsknoepfe)
        aktiv(k, an);
}

void schnellknoepfe_zeigen(bool an)
{
    for (const char *k : schnellknoepfe)
        zeigen(k, an);
    for (const char *k : einfuegepunktknoepfe)
        zeigen(k, !an);
}

// Parameterpanel with CheckBox18, the transparency field and the transparency panel, which
// shows for gradients and filled shapes (with mitauswahl only while something is selected).
// The panel's row places them one after the other.
void parameterfelder_zeigen(bool mitauswahl)
{
    zeigen("Parameterpanel", true);
    zeigen("CheckBox18", true);
    // SpinEdit3 is reset to 0 with white text each time the fields are shown.
    if (auto *s = qobject_cast<QWidget *>(bedienelement(QStringLiteral("SpinEdit3")))) {
        QPalette p = s->palette();
        p.setColor(QPalette::Text, Qt::white);
        s->setPalette(p);
        s->setProperty("value", 0);
    }
    // With mitauswahl false, a gradient or fill in the selection is enough; with mitauswahl true,
    // a selection must also be present.
    const bool transparenz = (auswahlmitverlauf == 1 || auswahlmitfuellung == 1) &&
                             (!mitauswahl || auswahlvorhanden == 1);
    zeigen("Pfeiltransparenzpanel", transparenz);
}

} // namespace

void TFenster::setdummyfocus()
{
    // Moves the keyboard focus to the element named "dummy", if that element is a widget.
    if (auto *w = qobject_cast<QWidget *>(bedienelement(QStringLiteral("dummy"))))
        w->setFocus(Qt::OtherFocusReason);
}

void TFenster::startparameter()
{
    // The tool code is read once, so every step below works with the same tool.
    const TWerkzeugcode code = werkzeugcode;
    // Macro pick mode ends for every tool except the macro point.
    if (code != wz_makropunkt)
        makro_pick_verlassen();
    ebenenverschiebemodus = 0;
    try {
        // A fence left over from the previous tool is cleared with a partial repaint. This happens
        // only when the fence is not kept, no zoom or origin start is pending, no earlier tool is
        // stored, and the new tool is not one that works on the fence itself (the mirrors,
        // parallel rotate, select, the group origin tool, or polygon select in fence mode).
        if (zaunaktiv == 1 && zaunbehalten == 0 && lupenstart == 0 && nullpunktstart == 0 &&
            !ist(code, {wz_spiegeln_ohne_kopie, wz_spiegeln_mit_kopie, wz_paralleldrehen, wz_auswahl}) &&
            int32_t(code) != gruppenwerkzeug_nullpunkt &&
            !(code == wz_polygonauswahl && zaunauswahlmodus == 1) && ursprungswerkzeug == wz_kein) {
            punktmarkerloeschen();
            bearbeitungsgrenzen_berechnen();
            // The dirty rectangle is the selection bounds in absolute pixels plus 10 pixels. For
            // example, auswahlminx 50 with a pixel size of 0.5 gives 100 - 10 = 90. Figurzeichnen
            // later shifts these values by the view origin.
            neuzeichnenlinks = skaliert(auswahlminx) - 10;
            neuzeichnenoben = skaliert(auswahlminy) - 10;
            neuzeichnenrechts = skaliert(auswahlmaxx) + 10;
            neuzeichnenunten = skaliert(auswahlmaxy) + 10;
            // This flag must be set before Figurzeichnen, so that only the rectangle is redrawn.
            teilneuzeichnen = 1;
            alles_abwaehlen();
            fensterdienste().Figurzeichnen();
        }
        // The mirror tools and parallel rotate keep the current state; every other tool clears it
        // and resets the cursor.
        if (!ist(code, {wz_spiegeln_ohne_kopie, wz_spiegeln_mit_kopie, wz_paralleldrehen})) {
            clr();
            toolboxcursor();
        }
        wartetaufpunkt1 = 1;
        // -1 in both coordinates means no rubber band or crosshair has been drawn yet.
        gummibandx = -1;
        gummibandy = -1;
        if (TCanvas *c = flaechencanvas()) {
            // An XOR pen lets the rubber band be erased by drawing it a second time.
            c->Pen.Mode = pmXor;
            c->Pen.Width = 1;
            c->Brush.Style = bsClear;
        }
        if (sichtbar("Koordinateneingabe"))
            koordinateneingabe_anpassen();
        // The integrity check walks the whole store: at most every 15 s. The tick count is
        // compared as the wrapping counter it is, so the check keeps its pace however long
        // the machine runs.
        const uint32_t jetzt = GetTickCount();
        // Unsigned subtraction stays correct across the counter's wrap. For example, jetzt 100 and
        // letztepruefungszeit 4294967000 give 396 ms, so no check runs yet.
        if (uint32_t(jetzt - letztepruefungszeit) > 15000) {
            datenstruktur_pruefen();
            letztepruefungszeit = jetzt;
        }
        // Autosave is skipped for the select and macro-point tools, during an import, and while
        // busy.
        if (!ist(code, {wz_auswahl_ziehen, wz_makropunkt, wz_auswahl}) && importaktiv == 0 &&
            beschaeftigt == 0)
            if (Fenster)
                Fenster->autosave();
    } catch (...) {
        // If any step above throws, the data structure is checked at once, whatever the time since
        // the last check.
        datenstruktur_pruefen();
    }

    // The option panels of the new tool.
    // The area measurement's options: the perimeter and the plaster deduction.
    for (const char *k : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
        zeigen(k, code == wz_flaechen_messen);
    // The line-end choices apply only to a single line; in multi-line mode they stay hidden and
    // both ends are reset to 0 below.
    const bool einzellinie = (code == wz_linie || code == wz_linie_orthogonal) && mehrfachmodus == 0;
    zeigen("ComboBox27", einzellinie);
    zeigen("ComboBox28", einzellinie);
    zeigen("TrackBar5", einzellinie);
    const bool kote = code == wz_bemassung_314 || code == wz_bemassung_315;
    for (const char *k : {"CheckBox20", "CheckBox21", "CheckBox22", "FSpinEdit20", "Label68"})
        zeigen(k, kote);
    // The dimension label shows the current unit name.
    if (kote)
        element_text_setzen(QStringLiteral("Label68"), einheitenname);
    zeigen("winkelpanel", code == wz_hilfslinie_winklig);
    zeigen("Winkelpanel2", code == wz_winkel);
    if (code == wz_winkel) {
        double w = hilfslinienwinkel;
        // The angle changes only when FSpinEdit6 could be read; otherwise the old value stays.
        if (element_wert(QStringLiteral("FSpinEdit6"), w))
            hilfslinienwinkel = w;
    }
    zeigen("Teilerpanel", code == wz_hilfslinie_mittig);
    zeigen("Anzahlpanel", code == wz_hilfslinie_mittig);
    zeigen("Teilerpanel2", code == wz_mittige_linie);
    zeigen("Anzahlpanel2", code == wz_mittige_linie);
    // Each distance, chamfer and rounding panel is initialised before it is shown, and only for
    // its own tool.
    if (code == wz_hilfslinie_parallel_abstand || code == wz_hilfslinie_konzentrisch_abstand)
        initabstandpanel();
    zeigen("Abstandpanel",
           code == wz_hilfslinie_parallel_abstand || code == wz_hilfslinie_konzentrisch_abstand);
    if (code == wz_parallele_abstand || code == wz_konzentrisch_abstand)
        initabstandpanel2();
    zeigen("Abstandpanel2", code == wz_parallele_abstand || code == wz_konzentrisch_abstand);
    if (code == wz_befasen)
        initfasenpanel();
    zeigen("fasenpanel", code == wz_befasen);
    if (code == wz_abrunden)
        initabrundenpanel();
    zeigen("Abrundenpanel", code == wz_abrunden);
    zeigen("CheckBox15", code == wz_abrunden || code == wz_befasen);
    zeigen("teilerpanel3", code == wz_linie_teilen);
    // ComboBox10 and the pen choice below are offered only for rounding, chamfering, partial lines
    // and circle sectors.
    const bool stiftwahl = ist(code, {wz_abrunden, wz_befasen, wz_teilstueck_linie, wz_kreisausschnitt});
    zeigen("ComboBox10", stiftwahl);
    zeigen("RadioButton7", code == wz_teilstueck_linie || code == wz_kreisausschnitt);
    zeigen("RadioButton8", code == wz_teilstueck_linie || code == wz_kreisausschnitt);
    zeigen("CheckBox16", false);
    zeigen("Panel22", code == wz_auswahl);

    if (einzellinie) {
        int anfang = 0, ende = 0;
        // A combo box with no entry selected gives a negative index, which std::max turns into 0
        // before the size class is added. For example, index 2 with class 96 gives 98.
        element_index(QStringLiteral("ComboBox27"), anfang);
        element_index(QStringLiteral("ComboBox28"), ende);
        const int klasse = linienendenklasse();
        linienanfang = uint8_t(std::max(0, anfang) + klasse);
        linienende = uint8_t(std::max(0, ende) + klasse);
    } else {
        linienanfang = 0;
        linienende = 0;
    }
    if (!stiftwahl) {
        for (const char *k : {"ComboBox11", "ComboBox25", "SpeedButton68", "SpeedButton69"})
            zeigen(k, false);
    } else {
        bool eigene = false;
        element_gedrueckt(QStringLiteral("SpeedButton68"), eigene);
        // When SpeedButton68 is down, ComboBox11 shows and ComboBox25 hides; otherwise ComboBox15
        // shows and ComboBox11 hides.
        if (eigene) {
            zeigen("ComboBox11", true);
            zeigen("ComboBox25", false);
        } else {
            zeigen("ComboBox15", true);
            zeigen("ComboBox11", false);
        }
    }

    // The result of the new tool must be visible.
    const int32_t c = code;
    // Each toggle is clicked only while its category is hidden, so a category that is already
    // shown is never switched off.
    if (c == gruppenwerkzeug_hilfslinien && hilfslinienanzeigen == 0)
        klicken("ToolButton12");
    if (c == gruppenwerkzeug_verlaeufe && verlaeufeanzeigen == 0)
        klicken("ToolButton152");
    if (c == gruppenwerkzeug_text && beschriftungenanzeigen == 0)
        klicken("ToolButton16");
    if (c == gruppenwerkzeug_messen && bemassungenanzeigen == 0)
        klicken("ToolButton17");
    if (c == gruppenwerkzeug_bitmaps && bitmapsanzeigen == 0)
        klicken("ToolButton18");
    // Fill types 1 and 4 need the area display, and types 2 and 3 need the hatch display.
    if (c == gruppenwerkzeug_flaechen && (flaechenfuellart == 1 || flaechenfuellart == 4) &&
        flaechenanzeigen == 0)
        klicken("ToolButton14");
    if (c == gruppenwerkzeug_flaechen && (flaechenfuellart == 2 || flaechenfuellart == 3) &&
        schraffurenanzeigen == 0)
        klicken("ToolButton15");
}

// These four members only pass the call on; CMMouseLeave releases the cursor clip by passing 0.
void TFenster::funktionsabbruch() { ::funktionsabbruch(); }
void TFenster::toolboxcursor() { ::toolboxcursor(); }
void TFenster::pfeilaktiv() { ::pfeilaktiv(); }
void TFenster::CMMouseLeave() { cursorclip(0); }

// Turns off the functions for a selected area, and everything for single elements with it.
void TFenster::bereichsfunktionen_inaktiv()
{
    menue_aktiv("Texteigenschaften1", false);
    menue_aktiv("Rahmenheraustrennen1", false);
    menue_aktiv("Eigenschaftenersetzen1", false);
    menue_aktiv("Farben1", false);
    einzelelementfunktionen_inaktiv();
    zeigen("CheckBox24", false);
    zeigen("hfpanel2", false);
}

void TFenster::einzelelementfunktionen_inaktiv()
{
    for (const char *name : {"Auswahlaufheben1", "Auswahlaufhebenauerfralle1", "Ausschneiden1",
                             "Kopieren1", "Drehen1", "Spiegeln1", "Duplizieren1",
                             "MarkiertenBereich1", "Definieren1", "Fixieren1", "Ausrichten1",
                             "Ordnen1", "Texturen1", "Gruppieren2", "Gruppeauflsen2"})
        menue_aktiv(name, false);
    // An empty name makes the lookup use the caption.
    menue_aktiv("", false, auswahlaufhebenfueralle);
    menue_aktiv("", false, mehrfachkopie);
    aktiv("ToolButton138", false);
    aktiv("ToolButton139", false);
    knoepfe_aktiv(false);
    zeigen("Parameterpanel", false);
    zeigen("CheckBox18", false);
    zeigen("Pfeiltransparenzpanel", false);
    schnellknoepfe_zeigen(false);
}

void TFenster::bereichsfunktionen_aktiv()
{
    for (const char *name : {"Texteigenschaften1", "Auswahlaufheben1", "Auswahlaufhebenauerfralle1",
                             "Auswahlumkehren1"})
        menue_aktiv(name, true);
    menue_aktiv("", true, auswahlaufhebenfueralle);
    // In layer-move mode everything is first switched off, and then only cut, copy, marked area
    // and the two buttons are switched back on.
    if (ebenenverschiebemodus == 1) {
        bereichsfunktionen_inaktiv();
        for (const char *name : {"Ausschneiden1", "Kopieren1", "MarkiertenBereich1"})
            menue_aktiv(name, true);
        aktiv("ToolButton138", true);
        aktiv("ToolButton139", true);
    } else {
        menue_aktiv("Rahmenheraustrennen1", rahmenvorhanden == 1);
        // A partial move outside a fence turns off the commands that need whole elements.
        const bool teil = teilverschieben == 1 && zaunaktiv != 1;
        for (const char *name : {"Ausschneiden1", "Kopieren1", "Duplizieren1", "MarkiertenBereich1",
                                 "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1"})
            menue_aktiv(name, !teil);
        menue_aktiv("", !teil, mehrfachkopie);
        aktiv("ToolButton138", !teil);
        aktiv("ToolButton139", !teil);
        if (teil) {
            menue_aktiv("Gruppieren2", false);
            menue_aktiv("Gruppeauflsen2", false);
        } else {
            menue_aktiv("Eigenschaftenersetzen1", true);
            // Ungrouping needs exactly one selected unit that is a group; grouping needs at least
            // two units.
            menue_aktiv("Gruppeauflsen2", ausgewaehltegruppen == 1 && auswahleinheiten == 1);
            menue_aktiv("Gruppieren2", auswahleinheiten > 1);
        }
        schnellknoepfe_zeigen(true);
        const bool sonderfall = auswahlsonderfall == 1;
        // With a metafile, the special case or a partial move, the four rotate buttons are
        // disabled and FSpinEdit11 becomes read-only. The rotate menu item stays available except
        // in the special case.
        if (auswahlmitmetafile == 1 || sonderfall || teilverschieben == 1) {
            menue_aktiv("Drehen1", !sonderfall);
            for (const char *k : {"SpeedButton16", "SpeedButton17", "SpeedButton18", "SpeedButton19"})
                aktiv(k, false);
            if (QObject *f = bedienelement(QStringLiteral("FSpinEdit11")))
                f->setProperty("readOnly", true);
            menue_aktiv("Spiegeln1", false);
            aktiv("ToolButton138", false);
            aktiv("ToolButton139", false);
        } else {
            menue_aktiv("Drehen1", true);
            for (const char *k : {"SpeedButton16", "SpeedButton17", "SpeedButton18", "SpeedButton19"})
                aktiv(k, true);
            if (QObject *f = bedienelement(QStringLiteral("FSpinEdit11")))
                f->setProperty("readOnly", false);
            menue_aktiv("Spiegeln1", true);
        }
    }
    knoepfe_aktiv(true);
    // An index of -1 leaves the pen and style boxes empty for an area selection.
    element_index_setzen(QStringLiteral("ComboBox12"), -1);
    element_index_setzen(QStringLiteral("ComboBox13"), -1);
    parameterfelder_zeigen(true);
    menue_aktiv("Texturen1", true);
    menue_aktiv("Farben1", true);
    // A hatched selection sets CheckBox24 to partially checked and marks hfpanel2 with "X".
    if (auswahlmitschraffur == 1) {
        if (auto *k = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("CheckBox24")))) {
            k->setProperty("tristate", true);
            k->setProperty("checkState", int(Qt::PartiallyChecked));
        }
        zeigen("CheckBox24", true);
        element_text_setzen(QStringLiteral("hfpanel2"), QStringLiteral("X"));
        zeigen("hfpanel2", true);
    }
}

void TFenster::einzelelementfunktionen_aktiv()
{
    for (const char *name : {"Auswahlaufheben1", "Auswahlaufhebenauerfralle1", "Ausschneiden1",
                             "Kopieren1", "Duplizieren1", "MarkiertenBereich1", "Definieren1",
                             "Fixieren1", "Ordnen1"})
        menue_aktiv(name, true);
    menue_aktiv("", true, auswahlaufhebenfueralle);
    menue_aktiv("", true, mehrfachkopie);
    aktiv("ToolButton138", true);
    aktiv("ToolButton139", true);
    menue_aktiv("Auswahlumkehren1", false);
    menue_aktiv("Ausrichten1", false);
    schnellknoepfe_zeigen(true);
    // An element that contains a metafile cannot be rotated, mirrored or cut.
    const bool metafile = auswahlmitmetafile == 1;
    menue_aktiv("Drehen1", !metafile);
    menue_aktiv("Spiegeln1", !metafile);
    menue_aktiv("Ausschneiden1", !metafile);
    aktiv("ToolButton138", !metafile);
    aktiv("ToolButton139", !metafile);
    menue_aktiv("Gruppieren2", false);
    menue_aktiv("Gruppeauflsen2", false);
    knoepfe_aktiv(true);
    const int32_t i = gefundenesobjekt;
    // The pen and line style are shown only for a found element with an index from 1 to
    // objektanzahl.
    if (i >= 1 && i <= objektanzahl) {
        uint8_t nr = 0;
        stift(i, nr);
        element_index_setzen(QStringLiteral("ComboBox12"), stift_gueltig(nr));
        int16_t s = 1;
        objektlinienstil(i, s);
        // Style numbers map onto combo entries as follows: below 32 gives s - 1, 41 and 42 give 80
        // and 81, 120 and up give s - 38, and the rest give s - 40. For example, 5 gives 4, 41
        // gives 80, 50 gives 10 and 125 gives 87.
        int eintrag = s - 40;
        if (s < 32)
            eintrag = s - 1;
        else if (s == 41 || s == 42)
            eintrag = s + 39;
        else if (s >= 120)
            eintrag = s - 38;
        element_index_setzen(QStringLiteral("ComboBox13"), eintrag);
    }
    parameterfelder_zeigen(false);
    menue_aktiv("Texturen1", true);
}

void TFenster::BitBtn2Click(QObject *)
{
    // The panel's abort ends the whole tool family of the current tool, and all five click flags
    // go back to 0.
    familienabbruch(panelabbruchfamilie(werkzeugcode));
    klickaktiv1 = klickaktiv2 = klickaktiv3 = klickaktiv4 = klickaktiv5 = 0;
    // The menu shortcuts come back with the panel's own routine (shortcutsein).
}

// Cancels the running macro.
void TFenster::MakroAbbruchbuttonClick(QObject *) { makro_abbrechen(); }
