// The drawing options dialog on its own: what it shows for a drawing, what its buttons and
// fields do to sheet, unit and scale, what OK writes and rescales, and what Cancel puts back.
#include "einstellungshilfen.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahlzustand.h"
#include "kernel/blaetter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeugoptionen.h"
#include "editing/projektoptionen.h"
#include "platform/radiogruppe.h"
#include "view/druckerseite.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The program-wide values the dialog works on, kept and put back around every test.
struct TWerte {
    // The field order matches the order of the initializer in jetzt(). A field added or moved must
    // be placed in both, or values land in the wrong members wherever the types convert.
    uint8_t code;
    double faktor, massstab, breite, hoehe;
    QString name;
    uint8_t rand, bearbeitung, vomdrucker;
    int32_t links, oben;
    double radius, fase, parallel, referenz, ux, uy, pixel, ansichtx, ansichty;
    static TWerte jetzt()
    {
        return {::einheit, einheitenfaktor, zeichnungsmassstab, blattbreite, blatthoehe, einheitenname,
                blattrandanzeigen, blattbearbeitung, blattvomdrucker, blattlinks, blattoben,
                abrundungsradius, fasenlaenge, parallelabstand, referenzabstand,
                koordinatenursprungx, koordinatenursprungy, pixelgroesse, ansichtlinks, ansichtoben};
    }
    // Writes every field back to its global, including einheitenname and the view position, which
    // linie changes.
    void zurueck() const
    {
        ::einheit = code;
        einheitenfaktor = faktor;
        zeichnungsmassstab = massstab;
        blattbreite = breite;
        blatthoehe = hoehe;
        einheitenname = name;
        blattrandanzeigen = rand;
        blattbearbeitung = bearbeitung;
        blattvomdrucker = vomdrucker;
        blattlinks = links;
        blattoben = oben;
        abrundungsradius = radius;
        fasenlaenge = fase;
        parallelabstand = parallel;
        referenzabstand = referenz;
        koordinatenursprungx = ux;
        koordinatenursprungy = uy;
        pixelgroesse = pixel;
        ansichtlinks = ansichtx;
        ansichtoben = ansichty;
    }
};

// The fixture saves the drawing values, starts each test from an empty drawing on A4 landscape, mm
// and 1:100, with one printer configured, and restores everything afterwards.
class Projektoptionen_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher = TWerte::jetzt();
        leere_zeichnung_fuer_test();
        // Zero layer scales mean every layer follows the drawing scale. The rescale test gives
        // layer 2 a scale of its own to show the difference.
        ebenenmassstaebe.fill(0);
        aktiveebene = 1;
        umgebung.drucker->namen = {QStringLiteral("Laser")};
        umgebung.drucker->index = 0;
        // A4 upright at 600 dpi: the page less 2 mm is 208 × 295.
        umgebung.drucker->hochformat = {600, 600, 4960, 7016, 4960, 7016, 0, 0};
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 100;
        blattbreite = 297;
        blatthoehe = 210;
        blattrandanzeigen = 1;
        blattbearbeitung = 0;
        blattvomdrucker = 0;
        koordinatenursprungx = koordinatenursprungy = 0;
        // A dialog is built here for tests that only call zeigen. Tests that change globals or
        // need a fresh dialog build a new one themselves.
        dialog = std::make_unique<TProjektoptionen>();
    }
    void TearDown() override
    {
        // The dialog is destroyed before the drawing is emptied and the globals are restored.
        dialog.reset();
        ebenenmassstaebe.fill(0);
        leere_zeichnung_fuer_test();
        vorher.zurueck();
    }

    // Shown as the command shows it.
    void zeigen()
    {
        dialog->show();
        QApplication::processEvents();
    }

    QRadioButton *knopf(const char *name) { return dialog->findChild<QRadioButton *>(QString::fromLatin1(name)); }
    // Returns the first checked radio button among all descendants of the group, or nullptr when
    // none is checked.
    QRadioButton *gewaehlt(QGroupBox *gruppe)
    {
        for (QRadioButton *k : gruppe->findChildren<QRadioButton *>())
            if (k->isChecked())
                return k;
        return nullptr;
    }
    QString gewaehlter_name(QGroupBox *gruppe)
    {
        QRadioButton *k = gewaehlt(gruppe);
        // An empty name when nothing is checked, so the comparison with the expected name fails
        // with a readable value.
        return k ? k->objectName() : QString();
    }

    // In drawing units (the store takes surface pixels of the view).
    static int32_t linie(double x1, double y1, double x2, double y2, uint8_t ebene_nr = 1)
    {
        // Pixel size 1 and a view origin of 0 make surface pixels equal drawing units, so the
        // coordinates given are the coordinates stored.
        pixelgroesse = 1;
        ansichtlinks = ansichtoben = 0;
        linie_anlegen(0, x1, y1, x2, y2);
        // The new element is given its undo state and its layer. objektanzahl, read after
        // creation, is returned as the element's number.
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        ebene_setzen(objektanzahl, ebene_nr);
        return objektanzahl;
    }

    TWerte vorher;
    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TProjektoptionen> dialog;
};

} // namespace

