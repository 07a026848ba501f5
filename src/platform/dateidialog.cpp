/*
 * Shows open, save and folder dialogs, each of which first asks the process-wide hook and builds a
 * non-native QFileDialog only when no hook is set. Execute calls waehlen repeatedly until a save
 * name holds more than blanks and an extension, and reports each refused name through MessageDlg.
 * waehlen copies the component's properties into a request or into the dialog, then writes the
 * chosen name and the 1-based filter index back. ordnerwahl_zeigen does the same for folders,
 * keeping a status line and the OK button's state in step with the owner's callback while the
 * dialog is open.
 */
#include "platform/dateidialog.h"

#include "platform/dienste.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A function-local static, built on first use; the default std::function is empty, so haken()
// tests false until dateidialoghaken_setzen stores one.
TDateidialoghaken &haken()
{
    static TDateidialoghaken h;
    return h;
}

// Climbs the QObject parents to the first widget and returns its top-level window; with no widget
// ancestor it falls back to the active window, which may be null and leaves the dialog without a
// parent.
QWidget *besitzerfenster(QObject *o)
{
    for (; o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    return QApplication::activeWindow();
}

// The folder the dialog starts in: InitialDir, else the folder of the name it shows.
QString startordner(const QString &ordner, const QString &dateiname)
{
    // Example: an InitialDir "/tmp" that exists wins; otherwise a FileName "/home/a/x.kdz" gives
    // "/home/a" when that folder exists; otherwise the process's current folder.
    if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
        return ordner;
    const QFileInfo info(dateiname);
    if (!dateiname.isEmpty() && info.dir().exists())
        return info.absolutePath();
    return QDir::currentPath();
}

// Searches the dialog's child widgets, so it finds the accept button only because the dialog is
// non-native; gives nullptr when there is no button box.
QPushButton *okknopf(QFileDialog &dialog)
{
    if (auto *knoepfe = dialog.findChild<QDialogButtonBox *>())
        for (QAbstractButton *k : knoepfe->buttons())
            if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole)
                return qobject_cast<QPushButton *>(k);
    return nullptr;
}

} // namespace

void dateidialoghaken_setzen(TDateidialoghaken h) { haken() = std::move(h); }
TDateidialoghaken dateidialoghaken() { return haken(); }

TDateidialog::TDateidialog(TDateidialogart art, QObject *besitzer, const QString &name)
    : QObject(besitzer), art_(art)
{
    setObjectName(name);
}

QStringList TDateidialog::namensfilter(const QString &filter)
{
    QStringList ergebnis;
    const QStringList teile = filter.split(QLatin1Char('|'));
    // Even parts are labels and odd parts are patterns; a trailing label without patterns is
    // skipped by k + 1 < size. Example: "Text|*.a;*.b|Bild|*.C" gives "Text (*.a *.A *.b *.B)" and
    // "Bild (*.c *.C)".
    for (qsizetype k = 0; k + 1 < teile.size(); k += 2) {
        QStringList muster;
        for (const QString &m : teile[k + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            if (t.isEmpty())
                continue;
            if (!muster.contains(t.toLower()))
                muster << t.toLower();
            if (!muster.contains(t.toUpper()))
                muster << t.toUpper();
        }
        // A pair whose patterns are all blank yields no entry, so FilterIndex counts only the
        // pairs that produced one.
        if (!muster.isEmpty())
            ergebnis << teile[k].trimmed() + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) +
                            QLatin1Char(')');
    }
    return ergebnis;
}

void TDateidialog::dialog_einrichten(QFileDialog &) {}

namespace {

// A name to save under has more than blanks and an extension: "   " and "   .KDZ" would
// become files that no one can tell apart from a blank.
bool dateiname_leer(const QString &pfad)
{
    // Example: "   .KDZ" is cut at its last dot to "   ", which trims to empty, so it counts as
    // blank; ".kdz" becomes "" and is blank too; "a.b.kdz" keeps "a.b".
    QString name = QFileInfo(QDir::fromNativeSeparators(pfad)).fileName();
    if (const qsizetype punkt = name.lastIndexOf(QLatin1Char('.')); punkt >= 0)
        name.truncate(punkt);
    return name.trimmed().isEmpty();
}

} // namespace

bool TDateidialog::Execute()
{
    // Asked again until the name to save under is one.
    while (waehlen()) {
        // Open dialogs and any non-blank save name end the loop; a cancel makes waehlen false and
        // Execute returns false.
        if (art_ != TDateidialogart::speichern || !dateiname_leer(dateiname_))
            return true;
        MessageDlg(QStringLiteral("„%1“ ist kein gültiger Dateiname: Außer Leerzeichen und der Endung enthält "
                                  "er nichts.\r\n\r\nBitte geben Sie einen Namen ein.")
                       .arg(QFileInfo(QDir::fromNativeSeparators(dateiname_)).fileName()),
                   mtError, mbOK, 0);
    }
    return false;
}

