// The data fields stored with a symbol ("Symbolinformationen") and the data masks that name
// them: ten captions with their values and the mask chosen for the symbol.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

struct TSymbolfelder {
    std::array<QString, 10> namen; // the captions Label1..Label10, colon included
    std::array<QString, 10> werte; // Edit1..Edit10
    QString maske;                 // the chosen mask, "Standard" for none
};

// What the form's FormShow loads for the symbol: its captions and values, or the default
// captions ("Bezeichnung:", "Beschreibung:", "Material:", "Gewicht:", "Preis:" and five empty
// ones) where it has none stored.
TSymbolfelder symbolfelder_laden(const QString &symboldatei);
// What the form's OK button stores: captions, values unless nurmaske, and the mask, into the
// symbol's attribute file. False when nothing could be written.
bool symbolfelder_speichern(const QString &symboldatei, const TSymbolfelder &felder, bool nurmaske);

// The masks of the form's ComboBox3: "Standard" first, then the mask list.
QStringList datenmaskennamen();
// The captions of a mask as the form's ComboBox3Change shows them; false when there is none.
bool datenmaske_lesen(const QString &maske, std::array<QString, 10> &namen);
// "Maske speichern": the captions into MASK_ + name + ".ini" and the name into the mask list.
// False when nothing was written.
bool datenmaske_speichern(const QString &name, const std::array<QString, 10> &namen);
