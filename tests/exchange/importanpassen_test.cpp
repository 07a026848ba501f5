// "Import anpassen" on its own, and the main window's DXF/DWG import command around the
// import: only the imported elements are selected, scaled and put on the sheet's lower-left
// corner.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "oberflaechentest.h"
#include "testhilfen.h"

#include "exchange/altformate_intern.h"
#include "exchange/dwg2007.h"
#include "exchange/importanpassen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "platform/zahlenformat.h"
#include "platform/zeichenflaeche.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Looks up a dialog's child widget by its object name; when none is found, the failure names the
// widget and null is returned.
template <class T>
T *kind(QWidget *d, const char *name)
{
    T *w = d->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Fixture for the dialog alone: each test starts from an empty drawing at 1:50 on a 420 × 297
// sheet, in millimetres with unit factor 1, with layer 2 active and an import factor of 1.
class Importanpassen : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        formateinstellungen_zuruecksetzen();
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 50;
        blattbreite = 420;
        blatthoehe = 297;
        aktiveebene = 2;
        // The selection is 0.2 wide and 0.1 high, so at factor 1 the dialog shows "0,200" and
        // "0,100". At scale 50 its real width is 0.2 × 50 = 10.
        auswahlminx = 10, auswahlmaxx = 10.2, auswahlminy = 5, auswahlmaxy = 5.1;
        importfaktor = 1;
        // Resetting the picture clears the file unit that EinheitDerDatei sets, so every other
        // test opens the dialog without a file unit.
        cadbild = TDxfZeichnung{};
    }

    // Shows the dialog; the action runs on it while it is open.
    int zeigen(std::function<void(Timportformat &)> aktion)
    {
        // The helper is made before exec so that the modal dialog finds it. Capturing aktion by
        // reference holds because the helper lives until exec returns.
        DialogHelfer helfer("Timportformat", [&](QWidget *w) { aktion(*static_cast<Timportformat *>(w)); });
        return importformatdialog().exec();
    }
};

