// The controls of the main form: the drawing surface with its rulers and scroll bars, the
// status line, and every named tool bar, panel, button, box and field of the palettes as a
// placeholder with its name, hint and help topic (Tag), for the commands that give them
// behaviour. Positions do not matter; names, captions, hints and what is hidden at start do.
#include "mainwindow/fenster.h"
#include "mainwindow/kombiboxen.h"

#include "macros/makrosymbole.h"
#include "platform/zeichenflaeche.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Each kind decides, in the switch of bedienelemente_anlegen, which Qt widget a table row becomes.
// werkzeugknopf and schaltknopf give checkable 24×24 tool buttons, and befehlsknopf and
// schnellknopf give non-checkable ones. bild, form and malflaeche all give a bare QFrame. A new
// kind needs its own case there, because the pointer w is used right after the switch.
enum TElementart {
    panel, leiste, werkzeugknopf, befehlsknopf, schaltknopf, schnellknopf, kombi, liste, pruef,
    radio, radiogruppe, zahlfeld, drehfeld, regler, beschriftung, gruppe, eingabe, taste, bild,
    form, malflaeche, memo, fortschritt, reiter
};

// One row of the constant table elemente: plain C strings and numbers, read once when the window
// builds its controls.
struct TElement {
    // Becomes the object name. Containers are found by it in the hash behaelter, and any control
    // later by findChild. If a container name appears twice, only the later widget is reachable as
    // a parent.
    const char *name;
    TElementart art;
    // A non-empty name must belong to a container made earlier: either one made before the loop
    // (Panel3, ToolBar1, Koordinateneingabe, Fangenpanel, statusanzeige and the drawing-area
    // frames) or an earlier row of kind panel, leiste, gruppe or radiogruppe. An unknown name
    // falls back to the central widget and its outer column layout.
    const char *eltern; // "" places it by its role (below)
    // The caption of check boxes, radio buttons, group boxes, push buttons and labels, and for
    // panels the QLabel text; the other kinds ignore it. An ampersand marks the mnemonic letter,
    // as in "&relativ".
    const char *text;   // caption
    // Set as tool tip only when non-empty. For the spin boxes it is the only text they carry, as
    // with "Anzahl:".
    const char *hinweis;
    // Stored on the widget as the dynamic property "Tag", 0 when there is none. A non-zero value
    // is also what makes a non-checkable tool button count as a tool in ist_werkzeug, which
    // decides its place in a row.
    int tag;            // help topic
    // Applied after the control has been placed in its layout, so a hidden row still owns its slot
    // and comes back there when shown.
    bool verborgen;
};

