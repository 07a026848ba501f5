// The information command: one element (gefundenesobjekt) shown and edited in the dialog of
// its kind. What the dialogs share lives here: the dispatch by kind, the steps around the
// modal dialog, the style, pen and sub-layer lists, the checks of numeric fields at OK and
// the fill attributes of closed shapes (mode, border, hatch, texture, transparency).
#pragma once

#include "kernel/auswahlzustand.h"
#include "kernel/objektverwaltung.h"
#include "tools/werkzeughilfen.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TFSpinEdit;
class TShape;

// 1 while the line dialog shows a construction line or the arc dialog a construction circle.
extern uint8_t hilfsobjektinfo;

// The dialog of the kind of gefundenesobjekt (nothing for 0, texts and unknown kinds). The
// context menu's "Information..." and tool 120 both come here.
void information_zeigen();
// The information of a text (kind 10): there is none.
void leerinfo_zeigen();
// "Zusatzinformationen..." of the context menu: the symbol data of the group gefundenesobjekt
// under the group's name.
void zusatzinformationen_zeigen();

// ---- What the dialogs share.

// The scale the dialogs show values at: the active layer's, or the drawing's.
double infomassstab();
// Before the modal dialog: the cursor freed, the selection frame erased, the drawing redrawn,
// stray presses dropped; after it: nothing selected, the drawing redrawn, the cross-hair
// drawn afresh, infodialogaktiv and hilfsobjektinfo cleared. Returns the dialog's result.
int infodialog_ausfuehren(QDialog &dialog);
// Deselects all and selects element i alone as gefundenesobjekt.
void element_alleine_waehlen(int32_t i);

// A field's text as a number ("," or ".", arithmetic allowed, empty is 0); false when it is
// none.
bool feldzahl(const QLineEdit *feld, double &wert);
// Every field a number; otherwise a German message naming the first that is not, which gets
// the focus, and false.
bool felder_pruefen(std::initializer_list<std::pair<QLineEdit *, const char *>> felder);
// Clamps a float spin edit to the range its dialog gave it (MinValue..MaxValue).
void feld_begrenzen(TFSpinEdit *feld);
// A float spin edit with its decimals, step and range.
TFSpinEdit *zahlfeld(QWidget *eltern, const char *name, int dezimalen, double schritt,
                     double min, double max);
// The common buttons "&OK" (default), "A&bbrechen" (cancel) and "&Hilfe" with their icons.
void infoknoepfe(QDialog *dialog, QGridLayout *raster, int zeile, int spalten, int hilfethema);

// The line-style list of the dialogs: list entry and style word.
int16_t stilwort(int eintrag);
// -1 when the word has no entry among the first anzahl.
int stileintrag(int16_t wort, int anzahl);
// The line-style list with the pictures of the first anzahl entries.
void stilliste_fuellen(QComboBox *liste, int anzahl);
// The construction-line styles "1" .. "5".
void hilfsstilliste_fuellen(QComboBox *liste);
// The pen list of the main window: hairline, pens 1..24.
void stiftliste_fuellen(QComboBox *liste);
// The named sub-layers of the active layer; enabled only with two or more.
void unterebenenliste_fuellen(QComboBox *liste);
// The swatch asks the colour dialog, preset with its colour, and takes the confirmed one.
void farbfeld_verbinden(TShape *feld);

// Transparency byte and percent: 0 % is opaque (0), otherwise 1..255.
uint8_t transparenzbyte(int prozent);
int transparenzprozent(uint8_t wert);

// The drawing attributes and the tool code that OK borrows to write through the selection's
// setters.
class TAttributsicherung {
public:
    TAttributsicherung();
    ~TAttributsicherung();

private:
    TZeichenattributsicherung attribute_;
    uint16_t werkzeug_;
};

// The frame of an information form: name, caption, modal, and its grid.
QGridLayout *infoformular(QDialog *dialog, const char *name, const QString &titel);
// A row of a grid: caption, float spin edit (3 decimals, step 0.5, its range set when the
// dialog is filled) and unit label, from column spalte on.
TFSpinEdit *feldzeile(QGridLayout *raster, QWidget *eltern, const char *name, const char *text, int zeile,
                      int spalte, const QString &einheit);

// The dialog of type T for gefundenesobjekt: made, filled, shown modally under its form
// variable, then gone.
template <class T, class... A>
void infodialog_oeffnen(T *&formular, A... argumente)
{
    const int32_t i = gefundenesobjekt;
    if (i < 1 || i > objektanzahl)
        return;
    T dialog;
    formular = &dialog;
    dialog.fuellen(i, argumente...);
    infodialog_ausfuehren(dialog);
    formular = nullptr;
}

// The texture rotation being edited (a multiple of 90).
extern int16_t dialogtexturdrehung;

// The fill attributes of the arc, Bézier and polygon dialogs: mode "ungefüllt",
// "einfarbig gefüllt", "mit Schraffur", "mit Textur" or "transparent", the fill and border
// colours, the border, pen, style and sub-layer, hatch and texture rotation, transparency.
class TFuellgruppe : public QObject {
    Q_OBJECT
public:
    // The controls below eltern, laid out in raster from row zeile.
    TFuellgruppe(QWidget *eltern, QGridLayout *raster, int zeile, QPushButton *ok, int stilanzahl);

    QComboBox *ComboBox1, *StiftBox, *LinienStilBox, *EbenenBox;
    TShape *Shape1, *Shape2;
    QCheckBox *RandInfo;
    QPushButton *auswahlbutton;
    QSpinBox *SpinEdit1;
    TFSpinEdit *SpinEdit2, *Spinedit3;
    QLabel *Modus, *Stiftlabel, *Stillabel, *Ebenenlabel, *Transparenzlabel, *Prozent,
        *Schraffurlabel, *Grad, *Texturlabel;
    // Polygon dialog: the border swatch shows in the filled modes whatever "Mit Rand" says.
    bool randimmer = false;

    // Reads the element (before infodialogaktiv is set) and fills the controls.
    void lesen(int32_t i);
    int modus() const;
    void ComboBox1Change();
    void RandInfoClick();
    void auswahlbuttonClick();
    // The style word chosen, or the element's own when the list has no entry for it.
    int16_t gewaehltes_wort() const;
    // OK, with the element selected alone and prepared: pen, style, fill, transparency,
    // border; colour and sub-layer. Tool code 120 meanwhile.
    void schreiben(int32_t i);

private:
    void stil_und_stift_zeigen(bool an);
    QPushButton *ok_;
    int16_t wort_ = 1;
    int16_t texturdrehung_ = 0;
    QString schraffur_;
    int letztermodus_ = 0;
};
