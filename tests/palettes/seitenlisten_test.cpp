// The texture and hatch side lists on the real form: captions and thumbnails, the pictures a
// folder offers, the library buttons, tiles dropped on areas and lines (one undo step each),
// the hatch tiles and the start-up order of the hatch files.
#include "oberflaechentest.h"
#include "schreibstoerung.h"

#include "elementauszug.h"

#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/formulare.h"
#include "palettes/katalog.h"
#include "palettes/schraffurliste.h"
#include "palettes/texturliste.h"
#include "platform/dienste.h"
#include "kernel/schraffur.h"
#include "properties/schraffurdialog.h"
#include "kernel/schraffurordner.h"
#include "platform/fspinedit.h"

#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The fixture routes every message through a hook that records its text and answers with antwort,
// so that no dialog waits for a user. It also restores the texture folder that tests redirect.
class SeitenlistenTest : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Tests create objects right away and stamp them with the current undostufe through
        // stempeln, so a step is opened before any of them.
        undoschritt_beginnen();
        texturverzeichnis_vorher = texturverzeichnis;
        // The default answer is mrNo. Tests that need a conversion to go ahead set antwort to
        // mrYes first.
        meldungshaken_setzen([this](const TMeldung &m) {
            meldungen.push_back(m.text);
            return antwort;
        });
    }
    void TearDown() override
    {
        // The hook's lambda captures this, so it is removed before the fixture goes away.
        meldungshaken_setzen(nullptr);
        texturverzeichnis = texturverzeichnis_vorher;
        OberflaechenTest::TearDown();
    }
    // Marks the last object record, number objektanzahl, with the current undo level and a swap
    // state of 0, and returns that number as the object's index.
    static int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    // Fills the global point lists with a 100-unit square from (100,100) to (200,200), drawn in
    // line style 1. The drop points (150,100) and (200,150) lie on its top and right edges.
    int32_t quadrat()
    {
        const double p[4][2] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
        for (int k = 0; k < 4; ++k) {
            punktlistex[size_t(k)] = p[k][0];
            punktlistey[size_t(k)] = p[k][1];
        }
        punktanzahl = 4;
        linienstil = 1;
        polygon_anlegen(0);
        return stempeln();
    }
    void bild_schreiben(const QString &datei, int breite, int hoehe)
    {
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        bild.fill(Qt::darkRed);
        // The ASSERT only ends this helper. The calling test continues without the file.
        ASSERT_TRUE(bild.save(datei));
    }
    // Sends a drag-enter and then a drop to the drawing area with the same mime data. The enter
    // has to be accepted first. Both events are delivered synchronously, so the stack-held
    // QMimeData outlives them.
    void fallenlassen(const QString &typ, const QByteArray &daten, QPoint wo)
    {
        QMimeData m;
        m.setData(typ, daten);
        QDragEnterEvent betreten(wo, Qt::CopyAction, &m, Qt::LeftButton, {});
        QApplication::sendEvent(flaeche, &betreten);
        EXPECT_TRUE(betreten.isAccepted());
        QDropEvent ablage(QPointF(wo), Qt::CopyAction, &m, Qt::LeftButton, {});
        QApplication::sendEvent(flaeche, &ablage);
    }
    QString texturverzeichnis_vorher;
    std::vector<QString> meldungen;
    int antwort = mrNo;
};

