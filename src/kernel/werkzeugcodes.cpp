/*
 * Turns a hand-written table of tool rows into lookups built at compile time. Each row's phase
 * digit strings become bit sets and its abort letters become flags, producing tabelle.
 * zeilennummer then maps every code number up to the highest straight to its row index. Static
 * assertions stop the build if codes do not ascend, repeat, or would not fit the byte index. Every
 * query goes through werkzeugeintrag, which yields null for numbers that are not codes. The other
 * queries then fall back to wf_keine, 0 or an empty label, so an unknown code reads the same as a
 * row that lacks that property.
 */
#include "kernel/werkzeugcodes.h"

#include <array>
#include <iterator>

namespace {

// One row as written below: the phase sets as digits ("12": phases 1 and 2), the aborts as
// letters (r right click, f TFenster::funktionsabbruch, p the panel's cancel, l TFenster::clr).
struct Zeile {
    // Rows must be listed with strictly ascending codes, each code once. aufsteigend checks this
    // at compile time, and both hoechstercode and zeilennummer depend on it.
    TWerkzeugcode code;
    TWerkzeugfamilie familie;
    // The first four are phase strings of digits, converted by phasen; abbrueche holds letters,
    // converted by abbruchwege. An empty string means no phase or no abort path.
    const char *klick, *vorschau, *eingabe, *eingabevorschau, *abbrueche;
    // Help topic number; 0 in rows that have none. werkzeughilfethema returns 0 for unknown codes
    // too.
    int32_t hilfethema;
    // The label as written, including trailing or doubled spaces, which are returned unchanged.
    // Rows without a label hold the empty literal.
    const char *bezeichnung;
};

// clang-format off
constexpr Zeile zeilen[] = {
    // code                              family           klick    vorschau eingabe eingvor abbr.  topic  label
    {wz_kein,                            wf_keine,        "",      "",      "",     "",     "",        0, ""},
    {wz_linie,                           wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1301, "Linie "},
    {wz_kreis_mittelpunkt,               wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1305, "Kreis über Mittelpunkt und Radius"},
    {wz_rechteck,                        wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1303, "Rechteck"},
    {wz_ellipse_mittelpunkt,             wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1311, "Ellipse über Mittelpunkt und Radien"},
    {wz_kreisbogen_gegenuhrzeiger,       wf_figur,        "1234",  "1234",  "1234", "1234", "rfpl", 1308, "Kreisbogen im Gegenuhrzeigersinn"},
    {wz_ellipsenbogen_gegenuhrzeiger,    wf_figur,        "1234",  "1234",  "1234", "1234", "rfpl", 1313, "Ellipsenbogen im Gegenuhrzeigersinn"},
    {wz_linie_orthogonal,                wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1301, "Linie "},
    {wz_polygonzug,                      wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1302, "Polygonzug "},
    {wz_polygon,                         wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1351, "Polygon"},
    {wz_bezierkurve,                     wf_figur,        "1234",  "1234",  "123",  "12",   "rfpl", 1315, "Bézierkurve"},
    {wz_kreisbogen_uhrzeiger,            wf_figur,        "1234",  "1234",  "1234", "1234", "rfpl", 1309, "Kreisbogen im Uhrzeigersinn"},
    {wz_ellipsenbogen_uhrzeiger,         wf_figur,        "1234",  "1234",  "1234", "1234", "rfpl", 1314, "Ellipsenbogen im Uhrzeigersinn"},
    {wz_kreisbogen_dreipunkte,           wf_figur,        "123",   "123",   "123",  "123",  "rfpl", 1310, "Kreisbogen durch drei Punkte"},
    {wz_kreis_dreipunkte,                wf_figur,        "123",   "123",   "123",  "123",  "rfpl", 1307, "Kreis durch drei Punkte"},
    {wz_flaeche_rechteck,                wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1352, "Rechteck"},
    {wz_vollkreis,                       wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1354, "Vollkreis"},
    {wz_flaeche_ellipse,                 wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1359, "Ellipse"},
    {wz_flaeche_bogen,                   wf_flaechen,     "1234",  "1234",  "1234", "1234", "rfpl", 1356, "Bogen"},
    {wz_flaeche_20,                      wf_flaechen,     "1234",  "1234",  "123",  "12",   "rfpl",    0, ""},
    {wz_flaeche_ellipsenbogen,           wf_flaechen,     "1234",  "1234",  "1234", "1234", "rfpl", 1360, "Ellipsenbogen"},
    {wz_flaeche_22,                      wf_flaechen,     "1234",  "1234",  "123",  "12",   "rfpl",    0, ""},
    {wz_ring,                            wf_flaechen,     "123",   "123",   "123",  "123",  "rfpl", 1361, "Ring"},
    {wz_ringsegment,                     wf_flaechen,     "1234",  "1234",  "123",  "123",  "rfpl", 1362, "Ringsegment"},
    {wz_spline,                          wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1316, "Spline definiert über Steuerungspunkte"},
    {wz_kreis_zweipunkte,                wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1306, "Kreis über zwei Punkte"},
    {wz_ellipse_rechteck,                wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1312, "Ellipse durch  umschreibendes Rechteck"},
    {wz_figur_29,                        wf_figur,        "123",   "123",   "123",  "123",  "rfpl",    0, ""},
    {wz_flaeche_kreis_dreipunkte,        wf_flaechen,     "123",   "123",   "123",  "123",  "rfpl", 1355, "Kreis durch drei Punkte"},
    {wz_flaeche_bogen_dreipunkte,        wf_flaechen,     "123",   "123",   "123",  "123",  "rfpl", 1357, "Bogen durch drei Punkte"},
    {wz_flaeche_32,                      wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl",    0, ""},
    {wz_flaeche_33,                      wf_flaechen,     "123",   "123",   "123",  "123",  "rfpl",    0, ""},
    {wz_flaeche_bezierkurve,             wf_flaechen,     "1234",  "1234",  "123",  "123",  "rfpl", 1363, "Bézierkurve"},
    {wz_flaeche_spline,                  wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1364, "Spline definiert über  Steuerungspunkte "},
    {wz_vieleck,                         wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1304, "Vieleck mit n Ecken "},
    {wz_flaeche_vieleck,                 wf_flaechen,     "12",    "12",    "12",   "12",   "rfpl", 1353, "Vieleck"},
    {wz_kreissegment,                    wf_flaechen,     "123",   "123",   "123",  "123",  "rfpl", 1358, "Kreissegment durch drei Punkte"},
    {wz_makropunkt,                      wf_figur,        "1",     "1",     "",     "",     "r",       0, ""},
    {wz_freihandlinie,                   wf_keine,        "",      "",      "",     "",     "",     1751, "Freihandlinie"},
    {wz_freihandflaeche,                 wf_keine,        "",      "",      "",     "",     "",     1752, "Freihandfläche"},
    {wz_auswahl,                         wf_auswahl,      "1",     "12",    "1",    "1",    "rfl",  1101, "Markieren"},
    {wz_linien_trimmen,                  wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1451, "Linien trimmen (erste)"},
    {wz_abrunden,                        wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1453, "Abrunden, keine Linie trimmen"},
    {wz_befasen,                         wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1452, "Befasen, keine Linie trimmen"},
    {wz_linie_an_kreis_trimmen,          wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1456, "Linie an Kreis/Ellipse trimmen"},
    {wz_kreise_trimmen,                  wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1457, "Kreise trimmen (ersten)"},
    {wz_kreis_an_linie_trimmen,          wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1459, "Kreis / Ellipse / Bogen an Linie trimmen"},
    {wz_lupe,                            wf_auswahl,      "12",    "12",    "12",   "12",   "rfpl", 1051, "Auschnitt vergrößern"},
    {wz_auswahl_108,                     wf_auswahl,      "1",     "1",     "1",    "1",    "rfp",     0, ""},
    {wz_griff_untenlinks,                wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_obenlinks,                 wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_untenrechts,               wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_obenrechts,                wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_oben,                      wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_unten,                     wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_links,                     wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_griff_rechts,                    wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_auswahl_ziehen,               wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_doppelklick,                     wf_auswahl,      "1",     "1",     "1",    "1",    "f",       0, ""},
    {wz_trimm_121,                       wf_trimm,        "1",     "1",     "1",    "1",    "rfpl",    0, ""},
    {wz_trimm_122,                       wf_trimm,        "1",     "1",     "1",    "1",    "rfpl",    0, ""},
    {wz_linie_teilen,                    wf_trimm,        "1",     "1",     "1",    "1",    "rfpl", 1455, "Linie in gleiche Segmente teilen"},
    {wz_trimm_124,                       wf_trimm,        "1",     "1",     "1",    "1",    "rfpl",    0, ""},
    {wz_vollkreis_erweitern,             wf_trimm,        "1",     "1",     "1",    "1",    "rfpl", 1409, "Bogen zum Vollkreis erweitern"},
    {wz_teilstueck_linie,                wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1454, "Teilstück aus einer Linie bearbeiten"},
    {wz_kreisausschnitt,                 wf_trimm,        "12",    "12",    "12",   "12",   "rfpl", 1458, "Kreisausschnitt bearbeiten"},
    {wz_trimm_128,                       wf_trimm,        "12",    "12",    "12",   "12",   "rfpl",    0, ""},
    {wz_trimm_129,                       wf_trimm,        "12",    "12",    "12",   "12",   "rfpl",    0, ""},
    {wz_farbe_auswaehlen,                wf_auswahl,      "1",     "1",     "",     "",     "rf",  10215, "Farbe auswählen"},
    {wz_eigenschaften_auswaehlen,        wf_auswahl,      "1",     "1",     "",     "",     "rf",      1, "Eigenschaften auswählen "},
    {wz_ursprung,                        wf_auswahl,      "1",     "1",     "1",    "1",    "rl",   1201, "Ursprung setzen"},
    {wz_auswahl_133,                     wf_auswahl,      "1",     "1",     "",     "",     "r",       0, ""},
    {wz_referenzpunkt,                   wf_auswahl,      "1",     "1",     "",     "1",    "r",    1206, "Referenzpunkt setzen"},
    {wz_koordinatensystem_drehen,        wf_figur,        "12",    "12",    "",     "12",   "rfpl", 1204, "Koordinatensystem drehen"},
    {wz_linie_an_kurve_trimmen,          wf_trimm,        "12",    "12",    "",     "",     "rfpl", 1461, "Linie an Kurve trimmen"},
    {wz_trimm_138,                       wf_trimm,        "12",    "12",    "",     "",     "rfpl",    0, ""},
    {wz_polygonauswahl,                  wf_auswahl,      "12",    "12",    "",     "",     "rfl",     0, "Polygonförmig markieren"},
    {wz_eigenschaften_uebertragen,       wf_auswahl,      "12",    "12",    "",     "",     "rfl",     0, "Eigenschaften übertragen"},
    {wz_flaechen_fuellen,                wf_auswahl,      "1",     "1",     "",     "",     "rfl",     0, "Flächen füllen (pixelbasiert)"},
    {wz_paralleldrehen,                  wf_auswahl,      "12",    "12",    "",     "",     "rfpl",    0, "Paralleldrehen zu Referenzlinie"},
    {wz_alle_sichtbaren,                 wf_keine,        "",      "",      "",     "",     "",        0, ""},
    {wz_lot,                             wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1401, "Lot fällen"},
    {wz_parallele,                       wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1403, "Parallele zu einer Linie"},
    {wz_tangente_kreis,                  wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1410, "Tangente an einen Kreis"},
    {wz_tangente_zwei_kreise,            wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1411, "Tangente an zwei Kreise"},
    {wz_parallelogramm,                  wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1405, "Linie zum Parallelogramm erweitern"},
    {wz_tangentialbogen,                 wf_konstruktion, "12",    "12",    "12",   "12",   "rpl",  1412, "Tangentialer Bogen an zwei Kreise"},
    {wz_konzentrisch,                    wf_konstruktion, "12",    "12",    "12",   "12",   "rfpl", 1408, "Konzentrischer Kreis/Bogen"},
    {wz_konstruktion_207,                wf_konstruktion, "12",    "1",     "12",   "12",   "rfpl",    0, ""},
    {wz_parallele_abstand,               wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1404, "Parallele zu einer Linie (Abstand fest)"},
    {wz_winkel,                          wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1402, "Winkel konstruieren"},
    {wz_mittige_linie,                   wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1407, "Mittige Linie konstruieren"},
    {wz_mittige_linie_laenge,            wf_konstruktion, "12",    "12",    "",     "",     "rfpl",    0, ""},
    {wz_winkelhalbierende,               wf_konstruktion, "1234",  "1234",  "",     "",     "rfpl", 1406, "Winkelhalbierende konstruieren"},
    {wz_konzentrisch_abstand,            wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1413, "Konzentrischer Bogen (Abstand fest)"},
    {wz_bemassung_300,                   wf_bemassung,    "1235",  "125",   "123",  "12",   "rpl",     0, ""},
    {wz_strecke,                         wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1651, "Strecken messen"},
    {wz_bemassung_302,                   wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",     0, ""},
    {wz_bemassung_303,                   wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",     0, ""},
    {wz_durchmesser,                     wf_bemassung,    "125",   "125",   "12",   "12",   "rpl",  1655, "Durchmesserbemaßung"},
    {wz_radius,                          wf_bemassung,    "125",   "125",   "12",   "12",   "rpl",  1654, "Radiusbemaßung"},
    {wz_bogenlaenge,                     wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1656, "Bogenlänge messen"},
    {wz_masspfeil_laenge,                wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1657, "Maßpfeil für Länge"},
    {wz_masspfeil_radius,                wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1657, "Maßpfeil für Radius"},
    {wz_masspfeil_durchmesser,           wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1657, "Maßpfeil für Durchmesser"},
    {wz_winkelbemassung,                 wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1658, "Winkelbemaßung mit Symbol"},
    {wz_masskette,                       wf_bemassung,    "12345", "12345", "123",  "12",   "rpl",  1652, "Maßkette horizontal"},
    {wz_mehrfachbemassung,               wf_bemassung,    "12345", "12345", "123",  "12",   "rpl",  1653, "Mehrfachbemaßung"},
    {wz_flaechen_messen,                 wf_bemassung,    "1235",  "125",   "",     "",     "rpl",  1659, "Flächen messen"},
    {wz_bemassung_314,                   wf_bemassung,    "1235",  "1235",  "",     "",     "rpl",     0, ""},
    {wz_bemassung_315,                   wf_bemassung,    "1235",  "1235",  "",     "",     "rpl",     0, ""},
    {wz_masse_addieren,                  wf_bemassung,    "1235",  "125",   "",     "",     "rfpl", 1665, "Maße addieren"},
    {wz_bemassung_317,                   wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",     0, ""},
    {wz_masskette_referenz,              wf_bemassung,    "1235",  "1235",  "123",  "12",   "rpl",  1066, "Maßkette senkrecht zur Referenzlinie"},
    {wz_winkelbogen,                     wf_bemassung,    "1235",  "1235",  "",     "",     "rpl",  1668, "Winkelbemaßung mit Bogen"},
    {wz_verlauf_linear,                  wf_verlauf,      "123",   "1234",  "1234", "1234", "rfpl", 1501, "Linearer Farbverlauf"},
    {wz_verlauf_rechteckig,              wf_verlauf,      "1234",  "1234",  "1234", "1234", "rfpl", 1502, "Rechteckiger Farbverlauf"},
    {wz_verlauf_polygon,                 wf_verlauf,      "123",   "1234",  "1234", "1234", "rfpl", 1504, "Polygonförmiger Farbverlauf"},
    {wz_verlauf_spline,                  wf_verlauf,      "123",   "1234",  "1234", "1234", "rfpl", 1507, "Splineförmiger Farbverlauf"},
    {wz_verlauf_kreis,                   wf_verlauf,      "12",    "1234",  "1234", "1234", "rfpl", 1505, "Kreisförmiger Farbverlauf"},
    {wz_verlauf_radial,                  wf_verlauf,      "1234",  "1234",  "1234", "1234", "rfpl", 1506, "Radialer Farbverlauf"},
    {wz_verlauf_n_ecken,                 wf_verlauf,      "12",    "1234",  "1234", "1234", "rfpl", 1503, "Verlauf mit n Ecken"},
    {wz_verlauf_zwei_polygone,           wf_verlauf,      "123",   "1234",  "",     "",     "rfpl", 1508, "Farbverlauf über zwei Polygone"},
    {wz_bitmap_einpassen,                wf_bitmap,       "1234",  "1234",  "",     "",     "rfp",  1551, "Bitmap einpassen"},
    {wz_bitmap_beschneiden,              wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1552, "Bitmap beschneiden"},
    {wz_bitmap_horizontal_spiegeln,      wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1553, "Bitmapinhalt horizontal spiegeln"},
    {wz_bitmap_vertikal_spiegeln,        wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1554, "Bitmapinhalt vertikal spiegeln"},
    {wz_bitmap_drehen,                   wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1555, "Bitmapinhalt drehen"},
    {wz_bitmap_maskieren,                wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1556, "Bitmapinhalt maskieren"},
    {wz_bitmap_polygonal_beschneiden,    wf_bitmap,       "12",    "12",    "",     "",     "rfp",  1557, "Bitmap polygonal beschneiden"},
    {wz_fliesstext,                      wf_text,         "1",     "1",     "1",    "1",    "rfpl", 1601, "Fließtext"},
    {wz_text_bearbeiten,                 wf_text,         "12",    "12",    "12",   "12",   "rfpl",    0, ""},
    {wz_fliesstext_oben,                 wf_text,         "12",    "12",    "",     "",     "rfpl", 1602, "Fliestext oben ausgerichtet"},
    {wz_fliesstext_links,                wf_text,         "12",    "12",    "",     "",     "rfpl", 1603, "Fliestext links ausgerichtet"},
    {wz_hinweistext,                     wf_text,         "123",   "123",   "",     "",     "rfpl", 1604, "Hinweistext"},
    {wz_drehen,                          wf_auswahl,      "12",    "1",     "12",   "12",   "fl",  10206, "Drehen"},
    {wz_spiegeln_ohne_kopie,             wf_auswahl,      "12",    "12",    "12",   "12",   "rfpl",    1, "Ohne Kopie"},
    {wz_spiegeln_mit_kopie,              wf_auswahl,      "12",    "12",    "12",   "12",   "rfpl",    1, "Mit Kopie"},
    {wz_mehrfachkopie_radial,            wf_auswahl,      "1",     "1",     "",     "",     "rfl",   535, "Radial..."},
    {wz_mehrfachkopie_rotation,          wf_auswahl,      "1",     "1",     "",     "",     "rfl",   535, "Rotation..."},
    {wz_punktbearbeitung,                wf_auswahl,      "2",     "2",     "2",    "2",    "rfpl",    0, ""},
    {wz_verschieben,                     wf_keine,        "",      "",      "",     "",     "",     1102, "Verschieben"},
    {wz_skalieren,                       wf_keine,        "",      "",      "",     "",     "",     1103, "Skalieren"},
    {wz_spiegeln,                        wf_keine,        "",      "",      "",     "",     "",     1104, "Spiegeln"},
    {wz_raum,                            wf_wand,         "12",    "12",    "",     "",     "rl",      0, ""},
    {wz_wand,                            wf_wand,         "12",    "12",    "12",   "12",   "rl",      0, "Einzelne Wand"},
    {wz_wandzug,                         wf_wand,         "12",    "12",    "12",   "12",   "rl",      0, "Wandzug"},
    {wz_wandoeffnung,                    wf_wand,         "12",    "12",    "",     "",     "rl",      0, "Wandschlitz"},
    {wz_tuer,                            wf_wand,         "12",    "12",    "",     "",     "rl",      0, "Tür links angeschlagen"},
    {wz_fenster,                         wf_wand,         "12",    "12",    "",     "",     "rl",      0, "Fenster"},
    {wz_hilfslinie_horizontal,           wf_figur,        "12",    "12",    "",     "",     "rfpl", 1253, "Horizontale Hilfslinie ziehen"},
    {wz_hilfslinie_vertikal,             wf_figur,        "12",    "12",    "",     "",     "rfpl", 1252, "Vertikale Hilfslinie ziehen"},
    {wz_hilfslinie,                      wf_figur,        "12",    "12",    "12",   "",     "rfpl", 1251, "Beliebige Hilfslinie ziehen"},
    {wz_hilfslinie_senkrecht,            wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1257, "Senkrechte Hilfslinie ziehen"},
    {wz_hilfslinie_winklig,              wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1258, "Winklige Hilfslinie ziehen"},
    {wz_hilfslinie_parallel,             wf_konstruktion, "123",   "123",   "12",   "12",   "rfpl", 1254, "Parallele Hilfslinie ziehen"},
    {wz_hilfslinie_mittig,               wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1256, "Mittige Hilfslinie ziehen"},
    {wz_hilfslinie_parallel_abstand,     wf_konstruktion, "123",   "123",   "",     "",     "rfpl", 1255, "Parallele Hilfslinie ziehen (Abstand fest)"},
    {wz_hilfslinie_mittig_laenge,        wf_konstruktion, "12",    "12",    "",     "",     "rfpl",    0, ""},
    {wz_hilfslinie_winkelhalbierende,    wf_konstruktion, "1234",  "1234",  "",     "",     "rfpl", 1259, "Winkelhalbierende Hilfslinie"},
    {wz_hilfskreis,                      wf_figur,        "12",    "12",    "12",   "12",   "rfpl", 1260, "Runde Hilfslinie"},
    {wz_hilfslinie_konzentrisch,         wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1261, "Konzentrische  Hilfslinie"},
    {wz_hilfslinie_konzentrisch_abstand, wf_konstruktion, "12",    "12",    "",     "",     "rfpl", 1262, "Konzentrische Hilfslinie (Abstand fest)"},
    {wz_farbzuweisung,                   wf_keine,        "",      "",      "",     "",     "",        0, ""},
    {wz_stiftzuweisung,                  wf_keine,        "",      "",      "",     "",     "",        0, ""},
};
// clang-format on

constexpr TPhasen phasen(const char *s)
{
    // Starts empty, so an empty string such as those in wz_kein's row yields the empty set.
    TPhasen p = 0;
    // Digit d sets bit d-1. Example: "1235" gives 1|2|4|16 = 23, "12345" gives 31 and "123" gives
    // 7. The loop walks up to the terminating zero, and a repeated digit changes nothing because
    // OR is idempotent.
    for (; *s; ++s)
        p |= TPhasen(1u << (*s - '1'));
    return p;
}

constexpr uint8_t abbruchwege(const char *s)
{
    // Starts with no abort path, so an empty string gives 0 and no abort query matches that row.
    uint8_t a = 0;
    // Only r, f and p are told apart; every other letter, l included, maps to ab_loeschen. So
    // "rfpl" sets all four flags, "rl" sets right click and ab_loeschen, and "f" (wz_doppelklick)
    // sets only the function abort.
    for (; *s; ++s)
        a |= *s == 'r'   ? ab_rechtsklick
             : *s == 'f' ? ab_funktionsabbruch
             : *s == 'p' ? ab_panelabbruch
                         : ab_loeschen;
    return a;
}

// An immediately invoked constexpr lambda, so all rows are converted at compile time into constant
// storage. tabelle keeps the rows in zeilen order, which lets the ascending check and the index
// map work on tabelle directly.
constexpr auto tabelle = [] {
    // Same length as zeilen; each slot starts value-initialised and is then overwritten by the
    // loop.
    std::array<TWerkzeugeintrag, std::size(zeilen)> t{};
    for (size_t i = 0; i < t.size(); ++i) {
        const Zeile &z = zeilen[i];
        // The four phase strings are converted in the order klick, vorschau, eingabe,
        // eingabevorschau, and the entry takes them in that order after code and family. Swapping
        // two of them here would silently swap the sets that phasenfamilie tests.
        t[i] = {z.code, z.familie, phasen(z.klick), phasen(z.vorschau), phasen(z.eingabe),
                phasen(z.eingabevorschau), abbruchwege(z.abbrueche), z.hilfethema, z.bezeichnung};
    }
    return t;
}();

// This is the highest code only because the rows ascend, as aufsteigend checks. It sizes
// zeilennummer and bounds the check in werkzeugeintrag.
constexpr TWerkzeugcode hoechstercode = tabelle.back().code;

// The row of each code up to the highest; 0xFF for numbers that are no code.
constexpr auto zeilennummer = [] {
    // One byte per number from 0 to hoechstercode, so the array's size follows the highest code,
    // not the row count.
    std::array<uint8_t, hoechstercode + 1> n{};
    // 0xFF marks numbers that are not codes. The static_assert below keeps every real row index
    // under 0xFF, so no index is mistaken for a gap.
    n.fill(0xFF);
    // Each row's code points back to its index; with codes unique, no write overwrites another.
    for (size_t i = 0; i < tabelle.size(); ++i)
        n[tabelle[i].code] = uint8_t(i);
    return n;
}();

constexpr bool aufsteigend()
{
    // The comparison with <= catches both a descending order and a repeated code. Without it, a
    // repeated code would let the later row silently replace the earlier one in zeilennummer, and
    // a misordered last row would make hoechstercode too small.
    for (size_t i = 1; i < tabelle.size(); ++i)
        if (tabelle[i].code <= tabelle[i - 1].code)
            return false;
    return true;
}
// Evaluated during compilation, so a misordered or repeated row stops the build instead of
// corrupting lookups.
static_assert(aufsteigend(), "the rows go by ascending code, each code once");
// Row indices must fit the uint8_t entries of zeilennummer and stay below the 0xFF gap marker.
static_assert(tabelle.size() < 0xFF);

} // namespace

// Every row in ascending code order, including wz_kein's row and rows with an empty label or topic
// 0. The span views storage that lives for the whole program.
std::span<const TWerkzeugeintrag> werkzeugtabelle() { return tabelle; }

const TWerkzeugeintrag *werkzeugeintrag(TWerkzeugcode code)
{
    // The bound check runs first so zeilennummer is never read past its end. Numbers between codes
    // find 0xFF and also yield null.
    if (code > hoechstercode || zeilennummer[code] == 0xFF)
        return nullptr;
    // Points into constant storage, so the pointer stays valid for the whole program.
    return &tabelle[zeilennummer[code]];
}

TWerkzeugfamilie werkzeugfamilie(TWerkzeugcode code)
{
    const TWerkzeugeintrag *e = werkzeugeintrag(code);
    // Yields wf_keine both for unknown codes and for rows whose family is wf_keine, such as
    // wz_freihandlinie or wz_verschieben, so callers cannot tell these cases apart.
    return e ? e->familie : wf_keine;
}

// phasen is a pointer to one of the entry's four phase-set members, so one function serves all
// four sets; the caller picks which set is tested.
TWerkzeugfamilie phasenfamilie(TWerkzeugcode code, TPhasen TWerkzeugeintrag::*phasen, int phase)
{
    const TWerkzeugeintrag *e = werkzeugeintrag(code);
    // Phases outside 1 to 8 are rejected before the shift, which also keeps the shift within the
    // bits the digit strings can set.
    if (!e || phase < 1 || phase > 8)
        return wf_keine;
    // Example: for wz_bezierkurve with the set from its eingabe string "123" (bits 1, 2 and 4 =
    // 7), phase 3 tests bit 4 and gives wf_figur. Phase 4 tests bit 8, which is absent, and gives
    // wf_keine.
    return (e->*phasen & (1u << (phase - 1))) ? e->familie : wf_keine;
}

TWerkzeugfamilie abbruchweg_familie(TWerkzeugcode code, TAbbruchweg weg)
{
    const TWerkzeugeintrag *e = werkzeugeintrag(code);
    // weg is tested with a bitwise AND, so a combination of flags matches when any of them is
    // allowed. Example: wz_drehen with "fl" gives wf_auswahl for ab_funktionsabbruch but wf_keine
    // for ab_rechtsklick.
    return e && (e->abbrueche & weg) ? e->familie : wf_keine;
}

int32_t werkzeughilfethema(TWerkzeugcode code)
{
    const TWerkzeugeintrag *e = werkzeugeintrag(code);
    // Unknown codes give 0, the same value rows without a topic carry, so 0 means no topic either
    // way.
    return e ? e->hilfethema : 0;
}

const char *werkzeugbezeichnung(TWerkzeugcode code)
{
    const TWerkzeugeintrag *e = werkzeugeintrag(code);
    // Unknown codes give an empty literal. Labels are string literals, so the returned pointer
    // never dangles and must not be freed.
    return e ? e->bezeichnung : "";
}
