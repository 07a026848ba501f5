/*
 * Moves settings between the settings file and the global variables or option records that mirror
 * them. Most sections are described as tables of TEinstellung entries (section, key, value kind,
 * default text, target). Each table is built fresh on every call and handed to
 * einstellungen_lesen/schreiben or einstellungsdatei_lesen/schreiben. The write functions copy
 * their const record into a local so the table can hold addresses into it. Pen widths and colours
 * are read and written by hand because their keys are numbered, and widths are kept as millimetres
 * times 10000. zeichenhilfen_anwenden and zeichenhilfen_sammeln copy between TZeichenhilfen and
 * the globals.
 */
#include "layers/stifteinstellungen.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/fangoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/linienstiltabellen.h"
#include "kernel/listen.h"
#include "kernel/mehrfachlinien.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/wandoptionen.h"
#include "kernel/zeichenattribute.h"
#include "layers/einstellungsdatei.h"
#include "layers/einstellungswerte.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Widths of pens 1 to 8 in millimetres and the colours of pens 0 to 8.
constexpr double normbreiten[9] = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
// Red goes in the low byte, green in the next and blue in the third. For example, rgb(255, 128, 0)
// = 255 + 128 * 256 = 33023.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
// Index n is the default colour of pen n, pen 0 included. In normbreiten, index 0 is never read,
// because stiftbreiten_lesen starts widths at pen 1.
constexpr int32_t normfarben[9] = {8421504,           rgb(255, 128, 0), 0,
                                   65535,             255,              16711680,
                                   rgb(255, 0, 255),  16776960,         rgb(0, 255, 0)};

// Turns the bool that was read into the 1/0 byte the flag globals use.
uint8_t schalter(TIniFile &ini, const QString &a, const QString &s, bool vorgabe)
{
    return ini.ReadBool(a, s, vorgabe) ? 1 : 0;
}

// Reads one list; a damaged entry ends that list, the entries before it stay.
template <class Leser, class T>
void liste_lesen(TIniFile &ini, const QString &schluessel, const QString &vorgabe,
                 Leser leser, std::array<T, 7> &feld)
{
    // Only entries 1 to 6 of the seven-element array are handed to the reader, so index 0 is never
    // written. The default text is used when the key is missing. A conversion error is swallowed,
    // so a damaged list does not stop the lists that are read after it.
    try {
        leser(ini.ReadString(QStringLiteral("Mehrfachlinien"), schluessel, vorgabe),
              std::span<T>(feld).subspan(1, 6));
    } catch (const EConvertError &) {
    }
}

// The keys of "Stifte" in the writer's order; Hinweisstil only while hinweisstil_behalten.
std::array<TEinstellung, 18> stiftetabelle(const bool &hinweisstil_behalten)
{
    // The Hinweisstil entry stores the address of the flag, so the bool must stay alive while the
    // table is used. Both callers pass a local that outlives their single call.
    constexpr const char *s = "Stifte";
    using enum TWertart;
    return {{
        {s, "Zeichenstift", ganzzahl, "3", &zeichenstift},
        {s, "Freihandstift", ganzzahl, "5", &freihandstift},
        {s, "Freihandglätten", schalter, "0", kaestchen("CheckBox25")},
        {s, "Wandstift", ganzzahl, "3", &wandstift},
        {s, "Wandstil", ganzzahl, "1", &wandstil},
        {s, "Tuerstift", ganzzahl, "3", &tuerstift},
        {s, "Fensterstift", ganzzahl, "3", &fensterstift},
        {s, "Nischenstift", ganzzahl, "3", &nischenstift},
        {s, "Nischenstil", ganzzahl, "1", &nischenstil},
        {s, "Brüstungsstift", ganzzahl, "3", &bruestungsstift},
        {s, "Türbogenstift", ganzzahl, "0", &tuerbogenstift},
        {s, "Hinweisstift", ganzzahl, "3", &hinweisstift},
        {s, "Hinweisstil", ganzzahl, "0", &hinweisstil, TRichtung::beide, &hinweisstil_behalten},
        {s, "Hinweispfeil", ganzzahl, "4", &hinweispfeil},
        {s, "Tuerstil", ganzzahl, "1", &tuerstil},
        {s, "Fensterstil", ganzzahl, "1", &fensterstil},
        {s, "Hintergrundfarbe", ganzzahl, "16776960", &mauerhintergrundfarbe},
        {s, "Hintergrund", schalter, "0", &mauerhintergrund},
    }};
}

