#include "tools/werkzeugzustand.h"

#include "kernel/fensterzustand.h"
#include "kernel/startwerte.h"

#include <initializer_list>

uint8_t fangenlaeuft = 0;
uint8_t kontextmenuoffen = 0;
uint8_t klickverwerfen = 0;
uint8_t &klickignorieren = klickverwerfen;
uint8_t optionsfeldaktiv = 0;
uint8_t &spinwerteingabe = optionsfeldaktiv;
std::array<double, 20> spinwertvorher{};
uint8_t abbruchunterdruecken = 0;
uint8_t &abbruchsperre = abbruchunterdruecken;
uint8_t &funktionsabbruchaktiv = abbruchlaeuft;
TPoint cursorposition{};
int32_t panletztex = 0, panletztey = 0, panstartx = 0, panstarty = 0;
uint8_t freihandaktiv = 0;
uint8_t auswahlergaenzen = 0;
uint8_t blattkantenmodus = 0;
uint8_t makroklickart = 0;
uint8_t mausgezogen = 0;
uint8_t zaunauswahlmodus = 0;
uint8_t griffpunktwechseln = 0;
uint8_t &rahmenvorschauneu = griffpunktwechseln;
uint8_t massaddierenfenster = 0;

std::array<TFamilienroutinen, wf_anzahl> werkzeugfamilien;

int aktuelle_phase()
{
    if (wartetaufpunkt1 == 1)
        return 1;
    if (wartetaufpunkt2 == 1)
        return 2;
    if (wartetaufpunkt3 == 1)
        return 3;
    if (wartetaufpunkt4 == 1)
        return 4;
    if (wartetaufpunkt5 == 1)
        return 5;
    return 0;
}

void phase_setzen(int n)
{
    wartetaufpunkt1 = n == 1;
    wartetaufpunkt2 = n == 2;
    wartetaufpunkt3 = n == 3;
    wartetaufpunkt4 = n == 4;
    wartetaufpunkt5 = n == 5;
}

