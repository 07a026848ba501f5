// The hatch dialog opened through "Sch&raffuren...": choosing and editing hatches with the
// preview, creating, copying and deleting them, the scale switch, the installation code and
// OK on the selection; the missing-hatches list after opening a drawing.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "files/zeichnungsdatei.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/startwerte.h"
#include "mainwindow/formulare.h"
#include "platform/inidatei.h"
#include "kernel/schraffur.h"
#include "properties/schraffurdialog.h"
#include "kernel/schraffurordner.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The installation code that every hatch file name carries after "()". datei() builds, for
// example, "Beton()12345678.KSC".
const QString code = QStringLiteral("12345678");

class Schraffurdialog : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The forms are created only once; later tests reuse the dialog object that already
        // exists.
        if (!schraffur_dlg)
            formulare_anlegen();
        // The global paths and the code are saved before being pointed at the temporary directory.
        // Without restoring them, later tests would look in a folder that is deleted together with
        // the QTemporaryDir.
        altpfad = schraffurpfad;
        altzeichnung = zeichnungsschraffurverzeichnis;
        altcode = schraffurkennzahl;
        schraffurpfad = ordner.path() + QStringLiteral("/Standard/");
        zeichnungsschraffurverzeichnis = ordner.path() + QStringLiteral("/Zeichnung/");
        QDir().mkpath(schraffurpfad);
        QDir().mkpath(zeichnungsschraffurverzeichnis);
        schraffurkennzahl = code;
        for (const char *name : {"Windows-Standard 1", "Beton", "Ziegel"}) {
            TRWSchraffur s;
            s.zuruecksetzen(QString::fromUtf8(name) + QStringLiteral("()") + code);
            s.muster[0].linien[0].aktiv = 1;
            ASSERT_TRUE(s.speichern());
        }
        neueschraffurangelegt = 0;
        schraffurausgegeben = 0;
        // Refills the lists only after the three files are written, so that the dialog lists
        // exactly these hatches.
        schraffurlisten_fuellen();
    }
    void TearDown() override
    {
        schraffurpfad = altpfad;
        zeichnungsschraffurverzeichnis = altzeichnung;
        schraffurkennzahl = altcode;
        dialogschraffur = TRWSchraffur();
        schraffurausgegeben = 0;
        FensterTest::TearDown();
    }
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    // Opens the dialog through its menu item; schritte works it and closes it.
    void oeffnen(const std::function<void(Tschraffur_dlg &)> &schritte)
    {
        bool gesehen = false;
        bei_dialog<Tschraffur_dlg>([&](Tschraffur_dlg &d) {
            gesehen = true;
            // Making the dialog the active window lets setFocus calls inside the steps take
            // effect; AbstandNullWirdKleinsterAbstand relies on this when it leaves a field.
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            schritte(d);
            // Steps that forget to close the dialog get reported, and the dialog is rejected here,
            // so that trigger() returns instead of waiting on the modal loop.
            if (d.isVisible()) {
                ADD_FAILURE() << "Schraffurdialog blieb offen";
                d.done(QDialog::Rejected);
            }
        });
        punkt("Schraffur1")->trigger();
        // If gesehen is false, the menu item opened no hatch dialog at all.
        EXPECT_TRUE(gesehen);
    }
    // The name prompt answered with the name when it shows.
    static void name_eingeben(const QString &name)
    {
        // The name prompt must open with an empty field; the name is then entered, and Button1
        // confirms it.
        bei_dialog<Tschraffur_name>([name](Tschraffur_name &p) {
            EXPECT_TRUE(p.schraffurname_neu->text().isEmpty());
            p.schraffurname_neu->setText(name);
            QTest::mouseClick(p.Button1, Qt::LeftButton);
        });
    }
    static QStringList namen(const Tschraffur_dlg &d)
    {
        QStringList n;
        for (int k = 0; k < d.bezeichnung_combo->count(); ++k)
            n << d.bezeichnung_combo->itemText(k);
        return n;
    }
    static void waehlen(Tschraffur_dlg &d, const QString &name)
    {
        const int k = d.bezeichnung_combo->findText(name);
        ASSERT_GE(k, 0) << name.toStdString();
        d.bezeichnung_combo->setCurrentIndex(k);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices.
        // Emitting it by hand runs the dialog's handler for a user choice, and that loads the
        // hatch into dialogschraffur.
        emit d.bezeichnung_combo->activated(k);
    }
    static QString datei(const QString &name) { return schraffurpfad + name + QStringLiteral("()") + code + QStringLiteral(".KSC"); }
    // Rows (column x) of the preview that are black, borders left out.
    static std::vector<int> schwarze_zeilen(const QImage &bild, int x)
    {
        std::vector<int> y;
        // Starts at row 1 and stops before the last row, so the preview's border rows are not
        // counted. Masking with 0xFFFFFF drops alpha, so only pure black RGB counts as black.
        for (int k = 1; k < bild.height() - 1; ++k)
            if ((bild.pixel(x, k) & 0xFFFFFF) == 0)
                y.push_back(k);
        return y;
    }

    QTemporaryDir ordner;
    QString altpfad, altzeichnung, altcode;
};

} // namespace

