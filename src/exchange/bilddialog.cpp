/*
 * Builds the image export dialog in code, names each widget, and wires clicks and list choices to
 * handlers that set the shared exportbreite and exporthoehe and then ask for a preview. Showing
 * loads the stored options through bitmapspeichern_lesen and replays them through the same
 * handlers while zeigen_ is set, so only the final vorschau renders. vorschau renders the export
 * picture into PMultiImage1 and shows it; vorschau2 encodes that picture into memory with the
 * chosen format, colours and quality, decodes it again and shows the result. OK stores the choice
 * as defaults, fixes the size and bildformat, and calls bildspeichern; done restores the size on
 * cancel and empties the export picture.
 */
#include "exchange/bilddialog.h"

#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/systemart.h"
#include "layers/ordnereinstellungen.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/exportbild.h"
#include "exchange/bildexport.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the same pointer, so a widget can be created, named and assigned in one expression.
template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The text is read as UTF-8 so captions such as "Größe:" keep their umlauts.
QLabel *beschriftung(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QLabel(QString::fromUtf8(text), eltern), name);
}

// Size of each preset, by its number.
QSize voreinstellungsgroesse(int nummer)
{
    // The numbers are not in dialog order. For example, preset 10 gives 320×200 and preset 7 gives
    // 1600×1200. Numbers 1 and 14, and any other unlisted number, fall to 0×0.
    switch (nummer) {
    case 10: return {320, 200};
    case 2: return {640, 480};
    case 3: return {800, 600};
    case 4: return {1024, 768};
    case 5: return {1152, 864};
    case 6: return {1280, 960};
    case 8: return {1280, 1024};
    case 9: return {1400, 1050};
    case 7: return {1600, 1200};
    default: return {0, 0}; // "wie Ansicht"
    }
}

const char *voreinstellungstext(int nummer)
{
    // Only presets 1 and 14 have their own caption; for every other number the constructor writes
    // the size, e.g. "640*480".
    switch (nummer) {
    case 1: return "wie Ansicht";
    case 14: return "beliebiges Format";
    default: return nullptr;
    }
}

// ComboBox4's index selects an entry here, and the stored option o.dpi keeps that index, not the
// DPI value.
constexpr std::array<int, 8> dpiwerte{75, 100, 150, 200, 300, 400, 500, 600};

// Replaces all entries and selects the first, so a format change resets the colour and quality
// choices to index 0.
void liste(QComboBox *box, const QStringList &eintraege)
{
    box->clear();
    box->addItems(eintraege);
    box->setCurrentIndex(0);
}

// Rounds to whole KByte; for example, 921600 bytes (640×480×3) show as "900 KByte".
QString kbyte(double bytes) { return IntToStr(Round(bytes / 1024)) + QStringLiteral(" KByte"); }

// What the fields held at the last OK of this run; the showing replaces them.
QString letztebreite = QStringLiteral("400");
QString letztehoehe = QStringLiteral("400");

} // namespace

TBilddialog *Bilddialog = nullptr;

