/*
 * Drives the palette's tool buttons from one table. Each row gives a button's object name, its
 * help tag and the tool code it sets. It also says whether the drawing is cleared first, and it
 * holds an option setter that runs before the start routine and a follow-up that shows or hides
 * option controls. Each row may also name the group variable that remembers the tool last chosen
 * in that group. werkzeugknopf_klicken finds a name in the table and runs a fixed sequence: help
 * test, clear, options, start routine, code, group memory and follow-up.
 * werkzeugknoepfe_einrichten connects every table button to that handler, puts the bars' buttons
 * into table order, makes each bar an exclusive button group, sets the icons and fills the extra
 * option panels. The two coordinate-turn buttons have their own handler, drehknopf.
 */
#include "palettes/werkzeugknoepfe.h"

#include "dimensions/wandwerkzeuge.h"
#include "kernel/fensterdienste.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "kernel/startwerte.h"
#include "palettes/architekturpanel.h"
#include "palettes/gruppenknoepfe.h"
#include "palettes/palettensymbole.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "properties/texteditor.h"
#include "kernel/textvorgaben.h"
#include "kernel/bemassungsstil.h"
#include "tools/bemassungswerkzeuge.h"
#include "tools/figurwerkzeuge.h"
#include "tools/flaechenwerkzeuge.h"
#include "kernel/mehrfachlinien.h"
#include "tools/polylinien.h"
#include "platform/fspinedit.h"
#include "view/koordinateneingabe.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSizePolicy>
#include <QSlider>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <utility>

