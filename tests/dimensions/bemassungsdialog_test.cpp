// The dimension dialog on its real widgets: the style with OK and after a restart, the
// selection changed by decided controls only, "Übertragen" then "Abbrechen", element mode and
// undo; profiles written, read, shortened, with points, damaged and in another case.
#include "einstellungshilfen.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "dimensions/bemassungsdialog.h"
#include "dimensions/bemassungsprofile.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/bemassungseinstellungen.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Bemassungsdialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", daten.path().toUtf8());
        profile = daten.path() + QStringLiteral("/korvida");
        QDir().mkpath(profile);
        leere_zeichnung_fuer_test();
        undo_zuruecksetzen();
        pixelgroesse = 1;
        ansichtlinks = ansichtoben = 0;
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 100;
        vermassung_anwenden(TVermassOpt{});
        platzmangelrechts = 0;
        masstextstil = 0;
        keinenullen = 0;
        masszahlwaagerecht = 0;
        kotendarstellung = 0;
        auswahlvorhanden = 0;
        gefundenesobjekt = 0;
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    int32_t bemassung(double laenge, uint8_t stift = 3, uint8_t stil = 0)
    {
        masslinienstift = masshilfslinienstift = massbegrenzungsstift = stift;
        masstextstil = stil;
        undoschritt_beginnen();
        bemassung_anlegen(2, 0, 0, 0, laenge, 0, 0, 10, laenge, 10, 0, 0);
        undozustand_setzen(objektanzahl, undostufe);
        masstextstil = 0;
        masslinienstift = masshilfslinienstift = massbegrenzungsstift = 3;
        return objektanzahl;
    }
    void waehlen(std::initializer_list<int32_t> elemente)
    {
        for (int32_t i : elemente)
            auswahlmarke_setzen(i, 1);
        auswahlvorhanden = 1;
        gefundenesobjekt = *elemente.begin();
    }
    const tmessdaten &satz(int32_t i) { return *bemassungsdatensatz(i); }

    template <class T>
    T *element(TVermassung &d, const char *name)
    {
        T *w = d.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click on the button's indicator, where check and radio boxes take it.
    void klick(TVermassung &d, const char *name)
    {
        QAbstractButton *b = element<QAbstractButton>(d, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    TEinstellungsumgebung umgebung{false};
    QTemporaryDir daten;
    QString profile; // the user's profile folder
};

TEST_F(Bemassungsdialog, StilMitOkUndNachDemNeustart)
{
    TVermassung d;
    d.show();
    klick(d, "RadioButton3");              // "Kreis"
    klick(d, "RadioButton11");             // two decimals
    auto *hoehe = element<TFSpinEdit>(d, "mastexthoehe");
    hoehe->setText(QStringLiteral("3,456"));
    klick(d, "CheckBox6");                 // "R"
    klick(d, "Button1");
    EXPECT_EQ(massbegrenzungsart, 2);
    EXPECT_EQ(nachkommastellen, 2);
    EXPECT_FLOAT_EQ(masstexthoehe, 3.46f);
    EXPECT_EQ(radiuszeichen, 1);
    // A restart reads the style from the settings file.
    vermassung_anwenden(TVermassOpt{});
    EXPECT_EQ(massbegrenzungsart, 0);
    TVermassOpt s;
    ASSERT_TRUE(vermassung_lesen(s));
    vermassung_anwenden(s);
    EXPECT_EQ(massbegrenzungsart, 2);
    EXPECT_EQ(nachkommastellen, 2);
    EXPECT_FLOAT_EQ(masstexthoehe, 3.46f);
    EXPECT_EQ(radiuszeichen, 1);
}

TEST_F(Bemassungsdialog, UnberuehrtAendertNurPlatzmangel)
{
    const int32_t a = bemassung(100, 1), b = bemassung(50, 5);
    waehlen({a, b});
    platzmangelrechts = 1;
    TVermassung d;
    d.show();
    EXPECT_EQ(element<QCheckBox>(d, "CheckBox6")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(element<QComboBox>(d, "ComboBox7")->currentIndex(), -1);
    klick(d, "Button1");
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_bemassung || undozustand(i) <= 0)
            continue;
        const tmessdaten &m = satz(i);
        EXPECT_EQ(m.nachrechts, 1);
        EXPECT_EQ(m.linienstift, m.x4 == 100 ? 1 : 5);
        EXPECT_EQ(m.zahlformat, 4);
        EXPECT_EQ(m.schrift, QStringLiteral("Arial"));
        EXPECT_FLOAT_EQ(m.texthoehe, 3.5f);
    }
    // The style itself is as it was.
    EXPECT_EQ(masslinienstift, 3);
    EXPECT_EQ(platzmangelrechts, 1);
}

TEST_F(Bemassungsdialog, NurFettEntschieden)
{
    const int32_t a = bemassung(100, 3, 2 + 16), b = bemassung(50, 3, 4);
    waehlen({a, b});
    TVermassung d;
    d.show();
    klick(d, "CheckBox20");
    EXPECT_EQ(element<QCheckBox>(d, "CheckBox20")->checkState(), Qt::Checked);
    klick(d, "Button1");
    int geprueft = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_bemassung || undozustand(i) <= 0)
            continue;
        EXPECT_EQ(satz(i).textstil, satz(i).x4 == 100 ? 1 + 2 + 16 : 1 + 4);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 2);
    EXPECT_EQ(masstextstil, 0);
}

