#include "editing/gruppendialoge.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "editing/neuzeichnen.h"
#include "render/waehlbarkeit.h"
#include "kernel/bemassungselement.h"
#include "kernel/fensterdienste.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QString gruppenname;

bool reservierter_gruppenname(const QString &name)
{
    static const QStringList reserviert{QStringLiteral("Wand"), QStringLiteral("Mauerlinien"),
                                        QStringLiteral("Mauer"), QStringLiteral("Raum"),
                                        QStringLiteral("Fenster"), QStringLiteral("Tür"),
                                        QStringLiteral("Mauerdurchbruch")};
    return reserviert.contains(name, Qt::CaseSensitive);
}

// ---- "Gruppieren von Objekten"

TGruppendialog::TGruppendialog(QWidget *besitzer) : Tmaseingabe(besitzer)
{
    setObjectName(QStringLiteral("Gruppendialog"));
    setWindowTitle(QStringLiteral("Gruppieren von Objekten"));
    setFixedSize(367, 120);
    Label1->setText(QStringLiteral("In das  untenstehende Eingabefeld können  Sie  einen  Namen für "
                                   "die zu erzeugende Gruppe eingeben, über den Sie die Gruppe "
                                   "später selektieren können."));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 4, 281, 56);
    Edit1->move(8, 64);
    BitBtn1->setText(QStringLiteral("&OK"));
    BitBtn3->setText(QStringLiteral("Hilfe"));
    // Cancel only closes: the name the entry box keeps is not the group's.
    abbrechenleert_ = false;
    disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
    disconnect(BitBtn3, &QPushButton::clicked, nullptr, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TGruppendialog::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TGruppendialog::BitBtn3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TGruppendialog::Edit1Change);
}

void TGruppendialog::showEvent(QShowEvent *ereignis)
{
    FormShow();
    Tmaseingabe::showEvent(ereignis);
}

void TGruppendialog::FormShow()
{
    Edit1->setFocus();
    Edit1Change();
}

void TGruppendialog::Edit1Change() { BitBtn1->setEnabled(!reservierter_gruppenname(Edit1->text())); }

void TGruppendialog::BitBtn1Click()
{
    if (!BitBtn1->isEnabled())
        return;
    eingabetext = Edit1->text();
    neuergruppenname = Edit1->text();
    aenderung_vorbereiten();
    auswahl_gruppieren();
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
    ganz_neuzeichnen();
    done(1);
}

void TGruppendialog::BitBtn3Click() { hilfe_zeigen(10211); }

// ---- the group picker

Tgruppenauswahl::Tgruppenauswahl(QWidget *besitzer) : TEbenendialog(besitzer)
{
    setObjectName(QStringLiteral("gruppenauswahl"));
    setWindowTitle(QString());
}

void Tgruppenauswahl::showEvent(QShowEvent *ereignis)
{
    FormShow();
    TEbenendialog::showEvent(ereignis);
}

void Tgruppenauswahl::FormShow()
{
    ListBox1->clear();
    ListBox1->addItems(waehlbare_gruppennamen());
}

void Tgruppenauswahl::BitBtn1Click()
{
    if (const int zeile = gewaehlte_zeile(); zeile >= 0)
        gruppenname = ListBox1->item(zeile)->text();
    done(Accepted);
}

void Tgruppenauswahl::BitBtn2Click()
{
    gruppenname.clear();
    done(Rejected);
}

void Tgruppenauswahl::Button1Click() { hilfe_zeigen(513); }
