#include "layers/stifteinstellungen.h"

#include "dimensions/architektureinstellungen.h"
#include "dimensions/waende.h"
#include "editing/auswahloptionen.h"
#include "kernel/listen.h"
#include "layers/anzeigeoptionen.h"
#include "layers/einstellungsdatei.h"
#include "layers/einstellungswerte.h"
#include "mainwindow/aktualisierung.h"
#include "mainwindow/bedienelemente.h"
#include "palettes/zeichenattribute.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/sichtbarkeitsschalter.h"
#include "tools/fangoptionen.h"
#include "tools/mehrfachlinien.h"
#include "windowfunctions/anzeigeschalter.h"
#include "windowfunctions/koordinatensystem.h"
#include "windowfunctions/linienstiltabellen.h"
#include "windowfunctions/raster.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// Widths of pens 1 to 8 in millimetres and the colours of pens 0 to 8.
constexpr double normbreiten[9] = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int32_t normfarben[9] = {8421504,           rgb(255, 128, 0), 0,
                                   65535,             255,              16711680,
                                   rgb(255, 0, 255),  16776960,         rgb(0, 255, 0)};

uint8_t schalter(TIniFile &ini, const QString &a, const QString &s, bool vorgabe)
{
    return ini.ReadBool(a, s, vorgabe) ? 1 : 0;
}

// Reads one list; a damaged entry ends that list, the entries before it stay.
template <class Leser, class T>
void liste_lesen(TIniFile &ini, const QString &schluessel, const QString &vorgabe,
                 Leser leser, std::array<T, 7> &feld)
{
    try {
        leser(ini.ReadString(QStringLiteral("Mehrfachlinien"), schluessel, vorgabe),
              std::span<T>(feld).subspan(1, 6));
    } catch (const EConvertError &) {
    }
}