TEST_F(Bemassungsdialog, UebertragenDannAbbrechenLaesstDenStil)
{
    const int32_t a = bemassung(100, 1);
    waehlen({a});
    TVermassung d;
    d.show();
    klick(d, "RadioButton2");
    klick(d, "Button5"); // "Übertragen"
    klick(d, "Button2"); // "Abbrechen"
    EXPECT_EQ(massbegrenzungsart, 0);
    EXPECT_EQ(masslinienstift, 3);
    EXPECT_EQ(massbegrenzungsstift, 3);
    EXPECT_EQ(bemassungsfont, QStringLiteral("Arial"));
    EXPECT_EQ(nachkommastellen, 4);
    // The dimension took the slash, and undo gives it back its arrow.
    int32_t neu = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung && undozustand(i) > 0)
            neu = i;
    ASSERT_GT(neu, 0);
    EXPECT_EQ(satz(neu).begrenzungsart, 1);
    EXPECT_EQ(satz(neu).linienstift, 1);
    rueckgaengig();
    int32_t alt = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung && undozustand(i) > 0)
            alt = i;
    ASSERT_GT(alt, 0);
    EXPECT_EQ(satz(alt).begrenzungsart, 0);
}

TEST_F(Bemassungsdialog, ElementModus)
{
    const int32_t a = bemassung(100, 2);
    waehlen({a});
    ebenenmassstaebe[1] = 50;
    bei_dialog<TVermassung>([this](TVermassung &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Streckenbemaßung"));
        EXPECT_EQ(element<QComboBox>(d, "ComboBox7")->currentIndex(), 2);
        element<QLineEdit>(d, "Edit6")->setText(QStringLiteral("250"));
        klick(d, "RadioButton2");
        klick(d, "Button1");
    });
    bemassungsinfo_zeigen();
    int32_t neu = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung && undozustand(i) > 0)
            neu = i;
    ASSERT_GT(neu, 0);
    EXPECT_EQ(satz(neu).masstext, QStringLiteral("5"));  // 250 / 1 / 50
    EXPECT_EQ(satz(neu).begrenzungsart, 1);
    EXPECT_EQ(satz(neu).linienstift, 2);
    EXPECT_EQ(massbegrenzungsart, 0); // the style stays
    EXPECT_EQ(auswahlvorhanden, 0);
    ebenenmassstaebe[1] = 0;
}