TBilddialog::TBilddialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Bilddialog"));
    setWindowTitle(QStringLiteral("Als Bild oder fürs Web speichern"));
    setModal(true);

    // The scroll area does not resize its label, so the label keeps the picture's pixel size (set
    // in vorschau) and large pictures get scroll bars.
    auto bildfenster = [this](const char *name, const char *bildname, QLabel *&bild) {
        auto *s = benannt(new QScrollArea(this), name);
        bild = benannt(new QLabel, bildname);
        bild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        s->setWidget(bild);
        s->setWidgetResizable(false);
        s->setMinimumSize(320, 240);
        return s;
    };
    ScrollBox1 = bildfenster("ScrollBox1", "Image1", Image1);
    ScrollBox2 = bildfenster("ScrollBox2", "Image2", Image2);
    Label1 = beschriftung(this, "Label1", "Original");
    Label2 = beschriftung(this, "Label2", "Gespeichert");
    Label3 = beschriftung(this, "Label3", "Größe:");
    Label4 = beschriftung(this, "Label4", "Größe:");
    Label5 = beschriftung(this, "Label5", "");
    Label6 = beschriftung(this, "Label6", "");

    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Größe"), this), "GroupBox1");
    auto *groessen = new QGridLayout(GroupBox1);
    int zeile = 0;
    // One radio button per preset, created in voreinstellungen order and stored at its preset
    // number, so RadioButton[0] and RadioButton[11..13] stay nullptr.
    for (const uint8_t n : voreinstellungen) {
        const QSize g = voreinstellungsgroesse(n);
        const char *text = voreinstellungstext(n);
        auto *k = new QRadioButton(text ? QString::fromUtf8(text)
                                        : QStringLiteral("%1*%2").arg(g.width()).arg(g.height()),
                                   GroupBox1);
        k->setObjectName(QStringLiteral("RadioButton%1").arg(n));
        RadioButton[n] = k;
        groessen->addWidget(k, zeile++, 0, 1, 2);
        // The preset number n is captured: 14 switches to the free size, and every other preset
        // takes its fixed size.
        connect(k, &QRadioButton::clicked, this, [this, k, n] {
            if (n == 14)
                RadioButton14Click();
            else
                GroesseClick(k);
        });
    }
    Label7 = beschriftung(GroupBox1, "Label7", "Breite:");
    Label8 = beschriftung(GroupBox1, "Label8", "Höhe:");
    FSpinEdit1 = benannt(new TFSpinEdit(GroupBox1), "FSpinEdit1");
    FSpinEdit2 = benannt(new TFSpinEdit(GroupBox1), "FSpinEdit2");
    // Both fields take whole pixels from 100 up to 4800 when windowsnt is 1, otherwise up to 1600;
    // leaving a field reads it and previews.
    for (TFSpinEdit *f : {FSpinEdit1, FSpinEdit2}) {
        f->SetPrecision(0);
        f->SetIncrement(1);
        f->SetMinValue(100);
        f->SetMaxValue(windowsnt == 1 ? 4800 : 1600);
        connect(f, &TFSpinEdit::exited, this, &TBilddialog::FSpinEditExit);
    }
    FSpinEdit1->setText(letztebreite);
    FSpinEdit2->setText(letztehoehe);
    groessen->addWidget(Label7, zeile, 0);
    groessen->addWidget(FSpinEdit1, zeile++, 1);
    groessen->addWidget(Label8, zeile, 0);
    groessen->addWidget(FSpinEdit2, zeile++, 1);

    // The resolution group replaces the size group only while "Blatt speichern" is checked (see
    // CheckBox1Click).
    GroupBox2 = benannt(new QGroupBox(QStringLiteral("Auflösung"), this), "GroupBox2");
    ComboBox4 = benannt(new QComboBox(GroupBox2), "ComboBox4");
    for (int dpi : dpiwerte)
        ComboBox4->addItem(QStringLiteral("%1 DPI").arg(dpi));
    Label9 = beschriftung(GroupBox2, "Label9", "Breite: ");
    Label10 = beschriftung(GroupBox2, "Label10", "");
    Label11 = beschriftung(GroupBox2, "Label11", "Höhe:");
    Label12 = beschriftung(GroupBox2, "Label12", "");
    auto *aufloesung = new QGridLayout(GroupBox2);
    aufloesung->addWidget(ComboBox4, 0, 0, 1, 2);
    aufloesung->addWidget(Label9, 1, 0);
    aufloesung->addWidget(Label10, 1, 1);
    aufloesung->addWidget(Label11, 2, 0);
    aufloesung->addWidget(Label12, 2, 1);
    aufloesung->setRowStretch(3, 1);
    GroupBox2->hide();

    GroupBox3 = benannt(new QGroupBox(QStringLiteral("Dateiformat"), this), "GroupBox3");
    ComboBox1 = benannt(new QComboBox(GroupBox3), "ComboBox1");
    // Index order BMP 0, GIF 1, JPG 2, PNG 3, TIF 4 is relied on by ComboBox1Change's cases, by
    // the formate table in vorschau2 and by bildformat.
    ComboBox1->addItems({QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("JPG"),
                         QStringLiteral("PNG"), QStringLiteral("TIF")});
    (new QVBoxLayout(GroupBox3))->addWidget(ComboBox1);
    GroupBox4 = benannt(new QGroupBox(QStringLiteral("Farben"), this), "GroupBox4");
    ComboBox2 = benannt(new QComboBox(GroupBox4), "ComboBox2");
    (new QVBoxLayout(GroupBox4))->addWidget(ComboBox2);
    GroupBox5 = benannt(new QGroupBox(QStringLiteral("Qualität"), this), "GroupBox5");
    ComboBox3 = benannt(new QComboBox(GroupBox5), "ComboBox3");
    (new QVBoxLayout(GroupBox5))->addWidget(ComboBox3);
    // These lists are BMP's, matching ComboBox1's first entry; quality stays disabled as it is for
    // BMP.
    liste(ComboBox2, {QStringLiteral("Truecolor"), QStringLiteral("256 Farben"),
                      QStringLiteral("16 Farben"), QStringLiteral("Monochrom")});
    liste(ComboBox3, {QStringLiteral("Optimum"), QStringLiteral("Hoch"), QStringLiteral("Mittel"),
                      QStringLiteral("Niedrig"), QStringLiteral("Minimum")});
    ComboBox3->setEnabled(false);

    CheckBox1 = benannt(new QCheckBox(QStringLiteral("Blatt speichern"), this), "CheckBox1");

    Button1 = benannt(new QPushButton(QStringLiteral("&OK"), this), "Button1");
    Button1->setDefault(true);
    Button2 = benannt(new QPushButton(QStringLiteral("A&bbrechen"), this), "Button2");
    Button2->setProperty("Cancel", true);
    Button3 = benannt(new QPushButton(QStringLiteral("&Hilfe"), this), "Button3");
    Button4 = benannt(new QPushButton(QStringLiteral("als &Standard"), this), "Button4");

    // Row 0 holds the pane captions, row 1 the two panes, row 2 their sizes, row 3 the settings
    // and row 4 the buttons; columns 1 and 3 take the spare width.
    auto *gesamt = new QGridLayout(this);
    gesamt->addWidget(Label1, 0, 0);
    gesamt->addWidget(Label2, 0, 2);
    gesamt->addWidget(ScrollBox1, 1, 0, 1, 2);
    gesamt->addWidget(ScrollBox2, 1, 2, 1, 2);
    gesamt->addWidget(Label3, 2, 0);
    gesamt->addWidget(Label5, 2, 1);
    gesamt->addWidget(Label4, 2, 2);
    gesamt->addWidget(Label6, 2, 3);
    auto *links = new QVBoxLayout;
    links->addWidget(GroupBox1);
    links->addWidget(GroupBox2);
    links->addWidget(CheckBox1);
    links->addStretch();
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(GroupBox3);
    rechts->addWidget(GroupBox4);
    rechts->addWidget(GroupBox5);
    rechts->addStretch();
    gesamt->addLayout(links, 3, 0, 1, 2);
    gesamt->addLayout(rechts, 3, 2, 1, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button4);
    knoepfe->addStretch();
    for (QPushButton *k : {Button1, Button2, Button3})
        knoepfe->addWidget(k);
    gesamt->addLayout(knoepfe, 4, 0, 1, 4);
    gesamt->setColumnStretch(1, 1);
    gesamt->setColumnStretch(3, 1);

    connect(CheckBox1, &QCheckBox::clicked, this, &TBilddialog::CheckBox1Click);
    // activated fires only on a user's choice, not on setCurrentIndex, which is why FormShow calls
    // the handlers itself.
    connect(ComboBox4, &QComboBox::activated, this, &TBilddialog::ComboBox4Change);
    connect(ComboBox1, &QComboBox::activated, this, &TBilddialog::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TBilddialog::ComboBox2Change);
    connect(ComboBox3, &QComboBox::activated, this, &TBilddialog::ComboBox3Change);
    connect(Button1, &QPushButton::clicked, this, &TBilddialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TBilddialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TBilddialog::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TBilddialog::Button4Click);
}