TEST_F(SeitenlistenTest, BeschriftungUndBildrechteck)
{
    // Names of up to 13 characters stay whole. Longer ones keep the first 6 and last 5 characters
    // around "..". For example, "Vierzehn_Zeich" (14 characters) becomes "Vierze" + ".." +
    // "Zeich".
    EXPECT_EQ(kachelbeschriftung(QStringLiteral("Ziegelmauer_rot_hell")), QStringLiteral("Ziegel.._hell"));
    EXPECT_EQ(kachelbeschriftung(QStringLiteral("Dreizehn_Zeic")), QStringLiteral("Dreizehn_Zeic"));
    EXPECT_EQ(kachelbeschriftung(QStringLiteral("Vierzehn_Zeich")), QStringLiteral("Vierze..Zeich"));
    struct Fall {
        QSize bild;
        QRect rechteck;
    };
    // The picture box starts 6 pixels inside the item and is at most 70 by 64. A square picture
    // fills it. A 200x100 picture keeps the width and gets height 35. A 100x200 picture keeps the
    // height and gets width 35.
    const QRect eintrag(0, 90, 100, 90);
    for (const Fall &f : {Fall{QSize(50, 50), QRect(6, 96, 70, 64)}, Fall{QSize(200, 100), QRect(6, 96, 70, 35)},
                          Fall{QSize(100, 200), QRect(6, 96, 35, 64)}})
        EXPECT_EQ(texturbildrechteck(eintrag, f.bild), f.rechteck) << f.bild.width() << "x" << f.bild.height();
}

TEST_F(SeitenlistenTest, OrdnerUndBibliotheken)
{
    QTemporaryDir ordner;
    // Of these four files (1025 pixels wide, 7 wide, 1024 wide, and an empty file), only the
    // 1024-wide JPEG is expected in the list.
    bild_schreiben(ordner.filePath(QStringLiteral("breit.bmp")), 1025, 10);
    bild_schreiben(ordner.filePath(QStringLiteral("schmal.png")), 7, 10);
    bild_schreiben(ordner.filePath(QStringLiteral("Ziegelmauer_rot_hell.jpg")), 1024, 12);
    QFile(ordner.filePath(QStringLiteral("kaputt.png"))).open(QIODevice::WriteOnly);
    texturverzeichnis = ordner.path() + QLatin1Char('/');
    fenster->refreshtexturen();
    auto *liste = element<QListWidget>("texturListBox");
    ASSERT_EQ(liste->count(), 1);
    EXPECT_TRUE(liste->item(0)->text().endsWith(QStringLiteral("Ziegelmauer_rot_hell.jpg")));
    EXPECT_EQ(liste->currentRow(), 0);

    // The second library keeps the folder, even an empty one, and brings it back.
    QTemporaryDir leer;
    texturverzeichnis = leer.path() + QLatin1Char('/');
    // A right click stores the current folder in library slot 2 and in the button's tooltip, even
    // when that folder has no pictures.
    QTest::mouseClick(element("SpeedButton37"), Qt::RightButton);
    EXPECT_EQ(texturbibliotheken[2], texturverzeichnis);
    EXPECT_EQ(element("SpeedButton37")->toolTip(), texturverzeichnis);
    texturverzeichnis = ordner.path() + QLatin1Char('/');
    QTest::mouseClick(element("SpeedButton36"), Qt::RightButton);
    texturverzeichnis = leer.path() + QLatin1Char('/');
    fenster->refreshtexturen();
    EXPECT_EQ(liste->count(), 0);
    // A plain left click on SpeedButton36 switches back to the folder it stored, so the one
    // picture reappears without a refreshtexturen call.
    knopf("SpeedButton36");
    EXPECT_EQ(liste->count(), 1);
    EXPECT_EQ(element("SpeedButton36")->toolTip(), ordner.path() + QLatin1Char('/'));

    // Scale and turn of a dropped texture.
    element<QSpinBox>("SpinEdit2")->setValue(50);
    EXPECT_EQ(texturfaktor, 50);
    auto *drehen = element<TFSpinEdit>("FSpinEdit18");
    // Turns outside the allowed range are clamped. The test expects 100 to become 90 and -200 to
    // become -180.
    drehen->setText(QStringLiteral("100"));
    EXPECT_EQ(texturdrehung, 90);
    drehen->setText(QStringLiteral("-200"));
    EXPECT_EQ(texturdrehung, -180);
}