// Each case picks a preset factor and closes with OK or Cancel. For 1000 the sheet width is 0.2 ×
// 1000 = 200 and the real width is 200 × 50 = 10000; for 0.01 they are 0.002 and 0.1. Cancel still
// shows the recalculated sizes but leaves importfaktor at 1.
TEST_F(Importanpassen, FaktorenUndGroessen)
{
    struct Fall {
        const char *name, *knopf, *schluss;
        double faktor;
        QString blattbreite, realbreite;
    };
    const Fall faelle[] = {
        {"1000 und OK", "RadioButton7", "BitBtn1", 1000, QStringLiteral("200,000"), QStringLiteral("10000,000")},
        {"0.01 und OK", "RadioButton2", "BitBtn1", 0.01f, QStringLiteral("0,002"), QStringLiteral("0,100")},
        {"1000 und Abbrechen", "RadioButton7", "Cancel_Btn", 1, QStringLiteral("200,000"), QStringLiteral("10000,000")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Cleared before each case, so the check after the dialog shows whether this closing wrote
        // the drawing's scale to the active layer.
        ebenenmassstaebe[2] = 0;
        QString breite, real;
        zeigen([&](Timportformat &d) {
            // Every showing starts at factor 1 with the drawing's scale.
            EXPECT_TRUE(kind<QRadioButton>(&d, "RadioButton4")->isChecked());
            EXPECT_EQ(kind<QLineEdit>(&d, "Edit3")->text(), QStringLiteral("0,200"));
            EXPECT_EQ(kind<QLineEdit>(&d, "Edit4")->text(), QStringLiteral("0,100"));
            EXPECT_EQ(kind<QLabel>(&d, "breite_einheit")->text(), QStringLiteral("mm"));
            kind<QRadioButton>(&d, f.knopf)->click();
            // Read before the closing button is clicked, while the fields still show the chosen
            // factor.
            breite = kind<QLineEdit>(&d, "Edit3")->text();
            real = kind<QLineEdit>(&d, "RealWidth")->text();
            kind<QPushButton>(&d, f.schluss)->click();
        });
        EXPECT_EQ(breite, f.blattbreite);
        EXPECT_EQ(real, f.realbreite);
        EXPECT_NEAR(importfaktor, f.faktor, 1e-9);
        // OK gives the active layer 2 the drawing's scale of 50; Cancel leaves it at 0.
        EXPECT_EQ(ebenenmassstaebe[2], std::string(f.schluss) == "BitBtn1" ? 50 : 0);
    }
}

// A drawing that names its unit is offered at its real size: 100 metres across at 1:100 are
// 1000 mm on the sheet. The preset factors read with the decimal comma.
TEST_F(Importanpassen, EinheitDerDatei)
{
    // The file's unit code in cadbild.einheiten decides which factor is checked when the dialog
    // opens. With a selection 100 wide at 1:100, factor 10 gives 1000 on the sheet and 100000
    // real. 0.254 is shown through the own-factor button RadioButton8, giving 25.4 and 2540.
    struct Fall {
        int einheit;
        const char *knopf;
        QString faktor, blatt, real;
    };
    const Fall faelle[] = {
        {6, "RadioButton5", QStringLiteral("10,0000"), QStringLiteral("1000,000"), QStringLiteral("100000,000")},
        {4, "RadioButton2", QStringLiteral("0,0100"), QStringLiteral("1,000"), QStringLiteral("100,000")},
        {1, "RadioButton8", QStringLiteral("0,2540"), QStringLiteral("25,400"), QStringLiteral("2540,000")},
        {0, "RadioButton4", QStringLiteral("1,0000"), QStringLiteral("100,000"), QStringLiteral("10000,000")},
    };
    // With this scale and extent, each case's real width is its sheet width × 100.
    zeichnungsmassstab = 100;
    auswahlminx = 0, auswahlmaxx = 100, auswahlminy = 0, auswahlmaxy = 50;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.einheit);
        cadbild.einheiten = f.einheit;
        zeigen([&](Timportformat &d) {
            EXPECT_TRUE(kind<QRadioButton>(&d, f.knopf)->isChecked());
            // The factor field shows four decimals; the size fields show three.
            EXPECT_EQ(kind<TFSpinEdit>(&d, "edit2")->text(), f.faktor);
            EXPECT_EQ(kind<QLineEdit>(&d, "Edit3")->text(), f.blatt);
            EXPECT_EQ(kind<QLineEdit>(&d, "RealWidth")->text(), f.real);
            EXPECT_EQ(kind<QRadioButton>(&d, "RadioButton1")->text(), QStringLiteral("0,001"));
            EXPECT_EQ(kind<QRadioButton>(&d, "RadioButton2")->text(), QStringLiteral("0,01"));
            EXPECT_EQ(kind<QRadioButton>(&d, "RadioButton3")->text(), QStringLiteral("0,1"));
            kind<QPushButton>(&d, "BitBtn1")->click();
        });
    }
}

TEST_F(Importanpassen, EigenerFaktorBegrenzt)
{
    QString nachnull, nachverlassen;
    zeigen([&](Timportformat &d) {
        TFSpinEdit *edit2 = kind<TFSpinEdit>(&d, "edit2");
        EXPECT_TRUE(edit2->isReadOnly());
        kind<QRadioButton>(&d, "RadioButton8")->click();
        EXPECT_FALSE(edit2->isReadOnly());
        edit2->setText(QStringLiteral("2"));
        edit2->setText(QStringLiteral("0"));
        // 0 keeps the factor before it.
        nachnull = kind<QLineEdit>(&d, "Edit3")->text();
        d.edit2Exit();
        nachverlassen = edit2->text();
        kind<QPushButton>(&d, "BitBtn1")->click();
    });
    EXPECT_EQ(nachnull, QStringLiteral("0,400"));
    EXPECT_EQ(nachverlassen, QStringLiteral("0,0001"));
    EXPECT_NEAR(importfaktor, 0.0001, 1e-7);
}

