// The information command on its real dialogs: the line dialog filled, edited, confirmed and
// cancelled (one undo step, two for the transform modes), its style and line-end tables, its
// ranges at a layer scale above the drawing's, its angle in a turned user system; texts open
// nothing; stray surface presses are dropped.
#include "infotesthilfen.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/mausnachrichten.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/radiogruppe.h"
#include "platform/zeichenflaeche.h"
#include "properties/infodialoge.h"
#include "properties/linieninfo.h"
#include "platform/fspinedit.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Looks a widget up by its object name; a missing one fails the test with that name and yields
// null.
template <class T>
T *feld(QWidget &d, const char *name)
{
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Selecting all first makes the key clicks replace the text, and typed keys raise the field's
// textEdited as a user's would, which setText does not.
void tippen(QWidget &d, const char *name, const QString &text)
{
    auto *e = feld<QLineEdit>(d, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Reads the field through feldzahl; text that is no number fails the test and gives 0.
double zahl(QWidget &d, const char *name)
{
    double v = 0;
    EXPECT_TRUE(feldzahl(feld<QLineEdit>(d, name), v)) << name;
    return v;
}

class Infodialog : public InfoTest {
protected:
    // One undo step per line, with the index from stempeln.
    int32_t linie(double x1, double y1, double x2, double y2)
    {
        undoschritt_beginnen();
        linie_anlegen(0, x1, y1, x2, y2);
        return stempeln();
    }
};

// For (10, -20) to (40, -60) the dialog shows y negated, the length √(30² + 40²) = 50 and the
// angle atan(40/30) = 53.13°.
TEST_F(Infodialog, LinieUnveraendertIstEinRueckgaengigSchritt)
{
    linie(10, -20, 40, -60);
    const int8_t vorher = undostufe;
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Linieninformation"));
        EXPECT_DOUBLE_EQ(zahl(d, "x1"), 10);
        EXPECT_DOUBLE_EQ(zahl(d, "y1"), 20);
        EXPECT_DOUBLE_EQ(zahl(d, "laenge"), 50);
        EXPECT_NEAR(zahl(d, "winkel"), 53.13, 1e-9);
        EXPECT_TRUE(d.z1->isHidden());
        // infodialogaktiv is 1 while the dialog is open and 0 after it.
        EXPECT_EQ(infodialogaktiv, 1);
        druecken(d, "BitBtn1");
    });
    oeffnen(1);
    // Even an unchanged OK is one undo step, and afterwards no selection is left.
    EXPECT_EQ(undostufe, vorher + 1);
    EXPECT_EQ(infodialogaktiv, 0);
    EXPECT_EQ(auswahlvorhanden, 0);
    const int32_t i = lebend(art_linie);
    double a = 0, b = 0, c = 0, e = 0;
    linienpunkte(i, a, b, c, e);
    EXPECT_DOUBLE_EQ(a, 10);
    EXPECT_DOUBLE_EQ(b, -20);
    EXPECT_DOUBLE_EQ(c, 40);
    EXPECT_DOUBLE_EQ(e, -60);
    rueckgaengig();
    EXPECT_EQ(lebend(art_linie, 1), 0);
}

TEST_F(Infodialog, AbbrechenAendertNichts)
{
    linie(0, 0, 10, 0);
    const int8_t vorher = undostufe;
    const int32_t anzahl = objektanzahl;
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        // The edit is typed but cancelled, so the object count, undo level and points stay.
        tippen(d, "x1", QStringLiteral("5"));
        druecken(d, "BitBtn2");
    });
    oeffnen(1);
    EXPECT_EQ(undostufe, vorher);
    EXPECT_EQ(objektanzahl, anzahl);
    double a = 0, b = 0, c = 0, e = 0;
    linienpunkte(1, a, b, c, e);
    EXPECT_DOUBLE_EQ(a, 0);
}

// Each word picks a list entry, a slider position and the two line-end entries; word 35 has no
// entry (-1) and is still kept.
TEST_F(Infodialog, StilwoerterUndLinienenden)
{
    const struct {
        int16_t wort;
        int eintrag;
        uint8_t anfang, ende;
        int regler, anfangseintrag, endeintrag;
    } faelle[] = {
        {41, 80, 0, 0, 0, 0, 0},     {42, 81, 32, 35, -2, 0, 3},  {120, 82, 100, 110, 1, 4, 14},
        {5, 4, 64, 70, -1, 0, 6},    {71, 31, 130, 140, 2, 2, 12}, {35, -1, 3, 4, 0, 3, 4},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wort);
        leere_zeichnung_fuer_test();
        const int32_t i = linie(0, 0, 10, 10);
        linienstil_setzen(i, f.wort);
        linienenden_setzen(i, f.anfang, f.ende);
        bei_dialog<TLinieninformation>([&f](TLinieninformation &d) {
            EXPECT_EQ(d.LinienStilBox->currentIndex(), f.eintrag);
            EXPECT_EQ(d.TrackBar1->value(), f.regler);
            EXPECT_EQ(d.ComboBox1->currentIndex(), f.anfangseintrag);
            EXPECT_EQ(d.ComboBox2->currentIndex(), f.endeintrag);
            druecken(d, "BitBtn1");
        });
        oeffnen(i);
        const int32_t j = lebend(art_linie);
        int16_t w = 0;
        objektlinienstil(j, w);
        EXPECT_EQ(w, f.wort); // a word without entry is kept
        double a = 0, b = 0, c = 0, e = 0;
        linienpunkte(j, a, b, c, e);
        // The line ends are read after linienpunkte.
        EXPECT_EQ(letzterlinienanfang, f.anfang);
        EXPECT_EQ(letzteslinienende, f.ende);
    }
}