// A click on the button's caption, as a user makes it (a stretched radio button does not
// take clicks beside its text).
void klicken(QAbstractButton *knopf) { QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2)); }

// Format names used below: RadioButton14 is the free format and the only one that enables the
// width field. RadioButton4 is the free scale and the only one that enables the scale field.
// "beliebig" (400 × 300, 1:0.5) matches neither a format nor a listed scale. A5 without a sheet
// margin is expected on the free format.
TEST_F(Projektoptionen_, ZeigtFormatMassstabUndEinheit)
{
    struct Fall {
        const char *was;
        double breite, hoehe, massstab;
        uint8_t rand;
        const char *format, *mass;
    } faelle[] = {
        {"A4 quer, 1:100", 297, 210, 100, 1, "RadioButton6", "RadioButton3"},
        {"A5 mit Blattrand", 148, 210, 1000, 1, "RadioButton19", "RadioButton21"},
        {"A5 ohne Blattrand", 148, 210, 150, 0, "RadioButton14", "RadioButton4"},
        // The printer's page less 2 mm wins before the A formats are looked at.
        {"Druckerseite", 208, 295, 1, 1, "RadioButton13", "RadioButton17"},
        {"A0 hoch", 841, 1189, 75, 1, "RadioButton16", "RadioButton26"},
        {"beliebig", 400, 300, 0.5, 1, "RadioButton14", "RadioButton4"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        blattbreite = f.breite;
        blatthoehe = f.hoehe;
        zeichnungsmassstab = f.massstab;
        blattrandanzeigen = f.rand;
        dialog = std::make_unique<TProjektoptionen>();
        zeigen();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zeichnungsoptionen"));
        EXPECT_TRUE(dialog->GroupBox2->isVisible());
        EXPECT_TRUE(dialog->RadioGroup1->isVisible());
        EXPECT_FALSE(dialog->GroupBox3->isVisible());
        EXPECT_EQ(gewaehlter_name(dialog->GroupBox1), QString::fromLatin1(f.format));
        EXPECT_EQ(gewaehlter_name(dialog->GroupBox2), QString::fromLatin1(f.mass));
        EXPECT_EQ(dialog->edit2->isEnabled(), QLatin1String(f.format) == QLatin1String("RadioButton14"));
        EXPECT_EQ(dialog->edit1->isEnabled(), QLatin1String(f.mass) == QLatin1String("RadioButton4"));
        EXPECT_DOUBLE_EQ(dialog->edit1->Value(), f.massstab);
        EXPECT_DOUBLE_EQ(dialog->edit2->Value(), f.breite);
        // Showing changes nothing.
        EXPECT_EQ(blattbreite, f.breite);
        EXPECT_EQ(zeichnungsmassstab, f.massstab);
        // Button2 is Cancel, as the Rejected result in the Cancel test shows.
        dialog->Button2Click();
    }
}

TEST_F(Projektoptionen_, MeterZeigenDasBlattInMeternUndDieGrenzenBleiben3000)
{
    einheit = 3;
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    blattbreite = 390;
    blatthoehe = 270;
    zeigen();
    // 390 mm shown in metres is "0,39". The width limit of 3000 mm appears as 3.
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(dialog->Label4->text(), QStringLiteral("m"));
    EXPECT_EQ(dialog->edit2->text(), QStringLiteral("0,39"));
    EXPECT_EQ(dialog->edit3->text(), QStringLiteral("0,27"));
    EXPECT_FLOAT_EQ(dialog->edit2->MinValue(), 0);
    EXPECT_FLOAT_EQ(dialog->edit2->MaxValue(), 3);
    // The unit clicked: the same limits (one upper limit of 3000 mm throughout).
    klicken(dialog->RadioGroup1->Button(2));
    EXPECT_FLOAT_EQ(dialog->edit2->MaxValue(), 3);
    klicken(dialog->RadioGroup1->Button(0));
    EXPECT_EQ(einheit, 1);
    EXPECT_EQ(einheitenname, QStringLiteral("mm"));
    EXPECT_FLOAT_EQ(dialog->edit2->MaxValue(), 3000);
    EXPECT_EQ(dialog->edit2->text(), QStringLiteral("390"));
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("mm"));
    dialog->Button2Click();
}

