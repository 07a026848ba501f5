// Every field of a DXF model as text, in order: two models read from the same file must give
// the same text. Shared by the tests and the fuzz target of reading in parts.
#pragma once

#include "exchange/dxfleser.h"

#include <cstdio>
#include <string>
#include <vector>

namespace dxfvolltext {

// Appends a space and the value with 17 significant digits, so each distinct double gets its own
// text. For example, 0.1 becomes " 0.10000000000000001". Two models therefore compare equal only
// if their values are bit for bit alike (apart from NaN payloads and the sign of zero being
// printed).
inline void zahl(std::string &t, double d)
{
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, " %.17g", d);
    t += puffer;
}

inline void punkt(std::string &t, const TDxfPunkt &p)
{
    zahl(t, p.x);
    zahl(t, p.y);
    zahl(t, p.z);
}

// Takes any container of TDxfPunkt. The brackets mark where the list ends, so an empty list gives
// " [ ]" and two neighbouring lists cannot run into one another.
template <class Liste> void punkte(std::string &t, const Liste &l)
{
    t += " [";
    for (const TDxfPunkt &p : l)
        punkt(t, p);
    t += " ]";
}

inline void zahlen(std::string &t, const std::vector<double> &l)
{
    t += " [";
    for (const double d : l)
        zahl(t, d);
    t += " ]";
}

inline void text(std::string &t, const QString &s) { t += " '" + s.toStdString() + "'"; }

// Every field of an entity.
inline void element(std::string &t, const TDxfElement &e)
{
    // The kind is written as its integer value. Each flag adds its word only when set, so a plain
    // entity adds none.
    t += std::to_string(int(e.art)) + (e.pfeil ? " pfeil" : "") + (e.geschlossen ? " zu" : "") +
         (e.nurkante ? " kante" : "") + (e.attribut ? " attribut" : "");
    const TDxfAttribute &a = e.attribute;
    text(t, a.ebene);
    t += " " + std::to_string(a.farbe) + " " + std::to_string(a.echtfarbe) + " " + std::to_string(a.linienstaerke);
    text(t, a.linientyp);
    punkte(t, e.punkte);
    zahlen(t, e.woelbungen);
    punkt(t, e.mitte);
    zahl(t, e.radius);
    zahl(t, e.start);
    zahl(t, e.ende);
    punkt(t, e.achse);
    zahl(t, e.verhaeltnis);
    // Everything after " | " comes from zusatz(). It is written whatever the entity's kind, so any
    // field that differs between two reads shows up.
    const TDxfZusatz &x = e.zusatz();
    t += " | " + std::to_string(x.grad);
    zahlen(t, x.knoten);
    zahlen(t, x.gewichte);
    punkte(t, x.passpunkte);
    text(t, x.text);
    t += x.mtext ? " mtext" : "";
    for (const double d : {x.hoehe, x.winkel, x.breitenfaktor, x.boxbreite, x.sx, x.sy, x.spaltenabstand, x.zeilenabstand})
        zahl(t, d);
    // voll is cast to int so it can join the integer list and print as 0 or 1.
    for (const int i : {x.hausrichtung, x.vausrichtung, x.anhang, x.spalten, x.zeilen, int(x.voll)})
        t += " " + std::to_string(i);
    punkt(t, x.ausrichtpunkt);
    punkt(t, x.achsex);
    punkt(t, x.achsey);
    text(t, x.stil);
    text(t, x.block);
    text(t, x.muster);
    for (const TDxfMusterlinie &m : x.musterlinien) {
        zahl(t, m.winkel);
        punkt(t, m.basis);
        punkt(t, m.versatz);
        zahlen(t, m.striche);
    }
    // The loop counts go in braces, and the newline ends the entity, so each entity takes exactly
    // one line.
    t += " {";
    for (const int i : x.schleifen)
        t += " " + std::to_string(i);
    t += " }\n";
}

// The whole model as text: header values, tables, blocks, entities, layouts.
inline std::string volltext(const TDxfZeichnung &z)
{
    std::string t;
    text(t, z.version);
    text(t, z.codeseite);
    t += " " + std::to_string(z.einheiten) + " " + std::to_string(z.hatgrenzen) + " " + std::to_string(z.hatausdehnung) +
         " " + std::to_string(z.punktdarstellung);
    for (const TDxfPunkt &p : {z.grenzenmin, z.grenzenmax, z.ausdehnungmin, z.ausdehnungmax})
        punkt(t, p);
    zahl(t, z.pfeilgroesse);
    t += "\n";
    for (const TDxfEbene &e : z.ebenen) {
        text(t, e.name);
        t += " " + std::to_string(e.farbe) + " " + std::to_string(e.echtfarbe) + " " + std::to_string(e.linienstaerke) +
             " " + std::to_string(e.flags);
        text(t, e.linientyp);
        t += "\n";
    }
    for (const TDxfLinientyp &l : z.linientypen) {
        text(t, l.name);
        zahlen(t, l.striche);
        t += "\n";
    }
    // Each block gets a header line with its name and base point, followed by its entities one per
    // line.
    for (const TDxfBlock &b : z.bloecke) {
        t += "Block";
        text(t, b.name);
        punkt(t, b.basis);
        t += "\n";
        for (const TDxfElement &e : b.elemente)
            element(t, e);
    }
    // This marker separates block entities from model entities, so an entity read into the wrong
    // place changes the text.
    t += "Modell\n";
    for (const TDxfElement &e : z.elemente)
        element(t, e);
    for (const TDxfLayout &l : z.layouts) {
        text(t, l.name);
        text(t, l.block);
    }
    return t;
}

} // namespace dxfvolltext

using dxfvolltext::volltext;
