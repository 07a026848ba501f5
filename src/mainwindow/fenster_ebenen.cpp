// The commands of the menus "&Ebenen" and "&Unterebenen": activating a layer or sub-layer with
// the selection taken along, new, edited, deleted and moved layers and sub-layers, the display
// modes, and the sorting, manager, overview and drawing-information windows.
#include "mainwindow/fenster.h"

#include "dimensions/wandverschnitt.h"
#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/ebenenloeschen.h"
#include "editing/mehrfachkopie.h"
#include "editing/neuzeichnen.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenschutz.h"
#include "kernel/fensterdienste.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "editing/ebenendialoge.h"
#include "layers/ebenenstruktur.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "view/ansichtsbefehle.h"
#include "view/ebenenlisten.h"
#include "view/koordinateneingabe.h"
#include "view/punktmarker.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "layers/uebersicht.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QVariant>

#include <cmath>

namespace {

// The number (1..64) of a layer or sub-layer item; 0 for anything else.
uint8_t punktnummer(QObject *Sender, const std::array<QAction *, 65> &punkte)
{
    // Index 0 is skipped, so entries 1..64 map directly to numbers, and null entries never match.
    // For example, a sender stored at index 7 returns 7.
    for (size_t i = 1; i <= 64; ++i)
        if (punkte[i] && punkte[i] == Sender)
            return uint8_t(i);
    return 0;
}

bool sichtbar(const char *name)
{
    bool an = false;
    // True only when the element was found and is visible.
    return element_sichtbar(QString::fromLatin1(name), an) && an;
}

// The fence's squares or the selection frame erased, everything deselected.
void auswahl_fallen_lassen()
{
    // A fence takes precedence; while one exists, the selection frame is not erased separately.
    if (zaunaktiv == 1 || zaungezeichnet == 1) {
        punktmarkerloeschen();
        zaunaktiv = 0;
        zaungezeichnet = 0;
        zaunpunktanzahl = 0;
    } else if (auswahlvorhanden == 1) {
        rahmenloeschen();
    }
    alles_abwaehlen();
    teilneuzeichnen = 0;
}

void neuzeichnen_ausser_import()
{
    // While an import runs, nothing is redrawn.
    if (importaktiv == 1)
        return;
    teilneuzeichnen = 0;
    if (Fenster)
        Fenster->Figurzeichnen();
}

// A positive finite scale; anything else changes nothing that depends on it.
bool massstab_gueltig(double m) { return m > 0 && std::isfinite(m); }

void modusknopf_druecken(uint8_t modus, const char *k0, const char *k1, const char *k2)
{
    const char *knoepfe[] = {k0, k1, k2};
    // Any mode above 2 presses the third button; for example, mode 5 presses k2.
    element_druecken(QString::fromLatin1(knoepfe[std::min<int>(modus, 2)]), true);
}

void unterebenenmodusknopf()
{
    // The button shows the sub-layer display mode of the active layer.
    modusknopf_druecken(unterebenenanzeigemodi[ebene_gueltig(aktiveebene)], "SpeedButton77", "SpeedButton79",
                        "SpeedButton78");
}

} // namespace

