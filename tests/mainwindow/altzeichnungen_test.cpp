// The earlier products' drawings through the real window: the open dialog and the command
// line, the layer list and menu they fill, the save command they leave, and Esc while one
// is read.
#include "fenstertest.h"

#include "../exchange/altformatbau.h"
#include "dateidialoghilfen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "mainwindow/programmstart.h"
#include "platform/dienste.h"
#include "platform/tastenzustand.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fixture on the real window. Each test writes its drawings into its own temporary folder, and
// TearDown takes back the key-state and clock replacements before the base fixture closes the
// window.
class Altzeichnungen : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // The recent list starts empty, so slot 1 holds a name only when the test's read put it
        // there.
        letztedateien.fill(QString());
        zuladen = 0;
    }
    void TearDown() override
    {
        tastenzustand_ersetzen(nullptr);
        uhr_setzen(nullptr);
        FensterTest::TearDown();
    }
    QString schreiben(const QString &name, const QByteArray &daten)
    {
        const QString datei = ordner.filePath(name);
        QFile f(datei);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function. The
        // path is returned even when the file could not be written.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(daten);
        return datei;
    }
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    QTemporaryDir ordner;
};

QByteArray kvg_mit_ebenen(int linien)
{
    TKvgKopf k;
    k.ebenen = {"Wände", "Möbel", "Maße", "Text", "", "Sechs"};
    TKvgBau b;
    b.kopf(k);
    for (int n = 0; n < linien; ++n)
        b.linie('L', n % 100, n / 100, n % 100 + 5, n / 100 + 5);
    b.ende();
    return b.p.daten;
}

TEST_F(Altzeichnungen, KvgUeberDenOeffnenDialogFuelltEbenenlisteUndMenue)
{
    const QString datei = schreiben(QStringLiteral("alt.KVG"), kvg_mit_ebenen(3));
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei);
    MeldungsRecorder meldungen;
    // The recorder answers the open dialog with datei, so the command reads that file.
    punkt("ffnen1")->trigger();
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 3);
    // Layer 5 has no name in the file, so its menu item carries the generic "Ebene 5".
    ASSERT_NE(fenster->ebenenmenue[5], nullptr);
    EXPECT_EQ(fenster->ebenenmenue[5]->text(), QStringLiteral("Ebene 5"));
    EXPECT_TRUE(fenster->ebenenmenue[5]->isVisible());
    EXPECT_EQ(fenster->ebenenmenue[1]->text(), QStringLiteral("Wände"));
    auto *liste = fenster->findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    ASSERT_NE(liste, nullptr);
    EXPECT_GE(liste->findText(QStringLiteral("Ebene 5"), Qt::MatchContains), 0);
    EXPECT_GE(liste->findText(QStringLiteral("Möbel"), Qt::MatchContains), 0);
    // Saved only under a new name; the name is in the recent files.
    EXPECT_FALSE(punkt("Sichern1")->isEnabled());
    EXPECT_EQ(letztedateien[1], datei);
    EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei);
}

TEST_F(Altzeichnungen, KvgVonDerBefehlszeile)
{
    const QString datei = schreiben(QStringLiteral("start.kvg"), kvg_mit_ebenen(2));
    // The file is given as the second command-line argument and is picked up by the activation.
    // The line is set back right after, so later activations see no file.
    befehlszeile_setzen({QStringLiteral("korvida"), datei});
    fenster->aktivierungen = 0;
    MeldungsRecorder meldungen;
    fenster->FormActivate(fenster.get());
    befehlszeile_setzen({QStringLiteral("korvida")});
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 2);
    // The name that was read survives only as the save dialog's proposal.
    EXPECT_EQ(SaveDialog1().FileName(), datei);
}

TEST_F(Altzeichnungen, EscWaehrendDesLesens)
{
    TDvgBau dvg;
    dvg.kopf();
    // 3000 lines make the read long enough to reach the clock and key-state checks many times.
    for (int n = 0; n < 3000; ++n)
        dvg.linie(n % 100, n / 100, n % 100 + 5, n / 100 + 5);
    const QString dateien[] = {schreiben(QStringLiteral("gross.kvg"), kvg_mit_ebenen(3000)),
                               schreiben(QStringLiteral("gross.dvg"), dvg.d)};
    // The clock runs 20 ms per look: the message loop is served every third look or so.
    uint32_t uhr = 0;
    // The fake clock moves 20 ms at each call, so time passes only as the reader looks at it.
    uhr_setzen([&uhr] { return uhr += 20; });
    for (const QString &datei : dateien) {
        for (const char *knopf : {"Button1", "Button3"}) {
            neuezeichnung();
            int abfragen = 0;
            // Esc is reported exactly once, at the first query after 500 elements are in, so the
            // cancel dialog appears partway through the read. Every later query sees no key.
            tastenzustand_ersetzen([&abfragen](int taste) {
                return taste == Qt::Key_Escape && objektanzahl >= 500 && ++abfragen == 1;
            });
            // Clicks the given button of the cancel dialog; geklickt() below must then show
            // exactly one click.
            ModalKlicker abbruch("TLadenabbruch", knopf);
            // The file goes into recent slot 2, which the Datei21 command then reads.
            letztedateien[2] = datei;
            MeldungsRecorder meldungen;
            punkt("Datei21")->trigger();
            // Taken back before the checks, because the lambda refers to the loop's local counter.
            tastenzustand_ersetzen(nullptr);
            const std::string was = datei.toStdString() + " " + knopf;
            EXPECT_EQ(abbruch.geklickt(), 1) << was;
            EXPECT_TRUE(meldungen.meldungen().empty()) << was;
            // With either button no name is kept, and the file does not land in slot 1 of the
            // recent list.
            EXPECT_TRUE(SaveDialog1().FileName().isEmpty()) << was;
            EXPECT_NE(letztedateien[1], datei) << was;
            if (std::string(knopf) == "Button1") {
                // "Alles Folgende verwerfen": what was read stays, without a name.
                EXPECT_GE(objektanzahl, 500) << was;
                EXPECT_LT(objektanzahl, 3000) << was;
                EXPECT_EQ(zeichnunggeaendert, 1) << was;
            } else {
                // Button3 drops the whole read and leaves an empty, unchanged drawing.
                EXPECT_EQ(objektanzahl, 0) << was;
                EXPECT_EQ(zeichnunggeaendert, 0) << was;
            }
        }
    }
}

} // namespace
