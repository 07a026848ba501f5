// The command executor of the macro language: finds a command by its name, runs it on the
// stack inside one guard, and reports its failures by number.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The number of the command with this upper-cased name, or -1. The comment sign "%" is a
// command that does nothing.
int16_t makrobefehlsnummer(const QString &grossname);
// The 159 names of the editor's command list in its order: "!", "%", "{", "}", then A to Z.
const QStringList &makrobefehlsliste();

// Runs one command token (any letter case). A name that is no command does nothing.
void makrobefehl_ausfuehren(const QString &befehl);
void makrobefehl_ausfuehren(int16_t nummer);

// For the command routines: the running command's name as the messages give it, and m, the
// active layer's scale (the drawing scale where the layer has none).
extern QString makrobefehlsname;
extern double makromassstab;
double aktiver_massstab();
// False, after error 1 with the command's name, when the stack holds fewer than k values.
bool makrooperanden(int32_t k);
// The result replaces the deepest of k operands; the others are popped.
void makroergebnis(int32_t k, const QString &wert);
