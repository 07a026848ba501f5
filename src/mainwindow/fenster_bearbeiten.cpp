// The main form's edit commands: undo and redo, delete, duplicate, mirror, the multiple
// copies, select all, select the active sub-layer, fix and unfix, the two pipettes.
#include "mainwindow/fenster.h"

#include "dimensions/wandverschnitt.h"
#include "editing/auswahl.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/ebenenauswahl.h"
#include "editing/kategorieauswahl.h"
#include "editing/mehrfachkopie.h"
#include "editing/mehrfachkopiedialoge.h"
#include "editing/neuzeichnen.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/startwerte.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "platform/zeichenflaeche.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLabel>

#include <algorithm>

namespace {

// Looks up a control by name and clicks it only if it is a button; a missing control or one of
// another type is left alone.
void klicken(const char *name)
{
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
        b->click();
}

// The polygon, curve or gradient area whose points are being edited (tool 606).
bool eckpunkte_in_bearbeitung()
{
    // Element numbers run from 1 to objektanzahl, so a number outside that range means no element
    // is being edited.
    if (gefundenesobjekt < 1 || gefundenesobjekt > objektanzahl)
        return false;
    const TObjektart art = objektart(gefundenesobjekt);
    return art == art_polygon || art == art_spline || art == art_verlauf;
}

// Room for edit point n in both arrays.
void eckpunktplatz(int32_t n)
{
    // Makes index n valid, so each array needs n + 1 slots; a negative n is treated as 0. The
    // arrays only grow. Example: n = 5 gives at least 6 slots, indices 0 to 5.
    const size_t bedarf = size_t(std::max(n, 0)) + 1;
    if (zaunpunktex.size() < bedarf)
        zaunpunktex.resize(bedarf);
    if (zaunpunktey.size() < bedarf)
        zaunpunktey.resize(bedarf);
}

// One undo or redo step of the drawing.
void schritt(bool zurueck)
{
    if (werkzeugcode == wz_drehen)
        klicken("SpeedButton24");
    // A running command may hold element numbers that the step removes or renumbers.
    TFenster::funktionsabbruch();
    // The undo level is taken before the step. An undo passes the level it left, a redo the level
    // it reached.
    const int32_t vorher = undostufe;
    if (zurueck)
        rueckgaengig();
    else
        wiederherstellen();
    // Joins and gaps follow the walls the step brought or took away.
    waende_nach_schritt(zurueck ? vorher : undostufe);
    // A selection does not outlast a step: its frame is erased and everything is deselected.
    if (auswahlvorhanden == 1) {
        rahmenloeschen();
        alles_abwaehlen();
    }
    // With an active fence, the edit bounds are recomputed, the selection flag is set, and
    // everything is deselected.
    if (zaunaktiv == 1) {
        bearbeitungsgrenzen_berechnen();
        auswahlvorhanden = 1;
        alles_abwaehlen();
    }
    ganz_neuzeichnen();
}

// When a fence was drawn, its bounds are computed before the mirror tool starts. The tool code
// must be set before startparameter.
void spiegeln(TWerkzeugcode code)
{
    if (zaungezeichnet == 1)
        bearbeitungsgrenzen_berechnen();
    werkzeugcode = code;
    TFenster::startparameter();
}

// The radial (modus 0) or rotated copies after their dialog.
void zirkularkopieren(TFenster &f, uint8_t modus)
{
    // The dialog leaves its results in zirkularanzahl, zirkularwinkel and zirkularbezug. The tool
    // code goes back to wz_auswahl at the end on every path.
    f.dialog_anlegen(QStringLiteral("zirkulardialog"));
    werkzeugcode = modus == 0 ? wz_mehrfachkopie_radial : wz_mehrfachkopie_rotation;
    if (zirkulardialog) {
        zirkulardialog->setWindowTitle(modus == 0 ? systemtext60063 : systemtext60062);
        zirkulardialog->exec();
    }
    // A cancelled dialog or an angle of 0 copies nothing and begins no step.
    if (zirkularanzahl > 0 && zirkularwinkel > 0) {
        f.wartecursor(1);
        double cx = 0, cy = 0;
        // Picks the centre. Case 0 uses the middle of the selection bounds, e.g. minx 10 and maxx
        // 30 give cx 20. Case 1 uses the reference point scaled by pixelgroesse. Any other value
        // uses the coordinate origin.
        switch (zirkularbezug) {
        case 0:
            cx = (auswahlminx + auswahlmaxx) / 2;
            cy = (auswahlminy + auswahlmaxy) / 2;
            break;
        case 1:
            cx = referenzpunktx * pixelgroesse;
            cy = referenzpunkty * pixelgroesse;
            break;
        default:
            cx = koordinatenursprungx;
            cy = koordinatenursprungy;
            break;
        }
        undoschritt_beginnen();
        auswahl_zirkularkopieren(modus, zirkularanzahl, zirkularwinkel, cx, cy);
        f.wartecursor(0);
        auswahl_aktualisieren();
        // When a fence was drawn, the selection flag is cleared after the copies.
        if (zaungezeichnet == 1)
            auswahlvorhanden = 0;
        ganz_neuzeichnen();
        TFenster::pfeilaktiv();
        wartetaufpunkt1 = 1;
        wartetaufpunkt2 = 0;
    }
    werkzeugcode = wz_auswahl;
}

} // namespace

