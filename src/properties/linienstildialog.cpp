/*
 * Builds the dialog for the user line styles and keeps the small style pictures that the style
 * lists show, cached in linienbilder. A simple pattern is 12 dash lengths kept in strichfolge and
 * strichpaar. A complex pattern is 12 section codes, edited through a 12 × 10 grid of check boxes
 * whose clicks go through komplexcode_umschalten and are read back through komplexcode_spalte.
 * Each pattern edit rewrites the table at once and redraws the large preview, the cached picture
 * and the program's style lists. linienformaktualisierung is set while code fills widgets so that
 * their signals write nothing back, and a snapshot taken on each show lets Cancel undo all
 * changes.
 */
#include "properties/linienstildialog.h"

#include "editing/formularbau.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/startwerte.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "properties/schraffurdialog.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "kernel/ansicht.h"
#include "kernel/fensterdienste.h"
#include "platform/canvas.h"
#include "render/musterlinien.h"

namespace {

// Size of every cached style picture, the 112 × 12 the style lists expect.
constexpr int bildbreite = 112, bildhoehe = 12;

// The line across a white picture, drawn as the dialogs preview lines: 0.125 mm per pixel.
QImage linienbild(int code, uint8_t stift)
{
    QImage bild(bildbreite, bildhoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // pixelgroesse is global; it is set to 0.125 mm per pixel only for this drawing and put back
    // afterwards, so the drawing's own scale is unchanged.
    const double pixel = pixelgroesse;
    pixelgroesse = 0.125;
    {
        // The canvas lives in its own scope so it has finished with the image before pixelgroesse
        // is restored and the image is returned.
        TCanvas c(&bild);
        musterlinie_zeichnen(c, stift, 0, bildhoehe / 2, bildbreite, bildhoehe / 2, int16_t(code), 1);
    }
    pixelgroesse = pixel;
    return bild;
}

} // namespace

// Slots 1..20 hold codes 12..31 (n + 11) and slots 21..74 hold codes 71..124 (n − 50): n 5 fills
// slot 5 with code 16, n 80 fills slot 30 with code 80. Any other n is ignored.
void linienbild_zeichnen(int n)
{
    if (n >= 1 && n <= 20)
        linienbilder[size_t(n)] = linienbild(n + 11, vorschaustift);
    else if (n >= 71 && n <= 124)
        linienbilder[size_t(n - 50)] = linienbild(n, vorschaustift);
}

// Codes 12..31 and 71..124 are cached and painted on first use; code 15, for example, is slot 4,
// painted through linienbild_zeichnen(4). Any other code is drawn afresh on each call and never
// cached.
QImage linienstilbild(int code)
{
    size_t n = 0;
    if (code >= 12 && code <= 31)
        n = size_t(code - 11);
    else if (code >= 71 && code <= 124)
        n = size_t(code - 50);
    if (n > 0) {
        if (linienbilder[n].isNull())
            linienbild_zeichnen(code >= 71 ? code : code - 11);
        return linienbilder[n];
    }
    return linienbild(code, vorschaustift);
}

// Positions 0..30 give codes 1..31, 31..79 give 71..119, 80 and 81 give 41 and 42, and 82 onward
// give 120 onward, so the last position, 86, is code 124.
int linienstilcode(int position)
{
    if (position <= 30)
        return position + 1;
    if (position <= 79)
        return position + 40;
    if (position == 80)
        return 41;
    if (position == 81)
        return 42;
    return position + 38;
}

// Inverse of linienstilcode for the codes it yields: 41 → 80, 71 → 31, 119 → 79, 120 → 82.
int linienstilposition(int code)
{
    if (code >= 1 && code <= 31)
        return code - 1;
    if (code == 41 || code == 42)
        return code + 39;
    if (code < 120)
        return code - 40;
    return code - 38;
}

// ---- the form

Tlinien_form *linien_form = nullptr;

// Bit 0 alone (code 1) is the point, and with a figure bit (32, 64 or 128) it is the fill; bits 0
// and 1 together are the short line, bit 1 alone the long line. Columns 1 and 10 both flip bit 0,
// and columns 4 to 6 flip bits 4, 8 and 16.
int komplexcode_umschalten(int c, int spalte)
{
    switch (spalte) {
    case 1:
    case 10:
        return c ^ 1;
    // The short line only switches among codes 0..3: 0, 1 or 2 become 3, 3 becomes 0, and any
    // other code comes back unchanged.
    case 2:
        if (c == 2 || c == 1 || c == 0)
            return 3;
        if (c == 3)
            return 0;
        return c;
    // Long line: a point or short line (1 or 3) becomes 2, a set bit 1 is cleared, otherwise bit 1
    // is added and bit 0 dropped, e.g. 5 → 7 → 6.
    case 3:
        if (c == 3 || c == 1)
            return 2;
        if (c & 2)
            return c - 2;
        c += 2;
        if (c & 1)
            c &= ~1;
        return c;
    case 4:
        return c ^ 4;
    case 5:
        return c ^ 8;
    case 6:
        return c ^ 16;
    case 7:
    case 8:
    // Figures: code b + 1 (the figure with fill) becomes 0 and a set figure bit is removed; adding
    // a figure first drops a lone point or a short line, e.g. 3 in column 7 gives 0 + 32 = 32.
    case 9: {
        const int b = spalte == 7 ? 32 : spalte == 8 ? 64 : 128;
        if (c == b + 1)
            return 0;
        if (c & b)
            return c - b;
        if (c == 1)
            c = 0;
        else if ((c & 3) == 3)
            c -= 3;
        return c + b;
    }
    default:
        return c;
    }
}

// Column 1 is checked only for code exactly 1, and column 10 only when bit 0 is set and the code
// is above 32, so the two never show the same bit.
bool komplexcode_spalte(int c, int spalte)
{
    switch (spalte) {
    case 1: return c == 1;
    case 2: return (c & 3) == 3;
    case 3: return (c & 3) == 2;
    case 4: return c & 4;
    case 5: return c & 8;
    case 6: return c & 16;
    case 7: return c & 32;
    case 8: return c & 64;
    case 9: return c & 128;
    case 10: return (c & 1) && c > 32;
    default: return false;
    }
}

namespace {

// Tool tips for the ten column pictures; index 0 is unused so the 1-based column number indexes
// directly.
const char *const spaltenhinweise[11] = {"",        "Punkt",         "kurze Linie",   "lange Linie",
                                         "senkrechte Linie", "schräge Linie", "schräge Linie", "Quadrat",
                                         "Raute",   "Kreis",         "Füllung"};

// The small picture over a column of section check boxes.
QPixmap spaltenbild(int spalte)
{
    QPixmap bild(18, 14);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 1.4));
    switch (spalte) {
    case 1: p.setBrush(Qt::black); p.drawEllipse(QPointF(9, 7), 1.5, 1.5); break;
    case 2: p.drawLine(6, 7, 12, 7); break;
    case 3: p.drawLine(2, 7, 16, 7); break;
    case 4: p.drawLine(9, 2, 9, 12); break;
    case 5: p.drawLine(5, 12, 13, 2); break;
    case 6: p.drawLine(5, 2, 13, 12); break;
    case 7: p.drawRect(5, 3, 8, 8); break;
    case 8: p.drawPolygon(QPolygonF({QPointF(9, 2), QPointF(14, 7), QPointF(9, 12), QPointF(4, 7)})); break;
    case 9: p.drawEllipse(QPointF(9, 7), 4.5, 4.5); break;
    case 10: p.setBrush(Qt::black); p.drawRect(5, 3, 8, 8); break;
    default: break;
    }
    return bild;
}

} // namespace

