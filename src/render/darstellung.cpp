#include "render/darstellung.h"

#include "render/sichtbarkeit.h"

uint8_t zeichnetgerade = 0;
uint8_t drucken_aktiv = 0;
uint8_t stiftbreitenanzeigen = 0;
uint8_t symbolvorschauzeichnen = 0;
uint8_t transparenzsichtbar = 0;
int32_t elementtextprozent = 100;
uint8_t elementtextoption1 = 0, elementtextoption2 = 0, elementtextoption3 = 0;
std::function<bool(int32_t, TCanvas *)> objektsichtbar_haken = [](int32_t i, TCanvas *canvas) {
    uint8_t ebene = 1;
    return objektsichtbar(canvas, i, ebene);
};