namespace {

void zeigen(const char *name, bool an) { element_sichtbar_setzen(QString::fromLatin1(name), an); }

// The query reports separately whether the element was found; an element that is not found counts
// as hidden.
bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

// The option controls of the drawing group: E the corner field, I "Definition über
// Innenkreis", G "Erzeugen als".
void eig(bool e, bool i, bool g)
{
    zeigen("Eckenpanel1", e);
    zeigen("CheckBox28", i);
    zeigen("RadioGroup2", g);
}

// How a button starts its tool: the ordinary way; the origin buttons that run the start
// routine for the tool still running (its fence kept) and then set their code; the zoom
// buttons, which keep the fence and the selection frame while they start.
enum TStart { normal, vorher, lupe };

// One table row. tag is the help context given to knopfhilfe. clr runs fensterdienste().clr()
// before the options. gedaechtnis receives the final werkzeugcode after the start. optionen runs
// before the start routine, and danach runs last.
struct Knopf {
    const char *name;
    int tag;
    int code; // -1: the line button, 1 or 7 by its image
    bool clr;
    bool hilfe_aus; // the help test also ends the help mode
    int32_t *gedaechtnis; // null: no group memory
    std::function<void()> optionen;
    std::function<void()> danach;
    TStart start = normal;
};

// Turns on the guide-line panel's two radio buttons for straight guide lines and greys them out
// for the other guide tools.
void hilfslinienwahl(bool an)
{
    element_aktiv_setzen(QStringLiteral("RadioButton1"), an);
    element_aktiv_setzen(QStringLiteral("RadioButton2"), an);
}

// The table is built on the first call as a function-local static and returned by reference. Row
// order matters: werkzeugknopf_klicken acts on the first row whose name matches, and
// leisten_ordnen uses the order of first appearance as the order of the buttons on each bar.
const std::vector<Knopf> &knoepfe()
{
    // The lambda runs once. The helper lambdas inside it capture t by reference, which holds
    // because they are called only while this initialiser is running.
    static const std::vector<Knopf> tabelle = [] {
        std::vector<Knopf> t;
        int32_t *z = &gruppenwerkzeug_zeichnen;
        // A drawing-group row with clr as given, a help test that does not end help mode, and a
        // follow-up that hides the corner field, the in-circle box and "Erzeugen als".
        const auto einfach = [&t, z](const char *name, int tag, int code, bool clr,
                                     std::function<void()> optionen = {}) {
            t.push_back({name, tag, code, clr, false, z, std::move(optionen), [] { eig(false, false, false); }});
        };
        // Code -1 makes werkzeugknopf_klicken choose between wz_linie_orthogonal and wz_linie at
        // click time from the button's ImageIndex property.
        t.push_back({"ToolButton119", 1301, -1, true, false, z, [] { mehrfachmodus = 0; },
                     [] { eig(false, false, false); }});
        t.push_back({"ToolButton20", 1317, wz_linie, true, false, z, [] { mehrfachmodus = 1; },
                     [] { eig(false, false, false); }});
        t.push_back({"ToolButton122", 1302, wz_polygonzug, true, false, z,
                     [] {
                         mehrfachmodus = 0;
                         polygonzuggeschlossen = 0;
                     },
                     [] { eig(false, false, true); }});
        t.push_back({"ToolButton49", 1318, wz_polygonzug, true, false, z,
                     [] {
                         mehrfachmodus = 1;
                         polygonzuggeschlossen = 0;
                     },
                     [] { eig(false, false, false); }});
        // This is the only row in the whole table with hilfe_aus set. Its follow-up hides only
        // "Erzeugen als" and leaves the corner field and the in-circle box as the previous tool
        // left them.
        t.push_back({"ToolButton123", 1319, wz_polygonzug, true, true, z,
                     [] {
                         mehrfachmodus = 1;
                         polygonzuggeschlossen = 1;
                     },
                     [] { zeigen("RadioGroup2", false); }});
        t.push_back(
            {"ToolButton125", 1303, wz_rechteck, true, false, z, {}, [] { eig(false, false, true); }});
        // The n-gon is the only drawing row that shows all three option controls.
        t.push_back({"ToolButton48", 1304, wz_vieleck, true, false, z, {}, [] { eig(true, true, true); }});
        einfach("ToolButton28", 1305, wz_kreis_mittelpunkt, true);
        einfach("ToolButton29", 1306, wz_kreis_zweipunkte, true);
        einfach("ToolButton34", 1307, wz_kreis_dreipunkte, true);
        einfach("ToolButton33", 1308, wz_kreisbogen_gegenuhrzeiger, true);
        einfach("ToolButton30", 1309, wz_kreisbogen_uhrzeiger, true);
        einfach("ToolButton37", 1310, wz_kreisbogen_dreipunkte, true);
        einfach("ToolButton52", 1311, wz_ellipse_mittelpunkt, true);
        einfach("ToolButton31", 1312, wz_ellipse_rechteck, true);
        einfach("ToolButton81", 1313, wz_ellipsenbogen_gegenuhrzeiger, false);
        einfach("ToolButton73", 1314, wz_ellipsenbogen_uhrzeiger, false);
        // Resetting punktanzahl to 0 makes the curve start with no collected points; the spline
        // rows below do the same.
        einfach("ToolButton82", 1315, wz_bezierkurve, false, [] { punktanzahl = 0; });
        einfach("ToolButton85", 1316, wz_spline, false, [] {
            mehrfachmodus = 0;
            splinedurchpunkte = 0;
            punktanzahl = 0;
        });
        // This row differs from ToolButton85 only in splinedurchpunkte = 1 and its own help tag.
        einfach("ToolButton184", 1320, wz_spline, false, [] {
            mehrfachmodus = 0;
            splinedurchpunkte = 1;
            punktanzahl = 0;
        });
        // This row shares help tag 1318 with ToolButton49, so both show the same help.
        einfach("ToolButton190", 1318, wz_spline, false, [] {
            mehrfachmodus = 1;
            polygonzuggeschlossen = 0;
            splinedurchpunkte = 1;
            punktanzahl = 0;
        });
        // Guide lines: the segment/endless choice applies to the straight ones only.
        int32_t *h = &gruppenwerkzeug_hilfslinien;
        for (const auto &[name, tag, code] :
             {std::tuple{"ToolButton40", 1251, wz_hilfslinie},
              std::tuple{"ToolButton38", 1252, wz_hilfslinie_vertikal},
              std::tuple{"ToolButton39", 1253, wz_hilfslinie_horizontal},
              std::tuple{"ToolButton41", 1254, wz_hilfslinie_parallel},
              std::tuple{"ToolButton42", 1255, wz_hilfslinie_parallel_abstand},
              std::tuple{"ToolButton179", 1259, wz_hilfslinie_winkelhalbierende},
              std::tuple{"ToolButton78", 1256, wz_hilfslinie_mittig},
              std::tuple{"ToolButton43", 1257, wz_hilfslinie_senkrecht},
              std::tuple{"ToolButton51", 1258, wz_hilfslinie_winklig},
              std::tuple{"ToolButton180", 1260, wz_hilfskreis},
              std::tuple{"ToolButton181", 1261, wz_hilfslinie_konzentrisch},
              std::tuple{"ToolButton182", 1262, wz_hilfslinie_konzentrisch_abstand}}) {
            // The comparison counts every code up to wz_hilfslinie_winkelhalbierende as straight.
            // It stays correct only while the circle-type guide codes are numbered above that
            // code.
            const bool gerade = code <= wz_hilfslinie_winkelhalbierende;
            t.push_back({name, tag, code, true, false, h, {}, [gerade] { hilfslinienwahl(gerade); }});
        }
        // Construction functions: no button erases, none sets an option.
        int32_t *k = &gruppenwerkzeug_konstruieren;
        // These rows have an empty follow-up, so a click leaves every option control as the
        // previous tool left it.
        for (const auto &[name, tag, code] :
             {std::tuple{"ToolButton53", 1401, wz_lot}, std::tuple{"ToolButton121", 1402, wz_winkel},
              std::tuple{"ToolButton54", 1403, wz_parallele},
              std::tuple{"ToolButton55", 1404, wz_parallele_abstand},
              std::tuple{"ToolButton56", 1405, wz_parallelogramm},
              std::tuple{"ToolButton116", 1406, wz_winkelhalbierende},
              std::tuple{"ToolButton120", 1407, wz_mittige_linie},
              std::tuple{"ToolButton61", 1408, wz_konzentrisch},
              std::tuple{"ToolButton183", 1413, wz_konzentrisch_abstand},
              std::tuple{"ToolButton60", 1409, wz_vollkreis_erweitern},
              std::tuple{"ToolButton57", 1410, wz_tangente_kreis},
              std::tuple{"ToolButton58", 1411, wz_tangente_zwei_kreise},
              std::tuple{"ToolButton59", 1412, wz_tangentialbogen}})
            t.push_back({name, tag, code, false, false, k, {}, {}});
        // Tool functions: the trim, chamfer and fillet variants; no button erases.
        int32_t *w = &gruppenwerkzeug_werkzeuge;
        // A tool-group row that never clears and has no follow-up; only the option setter varies.
        const auto werkzeug = [&t, w](const char *name, int tag, int code, std::function<void()> optionen = {}) {
            t.push_back({name, tag, code, false, false, w, std::move(optionen), {}});
        };
        werkzeug("ToolButton88", 1451, wz_linien_trimmen, [] {
            beidetrimmen = 0;
            mehrfachtrimmen = 0;
        });
        // The group button restarts 101 with both lines trimmed.
        werkzeug("ToolButton89", 1451, wz_linien_trimmen, [] {
            beidetrimmen = 1;
            mehrfachtrimmen = 0;
            // Because this runs in the options step, the start routine already sees the group
            // value. werkzeugknopf_klicken writes the same code again after the start.
            gruppenwerkzeug_werkzeuge = wz_linien_trimmen;
        });
        // Zeroing trimmlinienanzahl makes the multiple trim begin with no lines counted.
        werkzeug("ToolButton172", 1460, wz_linien_trimmen, [] {
            beidetrimmen = 0;
            mehrfachtrimmen = 1;
            trimmlinienanzahl = 0;
        });
        // In C++17 a lambda cannot capture a structured binding, so modus is copied into m. The
        // copy also keeps the value after the temporary list is gone.
        for (const auto &[name, modus] : {std::pair{"ToolButton90", 0}, std::pair{"ToolButton93", 1},
                                          std::pair{"ToolButton94", 2}})
            werkzeug(name, 1452, wz_befasen, [m = modus] { fasenmodus = uint8_t(m); });
        for (const auto &[name, modus] : {std::pair{"ToolButton95", 0}, std::pair{"ToolButton96", 1},
                                          std::pair{"ToolButton97", 2}})
            werkzeug(name, 1453, wz_abrunden, [m = modus] { abrundungsmodus = uint8_t(m); });
        werkzeug("ToolButton131", 1454, wz_teilstueck_linie);
        werkzeug("ToolButton132", 1455, wz_linie_teilen);
        werkzeug("ToolButton128", 1456, wz_linie_an_kreis_trimmen);
        werkzeug("ToolButton129", 1457, wz_kreise_trimmen, [] { kreisebeidetrimmen = 0; });
        werkzeug("ToolButton130", 1457, wz_kreise_trimmen, [] { kreisebeidetrimmen = 1; });
        werkzeug("ToolButton133", 1458, wz_kreisausschnitt);
        werkzeug("ToolButton5", 1459, wz_kreis_an_linie_trimmen);
        werkzeug("ToolButton173", 1461, wz_linie_an_kurve_trimmen);
        // Origin functions: what a click sets. The grid origin, both origins and the reference
        // point start while the previous tool is still set, so its fence stays.
        int32_t *n = &gruppenwerkzeug_nullpunkt;
        // koordinaten goes to koordinatenursprungsetzen and raster to ursprungsetzen.
        // ToolButton105 sets only the first flag and starts normally; 106 sets only the second,
        // 108 sets both and 109 sets neither. These last three start with start = vorher, while
        // the previous code is still set.
        for (const auto &[name, tag, code, koordinaten, raster, start] :
             {std::tuple{"ToolButton105", 1201, wz_ursprung, 1, 0, normal},
              std::tuple{"ToolButton106", 1202, wz_ursprung, 0, 1, vorher},
              std::tuple{"ToolButton108", 1203, wz_ursprung, 1, 1, vorher},
              std::tuple{"ToolButton109", 1206, wz_referenzpunkt, 0, 0, vorher}})
            t.push_back({name, tag, code, false, false, n,
                         [k = koordinaten, r = raster] {
                             // Hides the turn panel that drehknopf shows, so an origin tool never
                             // leaves it open.
                             zeigen("kdrehpanel", false);
                             koordinatenursprungsetzen = uint8_t(k);
                             ursprungsetzen = uint8_t(r);
                         },
                         {}, start});
        // Zoom functions: no group memory (the group always starts 107); the variant is set
        // after the start.
        for (const auto &[name, tag, modus] :
             {std::tuple{"ToolButton7", 1051, wz_kein}, std::tuple{"ToolButton87", 1052, wz_linie},
              std::tuple{"ToolButton91", 1053, wz_kreis_mittelpunkt},
              std::tuple{"ToolButton104", 1054, wz_rechteck}})
            t.push_back({name,
                         tag,
                         wz_lupe,
                         true,
                         false,
                         nullptr,
                         {},
                         [m = modus] { lupenmodus = uint8_t(m); },
                         lupe});
        // The select tool clears the drawing, has no group memory and sets no option.
        t.push_back({"ToolButton189", 1101, wz_auswahl, true, false, nullptr, {}, {}});
        // Freehand functions: the pen box belongs to the freehand line.
        int32_t *fh = &gruppenwerkzeug_freihand;
        t.push_back({"SpeedButton80", 1751, wz_freihandlinie, true, false, fh, {}, [] {
                         zeigen("ComboBox34", true);
                     }});
        t.push_back({"SpeedButton81", 1752, wz_freihandflaeche, true, false, fh, {}, [] {
                         zeigen("ComboBox34", false);
                     }});
        // Area functions: no button erases; the corner field and "Definition über Innenkreis"
        // belong to the n-gon, some buttons leave the check box as it is.
        int32_t *f = &gruppenwerkzeug_flaechen;
        // beide_aus hides both the corner field and CheckBox29. ecken_aus hides the corner field
        // and leaves CheckBox29 as it is. beide_an shows both.
        enum { beide_aus, ecken_aus, beide_an };
        const auto flaeche = [&t, f](const char *name, int tag, int code, int felder,
                                     std::function<void()> optionen = {}) {
            t.push_back({name, tag, code, false, false, f, std::move(optionen), [felder] {
                             zeigen("Eckenpanel2", felder == beide_an);
                             if (felder != ecken_aus)
                                 zeigen("CheckBox29", felder == beide_an);
                         }});
        };
        // A shared option setter that resets the collected point count, used by the polygon and
        // Bézier areas and by every gradient row.
        const auto leeren = [] { punktanzahl = 0; };
        flaeche("ToolButton62", 1351, wz_polygon, beide_aus, leeren);
        flaeche("ToolButton63", 1352, wz_flaeche_rechteck, beide_aus);
        flaeche("ToolButton112", 1353, wz_flaeche_vieleck, beide_an);
        flaeche("ToolButton64", 1354, wz_vollkreis, beide_aus);
        flaeche("ToolButton66", 1355, wz_flaeche_kreis_dreipunkte, beide_aus);
        flaeche("ToolButton65", 1356, wz_flaeche_bogen, beide_aus);
        flaeche("ToolButton67", 1357, wz_flaeche_bogen_dreipunkte, beide_aus);
        flaeche("ToolButton114", 1358, wz_kreissegment, ecken_aus);
        flaeche("ToolButton68", 1359, wz_flaeche_ellipse, beide_aus);
        flaeche("ToolButton79", 1360, wz_flaeche_ellipsenbogen, beide_aus);
        flaeche("ToolButton113", 1361, wz_ring, ecken_aus);
        flaeche("ToolButton115", 1362, wz_ringsegment, beide_aus);
        flaeche("ToolButton126", 1363, wz_flaeche_bezierkurve, beide_aus, leeren);
        flaeche("ToolButton127", 1364, wz_flaeche_spline, ecken_aus, [] {
            flaechensplinedurchpunkte = 0;
            punktanzahl = 0;
        });
        flaeche("ToolButton191", 1365, wz_flaeche_spline, beide_aus, [] {
            flaechensplinedurchpunkte = 1;
            punktanzahl = 0;
        });
        // Gradient functions: the corner field belongs to the n-corner gradient.
        int32_t *v = &gruppenwerkzeug_verlaeufe;
        for (const auto &[name, tag, code] : {std::tuple{"ToolButton86", 1501, wz_verlauf_linear},
                                              std::tuple{"ToolButton117", 1502, wz_verlauf_rechteckig},
                                              std::tuple{"ToolButton141", 1504, wz_verlauf_polygon},
                                              std::tuple{"ToolButton151", 1507, wz_verlauf_spline},
                                              std::tuple{"ToolButton149", 1505, wz_verlauf_kreis},
                                              std::tuple{"ToolButton150", 1506, wz_verlauf_radial},
                                              std::tuple{"ToolButton13", 1503, wz_verlauf_n_ecken},
                                              std::tuple{"ToolButton197", 1508, wz_verlauf_zwei_polygone}}) {
            const bool ecken = code == wz_verlauf_n_ecken;
            // The corner field Eckenpanel3 is shown only for wz_verlauf_n_ecken and hidden for
            // every other gradient.
            t.push_back({name, tag, code, false, false, v, leeren, [ecken] { zeigen("Eckenpanel3", ecken); }});
        }
        // Text functions: each button also presses the zoom panel's first button; the leader
        // options only belong to the note text.
        int32_t *text = &gruppenwerkzeug_text;
        for (const auto &[name, tag, code] : {std::tuple{"ToolButton27", 1601, wz_fliesstext},
                                              std::tuple{"ToolButton192", 1602, wz_fliesstext_oben},
                                              std::tuple{"ToolButton193", 1603, wz_fliesstext_links},
                                              std::tuple{"ToolButton199", 1604, wz_hinweistext}}) {
            const bool hinweis = code == wz_hinweistext;
            // Panel25 is shown only for wz_hinweistext and hidden for the other text tools.
            t.push_back({name, tag, code, true, false, text, {}, [hinweis] {
                             element_druecken(QStringLiteral("ToolButton7"), true);
                             zeigen("Panel25", hinweis);
                         }});
        }
        // Architecture: each button keeps its code as the group's tool; the door and opening
        // buttons set the hinge side and the niche lines.
        int32_t *a = &gruppenwerkzeug_architektur;
        // Every architecture row passes help tag 0 to knopfhilfe, clears the drawing and has no
        // follow-up.
        const auto wand = [&t, a](const char *name, int code, std::function<void()> optionen = {}) {
            t.push_back({name, 0, code, true, false, a, std::move(optionen), {}});
        };
        wand("ToolButton135", wz_wand);
        wand("ToolButton145", wz_wandzug);
        wand("ToolButton148", wz_wandoeffnung, [] { nischenlinien = 0; });
        wand("ToolButton147", wz_wandoeffnung, [] { nischenlinien = 1; });
        wand("ToolButton157", wz_tuer, [] { tueranschlag = 0; });
        wand("ToolButton153", wz_tuer, [] { tueranschlag = 1; });
        wand("ToolButton168", wz_fenster);
        // Dimension functions: no button erases; every one hides the sum display but "Maße
        // addieren", which shows it. The six buttons of heights and distances do nothing.
        int32_t *mess = &gruppenwerkzeug_messen;
        // The sum label and field are shown only for wz_masse_addieren; every other measuring row
        // hides them.
        const auto messen = [&t, mess](const char *name, int tag, int code, std::function<void()> optionen = {}) {
            const bool summe = code == wz_masse_addieren;
            t.push_back({name, tag, code, false, false, mess, std::move(optionen), [summe] {
                             zeigen("maslabel", summe);
                             zeigen("Masanzeige", summe);
                         }});
        };
        // Returns an option setter that stores ohne in ohnemasslinie and zeroes
        // bemassungsschrittmerker. ToolButton196 differs from ToolButton92 only in ohne = 1 and
        // its help tag.
        const auto strecke = [](uint8_t ohne) {
            return [ohne] {
                ohnemasslinie = ohne;
                bemassungsschrittmerker = 0;
            };
        };
        // The three chain rows share tag 1652 and differ only in the flags: (1, 0) for
        // ToolButton98, (0, 1) for ToolButton99 and (0, 0) for ToolButton100. Each resets
        // ohnemasslinie to 0.
        const auto kette = [](uint8_t h, uint8_t v) {
            return [h, v] {
                masskettehorizontal = h;
                masskettevertikal = v;
                ohnemasslinie = 0;
            };
        };
        const auto mit_masslinie = [] { ohnemasslinie = 0; };
        messen("ToolButton92", 1651, wz_strecke, strecke(0));
        messen("ToolButton196", 1664, wz_strecke, strecke(1));
        messen("ToolButton98", 1652, wz_masskette, kette(1, 0));
        messen("ToolButton99", 1652, wz_masskette, kette(0, 1));
        messen("ToolButton100", 1652, wz_masskette, kette(0, 0));
        messen("ToolButton202", 1066, wz_masskette_referenz, [] { bemassungsschrittmerker = 0; });
        messen("ToolButton32", 1653, wz_mehrfachbemassung, mit_masslinie);
        messen("ToolButton101", 1654, wz_radius, mit_masslinie);
        messen("ToolButton102", 1655, wz_durchmesser, mit_masslinie);
        messen("ToolButton69", 1656, wz_bogenlaenge);
        messen("ToolButton70", 1657, wz_masspfeil_laenge);
        messen("ToolButton71", 1657, wz_masspfeil_radius);
        messen("ToolButton80", 1657, wz_masspfeil_durchmesser);
        messen("ToolButton103", 1658, wz_winkelbemassung);
        messen("ToolButton203", 1668, wz_winkelbogen);
        messen("ToolButton156", 1659, wz_flaechen_messen);
        // strecke(0) also resets ohnemasslinie and bemassungsschrittmerker for the summing tool.
        messen("ToolButton198", 1665, wz_masse_addieren, strecke(0));
        // Bitmap functions: the transparency slider belongs to the masking tool.
        int32_t *b = &gruppenwerkzeug_bitmaps;
        for (const auto &[name, tag, code] :
             {std::tuple{"ToolButton154", 1551, wz_bitmap_einpassen},
              std::tuple{"ToolButton155", 1552, wz_bitmap_beschneiden},
              std::tuple{"ToolButton200", 1557, wz_bitmap_polygonal_beschneiden},
              std::tuple{"ToolButton174", 1553, wz_bitmap_horizontal_spiegeln},
              std::tuple{"ToolButton175", 1554, wz_bitmap_vertikal_spiegeln},
              std::tuple{"ToolButton176", 1555, wz_bitmap_drehen},
              std::tuple{"ToolButton177", 1556, wz_bitmap_maskieren}}) {
            // The mask panel is shown or hidden in the options step, before the start. The point
            // count is reset in the follow-up, after the start.
            const bool maske = code == wz_bitmap_maskieren;
            t.push_back({name, tag, code, false, false, b, [maske] { zeigen("maskenpanel1", maske); },
                         [] { punktanzahl = 0; }});
        }
        return t;
    }();
    return tabelle;
}

} // namespace