// The preview must draw something pure red for selections of height 0 and 0.1, and for one of
// 1000, which is far higher than the 297 sheet.
TEST_F(Importanpassen, VorschauAuchFuerFlacheAuswahl)
{
    // A single horizontal line has no height; a drawing larger than the sheet fills the box.
    const double hoehen[] = {0, 0.1, 1000};
    for (const double h : hoehen) {
        SCOPED_TRACE(h);
        auswahlminy = 5;
        auswahlmaxy = 5 + h;
        int rot = 0;
        zeigen([&](Timportformat &d) {
            // Painted only once the window is on the screen, which its first showing may not yet be.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            // repaint paints at once, so Bildschirm holds this showing's picture when its pixels
            // are counted.
            d.vorschau->repaint();
            const QImage &bild = d.vorschau->Bildschirm();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    rot += bild.pixel(x, y) == qRgb(255, 0, 0);
            // Cancel keeps the import factor unchanged from one height to the next.
            kind<QPushButton>(&d, "Cancel_Btn")->click();
        });
        EXPECT_GT(rot, 0);
    }
}

// Fixture with the main window fenster, for testing the import command as a whole.
class ImportBefehl : public OberflaechenTest {};

// The file holds two lines on layer Kontur, spanning x from 0 to 4 and y from 0 to 1. Factor 100
// makes them 400 wide, which fits the 420 sheet. The user's line must stay where it is, showing
// that only the imported elements were scaled and moved.
TEST_F(ImportBefehl, NurDasImportierteWirdAngepasst)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("teil.dxf"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nSECTION\n2\nENTITIES\n"
                "0\nLINE\n8\nKontur\n10\n0\n20\n0\n30\n0\n11\n2\n21\n1\n31\n0\n"
                "0\nLINE\n8\nKontur\n10\n2\n20\n1\n30\n0\n11\n4\n21\n0\n31\n0\n"
                "0\nENDSEC\n0\nEOF\n");
    }
    // The user's own line, on a named layer after the free one.
    ebenennamen[3] = QStringLiteral("Eigene");
    aktiveebene = 3;
    // Object 1, checked after the import to be unmoved.
    linie_anlegen(0, 100, 100, 150, 100);
    undozustand_setzen(1, 1);
    // Layer 1 is active before the command. Afterwards the import's layer 2 is active, named after
    // the file and given the drawing's scale.
    aktiveebene = 1;
    // The recorder answers the file dialog with datei and keeps each request, so the dialog's
    // title can be checked.
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei);
    DialogHelfer helfer("Timportformat", [](QWidget *d) {
        kind<QRadioButton>(d, "RadioButton6")->click(); // 100
        kind<QPushButton>(d, "BitBtn1")->click();
    });
    fenster->DXFDWG1Click();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("DXF/DWG importieren"));
    // The user's line plus the two imported ones, numbered 2 and 3.
    ASSERT_EQ(objektanzahl, 3);
    double x1, y1, x2, y2;
    linienpunkte(1, x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(x2, 150);
    // Scaled by 100 and put with its lower left corner on the sheet's.
    double minx = 1e300, maxx = -1e300, maxy = -1e300;
    for (int32_t i = 2; i <= 3; ++i) {
        linienpunkte(i, x1, y1, x2, y2);
        minx = std::min({minx, x1, x2});
        maxx = std::max({maxx, x1, x2});
        maxy = std::max({maxy, y1, y2});
    }
    EXPECT_NEAR(minx, blattlinks, 1e-9);
    EXPECT_NEAR(maxx - minx, 400, 1e-9);
    EXPECT_NEAR(maxy, blattoben + blatthoehe, 1e-9);
    // The command leaves no selection behind and clears its busy and import-running flags.
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(aktiveebene, 2);
    EXPECT_EQ(ebenennamen[2], QStringLiteral("teil.dxf"));
    EXPECT_EQ(ebenenmassstaebe[2], zeichnungsmassstab);
    EXPECT_EQ(importlaeuft, 0);
    EXPECT_EQ(beschaeftigt, 0);
}