// "Hilfslinien": the options record, then the four spin edits of the construction-line panel.
std::array<TEinstellung, 9> hilfslinientabelle(THilfslinienOptionen &o)
{
    // The first five entries target the record's fields and the last four target spin edits.
    // hilfslinienoptionen marks where the split falls.
    constexpr const char *a = "Hilfslinien";
    using enum TWertart;
    return {{
        {a, "Art", ganzzahl, "5", &o.art},
        {a, "verschiebbar", schalter, "1", &o.verschiebbar},
        {a, "Farbe", strenge_ganzzahl, "0", &o.farbe},
        {a, "Teilung", zahl, "50.0", &o.teilung},
        {a, "Winkel", zahl, "45.0", &o.winkel},
        {a, "Abstand", zahl, "1.0", drehfeld("FSpinEdit3")},
        {a, "PAbstand", zahl, "1.0", drehfeld("FSpinEdit5")},
        {a, "kwinkel", zahl, "45", drehfeld("FSpinEdit6")},
        {a, "kteiler", zahl, "50", drehfeld("FSpinEdit7")},
    }};
}
// hilfslinien_lesen reads the first five entries and hilfslinienfelder_lesen reads the remaining
// four; both writers use all nine.
constexpr size_t hilfslinienoptionen = 5;

std::array<TEinstellung, 5> werkzeugtabelle(TWerkzeugeinstellungen &e)
{
    constexpr const char *a = "Werkzeugeinstellungen";
    using enum TWertart;
    return {{
        {a, "Abrundungsradius:", zahl, "5", &e.abrundungsradius},
        {a, "Fasenlänge:", zahl, "5", &e.fasenlaenge},
        {a, "Blinkmodus", schalter, "0", &e.blinkend},
        {a, "Farbe", ganzzahl, "65280", &e.markierungsfarbe},
        {a, "Übernehmen", schalter, "0", kaestchen("CheckBox15")},
    }};
}

// "Zeichenhilfen" and "Updates". The two colours are read into the record and written from
// the current drawing colours, so they come as places of their own.
std::array<TEinstellung, 33> zeichenhilfentabelle(TZeichenhilfen &h, int32_t &primaerfarbe,
                                                  int32_t &sekundaerfarbe)
{
    // Besides the record's fields, the table writes the global updatesautomatisch under the
    // separate section "Updates".
    constexpr const char *a = "Zeichenhilfen";
    using enum TWertart;
    return {{
        {a, "Koordinaten in", strenge_ganzzahl, "1", &h.koordinatenanzeige},
        {a, "Größenangaben", schalter, "1", &h.groessenangaben},
        {a, "Fadenkreuz", schalter, "1", &h.fadenkreuz},
        {a, "Refpoint", schalter, "1", &h.referenzpunktanzeigen},
        {a, "Nullpunkt sichtbar", schalter, "1", &h.nullpunktanzeigen},
        {a, "Blattrand", schalter, "1", &h.blattrandanzeigen},
        {a, "Heftrandlinks", schalter, "0", &h.heftrandlinks},
        {a, "Layoutmodus", schalter, "1", &h.layoutmodus},
        {a, "Rasterabstand", zahl, "10", &h.rasterabstand},
        {a, "YRasterabstand", zahl, "10", &h.yrasterabstand},
        {a, "Rasterwinkel", zahl, "0", &h.rasterwinkel},
        {a, "RasterMasstabsabhaengig", schalter, "0", &h.rastermassstabsunabhaengig},
        {a, "WinkelRaster", schalter, "0", &h.winkelraster},
        {a, "Schrittweite", zahl, "15", &h.winkelschritt},
        {a, "ImmerBenutzen", schalter, "0", &h.winkelrasterimmer},
        {a, "Orthogonal", schalter, "0", &h.orthogonal},
        {a, "LaengenRaster", schalter, "0", &h.laengenraster},
        {a, "Fangaktiv", schalter, "1", &h.fangaktiv},
        {a, "Fangradius", strenge_ganzzahl, "5", &h.fangradius},
        {a, "Fangen_afap", schalter, "1", &h.fangaktiveunterebene},
        {a, "Fangen_sfap", schalter, "1", &h.fangsichtbareunterebenen},
        {a, "Fangen_sfsp", schalter, "1", &h.fangalleebenen},
        {a, "a1", schalter, "1", &h.auswahlaktiveunterebene},
        {a, "a2", schalter, "1", &h.auswahlsichtbareunterebenen},
        {a, "a3", schalter, "0", &h.auswahlalleebenen},
        {a, "a4", schalter, "1", &h.auswahlebeneaktivieren},
        {a, "a5", schalter, "0", &h.auswahlausnahmealles},
        {a, "EditierteVermassung", schalter, "1", &h.editiertebemassunganzeigen},
        {a, "Gruppen", schalter, "1", &h.symboleanzeigen},
        {a, "Projektdaten", schalter, "0", &h.platzhalteranzeigen},
        {a, "Primärfarbe", ganzzahl, "0", &primaerfarbe},
        {a, "Sekundärfarbe", ganzzahl, "16581375", &sekundaerfarbe},
        {"Updates", "automatisch", schalter, "1", &updatesautomatisch},
    }};
}

