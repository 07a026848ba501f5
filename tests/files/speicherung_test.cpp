// The save options dialog "Speichern": what it shows, how it clamps the interval, the folder
// of the automatic save and what OK stores in the settings file.
#include "dateidialoghilfen.h"
#include "einstellungshilfen.h"
#include "files/speicheroptionen.h"
#include "files/speicherung.h"
#include "kernel/bildaufbau.h"
#include "layers/ordnereinstellungen.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TOptionen {
    uint8_t aktiv, kopie, loeschen, ende, spline, schraffur, hilfslinien, ausgeblendet, eigen, boegen;
    int32_t intervall;
};

// Copies one case into the global settings that FormShow reads. The test also calls it with all
// zeros before OK, so any value that is stored afterwards must come from the controls and not from
// the globals.
void setzen(const TOptionen &o)
{
    autosaveaktiv = o.aktiv;
    sicherheitskopie = o.kopie;
    autosaveloeschen = o.loeschen;
    speichernbeiende = o.ende;
    splineexport = o.spline;
    exportmitschraffuren = o.schraffur;
    exportmithilfslinien = o.hilfslinien;
    exportmitausgeblendeten = o.ausgeblendet;
    autosaveeigenesverzeichnis = o.eigen;
    boegenhochaufgeloest = o.boegen;
    autosaveintervall = o.intervall;
}

} // namespace

class Speicherung : public ::testing::Test {
protected:
    // Each test gets a fresh settings environment and a new dialog. The drawing folder is fixed so
    // the fallback shown in Edit2 can be compared, and the autosave folder starts empty, which the
    // folder test relies on.
    void SetUp() override
    {
        umgebung = std::make_unique<TEinstellungsumgebung>(false);
        zeichnungsverzeichnis = QStringLiteral("/home/zeichner/Zeichnungen");
        autosaveverzeichnis.clear();
        dialog = std::make_unique<TSpeicherung>();
    }
    // The dialog is released before the environment it was built in. The clock hook is cleared
    // because a test may install a lambda that captures a local by reference, and that local is
    // gone once the test returns.
    void TearDown() override
    {
        dialog.reset();
        uhr_setzen(nullptr);
        umgebung.reset();
    }
    std::unique_ptr<TEinstellungsumgebung> umgebung;
    std::unique_ptr<TSpeicherung> dialog;
};