void TFenster::PlanteilaktivierenClick(QObject *Sender)
{
    const uint8_t neu = punktnummer(Sender, ebenenmenue);
    // For an unknown sender or an unnamed layer, the menu is only resynchronised and nothing
    // changes.
    if (neu == 0 || ebenennamen[neu].isEmpty()) {
        ebenenmenue_abgleichen();
        return;
    }
    // With layer protection on and a nonzero row-0 protection entry for the target layer, the
    // selection or fence is dropped first, so nothing is carried into that layer.
    if (ebenenschutz_aktiv == 1 && (auswahlvorhanden == 1 || zaunaktiv == 1) && ebenenschutz[0][neu] != 0) {
        alles_abwaehlen();
        auswahlvorhanden = 0;
        zaunaktiv = 0;
    }
    bool duplizieren = false, umrechnen = false;
    if (auswahlvorhanden == 1 || zaunaktiv == 1) {
        objekttransfermodus = 3;
        // The checkbox states are read only when the dialog is accepted; otherwise neither
        // duplicating nor converting happens.
        if (Planteilaktivieren && Planteilaktivieren->exec() == QDialog::Accepted) {
            duplizieren = Planteilaktivieren->CheckBox2->isChecked();
            umrechnen = Planteilaktivieren->CheckBox1->isChecked();
        }
    } else {
        objekttransfermodus = 2;
    }
    // The branch depends on objekttransfermodus as it stands after the dialog. If it is still 3,
    // the active layer stays and only the menu and list are refreshed.
    if (objekttransfermodus == 3) {
        ebenenmenue_abgleichen();
        ebenenlistefuellen();
    } else {
        const uint8_t alt = ebene_gueltig(aktiveebene);
        // The old scale is read before aktiveebene changes, because the ratio below needs both
        // scales.
        const double s_alt = wirksamer_massstab(alt);
        aktiveunterebenen[alt] = aktiveunterebene;
        aktiveebene = neu;
        // The new layer gets the sub-layer remembered for it, or 1 when none was stored (0).
        aktiveunterebene = aktiveunterebenen[neu] != 0 ? aktiveunterebenen[neu] : 1;
        ebenenmenue_abgleichen();
        unterebenenmenue_abgleichen();
        ebenenlistefuellen();
        unterebenenlistefuellen();
        const double s_neu = wirksamer_massstab(neu);
        // The transfer runs only when objekttransfermodus is 0 or 1 here; this function itself
        // sets only 2 or 3.
        if (objekttransfermodus <= 1) {
            aenderung_vorbereiten();
            if (duplizieren)
                auswahl_duplizieren();
            // Conversion is skipped when the new scale is zero, negative or not finite.
            if (umrechnen && massstab_gueltig(s_neu))
                auswahl_umrechnen(s_neu);
            auswahl_uebertragen(objekttransfermodus);
        }
        unterebenenlistefuellen();
        // Duplicated objects keep the selection; otherwise any selection or fence is dropped after
        // the switch.
        if (duplizieren)
            teilneuzeichnen = 0;
        else if (auswahlvorhanden == 1 || zaunaktiv == 1)
            auswahl_fallen_lassen();
        teilneuzeichnen = 0;
        // Distances entered at the drawing scale keep their real size; both grid spacings
        // follow by the same ratio.
        const bool verhaeltnis = massstab_gueltig(s_alt) && massstab_gueltig(s_neu) && s_alt != s_neu;
        // The grid follows only when rastermassstabsunabhaengig is 0; the tool distances below
        // follow the ratio regardless.
        if (rastermassstabsunabhaengig == 0 && verhaeltnis) {
            rasterabstand = rasterabstand * s_alt / s_neu;
            yrasterabstand = yrasterabstand * s_alt / s_neu;
        }
        // Walls are handled for the old and new layer before the redraw.
        waende_nach_ebenenwechsel(alt, neu);
        neuzeichnen_ausser_import();
        if (verhaeltnis) {
            const double f = s_alt / s_neu;
            abrundungsradius *= f;
            fasenlaenge *= f;
            parallelabstand *= f;
            referenzabstand *= f;
            // Only the visible panels are re-initialised, so their fields show the rescaled
            // values.
            if (sichtbar("Abstandpanel"))
                initabstandpanel();
            if (sichtbar("Abstandpanel2"))
                initabstandpanel2();
            if (sichtbar("Abrundenpanel")) {
                initfasenpanel();
                initabrundenpanel();
            }
        }
    }
    // Every path past the early return ends with the status and the sub-layer mode button
    // refreshed.
    fixstatus();
    unterebenenmodusknopf();
}

void TFenster::folieaktivierenClick(QObject *Sender)
{
    const uint8_t s = punktnummer(Sender, unterebenenmenue);
    const uint8_t l = ebene_gueltig(aktiveebene);
    // s must name an existing sub-layer of the active layer; otherwise only the menu is
    // resynchronised.
    if (s == 0 || unterebenennamen[l][s].isEmpty()) {
        unterebenenmenue_abgleichen();
        return;
    }
    aktiveunterebene = s;
    // Remembered per layer, so that a later layer switch restores it.
    aktiveunterebenen[l] = s;
    unterebenenmenue_abgleichen();
    unterebenenlistefuellen();
    if (auswahlvorhanden == 1 || zaunaktiv == 1) {
        // With a selection or fence, the user chooses between assigning it to the new sub-layer
        // and dropping it.
        if (MessageDlg(systemtext60001, mtConfirmation, mbYesNo, 0) == mrYes)
            unterebene_zuweisen();
        else
            auswahl_fallen_lassen();
    }
    neuzeichnen_ausser_import();
    fixstatus();
}

void TFenster::NeuerPlanteil1Click(QObject *)
{
    if (hilfetest(521))
        return;
    // Only the selection frame is erased here; a fence is left as it is.
    if (auswahlvorhanden == 1) {
        rahmenloeschen();
        alles_abwaehlen();
    }
    const uint8_t n = freie_ebene();
    // A result of 0 means no free layer is available, and only the status is refreshed.
    if (n != 0) {
        dialog_anlegen(QStringLiteral("planteilneu"));
        if (planteilneu) {
            planteilneu->Edit1->setText(ebenenbezeichnung + QString::number(n));
            planteilneu->exec();
        }
        // The drawing is marked changed and the new layer's protection row is cleared whether or
        // not the dialog was confirmed or could be created.
        zeichnunggeaendert = 1;
        ebenenschutz[n].fill(0);
    }
    fixstatus();
}

