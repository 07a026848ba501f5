// Program-wide text buffers and the program texts.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Line buffers of the text being edited (line k at index k, lines from 1).
extern std::array<QString, 256> textzeilen;
// The flowing text open in the text editor, 0 for none; undo purges renumber it.
extern int32_t textobjekt;
extern std::array<QString, 256> textformatzeilen;
// A second pair, used while a drawing file is written.
extern std::array<QString, 256> schreibzeilen;
extern std::array<QString, 256> schreibformatzeilen;

// Layers and sub-layers are numbered from 1; index 0 is unused. Empty name = unused.
extern std::array<QString, 65> ebenennamen;
extern std::array<std::array<QString, 65>, 65> unterebenennamen;
// Recent files 1..6, most recent first.
extern std::array<QString, 7> letztedateien;
// Sheet names; entries 1..64 are used.
extern std::array<QString, 129> blattnamen;
// Library folders 1..3.
extern std::array<QString, 4> symbolbibliotheken;
extern std::array<QString, 4> texturbibliotheken;

// The user's complex line patterns, rows 1..20 (row i is line style 11 + i).
struct TKomplexesmuster {
    uint8_t fest = 0;          // 1: section length fixed, 0: follows the pen width
    float festlaenge = 1.0f;   // fixed section length in millimetres
    std::array<uint8_t, 13> codes{}; // sections 1..12; 0 = empty section
};
extern std::array<TKomplexesmuster, 21> komplexemuster;

// Resets the per-drawing values when a drawing is opened or closed.
void zeichnungsglobale_init();

// The string table of the program's texts; an id without an entry gives an empty text.
QString stringtabelle_text(int id);

// Copies the program texts into the program-wide strings below. Called once at start-up.
void systemtexte_laden();

extern QString systemtext60000, systemtext60001, systemtext60002, systemtext60003,
    systemtext60004, wiederherstellungsfrage, systemtext60007, systemtext60008,
    systemtext60009, systemtext60010, systemtext60022, systemtext60011, systemtext60020,
    systemtext60021, systemtext60030, systemtext60031, systemtext60032, systemtext60033,
    systemtext60034, systemtext60035, systemtext60036, systemtext60037, systemtext60038,
    systemtext60039, systemtext60040, systemtext60041, ebenenbezeichnung,
    unterebenenbezeichnung, stifttext, haarlinientext, systemtext60046, systemtext60048,
    systemtext60049, systemtext60050, systemtext60051, systemtext60052, systemtext60053,
    systemtext60054, systemtext60055, systemtext60056, systemtext60057,
    fenstertitelneu, systemtext60062, systemtext60063, systemtext60070, systemtext60071,
    systemtext60072, systemtext60073, systemtext60074, systemtext60075, systemtext60076,
    systemtext60077, systemtext60078, systemtext60079, systemtext60080, systemtext60081,
    systemtext60082, systemtext60083, systemtext60084, systemtext60085, systemtext60086,
    systemtext60087, systemtext60088, systemtext60089, systemtext60090, systemtext60100,
    systemtext60101, systemtext60102, systemtext60103, systemtext60104, systemtext60105,
    systemtext60106, systemtext60107, systemtext60108, systemtext60109, systemtext64003,
    systemtext64004, systemtext64005, systemtext60023, systemtext60150, systemtext60151,
    systemtext60152, systemtext60153, systemtext60154, systemtext60155, systemtext60156,
    systemtext60157, systemtext60158, systemtext60159, systemtext60160, systemtext60161,
    systemtext60162, systemtext60163, systemtext60164, systemtext5009, systemtext5010;

// Copies of texts 60159, 60160 and 60162 kept beside the layer names.
extern QString systemtext60159kopie, systemtext60160kopie, systemtext60162kopie;
