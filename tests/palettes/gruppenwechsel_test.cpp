// Every group button opens its own group on the real main window, whatever group was open
// before, whether the mouse went over the drawing in between and whether Esc was pressed.
#include "einstellungshilfen.h"
#include "testteile.h"

#include "kernel/ansicht.h"
#include "kernel/werkzeug.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <ostream>

// Places in failure messages as x,y.
void PrintTo(const QPoint &p, std::ostream *aus) { *aus << p.x() << ',' << p.y(); }

namespace {

struct Gruppe {
    const char *knopf;
    const char *panel;
    const int32_t *gedaechtnis; // null: the fixed code
    int code;
    int32_t erwartet() const { return gedaechtnis ? *gedaechtnis : code; }
};

const Gruppe gruppen[] = {
    {"Toolbutton158", "pfeilpanel", nullptr, 100},
    {"Toolbutton23", "Lupenpanel", nullptr, 107},
    {"Toolbutton165", "Konstruieren1panel", &gruppenwerkzeug_konstruieren, 0},
    {"Toolbutton166", "werkzeug1panel", &gruppenwerkzeug_werkzeuge, 0},
    {"Toolbutton161", "Linienpanel", &gruppenwerkzeug_zeichnen, 0},
    {"Toolbutton163", "Flaechen1panel", &gruppenwerkzeug_flaechen, 0},
    {"Toolbutton159", "Nullpunktpanel", &gruppenwerkzeug_nullpunkt, 0},
    {"Toolbutton160", "Hilfslinienpanel", &gruppenwerkzeug_hilfslinien, 0},
    {"Toolbutton164", "Verlaufpanel", &gruppenwerkzeug_verlaeufe, 0},
    {"Toolbutton35", "Bitmappanel", &gruppenwerkzeug_bitmaps, 0},
    {"Toolbutton162", "Textpanel", &gruppenwerkzeug_text, 0},
    {"Toolbutton167", "Messen1panel", &gruppenwerkzeug_messen, 0},
    {"Toolbutton76", "Architekturpanel", &gruppenwerkzeug_architektur, 0},
    {"SpeedButton59", "Freihandpanel", &gruppenwerkzeug_freihand, 0}};

class Gruppenwechsel : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmende_ersetzen([] {});
        fenster = programm_starten({QStringLiteral("korvida")});
        fenster->resize(1280, 800);
        QApplication::processEvents();
        if (fenster->aktivierungen == 0)
            fenster->FormActivate(fenster.get());
        flaeche = fenster->Zeichenflaeche;
        mauszeiger_ersetzen([this] {
            const QPoint g = flaeche->mapToGlobal(maus);
            return TPoint{g.x(), g.y()};
        }, [](TPoint) {});
    }
    void TearDown() override
    {
        mauszeiger_ersetzen(nullptr, nullptr);
        fenster.reset();
        programmende_ersetzen(nullptr);
    }
    void bewegen(int x, int y)
    {
        for (const QPoint p : {QPoint(x + 1, y), QPoint(x, y)}) {
            maus = p;
            QTest::mouseMove(flaeche, maus);
        }
    }
    QAbstractButton *knopf(const char *name) const
    {
        return fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    // With the mouse, which leaves the drawing on its way to the button.
    void klicken(const char *name)
    {
        QAbstractButton *b = knopf(name);
        ASSERT_NE(b, nullptr) << name;
        const QPoint mitte(b->width() / 2, b->height() / 2);
        QTest::mouseMove(b, mitte);
        QTest::mouseClick(b, Qt::LeftButton, {}, mitte);
    }
    // Where the shown tool buttons and the drawing surface lie in the window.
    QMap<QString, QPoint> orte() const
    {
        QMap<QString, QPoint> o;
        for (QToolButton *b : fenster->findChild<QWidget *>(QStringLiteral("Werkzeugzeile"))->findChildren<QToolButton *>())
            if (b->isVisible() && b->objectName() != QLatin1String("qt_toolbar_ext_button"))
                o.insert(b->objectName(), b->mapTo(fenster.get(), QPoint()));
        o.insert(QStringLiteral("Zeichenflaeche"), flaeche->mapTo(fenster.get(), QPoint()));
        return o;
    }
    bool sichtbar(const char *name) const
    {
        const QWidget *w = fenster->findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible();
    }

    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TFenster> fenster;
    TZeichenflaeche *flaeche = nullptr;
    QPoint maus{0, 0};
};

} // namespace

// Each pair of groups, with the mouse over the drawing in between and with Esc there: one
// case for each group open before, so that the pairs spread over the test entries.
class Gruppenpaare : public Gruppenwechsel, public ::testing::WithParamInterface<size_t> {};
KORVIDA_TESTGEWICHT("Vorher/Gruppenpaare.*", 6);