namespace {

// A run of tool codes, both ends included.
struct Bereich {
    uint16_t von, bis;
};

bool enthalten(std::initializer_list<Bereich> liste, TWerkzeugcode code)
{
    for (const Bereich &b : liste)
        if (code >= b.von && code <= b.bis)
            return true;
    return false;
}

// Codes shared by several tables.
#define FIGUREN_OHNE_39                                                                       \
    {1, 8}, {10, 12}, {14, 15}, {25, 26}, {28, 29}, {36, 36}, {135, 135}, {800, 802}, {810, 810}
#define FIGUREN FIGUREN_OHNE_39, {39, 39}
#define FLAECHEN {9, 9}, {16, 24}, {30, 35}, {37, 38}
#define KONSTRUKTIONEN {200, 213}, {803, 809}, {811, 812}

TWerkzeugfamilie klick_tabelle(TWerkzeugcode c, int phase)
{
    switch (phase) {
    case 1:
        if (enthalten({FIGUREN}, c))
            return wf_figur;
        if (enthalten({FLAECHEN}, c))
            return wf_flaechen;
        if (enthalten({{100, 100}, {107, 108}, {120, 120}, {130, 134}, {139, 142}, {600, 602},
                       {604, 605}},
                      c))
            return wf_auswahl;
        if (enthalten({{101, 106}, {121, 129}, {137, 138}}, c))
            return wf_trimm;
        if (enthalten({KONSTRUKTIONEN}, c))
            return wf_konstruktion;
        if (enthalten({{300, 319}}, c))
            return wf_bemassung;
        if (enthalten({{400, 407}}, c))
            return wf_verlauf;
        if (enthalten({{450, 456}}, c))
            return wf_bitmap;
        if (enthalten({{500, 504}}, c))
            return wf_text;
        if (enthalten({{700, 705}}, c))
            return wf_wand;
        return wf_keine;
    case 2:
        if (enthalten({FIGUREN_OHNE_39}, c))
            return wf_figur;
        if (enthalten({FLAECHEN}, c))
            return wf_flaechen;
        if (enthalten({{101, 106}, {126, 129}, {137, 138}}, c))
            return wf_trimm;
        if (enthalten({{107, 107}, {110, 112}, {114, 119}, {139, 140}, {142, 142}, {600, 602},
                       {606, 606}},
                      c))
            return wf_auswahl;
        if (enthalten({KONSTRUKTIONEN}, c))
            return wf_konstruktion;
        if (enthalten({{300, 319}}, c))
            return wf_bemassung;
        if (enthalten({{400, 407}}, c))
            return wf_verlauf;
        if (enthalten({{450, 456}}, c))
            return wf_bitmap;
        if (enthalten({{501, 504}}, c))
            return wf_text;
        if (enthalten({{700, 705}}, c))
            return wf_wand;
        return wf_keine;
    case 3:
        if (enthalten({{5, 6}, {10, 12}, {14, 15}, {29, 29}}, c))
            return wf_figur;
        if (enthalten({{19, 24}, {30, 31}, {33, 34}, {38, 38}}, c))
            return wf_flaechen;
        if (enthalten({{212, 212}, {805, 805}, {807, 807}, {809, 809}}, c))
            return wf_konstruktion;
        if (enthalten({{300, 303}, {306, 319}}, c))
            return wf_bemassung;
        if (enthalten({{400, 403}, {405, 405}, {407, 407}}, c))
            return wf_verlauf;
        if (c == 450)
            return wf_bitmap;
        if (c == 504)
            return wf_text;
        return wf_keine;
    case 4:
        if (enthalten({{5, 6}, {10, 12}}, c))
            return wf_figur;
        if (enthalten({{19, 22}, {24, 24}, {34, 34}}, c))
            return wf_flaechen;
        if (c == 212 || c == 809)
            return wf_konstruktion;
        if (c == 311 || c == 312)
            return wf_bemassung;
        if (c == 401 || c == 405)
            return wf_verlauf;
        if (c == 450)
            return wf_bitmap;
        return wf_keine;
    case 5:
        return enthalten({{300, 319}}, c) ? wf_bemassung : wf_keine;
    default:
        return wf_keine;
    }
}

TWerkzeugfamilie vorschau_tabelle(TWerkzeugcode c, int phase)
{
    switch (phase) {
    case 1:
        return klick_tabelle(c, 1);
    case 2:
        if (enthalten({FIGUREN_OHNE_39}, c))
            return wf_figur;
        if (enthalten({FLAECHEN}, c))
            return wf_flaechen;
        if (enthalten({{100, 100}, {107, 107}, {110, 112}, {114, 119}, {139, 140}, {142, 142},
                       {601, 602}, {606, 606}},
                      c))
            return wf_auswahl;
        if (enthalten({{101, 106}, {126, 129}, {137, 138}}, c))
            return wf_trimm;
        if (enthalten({{200, 206}, {208, 213}, {803, 809}, {811, 812}}, c))
            return wf_konstruktion;
        if (enthalten({{300, 319}}, c))
            return wf_bemassung;
        if (enthalten({{400, 407}}, c))
            return wf_verlauf;
        if (enthalten({{450, 456}}, c))
            return wf_bitmap;
        if (enthalten({{501, 504}}, c))
            return wf_text;
        if (enthalten({{700, 705}}, c))
            return wf_wand;
        return wf_keine;
    case 3:
        if (enthalten({{5, 6}, {10, 12}, {14, 15}, {29, 29}}, c))
            return wf_figur;
        if (enthalten({{19, 24}, {30, 31}, {33, 34}, {38, 38}}, c))
            return wf_flaechen;
        if (enthalten({{212, 212}, {805, 805}, {807, 807}, {809, 809}}, c))
            return wf_konstruktion;
        if (enthalten({{301, 303}, {306, 312}, {314, 315}, {317, 319}}, c))
            return wf_bemassung;
        if (enthalten({{400, 407}}, c))
            return wf_verlauf;
        if (c == 450)
            return wf_bitmap;
        if (c == 504)
            return wf_text;
        return wf_keine;
    case 4:
        if (enthalten({{5, 6}, {10, 12}}, c))
            return wf_figur;
        if (enthalten({{19, 22}, {24, 24}, {34, 34}}, c))
            return wf_flaechen;
        if (c == 212 || c == 809)
            return wf_konstruktion;
        if (c == 311 || c == 312)
            return wf_bemassung;
        if (enthalten({{400, 407}}, c))
            return wf_verlauf;
        if (c == 450)
            return wf_bitmap;
        return wf_keine;
    case 5:
        return enthalten({{300, 319}}, c) ? wf_bemassung : wf_keine;
    default:
        return wf_keine;
    }
}

} // namespace

