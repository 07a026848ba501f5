// The main form hands its surface to the drawing tools: the outline-figure, area, gradient,
// trim, construction, bitmap and wall families enter the dispatch tables, the tool buttons and
// the coordinate-entry panel get their handlers.
#include "mainwindow/fenster.h"
#include "mainwindow/textablage.h"

#include "dimensions/wandwerkzeuge.h"
#include "exchange/bitmapwerkzeuge.h"
#include "palettes/farbpanel.h"
#include "palettes/optionsfelder.h"
#include "palettes/stilauswahl.h"
#include "palettes/schraffurliste.h"
#include "palettes/textpanel.h"
#include "palettes/texturliste.h"
#include "palettes/transformpanels.h"
#include "palettes/verlaufvorschau.h"
#include "palettes/werkzeugknoepfe.h"
#include "properties/textwerkzeuge.h"
#include "tools/bemassungswerkzeuge.h"
#include "tools/figurwerkzeuge.h"
#include "tools/flaechenwerkzeuge.h"
#include "tools/konstruktionswerkzeuge.h"
#include "tools/trimmwerkzeuge.h"
#include "tools/verlaufwerkzeuge.h"
#include "view/koordinateneingabe.h"

void TFenster::werkzeuge_einrichten()
{
    figurwerkzeuge_einrichten();
    flaechenwerkzeuge_einrichten();
    wandwerkzeuge_einrichten();
    verlaufwerkzeuge_einrichten();
    trimmwerkzeuge_einrichten();
    konstruktionswerkzeuge_einrichten();
    bemassungswerkzeuge_einrichten();
    textwerkzeuge_einrichten();
    bitmapwerkzeuge_einrichten();
    werkzeugknoepfe_einrichten(this);
    stilauswahl_einrichten(this);
    optionsfelder_einrichten(this);
    verlaufvorschau_einrichten(this);
    farbpanel_einrichten(this);
    textpanel_einrichten(this);
    transformpanels_einrichten(this);
    texturpanel_einrichten(this);
    schraffurpanel_einrichten(this);
    koordinateneingabe_einrichten(this);
    tastatur_einrichten();
    textablage_einrichten(this);
}