TEST_F(Speicherung, ZeigtDieOptionenUndSpeichertSieMitOk)
{
    // The cases cover every flag as 0 and 1, and the radio indices 0, 1 and 2. The intervals in
    // minutes are 600000 / 60000 = 10, 150000 / 60000 = 2.5 and 60000 / 60000 = 1.
    const TOptionen faelle[] = {
        {1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 600000},
        {0, 0, 1, 2, 2, 0, 0, 0, 1, 1, 150000},
        {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 60000},
    };
    for (const TOptionen &o : faelle) {
        setzen(o);
        // Set after setzen on purpose: Edit2 shows this folder only when eigen is 1, otherwise it
        // shows the drawing folder, and the folder is stored by OK either way.
        autosaveverzeichnis = QStringLiteral("/tmp/auto");
        dialog->FormShow();
        EXPECT_EQ(dialog->CheckBox1->isChecked(), o.aktiv == 1);
        EXPECT_EQ(dialog->edit1->isEnabled(), o.aktiv == 1);
        // The edit works in minutes, so the second case must show 2.5.
        EXPECT_DOUBLE_EQ(dialog->edit1->Value(), o.intervall / 60000.0);
        EXPECT_EQ(dialog->CheckBox2->isChecked(), o.kopie == 1);
        EXPECT_EQ(dialog->CheckBox3->isChecked(), o.loeschen == 1);
        EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), o.ende);
        EXPECT_EQ(dialog->RadioGroup2->ItemIndex(), o.spline);
        EXPECT_EQ(dialog->CheckBox4->isChecked(), o.schraffur == 1);
        EXPECT_EQ(dialog->CheckBox6->isChecked(), o.hilfslinien == 1);
        EXPECT_EQ(dialog->CheckBox7->isChecked(), o.ausgeblendet == 1);
        EXPECT_EQ(dialog->CheckBox5->isChecked(), o.eigen == 1);
        EXPECT_EQ(dialog->CheckBox8->isChecked(), o.boegen == 1);
        EXPECT_EQ(dialog->Edit2->isEnabled(), o.eigen == 1);
        EXPECT_EQ(dialog->Edit2->text(), o.eigen == 1 ? autosaveverzeichnis : zeichnungsverzeichnis);

        // OK stores what the controls show: the variables and the settings file.
        setzen({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        dialog->Button1Click();
        TSpeicherOptionen gelesen;
        ASSERT_TRUE(speicheroptionen_lesen(gelesen));
        // The expected autosavepfad is "/tmp/auto" even where eigen is 0. The zeroing setzen does
        // not touch the folder, so OK writes it unchanged.
        const TSpeicherOptionen erwartet{o.aktiv, o.intervall, o.kopie, o.loeschen, o.ende, o.spline,
                                         o.schraffur, o.hilfslinien, o.ausgeblendet, o.eigen,
                                         QStringLiteral("/tmp/auto"), o.boegen};
        EXPECT_EQ(autosaveintervall, o.intervall);
        EXPECT_EQ(speichernbeiende, o.ende);
        EXPECT_EQ(gelesen.autosave, erwartet.autosave);
        EXPECT_EQ(gelesen.intervall, erwartet.intervall);
        EXPECT_EQ(gelesen.sicherheitskopie, erwartet.sicherheitskopie);
        EXPECT_EQ(gelesen.autosaveloeschen, erwartet.autosaveloeschen);
        EXPECT_EQ(gelesen.beiprogrammende, erwartet.beiprogrammende);
        EXPECT_EQ(gelesen.dxfsplinemodus, erwartet.dxfsplinemodus);
        EXPECT_EQ(gelesen.dxfschraffur, erwartet.dxfschraffur);
        EXPECT_EQ(gelesen.dxfhilfslinien, erwartet.dxfhilfslinien);
        EXPECT_EQ(gelesen.dxfunsichtbar, erwartet.dxfunsichtbar);
        EXPECT_EQ(gelesen.autosaveverzeichnis, erwartet.autosaveverzeichnis);
        EXPECT_EQ(gelesen.autosavepfad, erwartet.autosavepfad);
        EXPECT_EQ(gelesen.bogen360, erwartet.bogen360);
    }
}

// Each entry is typed text and the milliseconds OK must store. "0" is raised to 1 minute (60000)
// and "120" is lowered to 60 minutes (3600000). Comma and point both give 2.5 minutes (150000),
// and unreadable text ends at the minimum. "3*4" is evaluated to 12 minutes (720000).
TEST_F(Speicherung, DasIntervallBleibtZwischenEinerUndSechzigMinuten)
{
    const struct {
        const char *text;
        int32_t ms;
    } faelle[] = {
        {"0", 60000}, {"120", 3600000}, {"2,5", 150000}, {"2.5", 150000}, {"abc", 60000}, {"3*4", 720000},
    };
    for (const auto &f : faelle) {
        dialog->FormShow();
        dialog->edit1->setText(QString::fromLatin1(f.text));
        dialog->Button1Click();
        EXPECT_EQ(autosaveintervall, f.ms) << f.text;
    }
}

// OK sets autosavezeitpunkt to the current clock value, so the next automatic save is timed from
// that moment. The clock is replaced to make that value known.
TEST_F(Speicherung, OkStartetDasIntervallNeu)
{
    uint32_t uhr = 123456;
    uhr_setzen([&uhr] { return uhr; });
    autosavezeitpunkt = 0;
    dialog->FormShow();
    dialog->Button1Click();
    EXPECT_EQ(autosavezeitpunkt, 123456u);
    // Cancel leaves it.
    uhr = 200000;
    dialog->FormShow();
    dialog->Button2Click();
    EXPECT_EQ(autosavezeitpunkt, 123456u);
}