// Builds both pages, the preview, the buttons and the file dialogs, then connects every editor so
// that it writes straight into the pattern tables; the form stays on top and does not block.
Tlinien_form::Tlinien_form(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("linien_form"));
    setWindowTitle(QStringLiteral("Eigene Linienstile"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto *haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1);

    // Simple patterns.
    auto *einfach = new QWidget;
    einfach->setObjectName(QStringLiteral("TabSheet1"));
    auto *ev = new QVBoxLayout(einfach);
    auto *ek = new QHBoxLayout;
    ek->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), einfach));
    ComboBox1 = new QComboBox(einfach);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    ek->addWidget(ComboBox1, 1);
    Umbenennen1 = knopf(einfach, "Umbenennen1", QStringLiteral("Umbenennen..."), "umbenennen");
    ek->addWidget(Umbenennen1);
    ev->addLayout(ek);
    auto *er = new QGridLayout;
    for (int k = 1; k <= 12; ++k) {
        // Two triples (label, field, mm) per grid row: k 4 goes to row 1, columns 3..5. Odd k are
        // pen-down lengths, even k pen-up lengths.
        const int zeile = (k - 1) / 2, spalte = ((k - 1) % 2) * 3;
        er->addWidget(new QLabel(k % 2 ? QStringLiteral("Stift unten:") : QStringLiteral("Stift oben:"), einfach), zeile, spalte);
        abstand[size_t(k)] = new TFSpinEdit(einfach);
        abstand[size_t(k)]->setObjectName(QStringLiteral("abstand") + QString::number(k));
        abstand[size_t(k)]->SetIncrement(0.5f);
        abstand[size_t(k)]->SetPrecision(2); // lengths are kept with two decimals
        abstand[size_t(k)]->SetMinValue(0);
        abstand[size_t(k)]->SetMaxValue(100);
        abstand[size_t(k)]->setFixedWidth(80);
        er->addWidget(abstand[size_t(k)], zeile, spalte + 1);
        er->addWidget(new QLabel(QStringLiteral("mm"), einfach), zeile, spalte + 2);
    }
    ev->addLayout(er);
    ev->addStretch(1);
    PageControl1->addTab(einfach, QStringLiteral("Einfache Muster"));

    // Complex patterns.
    auto *komplex = new QWidget;
    komplex->setObjectName(QStringLiteral("TabSheet2"));
    auto *kv = new QVBoxLayout(komplex);
    auto *kk = new QHBoxLayout;
    kk->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), komplex));
    namen = new QComboBox(komplex);
    namen->setObjectName(QStringLiteral("namen"));
    namen->setMinimumWidth(220);
    kk->addWidget(namen, 1);
    Umbenennen2 = knopf(komplex, "Umbenennen2", QStringLiteral("Umbenennen..."), "umbenennen");
    kk->addWidget(Umbenennen2);
    kv->addLayout(kk);
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(2);
    raster->setVerticalSpacing(0);
    // Grid row 0 carries the column pictures, so the check-box rows 1..12 line up under them.
    for (int s = 1; s <= 10; ++s) {
        auto *bild = new QLabel(komplex);
        bild->setPixmap(spaltenbild(s));
        bild->setToolTip(QString::fromUtf8(spaltenhinweise[s]));
        raster->addWidget(bild, 0, s, Qt::AlignCenter);
    }
    for (int r = 1; r <= 12; ++r) {
        raster->addWidget(new QLabel(QStringLiteral("Abschnitt ") + QString::number(r) + QLatin1Char(':'), komplex), r, 0);
        for (int s = 1; s <= 10; ++s) {
            // Box number 10(r − 1) + s, e.g. row 3, column 4 is box 24; checkboxClick splits it
            // back into row and column.
            const int nr = 10 * (r - 1) + s;
            auto *box = new QCheckBox(komplex);
            box->setObjectName(QStringLiteral("checkbox") + QString::number(nr));
            checkbox[size_t(nr)] = box;
            raster->addWidget(box, r, s, Qt::AlignCenter);
            connect(box, &QCheckBox::clicked, this, [this, nr] { checkboxClick(nr); });
        }
    }
    kv->addLayout(raster);
    auto *fest = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("Abschnittslänge abhängig von der Stiftbreite"), komplex);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Abschnittslänge fest: "), komplex);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    FSpinEdit1 = new TFSpinEdit(komplex);
    FSpinEdit1->setObjectName(QStringLiteral("FSpinEdit1"));
    FSpinEdit1->SetMinValue(0.01f);
    FSpinEdit1->SetMaxValue(10);
    FSpinEdit1->SetIncrement(1);
    FSpinEdit1->SetPrecision(2);
    FSpinEdit1->setFixedWidth(80);
    kv->addWidget(RadioButton1);
    fest->addWidget(RadioButton2);
    fest->addWidget(FSpinEdit1);
    fest->addWidget(new QLabel(QStringLiteral("mm"), komplex));
    fest->addStretch(1);
    kv->addLayout(fest);
    PageControl1->addTab(komplex, QStringLiteral("Komplexe Muster"));

    LinienVorschau = new QLabel(this);
    LinienVorschau->setObjectName(QStringLiteral("LinienVorschau"));
    LinienVorschau->setFixedSize(393, 33);
    haupt->addWidget(LinienVorschau, 0, Qt::AlignHCenter);

    auto *knoepfe = new QHBoxLayout;
    OKButton = knopf(this, "OKButton", QStringLiteral("&OK"), "ok");
    OKButton->setDefault(true);
    AbbrechenButton = knopf(this, "AbbrechenButton", QStringLiteral("A&bbrechen"), "abbrechen");
    AbbrechenButton->setProperty("Cancel", true);
    HilfeButton = knopf(this, "HilfeButton", QStringLiteral("&Hilfe"), "hilfe");
    StandardButton = knopf(this, "StandardButton", QStringLiteral("als &Standard"), "standard");
    LadenButton = knopf(this, "LadenButton", QStringLiteral("&Laden..."), "oeffnen");
    SpeichernButton = knopf(this, "SpeichernButton", QStringLiteral("S&peichern..."), "speichern");
    for (QPushButton *k : {OKButton, AbbrechenButton, HilfeButton, StandardButton, LadenButton, SpeichernButton})
        knoepfe->addWidget(k);
    haupt->addLayout(knoepfe);

    const QString filter = QStringLiteral("Linienmuster (*.klm)|*.klm");
    OpenDialog1 = new TDateidialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog1"));
    OpenDialog1->SetTitle(QStringLiteral("Linienmuster laden"));
    OpenDialog1->SetFilter(filter);
    SaveDialog1 = new TDateidialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
    SaveDialog1->SetTitle(QStringLiteral("Linienmuster speichern"));
    SaveDialog1->SetFilter(filter);
    SaveDialog1->Options = ofOverwritePrompt;

    // Index changes caused by auffrischen refilling the lists are suppressed by the guard; a
    // user's choice shows the chosen pattern.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!linienformaktualisierung)
            muster_zeigen();
    });
    connect(namen, &QComboBox::currentIndexChanged, this, [this] {
        if (!linienformaktualisierung)
            muster_zeigen();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!linienformaktualisierung)
            muster_zeigen();
    });
    for (int k = 1; k <= 12; ++k) {
        TFSpinEdit *feld = abstand[size_t(k)];
        const auto uebernehmen = [this, feld] {
            if (linienformaktualisierung)
                return;
            // Each field is clamped to 0..100, then the whole simple pattern is rewritten and
            // previewed as code 70 + its number, so pattern 1 is drawn as code 71.
            spinwert_begrenzen(feld, 0, 100);
            einfachmuster_uebernehmen(einfachnummer());
            linienvorschau_zeichnen(70 + einfachnummer());
        };
        connect(feld, &TFSpinEdit::exited, this, uebernehmen);
        connect(feld, &TFSpinEdit::upDownClick, this, uebernehmen);
    }
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        // komplexnummer is 0 when the list has no current item, and then nothing is written.
        if (linienformaktualisierung || komplexnummer() < 1)
            return;
        // fest 0 ties the section length to the pen width, 1 uses festlaenge.
        komplexemuster[size_t(komplexnummer())].fest = 0;
        linienvorschau_zeichnen(komplexnummer());
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        if (linienformaktualisierung || komplexnummer() < 1)
            return;
        komplexemuster[size_t(komplexnummer())].fest = 1;
        linienvorschau_zeichnen(komplexnummer());
    });
    const auto laenge = [this] {
        if (linienformaktualisierung || komplexnummer() < 1)
            return;
        // The fixed length is clamped to 0.01..10 mm before it is stored as float.
        spinwert_begrenzen(FSpinEdit1, 0.01, 10);
        komplexemuster[size_t(komplexnummer())].festlaenge = float(FSpinEdit1->GetValue());
        linienvorschau_zeichnen(komplexnummer());
    };
    connect(FSpinEdit1, &TFSpinEdit::exited, this, laenge);
    connect(FSpinEdit1, &TFSpinEdit::upDownClick, this, laenge);
    connect(Umbenennen1, &QPushButton::clicked, this, [this] { umbenennen(false); });
    connect(Umbenennen2, &QPushButton::clicked, this, [this] { umbenennen(true); });
    connect(OKButton, &QPushButton::clicked, this, &Tlinien_form::OKButtonClick);
    // The cancel button goes through reject, the same path Escape takes, so leaving without OK
    // restores the snapshot.
    connect(AbbrechenButton, &QPushButton::clicked, this, &Tlinien_form::reject);
    connect(HilfeButton, &QPushButton::clicked, this, [] { hilfe_zeigen(541); });
    connect(StandardButton, &QPushButton::clicked, this, &Tlinien_form::StandardButtonClick);
    connect(LadenButton, &QPushButton::clicked, this, &Tlinien_form::LadenButtonClick);
    connect(SpeichernButton, &QPushButton::clicked, this, &Tlinien_form::SpeichernButtonClick);

    linienstilsicherung = linienmuster_sichern();
    RenderLines();
}

