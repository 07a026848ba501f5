// The main form's duplicate removal and drawing statistics.
#include "mainwindow/fenster.h"

#include "editing/duplikate.h"
#include "editing/zeichnungsstatistik.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "platform/radiogruppe.h"

#include <QWidget>

namespace {

// The duplicates dialog with the captions of one search; true when the user confirmed it.
bool duplikatedialog(const QString &titel, const QString &gruppe)
{
    // Cleared before the dialog, so a missing form or a dialog closed without setting it both
    // count as not confirmed. Only a value of 1 left after exec counts.
    duplikatebestaetigt = 0;
    if (!Duplikate)
        return false;
    Duplikate->setWindowTitle(titel);
    // One form serves all three searches; only the window title and the group caption change.
    Duplikate->RadioGroup1->setTitle(gruppe);
    Duplikate->exec();
    return duplikatebestaetigt == 1;
}

void label16_verbergen()
{
    // The widget is looked up by name; when none of that name exists, nothing is hidden.
    if (auto *w = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Label16"))))
        w->hide();
}

} // namespace

void TFenster::DoppeltenLinien1Click(QObject *)
{
    if (hilfetest(10210))
        return;
    if (duplikatedialog(QStringLiteral("Doppelte Linien löschen"),
                        QStringLiteral("Doppelte Linien suchen")))
        doppeltelinien_loeschen();
    // Label16 is hidden after each search, whether or not the deletion was confirmed.
    label16_verbergen();
}

void TFenster::DoppeltenKreise1Click(QObject *)
{
    if (hilfetest(10210))
        return;
    if (duplikatedialog(QStringLiteral("Doppelte Kreise und Ellipsen löschen"),
                        QStringLiteral("Doppelte Kreise und Ellipsen suchen")))
        doppeltekreise_loeschen();
    label16_verbergen();
}

void TFenster::DoppeltenPolygone1Click(QObject *)
{
    if (hilfetest(10210))
        return;
    if (duplikatedialog(QStringLiteral("Doppelte Polygone löschen"),
                        QStringLiteral("Doppelte Polygone suchen")))
        doppeltepolygone_loeschen();
    label16_verbergen();
}

void TFenster::IdentischenObjekte1Click(QObject *)
{
    // Identical objects are deleted without the duplicates dialog.
    if (!hilfetest(10211))
        identischeobjekte_loeschen();
}

void TFenster::Zeichnungsstatistik1Click(QObject *)
{
    if (hilfetest(546))
        return;
    if (Zeichnungsstatistik)
        Zeichnungsstatistik->exec();
}
