// The program as a user meets it: started as the program entry starts it, driven with real
// mouse events on the drawing surface and real key events on the window. The keys of the
// menus after a click on the drawing, a line drawn where the last one ended.
#include "dateidialoghilfen.h"
#include "dialoghelfer.h"
#include "einstellungshilfen.h"
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "layers/uebersicht.h"
#include "mainwindow/fenster.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/drucker.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "kernel/werkzeugzustand.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSize>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace {

class Bedienung : public ::testing::Test {
protected:
    void SetUp() override
    {
        umgebung = std::make_unique<TEinstellungsumgebung>(false);
        fenster = programmlauf_starten({});
        flaeche = fenster->findChild<TZeichenflaeche *>(QStringLiteral("Zeichenflaeche"));
        ASSERT_NE(flaeche, nullptr);
        // The program's cursor is where the test last moved the mouse.
        mauszeiger_ersetzen([this] {
            const QPoint g = flaeche->mapToGlobal(maus);
            return TPoint{g.x(), g.y()};
        }, [](TPoint) {});
        fangaktiv = 0;
    }
    void TearDown() override
    {
        mauszeiger_ersetzen(nullptr, nullptr);
        fenster.reset();
        umgebung.reset();
    }

    // Until the state timer has ticked once from now.
    void zustandstakt_abwarten()
    {
        int takte = 0;
        const QMetaObject::Connection c = QObject::connect(fenster->Timer6, &QTimer::timeout, [&takte] { ++takte; });
        EXPECT_TRUE(QTest::qWaitFor([&takte] { return takte > 0; }, 10000));
        QObject::disconnect(c);
    }
    // Qt drops a move to where the cursor already is: a step aside first.
    void bewegen(int x, int y)
    {
        maus = QPoint(x + 1, y);
        QTest::mouseMove(flaeche, maus);
        maus = QPoint(x, y);
        QTest::mouseMove(flaeche, maus);
    }
    // A press and release where the mouse is, without moving it.
    void klick_hier()
    {
        QTest::mousePress(flaeche, Qt::LeftButton, {}, maus);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, maus);
    }
    void klick(int x, int y)
    {
        bewegen(x, y);
        klick_hier();
    }
    void knopf(const char *name)
    {
        auto *b = fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // A key as the window system delivers it: to the window, which hands it to the control
    // that has the keyboard after the shortcuts had their say.
    void taste(int k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(fenster->windowHandle(), Qt::Key(k), m);
    }
    std::vector<int32_t> lebende() const
    {
        std::vector<int32_t> v;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (undozustand(i) > 0 && undozustand(i) <= undostufe)
                v.push_back(i);
        return v;
    }
    std::vector<QLineF> linien() const
    {
        std::vector<QLineF> v;
        for (int32_t i : lebende())
            if (objektart(i) == art_linie) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                linienpunkte(i, x1, y1, x2, y2);
                // Drawing units back to surface pixels.
                v.emplace_back((x1 - ansichtlinks) / pixelgroesse, (y1 - ansichtoben) / pixelgroesse,
                               (x2 - ansichtlinks) / pixelgroesse, (y2 - ansichtoben) / pixelgroesse);
            }
        return v;
    }
    void linienwerkzeug()
    {
        knopf("Toolbutton161");
        knopf("ToolButton119");
        ASSERT_EQ(werkzeugcode, 1);
    }

    std::unique_ptr<TEinstellungsumgebung> umgebung;
    std::unique_ptr<TFenster> fenster;
    TZeichenflaeche *flaeche = nullptr;
    QPoint maus{0, 0};
};

bool nahe(const QLineF &l, QPointF a, QPointF b)
{
    return QLineF(l.p1(), a).length() < 1.5 && QLineF(l.p2(), b).length() < 1.5;
}

} // namespace

// After a click on the drawing the keyboard rests on the hidden edit: no key a menu shows as
// its shortcut stays with it.
TEST_F(Bedienung, KeinMenuekuerzelBleibtNachEinemKlickBeimVerstecktenFeld)
{
    klick(500, 400);
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->objectName(), QStringLiteral("dummy"));
    int geprueft = 0;
    for (QAction *a : fenster->findChildren<QAction *>()) {
        for (const QKeySequence &folge : a->shortcuts()) {
            if (folge.isEmpty())
                continue;
            const QKeyCombination k = folge[0];
            QKeyEvent ereignis(QEvent::ShortcutOverride, k.key(), k.keyboardModifiers());
            ereignis.ignore();
            QApplication::sendEvent(fokus, &ereignis);
            EXPECT_FALSE(ereignis.isAccepted()) << a->text().toStdString() << " " << folge.toString().toStdString();
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 40);
}