bool TDateidialog::waehlen()
{
    // A hook answer sets only FileName and FilterIndex; no widget is made and FolderChange is
    // never emitted.
    if (haken()) {
        TDateianfrage anfrage;
        anfrage.art = art_;
        anfrage.name = objectName();
        anfrage.titel = titel_;
        anfrage.ordner = ordner_;
        anfrage.dateiname = dateiname_;
        anfrage.filter = filter_;
        anfrage.filterindex = filterindex_;
        const TDateiantwort antwort = haken()(anfrage);
        if (!antwort.bestaetigt)
            return false;
        dateiname_ = antwort.dateiname;
        filterindex_ = antwort.filterindex;
        return true;
    }

    QFileDialog dialog(besitzerfenster(parent()), titel_, startordner(ordner_, dateiname_));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(art_ == TDateidialogart::speichern ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
    dialog.setFileMode(art_ == TDateidialogart::speichern ? QFileDialog::AnyFile
                                                          : QFileDialog::ExistingFile);
    // Of the Options bits, only ofOverwritePrompt is read here.
    if (art_ == TDateidialogart::speichern && !(Options & ofOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filter = namensfilter(filter_);
    if (!filter.isEmpty()) {
        dialog.setNameFilters(filter);
        // FilterIndex is 1-based; an index outside the list leaves the dialog's first filter
        // selected.
        if (filterindex_ >= 1 && filterindex_ <= filter.size())
            dialog.selectNameFilter(filter[filterindex_ - 1]);
    }
    if (!dateiname_.isEmpty())
        dialog.selectFile(QFileInfo(dateiname_).fileName());
    // Called after filters and the preselected name are set, before the folder signals are
    // connected and the dialog runs.
    dialog_einrichten(dialog);
    // The dialog's own signal misses folders typed into the name field; its file model's root
    // follows every change. Each folder is reported once in a row.
    QString gezeigt;
    const auto ordner_gezeigt = [this, &gezeigt](const QString &ordner) {
        const QString pfad = QDir(ordner).absolutePath();
        // The absolute path is compared with the last one reported, so the model's signal and
        // directoryEntered for the same folder emit only once.
        if (ordner.isEmpty() || pfad == gezeigt)
            return;
        gezeigt = pfad;
        emit FolderChange(pfad);
    };
    connect(&dialog, &QFileDialog::directoryEntered, &dialog, ordner_gezeigt);
    if (auto *modell = dialog.findChild<QFileSystemModel *>())
        connect(modell, &QFileSystemModel::rootPathChanged, &dialog, ordner_gezeigt);
    // The zero timer fires inside exec's event loop, so the opening folder is reported once the
    // dialog runs.
    QTimer::singleShot(0, &dialog, [&dialog, ordner_gezeigt] { ordner_gezeigt(dialog.directory().absolutePath()); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    dateiname_ = QDir::toNativeSeparators(dialog.selectedFiles().first());
    // indexOf gives -1 when no filters were set, and FilterIndex then keeps its old value.
    const qsizetype k = filter.indexOf(dialog.selectedNameFilter());
    if (k >= 0)
        filterindex_ = int(k + 1);
    return true;
}

bool ordnerwahl_zeigen(TOrdnerwahl &wahl)
{
    if (haken()) {
        TDateianfrage anfrage;
        anfrage.art = TDateidialogart::ordner;
        anfrage.titel = wahl.titel;
        anfrage.ordner = wahl.pfad;
        anfrage.dateiname = wahl.pfad;
        const TDateiantwort antwort = haken()(anfrage);
        if (!antwort.bestaetigt)
            return false;
        wahl.pfad = antwort.dateiname;
        return true;
    }

    QFileDialog dialog(wahl.besitzer ? wahl.besitzer : QApplication::activeWindow(), wahl.titel,
                       wahl.pfad.isEmpty() ? QDir::homePath() : wahl.pfad);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    auto *status = new QLabel(wahl.statustext, &dialog);
    status->setObjectName(QStringLiteral("Statuszeile"));
    status->setVisible(!wahl.statustext.isEmpty());
    // The status label joins the layout as a new full-width row only when the layout is a grid.
    if (auto *raster = qobject_cast<QGridLayout *>(dialog.layout()))
        raster->addWidget(status, raster->rowCount(), 0, 1, raster->columnCount());
    // The dialog sets its OK button itself whenever the selection changes; the owner's state
    // is set again after it.
    auto okzustand = [&dialog, &wahl] {
        if (QPushButton *ok = okknopf(dialog))
            ok->setEnabled(wahl.okaktiv);
    };
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                     [&dialog, &wahl, status, okzustand](const QString &pfad) {
                         if (wahl.auswahl_geaendert) {
                             // The callback gets a copy of the path, so any change it makes to the
                             // path is dropped; only statustext and okaktiv are taken back.
                             QString neu = pfad;
                             wahl.auswahl_geaendert(neu, wahl.statustext, wahl.okaktiv);
                             status->setText(wahl.statustext);
                             status->setVisible(!wahl.statustext.isEmpty());
                         }
                         // Deferred so that it runs after the dialog has set the OK button itself
                         // for the new selection.
                         QTimer::singleShot(0, &dialog, okzustand);
                     });
    QTimer::singleShot(0, &dialog, okzustand);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    wahl.pfad = QDir::toNativeSeparators(dialog.selectedFiles().first());
    return true;
}
