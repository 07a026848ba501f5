#include "kernel/blaetter.h"

int32_t blattanzahl = 1;
int32_t aktivesblatt = 1;
std::array<TBlatteintrag, 129> blatttabelle{};
uint8_t blattbearbeitung = 0;
uint8_t &blattdialogmodus = blattbearbeitung;
