// The main menu and the context menus of the main form, built from one table.
//
// Every item is a QAction owned by the form, so that the settings routines and the commands
// find it by its name (mainwindow/bedienelemente.h). A submenu is an action that carries the
// QMenu. Items keep their shortcuts while they or their menus are hidden, as the items of
// the hidden menus "Fangen" and "Test" exist only for their keys.
#include "mainwindow/fenster.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <vector>

namespace {

// Bit flags that a row's art field combines with |, as in verborgen | abhakbar. On a depth-0 row
// only kontext and verborgen are read: kontext picks a context menu, and verborgen hides a bar
// menu. Flags such as gesperrt or abhakbar on a depth-0 row have no effect, and verborgen on a
// context row is ignored.
enum TMenueart : unsigned {
    keine = 0,
    verborgen = 1,   // not shown (its shortcut still works)
    abhakbar = 2,    // carries a tick
    abgehakt = 4,    // ticked at start
    gesperrt = 8,    // disabled at start
    gruppe = 16,     // one of the ticked items of its submenu (radio items)
    kontext = 32,    // a context menu, not part of the menu bar
};

using THandler = void (TFenster::*)(QObject *);

// One row of the menu table. The rows describe a tree in reading order, and each row's depth
// places it under the nearest earlier row that is one level higher. art is a plain unsigned, not
// TMenueart, because combinations such as abhakbar | abgehakt are not enumerators. A null handler
// leaves the item unconnected, as with separators and submenu titles.
struct TMenueeintrag {
    int tiefe;           // 0 a menu of the bar (or a context menu), 1 its items, ...
    const char *name;    // object name; "" where none is known
    const char *text;    // caption with its accelerator; "-" a separator
    const char *kurz;    // shortcut (portable text), "" none
    unsigned art;
    THandler handler;
    int hilfekontext;    // the item's own help context, 0 none
};

// Pastes the name and Click into a member pointer, so H(Neu1) becomes &TFenster::Neu1Click. Every
// name passed here needs a TFenster member with the THandler signature. Handlers that do not
// follow the pattern, such as debugger_zeigen, are written out in full in the table.
#define H(n) &TFenster::n##Click

// The fourteen element categories of the selection submenus, in menu order.
#define KATEGORIEN(h, schraffur, splines)                                                      \
    {2, "", "&Bemaßungen", "", keine, h, 0}, {2, "", "B&itmaps", "", keine, h, 0},            \
        {2, "", "&Flächen", "", keine, h, 0}, {2, "", "F&üllungen", "", keine, h, 0},         \
        {2, "", "&Hilfslinien", "", keine, h, 0},                                              \
        {2, "", "&Kreise && Ellipsen", "", keine, h, 0}, {2, "", "&Linien", "", keine, h, 0}, \
        {2, "", "&Metafiles", "", keine, h, 0}, {2, "", schraffur, "", keine, h, 0},          \
        {2, "", splines, "", keine, h, 0}, {2, "", "&Texte", "", keine, h, 0},                \
        {2, "", "Te&xturen", "", keine, h, 0}, {2, "", "T&ransparenzen", "", keine, h, 0},    \
        {2, "", "&Verläufe", "", keine, h, 0}

// Five rows: a depth-2 titled row and four depth-3 step rows, none with a handler. Placed after
// the depth-1 row "Farben1", each titled row becomes a submenu of it, and its step rows become
// that submenu's items.
#define FARBSCHRITTE(titel)                                                                    \
    {2, "", titel, "", keine, nullptr, 0}, {3, "", "-10%", "", keine, nullptr, 0},            \
        {3, "", "-1%", "", keine, nullptr, 0}, {3, "", "+1%", "", keine, nullptr, 0},         \
        {3, "", "+10%", "", keine, nullptr, 0}

// A hidden bar menu followed by its removal item. #entfernen turns the number into text for the
// object name, and ## pastes it into the handler. For example, BENUTZERMENUE("M11", "M1", 1) gives
// a menu action named M11, an item named DiesesMenentfernen1 and the handler
// DiesesMenentfernen1Click.
#define BENUTZERMENUE(m, text, entfernen)                                                      \
    {0, m, text, "", verborgen, nullptr, 0},                                                  \
        {1, "DiesesMenentfernen" #entfernen, "Dieses Menü entfernen", "", keine,               \
         &TFenster::DiesesMenentfernen##entfernen##Click, 0}

// The row order is the order on screen. A depth-0 row starts a new bar menu or context menu. Every
// following row may be at most one level deeper than the row before it. Rows with an empty name
// get no object name, so code elsewhere can reach them only by caption through menuepunkt_suchen
// or benannte_punkte. The captions keep their trailing spaces and doubled && because searches
// compare the exact text.
const TMenueeintrag menuetabelle[] = {
    {0, "", "&Datei", "", keine, nullptr, 0},
    {1, "Neu1", "&Neue Zeichnung ", "Ctrl+N", keine, H(Neu1), 0},
    {1, "ffnen1", "Zeichnung &öffnen...", "Ctrl+O", keine, H(ffnen1), 0},
    {1, "Zuladen1", "&Zuladen...", "", keine, H(Zuladen1), 0},
    {1, "Sichern1", "Zeichnung &speichern", "Ctrl+S", keine, H(Sichern1), 0},
    {1, "Sichernunter1", "Zeichnung speichern &unter...", "", keine, H(Sichernunter1), 0},
    {1, "PlanSchlieen1", "Zeichnung sch&ließen", "", keine, H(PlanSchlieen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "", "&Importieren", "", keine, nullptr, 0},
    {2, "", "&Grafiken...", "", keine, H(Bitmap2), 0},
    {2, "Scannen1", "&TWAIN...", "", keine, H(Scannen1), 0},
    {2, "Scannerauswhlen1", "TWAIN &Quelle auswählen...", "", keine, H(Scannerauswhlen1), 0},
    {2, "", "-", "", keine, nullptr, 0},
    {2, "", "&DXF...", "", keine, H(DXFDWG1), 0},
    {2, "DXFDWG1", "DXF/DWG...", "", keine, H(DXFDWG1), 0},
    {2, "DXF3", "DXF importieren...", "", keine, H(DXF3), 0},
    {2, "HPGLPlotdatei1", "HPGL-Plotdateien...", "", keine, H(HPGLPlotdatei1), 0},
    {2, "SVG1", "SVG...", "", keine, H(SVG1), 0},
    {2, "DXFDWGalsBild1", "DXF/DWG als Bild...", "", keine, H(DXFDWGalsBild1), 0},
    {2, "Importalt1", "Import alt", "", keine, H(Importalt1), 0},
    {2, "", "-", "", keine, nullptr, 0},
    {2, "DorixRWAFormat1", "&Dorix (RWA-Format)...", "", keine, H(DorixRWAFormat1), 0},
    {2, "", "Dorix Schriftfeld...", "", gesperrt, nullptr, 0},
    {1, "", "E&xportieren als", "", keine, nullptr, 0},
    {2, "DXF2", "&DXF...", "", keine, H(DXF2), 0},
    {2, "WMF3", "&Windows Metafile...", "", keine, H(WMF3), 0},
    {2, "RWA1", "RWA...", "", keine, H(RWA1), 0},
    {2, "Pla1", "Plan...", "", verborgen, H(Pla1), 0},
    {1, "AlsBildSpeichern1", "&Als Bild oder für's Web speichern...", "", keine, H(AlsBildSpeichern1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Projektoptionen1", "&Zeichnungsoptionen...", "", keine, H(Projektoptionen1), 0},
    {1, "Projektdatenbearbeiten1", "Zeichnungsin&formationen...", "Ctrl+I", keine, H(Projektdatenbearbeiten1), 0},
    {1, "Zeichnungsstatistik1", "Zeichnungsstatistik...", "", keine, H(Zeichnungsstatistik1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Drucken1", "&Drucken...", "Ctrl+P", keine, H(Drucken1), 0},
    {1, "", "An&gepasst drucken...", "", keine, H(Drucken1), 0},
    {1, "Ansichtendrucken1", "Ansichten dru&cken...", "", gesperrt, H(Ansichtendrucken1), 0},
    {1, "DruckerInstallation1", "Drucker &einrichten...", "", keine, H(DruckerInstallation1), 0},
    {1, "", "-", "", verborgen, nullptr, 0},
    {1, "Datei11", "Datei1", "", verborgen, H(Datei11), 18000},
    {1, "Datei21", "Datei2", "", verborgen, H(Datei21), 18000},
    {1, "Datei31", "Datei3", "", verborgen, H(Datei31), 18000},
    {1, "Datei41", "Datei4", "", verborgen, H(Datei41), 18000},
    {1, "Datei51", "Datei5", "", verborgen, H(Datei51), 18000},
    {1, "Datei61", "Datei6", "", verborgen, H(Datei61), 18000},
    {1, "", "-", "", verborgen, nullptr, 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Beenden1", "&Beenden", "Alt+F4", keine, H(Beenden1), 0},

    {0, "", "&Bearbeiten", "", keine, nullptr, 0},
    {1, "Undo1", "&Undo", "Ctrl+Z", gesperrt, H(Undo1), 0},
    {1, "Redo1", "&Redo", "Ctrl+Y", gesperrt, H(Redo1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Ausschneiden1", "&Ausschneiden", "Ctrl+X", keine, H(Ausschneiden1), 0},
    {1, "Kopieren1", "&Kopieren", "Ctrl+C", keine, H(Kopieren1), 0},
    {1, "Einfgen1", "&Einfügen", "Ctrl+V", keine, H(Einfgen1), 0},
    {1, "MarkiertenBereich1", "&Löschen", "Del", keine, H(MarkiertenBereich1), 0},
    {1, "Duplizieren1", "D&uplizieren....", "Ctrl+D", keine, H(Duplizieren1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Drehen1", "&Drehen", "", keine, H(Drehen1), 0},
    {1, "Spiegeln1", "S&piegeln", "", keine, H(Spiegeln1), 0},
    {2, "MitKopie1", "&Mit Kopie", "", keine, H(MitKopie1), 0},
    {2, "OhneKopie1", "&Ohne Kopie", "", keine, H(OhneKopie1), 0},
    {1, "", "&Mehrfachkopie", "", keine, nullptr, 0},
    {2, "Linear1", "&Linear...", "", keine, H(Linear1), 0},
    {2, "Matrix1", "&Matrix...", "", keine, H(Matrix1), 0},
    {2, "Radial1", "&Radial...", "", keine, H(Radial1), 0},
    {2, "Rotieren2", "R&otation...", "", keine, H(Rotieren2), 0},
    {1, "Ausrichten1", "Au&srichten", "", keine, H(Ausrichten1), 0},
    {2, "Links1", "&Links", "", keine, H(Links1), 0},
    {2, "Rechts1", "&Rechts", "", keine, H(Rechts1), 0},
    {2, "Oben1", "&Oben", "", keine, H(Oben1), 0},
    {2, "Unten1", "&Unten", "", keine, H(Unten1), 0},
    {2, "Horizontalzentriert1", "&Horizontal zentriert", "", keine, H(Horizontalzentriert1), 0},
    {2, "Vertikalzentriert1", "&Vertikal zentriert", "", keine, H(Vertikalzentriert1), 0},
    {2, "UmMittelpunktzentriert1", "Um den &Mittelpunkt zentriert", "", keine, H(UmMittelpunktzentriert1), 0},
    {1, "Ordnen1", "&Ordnen", "", keine, H(Ordnen1), 0},
    {2, "Nachvornebringen1", "Nach &vorne bringen", "", keine, H(Nachvornebringen1), 0},
    {2, "Nachhintenbringen1", "Nach &hinten bringen", "", keine, H(Nachhintenbringen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Gruppieren2", "Gruppieren", "Ctrl+G", keine, H(Gruppieren2), 0},
    {1, "Gruppeauflsen2", "Gruppe auflösen", "", keine, H(Gruppeauflsen2), 0},
    {1, "GruppeauflseninklUntergruppen2", "Gruppe auflösen inkl. Untergruppen", "", keine, H(GruppeauflseninklUntergruppen2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Fixieren1", "&Fixieren", "", keine, H(Fixieren1), 0},
    {1, "Fixierunglsen1", "Fixierung auf&heben", "", keine, H(Fixierunglsen1), 0},
    {1, "Rahmenheraustrennen1", "&Rahmen heraustrennen", "", gesperrt, H(Rahmenheraustrennen1), 0},
    {2, "Ausschneiden2", "&Ausschneiden", "", keine, H(Ausschneiden2), 0},
    {2, "Kopieren2", "&Kopieren", "", keine, H(Kopieren2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Farbesuchen1", "Farbe aus&wählen", "", keine, H(Farbesuchen1), 0},
    {1, "Eigenschaftsuchen1", "&Eigenschaften auswählen ", "", keine, H(Eigenschaftsuchen1), 0},
    {1, "Eigenschaftenersetzen1", "Eigenschaften ersetzen...", "", keine, H(Eigenschaftenersetzen1), 0},
    {1, "Farben1", "Farben bearbeiten", "", keine, H(Farben1), 0},
    FARBSCHRITTE("Farbton"), FARBSCHRITTE("Helligkeit"), FARBSCHRITTE("Reinheit"),
    FARBSCHRITTE("Rotanteil"), FARBSCHRITTE("Grünanteil"), FARBSCHRITTE("Blauanteil"),
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Lschenaller1", "Löschen aller sichtbaren", "", keine, H(Lschenaller1), 0},
    KATEGORIEN(H(Hilfslinien3), "&Schraffuren", "S&plines && Bezíerkurven"),
    {1, "", "Löschen aller doppelten", "", keine, nullptr, 0},
    {2, "DoppeltenLinien1", "&Linien...", "", keine, H(DoppeltenLinien1), 0},
    {2, "DoppeltenKreise1", "&Kreise && Ellipsen...", "", keine, H(DoppeltenKreise1), 0},
    {2, "DoppeltenPolygone1", "&Polygone...", "", keine, H(DoppeltenPolygone1), 0},
    {2, "IdentischenObjekte1", "&Identischen Objekte", "", keine, H(IdentischenObjekte1), 0},

    {0, "", "&Ebenen", "", keine, nullptr, 0},
    {1, "NeuerPlanteil1", "&Neue Ebene...", "", keine, H(NeuerPlanteil1), 0},
    {1, "AktuellerPlanteil1", "&Aktuelle Ebene", "", keine, H(AktuellerPlanteil1), 0},
    {1, "SichtbarePlanteile1", "&Sichtbare Ebenen...", "Ctrl+B", keine, H(SichtbarePlanteile1), 0},
    {1, "AktuellenPlanteillschen1", "Aktuelle Ebene &löschen", "", keine, H(AktuellenPlanteillschen1), 0},
    {1, "AktuellenPlanteilverschieben1", "Aktuelle Ebene &verschieben", "Ctrl+T", keine, H(AktuellenPlanteilverschieben1), 0},
    {1, "AktuellenPlanteilbearbeiten1", "Aktuelle Ebene &bearbeiten...", "", keine, H(AktuellenPlanteilbearbeiten1), 0},
    {1, "AktuelleEbeneexportieren1", "Aktuelle Ebene e&xportieren...", "", keine, H(AktuelleEbeneexportieren1), 10304},
    {1, "AktuelleEbeneschtzen1", "Aktuelle Ebene schützen", "Ctrl+Alt+E", verborgen, H(AktuelleEbeneschtzen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "NchsterPlanteil1", "Nächster Ebene", "", keine, H(NchsterPlanteil1), 0},
    {1, "VorherigerPlanteil1", "Vorherige Ebene", "", keine, H(VorherigerPlanteil1), 0},
    {1, "Sichtbarkeitwechseln2", "Sichtbarkeit wechseln", "Ctrl+H", keine, H(Sichtbarkeitwechseln2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Ebenensortieren1", "Ebenen s&ortieren...", "", keine, H(Ebenensortieren1), 0},
    {1, "menPlanteilverwaltung", "&Ebenenmanager...", "", keine, H(menPlanteilverwaltung), 0},

    {0, "", "&Unterebenen", "", keine, nullptr, 0},
    {1, "NeueFolie1", "&Neue Unterebene...", "", keine, H(NeueFolie1), 0},
    {1, "Aktivieren1", "&Aktuelle Unterebene", "", keine, H(Aktivieren1), 0},
    {1, "SichtbareFolien1", "&Sichtbare Unterebenen...", "Ctrl+F", keine, H(SichtbareFolien1), 0},
    {1, "AktuelleFolielschen1", "Aktuelle Unterebene &löschen", "", keine, H(AktuelleFolielschen1), 0},
    {1, "N52", "Aktuelle Unterebene &verschieben", "Ctrl+K", keine, H(N52), 0},
    {1, "AktuelleFoliebearbeiten1", "Aktuelle Unterebene &bearbeiten...", "", keine, H(AktuelleFoliebearbeiten1), 0},
    {1, "AktuelleUnterebeneexportieren1", "Aktuelle Unterebene exportieren...", "", keine, H(AktuelleUnterebeneexportieren1), 10404},
    {1, "AktuelleUnterebeneschtzen1", "Aktuelle Unterebene schützen", "Ctrl+Alt+U", verborgen, H(AktuelleUnterebeneschtzen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Sichtbarkeitwechseln1", "Sichtbarkeit wechseln ", "Ctrl+J", keine, H(Sichtbarkeitwechseln1), 0},
    {1, "Unterebenensortieren1", "Unterebenen sortieren...", "", keine, H(Unterebenensortieren1), 0},

    {0, "Bltter1", "Blätter", "", keine, nullptr, 0},
    {1, "NeuesBlatt1", "&Neues Blatt...", "", keine, H(NeuesBlatt1), 0},
    {1, "AktuellesBlatt1", "&Aktuelles Blatt", "", gesperrt, H(AktuellesBlatt1), 0},
    {1, "AktuellesBlattbearbeiten1", "Aktuelles Blatt &bearbeiten", "", gesperrt, H(AktuellesBlattbearbeiten1), 0},
    {1, "AktuellesBlattlschen1", "Aktuelles Blatt &löschen", "", gesperrt, H(AktuellesBlattlschen1), 0},

    {0, "", "&Symbole", "", keine, nullptr, 0},
    {1, "Symbolmanager1", "&Katalog...", "F12", abhakbar, H(Symbolmanager1), 0},
    {1, "Laden1", "&Laden...", "", keine, H(Laden1), 0},
    {1, "Definieren1", "&Speichern...", "", keine, H(Definieren1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Stckliste1", "Stückliste...", "", keine, H(Stckliste1), 0},
    {1, "Klemmbrett1", "Klemmbrett...", "", abhakbar, H(Klemmbrett1), 0},
    {1, "Einschalten1", "Einschalten", "", keine, H(Einschalten1), 0},
    {1, "Konvertierentrenner1", "-", "", verborgen, nullptr, 0},
    {1, "Konvertieren1", "Konvertieren...", "", verborgen, H(Konvertieren1), 0},

    {0, "", "Auswahl", "", keine, nullptr, 0},
    {1, "Alles1", "&Alles", "Ctrl+A", keine, H(Alles1), 0},
    {1, "Auswahlaufheben1", "Auswahl auf&heben", "Ctrl+E", keine, H(Auswahlaufheben1), 0},
    {1, "Auswahlumkehren1", "Auswahl &umkehren", "Ctrl+U", keine, H(Auswahlumkehren1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "AktiverPlanteil1", "Aktive &Ebene", "", keine, H(AktiverPlanteil1), 0},
    {1, "AktiveEbene2", "A&ktive Unterebene", "", keine, H(AktiveEbene2), 0},
    {1, "Gruppe1", "&Gruppe...", "", keine, H(Gruppe1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Auswahlaller1", "A&uswahl aller sichtbaren", "", keine, H(Auswahlaller1), 0},
    KATEGORIEN(H(Bitmaps3), "&Schraffuren", "S&plines && Bezíerkurven"),
    {2, "", "-", "", keine, nullptr, 0},
    {2, "Wnde1", "&Wände", "", keine, H(Wnde1), 0},
    {2, "", "Türe&n", "", keine, H(Wnde1), 0},
    {2, "", "F&enster", "", keine, H(Wnde1), 0},
    {1, "AuswahlnachEigenschaft1", "Auswahl nach Eigenschaft", "", keine, H(AuswahlnachEigenschaft1), 0},
    {2, "", "Aktuelle Farbe", "", keine, H(Bitmaps3), 0},
    {2, "", "Aktueller Stift", "", keine, H(Bitmaps3), 0},
    {2, "", "Aktueller Linienstil", "", keine, H(Bitmaps3), 0},
    {1, "", "Auswahl aufheben für alle", "", keine, nullptr, 0},
    KATEGORIEN(H(Bemaungen1), "&Schraffuren", "S&plines && Bezíerkurven"),
    {1, "Auswahlaufhebenauerfralle1", "Auswahl aufheben außer für alle", "", keine, H(Auswahlaufhebenauerfralle1), 0},
    KATEGORIEN(H(Linien5), "&Schaffuren", "S&plines && Bézierkurven"),
    {1, "", "-", "", keine, nullptr, 0},
    {1, "AufgezogenenRahmenanzeigen1", "Aufgezogenen Rahmen an&zeigen", "", abhakbar, H(AufgezogenenRahmenanzeigen1), 0},
    {1, "VerschiebenteilmarkierterObjekte1", "&Verschieben teilmarkierter Objekte", "", abhakbar, H(VerschiebenteilmarkierterObjekte1), 0},

    {0, "", "A&nsicht", "", keine, nullptr, 0},
    {1, "Vergrern1", "Vergr&ößern", "Ctrl++", keine, H(Vergrern1), 0},
    {1, "Verkleinern1", "Ver&kleinern", "Ctrl+-", keine, H(Verkleinern1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "GesamtesBlatt1", "&Gesamtes Blatt", "Home", keine, H(GesamtesBlatt1), 0},
    {1, "Alleszeigen2", "&Alles zeigen", "Ctrl+Home", keine, H(Alleszeigen2), 0},
    {1, "AllesZeigen1", "Aktuelle &Ebene zeigen", "", keine, H(AllesZeigen1), 0},
    {1, "GesamteZeichnung2", "Gesamte Zeichnung", "", verborgen, H(GesamteZeichnung2), 0},
    {1, "GesamterPlan1", "&Zeichnungsübersicht...", "", abhakbar, H(GesamterPlan1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Normalansicht1", "&Normalansicht", "", abhakbar, H(Normalansicht1), 0},
    {1, "Layoutansicht1", "&Blatt darstellen", "", abhakbar, H(Layoutansicht1), 0},
    {1, "Blattrand1", "Blatt&rand", "", abhakbar, H(Blattrand1), 0},
    {1, "Heftrand", "Heftrand links", "", verborgen | abhakbar, H(Heftrand), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Elemente1", "Sichtbare &Elemente", "", keine, H(Elemente1), 0},
    {2, "Vermaung1", "&Bemaßungen", "", abhakbar, H(Vermaung1), 14},
    {2, "Bitmaps1", "B&itmaps", "", abhakbar, H(Bitmaps1), 12},
    {2, "Flchen1", "&Flächen", "", abhakbar, H(Flchen1), 17},
    {2, "Hilfslinien2", "&Hilfslinien", "", abhakbar, H(Hilfslinien2), 0},
    {2, "Linien1", "&Linien", "", abhakbar, H(Linien1), 16},
    {2, "Schraffuren1", "&Schraffuren", "", abhakbar, H(Schraffuren1), 18},
    {2, "Beschriftungen1", "&Texte", "", abhakbar, H(Beschriftungen1), 13},
    {2, "Texturen5", "T&exturen", "", abhakbar, H(Texturen5), 0},
    {2, "Farbverlufe1", "&Verläufe", "", abhakbar, H(Farbverlufe1), 0},
    {2, "Details1", "S&ymbole ", "", abhakbar, H(Details1), 0},
    {1, "StiftbreitenFarben1", "Stiftbrei&ten && Farben", "", abhakbar, H(StiftbreitenFarben1), 0},
    {1, "EditierteVermaung1", "&Editierte Bemaßung", "", abhakbar, H(EditierteVermaung1), 0},
    {1, "Projektdaten1", "&Platzhalter", "", abhakbar, H(Projektdaten1), 0},
    {1, "Transparenz1", "Transparen&z", "", abhakbar, H(Transparenz1), 0},
    {1, "Allesichtbar", "Alle Ebenen und Unterebenen sichtbar", "", abhakbar, H(Allesichtbar), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Zeichenhilfen1", "Zeichen&hilfen", "", keine, H(Zeichenhilfen1), 0},
    {2, "Raster3", "&Raster", "Ctrl+R", abhakbar, H(Raster3), 11},
    {2, "", "&Koordinaten", "", keine, nullptr, 0},
    {3, "kar1", "&Kartesisch", "", gruppe | abgehakt, H(kar1), 13650},
    {3, "polar1", "&Polar", "", gruppe, H(polar1), 13700},
    {3, "Keine1", "K&eine", "", gruppe, H(Keine1), 13800},
    {2, "Grenangaben1", "&Größenangaben", "", abhakbar, H(Grenangaben1), 13900},
    {2, "Fadenkreuz1", "&Fadenkreuz                 F6", "", abhakbar, H(Fadenkreuz1), 14000},
    {2, "Lineal1", "&Lineal", "Ctrl+L", abhakbar, H(Lineal1), 10},
    {2, "Nullpunkt1", "&Nullpunkt", "", abhakbar, H(Nullpunkt1), 14100},
    {2, "Referenzpunkt1", "Referenzpunkt", "", abhakbar, H(Referenzpunkt1), 0},
    {1, "Symbolleiste1", "Symbolleiste", "", abhakbar | abgehakt, H(Symbolleiste1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Ansichtaufrufen1", "Ansicht auf&rufen", "", keine, H(Ansichtaufrufen1), 0},
    {2, "Ansicht1aufrufen1", "Ansicht 1 aufrufen", "Shift+F1", keine, H(Ansicht1aufrufen1), 0},
    {2, "Ansicht2aufrufen1", "Ansicht 2 aufrufen", "Shift+F2", keine, H(Ansicht2aufrufen1), 0},
    {2, "Ansicht3aufrufen1", "Ansicht 3 aufrufen", "Shift+F3", keine, H(Ansicht3aufrufen1), 0},
    {2, "Ansicht4aufrufen1", "Ansicht 4 aufrufen", "Shift+F4", keine, H(Ansicht4aufrufen1), 0},
    {2, "Ansicht5aufrufen1", "Ansicht 5 aufrufen", "Shift+F5", keine, H(Ansicht5aufrufen1), 0},
    {2, "Ansicht6aufrufen1", "Ansicht 6 aufrufen", "Shift+F6", keine, H(Ansicht6aufrufen1), 0},
    {2, "Ansicht7aufrufen1", "Ansicht 7 aufrufen", "Shift+F7", keine, H(Ansicht7aufrufen1), 0},
    {2, "Ansicht8aufrufen1", "Ansicht 8 aufrufen", "Shift+F8", keine, H(Ansicht8aufrufen1), 0},
    {2, "Ansicht9aufrufen1", "Ansicht 9 aufrufen", "Shift+F9", keine, H(Ansicht9aufrufen1), 0},
    {2, "Ansicht10aufrufen1", "Ansicht 10 aufrufen", "Shift+F10", keine, H(Ansicht10aufrufen1), 0},
    {2, "Ansicht11aufrufen1", "Ansicht 11 aufrufen", "Shift+F11", keine, H(Ansicht11aufrufen1), 0},
    {2, "Ansicht12aufrufen1", "Ansicht 12 aufrufen", "Shift+F12", keine, H(Ansicht12aufrufen1), 0},
    {2, "Ansicht13aufrufen1", "Ansicht 13 aufrufen", "", keine, H(Ansicht13aufrufen1), 0},
    {2, "Ansicht14aufrufen1", "Ansicht 14 aufrufen", "", keine, H(Ansicht14aufrufen1), 0},
    {2, "Ansicht15aufrufen1", "Ansicht 15 aufrufen", "", keine, H(Ansicht15aufrufen1), 0},
    {2, "Ansicht16aufrufen1", "Ansicht 16 aufrufen", "", keine, H(Ansicht16aufrufen1), 0},
    {2, "Ansicht17aufrufen1", "Ansicht 17 aufrufen", "", keine, H(Ansicht17aufrufen1), 0},
    {2, "Ansicht18aufrufen1", "Ansicht 18 aufrufen", "", keine, H(Ansicht18aufrufen1), 0},
    {2, "Ansicht19aufrufen1", "Ansicht 19 aufrufen", "", keine, H(Ansicht19aufrufen1), 0},
    {2, "Ansicht20aufrufen1", "Ansicht 20 aufrufen", "", keine, H(Ansicht20aufrufen1), 0},
    {2, "Ansicht21aufrufen1", "Ansicht 21 aufrufen", "", keine, H(Ansicht21aufrufen1), 0},
    {2, "Ansicht22aufrufen1", "Ansicht 22 aufrufen", "", keine, H(Ansicht22aufrufen1), 0},
    {2, "Ansicht23aufrufen1", "Ansicht 23 aufrufen", "", keine, H(Ansicht23aufrufen1), 0},
    {2, "Ansicht24aufrufen1", "Ansicht 24 aufrufen", "", keine, H(Ansicht24aufrufen1), 0},
    {1, "Ansichtmerken1", "Ansicht &definieren...", "", keine, H(Ansichtmerken1), 0},
    {1, "Ansichtensortieren1", "Ansichten sortieren...", "", keine, H(Ansichtensortieren1), 0},

    {0, "", "B&itmaps", "", keine, nullptr, 0},
    {1, "", "&Importieren...", "", keine, H(Bitmap2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "UmwandelninGraustufen1", "Umwandeln in &Graustufen", "", gesperrt, H(UmwandelninGraustufen1), 0},
    {1, "Stufenreduzieren1", "Farbanzahl &reduzieren", "", gesperrt, H(Stufenreduzieren1), 0},
    {1, "Invertieren1", "Farben &invertieren", "", gesperrt, H(Invertieren1), 0},
    {1, "Aushhlen1", "&Flächen in Umrisse umwandeln", "", gesperrt, H(Aushhlen1), 0},
    {1, "Filtern1", "Einzelpixel &entfernen", "", gesperrt, H(Filtern1), 0},
    {1, "Vektorisieren1", "In &Vektoren umwandeln", "", gesperrt, H(Vektorisieren1), 0},
    {1, "", "Auflösung reduzieren", "", gesperrt, nullptr, 0},
    {2, "", "80% (4/5)", "", keine, nullptr, 0},
    {2, "", "75% (3/4)", "", keine, nullptr, 0},
    {2, "", "67% (2/3)", "", keine, nullptr, 0},
    {2, "", "50% (1/2)", "", keine, nullptr, 0},
    {2, "", "33% (1/3)", "", keine, nullptr, 0},
    {2, "", "25% (1/4)", "", keine, nullptr, 0},
    {2, "", "20% (1/5)", "", keine, nullptr, 0},
    {1, "", "Alphatransparenz bearbeiten", "", gesperrt, nullptr, 0},
    {2, "", "-10%", "", keine, nullptr, 0},
    {2, "", "-1%", "", keine, nullptr, 0},
    {2, "", "+1%", "", keine, nullptr, 0},
    {2, "", "+10%", "", keine, nullptr, 0},
    {2, "", "Transparenzmaske löschen", "", keine, nullptr, 0},
    {1, "", "Weicher Rand", "", gesperrt, nullptr, 0},
    {2, "", "Schmal", "", keine, nullptr, 0},
    {2, "", "Mittel", "", keine, nullptr, 0},
    {2, "", "Breit", "", keine, nullptr, 0},

    {0, "", "&Optionen", "", keine, nullptr, 0},
    {1, "Zeichenstifte1", "&Stifte...", "", keine, H(Zeichenstifte1), 0},
    {1, "Schraffur1", "Sch&raffuren...", "", keine, H(Schraffur1), 0},
    {1, "Texturen1", "Te&xturen...", "", keine, H(Texturen1), 0},
    {1, "Linienstilbearbeiten1", "&Freihandlinien...", "", keine, H(Linienstilbearbeiten1), 0},
    {1, "EigeneLinienstile1", "&Eigene Linienstile...", "", keine, H(EigeneLinienstile1), 0},
    {1, "Mehrfachlinien1", "&Mehrfachlinien...", "", keine, H(Mehrfachlinien1), 0},
    {1, "Texteigenschaften1", "&Texteigenschaften...", "", keine, H(Texteigenschaften1), 0},
    {1, "Vermaung2", "&Bemaßung...", "", keine, H(Vermaung2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Wndeberechnen1", "Wände berechnen", "", keine, H(Wndeberechnen1), 0},
    {1, "Fangen2", "&Fangen...", "", keine, H(Fangen2), 0},
    {1, "Raster2", "&Raster...", "", keine, H(Raster2), 0},
    {1, "Auswahl2", "Aus&wahl...", "", keine, H(Auswahl2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Speichern1", "&Speichern...", "", keine, H(Speichern1), 0},
    {1, "Drucken2", "&Drucken...", "", keine, H(Drucken2), 0},
    {1, "Zwischenablage1", "Zwischen&ablage...", "", keine, H(Zwischenablage1), 0},
    {1, "Darstellung1", "B&ildschirmdarstellung...", "", keine, H(Darstellung1), 0},

    {0, "Makros1", "&Makros", "", keine, nullptr, 0},
    {1, "Editor1", "&Editor...", "", keine, H(Editor1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Makroausfhren1", "Makro ausführen...", "", keine, H(Makroausfhren1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "AutostartMakros1", "Autostart Makro...", "", keine, H(AutostartMakros1), 0},
    {1, "Autostartmakroentfernen1", "Autostart Makro entfernen", "", gesperrt, H(Autostartmakroentfernen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "NeuesMenerstellen1", "Neues Menü erstellen...", "", verborgen, H(NeuesMenerstellen1), 0},
    {1, "", "-", "", verborgen, nullptr, 0},
    {1, "Menspeichern1", "Menüstruktur speichern", "", keine, H(Menspeichern1), 0},
    {1, "Menstrukturladen1", "Menüstruktur laden", "", keine, H(Menstrukturladen1), 0},

    BENUTZERMENUE("M11", "M1", 1),
    {1, "NeueGruppeerstellen1", "Neues Untermenü erstellen...", "", keine, H(NeueGruppeerstellen1), 0},
    BENUTZERMENUE("M21", "M2", 2),
    {1, "", "Neues Untermenü erstellen...", "", keine, H(NeueGruppeerstellen1), 0},
    BENUTZERMENUE("M31", "M3", 3),
    {1, "", "Neues Untermenü erstellen...", "", keine, H(NeueGruppeerstellen1), 0},
    BENUTZERMENUE("M41", "M4", 4),
    {1, "", "Neues Untermenü erstellen...", "", keine, H(NeueGruppeerstellen1), 0},
    BENUTZERMENUE("M51", "M5", 5),
    {1, "", "Neues Untermenü erstellen...", "", keine, H(NeueGruppeerstellen1), 0},

    {0, "", "Fangen", "", verborgen, nullptr, 0},
    {1, "Tastatur1", "Tastatur", "Return", keine, H(Tastatur1), 0},
    {1, "Tastatureingabanaus1", "Tastatureingabe an/aus", "F2", keine, H(Tastatureingabanaus1), 0},
    {1, "Fangeneinaus1", "Fangen ein/aus", "F3", keine, H(Fangeneinaus1), 0},
    {1, "Fadenkreuz2", "Fadenkreuz", "F6", keine, H(Fadenkreuz2), 0},
    {1, "Hilfslinie1", "Hilfslinie", "F7", keine, H(Hilfslinie1), 0},
    {1, "Winkelraster1", "Winkelraster", "", keine, H(Winkelraster1), 0},
    {1, "NchstesObjektsuchen1", "Nächstes Objekt suchen", "", keine, H(NchstesObjektsuchen1), 0},

    {0, "", "Test", "", verborgen, nullptr, 0},
    {1, "", "Debugger", "Ctrl+Shift+F7", keine, &TFenster::debugger_zeigen, 0},
    {1, "Testobjekteerzeugen1", "Testobjekte erzeugen", "", keine, nullptr, 0},
    {1, "AlternativeDruckroutine1", "Alternative Druckroutine einschalten", "", keine, H(AlternativeDruckroutine1), 0},
    {1, "Mauerseitewechsell1", "Mauerseite wechseln", "", keine, H(Mauerseitewechsell1), 0},
    {1, "SchnellerRefresh1", "Schneller Refresh", "Ctrl+Shift+F5", keine, H(SchnellerRefresh1), 0},
    {1, "LangsamerRefresh1", "Langsamer Refresh", "Ctrl+Shift+F6", verborgen, H(LangsamerRefresh1), 0},
    {1, "", "Bildschirmrefresh", "F5", verborgen, &TFenster::bildschirmrefresh, 0},
    {1, "NchstesObjektsuchen2", "Nächstes Objekt suchen", "F9", keine, H(NchstesObjektsuchen2), 0},
    {1, "Reset1", "Reset", "Alt+Backspace", keine, H(Reset1), 0},

    {0, "", "&Hilfe", "", keine, nullptr, 0},
    {1, "", "&Hilfethemen...", "", keine, &TFenster::hilfethemen_zeigen, 0},
    {1, "", "&Tastenbelegung...", "", keine, &TFenster::tastenbelegung_zeigen, 0},
    {1, "NeuesindieserVersion1", "&Neues in dieser Version...", "", keine, H(NeuesindieserVersion1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Produktwebseite1", "Produktwebseite...", "", verborgen, H(Produktwebseite1), 0},
    {1, "Newsletterabonnieren1", "Newsletter abonnieren...", "", verborgen, H(Newsletterabonnieren1), 0},
    {1, "Feedbacksenden1", "Feedback senden...", "", verborgen, H(Feedbacksenden1), 0},
    {1, "InDorixeinbinden1", "In Dorix einbinden...", "", verborgen, H(InDorixeinbinden1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "", "&Info...", "", keine, &TFenster::info_zeigen, 0},
    {1, "", "Kontexthilfe", "F1", verborgen, &TFenster::kontexthilfe_zeigen, 0},

    {0, "Kontextmenu", "", "", kontext, nullptr, 0},
    {1, "Information1", "Information...", "", keine, H(Information1), 0},
    {1, "Zusatzinformationen1", "Zusatzinformationen...", "", verborgen, H(Zusatzinformationen1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Lschen2", "Löschen", "", keine, H(Lschen2), 0},
    {1, "Ausschneiden4", "Ausschneiden", "", keine, H(Ausschneiden4), 0},
    {1, "Kopieren4", "Kopieren", "", keine, H(Kopieren4), 0},
    {1, "AlsBildkopieren1", "Als Bild kopieren", "", keine, H(AlsBildkopieren1), 0},
    {1, "Einfgen2", "Einfügen", "", keine, H(Einfgen2), 0},
    {1, "Duplizieren2", "Duplizieren", "", keine, H(Duplizieren2), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Drehen3", "Drehen", "", keine, H(Drehen3), 0},
    {1, "SpiegelnmitKopie1", "Spiegeln mit Kopie", "", keine, H(SpiegelnmitKopie1), 0},
    {1, "SpiegelnohneKopie1", "Spiegeln ohne Kopie", "", keine, H(SpiegelnohneKopie1), 0},
    {1, "", "-", "", keine, nullptr, 0},
    {1, "Gruppieren1", "Gruppieren...", "", keine, H(Gruppieren1), 0},
    {1, "Gruppeauflsen1", "Gruppe auflösen", "", gesperrt, H(Gruppeauflsen1), 0},
    {1, "GruppeauflseninklUntergruppen1", "Gruppe auflösen inkl. Untergruppen", "", keine, H(GruppeauflseninklUntergruppen1), 0},
    {1, "N34", "-", "", verborgen, nullptr, 0},
    {1, "Texteditieren1", "Text editieren", "", verborgen, H(Texteditieren1), 0},

    {0, "bereichpopup", "", "", kontext, nullptr, 0},
    {1, "Ausschneiden3", "&Ausschneiden", "", keine, H(Ausschneiden3), 0},
    {1, "Kopieren3", "&Kopieren", "", keine, H(Kopieren3), 0},
    {1, "Einfgen3", "Einfügen", "", keine, H(Einfgen2), 0},

    {0, "TextPopUp", "", "", kontext, nullptr, 0},
    {1, "", "Ausschneiden", "", keine, nullptr, 0},
    {1, "", "Löschen", "", keine, nullptr, 0},
    {1, "", "Kopieren", "", keine, nullptr, 0},
    {1, "Einfgen4", "Einfügen", "", keine, H(Einfgen2), 0},
};

#undef H
#undef KATEGORIEN
#undef FARBSCHRITTE
#undef BENUTZERMENUE

// Items whose name the submenu's handler carries (the item that first used the handler).
struct TBenannterPunkt {
    // This caption is matched exactly, & included, against the items reachable from the menu bar.
    const char *menue;   // caption of the submenu
    // This caption is looked up only inside the submenu found through menue, so the same caption
    // in other category lists is not touched.
    const char *punkt;   // caption of the item
    // The object name given to the item that is found. When either lookup fails, nothing is
    // renamed.
    const char *name;
};
// One row for each use of KATEGORIEN. Those fourteen rows have empty names and share one handler,
// so these rows give a name only to the category whose name matches that handler.
const TBenannterPunkt benannte_punkte[] = {
    {"Löschen aller sichtbaren", "&Hilfslinien", "Hilfslinien3"},
    {"A&uswahl aller sichtbaren", "B&itmaps", "Bitmaps3"},
    {"Auswahl aufheben für alle", "&Bemaßungen", "Bemaungen1"},
    {"Auswahl aufheben außer für alle", "&Linien", "Linien5"},
};

// The table's captions hold non-ASCII letters such as ü and ß. Decoding them as UTF-8 is correct
// only as long as this source file is saved in UTF-8.
QString u8(const char *text) { return QString::fromUtf8(text); }

} // namespace

// Keeps the shortcut of a hidden item working: Qt ignores the shortcuts of invisible
// actions, the platform the menus come from does not. A hidden action reads as disabled, but
// trigger() still honours whether it was disabled explicitly.
class TVerborgenerKurzbefehl : public QObject {
public:
    // The helper's parent is the action, so it is deleted together with the action. The QShortcut
    // gets the window as its parent, so its key is registered for the form's window rather than
    // for any menu.
    TVerborgenerKurzbefehl(QAction *punkt, QWidget *fenster)
        : QObject(punkt), punkt_(punkt), kurz_(new QShortcut(fenster))
    {
        // WindowShortcut matches the context that menues_anlegen gives the item itself, so the key
        // fires wherever the focus is in the form's window.
        kurz_->setContext(Qt::WindowShortcut);
        // The action is the connection's context, so a key press after the action is destroyed
        // reaches nothing. The visibility check repeats the condition from abgleichen: a key that
        // arrives while the item is shown is left to the action's own shortcut.
        connect(kurz_, &QShortcut::activated, punkt_, [this] {
            if (!punkt_->isVisible())
                punkt_->trigger();
        });
        // QAction::changed fires for any property change, including setVisible and setShortcuts,
        // so showing, hiding or rebinding the item later keeps the mirror in step.
        connect(punkt_, &QAction::changed, this, [this] { abgleichen(); });
        // Runs once here because the item's shortcuts and visibility are already set when
        // menues_anlegen creates this helper, and no changed signal will report them.
        abgleichen();
    }
    // kurz_ is a child of the window, not of this object. Without the delete it would outlive the
    // action and keep holding its key in the window.
    ~TVerborgenerKurzbefehl() override { delete kurz_; }

private:
    // Mirrors the item's first shortcut and arms it only while the item itself is hidden. This way
    // only one of the two key bindings is active at a time, and Qt never sees the same key twice
    // in the window. Items inside a hidden menu such as "Fangen" stay visible themselves, so their
    // mirror stays disabled, and they rely on being added to the form.
    void abgleichen()
    {
        // Only the first key sequence is copied. The extra Enter key that menues_anlegen adds to
        // "Return" is not mirrored for a hidden item.
        const QList<QKeySequence> tasten = punkt_->shortcuts();
        const QKeySequence taste = tasten.isEmpty() ? QKeySequence() : tasten.first();
        // changed fires often, for text or enabled state too, so the key is replaced only when it
        // really differs.
        if (kurz_->key() != taste)
            kurz_->setKey(taste);
        kurz_->setEnabled(!punkt_->isVisible() && !taste.isEmpty());
    }
    // Non-owning: this helper is the action's child and dies with it, so the pointer never
    // outlives the action.
    QAction *punkt_;
    // Owned through the destructor above, not through the QObject parent.
    QShortcut *kurz_;
};

// Each call creates a new menu bar and a full new set of actions, all owned by the form. Rows
// become actions in table order. The captioned renames and the 64-item numbered lists are added
// afterwards because they depend on the tree that the first loop has built.
void TFenster::menues_anlegen()
{
    // The bar keeps the object name Vektorgrafikmenu, so code elsewhere can look it up by that
    // name.
    Vektorgrafikmenu = new QMenuBar(this);
    Vektorgrafikmenu->setObjectName(QStringLiteral("Vektorgrafikmenu"));
    // setMenuBar hands the bar to the main window, which replaces and deletes any earlier bar.
    setMenuBar(Vektorgrafikmenu);

    // The open submenus by depth: entry d is the menu that takes items of depth d + 1.
    std::vector<QMenu *> offen;
    // These two pointers persist across the whole loop. gruppe rows join the current group as long
    // as their parent menu is the one that started it. The three coordinate rows under
    // "&Koordinaten" therefore form one group. A gruppe row under a different parent menu starts a
    // new group.
    QActionGroup *radiogruppe = nullptr;
    QMenu *radiomenue = nullptr;

    // A single pass that relies only on each row's depth and on peeking at the next row, with no
    // second pass over the tree.
    for (const TMenueeintrag &e : menuetabelle) {
        const QString text = u8(e.text);
        if (e.tiefe == 0) {
            // The menu is a child of the form, not of the bar, so context menus and bar menus have
            // the same owner.
            auto *menue = new QMenu(text, this);
            QAction *a = menue->menuAction();
            // A context menu is not put on the bar. It is registered under its object name
            // ("Kontextmenu", "bereichpopup" or "TextPopUp"), and kontextmenu() looks it up there.
            // Its own menuAction stands in as the row's action.
            if (e.art & kontext) {
                menue->setObjectName(u8(e.name));
                kontextmenues_.insert(u8(e.name), menue);
            } else {
                // The item of the bar is a form-owned action carrying the menu.
                a = new QAction(text, this);
                // The object name goes on this bar action, not on the QMenu, so findChild<QAction
                // *> finds bar menus such as "Makros1" the same way as items.
                a->setMenu(menue);
                Vektorgrafikmenu->addAction(a);
                if (*e.name)
                    a->setObjectName(u8(e.name));
                // Hiding the bar action hides the whole menu, as for "Fangen", "Test" and the M1
                // to M5 menus. Their items stay visible and enabled, so their shortcuts still work
                // through the form.
                a->setVisible(!(e.art & verborgen));
                // menuleiste_ lists the bar actions in table order, hidden ones included, and
                // serves as the root for menuepunkt_suchen. Context menus are not in it, so that
                // search never reaches them.
                menuleiste_.push_back(a);
            }
            // Resets the stack to this menu alone. Deeper rows that follow can then never attach
            // to a submenu of the previous top-level menu.
            offen.assign(1, menue);
            continue;
        }
        // A row whose depth is more than one below the deepest open menu has no parent. It is
        // skipped together with its whole effect, including any shortcut.
        if (e.tiefe < 1 || size_t(e.tiefe) > offen.size())
            continue; // a malformed row; the table is fixed, so this never happens
        // Trims the stack so that its last entry is the parent for this depth. For example, when a
        // depth-1 row follows depth-3 rows, the stack [menu, sub, subsub] is cut to [menu], and
        // the row lands in the top-level menu.
        offen.resize(size_t(e.tiefe));
        QMenu *eltern = offen.back();

        // Every item, separators included, is a child of the form. That is how findChild by name
        // reaches named separators such as "Konvertierentrenner1" and "N34".
        QAction *a = new QAction(this);
        // A separator row gets no caption, so its text() stays empty and a search by caption never
        // matches it through "-".
        if (text == QLatin1String("-"))
            a->setSeparator(true);
        else
            a->setText(text);
        if (*e.name)
            a->setObjectName(u8(e.name));
        if (*e.kurz) {
            // PortableText parses the English key names the same way on every platform and in
            // every locale. "Ctrl++" parses as Ctrl with the plus key.
            QList<QKeySequence> tasten{QKeySequence(QString::fromLatin1(e.kurz), QKeySequence::PortableText)};
            // Adds the keypad Enter as a second key, so both Return and Enter trigger "Tastatur1".
            if (QLatin1String(e.kurz) == QLatin1String("Return"))
                tasten.append(QKeySequence(Qt::Key_Enter));
            a->setShortcuts(tasten);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Checkable is set before the initial tick. In the table, abgehakt appears only together
        // with abhakbar or gruppe, for example on "kar1" and "Symbolleiste1".
        if (e.art & (abhakbar | gruppe))
            a->setCheckable(true);
        if (e.art & abgehakt)
            a->setChecked(true);
        if (e.art & gesperrt)
            a->setEnabled(false);
        if (e.art & verborgen)
            a->setVisible(false);
        if (e.art & gruppe) {
            // A new group starts for the first gruppe row and whenever the parent menu differs
            // from the one the current group was made for. A QActionGroup is exclusive by default,
            // so ticking "Polar" unticks "Kartesisch".
            if (radiomenue != eltern || !radiogruppe) {
                radiogruppe = new QActionGroup(this);
                radiomenue = eltern;
            }
            radiogruppe->addAction(a);
        }
        // Zero stands for no help context, so those items carry no HelpContext property at all.
        // The six recent-file rows share the same value.
        if (e.hilfekontext)
            a->setProperty("HelpContext", e.hilfekontext);
        if (e.handler) {
            const THandler h = e.handler;
            // The handler receives the triggering action as its QObject argument. For rows that
            // share one handler, such as the fourteen rows of one KATEGORIEN use or the three rows
            // of "Wnde1", that action is the only thing that tells them apart. Using the form as
            // the context ends the connection when the form is destroyed.
            connect(a, &QAction::triggered, this, [this, h, a] { (this->*h)(a); });
        }
        // The item is added to its parent only after it is fully configured, including any radio
        // group.
        eltern->addAction(a);
        // Every shortcut belongs to the form as well, so that it does not depend on the menu
        // it sits in being shown.
        if (!a->shortcuts().isEmpty()) {
            // Adding the action to the form keeps its shortcut working while its menu is closed or
            // hidden. This covers the items of the hidden menus, which are visible themselves.
            addAction(a);
            // Only items with a shortcut get the helper, and it takes over the key only while the
            // item itself is hidden, as with "LangsamerRefresh1" or "Kontexthilfe".
            new TVerborgenerKurzbefehl(a, this);
        }
        // A next row one level deeper makes this item a submenu.
        const TMenueeintrag *naechster = &e + 1;
        // Checking against the end of the table avoids reading past the last row. The item keeps
        // its own handler and caption and also carries the submenu, as "Spiegeln1" and "Farben1"
        // do.
        if (naechster < std::end(menuetabelle) && naechster->tiefe == e.tiefe + 1) {
            // The submenu takes the item's caption as its title and is owned by the form.
            auto *untermenue = new QMenu(text, this);
            a->setMenu(untermenue);
            offen.push_back(untermenue);
        }
    }

    // Names of the items that gave a shared submenu handler its name.
    for (const TBenannterPunkt &b : benannte_punkte) {
        // The search starts at the bar and returns the first action whose caption matches, so the
        // caption in benannte_punkte must be unique among the bar's items.
        QAction *menue = menuepunkt_suchen(nullptr, u8(b.menue));
        // Both conditions must hold before a rename. A caption that is missing or has no submenu
        // leaves every row of that category list without a name.
        if (menue && menue->menu())
            if (QAction *p = menuepunkt_suchen(menue->menu(), u8(b.punkt)))
                p->setObjectName(u8(b.name));
    }

    // The layer, sub-layer and sheet items: 64 each, empty and hidden; the sheets break into a
    // second column at item 33 (the menu system wraps long menus by itself).
    const auto liste = [this](const char *name, std::array<QAction *, 65> &punkte,
                              void (TFenster::*h)(QObject *)) {
        // The list is hung under the item whose object name was set from the table. When that name
        // is absent, no numbered items are created for that list.
        QAction *menue = findChild<QAction *>(QString::fromLatin1(name));
        if (!menue)
            return;
        // These three rows have no deeper rows in the table, so the loop above gave them no
        // submenu. Here they get one titled with their caption.
        if (!menue->menu())
            menue->setMenu(new QMenu(menue->text(), this));
        // Slots are numbered 1 to 64 and index 0 of the 65-element array stays unused, so the
        // number stored in the "Nummer" property equals the array index.
        for (int i = 1; i <= 64; ++i) {
            auto *a = new QAction(this);
            // These items start checkable, hidden and without a caption, and they are not put into
            // an action group. Their ticks are therefore not exclusive by themselves.
            a->setCheckable(true);
            a->setVisible(false);
            a->setProperty("Nummer", i);
            // Each slot passes itself to the shared activation handler, so the handler can read
            // the slot's "Nummer" property from the QObject it receives.
            connect(a, &QAction::triggered, this, [this, h, a] { (this->*h)(a); });
            menue->menu()->addAction(a);
            // Each call overwrites all 64 slots of the member array with the new actions.
            punkte[size_t(i)] = a;
        }
    };
    liste("AktuellerPlanteil1", ebenenmenue, &TFenster::PlanteilaktivierenClick);
    liste("Aktivieren1", unterebenenmenue, &TFenster::folieaktivierenClick);
    liste("AktuellesBlatt1", blattmenue, &TFenster::blattaktivierenClick);
}

// Searches the given menu's items, or the bar's menus when menue is null, for an exact caption,
// accelerator & and spaces included. All items on one level are tried before its submenus, so a
// direct match wins over a deeper one. Across sibling submenus the earlier one is searched fully
// first. When nothing matches, the result is null.
QAction *TFenster::menuepunkt_suchen(QMenu *menue, const QString &text) const
{
    // With a null menu the root is menuleiste_, so hidden bar menus are searched but context menus
    // never are.
    const QList<QAction *> punkte = menue ? menue->actions() : menuleiste_;
    for (QAction *a : punkte)
        if (a->text() == text)
            return a;
    // Depth-first through the submenus.
    for (QAction *a : punkte)
        if (a->menu())
            if (QAction *p = menuepunkt_suchen(a->menu(), text))
                return p;
    // Reached only when neither this level nor any submenu below it holds the caption.
    return nullptr;
}

// Looks up the context menus registered in menues_anlegen by their table name. A name that was
// never registered yields a null pointer.
QMenu *TFenster::kontextmenu(const QString &name) const { return kontextmenues_.value(name); }
