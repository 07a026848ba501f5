#include "files/ladenabbruch.h"

#include "files/zeichnungsdatei.h"
#include "platform/dienste.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TLadenabbruch::TLadenabbruch(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Ladenabbruch"));
    setWindowTitle(QStringLiteral("Zeichnung öffnen abbrechen?"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Das Laden wurde unterbrochen."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Wie wollen Sie fortfahren?"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1 = new QPushButton(QStringLiteral("Alles Folgende verwerfen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Alles verwerfen"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Weiterladen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button4 = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button4->setObjectName(QStringLiteral("Button4"));

    auto *texte = new QVBoxLayout;
    texte->addWidget(Label1);
    texte->addWidget(Label2);
    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *k : {Button1, Button3, Button2, Button4})
        knoepfe->addWidget(k);
    auto *gesamt = new QVBoxLayout(this);
    gesamt->addLayout(texte);
    gesamt->addLayout(knoepfe);
    resize(344, 86);
    setFixedSize(sizeHint().expandedTo(QSize(344, 86)));

    connect(Button1, &QPushButton::clicked, this, &TLadenabbruch::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TLadenabbruch::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TLadenabbruch::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TLadenabbruch::Button4Click);
}

void TLadenabbruch::Button1Click()
{
    allesfolgendeverwerfen = 1;
    close();
}

void TLadenabbruch::Button2Click() { close(); }

void TLadenabbruch::Button3Click()
{
    allesverwerfen = 1;
    close();
}

void TLadenabbruch::Button4Click() { hilfe_zeigen(25600); }

TLadenabbruch *Ladenabbruch()
{
    // It goes with the window it belongs to; a later window gets a new one.
    static QPointer<TLadenabbruch> dialog;
    if (!dialog)
        dialog = new TLadenabbruch(QApplication::activeWindow());
    return dialog;
}

void ladenabbruch_zeigen() { Ladenabbruch()->exec(); }
