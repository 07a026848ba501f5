/*
 * Brings the layer and sub-layer lists, the scale panel and the context menu in line with the
 * current layer and selection, and decides whether an object is shown under the current layer and
 * display settings. Controls are looked up by object name on each call; the small helpers in the
 * anonymous namespace skip any that is missing. The list functions also write the layer numbers,
 * file name and scale into fixed rows of zeichnungsinfo, and objekt_sichtbar tests layer, then
 * sub-layer, then the switch for the object's kind.
 */
#include "view/ebenenlisten.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichnungsinfo.h"
#include "platform/bedienelemente.h"
#include "platform/grundtypen.h"
#include "platform/zahlenformat.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

namespace {

QComboBox *kombi(const char *name)
{
    return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)));
}

QAction *punkt(const char *name)
{
    return qobject_cast<QAction *>(bedienelement(QString::fromLatin1(name)));
}

void aktiv(const char *name, bool an)
{
    if (QAction *a = punkt(name))
        a->setEnabled(an);
}

void sichtbar(const char *name, bool an)
{
    if (QAction *a = punkt(name))
        a->setVisible(an);
}

void beschriften(const char *name, const QString &text)
{
    if (QAction *a = punkt(name))
        a->setText(text);
}

// Rows 28, 29, 30, 47 and 48 are the ones this file writes through this helper.
void zeile_setzen(int zeile, const QString &wert) { zeichnungsinfo.wert(zeile) = wert; }

void nummern_eintragen()
{
    // Row 47 takes the active layer and row 48 the active sub-layer, both as plain numbers.
    zeile_setzen(47, QString::number(aktiveebene));
    zeile_setzen(48, QString::number(aktiveunterebene));
}

// The panel's text, whichever kind of widget shows it.
void paneltext_setzen(const char *name, const QString &text)
{
    // A label gets the text directly; another widget gets it in its first direct child label,
    // which is created, and added to its layout when it has one, if none exists. Every found
    // object also gets a Caption property with the same text.
    QObject *o = bedienelement(QString::fromLatin1(name));
    if (!o)
        return;
    if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setText(text);
        return;
    }
    if (auto *w = qobject_cast<QWidget *>(o)) {
        // A frame panel shows its caption in a label of its own.
        QLabel *l = w->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (!l) {
            l = new QLabel(w);
            if (w->layout())
                w->layout()->addWidget(l);
        }
        l->setText(text);
    }
    o->setProperty("Caption", text);
}

} // namespace

void ebenenlistefuellen()
{
    QComboBox *c = kombi("ComboBox5");
    if (c) {
        // Blocking signals keeps clear() and the refill below from reporting selection changes.
        const QSignalBlocker sperre(c);
        c->clear();
    }
    // With layer 0 the list stays empty and the panel and info rows keep their old content.
    if (aktiveebene != 0) {
        if (c) {
            const QSignalBlocker sperre(c);
            for (int i = 1; i <= 64; ++i)
                if (!ebenennamen[size_t(i)].isEmpty())
                    c->addItem(ebenennamen[size_t(i)]);
            // aktiveebene - 1 is taken as the list position, so it points at the active layer as
            // long as layers 1 to aktiveebene - 1 all have names; a position at or past the count
            // selects nothing.
            c->setCurrentIndex(aktiveebene - 1 < c->count() ? aktiveebene - 1 : -1);
        }
        const uint8_t e = ebene_gueltig(aktiveebene);
        // A layer scale of 0 means the drawing scale is shown; e.g. layer scale 0 and drawing
        // scale 50 give "M 1:50".
        const double massstab = ebenenmassstaebe[e] != 0 ? ebenenmassstaebe[e] : zeichnungsmassstab;
        const QString text = QStringLiteral("M 1:") + FloatToStr(massstab);
        paneltext_setzen("Panel1", text);
        QString datei;
        // Row 28 gets only the file name part of the open dialog's FileName, or an empty string
        // when that dialog is not found.
        if (QObject *dialog = bedienelement(QStringLiteral("OpenPLADialog1")))
            datei = QFileInfo(dialog->property("FileName").toString()).fileName();
        zeile_setzen(28, datei);
        zeile_setzen(30, text);
        zeile_setzen(29, ebenennamen[e]);
        nummern_eintragen();
    }
    if (c)
        c->update();
}

