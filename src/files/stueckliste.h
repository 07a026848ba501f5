// The bill of materials ("Stückliste"): the symbols or named groups of the drawing listed
// with the data fields of their mask.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The choices of the form's ComboBox1: "Alle Symbole", "Alle benannten Gruppen", then the
// masks of the mask list.
QStringList stuecklistenauswahl();

// The form chooses the entry, sets its columns and closes by its OK button.
void stueckliste_waehlen(const QString &auswahl);

// The table of the form's StringGrid1 for the chosen entry as its ComboBox1Change builds it:
// row 0 the column titles, the entries from row 1, the row count being the entries + 2.
std::vector<QStringList> stueckliste_erzeugen(const QString &auswahl);
