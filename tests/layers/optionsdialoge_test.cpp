// The snap, grid, display, clipboard and selection-scope dialogs on their own: what they show
// of the variables, what their controls do, what OK takes (also from a field typed into and
// confirmed by Enter), what it writes to the settings file, and that Cancel changes nothing.
#include "einstellungshilfen.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/fangoptionen.h"
#include "kernel/raster.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/darstellungsfarben.h"
#include "layers/optionsdialoge.h"
#include "layers/stifteinstellungen.h"
#include "platform/bedienelemente.h"
#include "platform/farbauswahl.h"
#include "platform/radiogruppe.h"
#include "platform/shape.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// Fixture shared by the five option-dialog tests. SetUp saves every program-wide value the dialogs
// write and fixes the drawing to mm, factor 1 and scale 1:100. TearDown puts the saved values
// back, so one test's OK cannot leak into the next.
class Optionsdialoge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The snap and grid variables are taken as one set here and written back by
        // zeichenhilfen_anwenden in TearDown. Without this, the values stored by an OK click would
        // be seen by later tests.
        hilfen = zeichenhilfen_sammeln();
        einheit_vorher = einheit;
        faktor_vorher = einheitenfaktor;
        name_vorher = einheitenname;
        massstab_vorher = zeichnungsmassstab;
        // The nine display values are packed in a fixed order that TearDown reads back by index.
        // Adding a value means growing the array size and both lists in the same order.
        anzeige = {fadenkreuzfarbe, referenzpunktfarbe, objektfarbmodus, markierungsfarbmodus,
                   optimiertzeichnen, zwischenablageformat, auswahlblinkend, schraffurrandanzeigen,
                   rasteranzeigen};
        farbe_vorher = markierungsfarbe;
        // Every test starts from mm, factor 1 and 1:100. The grid expectations are worked out from
        // these numbers, e.g. 1 m at 1:100 giving 10.
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 100;
    }
    void TearDown() override
    {
        // The hook is cleared first. A test's lambda captures its locals by reference and must not
        // be called once that test's frame is gone.
        farbauswahlhaken_setzen(nullptr);
        zeichenhilfen_anwenden(hilfen);
        // orthogonal is not saved in SetUp. It is always reset to 0, the value the grid test
        // expects after its OK.
        orthogonal = 0;
        einheit = einheit_vorher;
        einheitenfaktor = faktor_vorher;
        einheitenname = name_vorher;
        zeichnungsmassstab = massstab_vorher;
        fadenkreuzfarbe = anzeige[0];
        referenzpunktfarbe = anzeige[1];
        objektfarbmodus = anzeige[2];
        markierungsfarbmodus = anzeige[3];
        optimiertzeichnen = anzeige[4];
        zwischenablageformat = anzeige[5];
        auswahlblinkend = anzeige[6];
        schraffurrandanzeigen = anzeige[7];
        rasteranzeigen = anzeige[8];
        markierungsfarbe = farbe_vorher;
    }

    // The dialog is shown and pending events are processed before it is returned, so whatever runs
    // on showing has filled the controls before the test reads them. Assigning the result to an
    // existing pointer destroys the previous dialog.
    template <class T>
    std::unique_ptr<T> zeigen()
    {
        auto d = std::make_unique<T>();
        d->show();
        QApplication::processEvents();
        return d;
    }

    // Member of the fixture, so it is built before SetUp and destroyed after TearDown. Its fenster
    // holds the toolbar buttons that aktiv inspects.
    TEinstellungsumgebung umgebung{true};
    TZeichenhilfen hilfen;
    uint8_t einheit_vorher;
    double faktor_vorher, massstab_vorher;
    QString name_vorher;
    std::array<uint8_t, 9> anzeige;
    int32_t farbe_vorher;
};

// A click on the caption, as a user makes it.
void klicken(QAbstractButton *knopf)
{
    // QTest clicks the widget centre by default. x = 6 at half height puts the click at the left
    // edge, where the indicator and the caption begin.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

// The button is found by object name in the main window. A button that is missing counts as not
// enabled, so an expected true then fails instead of crashing.
bool aktiv(TEinstellungsumgebung &u, const QString &knopf)
{
    auto *k = u.fenster->findChild<QToolButton *>(knopf);
    return k && k->isEnabled();
}

} // namespace

