// The main form. Its handlers and routines are spread over several files of this folder,
// one per topic: fenster_start.cpp (creation), fenster_menues.cpp and
// fenster_bedienelemente.cpp (menus and controls), fenster_zeichnen.cpp (repaint and back
// buffer), fenster_rollen.cpp (scrolling and painting), fenster_timer.cpp (timers and the
// interface state), fenster_hilfe.cpp (context help), fenster_dialoge.cpp (dialogs on
// demand), fenster_ansicht.cpp (the view menu, rubber bands and markers, the wheel),
// fenster_befehle.cpp (small commands handed to the palettes), fenster_dienste.cpp (what the
// code below the form asks of it).
#pragma once

#include "platform/canvas.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QImage;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class QWheelEvent;
class QWidget;
class TDateidialog;
class TFensterdienste;
enum class TCadformat : uint8_t;
class TZeichenflaeche;

class QMimeData;

class TFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit TFenster(QWidget *parent = nullptr);
    ~TFenster() override;

    // Makes a hatch name usable as a file name, in place. Needs no window.
    static void clrschraffurbezeichnung(QString &name);

    // Windows open on the screen, modal ones above the stay-on-top ones, and what covered the
    // surface is painted again (fenster_fensterlage.cpp).
    void fensterlagen_einrichten();

    // ---- Mouse and keys on the drawing surface (fenster_maus.cpp).
    // Hands the surface's mouse events and every key of the form to the handlers below.
    void eingabe_einrichten();
    void ZeichenflaecheMouseDown(QObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
    void ZeichenflaecheMouseMove(QObject *Sender, TShiftState Shift, int X, int Y);
    void ZeichenflaecheMouseUp(QObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    // The form previews every key before the focused control gets it.
    void FormKeyDown(QObject *Sender, uint16_t &Key, TShiftState Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    void FormKeyUp(QObject *Sender, uint16_t &Key, TShiftState Shift);
    // The keyboard goes to the hidden edit "dummy", which stands for the drawing surface.
    static void setdummyfocus();
    // The distance, second distance, chamfer and fillet option panels from the stored values,
    // the unit factor and the layer scale.
    static void initabstandpanel();
    static void initabstandpanel2();
    static void initfasenpanel();
    static void initabrundenpanel();
    // The unit captions and value lists of the architecture panel.
    static void archi_init();

    // ---- Tool start and abort (fenster_werkzeug.cpp). They work on the program-wide tool
    // state and the form's controls and need no instance.
    // Starts the command of the code just stored in werkzeugcode.
    static void startparameter();
    // The free functions of kernel/werkzeugzustand.h and view/ansichtsbefehle.h under the
    // form's names.
    static void funktionsabbruch();
    static void toolboxcursor();
    static void pfeilaktiv();
    // The mouse left the drawing surface or the window: the cursor is no longer kept on the
    // surface, so a button clicked next does not abort its own tool as a running command.
    static void CMMouseLeave();
    // Commands that need a selection of several elements, or of one element.
    static void bereichsfunktionen_aktiv();
    static void bereichsfunktionen_inaktiv();
    static void einzelelementfunktionen_aktiv();
    static void einzelelementfunktionen_inaktiv();
    // The coordinate panel's cancel button and the macro's stop button.
    static void BitBtn2Click(QObject *Sender = nullptr);
    static void MakroAbbruchbuttonClick(QObject *Sender = nullptr);

    // ---- The drawing tools, their buttons and the keyboard coordinate entry
    // (fenster_werkzeuge.cpp, fenster_tastatur.cpp).
    void werkzeuge_einrichten();
    // The right mouse button on tool buttons opens the settings behind them
    // (fenster_optionen.cpp).
    void optionen_einrichten();
    // The overview button of the zoom panel opens and closes the overview.
    void ebenen_einrichten();
    // Connects the panel's edits, boxes and buttons and the hidden edit "dummy".
    void tastatur_einrichten();
    // Shows the coordinate-entry panel at the bottom of the form.
    void Tastatureingabeeinblenden(QObject *Sender = nullptr);
    // The six edits of the panel share these handlers; Sender is the edit.
    void x1eingabeEnter(QObject *Sender);
    void x1eingabeExit(QObject *Sender);
    void x1eingabeChange(QObject *Sender);
    void x1eingabeKeyDown(QObject *Sender, uint16_t &Key, TShiftState Shift);
    void x1eingabeKeyPress(QObject *Sender, QChar &Key);
    // The six "relativ"/"polar" boxes; Sender is the box.
    void CheckBox1Click(QObject *Sender);
    void KoordinateneingabeExit(QObject *Sender = nullptr);
    void dummyChange(QObject *Sender = nullptr);
    void dummyExit(QObject *Sender = nullptr);
    // OK of the panel, and the tool button "Numerische Eingabe ".
    void Button2Click(QObject *Sender = nullptr);
    void ToolButton83Click(QObject *Sender = nullptr);
    // Menu shortcuts off and back while text is typed on the surface.
    static void menuaus();
    static void menuein();
    // The shortcut "Entf" of "&Löschen" off while a field is edited, and back.
    static void shortcutsaus();
    static void shortcutsein();

    // ---- Controls the main window's own routines use (all others: bedienelement()).
    QMenuBar *Vektorgrafikmenu = nullptr;
    TZeichenflaeche *Zeichenflaeche = nullptr;
    QWidget *Linealoben = nullptr, *Lineallinks = nullptr;
    QScrollBar *hscrollbar = nullptr, *vscrollbar = nullptr;
    QWidget *hscrollpanel = nullptr, *vscrollpanel = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr,
           *Timer5 = nullptr, *Timer6 = nullptr, *Timer8 = nullptr,
           *repainttimer = nullptr, *pantimer = nullptr, *cursortimer = nullptr,
           *Debugtimer = nullptr;
    // The layer, sub-layer and sheet items of the menus, 1..64.
    std::array<QAction *, 65> ebenenmenue{};
    std::array<QAction *, 65> unterebenenmenue{};
    std::array<QAction *, 65> blattmenue{};

    // The back buffer (at least the desktop's size), the overview's buffer and the work bitmap
    // kept at the surface's size. The back buffer has the screen image's 32-bit pixels, so
    // that copying it onto the surface is a plain copy, without a conversion of every pixel.
    TBitmap bildpuffer{0, 0, pf32bit};
    TBitmap uebersichtpuffer{1, 1, pf24bit};
    TBitmap arbeitsbild{0, 0, pf24bit};

    // ---- Creation (the form's OnCreate).
    void FormCreate();

    // ---- Repaint and back buffer.
    // Repaints the surface; only the dirty rectangle while teilneuzeichnen is 1.
    void Figurzeichnen(QObject *Sender = nullptr);
    // Draws element i over the picture; with blit 1 also onto the surface.
    void objektzeichnen(int32_t i, uint8_t blit);
    void Timer1Timer();
    void rasterzeichnen();
    void koordinaten();

    // ---- Scrolling, painting, small timers.
    void hScrollBarChange(QObject *Sender = nullptr);
    void vScrollBarChange(QObject *Sender = nullptr);
    void hscrollpanelResize(QObject *Sender = nullptr);
    void vscrollpanelResize(QObject *Sender = nullptr);
    void ZeichenflaechePaint(QObject *Sender = nullptr);
    void LinealobenPaint(QObject *Sender = nullptr);
    void LineallinksPaint(QObject *Sender = nullptr);
    void linealzeichnen();
    void wartecursor(uint8_t an);
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer8Timer();
    void DebugtimerTimer();
    void StatuszeileMouseMove(QObject *Sender = nullptr);
    void repainttimerTimer();
    void pantimerTimer();
    void cursortimerTimer();
    void FormDestroy();

    // ---- Context help.
    bool hilfemodus() const;
    void hilfemodus_aus();
    void ZeichenflaecheClick(QObject *Sender = nullptr);
    // The test every command makes first: in help mode it shows the topic (or the help
    // context of the sending menu item), leaves the mode and returns true.
    bool hilfetest(int thema);
    bool hilfetest(QObject *Sender);

    // ---- Dialogs on demand and the interface state.
    // Frees the dialog created on demand last and creates the one called name (any case).
    bool dialog_anlegen(const QString &name);
    bool dialog_freigeben();
    QWidget *aktuellerdialog() const { return aktuellerdialog_; }
    void Timer6Timer();
    void fixstatus();
    // A polling timer whose tick found nothing new (unveraendert) for a second stops; the next
    // input, mouse move, picture, activation or clipboard change starts it again. One stopped
    // on purpose meanwhile is named to zeitgeber_angehalten and stays stopped.
    void zeitgeber_ruhig(QTimer *zeitgeber, bool unveraendert);
    void zeitgeber_angehalten(QTimer *zeitgeber);
    // Stopped only until the next input wakes it.
    bool zeitgeber_schlaeft(QTimer *zeitgeber);

    // ---- Routines of the form that other parts fill in; empty until then.
    void refreshpanels();      // repaint the tool panels
    void refreshpalette();     // colour palette and current colours
    void refreshtexturen();    // the texture side panel from the texture library
    void unterebenen_ein();    // the sub-layer combo, menu items and buttons shown
    void unterebenen_aus();    // and hidden
    void bitmapfunktionen_aktiv();
    void bitmapfunktionen_inaktiv();

    // ---- Menus.
    // The item with this caption below the menu (the menu bar when null), searched depth-first.
    QAction *menuepunkt_suchen(QMenu *menue, const QString &text) const;
    // The context menus "Kontextmenu", "bereichpopup" and "TextPopUp".
    QMenu *kontextmenu(const QString &name) const;

    // ---- The bars at the right edge and above the drawing (fenster_leisten.cpp).
    // Connects the snap, grid, visibility, top-bar, layer and undo-memory controls and gives
    // the bar buttons their icons; called once by the constructor.
    void leisten_einrichten();
    void ToolButton178Click(QObject *Sender = nullptr); // "Texturen sichtbar"
    void ToolButton84Click(QObject *Sender = nullptr);  // "Symbole sichtbar"

    // ---- Commands of the palettes (fenster_palettenbefehle.cpp).
    // The status panels "Aktuelles Blatt" and "Aktueller Maßstab" answer clicks; called once
    // by the constructor.
    void palettenbefehle_einrichten();
    void Panel24Click(QObject *Sender = nullptr); // "Aktuelles Blatt"
    void Panel1Click(QObject *Sender = nullptr);  // "Aktueller Maßstab"

    // ---- Edit commands and the buttons of the edit and selection bars (fenster_bearbeiten.cpp,
    // fenster_ordnen.cpp).
    // Connects the undo and redo buttons and the immediate buttons of the selection panel and
    // gives them their icons; called once by the constructor.
    void bearbeitung_einrichten();
    void ToolButton21Click(QObject *Sender = nullptr); // "Schritt zurück"
    void ToolButton22Click(QObject *Sender = nullptr); // "Schritt vor"
    void Toolbutton144Click(QObject *Sender = nullptr); // "Löschen"
    void toolbutton124Click(QObject *Sender = nullptr); // "Nach vorne bringen"
    void Toolbutton134Click(QObject *Sender = nullptr); // "Nach hinten bringen"
    void Toolbutton136Click(QObject *Sender = nullptr); // "Gruppieren"
    void Toolbutton137Click(QObject *Sender = nullptr); // "Gruppe auflösen"

    // ---- Menu commands.
    void AktiveEbene2Click(QObject *Sender = nullptr);
    void AktiverPlanteil1Click(QObject *Sender = nullptr);
    void Aktivieren1Click(QObject *Sender = nullptr);
    void AktuelleEbeneschtzen1Click(QObject *Sender = nullptr);
    void AktuelleFoliebearbeiten1Click(QObject *Sender = nullptr);
    void AktuelleFolielschen1Click(QObject *Sender = nullptr);
    void AktuellenPlanteilbearbeiten1Click(QObject *Sender = nullptr);
    void AktuellenPlanteillschen1Click(QObject *Sender = nullptr);
    void AktuellenPlanteilverschieben1Click(QObject *Sender = nullptr);
    void AktuellerPlanteil1Click(QObject *Sender = nullptr);
    void AktuellesBlatt1Click(QObject *Sender = nullptr);
    void AktuellesBlattbearbeiten1Click(QObject *Sender = nullptr);
    void AktuellesBlattlschen1Click(QObject *Sender = nullptr);
    void AktuelleUnterebeneschtzen1Click(QObject *Sender = nullptr);
    void Alles1Click(QObject *Sender = nullptr);
    void AllesichtbarClick(QObject *Sender = nullptr);
    void AllesZeigen1Click(QObject *Sender = nullptr);
    void Alleszeigen2Click(QObject *Sender = nullptr);
    void AlsBildSpeichern1Click(QObject *Sender = nullptr);
    void Ansicht10aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht11aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht12aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht13aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht14aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht15aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht16aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht17aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht18aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht19aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht1aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht20aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht21aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht22aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht23aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht24aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht2aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht3aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht4aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht5aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht6aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht7aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht8aufrufen1Click(QObject *Sender = nullptr);
    void Ansicht9aufrufen1Click(QObject *Sender = nullptr);
    void Ansichtaufrufen1Click(QObject *Sender = nullptr);
    void Ansichtendrucken1Click(QObject *Sender = nullptr);
    void Ansichtensortieren1Click(QObject *Sender = nullptr);
    void Ansichtmerken1Click(QObject *Sender = nullptr);
    void AufgezogenenRahmenanzeigen1Click(QObject *Sender = nullptr);
    void Aushhlen1Click(QObject *Sender = nullptr);
    void Ausrichten1Click(QObject *Sender = nullptr);
    void Ausschneiden1Click(QObject *Sender = nullptr);
    void Ausschneiden2Click(QObject *Sender = nullptr);
    void Ausschneiden3Click(QObject *Sender = nullptr);
    void Ausschneiden4Click(QObject *Sender = nullptr);
    void Auswahl2Click(QObject *Sender = nullptr);
    void Auswahlaller1Click(QObject *Sender = nullptr);
    void Auswahlaufheben1Click(QObject *Sender = nullptr);
    void Auswahlaufhebenauerfralle1Click(QObject *Sender = nullptr);
    void AuswahlnachEigenschaft1Click(QObject *Sender = nullptr);
    void Auswahlumkehren1Click(QObject *Sender = nullptr);
    void Autostartmakroentfernen1Click(QObject *Sender = nullptr);
    void AutostartMakros1Click(QObject *Sender = nullptr);
    void Beenden1Click(QObject *Sender = nullptr);
    void Bemaungen1Click(QObject *Sender = nullptr);
    void Beschriftungen1Click(QObject *Sender = nullptr);
    void Bitmap2Click(QObject *Sender = nullptr);
    void Bitmaps1Click(QObject *Sender = nullptr);
    void Bitmaps3Click(QObject *Sender = nullptr);
    void blattaktivierenClick(QObject *Sender = nullptr);
    void Blattrand1Click(QObject *Sender = nullptr);
    void Darstellung1Click(QObject *Sender = nullptr);
    void Datei11Click(QObject *Sender = nullptr);
    void Datei21Click(QObject *Sender = nullptr);
    void Datei31Click(QObject *Sender = nullptr);
    void Datei41Click(QObject *Sender = nullptr);
    void Datei51Click(QObject *Sender = nullptr);
    void Datei61Click(QObject *Sender = nullptr);
    void Definieren1Click(QObject *Sender = nullptr);
    void Details1Click(QObject *Sender = nullptr);
    void DiesesMenentfernen1Click(QObject *Sender = nullptr);
    void DiesesMenentfernen2Click(QObject *Sender = nullptr);
    void DiesesMenentfernen3Click(QObject *Sender = nullptr);
    void DiesesMenentfernen4Click(QObject *Sender = nullptr);
    void DiesesMenentfernen5Click(QObject *Sender = nullptr);
    void DoppeltenPolygone1Click(QObject *Sender = nullptr);
    void DoppeltenLinien1Click(QObject *Sender = nullptr);
    void DoppeltenKreise1Click(QObject *Sender = nullptr);
    void IdentischenObjekte1Click(QObject *Sender = nullptr);
    // The paragraph alignment of the selected flowing texts (in no menu).
    void linksbndig1Click(QObject *Sender = nullptr);
    void Zentriert1Click(QObject *Sender = nullptr);
    void rechtsbndig1Click(QObject *Sender = nullptr);
    void Drehen1Click(QObject *Sender = nullptr);
    void Drehen3Click(QObject *Sender = nullptr);
    void Drucken1Click(QObject *Sender = nullptr);
    void Drucken2Click(QObject *Sender = nullptr);
    void DruckerInstallation1Click(QObject *Sender = nullptr);
    void Duplizieren1Click(QObject *Sender = nullptr);
    void Duplizieren2Click(QObject *Sender = nullptr);
    void DXF2Click(QObject *Sender = nullptr);
    void AktuelleEbeneexportieren1Click(QObject *Sender = nullptr);
    void AktuelleUnterebeneexportieren1Click(QObject *Sender = nullptr);
    void DorixRWAFormat1Click(QObject *Sender = nullptr);
    void RWA1Click(QObject *Sender = nullptr);
    void DXF3Click(QObject *Sender = nullptr);
    void DXFDWG1Click(QObject *Sender = nullptr);
    void DXFDWGalsBild1Click(QObject *Sender = nullptr);
    void Ebenensortieren1Click(QObject *Sender = nullptr);
    void EditierteVermaung1Click(QObject *Sender = nullptr);
    void Editor1Click(QObject *Sender = nullptr);
    void Eigenschaftenersetzen1Click(QObject *Sender = nullptr);
    void Eigenschaftsuchen1Click(QObject *Sender = nullptr);
    void Einfgen1Click(QObject *Sender = nullptr);
    void Elemente1Click(QObject *Sender = nullptr);
    void Fadenkreuz1Click(QObject *Sender = nullptr);
    void Fadenkreuz2Click(QObject *Sender = nullptr);
    void Fangen2Click(QObject *Sender = nullptr);
    void Fangen4Click(QObject *Sender = nullptr);
    void Fangeneinaus1Click(QObject *Sender = nullptr);
    void Farben1Click(QObject *Sender = nullptr);
    void Farbesuchen1Click(QObject *Sender = nullptr);
    void Farbverlufe1Click(QObject *Sender = nullptr);
    void Feedbacksenden1Click(QObject *Sender = nullptr);
    void ffnen1Click(QObject *Sender = nullptr);
    void Filtern1Click(QObject *Sender = nullptr);
    void Fixieren1Click(QObject *Sender = nullptr);
    void Fixierunglsen1Click(QObject *Sender = nullptr);
    void Flchen1Click(QObject *Sender = nullptr);
    void folieaktivierenClick(QObject *Sender = nullptr);
    void GesamterPlan1Click(QObject *Sender = nullptr);
    void ToolButton143Click(QObject *Sender = nullptr); // "Zeichnungsübersicht" of the zoom panel
    void GesamtesBlatt1Click(QObject *Sender = nullptr);
    void GesamteZeichnung2Click(QObject *Sender = nullptr);
    void Grenangaben1Click(QObject *Sender = nullptr);
    void Gruppe1Click(QObject *Sender = nullptr);
    void Gruppeauflsen1Click(QObject *Sender = nullptr);
    void Gruppeauflsen2Click(QObject *Sender = nullptr);
    void GruppeauflseninklUntergruppen1Click(QObject *Sender = nullptr);
    void GruppeauflseninklUntergruppen2Click(QObject *Sender = nullptr);
    void Gruppieren1Click(QObject *Sender = nullptr);
    void Gruppieren2Click(QObject *Sender = nullptr);
    void HeftrandClick(QObject *Sender = nullptr);
    void Horizontalzentriert1Click(QObject *Sender = nullptr);
    void Hilfslinie1Click(QObject *Sender = nullptr);
    void Hilfslinien2Click(QObject *Sender = nullptr);
    void Hilfslinien3Click(QObject *Sender = nullptr);
    void HPGLPlotdatei1Click(QObject *Sender = nullptr);
    void Importalt1Click(QObject *Sender = nullptr);
    void InDorixeinbinden1Click(QObject *Sender = nullptr);
    void Information1Click(QObject *Sender = nullptr);
    void Zusatzinformationen1Click(QObject *Sender = nullptr);
    void Invertieren1Click(QObject *Sender = nullptr);
    void kar1Click(QObject *Sender = nullptr);
    void Keine1Click(QObject *Sender = nullptr);
    void Kopieren1Click(QObject *Sender = nullptr);
    void Kopieren2Click(QObject *Sender = nullptr);
    void Kopieren3Click(QObject *Sender = nullptr);
    void Kopieren4Click(QObject *Sender = nullptr);
    void Laden1Click(QObject *Sender = nullptr);
    void LangsamerRefresh1Click(QObject *Sender = nullptr);
    void Layoutansicht1Click(QObject *Sender = nullptr);
    void Lineal1Click(QObject *Sender = nullptr);
    void Linear1Click(QObject *Sender = nullptr);
    void Linien1Click(QObject *Sender = nullptr);
    void Linien5Click(QObject *Sender = nullptr);
    void Linienstilbearbeiten1Click(QObject *Sender = nullptr);
    void Links1Click(QObject *Sender = nullptr);
    void Lschen2Click(QObject *Sender = nullptr);
    void Lschenaller1Click(QObject *Sender = nullptr);
    void Makroausfhren1Click(QObject *Sender = nullptr);
    void MarkiertenBereich1Click(QObject *Sender = nullptr);
    void Matrix1Click(QObject *Sender = nullptr);
    void menPlanteilverwaltungClick(QObject *Sender = nullptr);
    void Menspeichern1Click(QObject *Sender = nullptr);
    // The user's menus: the bar item of menu 1..5; a new menu, submenu or macro entry (0 or
    // false when the structure is full); "Makro hinzufügen..." and a macro entry chosen;
    // the removal mark toggled; the extension file merged; both files read at the first show.
    QAction *benutzermenuepunkt(int menue) const;
    int benutzermenue_anlegen(const QString &name);
    int untermenue_anlegen(int menue, const QString &titel);
    bool makroeintrag_anlegen(int menue, int untermenue, const QString &titel, const QString &datei);
    void Neuesmakroclick(QObject *Sender);
    void makroexecute(QObject *Sender);
    void dieses_menue_entfernen(int menue);
    void menustrukturergaenzen();
    void benutzermenues_laden();
    void Menstrukturladen1Click(QObject *Sender = nullptr);
    void MitKopie1Click(QObject *Sender = nullptr);
    void N52Click(QObject *Sender = nullptr);
    void Nachhintenbringen1Click(QObject *Sender = nullptr);
    void Nachvornebringen1Click(QObject *Sender = nullptr);
    void NchsterPlanteil1Click(QObject *Sender = nullptr);
    void NchstesObjektsuchen1Click(QObject *Sender = nullptr);
    void NchstesObjektsuchen2Click(QObject *Sender = nullptr);
    void Neu1Click(QObject *Sender = nullptr);
    void NeueFolie1Click(QObject *Sender = nullptr);
    void NeueGruppeerstellen1Click(QObject *Sender = nullptr);
    void NeuerPlanteil1Click(QObject *Sender = nullptr);
    void NeuesBlatt1Click(QObject *Sender = nullptr);
    void NeuesindieserVersion1Click(QObject *Sender = nullptr);
    void NeuesMenerstellen1Click(QObject *Sender = nullptr);
    void Newsletterabonnieren1Click(QObject *Sender = nullptr);
    void Normalansicht1Click(QObject *Sender = nullptr);
    void Nullpunkt1Click(QObject *Sender = nullptr);
    void Oben1Click(QObject *Sender = nullptr);
    void OhneKopie1Click(QObject *Sender = nullptr);
    void Ordnen1Click(QObject *Sender = nullptr);
    void Pla1Click(QObject *Sender = nullptr);
    void PlanSchlieen1Click(QObject *Sender = nullptr);
    void PlanteilaktivierenClick(QObject *Sender = nullptr);
    void polar1Click(QObject *Sender = nullptr);
    void Projektdaten1Click(QObject *Sender = nullptr);
    void Projektdatenbearbeiten1Click(QObject *Sender = nullptr);
    void Projektoptionen1Click(QObject *Sender = nullptr);
    void Radial1Click(QObject *Sender = nullptr);
    void Rahmenheraustrennen1Click(QObject *Sender = nullptr);
    void Raster2Click(QObject *Sender = nullptr);
    void Raster3Click(QObject *Sender = nullptr);
    void Raster5Click(QObject *Sender = nullptr);
    void Rechts1Click(QObject *Sender = nullptr);
    void Redo1Click(QObject *Sender = nullptr);
    void Wndeberechnen1Click(QObject *Sender = nullptr);
    void Mauerseitewechsell1Click(QObject *Sender = nullptr);
    void Reset1Click(QObject *Sender = nullptr);
    void Rotieren2Click(QObject *Sender = nullptr);
    void Scannen1Click(QObject *Sender = nullptr);
    void Scannerauswhlen1Click(QObject *Sender = nullptr);
    void SchnellerRefresh1Click(QObject *Sender = nullptr);
    void Schraffur1Click(QObject *Sender = nullptr);
    void Schraffuren1Click(QObject *Sender = nullptr);
    void Sichern1Click(QObject *Sender = nullptr);
    void Sichernunter1Click(QObject *Sender = nullptr);
    void SichtbareFolien1Click(QObject *Sender = nullptr);
    void SichtbarePlanteile1Click(QObject *Sender = nullptr);
    void Sichtbarkeitwechseln1Click(QObject *Sender = nullptr);
    void Sichtbarkeitwechseln2Click(QObject *Sender = nullptr);
    void Speichern1Click(QObject *Sender = nullptr);
    void Spiegeln1Click(QObject *Sender = nullptr);
    void SpiegelnmitKopie1Click(QObject *Sender = nullptr);
    void SpiegelnohneKopie1Click(QObject *Sender = nullptr);
    void StiftbreitenFarben1Click(QObject *Sender = nullptr);
    void Stufenreduzieren1Click(QObject *Sender = nullptr);
    void SVG1Click(QObject *Sender = nullptr);
    void Symbolmanager1Click(QObject *Sender = nullptr);
    // ---- The symbol catalogue (fenster_katalog.cpp).
    void katalog_einrichten();
    void refreshkatalog();
    void SpeedButton32Click(QObject *Sender = nullptr);
    void SpeedButton33Click(QObject *Sender = nullptr);
    void SpeedButton34Click(QObject *Sender = nullptr);
    void SpeedButton35Click(QObject *Sender = nullptr);
    void SpeedButton40Click(QObject *Sender = nullptr);
    void SpeedButton41Click(QObject *Sender = nullptr);
    void SpeedButton42Click(QObject *Sender = nullptr);
    void SpeedButton43Click(QObject *Sender = nullptr);
    void SpeedButton60Click(QObject *Sender = nullptr);
    void SymbollistboxClick(QObject *Sender = nullptr);
    void SymbollistboxDblClick(QObject *Sender = nullptr);
    void SymbollistboxStartDrag(QObject *Sender = nullptr);
    // A drop of the catalogue on Target at (X, Y), surface pixels.
    void SymbollistboxEndDrag(QObject *Sender, QObject *Target, int X, int Y);
    // Whether the surface takes a drag of one of the three side lists at (X, Y).
    bool ZeichenflaecheDragOver(const QMimeData *daten, int X, int Y);
    void CheckBox2Click(QObject *Sender = nullptr);
    void Button1Click(QObject *Sender = nullptr);
    void Tastatur1Click(QObject *Sender = nullptr);
    void Tastatureingabanaus1Click(QObject *Sender = nullptr);
    void Texteditieren1Click(QObject *Sender = nullptr);
    void Texteigenschaften1Click(QObject *Sender = nullptr);
    void Texturen1Click(QObject *Sender = nullptr);
    void Texturen5Click(QObject *Sender = nullptr);
    void Transparenz1Click(QObject *Sender = nullptr);
    void UmMittelpunktzentriert1Click(QObject *Sender = nullptr);
    void UmwandelninGraustufen1Click(QObject *Sender = nullptr);
    void Undo1Click(QObject *Sender = nullptr);
    void Unten1Click(QObject *Sender = nullptr);
    void Unterebenensortieren1Click(QObject *Sender = nullptr);
    void Vektorisieren1Click(QObject *Sender = nullptr);
    void Vergrern1Click(QObject *Sender = nullptr);
    void Vertikalzentriert1Click(QObject *Sender = nullptr);
    void Verkleinern1Click(QObject *Sender = nullptr);
    void Vermaung1Click(QObject *Sender = nullptr);
    void Vermaung2Click(QObject *Sender = nullptr);
    void VerschiebenteilmarkierterObjekte1Click(QObject *Sender = nullptr);
    void VorherigerPlanteil1Click(QObject *Sender = nullptr);
    void Winkelraster1Click(QObject *Sender = nullptr);
    void AlsBildkopieren1Click(QObject *Sender = nullptr);
    void AlternativeDruckroutine1Click(QObject *Sender = nullptr);
    void EigeneLinienstile1Click(QObject *Sender = nullptr);
    void Einfgen2Click(QObject *Sender = nullptr);
    void Einschalten1Click(QObject *Sender = nullptr);
    void Klemmbrett1Click(QObject *Sender = nullptr);
    void Konvertieren1Click(QObject *Sender = nullptr);
    void Mehrfachlinien1Click(QObject *Sender = nullptr);
    void Referenzpunkt1Click(QObject *Sender = nullptr);
    void Stckliste1Click(QObject *Sender = nullptr);
    void Symbolleiste1Click(QObject *Sender = nullptr);
    void WMF3Click(QObject *Sender = nullptr);
    void Wnde1Click(QObject *Sender = nullptr);
    void Zeichenhilfen1Click(QObject *Sender = nullptr);
    void Zeichenstifte1Click(QObject *Sender = nullptr);
    void Zeichnungsstatistik1Click(QObject *Sender = nullptr);
    void Zuladen1Click(QObject *Sender = nullptr);
    void Zwischenablage1Click(QObject *Sender = nullptr);
    // Commands of the hidden items without a name of their own.
    void bildschirmrefresh(QObject *Sender = nullptr);   // "Bildschirmrefresh", F5
    void debugger_zeigen(QObject *Sender = nullptr);     // "Debugger"
    void hilfethemen_zeigen(QObject *Sender = nullptr);  // "&Hilfethemen..."
    void tastenbelegung_zeigen(QObject *Sender = nullptr); // "&Tastenbelegung..."
    void info_zeigen(QObject *Sender = nullptr);         // "&Info..."
    void kontexthilfe_zeigen(QObject *Sender = nullptr); // "Kontexthilfe", F1

    // Around the drawing surface (fenster_ansicht.cpp). These work on the registered view
    // targets (windowfunctions/ansichtsziele.h) and need no instance.
    // Erases the running command's rubber band and resets the per-click state.
    static void clr();
    // Waits while the message loop runs.
    static void pause(int32_t ms);
    // The application's message filter for the mouse wheel: zoom or scroll while the surface has
    // the keyboard (through the hidden edit "dummy"). handled stays false.
    static void mausradfilter(const QWheelEvent &nachricht, bool &handled);
    // The view the start-up set: refitted to the surface while the form gets its size, as long
    // as nobody changes it.
    static void startansicht_merken();
    // Installs mausradfilter for every wheel event of the application (once).
    static void mausradfilter_einrichten();
    // After the form or its panels changed size: the surface is painted again and the work
    // bitmap takes its size (positions are the layouts' business).
    void FormResize(QObject *Sender = nullptr);
    // The active sheet's entry into the sheet variables (a sheet out of range reads as 1).
    static void getblatt();

    // The sheet items captioned, shown and checked and the sheet commands enabled as the
    // drawing's sheets are.
    void blaetter_zeigen();

    // ---- Stored views in the menu and the tab strip (fenster_blaetter.cpp).
    void ansichtencontrolChange(QObject *Sender = nullptr);
    // Connects the tab strip and shows the named views; called once the controls exist.
    void ansichtenreiter_einrichten();
    // The tab strip, the recall items, the panel and "Ansichten dru&cken..." from the names.
    void ansichten_zeigen();
    // After a recall: tab reiter chosen, scroll bars, switches, layer lists and mode buttons
    // in line, a full repaint unless views are being printed.
    void ansicht_abgleichen(int reiter);
    // Registers the surface, back buffer, scroll bars, rulers and view tabs as the view
    // targets and the wheel filter; called once the controls exist.
    void ansicht_einrichten();
    // 1 while a wheel zoom step runs.
    static inline uint8_t mausradzoom = 0;

    // ---- The scanner (fenster_scanner.cpp).
    // The scanned picture becomes one bitmap element at the sheet's upper-left corner, one
    // picture pixel per screen pixel at the current zoom, in one undo step.
    void TWAINTwainAcquire(const QImage &bild);
    // A cancelled or failed scan (text: the device's word for the fault) leaves the drawing
    // as it was.
    void TWAINAcquireCancel();
    void TWAINAcquireError(const QString &text);
    // The chosen scanner by its device name; empty while none is chosen.
    QString scannerquelle;

    // ---- Files, start and end of the program (fenster_datei.cpp).
    // Creates the file dialogs and connects the file commands, the automatic save and the
    // form's show, activation and close events; called once by the constructor.
    void datei_einrichten();
    void FormShow(QObject *Sender = nullptr);
    // Every activation; the first one reads the command line.
    void FormActivate(QObject *Sender = nullptr);
    void FormDeactivate(QObject *Sender = nullptr);
    void ApplicationActivate(QObject *Sender = nullptr);
    void AppDeactivate(QObject *Sender = nullptr);
    // The close query: asks to save by speichernbeiende; false keeps the window open. When
    // it may close, the settings are written and the program ends.
    bool FormCloseQuery(QObject *Sender = nullptr);
    // Writes the settings at exit (also before a restart).
    void Aufraeumen();
    // Index of the first command-line parameter equal to text (case counts; the program is
    // 0), -1 when there is none.
    int32_t IsInCommandLine(const QString &text) const;
    // The recent-file list: the name moves to or enters the front; the menu follows.
    void ringspeicher(const QString &datei);
    // The automatic save, tried whenever a command starts.
    void autosave();
    // The save question ("Wollen Sie die aktuelle Zeichnung jetzt speichern?") when the drawing
    // is changed: mrYes (and saved), mrNo or mrCancel; mrNo for an unchanged drawing.
    int speicherfrage(int hilfethema = 0);
    int32_t aktivierungen = 0;
    uint8_t ringspeichersperre = 0;

    // ---- Update check and the product's web site (fenster_aktualisierung.cpp).
    // The last step of the start-up, once the form shows: asks the update page (Updatepanel's
    // Edit1) for a newer version without waiting for it.
    void checkupdate();
    // The update page's text has arrived: asks whether to visit the download page when the
    // page offers a newer free version.
    void WebBrowser1DocumentComplete(const QString &text);
    // Puts the update question once no modal window or menu is open; Yes opens the download
    // page.
    void updatefrage_stellen(const QString &frage);
    void Produktwebseite1Click(QObject *Sender = nullptr);

    // ---- The smallest size of the form (fenster_rahmen.cpp).
    // The form cannot be made smaller than 640 × 453 pixels, nor than its bars need (the
    // coordinate entry and the side panels add to that while they show); called once by the
    // constructor.
    void mindestgroesse_einrichten();

    // ---- After a modal dialog (fenster_rahmen.cpp).
    // Watches for modal dialogs closing; called once by the constructor.
    void dialogende_einrichten();
    // When the last modal dialog has closed: the form becomes the active window again and the
    // keyboard returns to where it was (a desktop without a window manager does neither by
    // itself), and rulers and surface are shown as they were.
    void nach_modalem_dialog();

    // The tool groups' option panels at start: heights, widths, the controls beside each tool
    // bar in their order, all hidden until a tool needs one.
    void versionslayout();
    // The gauge sits at the right end of the status line, 110 pixels wide.
    void statusanzeigeResize();

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void menues_anlegen();
    void bitmapmenue_einrichten();
    void bedienelemente_anlegen();
    void zeitgeber_anlegen();
    void dienste_einrichten();
    void startblock(int nummer, const std::function<void()> &schritt);
    void kennzahl_pruefen();
    // The start place (fenster_start.cpp): as wide as the maximised window and five pixels less
    // high, frame included, at the top left of the screen's free area. Placed again once the
    // window manager has framed the window, unless someone else has sized it meanwhile; then
    // maximised when it was maximised at the end of the last run.
    void startlage_setzen();
    void startlage_pruefen();
    void bildpuffer_anpassen();
    void blattrahmen_zeichnen(TCanvas &c);
    void auswahlrahmenregel();
    void rollen(bool waagrecht);
    void zustandsflaggen_anwenden(const std::array<bool, 17> &flaggen);
    // The picture imports (fenster_bildimport.cpp): the command around the dialog, and the
    // drawing of the file placed as one metafile (pausen: let the window breathe meanwhile).
    void vektorbild_importieren(TDateidialog &dialog, TCadformat format, int hilfethema);
    void vektorbild_einfuegen(const QString &datei, TCadformat format, bool pausen);
    // A picture element just made (fenster_datei.cpp): stamped with the undo step, drawn, and
    // selected with the select tool active.
    void bild_eingefuegt(int32_t n);

    QHash<QString, QMenu *> kontextmenues_;
    QList<QAction *> menuleiste_;
    QPointer<QWidget> aktuellerdialog_;
    uint8_t blinkbyte_ = 0;
    bool erstmals_gezeigt_ = false;
    QSize startgroesse_; // while valid, the start place still waits for the window's frame
    bool maximiert_starten_ = false;
    // What the last survey of the interface-state tick looked at; the survey runs again only
    // when this changed.
    uint64_t zustandsstand_ = 0;
    bool zustandsstand_gueltig_ = false;
    std::array<bool, 17> zustandsflaggen_{};
    std::vector<std::vector<QAction *>> kategoriegruppen_; // items of each category flag
    QPointer<QWidget> dummy_;
    // What the code below the form asks of it (fenster_dienste.cpp), registered while the
    // form lives.
    std::unique_ptr<TFensterdienste> dienste_;
    std::unique_ptr<TFensterdienste> dienste_anlegen();

};

// The one main form of the program; null until it is created.
extern TFenster *Fenster;