// The keys of "Stifte" in the writer's order; Hinweisstil only while hinweisstil_behalten.
std::array<TEinstellung, 18> stiftetabelle(const bool &hinweisstil_behalten)
{
    constexpr const char *s = "Stifte";
    using enum TWertart;
    return {{
        {s, "Zeichenstift", ganzzahl, "3", &zeichenstift},
        {s, "Freihandstift", ganzzahl, "5", &freihandstift},
        {s, "Freihandglätten", schalter, "0", TSteuerelement{TElementart::kaestchen, "CheckBox25"}},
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

constexpr TSteuerelement drehfeld(const char *name) { return {TElementart::drehfeld, name}; }

const TEinstellung hilfslinienfelder[] = {
    {"Hilfslinien", "Abstand", TWertart::zahl, "1.0", drehfeld("FSpinEdit3")},
    {"Hilfslinien", "PAbstand", TWertart::zahl, "1.0", drehfeld("FSpinEdit5")},
    {"Hilfslinien", "kwinkel", TWertart::zahl, "45", drehfeld("FSpinEdit6")},
    {"Hilfslinien", "kteiler", TWertart::zahl, "50", drehfeld("FSpinEdit7")},
};

} // namespace

void stifte_lesen(TIniFile &ini)
{
    const bool alle = true;
    einstellungen_lesen(ini, stiftetabelle(alle));
}

void stifte_schreiben(TIniFile &ini)
{
    // Styles from 90 on belong to the second style list and are not kept.
    const bool hinweisstil_behalten = hinweisstil < 90;
    einstellungen_schreiben(ini, stiftetabelle(hinweisstil_behalten));
}

void hilfslinienfelder_lesen(TIniFile &ini) { einstellungen_lesen(ini, hilfslinienfelder); }

bool stiftbreiten_lesen(std::array<int64_t, 25> &breiten, std::array<int32_t, 25> &farben,
                        uint8_t &normbreite_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Stiftbreiten");
    normbreite_wert = schalter(ini, a, QStringLiteral("Normbreite"), true);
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
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Werkzeugeinstellungen");
    e.abrundungsradius = zahlwert(ini, a, QStringLiteral("Abrundungsradius:"), QStringLiteral("5"));
    e.fasenlaenge = zahlwert(ini, a, u("Fasenlänge:"), QStringLiteral("5"));
    e.blinkend = schalter(ini, a, QStringLiteral("Blinkmodus"), false);
    e.markierungsfarbe = ini.ReadInteger(a, QStringLiteral("Farbe"), 65280);
    element_druecken(QStringLiteral("CheckBox15"), ini.ReadBool(a, u("Übernehmen"), false));
    return true;
}

bool werkzeugeinstellungen_schreiben(const TWerkzeugeinstellungen &e)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("Werkzeugeinstellungen");
    zahlwert_schreiben(ini, a, QStringLiteral("Abrundungsradius:"), e.abrundungsradius);
    zahlwert_schreiben(ini, a, u("Fasenlänge:"), e.fasenlaenge);
    ini.WriteBool(a, QStringLiteral("Blinkmodus"), e.blinkend != 0);
    ini.WriteInteger(a, QStringLiteral("Farbe"), e.markierungsfarbe);
    bool uebernehmen = false;
    if (element_gedrueckt(QStringLiteral("CheckBox15"), uebernehmen))
        ini.WriteBool(a, u("Übernehmen"), uebernehmen);
    ini.EndUpdate();
    return true;
}

bool zeichenhilfen_lesen(TZeichenhilfen &h)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Zeichenhilfen");
    h.koordinatenanzeige = uint8_t(ganzzahlwert(ini, a, QStringLiteral("Koordinaten in"), QStringLiteral("1")));
    h.groessenangaben = schalter(ini, a, u("Größenangaben"), true);
    h.fadenkreuz = schalter(ini, a, QStringLiteral("Fadenkreuz"), true);
    h.referenzpunktanzeigen = schalter(ini, a, QStringLiteral("Refpoint"), true);
    h.nullpunktanzeigen = schalter(ini, a, QStringLiteral("Nullpunkt sichtbar"), true);
    h.blattrandanzeigen = schalter(ini, a, QStringLiteral("Blattrand"), true);
    h.heftrandlinks = schalter(ini, a, QStringLiteral("Heftrandlinks"), false);
    h.layoutmodus = schalter(ini, a, QStringLiteral("Layoutmodus"), true);
    h.rasterabstand = zahlwert(ini, a, QStringLiteral("Rasterabstand"), QStringLiteral("10"));
    h.yrasterabstand = zahlwert(ini, a, QStringLiteral("YRasterabstand"), QStringLiteral("10"));
    h.rasterwinkel = zahlwert(ini, a, QStringLiteral("Rasterwinkel"), QStringLiteral("0"));
    h.rastermassstabsunabhaengig = schalter(ini, a, QStringLiteral("RasterMasstabsabhaengig"), false);
    h.winkelraster = schalter(ini, a, QStringLiteral("WinkelRaster"), false);
    h.winkelschritt = zahlwert(ini, a, QStringLiteral("Schrittweite"), QStringLiteral("15"));
    h.winkelrasterimmer = schalter(ini, a, QStringLiteral("ImmerBenutzen"), false);
    h.orthogonal = schalter(ini, a, QStringLiteral("Orthogonal"), false);
    h.laengenraster = schalter(ini, a, QStringLiteral("LaengenRaster"), false);
    h.fangaktiv = schalter(ini, a, QStringLiteral("Fangaktiv"), true);
    h.fangradius = int8_t(ganzzahlwert(ini, a, QStringLiteral("Fangradius"), QStringLiteral("5")));
    h.fangaktiveunterebene = schalter(ini, a, QStringLiteral("Fangen_afap"), true);
    h.fangsichtbareunterebenen = schalter(ini, a, QStringLiteral("Fangen_sfap"), true);
    h.fangalleebenen = schalter(ini, a, QStringLiteral("Fangen_sfsp"), true);
    h.auswahlaktiveunterebene = schalter(ini, a, QStringLiteral("a1"), true);
    h.auswahlsichtbareunterebenen = schalter(ini, a, QStringLiteral("a2"), true);
    h.auswahlalleebenen = schalter(ini, a, QStringLiteral("a3"), false);
    h.auswahlebeneaktivieren = schalter(ini, a, QStringLiteral("a4"), true);
    h.auswahlausnahmealles = schalter(ini, a, QStringLiteral("a5"), false);
    h.editiertebemassunganzeigen = schalter(ini, a, QStringLiteral("EditierteVermassung"), true);
    h.symboleanzeigen = schalter(ini, a, QStringLiteral("Gruppen"), true);
    updatesautomatisch = schalter(ini, QStringLiteral("Updates"), QStringLiteral("automatisch"), true);
    h.platzhalteranzeigen = schalter(ini, a, QStringLiteral("Projektdaten"), false);
    h.zeichenfarbe = ini.ReadInteger(a, u("Primärfarbe"), 0);
    h.flaechenfarbe = ini.ReadInteger(a, u("Sekundärfarbe"), 16581375);
    return true;
}