TEST_F(Schraffurdialog, WaehlenBearbeitenUndVorschau)
{
    oeffnen([&](Tschraffur_dlg &d) {
        // The three names come out in alphabetical order, not in the order they were written.
        EXPECT_EQ(namen(d), (QStringList{"Beton", "Windows-Standard 1", "Ziegel"}));
        waehlen(d, QStringLiteral("Ziegel"));
        // Choosing a hatch loads it into dialogschraffur under its full name, code included.
        EXPECT_EQ(dialogschraffur.name, QStringLiteral("Ziegel()") + code);
        // Pattern 1: one horizontal line every 5 mm; the preview draws 0.2 mm per pixel.
        d.richtung_combo->setEditText(QStringLiteral("0"));
        // A click toggles the checkbox, so it is clicked only while unchecked. x = 4 hits the box
        // itself.
        if (!d.Linie[0]->isChecked())
            QTest::mouseClick(d.Linie[0], Qt::LeftButton, {}, QPoint(4, d.Linie[0]->height() / 2));
        d.abstand[0]->setText(QStringLiteral("5"));
        // Pattern 2: vertical lines.
        d.TabControl1->setCurrentIndex(1);
        d.richtung_combo->setEditText(QStringLiteral("90"));
        QTest::mouseClick(d.Linie[0], Qt::LeftButton, {}, QPoint(4, d.Linie[0]->height() / 2));
        d.abstand[0]->setText(QStringLiteral("10"));
        // Edits go straight into dialogschraffur, without waiting for OK.
        EXPECT_EQ(dialogschraffur.muster[1].richtung, 90);
        EXPECT_DOUBLE_EQ(dialogschraffur.muster[1].linien[0].linienabstand, 10.0);

        // One pattern: only the selected tab's vertical lines, 50 pixels apart.
        d.Kombination->setChecked(false);
        QImage bild = d.vorschaubild();
        std::vector<int> spalten;
        // Scans the columns of row 30 for black pixels. At 0.2 mm per pixel, 10 mm lines lie 50
        // pixels apart.
        for (int x = 1; x < 160; ++x)
            if ((bild.pixel(x, 30) & 0xFFFFFF) == 0)
                spalten.push_back(x);
        // Lines 50 pixels apart (the renderer leaves out a line within half a period of the
        // far edge).
        ASSERT_GE(spalten.size(), 2u) << ::testing::PrintToString(spalten);
        for (size_t k = 1; k < spalten.size(); ++k)
            EXPECT_EQ(spalten[k] - spalten[k - 1], 50);
        // Halfway between two vertical lines no black row is found, which shows that the
        // horizontal pattern is hidden while Kombination is off.
        EXPECT_EQ(schwarze_zeilen(bild, spalten[0] + 25), std::vector<int>{}) << "no horizontal line";
        d.TabControl1->setCurrentIndex(0);
        bild = d.vorschaubild();
        // Pattern 1 on its own tab: 5 mm / 0.2 mm per pixel = 25 pixels, giving rows 25, 50, 75,
        // 100 and 125.
        EXPECT_EQ(schwarze_zeilen(bild, 13), (std::vector<int>{25, 50, 75, 100, 125}));
        // All patterns together.
        d.Kombination->setChecked(true);
        bild = d.vorschaubild();
        // With Kombination on, both patterns are drawn at once: (50, 13) lies on a vertical line
        // and (13, 25) on the first horizontal one.
        EXPECT_EQ(bild.pixel(50, 13) & 0xFFFFFF, 0u);
        EXPECT_EQ(bild.pixel(13, 25) & 0xFFFFFF, 0u);
        QTest::mouseClick(d.ok_button, Qt::LeftButton);
    });
    TRWSchraffur gelesen;
    // OK wrote the file. laden takes the name without the code.
    ASSERT_TRUE(gelesen.laden(QStringLiteral("Ziegel")));
    EXPECT_EQ(gelesen.muster[1].richtung, 90);
    EXPECT_DOUBLE_EQ(gelesen.muster[0].linien[0].linienabstand, 5.0);
    EXPECT_EQ(gelesen.muster[1].linien[0].aktiv, 1);
}

