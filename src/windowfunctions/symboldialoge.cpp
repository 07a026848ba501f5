#include "windowfunctions/symboldialoge.h"

#include "exchange/symbolbibliothek.h"
#include "exchange/symbolkonverter.h"
#include "platform/dateidialog.h"
#include "view/dateidialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

void symbolordner_gewechselt(const QString &ordner)
{
    if (ordner.isEmpty())
        return;
    const QFileInfo bibliothek(QDir(ordner).filePath(bibliotheksname(0)));
    // A link is handed on too: the unpacking refuses what it must not read.
    if (bibliothek.exists() || bibliothek.isSymLink())
        TSymbolkonverterdialog::auspacken(0, ordner);
}

void symboldialoge_einrichten()
{
    for (TDateidialog *d : {&OpenDialog2(), &SaveDialog2()}) {
        if (d->property("symbolordner").toBool())
            continue;
        d->setProperty("symbolordner", true);
        QObject::connect(d, &TDateidialog::FolderChange, d, &symbolordner_gewechselt);
    }
}