// The tag is stored as hilfekontext before the test and stays set even when the test returns
// false. Callers treat true as a click consumed by help and do nothing more.
bool knopfhilfe(int tag, bool aus)
{
    hilfekontext = tag;
    return fensterdienste().hilfetest(tag, aus);
}

namespace {

// The two buttons that turn the coordinate system (code 135).
void drehknopf(bool mitraster)
{
    // Help tags 1205 and 1204 belong to the grid and no-grid variants; a consumed help click
    // leaves the turn panel and every code unchanged.
    if (knopfhilfe(mitraster ? 1205 : 1204, false))
        return;
    zeigen("kdrehpanel", true);
    element_hinweis_setzen(QStringLiteral("FSpinEdit4"), mitraster ? QStringLiteral("Koordinaten- und Rasterwinkel")
                                                                  : QStringLiteral("Koordinatenwinkel"));
    rastermitdrehen = mitraster ? 1 : 0;
    // Skipping the turn, origin and reference-point codes keeps ursprungswerkzeug on the last tool
    // outside those three, even after repeated clicks on origin or turn buttons.
    if (werkzeugcode != wz_koordinatensystem_drehen && werkzeugcode != wz_ursprung &&
        werkzeugcode != wz_referenzpunkt)
        ursprungswerkzeug = werkzeugcode;
    // The two branches differ only in order. With the grid, the start routine runs while the
    // previous code is still set, as in the vorher rows. Without the grid, it runs with
    // wz_koordinatensystem_drehen already set.
    if (mitraster) {
        // The start routine runs while the previous code is still set.
        fensterdienste().startparameter();
        werkzeugcode = wz_koordinatensystem_drehen;
    } else {
        werkzeugcode = wz_koordinatensystem_drehen;
        fensterdienste().startparameter();
    }
    // The coordinate input is adapted only while it is visible, then the origin group remembers
    // the turn tool.
    if (sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
    gruppenwerkzeug_nullpunkt = werkzeugcode;
}

// The tool bars of the tool panels, each an exclusive group of check-style buttons.
constexpr const char *werkzeugleisten[] = {
    "ToolBar3_Linien",      "ToolBar7_flaechen",  "ToolBar6_Hilfslinien", "ToolBar8_konstruieren",
    "ToolBar9_werkzeug",    "ToolBar10_messen",   "ToolBar11_nullpunkt",  "ToolBar16_verlaeufe",
    "ToolBar17_bitmap",     "ToolBar4_text",      "ToolBar19_lupenfunktion", "ToolBar3",
    "Freihandpanel"};

// The buttons of a tool bar in the order of the tool tables (the form makes them in the order
// of their names).
void leiste_ordnen(QObject *form, const QByteArray &leiste, const std::vector<const char *> &namen)
{
    // A name missing from the form, or a parent that is not a QToolBar, leaves the bar unchanged.
    auto *l = qobject_cast<QToolBar *>(bedienelement(QString::fromLatin1(leiste), form));
    if (!l)
        return;
    // platz is the next position to fill. Names that are not found do not take a place, so later
    // names move up. Buttons on the bar that are not named end up after all named ones.
    int platz = 0;
    for (const char *name : namen) {
        QAction *aktion = nullptr;
        // Actions without a widget are skipped. If two widgets carry the name, the later one wins.
        for (QAction *a : l->actions())
            if (QWidget *w = l->widgetForAction(a); w && w->objectName() == QLatin1String(name))
                aktion = a;
        if (!aktion)
            continue;
        // The hidden state is read before the move and set again after it, so a hidden button
        // stays hidden and a shown one stays shown.
        const bool sichtbar = !l->widgetForAction(aktion)->isHidden();
        QList<QAction *> aktionen = l->actions();
        if (aktionen.indexOf(aktion) != platz) {
            l->removeAction(aktion);
            aktionen = l->actions();
            // The action goes before the one now at platz, or is appended when platz is past the
            // end. For example, [A, B, C] with C wanted first becomes [A, B] after the removal,
            // then [C, A, B].
            l->insertAction(platz < aktionen.size() ? aktionen[platz] : nullptr, aktion);
            if (QWidget *w = l->widgetForAction(aktion))
                w->setVisible(sichtbar);
        }
        ++platz;
    }
}

void leisten_ordnen(QObject *form)
{
    // These two bars have fixed orders that also include buttons outside the table, such as the
    // turn buttons ToolButton107 and ToolButton111.
    std::vector<std::pair<QByteArray, std::vector<const char *>>> reihen = {
        {"ToolBar11_nullpunkt",
         {"ToolButton105", "ToolButton106", "ToolButton108", "ToolButton107", "ToolButton111", "ToolButton109"}},
        {"ToolBar10_messen",
         {"ToolButton92", "ToolButton196", "ToolButton98", "ToolButton99", "ToolButton100", "ToolButton202",
          "ToolButton32", "ToolButton101", "ToolButton102", "ToolButton69", "ToolButton70", "ToolButton71",
          "ToolButton80", "ToolButton103", "ToolButton203", "ToolButton156", "ToolButton198", "ToolButton186",
          "ToolButton201", "ToolButton170", "ToolButton171", "ToolButton187", "ToolButton188"}},
    };
    // The other bars in the order of the rows above.
    for (const Knopf &k : knoepfe()) {
        const QObject *b = bedienelement(QString::fromLatin1(k.name), form);
        // Only buttons whose direct parent is a QToolBar are ordered; buttons in other panels are
        // skipped.
        const QObject *l = b ? b->parent() : nullptr;
        if (!l || !qobject_cast<const QToolBar *>(l))
            continue;
        const QByteArray leiste = l->objectName().toLatin1();
        auto reihe = std::find_if(reihen.begin(), reihen.end(),
                                  [&leiste](const auto &r) { return leiste == r.first; });
        if (reihe == reihen.end()) {
            // A new bar gets a row when its first table button is met, so the bars are listed in
            // table order.
            reihen.push_back({leiste, {}});
            reihe = reihen.end() - 1;
        }
        auto &namen = reihe->second;
        // A name already in a row is not added again, so the fixed orders above are kept as they
        // stand.
        if (std::none_of(namen.begin(), namen.end(), [&k](const char *n) { return std::strcmp(n, k.name) == 0; }))
            namen.push_back(k.name);
    }
    for (const auto &[leiste, namen] : reihen)
        leiste_ordnen(form, leiste, namen);
}

// "Erzeugen als" as a radio group: three buttons, the index kept in ItemIndex.
void erzeugenals_fuellen(QObject *form)
{
    auto *gruppe = qobject_cast<QGroupBox *>(bedienelement(QStringLiteral("RadioGroup2"), form));
    // Returns when the group is missing or already holds a radio button, so a second call adds no
    // more buttons.
    if (!gruppe || gruppe->findChild<QRadioButton *>())
        return;
    gruppe->setTitle(QStringLiteral("Erzeugen als"));
    auto *knoepfe = new QButtonGroup(gruppe);
    const char *texte[3] = {"Liniengruppe", "Polygonzug", "Linien"};
    for (int k = 0; k < 3; ++k) {
        auto *r = new QRadioButton(QString::fromLatin1(texte[k]), gruppe);
        knoepfe->addButton(r, k);
        if (gruppe->layout())
            gruppe->layout()->addWidget(r);
        // The buttons are checked before the signal is connected, so ItemIndex is set explicitly
        // to match the first button, "Liniengruppe".
        r->setChecked(k == 0);
    }
    gruppe->setProperty("ItemIndex", 0);
    QObject::connect(knoepfe, &QButtonGroup::idToggled, gruppe, [gruppe](int id, bool an) {
        // idToggled fires for the button turned off as well as the one turned on. Only the one
        // turned on writes its id, so ItemIndex always holds the checked button.
        if (an)
            gruppe->setProperty("ItemIndex", id);
    });
}

// The icons of the buttons this table knows and of their group buttons.
constexpr std::pair<const char *, const char *> knopfsymbole[] = {
    {"ToolButton1", "neu"},
    {"ToolButton2", "oeffnen"},
    {"toolbutton3", "speichern"},
    {"ToolButton4", "drucker"},
    {"ToolButton138", "ausschneiden"},
    {"ToolButton139", "kopieren"},
    {"ToolButton140", "einfuegen"},
    {"ToolButton50", "hilfe"},
    {"SpeedButton72", "linienstile_eigen"},
    {"SpeedButton73", "linienstile_fremd"},
    {"Toolbutton163", "flaechenfunktionen"},
    {"ToolButton62", "flaeche_polygon"},
    {"ToolButton63", "flaeche_rechteck"},
    {"ToolButton112", "flaeche_vieleck"},
    {"ToolButton64", "flaeche_vollkreis"},
    {"ToolButton66", "flaeche_kreis_drei_punkte"},
    {"ToolButton65", "flaeche_bogen"},
    {"ToolButton67", "flaeche_bogen_drei_punkte"},
    {"ToolButton114", "flaeche_kreissegment"},
    {"ToolButton68", "flaeche_ellipse"},
    {"ToolButton79", "flaeche_ellipsenbogen"},
    {"ToolButton113", "flaeche_ring"},
    {"ToolButton115", "flaeche_ringsegment"},
    {"ToolButton126", "flaeche_bezier"},
    {"ToolButton127", "flaeche_spline_steuerpunkte"},
    {"ToolButton191", "flaeche_spline_punkte"},
    {"Toolbutton164", "farbverlaufsfunktionen"},
    {"ToolButton86", "verlauf_linear"},
    {"ToolButton117", "verlauf_rechteckig"},
    {"ToolButton141", "verlauf_polygon"},
    {"ToolButton151", "verlauf_spline"},
    {"ToolButton149", "verlauf_kreis"},
    {"ToolButton150", "verlauf_radial"},
    {"ToolButton13", "verlauf_n_ecken"},
    {"ToolButton197", "verlauf_zwei_polygone"},
    {"Toolbutton162", "textfunktionen"},
    {"ToolButton27", "fliesstext"},
    {"ToolButton192", "fliesstext_oben"},
    {"ToolButton193", "fliesstext_links"},
    {"ToolButton199", "hinweistext"},
    {"Toolbutton76", "architekturfunktionen"},
    {"ToolButton135", "wand_einzeln"},
    {"ToolButton145", "wandzug"},
    {"ToolButton148", "wandschlitz"},
    {"ToolButton147", "wandnische"},
    {"ToolButton157", "tuer_links"},
    {"ToolButton153", "tuer_rechts"},
    {"ToolButton168", "fenster"},
    {"Toolbutton35", "bitmapfunktionen"},
    {"ToolButton154", "bitmap_einpassen"},
    {"ToolButton155", "bitmap_beschneiden"},
    {"ToolButton200", "bitmap_polygonal_beschneiden"},
    {"ToolButton174", "bitmap_horizontal_spiegeln"},
    {"ToolButton175", "bitmap_vertikal_spiegeln"},
    {"ToolButton176", "bitmap_drehen"},
    {"ToolButton177", "bitmap_maskieren"},
};

// The hint of the mask transparency slider: its position times 5 percent.
void alphahinweis(QSlider *regler)
{
    // The 0 to 20 range becomes 0 to 100 %: the starting value 10 reads "Alphatransparenz 50%".
    regler->setToolTip(QStringLiteral("Alphatransparenz %1%").arg(regler->value() * 5));
}

// The mask transparency panel: "0%", the slider (0 to 20, at 10), "100%".
void maskenpanel_einrichten(QObject *form)
{
    auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("alphatrackbar"), form));
    auto *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("maskenpanel1"), form));
    // Without the slider or the panel, nothing is set up, including the hint.
    if (!regler || !panel)
        return;
    regler->setOrientation(Qt::Horizontal);
    regler->setRange(0, 20);
    regler->setValue(10);
    regler->setMaximumWidth(160);
    alphahinweis(regler);
    QObject::connect(regler, &QSlider::valueChanged, regler, [regler] {
        alphahinweis(regler);
        // Pending events are processed at once on each value change, while the slider is still
        // moving.
        QCoreApplication::processEvents();
    });
    // The labels are added only when the panel has no QLabel yet, so a second call adds none. "0%"
    // goes in at the slider's index and pushes the slider one place on. The second indexOf then
    // finds the slider's new place, and +1 puts "100%" right after it: the slider at 0 gives "0%",
    // slider, "100%".
    if (auto *l = qobject_cast<QBoxLayout *>(panel->layout()); l && !panel->findChild<QLabel *>()) {
        l->insertWidget(l->indexOf(regler), new QLabel(QStringLiteral("0%"), panel));
        l->insertWidget(l->indexOf(regler) + 1, new QLabel(QStringLiteral("100%"), panel));
        l->addStretch();
    }
}

