// The start-up: defaults without a settings file, damaged values without a message, the
// guarded blocks, the recent files, the architecture defaults, the working surface, the
// automatic-save clock, the exit writers and the leftover files.
#include "windowfunctions/startinit.h"

#include "kernel/architektureinstellungen.h"
#include "kernel/auswahloptionen.h"
#include "einstellungshilfen.h"
#include "kernel/speicheroptionen.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/fangoptionen.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/stifte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/aktualisierung.h"
#include "kernel/blaetter.h"
#include "kernel/farbpalette.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "kernel/textvorgaben.h"
#include "render/druckeinstellungen.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "testfenster.h"
#include "testhilfen.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/mehrfachlinien.h"
#include "render/objektfang.h"
#include "kernel/anzeigeschalter.h"
#include "view/druckerseite.h"
#include "view/linienstile.h"
#include "kernel/raster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Turns a UTF-8 literal into a QString, so settings text with umlauts such as "Tür" or "Maßstab"
// reaches the ini reader as written.
QString u(const char *text) { return QString::fromUtf8(text); }

// A program-wide value by name, read and set as text.
struct Wert {
    // Label streamed after a failed expectation, and matched by its prefix when the round-trip
    // test picks which values to skip.
    const char *name;
    // Gives the value as text, so numeric variables of different types and string variables are
    // all compared against the same kind of expected text.
    std::function<QString()> holen;
    // Parses text back into the variable; used to put a known value in place before a start.
    std::function<void(const QString &)> setzen;
};

template <class T>
Wert w(const char *name, T &v)
{
    return {name, [&v] { return QString::number(double(v), 'g', 12); }, [&v](const QString &t) { v = T(t.toDouble()); }};
}

Wert t(const char *name, QString &v)
{
    // For string variables the text passes unchanged both ways, so an empty default compares as an
    // empty text.
    return {name, [&v] { return v; }, [&v](const QString &x) { v = x; }};
}

// The values the start sets, with what an empty settings folder gives and a value to write.
struct Startwert {
    Wert wert;
    // The text holen must give after a start with an empty settings folder.
    QString standard;
    // Differs from the standard; setting it first makes a start that leaves the variable alone
    // show up as a mismatch, and the round trip uses it as what the exit must write.
    QString anders;
};

std::vector<Startwert> startwerte()
{
    // Built fresh on each call, but every entry points at the same program-wide variables or array
    // elements, so values set through one call's vector are read back through another's.
    return {
        {w("einheit", einheit), "3", "2"},
        {t("einheitenname", einheitenname), "m", "cm"},
        {w("einheitenfaktor", einheitenfaktor), "0.001", "0.1"},
        {w("zeichnungsmassstab", zeichnungsmassstab), "100", "50"},
        {w("blattbreite", blattbreite), "390", "297"},
        {w("blatthoehe", blatthoehe), "270", "210"},
        {w("stiftbreiten[1]", stiftbreiten[1]), "1800", "2000"},
        {w("stiftbreiten[9]", stiftbreiten[9]), "10000", "12500"},
        {w("stiftfarben[3]", stiftfarben[3]), "65535", "17"},
        {w("normbreite", normbreite), "1", "0"},
        {w("zeichenstift", zeichenstift), "3", "7"},
        {w("wandstift", wandstift), "3", "9"},
        {w("hinweisstil", hinweisstil), "0", "12"},
        {w("nachkommastellen", nachkommastellen), "4", "2"},
        {w("masstexthoehe", masstexthoehe), "3.5", "5"},
        {w("masslinienabstand", masslinienabstand), "10", "8"},
        {w("begrenzunggefuellt", begrenzunggefuellt), "0", "1"},
        {w("fensterhoehe", fensterhoehe), "1000", "1100"},
        {w("rasterabstand", rasterabstand), "10", "2.5"},
        {w("fangradius", fangradius), "5", "12"},
        {w("koordinatenanzeige", koordinatenanzeige), "1", "2"},
        {w("layoutmodus", layoutmodus), "1", "0"},
        {w("zeichenfarbe", zeichenfarbe), "0", "255"},
        {w("flaechenfarbe", flaechenfarbe), "16581375", "65280"},
        {w("updatesautomatisch", updatesautomatisch), "1", "0"},
        {w("auswahlalleebenen", auswahlalleebenen), "0", "1"},
        {w("abrundungsradius", abrundungsradius), "5", "2.5"},
        {w("fasenlaenge", fasenlaenge), "5", "3"},
        {w("auswahlblinkend", auswahlblinkend), "0", "1"},
        {w("markierungsfarbe", markierungsfarbe), "65280", "255"},
        {w("hilfslinienstift", hilfslinienstift), "5", "3"},
        {w("hilfslinienfarbe", hilfslinienfarbe), "0", "255"},
        {w("teilerprozent", teilerprozent), "50", "25"},
        {w("linienwinkel", linienwinkel), "45", "30"},
        {w("hilfslinienverschiebbar", hilfslinienverschiebbar), "1", "0"},
        {w("autosaveaktiv", autosaveaktiv), "1", "0"},
        {w("autosaveintervall", autosaveintervall), "600000", "120000"},
        {w("sicherheitskopie", sicherheitskopie), "1", "0"},
        {w("speichernbeiende", speichernbeiende), "1", "2"},
        {w("splineexport", splineexport), "1", "2"},
        {w("exportmitschraffuren", exportmitschraffuren), "1", "0"},
        {w("wanddicke", wanddicke), "365", "240"},
        {w("tuerbreite", tuerbreite), "1010", "885"},
        {w("fensterbreite", fensterbreite), "1260", "1010"},
        {w("ebenengrau", ebenengrau), "0", "1"},
        {w("ebenenschutz_aktiv", ebenenschutz_aktiv), "0", "1"},
        {t("symbolbibliotheken[2]", symbolbibliotheken[2]), "", "/bibliothek/zwei"},
        {t("makropfad", makropfad), "", "/makros"},
    };
}