TWerkzeugfamilie klickfamilie(TWerkzeugcode code, int phase) { return klick_tabelle(code, phase); }

TWerkzeugfamilie vorschaufamilie(TWerkzeugcode code, int phase)
{
    return vorschau_tabelle(code, phase);
}

TWerkzeugfamilie rechtsklickfamilie(TWerkzeugcode c)
{
    if (enthalten({FIGUREN}, c))
        return wf_figur;
    if (enthalten({FLAECHEN}, c))
        return wf_flaechen;
    if (enthalten({{100, 100}, {107, 108}, {110, 112}, {114, 119}, {130, 134}, {139, 142},
                   {601, 602}, {604, 606}},
                  c))
        return wf_auswahl;
    if (enthalten({{101, 106}, {121, 129}, {137, 138}}, c))
        return wf_trimm;
    if (enthalten({KONSTRUKTIONEN}, c))
        return wf_konstruktion;
    if (enthalten({{300, 319}}, c))
        return wf_bemassung;
    if (enthalten({{400, 407}}, c))
        return wf_verlauf;
    if (enthalten({{450, 456}}, c))
        return wf_bitmap;
    if (enthalten({{500, 504}}, c))
        return wf_text;
    if (enthalten({{700, 705}}, c))
        return wf_wand;
    return wf_keine;
}

TWerkzeugfamilie abbruchfamilie(TWerkzeugcode c)
{
    if (enthalten({FIGUREN_OHNE_39}, c))
        return wf_figur;
    if (enthalten({FLAECHEN}, c))
        return wf_flaechen;
    if (enthalten({{100, 100}, {107, 108}, {110, 112}, {114, 120}, {130, 131}, {139, 142},
                   {600, 602}, {604, 606}},
                  c))
        return wf_auswahl;
    if (enthalten({{101, 106}, {121, 129}, {137, 138}}, c))
        return wf_trimm;
    if (enthalten({{200, 204}, {206, 213}, {803, 809}, {811, 812}}, c))
        return wf_konstruktion;
    if (c == 316)
        return wf_bemassung;
    if (enthalten({{400, 407}}, c))
        return wf_verlauf;
    if (enthalten({{450, 456}}, c))
        return wf_bitmap;
    if (enthalten({{500, 504}}, c))
        return wf_text;
    return wf_keine;
}

TWerkzeugfamilie panelabbruchfamilie(TWerkzeugcode c)
{
    // Not for the macro pick, the walls and the select codes that own no typed point.
    if (c == 39 || enthalten({{700, 705}, {100, 100}, {120, 120}, {130, 134}, {139, 141},
                              {604, 605}},
                             c))
        return wf_keine;
    return rechtsklickfamilie(c);
}

