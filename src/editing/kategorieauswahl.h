// Selection commands that do not depend on where the user clicks: fixing, selecting,
// deselecting or keeping one category of elements or one current attribute, inverting the
// selection. They change selection and fixed bytes only; the calling command recomputes the
// selection state and repaints.
#pragma once

#include <cstdint>

// Fixes every selected entry (1..objektanzahlgesamt); a fixed element cannot be picked.
void auswahl_fixieren();
// Unfixes every entry, selected or not.
void fixierung_aufheben();

// The element categories of the selection submenus, in menu order.
enum class TKategorie : uint8_t {
    bemassungen, bitmaps, flaechen, fuellungen, hilfslinien, kreise, linien, metafiles,
    schraffuren, splines, texte, texturen, transparenzen, verlaeufe
};
// The current attributes of "Auswahl nach Eigenschaft".
enum class TEigenschaft : uint8_t { farbe, stift, linienstil };

// Whether element i belongs to category k; behalten asks with the rule of the keep-only
// menu, which takes lines and arcs by their style.
bool kategorie_passt(int32_t i, TKategorie k, bool behalten);

// Deselects all, then selects every live pickable element of the category; auswahlvorhanden
// tells whether one was found.
void kategorie_auswaehlen(TKategorie k);
// Deselects the live pickable elements of the category.
void kategorie_abwaehlen(TKategorie k);
// Deselects every entry outside the category, dead, fixed and hidden ones too.
void kategorie_behalten(TKategorie k);
// Deselects all, then selects the elements that carry the current colour, pen or line style.
void eigenschaft_auswaehlen(TEigenschaft e);
// Toggles the selection of every live pickable element, groups as whole blocks.
void auswahl_umkehren();

inline void hilfslinien_auswaehlen() { kategorie_auswaehlen(TKategorie::hilfslinien); }
inline void linien_auswaehlen() { kategorie_auswaehlen(TKategorie::linien); }
inline void kreise_auswaehlen() { kategorie_auswaehlen(TKategorie::kreise); }
inline void splines_auswaehlen() { kategorie_auswaehlen(TKategorie::splines); }
inline void texte_auswaehlen() { kategorie_auswaehlen(TKategorie::texte); }
inline void bemassungen_auswaehlen() { kategorie_auswaehlen(TKategorie::bemassungen); }
inline void bitmaps_auswaehlen() { kategorie_auswaehlen(TKategorie::bitmaps); }
inline void fuellungen_auswaehlen() { kategorie_auswaehlen(TKategorie::fuellungen); }
inline void metafiles_auswaehlen() { kategorie_auswaehlen(TKategorie::metafiles); }
inline void verlaeufe_auswaehlen() { kategorie_auswaehlen(TKategorie::verlaeufe); }
inline void schraffuren_auswaehlen() { kategorie_auswaehlen(TKategorie::schraffuren); }
inline void texturen_auswaehlen() { kategorie_auswaehlen(TKategorie::texturen); }
inline void transparenzen_auswaehlen() { kategorie_auswaehlen(TKategorie::transparenzen); }
inline void flaechen_auswaehlen() { kategorie_auswaehlen(TKategorie::flaechen); }
inline void farbe_auswaehlen() { eigenschaft_auswaehlen(TEigenschaft::farbe); }
inline void stift_auswaehlen() { eigenschaft_auswaehlen(TEigenschaft::stift); }
inline void linienstil_auswaehlen() { eigenschaft_auswaehlen(TEigenschaft::linienstil); }