// Each test gets its own settings environment; the tests reach the settings file, its folder, the
// window and the form's controls through it.
class StartTest : public ::testing::Test {
protected:
    // Runs the two start phases in order: settings are read first and the surface set up after, so
    // the controls the tests inspect afterwards show the values just read.
    void starten()
    {
        einstellungen_lesen();
        oberflaeche_init();
    }

    TEinstellungsumgebung umgebung;
};

// Starts with no settings file after every start value was set to something else, so each default
// seen afterwards was put there by the start.
TEST_F(StartTest, OhneEinstellungsdateiGeltenDieStandards)
{
    for (auto &s : startwerte())
        s.wert.setzen(s.anders);
    // Sheet corner, tool, sublayer, palette, line styles and print factor get values the start
    // must replace; the expectations below see the replacements.
    blattlinks = blattoben = 0;
    werkzeugcode = 0;
    aktiveunterebene = 9;
    farbpalette.fill(0);
    mehrfachlinienstile.fill(0);
    druckfaktor = 3;

    starten();

    for (const auto &s : startwerte())
        EXPECT_EQ(s.wert.holen(), s.standard) << s.wert.name;
    // The sheet lies in the middle of the world, the origins 20 units inside its lower left.
    EXPECT_EQ(weltbreite, 10000);
    // Worked: the default 390 by 270 sheet in a 10000-wide world gives left (10000 − 390) / 2 =
    // 4805 and top (10000 − 270) / 2 = 4865; the origin is then 4805 + 20 = 4825 across and 4865 +
    // 270 − 20 = 5115 down.
    EXPECT_EQ(blattlinks, 4805);
    EXPECT_EQ(blattoben, 4865);
    EXPECT_EQ(koordinatenursprungx, 4825);
    EXPECT_EQ(koordinatenursprungy, 5115);
    EXPECT_EQ(rasterursprungx, 4825);
    EXPECT_EQ(rasterursprungy, 5115);
    EXPECT_EQ(blattanzahl, 1);
    EXPECT_EQ(aktivesblatt, 1);
    EXPECT_EQ(blattnamen[1], "Blatt 1");
    // The sheet table's first entry holds that same left edge and the default sheet size.
    EXPECT_EQ(blatttabelle[1].x, 4805);
    EXPECT_EQ(blatttabelle[1].breite, 390);
    EXPECT_EQ(blatttabelle[1].hoehe, 270);
    // The whole sheet is shown.
    EXPECT_GT(pixelgroesse, 0.0);
    EXPECT_LE(ansichtlinks, blattlinks);
    EXPECT_LE(ansichtoben, blattoben);
    EXPECT_EQ(aktiveunterebene, 1);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(farbpalette, standardfarbpalette);
    // Entry 14 packs 255 in the low byte and 128 in the next, 255 | 32768 = 33023.
    EXPECT_EQ(farbpalette[14], 255 | (128 << 8));
    EXPECT_EQ(druckfaktor, 1.0);
    // The styles were zeroed above; the start brings back this fixed table.
    EXPECT_EQ(mehrfachlinienstile, (std::array<uint8_t, 7>{0, 1, 1, 2, 3, 4, 5}));
    // These heights match the height list checked in the next test, where 18000 appears as "1,8"
    // and 35000 as "3,5".
    EXPECT_EQ(texthoehen[1], 18000);
    EXPECT_EQ(standardtexthoehe, 35000);
    // No printer: 10 mm margins.
    EXPECT_EQ(druckrandlinks, 10);
    EXPECT_EQ(druckrandunten, 10);
    // The controls.
    EXPECT_EQ(umgebung.element<QComboBox>("ComboBox14")->currentText(), "36.5");
    EXPECT_EQ(umgebung.element<QComboBox>("ComboBox16")->currentText(), "101");
    EXPECT_TRUE(umgebung.element<QRadioButton>("RadioButton6")->isChecked());
    EXPECT_EQ(umgebung.element<TFSpinEdit>("FSpinEdit1")->Value(), 45.0f);
    EXPECT_EQ(umgebung.element<TFSpinEdit>("FSpinEdit7")->Value(), 50.0f);
    EXPECT_EQ(umgebung.element<TFSpinEdit>("FSpinEdit21")->Value(), 2.0f);
    EXPECT_TRUE(umgebung.element<QToolButton>("ToolButton10")->isChecked());
    EXPECT_FALSE(umgebung.element<QToolButton>("ToolButton24")->isChecked());
    EXPECT_FALSE(umgebung.element<QToolButton>("ToolButton185")->isChecked());
    // The label shows the path of the settings file the environment uses.
    EXPECT_EQ(umgebung.element<QLabel>("Label6")->text(), umgebung.datei());
    // Reading writes nothing.
    EXPECT_FALSE(QFile::exists(umgebung.datei()));

    // Without the section the snap buttons are up, so no snap kind is on.
    EXPECT_EQ(fangarten, (std::array<uint8_t, 9>{}));
    EXPECT_EQ(werkzeugcode, 100);
}

