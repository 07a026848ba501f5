/*
 * Shows a modal pick list with three buttons whose click handlers are virtual, so a derived form
 * can replace them. Every close, whether by "&OK", "A&bbrechen", Esc or the title bar, goes
 * through done, which runs FormClose before QDialog ends the dialog. Only "&OK" writes
 * gewaehlteunterebene, as the picked row plus one.
 */
#include "layers/ebenendialog.h"

#include "kernel/bildaufbau.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

uint8_t gewaehlteunterebene = 0;

TEbenendialog::TEbenendialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Ebenendialog"));
    setWindowTitle(QStringLiteral("Unterebene"));
    setModal(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Button1 = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(ListBox1);
    auto *reihe = new QHBoxLayout;
    reihe->addWidget(BitBtn1);
    reihe->addWidget(BitBtn2);
    reihe->addWidget(Button1);
    spalte->addLayout(reihe);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TEbenendialog::BitBtn1Click()
{
    // With nothing picked, gewaehlte_zeile returns -1, so the stored value is 0.
    gewaehlteunterebene = uint8_t(gewaehlte_zeile() + 1);
    done(Accepted);
}

int TEbenendialog::gewaehlte_zeile() const
{
    const QList<QListWidgetItem *> gewaehlt = ListBox1->selectedItems();
    return gewaehlt.isEmpty() ? -1 : ListBox1->row(gewaehlt.first());
}

void TEbenendialog::BitBtn2Click() { done(Rejected); }

void TEbenendialog::Button1Click() {}

// Runs on every close, because done calls it before handing over to QDialog.
void TEbenendialog::FormClose() { fadenkreuzverdeckt = 1; }

void TEbenendialog::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}

void TEbenendialog::reject() { BitBtn2Click(); }