// Containers come before what they hold.
const TElement elemente[] = {
    {"werkzeug1panel", panel, "", "", "", 0, true},
    {"Abrundenpanel", panel, "werkzeug1panel", "", "", 0, true},
    {"Hilfslinienpanel", panel, "", "", "", 0, true},
    {"Abstandpanel", panel, "Hilfslinienpanel", "", "", 0, true},
    {"Konstruieren1panel", panel, "", "", "", 0, true},
    {"Abstandpanel2", panel, "Konstruieren1panel", "", "", 0, true},
    {"Bitmappanel", panel, "", "", "", 0, true},
    {"maskenpanel1", panel, "Bitmappanel", "", "", 0, true},
    {"alphatrackbar", regler, "maskenpanel1", "", "", 0, false},
    {"Ansichtenpanel", panel, "", "", "", 0, true},
    {"ansichtencontrol", reiter, "Ansichtenpanel", "", "Benutzerdefinierte Ansichten", 0, false},
    {"Anzahlpanel", panel, "Hilfslinienpanel", "", "", 0, true},
    {"Anzahlpanel2", panel, "Konstruieren1panel", "", "", 0, true},
    {"Architekturpanel", panel, "", "", "", 0, true},
    {"BitBtn2", taste, "Koordinateneingabe", "", "Abbrechen", 0, false},
    {"Button2", taste, "Koordinateneingabe", "", "OK", 0, false},
    {"GroupBox1", gruppe, "Koordinateneingabe", "1.) Erster Punkt", "", 0, false},
    {"CheckBox1", pruef, "GroupBox1", "&relativ", "", 0, false},
    {"CheckBox10", pruef, "Hilfslinienpanel", "Hilfslinien auf Ebenen", "", 0, false},
    {"pfeilpanel", panel, "", "", "", 0, false},
    {"Panel22", panel, "pfeilpanel", "", "", 0, false},
    {"CheckBox11", pruef, "Panel22", "Blatt nicht verschieben", "", 0, false},
    {"Drehpanel", panel, "pfeilpanel", "", "", 0, true},
    {"CheckBox12", pruef, "Drehpanel", "Kopie erzeugen", "", 0, false},
    {"Verschiebenpanel", panel, "pfeilpanel", "", "", 0, true},
    {"CheckBox13", pruef, "Verschiebenpanel", "Kopie erzeugen", "", 0, false},
    {"Skalierenpanel", panel, "pfeilpanel", "", "", 0, true},
    {"CheckBox14", pruef, "Skalierenpanel", "Kopie erzeugen", "", 0, false},
    {"CheckBox15", pruef, "werkzeug1panel", "Eigenschaften übernehmen", "", 0, false},
    {"Detailpanel", panel, "", "", "", 0, true},
    {"CheckBox16", pruef, "Detailpanel", "Füllen mit doppelter Genauigkeit", "", 0, false},
    {"Schraffurpanel", panel, "", "", "", 0, true},
    {"CheckBox19", pruef, "Schraffurpanel", "Schraffuren drehen", "", 0, false},
    {"CheckBox2", pruef, "Detailpanel", "Anpassen", "", 0, false},
    {"CheckBox23", pruef, "Architekturpanel", "Hintergrund", "", 0, false},
    {"Pfeiltransparenzpanel", panel, "pfeilpanel", "", "", 0, true},
    {"CheckBox18", pruef, "pfeilpanel", "Gruppen mit Namen", "", 0, false},
    {"CheckBox24", pruef, "Pfeiltransparenzpanel", "Mit Hintergrund", "", 0, false},
    {"Freihandpanel", panel, "", "", "", 0, true},
    {"CheckBox25", pruef, "Freihandpanel", "glätten", "", 0, false},
    {"Linienpanel", panel, "", "", "", 0, true},
    {"CheckBox28", pruef, "Linienpanel", "", "", 0, true},
    {"Flaechen1panel", panel, "", "", "", 0, true},
    {"CheckBox29", pruef, "Flaechen1panel", "Definition über Innenkreis", "", 0, true},
    {"CheckBox27", pruef, "Flaechen1panel", "Automatisch in den Hintergrund", "", 0, false},
    {"CheckBox3", pruef, "GroupBox1", "&polar", "", 0, false},
    {"GroupBox2", gruppe, "Koordinateneingabe", "2.) Zweiter Punkt", "", 0, false},
    {"CheckBox4", pruef, "GroupBox2", "r&elativ", "", 0, false},
    {"CheckBox5", pruef, "GroupBox2", "p&olar", "", 0, false},
    {"GroupBox3", gruppe, "Koordinateneingabe", "3.) Dritter Punkt", "", 0, false},
    {"CheckBox6", pruef, "GroupBox3", "re&lativ", "", 0, false},
    {"CheckBox7", pruef, "GroupBox3", "pol&ar", "", 0, false},
    {"Spiegelnpanel", panel, "pfeilpanel", "", "", 0, true},
    {"CheckBox8", pruef, "Spiegelnpanel", "Kopie erzeugen", "", 0, false},
    {"Verlaufpanel", panel, "", "", "", 0, true},
    {"CheckBox9", pruef, "Verlaufpanel", "", "", 0, false},
    {"ComboBox1", kombi, "Flaechen1panel", "", "", 0, false},
    {"ComboBox10", kombi, "werkzeug1panel", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox11", kombi, "werkzeug1panel", "", "Aktueller Linienstil", 0, false},
    {"ComboBox12", kombi, "pfeilpanel", "", "Zeichenstift ändern", 0, false},
    {"ComboBox13", kombi, "pfeilpanel", "", "Linienstil ändern", 0, false},
    {"ComboBox14", kombi, "Architekturpanel", "", "Wandstärke in cm", 0, false},
    {"ComboBox15", kombi, "Architekturpanel", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox16", kombi, "Architekturpanel", "", "Türbreite in cm", 0, false},
    {"ComboBox17", kombi, "Architekturpanel", "", "Fensterbreite in cm", 0, false},
    {"ComboBox18", kombi, "Architekturpanel", "", "", 0, false},
    {"ComboBox19", kombi, "Architekturpanel", "", "Zeichenstift für Brüstungslinien", 0, false},
    {"ComboBox2", kombi, "Hilfslinienpanel", "", "Hilfslinienstil", 0, false},
    {"ComboBox20", kombi, "Flaechen1panel", "", "Aktueller Linienstil", 0, false},
    {"Messen1panel", panel, "", "", "", 0, true},
    {"ComboBox21", kombi, "Messen1panel", "", "Bemaßungsprofile", 0, false},
    {"CheckBox17", pruef, "Messen1panel", "Umfang angeben", "", 0, true},
    {"CheckBox26", pruef, "Messen1panel", "Mit Putzabzug ", "", 0, true},
    {"FSpinEdit21", zahlfeld, "Messen1panel", "", "Putzstärke", 0, true},
    {"Label72", beschriftung, "Messen1panel", "cm", "", 0, true},
    {"ComboBox23", kombi, "Flaechen1panel", "", "Aktueller Linienstil", 0, true},
    {"ComboBox22", kombi, "Linienpanel", "", "Aktueller Linienstil", 0, true},
    {"ComboBox24", kombi, "Konstruieren1panel", "", "Aktueller Linienstil", 0, true},
    {"ComboBox25", kombi, "werkzeug1panel", "", "Aktueller Linienstil", 0, true},
    {"ComboBox27", kombi, "Linienpanel", "", "Aktueller Linienanfang", 0, false},
    {"ComboBox28", kombi, "Linienpanel", "", "Aktuelles Linienende", 0, false},
    {"TrackBar5", regler, "Linienpanel", "", "Größe der Linienenden", 0, false},
    {"Textpanel", panel, "", "", "", 0, true},
    {"Panel25", panel, "Textpanel", "", "", 0, true},
    {"ComboBox29", kombi, "Panel25", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox3", kombi, "Flaechen1panel", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox30", kombi, "Panel25", "", "Aktueller Linienstil", 0, false},
    {"ComboBox31", kombi, "Panel25", "", "Aktueller Linienanfang", 0, false},
    {"ComboBox32", kombi, "Panel25", "", "Aktueller Linienstil", 0, false},
    {"ComboBox33", kombi, "Architekturpanel", "", "", 0, false},
    {"ComboBox34", kombi, "Freihandpanel", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox4", kombi, "Konstruieren1panel", "", "Aktueller Zeichenstift", 0, false},
    {"ComboBox5", kombi, "Panel3", "", "Aktuelle Ebene", 0, false},
    {"ComboBox6", kombi, "Linienpanel", "", "Aktueller Linienstil", 0, false},
    {"ComboBox7", kombi, "Konstruieren1panel", "", "Aktueller Linienstil", 0, false},
    {"ComboBox8", kombi, "Panel3", "", "Aktuelle Unterebene", 0, false},
    {"ComboBox9", kombi, "Linienpanel", "", "Aktueller Zeichenstift", 0, false},
    {"Eckenpanel1", panel, "Linienpanel", "", "Ecken:", 0, true},
    {"Eckenpanel2", panel, "Flaechen1panel", "", "Ecken:", 0, true},
    {"Eckenpanel3", panel, "Verlaufpanel", "", "Ecken:", 0, true},
    {"Updatepanel", panel, "", "", "", 0, true},
    {"Edit1", eingabe, "Updatepanel", "", "", 0, false},
    {"Hauptmenue", panel, "", "", "", 0, false},
    {"farbPanel", panel, "Hauptmenue", "", "", 0, false},
    {"fasenpanel", panel, "werkzeug1panel", "", "", 0, true},
    {"FettCL", kombi, "Textpanel", "", "", 0, false},
    {"FontlistCL", kombi, "Textpanel", "", "", 0, false},
    {"Fortschrittsanzeige", fortschritt, "statusanzeige", "", "", 0, true},
    {"Fortschrittsanzeige2", fortschritt, "statusanzeige", "", "", 0, true},
    {"winkelpanel", panel, "Hilfslinienpanel", "", "", 0, true},
    {"FSpinEdit1", zahlfeld, "winkelpanel", "", "", 0, false},
    {"teilerpanel3", panel, "werkzeug1panel", "", "", 0, true},
    {"FSpinEdit10", zahlfeld, "teilerpanel3", "", "", 0, false},
    {"FSpinEdit11", zahlfeld, "Drehpanel", "", "", 0, false},
    {"Label41", beschriftung, "Verschiebenpanel", "XV:", "", 0, false},
    {"FSpinEdit12", zahlfeld, "Verschiebenpanel", "", "", 0, false},
    {"Label42", beschriftung, "Verschiebenpanel", "mm", "", 0, false},
    {"Label43", beschriftung, "Verschiebenpanel", "YV:", "", 0, false},
    {"FSpinEdit13", zahlfeld, "Verschiebenpanel", "", "", 0, false},
    {"Label44", beschriftung, "Verschiebenpanel", "mm", "", 0, false},
    {"Label45", beschriftung, "Skalierenpanel", "B:", "", 0, false},
    {"FSpinEdit14", zahlfeld, "Skalierenpanel", "", "Neue Breite", 0, false},
    {"Label46", beschriftung, "Skalierenpanel", "%", "", 0, false},
    {"Label47", beschriftung, "Skalierenpanel", "H:", "", 0, false},
    {"FSpinEdit15", zahlfeld, "Skalierenpanel", "", "Neue Höhe", 0, false},
    {"Label48", beschriftung, "Skalierenpanel", "%", "", 0, false},
    {"FSpinEdit16", zahlfeld, "Eckenpanel1", "", "", 0, false},
    {"FSpinEdit17", zahlfeld, "Eckenpanel2", "", "", 0, false},
    {"Texturpanel", panel, "", "", "", 0, true},
    {"Label49", beschriftung, "Texturpanel", "Drehen:", "", 0, false},
    {"FSpinEdit18", zahlfeld, "Texturpanel", "", "", 0, false},
    {"Label50", beschriftung, "Texturpanel", "°", "", 0, false},
    {"FSpinEdit19", zahlfeld, "Eckenpanel3", "", "", 0, false},
    {"Teilerpanel", panel, "Hilfslinienpanel", "", "", 0, true},
    {"FSpinEdit2", zahlfeld, "Teilerpanel", "", "", 0, false},
    {"FSpinEdit20", zahlfeld, "Messen1panel", "", "Bezugsgröße", 0, false},
    {"FSpinEdit3", zahlfeld, "Abstandpanel", "", "", 0, false},
    {"Nullpunktpanel", panel, "", "", "", 0, true},
    {"kdrehpanel", panel, "Nullpunktpanel", "", "", 0, true},
    {"FSpinEdit4", zahlfeld, "kdrehpanel", "", "", 0, false},
    {"FSpinEdit5", zahlfeld, "Abstandpanel2", "", "", 0, false},
    {"Winkelpanel2", panel, "Konstruieren1panel", "", "", 0, true},
    {"FSpinEdit6", zahlfeld, "Winkelpanel2", "", "", 0, false},
    {"Teilerpanel2", panel, "Konstruieren1panel", "", "", 0, true},
    {"FSpinEdit7", zahlfeld, "Teilerpanel2", "", "", 0, false},
    {"FSpinEdit8", zahlfeld, "fasenpanel", "", "", 0, false},
    {"FSpinEdit9", zahlfeld, "Abrundenpanel", "", "", 0, false},
    {"HFpanel", panel, "Architekturpanel", "", "Hintergrundfarbe für Mauern", 0, false},
    {"hfpanel2", panel, "Pfeiltransparenzpanel", "", "Hintergrundfarbe", 0, false},
    {"Hilfsliniencheckbox", pruef, "Hilfslinienpanel", "verschiebbare Hilfslinien", "", 0, false},
    {"hlanzahl", drehfeld, "Anzahlpanel", "", "Anzahl:", 0, false},
    {"hlfarbenpanel", panel, "Hilfslinienpanel", "", "Farbe für Hilfslinien", 0, false},
    {"Image15", bild, "Drehpanel", "", "", 0, false},
    {"Image16", bild, "Skalierenpanel", "", "Fixpunkt festlegen", 0, false},
    {"Image17", bild, "Spiegelnpanel", "", "Spiegelachse festlegen", 0, false},
    {"KursivCL", kombi, "Textpanel", "", "", 0, false},
    {"Label16", beschriftung, "statusanzeige", "", "", 0, true},
    {"Label17", beschriftung, "GroupBox1", "", "", 0, false},
    {"Label18", beschriftung, "GroupBox1", "", "", 0, false},
    {"Label19", beschriftung, "GroupBox2", "", "", 0, false},
    {"Label20", beschriftung, "GroupBox2", "", "", 0, false},
    {"Label21", beschriftung, "GroupBox3", "", "", 0, false},
    {"Label22", beschriftung, "GroupBox3", "", "", 0, false},
    {"Label23", beschriftung, "Koordinateneingabe", "Eingabe nur mit der Maus", "", 0, false},
    {"Label30", beschriftung, "statusanzeige", "", "", 0, true},
    {"Label73", beschriftung, "statusanzeige", "", "", 0, true},
    {"lanzahl", drehfeld, "Anzahlpanel2", "", "Anzahl:", 0, false},
    {"Lupenpanel", panel, "", "", "", 0, true},
    {"Makro1panel", panel, "", "", "", 0, true},
    {"MakroAbbruchbutton", taste, "Makro1panel", "", "Makro ausführung abbrechen", 0, false},
    {"Makropanel", panel, "", "Makro läuft...", "", 0, true},
    {"Hintpanel", panel, "", "", "", 0, true},
    {"Label1", beschriftung, "Hintpanel", "", "", 0, true},
    {"Masanzeige", eingabe, "Messen1panel", "", "", 0, true},
    {"maslabel", beschriftung, "Messen1panel", "Gesamtmaß:", "", 0, true},
    {"Mauszoom", pruef, "Lupenpanel", "Zoomen über Mausrad", "", 0, false},
    {"Memo1", memo, "Updatepanel", "", "", 0, false},
    {"Panel1", panel, "", "", "Aktueller Maßstab", 0, false},
    {"Panel21", panel, "Hauptmenue", "", "", 0, false},
    {"Panel24", panel, "", "", "Aktuelles Blatt", 0, false},
    {"Panel26", panel, "Flaechen1panel", "", "", 0, false},
    {"Panel_redoanzeige", panel, "Panel3", "", "Verfügbare Redoschritte", 0, false},
    {"Panel_undoanzeige", panel, "Panel3", "", "Verfügbare Undoschritte", 0, false},
    {"Parameterpanel", panel, "pfeilpanel", "", "", 0, true},
    {"RadioButton1", radio, "Hilfslinienpanel", "Hilfstrecken", "", 0, false},
    {"RadioButton2", radio, "Hilfslinienpanel", "Hilfsgeraden", "", 0, false},
    {"RadioButton3", radio, "Skalierenpanel", "relativ", "", 0, false},
    {"RadioButton4", radio, "Skalierenpanel", "absolut", "", 0, false},
    {"RadioButton5", radio, "Architekturpanel", "gefüllt", "", 0, false},
    {"RadioButton6", radio, "Architekturpanel", "schraffiert", "", 0, false},
    {"RadioButton7", radio, "werkzeug1panel", "Löschen", "", 0, false},
    {"RadioButton8", radio, "werkzeug1panel", "Ändern", "", 0, false},
    {"RadioGroup1", radiogruppe, "Architekturpanel", "Bezugspunkt", "", 0, false},
    {"Richtmas", radiogruppe, "Architekturpanel", "Mauer-Nennmaß", "", 0, false},
    {"RadioGroup2", radiogruppe, "Linienpanel", "", "", 0, true},
    {"Randcheckbox", pruef, "Flaechen1panel", "Rand", "", 0, false},
    {"schraffurlistbox", liste, "Schraffurpanel", "", "", 0, false},
    {"Shape1", form, "statusanzeige", "", "", 0, true},
    {"Shape2", form, "statusanzeige", "", "", 0, true},
    {"Shape3", form, "statusanzeige", "", "", 0, true},
    {"SpeedButton1", schnellknopf, "farbPanel", "", "", 0, false},
    {"SpeedButton14", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton2", schnellknopf, "farbPanel", "", "", 0, false},
    {"SpeedButton15", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton16", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton17", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton18", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton19", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton20", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton21", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton22", schnellknopf, "Drehpanel", "", "", 0, false},
    {"SpeedButton23", schnellknopf, "Drehpanel", "", "Drehung ausführen", 0, false},
    {"SpeedButton24", schnellknopf, "Drehpanel", "", "Drehung abbrechen", 0, false},
    {"SpeedButton25", schnellknopf, "Verschiebenpanel", "", "Verschieben ausführen", 0, false},
    {"SpeedButton26", schnellknopf, "Verschiebenpanel", "", "Verschieben abbrechen", 0, false},
    {"SpeedButton27", schnellknopf, "Skalierenpanel", "", "Skalieren ausführen", 0, false},
    {"SpeedButton28", schnellknopf, "Skalierenpanel", "", "Skalieren abbrechen", 0, false},
    {"SpeedButton29", schnellknopf, "Spiegelnpanel", "", "Spiegeln ausführen", 0, false},
    {"SpeedButton3", schnellknopf, "farbPanel", "", "", 0, false},
    {"SpeedButton30", schnellknopf, "Spiegelnpanel", "", "Spiegeln abbrechen", 0, false},
    {"SpeedButton31", schaltknopf, "Skalierenpanel", "", "Proportionen erhalten", 0, false},
    {"SpeedButton32", schnellknopf, "Detailpanel", "", "Symbolverzeichnis wählen", 0, false},
    {"SpeedButton33", schnellknopf, "Detailpanel", "", "", 0, false},
    {"SpeedButton34", schnellknopf, "Detailpanel", "", "", 0, false},
    {"SpeedButton35", schnellknopf, "Detailpanel", "", "Erste Symbolbibliothek", 0, false},
    {"SpeedButton36", schnellknopf, "Texturpanel", "", "", 0, false},
    {"SpeedButton37", schnellknopf, "Texturpanel", "", "", 0, false},
    {"SpeedButton38", schnellknopf, "Texturpanel", "", "", 0, false},
    {"SpeedButton39", schnellknopf, "Pfeiltransparenzpanel", "", "Neue Transparenz zuweisen", 0, false},
    {"SpeedButton4", schnellknopf, "Texturpanel", "", "", 0, false},
    {"SpeedButton40", schnellknopf, "Detailpanel", "", "Drehen um 90 Grad", 0, false},
    {"SpeedButton41", schnellknopf, "Detailpanel", "", "Drehen um -90 Grad", 0, false},
    {"SpeedButton42", schnellknopf, "Detailpanel", "", "Horizontal Spiegeln", 0, false},
    {"SpeedButton43", schnellknopf, "Detailpanel", "", "Vertikal Spiegeln", 0, false},
    {"SpeedButton44", schaltknopf, "pfeilpanel", "", "Polygonförmig markieren", 0, false},
    {"SpeedButton45", schaltknopf, "pfeilpanel", "", "Eigenschaften übertragen", 0, false},
    {"SpeedButton46", schnellknopf, "Panel3", "", "Aktuelle Ebene markieren", 0, false},
    {"SpeedButton47", schnellknopf, "Panel3", "", "Aktuelle Ebene verschieben", 0, false},
    {"SpeedButton48", schnellknopf, "Panel3", "", "Aktuelle Ebene löschen", 0, false},
    {"SpeedButton49", schnellknopf, "Panel3", "", "Aktuelle Unterebene markieren", 0, true},
    {"SpeedButton50", schnellknopf, "Panel3", "", "Aktuelle Unterebene verschieben", 0, true},
    {"SpeedButton51", schnellknopf, "Panel3", "", "Aktuelle Unterebene löschen", 0, true},
    {"SpeedButton52", schaltknopf, "Detailpanel", "", "Einfügepunkt Mitte", 0, false},
    {"SpeedButton53", schaltknopf, "Detailpanel", "", "Einfügepunkt Oben Links", 0, false},
    {"SpeedButton54", schaltknopf, "Detailpanel", "", "Einfügepunkt Oben Rechts", 0, false},
    {"SpeedButton55", schaltknopf, "Detailpanel", "", "Einfügepunkt Unten Rechts", 0, false},
    {"SpeedButton56", schaltknopf, "Detailpanel", "", "Einfügepunkt Unten Links", 0, false},
    {"SpeedButton57", schaltknopf, "pfeilpanel", "", "Auswahl polygonförmig erweitern", 0, false},
    {"SpeedButton58", schaltknopf, "pfeilpanel", "", "Flächen füllen (pixelbasiert)", 0, false},
    {"SpeedButton59", schaltknopf, "Panel21", "", "Freihandfunktionen", 1750, false},
    {"SpeedButton60", schnellknopf, "Detailpanel", "", "Aktuelles Symbol aus dem Katalog löschen", 0, false},
    {"SpeedButton61", schaltknopf, "pfeilpanel", "", "Paralleldrehen zu Referenzlinie", 0, false},
    {"SpeedButton62", schnellknopf, "Linienpanel", "", "", 0, true},
    {"SpeedButton63", schnellknopf, "Linienpanel", "", "", 0, true},
    {"SpeedButton64", schnellknopf, "Flaechen1panel", "", "", 0, true},
    {"SpeedButton65", schnellknopf, "Flaechen1panel", "", "", 0, true},
    {"SpeedButton66", schnellknopf, "Konstruieren1panel", "", "", 0, true},
    {"SpeedButton67", schnellknopf, "Konstruieren1panel", "", "", 0, true},
    {"SpeedButton68", schnellknopf, "werkzeug1panel", "", "", 0, true},
    {"SpeedButton69", schnellknopf, "werkzeug1panel", "", "", 0, true},
    {"SpeedButton70", schnellknopf, "Panel25", "", "Korvida-Linienstile verwenden", 0, false},
    {"SpeedButton71", schnellknopf, "Panel25", "", "Dorix-Linienstile verwenden", 0, false},
    {"SpeedButton72", schnellknopf, "Architekturpanel", "", "Korvida-Linienstile verwenden", 0, false},
    {"SpeedButton73", schnellknopf, "Architekturpanel", "", "Dorix-Linienstile verwenden", 0, false},
    {"SpeedButton74", schaltknopf, "Panel3", "", "Nur aktive Ebene sichtbar", 0, false},
    {"SpeedButton75", schaltknopf, "Panel3", "", "Ausgewählte Ebenen sichtbar", 0, false},
    {"SpeedButton76", schaltknopf, "Panel3", "", "Alle Ebenen sichtbar", 0, false},
    {"SpeedButton77", schaltknopf, "Panel3", "", "Aktuelle Unterebene sichtbar", 0, false},
    {"SpeedButton78", schaltknopf, "Panel3", "", "Ausgewählte Unterebenen sichtbar", 0, false},
    {"SpeedButton79", schaltknopf, "Panel3", "", "Alle Unterebenen sichtbar", 0, false},
    {"SpeedButton80", schaltknopf, "Freihandpanel", "", "Freihandlinie", 1751, false},
    {"SpeedButton81", schaltknopf, "Freihandpanel", "", "Freihandfläche", 1752, false},
    {"SpinEdit2", drehfeld, "Texturpanel", "", "Faktor:", 0, false},
    {"SpinEdit3", drehfeld, "Pfeiltransparenzpanel", "", "", 0, false},
    {"SpinEdit4", drehfeld, "Schraffurpanel", "", "Drehen:", 0, false},
    {"Symbollistbox", liste, "Detailpanel", "", "", 0, false},
    {"TexthoeheCL", kombi, "Textpanel", "", "", 0, false},
    {"texturListBox", liste, "Texturpanel", "", "", 0, false},
    {"TextwinkelCL", kombi, "Textpanel", "", "", 0, false},
    {"ToolBar10_messen", leiste, "Messen1panel", "", "", 0, false},
    {"ToolBar11_nullpunkt", leiste, "Nullpunktpanel", "", "", 0, false},
    {"ToolBar15_tastatur", leiste, "Fangenpanel", "", "", 0, false},
    {"ToolBar16_verlaeufe", leiste, "Verlaufpanel", "", "", 0, false},
    {"ToolBar17_bitmap", leiste, "Bitmappanel", "", "", 0, false},
    {"ToolBar19_lupenfunktion", leiste, "Lupenpanel", "", "", 0, false},
    {"ToolBar2", leiste, "Fangenpanel", "", "", 0, false},
    {"ToolBar2_raster", leiste, "Fangenpanel", "", "", 0, false},
    {"ToolBar3", leiste, "Architekturpanel", "", "", 0, false},
    {"ToolBar3_Linien", leiste, "Linienpanel", "", "", 0, false},
    {"ToolBar4_text", leiste, "Textpanel", "", "", 0, false},
    {"ToolBar5_fangen", leiste, "Fangenpanel", "", "", 0, false},
    {"ToolBar6_Hilfslinien", leiste, "Hilfslinienpanel", "", "", 0, false},
    {"ToolBar7_flaechen", leiste, "Flaechen1panel", "", "", 0, false},
    {"ToolBar8_konstruieren", leiste, "Konstruieren1panel", "", "", 0, false},
    {"ToolBar9_werkzeug", leiste, "werkzeug1panel", "", "", 0, false},
    {"ToolButton1", befehlsknopf, "ToolBar1", "", "Neue Zeichnung", 10101, false},
    {"ToolButton10", werkzeugknopf, "ToolBar2_raster", "", "Randlineale", 10712, false},
    {"ToolButton100", werkzeugknopf, "ToolBar10_messen", "", "Maßkette diagonal", 1652, false},
    {"ToolButton101", werkzeugknopf, "ToolBar10_messen", "", "Radiusbemaßung", 1654, false},
    {"ToolButton102", werkzeugknopf, "ToolBar10_messen", "", "Durchmesserbemaßung", 1655, false},
    {"ToolButton103", werkzeugknopf, "ToolBar10_messen", "", "Winkelbemaßung mit Symbol", 1658, false},
    {"ToolButton104", werkzeugknopf, "ToolBar19_lupenfunktion", "", "Verkleinern", 1054, false},
    {"ToolButton105", werkzeugknopf, "ToolBar11_nullpunkt", "", "Ursprung setzen", 1201, false},
    {"ToolButton106", werkzeugknopf, "ToolBar11_nullpunkt", "", "Rasterursprung setzen", 1202, false},
    {"ToolButton107", werkzeugknopf, "ToolBar11_nullpunkt", "", "Koordinatensystem drehen", 1204, false},
    {"ToolButton108", werkzeugknopf, "ToolBar11_nullpunkt", "", "Koordinaten- und Rasterursprung setzen", 1203, false},
    {"ToolButton109", werkzeugknopf, "ToolBar11_nullpunkt", "", "Referenzpunkt setzen", 1206, false},
    {"ToolButton11", werkzeugknopf, "ToolBar2_raster", "", "Raster", 527, false},
    {"ToolButton111", werkzeugknopf, "ToolBar11_nullpunkt", "", "Raster und Koordinatensystem drehen", 1205, false},
    {"ToolButton112", werkzeugknopf, "ToolBar7_flaechen", "", "Vieleck", 1353, false},
    {"ToolButton113", werkzeugknopf, "ToolBar7_flaechen", "", "Ring", 1361, false},
    {"ToolButton114", werkzeugknopf, "ToolBar7_flaechen", "", "Kreissegment durch drei Punkte", 1358, false},
    {"ToolButton115", werkzeugknopf, "ToolBar7_flaechen", "", "Ringsegment", 1362, false},
    {"ToolButton116", werkzeugknopf, "ToolBar8_konstruieren", "", "Winkelhalbierende konstruieren", 1406, false},
    {"ToolButton117", werkzeugknopf, "ToolBar16_verlaeufe", "", "Rechteckiger Farbverlauf", 1502, false},
    {"ToolButton119", werkzeugknopf, "ToolBar3_Linien", "", "Linie ", 1301, false},
    {"ToolButton12", werkzeugknopf, "ToolBar2", "", "Hilfslinien sichtbar", 10708, false},
    {"ToolButton120", werkzeugknopf, "ToolBar8_konstruieren", "", "Mittige Linie konstruieren", 1407, false},
    {"ToolButton121", werkzeugknopf, "ToolBar8_konstruieren", "", "Winkel konstruieren", 1402, false},
    {"ToolButton122", werkzeugknopf, "ToolBar3_Linien", "", "Polygonzug ", 1302, false},
    {"ToolButton123", werkzeugknopf, "ToolBar3_Linien", "", "Mehrfachpolygonzug geschlossen", 1319, false},
    {"toolbutton124", werkzeugknopf, "pfeilpanel", "", "Nach vorne bringen", 10214, false},
    {"ToolButton125", werkzeugknopf, "ToolBar3_Linien", "", "Rechteck", 1303, false},
    {"ToolButton126", werkzeugknopf, "ToolBar7_flaechen", "", "Bézierkurve", 1363, false},
    {"ToolButton127", werkzeugknopf, "ToolBar7_flaechen", "", "Spline definiert über  Steuerungspunkte ", 1364, false},
    {"ToolButton128", werkzeugknopf, "ToolBar9_werkzeug", "", "Linie an Kreis/Ellipse trimmen", 1456, false},
    {"ToolButton129", werkzeugknopf, "ToolBar9_werkzeug", "", "Kreise trimmen (ersten)", 1457, false},
    {"ToolButton13", werkzeugknopf, "ToolBar16_verlaeufe", "", "Verlauf mit n Ecken", 1503, false},
    {"ToolButton130", werkzeugknopf, "ToolBar9_werkzeug", "", "Kreise trimmen (beide)", 1457, false},
    {"ToolButton131", werkzeugknopf, "ToolBar9_werkzeug", "", "Teilstück aus einer Linie bearbeiten", 1454, false},
    {"ToolButton132", werkzeugknopf, "ToolBar9_werkzeug", "", "Linie in gleiche Segmente teilen", 1455, false},
    {"ToolButton133", werkzeugknopf, "ToolBar9_werkzeug", "", "Kreisausschnitt bearbeiten", 1458, false},
    {"Toolbutton134", werkzeugknopf, "pfeilpanel", "", "Nach hinten bringen", 10214, false},
    {"ToolButton135", werkzeugknopf, "ToolBar3", "", "Einzelne Wand", 0, false},
    {"Toolbutton136", werkzeugknopf, "pfeilpanel", "", "Gruppieren", 10211, false},
    {"Toolbutton137", werkzeugknopf, "pfeilpanel", "", "Gruppe auflösen", 10212, false},
    {"ToolButton138", befehlsknopf, "ToolBar1", "", "Ausschneiden", 10203, false},
    {"ToolButton139", befehlsknopf, "ToolBar1", "", "Kopieren", 10204, false},
    {"ToolButton14", werkzeugknopf, "ToolBar2", "", "Flächen sichtbar", 10708, false},
    {"ToolButton140", befehlsknopf, "ToolBar1", "", "Einfügen", 10205, false},
    {"ToolButton141", werkzeugknopf, "ToolBar16_verlaeufe", "", "Polygonförmiger Farbverlauf", 1504, false},
    {"ToolButton143", werkzeugknopf, "Lupenpanel", "", "Zeichnungsübersicht", 0, false},
    {"Toolbutton144", werkzeugknopf, "pfeilpanel", "", "Löschen", 10209, false},
    {"ToolButton145", werkzeugknopf, "ToolBar3", "", "Wandzug", 0, false},
    {"Toolbutton146", werkzeugknopf, "pfeilpanel", "", "Spiegeln", 1104, false},
    {"ToolButton147", werkzeugknopf, "ToolBar3", "", "Wandnische", 0, false},
    {"ToolButton148", werkzeugknopf, "ToolBar3", "", "Wandschlitz", 0, false},
    {"ToolButton149", werkzeugknopf, "ToolBar16_verlaeufe", "", "Kreisförmiger Farbverlauf", 1505, false},
    {"ToolButton15", werkzeugknopf, "ToolBar2", "", "Schraffuren sichtbar", 10708, false},
    {"ToolButton150", werkzeugknopf, "ToolBar16_verlaeufe", "", "Radialer Farbverlauf", 1506, false},
    {"ToolButton151", werkzeugknopf, "ToolBar16_verlaeufe", "", "Splineförmiger Farbverlauf", 1507, false},
    {"ToolButton152", werkzeugknopf, "ToolBar2", "", "Verläufe sichtbar", 10708, false},
    {"ToolButton153", werkzeugknopf, "ToolBar3", "", "Tür rechts angeschlagen", 0, false},
    {"ToolButton154", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmap einpassen", 0, false},
    {"ToolButton155", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmap beschneiden", 0, false},
    {"ToolButton156", werkzeugknopf, "ToolBar10_messen", "", "Flächen messen", 1659, false},
    {"ToolButton157", werkzeugknopf, "ToolBar3", "", "Tür links angeschlagen", 0, false},
    {"Toolbutton158", werkzeugknopf, "Panel21", "", "Bearbeitungsfunktionen", 1100, false},
    {"Toolbutton159", werkzeugknopf, "Panel21", "", "Nullpunktfunktionen", 1200, false},
    {"ToolButton16", werkzeugknopf, "ToolBar2", "", "Text sichtbar", 10708, false},
    {"Toolbutton160", werkzeugknopf, "Panel21", "", "Hilfslinienfunktionen", 1250, false},
    {"Toolbutton161", werkzeugknopf, "Panel21", "", "Zeichenfunktionen", 1300, false},
    {"Toolbutton162", werkzeugknopf, "Panel21", "", "Textfunktionen", 1600, false},
    {"Toolbutton163", werkzeugknopf, "Panel21", "", "Flächenfunktionen", 1350, false},
    {"Toolbutton164", werkzeugknopf, "Panel21", "", "Farbverlaufsfunktionen", 1500, false},
    {"Toolbutton165", werkzeugknopf, "Panel21", "", "Konstruktionsfunktionen", 1400, false},
    {"Toolbutton166", werkzeugknopf, "Panel21", "", "Werkzeugfunktionen", 1450, false},
    {"Toolbutton167", werkzeugknopf, "Panel21", "", "Bemaßungsfunktionen", 1650, false},
    {"ToolButton168", werkzeugknopf, "ToolBar3", "", "Fenster", 0, false},
    {"ToolButton17", werkzeugknopf, "ToolBar2", "", "Bemaßung sichtbar", 10708, false},
    {"ToolButton170", werkzeugknopf, "ToolBar10_messen", "", "Höhe bemaßen (Fertigkonstruktion)", 1660, false},
    {"ToolButton171", werkzeugknopf, "ToolBar10_messen", "", "Höhe bemaßen (Rohbau)", 1660, false},
    {"ToolButton172", werkzeugknopf, "ToolBar9_werkzeug", "", "Mehrere Linien trimmen", 1460, false},
    {"ToolButton173", werkzeugknopf, "ToolBar9_werkzeug", "", "Linie an Kurve trimmen", 1461, false},
    {"ToolButton174", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmapinhalt horizontal spiegeln", 0, false},
    {"ToolButton175", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmapinhalt vertikal spiegeln", 0, false},
    {"ToolButton176", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmapinhalt drehen", 0, false},
    {"ToolButton177", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmapinhalt maskieren", 0, false},
    {"ToolButton178", werkzeugknopf, "ToolBar2", "", "Texturen sichtbar", 10708, false},
    {"ToolButton179", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Winkelhalbierende Hilfslinie", 1259, false},
    {"ToolButton18", werkzeugknopf, "ToolBar2", "", "Grafiken sichtbar", 10708, false},
    {"ToolButton180", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Runde Hilfslinie", 1260, false},
    {"ToolButton181", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Konzentrische  Hilfslinie", 1261, false},
    {"ToolButton182", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Konzentrische Hilfslinie (Abstand fest)", 1262, false},
    {"ToolButton183", werkzeugknopf, "ToolBar8_konstruieren", "", "Konzentrischer Bogen (Abstand fest)", 1413, false},
    {"ToolButton184", werkzeugknopf, "ToolBar3_Linien", "", "Spline durch Punkte", 1320, false},
    {"ToolButton185", werkzeugknopf, "ToolBar2_raster", "", "Winkelraster", 527, false},
    {"ToolButton186", werkzeugknopf, "ToolBar10_messen", "", "Strecken messen mit manueller  Höhenangabe", 1661, false},
    {"ToolButton187", werkzeugknopf, "ToolBar10_messen", "", "Abstand zwischen zwei Punkten messen", 1662, false},
    {"ToolButton188", werkzeugknopf, "ToolBar10_messen", "", "Abstand zwischen einer Geraden und einem  Punkt messen", 1663, false},
    {"ToolButton189", werkzeugknopf, "ToolBar19_lupenfunktion", "", "Markieren", 1101, false},
    {"ToolButton19", werkzeugknopf, "ToolBar2", "", "Stifteigenschaften sichtbar", 10709, false},
    {"ToolButton190", werkzeugknopf, "ToolBar3_Linien", "", "Mehrfachspline", 1318, false},
    {"ToolButton191", werkzeugknopf, "ToolBar7_flaechen", "", "Spline durch Punkte", 1365, false},
    {"ToolButton192", werkzeugknopf, "ToolBar4_text", "", "Fliestext oben ausgerichtet", 1602, false},
    {"ToolButton193", werkzeugknopf, "ToolBar4_text", "", "Fliestext links ausgerichtet", 1603, false},
    {"ToolButton194", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Schnittpunkten zwischen Linien und Polygonkante", 507, false},
    {"ToolButton195", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Schnittpunkten zwischen Polygonkanten", 507, false},
    {"ToolButton196", werkzeugknopf, "ToolBar10_messen", "", "Strecken messen ohne Maßlinie", 1664, false},
    {"ToolButton197", werkzeugknopf, "ToolBar16_verlaeufe", "", "Farbverlauf über zwei Polygone", 1508, false},
    {"ToolButton198", werkzeugknopf, "ToolBar10_messen", "", "Maße addieren", 1665, false},
    {"ToolButton199", werkzeugknopf, "ToolBar4_text", "", "Hinweistext", 1604, false},
    {"ToolButton2", befehlsknopf, "ToolBar1", "", "Laden", 10102, false},
    {"ToolButton20", werkzeugknopf, "ToolBar3_Linien", "", "Mehrfachlinie", 1317, false},
    {"ToolButton200", werkzeugknopf, "ToolBar17_bitmap", "", "Bitmap polygonal beschneiden", 0, false},
    {"ToolButton201", werkzeugknopf, "ToolBar10_messen", "", "Automatische Maßkette", 1667, false},
    {"ToolButton202", werkzeugknopf, "ToolBar10_messen", "", "Maßkette senkrecht zur Referenzlinie", 1066, false},
    {"ToolButton203", werkzeugknopf, "ToolBar10_messen", "", "Winkelbemaßung mit Bogen", 1668, false},
    {"ToolButton21", befehlsknopf, "ToolBar1", "", "Schritt zurück", 10201, false},
    {"ToolButton22", befehlsknopf, "ToolBar1", "", "Schritt vor", 10202, false},
    {"Toolbutton23", werkzeugknopf, "Panel21", "", "Zoomfunktionen", 1150, false},
    {"ToolButton24", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Endpunkten", 507, false},
    {"ToolButton25", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Mittelpunkten", 507, false},
    {"ToolButton26", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Quadrantenpunkten", 507, false},
    {"ToolButton27", werkzeugknopf, "ToolBar4_text", "", "Fließtext", 1601, false},
    {"ToolButton28", werkzeugknopf, "ToolBar3_Linien", "", "Kreis über Mittelpunkt und Radius", 1305, false},
    {"ToolButton29", werkzeugknopf, "ToolBar3_Linien", "", "Kreis über zwei Punkte", 1306, false},
    {"toolbutton3", befehlsknopf, "ToolBar1", "", "Speichern", 10104, false},
    {"ToolButton30", werkzeugknopf, "ToolBar3_Linien", "", "Kreisbogen im Uhrzeigersinn", 1309, false},
    {"ToolButton31", werkzeugknopf, "ToolBar3_Linien", "", "Ellipse durch  umschreibendes Rechteck", 1312, false},
    {"ToolButton32", werkzeugknopf, "ToolBar10_messen", "", "Mehrfachbemaßung", 1653, false},
    {"ToolButton33", werkzeugknopf, "ToolBar3_Linien", "", "Kreisbogen im Gegenuhrzeigersinn", 1308, false},
    {"ToolButton34", werkzeugknopf, "ToolBar3_Linien", "", "Kreis durch drei Punkte", 1307, false},
    {"Toolbutton35", werkzeugknopf, "Panel21", "", "Bitmapfunktionen", 1550, false},
    {"Toolbutton36", werkzeugknopf, "pfeilpanel", "", "Verschieben", 1102, false},
    {"ToolButton37", werkzeugknopf, "ToolBar3_Linien", "", "Kreisbogen durch drei Punkte", 1310, false},
    {"ToolButton38", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Vertikale Hilfslinie ziehen", 1252, false},
    {"ToolButton39", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Horizontale Hilfslinie ziehen", 1253, false},
    {"ToolButton4", befehlsknopf, "ToolBar1", "", "Drucken", 10112, false},
    {"ToolButton40", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Beliebige Hilfslinie ziehen", 1251, false},
    {"ToolButton41", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Parallele Hilfslinie ziehen", 1254, false},
    {"ToolButton42", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Parallele Hilfslinie ziehen (Abstand fest)", 1255, false},
    {"ToolButton43", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Senkrechte Hilfslinie ziehen", 1257, false},
    {"ToolButton44", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Schnittpunkten zwischen Linien", 507, false},
    {"ToolButton45", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Schnittpunkten zwischen Linien und Kreisen", 507, false},
    {"ToolButton46", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Schnittpunkten zwischen Kreisen", 507, false},
    {"ToolButton47", werkzeugknopf, "ToolBar5_fangen", "", "Fangen auf Kanten", 507, false},
    {"ToolButton48", werkzeugknopf, "ToolBar3_Linien", "", "Vieleck mit n Ecken ", 1304, false},
    {"ToolButton49", werkzeugknopf, "ToolBar3_Linien", "", "Mehrfachpolygonzug offen", 1318, false},
    {"ToolButton5", werkzeugknopf, "ToolBar9_werkzeug", "", "Kreis / Ellipse / Bogen an Linie trimmen", 1459, false},
    {"ToolButton50", werkzeugknopf, "ToolBar1", "", "Kontextsensitive Hilfe", 0, false},
    {"ToolButton51", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Winklige Hilfslinie ziehen", 1258, false},
    {"ToolButton52", werkzeugknopf, "ToolBar3_Linien", "", "Ellipse über Mittelpunkt und Radien", 1311, false},
    {"ToolButton53", werkzeugknopf, "ToolBar8_konstruieren", "", "Lot fällen", 1401, false},
    {"ToolButton54", werkzeugknopf, "ToolBar8_konstruieren", "", "Parallele zu einer Linie", 1403, false},
    {"ToolButton55", werkzeugknopf, "ToolBar8_konstruieren", "", "Parallele zu einer Linie (Abstand fest)", 1404, false},
    {"ToolButton56", werkzeugknopf, "ToolBar8_konstruieren", "", "Linie zum Parallelogramm erweitern", 1405, false},
    {"ToolButton57", werkzeugknopf, "ToolBar8_konstruieren", "", "Tangente an einen Kreis", 1410, false},
    {"ToolButton58", werkzeugknopf, "ToolBar8_konstruieren", "", "Tangente an zwei Kreise", 1411, false},
    {"ToolButton59", werkzeugknopf, "ToolBar8_konstruieren", "", "Tangentialer Bogen an zwei Kreise", 1412, false},
    {"ToolButton60", werkzeugknopf, "ToolBar8_konstruieren", "", "Bogen zum Vollkreis erweitern", 1409, false},
    {"ToolButton61", werkzeugknopf, "ToolBar8_konstruieren", "", "Konzentrischer Kreis/Bogen", 1408, false},
    {"ToolButton62", werkzeugknopf, "ToolBar7_flaechen", "", "Polygon", 1351, false},
    {"ToolButton63", werkzeugknopf, "ToolBar7_flaechen", "", "Rechteck", 1352, false},
    {"ToolButton64", werkzeugknopf, "ToolBar7_flaechen", "", "Vollkreis", 1354, false},
    {"ToolButton65", werkzeugknopf, "ToolBar7_flaechen", "", "Bogen", 1356, false},
    {"ToolButton66", werkzeugknopf, "ToolBar7_flaechen", "", "Kreis durch drei Punkte", 1355, false},
    {"ToolButton67", werkzeugknopf, "ToolBar7_flaechen", "", "Bogen durch drei Punkte", 1357, false},
    {"ToolButton68", werkzeugknopf, "ToolBar7_flaechen", "", "Ellipse", 1359, false},
    {"ToolButton69", werkzeugknopf, "ToolBar10_messen", "", "Bogenlänge messen", 1656, false},
    {"ToolButton7", werkzeugknopf, "ToolBar19_lupenfunktion", "", "Auschnitt vergrößern", 1051, false},
    {"ToolButton70", werkzeugknopf, "ToolBar10_messen", "", "Maßpfeil für Länge", 1657, false},
    {"ToolButton71", werkzeugknopf, "ToolBar10_messen", "", "Maßpfeil für Radius", 1657, false},
    {"Toolbutton72", werkzeugknopf, "pfeilpanel", "", "Skalieren", 1103, false},
    {"ToolButton73", werkzeugknopf, "ToolBar3_Linien", "", "Ellipsenbogen im Uhrzeigersinn", 1314, false},
    {"ToolButton75", befehlsknopf, "Lupenpanel", "", "Alles Zeigen", 10705, false},
    {"Toolbutton76", werkzeugknopf, "Panel21", "", "Architekturfunktionen", 1700, false},
    {"Toolbutton77", werkzeugknopf, "pfeilpanel", "", "Drehen", 10206, false},
    {"ToolButton78", werkzeugknopf, "ToolBar6_Hilfslinien", "", "Mittige Hilfslinie ziehen", 1256, false},
    {"ToolButton79", werkzeugknopf, "ToolBar7_flaechen", "", "Ellipsenbogen", 1360, false},
    {"ToolButton8", befehlsknopf, "Lupenpanel", "", "Gesamtes Blatt zeigen", 10706, false},
    {"ToolButton80", werkzeugknopf, "ToolBar10_messen", "", "Maßpfeil für Durchmesser", 1657, false},
    {"ToolButton81", werkzeugknopf, "ToolBar3_Linien", "", "Ellipsenbogen im Gegenuhrzeigersinn", 1313, false},
    {"ToolButton82", werkzeugknopf, "ToolBar3_Linien", "", "Bézierkurve", 1315, false},
    {"ToolButton83", werkzeugknopf, "ToolBar15_tastatur", "", "Numerische Eingabe ", 3, false},
    {"ToolButton84", werkzeugknopf, "ToolBar2", "", "Symbole sichtbar", 10708, false},
    {"ToolButton85", werkzeugknopf, "ToolBar3_Linien", "", "Spline definiert über Steuerungspunkte", 1316, false},
    {"ToolButton86", werkzeugknopf, "ToolBar16_verlaeufe", "", "Linearer Farbverlauf", 1501, false},
    {"ToolButton87", werkzeugknopf, "ToolBar19_lupenfunktion", "", "Ausschnitt zentriert vergrößern", 1052, false},
    {"ToolButton88", werkzeugknopf, "ToolBar9_werkzeug", "", "Linien trimmen (erste)", 1451, false},
    {"ToolButton89", werkzeugknopf, "ToolBar9_werkzeug", "", "Linien trimmen (beide)", 1451, false},
    {"Toolbutton9", werkzeugknopf, "pfeilpanel", "", "Markieren", 1101, false},
    {"ToolButton90", werkzeugknopf, "ToolBar9_werkzeug", "", "Befasen, keine Linie trimmen", 1452, false},
    {"ToolButton91", werkzeugknopf, "ToolBar19_lupenfunktion", "", "Vergrößern", 1053, false},
    {"ToolButton92", werkzeugknopf, "ToolBar10_messen", "", "Strecken messen", 1651, false},
    {"ToolButton93", werkzeugknopf, "ToolBar9_werkzeug", "", "Befasen, erste Linie trimmen", 1452, false},
    {"ToolButton94", werkzeugknopf, "ToolBar9_werkzeug", "", "Befasen, beide Linien trimmen", 1452, false},
    {"ToolButton95", werkzeugknopf, "ToolBar9_werkzeug", "", "Abrunden, keine Linie trimmen", 1453, false},
    {"ToolButton96", werkzeugknopf, "ToolBar9_werkzeug", "", "Abrunden, erste Linie trimmen", 1453, false},
    {"ToolButton97", werkzeugknopf, "ToolBar9_werkzeug", "", "Abrunden, beide Linien trimmen", 1453, false},
    {"ToolButton98", werkzeugknopf, "ToolBar10_messen", "", "Maßkette horizontal", 1652, false},
    {"ToolButton99", werkzeugknopf, "ToolBar10_messen", "", "Maßkette vertikal", 1652, false},
    {"transparenzpanel", panel, "Flaechen1panel", "", "", 0, false},
    {"TrackBar1", regler, "transparenzpanel", "", "", 0, false},
    {"TrackBar2", regler, "Panel3", "", "Undospeichereinstellung", 0, false},
    {"TrackBar3", regler, "Verlaufpanel", "", "", 0, false},
    {"TrackBar4", regler, "Drehpanel", "", "", 0, false},
    {"TrackBar6", regler, "Panel25", "", "Größe der Linienenden", 0, false},
    {"underlineCL", kombi, "Textpanel", "", "", 0, false},
    {"verlaufpaintbox", malflaeche, "Verlaufpanel", "", "", 0, false},
    {"vHLS", radio, "Verlaufpanel", "", "", 0, false},
    {"vRGB", radio, "Verlaufpanel", "", "", 0, false},
    {"x1eingabe", eingabe, "GroupBox1", "", "", 0, false},
    {"x2eingabe", eingabe, "GroupBox2", "", "", 0, false},
    {"x3eingabe", eingabe, "GroupBox3", "", "", 0, false},
    {"y1eingabe", eingabe, "GroupBox1", "", "", 0, false},
    {"y2eingabe", eingabe, "GroupBox2", "", "", 0, false},
    {"y3eingabe", eingabe, "GroupBox3", "", "", 0, false},
};

// The table is written in UTF-8, with captions such as "glätten", so each string goes through
// fromUtf8. An empty table string gives an empty QString, which the loop takes as "no parent".
QString u8(const char *text) { return QString::fromUtf8(text); }

// Where the top-level panels of the table go.
enum TBereich { werkzeugbereich, seitenbereich, linkerbereich, statusbereich, unsichtbar };

// Only panels with an empty eltern ask for their area, and names missing from the hash land in the
// tool area. For example, "Linienpanel" gives werkzeugbereich and goes into the tool row.
// "Panel24" gives statusbereich and joins the status line. "Updatepanel" gives unsichtbar and is
// only hidden.
TBereich bereich_von(const QString &name)
{
    // Built on the first call and kept from then on, so each later lookup is one hash probe.
    static const QHash<QString, TBereich> bereiche = {
        {QStringLiteral("Hauptmenue"), linkerbereich},
        {QStringLiteral("Texturpanel"), seitenbereich},
        {QStringLiteral("Detailpanel"), seitenbereich},
        {QStringLiteral("Schraffurpanel"), seitenbereich},
        {QStringLiteral("Panel1"), statusbereich},
        {QStringLiteral("Panel24"), statusbereich},
        {QStringLiteral("Updatepanel"), unsichtbar},
    };
    return bereiche.value(name, werkzeugbereich);
}

// Names whose container lays out top to bottom. Panels get it as hochkant in rahmen, tool bars
// take their orientation from it, and group boxes choose a column or a row by it. "GroupBox1"
// stacks its check boxes and fields, while "RadioGroup1" is not listed and puts its content in a
// row.
bool senkrecht(const QString &name)
{
    static const QStringList namen = {
        QStringLiteral("Hauptmenue"), QStringLiteral("Fangenpanel"),
        QStringLiteral("ToolBar2_raster"), QStringLiteral("ToolBar5_fangen"),
        QStringLiteral("ToolBar15_tastatur"), QStringLiteral("ToolBar2"),
        QStringLiteral("Texturpanel"), QStringLiteral("Detailpanel"),
        QStringLiteral("Schraffurpanel"), QStringLiteral("Koordinateneingabe"),
        QStringLiteral("GroupBox1"), QStringLiteral("GroupBox2"), QStringLiteral("GroupBox3"),
        QStringLiteral("Updatepanel")};
    return namen.contains(name);
}

// The height a panel needs for the highest control it holds, shown or not.
int volle_hoehe(const QWidget *panel)
{
    // Takes the tallest direct child's size hint and adds the layout's top and bottom margins plus
    // the frame on both sides. sizeHint does not depend on visibility, so hidden children count
    // too. For children of 22 and 30 pixels, margins of 2 and 2 and a frame width of 1, this gives
    // 30 + 4 + 2 = 36.
    int innen = 0;
    // children() also holds the layout and any other QObject, so the cast keeps widgets only.
    // Top-level windows parented here are left out because they do not sit inside the panel.
    for (const QObject *o : panel->children())
        if (const auto *w = qobject_cast<const QWidget *>(o); w && !w->isWindow())
            innen = std::max(innen, w->sizeHint().height());
    int rand = 0;
    // A panel without a layout adds no margin.
    if (const QLayout *l = panel->layout())
        rand = l->contentsMargins().top() + l->contentsMargins().bottom();
    // QLabel, and with it TPanel, derives from QFrame; a plain QWidget has no frame to add.
    if (const auto *f = qobject_cast<const QFrame *>(panel))
        rand += 2 * f->frameWidth();
    return innen + rand;
}

// A panel: a frame with a caption (shown where its controls leave room) that lays out what it
// holds in a row or a column; it is as large as its caption and its controls need.
class TPanel : public QLabel {
public:
    using QLabel::QLabel;
    // Each dimension is the larger of the caption's own hint and the layout's total hint, which
    // already includes the layout margins. With a caption of 80×16 and controls needing 150×28,
    // the hint is 150×28. Without a layout, the invalid QSize leaves the caption's hint unchanged.
    QSize sizeHint() const override { return groesser(QLabel::sizeHint(), layout() ? layout()->totalSizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        // Same rule as sizeHint, so a panel never gets less room than either its caption or its
        // layout's minimum.
        return groesser(QLabel::minimumSizeHint(), layout() ? layout()->totalMinimumSize() : QSize());
    }

private:
    // Component-wise maximum of the two sizes.
    static QSize groesser(QSize a, QSize b) { return a.expandedTo(b); }
};

// A panel whose height does not follow which of its controls show: the coordinate entry,
// whose boxes for the second and third point come and go with the tool. It keeps the
// highest height it has needed.
class TFestesPanel : public TPanel {
public:
    using TPanel::TPanel;
    // Only the height is pinned; the width still follows the caption and layout like any TPanel.
    QSize sizeHint() const override { return QSize(TPanel::sizeHint().width(), hoehe()); }
    QSize minimumSizeHint() const override { return QSize(TPanel::minimumSizeHint().width(), hoehe()); }

private:
    // Ratchets upward: each call measures all children, hidden ones included, and keeps the
    // largest height seen. If the panel once needed 80 pixels and now measures 70, it still
    // reports 80. So the boxes for the second and third point appearing or vanishing never shift
    // what lies around the panel.
    int hoehe() const { return hoehe_ = std::max(hoehe_, volle_hoehe(this)); }
    // mutable because sizeHint and minimumSizeHint are const; 0 until the first measurement.
    mutable int hoehe_ = 0;
};

// The row of a tool panel: its tool buttons first, at the panel's left edge, each at its full
// size, then the option fields in their order. What does not fit goes on to the next line
// instead of squeezing the controls into each other; so a tool button never moves when an
// option field comes or goes and is never pushed out of the window.
class TWerkzeugreihe : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;
    // Reporting no expanding direction keeps the panel from claiming spare space in its parent, so
    // it stays at the height heightForWidth gives.
    Qt::Orientations expandingDirections() const override { return {}; }
    // The height depends on the width because items wrap to new lines. Parents that honour
    // height-for-width ask heightForWidth instead of taking sizeHint's height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        const QMargins m = contentsMargins();
        // Only measures (setzen false), in a rectangle of zero height since anordnen grows
        // downward as needed, then adds the vertical margins back. Example: width 800 with margins
        // of 2 leaves 796 for the items. If they need two lines of 28 with spacing 2, anordnen
        // returns 58 and the result is 62.
        return anordnen(QRect(0, 0, breite, 0).marginsRemoved(m), false) + m.top() + m.bottom();
    }
    // The height at this width with every control shown that may show at a time.
    int volle_hoehe_fuer(int breite) const
    {
        const QMargins m = contentsMargins();
        // Like heightForWidth, but with alle set: hidden controls count, and only the widest inner
        // panel stands for all of them. The result is the height this row needs whatever is shown
        // at the moment.
        return anordnen(QRect(0, 0, breite, 0).marginsRemoved(m), false, true) + m.top() + m.bottom();
    }
    // The one-line size: the widths of all visible items side by side with spacing between them,
    // and the tallest of their heights. Example: items 24, 24 and 60 wide with spacing 2 give 112,
    // plus the left and right margins.
    QSize sizeHint() const override
    {
        int breite = 0, hoehe = 0;
        for (int k = 0; k < count(); ++k)
            if (const QSize s = groesse(itemAt(k)); s.isValid()) {
                // Spacing is added only once something is already counted, so the first item
                // brings none.
                breite += s.width() + (breite > 0 ? spacing() : 0);
                hoehe = std::max(hoehe, s.height());
            }
        const QMargins m = contentsMargins();
        return QSize(breite + m.left() + m.right(), hoehe + m.top() + m.bottom());
    }
    // Every item may stand on a line of its own, so the minimum is only as large as the largest
    // single item. For an empty row the invalid default of -1 is lifted to 0 before the margins
    // are added.
    QSize minimumSize() const override
    {
        QSize s;
        for (int k = 0; k < count(); ++k)
            s = s.expandedTo(groesse(itemAt(k)));
        const QMargins m = contentsMargins();
        return QSize(std::max(s.width(), 0) + m.left() + m.right(), std::max(s.height(), 0) + m.top() + m.bottom());
    }
    void setGeometry(const QRect &r) override
    {
        // The base QLayout only records the rectangle. QBoxLayout's own placement is bypassed
        // entirely, and anordnen sets every child's geometry instead.
        QLayout::setGeometry(r);
        anordnen(r.marginsRemoved(contentsMargins()), true);
    }

private:
    // A panel inside the panel (a captioned frame holding controls).
    static bool ist_panel(const QWidget *w) { return qobject_cast<const QLabel *>(w) && w->layout(); }
    // The size an item asks for; invalid for stretches and hidden controls (unless alle).
    static QSize groesse(QLayoutItem *item, bool alle = false)
    {
        // Stretches added with addStretch are spacer items. They and missing items report an
        // invalid size and take no place, so this row never stretches.
        if (!item || item->spacerItem())
            return QSize();
        const QWidget *w = item->widget();
        // A nested layout without a widget is measured by its own hint, unless it holds nothing
        // visible.
        if (!w)
            return item->isEmpty() ? QSize() : item->sizeHint();
        // Separate windows never count; hidden controls count only when measuring the full height.
        if (w->isWindow() || (w->isHidden() && !alle))
            return QSize();
        // A control never shown yet has its style's size only once polished.
        w->ensurePolished();
        // A widget without a usable hint falls back to its minimum hint. The result is clamped
        // between its minimum and maximum size, which for the 24×24 buttons fixes it exactly. It
        // is finally lifted to at least 0×0, so a widget with no hint at all still gets a valid
        // zero-sized slot.
        QSize s = w->sizeHint();
        if (!s.isValid())
            s = w->minimumSizeHint();
        return s.expandedTo(w->minimumSize()).boundedTo(w->maximumSize()).expandedTo(QSize(0, 0));
    }
    // Narrower than this, the drawing keeps its room: one line, what does not fit is cut off
    // at the right.
    static constexpr int umbruchbreite = 700;
    // Lays the items out line by line inside r (or only measures); the height used.
    int anordnen(const QRect &r, bool setzen, bool alle = false) const
    {
        // One measured item waiting in the open line. Its x position and size are fixed when it is
        // added, but its y is set only when the line closes and its height is known.
        struct TPlatz {
            QLayoutItem *item;
            int x;
            QSize s;
        };
        std::vector<TPlatz> zeile;
        // x and y are the next free position, zeilenhoehe is the height of the open line, and
        // benutzt is the height of all closed lines measured from r's top.
        int y = r.y(), x = r.x(), zeilenhoehe = 0, benutzt = 0;
        const int umbruch = r.width();
        // The right edge for wrapping takes the width as at least 1, so a zero or negative width
        // still gives a sensible edge. umbruch keeps the raw width for the comparison with
        // umbruchbreite.
        const int rechts = r.x() + std::max(umbruch, 1);
        // Closes the open line. When placing, each item is centred vertically in the line, so a
        // 24-pixel button in a 28-pixel line starts 2 pixels down. benutzt becomes the line's
        // bottom without the trailing spacing, and the cursor moves to the start of the next line.
        // An empty line does nothing, so the final call after the loop is harmless when nothing
        // was shown.
        const auto abschliessen = [&] {
            if (zeile.empty())
                return;
            if (setzen)
                for (const TPlatz &p : zeile)
                    p.item->setGeometry(QRect(QPoint(p.x, y + (zeilenhoehe - p.s.height()) / 2), p.s));
            benutzt = y + zeilenhoehe - r.y();
            y += zeilenhoehe + spacing();
            x = r.x();
            zeilenhoehe = 0;
            zeile.clear();
        };
        // With every control shown, the panels inside take turns (the transform panels, the
        // option slots): the widest stands for them all, whichever shows now, as high as the
        // highest of them.
        QLayoutItem *breitestes = nullptr;
        // In full-height mode the inner panels are compared. The strictly widest wins (on equal
        // width the earlier one stays), and hoechstes collects the tallest. With panels of 120×30
        // and 200×24, the 200-wide one stands for both and is taken as 30 pixels high.
        int hoechstes = 0;
        if (alle)
            for (int k = 0; k < count(); ++k)
                if (const QWidget *w = itemAt(k)->widget(); ist_panel(w)) {
                    hoechstes = std::max(hoechstes, groesse(itemAt(k), true).height());
                    if (!breitestes || groesse(itemAt(k), true).width() > groesse(breitestes, true).width())
                        breitestes = itemAt(k);
                }
        // Items are taken in layout order, which versionslayout arranges so that tool bars and
        // tool buttons come first.
        for (int k = 0; k < count(); ++k) {
            QLayoutItem *item = itemAt(k);
            const QWidget *w = item->widget();
            // In full-height mode every inner panel but the chosen one is skipped, since only one
            // of them shows at a time. Outside that mode breitestes is null and nothing is skipped
            // here.
            if (alle && ist_panel(w) && item != breitestes)
                continue;
            QSize s = groesse(item, alle);
            if (!s.isValid())
                continue;
            if (item == breitestes)
                s.setHeight(hoechstes);
            // An item wider than the whole row is narrowed to the row's width.
            s.setWidth(std::min(s.width(), std::max(r.width(), 1)));
            // A line breaks only once at least one item sits on it, and only at widths of
            // umbruchbreite or more. At 800 pixels with x at 780, a 24-wide button would reach
            // 804, past the edge, so it starts a new line. At 650 pixels it stays on the same line
            // and lies partly beyond the right edge.
            if (!zeile.empty() && x + s.width() > rechts && umbruch >= umbruchbreite)
                abschliessen();
            zeile.push_back({item, x, s});
            x += s.width() + spacing();
            zeilenhoehe = std::max(zeilenhoehe, s.height());
        }
        // Closes the last line. With no visible item benutzt stays 0, so an empty row measures
        // only its margins.
        abschliessen();
        return benutzt;
    }
};

// The tool groups' option panels, one above the other in one place (one of them shows at a
// time). The row is as high as the highest of them needs at this width with every control
// shown that may show at a time: so the drawing surface keeps its size and place whichever
// group and tool is chosen; only a narrower window may give the row another line.
class TWerkzeugzeile : public QWidget {
public:
    // For a given width the height is fixed and comes from heightForWidth, so the surrounding
    // layout can neither stretch nor squeeze the row vertically.
    explicit TWerkzeugzeile(QWidget *eltern) : QWidget(eltern)
    {
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Fixed);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
    }
    // The panel becomes a direct child without any layout, and anordnen sizes it. updateGeometry
    // makes the parent layout ask again for this row's height.
    void aufnehmen(QWidget *panel, Qt::Alignment ausrichtung = {})
    {
        panel->setParent(this);
        panels_.push_back({panel, ausrichtung});
        updateGeometry();
    }
    // Width 0 leaves the width to the parent layout; the height is what heightForWidth gives for
    // the width the row has now.
    QSize sizeHint() const override { return QSize(0, heightForWidth(width())); }
    // The row may not be made lower than it needs.
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    // The height is the maximum over every panel taken in, shown or hidden, so it does not change
    // when another tool group's panel is shown. Panels with a TWerkzeugreihe report their
    // full-height measure for the width inside their margins, and at least their minimum height
    // (32 for the option panels after versionslayout). The right-aligned Hintpanel has a plain row
    // and gives volle_hoehe. With needs of 36 and 58 and a minimum of 32, the row is 58 high.
    int heightForWidth(int breite) const override
    {
        int h = 0;
        for (const auto &[panel, ausrichtung] : panels_) {
            const auto *reihe = dynamic_cast<const TWerkzeugreihe *>(panel->layout());
            if (!reihe) {
                h = std::max(h, volle_hoehe(panel));
                continue;
            }
            const QMargins m = panel->contentsMargins();
            h = std::max({h, panel->minimumHeight(),
                          reihe->volle_hoehe_fuer(breite - m.left() - m.right()) + m.top() + m.bottom()});
        }
        return h;
    }

protected:
    // Not a layout: a layout would ask the shown panel alone for its height.
    void resizeEvent(QResizeEvent *) override { anordnen(); }
    // The row has no layout of its own, so its panels' requests for a new layout arrive here as
    // LayoutRequest events.
    bool event(QEvent *e) override
    {
        // A panel shown or its controls changed: the height is asked again.
        if (e->type() == QEvent::LayoutRequest) {
            // The row's own hint changes with its panels, so the parent layout is told first.
            updateGeometry();
            // At once, not one more round of the event loop later.
            for (QWidget *w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (QLayout *l = w->layout())
                    l->activate();
            // Placed again after the ancestors' layouts have run, so the panels match the row's
            // final size.
            anordnen();
        }
        return QWidget::event(e);
    }

private:
    // Every panel covers the whole row, one over the other; only the shown one is seen. A
    // right-aligned panel instead takes its hint width at the right edge, clamped to the row. In a
    // 900-wide row, a panel with a 200-wide hint covers x 700 to 900; in a 150-wide row it covers
    // the whole row.
    void anordnen()
    {
        for (const auto &[panel, ausrichtung] : panels_) {
            if (ausrichtung & Qt::AlignRight) {
                const int b = std::min(width(), panel->sizeHint().width());
                panel->setGeometry(width() - b, 0, b, height());
            } else {
                panel->setGeometry(rect());
            }
        }
    }
    // The panels in the order taken in, each with its alignment. Qt's parent–child ownership
    // deletes them; this list only refers to them.
    std::vector<std::pair<QWidget *, Qt::Alignment>> panels_;
};

// Builds a captioned frame with a layout: a column when hochkant, otherwise a wrapping
// TWerkzeugreihe when werkzeugreihe, otherwise a plain row. hochkant wins if both are set.
// feste_hoehe picks TFestesPanel, whose height only grows. Callers cast the result back to QLabel
// or QFrame, which the TPanel base allows.
QWidget *rahmen(QWidget *eltern, const QString &name, bool hochkant, bool feste_hoehe = false,
                bool werkzeugreihe = false)
{
    TPanel *f = feste_hoehe ? new TFestesPanel(eltern) : new TPanel(eltern);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QBoxLayout *l = hochkant        ? static_cast<QBoxLayout *>(new QVBoxLayout(f))
                    : werkzeugreihe ? new TWerkzeugreihe(f)
                                    : static_cast<QBoxLayout *>(new QHBoxLayout(f));
    // Every panel has two pixels of margin and spacing; TWerkzeugreihe and volle_hoehe add these
    // margins into the heights they report.
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    return f;
}

// Tool bars take widgets through addWidget rather than through a layout. Other containers use
// their layout, and a container without one keeps the widget only as a child, placed nowhere.
void einfuegen(QWidget *eltern, QWidget *kind)
{
    if (auto *leiste = qobject_cast<QToolBar *>(eltern)) {
        leiste->addWidget(kind);
        return;
    }
    if (eltern->layout())
        eltern->layout()->addWidget(kind);
}

// Every button is fixed at 24×24, which groesse in TWerkzeugreihe reads back exactly through the
// minimum and maximum size. Checkable buttons are the ones ist_werkzeug treats as tools.
QToolButton *knopf(QWidget *eltern, bool umschaltbar)
{
    auto *b = new QToolButton(eltern);
    b->setCheckable(umschaltbar);
    b->setFixedSize(24, 24);
    return b;
}

} // namespace

void TFenster::bedienelemente_anlegen()
{
    // The central widget's column holds, top to bottom, the Panel3 strip, the main row with
    // stretch 1 and the status line. Margins and spacing are 0, so these meet edge to edge.
    auto *mitte = new QWidget(this);
    setCentralWidget(mitte);
    auto *spalten = new QVBoxLayout(mitte);
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(0);

    // Maps names to containers, filled as containers are created. The table's eltern names are
    // resolved here, so only what is remembered can be a parent. merken returns its argument, so a
    // creation can be wrapped in it.
    QHash<QString, QWidget *> behaelter;
    const auto merken = [&behaelter](QWidget *w) { behaelter.insert(w->objectName(), w); return w; };

    // The strip above everything: file and edit tool bar, undo memory, layer boxes.
    QWidget *panel3 = merken(rahmen(mitte, QStringLiteral("Panel3"), false));
    spalten->addWidget(panel3);
    // The first argument is only the tool bar's window title; rows of the table refer to it by its
    // object name "ToolBar1".
    auto *toolbar1 = new QToolBar(QStringLiteral("ToolBar1_dateifunktionen"), panel3);
    toolbar1->setObjectName(QStringLiteral("ToolBar1"));
    panel3->layout()->addWidget(merken(toolbar1));

    // The main row: the left column, the middle column with stretch 1, and Fangenpanel added last
    // at the right edge.
    auto *zeile = new QHBoxLayout;
    zeile->setSpacing(0);
    spalten->addLayout(zeile, 1);

    // Hauptmenue lands here as the only left-area panel; a stretch added at the end keeps it at
    // the top.
    auto *links = new QVBoxLayout;
    zeile->addLayout(links);
    // Below the tool row: Makro1panel, and any top-level row that is not a panel.
    auto *werkzeuge = new QVBoxLayout;
    auto *mittelspalte = new QVBoxLayout;
    mittelspalte->setSpacing(0);
    // All top-level option panels of the tool area are stacked in this one widget, which is why
    // its height covers the tallest of them.
    auto *werkzeugzeile = new TWerkzeugzeile(mitte);
    werkzeugzeile->setObjectName(QStringLiteral("Werkzeugzeile"));
    mittelspalte->addWidget(werkzeugzeile);
    mittelspalte->addLayout(werkzeuge);
    zeile->addLayout(mittelspalte, 1);
    // The side panels (textures, symbol catalogue, hatches) open beside the drawing area,
    // below the tool row: the row keeps its width and height, and neither its controls nor
    // the drawing move when one opens or closes.
    auto *unterteil = new QHBoxLayout;
    unterteil->setSpacing(0);
    mittelspalte->addLayout(unterteil, 1);
    // The views panel sits above the grid of rulers and surface, and the grid takes all the
    // remaining height.
    auto *flaechenspalte = new QVBoxLayout;
    flaechenspalte->setSpacing(0);
    unterteil->addLayout(flaechenspalte, 1);
    auto *seite = new QHBoxLayout;
    unterteil->addLayout(seite);

    // The drawing area: rulers, surface, scroll bars and the corner panel.
    auto *raster = new QGridLayout;
    raster->setSpacing(0);
    auto *ansichtenplatz = new QVBoxLayout;
    flaechenspalte->addLayout(ansichtenplatz);
    flaechenspalte->addLayout(raster, 1);

    QWidget *eckpanel = merken(rahmen(mitte, QStringLiteral("Eckpanel"), false));
    // 24 pixels matches the top strip's fixed height and the left strip's fixed width, so the
    // corner fills the square between them.
    eckpanel->setFixedSize(24, 24);
    raster->addWidget(eckpanel, 0, 0);
    QWidget *linealobenpanel = merken(rahmen(mitte, QStringLiteral("linealobenpanel"), false));
    linealobenpanel->setFixedHeight(24);
    // The rulers keep their pictures: a paint while the rulers may not be drawn (beschaeftigt)
    // shows the last one instead of a blank strip.
    Linealoben = new TZeichenflaeche(linealobenpanel);
    Linealoben->setObjectName(QStringLiteral("Linealoben"));
    // Zero margins let the ruler fill its frame.
    linealobenpanel->layout()->setContentsMargins(0, 0, 0, 0);
    linealobenpanel->layout()->addWidget(Linealoben);
    raster->addWidget(linealobenpanel, 0, 1);
    QWidget *lineallinkspanel = merken(rahmen(mitte, QStringLiteral("lineallinkspanel"), true));
    lineallinkspanel->setFixedWidth(24);
    Lineallinks = new TZeichenflaeche(lineallinkspanel);
    Lineallinks->setObjectName(QStringLiteral("Lineallinks"));
    lineallinkspanel->layout()->setContentsMargins(0, 0, 0, 0);
    lineallinkspanel->layout()->addWidget(Lineallinks);
    raster->addWidget(lineallinkspanel, 1, 0);

    Zeichenflaeche = new TZeichenflaeche(mitte);
    Zeichenflaeche->setObjectName(QStringLiteral("Zeichenflaeche"));
    // The surface keeps at least 100×100 even when the window shrinks.
    Zeichenflaeche->setMinimumSize(100, 100);
    raster->addWidget(Zeichenflaeche, 1, 1);

    vscrollpanel = merken(rahmen(mitte, QStringLiteral("vscrollpanel"), true));
    vscrollpanel->layout()->setContentsMargins(0, 0, 0, 0);
    vscrollbar = new QScrollBar(Qt::Vertical, vscrollpanel);
    vscrollbar->setObjectName(QStringLiteral("vscrollbar"));
    vscrollpanel->layout()->addWidget(vscrollbar);
    raster->addWidget(vscrollpanel, 1, 2);
    hscrollpanel = merken(rahmen(mitte, QStringLiteral("hscrollpanel"), false));
    hscrollpanel->layout()->setContentsMargins(0, 0, 0, 0);
    hscrollbar = new QScrollBar(Qt::Horizontal, hscrollpanel);
    hscrollbar->setObjectName(QStringLiteral("hscrollbar"));
    hscrollpanel->layout()->addWidget(hscrollbar);
    raster->addWidget(hscrollpanel, 2, 1);
    raster->setRowStretch(1, 1);
    raster->setColumnStretch(1, 1);
    // Both bars get the same range of 0 to 10000, single step 1 and page step 0, so a value read
    // from either lies in that range.
    for (QScrollBar *b : {hscrollbar, vscrollbar}) {
        b->setRange(0, 10000);
        b->setPageStep(0);
        b->setSingleStep(1);
    }

    // The keyboard coordinate entry below the drawing area (hidden at start).
    QWidget *koordinaten = merken(rahmen(mitte, QStringLiteral("Koordinateneingabe"), false, true));
    koordinaten->hide();
    mittelspalte->addWidget(koordinaten);

    // The snap, grid and visibility bars at the right edge.
    QWidget *fangen = merken(rahmen(mitte, QStringLiteral("Fangenpanel"), true));
    zeile->addWidget(fangen);

    // The status line.
    QWidget *status = merken(rahmen(mitte, QStringLiteral("statusanzeige"), false));
    status->setFixedHeight(26);
    spalten->addWidget(status);
    // The layout is a QHBoxLayout here, because the panel was made neither hochkant nor as a tool
    // row.
    static_cast<QBoxLayout *>(status->layout())->addStretch(1);
    // The keyboard focus rests here while the drawing surface is in use.
    auto *dummy = new QLineEdit(QStringLiteral("dummy"), status);
    dummy->setObjectName(QStringLiteral("dummy"));
    dummy->setFixedSize(1, 1);
    // One pixel shows nothing: its blinking caret would repaint it and the status line twice
    // a second for nothing.
    dummy->setUpdatesEnabled(false);
    status->layout()->addWidget(dummy);

    // Table order matters: a container must be made and remembered before any row that names it as
    // eltern. Otherwise that row falls back to the central widget.
    for (const TElement &e : elemente) {
        const QString name = u8(e.name);
        const QString eltern_name = u8(e.eltern);
        // Both an empty and an unknown parent name resolve to the central widget. Only the empty
        // one goes through the area placement below; an unknown one is appended to the outer
        // column.
        QWidget *eltern = eltern_name.isEmpty() ? mitte : behaelter.value(eltern_name, mitte);
        QWidget *w = nullptr;
        switch (e.art) {
        case panel:
            // Only top-level panels of the tool area wrap as tool rows, and Ansichtenpanel and
            // Hintpanel are excepted. Linienpanel gets a TWerkzeugreihe, Abrundenpanel (inside
            // werkzeug1panel) a plain row, and Texturpanel, a listed side panel, a column.
            w = rahmen(eltern, name, senkrecht(name), false,
                       eltern_name.isEmpty() && bereich_von(name) == werkzeugbereich &&
                           name != QLatin1String("Ansichtenpanel") && name != QLatin1String("Hintpanel"));
            break;
        case leiste: {
            auto *l = new QToolBar(eltern);
            // Vertical for ToolBar2, ToolBar2_raster, ToolBar5_fangen and ToolBar15_tastatur,
            // which all sit in the Fangenpanel column; every other bar is horizontal.
            l->setOrientation(senkrecht(name) ? Qt::Vertical : Qt::Horizontal);
            l->setIconSize(QSize(16, 16));
            w = l;
            break;
        }
        case werkzeugknopf:
        case schaltknopf:
            w = knopf(eltern, true);
            break;
        case befehlsknopf:
        case schnellknopf:
            w = knopf(eltern, false);
            break;
        case kombi: {
            auto *k = new QComboBox(eltern);
            // An empty combo box has no items to size itself by; 60 pixels keeps it visible.
            k->setMinimumWidth(60);
            w = k;
            break;
        }
        case liste:
            w = new QListWidget(eltern);
            break;
        case pruef:
            // The six point check boxes put & before different letters (r, p, e, o, l, a), so each
            // has its own Alt key.
            w = new QCheckBox(u8(e.text), eltern);
            break;
        case radio:
            w = new QRadioButton(u8(e.text), eltern);
            break;
        case radiogruppe:
        // Group boxes get a layout so that einfuegen can add their content. GroupBox1 to GroupBox3
        // are in senkrecht's list and stack vertically.
        case gruppe: {
            auto *g = new QGroupBox(u8(e.text), eltern);
            // Radio groups of the option panels lie in one row, as the panels do.
            auto *l = senkrecht(name) ? static_cast<QBoxLayout *>(new QVBoxLayout(g))
                                      : static_cast<QBoxLayout *>(new QHBoxLayout(g));
            l->setContentsMargins(2, 2, 2, 2);
            w = g;
            break;
        }
        case zahlfeld:
            // TFSpinEdit is the platform's own number field; the table gives it neither caption
            // nor range.
            w = new TFSpinEdit(eltern);
            break;
        case drehfeld:
            w = new QSpinBox(eltern);
            break;
        case regler:
            w = new QSlider(Qt::Horizontal, eltern);
            break;
        case beschriftung:
            w = new QLabel(u8(e.text), eltern);
            break;
        case eingabe: {
            auto *t = new QLineEdit(eltern);
            // Only the x and y coordinate fields start at "0"; Edit1 and Masanzeige start empty.
            if (name.contains(QLatin1String("eingabe")))
                t->setText(QStringLiteral("0"));
            w = t;
            break;
        }
        case taste:
            w = new QPushButton(u8(e.text), eltern);
            break;
        case bild:
        case form:
        case malflaeche:
            // Pictures, shapes and paint areas are bare frames here; only their names, hints and
            // visibility are set.
            w = new QFrame(eltern);
            break;
        case memo:
            w = new QPlainTextEdit(eltern);
            break;
        case fortschritt: {
            auto *p = new QProgressBar(eltern);
            // Values for the progress bars lie between 0 and 100.
            p->setRange(0, 100);
            w = p;
            break;
        }
        case reiter:
            w = new QTabBar(eltern);
            break;
        }
        // Every widget carries its table name, so findChild can reach it from anywhere in the
        // window.
        w->setObjectName(name);
        // Of the panel rows, only Makropanel has a caption ("Makro läuft..."). The cast holds
        // because every panel comes from rahmen and so is a QLabel.
        if (e.art == panel && *e.text)
            static_cast<QLabel *>(w)->setText(u8(e.text));
        if (*e.hinweis)
            w->setToolTip(u8(e.hinweis));
        // Set on every control, 0 when the row has none.
        w->setProperty("Tag", e.tag);
        // "Blatt nicht verschieben" stands in the row as a check box of its own, without a
        // frame around it.
        if (name == QLatin1String("Panel22"))
            static_cast<QFrame *>(w)->setFrameShape(QFrame::NoFrame);
        // Only containers are remembered, so a row cannot name a button, box or field as its
        // parent.
        if (e.art == panel || e.art == leiste || e.art == gruppe || e.art == radiogruppe)
            merken(w);
        // A row with a parent goes into that parent; a top-level row is placed by its area.
        if (!eltern_name.isEmpty()) {
            einfuegen(eltern, w);
        } else {
            switch (bereich_von(name)) {
            case linkerbereich: links->addWidget(w); break;
            case seitenbereich: seite->addWidget(w); break;
            case statusbereich: status->layout()->addWidget(w); break;
            // Updatepanel joins no layout. It stays a hidden child of the central widget, and its
            // children Edit1 and Memo1 stay hidden with it.
            case unsichtbar: w->hide(); break;
            case werkzeugbereich:
                // Ansichtenpanel sits above the drawing grid, and Hintpanel is pinned to the right
                // of the tool row. Every other top-level panel except Makro1panel is stacked in
                // the tool row, and the rest goes below it.
                if (name == QLatin1String("Ansichtenpanel"))
                    ansichtenplatz->addWidget(w);
                else if (name == QLatin1String("Hintpanel"))
                    werkzeugzeile->aufnehmen(w, Qt::AlignRight); // beside "Makro läuft..."
                else if (e.art == panel && name != QLatin1String("Makro1panel"))
                    werkzeugzeile->aufnehmen(w);
                else
                    werkzeuge->addWidget(w);
                break;
            }
        }
        // Hiding after placement keeps the control's slot in its layout, so showing it later puts
        // it back where the table says.
        if (e.verborgen)
            w->hide();
    }

    // The colour palette: 45 entries of an upper (line colour) and a lower (fill colour) half.
    if (QWidget *palette = behaelter.value(QStringLiteral("farbPanel"))) {
        auto *gitter = new QGridLayout;
        gitter->setSpacing(1);
        for (int n = 1; n <= 45; ++n) {
            for (const char *haelfte : {"a", "b"}) {
                auto *feld = new QFrame(palette);
                feld->setObjectName(QStringLiteral("color") + QString::number(n) + QLatin1String(haelfte));
                feld->setFixedSize(12, 7);
                feld->setAutoFillBackground(true);
                // Each block of five numbers takes two rows, upper halves above lower: row ((n -
                // 1) / 5) * 2, plus 1 for the lower half, and column (n - 1) % 5. For n = 7 the
                // "b" half goes to row 3, column 1, and is named "color7b". The 45 entries fill 18
                // rows of 5.
                gitter->addWidget(feld, ((n - 1) / 5) * 2 + (*haelfte == 'b' ? 1 : 0), (n - 1) % 5);
            }
        }
        // farbPanel sits inside Hauptmenue, so rahmen gave it a plain QHBoxLayout. The grid goes
        // first in that row, and the two colour frames follow it.
        static_cast<QBoxLayout *>(palette->layout())->addLayout(gitter);
        // Two framed swatches, Primaerfarbe and Sekundaerfarbe, each 28×14, placed after the grid.
        for (const char *name : {"Primaerfarbe", "Sekundaerfarbe"}) {
            auto *feld = new QFrame(palette);
            feld->setObjectName(QString::fromLatin1(name));
            feld->setFixedSize(28, 14);
            feld->setFrameShape(QFrame::Box);
            palette->layout()->addWidget(feld);
        }
    }
    // The fourteen group buttons as a block of two rows, so that the left column fits the
    // window at its smallest.
    if (QWidget *gruppen = behaelter.value(QStringLiteral("Panel21"))) {
        // The direct children come in creation order, which is table order: SpeedButton59 and then
        // the thirteen group buttons. The old row layout is deleted first because a widget holds
        // only one layout; deleting it leaves the buttons themselves in place as children.
        const QList<QWidget *> knoepfe = gruppen->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        delete gruppen->layout();
        auto *block = new QGridLayout(gruppen);
        block->setContentsMargins(2, 2, 2, 2);
        block->setSpacing(2);
        // Seven per row: index k goes to row k / 7, column k % 7, so the tenth button (k = 9)
        // lands in row 1, column 2.
        for (qsizetype k = 0; k < knoepfe.size(); ++k)
            block->addWidget(knoepfe[k], int(k / 7), int(k % 7));
    }
    // Walls are filled until the settings say they are hatched.
    if (auto *gefuellt = findChild<QRadioButton *>(QStringLiteral("RadioButton5")))
        gefuellt->setChecked(true);
    // Pushes Hauptmenue to the top of the left column.
    links->addStretch(1);
    // Makro1panel and whatever else is stacked below the tool row meet without gaps.
    werkzeuge->setSpacing(0);
    if (auto *abbruch = findChild<QPushButton *>(QStringLiteral("MakroAbbruchbutton"))) {
        abbruch->setIcon(makrosymbol(QStringLiteral("makro_abbrechen")));
        abbruch->setFixedSize(32, 24);
    }
    kombiboxen_einrichten(this);
    ansichtenreiter_einrichten();
    // Called last, after the table has put every status control into the line, so the progress bar
    // can be moved to the very end.
    statusanzeigeResize();
}

namespace {

// The controls right of a tool bar, left to right; those of one slot take turns.
struct TLeistenreihe {
    // The name of a tool row panel, compared with strcmp against the entries of werkzeugreihen.
    const char *panel;
    // The panel's tool bar, which versionslayout fixes at 31 pixels high.
    const char *leiste;
    // The controls placed right after the tools, in this order. Names that are not found, or are
    // not direct items of the panel's row, are passed over.
    std::initializer_list<const char *> rechts;
};

// Only these three panels get an explicit order for their option controls. In the other tool rows,
// controls that are not tools stay in table order behind the tools.
const TLeistenreihe leistenreihen[] = {
    {"Hilfslinienpanel", "ToolBar6_Hilfslinien",
     {"RadioButton1", "RadioButton2", "ComboBox2", "hlfarbenpanel", "Hilfsliniencheckbox", "CheckBox10",
      "winkelpanel", "Anzahlpanel", "Abstandpanel", "Teilerpanel"}},
    {"Konstruieren1panel", "ToolBar8_konstruieren",
     {"ComboBox4", "ComboBox7", "Abstandpanel2", "Winkelpanel2", "Anzahlpanel2", "Teilerpanel2"}},
    {"werkzeug1panel", "ToolBar9_werkzeug",
     {"teilerpanel3", "ComboBox10", "ComboBox11", "fasenpanel", "Abrundenpanel", "CheckBox15"}},
};

// The panels whose tool buttons lead their row.
const char *const werkzeugreihen[] = {
    "Freihandpanel", "Linienpanel", "Hilfslinienpanel", "Flaechen1panel", "Konstruieren1panel",
    "werkzeug1panel", "Messen1panel", "Nullpunktpanel", "Verlaufpanel", "Bitmappanel", "Lupenpanel",
    "Architekturpanel", "pfeilpanel", "Textpanel"};

// A tool bar, or a button that chooses a tool or runs a command of its own (option buttons
// carry no help topic and do not stay down).
bool ist_werkzeug(const QWidget *w)
{
    // Any tool bar counts. A tool button counts when it is checkable or has a non-zero Tag:
    // ToolButton75, a command button with Tag 10705, counts; SpeedButton33, not checkable and with
    // Tag 0, does not. Push buttons and every other class never count.
    if (qobject_cast<const QToolBar *>(w))
        return true;
    const auto *b = qobject_cast<const QToolButton *>(w);
    return b && (b->isCheckable() || b->property("Tag").toInt() != 0);
}

// These panels get a minimum height of 32 in versionslayout, and TWerkzeugzeile takes that as the
// least height of the row.
const char *const optionspanels[] = {
    "Freihandpanel", "Linienpanel", "Hilfslinienpanel", "Flaechen1panel", "Konstruieren1panel",
    "werkzeug1panel", "Messen1panel", "Nullpunktpanel", "Verlaufpanel", "Bitmappanel", "Lupenpanel",
    "Makro1panel", "Architekturpanel", "pfeilpanel"};

// The panels a tool shows when it starts; hidden until then.
const char *const anfangs_verborgen[] = {
    "Freihandpanel", "Linienpanel", "Hilfslinienpanel", "Flaechen1panel", "Konstruieren1panel",
    "werkzeug1panel", "Messen1panel", "Nullpunktpanel", "Verlaufpanel", "Bitmappanel", "Makro1panel",
    "Architekturpanel"};

} // namespace

void TFenster::versionslayout()
{
    // Searches the whole window recursively by object name. The names are plain ASCII, so Latin-1
    // reads them unchanged. With several matches, findChild returns just one, so names used here
    // must be unique.
    const auto holen = [this](const char *name) { return findChild<QWidget *>(QString::fromLatin1(name)); };
    for (const char *name : optionspanels)
        if (QWidget *p = holen(name))
            p->setMinimumHeight(32);
    if (QWidget *p = holen("Verlaufpanel"))
        p->setMinimumWidth(219);
    if (QWidget *p = holen("Nullpunktpanel"))
        p->setMinimumWidth(188);
    // Reorders each tool row so it opens with its tool bars and tool buttons, followed by its
    // neighbour list from leistenreihen if the panel has one.
    for (const char *name : werkzeugreihen) {
        QWidget *panel = holen(name);
        auto *reihe = panel ? qobject_cast<QBoxLayout *>(panel->layout()) : nullptr;
        // A panel that is missing or has no box layout is left alone. TWerkzeugreihe is a
        // QHBoxLayout, so the tool rows pass.
        if (!reihe)
            continue;
        // Matched by string content. If no entry matches, only the tools are moved.
        const TLeistenreihe *nachbarn = nullptr;
        for (const TLeistenreihe &r : leistenreihen)
            if (std::strcmp(r.panel, name) == 0)
                nachbarn = &r;
        // The tool bars and tool buttons first, then the named neighbours in their order;
        // anything else keeps its place behind them.
        QList<QWidget *> vorn;
        // Tools are collected in their current order, and only those not hidden; a hidden tool
        // keeps its place among the rest.
        for (int k = 0; k < reihe->count(); ++k)
            if (QWidget *w = reihe->itemAt(k)->widget(); w && !w->isHidden() && ist_werkzeug(w))
                vorn << w;
        if (nachbarn)
            for (const char *n : nachbarn->rechts)
                if (QWidget *w = holen(n))
                    vorn << w;
        int stelle = 0;
        for (QWidget *w : vorn) {
            // Only direct items of this row can be moved; a widget found elsewhere under the same
            // name is passed over.
            if (w->parentWidget() != panel || reihe->indexOf(w) < 0)
                continue;
            // Removing each widget and inserting it at the next index builds the new order front
            // to back. For Hilfslinienpanel, when its tool bar is not hidden, the row becomes
            // ToolBar6_Hilfslinien, RadioButton1, RadioButton2, ComboBox2, hlfarbenpanel,
            // Hilfsliniencheckbox, CheckBox10, winkelpanel, Anzahlpanel, Abstandpanel and
            // Teilerpanel.
            reihe->removeWidget(w);
            reihe->insertWidget(stelle++, w);
        }
        if (nachbarn)
            if (QWidget *leiste = holen(nachbarn->leiste))
                leiste->setFixedHeight(31);
    }
    // Of the option panels, only Lupenpanel and pfeilpanel are missing from this list. They keep
    // the visibility their table rows gave them: hidden and shown respectively.
    for (const char *name : anfangs_verborgen)
        if (QWidget *p = holen(name))
            p->hide();
}

void TFenster::statusanzeigeResize()
{
    // Looked up by name, so the function can run again later; each run moves the bar to the end
    // once more.
    QWidget *status = findChild<QWidget *>(QStringLiteral("statusanzeige"));
    QWidget *balken = findChild<QWidget *>(QStringLiteral("Fortschrittsanzeige"));
    auto *reihe = status ? qobject_cast<QBoxLayout *>(status->layout()) : nullptr;
    // Nothing to do without the status line's box layout, or without a progress bar that is one of
    // its items.
    if (!reihe || !balken || reihe->indexOf(balken) < 0)
        return;
    // Last in the row with the row's right margin: its left edge is width - 110 however the
    // line is resized.
    const auto *rahmen = qobject_cast<QFrame *>(status);
    // rand is the layout's right margin plus the frame width, and subtracting it from 110 makes
    // margin, frame and bar 110 pixels wide together. With a margin of 2 and a frame of 1, the bar
    // is 107 wide.
    const int rand = reihe->contentsMargins().right() + (rahmen ? rahmen->frameWidth() : 0);
    balken->setFixedWidth(110 - rand);
    // Removing the bar and adding it again moves it behind everything the table appended to the
    // row; Fortschrittsanzeige2 and the labels stay where they were.
    reihe->removeWidget(balken);
    reihe->addWidget(balken);
}