std::array<TEinstellung, 6> freihandtabelle(TFreihandOptionen &o)
{
    constexpr const char *a = "FreihandLinien";
    using enum TWertart;
    return {{
        {a, "Überstand relativ", zahl, "10", &o.ueberstandrelativ},
        {a, "Überstand absolut", zahl, "3", &o.ueberstandabsolut},
        {a, "Auslenkung", zahl, "8", &o.auslenkungen},
        {a, "Faktor", zahl, "3", &o.faktor},
        {a, "Relativer Überstand", schalter, "0", &o.relativ},
        {a, "Beschleunigte Bildschirmdarstellung", schalter, "1", &o.beschleunigt},
    }};
}

} // namespace

void stifte_lesen(TIniFile &ini)
{
    // Passes true, so Hinweisstil is always read, whatever its value.
    const bool alle = true;
    einstellungen_lesen(ini, stiftetabelle(alle));
}

void stifte_schreiben(TIniFile &ini)
{
    // Styles from 90 on belong to the second style list and are not kept.
    const bool hinweisstil_behalten = hinweisstil < 90;
    // For example, with hinweisstil set to 95 the flag is false and that key is left out of the
    // write.
    einstellungen_schreiben(ini, stiftetabelle(hinweisstil_behalten));
}

void hilfslinienfelder_lesen(TIniFile &ini)
{
    // The table needs a record to point at, but only the four spin-edit entries are read here, so
    // this record is thrown away.
    THilfslinienOptionen unbenutzt;
    const auto tabelle = hilfslinientabelle(unbenutzt);
    einstellungen_lesen(ini, std::span(tabelle).subspan(hilfslinienoptionen));
}

// Returns false without touching the arrays when there is no settings file name. Pens 1 to 8
// default to the standard widths, so pen 3 reads "0.35" and becomes 3500. Pens 9 to 24 default to
// 1.0, which becomes 10000. Pen colours 0 to 8 default to normfarben; the rest use a text default.
// The "Stifte" keys are then read from the same file.
bool stiftbreiten_lesen(std::array<int64_t, 25> &breiten, std::array<int32_t, 25> &farben,
                        uint8_t &normbreite_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Stiftbreiten");
    normbreite_wert = schalter(ini, a, QStringLiteral("Normbreite"), true);
    // Pen 0's width is always 0 after reading; StiftBreite0 from the file is not consulted.
    breiten[0] = 0;
    for (int n = 1; n <= 8; ++n)
        breiten[size_t(n)] = Round(zahlwert(ini, a, QStringLiteral("StiftBreite") + QString::number(n),
                                            FloatToStr(normbreiten[n])) * 10000);
    for (int n = 0; n <= 8; ++n)
        farben[size_t(n)] = ini.ReadInteger(a, QStringLiteral("StiftFarbe") + QString::number(n), normfarben[n]);
    for (int n = 9; n <= 24; ++n) {
        breiten[size_t(n)] = Round(zahlwert(ini, a, QStringLiteral("StiftBreite") + QString::number(n),
                                            QStringLiteral("1.0")) * 10000);
        farben[size_t(n)] = ganzzahlwert(ini, a, QStringLiteral("StiftFarbe") + QString::number(n),
                                         QStringLiteral("8421504"));
    }

    stifte_lesen(ini);
    return true;
}

