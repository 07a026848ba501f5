// The tool codes by name, and the one table that says for each code which tool family
// handles it, in which phases its clicks, previews and typed points reach that family, which
// aborts reach it, and the help topic and label of the control that starts it. The dispatch,
// the coordinate panel and the abort routines read the table; nothing else spells a code as
// a number.
#pragma once

#include "kernel/werkzeug.h"

#include <cstdint>
#include <span>

// The tool families of the dispatch, each with its click, preview, abort and erase routines.
enum TWerkzeugfamilie : uint8_t {
    wf_keine,
    wf_figur,         // figurklick1.., figurabbruch
    wf_flaechen,      // flaechenklick1..
    wf_auswahl,       // auswahl_mausunten.., auswahlwerkzeug_abbrechen
    wf_trimm,         // trimmklick1..
    wf_konstruktion,  // konstruktionsklick1..
    wf_verlauf,       // verlaufklick1..
    wf_bemassung,     // bemassungsklick1..
    wf_wand,          // wandklick1..
    wf_bitmap,        // bitmapklick1..
    wf_text,          // textklick1..
    wf_anzahl
};

// No command.
constexpr TWerkzeugcode wz_kein = 0;

// Outline figures.
constexpr TWerkzeugcode wz_linie = 1;
constexpr TWerkzeugcode wz_kreis_mittelpunkt = 2;
constexpr TWerkzeugcode wz_rechteck = 3;
constexpr TWerkzeugcode wz_ellipse_mittelpunkt = 4;
constexpr TWerkzeugcode wz_kreisbogen_gegenuhrzeiger = 5;
constexpr TWerkzeugcode wz_ellipsenbogen_gegenuhrzeiger = 6;
constexpr TWerkzeugcode wz_linie_orthogonal = 7; // the line button's second picture (Space)
constexpr TWerkzeugcode wz_polygonzug = 8;
constexpr TWerkzeugcode wz_bezierkurve = 10;
constexpr TWerkzeugcode wz_kreisbogen_uhrzeiger = 11;
constexpr TWerkzeugcode wz_ellipsenbogen_uhrzeiger = 12;
constexpr TWerkzeugcode wz_kreisbogen_dreipunkte = 14;
constexpr TWerkzeugcode wz_kreis_dreipunkte = 15;
constexpr TWerkzeugcode wz_spline = 25;
constexpr TWerkzeugcode wz_kreis_zweipunkte = 26;
constexpr TWerkzeugcode wz_ellipse_rechteck = 28;
constexpr TWerkzeugcode wz_figur_29 = 29; // handled, set by nothing
constexpr TWerkzeugcode wz_vieleck = 36;
constexpr TWerkzeugcode wz_makropunkt = 39; // a macro waits for a picked point

// Filled areas.
constexpr TWerkzeugcode wz_polygon = 9;
constexpr TWerkzeugcode wz_flaeche_rechteck = 16;
constexpr TWerkzeugcode wz_vollkreis = 17;
constexpr TWerkzeugcode wz_flaeche_ellipse = 18;
constexpr TWerkzeugcode wz_flaeche_bogen = 19;
constexpr TWerkzeugcode wz_flaeche_20 = 20; // handled, set by nothing
constexpr TWerkzeugcode wz_flaeche_ellipsenbogen = 21;
constexpr TWerkzeugcode wz_flaeche_22 = 22; // handled, set by nothing
constexpr TWerkzeugcode wz_ring = 23;
constexpr TWerkzeugcode wz_ringsegment = 24;
constexpr TWerkzeugcode wz_flaeche_kreis_dreipunkte = 30;
constexpr TWerkzeugcode wz_flaeche_bogen_dreipunkte = 31;
constexpr TWerkzeugcode wz_flaeche_32 = 32; // handled, set by nothing
constexpr TWerkzeugcode wz_flaeche_33 = 33; // handled, set by nothing
constexpr TWerkzeugcode wz_flaeche_bezierkurve = 34;
constexpr TWerkzeugcode wz_flaeche_spline = 35;
constexpr TWerkzeugcode wz_flaeche_vieleck = 37;
constexpr TWerkzeugcode wz_kreissegment = 38;

