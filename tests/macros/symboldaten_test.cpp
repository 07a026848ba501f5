// The symbol data commands drive the symbol data form unseen: fields found by caption whatever
// the letter case, values written to the symbol's file, masks made and assigned.
#include "makrofenstertest.h"

#include "platform/inidatei.h"
#include "properties/symbolinfo.h"

namespace {

class MakroSymboldaten : public MakroFensterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        qputenv("XDG_DATA_HOME", daten.path().toUtf8());
        MakroFensterTest::SetUp();
    }
    void TearDown() override
    {
        MakroFensterTest::TearDown();
        qunsetenv("XDG_DATA_HOME");
    }
    QString eintrag(const QString &datei, const QString &abschnitt, const QString &schluessel)
    {
        TIniFile ini(symbolinfoordner() + datei);
        return ini.ReadString(abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }
    QTemporaryDir daten;
};

TEST_F(MakroSymboldaten, FelderLesenUndSchreibenNachBeschriftung)
{
    // A symbol without data shows the form's default captions (no colon) with empty values.
    lauf(QStringLiteral("tisch preis GETSYMINFO tisch Preis: GETSYMINFO"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(stapel(), (std::vector<QString>{"", "-"}));

    lauf(QStringLiteral("tisch.kds MATERIAL Eiche SETSYMINFO tisch.kds Gewicht (12 kg) SETSYMINFO "
                        "tisch.kds material GETSYMINFO tisch.kds gewicht GETSYMINFO"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(stapel(), (std::vector<QString>{"Eiche", "12 kg"}));
    EXPECT_EQ(eintrag(QStringLiteral("tisch.kds.ini"), QStringLiteral("tisch.kds"), QStringLiteral("e3")),
              QStringLiteral("Eiche"));
    EXPECT_EQ(eintrag(QStringLiteral("tisch.kds.ini"), QStringLiteral("tisch.kds"), QStringLiteral("l4")),
              QStringLiteral("Gewicht"));
    // The form stays unseen.
    EXPECT_FALSE(symbolinfo().isVisible());
}

TEST_F(MakroSymboldaten, MaskeAnlegenUndZuweisen)
{
    // Caption 1 lies directly below the name; captions past ten are dropped.
    lauf(QStringLiteral("(Höhe:) (Breite:) Tür 2 CREATEMASK"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_TRUE(maskenliste().contains(QStringLiteral("Tür")));

    lauf(QStringLiteral("tuer.kds Breite: 90 SETSYMINFO tuer.kds tür SETSYMMASK tuer.kds Breite: GETSYMINFO"));
    EXPECT_EQ(meldung(), QString());
    TIniFile ini(symbolinfodatei(QStringLiteral("tuer.kds")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("tuer.kds"), QStringLiteral("Mask"), QString()), QStringLiteral("Tür"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("tuer.kds"), QStringLiteral("l1"), QString()), QStringLiteral("Breite:"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("tuer.kds"), QStringLiteral("l2"), QString()), QStringLiteral("Höhe:"));

    lauf(QStringLiteral("tuer.kds Fenster SETSYMMASK"));
    EXPECT_TRUE(meldung().contains(QStringLiteral("Datenmaske Fenster nicht vorhanden"))) << meldung().toStdString();
}

TEST_F(MakroSymboldaten, ZuWenigeOperandenAendernNichts)
{
    lauf(QStringLiteral("a Maske 3 CREATEMASK"));
    EXPECT_NE(meldung(), QString());
    EXPECT_FALSE(maskenliste().contains(QStringLiteral("Maske")));
}

} // namespace