TWerkzeugfamilie loeschfamilie(TWerkzeugcode code)
{
    const uint16_t c = uint16_t(code);
    const auto zwischen = [c](uint16_t von, uint16_t bis) { return c >= von && c <= bis; };
    if ((c >= 1 && c <= 8) || c == 10 || c == 11 || c == 12 || c == 14 || c == 15 || c == 25 ||
        c == 26 || c == 28 || c == 29 || c == 36 || c == 135 || zwischen(800, 802) || c == 810)
        return wf_figur;
    if (c == 9 || zwischen(16, 24) || zwischen(30, 35) || c == 37 || c == 38)
        return wf_flaechen;
    if (c == 100 || c == 107 || zwischen(110, 112) || zwischen(114, 119) || c == 132 ||
        zwischen(139, 142) || zwischen(600, 602) || zwischen(604, 606))
        return wf_auswahl;
    if (zwischen(101, 106) || zwischen(121, 129) || c == 137 || c == 138)
        return wf_trimm;
    if (zwischen(200, 213) || zwischen(803, 809) || c == 811 || c == 812)
        return wf_konstruktion;
    if (zwischen(300, 319))
        return wf_bemassung;
    if (zwischen(400, 407))
        return wf_verlauf;
    if (zwischen(500, 504))
        return wf_text;
    if (zwischen(700, 705))
        return wf_wand;
    return wf_keine;
}

#undef FIGUREN
#undef FIGUREN_OHNE_39
#undef FLAECHEN
#undef KONSTRUKTIONEN

bool werkzeugklick(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y)
{
    const TWerkzeugfamilie f = klickfamilie(code, phase);
    if (f == wf_keine)
        return false;
    const TPunkthandler h = werkzeugfamilien[f].klick[size_t(phase - 1)];
    if (!h)
        return false;
    h(Sender, x, y);
    return true;
}

bool werkzeugvorschau(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y)
{
    const TWerkzeugfamilie f = vorschaufamilie(code, phase);
    if (f == wf_keine)
        return false;
    const TPunkthandler h = werkzeugfamilien[f].vorschau[size_t(phase - 1)];
    if (h)
        h(Sender, x, y);
    // A code of a family counts as handled even while the family is not set up.
    return true;
}

void familienklick(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y)
{
    if (familie == wf_keine || familie >= wf_anzahl || phase < 1 || phase > 5)
        return;
    if (const TPunkthandler h = werkzeugfamilien[familie].klick[size_t(phase - 1)])
        h(Sender, x, y);
}

void familienvorschau(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y)
{
    if (familie == wf_keine || familie >= wf_anzahl || phase < 1 || phase > 5)
        return;
    if (const TPunkthandler h = werkzeugfamilien[familie].vorschau[size_t(phase - 1)])
        h(Sender, x, y);
}

void familienabbruch(TWerkzeugfamilie familie)
{
    if (familie == wf_keine || familie >= wf_anzahl)
        return;
    if (const TFamilienaktion abbruch = werkzeugfamilien[familie].abbruch)
        abbruch();
}

void familienvorschau_loeschen(TWerkzeugfamilie familie)
{
    if (familie == wf_keine || familie >= wf_anzahl)
        return;
    if (const TFamilienaktion loeschen = werkzeugfamilien[familie].vorschau_loeschen)
        loeschen();
}

namespace {

constexpr TShiftState tastenmaske = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle;

} // namespace

void klicktasten_setzen(TShiftState shift)
{
    shift &= tastenmaske;
    shifttaste = shift == (ssShift | ssLeft);
    strgtaste = shift == (ssCtrl | ssLeft);
    alttaste = shift == (ssAlt | ssLeft) || shift == (ssAlt | ssCtrl | ssLeft);
}

void tastentasten_setzen(TShiftState shift)
{
    shift &= ssShift | ssAlt | ssCtrl;
    shifttaste = shift == ssShift;
    strgtaste = shift == ssCtrl;
    alttaste = shift == ssAlt;
}

void tastentasten_loesen(TShiftState shift)
{
    shift &= ssShift | ssAlt | ssCtrl;
    if (shift != ssShift)
        shifttaste = 0;
    if (shift != ssAlt)
        alttaste = 0;
    if (shift != ssCtrl)
        strgtaste = 0;
}