TEST_F(Infodialog, ZusammenfallendePunkte)
{
    linie(5, 5, 5, 5);
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        EXPECT_DOUBLE_EQ(zahl(d, "laenge"), 0);
        EXPECT_DOUBLE_EQ(zahl(d, "winkel"), 0);
        d.RadioGroup1->SetItemIndex(2);
        tippen(d, "laenge", QStringLiteral("30"));
        druecken(d, "BitBtn1");
    });
    // Created after the handler is set but before oeffnen, so it is already in the drawing when
    // the transform mode is chosen.
    linie(100, 100, 110, 100);
    oeffnen(1);
    // No scaling from a length of 0; the other line stays where it was.
    double a = 0, b = 0, c = 0, e = 0;
    linienpunkte(lebend(art_linie, 1), a, b, c, e);
    EXPECT_DOUBLE_EQ(a, 100);
    EXPECT_DOUBLE_EQ(c, 110);
}

TEST_F(Infodialog, KoordinatenGebenLaengeUndWinkelMitNachkommastellen)
{
    linie(0, 0, 10, 0);
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        // From (0, 0), x2 2,437 alone gives the length 2,437; adding y2 2,437 gives 45°, shown
        // with two decimals.
        tippen(d, "x2", QStringLiteral("2,437"));
        EXPECT_EQ(d.laenge->text(), QStringLiteral("2,437"));
        tippen(d, "y2", QStringLiteral("2,437"));
        EXPECT_EQ(d.winkel->text(), QStringLiteral("45,00"));
        druecken(d, "SpeedButton1"); // swap: the angle turns by 180
        EXPECT_EQ(d.winkel->text(), QStringLiteral("225,00"));
        // The swap also moves the points: x1 now holds the former x2.
        EXPECT_EQ(d.x1->text(), QStringLiteral("2,437"));
        druecken(d, "BitBtn2");
    });
    oeffnen(1);
}

TEST_F(Infodialog, GedrehtesBenutzersystem)
{
    koordinatensystemwinkel = 30;
    const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
    // With the user system turned by 30°, this line shows the angle 0.
    linie(0, 0, 10 * c, -10 * s); // along the user's x axis
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        EXPECT_NEAR(zahl(d, "winkel"), 0, 0.01);
        tippen(d, "y2", QStringLiteral("10"));
        // The user point (0, 10) lands at (−10 sin 30°, −10 cos 30°) = (−5, −8.66) in drawing
        // coordinates.
        tippen(d, "x2", QStringLiteral("0"));
        EXPECT_EQ(d.winkel->text(), QStringLiteral("90,00"));
        druecken(d, "BitBtn1");
    });
    oeffnen(1);
    double a = 0, b = 0, x = 0, y = 0;
    linienpunkte(lebend(art_linie), a, b, x, y);
    EXPECT_NEAR(x, -10 * s, 1e-3); // the user's y axis points up-left on the screen
    EXPECT_NEAR(y, -10 * c, 1e-3);
}

TEST_F(Infodialog, EbenenmassstabUeberDemZeichnungsmassstab)
{
    zeichnungsmassstab = 100;
    ebenenmassstaebe[1] = 200;
    linie(1000, 5000, 7000, 5000); // 1 200 000 long at 1:200
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        EXPECT_DOUBLE_EQ(zahl(d, "laenge"), 1200000);
        d.laenge->setFocus();
        d.x1->setFocus(); // leaving Länge clamps it to its range
        // The length 6000 × 200 survives leaving the field, and OK keeps both ends where they
        // were.
        EXPECT_DOUBLE_EQ(zahl(d, "laenge"), 1200000);
        druecken(d, "BitBtn1");
    });
    oeffnen(1);
    double a = 0, b = 0, c = 0, e = 0;
    linienpunkte(lebend(art_linie), a, b, c, e);
    EXPECT_DOUBLE_EQ(a, 1000);
    EXPECT_DOUBLE_EQ(c, 7000);
}