// Freehand, drawn by the main window itself.
constexpr TWerkzeugcode wz_freihandlinie = 40;
constexpr TWerkzeugcode wz_freihandflaeche = 41;

// Selection, picks and point editing.
constexpr TWerkzeugcode wz_auswahl = 100;
constexpr TWerkzeugcode wz_lupe = 107;
constexpr TWerkzeugcode wz_auswahl_108 = 108; // handled, set by nothing
// The select tool's handles while one is dragged.
constexpr TWerkzeugcode wz_griff_untenlinks = 110;
constexpr TWerkzeugcode wz_griff_obenlinks = 111;
constexpr TWerkzeugcode wz_griff_untenrechts = 112;
constexpr TWerkzeugcode wz_griff_obenrechts = 114;
constexpr TWerkzeugcode wz_griff_oben = 115;
constexpr TWerkzeugcode wz_griff_unten = 116;
constexpr TWerkzeugcode wz_griff_links = 117;
constexpr TWerkzeugcode wz_griff_rechts = 118;
constexpr TWerkzeugcode wz_auswahl_ziehen = 119; // the selection, or a catalogue symbol, follows the mouse
constexpr TWerkzeugcode wz_doppelklick = 120; // a double press of the select tool, the element dialogs
constexpr TWerkzeugcode wz_farbe_auswaehlen = 130;
constexpr TWerkzeugcode wz_eigenschaften_auswaehlen = 131;
constexpr TWerkzeugcode wz_ursprung = 132;
constexpr TWerkzeugcode wz_auswahl_133 = 133; // handled, set by nothing
constexpr TWerkzeugcode wz_referenzpunkt = 134;
constexpr TWerkzeugcode wz_koordinatensystem_drehen = 135;
constexpr TWerkzeugcode wz_polygonauswahl = 139;
constexpr TWerkzeugcode wz_eigenschaften_uebertragen = 140;
constexpr TWerkzeugcode wz_flaechen_fuellen = 141;
constexpr TWerkzeugcode wz_paralleldrehen = 142;
constexpr TWerkzeugcode wz_alle_sichtbaren = 143; // while "Auswahl aller sichtbaren" selects

// Trim, fillet and chamfer.
constexpr TWerkzeugcode wz_linien_trimmen = 101;
constexpr TWerkzeugcode wz_abrunden = 102;
constexpr TWerkzeugcode wz_befasen = 103;
constexpr TWerkzeugcode wz_linie_an_kreis_trimmen = 104;
constexpr TWerkzeugcode wz_kreise_trimmen = 105;
constexpr TWerkzeugcode wz_kreis_an_linie_trimmen = 106;
constexpr TWerkzeugcode wz_trimm_121 = 121; // handled, set by nothing
constexpr TWerkzeugcode wz_trimm_122 = 122; // handled, set by nothing
constexpr TWerkzeugcode wz_linie_teilen = 123;
constexpr TWerkzeugcode wz_trimm_124 = 124; // handled, set by nothing
constexpr TWerkzeugcode wz_vollkreis_erweitern = 125;
constexpr TWerkzeugcode wz_teilstueck_linie = 126;
constexpr TWerkzeugcode wz_kreisausschnitt = 127;
constexpr TWerkzeugcode wz_trimm_128 = 128; // handled, set by nothing
constexpr TWerkzeugcode wz_trimm_129 = 129; // handled, set by nothing
constexpr TWerkzeugcode wz_linie_an_kurve_trimmen = 137;
constexpr TWerkzeugcode wz_trimm_138 = 138; // handled, set by nothing

// Constructions.
constexpr TWerkzeugcode wz_lot = 200;
constexpr TWerkzeugcode wz_parallele = 201;
constexpr TWerkzeugcode wz_tangente_kreis = 202;
constexpr TWerkzeugcode wz_tangente_zwei_kreise = 203;
constexpr TWerkzeugcode wz_parallelogramm = 204;
constexpr TWerkzeugcode wz_tangentialbogen = 205;
constexpr TWerkzeugcode wz_konzentrisch = 206;
constexpr TWerkzeugcode wz_konstruktion_207 = 207; // handled, set by nothing
constexpr TWerkzeugcode wz_parallele_abstand = 208;
constexpr TWerkzeugcode wz_winkel = 209;
constexpr TWerkzeugcode wz_mittige_linie = 210;
constexpr TWerkzeugcode wz_mittige_linie_laenge = 211; // 210 after its second point
constexpr TWerkzeugcode wz_winkelhalbierende = 212;
constexpr TWerkzeugcode wz_konzentrisch_abstand = 213;

