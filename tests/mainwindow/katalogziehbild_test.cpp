// The picture a catalogue drag hangs on the cursor is drawn without touching the drawing.
#include "fenstertest.h"

#include "dateidialoghilfen.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/bildaufbau.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/schraffurordner.h"
#include "kernel/undo.h"
#include "layers/ordnereinstellungen.h"
#include "palettes/katalog.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

class Katalogziehbild : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        programmende_ersetzen([] {});
        altpfad = schraffurpfad;
        altzeichnung = zeichnungsschraffurverzeichnis;
        schraffurpfad = ordner.filePath(QStringLiteral("Schraffuren/"));
        zeichnungsschraffurverzeichnis = schraffurpfad;
        ASSERT_TRUE(QDir().mkpath(schraffurpfad));
        ASSERT_TRUE(QDir().mkpath(ordner.filePath(QStringLiteral("Katalog"))));
        symbolverzeichnis = ordner.filePath(QStringLiteral("Katalog"));
    }
    void TearDown() override
    {
        symbolverzeichnis.clear();
        schraffurpfad = altpfad;
        zeichnungsschraffurverzeichnis = altzeichnung;
        programmende_ersetzen(nullptr);
        FensterTest::TearDown();
    }
    void ausloesen(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        MeldungsRecorder meldungen(mrNo);
        a->trigger();
    }
    QListWidget *liste() { return fenster->findChild<QListWidget *>(QStringLiteral("Symbollistbox")); }
    // Pressed on the chosen tile and moved: the drag starts with its picture.
    void ziehen()
    {
        QWidget *kacheln = liste()->viewport();
        const QPoint start = liste()->visualItemRect(liste()->currentItem()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, start, kacheln->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(kacheln, &druck);
        const QPoint weiter = start + QPoint(0, 2 * QApplication::startDragDistance());
        QMouseEvent zug(QEvent::MouseMove, weiter, kacheln->mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(kacheln, &zug);
        delete liste()->findChild<QDrag *>();
    }
    // Whether the symbol floats over the surface at p while the drag is over it.
    bool schwebt(QPoint p, const QString &datei)
    {
        QMimeData daten;
        daten.setData(QString::fromLatin1(katalogmimetyp), datei.toUtf8());
        QDragEnterEvent e(fenster->Zeichenflaeche->mapTo(fenster.get(), p), Qt::CopyAction, &daten, Qt::LeftButton,
                          {});
        QApplication::sendEvent(fenster.get(), &e);
        const bool anders = fenster->Zeichenflaeche->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                            bildschirm();
        QDragLeaveEvent weg;
        QApplication::sendEvent(fenster.get(), &weg);
        return anders;
    }
    QTemporaryDir ordner;
    QString altpfad, altzeichnung;
};

// The drawing as far as a look at a symbol could change it, one line per item.
QStringList zeichnung()
{
    QStringList z;
    z << QStringLiteral("Schraffuren ") + bildschraffurnamen.join(QLatin1Char(';'))
      << QStringLiteral("Texturen ") + bildtexturnamen.join(QLatin1Char(';')) +
             QStringLiteral(" %1 %2").arg(zeichnungstexturen.size()).arg(zeichnungstexturanzahl);
    for (int e = 1; e <= 4; ++e) {
        QString ebene = QStringLiteral("Ebene %1 %2:").arg(e).arg(ebenennamen[size_t(e)]);
        for (int u = 1; u <= 4; ++u)
            ebene += QLatin1Char(' ') + unterebenennamen[size_t(e)][size_t(u)];
        z << ebene;
    }
    z << QStringLiteral("aktiv %1/%2").arg(aktiveebene).arg(aktiveunterebene)
      << QStringLiteral("Elemente %1 %2 Undo %3 %4 geändert %5 Auswahl %6")
             .arg(objektanzahl)
             .arg(objektanzahlgesamt)
             .arg(undostufe)
             .arg(hoechsteundostufe)
             .arg(zeichnunggeaendert)
             .arg(auswahlvorhanden);
    QString marken;
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        marken += QStringLiteral(" %1:%2:%3").arg(objektart(i)).arg(undozustand(i)).arg(auswahlmarke(i));
    z << QStringLiteral("Marken") + marken;
    return z;
}

} // namespace

// A symbol with every element kind, a hatch, a texture and elements on named layers, dragged
// from the catalogue over an empty drawing and over one with layers, a hatch and a texture of
// its own, an undone step and a selection: the symbol floats over the surface, and the
// drawing is as before, down to what "Speichern" would write.
TEST_F(Katalogziehbild, TheDragPictureLeavesTheDrawingAsItWas)
{
    // The symbol: the whole of a drawing with every kind, made by the program's own writer.
    const QString voll = testdatenordner() + QStringLiteral("/voll.kdz");
    {
        MeldungsRecorder meldungen(mrNo);
        DateidialogRecorder dialoge;
        dialoge.waehlen(voll);
        ausloesen("ffnen1");
    }
    ASSERT_TRUE(bildschraffurnamen.contains(QStringLiteral("Ziegel()999999")));
    ASSERT_FALSE(bildtexturnamen.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(schraffurdateiname(QStringLiteral("Ziegel()999999"))));
    alles_auswaehlen();
    const QString symbol = ordner.filePath(QStringLiteral("Katalog/alles.kds"));
    dateibytes_schreiben(symbol, symboldaten_erzeugen());
    fenster->refreshkatalog();
    ASSERT_EQ(liste()->count(), 1);
    liste()->setCurrentRow(0);
    fenster->SymbollistboxClick(liste());

    for (const bool eigene : {false, true}) {
        SCOPED_TRACE(eigene ? "eigene Zeichnung" : "leere Zeichnung");
        ausloesen("Neu1");
        if (eigene) {
            ebenennamen[2] = QStringLiteral("Dach");
            unterebenennamen[2][1] = QStringLiteral("Ziegel");
            aktiveebene = 2;
            aktiveunterebene = 1;
            undoschritt_beginnen();
            linie(50, 50, 150, 80, 0xFF);
            schraffurname_setzen(polygon({{200, 100}, {300, 100}, {300, 180}}, 0xFF00, -1),
                                 QStringLiteral("Kies()999999"));
            undoschritt_beginnen();
            linie(60, 60, 160, 90, 0xFF0000);
            rueckgaengig();
            auswahlmarke_setzen(1, 1);
            auswahlvorhanden = 1;
            bildtexturnamen << QStringLiteral("SAND.PNG");
            zeichnungstexturen << QImage(8, 8, QImage::Format_RGB32);
            zeichnungstexturanzahl = 1;
            winkelmassabstand = 2.5;
            zeichnunggeaendert = 0;
        }
        fenster->Figurzeichnen();
        const QStringList vorher = zeichnung();
        const QByteArray datei = zeichnungsdaten_erzeugen();
        const double abstand = winkelmassabstand;

        ziehen();
        EXPECT_TRUE(schwebt(QPoint(300, 250), symbol));

        EXPECT_EQ(zeichnung(), vorher);
        EXPECT_TRUE(zeichnungsdaten_erzeugen() == datei) << "what \"Speichern\" writes differs";
        EXPECT_EQ(winkelmassabstand, abstand);
    }
}