// Undo, redo, select all, copy, delete, cut and paste by their keys, each after a click on the
// drawing.
TEST_F(Bedienung, BearbeitungstastenNachKlickAufDieZeichnung)
{
    linienwerkzeug();
    klick(100, 100);
    klick(300, 200);
    ASSERT_EQ(lebende().size(), 1u);
    knopf("Toolbutton9");
    ASSERT_EQ(werkzeugcode, 100);

    struct Fall {
        const char *name;
        int taste;
        Qt::KeyboardModifiers tasten;
        size_t lebend; // live elements afterwards
    };
    const Fall faelle[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 0},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, 1},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 1},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, 1},
        {"Entf", Qt::Key_Delete, {}, 0},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 1},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, 2},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 2},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, 0},
    };
    QApplication::clipboard()->clear();
    for (const Fall &f : faelle) {
        // A click on an empty spot of the drawing; it leaves what Ctrl+A selected selected
        // only when no click comes between, so select-all is followed at once.
        if (QLatin1String(f.name) != QLatin1String("Ctrl+C") && QLatin1String(f.name) != QLatin1String("Entf") &&
            QLatin1String(f.name) != QLatin1String("Ctrl+X"))
            klick(700, 600);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dummy"));
        // The user's pause, in which the menus learn what the clipboard holds: a state tick
        // after the last input.
        zustandstakt_abwarten();
        taste(f.taste, f.tasten);
        EXPECT_EQ(lebende().size(), f.lebend) << f.name;
        if (QLatin1String(f.name) == QLatin1String("Ctrl+A"))
            EXPECT_EQ(auswahlvorhanden, 1) << f.name;
        if (QLatin1String(f.name) == QLatin1String("Ctrl+C")) {
            const QMimeData *daten = QApplication::clipboard()->mimeData();
            ASSERT_NE(daten, nullptr);
            EXPECT_TRUE(daten->hasFormat(kdcformat)) << daten->formats().join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Digits typed while the coordinate panel has the keyboard go into its field, and Del there
// deletes a digit, not the selection.
TEST_F(Bedienung, ZiffernGehenInDieKoordinateneingabe)
{
    linienwerkzeug();
    klick(100, 100);
    klick(300, 200);
    knopf("ToolButton83");
    auto *x1 = fenster->findChild<QLineEdit *>(QStringLiteral("x1eingabe"));
    ASSERT_NE(x1, nullptr);
    ASSERT_TRUE(x1->isVisible());
    x1->setFocus(Qt::MouseFocusReason);
    x1->selectAll();
    taste(Qt::Key_1);
    taste(Qt::Key_2);
    taste(Qt::Key_5);
    EXPECT_EQ(x1->text(), QStringLiteral("125"));
    taste(Qt::Key_Left);
    taste(Qt::Key_Delete);
    EXPECT_EQ(x1->text(), QStringLiteral("12"));
    EXPECT_EQ(lebende().size(), 1u);
}

// A line that starts where the last one ended: the click on the end point, without a move in
// between, is the first point of the new line, also as the second press of a double click.
TEST_F(Bedienung, NeueLinieBeginntAmEndeDerLetzten)
{
    for (const bool doppelt : {false, true}) {
        SCOPED_TRACE(doppelt ? "Doppelklick" : "zweiter Klick");
        knopf("Toolbutton9");
        linienwerkzeug();
        const size_t vorher = linien().size();
        klick(100, 100);
        klick(300, 100);
        if (doppelt) {
            QTest::mouseDClick(flaeche, Qt::LeftButton, {}, maus);
        } else {
            klick_hier();
        }
        klick(300, 300);
        const std::vector<QLineF> l = linien();
        ASSERT_EQ(l.size(), vorher + 2);
        EXPECT_TRUE(nahe(l[vorher], {100, 100}, {300, 100})) << l[vorher].x1() << "," << l[vorher].y1();
        EXPECT_TRUE(nahe(l[vorher + 1], {300, 100}, {300, 300}))
            << l[vorher + 1].x1() << "," << l[vorher + 1].y1() << " - " << l[vorher + 1].x2() << ","
            << l[vorher + 1].y2();
        // Within one line a second click on its first point is still ignored.
        klick(500, 500);
        klick_hier();
        EXPECT_EQ(linien().size(), vorher + 2);
        EXPECT_EQ(aktuelle_phase(), 2);
        klick(600, 500);
        ASSERT_EQ(linien().size(), vorher + 3);
        EXPECT_TRUE(nahe(linien().back(), {500, 500}, {600, 500}));
    }
}

// "Information..." of the context menu is there for every element the right click finds,
// selected before or not.
TEST_F(Bedienung, KontextmenueInformationFuerGefundeneElemente)
{
    linienwerkzeug();
    klick(100, 100);
    klick(300, 100);
    knopf("ToolButton125"); // rectangle
    klick(400, 300);
    klick(600, 450);
    knopf("Toolbutton9");
    QMenu *menue = fenster->kontextmenu(QStringLiteral("Kontextmenu"));
    ASSERT_NE(menue, nullptr);
    QAction *information = fenster->findChild<QAction *>(QStringLiteral("Information1"));
    ASSERT_NE(information, nullptr);
    struct Fall {
        const char *name;
        QPoint ort;
        bool vorher_waehlen;
    };
    // Not selected, selected alone, and selected with everything else.
    for (const Fall &f : {Fall{"Linie", {200, 100}, false}, Fall{"Linie gewählt", {200, 100}, true},
                          Fall{"Rechteck", {400, 380}, false}, Fall{"Rechteck gewählt", {400, 380}, true},
                          Fall{"Linie, alles gewählt", {200, 100}, true}}) {
        SCOPED_TRACE(f.name);
        knopf("Toolbutton9");
        klick(1000, 700); // nothing there: nothing selected
        if (QLatin1String(f.name).contains(QLatin1String("alles"))) {
            taste(Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(auswahlvorhanden, 1);
        } else if (f.vorher_waehlen) {
            klick(f.ort.x(), f.ort.y());
            ASSERT_TRUE(auswahlvorhanden == 1 || zaungezeichnet == 1);
        }
        bewegen(f.ort.x(), f.ort.y());
        QTest::mousePress(flaeche, Qt::RightButton, {}, maus);
        QTest::mouseRelease(flaeche, Qt::RightButton, {}, maus);
        EXPECT_TRUE(menue->isVisible());
        EXPECT_NE(gefundenesobjekt, 0);
        EXPECT_TRUE(information->isEnabled());
        menue->close();
        taste(Qt::Key_Escape);
        // The main window is active again, as the window manager makes it.
        QApplication::setActiveWindow(fenster.get());
        QTest::qWait(150);
        klick(1000, 700);
    }
}

// The page set-up the user chose is the one printed: "Drucker einrichten..." with A4 in
// landscape, then "Drucken..." into a PDF file gives a landscape page, also when the print
// dialog offers a folder as the file to print to.
TEST_F(Bedienung, DruckInDasEingerichteteQuerformat)
{
    linienwerkzeug();
    klick(100, 100);
    klick(300, 200);
    drucker_setzen(std::make_unique<TDruckerliste>(nullptr)); // "PDF-Datei" alone
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("quer.pdf"));
    // An A4 sheet fits the A4 page: one page in the orientation chosen, which is the sheet's.
    for (const bool quer : {true, false}) {
        SCOPED_TRACE(quer ? "Querformat" : "Hochformat");
        blattbreite = quer ? 297 : 210;
        blatthoehe = quer ? 210 : 297;
        {
            DialogHelfer einrichten("TDruckereinstellung", [quer](QWidget *d) {
                auto *papier = d->findChild<QComboBox *>(QStringLiteral("Papierliste"));
                ASSERT_NE(papier, nullptr);
                papier->setCurrentIndex(papier->findData(QPageSize(QPageSize::A4).key()));
                d->findChild<QRadioButton *>(QString::fromLatin1(quer ? "Querformat" : "Hochformat"))->click();
                d->findChild<QAbstractButton *>(QStringLiteral("Button1"))->click();
            });
            fenster->findChild<QAction *>(QStringLiteral("DruckerInstallation1"))->trigger();
        }
        QFile::remove(datei);
        DateidialogRecorder dateien;
        dateien.waehlen(datei);
        MeldungsRecorder meldungen(mrYes);
        {
            DialogHelfer drucken("QPrintDialog", [](QWidget *d) { static_cast<QDialog *>(d)->accept(); });
            fenster->findChild<QAction *>(QStringLiteral("Drucken1"))->trigger();
        }
        EXPECT_TRUE(meldungen.meldungen().empty()) << meldungen.meldungen().front().text.toStdString();
        ASSERT_TRUE(QFileInfo::exists(datei));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("99"), datei});
        ASSERT_TRUE(info.waitForFinished(20000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpression groesse(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
        int seiten = 0;
        for (auto it = groesse.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double b = m.captured(1).toDouble(), h = m.captured(2).toDouble();
            EXPECT_EQ(b > h, quer) << b << " x " << h;
            ++seiten;
        }
        EXPECT_EQ(seiten, 1) << text.toStdString();
    }
    drucker_setzen(nullptr);
}

// "Farbe auswählen" and "Eigenschaften auswählen" of the edit menu: the next click on an
// element takes its colour, or its colour, line style and pen.
TEST_F(Bedienung, PipettenAusDemBearbeitenMenue)
{
    zeichenfarbe = RGB(200, 0, 0);
    linienstil = 3;
    zeichenstift = 4;
    linienwerkzeug();
    klick(100, 100);
    klick(400, 100);
    knopf("Toolbutton9");
    struct Fall {
        const char *punkt;
        TWerkzeugcode code;
        bool eigenschaften;
    };
    for (const Fall &f : {Fall{"Farbesuchen1", 130, false}, Fall{"Eigenschaftsuchen1", 131, true}}) {
        SCOPED_TRACE(f.punkt);
        zeichenfarbe = 0;
        linienstil = 1;
        zeichenstift = 0;
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(f.punkt));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(werkzeugcode, f.code);
        klick(250, 100);
        EXPECT_EQ(zeichenfarbe, RGB(200, 0, 0));
        EXPECT_EQ(linienstil, f.eigenschaften ? 3 : 1);
        EXPECT_EQ(zeichenstift, f.eigenschaften ? 4 : 0);
    }
}

// Every window opens fully on the screen, the main window's lower right corner not counted.
TEST_F(Bedienung, FensterOeffnenGanzAufDemBildschirm)
{
    const QRect frei = fenster->screen()->availableGeometry();
    fenster->move(frei.topLeft());
    fenster->resize(frei.width() + 400, frei.height() + 300);
    QApplication::processEvents();
    for (const char *punkt : {"menPlanteilverwaltung", "GesamterPlan1"}) {
        SCOPED_TRACE(punkt);
        fenster->findChild<QAction *>(QString::fromLatin1(punkt))->trigger();
        QApplication::processEvents();
        QWidget *offen = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != fenster.get() && w->isVisible() && w->windowType() != Qt::Popup)
                offen = w;
        ASSERT_NE(offen, nullptr);
        EXPECT_TRUE(frei.contains(offen->frameGeometry()))
            << offen->objectName().toStdString() << " " << offen->frameGeometry().x() << ","
            << offen->frameGeometry().y() << " " << offen->frameGeometry().width() << "x"
            << offen->frameGeometry().height() << " in " << frei.width() << "x" << frei.height();
        offen->close();
        QApplication::processEvents();
    }
}

// A modal dialog opened while the overview is open lies above it; Esc closes the overview.
TEST_F(Bedienung, ModalerDialogUeberDerUebersichtUndEscSchliesstSie)
{
    QAction *uebersicht = fenster->findChild<QAction *>(QStringLiteral("GesamterPlan1"));
    uebersicht->trigger();
    QApplication::processEvents();
    QWidget *fenster_uebersicht = Uebersicht;
    ASSERT_NE(fenster_uebersicht, nullptr);
    ASSERT_TRUE(fenster_uebersicht->isVisible());
    ASSERT_NE(fenster_uebersicht->windowHandle(), nullptr);
    EXPECT_TRUE(fenster_uebersicht->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    bool darunter = false;
    {
        DialogHelfer raster("TRasterdialog", [&](QWidget *d) {
            darunter = !(fenster_uebersicht->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
            static_cast<QDialog *>(d)->reject();
        });
        fenster->findChild<QAction *>(QStringLiteral("Raster2"))->trigger();
    }
    EXPECT_TRUE(darunter);
    EXPECT_TRUE(fenster_uebersicht->windowHandle()->flags() & Qt::WindowStaysOnTopHint);

    fenster_uebersicht->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(fenster_uebersicht->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(fenster_uebersicht->isVisible());
    EXPECT_FALSE(uebersicht->isChecked());
}

// After a dialog over the drawing nothing it hid stays: one cross-hair where the mouse is,
// none where it was; the status line shows no number left by saving.
// The reference cross (a red × where the last click was) belongs to the drawing: closing it
// takes the cross away, and a drawing opened afterwards shows none.
TEST_F(Bedienung, DasReferenzkreuzGehtMitDerZeichnung)
{
    referenzpunktanzeigen = 1;
    fenster->Figurzeichnen();
    const QPoint p(flaeche->width() / 2, flaeche->height() / 2);
    // The arms of the ×, away from the + of the cursor cross.
    const auto arme = [this, p] {
        QList<QRgb> farben;
        for (int k : {-4, -3, -2, 2, 3, 4})
            for (int l : {-k, k})
                farben << (flaeche->Bildschirm().pixel(p + QPoint(k, l)) & 0xFFFFFF);
        return farben;
    };
    const QList<QRgb> leer = arme();
    knopf("Toolbutton9");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        klick(p.x(), p.y());
        return arme() != leer;
    }, 5000)) << "a click of the select tool puts the cross there";
    fenster->findChild<QAction *>(QStringLiteral("PlanSchlieen1"))->trigger();
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(arme(), leer);
    fenster->Figurzeichnen();
    EXPECT_EQ(arme(), leer);

    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("leer.KDZ"));
    for (const char *befehl : {"Sichernunter1", "ffnen1"}) {
        klick(p.x(), p.y());
        ASSERT_NE(arme(), leer);
        DateidialogRecorder dateien;
        dateien.waehlen(datei);
        fenster->findChild<QAction *>(QString::fromLatin1(befehl))->trigger();
    }
    EXPECT_EQ(arme(), leer) << "opened";
}

