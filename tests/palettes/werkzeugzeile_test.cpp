// The tool rows on the real main form at 1280 × 800, started as the program entry starts it:
// the tool buttons keep their place whatever tool is chosen and whether a side panel is open,
// every tool button is inside the window, the view keeps its place when a side panel opens,
// and the wall fill buttons show and hide the hatch panel and are restored after a restart.
#include "einstellungshilfen.h"

#include "kernel/ansicht.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "platform/dienste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

const char *const gruppen[] = {"Toolbutton158", "Toolbutton23",  "Toolbutton165", "Toolbutton166",
                               "Toolbutton161", "Toolbutton163", "Toolbutton159", "Toolbutton160",
                               "Toolbutton164", "Toolbutton35",  "Toolbutton162", "Toolbutton167",
                               "Toolbutton76",  "SpeedButton59"};

class WerkzeugzeileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmende_ersetzen([] {});
        starten();
    }
    void TearDown() override
    {
        fenster.reset();
        programmende_ersetzen(nullptr);
    }
    void starten()
    {
        fenster = programm_starten({QStringLiteral("korvida")});
        fenster->resize(1280, 800);
        QTest::qWait(50);
    }
    template <class T = QWidget>
    T *element(const char *name) const
    {
        return fenster->findChild<T *>(QString::fromLatin1(name));
    }
    void klicken(const char *name)
    {
        auto *b = element<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QTest::qWait(5);
    }
    // The tool buttons of the shown tool panel: those of its tool bars and its own.
    QList<QToolButton *> werkzeugknoepfe() const
    {
        QList<QToolButton *> knoepfe;
        const QWidget *zeile = element("Werkzeugzeile");
        for (QToolButton *b : zeile->findChildren<QToolButton *>()) {
            const bool in_leiste = qobject_cast<const QToolBar *>(b->parentWidget());
            if (b->isVisible() && (in_leiste || b->isCheckable()) &&
                b->objectName() != QLatin1String("qt_toolbar_ext_button"))
                knoepfe << b;
        }
        return knoepfe;
    }
    QMap<QString, int> orte() const
    {
        QMap<QString, int> x;
        for (QToolButton *b : werkzeugknoepfe())
            x.insert(b->objectName(), b->mapTo(fenster.get(), QPoint()).x());
        return x;
    }
    // Every tool button inside the window, no tool bar cut short.
    void alle_erreichbar(const char *gruppe) const
    {
        const QRect innen = fenster->rect();
        for (QToolButton *b : werkzeugknoepfe())
            EXPECT_TRUE(innen.contains(QRect(b->mapTo(fenster.get(), QPoint()), b->size())))
                << gruppe << " " << b->objectName().toStdString();
        for (QToolBar *l : fenster->findChildren<QToolBar *>())
            if (l->isVisible())
                for (QToolButton *b : l->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
                    EXPECT_FALSE(b->isVisible()) << gruppe << " " << l->objectName().toStdString();
    }
    bool sichtbar(const char *name) const
    {
        const QWidget *w = element(name);
        return w && w->isVisible();
    }
    TEinstellungsumgebung umgebung{false};
    std::unique_ptr<TFenster> fenster;
};

} // namespace

TEST_F(WerkzeugzeileTest, KnoepfeBleibenBeimWerkzeugwechselAnIhremPlatz)
{
    for (const char *gruppe : gruppen) {
        klicken(gruppe);
        const QMap<QString, int> vorher = orte();
        for (QToolButton *b : werkzeugknoepfe()) {
            if (!b->isVisible())
                continue;
            klicken(b->objectName().toLatin1().constData());
            EXPECT_EQ(orte(), vorher) << gruppe << " nach " << b->objectName().toStdString();
        }
        alle_erreichbar(gruppe);
    }
}