// Bounds-checked, so a stored preset number out of range, e.g. 20, gives nullptr. Numbers 0 and
// 11..13 give nullptr as well, since their entries are never filled.
QRadioButton *TBilddialog::Voreinstellung(int nummer) const
{
    return nummer >= 0 && nummer < int(RadioButton.size()) ? RadioButton[size_t(nummer)] : nullptr;
}

// FormShow runs on every showing, before the base class handles the event.
void TBilddialog::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TBilddialog::FormShow()
{
    // The handlers below each ask for a preview; showing makes one, with the final choice.
    zeigen_ = true;
    TBildexportOptionen o;
    bitmapspeichern_lesen(o);
    FSpinEdit1->SetValue(o.breite);
    FSpinEdit2->SetValue(o.hoehe);
    // The field values, after SetValue, become the starting size, and this size is remembered so a
    // cancel can restore it.
    exportbreite = int32_t(Round(FSpinEdit1->Value()));
    exporthoehe = int32_t(Round(FSpinEdit2->Value()));
    gemerktbreite_ = exportbreite;
    gemerkthoehe_ = exporthoehe;
    // The stored preset is checked, and its handler runs only if it was not checked already,
    // because setChecked fires no clicked signal.
    QRadioButton *k = Voreinstellung(o.aufloesung);
    if (k && !k->isChecked()) {
        k->setChecked(true);
        if (o.aufloesung == 14)
            RadioButton14Click();
        else
            GroesseClick(k);
    }
    // The width and height fields are editable only for "beliebiges Format".
    felder_aktivieren(RadioButton[14]->isChecked());
    // Order matters here: ComboBox1Change rebuilds the colour and quality lists and selects their
    // first entries, so the stored colour and quality indices must be set after it.
    ComboBox1->setCurrentIndex(o.format);
    ComboBox1Change();
    ComboBox2->setCurrentIndex(o.farben);
    ComboBox2Change();
    ComboBox3->setCurrentIndex(o.qualitaet);
    ComboBox3Change();
    CheckBox1->setChecked(o.alsblatt != 0);
    // The resolution index is set before CheckBox1Click, which derives the sheet's pixel size from
    // it when the box is checked.
    ComboBox4->setCurrentIndex(o.dpi);
    CheckBox1Click();
    // Clearing zeigen_ first lets this single vorschau render with every choice applied.
    zeigen_ = false;
    vorschau();
}