bool zeichenhilfen_schreiben(const TZeichenhilfen &h)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("Zeichenhilfen");
    ini.WriteString(a, QStringLiteral("Koordinaten in"), IntToStr(h.koordinatenanzeige));
    ini.WriteBool(a, u("Größenangaben"), h.groessenangaben != 0);
    ini.WriteBool(a, QStringLiteral("Fadenkreuz"), h.fadenkreuz != 0);
    ini.WriteBool(a, QStringLiteral("Refpoint"), h.referenzpunktanzeigen != 0);
    ini.WriteBool(a, QStringLiteral("Nullpunkt sichtbar"), h.nullpunktanzeigen != 0);
    ini.WriteBool(a, QStringLiteral("Blattrand"), h.blattrandanzeigen != 0);
    ini.WriteBool(a, QStringLiteral("Heftrandlinks"), h.heftrandlinks != 0);
    ini.WriteBool(a, QStringLiteral("Layoutmodus"), h.layoutmodus != 0);
    zahlwert_schreiben(ini, a, QStringLiteral("Rasterabstand"), h.rasterabstand);
    zahlwert_schreiben(ini, a, QStringLiteral("YRasterabstand"), h.yrasterabstand);
    zahlwert_schreiben(ini, a, QStringLiteral("Rasterwinkel"), h.rasterwinkel);
    ini.WriteBool(a, QStringLiteral("RasterMasstabsabhaengig"), h.rastermassstabsunabhaengig != 0);
    ini.WriteBool(a, QStringLiteral("WinkelRaster"), h.winkelraster != 0);
    zahlwert_schreiben(ini, a, QStringLiteral("Schrittweite"), h.winkelschritt);
    ini.WriteBool(a, QStringLiteral("ImmerBenutzen"), h.winkelrasterimmer != 0);
    ini.WriteBool(a, QStringLiteral("Orthogonal"), h.orthogonal != 0);
    ini.WriteBool(a, QStringLiteral("LaengenRaster"), h.laengenraster != 0);
    ini.WriteBool(a, QStringLiteral("Fangaktiv"), h.fangaktiv != 0);
    ini.WriteString(a, QStringLiteral("Fangradius"), IntToStr(h.fangradius));
    ini.WriteBool(a, QStringLiteral("Fangen_afap"), h.fangaktiveunterebene != 0);
    ini.WriteBool(a, QStringLiteral("Fangen_sfap"), h.fangsichtbareunterebenen != 0);
    ini.WriteBool(a, QStringLiteral("Fangen_sfsp"), h.fangalleebenen != 0);
    ini.WriteBool(a, QStringLiteral("a1"), h.auswahlaktiveunterebene != 0);
    ini.WriteBool(a, QStringLiteral("a2"), h.auswahlsichtbareunterebenen != 0);
    ini.WriteBool(a, QStringLiteral("a3"), h.auswahlalleebenen != 0);
    ini.WriteBool(a, QStringLiteral("a4"), h.auswahlebeneaktivieren != 0);
    ini.WriteBool(a, QStringLiteral("a5"), h.auswahlausnahmealles != 0);
    ini.WriteBool(a, QStringLiteral("EditierteVermassung"), h.editiertebemassunganzeigen != 0);
    ini.WriteBool(a, QStringLiteral("Gruppen"), h.symboleanzeigen != 0);
    ini.WriteBool(a, QStringLiteral("Projektdaten"), h.platzhalteranzeigen != 0);
    ini.WriteInteger(a, u("Primärfarbe"), zeichenfarbe);
    ini.WriteInteger(a, u("Sekundärfarbe"), flaechenfarbe);
    ini.WriteBool(QStringLiteral("Updates"), QStringLiteral("automatisch"), updatesautomatisch != 0);
    ini.EndUpdate();
    return true;
}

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
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Hilfslinien");
    o.art = ini.ReadInteger(a, QStringLiteral("Art"), 5);
    o.verschiebbar = schalter(ini, a, QStringLiteral("verschiebbar"), true);
    o.farbe = ganzzahlwert(ini, a, QStringLiteral("Farbe"), QStringLiteral("0"));
    o.teilung = zahlwert(ini, a, QStringLiteral("Teilung"), QStringLiteral("50.0"));
    o.winkel = zahlwert(ini, a, QStringLiteral("Winkel"), QStringLiteral("45.0"));
    return true;
}

