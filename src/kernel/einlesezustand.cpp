#include "kernel/einlesezustand.h"

uint8_t einlesenaktiv = 0;
uint8_t symboleingefuegt = 0;
uint8_t importlaeuft = 0;
uint8_t &importaktiv = importlaeuft;
int32_t objektanzahlvorimport = 0;
uint8_t importfenster = 0;
TImportrahmen importrahmen;