// The program's own DXF export comes back at the size it left: the file holds the sheet's
// millimetres and names no real-world unit, so the dialog offers the factor 1 and the import
// layer keeps the drawing's scale. A wall of 14 m is 14 m again.
TEST_F(ImportBefehl, EigenerDxfExportKommtInDerGroesseZurueck)
{
    QTemporaryDir ordner;
    for (const double massstab : {1.0, 50.0, 100.0}) {
        SCOPED_TRACE(massstab);
        leeren();
        altformat::blatt_einrichten(420, 297);
        // All 24 pens get widths of s × 1000 before the export.
        for (size_t s = 1; s <= 24; ++s)
            stiftbreiten[s] = int64_t(s) * 1000;
        zeichnungsmassstab = massstab;
        einheit = 3;
        einheitenfaktor = 0.001;
        einheitenname = QStringLiteral("m");
        ebenennamen[1] = QStringLiteral("Grundriss");
        ebenenmassstaebe[1] = 0;
        // At 1:50 this is 280 sheet millimetres. The dialog then shows 0.280 m on the sheet and
        // 0.280 × 50 = 14 m real.
        const double laenge = 14000 / massstab; // sheet millimetres of 14 m
        linie_anlegen(0, blattlinks + 20, blattoben + 100, blattlinks + 20 + laenge, blattoben + 100);
        undostufe = std::max<int8_t>(undostufe, 1);
        undozustand_setzen(1, undostufe);
        undotauschzustand_setzen(1, 0);
        const QString datei = ordner.filePath(QStringLiteral("wand%1.dxf").arg(massstab));
        {
            DateidialogRecorder dialoge;
            dialoge.waehlen(datei, 1);
            MeldungsRecorder meldungen;
            fenster->DXF2Click();
            for (const auto &m : meldungen.meldungen())
                ADD_FAILURE() << m.text.toStdString();
        }
        ASSERT_TRUE(QFile::exists(datei));
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        // The export's empty paper spaces are offered too; the model is chosen first.
        DialogHelfer blattwahl("TDWG2007Dialog", [](QWidget *w) {
            auto *d = static_cast<TDWG2007Dialog *>(w);
            EXPECT_EQ(d->cbLayouts->currentText(), QStringLiteral("Modell"));
            d->Button1->click();
        });
        bool faktoreins = false;
        QString real, blatt;
        DialogHelfer helfer("Timportformat", [&](QWidget *d) {
            faktoreins = kind<QRadioButton>(d, "RadioButton4")->isChecked();
            real = kind<QLineEdit>(d, "RealWidth")->text();
            blatt = kind<QLineEdit>(d, "Edit3")->text();
            kind<QPushButton>(d, "BitBtn1")->click();
        });
        fenster->DXFDWG1Click();
        EXPECT_TRUE(faktoreins);
        EXPECT_EQ(real, QStringLiteral("14,000"));
        // QString::number writes a point as the decimal separator, while the dialog writes a
        // comma.
        EXPECT_EQ(blatt, QString::number(laenge * 0.001, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
        ASSERT_EQ(objektanzahl, 2);
        double x1, y1, x2, y2;
        linienpunkte(2, x1, y1, x2, y2);
        // The tolerance is relative because the length differs a hundredfold between the scales.
        EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), laenge, 1e-6 * laenge);
        uint8_t ebene = 0;
        ::ebene(2, ebene);
        EXPECT_EQ(ebenenmassstaebe[ebene], massstab);
        // Back to 14 m: at 1:50 this is 280 × 0.001 × 50 = 14.
        EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1) * einheitenfaktor * ebenenmassstaebe[ebene], 14, 1e-6);
    }
}

