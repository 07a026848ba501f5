// Changing existing dimensions: single fields of one dimension, and the dimension dialog's
// decided settings applied to every selected dimension.
#pragma once

#include <QString>

#include <cstdint>

// Which of the dialog's settings are decided; the others leave the dimensions as they are.
struct TBemassungsentscheid {
    bool position = false, nachkomma = false, begrenzung = false;
    bool gefuellt = false, mitr = false, mitd = false, mitm = false, mitdurchmesser = false;
    bool miteinheit = false, mitgrad = false, plusminus = false, flach = false, tilde = false;
    bool englisch = false, keinenullen = false, symbolart = false;
    bool linienstift = false, hilfslinienstift = false, begrenzungsstift = false, schrift = false;
    bool ueberstand = false, begrenzungsgroesse = false, hilfsueberstand = false;
    bool hilfslaenge = false, texthoehe = false, toleranzhoehe = false, winkelsymbol = false;
    bool obertoleranz = false, untertoleranz = false;
};

// 1 while the dialog applies a number position other than "manuell positioniert": the
// dimensions' manual positions are cleared with it.
extern uint8_t masszahlortloeschen;

uint8_t bemassungsart(int32_t i);
// Manual position, edited value (masszahlortx/-y and editiertemasszahltext of the dialog, the
// value turned into drawing millimetres) and tolerance texts of dimension i.
void bemassungstexte_zuweisen(int32_t i);
void bemassungstextstil_setzen(int32_t i, uint8_t bits);
void kotenbezugswert_setzen(int32_t i, double wert);
void kotensymbolgroesse_setzen(int32_t i, double wert);

// The selection (dimensions only).
void kotenbezugswerte_setzen();
void kotensymbolgroessen_setzen();
// Bits 1, 2, 4, 16 from masstextstil where the argument is 1, kept from the element elsewhere.
void bemassungstextstile_setzen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                                uint8_t weiss);
void bemassungsstil_zuweisen(const TBemassungsentscheid &e);
// Texts before and after the number: where mitvor (mitnach) is decided, the text when its box
// is checked, else none.
void masstexte_zuweisen(bool vorentschieden, bool mitvor, const QString &vor,
                        bool nachentschieden, bool mitnach, const QString &nach);