TEST_P(Gruppenpaare, JederGruppenknopfOeffnetSeineGruppe)
{
    const Gruppe &a = gruppen[GetParam()];
    for (const Gruppe &b : gruppen)
        for (bool esc : {false, true}) {
            SCOPED_TRACE(std::string(a.knopf) + " -> " + b.knopf + (esc ? " mit Esc" : ""));
            klicken(a.knopf);
            bewegen(300, 300);
            bewegen(350, 320);
            if (esc)
                QTest::keyClick(fenster->windowHandle(), Qt::Key_Escape);
            klicken(b.knopf);
            bewegen(320, 310);
            EXPECT_TRUE(sichtbar(b.panel));
            EXPECT_EQ(werkzeugcode, b.erwartet());
            EXPECT_TRUE(knopf(b.knopf)->isChecked());
            if (HasFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Vorher, Gruppenpaare, ::testing::Range(size_t(0), std::size(gruppen)),
                         [](const ::testing::TestParamInfo<size_t> &i) { return std::string(gruppen[i.param].knopf); });

// The text tools' own buttons keep their tool after a move over the drawing.
TEST_F(Gruppenwechsel, TextwerkzeugeBleibenGewaehlt)
{
    klicken("Toolbutton159");
    bewegen(300, 300);
    klicken("Toolbutton162");
    const struct {
        const char *knopf;
        int code;
    } faelle[] = {{"ToolButton199", 504}, {"ToolButton192", 502}, {"ToolButton193", 503}, {"ToolButton27", 500}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.knopf);
        klicken(f.knopf);
        bewegen(300, 300);
        bewegen(340, 330);
        klicken(f.knopf);
        EXPECT_EQ(werkzeugcode, f.code);
        EXPECT_TRUE(knopf(f.knopf)->isChecked());
        EXPECT_TRUE(sichtbar("Textpanel"));
        EXPECT_EQ(gruppenwerkzeug_text, f.code);
    }
}

// A group's buttons and the drawing stand where they stood when the group first opened,
// whichever group was open before, at 1280 × 800 and at 1920 × 1080.
KORVIDA_TESTGEWICHT("Gruppenwechsel.KnoepfeUndZeichnungBleibenStehen", 40);
TEST_F(Gruppenwechsel, KnoepfeUndZeichnungBleibenStehen)
{
    for (const QSize groesse : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(groesse.width());
        fenster->resize(groesse);
        QApplication::processEvents();
        QMap<QString, QMap<QString, QPoint>> zuerst;
        for (const Gruppe &g : gruppen) {
            klicken(g.knopf);
            QApplication::processEvents();
            zuerst.insert(QString::fromLatin1(g.knopf), orte());
        }
        for (const Gruppe &a : gruppen)
            for (const Gruppe &b : gruppen) {
                SCOPED_TRACE(std::string(a.knopf) + " -> " + b.knopf);
                klicken(a.knopf);
                QApplication::processEvents();
                klicken(b.knopf);
                QApplication::processEvents();
                EXPECT_EQ(orte(), zuerst.value(QString::fromLatin1(b.knopf)));
                if (HasFailure())
                    return;
            }
    }
}

// The symbol catalogue (F12) opens beside the drawing: the surface keeps its place and the
// view its pan and zoom, whatever group is open.
TEST_F(Gruppenwechsel, KatalogLaesstDieZeichnungStehen)
{
    for (const QSize groesse : {QSize(1280, 800), QSize(1920, 1080)})
        for (const Gruppe &g : gruppen) {
            SCOPED_TRACE(std::to_string(groesse.width()) + " " + g.knopf);
            fenster->resize(groesse);
            klicken(g.knopf);
            QApplication::processEvents();
            ASSERT_FALSE(sichtbar("Detailpanel"));
            const QPoint ecke = flaeche->mapTo(fenster.get(), QPoint());
            const double links = ansichtlinks, oben = ansichtoben, pixel = pixelgroesse;
            for (bool offen : {true, false}) {
                QTest::keyClick(fenster->windowHandle(), Qt::Key_F12);
                QApplication::processEvents();
                EXPECT_EQ(sichtbar("Detailpanel"), offen);
                EXPECT_EQ(flaeche->mapTo(fenster.get(), QPoint()), ecke);
                EXPECT_DOUBLE_EQ(ansichtlinks, links);
                EXPECT_DOUBLE_EQ(ansichtoben, oben);
                EXPECT_DOUBLE_EQ(pixelgroesse, pixel);
            }
            if (HasFailure())
                return;
        }
}
