// "Eigenschaften ersetzen": one pen, line style, guide-line style, colour, text height, font
// or hatch replaced by another on the chosen element classes of the selection, as one undo
// step. A hatch missing from the catalogue is replaced in the whole drawing.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QFrame;

// The line style of a position of the line-style list: 0..30 the styles 1..31, 31..79 the
// pattern styles 71..119, 80 and 81 the styles 41 and 42, from 82 on the styles 120 and up.
int16_t linienstil_der_listenposition(int position);

// The replacements on the selected elements; alle: every value matches.
void stifte_ersetzen(uint8_t von, uint8_t nach, bool alle, bool linien, bool boegen, bool kurven,
                     bool wandlinien);
void linienstile_ersetzen(int von, int nach, bool alle, bool linien, bool boegen, bool kurven,
                          bool wandlinien);
// Guide-line numbers 1..5; a segment guide line stays one, an endless one stays endless.
void hilfslinienstile_ersetzen(int von, int nach, bool alle);
// The classes in the order of the class list without its combined entries.
enum TFarbklasse : uint8_t {
    fk_linien, fk_hilfslinien, fk_ungefuellte_boegen, fk_ungefuellte_kurven,
    fk_gefuellte_polygone, fk_gefuellte_boegen, fk_gefuellte_kurven, fk_schraffuren, fk_raender,
    fk_texte, fk_bemassungen, fk_wandlinien, fk_anzahl
};
void farben_ersetzen(int32_t von, int32_t nach, bool alle,
                     const std::array<bool, fk_anzahl> &klassen);
// Heights in mm; a flowing text keeps its box's proportion to the height.
void schriftgroessen_ersetzen(bool alle, bool texte, double von, double nach, bool bemassungen);
void schriftarten_ersetzen(const QString &von, const QString &nach, bool alle, bool texte,
                           bool bemassungen);
// The names as the lists show them ("ohne Schraffur (massiv gefüllt)" the solid fill). A
// missing hatch leaves the list of missing hatches and is replaced in every live element.
void schraffuren_ersetzen(const QString &von, const QString &nach, bool alle, bool boegen,
                          bool kurven, bool polygone);
// Whether a replacement of von is one of a missing hatch (then it reaches every element).
bool schraffur_fehlt(const QString &von);

class TEigenschaftendialog : public QDialog {
    Q_OBJECT
public:
    explicit TEigenschaftendialog(QWidget *besitzer = nullptr);

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;       // pens, class
    QComboBox *ComboBox4, *ComboBox5, *ComboBox6;       // line styles, class
    QComboBox *ComboBox7, *ComboBox8, *ComboBox9;       // text heights, class
    QComboBox *ComboBox10, *ComboBox11, *ComboBox12;    // fonts, class
    QFrame *Shape1, *Shape2;                            // colours
    QComboBox *ComboBox15;                              // colour class
    QComboBox *ComboBox13, *ComboBox14, *ComboBox16;    // hatches, class
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn4;           // "&OK", "A&bbrechen", "&Hilfe"
    int32_t farbe1 = 0, farbe2 = 0;                     // the colours of Shape1 and Shape2

    void FormShow();
    void ComboBox6Change();
    void BitBtn2Click();
    void farbe_setzen(QFrame *feld, int32_t farbe);

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool hilfslinienliste_ = false;
};