void TFenster::NeueFolie1Click(QObject *)
{
    if (hilfetest(510))
        return;
    const uint8_t n = freie_unterebene(aktiveebene);
    // A result of 0 means no free sub-layer exists in the active layer.
    if (n != 0) {
        dialog_anlegen(QStringLiteral("folieneu"));
        if (folieneu) {
            folieneu->Edit1->setText(unterebenenbezeichnung + QString::number(n));
            folieneu->exec();
        }
        zeichnunggeaendert = 1;
    }
    fixstatus();
}

void TFenster::AktuellenPlanteilbearbeiten1Click(QObject *)
{
    if (hilfetest(519))
        return;
    dialog_anlegen(QStringLiteral("planteilneu1"));
    if (planteilneu1)
        planteilneu1->exec();
    // Marked changed even when the form is missing or the dialog was cancelled.
    zeichnunggeaendert = 1;
    fixstatus();
}

void TFenster::AktuelleFoliebearbeiten1Click(QObject *)
{
    if (hilfetest(508))
        return;
    dialog_anlegen(QStringLiteral("folieneu1"));
    if (folieneu1)
        folieneu1->exec();
    zeichnunggeaendert = 1;
    fixstatus();
}

void TFenster::SichtbarePlanteile1Click(QObject *)
{
    if (hilfetest(520))
        return;
    dialog_anlegen(QStringLiteral("planteile"));
    if (Planteile)
        Planteile->exec();
}

void TFenster::SichtbareFolien1Click(QObject *)
{
    if (hilfetest(509))
        return;
    dialog_anlegen(QStringLiteral("folien"));
    if (Folien)
        Folien->exec();
}

namespace {

bool loeschen_bestaetigt(const QString &was)
{
    return MessageDlg(systemtext60007 + was + systemtext60010, mtConfirmation, mbYesNo, 0) == mrYes;
}

// Asked only when the menu item or the delete button of the palette started it.
bool fragen(QObject *Sender, const char *menue, const char *knopf)
{
    // A call without a sender always asks for confirmation; any named sender other than the menu
    // item or the palette button deletes without asking.
    if (!Sender)
        return true;
    const QString name = Sender->objectName();
    return name == QLatin1String(menue) || name == QLatin1String(knopf);
}

void nach_strukturaenderung(TFenster &f)
{
    // The rubber-band position is reset to -1 after a layer or sub-layer is removed.
    fensterdienste().clr();
    gummibandx = -1;
    gummibandy = -1;
    ebenenlistefuellen();
    unterebenenlistefuellen();
    neuzeichnen_ausser_import();
    zeichnunggeaendert = 1;
    f.fixstatus();
}

} // namespace

void TFenster::AktuellenPlanteillschen1Click(QObject *Sender)
{
    if (hilfetest(10302))
        return;
    if (fragen(Sender, "AktuellenPlanteillschen1", "SpeedButton48") && !loeschen_bestaetigt(systemtext60009))
        return;
    // When the removal fails, nothing is refreshed and the drawing is not marked changed.
    if (!ebene_entfernen(ebene_gueltig(aktiveebene)))
        return;
    nach_strukturaenderung(*this);
}

void TFenster::AktuelleFolielschen1Click(QObject *Sender)
{
    if (hilfetest(10402))
        return;
    if (fragen(Sender, "AktuelleFolielschen1", "SpeedButton51") && !loeschen_bestaetigt(systemtext60008))
        return;
    // The sub-layer number goes through the same ebene_gueltig as layer numbers.
    if (!unterebene_entfernen(ebene_gueltig(aktiveunterebene)))
        return;
    nach_strukturaenderung(*this);
}