int Tlinien_form::komplexnummer() const { return namen->currentIndex() + 1; }
int Tlinien_form::einfachnummer() const { return ComboBox1->currentIndex() + 1; }

void Tlinien_form::showEvent(QShowEvent *ereignis)
{
    // Cleared on each show; OK and Cancel set it again.
    linienformbestaetigt = 0;
    // Cancel undoes everything since the form was shown, whatever windows came between.
    linienstilsicherung = linienmuster_sichern();
    OKButton->setFocus();
    // true selects the first simple and the first complex pattern.
    auffrischen(true);
    QDialog::showEvent(ereignis);
}

void Tlinien_form::auffrischen(bool vonvorn)
{
    linienformaktualisierung = 1;
    // Selections are remembered before clearing, with −1 (empty list) taken as 0.
    const int e = std::max(ComboBox1->currentIndex(), 0), k = std::max(namen->currentIndex(), 0);
    ComboBox1->clear();
    namen->clear();
    // Complex names come from musternamen 1..20, simple names from 21..40; umbenennen writes back
    // to the same slots.
    for (size_t n = 1; n <= 20; ++n) {
        namen->addItem(musternamen[n]);
        ComboBox1->addItem(musternamen[20 + n]);
    }
    ComboBox1->setCurrentIndex(vonvorn ? 0 : e);
    namen->setCurrentIndex(vonvorn ? 0 : k);
    // The guard kept the clear, add and select steps from each showing a pattern; the active
    // page's pattern is shown once, here.
    linienformaktualisierung = 0;
    muster_zeigen();
}

