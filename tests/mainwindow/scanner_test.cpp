// "&TWAIN..." and "TWAIN &Quelle auswählen..." of the real window over SANE's test backend:
// the source choice keeps the device's name, a scan becomes one bitmap element at the sheet
// corner in one undo step, and cancel, faults and unknown devices leave the drawing as it was.
#include "scannertest.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "saneumgebung.h"

#include "kernel/ansicht.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/fortschrittsfenster.h"
#include "platform/scanner.h"
#include "view/zoom.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <utility>

// Runs once for each pixel size p: the drawing is cleared, given one red line, and scanned from
// "test:1". The resulting bitmap must be 78 by 98 picture pixels, its drawing size must follow p,
// and one Undo1 must take it away again.
TEST_F(Scanner, ScanWirdEinBitmapAnDerBlattecke)
{
    // The picture keeps its 78 by 98 pixels at both sizes; only its extent on the sheet changes.
    // At p = 2.5 that extent is 195 by 245 units.
    for (const double p : {1.0, 2.5}) {
        zeichnung_leeren();
        pixelgroesse = p;
        // The line gets the highest element number before the scan, so a scan that adds exactly
        // one element leaves objektanzahl at vorhanden + 1 and the bitmap at number n.
        const int32_t vorhanden = linie(10, 10, 50, 10, RGB(255, 0, 0));
        // The step is opened before the scan. The bitmap's undo state must then equal undostufe,
        // and the single Undo1 below removes it while the line stays.
        undoschritt_beginnen();
        // A source is already set, so no device dialog is expected here. In the next test an empty
        // source brings up TScannerquellen instead.
        fenster->scannerquelle = QStringLiteral("test:1");
        MeldungsRecorder meldungen;
        ausloesen("Scannen1");
        EXPECT_TRUE(meldungen.meldungen().empty()) << p;
        ASSERT_EQ(objektanzahl, vorhanden + 1) << p;
        const int32_t n = objektanzahl;
        EXPECT_EQ(objektart(n), art_bitmap);
        EXPECT_EQ(undozustand(n), undostufe);
        double x1, y1, x2, y2, x3, y3;
        // The three corners are read back as upper-left (1), upper-right (2, same y as 1) and
        // lower-left (3, same x as 1).
        bitmapecken(n, x1, y1, x2, y2, x3, y3);
        // One picture pixel per screen pixel at this zoom, from the sheet's upper-left corner.
        EXPECT_NEAR(x1, blattlinks, 1e-9) << p;
        EXPECT_NEAR(y1, blattoben, 1e-9) << p;
        EXPECT_NEAR(x2 - x1, 78 * p, 1e-9) << p;
        EXPECT_NEAR(y2, y1, 1e-9) << p;
        EXPECT_NEAR(x3, x1, 1e-9) << p;
        EXPECT_NEAR(y3 - y1, 98 * p, 1e-9) << p;
        QImage bild;
        // Set to 1 beforehand, so that the check for 0 shows bitmapbild really wrote the flag.
        uint8_t transparent = 1;
        bitmapbild(n, bild, transparent);
        EXPECT_EQ(bild.size(), QSize(78, 98));
        EXPECT_EQ(transparent, 0);
        EXPECT_EQ(zeichnunggeaendert, 1);
        EXPECT_EQ(fenster->scannerquelle, QStringLiteral("test:1"));
        EXPECT_TRUE(bedienbar());
        // One undo step takes the picture and nothing else.
        ausloesen("Undo1");
        // lebt is false once the bitmap's undo state has gone above the lowered undostufe, or is
        // zero. The line's state is still within range, so it lives.
        EXPECT_FALSE(lebt(n)) << p;
        EXPECT_TRUE(lebt(vorhanden)) << p;
    }
}

// With no source set, Scannen1 first asks for a device. The handler records that the toolbar is
// disabled while the dialog is up, picks the second of two entries and confirms; the scan then
// runs and keeps "test:1" as the source.
TEST_F(Scanner, OhneQuelleFragtDerScanNachDemGeraet)
{
    bool gesperrt = false;
    bei_dialog<TScannerquellen>([&](TScannerquellen &d) {
        gesperrt = !bedienbar();
        // Two entries are listed, and row 1 is the one expected to map to "test:1".
        EXPECT_EQ(d.Geraeteliste->count(), 2);
        d.Geraeteliste->setCurrentRow(1);
        d.Button1->click();
    });
    ausloesen("Scannen1");
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(fenster->scannerquelle, QStringLiteral("test:1"));
    // The drawing starts empty in this test, so the bitmap becomes element 1.
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(objektart(1), art_bitmap);
    EXPECT_TRUE(bedienbar());

    // Cancelled there, nothing is scanned and nothing said.
    fenster->scannerquelle.clear();
    // Button2 is the dialog's cancel button. The empty source must stay empty, and no second
    // element may appear.
    bei_dialog<TScannerquellen>([](TScannerquellen &d) { d.Button2->click(); });
    ausloesen("Scannen1");
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_TRUE(fenster->scannerquelle.isEmpty());
}

