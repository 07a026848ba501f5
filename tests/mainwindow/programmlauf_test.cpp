// The whole way of a drawing: the program starts, a drawing is made, saved and the program
// ended; started again with the file on the command line, it shows the same elements. A run
// whose settings folder is refused at the start.
#include "dateidialoghilfen.h"
#include "editing/auswahl.h"
#include "einstellungshilfen.h"
#include "fenstertest.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programmstart.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "testhilfen.h"
#include "view/einstellungspfad.h"
#include "windowfunctions/dateibefehle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds one text line per present element, in index order. Equality of two runs' lists means that
// kind, colour, layer and geometry survived the file.
QStringList zeichnung()
{
    QStringList t;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TUndomarke u = undozustand(i);
        // An element counts only when its undo mark lies between 1 and the current undo level;
        // marks of 0 or below, and later ones, are skipped.
        if (u <= 0 || u > undostufe)
            continue;
        int32_t farbe = 0;
        objektfarbe(i, farbe);
        uint8_t e = 0, s = 0;
        ebene(i, e);
        unterebene(i, s);
        QString text = QStringLiteral("art %1 farbe %2 ebene %3/%4").arg(objektart(i)).arg(farbe).arg(e).arg(s);
        if (objektart(i) == art_linie) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            text += QStringLiteral(" %1,%2-%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
        } else if (objektart(i) == art_bogen) {
            double mx, my, rx, ry;
            float a, b, d;
            bogendaten(i, mx, my, rx, ry, a, b, d);
            text += QStringLiteral(" %1,%2 %3x%4 %5..%6").arg(mx).arg(my).arg(rx).arg(ry).arg(a).arg(b);
        } else if (objektart(i) == art_polygon) {
            // Polygons are compared by their point count only.
            uint16_t n = 0;
            polygonpunkte(i, n);
            text += QStringLiteral(" punkte %1").arg(n);
        }
        t << text;
    }
    return t;
}

} // namespace