// A corner field "Ecken:" (3 to 99, 6 at start) in its panel.
void eckenfeld_einrichten(QObject *form, const char *panelname, const char *feldname)
{
    if (auto *feld = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(feldname), form))) {
        feld->SetPrecision(0);
        feld->SetMinValue(3);
        feld->SetMaxValue(99);
        feld->SetIncrement(1);
        feld->SetValue(6);
    }
    auto *panel = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(panelname), form));
    // The guard is any QLabel in the panel, so a form-made label stops a second "Ecken:" label.
    if (panel && !panel->findChild<QLabel *>()) {
        auto *label = new QLabel(QStringLiteral("Ecken:"), panel);
        if (auto *l = qobject_cast<QBoxLayout *>(panel->layout()))
            l->insertWidget(0, label);
    }
}

void eckenfeld_fuellen(QObject *form)
{
    eckenfeld_einrichten(form, "Eckenpanel2", "FSpinEdit17");
    eckenfeld_einrichten(form, "Eckenpanel3", "FSpinEdit19");
    // The drawing group's corner field FSpinEdit16 gets the same 3 to 99 range and starting value
    // of 6.
    auto *feld = qobject_cast<TFSpinEdit *>(bedienelement(QStringLiteral("FSpinEdit16"), form));
    if (feld) {
        feld->SetPrecision(0);
        feld->SetMinValue(3);
        feld->SetMaxValue(99);
        feld->SetIncrement(1);
        feld->SetValue(6);
    }
    auto *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Eckenpanel1"), form));
    // The guard here is the object name Label54 anywhere in the form, not any label in the panel,
    // so the label is named for the next check.
    if (panel && !bedienelement(QStringLiteral("Label54"), form)) {
        auto *label = new QLabel(QStringLiteral("Ecken:"), panel);
        label->setObjectName(QStringLiteral("Label54"));
        if (auto *l = qobject_cast<QBoxLayout *>(panel->layout()))
            l->insertWidget(0, label);
    }
    // Sets the text only when the form left it empty.
    if (auto *innen = qobject_cast<QCheckBox *>(bedienelement(QStringLiteral("CheckBox28"), form));
        innen && innen->text().isEmpty())
        innen->setText(QStringLiteral("Definition über Innenkreis"));
}

} // namespace