void Tlinien_form::muster_zeigen()
{
    // Page 0 is the simple tab.
    if (PageControl1->currentIndex() == 0) {
        einfachmuster_anzeigen(einfachnummer());
        linienvorschau_zeichnen(70 + einfachnummer());
    } else {
        setzemuster();
        linienvorschau_zeichnen(komplexnummer());
    }
}

void Tlinien_form::einfachmuster_anzeigen(int n)
{
    if (n < 1 || n > 20)
        return;
    linienformaktualisierung = 1;
    // Simple pattern n lives in strichfolge row 11 + n, with its 12 lengths in entries 1..12.
    for (size_t k = 1; k <= 12; ++k)
        abstand[k]->SetValue(strichfolge[size_t(11 + n)][k]);
    linienformaktualisierung = 0;
}

void Tlinien_form::einfachmuster_uebernehmen(int n)
{
    if (n < 1 || n > 20)
        return;
    double summe = 0;
    for (size_t k = 1; k <= 12; ++k) {
        double wert = double(abstand[k]->GetValue());
        // Non-finite values count as 0; each value is clamped to 0..100 and rounded to two
        // decimals, e.g. 1.234 → 123.4 → 123 → 1.23.
        if (!std::isfinite(wert))
            wert = 0;
        wert = std::nearbyint(std::clamp(wert, 0.0, 100.0) * 100.0) / 100.0;
        strichfolge[size_t(11 + n)][k] = wert;
        summe += wert;
    }
    // strichpaar keeps the total of the 12 lengths in entry 1 and the entry count, 12, in entry 2.
    strichpaar[size_t(11 + n)][1] = summe;
    strichpaar[size_t(11 + n)][2] = 12;
}

