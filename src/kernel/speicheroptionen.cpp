#include "kernel/speicheroptionen.h"

uint8_t autosaveaktiv = 1;
int32_t autosaveintervall = 600000;
uint32_t autosavezeitpunkt = 0;
uint8_t sicherheitskopie = 1;
uint8_t autosaveloeschen = 0;
uint8_t speichernbeiende = 1;
uint8_t splineexport = 1;
uint8_t exportmitschraffuren = 1, exportmithilfslinien = 1, exportmitausgeblendeten = 1;
uint8_t autosaveeigenesverzeichnis = 0;
QString autosaveverzeichnis;
uint8_t boegenhochaufgeloest = 0;
