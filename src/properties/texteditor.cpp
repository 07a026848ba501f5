/*
 * A modal dialog edits the lines of a flowing-text element together with one attribute byte per
 * character, plus its font, size, alignment, colours, gradient and 3D effect.
 * texteditor_bearbeiten copies the element into global buffers, hands the lines and format strings
 * to the dialog through SetLine and SetStyle, runs it and writes the result back into the element.
 * Inside the dialog, ShowLines turns the strings into a TFormattext and formattext_setzen lays it
 * into the QTextEdit as runs of equal format; on OK, formattext reads the runs back and
 * CollectLines turns them into strings again. The flag busy_ is set around changes made by the
 * code itself so that the signal handlers ignore them, and each such place restores the earlier
 * value. The colour fields write through to global colours at once, so FormShow saves these and
 * BitBtn2Click restores them.
 */
#include "properties/texteditor.h"

#include "editing/auswahl.h"
#include "kernel/editorvorgaben.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zahlentext.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "layers/einstellungsdatei.h"
#include "kernel/zeichnungsinfo.h"
#include "platform/dateiinhalt.h"
#include "platform/bedienelemente.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterzustand.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/ansi.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "render/textbearbeitung.h"
#include "kernel/textvorgaben.h"
#include "render/textzustand.h"
#include "render/verlaeufe.h"
#include "kernel/werkzeugzustand.h"
#include "kernel/ansicht.h"
#include "platform/fspinedit.h"
#include "view/overlays.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// The factor of the chosen zoom entry; it scales both the characters' pixel size and the wrap
// width.
double editorzoomfaktor = 1.0;
// The placeholder list's index when the dialog closed, held to 0..255 by FormClose.
uint8_t platzhalterindex = 0;

namespace {

constexpr TColor silber = 12632256; // the background of runs with bit 16
constexpr TColor rot = 255;         // the same on silver text
// Indexed by ComboBox2's entry and by editorzoom, which are always held to 0..11.
constexpr double zoomfaktoren[12] = {0.05, 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4, 5};

// Windows-1252 codes of the character buttons: TM, ¹ ² ³, ±, ¼ ½ ¾, Ø, °, ÷, ®, ©, ‰, µ, €, ß, ~.
constexpr uint8_t sonderzeichen[18] = {153, 185, 178, 179, 177, 188, 189, 190, 216,
                                       176, 247, 174, 169, 137, 181, 128, 223, 126};

QColor qfarbe(TColor f) { return farbe_zu_qcolor(f); }

TColor tfarbe(const QColor &c) { return qrgb_zu_farbe(c.rgb()); }

// The colour is kept twice: in the palette for display and in the "Color" property, which the
// getter reads back. A null widget is ignored.
void feldfarbe(QWidget *feld, TColor farbe)
{
    if (!feld)
        return;
    QPalette p = feld->palette();
    p.setColor(QPalette::Window, qfarbe(farbe));
    feld->setPalette(p);
    feld->setProperty("Color", int(farbe));
}

// A null widget reads as clBlack.
TColor feldfarbe(const QWidget *feld) { return feld ? TColor(feld->property("Color").toInt()) : clBlack; }

// The attribute value of a character's format.
uint8_t formatwert(const QTextCharFormat &f)
{
    // Bold with underline and raised gives 1 + 4 + 32 = 37. Any weight from Bold up counts as
    // bold, and only a silver or red background sets bit 16; other background colours give no bit.
    uint8_t v = 0;
    if (f.fontWeight() >= QFont::Bold)
        v |= 1;
    if (f.fontItalic())
        v |= 2;
    if (f.fontUnderline())
        v |= 4;
    if (f.fontStrikeOut())
        v |= 8;
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        const TColor b = tfarbe(f.background().color());
        if (b == silber || b == rot)
            v |= 16;
    }
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        v |= 32;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        v |= 64;
    return v;
}

// The format of an attribute value: lowered, then raised, the background (silver, red on silver
// text), then the style bits.
void wert_anwenden(QTextCharFormat &f, uint8_t v, TColor textfarbe)
{
    // The value is taken apart by subtracting 64, 32 and 16 in turn. For 97 = 64 + 32 + 1 the
    // character is first lowered and then raised, so it ends raised, with no background and bold.
    f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    if (v >= 64) {
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        v = uint8_t(v - 64);
    }
    if (v >= 32) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        v = uint8_t(v - 32);
    }
    if (v < 16) {
        f.clearBackground();
    } else {
        // The background is silver, or red when the text itself is silver, so the characters stay
        // visible.
        f.setBackground(qfarbe(textfarbe == silber ? rot : silber));
        v = uint8_t(v - 16);
    }
    f.setFontWeight((v & 1) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(v & 2);
    f.setFontUnderline(v & 4);
    f.setFontStrikeOut(v & 8);
}