bool stiftbreiten_schreiben(const std::array<int64_t, 25> &breiten,
                            const std::array<int32_t, 25> &farben, uint8_t normbreite_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // Writes the flag and all 50 pen keys, 25 widths and 25 colours including pen 0, between
    // BeginUpdate and EndUpdate. A width of 3500 is written as 0.35.
    ini.BeginUpdate();
    const QString a = QStringLiteral("Stiftbreiten");
    ini.WriteBool(a, QStringLiteral("Normbreite"), normbreite_wert != 0);
    for (int n = 0; n <= 24; ++n) {
        zahlwert_schreiben(ini, a, QStringLiteral("StiftBreite") + QString::number(n),
                           double(breiten[size_t(n)]) / 10000);
        ini.WriteInteger(a, QStringLiteral("StiftFarbe") + QString::number(n), farben[size_t(n)]);
    }
    ini.EndUpdate();
    return true;
}

bool werkzeugeinstellungen_lesen(TWerkzeugeinstellungen &e)
{
    return einstellungsdatei_lesen(werkzeugtabelle(e));
}

bool werkzeugeinstellungen_schreiben(const TWerkzeugeinstellungen &einstellungen)
{
    TWerkzeugeinstellungen e = einstellungen;
    return einstellungsdatei_schreiben(werkzeugtabelle(e));
}

bool zeichenhilfen_lesen(TZeichenhilfen &h)
{
    // Both colours are read straight into the record's own fields.
    return einstellungsdatei_lesen(zeichenhilfentabelle(h, h.zeichenfarbe, h.flaechenfarbe));
}

bool zeichenhilfen_schreiben(const TZeichenhilfen &hilfen)
{
    TZeichenhilfen h = hilfen;
    // On write, the two colour keys take the current globals zeichenfarbe and flaechenfarbe
    // instead of the record's values.
    int32_t primaer = zeichenfarbe, sekundaer = flaechenfarbe;
    return einstellungsdatei_schreiben(zeichenhilfentabelle(h, primaer, sekundaer));
}

// Copies each field into the global of the same name. orthogonal is applied as given, though
// zeichenhilfen_sammeln always collects it as 0.
void zeichenhilfen_anwenden(const TZeichenhilfen &h)
{
    koordinatenanzeige = h.koordinatenanzeige;
    groessenangaben = h.groessenangaben;
    fadenkreuz = h.fadenkreuz;
    nullpunktanzeigen = h.nullpunktanzeigen;
    blattrandanzeigen = h.blattrandanzeigen;
    heftrandlinks = h.heftrandlinks;
    layoutmodus = h.layoutmodus;
    rasterabstand = h.rasterabstand;
    yrasterabstand = h.yrasterabstand;
    rasterwinkel = h.rasterwinkel;
    rastermassstabsunabhaengig = h.rastermassstabsunabhaengig;
    winkelraster = h.winkelraster;
    winkelschritt = h.winkelschritt;
    winkelrasterimmer = h.winkelrasterimmer;
    orthogonal = h.orthogonal;
    laengenraster = h.laengenraster;
    fangaktiv = h.fangaktiv;
    fangradius = h.fangradius;
    fangaktiveunterebene = h.fangaktiveunterebene;
    fangsichtbareunterebenen = h.fangsichtbareunterebenen;
    fangalleebenen = h.fangalleebenen;
    auswahlaktiveunterebene = h.auswahlaktiveunterebene;
    auswahlsichtbareunterebenen = h.auswahlsichtbareunterebenen;
    auswahlalleebenen = h.auswahlalleebenen;
    auswahlebeneaktivieren = h.auswahlebeneaktivieren;
    auswahlausnahmealles = h.auswahlausnahmealles;
    editiertebemassunganzeigen = h.editiertebemassunganzeigen;
    symboleanzeigen = h.symboleanzeigen;
    platzhalteranzeigen = h.platzhalteranzeigen;
    zeichenfarbe = h.zeichenfarbe;
    flaechenfarbe = h.flaechenfarbe;
    referenzpunktanzeigen = h.referenzpunktanzeigen;
}