// Dimensions.
constexpr TWerkzeugcode wz_bemassung_300 = 300; // handled, set by nothing
constexpr TWerkzeugcode wz_strecke = 301;
constexpr TWerkzeugcode wz_bemassung_302 = 302; // handled, set by nothing
constexpr TWerkzeugcode wz_bemassung_303 = 303; // handled, set by nothing
constexpr TWerkzeugcode wz_durchmesser = 304;
constexpr TWerkzeugcode wz_radius = 305;
constexpr TWerkzeugcode wz_bogenlaenge = 306;
constexpr TWerkzeugcode wz_masspfeil_laenge = 307;
constexpr TWerkzeugcode wz_masspfeil_radius = 308;
constexpr TWerkzeugcode wz_masspfeil_durchmesser = 309;
constexpr TWerkzeugcode wz_winkelbemassung = 310;
constexpr TWerkzeugcode wz_masskette = 311;
constexpr TWerkzeugcode wz_mehrfachbemassung = 312;
constexpr TWerkzeugcode wz_flaechen_messen = 313;
constexpr TWerkzeugcode wz_bemassung_314 = 314; // handled, set by nothing (spot levels)
constexpr TWerkzeugcode wz_bemassung_315 = 315; // handled, set by nothing (spot levels)
constexpr TWerkzeugcode wz_masse_addieren = 316;
constexpr TWerkzeugcode wz_bemassung_317 = 317; // handled, set by nothing
constexpr TWerkzeugcode wz_masskette_referenz = 318;
constexpr TWerkzeugcode wz_winkelbogen = 319;

// Gradients.
constexpr TWerkzeugcode wz_verlauf_linear = 400;
constexpr TWerkzeugcode wz_verlauf_rechteckig = 401;
constexpr TWerkzeugcode wz_verlauf_polygon = 402;
constexpr TWerkzeugcode wz_verlauf_spline = 403;
constexpr TWerkzeugcode wz_verlauf_kreis = 404;
constexpr TWerkzeugcode wz_verlauf_radial = 405;
constexpr TWerkzeugcode wz_verlauf_n_ecken = 406;
constexpr TWerkzeugcode wz_verlauf_zwei_polygone = 407;

// Bitmap tools.
constexpr TWerkzeugcode wz_bitmap_einpassen = 450;
constexpr TWerkzeugcode wz_bitmap_beschneiden = 451;
constexpr TWerkzeugcode wz_bitmap_horizontal_spiegeln = 452;
constexpr TWerkzeugcode wz_bitmap_vertikal_spiegeln = 453;
constexpr TWerkzeugcode wz_bitmap_drehen = 454;
constexpr TWerkzeugcode wz_bitmap_maskieren = 455;
constexpr TWerkzeugcode wz_bitmap_polygonal_beschneiden = 456;

// Texts.
constexpr TWerkzeugcode wz_fliesstext = 500;
constexpr TWerkzeugcode wz_text_bearbeiten = 501; // an existing text is open in the editor
constexpr TWerkzeugcode wz_fliesstext_oben = 502;
constexpr TWerkzeugcode wz_fliesstext_links = 503;
constexpr TWerkzeugcode wz_hinweistext = 504;

// Transforms of the selection.
constexpr TWerkzeugcode wz_drehen = 600;
constexpr TWerkzeugcode wz_spiegeln_ohne_kopie = 601;
constexpr TWerkzeugcode wz_spiegeln_mit_kopie = 602;
constexpr TWerkzeugcode wz_mehrfachkopie_radial = 604;
constexpr TWerkzeugcode wz_mehrfachkopie_rotation = 605;
constexpr TWerkzeugcode wz_punktbearbeitung = 606;
constexpr TWerkzeugcode wz_verschieben = 608;
constexpr TWerkzeugcode wz_skalieren = 609;
constexpr TWerkzeugcode wz_spiegeln = 610;

