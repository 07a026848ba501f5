// The wall, door, window and opening tools driven on the real drawing surface.
#include "wandwerkzeugtest.h"
#include "bildorakel.h"
#include "dateidialoghilfen.h"
#include "oberflaechentest.h"
#include "wandfixtur.h"

#include "dimensions/architektureinstellungen.h"
#include "dimensions/oeffnungswerkzeuge.h"
#include "dimensions/wandverschnitt.h"
#include "dimensions/wandwerkzeuge.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "kernel/wandoptionen.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "platform/farbauswahl.h"
#include "windowfunctions/austausch.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

TEST(Wandpunkte, BezugsseitenTabelle)
{
    struct Fall {
        uint8_t seite;
        double a, b, c; // y of the first face, the second face, the centre
    };
    for (const Fall &f : {Fall{0, 105, 95, 100}, Fall{1, 110, 100, 105}, Fall{2, 100, 90, 95}}) {
        const TWandpunkte w = wandpunkte(100, 100, 200, 100, 5, f.seite);
        EXPECT_DOUBLE_EQ(w.a1y, f.a);
        EXPECT_DOUBLE_EQ(w.a2y, f.a);
        EXPECT_DOUBLE_EQ(w.b1y, f.b);
        EXPECT_DOUBLE_EQ(w.c2y, f.c);
        EXPECT_DOUBLE_EQ(w.a1x, 100);
        EXPECT_DOUBLE_EQ(w.b2x, 200);
    }
}

TEST_F(Wandwerkzeuge, EinzelneWandIstEineGruppeUndEinUndoSchritt)
{
    knopf("ToolButton135");
    EXPECT_EQ(werkzeugcode, 701);
    klick(100, 100);
    klick(200, 100);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(gruppen(), (std::map<QString, int>{{QStringLiteral("Mauerlinien"), 1}}));
    const auto g = lebende_der_art(art_gruppenanfang);
    ASSERT_EQ(g.size(), 1u);
    const int32_t a = g[0];
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(objektart(a + k), art_mauerlinie);
    EXPECT_EQ(objektart(a + 4), art_polygon);
    // The run replaced the provisional edges: caps and faces, 2 · 100 + 2 · 10.
    EXPECT_DOUBLE_EQ(laenge(lebende_der_art(art_mauerkante)), 220);
    double x1, y1, x2, y2;
    linienpunkte(a + 3, x1, y1, x2, y2);
    EXPECT_EQ(y1, 100);
    EXPECT_EQ(x2, 200);
    rueckgaengig();
    EXPECT_TRUE(lebende().empty());
}

TEST_F(Wandwerkzeuge, NullLangeWandMachtNichts)
{
    knopf("ToolButton135");
    klick(100, 100);
    klick(100, 100);
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(Wandwerkzeuge, WandzugVerbindetUndVerweigertRueckwaerts)
{
    knopf("ToolButton145");
    EXPECT_EQ(werkzeugcode, 702);
    klick(100, 100);
    klick(200, 100);
    klick(200, 200);
    EXPECT_EQ(aktuelle_phase(), 2);
    // Back onto the previous piece: refused, the chain stays at (200, 200).
    klick(200, 150);
    EXPECT_EQ(gruppen()[QStringLiteral("Mauerlinien")], 2);
    EXPECT_EQ(punktx1, 200);
    EXPECT_EQ(punkty1, 200);
    klick(300, 200);
    rechtsklick(350, 250);
    EXPECT_EQ(gruppen()[QStringLiteral("Mauerlinien")], 3);
    EXPECT_EQ(punktanzahl, 0);
    EXPECT_EQ(aktuelle_phase(), 1);
    // Three undo steps, one per piece.
    rueckgaengig();
    EXPECT_EQ(gruppen()[QStringLiteral("Mauerlinien")], 2);
}

TEST_F(Wandwerkzeuge, RaumHatEigeneNamenUndEinenUndoSchritt)
{
    knopf("ToolButton135");
    klick(50, 50);
    klick(80, 50);
    const size_t vorher = lebende().size();
    werkzeugcode = 700;
    wandbezugsseite = 2;
    klick(100, 100);
    klick(101, 101);
    auto n = gruppen();
    EXPECT_EQ(n[QStringLiteral("Raum")], 1);
    EXPECT_EQ(n[QStringLiteral("Mauer")], 4);
    EXPECT_EQ(n[QStringLiteral("Wand")], 4);
    EXPECT_EQ(n[QStringLiteral("Mauerlinien")], 1);
    // Widened to 6h = 30 both ways; the walls lie inside the clicked rectangle.
    for (int32_t i : lebende_der_art(art_mauerlinie)) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        if (y1 < 90)
            continue; // the single wall
        EXPECT_GE(std::min(x1, x2), 100);
        EXPECT_LE(std::max(x1, x2), 130);
        EXPECT_GE(std::min(y1, y2), 100);
        EXPECT_LE(std::max(y1, y2), 130);
    }
    rueckgaengig();
    EXPECT_EQ(lebende().size(), vorher);
}