bool werkzeugknopf_klicken(const char *name)
{
    // Returns false only when the name is not in the table. Every matched click returns true,
    // including one that help consumed.
    for (const Knopf &k : knoepfe()) {
        if (std::strcmp(k.name, name) != 0)
            continue;
        if (knopfhilfe(k.tag, k.hilfe_aus))
            return true;
        // lupenstart is raised before the clear and the start routine so both see a zoom start. It
        // is reset after the start for every row.
        if (k.start == lupe)
            lupenstart = 1;
        if (k.clr)
            fensterdienste().clr();
        if (k.optionen)
            k.optionen();
        // For vorher rows, the start routine runs while werkzeugcode still holds the previous
        // tool, and nullpunktstart is 1 only during that call.
        if (k.start == vorher) {
            nullpunktstart = 1;
            fensterdienste().startparameter();
            nullpunktstart = 0;
        }
        if (k.code >= 0) {
            werkzeugcode = TWerkzeugcode(k.code);
        } else {
            // The button is looked up without the form at click time. A nonzero ImageIndex gives
            // wz_linie_orthogonal; a missing button or index 0 gives wz_linie.
            const QObject *knopf = bedienelement(QString::fromLatin1(k.name));
            werkzeugcode =
                (knopf && knopf->property("ImageIndex").toInt() != 0) ? wz_linie_orthogonal : wz_linie;
        }
        // Every row except the vorher ones starts here, with the new code already set.
        if (k.start != vorher)
            fensterdienste().startparameter();
        lupenstart = 0;
        // Only the origin rows adapt the coordinate input, and only while it is visible.
        if (k.gedaechtnis == &gruppenwerkzeug_nullpunkt && sichtbar("Koordinateneingabe"))
            koordinateneingabe_anpassen();
        // The group memory takes the final code, which for the row with code -1 is whichever line
        // code was chosen.
        if (k.gedaechtnis)
            *k.gedaechtnis = werkzeugcode;
        // The follow-up runs last, after the start and the memory, so option controls it shows or
        // hides reflect the tool just set.
        if (k.danach)
            k.danach();
        return true;
    }
    return false;
}