// ---- Undo and redo

void TFenster::ToolButton21Click(QObject *)
{
    // The help context is set even in normal mode. In help mode the topic is shown and nothing is
    // undone.
    hilfekontext = 10201;
    if (hilfemodus()) {
        hilfe_zeigen(10201);
        return;
    }
    schritt(true);
}

void TFenster::ToolButton22Click(QObject *)
{
    hilfekontext = 10202;
    if (hilfemodus()) {
        hilfe_zeigen(10202);
        return;
    }
    schritt(false);
}

void TFenster::Undo1Click(QObject *Sender)
{
    // ToolButton21Click checks help mode again on its own.
    if (!hilfetest(10201))
        ToolButton21Click(Sender);
}

void TFenster::Redo1Click(QObject *Sender)
{
    if (!hilfetest(10202))
        ToolButton22Click(Sender);
}

// ---- Delete and duplicate

void TFenster::MarkiertenBereich1Click(QObject *)
{
    if (hilfetest(10209))
        return;
    // In point editing, delete removes edit point bearbeitungspunktnr by shifting the later points
    // down one slot. It does this only while more than three points remain. Example: n = 5 and
    // point 2 moves entries 3 to 5 into 2 to 4, leaving 4 points. The loop reads index n, hence
    // eckpunktplatz(n).
    if (werkzeugcode == wz_punktbearbeitung) {
        if (eckpunkte_in_bearbeitung() && zaunpunktanzahl > 3) {
            const int32_t n = zaunpunktanzahl;
            eckpunktplatz(n);
            if (bearbeitungspunktnr >= 1 && bearbeitungspunktnr < n) {
                auswahlvorschau_loeschen();
                gummibandx = gummibandy = -1;
                for (int32_t k = bearbeitungspunktnr; k < n; ++k) {
                    zaunpunktex[size_t(k)] = zaunpunktex[size_t(k) + 1];
                    zaunpunktey[size_t(k)] = zaunpunktey[size_t(k) + 1];
                }
            }
            --zaunpunktanzahl;
            if (punktanzahl > 0)
                --punktanzahl;
        }
        // Point editing goes on waiting for its second point.
        wartetaufpunkt1 = 0;
        wartetaufpunkt2 = 1;
        return;
    }
    // While dateizugriff is 1, nothing is deleted.
    if (dateizugriff == 1)
        return;
    // An active fence becomes the selection: its bounds are computed and the fence is switched
    // off.
    if (zaunaktiv == 1) {
        bearbeitungsgrenzen_berechnen();
        auswahlvorhanden = 1;
        zaunaktiv = 0;
    }
    // The area is marked for repaint before its elements are deleted.
    auswahlbereich_neuzeichnen_markieren();
    auswahl_loeschen();
    auswahl_aufheben();
    fensterdienste().Figurzeichnen();
    wartetaufpunkt1 = 1;
    wartetaufpunkt2 = 0;
}