void unterebenenlistefuellen()
{
    QComboBox *c = kombi("ComboBox8");
    if (c) {
        const QSignalBlocker sperre(c);
        c->clear();
        if (aktiveebene != 0 && aktiveunterebene != 0) {
            const auto &namen = unterebenennamen[ebene_gueltig(aktiveebene)];
            for (int i = 1; i <= 64; ++i)
                if (!namen[size_t(i)].isEmpty())
                    c->addItem(namen[size_t(i)]);
            c->setCurrentIndex(aktiveunterebene - 1 < c->count() ? aktiveunterebene - 1 : -1);
        }
        c->update();
    }
    // A second named sub-layer means the layer has several: the sub-layer controls show.
    const bool mehrere = !unterebenennamen[ebene_gueltig(aktiveebene)][2].isEmpty();
    if (mehrere)
        fensterdienste().unterebenen_ein();
    else
        fensterdienste().unterebenen_aus();
    nummern_eintragen();
}

void ebenennamen_loeschen()
{
    for (size_t i = 1; i <= 64; ++i) {
        ebenennamen[i].clear();
        // Both menu entries of each number are emptied, hidden and unchecked; an entry the window
        // services do not return is skipped.
        for (QAction *a : {fensterdienste().ebenenmenuepunkt(int(i)),
                           fensterdienste().unterebenenmenuepunkt(int(i))}) {
            if (!a)
                continue;
            a->setText(QString());
            a->setVisible(false);
            a->setChecked(false);
        }
        // Rows 1 to 64 of the sub-layer names are cleared completely; row 0 of both name arrays is
        // left as it is.
        for (QString &name : unterebenennamen[i])
            name.clear();
    }
}

bool objekt_sichtbar(int32_t i)
{
    // Indices outside 1..objektanzahlgesamt, beyond the undo states or of objects that no longer
    // live count as invisible.
    if (i < 1 || i > objektanzahlgesamt || size_t(i) >= undozustaende.size() || !objekt_lebt(i))
        return false;
    const bool hilfslinie = isthilfslinie(i);
    // ebene and unterebene write into the variable passed; its value goes through ebene_gueltig
    // before it indexes the visibility arrays.
    uint8_t l = 1;
    ebene(i, l);
    l = ebene_gueltig(l);
    // An object on another layer shows only if it is a guide line, all layers are shown (mode 1),
    // or mode is 2 and its flag in row 0 of ebenensichtbarkeit is set; the sub-layer test below
    // repeats this with the layer's own mode and row.
    if (!(l == aktiveebene || hilfslinie || ebenenanzeigemodus == 1 ||
          (ebenenanzeigemodus == 2 && ebenensichtbarkeit[0][l] != 0)))
        return false;
    uint8_t s = 1;
    unterebene(i, s);
    s = ebene_gueltig(s);
    if (!(s == aktiveunterebenen[l] || hilfslinie || unterebenenanzeigemodi[l] == 1 ||
          (unterebenenanzeigemodi[l] == 2 && ebenensichtbarkeit[l][s] != 0)))
        return false;
    int16_t stil = 1;
    switch (objektart(i)) {
    case art_bemassung: return bemassungenanzeigen == 1;
    case art_bitmap: return bitmapsanzeigen == 1;
    case art_flaechenfuellung: return flaechenanzeigen == 1;
    case art_verlauf: return verlaeufeanzeigen == 1;
    case art_text:
    case art_fliesstext: return beschriftungenanzeigen == 1;
    case art_linie:
        objektlinienstil(i, stil);
        // Line styles 50 to 69 follow the guide-line switch; e.g. style 55 follows
        // hilfslinienanzeigen, style 3 linienanzeigen.
        return (stil >= 50 && stil <= 69) ? hilfslinienanzeigen == 1 : linienanzeigen == 1;
    case art_bogen:
    case art_polygon:
    case art_bezier:
    case art_spline: {
        objektlinienstil(i, stil);
        // A positive style follows the line switch; a negative one is a fill, shown by the hatch
        // switch when it has a hatch name and by the area switch when not; style 0 always shows.
        if (stil > 0)
            return linienanzeigen == 1;
        if (stil < 0) {
            QString schraffur;
            schraffurname(i, schraffur);
            return schraffur.isEmpty() ? flaechenanzeigen == 1 : schraffurenanzeigen == 1;
        }
        return true;
    }
    default: return true;
    }
}

