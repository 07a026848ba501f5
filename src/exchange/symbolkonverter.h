// "Symbolkonverter": turns a folder of foreign symbols (DVG ".sy2", detail files ".det", DXF
// drawings ".dxf") one by one into own symbol files, and packs or unpacks a library folder.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TRadioGroup;

extern QString symbolquellverzeichnis, symbolzielverzeichnis;
extern uint8_t symbolkonvertierung; // 1 while a conversion runs

// Reads a DXF or DWG drawing through the CAD import into the active layer and sub-layer (no
// layers of its own while symbolkonvertierung is 1); false when the file could not be read.
bool dwg2007_importieren(const QString &datei);

// The own symbol file a source becomes: its name with the extension ".KDS" in place of its own.
QString konvertierungsziel(const QString &quelle);

class TSymbolkonverterdialog : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolkonverterdialog(QWidget *besitzer = nullptr);

    void Button1Click(); // "Konvertieren"; the sources that failed are named afterwards
    void Button2Click(); // source folder
    void Button3Click(); // target folder
    void Button5Click(); // "Einpacken"
    void Button6Click(); // "Auspacken"
    void RadioGroup1Click();
    void Radiogroup2Click();
    void konvertercheck();
    // Unpacks the library of art (0 symbols, else textures) in ordner.
    static void auspacken(int art, const QString &ordner);
    // The files the list shows (names without folder).
    QStringList dateien() const;

    QLineEdit *Edit1, *Edit2;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QListWidget *FileListBox1;
    TRadioGroup *RadioGroup1, *Radiogroup2;
    QSpinBox *SpinEdit1;
    QLabel *Label1, *Label2, *Label3;

private:
    void liste_fuellen();
    QString maske_ = QStringLiteral("*.sy2");
};

extern TSymbolkonverterdialog *Symbolkonverterdialog;
