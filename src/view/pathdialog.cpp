/*
 * Execute packs the title, path, status text, OK state and the file-system-only option into a
 * TOrdnerwahl and shows it modally. Selection changes go through OnSelChanged, whose setter calls
 * flow back into the open dialog.
 */
#include "view/pathdialog.h"

#include "platform/dateidialog.h"

#include <QWidget>

TPathDialog::TPathDialog(QObject *owner) : QObject(owner) {}

void TPathDialog::SetStatusText(const QString &wert) { statustext_ = wert; }
void TPathDialog::SetPathName(const QString &wert) { pfad_ = wert; }
void TPathDialog::SetEnableOk(bool wert) { okaktiv_ = wert; }

bool TPathDialog::Execute()
{
    TOrdnerwahl wahl;
    wahl.titel = Title;
    wahl.pfad = pfad_;
    wahl.statustext = statustext_;
    wahl.okaktiv = okaktiv_;
    wahl.nurdateisystem = (Options & poReturnOnlyFsDirs) != 0;
    // The dialog's owner is the top-level window of the nearest widget among the component's
    // ancestors; with none, besitzer is not set.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o)) {
            wahl.besitzer = w->window();
            break;
        }
    // What the handlers set while the dialog is open goes straight to it.
    wahl.auswahl_geaendert = [this](QString &pfad, QString &status, bool &ok) {
        if (!OnSelChanged)
            return;
        pfad_ = pfad;
        OnSelChanged(this);
        status = statustext_;
        ok = okaktiv_;
    };
    const QString vorher = pfad_;
    offen_ = true;
    const bool gewaehlt = ordnerwahl_zeigen(wahl);
    offen_ = false;
    // Cancelling restores the path, undoing what the callback wrote while the dialog was open.
    if (!gewaehlt) {
        pfad_ = vorher;
        return false;
    }
    pfad_ = wahl.pfad;
    return true;
}
