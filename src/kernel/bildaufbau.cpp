#include "kernel/bildaufbau.h"

uint8_t bildaufbaulaeuft = 0;
uint8_t rahmenvorhanden = 0;
uint8_t blinkphase = 0;
QStringList bildschraffurnamen;
QHash<QString, QByteArray> bildschraffurdefinitionen;

QStringList bildtexturnamen;
QList<QImage> zeichnungstexturen;
int32_t zeichnungstexturanzahl = 0;

void zeichnungslisten_zuruecksetzen() { TZeichnungslisten().setzen(); }

TZeichnungslisten TZeichnungslisten::aktuell()
{
    return {bildschraffurnamen, bildschraffurdefinitionen, bildtexturnamen, zeichnungstexturen,
            zeichnungstexturanzahl};
}

void TZeichnungslisten::setzen() const
{
    bildschraffurnamen = schraffurnamen;
    bildschraffurdefinitionen = schraffurdefinitionen;
    bildtexturnamen = texturnamen;
    zeichnungstexturen = texturen;
    zeichnungstexturanzahl = texturanzahl;
}

uint8_t pufferzeichnen = 1;
uint8_t paintaufruf = 0;
uint8_t fadenkreuzverdeckt = 0;
uint8_t weisszeichnen = 0;
int16_t elementstil = 0;
int32_t zeichenflaechenbreite = 0, zeichenflaechenhoehe = 0;
int32_t pufferbreite = 0, pufferhoehe = 0;
uint8_t neuzeichnenangefordert = 0;
uint32_t neuzeichnenanforderungszeit = 0;