void TFenster::Lschen2Click(QObject *)
{
    // The context-menu variant clears the open-menu flag and prepares the change before removing
    // the selection.
    kontextmenuoffen = 0;
    aenderung_vorbereiten();
    auswahl_aktualisieren();
    auswahl_entfernen();
    ganz_neuzeichnen();
}

void TFenster::Duplizieren1Click(QObject *)
{
    if (hilfetest(10208))
        return;
    // In point editing, duplicate inserts a copy of the edit point by moving entries
    // bearbeitungspunktnr to n up one slot. Example: n = 4 and point 2 move 4 to 5, 3 to 4 and 2
    // to 3, so points 2 and 3 are equal and there are 5 points. eckpunktplatz(n + 1) makes the top
    // index valid.
    if (werkzeugcode == wz_punktbearbeitung) {
        if (eckpunkte_in_bearbeitung() && bearbeitungspunktnr >= 1 &&
            bearbeitungspunktnr <= zaunpunktanzahl) {
            const int32_t n = zaunpunktanzahl;
            eckpunktplatz(n + 1);
            for (int32_t k = n; k >= bearbeitungspunktnr; --k) {
                zaunpunktex[size_t(k) + 1] = zaunpunktex[size_t(k)];
                zaunpunktey[size_t(k) + 1] = zaunpunktey[size_t(k)];
            }
            ++zaunpunktanzahl;
            ++punktanzahl;
        }
        wartetaufpunkt1 = 0;
        wartetaufpunkt2 = 1;
        return;
    }
    // Outside point editing, duplicating is one undo step.
    undoschritt_beginnen();
    auswahl_duplizieren();
    auswahl_aktualisieren();
}

void TFenster::Duplizieren2Click(QObject *Sender)
{
    // Clears the open-menu flag, then runs the menu command, help test included.
    kontextmenuoffen = 0;
    Duplizieren1Click(Sender);
}

// ---- Mirror

void TFenster::MitKopie1Click(QObject *)
{
    if (!hilfetest(1))
        spiegeln(wz_spiegeln_mit_kopie);
}

void TFenster::OhneKopie1Click(QObject *)
{
    if (!hilfetest(1))
        spiegeln(wz_spiegeln_ohne_kopie);
}

void TFenster::SpiegelnmitKopie1Click(QObject *Sender)
{
    kontextmenuoffen = 0;
    MitKopie1Click(Sender);
}

void TFenster::SpiegelnohneKopie1Click(QObject *Sender)
{
    kontextmenuoffen = 0;
    OhneKopie1Click(Sender);
}

// ---- Multiple copies

void TFenster::Linear1Click(QObject *)
{
    if (hilfetest(515))
        return;
    // Both labels show the current unit name next to the offset fields.
    dialog_anlegen(QStringLiteral("lineardialog"));
    if (Lineardialog) {
        Lineardialog->Label4->setText(einheitenname);
        Lineardialog->Label5->setText(einheitenname);
        Lineardialog->exec();
    }
    if (linearanzahl <= 0)
        return;
    undoschritt_beginnen();
    double dx = linearverschiebungx, dy = linearverschiebungy;
    // The offsets are turned into the rotated coordinate system: dx' = dx·cos + dy·sin, dy' =
    // dy·cos − dx·sin. Example: at 90° an offset of (10, 0) becomes (0, −10). A zero angle skips
    // the rotation.
    if (const float a = float(koordinatensystemwinkel); a != 0) {
        const double c = cosinusgrad(a), s = sinusgrad(a);
        dx = linearverschiebungx * c + linearverschiebungy * s;
        dy = linearverschiebungy * c - linearverschiebungx * s;
    }
    auswahl_linearkopieren(linearanzahl, dx, dy);
    auswahl_aktualisieren();
    ganz_neuzeichnen();
}