// Applies a format to the whole text of the control and to what is typed next.
void ueberall(QTextEdit *e, const QTextCharFormat &f)
{
    // The merge adds the given properties and leaves the others, so a size change keeps bold and
    // colour.
    QTextCursor c(e->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(f);
    // Also merged into the edit cursor and the current format, so the next typed characters get
    // the same properties.
    QTextCursor eingabe = e->textCursor();
    eingabe.mergeCharFormat(f);
    e->mergeCurrentCharFormat(f);
}

QToolButton *knopf(QWidget *eltern, const char *name, const char *symbol, const QString &hinweis,
                   bool umschalter)
{
    // Placed into the parent's layout when it has one; with no parent the caller must add the
    // button itself.
    auto *k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    k->setToolTip(hinweis);
    k->setCheckable(umschalter);
    k->setAutoRaise(true);
    if (eltern && eltern->layout())
        eltern->layout()->addWidget(k);
    return k;
}

QSpinBox *zahlfeld(QWidget *eltern, const char *name, int von, int bis, int wert)
{
    auto *s = new QSpinBox(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(von, bis);
    s->setValue(wert);
    return s;
}

QLabel *beschriftung(QWidget *eltern, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, eltern);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// " 150 " gives 150; "abc" and an empty text give vorgabe.
int ganzzahl(const QString &text, int vorgabe)
{
    bool gut = false;
    const int w = text.trimmed().toInt(&gut);
    return gut ? w : vorgabe;
}

} // namespace

// Created on first use by texteditor() and kept from then on.
TfTextEditor *fTextEditor = nullptr;

// ---------------------------------------------------------------------------------------------
// Creation

TfTextEditor::TfTextEditor(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("fTextEditor"));
    setWindowTitle(QStringLiteral("Texteditor"));
    setModal(true);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);

    werkzeugleiste_bauen();
    spalte->addWidget(ToolBar1);

    auto *mitte = new QWidget(this);
    auto *zeile = new QHBoxLayout(mitte);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto *links = new QWidget(mitte);
    links->setObjectName(QStringLiteral("Panel1"));
    optionen_bauen(links);
    zeile->addWidget(links);

    auto *rechts = new QVBoxLayout;
    Panel4 = new QWidget(mitte);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *zeichenreihe = new QHBoxLayout(Panel4);
    zeichenreihe->setContentsMargins(0, 0, 0, 0);
    zeichenreihe->setSpacing(1);
    // One button per Windows-1252 code in sonderzeichen; the click inserts the character at the
    // cursor and gives focus back to the text.
    for (uint8_t code : sonderzeichen) {
        auto *k = new QPushButton(QString(ansi_zeichen(code)), Panel4);
        k->setObjectName(QStringLiteral("Zeichen%1").arg(code));
        k->setAutoDefault(false);
        k->setFixedWidth(26);
        // Without focus, a click leaves the cursor and selection of the text in place.
        k->setFocusPolicy(Qt::NoFocus);
        zeichenreihe->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, code] {
            RichEdit1->insertPlainText(QString(ansi_zeichen(code)));
            RichEdit1->setFocus();
        });
    }
    zeichenreihe->addStretch(1);
    // platzhaltermodus sets this height to 0 and back to 80.
    Panel4->setFixedHeight(80);
    rechts->addWidget(Panel4);

    ScrollBox1 = new QScrollArea(mitte);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    RichEdit1 = new QTextEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    // The context menu is the own PopupMenu1, shown by the handler below.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBox1->setWidget(RichEdit1);
    rechts->addWidget(ScrollBox1, 1);
    zeile->addLayout(rechts, 1);
    spalte->addWidget(mitte, 1);

    pBottom = new QWidget(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    auto *unten = new QHBoxLayout(pBottom);
    unten->setContentsMargins(0, 0, 0, 0);
    Button1 = new QPushButton(QStringLiteral("als &Standard"), pBottom);
    Button1->setObjectName(QStringLiteral("Button1"));
    unten->addWidget(Button1);
    unten->addStretch(1);
    BitBtn1 = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), pBottom);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(programmsymbol(QStringLiteral("abbrechen")), QStringLiteral("A&bbrechen"), pBottom);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Button2 = new QPushButton(programmsymbol(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), pBottom);
    Button2->setObjectName(QStringLiteral("Button2"));
    // No button is a default button, so Enter in the text makes a new line rather than pressing
    // OK. Button1 was added before the stretch; the others go after it.
    for (QPushButton *b : {Button1, BitBtn1, BitBtn2, Button2}) {
        b->setAutoDefault(false);
        if (b != Button1)
            unten->addWidget(b);
    }
    spalte->addWidget(pBottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto eintrag = [this](const char *name, const QString &text, auto wirkung) {
        QAction *a = PopupMenu1->addAction(text, this, wirkung);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    eintrag("Ausschneiden1", QStringLiteral("&Ausschneiden"), [this] { RichEdit1->cut(); });
    eintrag("Kopieren1", QStringLiteral("&Kopieren"), [this] { RichEdit1->copy(); });
    eintrag("Einfuegen1", QStringLiteral("&Einfügen"), [this] { RichEdit1->paste(); });
    eintrag("Loeschen1", QStringLiteral("&Löschen"), [this] { RichEdit1->textCursor().removeSelectedText(); });
    // Changes only the control's base colour in the editor; nothing of it is stored.
    eintrag("Hintergrundfarbe1", QStringLiteral("&Hintergrundfarbe ändern..."), [this] {
        TFarbdialog &dialog = Farbauswahl();
        dialog.Color = tfarbe(RichEdit1->palette().color(QPalette::Base));
        if (dialog.Execute(this)) {
            QPalette p = RichEdit1->palette();
            p.setColor(QPalette::Base, qfarbe(dialog.Color));
            RichEdit1->setPalette(p);
        }
    });
    // The entries are enabled from the current selection before the menu opens.
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        UpdateButtons();
        PopupMenu1->popup(RichEdit1->mapToGlobal(p));
    });

    connect(RichEdit1, &QTextEdit::textChanged, this, [this] { RichEdit1Change(); });
    connect(RichEdit1, &QTextEdit::selectionChanged, this, [this] { RichEdit1SelectionChange(); });
    // Both a new selection and a mere cursor move update the buttons from the format at the
    // cursor.
    connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, [this] { RichEdit1SelectionChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Button2, &QPushButton::clicked, this, [] { hilfe_zeigen(512); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Creation: the display size of the settings.
    MaxLines = textzeilenmaximum;
    platzhalterindex = 0;
    ComboBox2->setCurrentIndex(std::clamp<int>(editorzoom, 0, 11));
    // Clamped, since editorzoom is a stored setting that may be out of range.
    editorzoomfaktor = zoomfaktoren[std::clamp<int>(editorzoom, 0, 11)];
    resize(900, 520);
}

void TfTextEditor::werkzeugleiste_bauen()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *l = new QHBoxLayout(ToolBar1);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    spbNew = knopf(ToolBar1, "spbNew", "neu", QStringLiteral("Neu"), false);
    spbOpen = knopf(ToolBar1, "spbOpen", "oeffnen", QStringLiteral("Öffnen"), false);
    spbSave = knopf(ToolBar1, "spbSave", "speichern", QStringLiteral("Speichern"), false);
    l->addSpacing(6);
    spbCut = knopf(ToolBar1, "spbCut", "ausschneiden", QStringLiteral("Ausschneiden"), false);
    spbCopy = knopf(ToolBar1, "spbCopy", "kopieren", QStringLiteral("Kopieren"), false);
    spbPaste = knopf(ToolBar1, "spbPaste", "einfuegen", QStringLiteral("Einfügen"), false);
    spbUndo = knopf(ToolBar1, "spbUndo", "rueckgaengig", QStringLiteral("Rückgängig machen"), false);
    l->addSpacing(6);
    cbFontName = new QFontComboBox(ToolBar1);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setToolTip(QStringLiteral("Schriftart"));
    cbFontName->setFontFilters(QFontComboBox::ScalableFonts);
    l->addWidget(cbFontName);
    cbFontSize = new QComboBox(ToolBar1);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setToolTip(QStringLiteral("Schriftgröße"));
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->setMinimumWidth(70);
    l->addWidget(cbFontSize);
    l->addSpacing(6);
    spbBold = knopf(ToolBar1, "spbBold", "fett", QStringLiteral("Fett"), true);
    spbItalic = knopf(ToolBar1, "spbItalic", "kursiv", QStringLiteral("Kursiv"), true);
    spbUnderline = knopf(ToolBar1, "spbUnderline", "unterstrichen", QStringLiteral("Unterstrichen"), true);
    spbstrikeout = knopf(ToolBar1, "spbstrikeout", "durchgestrichen", QStringLiteral("Durchgestrichen"), true);
    Spbhoch = knopf(ToolBar1, "Spbhoch", "hochgestellt", QStringLiteral("Hochgestellt"), true);
    Spbtief = knopf(ToolBar1, "Spbtief", "tiefgestellt", QStringLiteral("Tiefgestellt"), true);
    spbhintergrund = knopf(ToolBar1, "spbhintergrund", "hintergrund", QStringLiteral("Mit Gefüllter Hintergrund"), true);
    l->addSpacing(6);
    spbWordWrap = knopf(ToolBar1, "spbWordWrap", "zeilenumbruch", QStringLiteral("Zeilenumbruch ein-/ausschalten"), true);
    spbAlignLeft = knopf(ToolBar1, "spbAlignLeft", "linksbuendig", QStringLiteral("Linksbündig"), true);
    spbAlignMiddle = knopf(ToolBar1, "spbAlignMiddle", "zentriert", QStringLiteral("Zentriert"), true);
    spbAlignRight = knopf(ToolBar1, "spbAlignRight", "rechtsbuendig", QStringLiteral("Rechtsbündig"), true);
    l->addStretch(1);

    connect(spbNew, &QToolButton::clicked, this, [this] { spbNewClick(); });
    connect(spbOpen, &QToolButton::clicked, this, [this] { spbOpenClick(); });
    connect(spbSave, &QToolButton::clicked, this, [this] { spbSaveClick(); });
    connect(spbCut, &QToolButton::clicked, this, [this] { RichEdit1->cut(); });
    connect(spbCopy, &QToolButton::clicked, this, [this] { RichEdit1->copy(); });
    connect(spbPaste, &QToolButton::clicked, this, [this] { RichEdit1->paste(); });
    connect(spbUndo, &QToolButton::clicked, this, [this] { RichEdit1->undo(); });
    // All style buttons go to StyleButtonClick, which builds the complete format from the state of
    // every button.
    for (QToolButton *k : {spbBold, spbItalic, spbUnderline, spbstrikeout, spbhintergrund})
        connect(k, &QToolButton::clicked, this, [this] { StyleButtonClick(); });
    // Raised and lowered exclude each other.
    connect(Spbhoch, &QToolButton::clicked, this, [this] {
        if (Spbhoch->isChecked())
            Spbtief->setChecked(false);
        StyleButtonClick();
    });
    connect(Spbtief, &QToolButton::clicked, this, [this] {
        if (Spbtief->isChecked())
            Spbhoch->setChecked(false);
        StyleButtonClick();
    });
    connect(spbWordWrap, &QToolButton::clicked, this, [this] { spbWordWrapClick(); });
    connect(spbAlignLeft, &QToolButton::clicked, this, [this] { AlignButtonClick(0); });
    connect(spbAlignMiddle, &QToolButton::clicked, this, [this] { AlignButtonClick(1); });
    connect(spbAlignRight, &QToolButton::clicked, this, [this] { AlignButtonClick(2); });
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this] { cbFontNameChange(); });
    // Fires on every keystroke; cbFontSizeChange puts back the last valid text when the new text
    // is no number.
    connect(cbFontSize, &QComboBox::currentTextChanged, this, [this] { cbFontSizeChange(); });
    // Focus in and focus out of the size text are handled in eventFilter.
    cbFontSize->lineEdit()->installEventFilter(this);
}

