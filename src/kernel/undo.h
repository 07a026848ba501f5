// Undo and redo by per-element step marks: every element carries an undo state and a
// partner state; the step counter decides which elements are live.
#pragma once

#include <cstdint>

// The current step; 0 = nothing done. Element i is live while 0 < state ≤ undostufe.
extern int8_t undostufe;
// The highest step reached; undostufe+1 .. hoechsteundostufe can be redone.
extern uint8_t hoechsteundostufe;
// The configured undo depth (10, 50 or 100); values above 100 count as 100.
extern uint8_t undostufen;
// Tool code of the last copy-on-modify; -1 = none, so the next edit copies again.
extern int32_t letzteaenderungscode;
// The same variable under the name the selection code uses.
extern int32_t &aenderungswerkzeug;

// State and partner 0 for every entry, both counters 0, undo and redo disabled.
void undo_zuruecksetzen();
// Begins a new step: discards the redo branch, shifts old steps down when the depth is
// exceeded and frees dead elements. The later elements move down into the gaps, so a count
// or element number taken before is stale afterwards (a count that must outlive the step is
// kept in a TGemerkteAnzahl); the picked elements (gefundenesobjekt, zweitesobjekt,
// auswahlbild, textobjekt) move with their elements.
void undoschritt_beginnen();
// Undoes one step.
void rueckgaengig();
// Redoes one step.
void wiederherstellen();
// Deletes the selection undoably (in a new step), with groups left empty by it.
void auswahl_loeschen();
// Copy-on-modify: keeps the old version of every selected element as a deleted copy right
// behind its run of selected elements, so that undo brings it back. Called before a
// command changes selected elements in place.
void aenderung_vorbereiten();
// Frees the elements of the discarded redo branch; called by undoschritt_beginnen.
void redozweig_verwerfen();
// Frees dead elements and closes the gaps; called by undoschritt_beginnen.
void toteobjekte_entfernen();

// A count of the store's first entries that stays right while an undo step frees dead
// elements among them: a command whose count must outlive a step that a reader or writer it
// calls begins keeps it here. Every freed entry at or below the count lowers it.
class TGemerkteAnzahl {
public:
    explicit TGemerkteAnzahl(int32_t anzahl);
    ~TGemerkteAnzahl();
    TGemerkteAnzahl(const TGemerkteAnzahl &) = delete;
    TGemerkteAnzahl &operator=(const TGemerkteAnzahl &) = delete;

    int32_t wert() const { return wert_; }

private:
    int32_t wert_;
};
