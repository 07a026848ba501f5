/*
 * Exports the drawing as DXF, WMF or exchange file, and merges DXF, WMF or exchange files into it.
 * File dialogs come from dialog, which prefers a direct child of the main window with that object
 * name and otherwise builds one per name. DXF goes through a temporary exchange file in the
 * private temp folder, which is converted and then removed. WMF export draws the objects into a
 * metafile canvas. Flags such as beschaeftigt, importeinfuegen, exportlaeuft and the import kind
 * flags are held at 1 by TSchalter while the work runs.
 */
#include "windowfunctions/austausch.h"

#include "exchange/fremdformate.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/einlesezustand.h"
#include "kernel/exportzustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "platform/bedienelemente.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/metafilecanvas.h"
#include "render/renderer.h"
#include "view/zoom.h"
#include "windowfunctions/dateibefehle.h"

#include <QDir>
#include <QWidget>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <memory>

namespace {

// SaveDialog4 builds the export save dialog, OpenDialog4 the DXF/WMF import dialog, and any other
// name an exchange-file open dialog. Built dialogs live in a static map for the rest of the run,
// so the reference stays valid and later calls get the same object.
TDateidialog &dialog(const QString &name)
{
    if (QWidget *fenster = hauptfenster())
        if (auto *d = fenster->findChild<TDateidialog *>(name, Qt::FindDirectChildrenOnly))
            return *d;
    static std::map<QString, std::unique_ptr<TDateidialog>> eigene;
    std::unique_ptr<TDateidialog> &d = eigene[name];
    if (!d) {
        if (name == QLatin1String("SaveDialog4")) {
            d = std::make_unique<TDateidialog>(TDateidialogart::speichern, nullptr, name);
            d->SetTitle(QStringLiteral("Zeichnung exportieren"));
            d->SetFilter(QStringLiteral("Autocad (*.DXF)|*.DXF|Windows-Metafile (*.WMF)|*.WMF|RWA-Dateien (*.rwa)|*.RWA"));
        } else if (name == QLatin1String("OpenDialog4")) {
            d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, nullptr, name);
            d->SetTitle(QStringLiteral("DXF importieren"));
            d->SetFilter(QStringLiteral("Autocad (*.DXF)|*.dxf|Metafiles (*.WMF)|*.wmf"));
        } else {
            d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, nullptr, name);
            d->SetTitle(QStringLiteral("RWA-Datei zuladen"));
            d->SetFilter(QStringLiteral("RWA-Dateien (*.rwa)|*.rwa"));
        }
    }
    return *d;
}

QString konvertertext()
{
    return systemtext60090.isEmpty() ? QStringLiteral("Konverter aktiv, bitte warten.") : systemtext60090;
}

// Holds a flag at 1 for the time of a command.
class TSchalter {
public:
    // Sets the flag to 1, and on leaving the scope, including by an exception, sets it to 0 rather
    // than to its former value.
    explicit TSchalter(uint8_t &s) : s_(s) { s_ = 1; }
    ~TSchalter() { s_ = 0; }

private:
    uint8_t &s_;
};

// Takes the name part only, from its last dot, with the dot and in upper case: "/a.b/plan.dxf"
// gives ".DXF", and a name without a dot gives an empty string.
QString endung(const QString &datei)
{
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt < 0 ? QString() : name.mid(punkt).toUpper();
}

// Merges the exchange file that a converter wrote (or the chosen one) and removes a temporary one.
void austauschdatei_zuladen(const QString &quelle, bool (*wandler)(const QString &, const QString &),
                            uint8_t *schalter)
{
    TSchalter beschaeftigtschalter(beschaeftigt);
    TSchalter einfuegen(importeinfuegen);
    importdateiname = QFileInfo(quelle).fileName();
    fensterdienste().wartecursor(true);
    ladenfehlgeschlagen = 0;
    // With a converter, the flag schalter points to is held during conversion and reading. The
    // temporary file is read only when the converter reports success and is removed either way.
    // Without a converter, schalter is not touched.
    if (wandler) {
        TSchalter art(*schalter);
        fensterdienste().statuszeile_setzen(konvertertext());
        const QString tmp = QDir(privater_tempordner()).filePath(QStringLiteral("TMPDXF00.RWA"));
        if (wandler(quelle, tmp))
            asciidatei_lesen(tmp);
        QFile::remove(tmp);
        fensterdienste().statuszeile_setzen(QString());
    } else {
        asciidatei_lesen(quelle);
    }
    fensterdienste().wartecursor(false);
    // Only a successful load shows the whole sheet; the failure flag is cleared afterwards in
    // every case.
    if (ladenfehlgeschlagen == 0) {
        teilneuzeichnen = 0;
        gesamtesblattzeigen();
    }
    ladenfehlgeschlagen = 0;
    fensterdienste().Figurzeichnen();
}

} // namespace

TDateidialog &SaveDialog4() { return dialog(QStringLiteral("SaveDialog4")); }
TDateidialog &OpenDialog4() { return dialog(QStringLiteral("OpenDialog4")); }