TEST_F(Wandwerkzeuge, RaumMindestgroessen)
{
    struct Fall {
        uint8_t seite;
        double aussen; // the outer face's extent for a click of 1 pixel
    };
    for (const Fall &f : {Fall{0, 30}, Fall{1, 30}, Fall{2, 30}}) {
        leeren();
        werkzeugcode = 700;
        dicke("10");
        wandbezugsseite = f.seite;
        klick(200, 200);
        klick(201, 201);
        double lo = 1e9, hi = -1e9;
        for (int32_t i : lebende_der_art(art_mauerlinie)) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            lo = std::min({lo, x1, x2});
            hi = std::max({hi, x1, x2});
        }
        // Side 0: 4h wide centre, walls h either side; side 1: 2h inside, 2h walls; side
        // 2: 6h outside.
        EXPECT_DOUBLE_EQ(hi - lo, f.aussen) << int(f.seite);
    }
}

TEST_F(Wandwerkzeuge, ShiftHaeltDieWandGerade)
{
    knopf("ToolButton135");
    klick(100, 100);
    bewegen(130, 110);
    shifttaste = 1;
    wandvorschau2(nullptr, 130, 110);
    EXPECT_EQ(punkty2, 100);
    EXPECT_EQ(punktx2, 130);
    wandvorschau2(nullptr, 105, 140);
    EXPECT_EQ(punktx2, 100);
    shifttaste = 0;
    rechtsklick(130, 110);
}

TEST_F(Wandwerkzeuge, VorschauenLoeschenSichPixelgenau)
{
    for (int code : {700, 701, 702}) {
        SCOPED_TRACE(code);
        leeren();
        werkzeugcode = TWerkzeugcode(code);
        dicke("10");
        const QImage vorher = bildschirm();
        bewegen(100, 100);
        klick(100, 100);
        bewegen(180, 140);
        const QImage dort = bildschirm();
        EXPECT_NE(dort, vorher);
        bewegen(220, 170);
        bewegen(180, 140);
        EXPECT_EQ(bildschirm(), dort);
        // The side changes mid-draw, and the thickness too.
        mauerseite_wechseln();
        if (code != 700)
            EXPECT_NE(bildschirm(), dort);
        dicke("30");
        bewegen(181, 140);
        mauerseite_wechseln();
        mauerseite_wechseln();
        rechtsklick(181, 140);
        EXPECT_EQ(bildschirm(), vorher);
        EXPECT_TRUE(lebende().empty());
    }
}

