// The hatch side panel: the hatches of the hatch folder as a column of preview tiles; a click
// chooses the standard hatch, a double click opens the hatch dialog, a tile dropped on a
// closed shape gives it the hatch. At start-up schraffuren_init puts the hatch files in order.
#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>

#include <cstdint>

class QObject;

// Fills the side panel's hatch list with the names of the hatch dialog's name list; with
// auswahl its current item is selected as well.
void schraffurpanel_fuellen(bool auswahl);

// Connects the list and the turn field below form.
void schraffurpanel_einrichten(QObject *form);

// The caption of a hatch tile whose text may be breite pixels wide in the font: the whole name
// where it fits, else shortened as every side-panel caption is.
QString schraffurbeschriftung(const QString &name, const QFont &schrift, int breite);

// The tile of hatch name (without the installation's code) in a box of breite × hoehe,
// chosen or not, drawn as the list shows it.
QImage schraffurkachel(const QString &name, int breite, int hoehe, bool gewaehlt);

// What the start-up order of the hatch files could not do.
struct TSchraffurordnung {
    // The paths of the files left as they were and of the hatch folders that could not be read.
    QStringList geblieben;
    // Of those, the files whose new name is taken: only deleting a file changes that.
    QStringList vergeben;
};

// The start-up order of the hatch files: the old store "schraffur.ini" of the settings folder
// converted once when the user agrees, file names cleaned, the installation's code added to
// standard hatches without one. A name already taken or a failed rename leaves the file as it
// is (the status line names it); nothing is deleted.
TSchraffurordnung schraffuren_init();

// What of o the user is to be told at this start: all but the taken names told at an earlier
// start. The taken names are remembered in the settings file, and those no longer taken
// forgotten, so that one that comes back is told again.
QStringList ungemeldete_schraffurfehler(const TSchraffurordnung &o);