TEST_F(Bedienung, NachEinemDialogEinFadenkreuzUndKeineAlteZahl)
{
    linienwerkzeug();
    const QPoint p(300, 300), q(600, 400);
    QTest::qWait(600);
    bewegen(p.x(), p.y());
    bewegen(p.x(), p.y());
    auto abweichend = [this](QPoint um) {
        const QImage &schirm = flaeche->Bildschirm();
        const QImage &puffer = fenster->bildpuffer.Bild();
        int n = 0;
        for (int y = um.y() - 8; y <= um.y() + 8; ++y)
            for (int x = um.x() - 8; x <= um.x() + 8; ++x)
                if (schirm.valid(x, y) && puffer.valid(x, y) && (schirm.pixel(x, y) & 0xFFFFFF) != (puffer.pixel(x, y) & 0xFFFFFF))
                    ++n;
        return n;
    };
    ASSERT_GT(abweichend(p), 0); // the cross-hair
    {
        // The dialog opens over the cross-hair; what it covered is painted from the picture.
        DialogHelfer fangen("TFangendialog", [this](QWidget *d) {
            d->move(flaeche->mapToGlobal(QPoint(250, 250)));
            QTest::qWait(20);
            static_cast<QDialog *>(d)->accept();
        });
        fenster->findChild<QAction *>(QStringLiteral("Fangen2"))->trigger();
    }
    QTest::qWait(20);
    EXPECT_EQ(abweichend(p), 0);
    QTest::qWait(700);
    bewegen(q.x(), q.y());
    QTest::qWait(50);
    bewegen(q.x(), q.y());
    EXPECT_EQ(abweichend(p), 0);
    EXPECT_GT(abweichend(q), 0);

    // Saved, and opened again: no number (the milliseconds either took) stays in the status
    // line.
    QTemporaryDir ordner;
    QWidget *status = fenster->findChild<QWidget *>(QStringLiteral("statusanzeige"));
    ASSERT_NE(status, nullptr);
    for (const char *befehl : {"Sichernunter1", "ffnen1"}) {
        SCOPED_TRACE(befehl);
        DateidialogRecorder dateien;
        dateien.waehlen(QDir(ordner.path()).filePath(QStringLiteral("z.KDZ")));
        fenster->findChild<QAction *>(QString::fromLatin1(befehl))->trigger();
        QApplication::processEvents();
        ASSERT_EQ(dateien.anfragen.size(), 1u);
        for (QLabel *l : status->findChildren<QLabel *>())
            if (l->isVisible()) {
                bool zahl = false;
                l->text().trimmed().toLongLong(&zahl);
                EXPECT_FALSE(zahl) << l->objectName().toStdString() << ": " << l->text().toStdString();
            }
    }
}