void TfTextEditor::optionen_bauen(QWidget *flaeche)
{
    auto *l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    // Each call adds a borderless row widget to the panel's column and returns that row's layout.
    const auto reihe = [flaeche, l] {
        auto *w = new QWidget(flaeche);
        auto *r = new QHBoxLayout(w);
        r->setContentsMargins(0, 0, 0, 0);
        l->addWidget(w);
        return r;
    };

    QHBoxLayout *r = reihe();
    r->addWidget(beschriftung(flaeche, QStringLiteral("Textdrehung")));
    textwinkel = new TFSpinEdit(flaeche);
    textwinkel->setObjectName(QStringLiteral("textwinkel"));
    textwinkel->setToolTip(QStringLiteral("Textdrehung"));
    // Whole degrees from -360 to 360.
    textwinkel->SetMinValue(-360);
    textwinkel->SetMaxValue(360);
    textwinkel->SetIncrement(1);
    textwinkel->SetPrecision(0);
    textwinkel->SetValue(0);
    r->addWidget(textwinkel);
    r->addWidget(beschriftung(flaeche, QStringLiteral("°")));

    r = reihe();
    r->addWidget(beschriftung(flaeche, QStringLiteral("Zeilenabstand:")));
    // Percent, 0..300, 100 by default.
    SpinEdit1 = zahlfeld(flaeche, "SpinEdit1", 0, 300, 100);
    r->addWidget(SpinEdit1);
    r->addWidget(beschriftung(flaeche, QStringLiteral("%")));

    r = reihe();
    Label4 = beschriftung(flaeche, QStringLiteral("Zeilenbreite:"), "Label4");
    r->addWidget(Label4);
    // In millimetres, 1..999; FormResize converts it into the wrap width in pixels.
    SpinEdit3 = zahlfeld(flaeche, "SpinEdit3", 1, 999, 200);
    r->addWidget(SpinEdit3);
    Label5 = beschriftung(flaeche, QStringLiteral("mm"), "Label5");
    r->addWidget(Label5);

    GroupBox1 = new QGroupBox(QStringLiteral("3D-Effekt"), flaeche);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *gitter = new QGridLayout(GroupBox1);
    // The index of a button is the value of text3drichtung: 0 means no effect, 1..8 the
    // directions.
    const char *richtungen[9] = {"ohne", "0°", "45°", "90°", "135°", "180°", "225°", "270°", "315°"};
    for (int k = 0; k < 9; ++k) {
        dreid[k] = new QRadioButton(QString::fromUtf8(richtungen[k]), GroupBox1);
        dreid[k]->setObjectName(QStringLiteral("RadioButton3D%1").arg(k));
        // Three buttons per row: index 4 goes to row 1, column 1.
        gitter->addWidget(dreid[k], k / 3, k % 3);
        connect(dreid[k], &QRadioButton::clicked, this, [this] { DreiDClick(); });
    }
    l->addWidget(GroupBox1);
    r = reihe();
    Label2 = beschriftung(flaeche, QStringLiteral("3D-Tiefe:"), "Label2");
    r->addWidget(Label2);
    SpinEdit2 = zahlfeld(flaeche, "SpinEdit2", 1, 100, 10);
    r->addWidget(SpinEdit2);
    Label3 = beschriftung(flaeche, QStringLiteral("%"), "Label3");
    r->addWidget(Label3);

    GroupBox2 = new QGroupBox(QStringLiteral("Farbverlauf"), flaeche);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *v = new QGridLayout(GroupBox2);
    const char *richtung[3] = {"Ohne", "Horizontal", "Vertikal"};
    const char *art[3] = {"RGB", "HLS 1", "HLS 2"};
    // Two groups, so that direction and kind each stay exclusive even though they share one grid.
    auto *richtungsgruppe = new QButtonGroup(GroupBox2);
    auto *artgruppe = new QButtonGroup(GroupBox2);
    for (int k = 0; k < 3; ++k) {
        verlaufrichtung[k] = new QRadioButton(QString::fromLatin1(richtung[k]), GroupBox2);
        verlaufrichtung[k]->setObjectName(QStringLiteral("Verlaufrichtung%1").arg(k));
        richtungsgruppe->addButton(verlaufrichtung[k]);
        v->addWidget(verlaufrichtung[k], k, 0);
        connect(verlaufrichtung[k], &QRadioButton::clicked, this, [this] { VerlaufClick(); });
        verlaufart[k] = new QRadioButton(QString::fromLatin1(art[k]), GroupBox2);
        verlaufart[k]->setObjectName(QStringLiteral("Verlaufart%1").arg(k));
        artgruppe->addButton(verlaufart[k]);
        v->addWidget(verlaufart[k], k, 1);
        connect(verlaufart[k], &QRadioButton::clicked, this, [this] { InterpolationClick(); });
    }
    verlaufpanel = new QWidget(GroupBox2);
    verlaufpanel->setObjectName(QStringLiteral("verlaufpanel"));
    auto *vp = new QHBoxLayout(verlaufpanel);
    vp->setContentsMargins(0, 0, 0, 0);
    verlaufpaintbox = new QWidget(verlaufpanel);
    verlaufpaintbox->setObjectName(QStringLiteral("verlaufpaintbox"));
    verlaufpaintbox->setToolTip(QStringLiteral("Verlaufsvorschau"));
    // Painted with the gradient preview in eventFilter.
    verlaufpaintbox->setFixedSize(127, 24);
    verlaufpaintbox->installEventFilter(this);
    vp->addWidget(verlaufpaintbox);
    v->addWidget(verlaufpanel, 3, 0, 1, 2);
    // A press on the group box also opens the secondary colour; eventFilter lets that press pass
    // on to the box.
    GroupBox2->installEventFilter(this);
    l->addWidget(GroupBox2);

    r = reihe();
    primaerfarbe = new QFrame(flaeche);
    primaerfarbe->setObjectName(QStringLiteral("primaerfarbe"));
    primaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe"));
    sekundaerfarbe = new QFrame(flaeche);
    sekundaerfarbe->setObjectName(QStringLiteral("sekundaerfarbe"));
    sekundaerfarbe->setToolTip(QStringLiteral("Aktuelle Zweitfarbe"));
    // The frames act as buttons: eventFilter opens the colour dialog on a press.
    for (QFrame *f : {primaerfarbe, sekundaerfarbe}) {
        f->setFrameShape(QFrame::Box);
        f->setFixedSize(32, 20);
        f->setAutoFillBackground(true);
        f->installEventFilter(this);
        r->addWidget(f);
    }
    // Created without a parent because the row's layout, not the panel's, takes it.
    SpeedButton3 = knopf(nullptr, "SpeedButton3", "farbentauschen", QStringLiteral("Farben tauschen"), false);
    SpeedButton3->setParent(flaeche);
    r->addWidget(SpeedButton3);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    r->addStretch(1);

    RadioButton1 = new QRadioButton(QStringLiteral("Normaler Text"), flaeche);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Platzhalter"), flaeche);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    // A group of their own: the panel also holds the radio buttons of the two group boxes.
    auto *modusgruppe = new QButtonGroup(flaeche);
    modusgruppe->addButton(RadioButton1);
    modusgruppe->addButton(RadioButton2);
    auto *dreidgruppe = new QButtonGroup(GroupBox1);
    for (QRadioButton *b : dreid)
        dreidgruppe->addButton(b);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    ComboBox1 = new QComboBox(flaeche);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    l->addWidget(ComboBox1);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    r = reihe();
    ComboBox2 = new QComboBox(flaeche);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Darstellungsgröße im Editor"));
    ComboBox2->addItems({QStringLiteral("5%"), QStringLiteral("10%"), QStringLiteral("25%"),
                         QStringLiteral("50 %"), QStringLiteral("75 %"), QStringLiteral("100 %"),
                         QStringLiteral("125 %"), QStringLiteral("150 %"), QStringLiteral("200 %"),
                         QStringLiteral("300 %"), QStringLiteral("400 %"), QStringLiteral("500 %")});
    r->addWidget(ComboBox2);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });

    Label1 = beschriftung(flaeche, QStringLiteral("AaBbYyZz"), "Label1");
    l->addWidget(Label1);
    l->addStretch(1);

    // Enter in these fields moves the focus to the text instead of closing the dialog.
    for (QWidget *feld : std::initializer_list<QWidget *>{textwinkel, SpinEdit1, SpinEdit2, SpinEdit3})
        feld->installEventFilter(this);
    // A new line width takes effect at once.
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { FormResize(); });
}

// ---------------------------------------------------------------------------------------------
// Properties

void TfTextEditor::SetTextName(const QString &name) { textname_ = name; }

void TfTextEditor::SetTextHoehe(double hoehe)
{
    // Kept to hundredths: 3.456 becomes 3.46; a non-finite height becomes 0.
    texthoehe_ = std::isfinite(hoehe) ? double(Round(hoehe * 100.0)) / 100.0 : 0.0;
}

double TfTextEditor::TextFormat() const
{
    // 4 stands for no wrapping; otherwise the alignment 0 left, 1 centred or 2 right, in the same
    // codes as textabsatzformat.
    if (!spbWordWrap->isChecked())
        return 4;
    return ausrichtung_;
}

void TfTextEditor::SetTextFormat(double format)
{
    // Any value other than 1 or 2, the no-wrap code 4 included, gives left alignment.
    ausrichtung_ = format == 1 ? 1 : (format == 2 ? 2 : 0);
}

double TfTextEditor::TextStyle() const
{
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    // Only bold, italic and underline of the format at the cursor are reported.
    return (f.fontWeight() >= QFont::Bold ? 1 : 0) + (f.fontItalic() ? 2 : 0) + (f.fontUnderline() ? 4 : 0);
}

