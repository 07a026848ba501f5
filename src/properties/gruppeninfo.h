// "Gruppeninformation": a group's name, the corner of its frame and the frame's size; the
// group is renamed, moved and scaled on OK, and its symbol data are a click away.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFSpinEdit;

class TGruppeninformation : public QDialog {
    Q_OBJECT
public:
    explicit TGruppeninformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i);
    void BitBtn1Click();
    void Button1Click();

    QLineEdit *Name;
    QPushButton *Button1;
    TFSpinEdit *x1, *y1, *breite, *hoehe;
    QCheckBox *CheckBox1;

private:
    void andere_groesse(bool ausbreite);
    int32_t objektnummer_ = 0;
    double verhaeltnis_ = 1, massstab_ = 1;
    bool geaendert_ = false, groessegeaendert_ = false, hoehezuletzt_ = false;
};

extern TGruppeninformation *Gruppeninformation;

void gruppeninfo_zeigen();
// The group that begins at element i, with all its members, selected.
void gruppe_auswaehlen(int32_t i);
