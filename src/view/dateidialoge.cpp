/*
 * Provides the main form's named file dialogs with their titles and filters. dialog_erzeugen is
 * the one place that configures a dialog by its object name; dateidialoge_anlegen uses it to
 * create every dialog under the form, and the accessor functions go through dialog(), which first
 * looks for a direct child of the main window with that name and otherwise creates and keeps a
 * form-less instance on first use. The same configuration thus serves both cases.
 */
#include "view/dateidialoge.h"

#include "platform/bedienelemente.h"
#include "platform/dateidialog.h"
#include "view/openpladialog.h"

#include <QWidget>

#include <map>
#include <memory>

namespace {

// The form's dialogs by name, or the form-less instances.
std::unique_ptr<TDateidialog> dialog_erzeugen(const QString &name, QObject *besitzer)
{
    std::unique_ptr<TDateidialog> d;
    if (name == QLatin1String("OpenPLADialog1")) {
        // This is the only branch that builds a derived type; the static_cast in OpenPLADialog1
        // depends on it.
        d = std::make_unique<TOpenPLADialog>(besitzer, name);
        d->SetTitle(QStringLiteral("Öffnen"));
        // Each filter string alternates descriptions and patterns separated by '|', with several
        // patterns of one entry separated by ';'.
        d->SetFilter(QStringLiteral(
            "Korvida Zeichnungen (*.KDZ)|*.kdz;*.zei|PLA-Dateien (*.PLA)|*.pla|KVG-Dateien  "
            "(*.KVG)|*.kvg|DVG-Dateien  (*.DVG)|*.dvg|Backup-Dateien (*.BAK)|*.bak|Alle "
            "geeigneten Dateien|*.kdz;*.zei;*.pla;*.kvg;*.dvg;*.bak;"));
    } else if (name == QLatin1String("OpenDialog1")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("Makro einbinden"));
        d->SetFilter(QStringLiteral("Makros (*.mak)|*.mak"));
    } else if (name == QLatin1String("SaveDialog1")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::speichern, besitzer, name);
        d->SetTitle(QStringLiteral("Zeichnung speichern"));
        d->SetFilter(QStringLiteral("Korvida Zeichnung (*.KDZ)|*.kdz"));
    } else if (name == QLatin1String("SaveDialog2")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::speichern, besitzer, name);
        d->SetTitle(QStringLiteral("Symbol speichern"));
        d->SetFilter(QStringLiteral("Korvida Symbole (*.KDS)|*.kds"));
    } else if (name == QLatin1String("SaveDialog3")) {
        // The picture export sets the filter by the chosen format each time.
        d = std::make_unique<TDateidialog>(TDateidialogart::speichern, besitzer, name);
        d->SetTitle(QStringLiteral("Als Bild oder fürs Web speichern"));
    } else if (name == QLatin1String("OpenDialog2")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("Symbol laden"));
        d->SetFilter(QStringLiteral("Symbole und Details|*.kds;*.det;*.sy1;*.sy2;*.sym|Alle "
                                    "Dateien|*.*"));
    } else if (name == QLatin1String("OpenPictureDialog1")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("DXF/DWG importieren"));
        d->SetFilter(QStringLiteral("CAD-Dateien (*.DXF,*.DWG)|*.DWG;*.DXF"));
    } else if (name == QLatin1String("OpenPictureDialog2")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("HPGL-Plotdateien importieren"));
        d->SetFilter(QStringLiteral("Plotdateien|*.plt;*.hgl;*.rtl;*.hg;*.plo;*.hp;*.hp1;*.hp2;*.hpg;"
                                    "*.hpgl;*.hpgl2;*.gl2;*.prn;*.spl"));
        // Only these two import dialogs set Options here, to overwrite prompt plus resizing; the
        // other branches leave Options as constructed.
        d->Options = ofOverwritePrompt | ofEnableSizing;
    } else if (name == QLatin1String("OpenPictureDialog3")) {
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("Skalierbare Vektorgrafik importieren"));
        d->SetFilter(QStringLiteral("SVG-Dateien|*.svg"));
        d->Options = ofOverwritePrompt | ofEnableSizing;
    } else {
        // Any name not matched above becomes the graphics import dialog, so OpenDialog3, which has
        // no branch of its own, is configured here, as would be a misspelt name.
        d = std::make_unique<TDateidialog>(TDateidialogart::oeffnen, besitzer, name);
        d->SetTitle(QStringLiteral("Grafik importieren"));
        d->SetFilter(QStringLiteral(
            "Alle Grafiken|*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.gif;*.wmf;*.emf|PNG "
            "(*.PNG)|*.png|JPEG (*.JPG)|*.jpg;*.jpeg|Bitmaps (*.BMP)|*.bmp|TIFF "
            "(*.TIF)|*.tif;*.tiff|GIF (*.GIF)|*.gif|Metafiles (*.WMF, *.EMF)|*.wmf;*.emf"));
    }
    return d;
}

// Every name the accessors use appears here, so dateidialoge_anlegen creates the full set; the
// order only sets the creation order.
const char *const dialognamen[] = {"SaveDialog1", "OpenPLADialog1", "SaveDialog2", "SaveDialog3",
                                   "OpenDialog2", "OpenDialog3", "OpenDialog1", "OpenPictureDialog1",
                                   "OpenPictureDialog2", "OpenPictureDialog3"};

TDateidialog &dialog(const char *name)
{
    const QString n = QString::fromLatin1(name);
    // Only direct children of the main window are found, so a dialog must be created with the
    // window itself as its owner, as dateidialoge_anlegen does when given the main window.
    if (QWidget *fenster = hauptfenster())
        if (auto *d = fenster->findChild<TDateidialog *>(n, Qt::FindDirectChildrenOnly))
            return *d;
    // Function-local and static, so a form-less dialog is created once per name on first request
    // and kept until program end; later calls return the same object.
    static std::map<QString, std::unique_ptr<TDateidialog>> eigene;
    // operator[] inserts an empty pointer for a name seen for the first time, which the next lines
    // fill.
    std::unique_ptr<TDateidialog> &d = eigene[n];
    if (!d)
        d = dialog_erzeugen(n, nullptr);
    return *d;
}

} // namespace

TDateidialog &SaveDialog1() { return dialog("SaveDialog1"); }
// The static_cast relies on the object under this name coming from the TOpenPLADialog branch of
// dialog_erzeugen, both for the form's child and for the fallback instance.
TOpenPLADialog &OpenPLADialog1() { return static_cast<TOpenPLADialog &>(dialog("OpenPLADialog1")); }
TDateidialog &SaveDialog2() { return dialog("SaveDialog2"); }
TDateidialog &SaveDialog3() { return dialog("SaveDialog3"); }
TDateidialog &OpenDialog2() { return dialog("OpenDialog2"); }
TDateidialog &OpenDialog3() { return dialog("OpenDialog3"); }
TDateidialog &OpenPictureDialog1() { return dialog("OpenPictureDialog1"); }
TDateidialog &OpenPictureDialog2() { return dialog("OpenPictureDialog2"); }
TDateidialog &OpenPictureDialog3() { return dialog("OpenPictureDialog3"); }
TDateidialog &OpenDialog1() { return dialog("OpenDialog1"); }

void dateidialoge_anlegen(QObject *fenster)
{
    for (const char *name : dialognamen)
        dialog_erzeugen(QString::fromLatin1(name), fenster).release();
}

