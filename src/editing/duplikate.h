// Duplicate removal: lines, circles and ellipses, or polygons that lie exactly on an equal
// element of the chosen scope, and polygon entries that share one record. The earlier
// elements of each equal set are selected and, after the user's confirmation, deleted as one
// undo step; the last one stays.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QPushButton;
class TRadioGroup;

// 1 after "&OK" of the duplicates dialog, 0 after cancelling it.
extern uint8_t duplikatebestaetigt;
// The dialog's choices at its last OK: the scope (0 the whole drawing, 1 the active layer, 2
// the active sub-layer) and whether the attributes must match too.
extern uint8_t duplikatebereich, duplikateparameter;

// The dialog of the three searches: scope and whether the attributes must match too. The
// command sets the captions; the choices stay between showings.
class TDuplikate : public QDialog {
    Q_OBJECT
public:
    explicit TDuplikate(QWidget *besitzer = nullptr);

    TRadioGroup *RadioGroup1; // 0 whole drawing, 1 active layer, 2 active sub-layer
    QCheckBox *CheckBox1;     // "Nur bei identischen Parametern löschen"
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void reject() override;
};

// The four commands: search with progress, ask, delete. The first three search with the
// dialog's choices, the fourth the whole drawing.
void doppeltelinien_loeschen();
void doppeltekreise_loeschen();
void doppeltepolygone_loeschen();
void identischeobjekte_loeschen();

// The searches alone: every duplicate found gets its selection byte; the count is returned.
// bereich: 0 all, 1 the active layer, 2 its active sub-layer; parameter: compare attributes.
// A search stops early, returning -1, when the progress window's "Abbrechen" is pressed.
enum class TDuplikatart : uint8_t { linien, kreise, polygone, identische };
int32_t duplikate_markieren(TDuplikatart art, int bereich, bool parameter);