// Item index and unit code differ for yards (item 5, code 7) and feet (item 6, code 6). The
// factors are compared exactly, so this table must hold the same literals as the stored constants.
TEST_F(Projektoptionen_, DieEinheitentabelle)
{
    const struct {
        int item;
        uint8_t code;
        double faktor;
        const char *name, *text;
    } einheiten[] = {
        {0, 1, 1.0, "mm", "mm"}, {1, 2, 0.1, "cm", "cm"}, {2, 3, 0.001, "m", "m"},
        {3, 4, 0.000001, "km", "km"}, {4, 5, 0.03937, "in", "Inch"}, {5, 7, 0.001094, "yd", "Yard"},
        {6, 6, 0.0032786, "ft", "Feet"}, {7, 8, 0.0000005399568, "mls", "Miles"},
    };
    zeigen();
    for (const auto &e : einheiten) {
        klicken(dialog->RadioGroup1->Button(e.item));
        EXPECT_EQ(einheit, e.code) << e.text;
        EXPECT_EQ(einheitenfaktor, e.faktor) << e.text;
        EXPECT_EQ(einheitenname, QString::fromLatin1(e.name));
        EXPECT_EQ(dialog->Label4->text(), QString::fromLatin1(e.text));
    }
    dialog->Button2Click();
}

TEST_F(Projektoptionen_, AbbrechenNachFeetUndZwanzigStelltAllesWiederHer)
{
    zeigen();
    // Unit, scale (RadioButton1, 1:20) and format (RadioButton8, width 420) are all written to the
    // globals as they are clicked.
    klicken(dialog->RadioGroup1->Button(6));
    klicken(dialog->RadioButton1);
    klicken(dialog->RadioButton8);
    EXPECT_EQ(einheit, 6);
    EXPECT_EQ(zeichnungsmassstab, 20);
    EXPECT_EQ(blattbreite, 420);
    // Cancel must restore all six values changed by the clicks.
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(einheit, 1);
    EXPECT_EQ(einheitenfaktor, 1);
    EXPECT_EQ(einheitenname, QStringLiteral("mm"));
    EXPECT_EQ(zeichnungsmassstab, 100);
    EXPECT_EQ(blattbreite, 297);
    EXPECT_EQ(blatthoehe, 210);
}

// Leaving the scale field takes the text. Valid numbers are shown again with two decimals, e.g.
// "2*3" becomes "6,00". 0 and "abc" fall back to 1, shown as "1". 2000000 clamps to 1000000.
TEST_F(Projektoptionen_, MassstabfeldVerlassen)
{
    const struct {
        const char *text;
        double massstab;
        const char *danach;
    } faelle[] = {
        {"0", 1, "1"}, {"150", 150, "150,00"}, {"2*3", 6, "6,00"}, {"2000000", 1000000, "1000000,00"},
        {"abc", 1, "1"}, {"12,5", 12.5, "12,50"},
    };
    for (const auto &f : faelle) {
        zeichnungsmassstab = 100;
        dialog = std::make_unique<TProjektoptionen>();
        zeigen();
        // RadioButton4 is clicked first, the free scale that enables the field.
        klicken(dialog->RadioButton4);
        dialog->edit1->setFocus();
        dialog->edit1->setText(QString::fromLatin1(f.text));
        dialog->edit1Exit();
        EXPECT_DOUBLE_EQ(zeichnungsmassstab, f.massstab) << f.text;
        EXPECT_EQ(dialog->edit1->text(), QString::fromLatin1(f.danach)) << f.text;
        dialog->Button2Click();
    }
}