// Walls and openings.
constexpr TWerkzeugcode wz_raum = 700;
constexpr TWerkzeugcode wz_wand = 701;
constexpr TWerkzeugcode wz_wandzug = 702;
constexpr TWerkzeugcode wz_wandoeffnung = 703;
constexpr TWerkzeugcode wz_tuer = 704;
constexpr TWerkzeugcode wz_fenster = 705;

// Guide lines.
constexpr TWerkzeugcode wz_hilfslinie_horizontal = 800;
constexpr TWerkzeugcode wz_hilfslinie_vertikal = 801;
constexpr TWerkzeugcode wz_hilfslinie = 802;
constexpr TWerkzeugcode wz_hilfslinie_senkrecht = 803;
constexpr TWerkzeugcode wz_hilfslinie_winklig = 804;
constexpr TWerkzeugcode wz_hilfslinie_parallel = 805;
constexpr TWerkzeugcode wz_hilfslinie_mittig = 806;
constexpr TWerkzeugcode wz_hilfslinie_parallel_abstand = 807;
constexpr TWerkzeugcode wz_hilfslinie_mittig_laenge = 808; // 806 after its second point
constexpr TWerkzeugcode wz_hilfslinie_winkelhalbierende = 809;
constexpr TWerkzeugcode wz_hilfskreis = 810;
constexpr TWerkzeugcode wz_hilfslinie_konzentrisch = 811;
constexpr TWerkzeugcode wz_hilfslinie_konzentrisch_abstand = 812;

// Held while the selection takes an attribute of the palettes.
constexpr TWerkzeugcode wz_farbzuweisung = 901;
constexpr TWerkzeugcode wz_stiftzuweisung = 902;

// The code ranges some routines test as a whole: the dimension range (300 to 399) and the
// wall range (700 to 750).
constexpr bool bemassungscode(TWerkzeugcode code) { return code >= 300 && code <= 399; }
constexpr bool wandcode(TWerkzeugcode code) { return code >= 700 && code <= 750; }

// Bit n - 1 stands for phase n.
using TPhasen = uint8_t;

// The aborts that reach a code's family.
enum TAbbruchweg : uint8_t {
    ab_rechtsklick = 1,     // right click or Esc in phase 2 and later
    ab_funktionsabbruch = 2, // TFenster::funktionsabbruch
    ab_panelabbruch = 4,    // the coordinate panel's cancel button
    ab_loeschen = 8,        // TFenster::clr erases the family's rubber band
};

struct TWerkzeugeintrag {
    TWerkzeugcode code;
    TWerkzeugfamilie familie;
    TPhasen klick;           // a click reaches the family's click routine of the phase
    TPhasen vorschau;        // a mouse move reaches its preview routine
    TPhasen eingabe;         // the coordinate panel hands a typed point to the click routine
    TPhasen eingabevorschau; // the panel previews a typed point
    uint8_t abbrueche;       // TAbbruchweg bits
    int32_t hilfethema;      // the help topic (Tag) of the control that starts it; 0 none
    const char *bezeichnung; // that control's hint or caption (UTF-8); "" none
};

// Every code, ascending.
std::span<const TWerkzeugeintrag> werkzeugtabelle();
// The row of the code; nullptr for a number that is no tool code.
const TWerkzeugeintrag *werkzeugeintrag(TWerkzeugcode code);
// The code's family; wf_keine for no code.
TWerkzeugfamilie werkzeugfamilie(TWerkzeugcode code);
// The family when the row's phase set (klick, vorschau, eingabe or eingabevorschau) holds the
// phase; wf_keine otherwise.
TWerkzeugfamilie phasenfamilie(TWerkzeugcode code, TPhasen TWerkzeugeintrag::*phasen, int phase);
// The family when the abort reaches it; wf_keine otherwise.
TWerkzeugfamilie abbruchweg_familie(TWerkzeugcode code, TAbbruchweg weg);
// The help topic and label of the code's control (0 and "" for none).
int32_t werkzeughilfethema(TWerkzeugcode code);
const char *werkzeugbezeichnung(TWerkzeugcode code);
