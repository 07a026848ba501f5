// What the DVG and KVG readers share: the state they change while reading, the sheet and
// layer set-up, the pacing of the message loop, and the elements' stamps.
#pragma once

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/zeichnungsdatei.h"
#include "kernel/werkzeug.h"

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace altformat {

// Raised by the checks where nothing of the file can be read (signature, header).
class EUngueltig : public std::runtime_error {
public:
    EUngueltig() : std::runtime_error("ungueltig") {}
};

// The settings the readers change for their creators, put back afterwards.
struct TGesichert {
    TGesichert();
    void zurueck() const;
    int32_t farbe;
    int16_t stil;
    uint8_t stift;
    double pixel, links, oben;
    TWerkzeugcode werkzeug;
    uint8_t flaechenfuellung, keinenullen, ohnemasslinie;
};

// Creators take drawing units: pixel size 1, view at the world origin.
void zeichnungseinheiten();

// Runs the reading pass of a checked drawing with the creators' settings and puts them back
// afterwards; a reading that failed or was discarded sets ladenfehlgeschlagen.
template <class F>
void zeichnung_einlesen(F &&lesen)
{
    const TGesichert gesichert;
    zeichnungseinheiten();
    try {
        lesen();
    } catch (...) {
        // The check passed: only memory can fail here.
        ladenfehlgeschlagen = 1;
        allesverwerfen = 1;
    }
    gesichert.zurueck();
    if (allesverwerfen == 1)
        ladenfehlgeschlagen = 1;
    alles_abwaehlen();
}

// The sheet of breite × hoehe centred in the world, the coordinate and grid origins 20 units
// inside its bottom-left corner (the open commands show the whole sheet afterwards).
void blatt_einrichten(double breite, double hoehe);
// A sheet must be larger than 0 and fit the world.
bool blatt_moeglich(double breite, double hoehe);
// Layers 1..64 named (an empty name: the layer's default name), drawing scale, sub-layer 1
// named and active; display mode "all"; menus and lists follow.
void ebenen_einrichten(const std::array<QString, 65> &namen, uint8_t aktiv);
// A layer number from a file: 0 counts as 1, above 64 as 64.
inline uint8_t ebene_aus_datei(int nr) { return nr < 1 ? 1 : (nr > 64 ? 64 : uint8_t(nr)); }
// The unit of code c (1..8) with its name; its factor too when mitfaktor. Other codes change
// nothing. Whether the unit was taken.
bool einheit_setzen(int c, bool mitfaktor);
// The table's factor of unit c (1..8).
double einheitenfaktor_von(int c);

// The new elements after vorher get the undo stamps; in symbol mode they are selected.
void stempeln(int32_t vorher, bool auswaehlen);
// Fill attributes of a new outline shape: no outline flag, texture 0.
void ohne_fuellattribute(int32_t i);
// A flowing text of one line whose characters all carry format code ziffer, its box as wide
// as the line measured at its angle.
void einzeiliger_text(const QString &text, QChar ziffer, const QString &schrift, double x,
                      double y, float hoehe, float winkel, int32_t farbe);
// Closes groups left open, after saying how many when melden; each takes its extents from
// rahmen, which holds the groups open.
void gruppen_schliessen(int offen, TGruppenrahmenstapel &rahmen, bool melden = true);

// Serves the message loop at most every 50 ms while reading: progress, element count, Esc.
class TLadetakt {
public:
    explicit TLadetakt(qint64 groesse);
    void pruefen(qint64 position)
    {
        if (++zaehler_ < 64)
            return;
        zaehler_ = 0;
        takt(position);
    }
    ~TLadetakt();

private:
    void takt(qint64 position);
    qint64 groesse_;
    uint32_t letzter_;
    int zaehler_ = 0;
};

// Numbers a header value must stay within, and the fallbacks of the settings file.
inline bool endlich_in(double v, double min, double max) { return v >= min && v <= max; }

} // namespace altformat
