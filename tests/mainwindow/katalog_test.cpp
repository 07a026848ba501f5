// The symbol catalogue through the real panel: which files become tiles, the dragged symbol
// floating over the drawing at the size it lands, drops at each insertion point, fitting to
// the layer scale, turning and mirroring undone as one step.
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/fuellattribute.h"
#include "kernel/schraffurordner.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/fangoptionen.h"
#include "kernel/raster.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "mainwindow/programmstart.h"
#include "layers/ordnereinstellungen.h"
#include "palettes/katalog.h"
#include "platform/metafilecanvas.h"
#include "platform/zeichenflaeche.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QDrag>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

class Katalog : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        zeichnungsmassstab = 100;
        ebenenmassstaebe.fill(0);
        pixelgroesse = 1;
        symbolmassstabanpassen = 1;
        symbolverzeichnis = ordner.path();
    }
    void TearDown() override
    {
        symbolverzeichnis.clear();
        FensterTest::TearDown();
    }
    // A symbol of one line (0, 0)-(breite, hoehe) stored at the scale massstab.
    void symbol(const QString &name, double breite, double hoehe, double massstab = 100)
    {
        zeichnung_leeren();
        linie(10, 10, 10 + breite, 10 + hoehe, 0xFF);
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 1);
        ebenenmassstaebe[1] = massstab;
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(symboldaten_erzeugen());
        ebenenmassstaebe[1] = 0;
        zeichnung_leeren();
    }
    QListWidget *liste() { return fenster->findChild<QListWidget *>(QStringLiteral("Symbollistbox")); }
    QAbstractButton *knopf(const char *name)
    {
        return fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    void waehlen(const QString &name)
    {
        QListWidget *l = liste();
        for (int k = 0; k < l->count(); ++k)
            if (l->item(k)->data(Qt::UserRole).toString().endsWith(name)) {
                l->setCurrentRow(k);
                fenster->SymbollistboxClick(l);
                return;
            }
        FAIL() << name.toStdString();
    }
    // Drops the chosen tile on the surface pixel (x, y) as the drag's end does.
    void ablegen(int x, int y)
    {
        fenster->SymbollistboxStartDrag(liste());
        fenster->SymbollistboxEndDrag(liste(), fenster->Zeichenflaeche, x, y);
    }
    // Pressed on the first tile and moved: the drag that starts, its picture on it.
    QDrag *ziehen()
    {
        QWidget *kacheln = liste()->viewport();
        const QPoint start = liste()->visualItemRect(liste()->item(0)).center();
        QMouseEvent druck(QEvent::MouseButtonPress, start, kacheln->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(kacheln, &druck);
        const QPoint weiter = start + QPoint(0, 2 * QApplication::startDragDistance());
        QMouseEvent zug(QEvent::MouseMove, weiter, kacheln->mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(kacheln, &zug);
        return liste()->findChild<QDrag *>();
    }
    // A catalogue drag of the file over the surface pixel p, as the platform sends it to the
    // window.
    void darueber(QEvent::Type art, QPoint p, const QString &datei)
    {
        QMimeData daten;
        daten.setData(QString::fromLatin1(katalogmimetyp), datei.toUtf8());
        const QPoint ort = fenster->Zeichenflaeche->mapTo(fenster.get(), p);
        if (art == QEvent::DragEnter) {
            QDragEnterEvent e(ort, Qt::CopyAction, &daten, Qt::LeftButton, {});
            QApplication::sendEvent(fenster.get(), &e);
        } else {
            QDragMoveEvent e(ort, Qt::CopyAction, &daten, Qt::LeftButton, {});
            QApplication::sendEvent(fenster.get(), &e);
        }
    }
    // Where the surface as it shows differs from its screen image, and in how many pixels.
    QRect anders(int *anzahl = nullptr)
    {
        const QImage gezeigt = fenster->Zeichenflaeche->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage bild = bildschirm();
        QRect r;
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if ((gezeigt.pixel(x, y) & 0xFFFFFF) != (bild.pixel(x, y) & 0xFFFFFF)) {
                    r |= QRect(x, y, 1, 1);
                    ++n;
                }
        if (anzahl)
            *anzahl = n;
        return r;
    }
    QString linie_von(int32_t i)
    {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        return QStringLiteral("%1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    QTemporaryDir ordner;
};

TEST_F(Katalog, OnlyReadableSymbolsAndMetafilesBecomeTiles)
{
    symbol(QStringLiteral("b_tisch.kds"), 30, 40);
    symbol(QStringLiteral("a_stuhl.DET"), 10, 10);
    // Damaged: a wrong version, a preview that ends early, a preview that is no picture.
    QFile gut(ordner.filePath(QStringLiteral("b_tisch.kds")));
    ASSERT_TRUE(gut.open(QIODevice::ReadOnly));
    const QByteArray daten = gut.readAll();
    struct TDatei {
        const char *name;
        QByteArray inhalt;
    };
    QByteArray fremd = daten;
    fremd.replace(1, 13, "Korvida700Sym");
    QByteArray keinbild = daten;
    keinbild[18] = 'X';
    for (const TDatei &d : {TDatei{"c_fremd.kds", fremd}, TDatei{"d_kurz.kds", daten.left(40)},
                            TDatei{"e_keinbild.kds", keinbild}, TDatei{"f_leer.sy1", QByteArray()},
                            TDatei{"g_text.txt", QByteArray("KorvidaSymbol")}}) {
        QFile f(ordner.filePath(QString::fromLatin1(d.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.inhalt);
    }
    TMetafileCanvas wmf(500, 300, 5000, 3000);
    wmf.Rectangle(0, 0, 500, 300);
    QFile w(ordner.filePath(QStringLiteral("h_kiste.wmf")));
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(wmf.Daten());
    w.close();

    fenster->refreshkatalog();
    QStringList namen;
    for (int k = 0; k < liste()->count(); ++k)
        namen << QFileInfo(liste()->item(k)->data(Qt::UserRole).toString()).fileName();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("a_stuhl.DET"), QStringLiteral("b_tisch.kds"),
                                  QStringLiteral("h_kiste.wmf")}));

    // "Anpassen" only for symbol files.
    waehlen(QStringLiteral("h_kiste.wmf"));
    EXPECT_FALSE(fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->isEnabled());
    waehlen(QStringLiteral("a_stuhl.DET"));
    EXPECT_TRUE(fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->isEnabled());
}

TEST_F(Katalog, DropsPutTheChosenPointOfTheSymbolOnTheDropPoint)
{
    symbol(QStringLiteral("tisch.kds"), 30, 40);
    fenster->refreshkatalog();
    struct TFall {
        const char *knopf; // none pressed: the centre, as for "Einfügepunkt Mitte"
        const char *linie;
    };
    for (const TFall f : {TFall{nullptr, "105 60 135 100"}, TFall{"SpeedButton52", "105 60 135 100"},
                          TFall{"SpeedButton53", "120 80 150 120"},
                          TFall{"SpeedButton54", "90 80 120 120"}, TFall{"SpeedButton55", "90 40 120 80"},
                          TFall{"SpeedButton56", "120 40 150 80"}}) {
        SCOPED_TRACE(f.knopf ? f.knopf : "keiner");
        zeichnung_leeren();
        if (f.knopf)
            knopf(f.knopf)->click();
        waehlen(QStringLiteral("tisch.kds"));
        ablegen(120, 80);
        ASSERT_EQ(objektanzahl, 1);
        EXPECT_EQ(linie_von(1), QString::fromLatin1(f.linie));
        EXPECT_EQ(auswahlmarke(1), 1);
        EXPECT_EQ(werkzeugcode, 100);
    }
}

// A tile dragged with the mouse onto the window: the symbol hangs on the cursor by the point
// of it that the drop puts under the cursor, with no insertion-point button pressed as with
// each of them. The symbol's stored place does not matter.
TEST_F(Katalog, TheDropLandsWhereThePreviewHung)
{
    // A line from (510, 610) to (540, 650): 30 × 40, far from where it is dropped.
    zeichnung_leeren();
    linie(510, 610, 540, 650, 0xFF);
    auswahlmarke_setzen(1, 1);
    QFile datei(ordner.filePath(QStringLiteral("tisch.kds")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(symboldaten_erzeugen());
    datei.close();
    zeichnung_leeren();
    fenster->refreshkatalog();
    struct TFall {
        const char *knopf; // the pressed insertion point, none first
        double fx, fy;     // the share of the symbol's width and height under the cursor
    };
    for (const TFall f : {TFall{nullptr, 0.5, 0.5}, TFall{"SpeedButton52", 0.5, 0.5}, TFall{"SpeedButton53", 0, 0},
                          TFall{"SpeedButton54", 1, 0}, TFall{"SpeedButton55", 1, 1},
                          TFall{"SpeedButton56", 0, 1}}) {
        SCOPED_TRACE(f.knopf ? f.knopf : "keiner");
        zeichnung_leeren();
        if (f.knopf)
            knopf(f.knopf)->click();
        QDrag *drag = ziehen();
        ASSERT_NE(drag, nullptr);
        delete drag;
        // Over the surface the line shows as it will land, 30 × 40 pixels at 1:1, by its
        // point under the cursor.
        darueber(QEvent::DragEnter, QPoint(120, 80), ordner.filePath(QStringLiteral("tisch.kds")));
        const QRect linie = anders();
        EXPECT_NEAR(linie.width(), 30, 1);
        EXPECT_NEAR(linie.height(), 40, 1);
        EXPECT_NEAR(linie.left() + f.fx * 30, 120, 1);
        EXPECT_NEAR(linie.top() + f.fy * 40, 80, 1);

        // Dropped over the surface.
        const QPoint ziel = fenster->Zeichenflaeche->mapTo(fenster.get(), QPoint(120, 80));
        QMimeData daten;
        daten.setData(QString::fromLatin1(katalogmimetyp), ordner.filePath(QStringLiteral("tisch.kds")).toUtf8());
        QDragEnterEvent rein(ziel, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(fenster.get(), &rein);
        EXPECT_TRUE(rein.isAccepted());
        QDropEvent ab(QPointF(ziel), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(fenster.get(), &ab);
        ASSERT_EQ(objektanzahl, 1);
        double x1, y1, x2, y2;
        linienpunkte(1, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x1 + f.fx * 30, 120);
        EXPECT_DOUBLE_EQ(y1 + f.fy * 40, 80);
        EXPECT_DOUBLE_EQ(x2 - x1, 30);
        EXPECT_DOUBLE_EQ(y2 - y1, 40);
        // The line itself is in the drawing now; nothing floats over it any more.
        EXPECT_TRUE(anders().isEmpty());
    }
}

// With the grid on, the drop puts the symbol on the grid point nearest the cursor: the dragged
// symbol shows there already, at the default zoom as zoomed in, so it does not jump on release.
TEST_F(Katalog, TheDraggedSymbolSnapsAsTheDropWill)
{
    symbol(QStringLiteral("tisch.kds"), 30, 40);
    fenster->refreshkatalog();
    const QString datei = ordner.filePath(QStringLiteral("tisch.kds"));
    struct TFall {
        double pixel;     // drawing units per pixel
        QPoint maus;      // the cursor over the surface
        QPointF gefangen; // the grid point (pixels) the centre of the symbol goes to
    };
    for (const TFall f : {TFall{1, {123, 87}, {120, 90}}, TFall{0.25, {155, 95}, {160, 80}}}) {
        SCOPED_TRACE(f.pixel);
        zeichnung_leeren();
        symbolmassstabanpassen = 0;
        pixelgroesse = f.pixel;
        rasteranzeigen = 1;
        fangaktiv = 1;
        rasterabstand = yrasterabstand = 10;
        rasterursprungx = rasterursprungy = 0;
        rasterwinkel = 0;
        fenster->Figurzeichnen();
        waehlen(QStringLiteral("tisch.kds"));
        QDrag *drag = ziehen();
        ASSERT_NE(drag, nullptr);
        delete drag;
        darueber(QEvent::DragEnter, f.maus, datei);
        darueber(QEvent::DragMove, f.maus, datei);
        const QRect linie = anders();
        ASSERT_FALSE(linie.isEmpty());
        EXPECT_NEAR(linie.left() + linie.width() / 2.0, f.gefangen.x(), 1);
        EXPECT_NEAR(linie.top() + linie.height() / 2.0, f.gefangen.y(), 1);

        const QPoint ziel = fenster->Zeichenflaeche->mapTo(fenster.get(), f.maus);
        QMimeData daten;
        daten.setData(QString::fromLatin1(katalogmimetyp), datei.toUtf8());
        QDropEvent ab(QPointF(ziel), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(fenster.get(), &ab);
        ASSERT_EQ(objektanzahl, 1);
        double x1, y1, x2, y2;
        linienpunkte(1, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ((x1 + x2) / 2, f.gefangen.x() * f.pixel);
        EXPECT_DOUBLE_EQ((y1 + y2) / 2, f.gefangen.y() * f.pixel);
        EXPECT_TRUE(anders().isEmpty());
    }
    rasteranzeigen = 0;
}

// The shipped WC, dropped as the catalogue offers it at start: it lands on the sheet under
// the cursor, not at the coordinates it was stored with.
TEST_F(Katalog, TheShippedWcLandsOnTheSheet)
{
    symbolverzeichnis = QDir::cleanPath(testdatenordner() + QStringLiteral("/../../resources/Symbole/Architektur/Bad"));
    fenster->refreshkatalog();
    ansichtlinks = blattlinks - 10;
    ansichtoben = blattoben - 10;
    pixelgroesse = 0.5;
    waehlen(QStringLiteral("WC.KDS"));
    const int vorher = undostufe;
    ablegen(200, 150);
    EXPECT_GT(undostufe, vorher);
    ASSERT_EQ(auswahlvorhanden, 1);
    auswahl_aktualisieren();
    const double x = 200 * pixelgroesse + ansichtlinks, y = 150 * pixelgroesse + ansichtoben;
    EXPECT_NEAR((auswahlminx + auswahlmaxx) / 2, x, 1e-6);
    EXPECT_NEAR((auswahlminy + auswahlmaxy) / 2, y, 1e-6);
    EXPECT_GT(auswahlminx, blattlinks);
    EXPECT_LT(auswahlmaxx, blattlinks + blattbreite);
    EXPECT_GT(auswahlminy, blattoben);
    EXPECT_LT(auswahlmaxy, blattoben + blatthoehe);
}

TEST_F(Katalog, FittingFollowsTheLayerScaleAndTheCheckBox)
{
    symbol(QStringLiteral("tisch.kds"), 30, 40, 50);
    fenster->refreshkatalog();
    knopf("SpeedButton53")->click();
    auto *anpassen = fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    struct TFall {
        bool anpassen;
        double ebene, zeichnung;
        const char *linie;
    };
    for (const TFall f : {TFall{true, 100, 100, "120 80 135 100"}, TFall{true, 0, 100, "120 80 135 100"},
                          TFall{true, 0, 25, "120 80 180 160"}, TFall{false, 100, 100, "120 80 150 120"}}) {
        zeichnung_leeren();
        ebenenmassstaebe[1] = f.ebene;
        zeichnungsmassstab = f.zeichnung;
        if (anpassen->isChecked() != f.anpassen)
            anpassen->click();
        waehlen(QStringLiteral("tisch.kds"));
        ablegen(120, 80);
        ASSERT_EQ(objektanzahl, 1);
        EXPECT_EQ(linie_von(1), QString::fromLatin1(f.linie));
    }
}

// While a tile is dragged over the drawing, the symbol floats over it at the size the drop
// gives it at the current zoom, fitted to the layer's scale as the drop fits it: only its
// lines cover the drawing, the drawing's own pixels are not touched, and where the symbol was
// the drawing shows again as it moves on and once it has left.
TEST_F(Katalog, TheDraggedSymbolHasTheSizeOfWhatLands)
{
    symbol(QStringLiteral("tisch.kds"), 30, 40, 50);
    fenster->refreshkatalog();
    waehlen(QStringLiteral("tisch.kds"));
    const QString datei = ordner.filePath(QStringLiteral("tisch.kds"));
    auto *anpassen = fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    struct TFall {
        double pixel;
        bool anpassen;
        double ebene;
    };
    for (const TFall f : {TFall{1, false, 100}, TFall{0.5, false, 100}, TFall{2, false, 100}, TFall{1, true, 100},
                          TFall{0.25, true, 200}}) {
        SCOPED_TRACE(testing::Message() << f.pixel << " " << f.anpassen << " " << f.ebene);
        zeichnung_leeren();
        kreis(250, 150, 60, 0xFF0000);
        pixelgroesse = f.pixel;
        ebenenmassstaebe[1] = f.ebene;
        if (anpassen->isChecked() != f.anpassen)
            anpassen->click();
        fenster->Figurzeichnen();
        const QImage vorher = bildschirm();
        QDrag *drag = ziehen();
        ASSERT_NE(drag, nullptr);
        delete drag;

        darueber(QEvent::DragEnter, QPoint(200, 150), datei);
        int gedeckt = 0;
        const QRect linie = anders(&gedeckt);
        ASSERT_FALSE(linie.isEmpty());
        EXPECT_NEAR(linie.center().x(), 200, 1);
        EXPECT_NEAR(linie.center().y(), 150, 1);
        // A line covers the drawing, not a box around it.
        EXPECT_LE(gedeckt, 2 * (linie.width() + linie.height()));
        darueber(QEvent::DragMove, QPoint(300, 200), datei);
        EXPECT_EQ(anders(), linie.translated(100, 50));
        QDragLeaveEvent weg;
        QApplication::sendEvent(fenster.get(), &weg);
        EXPECT_TRUE(anders().isEmpty());
        EXPECT_TRUE(bildschirm() == vorher);

        // Dropped, the line is as large as it floated.
        ablegen(200, 150);
        auswahl_aktualisieren();
        EXPECT_NEAR(linie.width(), (auswahlmaxx - auswahlminx) / pixelgroesse, 1);
        EXPECT_NEAR(linie.height(), (auswahlmaxy - auswahlminy) / pixelgroesse, 1);
    }
}

TEST_F(Katalog, AMetafileIsPlacedAtItsSizeCentredOnTheDrop)
{
    TMetafileCanvas wmf(500, 300, 5000, 3000);
    wmf.Rectangle(0, 0, 500, 300);
    QFile w(ordner.filePath(QStringLiteral("kiste.wmf")));
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(wmf.Daten());
    w.close();
    fenster->refreshkatalog();
    knopf("SpeedButton52")->click();
    waehlen(QStringLiteral("kiste.wmf"));
    // Dragged, its box of 50 × 30 floats over the drawing, centred on the cursor.
    QDrag *drag = ziehen();
    ASSERT_NE(drag, nullptr);
    delete drag;
    darueber(QEvent::DragEnter, QPoint(120, 80), ordner.filePath(QStringLiteral("kiste.wmf")));
    const QRect kiste = anders();
    EXPECT_NEAR(kiste.width(), 50, 1.5);
    EXPECT_NEAR(kiste.height(), 30, 1.5);
    EXPECT_NEAR(kiste.center().x(), 120, 1);
    EXPECT_NEAR(kiste.center().y(), 80, 1);
    ablegen(120, 80);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_metafile);
    double x1, y1, x2, y2, x3, y3;
    QByteArray bild;
    metafiledaten(1, x1, y1, x2, y2, x3, y3, bild);
    EXPECT_DOUBLE_EQ(x2 - x1, 50);
    EXPECT_DOUBLE_EQ(y3 - y1, 30);
    EXPECT_DOUBLE_EQ((x1 + x2) / 2, 120);
    EXPECT_DOUBLE_EQ((y1 + y3) / 2, 80);
}

TEST_F(Katalog, TurningAndMirroringAreOneUndoStepEach)
{
    linie(100, 100, 140, 120, 0xFF);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
    auswahl_aktualisieren();
    struct TFall {
        const char *knopf, *linie;
    };
    for (const TFall f : {TFall{"SpeedButton40", "110 130 130 90"}, TFall{"SpeedButton41", "130 90 110 130"},
                          TFall{"SpeedButton42", "140 100 100 120"}, TFall{"SpeedButton43", "100 120 140 100"}}) {
        SCOPED_TRACE(f.knopf);
        int32_t neu = 0;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                neu = i;
        const QString vorher = linie_von(neu);
        knopf(f.knopf)->click();
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                neu = i;
        EXPECT_EQ(linie_von(neu), QString::fromLatin1(f.linie));
        rueckgaengig();
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                neu = i;
        EXPECT_EQ(linie_von(neu), vorher);
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, objekt_lebt(i) ? 1 : 0);
        auswahl_aktualisieren();
    }
}

TEST_F(Katalog, DeletingAsksFirst)
{
    symbol(QStringLiteral("tisch.kds"), 30, 40);
    fenster->refreshkatalog();
    waehlen(QStringLiteral("tisch.kds"));
    {
        MeldungsRecorder nein(mrNo);
        knopf("SpeedButton60")->click();
        ASSERT_EQ(nein.meldungen().size(), 1u);
        EXPECT_EQ(nein.meldungen()[0].text,
                  QStringLiteral("Soll das gewählte Symbol wirklich aus dem Katalog gelöscht werden?"));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("tisch.kds"))));
    }
    MeldungsRecorder ja(mrYes);
    knopf("SpeedButton60")->click();
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("tisch.kds"))));
    EXPECT_EQ(liste()->count(), 0);
}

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

// A symbol with every element kind, a hatch, a texture and elements from named layers,
// dragged over an empty drawing and over one with layers, a hatch and a texture of its own, an
// undone step and a selection: the symbol floats over the surface, and the drawing is as
// before, down to what "Speichern" would write.
TEST_F(Katalog, TheDragPictureLeavesTheDrawingAsItWas)
{
    QTemporaryDir schraffuren;
    struct TOrdner {
        QString pfad = schraffurpfad, zeichnung = zeichnungsschraffurverzeichnis;
        ~TOrdner()
        {
            schraffurpfad = pfad;
            zeichnungsschraffurverzeichnis = zeichnung;
            programmende_ersetzen(nullptr);
        }
    } ordner_zurueck;
    schraffurpfad = schraffuren.path() + QLatin1Char('/');
    zeichnungsschraffurverzeichnis = schraffurpfad;
    programmende_ersetzen([] {});
    auto neu = [this] {
        MeldungsRecorder meldungen(mrNo);
        fenster->findChild<QAction *>(QStringLiteral("Neu1"))->trigger();
    };

    // The symbol: all of a drawing with every kind, as the program writes it.
    zeichnungsdatei_lesen(testdatenordner() + QStringLiteral("/voll.kdz"));
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    ASSERT_TRUE(bildschraffurnamen.contains(QStringLiteral("Ziegel()999999")));
    ASSERT_TRUE(QFileInfo::exists(schraffurdateiname(QStringLiteral("Ziegel()999999"))));
    ASSERT_FALSE(bildtexturnamen.isEmpty());
    alles_auswaehlen();
    const QString datei = ordner.filePath(QStringLiteral("alles.kds"));
    dateibytes_schreiben(datei, symboldaten_erzeugen());
    fenster->refreshkatalog();
    waehlen(QStringLiteral("alles.kds"));

    for (const bool eigene : {false, true}) {
        SCOPED_TRACE(eigene ? "eigene Zeichnung" : "leere Zeichnung");
        neu();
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
        const QByteArray gespeichert = zeichnungsdaten_erzeugen();
        const double abstand = winkelmassabstand;

        delete ziehen();
        darueber(QEvent::DragEnter, QPoint(300, 250), datei);
        EXPECT_FALSE(anders().isEmpty());
        QDragLeaveEvent weg;
        QApplication::sendEvent(fenster.get(), &weg);

        EXPECT_EQ(zeichnung(), vorher);
        EXPECT_TRUE(zeichnungsdaten_erzeugen() == gespeichert) << "what \"Speichern\" writes differs";
        EXPECT_EQ(winkelmassabstand, abstand);
    }
}

// As the program starts: "Anpassen" shows the fitting the start switches on, and with the
// catalogue open (F12) and something selected "Gruppen mit Namen" is shown whole.
TEST(KatalogStart, AnpassenGesetztUndGruppenMitNamenGanzZuLesen)
{
    TEinstellungsumgebung umgebung(false);
    programmende_ersetzen([] {});
    symbolmassstabanpassen = 0; // as an earlier window may have left it
    {
        auto fenster = programmlauf_starten();
        fenster->findChild<QAction *>(QStringLiteral("Symbolmanager1"))->trigger();
        EXPECT_EQ(symbolmassstabanpassen, 1);
        auto *anpassen = fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
        ASSERT_TRUE(anpassen);
        EXPECT_TRUE(anpassen->isVisible());
        EXPECT_TRUE(anpassen->isChecked());

        undoschritt_beginnen();
        linie_anlegen(0, blattlinks + 10, blattoben + 10, blattlinks + 50, blattoben + 30);
        undozustand_setzen(objektanzahl, undostufe);
        fenster->findChild<QAction *>(QStringLiteral("Alles1"))->trigger();
        ASSERT_EQ(auswahlvorhanden, 1);
        QApplication::processEvents();
        auto *namen = fenster->findChild<QCheckBox *>(QStringLiteral("CheckBox18"));
        ASSERT_TRUE(namen);
        ASSERT_TRUE(namen->isVisible());
        EXPECT_GE(namen->width(), namen->sizeHint().width());
        // Inside the panel that holds it, and that panel inside the window.
        for (QWidget *w = namen; w != fenster.get(); w = w->parentWidget())
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
        MeldungsRecorder meldungen(mrNo);
        EXPECT_TRUE(fenster->close());
    }
    programmende_ersetzen(nullptr);
}

} // namespace