void TfTextEditor::SetTextStyle(double stil)
{
    // Kept to four bits: 13 stays 13. Bits 1, 2 and 4 apply here; ShowLines passes all four to
    // wert_anwenden when there are no lines.
    textstil_ = std::isfinite(stil) ? int(stil) & 15 : 0;
    QTextCharFormat f;
    f.setFontWeight((textstil_ & 1) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(textstil_ & 2);
    f.setFontUnderline(textstil_ & 4);
    RichEdit1->mergeCurrentCharFormat(f);
}

double TfTextEditor::TextSizeFaktor() const
{
    // The dialog's own screen, else the primary one; with neither, 96 dpi is used.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // The screen's logical dpi times a constant, rounded: at 96 dpi about 3.78, giving 4; at 144
    // dpi 6.
    return double(Round(dpi * 0.0393700787));
}

void TfTextEditor::SetBusy(bool busy)
{
    // While busy, the tool bar and the bottom buttons cannot be used.
    busy_ = busy;
    ToolBar1->setEnabled(!busy);
    pBottom->setEnabled(!busy);
}

// An index outside the stored lines or formats gives an empty string.
QString TfTextEditor::Line(int i) const { return i >= 0 && i < zeilen_.size() ? zeilen_[i] : QString(); }
QString TfTextEditor::Style(int i) const { return i >= 0 && i < formate_.size() ? formate_[i] : QString(); }

void TfTextEditor::SetLine(int i, const QString &zeile)
{
    // Indices 0..4095 only; missing entries in between are filled with empty strings.
    if (i < 0 || i >= 4096)
        return;
    while (zeilen_.size() <= i)
        zeilen_.append(QString());
    zeilen_[i] = zeile;
}

void TfTextEditor::SetStyle(int i, const QString &format)
{
    if (i < 0 || i >= 4096)
        return;
    while (formate_.size() <= i)
        formate_.append(QString());
    formate_[i] = format;
}

void TfTextEditor::clear()
{
    // RichEdit1Change ignores the textChanged that clearing sends.
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    busy_ = vorher;
    zeilen_.clear();
    formate_.clear();
}

// ---------------------------------------------------------------------------------------------
// Character formats

void TfTextEditor::RE_SetCharFormat(QTextEdit *control, int art)
{
    QTextCharFormat f;
    // 0 raised, 1 lowered, any other value normal; RE_getCharFormat reports 2 for normal.
    f.setVerticalAlignment(art == 0 ? QTextCharFormat::AlignSuperScript
                                    : (art == 1 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal));
    control->mergeCurrentCharFormat(f);
}

void TfTextEditor::RE_getCharFormat(QTextEdit *control, int &art)
{
    const auto lage = control->currentCharFormat().verticalAlignment();
    art = lage == QTextCharFormat::AlignSuperScript ? 0 : (lage == QTextCharFormat::AlignSubScript ? 1 : 2);
}

void TfTextEditor::RE_SetSelBgColor(QTextEdit *control, TColor farbe)
{
    QTextCharFormat f;
    // White stands for no background both ways: it sets none, and RE_getSelBgColor reports clWhite
    // for none.
    if (farbe == clWhite)
        f.setBackground(Qt::NoBrush);
    else
        f.setBackground(qfarbe(farbe));
    control->mergeCurrentCharFormat(f);
}

void TfTextEditor::RE_getSelBgColor(QTextEdit *control, TColor &farbe)
{
    const QTextCharFormat f = control->currentCharFormat();
    farbe = f.background().style() == Qt::NoBrush ? clWhite : tfarbe(f.background().color());
}

TFormattext TfTextEditor::formattext() const
{
    TFormattext text;
    // One paragraph per block, and another at each line separator that Shift+Enter inserts in a
    // block.
    for (QTextBlock b = RichEdit1->document()->begin(); b.isValid(); b = b.next()) {
        text.emplace_back();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            // All characters of a fragment share its attribute value.
            const uint8_t wert = formatwert(f.charFormat());
            const QString teil = f.text();
            for (qsizetype k = 0; k < teil.size(); ++k) {
                const QChar c = teil[k];
                if (c == QChar::LineSeparator) {
                    text.emplace_back();
                    continue;
                }
                // Pasted objects and tabs are no text of a flowing text.
                if (c == QChar::ObjectReplacementCharacter || c == QChar(u'\t'))
                    continue;
                QChar zeichen = c;
                uint8_t byte = 0;
                // A surrogate pair becomes a single '?', as does every character that has no
                // Windows-1252 byte, so the result holds only characters that the element can
                // store.
                if (c.isHighSurrogate() && k + 1 < teil.size() && teil[k + 1].isLowSurrogate()) {
                    ++k;
                    zeichen = QChar(u'?');
                } else if (!ansi_byte(c, byte)) {
                    zeichen = QChar(u'?');
                }
                text.back().text.append(zeichen);
                text.back().werte.push_back(wert);
            }
        }
    }
    return text;
}

void TfTextEditor::formattext_setzen(const TFormattext &text)
{
    // busy_ keeps the handlers from reacting to the clearing and inserting.
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    QTextCursor c(RichEdit1->document());
    QTextCharFormat grund;
    // Only the family and the colour are set; callers apply size and alignment afterwards, as
    // ShowLines and spbOpenClick do.
    grund.setFontFamilies({textname_});
    grund.setForeground(qfarbe(textfarbe_));
    for (size_t a = 0; a < text.size(); ++a) {
        // A new block before every paragraph but the first; an empty list leaves one empty block.
        if (a > 0)
            c.insertBlock();
        const TFormatabsatz &absatz = text[a];
        qsizetype anfang = 0;
        while (anfang < absatz.text.size()) {
            // Characters beyond the attribute list have the value 0.
            const auto wert_an = [&](qsizetype k) { return size_t(k) < absatz.werte.size() ? absatz.werte[size_t(k)] : uint8_t(0); };
            const uint8_t wert = wert_an(anfang);
            qsizetype ende = anfang + 1;
            // The run grows while the value stays the same: "abc" with [1, 1, 0] inserts "ab" bold
            // and then "c" plain.
            while (ende < absatz.text.size() && wert_an(ende) == wert)
                ++ende;
            QTextCharFormat f = grund;
            wert_anwenden(f, wert, textfarbe_);
            c.insertText(absatz.text.mid(anfang, ende - anfang), f);
            anfang = ende;
        }
    }
    busy_ = vorher;
}

// ---------------------------------------------------------------------------------------------
// Showing, filling and reading back

void TfTextEditor::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Only a show started by the program refills the dialog; a window-system show, such as
    // restoring from minimised, keeps what was typed.
    if (!ereignis->spontaneous())
        FormShow();
}

void TfTextEditor::FormShow()
{
    // Saved so that BitBtn2Click can undo what the colour fields change while the dialog is open.
    alte_zeichenfarbe_ = zeichenfarbe;
    alte_flaechenfarbe_ = flaechenfarbe;
    alte_textfarbe_ = textfarbe;
    alte_textzweitfarbe_ = textzweitfarbe;
    feldfarbe(primaerfarbe, textfarbe);
    feldfarbe(sekundaerfarbe, textzweitfarbe);
    // A spacing of 0 is shown as 100 %.
    SpinEdit1->setValue(textzeilenabstand == 0 ? 100 : std::clamp<int>(textzeilenabstand, 0, 300));
    SpinEdit2->setValue(std::clamp<int>(text3dtiefe, 1, 100));

    // textverlauf holds the direction plus 50 for HLS 1 or plus 100 for HLS 2: 52 gives vertical
    // with HLS 1, 101 horizontal with HLS 2, and 0 no gradient with RGB.
    int richtung = textverlauf, art = 0;
    if (textverlauf > 100) {
        richtung = textverlauf - 100;
        art = 2;
    } else if (textverlauf > 50) {
        richtung = textverlauf - 50;
        art = 1;
    }
    verlaufart[art]->setChecked(true);
    // A remainder other than 1 or 2 is shown as no gradient.
    verlaufrichtung[richtung == 2 ? 2 : (richtung == 1 ? 1 : 0)]->setChecked(true);
    verlaufhls = art >= 1 ? 1 : 0;
    verlaufgegenuhrzeiger = art == 2 ? 1 : 0;
    // A direction above 8 is shown as no 3D effect.
    dreid[text3drichtung <= 8 ? text3drichtung : 0]->setChecked(true);
    const bool ohne_verlauf = verlaufrichtung[0]->isChecked();
    const bool ohne_3d = dreid[0]->isChecked();
    // Gradient and 3D exclude each other: the 3D group is enabled only without a gradient and the
    // gradient buttons only without 3D.
    GroupBox1->setEnabled(ohne_verlauf);
    for (QRadioButton *b : verlaufrichtung)
        b->setEnabled(ohne_3d);
    for (QRadioButton *b : verlaufart)
        b->setEnabled(ohne_3d);
    // The second colour and the swap button matter only for a gradient or a 3D effect.
    sekundaerfarbe->setVisible(!(ohne_verlauf && ohne_3d));
    SpeedButton3->setVisible(!(ohne_verlauf && ohne_3d));
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, SpinEdit2, Label3})
        w->setVisible(!ohne_3d);
    spbhintergrund->setVisible(ohne_verlauf);

    // Fills the size, alignment, lines and font before the wrap state, so FormResize works on the
    // new text.
    PrepareControls();

    // Format 4 means no wrapping, and then alignment has no meaning.
    const bool umbruch = textabsatzformat != 4;
    spbWordWrap->setChecked(umbruch);
    for (QToolButton *k : {spbAlignLeft, spbAlignMiddle, spbAlignRight})
        k->setVisible(umbruch);
    FormResize();

    // The placeholders: the meanings of the drawing information's rows.
    {
        const bool vorher = busy_;
        // Filling the list must not run ComboBox1Change, which would overwrite the first line.
        busy_ = true;
        ComboBox1->clear();
        for (int reihe = 0; reihe < zeichnungsinfozeilen; ++reihe)
            ComboBox1->addItem(zeichnungsinfo.bedeutung(reihe));
        ComboBox1->setCurrentIndex(0);
        busy_ = vorher;
    }
    RadioButton1->setChecked(true);
    platzhaltermodus(false);
    StyleButtonClick();

    // A text whose first line equals the stored name of a drawing-information row opens in
    // placeholder mode with that row chosen; ComboBox1Change then shows the row's meaning between
    // dollar signs. Rows with an empty name are skipped, and the first match wins.
    const QString zeile0 = RichEdit1->document()->begin().text();
    if (!RichEdit1->document()->isEmpty()) {
        for (int reihe = 0; reihe < zeichnungsinfogespeichert; ++reihe) {
            const QString &code = zeichnungsinfo.name(reihe);
            if (code.isEmpty() || code != zeile0)
                continue;
            const bool vorher = busy_;
            busy_ = true;
            ComboBox1->setCurrentIndex(reihe);
            busy_ = vorher;
            RadioButton2->setChecked(true);
            platzhaltermodus(true);
            ComboBox1Change();
            break;
        }
    }

    // The preview strip is shown only for a gradient.
    verlaufpanel->setVisible(textverlauf != 0);
    if (textverlauf != 0)
        verlaufberechnen();
    // The editor's own text colour takes the last dialog colour, while all characters are painted
    // in the global textfarbe.
    textfarbe_ = dialogfarbe_;
    farbe_anwenden(textfarbe);
    // Applies the zoom to the character size and to the wrap width.
    ComboBox2Change();
    // The keys go into the text (a placeholder into its list): what is typed at once is not
    // lost, and the space bar does not press the tool bar's first button, "Neu".
    if (RadioButton2->isChecked())
        ComboBox1->setFocus();
    else
        RichEdit1->setFocus();
}