// Paths longer than 38 characters are cut to the first 3 characters, "..." and the last 31
// characters, 37 in all. The 43-character path is cut that way, while the 38-character one is
// shown whole. Only a cut path gets ShowHint and the full path as tooltip, and the global always
// keeps the full path.
TEST_F(Speicherung, LangePfadeWerdenGekuerzt)
{
    const struct {
        QString pfad;
        QString gezeigt;
    } faelle[] = {
        {QStringLiteral("/kurz"), QStringLiteral("/kurz")},
        {QString(38, QLatin1Char('a')), QString(38, QLatin1Char('a'))},
        {QStringLiteral("/home/zeichner/Projekte/2024/Anbau/Autosave"),
         QStringLiteral("/ho...ojekte/2024/Anbau/Autosave")},
    };
    for (const auto &f : faelle) {
        autosaveeigenesverzeichnis = 1;
        autosaveverzeichnis = f.pfad;
        dialog->FormShow();
        const bool lang = f.pfad.size() > 38;
        EXPECT_EQ(dialog->Edit2->text(), lang ? f.pfad.left(3) + QStringLiteral("...") + f.pfad.right(31) : f.pfad);
        EXPECT_EQ(dialog->Edit2->text().size(), lang ? 37 : f.pfad.size());
        EXPECT_EQ(dialog->Edit2->property("ShowHint").toBool(), lang);
        EXPECT_EQ(dialog->Edit2->toolTip(), lang ? f.pfad : QString());
        EXPECT_EQ(autosaveverzeichnis, f.pfad);
    }
}

TEST_F(Speicherung, OrdnerFuerDasAutomatischeSpeichern)
{
    // Switching the own folder on without one proposes the drawing folder.
    autosaveeigenesverzeichnis = 0;
    // With the own folder off, both the folder edit and its button are disabled.
    dialog->FormShow();
    EXPECT_FALSE(dialog->Edit2->isEnabled());
    EXPECT_FALSE(dialog->SpeedButton1->isEnabled());
    dialog->CheckBox5->click();
    EXPECT_EQ(autosaveverzeichnis, zeichnungsverzeichnis);
    EXPECT_EQ(dialog->Edit2->text(), zeichnungsverzeichnis);
    EXPECT_TRUE(dialog->Edit2->isEnabled());

    // The folder chosen with the button is kept at once, also when the dialog is cancelled.
    DateidialogRecorder dialoge;
    dialoge.waehlen(QStringLiteral("/var/auto"));
    dialog->SpeedButton1->click();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].art, TDateidialogart::ordner);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Verzeichnis für automatisches  Speichern"));
    EXPECT_EQ(dialoge.anfragen[0].dateiname, zeichnungsverzeichnis);
    EXPECT_EQ(autosaveverzeichnis, QStringLiteral("/var/auto"));
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("/var/auto"));
    // Button2Click cancels the whole dialog, yet the chosen folder stays, because the button
    // already wrote it to the global.
    dialog->Button2Click();
    EXPECT_EQ(autosaveverzeichnis, QStringLiteral("/var/auto"));
    // Cancelling the folder dialog keeps the folder.
    dialog->SpeedButton1->click();
    EXPECT_EQ(autosaveverzeichnis, QStringLiteral("/var/auto"));
}

// The help button only opens topic 529 when hilfe/529.html exists under the resource folder, so an
// empty page is made in a temporary folder. Both hooks are cleared before that folder is deleted
// at the end of the test.
TEST_F(Speicherung, HilfeUndSchliessen)
{
    QTemporaryDir ressourcen;
    ASSERT_TRUE(QDir(ressourcen.path()).mkpath(QStringLiteral("hilfe")));
    QFile seite(ressourcen.path() + QStringLiteral("/hilfe/529.html"));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.close();
    ressourcenordner_setzen(ressourcen.path());
    std::vector<int> themen;
    hilfeoeffner_setzen([&themen](int thema, const QString &) { themen.push_back(thema); });
    dialog->Button3->click();
    EXPECT_EQ(themen, std::vector<int>{529});
    hilfeoeffner_setzen(nullptr);
    ressourcenordner_setzen(QString());

    // Closing with Button2 hides the dialog and sets fadenkreuzverdeckt to 1.
    fadenkreuzverdeckt = 0;
    dialog->show();
    dialog->Button2->click();
    EXPECT_EQ(fadenkreuzverdeckt, 1);
    EXPECT_FALSE(dialog->isVisible());
}
