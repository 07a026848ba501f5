// "Bitmapinformation", "Flächenfüllungsinformation", "Metafileinformation": a picture placed
// by three corners, with its size, the directions of its sides, sub-layer, transparency,
// preview, pixel size and, for area fills, an estimate of the filled area.
#pragma once

#include <QDialog>
#include <QImage>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class TFSpinEdit;

// The filled area of an area fill's picture: the share of pixels that are not white (of the
// white ones when the bottom-left pixel is black) of the parallelogram side × height, whole
// units. -1 for an empty picture.
double flaechenschaetzung(const QImage &bild, double seite, double hoehe);

class TBitmapinformation : public QDialog {
    Q_OBJECT
public:
    explicit TBitmapinformation(QWidget *besitzer = nullptr);

    void fuellen(int32_t i);
    void BitBtn1Click();
    void CheckBox1Click();
    void flaecheschaetzen();

    TFSpinEdit *x1, *y1, *x2, *y2, *x3, *y3, *breite, *hoehe, *winkel1, *winkel2;
    QCheckBox *CheckBox1, *CheckBox2;
    QComboBox *EbenenBox;
    QLabel *Image1, *Aufloesung, *Flaeche;

private:
    void eckenChange();
    void aus_winkeln(bool p2, bool p3);
    void proportionen();
    bool punkt(TFSpinEdit *x, TFSpinEdit *y, double &px, double &py) const;

    int32_t objektnummer_ = 0;
    uint8_t art_ = 0;
    double verhaeltnis_ = 0;
};

extern TBitmapinformation *Bitmapinformation;

void bitmapinfo_zeigen();
void metafileinfo_zeigen();
