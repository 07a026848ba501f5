// The option fields of the tool panels as a user types into them: display units and drawing
// units, expressions, clamping when the field is left, the count fields, the turn of the
// coordinate system and its preset buttons, Esc, and the Delete key while a field is edited.
#include "oberflaechentest.h"

#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "platform/farbauswahl.h"
#include "tools/figurwerkzeuge.h"
#include "tools/hilfslinienoptionen.h"
#include "platform/fspinedit.h"
#include "view/statuszeile.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace {

class OptionsfelderTest : public OberflaechenTest {
protected:
    // Returns null when no field has that name, so the callers assert before they use it.
    TFSpinEdit *feld(const char *name) { return element<TFSpinEdit>(name); }
    // Into the field, the whole text replaced, out again to the drawing surface.
    void eingeben(const char *name, const QString &text)
    {
        // An ASSERT in this void helper returns only from the helper, so the calling test carries
        // on and reports the failure there.
        TFSpinEdit *f = feld(name);
        ASSERT_NE(f, nullptr) << name;
        f->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(f->hasFocus()) << name;
        // Selecting everything first makes the typed keys replace the old text instead of
        // inserting into it.
        f->selectAll();
        QTest::keyClicks(f, text);
        verlassen();
    }
    // Moves the focus away and lets the event loop run, so whatever the field does when it is
    // left, such as clamping or storing, has happened before the test reads anything.
    void verlassen()
    {
        TFenster::setdummyfocus();
        QApplication::processEvents();
    }
    // The action whose shortcut is Delete while no option field is being edited, and which has no
    // shortcut while one is.
    QAction *loeschen() const { return fenster->findChild<QAction *>(QStringLiteral("MarkiertenBereich1")); }
    // Opens the group first, then the tool inside it, so the tool's option fields are the ones
    // shown.
    void werkzeug(const char *gruppe, const char *knopf_name)
    {
        knopf(gruppe);
        knopf(knopf_name);
    }
};

// One typed value: the unit factor and scales are written into the globals before the tool opens,
// and the field and the global it feeds are then checked after the field is left.
struct Feldfall {
    const char *name;
    const char *gruppe, *knopf; // the tool that shows the field
    double f, ebene, zeichnung; // unit factor, layer scale, drawing scale
    QString text;
    double angezeigt;                      // the field afterwards
    std::function<double()> gespeichert;   // the global it feeds
    double erwartet;
};

