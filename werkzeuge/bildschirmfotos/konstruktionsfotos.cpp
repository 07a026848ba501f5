// Pictures of the construction tools at work, for a look at them.
#include "fotoziel.h"
#include "konstruktionstest.h"

#include "oberflaechentest.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "view/eingabeboxen.h"
#include "kernel/hilfslinienoptionen.h"
#include "tools/konstruktionswerkzeuge.h"
#include <QPushButton>
#include <cmath>
#include <functional>

TEST_F(Konstruktionswerkzeuge, Bildschirmfoto)
{
    const QString ordner = fotoordner();
    // A cross of two lines meeting at (300, 300) and an arc at (700, 300) for the construction
    // tools to work on.
    linie(100, 300, 500, 300);
    linie(300, 100, 300, 500);
    bogen(700, 300, 80, 80);
    werkzeug(200);
    klick(150, 300);
    klick(150, 150);
    werkzeug(201);
    klick(450, 300);
    klick(450, 380);
    werkzeug(212);
    klick(400, 300);
    klick(300, 200);
    klick(360, 240);
    klick(420, 180);
    // The helper lines flag is on only for tool 803 and is cleared right after its click.
    hilfsgeraden = 1;
    werkzeug(803);
    klick(250, 301);
    hilfsgeraden = 0;
    werkzeug(804);
    // The value 30 is entered before tool 804 gets its two clicks.
    element_wert_setzen(QStringLiteral("FSpinEdit1"), 30);
    klick(420, 300);
    klick(480, 200);
    werkzeug(206);
    klick(780, 300);
    klick(820, 300);
    flaechenfarbe = 0x00C000;
    // Here the tool code and phase are set directly instead of through werkzeug, followed by a
    // single click for the green fill.
    werkzeugcode = 141;
    phase_setzen(1);
    klick(275, 340);
    werkzeug(100);
    klick(200, 300);
    // Timer5 is stopped just before the screen is saved.
    fenster->Timer5->stop();
    bildschirm().save(ordner + QStringLiteral("/konstruktionen.png"));
}
