// The commands of the flowing texts: editing the picked text and the text properties.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "render/textbearbeitung.h"
#include "properties/texteigenschaften.h"
#include "properties/textwerkzeuge.h"

void TFenster::Texteditieren1Click(QObject *)
{
    textobjekt = gefundenesobjekt;
    textinfo_zeigen();
}

void TFenster::Texteigenschaften1Click(QObject *)
{
    if (hilfetest(543))
        return;
    texteigenschaften_zeigen();
}