// The form's buttons, lists and fields show what the settings file says, and the switches
// follow the buttons.
TEST_F(StartTest, KnoepfeListenUndFelderWieDieEinstellungen)
{
    // Snap buttons 0, 3, 6 and 8 are pressed; with these the snap kinds expected on are 0, 3, 7
    // and 8, so button 6 does not land at index 6. Visibility buttons, pens with a comma-decimal
    // width, a font and the construction-line section follow.
    umgebung.von_hand(u("[FangenButtons]\nButton0=1\nButton3=1\nButton6=1\nButton8=1\n"
                        "[SichtbarButtons]\nButton1=0\nButton8=1\nButton10=0\n"
                        "[Stifte]\nZeichenstift=4\nWandstift=2\nFreihandstift=7\n"
                        "[Stiftbreiten]\nStiftBreite4=0,7\n"
                        "[Texteinstellungen]\nDefFontName=DejaVu Sans\n"
                        "[Hilfslinien]\nArt=3\nFarbe=255\nverschiebbar=1\n"));
    // Set to 0 so the 1 expected below can only come from what the start reads.
    stiftbreitenanzeigen = 0;
    starten();

    // Snap: the list keeps ToolButton47 seventh, the snap kinds have it last.
    EXPECT_EQ(fangarten, (std::array<uint8_t, 9>{1, 0, 0, 1, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(umgebung.element<QToolButton>("ToolButton24")->isEnabled());
    // Display switches from the visibility buttons.
    EXPECT_EQ(rasteranzeigen, 0);
    EXPECT_EQ(stiftbreitenanzeigen, 1);
    EXPECT_EQ(texturenanzeigen, 0);
    EXPECT_EQ(flaechenanzeigen, 1);
    EXPECT_EQ(linienanzeigen, 1);

    // The pen lists: the hairline, then the 24 pens with their widths, each on its pen.
    auto *stifte = umgebung.element<QComboBox>("ComboBox9");
    // 25 entries: index 0 the hairline, then pens 1 to 24, so pen n sits at index n.
    ASSERT_EQ(stifte->count(), 25);
    EXPECT_EQ(stifte->itemText(0), "Haarlinie");
    // The width 0,7 read for pen 4 comes back in the item text with a comma and "mm".
    EXPECT_EQ(stifte->itemText(4), "Stift 4   0,7 mm");
    // Index 4 here and 2 and 7 in the next two lists are the Zeichenstift, Wandstift and
    // Freihandstift values from the settings text.
    EXPECT_EQ(stifte->currentIndex(), 4);
    EXPECT_EQ(umgebung.element<QComboBox>("ComboBox15")->currentIndex(), 2);
    EXPECT_EQ(umgebung.element<QComboBox>("ComboBox34")->currentIndex(), 7);
    // Fonts and text heights.
    EXPECT_EQ(umgebung.element<QComboBox>("FontlistCL")->currentText(), "DejaVu Sans");
    auto *hoehen = umgebung.element<QComboBox>("TexthoeheCL");
    // Eight heights; the current one is the standard height shown as "3,5".
    ASSERT_EQ(hoehen->count(), 8);
    EXPECT_EQ(hoehen->itemText(0), "1,8");
    EXPECT_EQ(hoehen->currentText(), "3,5");
    // Colours: the current ones and the palette rows.
    EXPECT_EQ(umgebung.element<QWidget>("Primaerfarbe")->property("Color").toInt(), zeichenfarbe);
    // Palette swatches carry their entry in the Color property: color14a shows entry 14, color45b
    // entry 45.
    EXPECT_EQ(umgebung.element<QWidget>("color14a")->property("Color").toInt(), farbpalette[14]);
    EXPECT_EQ(umgebung.element<QWidget>("color45b")->property("Color").toInt(), farbpalette[45]);
    // The construction-line panel.
    EXPECT_EQ(umgebung.element<QWidget>("hlfarbenpanel")->property("Color").toInt(), 255);
    EXPECT_TRUE(umgebung.element<QCheckBox>("Hilfsliniencheckbox")->isChecked());
    // Sheet, view, display and layer menus.
    TFenster &f = *umgebung.fenster;
    // With one sheet the first menu item names it with its 390 by 270 size and is checked; the
    // second item stays hidden.
    EXPECT_EQ(f.blattmenue[1]->text(), "Blatt 1     390 * 270");
    EXPECT_TRUE(f.blattmenue[1]->isChecked());
    EXPECT_FALSE(f.blattmenue[2]->isVisible());
    EXPECT_EQ(umgebung.element<QAction>("Layoutansicht1")->isChecked(), layoutmodus == 1);
    // Expected to agree with the switches asserted above: grid off, pen widths on.
    EXPECT_EQ(umgebung.element<QAction>("Raster3")->isChecked(), false);
    EXPECT_EQ(umgebung.element<QAction>("StiftbreitenFarben1")->isChecked(), true);
    EXPECT_EQ(umgebung.element<QAction>("Lineal1")->isChecked(), linealanzeigen == 1);
    EXPECT_EQ(f.ebenenmenue[1]->text(), ebenennamen[1]);
    EXPECT_EQ(werkzeugcode, 100);
    // The display switches are program-wide and outlive the test, so they are set to fixed values
    // before it ends.
    stiftbreitenanzeigen = 0;
    rasteranzeigen = texturenanzeigen = 1;
}

// What the exit writes, the next start reads.
// The settings file keeps some dimension values under two keys or names: the start fills the
// one value the tools use, the later spacing key deciding.
TEST_F(StartTest, DoppeltGenannteBemassungswerteSindEinWert)
{
    // Two spacing keys, 12 and 7,5, reach one value; kotengroesse fills the symbol size and the
    // three flags fill their switches.
    umgebung.von_hand(u("[Vermassung]\nMasslinienabstand=12\nmlabstand=7,5\nkotengroesse=6\n"
                        "AuchbeimMessen=1\nVortextflag=1\nNachtextflag=0\n"));
    starten();
    EXPECT_EQ(mehrfachmassabstand, 7.5);
    EXPECT_EQ(kotensymbolgroesse, 6);
    EXPECT_EQ(begrenzungbeimmessen, 1);
    EXPECT_EQ(vortextaktiv, 1);
    EXPECT_EQ(nachtextaktiv, 0);

    // A multiple-dimension run stacks its extension lines by that spacing, and a new level
    // mark takes that symbol size.
    werkzeugcode = 312;
    mehrfachmasszaehler = 0;
    const int32_t vorher = objektanzahl;
    for (int k = 0; k < 3; ++k)
        bemassung_anlegen(2, 0, 10, 10, 50, 10, 0, 0, 30, 20, 0, 0);
    werkzeugcode = 100;
    // Each call adds exactly one dimension object.
    ASSERT_EQ(objektanzahl, vorher + 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(bemassungsdatensatz(vorher + 1 + k)->hilfslinienlaenge,
                        float(k * 7.5 + masshilfslinienlaenge)) << k;
    EXPECT_EQ(mehrfachbemassungszaehler, 3);
    // The level mark is the newest object, so objektanzahl indexes it.
    bemassung_anlegen(12, 0, 10, 50, 10, 20, 0, 50, 30, 20, 0, 0);
    EXPECT_DOUBLE_EQ(bemassungsdatensatz(objektanzahl)->symbolgroesse, 6);
}

// Writes the alternate values at exit and starts again, expecting back every value the exit
// writes.
TEST_F(StartTest, WasDasEndeSchreibtLiestDerNaechsteStart)
{
    // The first start sets up the program before values are changed and written.
    starten();
    for (auto &s : startwerte())
        s.wert.setzen(s.anders);
    undostufen = 100;
    einstellungen_schreiben();
    // Resetting to the standards before the second start means any value that returns as anders
    // was read from the written file.
    for (auto &s : startwerte())
        s.wert.setzen(s.standard);
    starten();
    for (const auto &s : startwerte()) {
        // The unit and the printer page come from the project options, which the exit does
        // not write; the save options from their dialog.
        const std::string name = s.wert.name;
        // rfind(prefix, 0) == 0 is a starts-with test: "einheit" covers the unit, its name and
        // factor, "blatt" both sheet sizes, "autosave" both save entries, "stift" the pen widths
        // and colours but not zeichenstift or wandstift.
        if (name.rfind("einheit", 0) == 0 || name == "zeichnungsmassstab" || name.rfind("blatt", 0) == 0 ||
            name.rfind("autosave", 0) == 0 || name == "sicherheitskopie" || name == "speichernbeiende" ||
            name == "splineexport" || name == "exportmitschraffuren" || name == "normbreite" ||
            name == "nachkommastellen" || name == "masstexthoehe" || name == "masslinienabstand" ||
            name == "begrenzunggefuellt" || name.rfind("stift", 0) == 0)
            continue;
        EXPECT_EQ(s.wert.holen(), s.anders) << s.wert.name;
    }
    // The written file holds the undo count and the architecture widths in tenths: wall 240 as
    // "24", door 885 as "88.5".
    TIniFile ini(umgebung.datei());
    EXPECT_EQ(ini.ReadString("Undoschritte", "Anzahl", QString()), "100");
    EXPECT_EQ(ini.ReadString("Architektur", "Wand", QString()), "24");
    EXPECT_EQ(ini.ReadString("Architektur", u("Tür"), QString()), "88.5");
}

TEST_F(StartTest, BeschaedigteWerteOhneMeldung)
{
    // Each section mixes values that cannot be read, are empty, out of range or carry stray
    // characters, with readable ones such as Schrittweite=7,5, StiftBreite10=0,5, Tür=88,5 and
    // Teilung=25.
    umgebung.von_hand(u("[Projektoptionen]\nvarBlattformatBreite:=-5\nvarBlattformatHöhe:=hoch\nEinheit=99\n"
                        "Faktor=0\nMaßstab=\n"
                        "[Zeichenhilfen]\nKoordinaten in=x\nRasterabstand=1,2,3\nFangradius=\nSchrittweite=7,5\n"
                        "[Stiftbreiten]\nStiftBreite1=dick\nStiftFarbe9=grün\nStiftBreite10=0,5\n"
                        "[Vermassung]\n&architektengerechte Darstellung=zwei\nTexthöhe:=\nmesstexthoehe=5\n"
                        "[Speichern]\nAlle=nie\nbei Programmende=2\n"
                        "[Drucken]\nSegmente=ganz\n"
                        "[Architektur]\nWand=dick\nTür=88,5\n"
                        "[Hilfslinien]\nFarbe=rot\nTeilung=25\n"
                        "[Texteinstellungen]\nEditorzoom=\nFarbe1=12\nFarbe2=nein\n"
                        "[Mehrfachlinien]\nStil=4;?;\n"));
    // Preset values the start must overwrite; textfarbe ends at 0 and style entry 2 keeps the 1
    // set here.
    textfarbe = 99;
    mehrfachlinienstile = {0, 1, 1, 2, 3, 4, 5};
    starten();
    // Damaged: the default, or what makes a sheet, a unit and a scale.
    EXPECT_EQ(blattbreite, 297);
    EXPECT_EQ(blatthoehe, 270);
    // Einheit=99, Faktor=0 and an empty Maßstab fall back together to metres, 0.001 and 100.
    EXPECT_EQ(einheit, 3);
    EXPECT_EQ(einheitenname, "m");
    EXPECT_EQ(einheitenfaktor, 0.001);
    EXPECT_EQ(zeichnungsmassstab, 100);
    EXPECT_EQ(koordinatenanzeige, 1);
    // "1,2,3" is not read as a spacing, and an empty Fangradius gives its default 5, unlike the
    // empty text height below that gives 0.
    EXPECT_EQ(rasterabstand, 10);
    EXPECT_EQ(fangradius, 5);
    EXPECT_EQ(stiftbreiten[1], 1800);
    EXPECT_EQ(stiftfarben[9], 8421504);
    EXPECT_EQ(nachkommastellen, 4);
    EXPECT_EQ(masstexthoehe, 0.0f) << "an empty number is 0";
    EXPECT_EQ(autosaveintervall, 600000);
    EXPECT_EQ(wanddicke, 365);
    // "dick" leaves the wall at 365, and the control shows it as "36.5".
    EXPECT_EQ(umgebung.element<QComboBox>("ComboBox14")->currentText(), "36.5");
    EXPECT_EQ(hilfslinienfarbe, 0);
    EXPECT_EQ(editorzoom, 5);
    EXPECT_EQ(textfarbe, 0);
    // From "4;?;" the first field sets style 1 to 4; the unreadable second leaves style 2 at the
    // preset 1.
    EXPECT_EQ(mehrfachlinienstile[1], 4);
    EXPECT_EQ(mehrfachlinienstile[2], 1);
    // Sound values beside them are read.
    EXPECT_EQ(winkelschritt, 7.5);
    // Comma decimals are read: pen width 0,5 becomes 5000, and Tür 88,5 becomes 885 in tenths.
    EXPECT_EQ(stiftbreiten[10], 5000);
    EXPECT_EQ(messtexthoehe, 5);
    EXPECT_EQ(speichernbeiende, 2);
    EXPECT_EQ(tuerbreite, 885);
    EXPECT_EQ(teilerprozent, 25);
    EXPECT_EQ(segmentstufe, 1);
    // Every start the same, and still no message.
    starten();
    EXPECT_EQ(blattbreite, 297);
}

TEST_F(StartTest, EinFehlerndBlockMeldetSichUndDerStartGehtWeiter)
{
    // Thrown from a window hook to make one start block fail.
    const auto kaputt = [] { throw std::runtime_error("kaputt"); };
    // Block 4 fails through the sheet-menu hook, block 5 through the ruler hook.
    for (int block : {4, 5}) {
        SCOPED_TRACE(block);
        // A new window each round, so the failing hook of the first round is gone in the second.
        TTestfenster fenster;
        if (block == 4)
            fenster.beim.blattmenue_anlegen = kaputt;
        else
            fenster.beim.lineale_zeigen = kaputt;
        int pfeil = 0;
        fenster.beim.pfeilaktiv = [&pfeil] { ++pfeil; };
        // Cleared so a nonzero pattern entry after the start shows that later steps still ran.
        erweitertemuster.fill({});
        MeldungsRecorder meldungen;
        starten();
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        // The message names the failed block by its number.
        EXPECT_EQ(meldungen.meldungen()[0].text, "Initialisierungsfehler " + QString::number(block));
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
        // The steps after the failed block still ran.
        EXPECT_EQ(erweitertemuster[91][1] != 0, true);
        // The arrow hook still runs when block 4 fails but not when block 5 fails.
        EXPECT_EQ(pfeil, block < 5 ? 1 : 0);
    }
}

TEST_F(StartTest, VerschwundeneDateienVerlassenDieListe)
{
    // a, c and f exist as empty files; b is never created.
    const QString ordner = umgebung.ordner.path();
    for (const char *name : {"a.kdz", "c.kdz", "f.kdz"}) {
        QFile f(ordner + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Entries: a, a missing b, c, an empty one, the folder itself and f; the start keeps a, c and
    // f and closes the gaps, so they fill slots 1 to 3.
    umgebung.von_hand(QStringLiteral("[Dateien]\nDatei0=%1/a.kdz\nDatei1=%1/b.kdz\nDatei2=%1/c.kdz\nDatei3=\n"
                                     "Datei4=%1\nDatei5=%1/f.kdz\n")
                          .arg(ordner));
    starten();
    EXPECT_EQ(startdateien[1], ordner + "/a.kdz");
    EXPECT_EQ(startdateien[2], ordner + "/c.kdz");
    EXPECT_EQ(startdateien[3], ordner + "/f.kdz");
    EXPECT_EQ(startdateien[4], QString()) << "a folder is no drawing";
    // The start enters them into the recent-file list from the last, so the first ends on top.
    EXPECT_EQ(letztedateien[1], ordner + "/a.kdz");
    EXPECT_EQ(letztedateien[2], ordner + "/c.kdz");
    EXPECT_EQ(letztedateien[3], ordner + "/f.kdz");
    EXPECT_EQ(letztedateien[4], QString());
    // The action for the second recent entry shows c.kdz.
    EXPECT_EQ(umgebung.element<QAction>("Datei21")->text(), ordner + "/c.kdz");
}

TEST_F(StartTest, Architektur)
{
    // Worked: "Wand=24,0" gives 240 and "Tür=88.5" 885, read in tenths with comma or point; an
    // empty Fenster gives 0. In the upper-case case the section and keys are still found, 17.5
    // gives 175, and 1e400, beyond double range, leaves the door at 1010.
    struct Fall {
        const char *datei;
        double wand, tuer, fenster;
        bool schraffur;
    } faelle[] = {
        {"", 365, 1010, 1260, true},
        {"[Architektur]\nWand=24,0\nTür=88.5\nFenster=\nSchraffur=0\n", 240, 885, 0, false},
        {"[ARCHITEKTUR]\nwand=17.5\nTÜR=1e400\n", 175, 1010, 1260, true},
    };
    // Cases run one after another without resetting, yet the third expects 1260 for the window, so
    // the second case's 0 does not carry over.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datei);
        umgebung.von_hand(u(f.datei));
        // Only the settings are read here, yet the hatch radio button already follows them.
        einstellungen_lesen();
        EXPECT_EQ(wanddicke, f.wand);
        EXPECT_EQ(tuerbreite, f.tuer);
        EXPECT_EQ(fensterbreite, f.fenster);
        EXPECT_EQ(umgebung.element<QRadioButton>("RadioButton6")->isChecked(), f.schraffur);
    }
    wanddicke = 365;
    tuerbreite = 1010;
    fensterbreite = 1260;
    umgebung.element<QRadioButton>("RadioButton6")->setChecked(true);
    // Set to 2 so that the 1.0 expected after writing comes from architektur_schreiben.
    druckfaktor = 2;
    architektur_schreiben();
    EXPECT_EQ(druckfaktor, 1.0);
    TIniFile ini(umgebung.datei());
    // Written in tenths: 365, 1010 and 1260 become "36.5", "101" and "126"; the ticked button
    // writes Schraffur=1.
    EXPECT_EQ(ini.ReadString("Architektur", "Wand", QString()), "36.5");
    EXPECT_EQ(ini.ReadString("Architektur", u("Tür"), QString()), "101");
    EXPECT_EQ(ini.ReadString("Architektur", "Fenster", QString()), "126");
    EXPECT_EQ(ini.ReadString("Architektur", "Schraffur", QString()), "1");
}

TEST_F(StartTest, BibliothekenUndTexturen)
{
    // A path for library 2, one for texture set 3, and a general texture path.
    umgebung.von_hand(QStringLiteral("[Standardpfade]\nBibliothek_2=/sym/zwei\nTexturen_3=/tex/drei\nTexturen=/tex\n"));
    TTestfenster fenster;
    int texturen = 0;
    fenster.beim.refreshtexturen = [&texturen] { ++texturen; };
    einstellungen_lesen();
    // Library 2's path becomes SpeedButton34's tooltip and texture set 3's path SpeedButton38's;
    // SpeedButton33 gets none.
    EXPECT_EQ(umgebung.element<QToolButton>("SpeedButton34")->toolTip(), "/sym/zwei");
    EXPECT_EQ(umgebung.element<QToolButton>("SpeedButton33")->toolTip(), QString());
    EXPECT_EQ(umgebung.element<QToolButton>("SpeedButton38")->toolTip(), "/tex/drei");
    // One texture refresh for the whole read.
    EXPECT_EQ(texturen, 1);
}

TEST_F(StartTest, ArbeitsflaecheZeigtDieSchalter)
{
    TTestfenster fenster;
    // Collects the argument of every arbeitsflaeche_zeigen call.
    std::vector<bool> erstesmal;
    fenster.beim.arbeitsflaeche_zeigen = [&](bool e) { erstesmal.push_back(e); };
    // Pairs each button with the display switch it must show.
    struct Knopf {
        const char *name;
        uint8_t *schalter;
    } knoepfe[] = {{"ToolButton14", &flaechenanzeigen},       {"ToolButton15", &schraffurenanzeigen},
                   {"ToolButton16", &beschriftungenanzeigen}, {"ToolButton17", &bemassungenanzeigen},
                   {"ToolButton18", &bitmapsanzeigen},        {"ToolButton19", &stiftbreitenanzeigen},
                   {"ToolButton12", &hilfslinienanzeigen},    {"ToolButton84", &symboleanzeigen},
                   {"ToolButton11", &rasteranzeigen}};
    // Worked: in round 0 the switches at even positions are 0 and odd ones 1, round 1 swaps them
    // and round 2 repeats round 0, so every button must change state in each round.
    for (int runde = 0; runde < 3; ++runde) {
        for (size_t i = 0; i < std::size(knoepfe); ++i)
            *knoepfe[i].schalter = uint8_t((i + size_t(runde)) % 2);
        // The line styles are loaded again: the current one is the first.
        linienstil = 7;
        arbeitsflaecheeinblenden();
        EXPECT_EQ(linienstil, 1);
        for (size_t i = 0; i < std::size(knoepfe); ++i)
            EXPECT_EQ(umgebung.element<QToolButton>(knoepfe[i].name)->isChecked(), (i + size_t(runde)) % 2 == 1)
                << knoepfe[i].name;
    }
    // All switches are turned back on after the rounds.
    for (auto &k : knoepfe)
        *k.schalter = 1;
    // Only the very first call of the run shows the scale panel.
    ASSERT_EQ(erstesmal.size(), 3u);
    EXPECT_FALSE(erstesmal[1]);
    EXPECT_FALSE(erstesmal[2]);
}

TEST_F(StartTest, AutosaveUhr)
{
    // Saving switched off with an interval of 120000; the start must keep both.
    umgebung.von_hand(QStringLiteral("[Speichern]\nAutomatisch speichern=0\nAlle=120000\n"));
    for (uint32_t takt : {1000u, 0xFFFFFFF0u}) {
        // Replaces the clock the autosave reads with one returning the fixed reading.
        uhr_setzen([takt] { return takt; });
        autosave_init();
        EXPECT_EQ(autosaveaktiv, 0);
        EXPECT_EQ(autosaveintervall, 120000);
        // For a reading of 1000 the time equals the reading; for 0xFFFFFFF0, 16 below 2^32, the
        // expected time is 16.
        EXPECT_EQ(autosavezeitpunkt, takt == 1000u ? 1000u : 16u);
    }
    uhr_setzen(nullptr);
}

TEST(Dateigroesse, Faelle)
{
    QTemporaryDir ordner;
    const QString o = ordner.path();
    // Files of 7, 3 and 0 bytes; b.txt is written before a.txt.
    for (const auto &[name, groesse] : {std::pair{"b.txt", 7}, {"a.txt", 3}, {"leer.dat", 0}}) {
        QFile f(o + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(groesse, 'x'));
    }
    QDir(o).mkdir("unter");
    // Expected results: a file's size, 0 for the empty file and for the folder, -1 for a missing
    // file, a missing folder, an empty path and a pattern with no match. Both patterns match a.txt
    // and b.txt and expect 3, a.txt's size.
    const struct {
        QString pfad;
        int64_t erwartet;
    } faelle[] = {
        {o + "/b.txt", 7},   {o + "/leer.dat", 0}, {o + "/fehlt.txt", -1}, {o + "/*.txt", 3},
        {o + "/?.txt", 3},   {o + "/*.kdz", -1},   {o + "/unter", 0},      {"/gibt/es/nicht/x", -1},
        {QString(), -1},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(dateigroesse(f.pfad), f.erwartet) << f.pfad.toStdString();
}

TEST(Tempdateien, AlleNummeriertenBilderUndDieSicherung)
{
    // The backup temp file and images 1, 2, 3 and 5, leaving a gap at 4.
    const QStringList dateien{sicherungstempdatei(), bildtempdatei(1), bildtempdatei(2), bildtempdatei(3),
                              bildtempdatei(5)};
    for (const QString &d : dateien) {
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    tempdateien_loeschen();
    // The backup and images 1 to 3 are the first four entries.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(QFile::exists(dateien[i])) << dateien[i].toStdString();
    EXPECT_TRUE(QFile::exists(bildtempdatei(5))) << "the numbering ends at the first gap";
    QFile::remove(bildtempdatei(5));
    // The backup temp path lies inside the private temp folder.
    EXPECT_TRUE(sicherungstempdatei().startsWith(privater_tempordner()));
}

} // namespace