// With layer scale 0 the drawing scale takes its place. In the first case 2*(3+4) gives 14 display
// units, and the factor is 0.001 × 50 = 0.05, so 14 / 0.05 = 280 is stored. In the second case 40
// at scale 20 and factor 1 is stored as 2. Lambdas that return a constant check only the field.
TEST_F(OptionsfelderTest, FelderRechnenBegrenzenUndSpeichern)
{
    const Feldfall faelle[] = {
        // Chamfer: 2*(3+4) display units at layer scale 50 in metres.
        {"FSpinEdit8", "Toolbutton166", "ToolButton90", 0.001, 50, 100, "2*(3+4)", 14, [] { return fasenlaenge; }, 14 / 0.05},
        // Layer scale 0: the drawing's scale counts.
        {"FSpinEdit9", "Toolbutton166", "ToolButton95", 1, 0, 20, "40", 40, [] { return abrundungsradius; }, 2},
        // Above 1000 display units per drawing unit the fillet field holds.
        {"FSpinEdit9", "Toolbutton166", "ToolButton95", 1, 0, 1, "5000", 1000, [] { return abrundungsradius; }, 1000},
        {"FSpinEdit8", "Toolbutton166", "ToolButton90", 1, 0, 1, "0", 0.01, [] { return fasenlaenge; }, 0.01},
        // The fixed distances take an expression; the second one clamps to its limits.
        {"FSpinEdit3", "Toolbutton160", "ToolButton42", 1, 0, 1, "2*5", 10, [] { return 10.0; }, 10},
        {"FSpinEdit5", "Toolbutton165", "ToolButton55", 0.1, 0, 50, "2*5", 10, [] { return referenzabstand; }, 2},
        {"FSpinEdit5", "Toolbutton165", "ToolButton55", 1, 0, 1, "99999", 10000, [] { return referenzabstand; }, 10000},
        {"FSpinEdit5", "Toolbutton165", "ToolButton55", 1, 2, 1, "7", 7, [] { return abstandanzeigewert; }, 7},
        {"FSpinEdit3", "Toolbutton160", "ToolButton182", 1, 0, 1, "-200000", -100000, [] { return 0.0; }, 0},
        // Angles and ratios.
        {"FSpinEdit1", "Toolbutton160", "ToolButton51", 1, 0, 1, "30+15", 45, [] { return linienwinkel; }, 45},
        {"FSpinEdit1", "Toolbutton160", "ToolButton51", 1, 0, 1, "400", 360, [] { return linienwinkel; }, 360},
        {"FSpinEdit6", "Toolbutton165", "ToolButton121", 1, 0, 1, "-500", -360, [] { return hilfslinienwinkel; }, -360},
        {"FSpinEdit2", "Toolbutton160", "ToolButton78", 1, 0, 1, "25", 25, [] { return teilerprozent; }, 25},
        {"FSpinEdit7", "Toolbutton165", "ToolButton120", 1, 0, 1, "150", 100, [] { return hilfslinienteiler; }, 100},
        // Pieces are whole numbers.
        {"FSpinEdit10", "Toolbutton166", "ToolButton132", 1, 0, 1, "3.7", 4, [] { return 4.0; }, 4},
        {"FSpinEdit10", "Toolbutton166", "ToolButton132", 1, 0, 1, "1", 2, [] { return 2.0; }, 2},
        // No number at all.
        {"FSpinEdit6", "Toolbutton165", "ToolButton121", 1, 0, 1, "abc", 0, [] { return hilfslinienwinkel; }, 0},
    };
    for (const Feldfall &c : faelle) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text.toStdString());
        einheitenfaktor = c.f;
        ebenenmassstaebe[1] = c.ebene;
        zeichnungsmassstab = c.zeichnung;
        // Set to -1 so that a value left over from an earlier case cannot pass the check.
        referenzabstand = abstandanzeigewert = -1;
        werkzeug(c.gruppe, c.knopf);
        ASSERT_FALSE(feld(c.name)->isHidden());
        eingeben(c.name, c.text);
        // The tolerance grows with the size of the value: for 10000 it is 1, and for anything
        // under 1 it is 1e-4.
        EXPECT_NEAR(feld(c.name)->GetValue(), c.angezeigt, 1e-4 * std::max(1.0, std::fabs(c.angezeigt)));
        // Only in this case do the two globals differ. The field shows 10, the display value stays
        // 10, and referenzabstand gets 10 / (0.1 × 50) = 2.
        if (std::string_view(c.name) == "FSpinEdit5" && c.f == 0.1)
            EXPECT_NEAR(abstandanzeigewert, 10, 1e-9);
        EXPECT_NEAR(c.gespeichert(), c.erwartet, 1e-6 * std::max(1.0, std::fabs(c.erwartet)));
    }
}

