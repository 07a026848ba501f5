#include "kernel/undo.h"

int8_t undostufe = 0;
uint8_t hoechsteundostufe = 0;
uint8_t undostufen = 50;
int32_t letzteaenderungscode = -1;
int32_t &aenderungswerkzeug = letzteaenderungscode;

void undo_zuruecksetzen() {}
void undoschritt_beginnen() {}
void rueckgaengig() {}
void wiederherstellen() {}
void auswahl_loeschen() {}
void aenderung_vorbereiten() {}
void redozweig_verwerfen() {}
void toteobjekte_entfernen() {}