TEST_F(Projektoptionen_, EnterNimmtGetippteWerteOhneDassDasFeldVerlassenWurde)
{
    blattbreite = 400;
    blatthoehe = 300;
    zeigen();
    // 400 × 300 is no known format, so the free format is already chosen and the size fields are
    // editable.
    ASSERT_TRUE(dialog->RadioButton14->isChecked());
    klicken(dialog->RadioButton4);
    dialog->edit2->setFocus();
    dialog->edit2->selectAll();
    QTest::keyClicks(dialog->edit2, QStringLiteral("512"));
    dialog->edit3->setText(QStringLiteral("5000"));
    dialog->edit1->setText(QStringLiteral("33"));
    // Enter in the width field accepts and takes all three texts. 5000 is clamped to the height
    // limit 3000. The values are also written to the file read back below.
    QTest::keyClick(dialog->edit2, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(blattbreite, 512);
    EXPECT_EQ(blatthoehe, 3000);
    EXPECT_EQ(zeichnungsmassstab, 33);
    TProjektopt o;
    ASSERT_TRUE(projektoptionen_lesen(o));
    EXPECT_EQ(o.blattbreite, 512);
    EXPECT_EQ(o.blatthoehe, 3000);
    EXPECT_EQ(o.massstab, 33);
}

TEST_F(Projektoptionen_, FeindlicheEingabenEndenImBereich)
{
    // Empty, unreadable, overflowing, computed, negative and divide-by-zero texts go into all
    // three fields. Only the range is checked: width and height 50 to 3000, scale 0.0001 to
    // 1000000.
    const char *texte[] = {"", "abc", "1e400", "2*3", "-5", "1/0"};
    for (const char *t : texte) {
        SCOPED_TRACE(t);
        blattbreite = 400;
        blatthoehe = 300;
        zeichnungsmassstab = 150;
        dialog = std::make_unique<TProjektoptionen>();
        zeigen();
        for (TFSpinEdit *e : {dialog->edit1, dialog->edit2, dialog->edit3})
            e->setText(QString::fromLatin1(t));
        QTest::keyClick(dialog->edit3, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_GE(blattbreite, 50);
        EXPECT_LE(blattbreite, 3000);
        EXPECT_GE(blatthoehe, 50);
        EXPECT_LE(blatthoehe, 3000);
        EXPECT_TRUE(zeichnungsmassstab >= 0.0001 && zeichnungsmassstab <= 1000000) << zeichnungsmassstab;
    }
}

// Each case spoils the unit, factor, scale or sheet size. A line is added first so the rescaling
// on OK can be checked for NaN results.
TEST_F(Projektoptionen_, EineZeichnungOhneGueltigeWerte)
{
    const struct {
        const char *was;
        uint8_t einheit;
        double faktor, massstab, breite, hoehe;
    } faelle[] = {
        {"Faktor 0", 1, 0, 100, 297, 210},
        {"Faktor NaN", 2, std::nan(""), 100, 297, 210},
        {"Massstab 0", 1, 1, 0, 297, 210},
        {"Massstab NaN", 1, 1, std::nan(""), 297, 210},
        {"Blatt 0 x 0", 1, 1, 100, 0, 0},
        {"Einheit 0", 0, 0, 100, 297, 210},
        {"alles", 9, std::nan(""), 0, 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        const int32_t l = linie(10, 10, 20, 20);
        einheit = f.einheit;
        einheitenfaktor = f.faktor;
        zeichnungsmassstab = f.massstab;
        blattbreite = f.breite;
        blatthoehe = f.hoehe;
        dialog = std::make_unique<TProjektoptionen>();
        MeldungsRecorder meldungen;
        zeigen();
        // The fields show numbers within their limits.
        for (TFSpinEdit *e : {dialog->edit2, dialog->edit3})
            EXPECT_TRUE(std::isfinite(e->Value()));
        // Showing the dialog has already replaced the bad factor with a positive one.
        EXPECT_GT(einheitenfaktor, 0);
        QTest::keyClick(dialog->edit2, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(einheitenfaktor > 0 && std::isfinite(einheitenfaktor));
        EXPECT_GE(einheit, 1);
        EXPECT_LE(einheit, 8);
        EXPECT_TRUE(zeichnungsmassstab > 0 && std::isfinite(zeichnungsmassstab));
        EXPECT_TRUE(blattbreite >= 50 && blattbreite <= 3000) << blattbreite;
        EXPECT_TRUE(blatthoehe >= 50 && blatthoehe <= 3000) << blatthoehe;
        // A scale that was none has no real sizes to keep: the elements stay.
        double x1, y1, x2, y2;
        linienpunkte(l, x1, y1, x2, y2);
        EXPECT_TRUE(std::isfinite(x1) && std::isfinite(x2));
        // MeldungsRecorder collects messages shown while it lives. None may appear for these
        // cases.
        EXPECT_TRUE(meldungen.meldungen().empty());
        TProjektopt o;
        ASSERT_TRUE(projektoptionen_lesen(o));
        EXPECT_TRUE(o.blattbreite >= 50 && o.blattbreite <= 3000);
        EXPECT_TRUE(o.einheitenfaktor > 0);
        // Emptied per case, so each round starts with only its own line.
        leere_zeichnung_fuer_test();
    }
}

TEST_F(Projektoptionen_, OkSchreibtDenStandardUndZentriertDasBlatt)
{
    zeigen();
    // RadioButton7 gives 297 × 420 and the second unit is cm. OK centres the sheet and stores it
    // in the sheet table and in the file.
    klicken(dialog->RadioButton7);
    klicken(dialog->RadioGroup1->Button(1));
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(blattbreite, 297);
    EXPECT_EQ(blatthoehe, 420);
    // blattlinks and blattoben are the centred sheet position. 4851.5 rounds to the even 4852.
    EXPECT_EQ(blattlinks, 4852); // 4851.5 to even
    EXPECT_EQ(blattoben, 4790);
    EXPECT_EQ(blattvomdrucker, 0);
    EXPECT_EQ(blatttabelle[size_t(aktivesblatt)].breite, 297);
    TProjektopt o;
    ASSERT_TRUE(projektoptionen_lesen(o));
    EXPECT_EQ(o.blattbreite, 297);
    EXPECT_EQ(o.blatthoehe, 420);
    EXPECT_EQ(o.einheit, 2);
    EXPECT_EQ(o.einheitenname, QStringLiteral("cm"));
    EXPECT_EQ(o.einheitenfaktor, 0.1);
    EXPECT_EQ(o.massstab, 100);
}

TEST_F(Projektoptionen_, DruckerseiteUndDruckerEinrichten)
{
    zeigen();
    // The printer's page is applied at the click (208 × 295 from the SetUp page) and greys the
    // width field. OK marks the sheet as taken from the printer.
    klicken(dialog->RadioButton13);
    EXPECT_EQ(blattbreite, 208);
    EXPECT_EQ(blatthoehe, 295);
    EXPECT_FALSE(dialog->edit2->isEnabled());
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(blattvomdrucker, 1);
    // Without a printer the sheet stays as it was.
    umgebung.drucker->namen.clear();
    blattbreite = 400;
    dialog = std::make_unique<TProjektoptionen>();
    zeigen();
    klicken(dialog->RadioButton13);
    EXPECT_EQ(blattbreite, 400);
    dialog->Button2Click();
}

TEST_F(Projektoptionen_, BlattoptionenUndImportformat)
{
    // In sheet mode the title changes, the scale and unit choices are hidden and GroupBox3 is
    // shown.
    blattbearbeitung = 1;
    zeigen();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Blattoptionen"));
    EXPECT_FALSE(dialog->GroupBox2->isVisible());
    EXPECT_FALSE(dialog->RadioGroup1->isVisible());
    EXPECT_TRUE(dialog->GroupBox3->isVisible());
    // The sheet command stores the sheet itself.
    blatttabelle[size_t(aktivesblatt)] = {};
    klicken(dialog->RadioButton5);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(blattbreite, 210);
    EXPECT_EQ(blatttabelle[size_t(aktivesblatt)].breite, 0);

    blattbearbeitung = 0;
    dialog = std::make_unique<TProjektoptionen>();
    // modus 1, set before showing, keeps the drawing title but hides the unit choice and hides and
    // disables the scale group.
    dialog->modus = 1;
    zeigen();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zeichnungsoptionen"));
    EXPECT_FALSE(dialog->GroupBox2->isVisible());
    EXPECT_FALSE(dialog->GroupBox2->isEnabled());
    EXPECT_FALSE(dialog->RadioGroup1->isVisible());
    EXPECT_FALSE(dialog->GroupBox3->isVisible());
    dialog->Button2Click();
}

// The drawing goes from 1:100 to 1:50 (RadioButton2), a factor of 2 about the origin (100, 50).
// For the layer-1 line, (110, 60) becomes (100 + 10 × 2, 50 + 10 × 2) = (120, 70) and (150, 50)
// becomes (200, 50). Layer 2 has its own scale of 20 and stays put. The four tool distances
// double.
TEST_F(Projektoptionen_, NeuerMassstabSkaliertDieEbenenDieIhmFolgen)
{
    koordinatenursprungx = 100;
    koordinatenursprungy = 50;
    ebenenmassstaebe[2] = 20;
    const int32_t folgt = linie(110, 60, 150, 50);
    const int32_t eigen = linie(110, 60, 150, 50, 2);
    abrundungsradius = 5;
    fasenlaenge = 3;
    parallelabstand = 7;
    referenzabstand = 11;
    zeigen();
    klicken(dialog->RadioButton2);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(zeichnungsmassstab, 50);
    double x1, y1, x2, y2;
    linienpunkte(folgt, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 120);
    EXPECT_DOUBLE_EQ(y1, 70);
    EXPECT_DOUBLE_EQ(x2, 200);
    EXPECT_DOUBLE_EQ(y2, 50);
    linienpunkte(eigen, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 110);
    EXPECT_DOUBLE_EQ(x2, 150);
    EXPECT_DOUBLE_EQ(abrundungsradius, 10);
    EXPECT_DOUBLE_EQ(fasenlaenge, 6);
    EXPECT_DOUBLE_EQ(parallelabstand, 14);
    EXPECT_DOUBLE_EQ(referenzabstand, 22);
    EXPECT_EQ(ebenenumrechnung, 0);

    // With an active layer of its own scale the tools' distances stay.
    aktiveebene = 2;
    dialog = std::make_unique<TProjektoptionen>();
    zeigen();
    klicken(dialog->RadioButton3);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(abrundungsradius, 10);
    linienpunkte(folgt, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 110);
    // Reset before the end, since TearDown does not restore aktiveebene.
    aktiveebene = 1;
}

TEST_F(Projektoptionen_, HilfeUndSymbole)
{
    zeigen();
    for (QPushButton *k : dialog->findChildren<QPushButton *>())
        EXPECT_FALSE(k->icon().isNull()) << k->objectName().toStdString();
    // A temporary resource folder with an empty hilfe/526.html. The hook records the topics the
    // help button asks for.
    QTemporaryDir ressourcen;
    QDir(ressourcen.path()).mkpath(QStringLiteral("hilfe"));
    QFile seite(ressourcen.path() + QStringLiteral("/hilfe/526.html"));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.close();
    ressourcenordner_setzen(ressourcen.path());
    std::vector<int> themen;
    hilfeoeffner_setzen([&](int thema, const QString &) { themen.push_back(thema); });
    QTest::mouseClick(dialog->Button4, Qt::LeftButton);
    // Both hooks are reset before the temporary folder is deleted at the end of the scope and
    // before the recorded topics vector goes away.
    hilfeoeffner_setzen(nullptr);
    ressourcenordner_setzen(QString());
    EXPECT_EQ(themen, std::vector<int>{526});
    // Help opens only topic 526 and leaves the dialog open.
    EXPECT_TRUE(dialog->isVisible());
    dialog->Button2Click();
}