TEST_F(Infodialog, ZeichnungSkalierenUndDrehenSindZweiSchritte)
{
    linie(10, 0, 20, 0);
    linie(0, -50, 0, -60);
    const int8_t vorher = undostufe;
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        // Mode 2 with length 20 for a line of 10 is a factor of 2, and the angle 90 is a turn; OK
        // makes one undo step for each.
        d.RadioGroup1->SetItemIndex(2);
        tippen(d, "laenge", QStringLiteral("20"));
        tippen(d, "winkel", QStringLiteral("90"));
        druecken(d, "BitBtn1");
    });
    oeffnen(1);
    EXPECT_EQ(undostufe, vorher + 2);
    // Scaled by 2 about the origin, moved back to X1 = 10, turned by 90 about it.
    double a = 0, b = 0, c = 0, e = 0;
    linienpunkte(lebend(art_linie), a, b, c, e);
    // (10, 0)–(20, 0) scales to (20, 0)–(40, 0), moves to (10, 0)–(30, 0) and turns to (10,
    // 0)–(10, -20).
    EXPECT_NEAR(a, 10, 1e-6);
    EXPECT_NEAR(b, 0, 1e-6);
    EXPECT_NEAR(c, 10, 1e-6);
    EXPECT_NEAR(e, -20, 1e-6);
    rueckgaengig();
    linienpunkte(lebend(art_linie), a, b, c, e);
    EXPECT_NEAR(c, 20, 1e-6);
}

TEST_F(Infodialog, KeineZahlBeiOk)
{
    linie(0, 0, 10, 0);
    const int8_t vorher = undostufe;
    MeldungsRecorder meldungen;
    bei_dialog<TLinieninformation>([&meldungen](TLinieninformation &d) {
        // Text that is no number in Y2 is refused with a message naming the field; the dialog
        // stays open, and the cancel after it leaves no undo step.
        d.y2->setText(QStringLiteral("abc"));
        druecken(d, "BitBtn1");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("\"Y2\"")));
        druecken(d, "BitBtn2");
    });
    oeffnen(1);
    EXPECT_EQ(undostufe, vorher);
}

TEST_F(Infodialog, HilfslinieUndWandkante)
{
    const int32_t h = linie(0, 0, 10, 0);
    // Style 63 opens the Hilfslinie dialog at list entry 2 without the pen box, and choosing
    // RadioButton1 saves word 53.
    linienstil_setzen(h, 63);
    bei_dialog<TLinieninformation>([](TLinieninformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hilfslinieninformation"));
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.LinienStilBox->currentIndex(), 2);
        EXPECT_TRUE(d.StiftBox->isHidden());
        d.RadioButton1->setChecked(true);
        druecken(d, "BitBtn1");
    });
    oeffnen(h);
    int16_t w = 0;
    objektlinienstil(lebend(art_linie), w);
    EXPECT_EQ(w, 53);

    undoschritt_beginnen();
    // For a wall edge, only opening and cancelling the dialog are exercised.
    mauerkante_anlegen(0, 0, 0, 5, 5);
    undozustand_setzen(objektanzahl, undostufe);
    bei_dialog<TLinieninformation>([](TLinieninformation &d) { druecken(d, "BitBtn2"); });
    oeffnen(objektanzahl);
}

TEST_F(Infodialog, TextOeffnetNichts)
{
    undoschritt_beginnen();
    text_anlegen(QStringLiteral("Hallo"), QStringLiteral("Arial"), 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    undozustand_setzen(objektanzahl, undostufe);
    bool modal = false;
    // The zero timer closes any modal widget that shows and notes it, so a text element that
    // opened a dialog would fail the test rather than hang.
    QTimer::singleShot(0, [&modal] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            modal = true;
            w->close();
        }
    });
    oeffnen(objektanzahl);
    EXPECT_FALSE(modal);
    // Index 0, below the first element's index 1, opens nothing either.
    oeffnen(0);
}

TEST_F(Infodialog, MausnachrichtenDerFlaecheWerdenVerworfen)
{
    TZeichenflaeche flaeche;
    flaeche.resize(50, 50);
    int gedrueckt = 0;
    flaeche.OnMouseDown = [&gedrueckt](TMouseButton, TShiftState, int, int) { ++gedrueckt; };
    const auto druck = [&flaeche] {
        // postEvent takes ownership of the event.
        QCoreApplication::postEvent(&flaeche, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    };
    druck();
    // The press queued before this call is dropped; four rounds of event processing give it time
    // to arrive if it were not.
    mausnachrichten_verwerfen();
    for (int k = 0; k < 4; ++k)
        QCoreApplication::processEvents();
    EXPECT_EQ(gedrueckt, 0);
    // A press posted after the call reaches OnMouseDown again.
    druck();
    QCoreApplication::processEvents();
    EXPECT_EQ(gedrueckt, 1);
}

} // namespace
