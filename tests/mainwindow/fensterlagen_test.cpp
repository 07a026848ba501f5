// On the real main window: the layer manager first appears at the lower right of the drawing
// area with its whole frame on a 1280 × 800 and a 1920 × 1080 screen; the symbol load and save
// dialogs unpack a packed symbol library in every folder they show.
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "exchange/symbolbibliothek.h"
#include "files/binaerstrom.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "layers/ebenenmanager.h"
#include "layers/ordnereinstellungen.h"
#include "platform/dateidialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Schirm {
    const char *name;
    QRect frei;
};

class Ebenenmanagerlage : public FensterTest, public ::testing::WithParamInterface<Schirm> {};

// The main window fills the screen as it would maximised; the manager's Left and Top are the
// drawing area's corner less its client size, and a frame with a title bar is pulled up by what
// would hang below the screen.
TEST_P(Ebenenmanagerlage, GanzerRahmenAufDemBildschirm)
{
    const QRect frei = GetParam().frei;
    fenster->setGeometry(frei);
    QApplication::processEvents();
    QPoint ecke;
    ASSERT_TRUE(fensterdienste().zeichenbereich_unten_rechts(ecke));
    auto *vscroll = fenster->findChild<QWidget *>(QStringLiteral("vscrollpanel"));
    auto *hscroll = fenster->findChild<QWidget *>(QStringLiteral("hscrollpanel"));
    ASSERT_NE(vscroll, nullptr);
    ASSERT_NE(hscroll, nullptr);
    EXPECT_EQ(ecke, QPoint(fenster->width() - vscroll->width(), fenster->height() - hscroll->height()));

    for (const QMargins &rahmen : {QMargins(), QMargins(4, 30, 4, 4), QMargins(1, 22, 1, 1)}) {
        const QRect innen = TformPlanverwaltung::startlage(ecke, QSize(220, 480), rahmen, frei);
        const QRect aussen = innen.marginsAdded(rahmen);
        EXPECT_TRUE(frei.contains(aussen)) << aussen.y() << "+" << aussen.height();
        EXPECT_EQ(innen.size(), QSize(220, 480));
        // Left as the form sets it; Top too, unless the frame would end below the screen.
        EXPECT_EQ(aussen.x(), ecke.x() - 220);
        EXPECT_EQ(aussen.y(), std::min(ecke.y() - 480, frei.bottom() + 1 - aussen.height()));
    }
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, Ebenenmanagerlage,
                         ::testing::Values(Schirm{"b1280x800", QRect(0, 0, 1280, 800)},
                                           Schirm{"b1920x1080", QRect(0, 0, 1920, 1080)}),
                         [](const ::testing::TestParamInfo<Schirm> &i) { return std::string(i.param.name); });

QByteArray eintrag(const QByteArray &name, const QByteArray &inhalt)
{
    TSchreibpuffer p;
    p.kurzbytes(name);
    p.ulong32(uint32_t(inhalt.size()));
    p.bytes(inhalt);
    return p.daten;
}

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Symbolordner : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        haken_ = dateidialoghaken();
        // The platform's own dialog, which reports the folders it shows.
        dateidialoghaken_setzen(nullptr);
        for (const char *name : {"start", "bib", "boese"})
            QDir(wurzel.path()).mkpath(QString::fromLatin1(name));
        symbolverzeichnis = pfad("start");
    }
    void TearDown() override
    {
        dateidialoghaken_setzen(haken_);
        symbolverzeichnis.clear();
        FensterTest::TearDown();
    }
    QString pfad(const char *name) const { return QDir(wurzel.path()).filePath(QString::fromLatin1(name)); }

    // Opens the dialog through its menu item, enters each folder and waits until the test's
    // condition holds there, then cancels.
    void im_dialog(const char *menuepunkt, const QStringList &ordner, const std::function<bool(const QString &)> &fertig)
    {
        bool betreten = false;
        bei_dialog<QFileDialog>([&](QFileDialog &d) {
            betreten = QTest::qWaitFor([&] { return fertig(symbolverzeichnis); });
            for (const QString &o : ordner) {
                d.setDirectory(o);
                betreten = betreten && QTest::qWaitFor([&] { return fertig(o); });
            }
            d.reject();
        });
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(menuepunkt));
        ASSERT_NE(a, nullptr);
        // Saving a symbol is offered with a selection; nothing is saved here.
        a->setEnabled(true);
        a->trigger();
        EXPECT_TRUE(betreten) << menuepunkt;
    }

    QTemporaryDir wurzel;

