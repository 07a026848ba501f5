#include "mainwindow/formulare.h"

#include "kernel/global.h"
#include "view/eingabeboxen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

TFormular::TFormular(QWidget *besitzer, const char *name, const QString &titel) : QDialog(besitzer)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(titel);
}


Tplanteil_name::Tplanteil_name(QWidget *besitzer)
    : TFormular(besitzer, "planteil_name", QString::fromUtf8("Ebenen zusammenfassen"))
{
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(new QLabel(QString::fromUtf8("Name für die neue Ebene: "), this));
    name_neu = new QLineEdit(this);
    name_neu->setObjectName(QStringLiteral("name_neu"));
    spalte->addWidget(name_neu);
    auto *knoepfe = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    spalte->addLayout(knoepfe);
}

void Tplanteil_name::showEvent(QShowEvent *ereignis)
{
    name_neu->clear();
    TFormular::showEvent(ereignis);
}

TFormatliste::TFormatliste(QWidget *besitzer)
    : TFormular(besitzer, "Formatliste", QStringLiteral("Formatliste"))
{
    auto *spalte = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    for (const char *titel : {"Farbe", "Ausrichtung", "Font", "Größe", "Dicke", "Kursiv", "Unterstrichen"})
        kopf->addWidget(new QLabel(QString::fromUtf8(titel), this));
    spalte->addLayout(kopf);
    StringGrid1 = new QTableWidget(255, 10, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    spalte->addWidget(StringGrid1);
}

TProjektmanager *Projektmanager = nullptr;
TProjektdaten *Projektdaten = nullptr;
TPlanteilaktivieren *Planteilaktivieren = nullptr;
Tplanteil_name *planteil_name = nullptr;
Tfreihand_form *freihand_form = nullptr;
Tinfo *info = nullptr;
TDruckeinstellungen *Druckeinstellungen = nullptr;
TDuplikate *Duplikate = nullptr;
Tzwischenablage *zwischenablage = nullptr;
TDarstellung *Darstellung = nullptr;
TEigenschaftendialog *Eigenschaftendialog = nullptr;
TAuswahldialog *Auswahldialog = nullptr;
TFormatliste *Formatliste = nullptr;
Tsysdebugger *sysdebugger = nullptr;
TZeichnungsstatistik *Zeichnungsstatistik = nullptr;
TformPlanverwaltung *formPlanverwaltung = nullptr;
TEbenensortieren *Ebenensortieren = nullptr;
TUnterebenensortieren *Unterebenensortieren = nullptr;
TAnsichtendrucken *Ansichtendrucken = nullptr;
Tansichtensortieren *ansichtensortieren = nullptr;
Tgruppenauswahl *gruppenauswahl = nullptr;
TLineardialog *Lineardialog = nullptr;
Tmatrixdialog *matrixdialog = nullptr;
Tzirkulardialog *zirkulardialog = nullptr;
TSpeicherung *Speicherung = nullptr;
TFangendialog *Fangendialog = nullptr;
TRasterdialog *Rasterdialog = nullptr;
TProjektoptionen *Projektoptionen = nullptr;
TStifte *Stifte = nullptr;
TVermassung *Vermassung = nullptr;
Tfolieneu *folieneu = nullptr;
Tfolieneu1 *folieneu1 = nullptr;
Tplanteilneu *planteilneu = nullptr;
Tplanteilneu1 *planteilneu1 = nullptr;
TPlanteile *Planteile = nullptr;
TFolien *Folien = nullptr;
TEbenendialog *Ebenendialog = nullptr;
TGruppendialog *Gruppendialog = nullptr;

namespace {

// Creates a form owned by the application (not by the main form, so that it is a window of
// its own) into its variable.
template <class T>
T *anlegen(T *&variable)
{
    T *form = new T(nullptr);
    variable = form;
    // A freed form leaves no dangling variable behind.
    QObject::connect(form, &QObject::destroyed, [&variable, form] {
        if (variable == form)
            variable = nullptr;
    });
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    return form;
}

} // namespace

void formulare_anlegen()
{
    Ladenabbruch(); // the load-abort dialog keeps its own instance
    anlegen(Uebersicht);
    anlegen(Projektmanager);
    anlegen(Projektdaten);
    anlegen(Planteilaktivieren);
    anlegen(planteil_name);
    anlegen(linien_form);
    anlegen(Eingabefenster);
    anlegen(freihand_form);
    anlegen(info);
    anlegen(Makroeditor);
    anlegen(Dateneingabe);
    anlegen(Druckeinstellungen);
    anlegen(schraffur_dlg);
    anlegen(Verlaufinformation);
    anlegen(DWG2007Dialog);
    anlegen(Duplikate);
    anlegen(zwischenablage);
    anlegen(Darstellung);
    anlegen(Eigenschaftendialog);
    anlegen(Symbolkonverterdialog);
    anlegen(Auswahldialog);
    anlegen(Symbolinfo);
    anlegen(Bitmapstatus);
    anlegen(fTextEditor);
    anlegen(Texturendialog);
    anlegen(schraffur_name);
    anlegen(Stueckliste);
    anlegen(Formatliste);
    anlegen(sysdebugger);
    anlegen(importformat);
    anlegen(TextEigenschaften);
    anlegen(schraffurfehler);
    anlegen(Zeichnungsstatistik);
    anlegen(formPlanverwaltung);
    anlegen(Ebenensortieren);
    anlegen(Unterebenensortieren);
    anlegen(Ansichtendrucken);
    anlegen(ansichtensortieren);
}

QDialog *formular_auf_abruf(const QString &name)
{
    static const std::pair<const char *, std::function<QDialog *()>> tabelle[] = {
        {"info", [] { return anlegen(info); }},
        {"linien_form", [] { return anlegen(linien_form); }},
        {"linieninformation", [] { return anlegen(Linieninformation); }},
        {"bogeninfo", [] { return anlegen(Bogeninformation); }},
        {"polygoninfo", [] { return anlegen(Polygoninformation); }},
        {"bezierinfo", [] { return anlegen(Bezierinformation); }},
        {"bitmapinfo", [] { return anlegen(Bitmapinformation); }},
        {"gruppeninfo", [] { return anlegen(Gruppeninformation); }},
        {"gruppenauswahl", [] { return anlegen(gruppenauswahl); }},
        {"lineardialog", [] { return anlegen(Lineardialog); }},
        {"matrixdialog", [] { return anlegen(matrixdialog); }},
        {"zirkulardialog", [] { return anlegen(zirkulardialog); }},
        {"speicherung", [] { return anlegen(Speicherung); }},
        {"bilddialog", [] { return anlegen(Bilddialog); }},
        {"fangendialog", [] { return anlegen(Fangendialog); }},
        {"rasterdialog", [] { return anlegen(Rasterdialog); }},
        {"projektoptionen", [] { return anlegen(Projektoptionen); }},
        {"stifte", [] { return anlegen(Stifte); }},
        {"vermassung", [] { return anlegen(Vermassung); }},
        {"folieneu", [] { return anlegen(folieneu); }},
        {"folieneu1", [] { return anlegen(folieneu1); }},
        {"planteilneu", [] { return anlegen(planteilneu); }},
        {"planteilneu1", [] { return anlegen(planteilneu1); }},
        {"planteile", [] { return anlegen(Planteile); }},
        {"folien", [] { return anlegen(Folien); }},
        {"ebenendialog", [] { return anlegen(Ebenendialog); }},
        {"gruppendialog", [] { return anlegen(Gruppendialog); }},
        {"ftexteditor", [] { return anlegen(fTextEditor); }},
        {"texteigenschaften", [] { return anlegen(TextEigenschaften); }},
    };
    for (const auto &[schluessel, fabrik] : tabelle)
        if (name == QLatin1String(schluessel))
            return fabrik();
    return nullptr;
}