// A wall with a door exported as DXF: ezdxf finds nothing running along the wall through the
// opening that the surface shows cut.
TEST_F(Wandwerkzeuge, DxfExportZeigtDieTueroeffnung)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty() || !orakel(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}).isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    blattbreite = 420;
    blatthoehe = 297;
    wand_zeichnen();
    knopf("ToolButton157");
    element<QComboBox>("ComboBox16")->setEditText(QStringLiteral("50"));
    klick(150, 110);
    bewegen(200, 112);
    klick(200, 112);
    // The opening is what the door's white cover spans, in the file's coordinates (y up).
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    int abdeckungen = 0;
    for (int32_t i : lebende_der_art(art_polygon)) {
        int32_t farbe = 0;
        objektfarbe(i, farbe);
        if (farbe != 0xFFFFFF)
            continue;
        ++abdeckungen;
        uint16_t n = 0;
        polygonpunkte(i, n);
        for (uint16_t k = 0; k < n; ++k) {
            minx = std::min(minx, punktlistex[k] - blattlinks);
            maxx = std::max(maxx, punktlistex[k] - blattlinks);
            miny = std::min(miny, blatthoehe - (punktlistey[k] - blattoben));
            maxy = std::max(maxy, blatthoehe - (punktlistey[k] - blattoben));
        }
    }
    ASSERT_EQ(abdeckungen, 1);
    ASSERT_GT(maxx - minx, 40);
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("wand.dxf"));
    DateidialogRecorder dialoge;
    dialoge.waehlen(datei, 1);
    zeichnungexportieren();
    ASSERT_TRUE(QFile::exists(datei));
    const QString aus = orakel(python, {QStringLiteral("-c"), QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
s = []
for e in doc.modelspace():
    if e.dxftype() == 'LINE':
        s.append([e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y])
    elif e.dxftype() == 'LWPOLYLINE':
        p = [list(q)[:2] for q in e.get_points()]
        if e.closed:
            p.append(p[0])
        s += [[a[0], a[1], b[0], b[1]] for a, b in zip(p, p[1:])]
print(json.dumps({'strecken': s, 'linien': len(doc.modelspace().query('LINE'))}))
)"), datei});
    const QJsonObject o = QJsonDocument::fromJson(aus.toUtf8()).object();
    ASSERT_FALSE(o.isEmpty()) << aus.toStdString();
    // The faces outside the opening are there.
    EXPECT_GE(o["linien"].toInt(), 4);
    double neben = 0;
    for (const QJsonValue &v : o["strecken"].toArray()) {
        const QJsonArray a = v.toArray();
        const double x1 = a[0].toDouble(), y1 = a[1].toDouble(), x2 = a[2].toDouble(), y2 = a[3].toDouble();
        if (std::abs(y1 - y2) > 1e-6 || y1 < miny || y1 > maxy)
            continue; // not along the wall within the opening's width across it
        const double ueberlappung = std::min(std::max(x1, x2), maxx) - std::max(std::min(x1, x2), minx);
        EXPECT_LT(ueberlappung, 0.01) << x1 << "," << y1 << " - " << x2 << "," << y2;
        neben += std::abs(x2 - x1) - std::max(0.0, ueberlappung);
    }
    // Both faces, on both sides of the opening, went out.
    EXPECT_GT(neben, 2 * (200 * pixelgroesse - (maxx - minx)) - 1);
}

TEST_F(Wandwerkzeuge, TuerAmWandendeWirdZurueckgeschoben)
{
    wand_zeichnen();
    for (uint8_t anschlag : {0, 1}) {
        SCOPED_TRACE(int(anschlag));
        knopf(anschlag == 0 ? "ToolButton157" : "ToolButton153");
        EXPECT_EQ(werkzeugcode, 704);
        EXPECT_EQ(tueranschlag, anschlag);
        auto *b = element<QComboBox>("ComboBox16");
        ASSERT_NE(b, nullptr);
        b->setEditText(QStringLiteral("50"));
        // The first click picks the lower face (y = 110), the second lies beyond the wall's end.
        klick(150, 110);
        EXPECT_EQ(aktuelle_phase(), 2);
        bewegen(310, 112);
        klick(310, 112);
        const auto t = gruppen();
        EXPECT_EQ(t.at(QStringLiteral("Tür")), anschlag + 1);
    }
    // The door's reveals lie within the wall's end at x = 300.
    for (int32_t i : lebende_der_art(art_linie)) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        EXPECT_LE(std::max(x1, x2), 300 + 1e-9);
        EXPECT_GE(std::min(x1, x2), 100 - 1e-9);
    }
    // Leaf and arc stand outside the face the cursor was on (y > 110).
    for (int32_t i : lebende_der_art(art_bogen)) {
        double mx, my, rx, ry;
        float s, e, d;
        bogendaten(i, mx, my, rx, ry, s, e, d);
        EXPECT_DOUBLE_EQ(rx, 50);
        EXPECT_NEAR(my, 110, 1e-9);
        EXPECT_NEAR(e - s, 90, 1e-3);
    }
}