void TBilddialog::felder_aktivieren(bool an)
{
    // Enabled fields have the window colour, disabled ones the button face: the style's own.
    FSpinEdit1->setEnabled(an);
    FSpinEdit2->setEnabled(an);
}

void TBilddialog::felder_begrenzen()
{
    // A field's text is evaluated and held to the field's range, as in every numeric field.
    spinwert_begrenzen(FSpinEdit1, FSpinEdit1->MinValue(), FSpinEdit1->MaxValue());
    spinwert_begrenzen(FSpinEdit2, FSpinEdit2->MinValue(), FSpinEdit2->MaxValue());
}

// Clamping comes before rounding; for example, a typed 90 is held to the minimum 100, and
// exportbreite becomes 100.
void TBilddialog::felder_lesen()
{
    felder_begrenzen();
    exportbreite = int32_t(Round(FSpinEdit1->Value()));
    exporthoehe = int32_t(Round(FSpinEdit2->Value()));
}

// Fixed sizes come from the preset, not the fields, so the fields are disabled.
void TBilddialog::GroesseClick(QRadioButton *Sender)
{
    felder_aktivieren(false);
    // The preset number is the sender's index in RadioButton. For example, the 800*600 button sits
    // at index 3 and gives 800×600. A sender not in the array gives index 15 and thus 0×0.
    const auto n = std::find(RadioButton.begin(), RadioButton.end(), Sender) - RadioButton.begin();
    const QSize g = voreinstellungsgroesse(int(n));
    exportbreite = g.width();
    exporthoehe = g.height();
    vorschau();
}

// Enables the fields and takes their current values as the size.
void TBilddialog::RadioButton14Click()
{
    felder_aktivieren(true);
    felder_lesen();
    vorschau();
}

void TBilddialog::FSpinEditExit()
{
    felder_lesen();
    vorschau();
}

void TBilddialog::CheckBox1Click()
{
    // Sheet mode shows the resolution group, and ComboBox4Change computes the size and previews.
    // Otherwise the size group returns and the preview is rendered directly.
    if (CheckBox1->isChecked()) {
        GroupBox1->hide();
        GroupBox2->show();
        ComboBox4Change();
    } else {
        GroupBox1->show();
        GroupBox2->hide();
        vorschau();
    }
}

void TBilddialog::ComboBox4Change()
{
    // An empty selection (-1) is clamped to index 0, i.e. 75 DPI. Sheet millimetres are converted
    // through 25.4 mm per inch; for example, 297×210 mm at 300 DPI gives 3508×2480 pixels.
    const double dpi = dpiwerte[size_t(std::clamp(ComboBox4->currentIndex(), 0, int(dpiwerte.size()) - 1))];
    exportbreite = int32_t(Round(blattbreite / 25.4 * dpi));
    exporthoehe = int32_t(Round(blatthoehe / 25.4 * dpi));
    Label10->setText(IntToStr(exportbreite));
    Label12->setText(IntToStr(exporthoehe));
    // The byte size of a 24-bit picture tells how hard it is on memory.
    const double bytes = double(exportbreite) * double(exporthoehe) * 3;
    // Below 16793600 bytes the numbers are black, below 67108864 orange, and above that red. For
    // example, 3508×2480×3 = 26099520 bytes shows orange.
    const QString farbe = bytes < 16793600   ? QStringLiteral("rgb(0, 0, 0)")
                          : bytes < 67108864 ? QStringLiteral("rgb(255, 128, 0)")
                                             : QStringLiteral("rgb(255, 0, 0)");
    for (QLabel *l : {Label10, Label12})
        l->setStyleSheet(QStringLiteral("color: ") + farbe);
    vorschau();
}

