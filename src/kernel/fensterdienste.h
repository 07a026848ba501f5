// What the code below the main window needs of it: repaints, the selection frame and the
// running command's feedback, status texts and progress, the busy cursor, the state of its
// menus and controls, the message loop, and the steps of the start-up that build its
// interface. The main form implements it; without a window (tests, headless runs) every call
// does nothing and every question gets the answer of a form that is not there.
#pragma once

#include <QString>

class QAction;
class QDialog;
class TBitmap;
class TCanvas;
class QPoint;

#include <cstdint>

class TFensterdienste {
public:
    virtual ~TFensterdienste() = default;

    // ---- Repaint and what lies over the drawing.
    virtual void Figurzeichnen() {}                          // repaint (partial when teilneuzeichnen)
    virtual void objektzeichnen(int32_t i, uint8_t blit) {}  // one element at once (blit 1: onto the surface too)
    virtual void bildpuffer_zeigen() {}                      // the back buffer onto the surface
    // Width and height of the drawing surface; false without one.
    virtual bool zeichenflaechengroesse(int32_t &breite, int32_t &hoehe) { return false; }
    virtual void rahmenzeichnen() {}                         // the XOR selection frame
    virtual void rahmenloeschen() {}
    virtual void fadenkreuzzeichnen(double x, double y) {}   // the XOR cursor cross (again: erased)
    virtual void clr() {}                                    // erase the running command's feedback
    // transparenzsichtbar for what the canvas shows (the renderer's check); without a window
    // it stays as it is.
    virtual void transparenz_pruefen(TCanvas *canvas) {}

    // ---- Status texts and progress.
    virtual void statuszeile_setzen(const QString &text) {}
    virtual void label73_setzen(const QString &text) {}      // the hidden diagnostic label
    virtual void eckpanel_hinweis(const QString &text) {}    // hint of Eckpanel
    virtual void eckpanel_rot() {}                           // Eckpanel turns red
    // Progress gauge in whole percent; the first call shows it.
    virtual void fortschritt_zeigen(int prozent) {}
    // End of a long run: the status text cleared, the gauge hidden and set to 0.
    virtual void fortschritt_beenden() {}
    // Progress of loading a drawing (-1 hides the gauge) with the element count so far; lets
    // the message loop run.
    virtual void ladefortschritt(int prozent, int32_t objekte) {}
    virtual void dauer_anzeigen(uint32_t millisekunden) {}   // time the last load or save took
    // The gauge Fortschrittsanzeige at prozent and the status label Label16 with text, both
    // shown; prozent below 0 hides both.
    virtual void statusfortschritt(int prozent, const QString &text) {}

    // ---- Busy cursor and the message loop.
    virtual void wartecursor(bool an) {}
    virtual void pause(uint32_t millisekunden) {}            // wait, letting the message loop run
    virtual bool esc_gedrueckt() { return false; }           // Esc is held down right now
    // Timer1, Timer2 and Timer6 stopped while a long run needs the time (true), started again.
    virtual void zustandstimer_anhalten(bool angehalten) {}

    // ---- Menus and controls.
    virtual void bereichsfunktionen_aktiv() {}               // selection commands enabled
    virtual void bereichsfunktionen_inaktiv() {}
    virtual void einzelelementfunktionen_aktiv() {}          // commands on one element enabled
    virtual void einzelelementfunktionen_inaktiv() {}
    virtual void bitmapfunktionen_aktiv() {}                 // picture commands enabled
    virtual void bitmapfunktionen_inaktiv() {}
    // While a long picture operation shows its progress window: the tool bars ToolBar1 and
    // ToolBar3_Linien and the main menus but "&Hilfe" disabled (true) or enabled again.
    virtual void bedienung_sperren(bool gesperrt) {}
    // The mouse left the drawing surface for a tool window: frees a confined cursor.
    virtual void toolboxcursor() {}
    virtual void rueckgaengig_aktivieren(bool an) {}         // Undo button and item
    virtual void wiederherstellen_aktivieren(bool an) {}     // Redo button and item
    virtual void loeschtaste_zuweisen() {}                   // MarkiertenBereich1 gets the key "Entf"
    // "Eigenschaften übernehmen" is ticked: fillet arcs and chamfer lines take the colour,
    // pen and line style of the first line.
    virtual bool eigenschaften_uebernehmen() { return false; }
    // Clicks the menu item of layer l, or of sub-layer s of the active layer.
    virtual void ebenenmenue_klicken(uint8_t l) {}
    virtual void unterebenenmenue_klicken(uint8_t s) {}
    // The menu items of layer, sub-layer and sheet i (1..64); null without a window.
    virtual QAction *ebenenmenuepunkt(int i) { return nullptr; }
    virtual QAction *unterebenenmenuepunkt(int i) { return nullptr; }
    virtual QAction *blattmenuepunkt(int i) { return nullptr; }
    virtual void layout_anpassen() {}                        // the form lays out its panels again
    virtual void schraffur_zuruecksetzen() {}                // "Reset" of the hatch: no hatch chosen
    // The hatch dialog's name list read again from the hatch folder, its hatch loaded; the
    // list "Fehlende Schraffuren" of the drawing read last, when it named any.
    virtual void schraffurlisten_fuellen() {}
    virtual void fehlendeschraffuren_zeigen() {}
    // The information dialog of gefundenesobjekt's kind; that of a dimension.
    virtual void information_zeigen() {}
    virtual void bemassungsinfo_zeigen() {}
    // The side panel's hatch list takes the hatch dialog's names (auswahl: its current one too).
    virtual void schraffurpanel_fuellen(bool auswahl) {}
    virtual void koordinaten_zeigen() {}                     // the coordinate panel shows the mouse position
    // The overview's buffer; null without a window.
    virtual TBitmap *uebersichtpuffer() { return nullptr; }
    virtual void pfeilaktiv() {}                             // the select tool becomes active
    virtual void unterebenen_ein() {}                        // the sub-layer controls shown
    virtual void unterebenen_aus() {}                        // and hidden
    virtual void nach_dem_laden() {}                         // menus, lists and panels follow a loaded drawing
    virtual void schliessen() {}                             // close the main window and end
    // The drawing written as the emergency copy into datei; false when it could not be.
    virtual bool notsicherung_schreiben(const QString &datei) { return false; }