TEST_F(Wandwerkzeuge, TuerSeiteFolgtDemCursor)
{
    wand_zeichnen();
    knopf("ToolButton157");
    klick(150, 110);
    bewegen(200, 85); // across the wall: the door opens upwards
    klick(200, 85);
    const auto leaf = lebende_der_art(art_bogen);
    ASSERT_EQ(leaf.size(), 1u);
    double mx, my, rx, ry;
    float s, e, d;
    bogendaten(leaf[0], mx, my, rx, ry, s, e, d);
    EXPECT_NEAR(my, 90, 1e-9);
}

TEST_F(Wandwerkzeuge, FensterRahmenBeiDuennerWand)
{
    wand_zeichnen();
    zeichnungsmassstab = 1;
    knopf("ToolButton168");
    EXPECT_EQ(werkzeugcode, 705);
    element<QComboBox>("ComboBox17")->setEditText(QStringLiteral("60"));
    klick(150, 110);
    bewegen(150, 112);
    klick(150, 112);
    EXPECT_EQ(gruppen().at(QStringLiteral("Fenster")), 1);
    // d = 20 < 100 mm: t = d/2, frame lines at a quarter and three quarters of the depth.
    std::vector<double> ys;
    for (int32_t i : lebende_der_art(art_linie)) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        if (std::fabs(y1 - y2) < 1e-9 && std::fabs(std::fabs(x2 - x1) - 60) < 1e-9)
            ys.push_back(std::round(y1 * 1e6) / 1e6);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{90, 95, 105, 110}));
}

TEST_F(Wandwerkzeuge, NischeUndDurchbruch)
{
    struct Fall {
        const char *knopf;
        uint8_t linien;
        int y2;
        bool durch;
        size_t linienzahl;
    };
    for (const Fall &f : {Fall{"ToolButton148", 0, 100, false, 3}, Fall{"ToolButton148", 0, 80, true, 3},
                          Fall{"ToolButton147", 1, 100, false, 4}, Fall{"ToolButton147", 1, 80, true, 4}}) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.y2));
        leeren();
        wand_zeichnen();
        knopf(f.knopf);
        EXPECT_EQ(werkzeugcode, 703);
        EXPECT_EQ(nischenlinien, f.linien);
        klick(150, 110);
        bewegen(200, f.y2);
        klick(200, f.y2);
        EXPECT_EQ(gruppen().at(QStringLiteral("Mauerdurchbruch")), 1);
        const auto linien = lebende_der_art(art_linie);
        EXPECT_EQ(linien.size(), f.linienzahl);
        // The back line: at the depth of point 2 (niche) or on the far face (through).
        bool hinten = false;
        for (int32_t i : linien) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            hinten = hinten || (std::fabs(y1 - y2) < 1e-9 && std::fabs(y1 - (f.durch ? 90 : 100)) < 1e-9 &&
                                std::fabs(std::fabs(x2 - x1) - 50) < 1e-9);
        }
        EXPECT_TRUE(hinten);
    }
}

} // namespace

