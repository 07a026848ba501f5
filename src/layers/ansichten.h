// The stored views: 24 named views of the drawing and slot 0, the view captured before views
// are printed. The view record is copied byte for byte into and out of drawing files, so its
// layout below is a file format.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TAnsichtdaten {
    int32_t links = 0;        // ansichtlinks
    int32_t oben = 0;         // ansichtoben
    double pixelgroesse = 0;
    uint8_t flaechen = 0, schraffuren = 0, texte = 0, bemassungen = 0, bitmaps = 0,
            verlaeufe = 0, blattrand = 0, stiftbreiten = 0, hilfslinien = 0,
            editiertebemassung = 0, platzhalter = 0;
    // Byte 26 + 64·l + s: row 0 holds the layers (s = layer), row l the sub-layers of layer l.
    // Index [l][s - 1].
    std::array<std::array<uint8_t, 64>, 65> sichtbarkeit{};
    uint8_t ebenenanzeigemodus = 0;
    std::array<uint8_t, 64> unterebenenanzeigemodi{}; // layer l at index l - 1
    std::array<uint8_t, 64> aktiveunterebenen{};      // layer l at index l - 1
    uint8_t aktiveunterebene = 0;
    uint8_t aktiveebene = 0;
    uint8_t blatt = 0;
    uint8_t heftrandlinks = 0;
};
#pragma pack(pop)

constexpr int ansichtdatengroesse = 4320;
static_assert(sizeof(TAnsichtdaten) == ansichtdatengroesse);
static_assert(offsetof(TAnsichtdaten, sichtbarkeit) == 27);
static_assert(offsetof(TAnsichtdaten, ebenenanzeigemodus) == 4187);
static_assert(offsetof(TAnsichtdaten, aktiveunterebene) == 4316);
static_assert(offsetof(TAnsichtdaten, heftrandlinks) == 4319);

extern std::array<TAnsichtdaten, 25> ansichten;
extern std::array<QString, 25> ansichtsnamen;

// The record as the file holds it, and back.
QByteArray ansicht_als_bytes(const TAnsichtdaten &ansicht);
TAnsichtdaten ansicht_aus_bytes(const QByteArray &bytes); // exactly 4320 bytes

// Captures the current view state into slot n (0..24); names slot 0 "Originalansicht".
void ansichtmerken(int n);
void ansichtloeschen(int n);
// Empties the names of slots 1..24, then ansichtenanzeigen.
void ansichtenloeschen();
// Rebuilds the tab strip and the recall menu of the main window from the stored views.
void ansichtenanzeigen();
// Recalls slot n (0..24; nothing for an unnamed one): zoom, pan, display switches, layer
// visibility and modes, active layer and sub-layer, and the view's sheet, which is activated
// with the shift of the whole drawing when the drawing has several sheets. Values out of
// range (a zoom that is no positive number, layers outside 1..64, modes above 2) are skipped;
// a sheet the drawing does not have reads as sheet 1.
void ansichtaufrufen(int n);
// The tab of the strip that shows named slot n (tab 0 is "Freie Ansicht"), and back: the slot
// of tab reiter (0 for tab 0 and tabs past the named ones).
int ansichtsreiter(int n);
int ansicht_des_reiters(int reiter);