// ---- "Fangen".

TEST_F(Optionsdialoge, FangenZeigtUndNimmt)
{
    // an = 1 means snapping on; u1 to u3 are the three scope flags. The table expects the
    // snap-kind buttons enabled only when snapping is on and at least one scope flag is set. For
    // example, {1, 20, 0, 0, 0} expects them off.
    const struct {
        uint8_t an;
        int8_t radius;
        uint8_t u1, u2, u3;
        bool knoepfe; // the snap-kind buttons afterwards
    } faelle[] = {{1, 5, 1, 0, 1, true}, {0, 12, 1, 1, 1, false}, {1, 20, 0, 0, 0, false}, {1, 1, 0, 1, 0, true}};
    for (const auto &f : faelle) {
        fangaktiv = f.an;
        fangradius = f.radius;
        fangaktiveunterebene = f.u1;
        fangsichtbareunterebenen = f.u2;
        fangalleebenen = f.u3;
        auto d = zeigen<TFangendialog>();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Fangen"));
        // RadioButton2 stands for on and RadioButton1 for off, so exactly one of them is checked
        // for any value of an.
        EXPECT_EQ(d->RadioButton2->isChecked(), f.an == 1);
        EXPECT_EQ(d->RadioButton1->isChecked(), f.an != 1);
        // Off: the scope and the radius are greyed.
        EXPECT_EQ(d->CheckBox1->isEnabled(), f.an == 1);
        EXPECT_EQ(d->edit1->isEnabled(), f.an == 1);
        EXPECT_DOUBLE_EQ(d->edit1->Value(), f.radius);
        EXPECT_EQ(d->CheckBox2->isChecked(), f.u2 == 1);
        // The globals are overwritten with values no case uses (7, 0, 9) after the dialog has read
        // them. The checks after OK can then only pass if OK takes every value from the controls.
        fangaktiv = 7;
        fangradius = 0;
        fangaktiveunterebene = fangsichtbareunterebenen = fangalleebenen = 9;
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_EQ(fangaktiv, f.an);
        EXPECT_EQ(fangradius, f.radius);
        EXPECT_EQ(fangaktiveunterebene, f.u1);
        EXPECT_EQ(fangsichtbareunterebenen, f.u2);
        EXPECT_EQ(fangalleebenen, f.u3);
        // Each button named in fangenknoepfe is checked. The name is streamed so a failure shows
        // which button was wrong.
        for (const QString &k : fangenknoepfe)
            EXPECT_EQ(aktiv(umgebung, k), f.knoepfe) << k.toStdString();
    }
}

TEST_F(Optionsdialoge, FangradiusUndSchalter)
{
    fangaktiv = 1;
    fangradius = 5;
    auto d = zeigen<TFangendialog>();
    // Leaving the field clamps 35 to 20, the same upper limit the third case of the first table
    // keeps unchanged.
    d->edit1->setText(QStringLiteral("35"));
    d->edit1Exit();
    EXPECT_EQ(d->edit1->text(), QStringLiteral("20"));
    // Switching off greys the scope box and the radius; switching on again enables the scope box.
    klicken(d->RadioButton1);
    EXPECT_FALSE(d->CheckBox3->isEnabled());
    EXPECT_FALSE(d->edit1->isEnabled());
    klicken(d->RadioButton2);
    EXPECT_TRUE(d->CheckBox3->isEnabled());
    // Typed and confirmed by Enter without leaving the field.
    const struct {
        const char *text;
        int8_t radius;
    } faelle[] = {{"35", 20}, {"0", 1}, {"abc", 1}, {"2*4", 8}, {"1e400", 1}, {"", 1}};
    for (const auto &f : faelle) {
        // Reassigning d destroys the dialog of the previous round before the next one is shown.
        d = zeigen<TFangendialog>();
        d->edit1->setFocus();
        d->edit1->setText(QString::fromLatin1(f.text));
        QTest::keyClick(d->edit1, Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted) << f.text;
        EXPECT_EQ(fangradius, f.radius) << f.text;
    }
    // Cancel changes nothing.
    d = zeigen<TFangendialog>();
    klicken(d->RadioButton1);
    d->edit1->setText(QStringLiteral("9"));
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(fangaktiv, 1);
    EXPECT_EQ(fangradius, 1);
}