void TBilddialog::ComboBox1Change()
{
    // The case numbers are ComboBox1's indices (see the constructor's format list).
    switch (ComboBox1->currentIndex()) {
    case 0:
        liste(ComboBox2, {QStringLiteral("Truecolor"), QStringLiteral("256 Farben"),
                          QStringLiteral("16 Farben"), QStringLiteral("Monochrom")});
        ComboBox2->setEnabled(true);
        ComboBox3->setCurrentIndex(0);
        ComboBox3->setEnabled(false);
        break;
    case 1:
    case 4:
        // GIF in 256 colours, TIFF in true colour, both without options.
        liste(ComboBox2, {ComboBox1->currentIndex() == 1 ? QStringLiteral("256 Farben") : QStringLiteral("Truecolor")});
        ComboBox2->setEnabled(false);
        ComboBox3->setCurrentIndex(0);
        ComboBox3->setEnabled(false);
        break;
    // JPG offers true colour or greyscale and five compression levels.
    case 2:
        liste(ComboBox2, {QStringLiteral("Truecolor"), QStringLiteral("Graustufen")});
        ComboBox2->setEnabled(true);
        GroupBox5->setTitle(QStringLiteral("Kompression"));
        liste(ComboBox3, {QStringLiteral("Minimum"), QStringLiteral("Niedrig"), QStringLiteral("Mittel"),
                          QStringLiteral("Hoch"), QStringLiteral("Maximum")});
        ComboBox3->setEnabled(true);
        break;
    // PNG offers only true colour and three compression levels.
    case 3:
        liste(ComboBox2, {QStringLiteral("Truecolor")});
        GroupBox5->setTitle(QStringLiteral("Kompression"));
        liste(ComboBox3, {QStringLiteral("Niedrig"), QStringLiteral("Mittel"), QStringLiteral("Hoch")});
        ComboBox3->setEnabled(true);
        break;
    default:
        break;
    }
    // A format change only re-encodes the picture already rendered; the size is unchanged, so
    // nothing is rendered again.
    vorschau2();
}

void TBilddialog::ComboBox2Change() { vorschau2(); }

void TBilddialog::ComboBox3Change() { vorschau2(); }

// Collects the dialog's state as the stored defaults. The fields are clamped first so that
// out-of-range text is never stored.
void TBilddialog::standard_schreiben()
{
    felder_begrenzen();
    TBildexportOptionen o;
    o.breite = int32_t(Round(FSpinEdit1->Value()));
    o.hoehe = int32_t(Round(FSpinEdit2->Value()));
    // The checked preset becomes aufloesung; with none checked it keeps the default of
    // TBildexportOptionen.
    for (const uint8_t n : voreinstellungen)
        if (RadioButton[n]->isChecked())
            o.aufloesung = n;
    // max(0, …) stores an empty selection (-1) as index 0.
    o.format = uint8_t(std::max(0, ComboBox1->currentIndex()));
    o.farben = uint8_t(std::max(0, ComboBox2->currentIndex()));
    o.qualitaet = uint8_t(std::max(0, ComboBox3->currentIndex()));
    o.alsblatt = CheckBox1->isChecked() ? 1 : 0;
    o.dpi = uint8_t(std::max(0, ComboBox4->currentIndex()));
    bitmapspeichern_schreiben(o);
}

void TBilddialog::Button4Click() { standard_schreiben(); }

// Defaults are written before anything else, and the field texts are remembered for the next
// constructed dialog. Only then is the size fixed, so bildspeichern sees the final exportbreite
// and exporthoehe.
void TBilddialog::Button1Click()
{
    standard_schreiben();
    letztebreite = FSpinEdit1->text();
    letztehoehe = FSpinEdit2->text();
    // With "Blatt speichern" the resolution gives the size, whatever preset is hidden.
    if (RadioButton[14]->isChecked() && !CheckBox1->isChecked())
        felder_lesen();
    // bildformat takes ComboBox1's index, in the order BMP, GIF, JPG, PNG, TIF.
    bildformat = uint8_t(std::max(0, ComboBox1->currentIndex()));
    bildspeichern();
    accept();
}

