// A written record of the drawing as the user sees it: every live element in drawing order
// with its kind and every field of its record, so that a drawing before an edit, after its
// undo and after its redo can be compared as a whole.
#pragma once

#include "kernel/artentabelle.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace elementauszug_intern {

inline void zahl(std::string &s, double v)
{
    char puffer[40];
    // Ten significant digits with a leading space separating fields: 1.0/3 gives " 0.3333333333",
    // so values equal to ten digits compare equal.
    std::snprintf(puffer, sizeof puffer, " %.10g", v);
    s += puffer;
}
inline void text(std::string &s, const QString &t) { s += " \"" + t.toStdString() + "\""; }
inline void bytes(std::string &s, const QByteArray &b)
{
    // The first eight hex digits of the MD5 digest keep picture and metafile data short in the
    // record; equal bytes always give equal digests.
    s += " #" + QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().left(8).toStdString();
}

template <class... W>
void zahlen(std::string &s, W... werte)
{
    (zahl(s, double(werte)), ...);
}

inline void fuellung(std::string &s, const QString &schraffur, float drehung, uint8_t rand,
                     int32_t randfarbe, int16_t textur, uint8_t groesse, int16_t tdrehung,
                     uint8_t transparenz)
{
    text(s, schraffur);
    zahlen(s, drehung, rand, randfarbe, textur, groesse, tdrehung, transparenz);
}

inline void satz(std::string &s, const Tliniendaten &l)
{
    zahlen(s, l.x1, l.y1, l.x2, l.y2, l.farbe, l.linienstil, l.stift, l.linienanfang,
           l.linienende, l.unterebene, l.ebene);
}
inline void satz(std::string &s, const tbogendaten &b)
{
    zahlen(s, b.mx, b.my, b.rx, b.ry, b.startwinkel, b.endwinkel, b.drehung, b.linienstil, b.stift,
           b.farbe, b.unterebene, b.ebene);
    fuellung(s, b.schraffurname, b.schraffurdrehung, b.rand, b.randfarbe, b.texturnummer,
             b.texturgroesse, b.texturdrehung, b.transparenz);
}
inline void satz(std::string &s, const Tpolygondaten &p)
{
    zahlen(s, p.punktzahl, p.punktzahl2);
    // The loop stops at the shorter of the count and both vectors, so a count larger than the
    // stored points never reads past them.
    for (size_t k = 0; k < p.punktzahl && k < p.xwerte.size() && k < p.ywerte.size(); ++k)
        zahlen(s, p.xwerte[k], p.ywerte[k]);
    zahlen(s, p.farbe, p.farbe2, p.verlaufsart, p.unterebene, p.ebene, p.stift, p.linienstil,
           p.splineart, p.mauerhintergrundfarbe, p.mauerhintergrund);
    fuellung(s, p.schraffurname, p.schraffurdrehung, p.rand, p.randfarbe, p.texturnummer,
             p.texturgroesse, p.texturdrehung, p.transparenz);
}
inline void satz(std::string &s, const Tbezierdaten &b)
{
    zahlen(s, b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.x4, b.y4, b.linienstil, b.stift, b.farbe,
           b.unterebene, b.ebene);
    fuellung(s, b.schraffurname, b.schraffurdrehung, b.rand, b.randfarbe, b.texturnummer,
             b.texturgroesse, b.texturdrehung, b.transparenz);
}
inline void satz(std::string &s, const tgruppendaten &g)
{
    zahlen(s, g.x1, g.y1, g.x2, g.y2, g.unterebene, g.ebene);
    text(s, g.name);
}
inline void satz(std::string &s, const Ttextdaten &t)
{
    zahlen(s, t.x, t.y, t.hoehe, t.textwert, t.winkel, t.fett, t.kursiv, t.unterstrichen,
           t.farbe, t.unterebene, t.ebene);
    text(s, t.text);
    text(s, t.schrift);
}
inline void satz(std::string &s, const Tfliestextdaten &t)
{
    zahlen(s, t.x, t.y, t.zeilenzahl, t.boxbreite, t.absatzformat, t.hoehe, t.breite, t.winkel,
           t.farbe, t.farbe2, t.textverlauf, t.schattenrichtung, t.schattengroesse,
           t.zeilenabstand, t.unterebene, t.ebene);
    text(s, t.schrift);
    // The lines are taken from index 1 to zeilenzahl; index 0 is not part of the record.
    for (int k = 1; k <= t.zeilenzahl; ++k) {
        text(s, t.zeilen[size_t(k)]);
        text(s, t.formatzeilen[size_t(k)]);
    }
}
inline void satz(std::string &s, const Tbitmapdaten &b)
{
    zahlen(s, b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.farbe, b.maskevorhanden, b.unterebene, b.ebene,
           b.transparent);
    bytes(s, b.bilddaten);
    bytes(s, b.maske);
}
inline void satz(std::string &s, const Tmetafiledaten &m)
{
    zahlen(s, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.farbe, m.unterebene, m.ebene);
    bytes(s, m.metafiledaten);
}
inline void satz(std::string &s, const tmessdaten &m)
{
    zahlen(s, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4, m.zusatzwert, m.zahlx, m.zahly,
           m.art, m.farbe, m.unterebene, m.ebene, m.texthoehe, m.linienstift);
    text(s, m.masstext);
    text(s, m.schrift);
}

} // namespace elementauszug_intern

// Kind and record of element i as one line.
inline std::string elementauszug(int32_t i)
{
    std::string s = std::to_string(objektart(i)) + ":";
    // datensatz_anwenden hands over the record of i's kind, and overload resolution on its type
    // picks the matching satz.
    datensatz_anwenden(i, [&](const auto &satz) { elementauszug_intern::satz(s, satz); });
    if (ist_linienart(objektart(i))) {
        double z1 = 0, z2 = 0;
        // Line kinds also get their two z values, which are kept outside the record.
        linien_z(i, z1, z2);
        elementauszug_intern::zahlen(s, z1, z2);
    }
    return s;
}

// Every live element in drawing order.
inline std::vector<std::string> zeichnungsauszug()
{
    std::vector<std::string> a;
    // No line holds an element number, so two extracts compare by order and content even when
    // deleted elements shift the numbers.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i))
            a.push_back(elementauszug(i));
    return a;
}