void TfTextEditor::PrepareControls()
{
    {
        const bool vorher = busy_;
        busy_ = true;
        // The size list is filled on the first show only.
        if (cbFontSize->count() == 0)
            cbFontSize->addItems({QStringLiteral("1,8"), QStringLiteral("2,5"), QStringLiteral("3,5"),
                                  QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"),
                                  QStringLiteral("14"), QStringLiteral("20")});
        cbFontSize->setEditText(FloatToStrF(texthoehe_, ffGeneral, 7, 0));
        // Kept as the last valid size, which cbFontSizeChange puts back when the text is no
        // number.
        groessentext_ = cbFontSize->currentText();
        busy_ = vorher;
    }
    for (QToolButton *k : {spbAlignLeft, spbAlignMiddle, spbAlignRight})
        k->setChecked(false);
    (ausrichtung_ == 1 ? spbAlignMiddle : (ausrichtung_ == 2 ? spbAlignRight : spbAlignLeft))->setChecked(true);
    // The lines come first, because the alignment is merged into the existing blocks.
    ShowLines();
    ausrichtung_anwenden();
    {
        const bool vorher = busy_;
        busy_ = true;
        // busy_ stops cbFontNameChange, so textname_ is not replaced by whatever family the combo
        // box shows for it.
        cbFontName->setCurrentFont(QFont(textname_));
        busy_ = vorher;
    }
    // Parses the size text set above and applies it to all characters.
    cbFontSizeChange();
}

void TfTextEditor::ShowLines()
{
    // SetBusy also sets busy_, so no handler reacts while the text is rebuilt.
    SetBusy(true);
    TFormattext text;
    for (int i = 0; i < zeilen_.size(); ++i) {
        TFormatabsatz absatz;
        absatz.text = zeilen_[i];
        const QString format = i < formate_.size() ? formate_[i] : QString();
        for (qsizetype k = 0; k < absatz.text.size(); ++k)
            absatz.werte.push_back(k < format.size() ? formatzifferwert(format[k]) : 0);
        text.push_back(std::move(absatz));
    }
    // With no lines, the text starts empty and typing begins in the style from SetTextStyle.
    if (text.empty()) {
        RichEdit1->clear();
        QTextCharFormat f;
        wert_anwenden(f, uint8_t(textstil_ & 15), textfarbe_);
        RichEdit1->setCurrentCharFormat(f);
    } else {
        formattext_setzen(text);
        // With the cursor at the start, the buttons below show the format of the first character.
        RichEdit1->moveCursor(QTextCursor::Start);
    }
    knoepfe_aus_auswahl();
    // Raised, lowered and background are then unchecked whatever the first character has.
    for (QToolButton *k : {Spbhoch, Spbtief, spbhintergrund})
        k->setChecked(false);
    // formattext_setzen sets no size, so size and colour are applied to the whole text afterwards.
    groesse_anwenden();
    farbe_anwenden(textfarbe_);
    SetBusy(false);
    connected_ = true;
}

void TfTextEditor::CollectLines()
{
    SetBusy(true);
    zeilen_.clear();
    formate_.clear();
    for (const TFormatabsatz &absatz : formattext()) {
        QString format;
        format.reserve(absatz.text.size());
        for (uint8_t w : absatz.werte)
            format.append(formatzeichen(w));
        zeilen_.append(absatz.text);
        formate_.append(format);
    }
    // Typed or pasted lines beyond the limit are not kept.
    while (zeilen_.size() > MaxLines) {
        zeilen_.removeLast();
        formate_.removeLast();
    }
    // Empty lines alone are no text: the callers then create nothing.
    if (std::all_of(zeilen_.cbegin(), zeilen_.cend(), [](const QString &z) { return z.isEmpty(); })) {
        zeilen_.clear();
        formate_.clear();
    }
    SetBusy(false);
    connected_ = false;
}

void TfTextEditor::BitBtn1Click()
{
    // In placeholder mode the first line, shown as "$meaning$", is replaced by the row's stored
    // name, which CollectLines then stores as the text.
    if (RadioButton2->isChecked()) {
        const int reihe = std::clamp(ComboBox1->currentIndex(), 0, zeichnungsinfozeilen - 1);
        const bool vorher = busy_;
        busy_ = true;
        QTextCursor c(RichEdit1->document()->begin());
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(zeichnungsinfo.name(reihe));
        busy_ = vorher;
    }
    texteditorabgebrochen = 0;
    textfarbe = feldfarbe(primaerfarbe);
    textzweitfarbe = feldfarbe(sekundaerfarbe);
    text3dtiefe = uint8_t(SpinEdit2->value());
    // The field allows up to 300 but the stored value holds at most 255.
    textzeilenabstand = uint8_t(std::clamp(SpinEdit1->value(), 0, 255));
    text3drichtung = 0;
    // Only one 3D button can be checked; with none checked the direction stays 0.
    for (int k = 0; k < 9; ++k)
        if (dreid[k]->isChecked())
            text3drichtung = uint8_t(k);
    // The same code that FormShow takes apart: vertical with HLS 2 gives 2 + 100 = 102. Without a
    // direction the code is 0 whatever kind is checked.
    const int richtung = verlaufrichtung[2]->isChecked() ? 2 : (verlaufrichtung[1]->isChecked() ? 1 : 0);
    int code = richtung;
    if (richtung != 0) {
        if (verlaufart[1]->isChecked())
            code += 50;
        else if (verlaufart[2]->isChecked())
            code += 100;
    }
    textverlauf = uint8_t(code);
    // Font name and size text become the editor's defaults, as Button1Click does.
    editorschriftname = textname_;
    editorschrifthoehe = cbFontSize->currentText();
    // The lines are collected before closing, so the caller can read them after exec returns.
    CollectLines();
    done(QDialog::Accepted);
}

void TfTextEditor::BitBtn2Click()
{
    texteditorabgebrochen = 1;
    // Everything the colour fields changed goes back.
    zeichenfarbe = alte_zeichenfarbe_;
    flaechenfarbe = alte_flaechenfarbe_;
    textfarbe = alte_textfarbe_;
    textzweitfarbe = alte_textzweitfarbe_;
    hauptfarbfeld_setzen("Primaerfarbe", alte_textfarbe_);
    hauptfarbfeld_setzen("Sekundaerfarbe", alte_textzweitfarbe_);
    done(QDialog::Rejected);
}

// Escape and the window's close button take the same path as Abbrechen.
void TfTextEditor::reject() { BitBtn2Click(); }

// Both ways of closing run FormClose before the dialog ends.
void TfTextEditor::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}

void TfTextEditor::FormClose()
{
    // Enables again every button under the main window's "Panel21" element, when that element
    // exists.
    if (QObject *gruppen = bedienelement(QStringLiteral("Panel21")))
        for (QAbstractButton *k : gruppen->findChildren<QAbstractButton *>())
            k->setEnabled(true);
    connected_ = false;
    platzhalterindex = uint8_t(std::clamp(ComboBox1->currentIndex(), 0, 255));
}

// ---------------------------------------------------------------------------------------------
// Sizes and layout

