// The export and import commands of the exchange formats.
#include "mainwindow/fenster.h"

#include "kernel/exportzustand.h"
#include "kernel/fensterzustand.h"
#include "platform/dateidialog.h"
#include "windowfunctions/austausch.h"

namespace {

void exportieren(int filter)
{
    SaveDialog4().SetFilterIndex(filter);
    zeichnungexportieren();
    teilneuzeichnen = 0;
    if (Fenster)
        Fenster->Figurzeichnen();
}

// The export of one layer or sub-layer: its own dialog title, the flag around the export.
void ebene_exportieren(uint8_t &schalter, const QString &titel)
{
    TDateidialog &dlg = SaveDialog4();
    const QString alt = dlg.Title();
    dlg.SetTitle(titel);
    schalter = 1;
    exportieren(1);
    schalter = 0;
    dlg.SetTitle(alt);
}

} // namespace

void TFenster::DXF2Click(QObject *)
{
    if (hilfetest(10110))
        return;
    exportieren(1);
}

void TFenster::WMF3Click(QObject *)
{
    if (hilfetest(10111))
        return;
    exportieren(2);
}

// It has no topic of its own: the help of "Exportieren als" describes it.
void TFenster::RWA1Click(QObject *)
{
    if (hilfetest(10110))
        return;
    exportieren(3);
}

void TFenster::AktuelleEbeneexportieren1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    ebene_exportieren(exportaktiveebene, QStringLiteral("Aktuelle Ebene exportieren"));
}

void TFenster::AktuelleUnterebeneexportieren1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    ebene_exportieren(exportaktiveunterebene, QStringLiteral("Aktuelle Unterebene exportieren"));
}

void TFenster::Importalt1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    fremdformat_importieren();
}

void TFenster::DorixRWAFormat1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    rwa_zuladen();
}
