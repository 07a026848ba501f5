// The group extents and the selection of groups; the markers themselves are the store's
// (kernel/gruppenmarken.h).
#pragma once

#include "kernel/gruppenmarken.h"

#include <QString>

#include <cstdint>
#include <vector>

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
    // Whatever was appended at i: a group begin, a group end or a member.
    void aufnehmen(int32_t i);
    // A group end was appended: the innermost open group stores its extents in its begin
    // (unless not speichern) and adds them to the group around it. False when no group is open.
    bool ende(bool speichern = true);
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