// ---- "Rastereinstellungen".

TEST_F(Optionsdialoge, RasterMassstabsabhaengigInMetern)
{
    // Metres with factor 0.001 and 1:100. The flag value 1 shows as an unchecked CheckBox1 with
    // the distance labelled in mm.
    einheit = 3;
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    zeichnungsmassstab = 100;
    rastermassstabsunabhaengig = 1;
    rasterabstand = yrasterabstand = 5;
    auto d = zeigen<TRasterdialog>();
    EXPECT_FALSE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Label5->text(), QStringLiteral("mm"));
    // Checking the box switches the labels to the drawing unit.
    klicken(d->CheckBox1);
    EXPECT_EQ(d->Label5->text(), QStringLiteral("m"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("m"));
    // Only the text is set; OK takes it. 1 m is 1000 mm in reality, and at 1:100 that is 10 mm,
    // which is stored for X and also for Y.
    d->edit2->setText(QStringLiteral("1"));
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    EXPECT_EQ(rastermassstabsunabhaengig, 0);
    EXPECT_DOUBLE_EQ(rasterabstand, 10);
    EXPECT_DOUBLE_EQ(yrasterabstand, 10);

    // Reopened with the flag now 0, the field shows 10 back in metres (10 × 100 × 0.001 = 1).
    // Unchecking converts it to 10 mm again.
    d = zeigen<TRasterdialog>();
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_DOUBLE_EQ(d->edit2->Value(), 1);
    klicken(d->CheckBox1);
    EXPECT_DOUBLE_EQ(d->edit2->Value(), 10);
    EXPECT_EQ(d->Label5->text(), QStringLiteral("mm"));
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(rastermassstabsunabhaengig, 0);
}

