// The menus of the main form: every item the program names, found by its path of captions,
// with its object name and its shortcut; the shortcuts of hidden items still work.
#include "fenstertest.h"

#include "mainwindow/startwerte.h"
#include "platform/dienste.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <map>

namespace {

// One expected item. pfad is split on " > " and matched caption by caption, ampersands and
// trailing blanks included. name is compared with objectName only when it is non-empty. kurz is
// parsed as QKeySequence::PortableText; an empty kurz gives an empty sequence, so the item must
// then carry no shortcut at all.
struct Menuepunkt {
    const char *pfad; // captions from the menu bar (or the context menu's name), " > " apart
    const char *name; // "" where the item has none
    const char *kurz; // shortcut in portable text
};

// Expected items in menu order. Submenu parents such as "&Datei > &Importieren" have rows of their
// own, so the action that opens a submenu is checked too. A "&&" is compared as written. "&Datei >
// &Neue Zeichnung " ends in a blank. "Fadenkreuz                 F6" carries the key inside its
// caption and has an empty kurz, while "Fangen > Fadenkreuz" holds the F6 shortcut. Kontextmenu,
// bereichpopup and TextPopUp name context menus. Fangen, Test and M1 to M5 are menus that the
// menu-bar test expects to be hidden.
const Menuepunkt menuepunkte[] = {
        {"&Datei > &Neue Zeichnung ", "Neu1", "Ctrl+N"},
        {"&Datei > Zeichnung &öffnen...", "ffnen1", "Ctrl+O"},
        {"&Datei > &Zuladen...", "Zuladen1", ""},
        {"&Datei > Zeichnung &speichern", "Sichern1", "Ctrl+S"},
        {"&Datei > Zeichnung speichern &unter...", "Sichernunter1", ""},
        {"&Datei > Zeichnung sch&ließen", "PlanSchlieen1", ""},
        {"&Datei > &Importieren", "", ""},
        {"&Datei > &Importieren > &Grafiken...", "", ""},
        {"&Datei > &Importieren > &TWAIN...", "Scannen1", ""},
        {"&Datei > &Importieren > TWAIN &Quelle auswählen...", "Scannerauswhlen1", ""},
        {"&Datei > &Importieren > &DXF...", "", ""},
        {"&Datei > &Importieren > DXF/DWG...", "DXFDWG1", ""},
        {"&Datei > &Importieren > DXF importieren...", "DXF3", ""},
        {"&Datei > &Importieren > HPGL-Plotdateien...", "HPGLPlotdatei1", ""},
        {"&Datei > &Importieren > SVG...", "SVG1", ""},
        {"&Datei > &Importieren > DXF/DWG als Bild...", "DXFDWGalsBild1", ""},
        {"&Datei > &Importieren > Import alt", "Importalt1", ""},
        {"&Datei > &Importieren > &Dorix (RWA-Format)...", "", ""},
        {"&Datei > &Importieren > Dorix Schriftfeld...", "", ""},
        {"&Datei > E&xportieren als", "", ""},
        {"&Datei > E&xportieren als > &DXF...", "DXF2", ""},
        {"&Datei > E&xportieren als > &Windows Metafile...", "WMF3", ""},
        {"&Datei > E&xportieren als > RWA...", "", ""},
        {"&Datei > E&xportieren als > Plan...", "Pla1", ""},
        {"&Datei > &Als Bild oder für's Web speichern...", "AlsBildSpeichern1", ""},
        {"&Datei > &Zeichnungsoptionen...", "Projektoptionen1", ""},
        {"&Datei > Zeichnungsin&formationen...", "Projektdatenbearbeiten1", "Ctrl+I"},
        {"&Datei > Zeichnungsstatistik...", "Zeichnungsstatistik1", ""},
        {"&Datei > &Drucken...", "Drucken1", "Ctrl+P"},
        {"&Datei > An&gepasst drucken...", "", ""},
        {"&Datei > Ansichten dru&cken...", "Ansichtendrucken1", ""},
        {"&Datei > Drucker &einrichten...", "DruckerInstallation1", ""},
        {"&Datei > Datei1", "Datei11", ""},
        {"&Datei > Datei2", "Datei21", ""},
        {"&Datei > Datei3", "Datei31", ""},
        {"&Datei > Datei4", "Datei41", ""},
        {"&Datei > Datei5", "Datei51", ""},
        {"&Datei > Datei6", "Datei61", ""},
        {"&Datei > &Beenden", "Beenden1", "Alt+F4"},
        {"&Bearbeiten > &Undo", "Undo1", "Ctrl+Z"},
        {"&Bearbeiten > &Redo", "Redo1", "Ctrl+Y"},
        {"&Bearbeiten > &Ausschneiden", "Ausschneiden1", "Ctrl+X"},
        {"&Bearbeiten > &Kopieren", "Kopieren1", "Ctrl+C"},
        {"&Bearbeiten > &Einfügen", "Einfgen1", "Ctrl+V"},
        {"&Bearbeiten > &Löschen", "MarkiertenBereich1", "Del"},
        {"&Bearbeiten > D&uplizieren....", "Duplizieren1", "Ctrl+D"},
        {"&Bearbeiten > &Drehen", "Drehen1", ""},
        {"&Bearbeiten > S&piegeln", "Spiegeln1", ""},
        {"&Bearbeiten > S&piegeln > &Mit Kopie", "MitKopie1", ""},
        {"&Bearbeiten > S&piegeln > &Ohne Kopie", "OhneKopie1", ""},
        {"&Bearbeiten > &Mehrfachkopie", "", ""},
        {"&Bearbeiten > &Mehrfachkopie > &Linear...", "Linear1", ""},
        {"&Bearbeiten > &Mehrfachkopie > &Matrix...", "Matrix1", ""},
        {"&Bearbeiten > &Mehrfachkopie > &Radial...", "Radial1", ""},
        {"&Bearbeiten > &Mehrfachkopie > R&otation...", "Rotieren2", ""},
        {"&Bearbeiten > Au&srichten", "Ausrichten1", ""},
        {"&Bearbeiten > Au&srichten > &Links", "Links1", ""},
        {"&Bearbeiten > Au&srichten > &Rechts", "Rechts1", ""},
        {"&Bearbeiten > Au&srichten > &Oben", "Oben1", ""},
        {"&Bearbeiten > Au&srichten > &Unten", "Unten1", ""},
        {"&Bearbeiten > Au&srichten > &Horizontal zentriert", "Horizontalzentriert1", ""},
        {"&Bearbeiten > Au&srichten > &Vertikal zentriert", "Vertikalzentriert1", ""},
        {"&Bearbeiten > Au&srichten > Um den &Mittelpunkt zentriert", "UmMittelpunktzentriert1", ""},
        {"&Bearbeiten > &Ordnen", "Ordnen1", ""},
        {"&Bearbeiten > &Ordnen > Nach &vorne bringen", "Nachvornebringen1", ""},
        {"&Bearbeiten > &Ordnen > Nach &hinten bringen", "Nachhintenbringen1", ""},
        {"&Bearbeiten > Gruppieren", "Gruppieren2", "Ctrl+G"},
        {"&Bearbeiten > Gruppe auflösen", "Gruppeauflsen2", ""},
        {"&Bearbeiten > Gruppe auflösen inkl. Untergruppen", "GruppeauflseninklUntergruppen2", ""},
        {"&Bearbeiten > &Fixieren", "Fixieren1", ""},
        {"&Bearbeiten > Fixierung auf&heben", "Fixierunglsen1", ""},
        {"&Bearbeiten > &Rahmen heraustrennen", "Rahmenheraustrennen1", ""},
        {"&Bearbeiten > &Rahmen heraustrennen > &Ausschneiden", "Ausschneiden2", ""},
        {"&Bearbeiten > &Rahmen heraustrennen > &Kopieren", "Kopieren2", ""},
        {"&Bearbeiten > Farbe aus&wählen", "Farbesuchen1", ""},
        {"&Bearbeiten > &Eigenschaften auswählen ", "Eigenschaftsuchen1", ""},
        {"&Bearbeiten > Eigenschaften ersetzen...", "Eigenschaftenersetzen1", ""},
        {"&Bearbeiten > Farben bearbeiten", "Farben1", ""},
        {"&Bearbeiten > Farben bearbeiten > Farbton", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Farbton > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Farbton > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Farbton > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Farbton > +10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Helligkeit", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Helligkeit > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Helligkeit > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Helligkeit > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Helligkeit > +10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Reinheit", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Reinheit > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Reinheit > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Reinheit > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Reinheit > +10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Rotanteil", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Rotanteil > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Rotanteil > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Rotanteil > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Rotanteil > +10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Grünanteil", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Grünanteil > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Grünanteil > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Grünanteil > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Grünanteil > +10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Blauanteil", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Blauanteil > -10%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Blauanteil > -1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Blauanteil > +1%", "", ""},
        {"&Bearbeiten > Farben bearbeiten > Blauanteil > +10%", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren", "Lschenaller1", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Bemaßungen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > B&itmaps", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Flächen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > F&üllungen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Hilfslinien", "Hilfslinien3", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Kreise && Ellipsen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Linien", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Metafiles", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Schraffuren", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > S&plines && Bezíerkurven", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Texte", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > Te&xturen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > T&ransparenzen", "", ""},
        {"&Bearbeiten > Löschen aller sichtbaren > &Verläufe", "", ""},
        {"&Bearbeiten > Löschen aller doppelten", "", ""},
        {"&Bearbeiten > Löschen aller doppelten > &Linien...", "DoppeltenLinien1", ""},
        {"&Bearbeiten > Löschen aller doppelten > &Kreise && Ellipsen...", "", ""},
        {"&Bearbeiten > Löschen aller doppelten > &Polygone...", "DoppeltenPolygone1", ""},
        {"&Bearbeiten > Löschen aller doppelten > &Identischen Objekte", "IdentischenObjekte1", ""},
        {"&Ebenen > &Neue Ebene...", "NeuerPlanteil1", ""},
        {"&Ebenen > &Aktuelle Ebene", "AktuellerPlanteil1", ""},
        {"&Ebenen > &Sichtbare Ebenen...", "SichtbarePlanteile1", "Ctrl+B"},
        {"&Ebenen > Aktuelle Ebene &löschen", "AktuellenPlanteillschen1", ""},
        {"&Ebenen > Aktuelle Ebene &verschieben", "AktuellenPlanteilverschieben1", "Ctrl+T"},
        {"&Ebenen > Aktuelle Ebene &bearbeiten...", "AktuellenPlanteilbearbeiten1", ""},
        {"&Ebenen > Aktuelle Ebene e&xportieren...", "", ""},
        {"&Ebenen > Aktuelle Ebene schützen", "AktuelleEbeneschtzen1", "Ctrl+Alt+E"},
        {"&Ebenen > Nächster Ebene", "NchsterPlanteil1", ""},
        {"&Ebenen > Vorherige Ebene", "VorherigerPlanteil1", ""},
        {"&Ebenen > Sichtbarkeit wechseln", "Sichtbarkeitwechseln2", "Ctrl+H"},
        {"&Ebenen > Ebenen s&ortieren...", "Ebenensortieren1", ""},
        {"&Ebenen > &Ebenenmanager...", "menPlanteilverwaltung", ""},
        {"&Unterebenen > &Neue Unterebene...", "NeueFolie1", ""},
        {"&Unterebenen > &Aktuelle Unterebene", "Aktivieren1", ""},
        {"&Unterebenen > &Sichtbare Unterebenen...", "SichtbareFolien1", "Ctrl+F"},
        {"&Unterebenen > Aktuelle Unterebene &löschen", "AktuelleFolielschen1", ""},
        {"&Unterebenen > Aktuelle Unterebene &verschieben", "N52", "Ctrl+K"},
        {"&Unterebenen > Aktuelle Unterebene &bearbeiten...", "AktuelleFoliebearbeiten1", ""},
        {"&Unterebenen > Aktuelle Unterebene exportieren...", "", ""},
        {"&Unterebenen > Aktuelle Unterebene schützen", "AktuelleUnterebeneschtzen1", "Ctrl+Alt+U"},
        {"&Unterebenen > Sichtbarkeit wechseln ", "Sichtbarkeitwechseln1", "Ctrl+J"},
        {"&Unterebenen > Unterebenen sortieren...", "Unterebenensortieren1", ""},
        {"Blätter > &Neues Blatt...", "NeuesBlatt1", ""},
        {"Blätter > &Aktuelles Blatt", "AktuellesBlatt1", ""},
        {"Blätter > Aktuelles Blatt &bearbeiten", "AktuellesBlattbearbeiten1", ""},
        {"Blätter > Aktuelles Blatt &löschen", "AktuellesBlattlschen1", ""},
        {"&Symbole > &Katalog...", "Symbolmanager1", "F12"},
        {"&Symbole > &Laden...", "Laden1", ""},
        {"&Symbole > &Speichern...", "Definieren1", ""},
        {"&Symbole > Stückliste...", "", ""},
        {"&Symbole > Klemmbrett...", "", ""},
        {"&Symbole > Einschalten", "", ""},
        {"&Symbole > Konvertieren...", "", ""},
        {"Auswahl > &Alles", "Alles1", "Ctrl+A"},
        {"Auswahl > Auswahl auf&heben", "Auswahlaufheben1", "Ctrl+E"},
        {"Auswahl > Auswahl &umkehren", "Auswahlumkehren1", "Ctrl+U"},
        {"Auswahl > Aktive &Ebene", "AktiverPlanteil1", ""},
        {"Auswahl > A&ktive Unterebene", "AktiveEbene2", ""},
        {"Auswahl > &Gruppe...", "Gruppe1", ""},
        {"Auswahl > A&uswahl aller sichtbaren", "Auswahlaller1", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Bemaßungen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > B&itmaps", "Bitmaps3", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Flächen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > F&üllungen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Hilfslinien", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Kreise && Ellipsen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Linien", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Metafiles", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Schraffuren", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > S&plines && Bezíerkurven", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Texte", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > Te&xturen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > T&ransparenzen", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Verläufe", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > &Wände", "Wnde1", ""},
        {"Auswahl > A&uswahl aller sichtbaren > Türe&n", "", ""},
        {"Auswahl > A&uswahl aller sichtbaren > F&enster", "", ""},
        {"Auswahl > Auswahl nach Eigenschaft", "AuswahlnachEigenschaft1", ""},
        {"Auswahl > Auswahl nach Eigenschaft > Aktuelle Farbe", "", ""},
        {"Auswahl > Auswahl nach Eigenschaft > Aktueller Stift", "", ""},
        {"Auswahl > Auswahl nach Eigenschaft > Aktueller Linienstil", "", ""},
        {"Auswahl > Auswahl aufheben für alle", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Bemaßungen", "Bemaungen1", ""},
        {"Auswahl > Auswahl aufheben für alle > B&itmaps", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Flächen", "", ""},
        {"Auswahl > Auswahl aufheben für alle > F&üllungen", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Hilfslinien", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Kreise && Ellipsen", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Linien", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Metafiles", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Schraffuren", "", ""},
        {"Auswahl > Auswahl aufheben für alle > S&plines && Bezíerkurven", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Texte", "", ""},
        {"Auswahl > Auswahl aufheben für alle > Te&xturen", "", ""},
        {"Auswahl > Auswahl aufheben für alle > T&ransparenzen", "", ""},
        {"Auswahl > Auswahl aufheben für alle > &Verläufe", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle", "Auswahlaufhebenauerfralle1", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Bemaßungen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > B&itmaps", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Flächen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > F&üllungen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Hilfslinien", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Kreise && Ellipsen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Linien", "Linien5", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Metafiles", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Schaffuren", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > S&plines && Bézierkurven", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Texte", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > Te&xturen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > T&ransparenzen", "", ""},
        {"Auswahl > Auswahl aufheben außer für alle > &Verläufe", "", ""},
        {"Auswahl > Aufgezogenen Rahmen an&zeigen", "AufgezogenenRahmenanzeigen1", ""},
        {"Auswahl > &Verschieben teilmarkierter Objekte", "VerschiebenteilmarkierterObjekte1", ""},
        {"A&nsicht > Vergr&ößern", "Vergrern1", "Ctrl++"},
        {"A&nsicht > Ver&kleinern", "Verkleinern1", "Ctrl+-"},
        {"A&nsicht > &Gesamtes Blatt", "GesamtesBlatt1", "Home"},
        {"A&nsicht > &Alles zeigen", "Alleszeigen2", "Ctrl+Home"},
        {"A&nsicht > Aktuelle &Ebene zeigen", "AllesZeigen1", ""},
        {"A&nsicht > Gesamte Zeichnung", "GesamteZeichnung2", ""},
        {"A&nsicht > &Zeichnungsübersicht...", "GesamterPlan1", ""},
        {"A&nsicht > &Normalansicht", "Normalansicht1", ""},
        {"A&nsicht > &Blatt darstellen", "Layoutansicht1", ""},
        {"A&nsicht > Blatt&rand", "Blattrand1", ""},
        {"A&nsicht > Heftrand links", "Heftrand", ""},
        {"A&nsicht > Sichtbare &Elemente", "Elemente1", ""},
        {"A&nsicht > Sichtbare &Elemente > &Bemaßungen", "Vermaung1", ""},
        {"A&nsicht > Sichtbare &Elemente > B&itmaps", "Bitmaps1", ""},
        {"A&nsicht > Sichtbare &Elemente > &Flächen", "Flchen1", ""},
        {"A&nsicht > Sichtbare &Elemente > &Hilfslinien", "Hilfslinien2", ""},
        {"A&nsicht > Sichtbare &Elemente > &Linien", "Linien1", ""},
        {"A&nsicht > Sichtbare &Elemente > &Schraffuren", "Schraffuren1", ""},
        {"A&nsicht > Sichtbare &Elemente > &Texte", "Beschriftungen1", ""},
        {"A&nsicht > Sichtbare &Elemente > T&exturen", "Texturen5", ""},
        {"A&nsicht > Sichtbare &Elemente > &Verläufe", "Farbverlufe1", ""},
        {"A&nsicht > Sichtbare &Elemente > S&ymbole ", "Details1", ""},
        {"A&nsicht > Stiftbrei&ten && Farben", "StiftbreitenFarben1", ""},
        {"A&nsicht > &Editierte Bemaßung", "EditierteVermaung1", ""},
        {"A&nsicht > &Platzhalter", "Projektdaten1", ""},
        {"A&nsicht > Transparen&z", "Transparenz1", ""},
        {"A&nsicht > Alle Ebenen und Unterebenen sichtbar", "Allesichtbar", ""},
        {"A&nsicht > Zeichen&hilfen", "Zeichenhilfen1", ""},
        {"A&nsicht > Zeichen&hilfen > &Raster", "Raster3", "Ctrl+R"},
        {"A&nsicht > Zeichen&hilfen > &Koordinaten", "", ""},
        {"A&nsicht > Zeichen&hilfen > &Koordinaten > &Kartesisch", "kar1", ""},
        {"A&nsicht > Zeichen&hilfen > &Koordinaten > &Polar", "polar1", ""},
        {"A&nsicht > Zeichen&hilfen > &Koordinaten > K&eine", "Keine1", ""},
        {"A&nsicht > Zeichen&hilfen > &Größenangaben", "Grenangaben1", ""},
        {"A&nsicht > Zeichen&hilfen > &Fadenkreuz                 F6", "Fadenkreuz1", ""},
        {"A&nsicht > Zeichen&hilfen > &Lineal", "Lineal1", "Ctrl+L"},
        {"A&nsicht > Zeichen&hilfen > &Nullpunkt", "Nullpunkt1", ""},
        {"A&nsicht > Zeichen&hilfen > Referenzpunkt", "", ""},
        {"A&nsicht > Symbolleiste", "", ""},
        {"A&nsicht > Ansicht auf&rufen", "Ansichtaufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 1 aufrufen", "Ansicht1aufrufen1", "Shift+F1"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 2 aufrufen", "Ansicht2aufrufen1", "Shift+F2"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 3 aufrufen", "Ansicht3aufrufen1", "Shift+F3"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 4 aufrufen", "Ansicht4aufrufen1", "Shift+F4"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 5 aufrufen", "Ansicht5aufrufen1", "Shift+F5"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 6 aufrufen", "Ansicht6aufrufen1", "Shift+F6"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 7 aufrufen", "Ansicht7aufrufen1", "Shift+F7"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 8 aufrufen", "Ansicht8aufrufen1", "Shift+F8"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 9 aufrufen", "Ansicht9aufrufen1", "Shift+F9"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 10 aufrufen", "Ansicht10aufrufen1", "Shift+F10"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 11 aufrufen", "Ansicht11aufrufen1", "Shift+F11"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 12 aufrufen", "Ansicht12aufrufen1", "Shift+F12"},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 13 aufrufen", "Ansicht13aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 14 aufrufen", "Ansicht14aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 15 aufrufen", "Ansicht15aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 16 aufrufen", "Ansicht16aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 17 aufrufen", "Ansicht17aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 18 aufrufen", "Ansicht18aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 19 aufrufen", "Ansicht19aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 20 aufrufen", "Ansicht20aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 21 aufrufen", "Ansicht21aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 22 aufrufen", "Ansicht22aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 23 aufrufen", "Ansicht23aufrufen1", ""},
        {"A&nsicht > Ansicht auf&rufen > Ansicht 24 aufrufen", "Ansicht24aufrufen1", ""},
        {"A&nsicht > Ansicht &definieren...", "Ansichtmerken1", ""},
        {"A&nsicht > Ansichten sortieren...", "Ansichtensortieren1", ""},
        {"B&itmaps > &Importieren...", "", ""},
        {"B&itmaps > Umwandeln in &Graustufen", "UmwandelninGraustufen1", ""},
        {"B&itmaps > Farbanzahl &reduzieren", "Stufenreduzieren1", ""},
        {"B&itmaps > Farben &invertieren", "Invertieren1", ""},
        {"B&itmaps > &Flächen in Umrisse umwandeln", "Aushhlen1", ""},
        {"B&itmaps > Einzelpixel &entfernen", "Filtern1", ""},
        {"B&itmaps > In &Vektoren umwandeln", "Vektorisieren1", ""},
        {"B&itmaps > Auflösung reduzieren", "", ""},
        {"B&itmaps > Auflösung reduzieren > 80% (4/5)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 75% (3/4)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 67% (2/3)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 50% (1/2)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 33% (1/3)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 25% (1/4)", "", ""},
        {"B&itmaps > Auflösung reduzieren > 20% (1/5)", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten > -10%", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten > -1%", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten > +1%", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten > +10%", "", ""},
        {"B&itmaps > Alphatransparenz bearbeiten > Transparenzmaske löschen", "", ""},
        {"B&itmaps > Weicher Rand", "", ""},
        {"B&itmaps > Weicher Rand > Schmal", "", ""},
        {"B&itmaps > Weicher Rand > Mittel", "", ""},
        {"B&itmaps > Weicher Rand > Breit", "", ""},
        {"&Optionen > &Stifte...", "Zeichenstifte1", ""},
        {"&Optionen > Sch&raffuren...", "Schraffur1", ""},
        {"&Optionen > Te&xturen...", "Texturen1", ""},
        {"&Optionen > &Freihandlinien...", "Linienstilbearbeiten1", ""},
        {"&Optionen > &Eigene Linienstile...", "", ""},
        {"&Optionen > &Mehrfachlinien...", "", ""},
        {"&Optionen > &Texteigenschaften...", "Texteigenschaften1", ""},
        {"&Optionen > &Bemaßung...", "Vermaung2", ""},
        {"&Optionen > &Fangen...", "Fangen2", ""},
        {"&Optionen > &Raster...", "Raster2", ""},
        {"&Optionen > Aus&wahl...", "Auswahl2", ""},
        {"&Optionen > &Speichern...", "Speichern1", ""},
        {"&Optionen > &Drucken...", "Drucken2", ""},
        {"&Optionen > Zwischen&ablage...", "Zwischenablage1", ""},
        {"&Optionen > B&ildschirmdarstellung...", "Darstellung1", ""},
        {"&Makros > &Editor...", "Editor1", ""},
        {"&Makros > Makro ausführen...", "Makroausfhren1", ""},
        {"&Makros > Autostart Makro...", "AutostartMakros1", ""},
        {"&Makros > Autostart Makro entfernen", "Autostartmakroentfernen1", ""},
        {"&Makros > Neues Menü erstellen...", "NeuesMenerstellen1", ""},
        {"&Makros > Menüstruktur speichern", "Menspeichern1", ""},
        {"&Makros > Menüstruktur laden", "Menstrukturladen1", ""},
        {"M1 > Dieses Menü entfernen", "DiesesMenentfernen1", ""},
        {"M1 > Neues Untermenü erstellen...", "NeueGruppeerstellen1", ""},
        {"M2 > Dieses Menü entfernen", "DiesesMenentfernen2", ""},
        {"M2 > Neues Untermenü erstellen...", "", ""},
        {"M3 > Dieses Menü entfernen", "DiesesMenentfernen3", ""},
        {"M3 > Neues Untermenü erstellen...", "", ""},
        {"M4 > Dieses Menü entfernen", "DiesesMenentfernen4", ""},
        {"M4 > Neues Untermenü erstellen...", "", ""},
        {"M5 > Dieses Menü entfernen", "DiesesMenentfernen5", ""},
        {"M5 > Neues Untermenü erstellen...", "", ""},
        {"Fangen > Tastatur", "Tastatur1", "Return"},
        {"Fangen > Tastatureingabe an/aus", "Tastatureingabanaus1", "F2"},
        {"Fangen > Fangen ein/aus", "Fangeneinaus1", "F3"},
        {"Fangen > Fadenkreuz", "Fadenkreuz2", "F6"},
        {"Fangen > Hilfslinie", "Hilfslinie1", "F7"},
        {"Fangen > Winkelraster", "Winkelraster1", ""},
        {"Fangen > Nächstes Objekt suchen", "NchstesObjektsuchen1", ""},
        {"Test > Debugger", "", "Ctrl+Shift+F7"},
        {"Test > Testobjekte erzeugen", "Testobjekteerzeugen1", ""},
        {"Test > Alternative Druckroutine einschalten", "", ""},
        {"Test > Mauerseite wechseln", "Mauerseitewechsell1", ""},
        {"Test > Schneller Refresh", "SchnellerRefresh1", "Ctrl+Shift+F5"},
        {"Test > Langsamer Refresh", "LangsamerRefresh1", "Ctrl+Shift+F6"},
        {"Test > Bildschirmrefresh", "", "F5"},
        {"Test > Nächstes Objekt suchen", "NchstesObjektsuchen2", "F9"},
        {"Test > Reset", "Reset1", "Alt+Backspace"},
        {"&Hilfe > &Hilfethemen...", "", ""},
        {"&Hilfe > &Tastenbelegung...", "", ""},
        {"&Hilfe > &Neues in dieser Version...", "NeuesindieserVersion1", ""},
        {"&Hilfe > Produktwebseite...", "", ""},
        {"&Hilfe > Newsletter abonnieren...", "Newsletterabonnieren1", ""},
        {"&Hilfe > Feedback senden...", "Feedbacksenden1", ""},
        {"&Hilfe > In Dorix einbinden...", "InDorixeinbinden1", ""},
        {"&Hilfe > &Info...", "", ""},
        {"&Hilfe > Kontexthilfe", "", "F1"},
        {"Kontextmenu > Information...", "Information1", ""},
        {"Kontextmenu > Zusatzinformationen...", "Zusatzinformationen1", ""},
        {"Kontextmenu > Löschen", "Lschen2", ""},
        {"Kontextmenu > Ausschneiden", "Ausschneiden4", ""},
        {"Kontextmenu > Kopieren", "Kopieren4", ""},
        {"Kontextmenu > Als Bild kopieren", "", ""},
        {"Kontextmenu > Einfügen", "", ""},
        {"Kontextmenu > Duplizieren", "Duplizieren2", ""},
        {"Kontextmenu > Drehen", "Drehen3", ""},
        {"Kontextmenu > Spiegeln mit Kopie", "SpiegelnmitKopie1", ""},
        {"Kontextmenu > Spiegeln ohne Kopie", "SpiegelnohneKopie1", ""},
        {"Kontextmenu > Gruppieren...", "Gruppieren1", ""},
        {"Kontextmenu > Gruppe auflösen", "Gruppeauflsen1", ""},
        {"Kontextmenu > Gruppe auflösen inkl. Untergruppen", "GruppeauflseninklUntergruppen1", ""},
        {"Kontextmenu > Text editieren", "Texteditieren1", ""},
        {"bereichpopup > &Ausschneiden", "Ausschneiden3", ""},
        {"bereichpopup > &Kopieren", "Kopieren3", ""},
        {"bereichpopup > Einfügen", "", ""},
        {"TextPopUp > Ausschneiden", "", ""},
        {"TextPopUp > Löschen", "", ""},
        {"TextPopUp > Kopieren", "", ""},
        {"TextPopUp > Einfügen", "", ""},
};

// Walks a path down from the menu bar or a context menu and returns the action of its last
// caption, or nullptr when any caption is missing. For "A&nsicht > Zeichen&hilfen > &Raster",
// A&nsicht supplies the first level. Zeichen&hilfen is found there and its submenu becomes the
// next level, where &Raster is found and returned.
QAction *finden(const TFenster &f, const QString &pfad)
{
    // A path with a single part never enters the loop below and returns nullptr. Every path
    // therefore needs at least one caption under its menu.
    const QStringList teile = pfad.split(QStringLiteral(" > "));
    QList<QAction *> ebene;
    // The first part is tried as a context-menu name. Only when kontextmenu gives no menu is it
    // looked for among the menu bar's top actions that own a submenu.
    if (QMenu *kontext = f.kontextmenu(teile.first()))
        ebene = kontext->actions();
    else
        for (QAction *a : f.Vektorgrafikmenu->actions())
            if (a->text() == teile.first() && a->menu())
                ebene = a->menu()->actions();
    // When the first part matched nothing, ebene is empty, the first search fails, and nullptr is
    // returned.
    QAction *gefunden = nullptr;
    // k starts at 1 because part 0 only chose the starting level.
    for (qsizetype k = 1; k < teile.size(); ++k) {
        // Reset on each level, so a match from the level above is never returned for a caption
        // that is missing here.
        gefunden = nullptr;
        for (QAction *a : ebene)
            if (a->text() == teile[k]) {
                // The first action with the exact caption wins. A later item with the same caption
                // on the same level cannot be reached by its path.
                gefunden = a;
                break;
            }
        if (!gefunden)
            return nullptr;
        // An action without a submenu leaves an empty level, so a path that continues below it
        // returns nullptr.
        ebene = gefunden->menu() ? gefunden->menu()->actions() : QList<QAction *>();
    }
    return gefunden;
}

// True when any ancestor of o is a TFSpinEdit. o itself is not checked, because the walk starts at
// its parent and ends where the chain reaches nullptr.
bool teil_eines_zahlfelds(const QObject *o)
{
    for (const QObject *p = o->parent(); p; p = p->parent())
        if (qobject_cast<const TFSpinEdit *>(p))
            return true;
    return false;
}

} // namespace

TEST_F(FensterTest, JederMenuepunktMitTextNameUndKurzbefehl)
{
    // Each row is found by its path, then checked for its name and its shortcut.
    for (const Menuepunkt &m : menuepunkte) {
        // fromUtf8 keeps umlauts such as those in "Blätter" and "Einfügen" intact, so the captions
        // can match.
        const QString pfad = QString::fromUtf8(m.pfad);
        QAction *a = finden(*fenster, pfad);
        // ASSERT ends the test at the first missing path, because the checks below dereference the
        // action.
        ASSERT_NE(a, nullptr) << m.pfad;
        // Tests the first character, so a row with name "" skips the name checks.
        if (*m.name) {
            EXPECT_EQ(a->objectName(), QString::fromLatin1(m.name)) << m.pfad;
            // findChild returns the first matching child. Equality means no other action with this
            // name comes before it, which ties the name to this very item.
            EXPECT_EQ(fenster->findChild<QAction *>(QString::fromLatin1(m.name)), a) << m.name;
        }
        // The zoom-all key moves between the two whole-view items with the view.
        if (a->objectName() == QLatin1String("GesamtesBlatt1") || a->objectName() == QLatin1String("GesamteZeichnung2"))
            continue;
        // Both sides are QKeySequence, so the action's key is compared by value rather than by
        // text. An empty kurz requires the action to have no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(m.kurz), QKeySequence::PortableText)) << m.pfad;
    }
}

// Only the visible top menus are collected, in bar order. Hidden menus from the table, such as
// Fangen, Test and M1 to M5, must not appear.
TEST_F(FensterTest, DieMenueleisteInIhrerReihenfolge)
{
    QStringList sichtbar;
    for (QAction *a : fenster->Vektorgrafikmenu->actions())
        if (a->isVisible())
            sichtbar << a->text();
    // The list is compared as a whole, so an extra visible menu or two swapped menus fail just as
    // a missing one does.
    const QStringList erwartet = {"&Datei", "&Bearbeiten", "&Ebenen", "&Unterebenen", QString::fromUtf8("Blätter"),
                                  "&Symbole", "Auswahl", "A&nsicht", "B&itmaps", "&Optionen", "&Makros", "&Hilfe"};
    EXPECT_EQ(sichtbar, erwartet);
    // The bar itself is found by this object name, as the name test relies on unique names.
    EXPECT_EQ(fenster->Vektorgrafikmenu->objectName(), "Vektorgrafikmenu");
}

// A name belongs to one control or item only: the commands find them by name.
TEST_F(FensterTest, NamenSindEindeutig)
{
    // Counts each object name in the window's tree. Empty names, names starting with qt_, and
    // objects below a TFSpinEdit are skipped.
    std::map<QString, int> zaehler;
    // findChildren searches recursively, so controls nested at any depth are counted, not only
    // direct children.
    for (QObject *o : fenster->findChildren<QObject *>())
        // The float spin edits name their own buttons.
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")) &&
            !teil_eines_zahlfelds(o))
            ++zaehler[o->objectName()];
    // Every counted name must occur exactly once. The message prints the name that occurs more
    // often.
    for (const auto &[name, anzahl] : zaehler)
        EXPECT_EQ(anzahl, 1) << name.toStdString();
}

// Two items with one key would both stay silent.
TEST_F(FensterTest, KeinKurzbefehlDoppelt)
{
    // Maps each key, in portable text, to the caption of the first action found holding it.
    std::map<QString, QString> belegt;
    // Every QAction under the window is covered, visible or not.
    for (QAction *a : fenster->findChildren<QAction *>())
        for (const QKeySequence &k : a->shortcuts()) {
            // Portable text makes the same key compare equal as a string whatever the platform's
            // key names are.
            const QString taste = k.toString(QKeySequence::PortableText);
            // emplace leaves the map unchanged on a repeat and returns false in second.
            // belegt[taste] then reads the first owner, so the message names both actions. Every
            // entry of shortcuts() counts, so one action listing the same key twice fails too.
            EXPECT_TRUE(belegt.emplace(taste, a->text()).second)
                << taste.toStdString() << ": " << a->text().toStdString() << " / " << belegt[taste].toStdString();
        }
}

// For layers, sub-layers and sheets, entries 1 to 64 must exist and be checkable. Entry 0 is not
// checked.
TEST_F(FensterTest, EbenenUnterebenenUndBlaetterHabenJe64Punkte)
{
    // Pointers to the three lists let one loop cover all of them.
    for (const auto *liste : {&fenster->ebenenmenue, &fenster->unterebenenmenue, &fenster->blattmenue})
        for (size_t i = 1; i <= 64; ++i) {
            // ASSERT stops the test at a null entry before isCheckable would dereference it.
            ASSERT_NE((*liste)[i], nullptr);
            EXPECT_TRUE((*liste)[i]->isCheckable());
        }
    // The layer items belong to the window itself.
    EXPECT_EQ(fenster->ebenenmenue[1]->parent(), fenster.get());
    // Both submenu actions must be found, or menu() would be called on nullptr. The last layer
    // item sits under "Aktuelle Ebene", and the first sheet item under "Aktuelles Blatt".
    EXPECT_TRUE(finden(*fenster, QStringLiteral("&Ebenen > &Aktuelle Ebene"))->menu()->actions().contains(fenster->ebenenmenue[64]));
    EXPECT_TRUE(finden(*fenster, QString::fromUtf8("Blätter > &Aktuelles Blatt"))->menu()->actions().contains(fenster->blattmenue[1]));
}

// The three coordinate items act as one choice: triggering one unchecks the one that was checked
// before.
TEST_F(FensterTest, KoordinatenanzeigeIstEineAuswahl)
{
    QAction *kartesisch = fenster->findChild<QAction *>(QStringLiteral("kar1"));
    QAction *polar = fenster->findChild<QAction *>(QStringLiteral("polar1"));
    QAction *keine = fenster->findChild<QAction *>(QStringLiteral("Keine1"));
    // After polar is triggered, cartesian is off. After keine is triggered, polar is off.
    polar->trigger();
    EXPECT_TRUE(polar->isChecked());
    EXPECT_FALSE(kartesisch->isChecked());
    keine->trigger();
    EXPECT_TRUE(keine->isChecked());
    EXPECT_FALSE(polar->isChecked());
    // The help context is stored on the action as the dynamic property "HelpContext" and read back
    // as an int.
    EXPECT_EQ(kartesisch->property("HelpContext").toInt(), 13650);
}

// The keys of hidden items and of items in the hidden menus reach their commands.
TEST_F(FensterTest, VerborgenePunkteHoerenAufIhreTaste)
{
    // Keys are sent only once the window is active, the state in which its shortcuts are matched.
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    // A single help page is registered and made the current topic, so F1 has exactly one topic to
    // show.
    hilfeseiten({1317});
    hilfethema = 1317;
    QTest::keyClick(fenster.get(), Qt::Key_F1);
    // gezeigte_themen records every topic shown. One entry means F1 fired exactly once.
    EXPECT_EQ(gezeigte_themen, (std::vector<int>{1317}));

    // F5 ("Bildschirmrefresh", hidden) repaints.
    linie(10, 20, 200, 20, RGB(255, 0, 0));
    // Before F5, the pixel at (100, 20) is not red even with tolerance 0: the line is in the
    // drawing but not yet painted.
    EXPECT_FALSE(farbe_nahe(bildschirm(), 100, 20, RGB(255, 0, 0), 0));
    // F5 belongs to the hidden "Bildschirmrefresh". After it, the same pixel must match red
    // exactly.
    QTest::keyClick(fenster.get(), Qt::Key_F5);
    EXPECT_TRUE(farbe_nahe(bildschirm(), 100, 20, RGB(255, 0, 0), 0));

    // A hidden item that is disabled stays silent.
    fenster->findChild<QAction *>(QStringLiteral("Reset1"))->setVisible(false);
    // Ctrl+Shift+F6 belongs to LangsamerRefresh1 in the Test menu, which the menu-bar test expects
    // to be hidden.
    QAction *langsam = fenster->findChild<QAction *>(QStringLiteral("LangsamerRefresh1"));
    // Counts the triggered signals, so every key press can be checked on its own.
    int ausgeloest = 0;
    QObject::connect(langsam, &QAction::triggered, [&ausgeloest] { ++ausgeloest; });
    QTest::keyClick(fenster.get(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ausgeloest, 1);
    // Disabled, the item ignores its key and the count stays at 1.
    langsam->setEnabled(false);
    QTest::keyClick(fenster.get(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ausgeloest, 1);
    // Shown again, the item keeps its key.
    langsam->setEnabled(true);
    // The item is enabled before it is shown again. After both, the third press raises the count
    // to 2.
    langsam->setVisible(true);
    QTest::keyClick(fenster.get(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ausgeloest, 2);
}
