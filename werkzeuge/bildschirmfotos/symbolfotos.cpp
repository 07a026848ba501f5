// Pictures of the symbol catalogue, the bill of materials and the symbol converter, for a look
// at them.
#include "fotoziel.h"
#include "fenstertest.h"
#include "modalhilfe.h"

#include "editing/gruppenmarken.h"
#include "exchange/symbolkonverter.h"
#include "files/symboldatei.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/stuecklistenform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

TEST_F(FensterTest, SymbolfotosVonKatalogStuecklisteUndKonverter)
{
    const QString ziel = fotoordner();
    // The symbol files go in a temporary folder. Both folder settings are cleared at the end,
    // before this folder is removed.
    QTemporaryDir ordner;
    // A few symbols: a table with chairs, a door, a window.
    struct TSymbol {
        const char *name;
        std::vector<std::array<double, 4>> linien;
    };
    // For each symbol the drawing is cleared, its lines drawn, and elements 1 to objektanzahl
    // marked before the symbol data is written. The table is an 80 by 50 rectangle.
    for (const TSymbol &s : {TSymbol{"Tisch.kds", {{0, 0, 80, 0}, {80, 0, 80, 50}, {80, 50, 0, 50}, {0, 50, 0, 0}}},
                             TSymbol{"Tuer_links.kds", {{0, 0, 0, 90}, {0, 0, 90, 90}}},
                             TSymbol{"Fenster_mit_langem_Namen.kds", {{0, 0, 120, 0}, {0, 10, 120, 10}, {60, 0, 60, 10}}}}) {
        zeichnung_leeren();
        for (const auto &l : s.linien)
            linie(l[0], l[1], l[2], l[3], 0);
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 1);
        QFile f(ordner.filePath(QString::fromLatin1(s.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(symboldaten_erzeugen());
    }
    // The catalogue is opened over an empty drawing.
    zeichnung_leeren();
    symbolverzeichnis = ordner.path();
    fenster->findChild<QAction *>(QStringLiteral("Symbolmanager1"))->trigger();
    fenster->resize(1200, 800);
    QTest::qWait(300);
    fenster->grab().save(QDir(ziel).filePath(QStringLiteral("katalog.png")));

    // Seven groups: k = 0, 3 and 6 give three named STUHL.KDS, and the other four are TISCH.KDS.
    // This gives the bill of materials two names with counts to list.
    for (int k = 0; k < 7; ++k) {
        neuergruppenname = k % 3 == 0 ? QStringLiteral("STUHL.KDS") : QStringLiteral("TISCH.KDS");
        gruppenanfang_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
        linie(k * 10, 0, k * 10 + 5, 5, 0);
        gruppenende_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
    }
    ASSERT_NE(Stueckliste, nullptr);
    Stueckliste->show();
    QTest::qWait(300);
    Stueckliste->grab().save(QDir(ziel).filePath(QStringLiteral("stueckliste.png")));
    Stueckliste->close();

    // The converter reads from the same temporary folder. Its dialog is photographed and rejected.
    symbolquellverzeichnis = ordner.path();
    bei_dialog<QDialog>([&](QDialog &d) {
        QTest::qWait(300);
        d.grab().save(QDir(ziel).filePath(QStringLiteral("konverter.png")));
        d.reject();
    });
    // The action is made visible before it is triggered.
    fenster->findChild<QAction *>(QStringLiteral("Konvertieren1"))->setVisible(true);
    fenster->findChild<QAction *>(QStringLiteral("Konvertieren1"))->trigger();
    symbolverzeichnis.clear();
    symbolquellverzeichnis.clear();
}