void TFenster::Matrix1Click(QObject *)
{
    if (hilfetest(517))
        return;
    dialog_anlegen(QStringLiteral("matrixdialog"));
    if (matrixdialog) {
        matrixdialog->Label5->setText(einheitenname);
        matrixdialog->Label6->setText(einheitenname);
        matrixdialog->exec();
    }
    // Copies are made when either count is positive; only both at zero or below stop it.
    if (matrixanzahlx <= 0 && matrixanzahly <= 0)
        return;
    undoschritt_beginnen();
    auswahl_matrixkopieren(matrixanzahlx, matrixanzahly, matrixverschiebungx, matrixverschiebungy);
    auswahl_aktualisieren();
    ganz_neuzeichnen();
}

void TFenster::Radial1Click(QObject *)
{
    // Radial copies (mode 0) and rotated copies (mode 1) share help topic 535.
    if (!hilfetest(535))
        zirkularkopieren(*this, 0);
}

void TFenster::Rotieren2Click(QObject *)
{
    if (!hilfetest(535))
        zirkularkopieren(*this, 1);
}

// ---- Selecting and fixing

void TFenster::Alles1Click(QObject *)
{
    if (hilfetest(10601))
        return;
    clr();
    alles_auswaehlen();
    auswahl_aktualisieren();
    rahmen_auf_auswahl();
    // With a selection, its area is repainted before the frame is drawn.
    if (auswahlvorhanden == 1) {
        TNeuzeichnen neu;
        neu.auswahl();
        neu.neuzeichnen();
        rahmenzeichnen();
    }
    rahmenzeichnen();
    pfeilaktiv();
}

void TFenster::AktiveEbene2Click(QObject *)
{
    if (hilfetest(10605))
        return;
    clr();
    // Selects the elements of the active sub-layer, clearing any earlier selection first.
    unterebene_auswaehlen(aktiveunterebene);
    auswahl_aktualisieren();
    punktmarkerloeschen();
    auswahl_zeigen();
    pfeilaktiv();
}

void TFenster::Fixieren1Click(QObject *)
{
    if (hilfetest(10216))
        return;
    // An active fence gets its edit bounds computed and its point markers removed before fixing.
    if (zaunaktiv == 1) {
        bearbeitungsgrenzen_berechnen();
        punktmarkerloeschen();
    }
    // The selection area is marked for a partial repaint (teilneuzeichnen = 1) before the elements
    // are fixed. Afterwards the fence flags are reset.
    TNeuzeichnen neu;
    neu.auswahl();
    neu.festlegen();
    teilneuzeichnen = 1;
    auswahl_fixieren();
    alles_abwaehlen();
    zaunaktiv = 0;
    zaungezeichnet = 0;
    fensterdienste().Figurzeichnen();
}

void TFenster::Fixierunglsen1Click(QObject *)
{
    if (!hilfetest(10217))
        fixierung_aufheben();
}

// The colour pipette: the next click takes the colour of the element under it.
void TFenster::Farbesuchen1Click(QObject *)
{
    if (hilfetest(10215))
        return;
    // Any running function ends before the tool code changes.
    funktionaus();
    werkzeugcode = wz_farbe_auswaehlen;
    startparameter();
}

// The property pipette: the next click takes colour, line style, pen and sub-layer (or the
// font) of the element under it.
void TFenster::Eigenschaftsuchen1Click(QObject *)
{
    if (hilfetest(1))
        return;
    funktionaus();
    // The cursor's hotspot sits at (2, 29) of the 32 by 32 image. It is set only when a canvas
    // exists.
    if (Zeichenflaeche)
        Zeichenflaeche->setCursor(QCursor(programmsymbol(QStringLiteral("pipette_voll")).pixmap(32, 32), 2, 29));
    werkzeugcode = wz_eigenschaften_auswaehlen;
    startparameter();
}