TEST_F(Bemassungsdialog, ElementModusEinerKote)
{
    kotensymbolgroesse = 4;
    undoschritt_beginnen();
    bemassung_anlegen(12, 0, 10, 50, 10, 20, 0, 50, 30, 20, 0, 0);
    undozustand_setzen(objektanzahl, undostufe);
    waehlen({objektanzahl});
    bei_dialog<TVermassung>([this](TVermassung &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kotenbemaßung"));
        EXPECT_FALSE(element<QWidget>(d, "Koten")->isHidden());
        EXPECT_FLOAT_EQ(element<TFSpinEdit>(d, "FSpinEdit4")->GetValue(), 4.0f);
        element<TFSpinEdit>(d, "FSpinEdit4")->setText(QStringLiteral("8"));
        klick(d, "Button1");
    });
    bemassungsinfo_zeigen();
    int32_t neu = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung && undozustand(i) > 0)
            neu = i;
    ASSERT_GT(neu, 0);
    EXPECT_DOUBLE_EQ(satz(neu).symbolgroesse, 8);
    EXPECT_DOUBLE_EQ(kotensymbolgroesse, 4); // the style stays
}

TBemassungsprofil beispielprofil()
{
    TBemassungsprofil p;
    p.radio = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    p.kaesten = {1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1};
    p.edit1 = 1.5;
    p.fspinedit2 = 7;
    p.edit2 = 2.5;
    p.edit3 = 2.25;
    p.edit4 = 1.414;
    p.edit5 = 20;
    p.mastexthoehe = 3.5;
    p.toleranztexthoehe = 2.5;
    p.edit7 = QStringLiteral("+0,1");
    p.edit8 = QStringLiteral("-0,2");
    p.shape1 = 255;
    p.shape2 = 16711871;
    p.combobox1 = 3;
    p.combobox3 = QStringLiteral("Arial");
    p.combobox4 = 4;
    p.combobox7 = 5;
    p.checkbox13 = 1;
    p.checkbox14 = 0;
    p.checkbox16 = 1;
    p.checkbox17 = 0;
    p.edit9 = QStringLiteral("ca.");
    p.edit10 = QStringLiteral("Länge");
    p.checkbox18 = 1;
    p.radiogroup2 = 1;
    p.checkbox19 = 1;
    p.fspinedit4 = 4;
    p.fspinedit3 = 12.5;
    p.textstil = {1, 0, 1, 0};
    return p;
}

TEST(Bemassungsprofile, ZeilenUndRueckweg)
{
    const QByteArray text = bemassungsprofil_text(beispielprofil());
    const QList<QByteArray> zeilen = text.split('\n');
    EXPECT_EQ(zeilen.size(), 57); // 56 lines, each with CR LF
    EXPECT_EQ(zeilen[25], QByteArray("1,5\r"));
    EXPECT_EQ(zeilen[46], QByteArray("L\xE4nge\r"));
    TBemassungsprofil p;
    QString fehler;
    ASSERT_TRUE(bemassungsprofil_lesen(text, p, fehler));
    EXPECT_EQ(bemassungsprofil_text(p), text);
    EXPECT_EQ(p.bloecke, 4);
}

TEST(Bemassungsprofile, DreiundvierzigZeilenUndPunkte)
{
    QList<QByteArray> zeilen = bemassungsprofil_text(beispielprofil()).split('\n');
    QByteArray kurz;
    for (int k = 0; k < 43; ++k)
        kurz += zeilen[k] + '\n';
    kurz.replace("1,5\r", "1.5\r");
    TBemassungsprofil p;
    p.edit9 = QStringLiteral("bleibt");
    p.textstil = {0, 1, 0, 1};
    QString fehler;
    ASSERT_TRUE(bemassungsprofil_lesen(kurz, p, fehler));
    EXPECT_EQ(p.bloecke, 0);
    EXPECT_DOUBLE_EQ(p.edit1, 1.5);
    EXPECT_EQ(p.edit9, QStringLiteral("bleibt"));
    EXPECT_EQ(p.textstil, (std::array<uint8_t, 4>{0, 1, 0, 1}));
}

