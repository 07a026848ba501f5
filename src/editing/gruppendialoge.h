// The two group dialogs: "Gruppieren von Objekten" asks for the name of a new group and groups
// the selection; the group picker offers the names of the groups that can be selected.
#pragma once

#include "layers/ebenendialog.h"
#include "view/eingabeboxen.h"

#include <QString>

// The name picked in the group picker; empty after "A&bbrechen".
extern QString gruppenname;

// Whether a name is one of those the architecture tools give their groups ("Wand",
// "Mauerlinien", "Mauer", "Raum", "Fenster", "Tür", "Mauerdurchbruch"; exact case).
bool reservierter_gruppenname(const QString &name);

class TGruppendialog : public Tmaseingabe {
    Q_OBJECT
public:
    explicit TGruppendialog(QWidget *besitzer = nullptr);

    void FormShow();
    void Edit1Change();
    // The name becomes the new group's, the selection is grouped as one undo step.
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
};

class Tgruppenauswahl : public TEbenendialog {
    Q_OBJECT
public:
    explicit Tgruppenauswahl(QWidget *besitzer = nullptr);

    // The list gets the names of the live outermost groups that can be selected.
    void FormShow();
    void BitBtn1Click() override;
    void BitBtn2Click() override;
    void Button1Click() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
};