private:
    TDateidialoghaken haken_;
};

TEST_F(Symbolordner, LadenUndSpeichernPackenImBetretenenOrdnerAus)
{
    for (const char *menuepunkt : {"Laden1", "Definieren1"}) {
        SCOPED_TRACE(menuepunkt);
        schreiben(QDir(pfad("start")).filePath(QStringLiteral("Symbole.kdk")), eintrag("start.kds", "s"));
        schreiben(QDir(pfad("bib")).filePath(QStringLiteral("Symbole.kdk")),
                  eintrag("a.kds", "aaa") + eintrag("b.det", "bb"));
        im_dialog(menuepunkt, {pfad("bib")}, [](const QString &o) {
            return !QFileInfo::exists(QDir(o).filePath(QStringLiteral("Symbole.kdk")));
        });
        // The folder it opens in counts as shown, as does each one entered.
        EXPECT_EQ(lesen(QDir(pfad("start")).filePath(QStringLiteral("start.kds"))), QByteArray("s"));
        EXPECT_EQ(lesen(QDir(pfad("bib")).filePath(QStringLiteral("a.kds"))), QByteArray("aaa"));
        EXPECT_EQ(lesen(QDir(pfad("bib")).filePath(QStringLiteral("b.det"))), QByteArray("bb"));
        for (const char *o : {"start", "bib"})
            for (const QString &d : QDir(pfad(o)).entryList(QDir::Files))
                QFile::remove(QDir(pfad(o)).filePath(d));
    }
}

// A library whose entries name links in the folder writes nothing through them; the rest is
// unpacked, the library kept and the user told, as the catalogue's unpacking does.
TEST_F(Symbolordner, VerknuepfungenImOrdnerWerdenNichtBeschrieben)
{
    const QDir boese(pfad("boese"));
    const QString draussen = QDir(wurzel.path()).filePath(QStringLiteral("draussen.txt"));
    schreiben(draussen, "bleibt");
    ASSERT_TRUE(QFile::link(draussen, boese.filePath(QStringLiteral("zeigt.kds"))));
    ASSERT_TRUE(QFile::link(QDir(wurzel.path()).filePath(QStringLiteral("fehlt.desktop")),
                            boese.filePath(QStringLiteral("haengt.kds"))));
    schreiben(boese.filePath(QStringLiteral("Symbole.kdk")),
              eintrag("zeigt.kds", "boese") + eintrag("haengt.kds", "boese") + eintrag("gut.kds", "gut"));
    MeldungsRecorder meldungen;
    im_dialog("Laden1", {boese.path()}, [&](const QString &o) {
        return o != boese.path() || !meldungen.meldungen().empty();
    });
    EXPECT_EQ(lesen(draussen), QByteArray("bleibt"));
    EXPECT_FALSE(QFileInfo::exists(QDir(wurzel.path()).filePath(QStringLiteral("fehlt.desktop"))));
    EXPECT_EQ(lesen(boese.filePath(QStringLiteral("gut.kds"))), QByteArray("gut"));
    EXPECT_TRUE(QFileInfo::exists(boese.filePath(QStringLiteral("Symbole.kdk"))));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("zeigt.kds")));

    // A library that is a link to a device is not read.
    QFile::remove(boese.filePath(QStringLiteral("Symbole.kdk")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), boese.filePath(QStringLiteral("Symbole.kdk"))));
    MeldungsRecorder zweite;
    im_dialog("Definieren1", {boese.path()}, [&](const QString &o) {
        return o != boese.path() || !zweite.meldungen().empty();
    });
    EXPECT_TRUE(QFileInfo(boese.filePath(QStringLiteral("Symbole.kdk"))).isSymLink());
    EXPECT_EQ(boese.entryList(QDir::Files | QDir::System).size(), 4);
}

} // namespace
