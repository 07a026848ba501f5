// The symbol load and save dialogs unpack a packed symbol library in the folders they show.
#pragma once

class QString;

// Connects "Symbol laden" and "Symbol speichern" (OpenDialog2, SaveDialog2) to
// symbolordner_gewechselt; once per dialog, however often it is called.
void symboldialoge_einrichten();
// A "Symbole.kdk" in ordner is unpacked there, as the converter unpacks it.
void symbolordner_gewechselt(const QString &ordner);
