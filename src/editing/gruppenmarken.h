// Group markers: a group is a bracket in the element order, a begin (kind 8, with a
// tgruppendaten record) before its members and an end (kind 9, no record) after them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

extern QString neuergruppenname; // name of the next group begin; kept after use
extern QString gruppenendename;  // name read for a named group end (exchange readers)

// Appends (or in insert mode inserts) a group begin: extents = the selection extents,
// the active layer pair, name = neuergruppenname.
void gruppenanfang_anlegen();
// Appends (or inserts) a group end with record slot 0.
void gruppenende_anlegen();
// Sets the selection byte of every live element of the group around element i to wert:
// backwards until tiefe group levels are closed (anfang := that group begin), then forwards
// from i to the matching group end. Element i itself is left to the caller.
void gruppe_ermitteln(int32_t i, int32_t tiefe, int32_t &anfang, uint8_t wert);

// Recomputes and stores the extents of the group that the group end i closes.
void gruppenausdehnung_aktualisieren(int32_t i);
// The extents of groups that a reader builds element by element, in store order: each group
// takes the extents of its own members when it closes, a nested group by the extents it got
// itself, so every element is measured once however deep the nesting.
class TGruppenrahmenstapel {
public:
    // A group begin was appended at i.
    void anfang(int32_t i);
    // A member was appended at i (markers add nothing).
    void element(int32_t i);
    // A group end was appended: the innermost open group stores its extents in its begin.
    // False when no group is open.
    bool ende();
    size_t offen() const { return offen_.size(); }

private:
    struct TOffen {
        int32_t anfang;
        double minx, miny, maxx, maxy;
    };
    std::vector<TOffen> offen_;
};

// Selects the selectable top-level groups named name (trimmed), deselecting the rest.
void gruppe_auswaehlen(const QString &name);
// Selects the last element, with its group when it closes one.
void letztesobjekt_auswaehlen();
