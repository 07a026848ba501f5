#include "kernel/katalogzustand.h"

uint8_t katalogziehen = 0;
int32_t texturfaktor = 100;
int16_t texturdrehung = 0;
QList<QImage> texturbilder;
QStringList texturdateien;
QString symboldatei;
uint8_t symbolmassstabanpassen = 0;
uint8_t symbolgezogen = 0;
uint8_t symboleinfuegen = 0;
int8_t gesicherteundostufe = 0;
uint8_t gesichertehoechsteundostufe = 0;