void werkzeugknoepfe_einrichten(QObject *form)
{
    // Names not found in the form, or objects that are not buttons, are skipped without a
    // connection.
    const auto verbinden = [form](const char *name, std::function<void()> handler) {
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(b, &QAbstractButton::clicked, b, [handler] { handler(); });
    };
    for (const Knopf &k : knoepfe()) {
        const char *name = k.name;
        // The captured pointer comes from the static table, so it stays valid for as long as the
        // connection lasts.
        verbinden(name, [name] { werkzeugknopf_klicken(name); });
    }
    leisten_ordnen(form);
    // One down button per tool bar.
    for (const char *leiste : werkzeugleisten) {
        auto *l = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(leiste), form));
        // A bar that already has a direct QButtonGroup child is skipped, so a second call makes no
        // second group. Only checkable direct child buttons are added.
        if (!l || l->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        auto *gruppe = new QButtonGroup(l);
        gruppe->setExclusive(true);
        for (QAbstractButton *b : l->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (b->isCheckable())
                gruppe->addButton(b);
    }
    // The first tools of the gradient, bitmap and wall bars are down before any is chosen.
    for (const char *name : {"ToolButton86", "ToolButton154", "ToolButton135"})
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            b->setChecked(true);
    // The sum of "Maße addieren" is shown, not typed.
    if (auto *summe = qobject_cast<QLineEdit *>(bedienelement(QStringLiteral("Masanzeige"), form)))
        summe->setReadOnly(true);
    // The area measurement's options show for it only; their place stays, so the panel and
    // the drawing surface keep their size whatever tool is chosen.
    for (const char *name : {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72"})
        if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name), form))) {
            // Hidden widgets keep their space in the layout.
            QSizePolicy p = w->sizePolicy();
            p.setRetainSizeWhenHidden(true);
            w->setSizePolicy(p);
        }
    // The turn buttons are not in the table, so they are connected to drehknopf directly.
    verbinden("ToolButton107", [] { drehknopf(false); });
    verbinden("ToolButton111", [] { drehknopf(true); });
    for (const auto &[name, symbol] : knopfsymbole)
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            b->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    // The remaining panels are set up after the buttons are connected, the bars ordered and the
    // groups made.
    architekturpanel_einrichten(form);
    gruppenknoepfe_einrichten(form);
    palettensymbole_setzen(form);
    maskenpanel_einrichten(form);
    erzeugenals_fuellen(form);
    eckenfeld_fuellen(form);
}