void TfTextEditor::cbFontSizeChange()
{
    if (busy_)
        return;
    const QString text = cbFontSize->currentText();
    double wert = 0;
    // An empty size text is taken as 0 and kept.
    if (!text.isEmpty()) {
        try {
            wert = textzuzahl(text);
            // Text that cannot be read or gives a non-finite number puts the last valid text back
            // and changes nothing.
            if (!std::isfinite(wert))
                throw EConvertError(text);
        } catch (const EConvertError &) {
            const bool vorher = busy_;
            busy_ = true;
            cbFontSize->setEditText(groessentext_);
            busy_ = vorher;
            return;
        }
        // Sizes above 1000 are cut to 1000 and the text shows it.
        if (wert > 1000) {
            wert = 1000;
            const bool vorher = busy_;
            busy_ = true;
            cbFontSize->setEditText(QStringLiteral("1000"));
            busy_ = vorher;
        }
        groessentext_ = cbFontSize->currentText();
    }
    texthoehe_ = wert;
    groesse_anwenden();
}

void TfTextEditor::groesse_anwenden()
{
    const double f = TextSizeFaktor();
    // texthoehe_ times the screen factor times 1.38 / 1.1: height 5 at factor 4 gives about 25.1,
    // rounded to 25.
    schriftgroesse_ = int32_t(std::clamp<int64_t>(Round(texthoehe_ * f * 1.38 / 1.1), 0, 100000));
    // The zoom factor applies on top: 25 at 200 % gives 50 pixels; the value is held to 1..4000.
    const int pixel = int(std::clamp<int64_t>(Round(schriftgroesse_ * editorzoomfaktor), 1, 4000));
    QTextCharFormat fmt;
    fmt.setProperty(QTextFormat::FontPixelSize, pixel);
    const bool vorher = busy_;
    busy_ = true;
    // Set on every character, which replaces any size of pasted or loaded text.
    ueberall(RichEdit1, fmt);
    busy_ = vorher;
}

void TfTextEditor::ComboBox2Change()
{
    if (busy_)
        return;
    // Clamped because the entry also becomes the stored editorzoom.
    const int index = std::clamp(ComboBox2->currentIndex(), 0, 11);
    editorzoom = uint8_t(index);
    editorzoomfaktor = zoomfaktoren[index];
    // Both changes give the characters the size box's height.
    groesse_anwenden();
    FormResize();
}

void TfTextEditor::FormResize()
{
    const bool umbruch = spbWordWrap->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, SpinEdit3, Label5})
        w->setVisible(umbruch);
    if (umbruch) {
        // Width in millimetres times the screen factor times the zoom: 200 × 4 × 0.5 gives 400
        // pixels.
        const int breite = int(std::clamp<int64_t>(
            Round(SpinEdit3->value() * TextSizeFaktor() * editorzoomfaktor), 1, 1000000));
        RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
        RichEdit1->setLineWrapColumnOrWidth(breite);
    } else {
        RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    }
}

// ---------------------------------------------------------------------------------------------
// Editing commands

void TfTextEditor::StyleButtonClick()
{
    if (busy_)
        return;
    // Every bit is set from its button, so one click gives the whole selection the buttons'
    // complete style.
    QTextCharFormat f;
    f.setFontWeight(spbBold->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(spbItalic->isChecked());
    f.setFontUnderline(spbUnderline->isChecked());
    f.setFontStrikeOut(spbstrikeout->isChecked());
    if (spbhintergrund->isChecked()) {
        // Background silver, or red when the character colour at the cursor is silver.
        const TColor farbe = tfarbe(RichEdit1->currentCharFormat().foreground().color());
        f.setBackground(qfarbe(farbe == silber ? rot : silber));
    } else {
        f.setBackground(Qt::NoBrush);
    }
    f.setVerticalAlignment(Spbhoch->isChecked() ? QTextCharFormat::AlignSuperScript
                                                : (Spbtief->isChecked() ? QTextCharFormat::AlignSubScript
                                                                        : QTextCharFormat::AlignNormal));
    const bool vorher = busy_;
    busy_ = true;
    // The merge reaches the selection, if any, and the characters typed next.
    RichEdit1->mergeCurrentCharFormat(f);
    busy_ = vorher;
    // The second colour is also offered while the background button is checked.
    sekundaerfarbe->setVisible(spbhintergrund->isChecked() || !verlaufrichtung[0]->isChecked() ||
                               !dreid[0]->isChecked());
    // Label1 previews the format at the cursor.
    Label1->setFont(RichEdit1->currentFont());
}

void TfTextEditor::cbFontNameChange()
{
    if (busy_)
        return;
    // The family applies to the whole text, not just the selection.
    textname_ = cbFontName->currentFont().family();
    schrift_anwenden();
}

void TfTextEditor::schrift_anwenden()
{
    QTextCharFormat f;
    f.setFontFamilies({textname_});
    const bool vorher = busy_;
    busy_ = true;
    ueberall(RichEdit1, f);
    busy_ = vorher;
}

void TfTextEditor::farbe_anwenden(TColor farbe)
{
    QTextCharFormat f;
    f.setForeground(qfarbe(farbe));
    const bool vorher = busy_;
    busy_ = true;
    ueberall(RichEdit1, f);
    busy_ = vorher;
}

void TfTextEditor::ausrichtung_anwenden()
{
    // 0 left, 1 centred, 2 right; every block of the text gets it.
    const Qt::Alignment a = ausrichtung_ == 1 ? Qt::AlignHCenter : (ausrichtung_ == 2 ? Qt::AlignRight : Qt::AlignLeft);
    const bool vorher = busy_;
    busy_ = true;
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
    busy_ = vorher;
}

void TfTextEditor::AlignButtonClick(int ausrichtung)
{
    // Values outside 0..2 are clamped, and exactly one button stays checked.
    ausrichtung_ = uint8_t(std::clamp(ausrichtung, 0, 2));
    spbAlignLeft->setChecked(ausrichtung_ == 0);
    spbAlignMiddle->setChecked(ausrichtung_ == 1);
    spbAlignRight->setChecked(ausrichtung_ == 2);
    ausrichtung_anwenden();
}

void TfTextEditor::spbWordWrapClick()
{
    const bool umbruch = spbWordWrap->isChecked();
    for (QToolButton *k : {spbAlignLeft, spbAlignMiddle, spbAlignRight})
        k->setVisible(umbruch);
    FormResize();
}

void TfTextEditor::hauptfarbfeld_setzen(const char *name, TColor farbe)
{
    // The main window's colour field with that object name; a missing one is ignored by feldfarbe.
    feldfarbe(qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))), farbe);
}

void TfTextEditor::primaerfarbeClick()
{
    TFarbdialog &dialog = Farbauswahl();
    dialog.Color = feldfarbe(primaerfarbe);
    if (!dialog.Execute(this))
        return;
    // The chosen colour goes to the field, the editor, the global textfarbe, every character and
    // the main window's field; BitBtn2Click undoes the global parts.
    dialogfarbe_ = dialog.Color;
    feldfarbe(primaerfarbe, dialog.Color);
    textfarbe_ = dialog.Color;
    textfarbe = dialog.Color;
    farbe_anwenden(dialog.Color);
    hauptfarbfeld_setzen("Primaerfarbe", dialog.Color);
    verlaufberechnen();
}

void TfTextEditor::sekundaerfarbeClick()
{
    TFarbdialog &dialog = Farbauswahl();
    dialog.Color = feldfarbe(sekundaerfarbe);
    if (!dialog.Execute(this))
        return;
    // The second colour only goes into the gradient and 3D settings, so the characters keep their
    // colour.
    dialogfarbe_ = dialog.Color;
    feldfarbe(sekundaerfarbe, dialog.Color);
    textzweitfarbe = dialog.Color;
    hauptfarbfeld_setzen("Sekundaerfarbe", dialog.Color);
    verlaufberechnen();
}

void TfTextEditor::SpeedButton3Click()
{
    // Swaps the global colours and the fields, while the characters in the text keep the colour
    // they have.
    std::swap(textfarbe, textzweitfarbe);
    feldfarbe(primaerfarbe, textfarbe);
    feldfarbe(sekundaerfarbe, textzweitfarbe);
    verlaufberechnen();
}

void TfTextEditor::VerlaufClick()
{
    // A gradient switches the 3D effect off and disables its group. The background bit is switched
    // off through StyleButtonClick before its button is hidden, so no character keeps a background
    // that could no longer be changed.
    if (!verlaufrichtung[0]->isChecked()) {
        dreid[0]->setChecked(true);
        GroupBox1->setEnabled(false);
        verlaufpanel->show();
        SpeedButton3->show();
        sekundaerfarbe->show();
        spbhintergrund->setChecked(false);
        StyleButtonClick();
        spbhintergrund->hide();
        verlaufberechnen();
    } else {
        GroupBox1->setEnabled(true);
        verlaufpanel->hide();
        SpeedButton3->hide();
        sekundaerfarbe->hide();
        spbhintergrund->show();
    }
    if (verlaufpaintbox)
        verlaufpaintbox->update();
}