bool wmf_exportieren(const QString &datei)
{
    const double bb = blattbreite, bh = blatthoehe;
    // NaN sizes also fail these tests.
    if (!(bb > 0) || !(bh > 0))
        return false;
    // f makes the longer side 32000 logical units: a 420 by 297 sheet gives f = 0.013125, lb 32000
    // and lh 22629.
    const double f = std::max(bh / 32000, bb / 32000);
    const int32_t lb = int32_t(std::lround(bb / f)), lh = int32_t(std::lround(bh / f));
    TMetafileCanvas c(lb, lh, int32_t(std::lround(bb * 100)), int32_t(std::lround(bh * 100)));
    c.abbildung_setzen(7, TSize{lb, lh}, TSize{int32_t(std::lround(bb * 2.8)), int32_t(std::lround(bh * 2.8))});
    {
        TSchalter export_(exportlaeuft);
        // Objects 0 to objektanzahl are drawn from the sheet's top-left corner at scale f while
        // exportlaeuft is 1.
        objekte_zeichnen(c, 0, objektanzahl, blattlinks, blattoben, lb, lh, 0, 0, lb, lh, f, zeichnungsmassstab);
    }
    return c.Speichern(datei);
}

void zeichnungexportieren()
{
    const QString alt = SaveDialog1().FileName();
    TDateidialog &dlg = SaveDialog4();
    // The last four characters are dropped, so "plan.kdz" is offered as "plan"; names under four
    // characters stay whole.
    dlg.SetFileName(alt.size() >= 4 ? alt.left(alt.size() - 4) : alt);
    dlg.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
    // beschaeftigt stays 1 until the end, whether or not the dialog is confirmed.
    beschaeftigt = 1;
    if (dlg.Execute()) {
        // The name as typed; the chosen filter's extension only when it has none of the three.
        QString e = dlg.FileName();
        QString x = endung(e);
        if (x != QLatin1String(".DXF") && x != QLatin1String(".WMF") && x != QLatin1String(".RWA")) {
            static const char *const endungen[] = {".DXF", ".WMF", ".RWA"};
            // The filter index, clamped to 1..3, picks the extension: "plan" with filter 2 becomes
            // "plan.WMF", and "plan.txt" with filter 1 becomes "plan.txt.DXF".
            const int i = std::clamp(dlg.FilterIndex(), 1, 3);
            e += QString::fromLatin1(endungen[i - 1]);
            x = endung(e);
            dlg.SetFileName(e);
        }
        fensterdienste().wartecursor(true);
        if (x == QLatin1String(".DXF")) {
            // Through a private exchange file, removed afterwards.
            const QString t = QDir(privater_tempordner()).filePath(QStringLiteral("TMPDXF00.RWA"));
            bool geschrieben = false;
            {
                TSchalter export_(exportieren_aktiv);
                // asciidatei_schreiben writes under SaveDialog1's name, so that name points to the
                // temporary file only for the write.
                SaveDialog1().SetFileName(t);
                geschrieben = asciidatei_schreiben();
                SaveDialog1().SetFileName(alt);
            }
            if (geschrieben) {
                fensterdienste().statuszeile_setzen(konvertertext());
                // A non-zero converter result is shown with its number; the temporary file is
                // removed either way.
                const uint16_t fehler = asciizudxf(t, e);
                fensterdienste().statuszeile_setzen(QString());
                if (fehler != 0)
                    MessageDlg(QStringLiteral("DXF-Export-Error ") + QString::number(fehler), mtWarning, mbOK, 0);
            }
            QFile::remove(t);
        } else if (x == QLatin1String(".WMF")) {
            if (!wmf_exportieren(e))
                MessageDlg(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(e) +
                               QStringLiteral("“ konnte nicht geschrieben werden."),
                           mtError, mbOK, 0);
        } else {
            // The exchange file itself, in plain mode.
            SaveDialog1().SetFileName(e);
            asciidatei_schreiben();
        }
        fensterdienste().wartecursor(false);
    }
    exportieren_aktiv = 0;
    beschaeftigt = 0;
    // Gives back the drawing's own name, which the exchange-file branch replaced with e.
    SaveDialog1().SetFileName(alt);
}

void fremdformat_importieren()
{
    TDateidialog &dlg = OpenDialog4();
    if (!dlg.Execute())
        return;
    const QString f = dlg.FileName();
    const QString x = endung(f);
    // Other extensions return without loading.
    if (x == QLatin1String(".DXF"))
        austauschdatei_zuladen(f, dxfzuascii, &dxfimportaktiv);
    else if (x == QLatin1String(".WMF"))
        austauschdatei_zuladen(f, wmfzuascii, &wmfimportaktiv);
}

void rwa_zuladen()
{
    // This name matches neither named case, so the exchange-file open dialog is used; no converter
    // or kind flag is passed.
    TDateidialog &dlg = dialog(QStringLiteral("OpenDialog5"));
    if (!dlg.Execute())
        return;
    austauschdatei_zuladen(dlg.FileName(), nullptr, nullptr);
}
