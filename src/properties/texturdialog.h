// "Texturen": picks a picture of the current texture library and a scale in percent and gives
// them to the selected areas, or to the one area an information dialog edits.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;
class TPathDialog;

// The texture and scale of the area an information dialog edits; number 0: the dialog works
// on the selection.
extern int16_t elementtexturnummer;
extern int32_t elementtexturfaktor;

class TTexturendialog : public QDialog {
    Q_OBJECT
public:
    explicit TTexturendialog(QWidget *besitzer = nullptr);

    QListWidget *texturListBox = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Panel1 = nullptr;
    QLineEdit *SpinEdit2 = nullptr; // "Faktor:" 1..250 %, may be empty
    QCheckBox *CheckBox1 = nullptr; // "einfarbige Flächen texturieren"
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton36 = nullptr, *SpeedButton37 = nullptr, *SpeedButton38 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    TPathDialog *PathDialog1 = nullptr;

    // The main window's texture list copied into the dialog's; nothing chosen.
    void liste_fuellen();
    void texturListBoxClick();
    // Library i (1..3): left click makes it the current folder, right click stores the
    // current folder in it.
    void bibliothek_waehlen(int i);
    void bibliothek_merken(int i);
    void SpeedButton4Click();
    void Button1Click();

    // The thumbnail of a w × h picture in the 70 × 70 box, and the caption of a file.
    static QSize vorschaugroesse(int breite, int hoehe);
    static QString beschriftung(const QString &datei);

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void vorschau_zeigen(const QImage &bild, const QString &name);
};

extern TTexturendialog *Texturendialog;