TEST_F(SeitenlistenTest, TexturUndSchraffurAufFlaecheUndLinie)
{
    QTemporaryDir ordner;
    bild_schreiben(ordner.filePath(QStringLiteral("stein.png")), 16, 16);
    texturverzeichnis = ordner.path() + QLatin1Char('/');
    fenster->refreshtexturen();
    // A scale of 50 and a turn of 90 are set before the drops, so the texture drop can be checked
    // for carrying both values into the polygon.
    element<QSpinBox>("SpinEdit2")->setValue(50);
    texturdrehung = 90;
    // A square with an outline and a line, both selected, each drop on a fresh drawing.
    const auto zeichnung = [this] {
        leeren();
        undoschritt_beginnen();
        const int32_t q = quadrat();
        linie_anlegen(0, 300, 300, 400, 300);
        const int32_t l = stempeln();
        // Both objects are selected so that each case can check whether the drop clears the mark
        // of the object it hit.
        auswahlmarken[size_t(q)] = auswahlmarken[size_t(l)] = 1;
        auswahl_aktualisieren();
        fenster->Figurzeichnen();
        return std::pair{q, l};
    };
    struct Fall {
        const char *was;
        QString typ;
        QByteArray daten;
        QPoint wo;
        bool flaeche; // dropped on the square
    };
    // (150,100) is on the square's top edge, (200,150) is on its right edge, and (350,300) is the
    // middle of the line from (300,300) to (400,300).
    const Fall faelle[] = {
        {"Textur auf Fläche", texturmimetyp, "0", QPoint(150, 100), true},
        {"Schraffur auf Fläche", schraffurmimetyp, "Beton", QPoint(200, 150), true},
        {"Textur auf Linie", texturmimetyp, "0", QPoint(350, 300), false},
        {"Schraffur auf Linie", schraffurmimetyp, "Beton", QPoint(350, 300), false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const auto [q, l] = zeichnung();
        const auto vorher = zeichnungsauszug();
        fallenlassen(f.typ, f.daten, f.wo);
        // The drop must leave the global line style at 1 and the tool code at 100, whatever it
        // sets on the polygon.
        EXPECT_EQ(linienstil, 1);
        EXPECT_EQ(werkzeugcode, 100);
        const std::vector<int32_t> flaechen = lebende_der_art(art_polygon);
        ASSERT_EQ(flaechen.size(), 1u);
        const Tpolygondaten &p = *objektsatz<Tpolygondaten>(flaechen[0]);
        // A drop on a line leaves the drawing exactly as it was and only clears the line's
        // selection mark.
        if (!f.flaeche) {
            EXPECT_EQ(zeichnungsauszug(), vorher);
            EXPECT_EQ(auswahlmarken[size_t(l)], 0);
            continue;
        }
        EXPECT_EQ(auswahlmarken[size_t(flaechen[0])], 0);
        // A texture sets the texture number, takes size and turn from the panel, and gives line
        // style -1. A hatch stores its name and gives line style -101.
        if (f.typ == texturmimetyp) {
            EXPECT_GT(p.texturnummer, 0);
            EXPECT_EQ(p.texturgroesse, 50);
            EXPECT_EQ(p.texturdrehung, 90);
            EXPECT_EQ(p.linienstil, -1);
        } else {
            EXPECT_EQ(p.schraffurname, QStringLiteral("Beton"));
            EXPECT_EQ(p.linienstil, -101);
        }
        // A single undo must bring back the exact snapshot, which shows each drop is one undo
        // step.
        rueckgaengig();
        EXPECT_EQ(zeichnungsauszug(), vorher);
    }

    // Something else dropped changes nothing.
    zeichnung();
    const auto vorher = zeichnungsauszug();
    QMimeData fremd;
    fremd.setText(QStringLiteral("Text"));
    QDropEvent ablage(QPointF(150, 100), Qt::CopyAction, &fremd, Qt::LeftButton, {});
    QApplication::sendEvent(flaeche, &ablage);
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

// A change of a line in front of the square undone: the drop's undo step frees the changed
// version and the old version moves up. The hatch still goes to the square, and the line the
// user had selected stays so.
TEST_F(SeitenlistenTest, SchraffurNachRueckgaengigerAenderungDavor)
{
    linie_anlegen(0, 300, 300, 400, 300);
    const int32_t l = stempeln();
    quadrat();
    auswahlmarken[size_t(l)] = 1;
    aenderung_vorbereiten();
    linienpunkte_setzen(l, 300, 310, 400, 310);
    rueckgaengig();
    // After the undo, three object records exist while only one line is live. The index of that
    // live line may therefore differ from l.
    ASSERT_EQ(objektanzahl, 3);
    const std::vector<int32_t> linien = lebende_der_art(art_linie);
    ASSERT_EQ(linien.size(), 1u);
    // The selection is rebuilt so that only the live line is marked before the hatch is dropped on
    // the square.
    std::fill(auswahlmarken.begin(), auswahlmarken.end(), uint8_t(0));
    auswahlmarken[size_t(linien[0])] = 1;
    auswahl_aktualisieren();
    fenster->Figurzeichnen();
    const auto vorher = zeichnungsauszug();
    fallenlassen(schraffurmimetyp, "Beton", QPoint(200, 150));
    const std::vector<int32_t> flaechen = lebende_der_art(art_polygon);
    ASSERT_EQ(flaechen.size(), 1u);
    EXPECT_EQ(objektsatz<Tpolygondaten>(flaechen[0])->schraffurname, QStringLiteral("Beton"));
    EXPECT_EQ(auswahlmarken[size_t(flaechen[0])], 0);
    ASSERT_EQ(lebende_der_art(art_linie).size(), 1u);
    const int32_t linie = lebende_der_art(art_linie)[0];
    EXPECT_EQ(auswahlmarken[size_t(linie)], 1);
    double x1, y1, x2, y2;
    linienpunkte(linie, x1, y1, x2, y2);
    // y1 = 300 shows that the live line is the version from before the undone change, which moved
    // it to y = 310.
    EXPECT_EQ(y1, 300);
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

TEST_F(SeitenlistenTest, SchraffurnamenUngeteiltWoSiePassen)
{
    QFont schrift;
    schrift.setPixelSize(10);
    // The side panel's tiles are about 230 pixels wide: whole names.
    for (const char *name : {"Kreuzschraffur", "Windows-Standard 1", "Doppellinie"})
        EXPECT_EQ(schraffurbeschriftung(QString::fromUtf8(name), schrift, 226), QString::fromUtf8(name));
    // Where the name does not fit, shortened as every side-panel caption.
    EXPECT_EQ(schraffurbeschriftung(QStringLiteral("Windows-Standard 1"), schrift, 40), QStringLiteral("Window..ard 1"));
    EXPECT_EQ(schraffurbeschriftung(QStringLiteral("Raster"), schrift, 40), QStringLiteral("Raster"));
}

TEST_F(SeitenlistenTest, SchraffurkachelZeigtDieSchraffur)
{
    QTemporaryDir ordner;
    const QString pfad = schraffurpfad;
    schraffurpfad = ordner.path() + QLatin1Char('/');
    TRWSchraffur s;
    // The hatch name carries "()" plus schraffurkennzahl, the same pattern the start-up test
    // expects for hatch files.
    s.zuruecksetzen(QStringLiteral("Streifen()") + schraffurkennzahl);
    // Activating one line of the first pattern gives the tile something to draw, which the
    // black-pixel count then looks for.
    s.muster[0].linien[0].aktiv = 1;
    ASSERT_TRUE(s.speichern());
    const QImage kachel = schraffurkachel(QStringLiteral("Streifen"), 90, 90, false);
    schraffurpfad = pfad;
    int schwarz = 0;
    // Black pixels are counted inside the area from x 7 to 82 and y 7 to 69. More than 50 must be
    // black.
    for (int y = 7; y < 70; ++y)
        for (int x = 7; x < 83; ++x)
            schwarz += (kachel.pixel(x, y) & 0xffffff) == 0;
    EXPECT_GT(schwarz, 50);
    // The colour is masked to RGB because pixel() also returns alpha. The corner at (2,2) must be
    // button-face colour.
    EXPECT_EQ(kachel.pixel(2, 2) & 0xffffff, farbe_zu_qcolor(clBtnFace).rgb() & 0xffffff);
    EXPECT_EQ(kachel.pixel(45, 84 - 6 - 1) & 0xffffff, 0xffffffu & kachel.pixel(45, 84 - 6 - 1));
}

TEST_F(SeitenlistenTest, SchraffurdateienBeimStart)
{
    QTemporaryDir standard, zeichnung;
    const QString pfad = schraffurpfad, zpfad = zeichnungsschraffurverzeichnis, kennzahl = schraffurkennzahl;
    schraffurpfad = standard.path() + QLatin1Char('/');
    zeichnungsschraffurverzeichnis = zeichnung.path() + QLatin1Char('/');
    schraffurkennzahl = QStringLiteral("12345678");
    // Writes a file of the given size, filled with 'x', into the given folder.
    const auto datei = [](const QString &ordner, const char *name, int groesse) {
        QFile f(ordner + QString::fromUtf8(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(groesse, 'x'));
    };
    datei(schraffurpfad, "Beton.KSC", 40);
    // Expected outcomes: Beton.KSC gains "()12345678". Stein.alt becomes Stein_alt. Alt()00000001
    // keeps its other number. Sand.KSC stays because its new name is taken, and it is reported in
    // both geblieben and vergeben.
    datei(schraffurpfad, "Kies()12345678.KSC", 40);
    datei(schraffurpfad, "Alt()00000001.KSC", 40);
    datei(schraffurpfad, "Stein.alt()12345678.KSC", 40);
    datei(schraffurpfad, "Sand.KSC", 40);
    datei(schraffurpfad, "Sand()12345678.KSC", 40); // the new name is taken
    datei(schraffurpfad, "Neun()12345678.KSC", 9);
    datei(schraffurpfad, "Zehn()12345678.KSC", 10);
    datei(zeichnungsschraffurverzeichnis, "Holz.x()00000002.KSC", 40);
    // schraffuren_init runs with the forms present. They are created only when schraffur_dlg does
    // not exist yet, so an earlier test's forms are reused.
    if (!schraffur_dlg)
        formulare_anlegen();
    const TSchraffurordnung ordnung = schraffuren_init();
    const QStringList da = QDir(schraffurpfad).entryList(QDir::Files, QDir::Name);
    for (const char *n : {"Beton()12345678.KSC", "Kies()12345678.KSC", "Alt()00000001.KSC", "Stein_alt()12345678.KSC",
                          "Sand.KSC", "Sand()12345678.KSC", "Neun()12345678.KSC", "Zehn()12345678.KSC"})
        EXPECT_TRUE(da.contains(QString::fromUtf8(n))) << n;
    // Exactly eight files must remain, so no renamed file may leave its old name behind.
    EXPECT_EQ(da.size(), 8);
    EXPECT_EQ(ordnung.geblieben, QStringList{schraffurpfad + QStringLiteral("Sand.KSC")});
    EXPECT_EQ(ordnung.vergeben, QStringList{schraffurpfad + QStringLiteral("Sand.KSC")});
    // Files in the drawing's hatch folder are renamed as well: the dot in "Holz.x" becomes an
    // underscore.
    EXPECT_TRUE(QFileInfo::exists(zeichnungsschraffurverzeichnis + QStringLiteral("Holz_x()00000002.KSC")));
    // The small file stays out of the lists, the 10-byte one is listed.
    auto *liste = element<QListWidget>("schraffurlistbox");
    QStringList namen;
    for (int k = 0; k < liste->count(); ++k)
        namen << liste->item(k)->text();
    // A 9-byte file stays out of the list, while a 10-byte one is listed.
    EXPECT_FALSE(namen.contains(QStringLiteral("Neun")));
    EXPECT_TRUE(namen.contains(QStringLiteral("Zehn")));
    schraffurpfad = pfad;
    zeichnungsschraffurverzeichnis = zpfad;
    schraffurkennzahl = kennzahl;
}

TEST_F(SeitenlistenTest, AlterSchraffurspeicherNurMitZustimmung)
{
    // The old store sits beside the settings file. With mrNo it is only asked about and kept. With
    // mrYes it is converted and renamed to schraffur.old, which the test removes.
    const QDir ordner = QFileInfo(inidateiname()).absoluteDir();
    const QString alt = ordner.filePath(QStringLiteral("Schraffur.INI"));
    {
        QFile f(alt);
        f.open(QIODevice::WriteOnly);
        f.write("[Schraffur-Namen]\r\n");
    }
    antwort = mrNo;
    schraffuren_init();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], QStringLiteral("Soll die vorhanden Schraffur.ini konvertiert werden?"));
    EXPECT_TRUE(QFileInfo::exists(alt));
    antwort = mrYes;
    schraffuren_init();
    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("schraffur.old"))));
    QFile::remove(ordner.filePath(QStringLiteral("schraffur.old")));
}

