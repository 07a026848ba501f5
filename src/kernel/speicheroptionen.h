// The save options: automatic save, backup copy, what happens at program end, DXF export.
#pragma once

#include <QString>

#include <cstdint>

extern uint8_t autosaveaktiv;
extern int32_t autosaveintervall;  // milliseconds
extern uint32_t autosavezeitpunkt; // tick count of the last automatic save or option change
extern uint8_t sicherheitskopie;   // keep the previous file as ".BAK"
extern uint8_t autosaveloeschen;   // delete this run's automatic-save files on close
extern uint8_t speichernbeiende;   // 0 save without asking, 1 ask, 2 do not save
extern uint8_t splineexport;       // 0 definition points, 1 coarse, 2 exact
extern uint8_t exportmitschraffuren, exportmithilfslinien, exportmitausgeblendeten;
extern uint8_t autosaveeigenesverzeichnis;
extern QString autosaveverzeichnis;
extern uint8_t boegenhochaufgeloest;
