// Small helpers the settings dialogs share.
#pragma once

class QPushButton;
class QWidget;

// A push button with its object name, caption and icon of the program's set.
QPushButton *dialogknopf(QWidget *eltern, const char *name, const char *text, const char *symbol);
// A field enabled with the window colour, or disabled with the button face.
void feld_freigeben(QWidget *feld, bool frei);