void Tlinien_form::setzemuster()
{
    const int n = komplexnummer();
    if (n < 1 || n > 20)
        return;
    linienformaktualisierung = 1;
    const TKomplexesmuster &m = komplexemuster[size_t(n)];
    for (int r = 1; r <= 12; ++r)
        for (int s = 1; s <= 10; ++s)
            checkbox[size_t(10 * (r - 1) + s)]->setChecked(komplexcode_spalte(m.codes[size_t(r)], s));
    RadioButton1->setChecked(m.fest == 0);
    RadioButton2->setChecked(m.fest != 0);
    FSpinEdit1->SetValue(double(m.festlaenge));
    linienformaktualisierung = 0;
    // Runs after the guard is released; checkboxstatus sets and restores the guard itself.
    checkboxstatus();
}

void Tlinien_form::checkboxstatus()
{
    // The previous guard value is put back at the end, so this can run both inside and outside a
    // guarded fill.
    const uint8_t vorher = linienformaktualisierung;
    linienformaktualisierung = 1;
    for (int r = 1; r <= 12; ++r) {
        const auto box = [&](int s) { return checkbox[size_t(10 * (r - 1) + s)]; };
        const bool figur = box(7)->isChecked() || box(8)->isChecked() || box(9)->isChecked();
        bool andere = false;
        for (int s = 2; s <= 9; ++s)
            andere = andere || box(s)->isChecked();
        const auto setzen = [&](int s, bool frei) {
            box(s)->setEnabled(frei);
            if (!frei)
                box(s)->setChecked(false);
        };
        // Fill only with a figure, point only when none of columns 2..9 is set, short line only
        // without a figure; a disabled box is also unchecked, which changes the display but not
        // the stored code.
        setzen(10, figur);
        setzen(1, !andere);
        setzen(2, !figur);
    }
    linienformaktualisierung = vorher;
}