bool hilfslinien_schreiben(const THilfslinienOptionen &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("Hilfslinien");
    ini.WriteInteger(a, QStringLiteral("Art"), o.art);
    ini.WriteBool(a, QStringLiteral("verschiebbar"), o.verschiebbar != 0);
    ini.WriteInteger(a, QStringLiteral("Farbe"), o.farbe);
    zahlwert_schreiben(ini, a, QStringLiteral("Teilung"), o.teilung);
    zahlwert_schreiben(ini, a, QStringLiteral("Winkel"), o.winkel);
    einstellungen_schreiben(ini, hilfslinienfelder);
    ini.EndUpdate();
    return true;
}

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

bool freihandlinien_lesen(TFreihandOptionen &o, QObject *dialog)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    {
        TIniFile ini(pfad);
        const QString a = QStringLiteral("FreihandLinien");
        o.ueberstandrelativ = zahlwert(ini, a, u("Überstand relativ"), QStringLiteral("10"));
        o.ueberstandabsolut = zahlwert(ini, a, u("Überstand absolut"), QStringLiteral("3"));
        o.auslenkungen = zahlwert(ini, a, QStringLiteral("Auslenkung"), QStringLiteral("8"));
        o.faktor = zahlwert(ini, a, QStringLiteral("Faktor"), QStringLiteral("3"));
        o.relativ = schalter(ini, a, u("Relativer Überstand"), false);
        o.beschleunigt = schalter(ini, a, QStringLiteral("Beschleunigte Bildschirmdarstellung"), true);
    }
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

bool freihandlinien_schreiben(const TFreihandOptionen &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("FreihandLinien");
    zahlwert_schreiben(ini, a, u("Überstand relativ"), o.ueberstandrelativ);
    zahlwert_schreiben(ini, a, u("Überstand absolut"), o.ueberstandabsolut);
    zahlwert_schreiben(ini, a, QStringLiteral("Auslenkung"), o.auslenkungen);
    zahlwert_schreiben(ini, a, QStringLiteral("Faktor"), o.faktor);
    ini.WriteBool(a, u("Relativer Überstand"), o.relativ != 0);
    ini.WriteBool(a, QStringLiteral("Beschleunigte Bildschirmdarstellung"), o.beschleunigt != 0);
    ini.EndUpdate();
    return true;
}

void linienini_lesen()
{
    inidateiname(); // settles linieninidatei
    QString datei = linieninidatei.isEmpty() ? QString() : datei_ohne_gross_klein(linieninidatei);
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        datei = datei_ohne_gross_klein(ressourcenordner() + QStringLiteral("/Linien.ini"));
    if (!QFileInfo(datei).isFile())
        return;
    if (!iniversion_pruefen(datei, QStringLiteral("Linien"), QStringLiteral("Version"), QStringLiteral("1.03")))
        return;
    TIniFile ini(datei);
    QStringList namen;
    ini.ReadSection(QStringLiteral("Namen"), namen);
    if (namen.size() > 20)
        return;
    for (qsizetype i = 1; i <= namen.size(); ++i) {
        const QString &name = namen[i - 1];
        linienstilnamen[size_t(i)] = name;
        std::array<double, 6> abstaende{};
        try {
            realliste_lesen(ini.ReadString(name, QStringLiteral("Abstand"),
                                           QStringLiteral("2,00;3,00;4,00;5,00;6,00;7,00;")),
                            abstaende);
        } catch (const EConvertError &) {
            // The entries before the damaged one stay; the rest count as 0.
        }
        auto &folge = strichfolge[size_t(11 + i)];
        double summe = 0;
        for (size_t k = 0; k < 6; ++k) {
            // A negative or endless segment would make no pattern.
            const double segment = std::isfinite(abstaende[k]) && abstaende[k] > 0
                                       ? double(Round(std::min(abstaende[k], 1.0e6)))
                                       : 0.0;
            folge[k + 1] = segment;
            summe += segment;
        }
        strichpaar[size_t(11 + i)][1] = summe;
        strichpaar[size_t(11 + i)][2] = 6;
    }
}
