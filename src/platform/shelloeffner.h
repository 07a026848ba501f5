// Documents, folders and web addresses go to the desktop's opener, as a double click in the
// file manager would open them. Tests replace the opener.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands the address to the desktop opener; false when no program took it.
bool shell_oeffnen(const QUrl &ziel);
// A local file or folder, or a web address with its scheme ("https://...", "mailto:...").
bool shell_oeffnen(const QString &ziel);
// True when the text names a web address rather than a file.
bool ist_webadresse(const QString &ziel);

// Tests answer instead of the desktop; nullptr restores it.
void shelloeffner_setzen(std::function<bool(const QUrl &ziel)> oeffner);