void TfTextEditor::DreiDClick()
{
    // A 3D effect switches any gradient off, and gradient direction and kind cannot be chosen
    // while it is set.
    const bool ohne = dreid[0]->isChecked();
    if (!ohne)
        verlaufrichtung[0]->setChecked(true);
    for (QRadioButton *b : verlaufrichtung)
        b->setEnabled(ohne);
    for (QRadioButton *b : verlaufart)
        b->setEnabled(ohne);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton3, sekundaerfarbe, Label2, SpinEdit2, Label3})
        w->setVisible(!ohne);
    if (!ohne)
        verlaufpanel->hide();
}

void TfTextEditor::InterpolationClick()
{
    // RGB gives 0 and 0; HLS 1 gives 1 and 0; HLS 2 gives 1 and 1.
    verlaufhls = verlaufart[0]->isChecked() ? 0 : 1;
    verlaufgegenuhrzeiger = verlaufart[2]->isChecked() ? 1 : 0;
    verlaufberechnen();
    if (verlaufpaintbox)
        verlaufpaintbox->update();
}

void TfTextEditor::ComboBox1Change()
{
    // Acts only in placeholder mode and not while busy.
    if (busy_ || !RadioButton2->isChecked())
        return;
    const int reihe = std::clamp(ComboBox1->currentIndex(), 0, zeichnungsinfozeilen - 1);
    const bool vorher = busy_;
    busy_ = true;
    // Placeholder mode makes the text read-only; this is lifted for the replacement and restored
    // afterwards.
    const bool nurlesen = RichEdit1->isReadOnly();
    RichEdit1->setReadOnly(false);
    QTextCursor c(RichEdit1->document()->begin());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The first line is replaced by the row's meaning between dollar signs; BitBtn1Click later
    // writes the stored name in its place.
    c.insertText(QLatin1Char('$') + zeichnungsinfo.bedeutung(reihe) + QLatin1Char('$'));
    RichEdit1->setReadOnly(nurlesen);
    busy_ = vorher;
}

void TfTextEditor::platzhaltermodus(bool an)
{
    // In placeholder mode the text cannot be typed, replaced or loaded, and the character panel
    // disappears without keeping its height.
    ComboBox1->setEnabled(an);
    ComboBox1->setVisible(an);
    RichEdit1->setReadOnly(an);
    spbNew->setEnabled(!an);
    spbOpen->setEnabled(!an);
    Panel4->setFixedHeight(an ? 0 : 80);
    Panel4->setVisible(!an);
}

void TfTextEditor::RadioButton1Click()
{
    // A change of mode empties the text.
    platzhaltermodus(false);
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    busy_ = vorher;
}

void TfTextEditor::RadioButton2Click()
{
    platzhaltermodus(true);
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    busy_ = vorher;
    // The chosen row's placeholder is shown at once.
    ComboBox1Change();
}

void TfTextEditor::Button1Click()
{
    // Saves font and size as defaults without closing.
    editorschriftname = textname_;
    editorschrifthoehe = cbFontSize->currentText();
}

void TfTextEditor::TrimLines()
{
    QTextDocument *d = RichEdit1->document();
    // With MaxLines 3 and five blocks, everything from the end of the third block onward is
    // removed, including the line break after it.
    if (d->blockCount() <= MaxLines)
        return;
    const bool vorher = busy_;
    busy_ = true;
    QTextCursor c(d->findBlockByNumber(MaxLines - 1));
    c.movePosition(QTextCursor::EndOfBlock);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    busy_ = vorher;
}

void TfTextEditor::RichEdit1Change()
{
    // Runs after typing and pasting, but not after changes made while busy.
    if (busy_)
        return;
    Label1->setFont(RichEdit1->currentFont());
    TrimLines();
}

void TfTextEditor::UpdateButtons()
{
    // In placeholder mode cutting, deleting and pasting are off, while copying is still allowed.
    const bool auswahl = RichEdit1->textCursor().hasSelection();
    const bool platzhalter = RadioButton2->isChecked();
    spbCut->setEnabled(auswahl && !platzhalter);
    spbCopy->setEnabled(auswahl);
    spbUndo->setEnabled(RichEdit1->document()->isUndoAvailable());
    spbPaste->setEnabled(RichEdit1->canPaste() && !platzhalter);
    for (QAction *a : PopupMenu1->actions()) {
        const QString n = a->objectName();
        if (n == QLatin1String("Ausschneiden1") || n == QLatin1String("Loeschen1"))
            a->setEnabled(auswahl && !platzhalter);
        else if (n == QLatin1String("Kopieren1"))
            a->setEnabled(auswahl);
        else if (n == QLatin1String("Einfuegen1"))
            a->setEnabled(RichEdit1->canPaste() && !platzhalter);
    }
}

void TfTextEditor::knoepfe_aus_auswahl()
{
    // Shows the format at the cursor, or of the selection, in the style buttons.
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    spbBold->setChecked(f.fontWeight() >= QFont::Bold);
    spbItalic->setChecked(f.fontItalic());
    spbUnderline->setChecked(f.fontUnderline());
    spbstrikeout->setChecked(f.fontStrikeOut());
    const uint8_t v = formatwert(f);
    Spbhoch->setChecked(v & 32);
    Spbtief->setChecked(v & 64);
    spbhintergrund->setChecked(v & 16);
}

void TfTextEditor::RichEdit1SelectionChange()
{
    if (busy_)
        return;
    UpdateButtons();
    knoepfe_aus_auswahl();
    Label1->setFont(RichEdit1->currentFont());
}

// ---------------------------------------------------------------------------------------------
// Files

void TfTextEditor::spbNewClick()
{
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    busy_ = vorher;
}

bool TfTextEditor::LoadFromFile(const QString &datei)
{
    QFile f(datei);
    // A file that does not exist counts as loaded and leaves the text as it is.
    if (!f.exists())
        return true;
    const QString name = QFileInfo(datei).fileName();
    // The size is checked before reading; the limited read then refuses more than textdateigrenze
    // bytes.
    if (f.size() > textdateigrenze) {
        MessageDlg(QStringLiteral("Die Datei ") + name +
                       QStringLiteral(" ist zu groß: Es werden nur Dateien bis 4 MB gelesen."),
                   mtError, mbOK, 0);
        return false;
    }
    QByteArray daten;
    if (!datei_begrenzt_lesen(datei, textdateigrenze, daten)) {
        MessageDlg(QStringLiteral("Die Datei ") + name + QStringLiteral(" kann nicht gelesen werden."),
                   mtError, mbOK, 0);
        return false;
    }
    TFormattext text;
    QString fehler;
    bool abgeschnitten = false;
    // The line limit is passed to the reader, so longer files are cut off with a warning but still
    // loaded.
    if (!formattext_lesen(daten, text, fehler, MaxLines, &abgeschnitten)) {
        MessageDlg(QStringLiteral("Die Datei ") + name + QStringLiteral(" kann nicht gelesen werden. ") + fehler,
                   mtError, mbOK, 0);
        return false;
    }
    if (abgeschnitten)
        MessageDlg(QStringLiteral("Achtung: Es werden nur bis zu ") + QString::number(MaxLines) +
                       QStringLiteral(" Zeilen unterstützt."),
                   mtWarning, mbOK, 0);
    // The parsed text goes straight into the control; the clipboard is not touched.
    formattext_setzen(text);
    return true;
}

void TfTextEditor::spbOpenClick()
{
    TDateidialog dialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog1"));
    dialog.SetInitialDir(benutzerdatenordner());
    dialog.SetFilter(QStringLiteral("Alle unterstützten Formate|*.txt;*.rtf|TextFiles|*.txt|RichTextFormat|*.rtf|Alle Dateien|*.*"));
    if (!dialog.Execute() || !QFileInfo(dialog.FileName()).isFile())
        return;
    if (!LoadFromFile(dialog.FileName()))
        return;
    // The loaded text has only family and colour, so alignment, size and colour are applied anew.
    SetBusy(true);
    ausrichtung_anwenden();
    groesse_anwenden();
    farbe_anwenden(textfarbe_);
    SetBusy(false);
}

void TfTextEditor::spbSaveClick()
{
    TDateidialog dialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
    dialog.SetInitialDir(benutzerdatenordner());
    dialog.SetFilter(QStringLiteral("Alle unterstützten Formate|*.rtf;*.txt|TextFiles|*.txt|RichTextFormat|*.rtf|Alle Dateien|*.*"));
    dialog.Options = ofOverwritePrompt;
    if (!dialog.Execute())
        return;
    QString datei = dialog.FileName();
    // A name without a suffix is saved as RTF.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".rtf");
    const TFormattext text = formattext();
    // The suffix is compared without regard to case; every suffix other than RTF gives plain text
    // without attributes.
    const bool rtf = QFileInfo(datei).suffix().toUpper() == QLatin1String("RTF");
    // The size in points written into the RTF: a height of 5 gives about 19.6 points.
    const double punkte = texthoehe_ * 1.38 / 0.3527777;
    const QByteArray daten = rtf ? rtf_schreiben(text, textname_, punkte) : textdatei_schreiben(text);
    if (!datei_sicher_schreiben(datei, daten))
        MessageDlg(QStringLiteral("Die Datei ") + QFileInfo(datei).fileName() +
                       QStringLiteral(" konnte nicht gespeichert werden."),
                   mtError, mbOK, 0);
}

