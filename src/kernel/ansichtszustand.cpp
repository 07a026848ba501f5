/*
 * Defines the main-window state shared around the drawing surface, with every flag starting clear
 * and the zoom-all shortcut on Home.
 */
#include "kernel/ansichtszustand.h"

uint8_t klickaktiv1 = 0, klickaktiv2 = 0, klickaktiv3 = 0, klickaktiv4 = 0, klickaktiv5 = 0;
uint8_t klickinbearbeitung = 0;
TRect cursorbereich;
uint8_t cursorbegrenzt = 0;
uint8_t vorschauaus = 0;
int32_t letztesmausrad = 0;
uint8_t nachtextpfeil = 0;
uint8_t zaunbehalten = 0;
QString gesamtansichtkurzbefehl = QStringLiteral("Home");
uint8_t klemmbrettsichtbar = 0;
uint8_t ansichtaufrufaktiv = 0;