// Each case writes its own SANE backend list. With an empty list there is no device, so no dialog
// is expected, a message is shown, and the previous source stays.
TEST_F(Scanner, QuelleAuswaehlen)
{
    struct Fall {
        const char *was;
        QByteArray backends;
        const char *knopf; // nullptr: no dialog
        QString quelle;    // kept afterwards
        QString meldung;
    };
    const Fall faelle[] = {
        {"gewaehlt", "test\n", "Button1", QStringLiteral("test:1"), QString()},
        {"abgebrochen", "test\n", "Button2", QString(), QStringLiteral("Kein Gerät ausgewählt")},
        {"kein geraet", "", nullptr, QStringLiteral("test:1"), QStringLiteral("Kein TWAIN-Treiber installiert")},
    };
    for (const Fall &f : faelle) {
        // Rewrites the SANE setup for this case only; the preceding cases do not carry over.
        sane_einrichten({}, f.backends);
        // Resets the source before each case, so every case starts from the same preselection. In
        // the dialog that is row 1, and it is also what "quelle" expects when nothing is chosen.
        fenster->scannerquelle = QStringLiteral("test:1");
        bool gezeigt = false;
        // The handler is armed only when a dialog is expected. In the "kein geraet" case gezeigt
        // must stay false.
        if (f.knopf)
            bei_dialog<TScannerquellen>([&](TScannerquellen &d) {
                gezeigt = true;
                EXPECT_EQ(d.Geraeteliste->currentRow(), 1) << f.was;
                EXPECT_FALSE(bedienbar()) << f.was;
                d.findChild<QPushButton *>(QString::fromLatin1(f.knopf))->click();
            });
        MeldungsRecorder meldungen;
        ausloesen("Scannerauswhlen1");
        EXPECT_EQ(gezeigt, f.knopf != nullptr) << f.was;
        EXPECT_EQ(fenster->scannerquelle, f.quelle) << f.was;
        // An empty expected text means no message at all, not an empty message.
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.meldungen().empty()) << f.was;
        } else {
            ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.was;
            EXPECT_EQ(meldungen.meldungen()[0].text, f.meldung) << f.was;
        }
        EXPECT_TRUE(bedienbar()) << f.was;
        // Choosing a source never adds an element to the drawing.
        EXPECT_EQ(objektanzahl, 0) << f.was;
    }
}

// Each case starts from a drawing holding only one line. Whatever goes wrong, that line must still
// be the last element afterwards, still alive, and the window must be usable again.
TEST_F(Scanner, AbbruchFehlerUndUnbekanntesGeraetAendernNichts)
{
    struct Fall {
        const char *was;
        QByteArray zusatz, backends;
        QString quelle;
        QString meldung; // part of the message; empty: none
        // The value reaches the backend "stoer" through the environment variable KORVIDA_STOERUNG,
        // which the loop sets before each case. For most cases it stays empty.
        QByteArray stoerung = {}; // what the backend "stoer" does wrong
    };
    const Fall faelle[] = {
        {"kein geraet", "", "", QString(), QStringLiteral("Twaintreiber ist nicht installiert.")},
        {"unbekannt", "", "test\n", QStringLiteral("test:7"), systemtext60101},
        {"e/a-fehler", "read-status-code \"SANE_STATUS_IO_ERROR\"\n", "test\n", QStringLiteral("test:0"),
         QStringLiteral("Der Scanner hat kein Bild geliefert. Es wurde nichts eingefügt.\r\nFehler bei der Übertragung")},
        {"zu gross", "resolution 1200.0\nbr_x 200.0\nbr_y 200.0\n", "test\n", QStringLiteral("test:0"),
         QStringLiteral("9448 * 9448 Pixeln zu groß")},
        {"abgebrochen", sane_langsam, "test\n", QStringLiteral("test:0"), QString()},
        {"treiber haengt", "", "stoer\n", QStringLiteral("stoer:0"), QString(), "lesen_haengt"},
        {"treiber stuerzt ab", "", "stoer\n", QStringLiteral("stoer:0"),
         QStringLiteral("Der Scanner hat kein Bild geliefert. Es wurde nichts eingefügt.\r\n"
                        "Der Scannertreiber wurde unerwartet beendet."),
         "absturz"},
    };
    // A zero delay lets the progress dialog appear at once, so the ModalKlicker can find it and
    // click it.
    TFortschrittsfenster::verzoegerung = 0;
    // std::exchange keeps the old cancel period, so it can be put back after the loop; the cases
    // themselves run with 300 ms.
    const int32_t abbruchfrist = std::exchange(TScannerdienst::abbruchfrist_ms, 300);
    for (const Fall &f : faelle) {
        qputenv("KORVIDA_STOERUNG", f.stoerung);
        zeichnung_leeren();
        const int32_t vorhanden = linie(10, 10, 50, 10, RGB(255, 0, 0));
        sane_einrichten(f.zusatz, f.backends);
        fenster->scannerquelle = f.quelle;
        MeldungsRecorder meldungen;
        {
            // Only the slow scan is stopped; the others end on their own.
            std::optional<ModalKlicker> klicker;
            // Only the cases without an expected message are ended by the user, and that includes
            // the hanging driver. For those, the "Abbrechen" button of the QProgressDialog must be
            // clicked exactly once.
            if (f.meldung.isEmpty())
                klicker.emplace("QProgressDialog", "Abbrechen");
            ausloesen("Scannen1");
            // The klicker lives in an inner scope, so it is gone before the drawing and the
            // messages are checked.
            if (klicker)
                EXPECT_EQ(klicker->geklickt(), 1);
        }
        EXPECT_EQ(objektanzahl, vorhanden) << f.was;
        EXPECT_TRUE(lebt(vorhanden)) << f.was;
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.meldungen().empty()) << f.was;
        } else {
            ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.was;
            // Checked with contains rather than equality, because the messages can carry more text
            // around the expected part. For example, only "9448 * 9448 Pixeln zu groß" is matched
            // in the oversize case.
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(f.meldung))
                << f.was << ": " << meldungen.meldungen()[0].text.toStdString();
        }
        EXPECT_TRUE(bedienbar()) << f.was;
    }
    // Cleared so that later tests running the "stoer" backend do not inherit the last case's
    // fault.
    qunsetenv("KORVIDA_STOERUNG");
    TScannerdienst::abbruchfrist_ms = abbruchfrist;
    TFortschrittsfenster::verzoegerung = 400;
}
