// The load-abort dialog "Zeichnung öffnen abbrechen?", shown when Esc is pressed while a
// drawing, KVG or exchange file is read. Its buttons set the two abort flags.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TLadenabbruch : public QDialog {
    Q_OBJECT
public:
    explicit TLadenabbruch(QWidget *eltern = nullptr);

    void Button1Click(); // "Alles Folgende verwerfen"
    void Button2Click(); // "Weiterladen"
    void Button3Click(); // "Alles verwerfen"
    void Button4Click(); // "&Hilfe"

    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
};

// The program-wide instance, created on first use.
TLadenabbruch *Ladenabbruch();
// Shows it modally.
void ladenabbruch_zeigen();