namespace {

class Architekturpanel : public Wandwerkzeuge {};

TEST_F(Architekturpanel, KnoepfeSetzenCodesUndSchalter)
{
    struct Fall {
        const char *knopf;
        int code;
        int anschlag, linien; // -1: not touched
    };
    const Fall faelle[] = {{"ToolButton135", 701, -1, -1}, {"ToolButton145", 702, -1, -1},
                           {"ToolButton148", 703, -1, 0},  {"ToolButton147", 703, -1, 1},
                           {"ToolButton157", 704, 0, -1},  {"ToolButton153", 704, 1, -1},
                           {"ToolButton168", 705, -1, -1}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.knopf);
        tueranschlag = 7;
        nischenlinien = 7;
        knopf(f.knopf);
        EXPECT_EQ(werkzeugcode, f.code);
        EXPECT_EQ(gruppenwerkzeug_architektur, f.code);
        EXPECT_EQ(tueranschlag, f.anschlag < 0 ? 7 : f.anschlag);
        EXPECT_EQ(nischenlinien, f.linien < 0 ? 7 : f.linien);
        // Every button shows an icon.
        EXPECT_FALSE(element<QAbstractButton>(f.knopf)->icon().isNull());
        // The group button starts the remembered tool again.
        knopf("Toolbutton161");
        knopf("Toolbutton76");
        EXPECT_EQ(werkzeugcode, f.code);
    }
}

TEST_F(Architekturpanel, GroessenInDerZeichnungseinheit)
{
    einheitenfaktor = 0.1;
    einheitenname = QStringLiteral("cm");
    wanddicke = 365;
    TFenster::archi_init();
    auto *b = element<QComboBox>("ComboBox14");
    ASSERT_NE(b, nullptr);
    QStringList liste;
    for (int k = 0; k < b->count(); ++k)
        liste << b->itemText(k);
    EXPECT_EQ(liste, (QStringList{"36,5", "30", "24", "20", "17,5", "11,5", "10"}));
    EXPECT_EQ(b->currentText(), QStringLiteral("36,5"));
    EXPECT_EQ(b->toolTip(), QStringLiteral("Wandstärke in cm"));
    EXPECT_EQ(element<QComboBox>("ComboBox17")->count(), 14);
    EXPECT_EQ(element<QComboBox>("ComboBox16")->itemText(1), QStringLiteral("101"));
    b->setEditText(QStringLiteral("24"));
    EXPECT_DOUBLE_EQ(wanddicke, 240);
    b->setEditText(QString());
    EXPECT_DOUBLE_EQ(wanddicke, 240);
    b->setEditText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(wanddicke, 365);
    // The tool takes the default and writes it back in the drawing unit.
    knopf("ToolButton135");
    klick(100, 100);
    EXPECT_EQ(b->currentText(), QStringLiteral("36,5"));
    EXPECT_DOUBLE_EQ(wandmass, 365 / 2.0);
    rechtsklick(100, 100);
}

TEST_F(Architekturpanel, BezugspunktUndNennmass)
{
    auto *mitte = element<QAbstractButton>("RadioGroup11");
    ASSERT_NE(mitte, nullptr);
    EXPECT_TRUE(mitte->isChecked());
    int index = -1;
    EXPECT_TRUE(element_index(QStringLiteral("Richtmas"), index));
    EXPECT_EQ(index, 3);
    knopf("RadioGroup10");
    EXPECT_EQ(wandbezugsseite, 1);
    knopf("RadioGroup12");
    EXPECT_EQ(wandbezugsseite, 2);
    knopf("RadioGroup11");
    EXPECT_EQ(wandbezugsseite, 0);
    // "Mauerseite wechseln" steps 0 → 1 → 2 → 0.
    for (uint8_t erwartet : {1, 2, 0}) {
        fenster->Mauerseitewechsell1Click();
        EXPECT_EQ(wandbezugsseite, erwartet);
    }
}

TEST_F(Architekturpanel, StiftUndStilGehoerenDemAktivenWerkzeug)
{
    auto *stift = element<QComboBox>("ComboBox15");
    auto *stil = element<QComboBox>("ComboBox18");
    ASSERT_NE(stift, nullptr);
    ASSERT_NE(stil, nullptr);
    for (QComboBox *b : {stift, stil})
        while (b->count() < 40)
            b->addItem(QString::number(b->count()));
    knopf("ToolButton135");
    stift->setCurrentIndex(4);
    stil->setCurrentIndex(31);
    EXPECT_EQ(wandstift, 4);
    EXPECT_EQ(wandstil, 71);
    knopf("ToolButton168");
    stift->setCurrentIndex(6);
    EXPECT_EQ(fensterstift, 6);
    EXPECT_EQ(wandstift, 4);
    EXPECT_EQ(dorixstil_der_position(-1), 0);
    EXPECT_EQ(dorixstil_der_position(3), 6);
    EXPECT_EQ(dorixstil_der_position(5), 91);
    EXPECT_EQ(dorixstil_der_position(35), 42);
    EXPECT_EQ(dorixstil_der_position(36), 120);
}

