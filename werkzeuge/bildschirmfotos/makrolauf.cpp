// Pictures of a macro run, for a look at them: the window with the macro panel, the abort
// strip and the hint while an ALERT shows, then the question dialog.
#include "fotoziel.h"
#include "makrofenster.h"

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

TEST_F(MakroFenster, Bildschirmfotos)
{
    const QString ziel = fotoordner();
    // The message hook is cleared before the run.
    meldungshaken_setzen(nullptr);
    element<QAbstractButton>("Toolbutton158")->setChecked(true);
    int n = 0;
    // Every 700 ms the timer looks for a modal window and does nothing if there is none. Each
    // picture gets the next number: makro_1.png, makro_2.png and so on.
    QTimer fotograf;
    QObject::connect(&fotograf, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(ziel + QStringLiteral("/makro_%1.png").arg(++n));
        // The question dialog gives two pictures, before and after typing the answer, and is then
        // confirmed with Button1. Any other modal window is closed after one picture.
        if (auto *frage = qobject_cast<TDateneingabe *>(modal)) {
            QTest::keyClicks(frage->Antwort, QString::fromUtf8("Grundriss Erdgeschoss"));
            QTest::qWait(100);
            QGuiApplication::primaryScreen()->grabWindow(0).save(ziel + QStringLiteral("/makro_%1.png").arg(++n));
            frage->Button1->click();
        } else {
            modal->close();
        }
    });
    fotograf.start(700);
    // The run shows a hint, an ALERT, an INPUT question and a second ALERT. The check only asks
    // for at least 3 pictures.
    lauf(QString::fromUtf8("(Bitte einen Punkt auf der Zeichnung wählen) SHOWHINT (Das Makro rechnet gerade.) "
                           "ALERT (Wie soll die Zeichnung heißen?) INPUT ALERT"));
    EXPECT_GE(n, 3);
}