// Every sheet of the file is offered, the empty one too, the first chosen. An empty sheet
// imports nothing and says so; the drawing and its layers stay as they were.
TEST_F(ImportBefehl, JedesBlattWirdAngeboten)
{
    // Each case imports one sheet of the same test file into a drawing that holds the user's line
    // on layer 3.
    const QString datei = testdatenordner() + QStringLiteral("/dxf/blaetter.dxf");
    struct Fall {
        const char *blatt;
        int neu; // elements made
        QString meldung;
    };
    const Fall faelle[] = {
        {"Leer", 0, QStringLiteral("Das Blatt „Leer“ der Datei „blaetter.dxf“ enthält nichts, was importiert werden kann.")},
        {"Modell", 2, {}},
        {"Ansicht", 1, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.blatt);
        leeren();
        ebenennamen[3] = QStringLiteral("Eigene");
        aktiveebene = 3;
        linie_anlegen(0, 100, 100, 150, 100);
        undozustand_setzen(1, 1);
        // Kept to show that an empty sheet adds no layer or sublayer and renames none.
        const auto namen_vorher = ebenennamen;
        const auto unterebenen_vorher = unterebenennamen;
        QStringList blaetter;
        int zuerst = -1;
        DialogHelfer blattwahl("TDWG2007Dialog", [&](QWidget *w) {
            auto *d = static_cast<TDWG2007Dialog *>(w);
            for (int i = 0; i < d->cbLayouts->count(); ++i)
                blaetter << d->cbLayouts->itemText(i);
            zuerst = d->cbLayouts->currentIndex();
            // The sheet is chosen by name, so the pick does not rest on the list's order; that
            // order is checked on its own afterwards.
            d->cbLayouts->setCurrentIndex(d->cbLayouts->findText(QString::fromUtf8(f.blatt)));
            d->Button1->click();
        });
        DialogHelfer anpassen("Timportformat", [](QWidget *d) { kind<QPushButton>(d, "BitBtn1")->click(); });
        // An empty sheet must not reach the adjusting dialog at all.
        if (f.neu == 0)
            anpassen.nicht_erwartet();
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        MeldungsRecorder meldungen;
        // Triggered through the menu action found by its object name, so the action's link to the
        // command is tested too.
        fenster->findChild<QAction *>(QStringLiteral("DXFDWG1"))->trigger();
        EXPECT_EQ(blaetter, (QStringList{QStringLiteral("Modell"), QStringLiteral("Leer"), QStringLiteral("Ansicht")}));
        EXPECT_EQ(zuerst, 0);
        // Modell yields 2 elements, Ansicht 1 and Leer none; the user's line stays object 1 in
        // every case.
        EXPECT_EQ(objektanzahl, 1 + f.neu);
        double x1, y1, x2, y2;
        linienpunkte(1, x1, y1, x2, y2);
        EXPECT_EQ(x1, 100);
        EXPECT_EQ(x2, 150);
        if (f.neu == 0) {
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_EQ(meldungen.meldungen()[0].text, f.meldung);
            EXPECT_EQ(ebenennamen, namen_vorher);
            EXPECT_EQ(unterebenennamen, unterebenen_vorher);
        } else {
            EXPECT_TRUE(meldungen.meldungen().empty());
            EXPECT_EQ(ebenennamen[2], QStringLiteral("blaetter.dxf"));
        }
        EXPECT_EQ(importlaeuft, 0);
    }
}

// The file stops inside a LINE, after a group code 10 with no value, and has no ENDSEC or EOF.
TEST_F(ImportBefehl, UnlesbareDateiAendertNichts)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("kaputt.dxf"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    }
    linie_anlegen(0, 10, 10, 20, 20);
    undozustand_setzen(1, 1);
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei);
    MeldungsRecorder meldungen;
    fenster->DXFDWG1Click();
    // Only the user's line remains, layer 2 gets no name, and the decimal separator is still the
    // comma the dialogs write with.
    EXPECT_EQ(objektanzahl, 1);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("DXF")));
    EXPECT_TRUE(ebenennamen[2].isEmpty());
    EXPECT_EQ(FormatSettings.DecimalSeparator, QLatin1Char(','));
}

} // namespace