namespace {

void verschieben_beginnen(TFenster &f, bool unterebene)
{
    teilverschieben = 0;
    rahmenvorhanden = 0;
    if (auto *a = qobject_cast<QAction *>(bedienelement(QStringLiteral("VerschiebenteilmarkierterObjekte1"))))
        a->setChecked(false);
    TFenster::clr();
    gummibandx = -1;
    gummibandy = -1;
    alles_abwaehlen();
    // The move mode is on only while the layer or sub-layer is being selected, and is set again
    // only if something ended up selected.
    ebenenverschiebemodus = 1;
    if (unterebene)
        unterebene_auswaehlen(ebene_gueltig(aktiveunterebene));
    else
        ebene_auswaehlen(ebene_gueltig(aktiveebene), 0);
    ebenenverschiebemodus = 0;
    // 1 marks a sub-layer move, 0 a whole-layer move.
    unterebenenumfang = unterebene ? 1 : 0;
    auswahl_aktualisieren();
    if (auswahlvorhanden == 1) {
        ebenenverschiebemodus = 1;
        TFenster::bereichsfunktionen_aktiv();
        auswahl_zeigen();
    }
    TFenster::bereichsfunktionen_inaktiv();
    TFenster::pfeilaktiv();
    if (sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
    (void)f;
}

} // namespace

void TFenster::AktuellenPlanteilverschieben1Click(QObject *)
{
    // Cleared before hilfetest, so an aborted command also leaves the move mode off.
    ebenenverschiebemodus = 0;
    if (hilfetest(10303))
        return;
    verschieben_beginnen(*this, false);
}

void TFenster::N52Click(QObject *)
{
    ebenenverschiebemodus = 0;
    if (hilfetest(10403))
        return;
    verschieben_beginnen(*this, true);
}

void TFenster::NchsterPlanteil1Click(QObject *)
{
    if (hilfetest(1))
        return;
    // Stops at layer 64. The next item must exist and carry a name; triggering it runs that item's
    // action as if it were chosen from the menu.
    if (aktiveebene >= 1 && aktiveebene < 64 && ebenenmenue[size_t(aktiveebene + 1)] &&
        !ebenennamen[size_t(aktiveebene + 1)].isEmpty())
        ebenenmenue[size_t(aktiveebene + 1)]->trigger();
}

void TFenster::VorherigerPlanteil1Click(QObject *)
{
    if (hilfetest(1))
        return;
    // Only the item's existence is checked here, not the previous layer's name.
    if (aktiveebene > 1 && ebenenmenue[size_t(aktiveebene - 1)])
        ebenenmenue[size_t(aktiveebene - 1)]->trigger();
}

void TFenster::Sichtbarkeitwechseln2Click(QObject *)
{
    if (hilfetest(1))
        return;
    // The mode cycles 0, 1, 2 and back to 0.
    ebenenanzeigemodus = uint8_t((ebenenanzeigemodus + 1) % 3);
    teilneuzeichnen = 0;
    Figurzeichnen();
    modusknopf_druecken(ebenenanzeigemodus, "SpeedButton74", "SpeedButton76", "SpeedButton75");
}

void TFenster::Sichtbarkeitwechseln1Click(QObject *)
{
    if (hilfetest(1))
        return;
    // Each layer keeps its own sub-layer display mode; this cycles only the active layer's.
    uint8_t &modus = unterebenenanzeigemodi[ebene_gueltig(aktiveebene)];
    modus = uint8_t((modus + 1) % 3);
    teilneuzeichnen = 0;
    Figurzeichnen();
    unterebenenmodusknopf();
}

void TFenster::Ebenensortieren1Click(QObject *)
{
    if (hilfetest(10305))
        return;
    if (Ebenensortieren)
        Ebenensortieren->exec();
}

void TFenster::Unterebenensortieren1Click(QObject *)
{
    if (hilfetest(10405))
        return;
    if (Unterebenensortieren)
        Unterebenensortieren->exec();
}

void TFenster::Ansichtensortieren1Click(QObject *)
{
    if (hilfetest(10719))
        return;
    if (ansichtensortieren)
        ansichtensortieren->exec();
}

void TFenster::menPlanteilverwaltungClick(QObject *)
{
    if (hilfetest(0))
        return;
    if (formPlanverwaltung) {
        formPlanverwaltung->show();
        formPlanverwaltung->raise();
    }
}

void TFenster::Projektdatenbearbeiten1Click(QObject *)
{
    if (hilfetest(524))
        return;
    if (Projektdaten)
        Projektdaten->exec();
}

void TFenster::GesamterPlan1Click(QObject *Sender)
{
    if (hilfetest(10707))
        return;
    // The item toggled its tick already; the overview's own state says what to do.
    element_druecken(QStringLiteral("ToolButton143"), uebersichtoffen == 0);
    ToolButton143Click(Sender);
}

void TFenster::ToolButton143Click(QObject *)
{
    QObject *knopf = bedienelement(QStringLiteral("ToolButton143"));
    // The help context comes from the button's Tag property, or 0 when the button is missing.
    hilfekontext = knopf ? knopf->property("Tag").toInt() : 0;
    if (hilfetest(hilfekontext))
        return;
    auto *punkt = findChild<QAction *>(QStringLiteral("GesamterPlan1"));
    if (!Uebersicht)
        return;
    if (uebersichtoffen == 1) {
        Uebersicht->close();
    } else {
        Uebersicht->show();
        Uebersicht->raise();
    }
    // The tick and the button are set from uebersichtoffen as read after show or close.
    if (punkt)
        punkt->setChecked(uebersichtoffen == 1);
    element_druecken(QStringLiteral("ToolButton143"), uebersichtoffen == 1);
}

void TFenster::ebenen_einrichten()
{
    if (auto *knopf = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("ToolButton143"), this)))
        connect(knopf, &QAbstractButton::clicked, this, [this, knopf] { ToolButton143Click(knopf); });
}
