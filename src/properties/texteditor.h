// The text editor "Texteditor": the modal rich-text editor in which every flowing text is typed
// and formatted. Callers exchange the text as lines with format lines (one attribute character
// per text character): clear, SetLine/SetStyle, show modally, then Line/Style after "OK".
// An editor line is a paragraph of the control, never a wrapped display line.
#pragma once

#include "platform/grundtypen.h"
#include "properties/textdateien.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QFontComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;
class TFSpinEdit;

// Program-wide values of the editor: the display-size index (settings key "Editorzoom") and
// its factor, and the placeholder row chosen when the editor last closed.
extern double editorzoomfaktor;
extern uint8_t platzhalterindex;

class TfTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfTextEditor(QWidget *besitzer = nullptr);

    // Font name of the whole text.
    QString TextName() const { return textname_; }
    void SetTextName(const QString &name);
    // Text height in millimetres; writing rounds to 0.01.
    double TextHoehe() const { return texthoehe_; }
    void SetTextHoehe(double hoehe);
    // 4 while the wrap button is up, else the alignment; writing 1 centres, 2 aligns right,
    // anything else left.
    double TextFormat() const;
    void SetTextFormat(double format);
    // The colour given to a text opened from a file.
    TColor TextFarbe() const { return textfarbe_; }
    void SetTextFarbe(TColor farbe) { textfarbe_ = farbe; }
    // Style of the selection: 1 bold + 2 italic + 4 underlined. Writing gives the selection that
    // style and keeps it as the default style of the next filling.
    double TextStyle() const;
    void SetTextStyle(double stil);
    // Screen pixels per millimetre.
    double TextSizeFaktor() const;
    int LineCount() const { return int(zeilen_.size()); }
    int StyleCount() const { return int(formate_.size()); }
    bool Busy() const { return busy_; }
    void SetBusy(bool busy);
    int MaxLines = 255;
    bool Connected() const { return connected_; }

    // Entry i (0-based) of the lines and format lines; empty outside.
    QString Line(int i) const;
    QString Style(int i) const;
    // Store entry i, appending empty entries up to it.
    void SetLine(int i, const QString &zeile);
    void SetStyle(int i, const QString &format);
    // Empties the control, the lines and the format lines.
    void clear();
    // Loads a rich-text or plain-text file into the emptied control. True also when the file
    // does not exist; false (after a message) when it cannot be read.
    bool LoadFromFile(const QString &datei);

    // The selection's vertical offset: 0 raised, 1 lowered, 2 normal.
    static void RE_SetCharFormat(QTextEdit *control, int art);
    static void RE_getCharFormat(QTextEdit *control, int &art);
    static void RE_SetSelBgColor(QTextEdit *control, TColor farbe);
    static void RE_getSelBgColor(QTextEdit *control, TColor &farbe);

    // The control's text as paragraphs with attribute values, and back (the whole text is
    // replaced); what the files exchange.
    TFormattext formattext() const;
    void formattext_setzen(const TFormattext &text);

    // Handlers.
    void FormShow();
    void PrepareControls();
    void ShowLines();
    void CollectLines();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Abbrechen
    void FormClose();
    void cbFontSizeChange();
    void ComboBox2Change();
    void FormResize();
    void StyleButtonClick();
    void cbFontNameChange();
    void AlignButtonClick(int ausrichtung);
    void spbWordWrapClick();
    void primaerfarbeClick();
    void sekundaerfarbeClick();
    void SpeedButton3Click();
    void VerlaufClick();
    void DreiDClick();
    void InterpolationClick();
    void ComboBox1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void RichEdit1Change();
    void RichEdit1SelectionChange();
    void spbNewClick();
    void spbOpenClick();
    void spbSaveClick();

    // Controls, by their names in the form.
    QWidget *ToolBar1 = nullptr;
    QToolButton *spbNew = nullptr, *spbOpen = nullptr, *spbSave = nullptr;
    QToolButton *spbCut = nullptr, *spbCopy = nullptr, *spbPaste = nullptr, *spbUndo = nullptr;
    QFontComboBox *cbFontName = nullptr;
    QComboBox *cbFontSize = nullptr;
    QToolButton *spbBold = nullptr, *spbItalic = nullptr, *spbUnderline = nullptr,
                *spbstrikeout = nullptr, *Spbhoch = nullptr, *Spbtief = nullptr,
                *spbhintergrund = nullptr;
    QToolButton *spbWordWrap = nullptr, *spbAlignLeft = nullptr, *spbAlignMiddle = nullptr,
                *spbAlignRight = nullptr;
    TFSpinEdit *textwinkel = nullptr;
    QSpinBox *SpinEdit1 = nullptr; // line spacing
    QSpinBox *SpinEdit2 = nullptr; // 3D depth
    QSpinBox *SpinEdit3 = nullptr; // line width
    QLabel *Label2 = nullptr, *Label3 = nullptr; // the depth's caption and "%"
    QLabel *Label4 = nullptr, *Label5 = nullptr; // the line width's caption and "mm"
    QGroupBox *GroupBox1 = nullptr; // "3D-Effekt"
    QRadioButton *dreid[9] = {};    // "ohne", "0°" .. "315°"
    QGroupBox *GroupBox2 = nullptr; // "Farbverlauf"
    QRadioButton *verlaufrichtung[3] = {};  // "Ohne", "Horizontal", "Vertikal"
    QRadioButton *verlaufart[3] = {};       // "RGB", "HLS 1", "HLS 2"
    QWidget *verlaufpanel = nullptr;
    QWidget *verlaufpaintbox = nullptr;
    QFrame *primaerfarbe = nullptr, *sekundaerfarbe = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QComboBox *ComboBox1 = nullptr; // placeholders
    QComboBox *ComboBox2 = nullptr; // display size
    QLabel *Label1 = nullptr;       // the sample of the selection's style
    QWidget *Panel4 = nullptr;      // the character buttons
    QScrollArea *ScrollBox1 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QWidget *pBottom = nullptr;
    QPushButton *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *Button2 = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;
    void reject() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void werkzeugleiste_bauen();
    void optionen_bauen(QWidget *flaeche);
    void ausrichtung_anwenden();
    void groesse_anwenden();
    void farbe_anwenden(TColor farbe);
    void schrift_anwenden();
    void TrimLines();
    void UpdateButtons();
    void knoepfe_aus_auswahl();
    void platzhaltermodus(bool an);
    void sekundaerfarbe_zeigen();
    void farbfelder_zeigen();
    void hauptfarbfeld_setzen(const char *name, TColor farbe);

    QStringList zeilen_, formate_;
    QString textname_ = QStringLiteral("Arial");
    double texthoehe_ = 3.5;
    TColor textfarbe_ = clBlack;
    int textstil_ = 0;
    uint8_t ausrichtung_ = 0;
    int32_t schriftgroesse_ = 0;
    bool busy_ = false;
    bool connected_ = false;
    QString groessentext_ = QStringLiteral("3,5"); // the last valid text of the size box
    TColor dialogfarbe_ = clBlack; // the colour last chosen in the editor's colour dialog
    // Given back by "Abbrechen".
    int32_t alte_zeichenfarbe_ = 0, alte_flaechenfarbe_ = 0, alte_textfarbe_ = 0,
            alte_textzweitfarbe_ = 0;
};

// The program's one editor (created at start-up).
extern TfTextEditor *fTextEditor;
// The editor instance, created when there is none yet.
TfTextEditor &texteditor();

// Redraws the gradient preview of the window that is showing: the text editor's box
// (textfarbe to textzweitfarbe, top to bottom with its option "Vertikal"), else the main
// window's strip (zeichenfarbe to flaechenfarbe).
void verlaufberechnen();

// Opens the flowing text textobjekt in the editor and stores the changes as one undo step.
void texteditor_bearbeiten();
