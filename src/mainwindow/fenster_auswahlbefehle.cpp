// The main form's selection commands that do not depend on where the user clicks: select,
// delete, deselect or keep only the visible elements of one kind or attribute, invert or
// clear the selection, select the active layer.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/kategorieauswahl.h"
#include "editing/neuzeichnen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "view/ansichtsbefehle.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <QAction>

#include <optional>

namespace {

// The caption of a menu item as shown: without its accelerator marks.
QString sichtbarer_text(QObject *Sender)
{
    const auto *a = qobject_cast<QAction *>(Sender);
    if (!a)
        return {};
    const QString roh = a->text();
    QString t;
    for (qsizetype k = 0; k < roh.size(); ++k) {
        if (roh[k] == QLatin1Char('&') && k + 1 < roh.size())
            ++k;
        t += roh[k];
    }
    return t;
}

// The category of a clicked item of the kind submenus (the keep-only menu spells two of
// them its own way).
std::optional<TKategorie> kategorie_von(QObject *Sender)
{
    struct TEintrag {
        const char *text;
        TKategorie k;
    };
    static const TEintrag tabelle[] = {
        {"Bemaßungen", TKategorie::bemassungen},
        {"Bitmaps", TKategorie::bitmaps},
        {"Flächen", TKategorie::flaechen},
        {"Füllungen", TKategorie::fuellungen},
        {"Hilfslinien", TKategorie::hilfslinien},
        {"Kreise & Ellipsen", TKategorie::kreise},
        {"Linien", TKategorie::linien},
        {"Metafiles", TKategorie::metafiles},
        {"Schraffuren", TKategorie::schraffuren},
        {"Schaffuren", TKategorie::schraffuren},
        {"Splines & Bezíerkurven", TKategorie::splines},
        {"Splines & Bézierkurven", TKategorie::splines},
        {"Texte", TKategorie::texte},
        {"Texturen", TKategorie::texturen},
        {"Transparenzen", TKategorie::transparenzen},
        {"Verläufe", TKategorie::verlaeufe},
    };
    const QString t = sichtbarer_text(Sender);
    for (const TEintrag &e : tabelle)
        if (t == QString::fromUtf8(e.text))
            return e.k;
    return std::nullopt;
}

std::optional<TEigenschaft> eigenschaft_von(QObject *Sender)
{
    const QString t = sichtbarer_text(Sender);
    if (t == QLatin1String("Aktuelle Farbe"))
        return TEigenschaft::farbe;
    if (t == QLatin1String("Aktueller Stift"))
        return TEigenschaft::stift;
    if (t == QLatin1String("Aktueller Linienstil"))
        return TEigenschaft::linienstil;
    return std::nullopt;
}

// After a deselect or keep-only: what is still selected is shown with its frame.
void nach_abwahl()
{
    auswahl_aktualisieren();
    auswahl_zeigen();
    TFenster::pfeilaktiv();
    ganz_neuzeichnen();
}

} // namespace

// "A&uswahl aller sichtbaren" and "Auswahl nach Eigenschaft": tool code 143 lets the scope of
// the dialog "Auswahl" step aside while the kind is selected.
void TFenster::Bitmaps3Click(QObject *Sender)
{
    const auto k = kategorie_von(Sender);
    const auto e = eigenschaft_von(Sender);
    if (!k && !e)
        return;
    const TWerkzeugcode vorher = werkzeugcode;
    werkzeugcode = wz_alle_sichtbaren;
    clr();
    punktmarkerloeschen();
    if (k)
        kategorie_auswaehlen(*k);
    else
        eigenschaft_auswaehlen(*e);
    werkzeugcode = vorher;
    auswahl_aktualisieren();
    auswahl_zeigen();
    pfeilaktiv();
}

// "Löschen aller sichtbaren": the kind is selected and deleted as one undo step.
void TFenster::Hilfslinien3Click(QObject *Sender)
{
    if (hilfetest(1))
        return;
    const auto k = kategorie_von(Sender);
    if (!k)
        return;
    kategorie_auswaehlen(*k);
    if (auswahlvorhanden == 1) {
        auswahl_aktualisieren();
        if (gummibandx >= 0)
            fadenkreuzzeichnen(gummibandx, gummibandy);
        gummibandx = gummibandy = -1;
        auswahl_loeschen();
        auswahl_aufheben();
    }
    ganz_neuzeichnen();
}

// "Auswahl aufheben für alle".
void TFenster::Bemaungen1Click(QObject *Sender)
{
    if (const auto k = kategorie_von(Sender)) {
        kategorie_abwaehlen(*k);
        nach_abwahl();
    }
}

// "Auswahl aufheben außer für alle".
void TFenster::Linien5Click(QObject *Sender)
{
    if (const auto k = kategorie_von(Sender)) {
        kategorie_behalten(*k);
        nach_abwahl();
    }
}

// "&Wände", "Türe&n" and "F&enster" select nothing of their own.
void TFenster::Wnde1Click(QObject *Sender) { hilfetest(Sender); }

void TFenster::Auswahlumkehren1Click(QObject *)
{
    if (hilfetest(10603))
        return;
    auswahl_umkehren();
    auswahl_aktualisieren();
    punktmarkerloeschen();
    rahmen_auf_auswahl();
    ganz_neuzeichnen();
    rahmenzeichnen();
    pfeilaktiv();
}

void TFenster::Auswahlaufheben1Click(QObject *)
{
    if (hilfetest(10602))
        return;
    clr();
    alles_abwaehlen();
    ganz_neuzeichnen();
    pfeilaktiv();
}

void TFenster::AktiverPlanteil1Click(QObject *)
{
    if (hilfetest(10604))
        return;
    clr();
    ebene_auswaehlen(aktiveebene, 0);
    auswahl_aktualisieren();
    punktmarkerloeschen();
    auswahl_zeigen();
    pfeilaktiv();
}

// Submenu heads: only their help.
void TFenster::Auswahlaller1Click(QObject *) { hilfetest(10606); }
void TFenster::Lschenaller1Click(QObject *) { hilfetest(10210); }
void TFenster::AuswahlnachEigenschaft1Click(QObject *) { hilfetest(10609); }
void TFenster::Auswahlaufhebenauerfralle1Click(QObject *) { hilfetest(10610); }
void TFenster::Ausrichten1Click(QObject *) { hilfetest(10213); }
void TFenster::Ordnen1Click(QObject *) { hilfetest(10214); }