TEST(Bemassungsprofile, BeschaedigtGanzOderGarNicht)
{
    QList<QByteArray> zeilen = bemassungsprofil_text(beispielprofil()).split('\n');
    const std::vector<std::pair<int, QByteArray>> schaeden = {
        {0, "ja\r"}, {27, "zwei\r"}, {37, "x\r"}, {52, "?\r"}};
    for (const auto &[zeile, inhalt] : schaeden) {
        QList<QByteArray> z = zeilen;
        z[zeile] = inhalt;
        TBemassungsprofil p;
        p.edit7 = QStringLiteral("vorher");
        QString fehler;
        EXPECT_FALSE(bemassungsprofil_lesen(z.join('\n'), p, fehler)) << zeile;
        EXPECT_EQ(p.edit7, QStringLiteral("vorher"));
        EXPECT_TRUE(fehler.contains(QStringLiteral("beschädigt")));
    }
    // A block cut in its middle is damage too.
    QByteArray halb;
    for (int k = 0; k < 45; ++k)
        halb += zeilen[k] + '\n';
    TBemassungsprofil p;
    QString fehler;
    EXPECT_FALSE(bemassungsprofil_lesen(halb, p, fehler));
}

TEST_F(Bemassungsdialog, ProfilSpeichernLadenUndGrossschreibung)
{
    TVermassung d;
    d.show();
    klick(d, "RadioButton2");
    klick(d, "CheckBox8");
    auto *name = element<QComboBox>(d, "ComboBox2");
    name->setEditText(QStringLiteral("Werkstatt"));
    klick(d, "Speicherbutton");
    ASSERT_TRUE(QFile::exists(profile + QStringLiteral("/Werkstatt.kdb")));
    EXPECT_EQ(name->count(), 1);
    name->setEditText(QStringLiteral("WERKSTATT"));
    klick(d, "Speicherbutton");
    EXPECT_EQ(name->count(), 1); // no second entry for another case
    EXPECT_EQ(QDir(profile).entryList({QStringLiteral("*.kdb")}).size(), 1);

    klick(d, "RadioButton4");
    klick(d, "CheckBox8");
    name->setCurrentIndex(0);
    d.ComboBox2Click();
    EXPECT_TRUE(element<QRadioButton>(d, "RadioButton2")->isChecked());
    EXPECT_TRUE(element<QCheckBox>(d, "CheckBox8")->isChecked());
    EXPECT_EQ(element<QCheckBox>(d, "CheckBox16")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(bemassungsprofildatei(QStringLiteral("werkstatt")),
              profile + QStringLiteral("/Werkstatt.kdb"));
    d.Button2Click();
}

TEST_F(Bemassungsdialog, ProfilUeberDateidialoge)
{
    const QString datei = daten.path() + QStringLiteral("/anderswo");
    QStringList titel;
    dateidialoghaken_setzen([&](const TDateianfrage &a) {
        titel << a.titel;
        return TDateiantwort{true, datei + (a.art == TDateidialogart::oeffnen ? ".kdb" : ""), 1};
    });
    TVermassung d;
    d.show();
    klick(d, "RadioButton3");
    klick(d, "Button7"); // "Speichern..."
    ASSERT_TRUE(QFile::exists(datei + QStringLiteral(".kdb")));
    klick(d, "RadioButton1");
    klick(d, "Button6"); // "Laden..."
    EXPECT_TRUE(element<QRadioButton>(d, "RadioButton3")->isChecked());
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Bemaßungseinstellungen speichern"),
                                  QStringLiteral("Bemaßungseinstellungen laden")}));
    dateidialoghaken_setzen(nullptr);
    d.Button2Click();
}

TEST_F(Bemassungsdialog, ProfilAnwendenMitAuswahl)
{
    TBemassungsprofil p = beispielprofil();
    p.edit3 = 3.5;
    ASSERT_TRUE(datei_sicher_schreiben(profile + QStringLiteral("/Schmal.kdb"),
                                       bemassungsprofil_text(p)));
    const int32_t a = bemassung(100);
    waehlen({a});
    ASSERT_TRUE(bemassungsprofil_anwenden(QStringLiteral("schmal")));
    int32_t neu = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_bemassung && undozustand(i) > 0)
            neu = i;
    ASSERT_GT(neu, 0);
    EXPECT_EQ(satz(neu).begrenzungsart, 1);    // "Schrägstrich"
    EXPECT_EQ(satz(neu).zahlformat, 3);
    EXPECT_FLOAT_EQ(satz(neu).hilfslinienueberstand, 3.5f); // a decided numeric field
    EXPECT_EQ(massbegrenzungsart, 0);         // the style stays
    EXPECT_FALSE(bemassungsprofil_anwenden(QStringLiteral("fehlt")));
}

} // namespace