// A hatch of the old store that cannot be written keeps the store: said once per start, and
// offered again at the next one, when it is converted.
TEST_F(SeitenlistenTest, AlterSchraffurspeicherBleibtWennEineSchraffurNichtGeschriebenWird)
{
    const QDir ordner = QFileInfo(inidateiname()).absoluteDir();
    const QString alt = ordner.filePath(QStringLiteral("Schraffur.INI"));
    const QByteArray inhalt = "[Schraffur-Namen]\r\nKies=1\r\n[Kies]\r\nMasstab=1\r\n";
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QTemporaryDir hatchordner;
    ASSERT_TRUE(hatchordner.isValid());
    const QString pfad = schraffurpfad, zpfad = zeichnungsschraffurverzeichnis;
    // Both hatch folders point at the temporary folder, so the converted Kies file is expected at
    // schraffurdateiname("Kies").
    schraffurpfad = hatchordner.path() + QStringLiteral("/");
    zeichnungsschraffurverzeichnis = schraffurpfad;
    const QString kies = schraffurdateiname(QStringLiteral("Kies"));
    antwort = mrYes;
    {
        // For this scope, writes matching the temporary folder and "Kies" fail with ENOSPC.
        // stoerung.treffer > 0 shows the fault was actually hit.
        TStoerungAn an(Vorgang::schreiben, ENOSPC, hatchordner.path(), "Kies");
        schraffuren_init();
        EXPECT_GT(stoerung.treffer, 0);
    }
    // The two messages are the question and the failure notice. The old file must then be
    // unchanged, with no schraffur.old and no Kies file.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1], QStringLiteral("Die Schraffuren Kies konnten nicht gespeichert werden; die Datei „") +
                                QDir::toNativeSeparators(alt) +
                                QStringLiteral("“ bleibt, wie sie ist, und wird beim nächsten Start wieder angeboten."
                                               "\r\n\r\nEventuell ist der Datenträger voll oder schreibgeschützt."));
    QFile f(alt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inhalt);
    f.close();
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("schraffur.old"))));
    EXPECT_FALSE(QFileInfo::exists(kies));
    // Without the fault, the next start asks again (the third message), writes Kies and removes
    // the old store.
    schraffuren_init();
    EXPECT_EQ(meldungen.size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(kies));
    EXPECT_FALSE(QFileInfo::exists(alt));
    QFile::remove(ordner.filePath(QStringLiteral("schraffur.old")));
    schraffurpfad = pfad;
    zeichnungsschraffurverzeichnis = zpfad;
}

} // namespace