TEST_F(OptionsfelderTest, InitRoutinenSetzenGrenzenUndEinheit)
{
    einheitenfaktor = 0.1;
    einheitenname = QStringLiteral("cm");
    ebenenmassstaebe[1] = 0;
    zeichnungsmassstab = 50;
    fasenlaenge = 2;
    werkzeug("Toolbutton166", "ToolButton93");
    // Each limit is kept in drawing units and shown times fs = 5. So 0.01 becomes 0.05, 1000
    // becomes 5000, and a chamfer of 2 is shown as 10.
    const double fs = 0.1 * 50;
    // Compared in float, because the limits are checked only to single precision.
    EXPECT_FLOAT_EQ(feld("FSpinEdit8")->MinValue(), float(0.01 * fs));
    EXPECT_FLOAT_EQ(feld("FSpinEdit8")->MaxValue(), float(1000 * fs));
    EXPECT_NEAR(feld("FSpinEdit8")->GetValue(), 2 * fs, 1e-4);
    EXPECT_EQ(element<QLabel>("Label36")->text(), QStringLiteral("cm"));
    werkzeug("Toolbutton160", "ToolButton42");
    EXPECT_FLOAT_EQ(feld("FSpinEdit3")->MaxValue(), float(100000 * fs));
    EXPECT_EQ(element<QLabel>("Label26")->text(), QStringLiteral("cm"));
    werkzeug("Toolbutton165", "ToolButton183");
    EXPECT_FLOAT_EQ(feld("FSpinEdit5")->MinValue(), float(-10000 * fs));
    EXPECT_EQ(element<QLabel>("Label28")->text(), QStringLiteral("cm"));
}

TEST_F(OptionsfelderTest, AnzahlfelderSchaltenDasVerhaeltnisUndSpeichernEsBeimVerlassen)
{
    werkzeug("Toolbutton160", "ToolButton78");
    auto *anzahl = element<QSpinBox>("hlanzahl");
    ASSERT_NE(anzahl, nullptr);
    feld("FSpinEdit2")->setText(QStringLiteral("30"));
    // A count above 1 switches the ratio field off.
    anzahl->setValue(2);
    EXPECT_FALSE(feld("FSpinEdit2")->isEnabled());
    // Cleared so that the 30 can only come from the field once the count is back to 1.
    teilerprozent = 0;
    anzahl->setValue(1);
    EXPECT_TRUE(feld("FSpinEdit2")->isEnabled());
    EXPECT_DOUBLE_EQ(teilerprozent, 30);
    // Leaving the count clamps and stores the ratio, not the count.
    feld("FSpinEdit2")->setText(QStringLiteral("150000"));
    // The ratio is clamped and stored when the count field loses focus: 150000 becomes 100000, the
    // field's upper limit.
    anzahl->setFocus(Qt::MouseFocusReason);
    anzahl->setValue(3);
    verlassen();
    EXPECT_DOUBLE_EQ(feld("FSpinEdit2")->GetValue(), 100000);
    EXPECT_DOUBLE_EQ(teilerprozent, 100000);
    // The construction panel's pair alike.
    werkzeug("Toolbutton165", "ToolButton120");
    auto *anzahl2 = element<QSpinBox>("lanzahl");
    anzahl2->setValue(5);
    EXPECT_FALSE(feld("FSpinEdit7")->isEnabled());
    feld("FSpinEdit7")->setText(QStringLiteral("40"));
    anzahl2->setValue(1);
    EXPECT_DOUBLE_EQ(hilfslinienteiler, 40);
}

TEST_F(OptionsfelderTest, DrehungSchaltetLinealeAusUndSperrtDasMenue)
{
    knopf("Toolbutton159");
    knopf("ToolButton111");
    QAction *lineal = fenster->findChild<QAction *>(QStringLiteral("Lineal1"));
    ASSERT_NE(lineal, nullptr);
    lineal->trigger();
    ASSERT_EQ(linealanzeigen, 1);
    rasterwinkel = 0;
    auto *minus90 = element<QPushButton>("Drehvorgabe-90");
    ASSERT_NE(minus90, nullptr);
    EXPECT_EQ(minus90->text(), QStringLiteral("-90"));
    // The -90 preset turns both the coordinate system and the grid, switches the rulers off and
    // locks the ruler menu item.
    minus90->click();
    EXPECT_DOUBLE_EQ(koordinatensystemwinkel, -90);
    EXPECT_DOUBLE_EQ(rasterwinkel, -90);
    EXPECT_EQ(linealanzeigen, 0);
    EXPECT_FALSE(lineal->isEnabled());
    knopf("ToolButton107"); // the coordinate system alone
    element<QPushButton>("Drehvorgabe45")->click();
    EXPECT_DOUBLE_EQ(koordinatensystemwinkel, 45);
    // With the coordinate-system-only tool the grid keeps its earlier -90.
    EXPECT_DOUBLE_EQ(rasterwinkel, -90);
    element<QPushButton>("Drehvorgabe0")->click();
    EXPECT_DOUBLE_EQ(koordinatensystemwinkel, 0);
    EXPECT_TRUE(lineal->isEnabled());
    // At 0 the menu item unlocks, but the rulers stay off until the user turns them on again.
    EXPECT_EQ(linealanzeigen, 0); // not switched back on
    // While the status line writes the angle, the field changes nothing.
    drehwinkelsperre = 1;
    // The lock is set, so the field's value must not reach the angle.
    element_wert_setzen(QStringLiteral("FSpinEdit4"), 30);
    EXPECT_DOUBLE_EQ(koordinatensystemwinkel, 0);
    // Cleared again, since the lock is a global that later tests would see.
    drehwinkelsperre = 0;
}