// Distances are clamped: 0 becomes 0.01 once the field loses focus and is shown as "0,01" with the
// German decimal comma; 5000 becomes 1000.
TEST_F(Schraffurdialog, AbstandNullWirdKleinsterAbstand)
{
    oeffnen([&](Tschraffur_dlg &d) {
        waehlen(d, QStringLiteral("Beton"));
        d.abstand[0]->setFocus();
        d.abstand[0]->setText(QStringLiteral("0"));
        d.ok_button->setFocus(); // leaving the field bounds it
        // 0.01 mm is 0.05 pixel at the preview's 0.2 mm per pixel, which is why the preview is
        // rendered below at the smallest distance.
        EXPECT_DOUBLE_EQ(dialogschraffur.muster[0].linien[0].linienabstand, 0.01);
        EXPECT_EQ(d.abstand[0]->text(), QStringLiteral("0,01"));
        // The upper bound is checked right after setText, with the focus already on the OK button.
        d.abstand[0]->setText(QStringLiteral("5000"));
        EXPECT_DOUBLE_EQ(dialogschraffur.muster[0].linien[0].linienabstand, 1000.0);
        d.vorschaubild(); // ends
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
}

// The recorder answers every question with No. A hatch created in the dialog and saved is still
// kept after Cancel and the deletion question; the second round switches the answer to Yes, and
// the new hatch is deleted.
TEST_F(Schraffurdialog, AnlegenUndAbbrechenFragtNeinBehaelt)
{
    MeldungsRecorder meldungen(mrNo);
    oeffnen([&](Tschraffur_dlg &d) {
        name_eingeben(QStringLiteral("Neu A/B.C"));
        QTest::mouseClick(d.speichern_button, Qt::LeftButton);
        // "/" in the entered name becomes "-" and "." becomes "_"; both the list and the file use
        // the converted name.
        EXPECT_EQ(d.bezeichnung_combo->currentText(), QStringLiteral("Neu A-B_C"));
        EXPECT_TRUE(namen(d).contains(QStringLiteral("Neu A-B_C")));
        EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Neu A-B_C"))));
        EXPECT_EQ(neueschraffurname, QStringLiteral("Neu A-B_C"));
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Soll die aktuelle Schraffur wirklich gelöscht werden?"));
    EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Neu A-B_C"))));

    // Yes deletes the hatch just created.
    meldungen.antwort_setzen(mrYes);
    oeffnen([&](Tschraffur_dlg &d) {
        name_eingeben(QStringLiteral("Weg"));
        // Button1 writes the new hatch's file as well, so there is something for Cancel and the
        // Yes answer to delete.
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Weg"))));
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
    EXPECT_FALSE(QFileInfo::exists(datei(QStringLiteral("Weg"))));
}

TEST_F(Schraffurdialog, KopieUebernimmtDieMuster)
{
    oeffnen([&](Tschraffur_dlg &d) {
        waehlen(d, QStringLiteral("Beton"));
        // Typed with a decimal comma, as the field shows it; the copy must carry 7.5.
        d.abstand[0]->setText(QStringLiteral("7,5"));
        name_eingeben(QStringLiteral("Beton 2"));
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        QTest::mouseClick(d.ok_button, Qt::LeftButton);
    });
    TRWSchraffur kopie, quelle;
    ASSERT_TRUE(kopie.laden(QStringLiteral("Beton 2")));
    ASSERT_TRUE(quelle.laden(QStringLiteral("Beton")));
    EXPECT_DOUBLE_EQ(kopie.muster[0].linien[0].linienabstand, 7.5);
    EXPECT_DOUBLE_EQ(quelle.muster[0].linien[0].linienabstand, 7.5); // saved before the copy
}

// The recorder answers Yes. Deleting "Windows-Standard 1" only brings the protection message and
// leaves its file in place. "Windows-Standard 9", created in this same session, can be deleted
// despite the prefix, and so can an ordinary hatch.
TEST_F(Schraffurdialog, StandardschraffurenSindGeschuetzt)
{
    MeldungsRecorder meldungen(mrYes);
    oeffnen([&](Tschraffur_dlg &d) {
        // A hatch created in the dialog does not lift the guard for the others.
        name_eingeben(QStringLiteral("Windows-Standard 9"));
        QTest::mouseClick(d.speichern_button, Qt::LeftButton);
        waehlen(d, QStringLiteral("Windows-Standard 1"));
        QTest::mouseClick(d.loeschen_button, Qt::LeftButton);
        // At this point exactly one message has come, and it is the protection message; no
        // deletion question came before it.
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Standard-Schraffuren können nicht gelöscht werden"));
        EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Windows-Standard 1"))));
        // The one just created may go.
        waehlen(d, QStringLiteral("Windows-Standard 9"));
        QTest::mouseClick(d.loeschen_button, Qt::LeftButton);
        EXPECT_FALSE(QFileInfo::exists(datei(QStringLiteral("Windows-Standard 9"))));
        EXPECT_FALSE(namen(d).contains(QStringLiteral("Windows-Standard 9")));
        // Position 0 is shown read-only after a deletion.
        EXPECT_EQ(d.bezeichnung_combo->currentIndex(), 0);
        // After the deletion, position 0 is selected, and its line checkbox is disabled.
        EXPECT_FALSE(d.Linie[0]->isEnabled());
        // An ordinary hatch is deleted after Yes.
        waehlen(d, QStringLiteral("Ziegel"));
        QTest::mouseClick(d.loeschen_button, Qt::LeftButton);
        EXPECT_FALSE(QFileInfo::exists(datei(QStringLiteral("Ziegel"))));
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
}

TEST_F(Schraffurdialog, MassstabsabhaengigSkaliertAlleSechsMuster)
{
    oeffnen([&](Tschraffur_dlg &d) {
        waehlen(d, QStringLiteral("Beton"));
        for (size_t m = 0; m < 6; ++m)
            for (size_t l = 0; l < 5; ++l)
                dialogschraffur.muster[m].linien[l].linienabstand = 1.0 + double(m) + 0.5 * double(l);
        d.schraffurdialog_anzeigen(1, true);
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton, {}, QPoint(4, d.CheckBox1->height() / 2));
        EXPECT_EQ(dialogschraffur.massstabsabhaengig, 1);
        EXPECT_EQ(d.vorschau_group->title(), QStringLiteral(" Vorschau (1:100) "));
        for (size_t m = 0; m < 6; ++m)
            for (size_t l = 0; l < 5; ++l)
                EXPECT_DOUBLE_EQ(dialogschraffur.muster[m].linien[l].linienabstand, 100.0 * (1.0 + double(m) + 0.5 * double(l)));
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton, {}, QPoint(4, d.CheckBox1->height() / 2));
        EXPECT_EQ(dialogschraffur.massstabsabhaengig, 0);
        for (size_t m = 0; m < 6; ++m)
            for (size_t l = 0; l < 5; ++l)
                EXPECT_NEAR(dialogschraffur.muster[m].linien[l].linienabstand, 1.0 + double(m) + 0.5 * double(l), 1e-9);
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
}

// The current value in the settings file is read first and written back at the end, because the
// code change below writes into that file.
TEST_F(Schraffurdialog, KennzahlAchtZiffernUndUmbenennen)
{
    MeldungsRecorder meldungen(mrOk);
    TIniFile registrierung(kennzahldatei());
    const QString vorher = registrierung.ReadString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), QString());
    const QString neu = QStringLiteral("87654321");
    // A hatch already under the new code stays; "Beton" under the old code then keeps its name.
    QFile belegt(schraffurpfad + QStringLiteral("Beton()") + neu + QStringLiteral(".KSC"));
    ASSERT_TRUE(belegt.open(QIODevice::WriteOnly));
    belegt.write("fremd");
    belegt.close();
    oeffnen([&](Tschraffur_dlg &d) {
        EXPECT_EQ(d.Edit1->text(), code);
        EXPECT_TRUE(d.Edit1->isReadOnly());
        // The first Button2 click only unlocks the field, and the button then reads "OK (Erfordert
        // Neustart)".
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        EXPECT_FALSE(d.Edit1->isReadOnly());
        EXPECT_EQ(d.Button2->text(), QStringLiteral("OK (Erfordert Neustart)"));
        const struct {
            const char *text;
            bool frei;
        } faelle[] = {{"1234", false}, {"1234567", false}, {"1234567a", false}, {"../x/abc", false},
                      {"87654321", true}};
        for (const auto &f : faelle) {
            d.Edit1->clear();
            QTest::keyClicks(d.Edit1, QString::fromLatin1(f.text));
            EXPECT_EQ(d.Button2->isEnabled(), f.frei) << f.text;
        }
        // The second click applies the code and locks the field again. The new code stays in force
        // even though the dialog is then cancelled.
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        EXPECT_TRUE(d.Edit1->isReadOnly());
        EXPECT_EQ(d.Button2->text(), QStringLiteral("Ändern"));
        QTest::mouseClick(d.abbrechen_button, Qt::LeftButton);
    });
    EXPECT_EQ(schraffurkennzahl, neu);
    EXPECT_EQ(TIniFile(kennzahldatei()).ReadString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), QString()), neu);
    // Ziegel has no clash, so its file is renamed to the new code and the old one is gone.
    EXPECT_TRUE(QFileInfo::exists(schraffurpfad + QStringLiteral("Ziegel()") + neu + QStringLiteral(".KSC")));
    EXPECT_FALSE(QFileInfo::exists(schraffurpfad + QStringLiteral("Ziegel()") + code + QStringLiteral(".KSC")));
    // The file of the taken name is left alone, and so is the one that would replace it.
    QFile f(schraffurpfad + QStringLiteral("Beton()") + neu + QStringLiteral(".KSC"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("fremd"));
    EXPECT_TRUE(QFileInfo::exists(schraffurpfad + QStringLiteral("Beton()") + code + QStringLiteral(".KSC")));
    // At least one message must name the blocked file "Beton()87654321".
    bool genannt = false;
    for (const TMeldung &m : meldungen.meldungen())
        genannt = genannt || m.text.contains(QStringLiteral("Beton()") + neu);
    EXPECT_TRUE(genannt);
    registrierung.WriteString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), vorher);
}

TEST_F(Schraffurdialog, OkSchraffiertDieAusgewaehltenFlaechen)
{
    // Two triangles, each closed by repeating its first point, both hatched with Ziegel. Only
    // flaeche is marked as selected, so OK must give Beton to it alone.
    const int32_t flaeche = polygon({{10, 10}, {100, 10}, {100, 100}, {10, 10}}, 0, -1);
    const int32_t andere = polygon({{200, 10}, {300, 10}, {300, 100}, {200, 10}}, 0, -1);
    schraffurname_setzen(flaeche, QStringLiteral("Ziegel()") + code);
    schraffurname_setzen(andere, QStringLiteral("Ziegel()") + code);
    // auswahlmarken is indexed by element number. auswahl_aktualisieren then recomputes
    // auswahlvorhanden from the marks.
    auswahlmarken[size_t(flaeche)] = 1;
    auswahl_aktualisieren();
    ASSERT_EQ(auswahlvorhanden, 1);
    oeffnen([&](Tschraffur_dlg &d) {
        waehlen(d, QStringLiteral("Beton"));
        QTest::mouseClick(d.ok_button, Qt::LeftButton);
    });
    QString name;
    schraffurname(flaeche, name);
    EXPECT_EQ(name, QStringLiteral("Beton()") + code);
    schraffurname(andere, name);
    EXPECT_EQ(name, QStringLiteral("Ziegel()") + code);
}

TEST_F(Schraffurdialog, NichtGespeicherteSchraffurWirdGemeldet)
{
    MeldungsRecorder meldungen(mrOk);
    oeffnen([&](Tschraffur_dlg &d) {
        waehlen(d, QStringLiteral("Beton"));
        // The folder is gone: nothing can be written.
        QDir(schraffurpfad).removeRecursively();
        QFile sperre(ordner.path() + QStringLiteral("/Standard"));
        ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        QTest::mouseClick(d.ok_button, Qt::LeftButton);
    });
    // Exactly one message is expected, naming Beton and saying it was "nicht gespeichert".
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("Beton")));
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("nicht gespeichert")));
}

