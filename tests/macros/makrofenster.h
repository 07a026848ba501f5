// Fixture of the macro runs in the main window: a macro editor of its own, the messages
// recorded, a folder for macro files.
// The test and the picture tool share it.
#pragma once

#include "oberflaechentest.h"
#include "tasteimlauf.h"
#include "dateidialoghilfen.h"
#include "layers/ordnereinstellungen.h"
#include "kernel/zeichnungsinfo.h"
#include "macros/dateneingabe.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "testhilfen.h"
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>


// Fixture used with a plain TMakroeditor. SetUp points the global Makroeditor at it and puts the
// macro folder in a QTemporaryDir. Every message is recorded and answered with mrOk. TearDown
// undoes these steps in reverse order.
class MakroFenster : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        editor = std::make_unique<TMakroeditor>();
        // The global is set only after the editor exists. TearDown clears it before resetting the
        // unique_ptr, so it never points at a destroyed editor.
        Makroeditor = editor.get();
        editor->spbNewClick();
        // The trailing slash lets file names be appended directly: a folder "/tmp/x" gives
        // "/tmp/x/pick.mak".
        makropfad = ordner.path() + QLatin1Char('/');
        makrodatei.clear();
        // These are globals, so a value left by an earlier test would carry over without this
        // reset.
        makroschrittgrenze = 0;
        // The hook records the text first and then runs beim_melden if a test set it. Returning
        // mrOk lets the run go on as if the box were confirmed.
        meldungshaken_setzen([this](const TMeldung &m) {
            meldungen.push_back(m.text);
            if (beim_melden)
                beim_melden();
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        // The hook is removed first, so no message after teardown reaches a lambda that captured
        // this.
        meldungshaken_setzen(nullptr);
        Makroeditor = nullptr;
        editor.reset();
        OberflaechenTest::TearDown();
    }
    void lauf(const QString &quelltext)
    {
        // Unlike MakroFensterTest::lauf, recorded messages are not cleared, so they pile up across
        // runs.
        editor->Quelltext->setPlainText(quelltext);
        editor->Button1->click();
    }
    bool sichtbar(const char *name) const
    {
        // An unknown name gives a null widget and so false.
        const QWidget *w = element(name);
        return w && w->isVisible();
    }
    bool aktiv(const char *name) const
    {
        const QWidget *w = element(name);
        return w && w->isEnabled();
    }
    QAction *menue(const QString &text) const
    {
        // Only the menu bar's top-level actions are searched. The first action whose text or
        // object name matches wins, and nullptr means none did.
        for (QAction *a : fenster->findChild<QMenuBar *>(QStringLiteral("Vektorgrafikmenu"))->actions())
            if (a->text() == text || a->objectName() == text)
                return a;
        return nullptr;
    }
    QString datei(const char *name, const QByteArray &inhalt) const
    {
        const QString pfad = ordner.filePath(QString::fromLatin1(name));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        // The path is returned whatever the write did.
        return pfad;
    }

    QTemporaryDir ordner;
    std::unique_ptr<TMakroeditor> editor;
    std::vector<QString> meldungen;
    // Optional callback run inside each message after its text is recorded, so a test can act
    // while the box would be open.
    std::function<void()> beim_melden;
};
