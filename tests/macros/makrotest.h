// Macros run as the user runs them: the source typed into the editor's Quelltext, started by
// its run button; message boxes recorded; files in a temporary macro folder.
#pragma once

#include "tasteimlauf.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/zeichenattribute.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrozustand.h"
#include "platform/ansi.h"
#include "platform/zahlenformat.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Lets gtest show QString values quoted in failure messages instead of as raw bytes.
inline void PrintTo(const QString &text, std::ostream *aus) { *aus << '"' << text.toStdString() << '"'; }


// Fixture without a main window. Number formats, units, scale and active layer are reset in SetUp
// so each run starts from the same settings.
class MakroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // Called again in TearDown, so format changes made by a macro cannot reach the next test.
        formateinstellungen_zuruecksetzen();
        editor = std::make_unique<TMakroeditor>();
        Makroeditor = editor.get();
        editor->spbNewClick();
        makropfad = ordner.path() + QLatin1Char('/');
        makrodatei.clear();
        makropfadsicherung.clear();
        makroschrittgrenze = 0;
        // With unit factor 1, "mm" and scale 1, numbers come back exactly as the macro wrote them.
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 1;
        ebenenmassstaebe.fill(0);
        aktiveebene = 1;
        aktiveunterebene = 1;
    }

    void TearDown() override
    {
        Makroeditor = nullptr;
        editor.reset();
        // Reset after the test as well, since the global outlives the fixture.
        makroschrittgrenze = 0;
        formateinstellungen_zuruecksetzen();
    }

    // Types the source and clicks "Makro ausführen".
    void lauf(const QString &quelltext)
    {
        editor->Quelltext->setPlainText(quelltext);
        editor->Button1->click();
    }
    std::vector<QString> stapel() const { return makrostapel; }
    // "<leer>" marks an empty stack, so it differs from a stack whose top is an empty string.
    QString oben() const { return makrostapel.empty() ? QStringLiteral("<leer>") : makrostapel.back(); }
    QString variable(const QString &name) const
    {
        const int32_t z = variable_suchen(name);
        return z < makrovariablenanzahl() ? makrovariablen[size_t(z)].wert : QStringLiteral("<fehlt>");
    }
    // The text of the last message box, or empty.
    QString meldung() const { return meldungen.meldungen().empty() ? QString() : meldungen.meldungen().back().text; }
    // Counts all boxes since SetUp; this fixture's lauf does not clear them.
    size_t meldungsanzahl() const { return meldungen.meldungen().size(); }

    // A file in the macro folder, as bytes.
    QString datei(const QString &name, const QByteArray &inhalt) const
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        // Nothing is written when the file cannot be opened, but the path is still returned.
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
        return pfad;
    }
    QByteArray lesen(const QString &pfad) const
    {
        QFile f(pfad);
        // An unreadable file gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir ordner;
    MeldungsRecorder meldungen;
    std::unique_ptr<TMakroeditor> editor;
};
