// The hatch definitions a drawing brought stay with it through "Speichern", whatever became of
// the hatch folder's files since it was opened.
#include "fenstertest.h"

#include "dateidialoghilfen.h"
#include "lesestoerung.h"
#include "testhilfen.h"

#include "kernel/bildaufbau.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

class Schraffurspeichern : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        programmende_ersetzen([] {});
        altpfad = schraffurpfad;
        altzeichnung = zeichnungsschraffurverzeichnis;
        altcode = schraffurkennzahl;
        schraffurkennzahl = QStringLiteral("12345678");
    }
    void TearDown() override
    {
        schraffurpfad = altpfad;
        zeichnungsschraffurverzeichnis = altzeichnung;
        schraffurkennzahl = altcode;
        programmende_ersetzen(nullptr);
        FensterTest::TearDown();
    }
    // The hatch folders of a profile of that name; nothing in them yet.
    void profil(const QString &name)
    {
        schraffurpfad = ordner.filePath(name + QStringLiteral("/Standard/"));
        zeichnungsschraffurverzeichnis = ordner.filePath(name + QStringLiteral("/Zeichnung/"));
        ASSERT_TRUE(QDir().mkpath(schraffurpfad));
        ASSERT_TRUE(QDir().mkpath(zeichnungsschraffurverzeichnis));
    }
    void ausloesen(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // "Öffnen" of the file, with nothing to be said.
    void oeffnen(const QString &datei)
    {
        MeldungsRecorder meldungen(mrNo);
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        ausloesen("ffnen1");
        ASSERT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei);
        for (const TMeldung &m : meldungen.meldungen())
            ADD_FAILURE() << m.text.toStdString();
        EXPECT_TRUE(fehlendeschraffuren.isEmpty()) << fehlendeschraffuren.join(QLatin1Char(' ')).toStdString();
    }
    QTemporaryDir ordner;
    QString altpfad, altzeichnung, altcode;
};

QByteArray definition(const QString &name, int32_t richtung)
{
    TRWSchraffur s;
    s.zuruecksetzen(name);
    s.muster[0].richtung = richtung;
    s.muster[0].linien[0].aktiv = 1;
    return s.dateiinhalt();
}

} // namespace

// Opened while the hatch folder's files could be read; before "Speichern" they are deleted,
// emptied or made unreadable (the refused read is injected, so it holds for the super-user
// too). The save writes the definitions the drawing brought, and on a clean profile the
// drawing brings both hatches back as they were: the installation's own and one that came
// from another installation.
TEST_F(Schraffurspeichern, DefinitionsTheDrawingBroughtSurviveAFolderFileThatChangedSinceOpening)
{
    const QString eigene = QStringLiteral("Ziegel()12345678"), fremde = QStringLiteral("Kies()87654321");
    const QByteArray ziegel = definition(eigene, 30), kies = definition(fremde, 60);
    struct TFall {
        const char *name;
        std::function<bool(const QString &)> aendern;
        bool unlesbar;
    };
    const TFall faelle[] = {
        {"gelöscht", [](const QString &d) { return QFile::remove(d); }, false},
        {"geleert", [](const QString &d) { return QFile(d).resize(0); }, false},
        {"unlesbar", [](const QString &d) { return QFile::setPermissions(d, QFileDevice::Permissions()); }, true},
    };
    int k = 0;
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        ++k;
        profil(QStringLiteral("alt%1").arg(k));
        dateibytes_schreiben(schraffurdateiname(eigene), ziegel);
        dateibytes_schreiben(schraffurdateiname(fremde), kies);
        const QStringList dateien{schraffurdateiname(eigene), schraffurdateiname(fremde)};
        ASSERT_TRUE(dateien[1].startsWith(zeichnungsschraffurverzeichnis));

        // A drawing with both hatches, saved and opened again.
        {
            MeldungsRecorder meldungen(mrNo);
            ausloesen("Neu1");
        }
        undoschritt_beginnen();
        schraffurname_setzen(polygon({{100, 100}, {200, 100}, {200, 180}}, 0xFF, -1), eigene);
        schraffurname_setzen(polygon({{300, 100}, {400, 100}, {400, 180}}, 0xFF00, -1), fremde);
        zeichnunggeaendert = 1;
        const QString plan = ordner.filePath(QStringLiteral("plan%1.KDZ").arg(k));
        {
            DateidialogRecorder dialoge;
            dialoge.waehlen(plan);
            ausloesen("Sichernunter1");
        }
        ASSERT_TRUE(QFileInfo::exists(plan));
        {
            MeldungsRecorder meldungen(mrNo);
            ausloesen("Neu1");
        }
        oeffnen(plan);
        ASSERT_EQ(bildschraffurnamen, (QStringList{eigene, fremde}));

        // The folder's files change, then "Speichern".
        for (const QString &d : dateien)
            ASSERT_TRUE(f.aendern(d));
        {
            std::optional<TLesestoerungAn> eigenestoerung, fremdestoerung;
            if (f.unlesbar) {
                eigenestoerung.emplace(Aufruf::oeffnen, EACCES, QFile::encodeName(QFileInfo(dateien[0]).fileName()));
                fremdestoerung.emplace(Aufruf::oeffnen, EACCES, QFile::encodeName(QFileInfo(dateien[1]).fileName()));
            }
            zeichnunggeaendert = 1;
            MeldungsRecorder meldungen(mrNo);
            ausloesen("Sichern1");
            EXPECT_EQ(zeichnunggeaendert, 0);
            if (f.unlesbar) {
                EXPECT_GT(eigenestoerung->treffer(), 0);
                EXPECT_GT(fremdestoerung->treffer(), 0);
            }
        }
        for (const QString &d : dateien)
            QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // On a clean profile the drawing brings its hatches as they were.
        profil(QStringLiteral("neu%1").arg(k));
        {
            MeldungsRecorder meldungen(mrNo);
            ausloesen("Neu1");
        }
        oeffnen(plan);
        EXPECT_EQ(bildschraffurnamen, (QStringList{eigene, fremde}));
        EXPECT_EQ(dateibytes(schraffurdateiname(eigene)), ziegel);
        EXPECT_EQ(dateibytes(schraffurdateiname(fremde)), kies);
    }
}