void TBilddialog::Button2Click() { reject(); }

void TBilddialog::Button3Click() { hilfe_zeigen(502); }

// Every close passes through here, whether by OK, Abbrechen, Escape or the close box.
void TBilddialog::done(int ergebnis)
{
    // Cancelled (also by Escape or the window's close box): the size as it was when shown.
    if (ergebnis != QDialog::Accepted) {
        exportbreite = gemerktbreite_;
        exporthoehe = gemerkthoehe_;
    }
    fadenkreuzverdeckt = 1;
    // The export picture is not kept after the dialog.
    PMultiImage1().SetSize(0, 0);
    vorschau_leeren();
    QDialog::done(ergebnis);
}

void TBilddialog::vorschau_leeren()
{
    Image1->clear();
    Image1->resize(0, 0);
    Image2->clear();
    Image2->resize(0, 0);
    Label5->clear();
    Label6->clear();
}

// Renders the export picture, shows it in the "Original" pane with its size as uncompressed 24-bit
// bytes, and then passes it to vorschau2.
void TBilddialog::vorschau()
{
    // A field left while the dialog closes renders nothing into the freed picture.
    if (zeigen_ || !isVisible())
        return;
    // beschaeftigt stays 1 while rendering; on success vorschau2 clears it at its end, and on
    // failure the branch below does.
    beschaeftigt = 1;
    fensterdienste().wartecursor(true);
    const bool ok = exportbild_rendern(CheckBox1->isChecked());
    fensterdienste().wartecursor(false);
    // If rendering fails, both panes and sizes are emptied before the warning, so no stale picture
    // stays visible.
    if (!ok) {
        vorschau_leeren();
        beschaeftigt = 0;
        MessageDlg(systemtext64003, mtWarning, mbOK, 0);
        return;
    }
    const QImage &bild = PMultiImage1().Bild();
    Image1->setPixmap(QPixmap::fromImage(bild));
    Image1->resize(bild.size());
    Label5->setText(kbyte(double(bild.width()) * double(bild.height()) * 3));
    vorschau2();
}

// Encodes the current picture and decodes it again, so the "Gespeichert" pane shows what the
// chosen format keeps.
void TBilddialog::vorschau2()
{
    if (zeigen_ || !isVisible())
        return;
    beschaeftigt = 1;
    const QImage &bild = PMultiImage1().Bild();
    Image2->clear();
    Label6->clear();
    // With no rendered picture there is nothing to encode, and the pane stays empty.
    if (bild.isNull()) {
        beschaeftigt = 0;
        return;
    }
    // Clamped to 0..4 so an empty selection still indexes the formate table below.
    const int format = std::clamp(ComboBox1->currentIndex(), 0, 4);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // The colour and quality indices are passed as they stand; their meaning depends on the
    // format's lists set in ComboBox1Change.
    const bool ok = exportbild_kodieren(puffer, bilddateiart(uint8_t(format)),
                                        std::max(0, ComboBox2->currentIndex()),
                                        std::max(0, ComboBox3->currentIndex()));
    puffer.close();
    if (ok) {
        // The decoder may take a picture as large as the export allows.
        const int grenze = QImageReader::allocationLimit();
        // The limit is in megabytes, as 4 bytes per pixel plus 64. For example, 4800×4800 pixels
        // give 92160000 bytes, i.e. 87 MB, so the limit is 151. It is only raised, never lowered
        // below the current limit.
        QImageReader::setAllocationLimit(std::max(grenze, int(bild.width() * int64_t(bild.height()) * 4 / (1 << 20)) + 64));
        puffer.open(QIODevice::ReadOnly);
        static const char *const formate[] = {"bmp", "gif", "jpeg", "png", "tiff"};
        QImageReader leser(&puffer, formate[format]);
        const QImage gelesen = leser.read();
        // The previous limit is restored right after this one read.
        QImageReader::setAllocationLimit(grenze);
        if (!gelesen.isNull()) {
            Image2->setPixmap(QPixmap::fromImage(gelesen));
            Image2->resize(gelesen.size());
            // Unlike Label5's estimate, this is the encoded file's actual byte count.
            Label6->setText(kbyte(double(daten.size())));
        }
    }
    beschaeftigt = 0;
}