void Tlinien_form::checkboxClick(int nummer)
{
    if (linienformaktualisierung)
        return;
    const int n = komplexnummer();
    if (n < 1 || n > 20 || nummer < 1 || nummer > 120)
        return;
    // Box 23, for example, is row 3, column 3.
    const size_t reihe = size_t((nummer - 1) / 10 + 1);
    const int spalte = (nummer - 1) % 10 + 1;
    uint8_t &code = komplexemuster[size_t(n)].codes[reihe];
    code = uint8_t(komplexcode_umschalten(code, spalte) & 0xFF);
    // Reloading the whole grid shows the other columns the toggle changed, such as a point dropped
    // when a figure is added.
    setzemuster();
    linienvorschau_zeichnen(n);
}

void Tlinien_form::linienvorschau_zeichnen(int n)
{
    // Complex patterns 1..20 are codes 12..31; simple ones arrive as 71..90 and pass through
    // unchanged.
    const int code = n <= 20 ? n + 11 : n;
    QImage bild(LinienVorschau->width(), LinienVorschau->height(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    const double pixel = pixelgroesse;
    pixelgroesse = 0.125;
    {
        TCanvas c(&bild);
        c.Pen.Color = clBlack;
        c.Brush.Color = clWhite;
        // The black frame around the preview, drawn before the pattern line across the middle.
        c.Rectangle(0, 0, bild.width(), bild.height());
        musterlinie_zeichnen(c, vorschaustift_gross, 0, bild.height() / 2, bild.width(), bild.height() / 2,
                             int16_t(code), 1);
    }
    pixelgroesse = pixel;
    LinienVorschau->setPixmap(QPixmap::fromImage(bild));
    // Repaints the cached small picture as well (slot n for complex n, slot n − 50 for codes from
    // 71), so the lists refilled below show the edit.
    linienbild_zeichnen(n);
    // Only complex patterns have a check-box grid to update.
    if (n <= 20)
        checkboxstatus();
    fensterdienste().linienstillisten_fuellen();
}

void Tlinien_form::umbenennen(bool komplex)
{
    // The rename borrows the shared name dialog schraffur_name, whose title and label are saved
    // here and restored afterwards; without that dialog nothing happens.
    if (!schraffur_name)
        return;
    const int n = komplex ? komplexnummer() : einfachnummer();
    if (n < 1 || n > 20)
        return;
    // Same slots as auffrischen: complex n at n, simple n at 20 + n.
    QString &name = musternamen[size_t(komplex ? n : 20 + n)];
    const QString titel = schraffur_name->windowTitle(), text = schraffur_name->Label1->text();
    schraffur_name->setWindowTitle(QStringLiteral("Linienstil-Namen ändern"));
    schraffur_name->Label1->setText(QStringLiteral("Name für Linienstil:"));
    // leeren stays false only for this rename and is set back to true afterwards.
    schraffur_name->leeren = false;
    schraffur_name->schraffurname_neu->setText(name);
    if (schraffur_name->exec() == QDialog::Accepted) {
        name = schraffur_name->schraffurname_neu->text();
        QComboBox *liste = komplex ? namen : ComboBox1;
        // Only the item text changes, so the selection and the shown pattern stay.
        liste->setItemText(n - 1, name);
    }
    schraffur_name->setWindowTitle(titel);
    schraffur_name->Label1->setText(text);
    schraffur_name->leeren = true;
}

void Tlinien_form::OKButtonClick()
{
    // OK keeps the edited tables; the form is only hidden, and the next show takes a new snapshot.
    linienformbestaetigt = 1;
    hide();
}

void Tlinien_form::AbbrechenButtonClick()
{
    // Puts back the tables as saved at the last show, or at construction if none happened yet.
    linienmuster_zuruecksetzen(linienstilsicherung);
    RenderLines();
    linienformbestaetigt = 1;
}

void Tlinien_form::reject()
{
    AbbrechenButtonClick();
    QDialog::reject();
}

void Tlinien_form::StandardButtonClick()
{
    // Nothing is written when standardlinienmusterdatei() gives an empty path; otherwise the
    // tables go to standard.klm in the user configuration folder.
    if (standardlinienmusterdatei().isEmpty())
        return;
    const QString ziel = benutzerkonfigordner() + QStringLiteral("/standard.klm");
    if (!linienmusterdatei_schreiben(ziel))
        MessageDlg(QStringLiteral("Die Standard-Linienmuster konnten nicht gespeichert werden."), mtError, mbOK, 0);
}

void Tlinien_form::LadenButtonClick()
{
    // Asks only when the drawing has elements; answering no leaves the tables untouched.
    if (objektanzahl > 0 &&
        MessageDlg(QStringLiteral("Laden neuer Linienmuster überschreibt die vorhandenen selbstdefinierten "
                                  "Linienmuster in der Zeichnung! Fortfahren?"),
                   mtWarning, mbYesNo, 0) != mrYes)
        return;
    OpenDialog1->SetInitialDir(QFileInfo(linienmusterdatei).absolutePath());
    OpenDialog1->SetFileName(QString());
    // Cancelling the file dialog, or a path that is not a regular file, skips the reading; the
    // lists are refreshed either way.
    if (OpenDialog1->Execute() && QFileInfo(OpenDialog1->FileName()).isFile()) {
        const QString pfad = OpenDialog1->FileName();
        // linienmusterdatei takes the new path only when the whole library was read.
        if (linienmusterdatei_ganz_lesen(pfad))
            linienmusterdatei = pfad;
        else
            MessageDlg(QStringLiteral("Die Datei „") + QFileInfo(pfad).fileName() +
                           QStringLiteral("“ ist keine vollständige Linienmusterbibliothek. Die "
                                          "Linienmuster bleiben unverändert."),
                       mtError, mbOK, 0);
    }
    // false keeps the current selections.
    auffrischen(false);
    RenderLines();
}

void Tlinien_form::SpeichernButtonClick()
{
    SaveDialog1->SetInitialDir(QFileInfo(linienmusterdatei).absolutePath());
    SaveDialog1->SetFileName(QString());
    if (!SaveDialog1->Execute())
        return;
    // The chosen path becomes linienmusterdatei before the write, so it stays the current path
    // whether the write succeeds or not.
    linienmusterdatei = SaveDialog1->FileName();
    if (!linienmusterdatei_schreiben(linienmusterdatei))
        MessageDlg(QStringLiteral("Die Linienmuster konnten nicht in „") + linienmusterdatei +
                       QStringLiteral("“ gespeichert werden."),
                   mtError, mbOK, 0);
}