// Does the reverse of zeichenhilfen_anwenden, field by field.
TZeichenhilfen zeichenhilfen_sammeln()
{
    TZeichenhilfen h;
    h.koordinatenanzeige = koordinatenanzeige;
    h.groessenangaben = groessenangaben;
    h.fadenkreuz = fadenkreuz;
    h.nullpunktanzeigen = nullpunktanzeigen;
    h.blattrandanzeigen = blattrandanzeigen;
    h.heftrandlinks = heftrandlinks;
    h.layoutmodus = layoutmodus;
    h.rasterabstand = rasterabstand;
    h.yrasterabstand = yrasterabstand;
    h.rasterwinkel = rasterwinkel;
    h.rastermassstabsunabhaengig = rastermassstabsunabhaengig;
    h.winkelraster = winkelraster;
    h.winkelschritt = winkelschritt;
    h.winkelrasterimmer = winkelrasterimmer;
    h.orthogonal = 0; // never kept over a restart
    h.laengenraster = laengenraster;
    h.fangaktiv = fangaktiv;
    h.fangradius = fangradius;
    h.fangaktiveunterebene = fangaktiveunterebene;
    h.fangsichtbareunterebenen = fangsichtbareunterebenen;
    h.fangalleebenen = fangalleebenen;
    h.auswahlaktiveunterebene = auswahlaktiveunterebene;
    h.auswahlsichtbareunterebenen = auswahlsichtbareunterebenen;
    h.auswahlalleebenen = auswahlalleebenen;
    h.auswahlebeneaktivieren = auswahlebeneaktivieren;
    h.auswahlausnahmealles = auswahlausnahmealles;
    h.editiertebemassunganzeigen = editiertebemassunganzeigen;
    h.symboleanzeigen = symboleanzeigen;
    h.platzhalteranzeigen = platzhalteranzeigen;
    h.zeichenfarbe = zeichenfarbe;
    h.flaechenfarbe = flaechenfarbe;
    h.referenzpunktanzeigen = referenzpunktanzeigen;
    return h;
}

bool hilfslinien_lesen(THilfslinienOptionen &o)
{
    const auto tabelle = hilfslinientabelle(o);
    // Only the five record entries are read, so the construction-line spin edits are left
    // untouched here.
    return einstellungsdatei_lesen(std::span(tabelle).first(hilfslinienoptionen));
}

bool hilfslinien_schreiben(const THilfslinienOptionen &optionen)
{
    THilfslinienOptionen o = optionen;
    // Writes all nine entries, including the current values of the four spin edits.
    return einstellungsdatei_schreiben(hilfslinientabelle(o));
}

// Returns false only when there is no settings file name. Damaged lists still return true, keeping
// the entries that came before the fault and the old values after it. The defaults separate
// entries with semicolons and write decimals with a comma.
bool mehrfachlinien_lesen()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    liste_lesen(ini, QStringLiteral("darstellen"), QStringLiteral("1;1;1;1;1;1;"),
                schalterliste_lesen, mehrfachliniendarstellen);
    liste_lesen(ini, QStringLiteral("Abstand"), QStringLiteral("0,00;5,00;10,00;15,00;20,00;25,00;"),
                realliste_lesen, mehrfachlinienabstaende);
    liste_lesen(ini, QStringLiteral("Stift"), QStringLiteral("1;1;1;1;1;1;"),
                byteliste_lesen, mehrfachlinienstifte);
    liste_lesen(ini, QStringLiteral("Stil"), QStringLiteral("1;1;2;3;4;5;"),
                byteliste_lesen, mehrfachlinienstile);
    liste_lesen(ini, QStringLiteral("Farbe"), QStringLiteral("0;0;0;0;0;0;"),
                zahlenliste_lesen, mehrfachlinienfarben);
    return true;
}

// When reading fails, the function returns false before touching the dialog. With a null dialog
// only the record is filled. The radio group gets index 0 for relative overhang and 1 otherwise.
bool freihandlinien_lesen(TFreihandOptionen &o, QObject *dialog)
{
    if (!einstellungsdatei_lesen(freihandtabelle(o)))
        return false;
    if (dialog) {
        element_druecken(QStringLiteral("CheckBox1"), o.beschleunigt != 0, dialog);
        element_wert_setzen(QStringLiteral("ueb_val"), o.ueberstandrelativ, dialog);
        element_wert_setzen(QStringLiteral("ueb_val2"), o.ueberstandabsolut, dialog);
        element_wert_setzen(QStringLiteral("ausl_val"), o.auslenkungen, dialog);
        element_wert_setzen(QStringLiteral("faktor_val"), o.faktor, dialog);
        element_index_setzen(QStringLiteral("freihandart_radiogrp"), o.relativ ? 0 : 1, dialog);
    }
    return true;
}

bool freihandlinien_schreiben(const TFreihandOptionen &optionen)
{
    // The local copy gives the table addresses to point at while the const argument is written.
    TFreihandOptionen o = optionen;
    return einstellungsdatei_schreiben(freihandtabelle(o));
}

