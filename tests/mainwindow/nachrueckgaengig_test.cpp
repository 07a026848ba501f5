// One command, "Rückgängig", another command: the undo step the second command begins frees
// what was undone and moves every later element down. The second command still selects,
// scales, places and takes back exactly the elements it made.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "oberflaechentest.h"
#include "testhilfen.h"

#include "exchange/symbolkonverter.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/einlesezustand.h"
#include "kernel/katalogzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "platform/radiogruppe.h"
#include "platform/tastenzustand.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// The fixture writes every input into its own temporary folder and drives the window's menu
// actions and dialogs. Its helpers reset global drawing state (leeren, symboldatei, the converter
// directories), so each case must build its files before it starts its own drawing.
class NachRueckgaengig : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Every file helper writes below ordner, so a folder that could not be made stops the test
        // here.
        ASSERT_TRUE(ordner.isValid());
    }
    void TearDown() override
    {
        // Resets the globals that the key-state and converter cases change, even when a case
        // stopped early, so they do not reach later tests.
        tastenzustand_ersetzen(nullptr);
        symbolquellverzeichnis.clear();
        symbolzielverzeichnis.clear();
        OberflaechenTest::TearDown();
    }

    QString pfad(const QString &name) const { return QDir(ordner.path()).filePath(name); }

    // The ASSERTs only leave this function; the caller still returns the path, and the failure
    // shows up in the test result.
    static void schreiben(const QString &datei, const QByteArray &daten)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(daten), daten.size());
    }

    // n lines 10 long, 5 apart: 10 wide and 5 n - 2 high.
    QString dxf(const QString &name, int n)
    {
        // Only an ENTITIES section is written. Line k runs from (0, 5k) to (10, 5k+3), so for n =
        // 2 the heights span 0 to 8, which is 5·2 − 2.
        QByteArray t("0\nSECTION\n2\nENTITIES\n");
        for (int k = 0; k < n; ++k)
            t += QStringLiteral("0\nLINE\n8\nKontur\n10\n0\n20\n%1\n30\n0\n11\n10\n21\n%2\n31\n0\n")
                     .arg(5 * k)
                     .arg(5 * k + 3)
                     .toLatin1();
        t += "0\nENDSEC\n0\nEOF\n";
        const QString datei = pfad(name);
        schreiben(datei, t);
        return datei;
    }

    QString rwa(const QString &name, int n)
    {
        // The header is fixed text; each of the n records after the data marker carries the pair
        // 5k and 5k+3, and "Z" closes the file.
        QByteArray t("RW\r\nV 2.00\r\nBlattformat\r\n420\r\n297\r\nStifte\r\n0\r\nPlanteile\r\n1\r\nE\r\n-1\r\n0\r\n1\r\n1\r\n"
                     "U\r\n-1\r\n\r\n\r\n1\r\n1\r\nBemassung\r\n1\r\n1\r\n0\r\n0\r\n0\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n"
                     "***Daten***\r\n");
        for (int k = 0; k < n; ++k)
            t += QStringLiteral("L\r\n1\r\n%1\r\n11\r\n%2\r\n").arg(5 * k).arg(5 * k + 3).toLatin1();
        t += "Z\r\n";
        const QString datei = pfad(name);
        schreiben(datei, t);
        return datei;
    }

    // n lines in a drawing of their own, handed to mache (which writes them somewhere); the
    // drawing is empty again afterwards.
    void aus_linien(int n, const std::function<void()> &mache)
    {
        // The drawing is emptied first so that only these n lines exist. Each one is marked with
        // the current undo level at index objektanzahl, which is the element just made.
        leeren();
        undoschritt_beginnen();
        for (int k = 0; k < n; ++k) {
            linie_anlegen(0, 10, 10 + 5 * k, 20, 13 + 5 * k);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
        // Everything is selected because the copy command in ablage works on the selection.
        alles_auswaehlen();
        auswahl_aktualisieren();
        mache();
        // Emptied again so that nothing made here remains when a case starts.
        leeren();
    }
    QString symbol(const QString &name, int n)
    {
        const QString datei = pfad(name);
        aus_linien(n, [&] { EXPECT_TRUE(symboldatei_schreiben(datei)); });
        return datei;
    }
    QString zeichnung(const QString &name, int n)
    {
        const QString datei = pfad(name);
        aus_linien(n, [&] { EXPECT_TRUE(zeichnungsdatei_schreiben(datei)); });
        return datei;
    }
    QByteArray ablage(int n)
    {
        QByteArray daten;
        aus_linien(n, [&] {
            fenster->Kopieren1Click();
            // Reads back only the program's own format from the clipboard.
            daten = QApplication::clipboard()->mimeData()->data(QString::fromLatin1(kdcmimetyp));
        });
        EXPECT_FALSE(daten.isEmpty());
        return daten;
    }

    // The user's own line, drawn before everything else.
    void eigene_linie()
    {
        // After leeren this line is element 1 in an undo step of its own, so undoing A's step
        // leaves it alive.
        undoschritt_beginnen();
        linie_anlegen(0, 100, 100, 150, 100);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
    // The live elements but the user's own line.
    std::vector<int32_t> neue() const
    {
        std::vector<int32_t> v = lebende();
        // Element 1 is the user's line, because every case calls leeren just before eigene_linie.
        std::erase(v, 1);
        return v;
    }
    std::vector<int32_t> ausgewaehlte() const
    {
        std::vector<int32_t> v;
        // Indices run from 1 to objektanzahl inclusive, so the result is in ascending order.
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (auswahlmarke(i) != 0)
                v.push_back(i);
        return v;
    }

    void menue(const char *name)
    {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // A disabled action would ignore trigger(), so the case would pass without running the
        // command.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void mit_datei(const char *name, const QString &datei)
    {
        // The recorder answers the file dialog with datei; exactly one request shows that the
        // command asked for a file once.
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        menue(name);
        EXPECT_EQ(dialoge.anfragen.size(), 1u) << name;
    }
    // "DXF/DWG..." with the factor 100 in "Import anpassen"; the sheet size it showed.
    QString dxf_importieren(const QString &datei)
    {
        QString groesse;
        // Registered before the menu runs, because the dialog opens during mit_datei. The sheet
        // size is read from Edit3 and Edit4 before BitBtn1 closes the dialog.
        DialogHelfer anpassen("Timportformat", [&](QWidget *d) {
            d->findChild<QRadioButton *>(QStringLiteral("RadioButton6"))->click();
            groesse = d->findChild<QLineEdit *>(QStringLiteral("Edit3"))->text() + QStringLiteral(" x ") +
                      d->findChild<QLineEdit *>(QStringLiteral("Edit4"))->text();
            d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        });
        mit_datei("DXFDWG1", datei);
        return groesse;
    }
    void einfuegen(const QByteArray &daten)
    {
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto *m = new QMimeData;
        m->setData(QString::fromLatin1(kdcmimetyp), daten);
        QApplication::clipboard()->setMimeData(m);
        fenster->Einfgen1Click();
    }
    void ablegen(const QString &datei)
    {
        // The drop reads the global symboldatei, so it is set before the drag ends at (300, 300)
        // on flaeche.
        symboldatei = datei;
        fenster->SymbollistboxEndDrag(nullptr, flaeche, 300, 300);
    }
    // "Konvertieren" of the DXF files in quelle into ziel.
    void konvertieren(const QString &quelle, const QString &ziel)
    {
        symbolquellverzeichnis = quelle;
        symbolzielverzeichnis = ziel;
        // The program makes the form at its start; this window was made alone.
        TSymbolkonverterdialog form;
        // form is destroyed when this function returns, so the global pointer is restored
        // afterwards to avoid leaving it pointing at a dead object.
        TSymbolkonverterdialog *const vorher = std::exchange(Symbolkonverterdialog, &form);
        DialogHelfer konverter("TSymbolkonverterdialog", [](QWidget *d) {
            d->findChild<TRadioGroup *>(QStringLiteral("RadioGroup1"))->Button(2)->click();
            d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            d->findChild<QPushButton *>(QStringLiteral("Button4"))->click();
        });
        fenster->Konvertieren1Click();
        Symbolkonverterdialog = vorher;
    }

    QTemporaryDir ordner;
};

struct Ausdehnung {
    // Starting from the inverted extremes lets the first point set all four bounds; an empty list
    // leaves min greater than max.
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
};

Ausdehnung linienausdehnung(const std::vector<int32_t> &elemente)
{
    Ausdehnung a;
    for (int32_t i : elemente) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        a.minx = std::min({a.minx, x1, x2});
        a.maxx = std::max({a.maxx, x1, x2});
        a.miny = std::min({a.miny, y1, y2});
        a.maxy = std::max({a.maxy, y1, y2});
    }
    return a;
}

// Matches the dialog's text: 1000 becomes "1000,000".
QString dreistellig(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

TEST_F(NachRueckgaengig, DasZweiteKommandoErfasstGenauSeineElemente)
{
    // a is the first command, b runs after the undo, and pruefen judges the result of b.
    struct Fall {
        const char *name;
        std::function<void()> a, b;
        // Checks what B left; neu are the live elements besides the user's line.
        std::function<void(const std::vector<int32_t> &neu)> pruefen;
    };
    QString groesse;
    const QString quelle = pfad(QStringLiteral("quelle")), ziel = pfad(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(quelle) && QDir().mkpath(ziel));
    // Scaled by 100 and standing on the sheet's lower-left corner, the size "Import anpassen"
    // showed being that of B's n lines.
    const auto importiert = [&](int n) {
        return [&, n](const std::vector<int32_t> &neu) {
            ASSERT_EQ(neu.size(), size_t(n));
            const double breite = 10 * einheitenfaktor * 100, hoehe = (5 * n - 2) * einheitenfaktor * 100;
            EXPECT_EQ(groesse, dreistellig(breite) + QStringLiteral(" x ") + dreistellig(hoehe));
            const Ausdehnung a = linienausdehnung(neu);
            EXPECT_NEAR(a.minx, blattlinks, 1e-9);
            EXPECT_NEAR(a.maxy, blattoben + blatthoehe, 1e-9);
            EXPECT_NEAR(a.maxx - a.minx, 1000, 1e-9);
            EXPECT_NEAR(a.maxy - a.miny, (5 * n - 2) * 100, 1e-9);
            EXPECT_EQ(auswahlvorhanden, 0);
        };
    };
    // B's elements, and they alone, are the selection.
    const auto ausgewaehlt = [&](size_t n) {
        // Equality with neu means none of A's undone elements stayed selected.
        return [&, n](const std::vector<int32_t> &neu) {
            EXPECT_EQ(neu.size(), n);
            EXPECT_EQ(ausgewaehlte(), neu);
            EXPECT_EQ(auswahlvorhanden, 1);
        };
    };
    // Made in drawings of their own, before the cases.
    const QByteArray drei = ablage(3), zwei = ablage(2);
    const QString symbol_a = symbol(QStringLiteral("a.KDS"), 3), symbol_b = symbol(QStringLiteral("b.KDS"), 2);
    const QString zeichnung_a = zeichnung(QStringLiteral("a.KDZ"), 3), zeichnung_b = zeichnung(QStringLiteral("b.KDZ"), 300);
    const Fall faelle[] = {
        {"DxfImportNachGroesserem", [&] { dxf_importieren(dxf(QStringLiteral("a.dxf"), 3)); },
         [&] { groesse = dxf_importieren(dxf(QStringLiteral("b.dxf"), 2)); }, importiert(2)},
        {"DxfImportNachKleinerem", [&] { dxf_importieren(dxf(QStringLiteral("a.dxf"), 1)); },
         [&] { groesse = dxf_importieren(dxf(QStringLiteral("b.dxf"), 3)); }, importiert(3)},
        {"DieselbeDxfDateiNochEinmal", [&] { dxf_importieren(dxf(QStringLiteral("b.dxf"), 2)); },
         [&] { groesse = dxf_importieren(pfad(QStringLiteral("b.dxf"))); }, importiert(2)},
        // One picture element, selected and counted as the command's own.
        {"DxfAlsBild", [&] { mit_datei("DXFDWGalsBild1", dxf(QStringLiteral("a.dxf"), 3)); },
         [&] { mit_datei("DXFDWGalsBild1", dxf(QStringLiteral("b.dxf"), 2)); },
         [&](const std::vector<int32_t> &neu) {
             ASSERT_EQ(neu.size(), 1u);
             EXPECT_EQ(objektart(neu[0]), art_metafile);
             EXPECT_EQ(ausgewaehlte(), neu);
             EXPECT_EQ(gefundenesobjekt, neu[0]);
         }},
        // A symbol is the group of its lines.
        {"SymbolLaden", [&] { mit_datei("Laden1", symbol_a); }, [&] { mit_datei("Laden1", symbol_b); }, ausgewaehlt(4)},
        {"Einfuegen", [&] { einfuegen(drei); }, [&] { einfuegen(zwei); }, ausgewaehlt(2)},
        {"KatalogsymbolAblegen", [&] { ablegen(symbol_a); }, [&] { ablegen(symbol_b); }, ausgewaehlt(4)},
        // The merged exchange file's elements are those behind the count before the merge.
        {"RwaZuladen", [&] { mit_datei("DorixRWAFormat1", rwa(QStringLiteral("a.rwa"), 3)); },
         [&] { mit_datei("DorixRWAFormat1", rwa(QStringLiteral("b.rwa"), 2)); },
         [&](const std::vector<int32_t> &neu) {
             ASSERT_EQ(neu.size(), 2u);
             // 1 means A's undone elements were freed before the merge, so only the user's line
             // was counted.
             EXPECT_EQ(objektanzahlvorimport, 1);
             EXPECT_EQ(neu.front(), objektanzahlvorimport + 1);
         }},
        // The converted symbol holds B's lines and leaves nothing in the drawing.
        {"SymbolKonvertieren", [&] { dxf_importieren(dxf(QStringLiteral("a.dxf"), 3)); },
         [&] {
             // QFile::copy does not overwrite an existing file, so the previous case's b.dxf is
             // removed first.
             QFile::remove(QDir(quelle).filePath(QStringLiteral("b.dxf")));
             ASSERT_TRUE(QFile::copy(dxf(QStringLiteral("b.dxf"), 2), QDir(quelle).filePath(QStringLiteral("b.dxf"))));
             konvertieren(quelle, ziel);
         },
         [&](const std::vector<int32_t> &neu) {
             EXPECT_TRUE(neu.empty());
             // The count is 1, not merely no live elements: A's undone elements are gone as well.
             EXPECT_EQ(objektanzahl, 1);
             leeren();
             // The drawing is emptied so that the count below covers only the converted symbol's
             // elements.
             ASSERT_TRUE(symboldatei_lesen(QDir(ziel).filePath(QStringLiteral("b.KDS"))));
             EXPECT_EQ(lebende_der_art(art_linie).size(), 2u);
         }},
        // A merge discarded with "Alles verwerfen" once one of its elements is in takes back
        // what it added.
        {"ZuladenVerworfen", [&] { mit_datei("Zuladen1", zeichnung_a); },
         [&] {
             // Escape counts as pressed only once the newest element carries the current undo
             // level, meaning at least one of B's merged elements is in.
             tastenzustand_ersetzen([](int t) {
                 return t == Qt::Key_Escape && objektanzahl > 1 && undozustand(objektanzahl) == undostufe;
             });
             // Answers the abort dialog with Button3 when it appears during the merge.
             ModalKlicker alles_verwerfen("TLadenabbruch", "Button3");
             mit_datei("Zuladen1", zeichnung_b);
             // Restored right away so that later cases see the real keyboard state.
             tastenzustand_ersetzen(nullptr);
             EXPECT_EQ(alles_verwerfen.geklickt(), 1);
         },
         [&](const std::vector<int32_t> &neu) {
             EXPECT_TRUE(neu.empty());
             EXPECT_EQ(objektanzahl, 1);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        eigene_linie();
        // Any message shown during a case counts as a failure below.
        MeldungsRecorder meldungen;
        f.a();
        // A has to add something, otherwise the undo and the freeing would not be tested.
        ASSERT_GT(objektanzahl, 1);
        menue("Undo1");
        ASSERT_EQ(lebende().size(), 1u);
        // Cleared so that an importiert check cannot pass on the size from an earlier case.
        groesse.clear();
        f.b();
        for (const TMeldung &m : meldungen.meldungen())
            ADD_FAILURE() << m.text.toStdString();
        ASSERT_TRUE(objekt_lebt(1));
        double x1, y1, x2, y2;
        linienpunkte(1, x1, y1, x2, y2);
        // Exact comparison: B must not have scaled or moved the user's line along with its own
        // elements.
        EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{100.0, 100.0, 150.0, 100.0}));
        f.pruefen(neue());
    }
}

} // namespace