TEST_F(WerkzeugzeileTest, SchraffurpanelVerschiebtWederKnoepfeNochAnsicht)
{
    // The area group with hatched fill, and the wall group with hatched walls.
    klicken("Toolbutton163");
    const QMap<QString, int> flaechen = orte();
    const double links = ansichtlinks, oben = ansichtoben, pixel = pixelgroesse;
    auto *flaeche = element("Zeichenflaeche");
    const int rand = flaeche->mapTo(fenster.get(), QPoint()).x();
    auto *fuellart = element<QComboBox>("ComboBox1");
    ASSERT_NE(fuellart, nullptr);
    fuellart->setCurrentIndex(1);
    emit fuellart->activated(1); // as the user's choice in the list
    QTest::qWait(20);
    ASSERT_TRUE(sichtbar("Schraffurpanel"));
    EXPECT_EQ(orte(), flaechen);
    alle_erreichbar("Toolbutton163");
    EXPECT_EQ(flaeche->mapTo(fenster.get(), QPoint()).x(), rand);
    EXPECT_DOUBLE_EQ(ansichtlinks, links);
    EXPECT_DOUBLE_EQ(ansichtoben, oben);
    EXPECT_DOUBLE_EQ(pixelgroesse, pixel);

    klicken("Toolbutton76");
    const QMap<QString, int> waende = orte();
    klicken("RadioButton5");
    EXPECT_FALSE(sichtbar("Schraffurpanel"));
    EXPECT_EQ(orte(), waende);
    klicken("RadioButton6");
    EXPECT_TRUE(sichtbar("Schraffurpanel"));
    EXPECT_EQ(orte(), waende);
    EXPECT_EQ(flaeche->mapTo(fenster.get(), QPoint()).x(), rand);
    EXPECT_DOUBLE_EQ(ansichtlinks, links);
    EXPECT_DOUBLE_EQ(pixelgroesse, pixel);
}

TEST_F(WerkzeugzeileTest, ArchitekturMitSchraffurpanelErreichbar)
{
    klicken("Toolbutton76");
    klicken("RadioButton5");
    klicken("Toolbutton158");
    klicken("Toolbutton76");
    EXPECT_FALSE(sichtbar("Schraffurpanel"));
    EXPECT_FALSE(element("CheckBox23")->isEnabled());
    klicken("RadioButton6");
    ASSERT_TRUE(sichtbar("Schraffurpanel"));
    const QList<QToolButton *> knoepfe = werkzeugknoepfe();
    QStringList namen;
    for (const QToolButton *b : knoepfe)
        namen << b->toolTip();
    for (const char *hinweis : {"Einzelne Wand", "Wandzug", "Wandschlitz", "Wandnische", "Tür links angeschlagen",
                                "Tür rechts angeschlagen", "Fenster"})
        EXPECT_TRUE(namen.contains(QString::fromUtf8(hinweis))) << hinweis;
    alle_erreichbar("Toolbutton76");
    // Hatched walls may have a background, filled ones not.
    EXPECT_TRUE(element("CheckBox23")->isEnabled());
    klicken("RadioButton5");
    EXPECT_FALSE(sichtbar("Schraffurpanel"));
    EXPECT_FALSE(element("CheckBox23")->isEnabled());
    // Every group with the hatch panel open where the group leaves it open.
    for (const char *gruppe : {"Toolbutton163", "Toolbutton164", "Toolbutton35", "Toolbutton76"}) {
        klicken("Toolbutton76");
        klicken("RadioButton6");
        klicken(gruppe);
        alle_erreichbar(gruppe);
    }
}

TEST_F(WerkzeugzeileTest, WandfuellungNachNeustart)
{
    // A fresh configuration: one of the two is checked.
    EXPECT_NE(element<QRadioButton>("RadioButton5")->isChecked(), element<QRadioButton>("RadioButton6")->isChecked());
    for (const char *wahl : {"RadioButton5", "RadioButton6", "RadioButton5"}) {
        klicken("Toolbutton76");
        klicken(wahl);
        EXPECT_TRUE(fenster->close());
        fenster.reset();
        starten();
        EXPECT_TRUE(element<QRadioButton>(wahl)->isChecked()) << wahl;
        EXPECT_NE(element<QRadioButton>("RadioButton5")->isChecked(), element<QRadioButton>("RadioButton6")->isChecked())
            << wahl;
    }
}

// Pictures of the tool rows for a look at them: runs only when KORVIDA_DIALOGFOTOS names a
// folder (under a display server, e.g. xvfb-run), one PNG per group with and without the
// hatch panel.
TEST_F(WerkzeugzeileTest, Fotos)
{
    const QString ziel = qEnvironmentVariable("KORVIDA_DIALOGFOTOS");
    if (ziel.isEmpty())
        GTEST_SKIP() << "KORVIDA_DIALOGFOTOS is not set";
    for (const char *schraffur : {"RadioButton5", "RadioButton6"})
        for (const char *gruppe : {"Toolbutton158", "Toolbutton161", "Toolbutton163", "Toolbutton167", "Toolbutton76",
                                   "Toolbutton164", "Toolbutton162"}) {
            klicken("Toolbutton76");
            klicken(schraffur);
            klicken(gruppe);
            QTest::qWait(50);
            fenster->grab().save(ziel + QStringLiteral("/zeile_") + QString::fromLatin1(gruppe) +
                                 QString::fromLatin1(schraffur[11] == '6' ? "_schraffur" : "") + QStringLiteral(".png"));
        }
}