void kontextmenu_anpassen()
{
    // Every call first resets ungroup to disabled with its default caption and hides the
    // extra-information entry, so nothing from the previous object carries over.
    aktiv("Gruppeauflsen1", false);
    beschriften("Gruppeauflsen1", QStringLiteral("Gruppe auflösen"));
    sichtbar("Zusatzinformationen1", false);
    const int32_t g = gefundenesobjekt;
    // gefunden also requires the index to lie within objektarten, so objektart is only called for
    // indices that array covers.
    const bool gefunden = g > 0 && g <= objektanzahlgesamt && size_t(g) < objektarten.size();
    const TObjektart art = gefunden ? objektart(g) : TObjektart(0);
    if (auswahleinheiten > 1) {
        if (gefunden && art == art_gruppenanfang) {
            aktiv("Information1", true);
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            gruppenrahmen(g, x1, y1, x2, y2);
            sichtbar("Zusatzinformationen1", true);
            // Extra information is offered only for a named group whose name is not "Mauerlinien".
            aktiv("Zusatzinformationen1", !objektgruppenname.isEmpty() &&
                                              objektgruppenname != QLatin1String("Mauerlinien"));
        } else {
            aktiv("Information1", false);
        }
        aktiv("Gruppieren1", true);
        aktiv("Gruppeauflsen1", true);
    } else {
        aktiv("Information1", g > 0);
    }
    // The flow-text captions and entries apply only when exactly one selection unit is selected
    // and it is a flow text.
    const bool fliesstext = gefunden && auswahleinheiten == 1 && art == art_fliesstext;
    beschriften("SpiegelnmitKopie1", fliesstext ? QStringLiteral("Position spiegeln mit Kopie")
                                                : QStringLiteral("Spiegeln mit Kopie"));
    beschriften("SpiegelnohneKopie1", fliesstext ? QStringLiteral("Position spiegeln ohne Kopie")
                                                 : QStringLiteral("Spiegeln ohne Kopie"));
    if (gefunden) {
        if (art == art_gruppenanfang) {
            aktiv("Gruppeauflsen1", true);
            QString name;
            gruppenname_lesen(g, name);
            if (name == QLatin1String("Mauerlinien"))
                beschriften("Gruppeauflsen1", QStringLiteral("Wand auflösen"));
        }
        sichtbar("Texteditieren1", fliesstext);
        sichtbar("N34", fliesstext);
        if (fliesstext)
            aktiv("Information1", false);
        // Metafiles can be neither rotated nor mirrored; every other found kind can.
        const bool drehbar = art != art_metafile;
        aktiv("Drehen3", drehbar);
        aktiv("SpiegelnohneKopie1", drehbar);
        aktiv("SpiegelnmitKopie1", drehbar);
        // The command shows the information of whatever kind was found, texts and elements of
        // a larger selection included.
        aktiv("Information1", true);
    } else if (g <= 0) {
        // With nothing found the flow-text entries hide and rotating and mirroring depend on
        // auswahlsonderfall; a positive g that failed the range checks changes none of these
        // entries.
        sichtbar("Texteditieren1", false);
        sichtbar("N34", false);
        const bool erlaubt = auswahlsonderfall != 1;
        aktiv("Drehen3", erlaubt);
        aktiv("Spiegeln1", erlaubt);
        aktiv("SpiegelnmitKopie1", erlaubt);
    }
}

void panelfarbe_setzen(QWidget *panel, int32_t farbe)
{
    if (!panel)
        return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, farbe_zu_qcolor(farbe));
    panel->setPalette(p);
    // Qt paints a child widget's Window colour only with autoFillBackground set; the Color
    // property keeps the original integer for code that reads it back.
    panel->setAutoFillBackground(true);
    panel->setProperty("Color", farbe);
}