// Unequal X and Y, a 30° rotation, the angle grid off and orthogonal mode on; each control's start
// state below follows from these.
TEST_F(Optionsdialoge, RasterQuadratischDrehenUndWinkelraster)
{
    rastermassstabsunabhaengig = 1;
    rasterabstand = 10;
    yrasterabstand = 4;
    rasterwinkel = 30;
    winkelraster = 0;
    winkelschritt = 15;
    orthogonal = 1;
    auto d = zeigen<TRasterdialog>();
    // With 10 against 4 the square box is unchecked and the Y field stays editable. The rotation
    // box is checked because the angle is not 0.
    EXPECT_FALSE(d->CheckBox7->isChecked());
    EXPECT_TRUE(d->edit4->isEnabled());
    EXPECT_TRUE(d->CheckBox2->isChecked());
    EXPECT_TRUE(d->edit1->isEnabled());
    EXPECT_FALSE(d->edit3->isEnabled());
    EXPECT_FALSE(d->CheckBox4->isEnabled());
    // Unchecking rotation resets the angle text to 0 and greys the field, so OK stores an angle of
    // 0.
    klicken(d->CheckBox2);
    EXPECT_EQ(d->edit1->text(), QStringLiteral("0"));
    EXPECT_FALSE(d->edit1->isEnabled());
    klicken(d->CheckBox3);
    EXPECT_TRUE(d->edit3->isEnabled());
    EXPECT_TRUE(d->CheckBox6->isEnabled());
    // The field reads a decimal comma: "22,5" becomes 22.5.
    d->edit3->setText(QStringLiteral("22,5"));
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(rasterabstand, 10);
    EXPECT_DOUBLE_EQ(yrasterabstand, 4);
    EXPECT_EQ(rasterwinkel, 0);
    EXPECT_EQ(winkelraster, 1);
    EXPECT_DOUBLE_EQ(winkelschritt, 22.5);
    // OK with the angle grid on leaves orthogonal at 0, though it was 1 before. The toolbar button
    // ToolButton185 is left down.
    EXPECT_EQ(orthogonal, 0);
    bool unten = false;
    ASSERT_TRUE(element_gedrueckt(QStringLiteral("ToolButton185"), unten));
    EXPECT_TRUE(unten);

    // "Quadratisches Raster" copies X into Y, also while X is typed.
    d = zeigen<TRasterdialog>();
    klicken(d->CheckBox7);
    EXPECT_FALSE(d->edit4->isEnabled());
    // Checking square copies X into Y at once (10, with Y from the previous OK still 4) and greys
    // Y.
    EXPECT_DOUBLE_EQ(d->edit4->Value(), 10);
    // Only the text changes, with no Enter or focus change, and Y already follows it.
    d->edit2->setText(QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(d->edit4->Value(), 7.5);
    // Enter accepts and stores the typed 7.5 for both axes.
    QTest::keyClick(d->edit2, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(rasterabstand, 7.5);
    EXPECT_DOUBLE_EQ(yrasterabstand, 7.5);
}

TEST_F(Optionsdialoge, RasterOhneGueltigenMassstabUndFeindlicheTexte)
{
    // Drawings with a zero or NaN factor or scale cannot convert between sheet mm and drawing
    // units. Switching the box there and back must keep 8, and Enter must store 8 unchanged.
    const struct {
        const char *was;
        double faktor, massstab;
    } zeichnungen[] = {{"Faktor 0", 0, 100}, {"Massstab 0", 1, 0}, {"NaN", std::nan(""), std::nan("")}};
    for (const auto &z : zeichnungen) {
        SCOPED_TRACE(z.was);
        einheitenfaktor = z.faktor;
        zeichnungsmassstab = z.massstab;
        rastermassstabsunabhaengig = 0;
        rasterabstand = yrasterabstand = 8;
        auto d = zeigen<TRasterdialog>();
        EXPECT_DOUBLE_EQ(d->edit2->Value(), 8);
        klicken(d->CheckBox1);
        EXPECT_DOUBLE_EQ(d->edit2->Value(), 8);
        klicken(d->CheckBox1);
        QTest::keyClick(d->edit2, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(rasterabstand, 8);
        EXPECT_DOUBLE_EQ(yrasterabstand, 8);
    }
    einheitenfaktor = 1;
    zeichnungsmassstab = 100;
    // The angle-grid and rotation boxes are clicked so their fields are involved too. Each text
    // then goes into all four fields. Only the bounds are checked, because each text may be
    // rejected or clamped.
    for (const char *t : {"", "abc", "1e400", "2*3", "-9"}) {
        SCOPED_TRACE(t);
        rastermassstabsunabhaengig = 1;
        rasterabstand = 3;
        yrasterabstand = 4;
        auto d = zeigen<TRasterdialog>();
        klicken(d->CheckBox3);
        klicken(d->CheckBox2);
        for (TFSpinEdit *e : {d->edit1, d->edit2, d->edit3, d->edit4})
            e->setText(QString::fromLatin1(t));
        QTest::keyClick(d->edit2, Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(rasterabstand >= 0.00001 && rasterabstand <= 1000000) << rasterabstand;
        EXPECT_TRUE(yrasterabstand >= 0.00001 && yrasterabstand <= 1000000) << yrasterabstand;
        EXPECT_TRUE(rasterwinkel >= -180 && rasterwinkel <= 180);
        EXPECT_TRUE(winkelschritt >= 0 && winkelschritt <= 90);
    }
}

// ---- "Bildschirmdarstellung".

TEST_F(Optionsdialoge, DarstellungZeigtNimmtUndSchreibt)
{
    // Each case sets every display value to a different index, so a swapped control or variable
    // would fail. The colours 255, 65280 and 0 also cover a zero colour.
    const struct {
        uint8_t faden, referenz, objekt, markierung, optimiert, blinkend, raender;
        int32_t farbe;
    } faelle[] = {{0, 1, 2, 3, 1, 1, 0, 255}, {3, 2, 1, 0, 0, 0, 1, 65280}, {2, 0, 3, 1, 1, 0, 1, 0}};
    for (const auto &f : faelle) {
        fadenkreuzfarbe = f.faden;
        referenzpunktfarbe = f.referenz;
        objektfarbmodus = f.objekt;
        markierungsfarbmodus = f.markierung;
        optimiertzeichnen = f.optimiert;
        auswahlblinkend = f.blinkend;
        schraffurrandanzeigen = f.raender;
        markierungsfarbe = f.farbe;
        auto d = zeigen<TDarstellung>();
        // The stored values map straight onto the radio-group indices.
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), f.faden);
        EXPECT_EQ(d->RadioGroup2->ItemIndex(), f.referenz);
        EXPECT_EQ(d->RadioGroup3->ItemIndex(), f.objekt);
        EXPECT_EQ(d->RadioGroup4->ItemIndex(), f.markierung);
        EXPECT_EQ(d->RadioGroup5->ItemIndex(), f.raender);
        EXPECT_EQ(d->CheckBox1->isChecked(), f.optimiert == 1);
        // RadioButton1 means blinking selection. The colour field is only usable when the
        // selection does not blink.
        EXPECT_EQ(d->RadioButton1->isChecked(), f.blinkend == 1);
        EXPECT_EQ(d->Shape1->isEnabled(), f.blinkend == 0);
        EXPECT_EQ(d->Shape1->Farbe(), f.farbe);
        // The values the dialog showed are overwritten with 9 and -1, so the checks after OK see
        // only what OK stored.
        fadenkreuzfarbe = referenzpunktfarbe = objektfarbmodus = markierungsfarbmodus = 9;
        optimiertzeichnen = auswahlblinkend = schraffurrandanzeigen = 9;
        markierungsfarbe = -1;
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_EQ(fadenkreuzfarbe, f.faden);
        EXPECT_EQ(markierungsfarbmodus, f.markierung);
        EXPECT_EQ(auswahlblinkend, f.blinkend);
        EXPECT_EQ(schraffurrandanzeigen, f.raender);
        EXPECT_EQ(markierungsfarbe, f.farbe);
        // "Darstellung" is written at once.
        fadenkreuzfarbe = referenzpunktfarbe = objektfarbmodus = markierungsfarbmodus = 9;
        ASSERT_TRUE(darstellung_lesen());
        EXPECT_EQ(fadenkreuzfarbe, f.faden);
        EXPECT_EQ(referenzpunktfarbe, f.referenz);
        EXPECT_EQ(objektfarbmodus, f.objekt);
        EXPECT_EQ(markierungsfarbmodus, f.markierung);
        EXPECT_EQ(optimiertzeichnen, f.optimiert);
    }
}

TEST_F(Optionsdialoge, DarstellungFarbfeldUndBeschaedigteWerte)
{
    auswahlblinkend = 1;
    markierungsfarbe = 255;
    fadenkreuzfarbe = 17; // any value above 2 is the last colour
    // 200 is outside the marking modes and is expected to show and be stored as 3, like the
    // crosshair colour.
    markierungsfarbmodus = 200;
    int gefragt = 0;
    // The lambda counts its calls and checks that the current colour is offered as the default.
    // TearDown clears the hook again.
    farbauswahlhaken_setzen([&](TColor vorgabe) {
        ++gefragt;
        EXPECT_EQ(vorgabe, 255);
        return TFarbantwort{true, RGB(1, 2, 3)};
    });
    auto d = zeigen<TDarstellung>();
    EXPECT_EQ(d->RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(d->RadioGroup4->ItemIndex(), 3);
    // While blinking the field is disabled, so a press asks for no colour.
    QTest::mousePress(d->Shape1, Qt::LeftButton);
    EXPECT_EQ(gefragt, 0);
    klicken(d->RadioButton2);
    EXPECT_TRUE(d->Shape1->isEnabled());
    QTest::mousePress(d->Shape1, Qt::LeftButton);
    EXPECT_EQ(gefragt, 1);
    // Going back to blinking greys the field, but the colour already chosen is kept and stored by
    // OK.
    klicken(d->RadioButton1);
    EXPECT_FALSE(d->Shape1->isEnabled());
    // Enter on the dialog is taken by OK, its default button.
    QTest::keyClick(d.get(), Qt::Key_Return);
    EXPECT_EQ(markierungsfarbe, RGB(1, 2, 3));
    EXPECT_EQ(auswahlblinkend, 1);
    EXPECT_EQ(fadenkreuzfarbe, 3);
    EXPECT_EQ(markierungsfarbmodus, 3);
    // Cancel keeps what was there.
    d = zeigen<TDarstellung>();
    // A click on the first crosshair item followed by Cancel must leave the stored 3.
    klicken(d->RadioGroup1->Button(0));
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(fadenkreuzfarbe, 3);
}

// ---- "Einstellungen der Zwischenablage".

TEST_F(Optionsdialoge, ZwischenablageFormat)
{
    // Each format is moved to the next one modulo 3 (0→1, 1→2, 2→0). The new value is checked in
    // memory and read back from the settings file.
    for (uint8_t format : {0, 1, 2}) {
        zwischenablageformat = format;
        auto d = zeigen<Tzwischenablage>();
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), format);
        klicken(d->RadioGroup1->Button((format + 1) % 3));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_EQ(zwischenablageformat, (format + 1) % 3);
        zwischenablageformat = 9;
        ASSERT_TRUE(clipboardexport_lesen());
        EXPECT_EQ(zwischenablageformat, (format + 1) % 3);
    }
    // A stored 77 is out of range. It shows as item 0 and OK stores 0.
    zwischenablageformat = 77;
    auto d = zeigen<Tzwischenablage>();
    EXPECT_EQ(d->RadioGroup1->ItemIndex(), 0);
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    EXPECT_EQ(zwischenablageformat, 0);
}

// ---- "Auswahl".

TEST_F(Optionsdialoge, AuswahlUmfang)
{
    // Only the active sublayer is set, so CheckBox4 starts enabled and checked.
    auswahlaktiveunterebene = 1;
    auswahlsichtbareunterebenen = 0;
    auswahlalleebenen = 0;
    auswahlebeneaktivieren = 1;
    auswahlausnahmealles = 0;
    auto d = zeigen<TAuswahldialog>();
    EXPECT_TRUE(d->CheckBox4->isEnabled());
    EXPECT_TRUE(d->CheckBox4->isChecked());
    EXPECT_EQ(d->CheckBox5->text(),
              QStringLiteral("bei \"Auswahl aller sichtbaren\" oder \"nach Eigenschaft\" nicht anwenden"));
    // Checking CheckBox3 stores all layers and greys CheckBox4. CheckBox5 turns the exception on.
    klicken(d->CheckBox3);
    EXPECT_FALSE(d->CheckBox4->isEnabled());
    klicken(d->CheckBox5);
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    EXPECT_EQ(auswahlalleebenen, 1);
    // Stored as it is, also while greyed.
    EXPECT_EQ(auswahlebeneaktivieren, 1);
    EXPECT_EQ(auswahlausnahmealles, 1);
    EXPECT_EQ(auswahlaktiveunterebene, 1);

    // Reopened with all layers on, CheckBox4 starts greyed. Unchecking CheckBox3 enables it, and
    // checking CheckBox2 greys it again.
    d = zeigen<TAuswahldialog>();
    EXPECT_FALSE(d->CheckBox4->isEnabled());
    klicken(d->CheckBox3);
    EXPECT_TRUE(d->CheckBox4->isEnabled());
    klicken(d->CheckBox2);
    EXPECT_FALSE(d->CheckBox4->isEnabled());
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(auswahlalleebenen, 1);
    EXPECT_EQ(auswahlsichtbareunterebenen, 0);
}

// All five dialogs are held as TOptionsdialog, whose OK, Cancel and Help buttons each carry an
// icon. OK is the default button in each, which is what makes Enter accept.
TEST_F(Optionsdialoge, KnoepfeMitSymbolen)
{
    std::unique_ptr<TOptionsdialog> dialoge[] = {zeigen<TFangendialog>(), zeigen<TRasterdialog>(),
                                                 zeigen<TDarstellung>(), zeigen<Tzwischenablage>(),
                                                 zeigen<TAuswahldialog>()};
    for (auto &d : dialoge) {
        for (QPushButton *k : {d->OKBtn, d->CancelBtn, d->HelpBtn})
            EXPECT_FALSE(k->icon().isNull()) << d->objectName().toStdString();
        EXPECT_TRUE(d->OKBtn->isDefault());
        // reject closes each dialog without storing anything.
        d->reject();
    }
}