TEST(Programmlauf, ZeichnenSpeichernBeendenUndWiederOeffnen)
{
    TEinstellungsumgebung umgebung(false);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    int beendet = 0;
    programmende_ersetzen([&beendet] { ++beendet; });
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("haus.KDZ"));
    QStringList gezeichnet;
    QPoint maus;
    {
        // Started without a file: no elements, and the title of a new drawing.
        auto fenster = programmlauf_starten({});
        EXPECT_EQ(objektanzahl, 0);
        EXPECT_EQ(fenster->windowTitle(), fenstertitelneu);
        // Drawn with the tools: a line, a rectangle and a circle, clicked on the surface.
        auto *flaeche = fenster->findChild<TZeichenflaeche *>(QStringLiteral("Zeichenflaeche"));
        ASSERT_NE(flaeche, nullptr);
        // Cursor queries return the global position of maus on the surface, so the tools see the
        // same point as the mouse events; the setter does nothing.
        mauszeiger_ersetzen([flaeche, &maus] {
            const QPoint g = flaeche->mapToGlobal(maus);
            return TPoint{g.x(), g.y()};
        }, [](TPoint) {});
        auto klick = [flaeche, &maus](int x, int y) {
            // The mouse first moves one pixel beside the target, so the second move is a real
            // change of position.
            maus = QPoint(x + 1, y);
            QTest::mouseMove(flaeche, maus);
            maus = QPoint(x, y);
            QTest::mouseMove(flaeche, maus);
            QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
            QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
        };
        auto knopf = [&fenster](const char *name) {
            auto *b = fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
            // This ASSERT returns only from the lambda, not from the test.
            ASSERT_NE(b, nullptr) << name;
            b->click();
        };
        fangaktiv = 0;
        knopf("Toolbutton161");
        // Each tool gets its own colour before its two clicks, so the elements differ in the list.
        zeichenfarbe = RGB(200, 0, 0);
        knopf("ToolButton119");
        klick(40, 40);
        klick(260, 120);
        zeichenfarbe = RGB(0, 120, 0);
        knopf("ToolButton125");
        klick(300, 40);
        klick(460, 150);
        zeichenfarbe = RGB(0, 0, 200);
        knopf("ToolButton28");
        klick(580, 100);
        klick(640, 100);
        mauszeiger_ersetzen(nullptr, nullptr);
        gezeichnet = zeichnung();
        ASSERT_GE(gezeichnet.size(), 3);
        EXPECT_TRUE(gezeichnet.join(QLatin1Char(' ')).contains(QStringLiteral("art 2")))
            << gezeichnet.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(zeichnunggeaendert, 1);

        DateidialogRecorder dialoge;
        // The file dialog is answered with datei, and Sichernunter1 must write that file.
        dialoge.waehlen(datei);
        fenster->findChild<QAction *>(QStringLiteral("Sichernunter1"))->trigger();
        ASSERT_TRUE(QFileInfo::exists(datei));
        MeldungsRecorder meldungen;
        fenster->findChild<QAction *>(QStringLiteral("Beenden1"))->trigger();
        // Ending right after saving must show no message, call the end hook once and hide the
        // window.
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(beendet, 1);
        EXPECT_FALSE(fenster->isVisible());
    }

    // What the first run kept in memory is gone in a new one.
    zeichnung_leeren();
    // Recent files are emptied too, so the entry checked later can come only from loading in this
    // run.
    letztedateien.fill(QString());
    {
        // The file named on the command line is loaded: same list, title with the path,
        // recent-file entry 1 and an unchanged drawing.
        auto fenster = programmlauf_starten({datei});
        EXPECT_EQ(zeichnung(), gezeichnet);
        EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei);
        EXPECT_EQ(letztedateien[1], datei);
        EXPECT_EQ(zeichnunggeaendert, 0);
        EXPECT_TRUE(fenster->findChild<QAction *>(QStringLiteral("Sichern1"))->isEnabled());
        MeldungsRecorder meldungen;
        EXPECT_TRUE(fenster->close());
        // The second run's close calls the same counting hook, raising the count to 2.
        EXPECT_EQ(beendet, 2);
    }
    // Command line and end hook are set back for the tests that follow.
    befehlszeile_setzen({});
    programmende_ersetzen(nullptr);
}

// Started with "-i" and a folder whose name is no UTF-8: one message refuses the folder, and
// the run goes on without a settings file, through a new drawing to its end, writing none.
TEST(Programmlauf, EinUnlesbarerEinstellungsordnerWirdEinmalAbgelehnt)
{
    TEinstellungsumgebung umgebung(false);
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    // The folder's last name part is no valid UTF-8, so decoding it yields a replacement
    // character, as the next line checks.
    const QString ordner = QFile::decodeName(QFile::encodeName(basis.path()) + "/Pl\xe4ne");
    ASSERT_TRUE(ordner.contains(QChar::ReplacementCharacter));
    const QStringList parameter{QStringLiteral("-i"), ordner};
    // The settings file name is set from the whole command line, program name first, as the start
    // would see it.
    inidateiname_zuruecksetzen(QStringList{QStringLiteral("korvida")} + parameter);
    int beendet = 0;
    programmende_ersetzen([&beendet] { ++beendet; });
    {
        MeldungsRecorder meldungen;
        // Messages are collected over the whole run, from the start through a new drawing to
        // closing.
        auto fenster = programmlauf_starten(parameter);
        fenster->findChild<QAction *>(QStringLiteral("Neu1"))->trigger();
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(beendet, 0);
        EXPECT_TRUE(fenster->close());
        EXPECT_EQ(beendet, 1);
        QStringList texte;
        for (const TMeldung &m : meldungen.meldungen())
            texte << m.text;
        // Exactly one message, and it must name the -i option in quotes.
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(texte[0].contains(QStringLiteral("„-i“"))) << texte[0].toStdString();
    }
    // The base folder stays empty: neither the refused folder nor a settings file was created.
    EXPECT_TRUE(QDir(basis.path()).isEmpty());
    befehlszeile_setzen({});
    programmende_ersetzen(nullptr);
}