// ---------------------------------------------------------------------------------------------
// Events

bool TfTextEditor::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress) {
        // A press on a colour frame opens its colour dialog and ends there.
        if (objekt == primaerfarbe) {
            primaerfarbeClick();
            return true;
        }
        if (objekt == sekundaerfarbe || objekt == GroupBox2) {
            sekundaerfarbeClick();
            // A press on the gradient group box opens the second colour too, but the box still
            // gets the press.
            return objekt != GroupBox2;
        }
    }
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        // Enter in a number field hands the focus to the text instead of reaching the dialog; the
        // line width is applied at once.
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) &&
            (objekt == textwinkel || objekt == SpinEdit1 || objekt == SpinEdit2 || objekt == SpinEdit3)) {
            if (objekt == SpinEdit3)
                FormResize();
            RichEdit1->setFocus();
            return true;
        }
    }
    if (objekt == cbFontSize->lineEdit()) {
        if (ereignis->type() == QEvent::FocusIn) {
            // The size text at focus in is remembered as the last valid one.
            groessentext_ = cbFontSize->currentText();
        } else if (ereignis->type() == QEvent::FocusOut && cbFontSize->currentText().isEmpty()) {
            const bool vorher = busy_;
            busy_ = true;
            const QFont schrift = RichEdit1->currentFont();
            // An empty size text at focus out is filled from the current font: 24 pixels at factor
            // 4 gives 6. Without a pixel size the point size is turned into pixels at 96 dpi.
            const double pixel = schrift.pixelSize() > 0 ? schrift.pixelSize() : schrift.pointSizeF() * 96.0 / 72.0;
            cbFontSize->setEditText(QString::number(Round(pixel / std::max(1.0, TextSizeFaktor()))));
            busy_ = vorher;
        }
    }
    if (objekt == verlaufpaintbox && ereignis->type() == QEvent::Paint) {
        // The preview shows the current pair of global colours, vertically when that direction is
        // checked.
        QPainter p(verlaufpaintbox);
        p.drawImage(0, 0, verlaufsbild(verlaufpaintbox->width(), verlaufpaintbox->height(), textfarbe,
                                       textzweitfarbe, verlaufrichtung[2]->isChecked()));
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------------------------

TfTextEditor &texteditor()
{
    if (!fTextEditor)
        fTextEditor = new TfTextEditor(nullptr);
    return *fTextEditor;
}

void texteditor_bearbeiten()
{
    // Saved to be restored at the end: the element gets the dialog's values through
    // fliesstext_setzen, and the globals return to the values they had before.
    const int32_t alte_farbe = textfarbe, alte_zweitfarbe = textzweitfarbe;
    const uint8_t alte_tiefe = text3dtiefe, alte_richtung = text3drichtung, alter_verlauf = textverlauf,
                  alter_abstand = textzeilenabstand;
    // Only a valid object number of a flowing-text element opens the editor; otherwise just the
    // closing steps run.
    if (textobjekt > 0 && textobjekt <= objektanzahlgesamt && objektart(textobjekt) == art_fliesstext) {
        // The line buffers are counted from 1; both are cleared up to the maximum.
        for (int k = 1; k <= textzeilenmaximum; ++k) {
            textzeilen[size_t(k)].clear();
            textformatzeilen[size_t(k)].clear();
        }
        QString schrift;
        float hoehe = 0, breite = 0, winkel = 0;
        uint8_t abstand = 100;
        fliesstextformat(textobjekt, schrift, hoehe, breite, winkel, textabsatzformat, textverlauf,
                         text3drichtung, text3dtiefe, abstand);
        // A spacing of 0 counts as 100 %.
        textzeilenabstand = abstand == 0 ? 100 : abstand;
        double x = 0, y = 0;
        uint8_t anzahl = 0;
        fliesstextzeilen(textobjekt, x, y, anzahl);
        textzeilenanzahl = uint8_t(std::min<int>(anzahl, textzeilenmaximum));
        verlaufsfarben(textobjekt, textfarbe, textzweitfarbe);

        const double pg = pixelgroesse > 0 ? pixelgroesse : 1.0;
        const double ursprungx = x / pg, ursprungy = y / pg; // the setter adds no view origin
        // The height is converted to screen pixels, using pixelgroesse or 1 when that is not
        // positive.
        textschrifthoehe = uint16_t(std::clamp<int64_t>(Round(double(hoehe) * 1.38 / pg), 0, 65535));
        // Tenths of a degree kept in 16 bits: -45° gives -450, stored as 65086.
        textwinkel = uint16_t(int64_t(Round(double(winkel) * 10.0)) & 0xFFFF);
        werkzeugcode = wz_text_bearbeiten;
        phase_setzen(1);
        texteingabeaktiv = 1;
        // A crosshair still drawn at the rubber-band point is drawn once more before the point is
        // cleared to -1.
        if (!(gummibandx < 0 && gummibandy < 0))
            fadenkreuzzeichnen(gummibandx, gummibandy);
        gummibandx = gummibandy = -1;
        fensterdienste().menuaus();

        TfTextEditor &e = texteditor();
        e.SetTextName(schrift);
        e.SetTextHoehe(hoehe);
        e.SetTextFormat(textabsatzformat);
        e.SetTextFarbe(textfarbe);
        e.textwinkel->SetValue(winkel);
        e.clear();
        for (int i = 1; i <= textzeilenanzahl; ++i) {
            e.SetLine(i - 1, textzeilen[size_t(i)]);
            e.SetStyle(i - 1, textformatzeilen[size_t(i)]);
        }
        // Without wrapping the width comes from the editor default, 150 when that is no number;
        // otherwise it is the element's rounded width.
        e.SpinEdit3->setValue(textabsatzformat > 3 ? ganzzahl(editorzeilenbreite, 150)
                                                   : int(Round(breite)));
        // Runs modally; the dialog closes through done, which runs FormClose.
        e.exec();

        fadenkreuzverdeckt = 1;
        werkzeugcode = wz_auswahl;
        phase_setzen(1);
        texteingabeaktiv = 0;
        fensterdienste().menuein();

        if (texteditorabgebrochen != 1) {
            auswahlmarke_setzen(textobjekt, 1);
            aenderung_vorbereiten();
            textschriftname = e.TextName();
            textschrifthoehe = uint16_t(std::clamp<int64_t>(Round(e.TextHoehe() * 1.38 * 10), 0, 65535));
            textabsatzformat = uint8_t(e.TextFormat());
            const float neuer_winkel = e.textwinkel->Value();
            // No lines from the dialog keep the element's own line count, read anew from the
            // element.
            if (e.LineCount() > 0) {
                textzeilenanzahl = uint8_t(std::min(e.LineCount(), textzeilenmaximum));
                for (int i = 1; i <= textzeilenanzahl; ++i) {
                    textzeilen[size_t(i)] = e.Line(i - 1);
                    textformatzeilen[size_t(i)] = e.Style(i - 1);
                }
            } else {
                fliesstextzeilen(textobjekt, x, y, anzahl);
                textzeilenanzahl = anzahl;
            }
            int32_t zeilenbreite = 0;
            // With wrapping the width is the field's millimetres times ten; without it, the widest
            // measured line. Both are divided by ten when passed on.
            if (e.spbWordWrap->isChecked()) {
                zeilenbreite = e.SpinEdit3->value() * 10;
            } else {
                for (int i = 1; i <= textzeilenanzahl; ++i)
                    zeilenbreite = std::max(zeilenbreite, textzeilenbreite_messen(textzeilen[size_t(i)],
                                                                                   textformatzeilen[size_t(i)]));
            }
            fliesstext_setzen(textobjekt, textschriftname, ursprungx, ursprungy, float(zeilenbreite) / 10.0f,
                              float(e.TextHoehe()), neuer_winkel, textzeilenanzahl, textabsatzformat,
                              textfarbe, textzweitfarbe, textverlauf, text3drichtung, text3dtiefe,
                              textzeilenabstand);
            auswahlmarke_setzen(textobjekt, 0);
        }
    }
    // Runs whether the element was edited or not: the object is released, the drawing redrawn and
    // the saved globals restored.
    textobjekt = 0;
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    texteingabeaktiv = 0;
    fensterdienste().wartecursor(false);
    textfarbe = alte_farbe;
    textzweitfarbe = alte_zweitfarbe;
    text3dtiefe = alte_tiefe;
    text3drichtung = alte_richtung;
    textverlauf = alter_verlauf;
    textzeilenabstand = alter_abstand;
}

void verlaufberechnen()
{
    // While the editor is shown its own preview is repainted; otherwise the main window's strip of
    // that name, if it exists.
    if (fTextEditor && fTextEditor->isVisible()) {
        if (fTextEditor->verlaufpaintbox)
            fTextEditor->verlaufpaintbox->update();
        return;
    }
    if (auto *streifen = qobject_cast<QWidget *>(bedienelement(QStringLiteral("verlaufpaintbox"))))
        streifen->update();
}