// A drawing opened through "Öffnen" whose hatches are not installed shows the missing ones,
// counted and without their code, in a modal dialog. A hatch of another installation's code
// is taken under this installation's code where that exists; names no element uses are
// dropped from the drawing's list.
TEST_F(Schraffurdialog, FehlendeSchraffurenNachDemOeffnen)
{
    // fremd is a second installation code. In the "fehlend" case, Gibtsnicht exists under neither
    // code and Fehlt only under fremd, so both are missing; Beton under fremd is taken under this
    // code, and Ziegel is installed. The dialog therefore counts 2.
    const QString fremd = QStringLiteral("87654321");
    struct Fall {
        const char *name;
        QStringList schraffuren;
        QStringList fehlend;
    };
    const Fall faelle[] = {
        {"fehlend", {"Gibtsnicht()" + code, "Fehlt()" + fremd, "Beton()" + fremd, "Ziegel()" + code},
         {QStringLiteral("Gibtsnicht"), QStringLiteral("Fehlt")}},
        {"alle da", {"Ziegel()" + code, "Beton()" + fremd}, {}},
    };
    const QString zeichnung = ordner.path() + QStringLiteral("/fehlend.kdz");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        zeichnung_leeren();
        // Each hatch name gets its own triangle, placed 100 units to the right of the previous
        // one.
        double x = 10;
        for (const QString &name : f.schraffuren) {
            const int32_t flaeche = polygon({{x, 10}, {x + 50, 10}, {x + 50, 100}, {x, 10}}, 0, -1);
            schraffurname_setzen(flaeche, name);
            x += 100;
        }
        // This name goes only into the drawing's list; no element uses it, so it must be gone
        // after opening.
        bildschraffurnamen << QStringLiteral("Unbenutzt()") + code;
        ASSERT_TRUE(zeichnungsdatei_schreiben(zeichnung));
        zeichnung_leeren();
        // The open command starts from an unchanged drawing, and the test expects no message of
        // any kind.
        zeichnunggeaendert = 0;
        QString text;
        QStringList liste;
        bool modal = false;
        DialogHelfer helfer("Tschraffurfehler", [&](QWidget *w) {
            auto *d = static_cast<Tschraffurfehler *>(w);
            modal = d->isModal();
            text = d->Label1->text();
            for (int k = 0; k < d->ListBox1->count(); ++k)
                liste << d->ListBox1->item(k)->text();
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        // In the "alle da" case the missing-hatches dialog must not appear at all.
        if (f.fehlend.isEmpty())
            helfer.nicht_erwartet();
        MeldungsRecorder meldungen;
        DateidialogRecorder dialoge;
        // The file dialog is answered with the drawing just written.
        dialoge.waehlen(zeichnung);
        punkt("ffnen1")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(meldungen.meldungen().empty());
        // After opening there is one element for each name written.
        EXPECT_EQ(objektanzahl, f.schraffuren.size());
        EXPECT_EQ(helfer.gelaufen(), !f.fehlend.isEmpty());
        EXPECT_FALSE(schraffurfehler->isVisible());
        if (!f.fehlend.isEmpty()) {
            EXPECT_TRUE(modal);
            EXPECT_EQ(text, QStringLiteral("Zur fehlerfreien Darstellung dieser Zeichnung fehlen 2 Schraffurdefinitionen:"));
            EXPECT_EQ(liste, f.fehlend);
        }
        // Taken under this installation's code; the unused name is gone.
        EXPECT_TRUE(bildschraffurnamen.contains(QStringLiteral("Beton()") + code));
        EXPECT_FALSE(bildschraffurnamen.contains(QStringLiteral("Beton()") + fremd));
        EXPECT_FALSE(bildschraffurnamen.contains(QStringLiteral("Unbenutzt()") + code));
    }
}

// Ziegel's file is deleted, and the lists are refilled, before the drawing is read. Reading the
// drawing must write the file back from the hatch it carries and put Ziegel into the dialog list
// again, without showing the missing-hatches dialog.
TEST_F(Schraffurdialog, MitgebrachteSchraffurErscheintInDerListe)
{
    // A drawing carries its hatch; opened where the hatch is not installed, the file is written
    // and the list refilled.
    const int32_t flaeche = polygon({{10, 10}, {100, 10}, {100, 100}, {10, 10}}, 0, -1);
    schraffurname_setzen(flaeche, QStringLiteral("Ziegel()") + code);
    const QString zeichnung = ordner.path() + QStringLiteral("/mit.kdz");
    ASSERT_TRUE(zeichnungsdatei_schreiben(zeichnung));
    ASSERT_TRUE(QFile::remove(datei(QStringLiteral("Ziegel"))));
    schraffurlisten_fuellen();
    ASSERT_FALSE(namen(*schraffur_dlg).contains(QStringLiteral("Ziegel")));
    zeichnung_leeren();
    // Reads the file directly, not through the Öffnen menu item, so no file dialog is involved.
    zeichnungsdatei_lesen(zeichnung);
    EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Ziegel"))));
    EXPECT_TRUE(namen(*schraffur_dlg).contains(QStringLiteral("Ziegel")));
    EXPECT_FALSE(schraffurfehler->isVisible());
}
