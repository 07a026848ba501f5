// The dialog forms of the program: one program-wide variable per form class, holding the
// instance created at start or, for the dialogs created on demand, the one created last.
// A form whose subsystem has not built it yet is an empty dialog of its class and name; the
// subsystem that builds it replaces its entry here by its own class.
#pragma once

#include "dimensions/bemassungsdialog.h"
#include "editing/duplikate.h"
#include "editing/eigenschaftenersetzen.h"
#include "editing/gruppendialoge.h"
#include "editing/mehrfachkopiedialoge.h"
#include "editing/zeichnungsstatistik.h"
#include "exchange/bilddialog.h"
#include "exchange/bitmapstatus.h"
#include "exchange/dwg2007.h"
#include "exchange/importanpassen.h"
#include "files/ladenabbruch.h"
#include "files/speicherung.h"
#include "editing/ebenendialoge.h"
#include "layers/ebenenmanager.h"
#include "layers/ebenensortieren.h"
#include "layers/projektdaten.h"
#include "layers/uebersicht.h"
#include "layers/optionsdialoge.h"
#include "layers/projektmanager.h"
#include "editing/projektoptionen.h"
#include "layers/stiftdialog.h"
#include "macros/dateneingabe.h"
#include "macros/makroeditor.h"
#include "mainwindow/info.h"
#include "mainwindow/sysdebugger.h"
#include "properties/bezierinfo.h"
#include "properties/bitmapinfo.h"
#include "properties/bogeninfo.h"
#include "properties/gruppeninfo.h"
#include "properties/linieninfo.h"
#include "properties/polygoninfo.h"
#include "properties/verlaufinfo.h"
#include "properties/linienstildialog.h"
#include "exchange/symbolkonverter.h"
#include "mainwindow/stuecklistenform.h"
#include "properties/schraffurdialog.h"
#include "properties/symbolinfo.h"
#include "properties/texteditor.h"
#include "properties/texteigenschaften.h"
#include "properties/texturdialog.h"
#include "tools/freihanddialog.h"
#include "windowfunctions/druckdialoge.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QTableWidget;

// The common frame of the forms: the form's name (the class name without its leading T) and
// its caption.
class TFormular : public QDialog {
    Q_OBJECT
public:
    TFormular(QWidget *besitzer, const char *name, const QString &titel);
};

// "Ebenen zusammenfassen": asks for the name of a merged layer. Each showing starts with an
// empty name. No command of the program shows it.
class Tplanteil_name : public TFormular {
    Q_OBJECT
public:
    explicit Tplanteil_name(QWidget *besitzer = nullptr);
    QLineEdit *name_neu = nullptr;

protected:
    void showEvent(QShowEvent *ereignis) override;
};

// "Formatliste": a grid of ten columns and 255 rows under column labels. No command of the
// program shows or reads it.
class TFormatliste : public TFormular {
    Q_OBJECT
public:
    explicit TFormatliste(QWidget *besitzer = nullptr);
    QTableWidget *StringGrid1 = nullptr;
};


extern TProjektmanager *Projektmanager;
extern TProjektdaten *Projektdaten;
extern TPlanteilaktivieren *Planteilaktivieren;
extern Tplanteil_name *planteil_name;
extern Tfreihand_form *freihand_form;
extern Tinfo *info;
extern TDruckeinstellungen *Druckeinstellungen;
extern TDuplikate *Duplikate;
extern Tzwischenablage *zwischenablage;
extern TDarstellung *Darstellung;
extern TEigenschaftendialog *Eigenschaftendialog;
extern TAuswahldialog *Auswahldialog;
extern TFormatliste *Formatliste;
extern Tsysdebugger *sysdebugger;
extern TZeichnungsstatistik *Zeichnungsstatistik;
extern TformPlanverwaltung *formPlanverwaltung;
extern TEbenensortieren *Ebenensortieren;
extern TUnterebenensortieren *Unterebenensortieren;
extern TAnsichtendrucken *Ansichtendrucken;
extern Tansichtensortieren *ansichtensortieren;
extern Tgruppenauswahl *gruppenauswahl;
extern TLineardialog *Lineardialog;
extern Tmatrixdialog *matrixdialog;
extern Tzirkulardialog *zirkulardialog;
extern TSpeicherung *Speicherung;
extern TFangendialog *Fangendialog;
extern TRasterdialog *Rasterdialog;
extern TProjektoptionen *Projektoptionen;
extern TStifte *Stifte;
extern TVermassung *Vermassung;
extern Tfolieneu *folieneu;
extern Tfolieneu1 *folieneu1;
extern Tplanteilneu *planteilneu;
extern Tplanteilneu1 *planteilneu1;
extern TPlanteile *Planteile;
extern TFolien *Folien;
extern TEbenendialog *Ebenendialog;
extern TGruppendialog *Gruppendialog;

// Creates the forms that exist from the start, in their order.
void formulare_anlegen();
// Creates the form registered for a name of the dialogs on demand (lower case) into its
// variable; nullptr for a name without a form.
QDialog *formular_auf_abruf(const QString &name);
