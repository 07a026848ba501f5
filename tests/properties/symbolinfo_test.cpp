// The symbol data dialog on its real widgets: defaults, older files, web buttons, masks
// missing and saved, write failures, and hostile mask lists and names that must stay inside
// the data folder.
#include "modalhilfe.h"
#include "testhilfen.h"

#include "kernel/startwerte.h"
#include "platform/inidatei.h"
#include "platform/shelloeffner.h"
#include "properties/symbolinfo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Symboldaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", daten.path().toUtf8());
        symbolinfopfad = vorgaben.path() + QStringLiteral("/");
        maskezuweisen = false;
        symboldateiname = QStringLiteral("/irgendwo/Tisch.kds");
    }
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        symbolinfopfad.clear();
    }
    static void schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QString eigene(const QString &name) const { return symbolinfoordner() + name; }

    QTemporaryDir daten, vorgaben;
    TSymbolinfo d;
};

// With no symbol data file at all, the dialog must show its defaults: fields 1 to 5 visible with
// their standard labels, fields 6 to 10 hidden, the mask "Standard" chosen, and the symbol file
// name shown in full in Panel1.
TEST_F(Symboldaten, VorgabenOhneDatei)
{
    d.FormShow();
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(d.Edit[size_t(i)]->isHidden()) << i;
    for (int i = 6; i <= 10; ++i)
        EXPECT_TRUE(d.Edit[size_t(i)]->isHidden()) << i;
    EXPECT_EQ(d.Label[1]->text(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(d.Label[5]->text(), QStringLiteral("Preis"));
    EXPECT_EQ(d.ComboBox3->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(d.Panel1->text(), symboldateiname);
}

// The shipped file uses the single-letter keys N, B, M, G and P. They must fill the fields in
// order, so M's "Eiche" lands in field 3 and is saved as e3. The old N key must still be there in
// the saved copy.
TEST_F(Symboldaten, AlteFelderWerdenWerteUndBleiben)
{
    schreiben(vorgaben.path() + QStringLiteral("/Tisch.kds.ini"),
              "[Tisch.kds]\r\nN=Tisch\r\nB=rund\r\nM=Eiche\r\nG=20\r\nP=99\r\n");
    d.FormShow();
    EXPECT_EQ(d.Edit[1]->text(), QStringLiteral("Tisch"));
    EXPECT_EQ(d.Edit[5]->text(), QStringLiteral("99"));
    ASSERT_TRUE(d.Button1Click());
    // Written into the user's folder, the shipped file untouched.
    TIniFile ini(eigene(QStringLiteral("Tisch.kds.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Tisch.kds"), QStringLiteral("e3"), QString()), QStringLiteral("Eiche"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Tisch.kds"), QStringLiteral("N"), QString()), QStringLiteral("Tisch"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Tisch.kds"), QStringLiteral("Mask"), QString()), QStringLiteral("Standard"));
    TIniFile alt(vorgaben.path() + QStringLiteral("/Tisch.kds.ini"));
    EXPECT_FALSE(alt.ValueExists(QStringLiteral("Tisch.kds"), QStringLiteral("e3")));
}

// A replacement opener records each URL instead of starting a browser. It is reset to nullptr at
// the end so later tests get the normal opener back.
TEST_F(Symboldaten, Webknopf)
{
    std::vector<QUrl> geoeffnet;
    shelloeffner_setzen([&geoeffnet](const QUrl &u) {
        geoeffnet.push_back(u);
        return true;
    });
    MeldungsRecorder meldungen;
    d.FormShow();
    const struct {
        const char *text;
        bool knopf, oeffnet;
    } faelle[] = {
        {"http://example.org/tisch", true, true}, {"HTTPS://Example.org", true, true},
        {"Http:", true, false},                   {"http//kein-schema", true, false},
        {"httpx://example.org", true, false},     {"ftp://example.org", false, false},
        {"Holz", false, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        geoeffnet.clear();
        d.Edit[2]->setText(QString::fromLatin1(f.text));
        EXPECT_EQ(!d.SpeedButton[2]->isHidden(), f.knopf);
        // The button is clicked only when visible, so the open count checks the button's own
        // validation rather than a click on a hidden widget.
        if (f.knopf)
            d.SpeedButton[2]->click();
        EXPECT_EQ(geoeffnet.size(), f.oeffnet ? 1u : 0u);
    }
    shelloeffner_setzen(nullptr);
}

// The list names two masks, but only "Standard" can have a file here. Choosing "Leer" must clear
// every label and hide every field.
TEST_F(Symboldaten, FehlendeMaskeUndNeueMaske)
{
    schreiben(eigene(QStringLiteral("Mask_List.ini")),
              "[Eingabemasken]\r\nAnzahl=2\r\n1=Standard\r\n2=Leer\r\n");
    d.FormShow();
    d.Edit[1]->setText(QStringLiteral("Stuhl"));
    d.ComboBox3->setCurrentIndex(1);
    d.ComboBox3Change(); // "Leer" has no file
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(d.Label[size_t(i)]->text().isEmpty());
        EXPECT_TRUE(d.Edit[size_t(i)]->isHidden());
    }
    // While a new mask is being made, Button1 (save) is disabled. Edit[11] takes label 1 and
    // Edit[21] the mask name until Button5 stores it.
    d.Button3Click();
    EXPECT_FALSE(d.Button1->isEnabled());
    d.Edit[11]->setText(QStringLiteral("Farbe"));
    d.Edit[21]->setText(QStringLiteral("Möbel"));
    ASSERT_TRUE(d.Button5Click());
    // Storing the mask re-enables saving, selects the new mask and shows its field. It also
    // appends the name to the list under the next number, so the count goes from 2 to 3 and key 3
    // holds "Möbel". A file MASK_Möbel.ini is written with the label under l1.
    EXPECT_TRUE(d.Button1->isEnabled());
    EXPECT_EQ(d.ComboBox3->currentText(), QStringLiteral("Möbel"));
    EXPECT_FALSE(d.Edit[1]->isHidden());
    TIniFile liste(eigene(QStringLiteral("Mask_List.ini")));
    EXPECT_EQ(liste.ReadInteger(QStringLiteral("Eingabemasken"), QStringLiteral("Anzahl"), 0), 3);
    EXPECT_EQ(liste.ReadString(QStringLiteral("Eingabemasken"), QStringLiteral("3"), QString()), QStringLiteral("Möbel"));
    TIniFile maske(eigene(QStringLiteral("MASK_Möbel.ini")));
    EXPECT_EQ(maske.ReadString(QStringLiteral("Eingabemaske"), QStringLiteral("l1"), QString()), QStringLiteral("Farbe"));
    ASSERT_TRUE(d.Button1Click());
    TIniFile symbol(eigene(QStringLiteral("Tisch.kds.ini")));
    EXPECT_EQ(symbol.ReadString(QStringLiteral("Tisch.kds"), QStringLiteral("e1"), QString()), QStringLiteral("Stuhl"));
    EXPECT_EQ(symbol.ReadString(QStringLiteral("Tisch.kds"), QStringLiteral("Mask"), QString()), QStringLiteral("Möbel"));
}

// The checks in the callback run on the open dialog that exec() shows below. Whether a message was
// recorded is captured before Button2 closes the dialog, and the failed save must leave the dialog
// visible. exec() then returns Rejected.
TEST_F(Symboldaten, SchreibfehlerLaesstDenDialogOffen)
{
    // A folder where the file should be: no write can succeed, whoever runs the test.
    QDir().mkpath(eigene(QStringLiteral("Tisch.kds.ini")));
    MeldungsRecorder meldungen;
    bei_dialog<TSymbolinfo>([&meldungen](TSymbolinfo &s) {
        s.Edit[1]->setText(QStringLiteral("x"));
        s.Button1->click();
        EXPECT_TRUE(s.isVisible());
        const bool gemeldet = !meldungen.meldungen().empty() &&
                              meldungen.meldungen()[0].text.contains(QStringLiteral("nicht geschrieben"));
        s.Button2->click();
        EXPECT_TRUE(gemeldet);
    });
    EXPECT_EQ(d.exec(), int(QDialog::Rejected));
}

// The list claims two billion entries but holds only three keys, so exactly three names come back,
// hostile ones included.
TEST_F(Symboldaten, FeindlicheListenUndNamen)
{
    schreiben(eigene(QStringLiteral("Mask_List.ini")),
              "[Eingabemasken]\r\nAnzahl=2000000000\r\n1=Standard\r\n2=../../ausbruch\r\n3=\x01\x02..\r\n");
    const QStringList namen = maskenliste();
    EXPECT_EQ(namen.size(), 3);
    // Slashes are dropped from a mask name while its dots stay, giving "MASK_....ausbruch.ini". A
    // name made only of control characters and dots gives an empty file name.
    EXPECT_EQ(maskendateiname(QStringLiteral("../../ausbruch")), QStringLiteral("MASK_....ausbruch.ini"));
    EXPECT_EQ(maskendateiname(QStringLiteral("\x01\x02..")), QString());
    EXPECT_EQ(maskendateiname(QStringLiteral("..")), QString());
    // Only the last path part after a slash or a backslash becomes the key, and control characters
    // are removed from it. A last part of "." or ".." gives an empty key.
    const struct {
        const char *name, *schluessel;
    } faelle[] = {{"/a/b/Tisch.kds", "Tisch.kds"}, {"C:\\Symbole\\Bank.kds", "Bank.kds"},
                  {"..", ""},                      {"../..", ""},
                  {"Ti\nsch", "Tisch"},            {"x/.", ""}};
    for (const auto &f : faelle)
        EXPECT_EQ(symbolschluessel(QString::fromLatin1(f.name)), QString::fromLatin1(f.schluessel)) << f.name;

    MeldungsRecorder meldungen;
    // An empty key makes saving fail outright.
    symboldateiname = QStringLiteral("../..");
    d.FormShow();
    EXPECT_FALSE(d.Button1Click());
    // Here the key is "ausbruch", so the data lands in the user's folder as ausbruch.ini. The new
    // mask name "../../weg" becomes MASK_....weg.ini beside it.
    symboldateiname = QStringLiteral("../../ausbruch");
    d.FormShow();
    d.ComboBox3->setCurrentIndex(1);
    d.Button3Click();
    d.Edit[21]->setText(QStringLiteral("../../weg"));
    ASSERT_TRUE(d.Button5Click());
    ASSERT_TRUE(d.Button1Click());
    // Everything written stays inside the data folder.
    QDir oben(daten.path());
    EXPECT_FALSE(QFileInfo::exists(daten.path() + QStringLiteral("/weg.ini")));
    EXPECT_FALSE(QFileInfo::exists(daten.path() + QStringLiteral("/ausbruch.ini")));
    EXPECT_TRUE(QFileInfo::exists(eigene(QStringLiteral("ausbruch.ini"))));
    EXPECT_TRUE(QFileInfo::exists(eigene(QStringLiteral("MASK_....weg.ini"))));
    // A huge count with garbage keys gives no more names than keys.
    schreiben(eigene(QStringLiteral("Mask_List.ini")), QByteArray("[Eingabemasken]\r\nAnzahl=-5\r\n\xff\xfe\r\n"));
    // A negative count with an undecodable key line yields an empty list.
    EXPECT_TRUE(maskenliste().isEmpty());
}

} // namespace