TEST_F(OptionsfelderTest, EscStelltDenEintrittswertWiederHerUndEntfGehoertDemFeld)
{
    werkzeug("Toolbutton160", "ToolButton51");
    TFSpinEdit *f = feld("FSpinEdit1");
    // 12 is the value on entry, which Esc must bring back in place of the typed 77.
    f->SetValue(12);
    ASSERT_FALSE(loeschen()->shortcut().isEmpty());
    f->setFocus(Qt::MouseFocusReason);
    // While the field has focus, Delete belongs to the field rather than to the delete action, and
    // the flag marks that a field is active.
    EXPECT_TRUE(loeschen()->shortcut().isEmpty());
    EXPECT_EQ(optionsfeldaktiv, 1);
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("77"));
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(f->GetValue(), 12);
    verlassen();
    // After leaving, both the shortcut and the flag return to what they were before.
    EXPECT_EQ(loeschen()->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(optionsfeldaktiv, 0);
}

TEST_F(OptionsfelderTest, HilfslinienSchalterUndFarbe)
{
    knopf("Toolbutton160");
    knopf("RadioButton2");
    EXPECT_EQ(hilfsgeraden, 1);
    knopf("RadioButton1");
    EXPECT_EQ(hilfsgeraden, 0);
    // Unchecked first, so the click turns it on and the flag reads 1.
    element<QAbstractButton>("Hilfsliniencheckbox")->setChecked(false);
    knopf("Hilfsliniencheckbox");
    EXPECT_EQ(hilfslinienverschiebbar, 1);
    // The hook answers the colour dialog. An accepted answer sets the guide colour; a declined
    // one, as with the left click below, keeps the earlier colour.
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{true, TColor(0x00FF00)}; });
    QTest::mouseClick(element("hlfarbenpanel"), Qt::RightButton);
    EXPECT_EQ(hilfslinienfarbe, 0x00FF00);
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{false, TColor(0x0000FF)}; });
    QTest::mouseClick(element("hlfarbenpanel"), Qt::LeftButton);
    EXPECT_EQ(hilfslinienfarbe, 0x00FF00);
    // Cleared so that later tests do not get this lambda's answer.
    farbauswahlhaken_setzen(nullptr);
}

TEST_F(OptionsfelderTest, InnenkreisFolgtDemKastenUndDerRechtenMaustaste)
{
    knopf("Toolbutton161");
    knopf("ToolButton48");
    auto *kasten = element<QAbstractButton>("CheckBox28");
    kasten->setChecked(false);
    // A right click on the tool button ticks the inner-circle box, changes its image to 22 and
    // chooses tool 36. Unticking the box sets the image back to 13.
    QTest::mouseClick(element("ToolButton48"), Qt::RightButton);
    EXPECT_TRUE(kasten->isChecked());
    EXPECT_EQ(element("ToolButton48")->property("ImageIndex").toInt(), 22);
    EXPECT_EQ(werkzeugcode, 36);
    knopf("CheckBox28");
    EXPECT_EQ(element("ToolButton48")->property("ImageIndex").toInt(), 13);
}

} // namespace