    // ---- What the palettes and the text dialogs ask of the form.
    // Frees the dialog created on demand last and creates the one called name (any case):
    // the new form, null without a window or when it could not be created.
    virtual QDialog *dialog_anlegen(const QString &name) { return nullptr; }
    // In context-help mode: topic thema shown, the mode left when verlassen, true; false
    // outside the mode and without a window.
    virtual bool hilfetest(int thema, bool verlassen) { return false; }
    virtual void menuaus() {}                                // menu shortcuts off while text is typed
    virtual void menuein() {}                                // and back
    virtual void shortcutsaus() {}                           // "Entf" off while a field is edited
    virtual void shortcutsein() {}                           // and back to "&Löschen"
    // The coordinate system turned (gedreht): the rulers hidden and "Lineal1" disabled, as they
    // measure along the sheet only; enabled again when it is not.
    virtual void lineale_sperren(bool gedreht) {}

    // ---- The steps of the start-up and the settings that build the form's menus and panels.
    virtual void refreshtexturen() {}                        // the texture panel from texturverzeichnis
    virtual void linienstillisten_fuellen() {}               // the style lists take the new line pictures
    virtual void blattmenue_anlegen() {}                     // the 64 sheet items, empty and hidden
    virtual void blattmenue_beschriften(int blatt) {}        // name, width * height of sheet n
    virtual void ansichtsmenue_setzen() {}                   // sheet or normal view checked, zoom-all key
    // ---- Stored views: the tab strip, the recall items, the panel above the surface and
    // "Ansichten dru&cken..." from the names; after a recall the tab reiter chosen and the
    // scroll bars, switch items and buttons, layer lists and mode buttons in line, then a full
    // repaint unless views are being printed.
    virtual void ansichtenanzeigen() {}
    virtual void ansicht_abgleichen(int reiter) {}
    virtual void ringspeicher(const QString &datei) {}       // the name to the front of the recent files
    virtual void lineale_zeigen() {}                         // rulers shown by linealanzeigen
    virtual void anzeigemenue_setzen() {}                    // ticks of the display items
    virtual void ebenenmenues_anlegen() {}                   // the layer and sub-layer items
    // The working surface, its panels and rulers shown; the scale panel only the first time.
    virtual void arbeitsflaeche_zeigen(bool erstesmal) {}

    // ---- A macro run: the panel "Makro läuft...", the panel mode that freezes the window's
    // commands, the hint panel, and the fill-colour panel showing flaechenfarbe.
    virtual void makropanel_zeigen(bool sichtbar) {}
    virtual bool makropanel_sichtbar() { return false; }
    virtual void panelmodusein() {}
    virtual void panelmodusaus() {}
    virtual void hinweis_zeigen(const QString &text) {}
    virtual void hinweis_verbergen() {}
    virtual void flaechenfarbe_zeigen() {}

    // ---- What the macro commands change of the window: the colour panels show zeichenfarbe
    // and flaechenfarbe, the pen boxes zeichenstift, the style boxes linienstil; the tool of
    // werkzeugcode started; the active sheet's size into its table entry and menu item; the
    // layer and sub-layer menus, lists and buttons following the layer model.
    virtual void zeichenfarben_zeigen() {}
    virtual void stift_zeigen() {}
    virtual void linienstil_zeigen() {}
    virtual void startparameter() {}
    virtual void setblatt() {}
    virtual void ebenen_zeigen() {}
    // The macro panel's abort button enabled or disabled (while a macro's dialog shows).
    virtual void makroabbruch_aktiv(bool an) {}
    // The pick a macro run waits for was answered or ended: the run goes on.
    virtual void makro_fortsetzen() {}

    // ---- What layers, tools, views and the commands ask of the form's menus, panels and
    // dialogs.
    virtual void fixstatus() {}                              // commands follow the layer protection
    virtual void fenstertitel_zeigen(const QString &titel) {}
    // The option panel of a tool from the stored values, the unit and the layer scale.
    enum class TOptionspanel : uint8_t { abstand, abstand2, fasen, abrunden, architektur };
    virtual void optionspanel_einstellen(TOptionspanel panel) {}
    // The lower right corner of the drawing area inside the scroll bars, in the main window's
    // client coordinates (its client size less the scroll-bar panels); false without a window.
    virtual bool zeichenbereich_unten_rechts(QPoint &punkt) { return false; }
};

// The window's services; the do-nothing default until a window sets its own.
TFensterdienste &fensterdienste();
// The main form registers itself once when it is created; nullptr returns to the default.
void fensterdienste_setzen(TFensterdienste *dienste);
