// The records of the element kinds. Every record starts zeroed; the creators fill it.
// Coordinates are drawing units (paper millimetres, y growing downwards), angles degrees.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Kinds 1, 11, 12, 14, 15. Their z values, which nearly every line lacks, lie beside the
// record in the line table (TObjektliste::zwerte), so that the record stays 48 bytes.
struct Tliniendaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t farbe = 0;
    int16_t linienstil = 0;
    uint8_t stift = 0;
    uint8_t linienanfang = 0, linienende = 0; // end markers, 0 = none
    uint8_t unterebene = 0, ebene = 0;
};
static_assert(sizeof(Tliniendaten) == 48);

// Kind 2: arc, circle or ellipse. A full circle runs from 0 to 360.
struct tbogendaten {
    double mx = 0, my = 0;
    double rx = 0, ry = 0; // never negative
    float startwinkel = 0, endwinkel = 0, drehung = 0;
    int16_t linienstil = 0;
    int8_t stift = 0;
    int32_t farbe = 0;
    uint8_t unterebene = 0, ebene = 0;
    // fill attributes
    QString schraffurname;
    float schraffurdrehung = 0;
    uint8_t rand = 0;       // "Mit Rand"
    int32_t randfarbe = 0;  // outline colour of a filled shape
    int16_t texturnummer = 0;
    uint8_t texturgroesse = 0; // percent, 0 reads as 100
    int16_t texturdrehung = 0;
    uint8_t transparenz = 0;
};

// Kinds 3 (polygon), 5 (spline) and 6 (gradient area).
struct Tpolygondaten {
    std::vector<double> xwerte, ywerte; // punktzahl + 1 entries, point 1 at index 0
    uint16_t punktzahl = 0;
    int16_t punktzahl2 = 0; // two-outline gradient: points of the first outline
    int32_t farbe = 0;
    int32_t farbe2 = 0;     // second gradient colour
    uint8_t verlaufsart = 0; // gradient option byte
    uint8_t unterebene = 0, ebene = 0;
    int8_t stift = 0;
    int16_t linienstil = 0;
    QString schraffurname;
    float schraffurdrehung = 0;
    uint8_t rand = 0;
    int32_t randfarbe = 0;
    int16_t texturnummer = 0;
    uint8_t texturgroesse = 0;
    int16_t texturdrehung = 0;
    uint8_t transparenz = 0;
    uint8_t splineart = 0;
    int32_t mauerhintergrundfarbe = 0;
    uint8_t mauerhintergrund = 0;
};

// Kind 4.
struct Tbezierdaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    int16_t linienstil = 0;
    int8_t stift = 0;
    int32_t farbe = 0;
    uint8_t unterebene = 0, ebene = 0;
    QString schraffurname;
    float schraffurdrehung = 0;
    uint8_t rand = 0;
    int32_t randfarbe = 0;
    int16_t texturnummer = 0;
    uint8_t texturgroesse = 0;
    int16_t texturdrehung = 0;
    uint8_t transparenz = 0;
};

// Kind 8 (a group end, kind 9, has no record).
struct tgruppendaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // extents: left, top, right, bottom
    uint8_t unterebene = 0, ebene = 0;
    QString name;
};

// Kind 10: a single-line text (kept and stored, never drawn).
struct Ttextdaten {
    double x = 0, y = 0;
    QString text;
    QString schrift;
    float hoehe = 0;
    float textwert = 0;
    float winkel = 0;
    uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
    uint8_t textbyte1 = 0, textbyte2 = 0, textbyte3 = 0;
    int32_t farbe = 0;
    uint8_t unterebene = 0, ebene = 0;
};

// Kind 17: flowing text. Line k at index k, k = 1..zeilenzahl.
struct Tfliestextdaten {
    double x = 0, y = 0;
    std::array<QString, 256> zeilen;
    std::array<QString, 256> formatzeilen; // one format character per text character
    uint8_t zeilenzahl = 0;
    float boxbreite = 0; // magnitude of breite
    uint8_t absatzformat = 0;
    QString schrift;
    float hoehe = 0;
    float breite = 0; // box width with its sign
    float winkel = 0;
    int32_t farbe = 0, farbe2 = 0; // text and shadow
    uint8_t textverlauf = 0;
    uint8_t schattenrichtung = 0;
    uint8_t schattengroesse = 0;
    uint8_t zeilenabstand = 0; // percent, 0 reads as 100
    uint8_t unterebene = 0, ebene = 0;
};

// Kinds 16 (bitmap) and 39 (area fill). Corner 1 top-left, 2 top-right, 3 bottom-left.
struct Tbitmapdaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int32_t farbe = 0;
    QByteArray bilddaten;   // the picture as PNG
    QImage bildcache;       // decoded picture, 24 bits per pixel
    uint8_t bildcachegueltig = 0;
    QByteArray maske;       // mask picture as BMP bytes; empty without a mask
    uint8_t maskevorhanden = 0;
    uint8_t unterebene = 0, ebene = 0;
    uint8_t transparent = 0; // background colour drawn transparent
};

// Kind 38: metafile, its bytes kept as read (WMF or EMF).
struct Tmetafiledaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int32_t farbe = 0;
    QByteArray metafiledaten;
    uint8_t unterebene = 0, ebene = 0;
};

// Kind 7: dimension, with a full copy of the dimension style it was made with.
struct tmessdaten {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    double zusatzwert = 0;
    double zahlx = 0, zahly = 0; // manual number position, (0, 0) = automatic
    uint8_t art = 0;             // TBemassungsart
    int32_t farbe = 0;
    uint8_t unterebene = 0, ebene = 0;
    QString masstext;
    QString obertoleranz, untertoleranz;
    uint8_t begrenzungsart = 0;
    uint8_t zahlposition = 0;
    QString schrift;
    float texthoehe = 0;
    float toleranztexthoehe = 0;
    uint8_t zahlformat = 0;
    uint8_t linienstift = 0;
    uint8_t hilfslinienstift = 0;
    float begrenzungsgroesse = 0;
    uint8_t begrenzungsstift = 0;
    float linienueberstand = 0;
    float hilfslinienueberstand = 0;
    float hilfslinienlaenge = 0;
    uint8_t nachrechts = 0;
    uint8_t ohnenullen = 0;
    uint8_t ohnelinie = 0;
    uint8_t symbolart = 0;
    uint8_t gefuellt = 0;
    uint8_t mitr = 0, mitd = 0, mitm = 0, mitdurchmesserzeichen = 0, miteinheit = 0;
    uint8_t mitgradzeichen = 0, mitplusminus = 0, toleranzflach = 0, mittilde = 0;
    uint8_t dezimalenglisch = 0;
    QString textvor, textnach;
    double bezugswert = 0;
    uint8_t textstil = 0;
    double symbolgroesse = 0;
};