TEST_F(Architekturpanel, NennmassAussenRastetDieWand)
{
    // Scale 1:50: 5.30 m real is 106 drawing units; "Außen" snaps to 5.24 m = 104.8.
    zeichnungsmassstab = 50;
    dicke("365");
    knopf("Richtmas0");
    knopf("ToolButton135");
    klick(100, 100);
    bewegen(206, 100);
    EXPECT_NEAR(punktx2 - 100, 104.8, 1e-9);
    rechtsklick(206, 100);
    knopf("Richtmas3");
}

TEST_F(Wandwerkzeuge, WaendeBerechnenImMenue)
{
    wand_zeichnen();
    // Spoil the outline; the menu item makes it anew.
    for (int32_t i : lebende_der_art(art_mauerkante))
        undozustand_setzen(i, -1);
    auto *a = fenster->findChild<QAction *>(QStringLiteral("Wndeberechnen1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QStringLiteral("Wände berechnen"));
    a->trigger();
    EXPECT_DOUBLE_EQ(laenge(lebende_der_art(art_mauerkante)), 2 * 200 + 2 * 20);
}

// Undo and Redo from the menu bring the joins back in line with the walls that came or went.
TEST_F(Wandwerkzeuge, RueckgaengigUndWiederherstellenRechnenDieWaendeNeu)
{
    wandstueck(100, 100, 300, 100, 10);
    waendeverschneiden(1);
    const double allein = kantenlaenge(wandkanten());
    undoschritt_beginnen();
    wandstueck(200, 250, 200, 100, 10); // a T-join onto the first
    waendeverschneiden(1);
    const double mit = kantenlaenge(wandkanten());
    auto *undo = fenster->findChild<QAction *>(QStringLiteral("Undo1"));
    auto *redo = fenster->findChild<QAction *>(QStringLiteral("Redo1"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    undo->trigger();
    EXPECT_DOUBLE_EQ(kantenlaenge(wandkanten()), allein);
    redo->trigger();
    EXPECT_NEAR(kantenlaenge(wandkanten()), mit, 1e-9);
}

} // namespace

namespace {

// The opening tools' outlines erase exactly too, the door's leaf flipping sides included.
TEST_F(Wandwerkzeuge, OeffnungsvorschauenLoeschenSichPixelgenau)
{
    for (const char *k : {"ToolButton148", "ToolButton157", "ToolButton153", "ToolButton168"}) {
        SCOPED_TRACE(k);
        leeren();
        wand_zeichnen();
        fenster->Figurzeichnen();
        knopf(k);
        const QImage vorher = bildschirm();
        klick(150, 110);
        ASSERT_EQ(aktuelle_phase(), 2);
        bewegen(200, 118);
        const QImage unten = bildschirm();
        EXPECT_NE(unten, vorher);
        bewegen(200, 82); // across the wall: a door swaps its edges
        const QImage oben = bildschirm();
        EXPECT_NE(oben, unten);
        bewegen(200, 118);
        bewegen(200, 82);
        EXPECT_EQ(bildschirm(), oben);
        rechtsklick(200, 82);
        EXPECT_EQ(aktuelle_phase(), 1);
        alles_abwaehlen();
        fenster->Figurzeichnen();
        EXPECT_EQ(bildschirm(), vorher);
    }
}

// A click beside every wall leaves an opening tool waiting for its first point.
TEST_F(Wandwerkzeuge, OeffnungOhneWandBleibtInPhaseEins)
{
    wand_zeichnen();
    knopf("ToolButton168");
    klick(150, 300);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(gruppen().count(QStringLiteral("Fenster")), 0u);
}

} // namespace

namespace {

TEST_F(Architekturpanel, HintergrundfarbeUndSchalter)
{
    mauerhintergrundfarbe = 0x112233;
    TColor vorgabe = -1;
    farbauswahlhaken_setzen([&vorgabe](TColor v) {
        vorgabe = v;
        return TFarbantwort{true, 0x00FF00};
    });
    auto *panel = element<QWidget>("HFpanel");
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton);
    farbauswahlhaken_setzen(nullptr);
    EXPECT_EQ(vorgabe, 0x112233);
    EXPECT_EQ(mauerhintergrundfarbe, 0x00FF00);
    // The background is offered for hatched walls.
    knopf("RadioButton6");
    mauerhintergrund = 0;
    knopf("CheckBox23");
    EXPECT_EQ(mauerhintergrund, 1);
    knopf("CheckBox23");
    EXPECT_EQ(mauerhintergrund, 0);
    // Own or outside styles: one list shown at a time.
    knopf("SpeedButton73");
    EXPECT_FALSE(element<QWidget>("ComboBox18")->isVisibleTo(fenster.get()));
    EXPECT_TRUE(element<QWidget>("ComboBox33")->isVisibleTo(fenster.get()));
    knopf("SpeedButton72");
    EXPECT_TRUE(element<QWidget>("ComboBox18")->isVisibleTo(fenster.get()));
}

} // namespace

namespace {

// Doors and windows clicked beyond either end of the wall are moved back onto the edge, for
// both hinge sides; the door's hinge point and free end stay within the wall's ends.
TEST_F(Wandwerkzeuge, PlatzierungAnBeidenKantenenden)
{
    struct Fall {
        const char *knopf;
        int x;          // second click
        double d1, d2;  // x of the first and second placed point (hinge and free end; W1, W2)
    };
    const Fall faelle[] = {
        {"ToolButton157", 310, 300, 250}, {"ToolButton157", 90, 150, 100},
        {"ToolButton153", 310, 250, 300}, {"ToolButton153", 90, 100, 150},
        {"ToolButton168", 310, 300, 250}, {"ToolButton168", 90, 150, 100},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.x));
        leeren();
        wand_zeichnen();
        knopf(f.knopf);
        element<QComboBox>("ComboBox16")->setEditText(QStringLiteral("50"));
        element<QComboBox>("ComboBox17")->setEditText(QStringLiteral("50"));
        klick(150, 110);
        bewegen(f.x, 115);
        const TOeffnungspunkte o = oeffnungspunkte(f.x, 115);
        EXPECT_NEAR(o.p[0][0], f.d1, 1e-9);
        EXPECT_NEAR(o.p[1][0], f.d2, 1e-9);
        EXPECT_NEAR(o.p[0][1], 110, 1e-9);
        klick(f.x, 115);
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}

} // namespace

namespace {

// Walls drawn with the tools on the surface: a T-join, a crossing and a chain corner give the
// outline of the union of the walls.
TEST_F(Wandwerkzeuge, UmrissDerGezeichnetenWaende)
{
    knopf("ToolButton135");
    for (const auto &[a, b] : {std::pair{QPoint(100, 200), QPoint(400, 200)},
                               std::pair{QPoint(250, 200), QPoint(250, 350)},
                               std::pair{QPoint(150, 100), QPoint(150, 300)}}) {
        klick(a.x(), a.y());
        klick(b.x(), b.y());
    }
    knopf("ToolButton145");
    klick(500, 100);
    klick(600, 100);
    klick(600, 200);
    rechtsklick(650, 250);
    QString fehler;
    const auto soll = shapely_umriss({{{100, 200}, {400, 200}}, {{250, 200}, {250, 350}},
                                      {{150, 100}, {150, 300}}, {{500, 100}, {600, 100}, {600, 200}}},
                                     10, fehler);
    ASSERT_FALSE(soll.empty()) << fehler.toStdString();
    QString abweichung;
    EXPECT_TRUE(umrisse_gleich(wandkanten(), soll, 1e-6, abweichung)) << abweichung.toStdString();
}

} // namespace
