#!/usr/bin/python3
"""What the CAD import makes of DXF files, derived with ezdxf from its table of entity kinds.

For each file named on stdin (one a line) one JSON line goes to stdout:
  {"datei", "gelesen", "vergleichbar", "linien", "boegen", "polygone", "splines", "texte",
   "min": [x, y], "max": [x, y]}
Inserts are expanded as the import's walker does (composed transforms, MINSERT grids, depth
32, no block within itself); the extents are those of the model's entities the import takes.
Multi-line texts count a text per line and column, each paragraph wrapped at the text's
width (ezdxf's wrapping, with the glyph widths per unit of height that an optional first line
of stdin gives as a JSON object; without it nothing wraps); solid hatches and donuts a filled
polygon, pattern hatches a polygon per loop (their lines are not counted). Files with dimensions
or leaders are read but not compared (their blocks are a matter of their own). The drawing's pixel size is 1, every store debugger switch off.
"""
import json
import math
import re
import sys
from multiprocessing import Pool

import ezdxf
from ezdxf.math import Vec3
from ezdxf.entities.boundary_paths import BoundaryPathType, EdgeType
from ezdxf.tools.text import plain_mtext, text_wrap

GRENZE = 1e15
TIEFE = 32
HOECHSTE = 10_000_000
GLYPHEN = {}  # glyph widths at height 1, for wrapping multi-line texts
# A space no line breaks at (\~) stands for itself while ezdxf turns and wraps the text, which
# takes it for a blank.
FESTES_LEERZEICHEN = "\ue000"


def endlich(*werte):
    return all(math.isfinite(v) and abs(v) <= GRENZE for v in werte)


class Matrix:
    # x' = a x + c y + e, y' = b x + d y + f (as QTransform's m11, m12, m21, m22, dx, dy)
    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def dann(self, t):  # first self, then t
        return Matrix(self.a * t.a + self.b * t.c, self.a * t.b + self.b * t.d,
                      self.c * t.a + self.d * t.c, self.c * t.b + self.d * t.d,
                      self.e * t.a + self.f * t.c + t.e, self.e * t.b + self.f * t.d + t.f)

    def punkt(self, p):
        return (self.a * p[0] + self.c * p[1] + self.e, self.b * p[0] + self.d * p[1] + self.f, p[2])

    def richtung(self, v):
        return (self.a * v[0] + self.c * v[1], self.b * v[0] + self.d * v[1])

    def identisch(self):
        return (self.a, self.b, self.c, self.d, self.e, self.f) == (1, 0, 0, 1, 0, 0)

    def aehnlich(self):
        u, v = self.richtung((1, 0)), self.richtung((0, 1))
        lu, lv = math.hypot(*u), math.hypot(*v)
        return abs(lu - lv) <= 1e-12 * max(lu, lv) and abs(u[0] * v[0] + u[1] * v[1]) <= 1e-12 * lu * lv

    def det(self):
        return self.a * self.d - self.b * self.c


def p3(v):
    return (float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0)


def woelbungsbogen(a, b, w):
    dx, dy = b[0] - a[0], b[1] - a[1]
    c = math.hypot(dx, dy)
    spanne = 4 * math.atan(w)
    if c == 0 or w == 0:
        return (a[0], a[1]), 0.0, 0.0, spanne
    s = c / (2 * math.tan(spanne / 2))
    m = ((a[0] + b[0]) / 2 - dy / c * s, (a[1] + b[1]) / 2 + dx / c * s)
    r = abs(c / (2 * math.sin(spanne / 2)))
    return m, r, math.atan2(a[1] - m[1], a[0] - m[0]), spanne


def rundung_transformieren(e, t):
    """Circle, arc or ellipse under t, as the import's reader layer does it."""
    if e["art"] == "ellipse":
        u = e["achse"]
        v = (-u[1] * e["verhaeltnis"], u[0] * e["verhaeltnis"])
        p1, p2 = e["start"], e["ende"]
    else:
        u, v = (e["radius"], 0.0), (0.0, e["radius"])
        p1 = 0.0 if e["art"] == "kreis" else math.radians(e["start"])
        p2 = 2 * math.pi if e["art"] == "kreis" else math.radians(e["ende"])
    voll = e["art"] == "kreis" or (e["art"] == "ellipse" and abs(abs(p2 - p1) - 2 * math.pi) < 1e-12)
    a, b = t.richtung(u), t.richtung(v)
    if t.det() < 0:
        b = (-b[0], -b[1])
        p1, p2 = -p2, -p1
    t0 = 0.5 * math.atan2(2 * (a[0] * b[0] + a[1] * b[1]), (a[0] ** 2 + a[1] ** 2) - (b[0] ** 2 + b[1] ** 2))
    u2 = (a[0] * math.cos(t0) + b[0] * math.sin(t0), a[1] * math.cos(t0) + b[1] * math.sin(t0))
    v2 = (-a[0] * math.sin(t0) + b[0] * math.cos(t0), -a[1] * math.sin(t0) + b[1] * math.cos(t0))
    p1 -= t0
    p2 -= t0
    if math.hypot(*v2) > math.hypot(*u2):
        u2, v2 = v2, (-u2[0], -u2[1])
        p1 -= math.pi / 2
        p2 -= math.pi / 2
    e = dict(e)
    e["mitte"] = t.punkt(e["mitte"])
    lu, lv = math.hypot(*u2), math.hypot(*v2)
    drehung = math.atan2(u2[1], u2[0])
    if abs(lu - lv) <= 1e-9 * max(lu, 1e-300) and e["art"] != "ellipse":
        e["radius"] = lu
        if not voll:
            e["start"], e["ende"] = math.degrees(drehung + p1), math.degrees(drehung + p2)
    else:
        e["art"] = "ellipse"
        e["achse"] = u2
        e["verhaeltnis"] = lv / lu if lu > 0 else 1.0
        e["start"], e["ende"] = (0.0, 2 * math.pi) if voll else (p1, p2)
    return e


def transformieren(e, t):
    art = e["art"]
    if art in ("punkt", "linie", "flaeche", "spline"):
        e = dict(e)
        e["punkte"] = [t.punkt(p) for p in e["punkte"]]
        e["passpunkte"] = [t.punkt(p) for p in e.get("passpunkte", [])]
    elif art == "polylinie":
        e = dict(e)
        if t.det() < 0:
            e["woelbungen"] = [-w for w in e["woelbungen"]]
        e["punkte"] = [t.punkt(p) for p in e["punkte"]]
    elif art in ("kreis", "bogen", "ellipse"):
        e = rundung_transformieren(e, t)
    elif art == "schraffur":
        e = dict(e)
        e["schleifen"] = [{"punkte": [t.punkt(p) for p in l["punkte"]], "anzahl": l["anzahl"]} for l in e["schleifen"]]
    elif art in ("text", "mtext"):
        e = dict(e)
        w = math.radians(e["winkel"])
        d = t.richtung((math.cos(w), math.sin(w)))
        hoch = t.richtung((-math.sin(w), math.cos(w)))
        ld, lh = math.hypot(*d), math.hypot(*hoch)
        if ld > 0:
            lh = abs(d[0] * hoch[1] - d[1] * hoch[0]) / ld
            e["winkel"] = math.degrees(math.atan2(d[1], d[0]))
        e["hoehe"] *= lh
        e["mitte"] = t.punkt(e["mitte"])
    return e


def gueltig(e):
    zahlen = []
    for p in e.get("punkte", []) + e.get("passpunkte", []):
        zahlen += list(p)
    zahlen += e.get("woelbungen", [])
    for k in ("radius", "start", "ende", "verhaeltnis", "hoehe", "winkel"):
        if k in e:
            zahlen.append(e[k])
    for k in ("mitte", "achse"):
        if k in e:
            zahlen += list(e[k])
    for l in e.get("schleifen", []):
        for p in l["punkte"]:
            zahlen += list(p)
    return endlich(*zahlen)


# The kinds whose coordinates are those of the plane of their extrusion (an ellipse's and a
# multi-line text's are the world's, the extrusion turns only their minor axis and angle).
EBENENARTEN = {"CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE", "INSERT", "HATCH", "SOLID", "TRACE", "TEXT", "ATTRIB",
               "ELLIPSE", "MTEXT"}
# Seen from below, the plane of the extrusion -z is the drawing's mirrored in x.
SPIEGEL = Matrix(a=-1.0)


def ebene(ent):
    """None for the drawing's own plane, "unten" for the one of -z, "schraeg" for any other."""
    if ent.dxftype() not in EBENENARTEN or not ent.dxf.hasattr("extrusion"):
        return None
    if ent.dxftype() == "POLYLINE" and not ent.is_2d_polyline:
        return None
    r = Vec3(ent.dxf.extrusion)
    if not r.magnitude > 0:
        return None
    r = r.normalize()
    if r.isclose((0, 0, 1)):
        return None
    if abs(r.x) <= 1e-9 and abs(r.y) <= 1e-9:
        return "unten" if r.z < 0 else None
    return "schraeg"


def modell(ent):
    """The entity as the import's model holds it (in the plane of its extrusion), or None."""
    typ = ent.dxftype()
    d = ent.dxf
    if typ == "LINE":
        return {"art": "linie", "punkte": [p3(d.start), p3(d.end)]}
    if typ == "POINT":
        return {"art": "punkt", "punkte": [p3(d.location)]}
    if typ in ("CIRCLE", "ARC"):
        e = {"art": "kreis" if typ == "CIRCLE" else "bogen", "mitte": p3(d.center), "radius": float(d.radius)}
        if typ == "ARC":
            e["start"], e["ende"] = float(d.start_angle), float(d.end_angle)
        return e
    if typ == "ELLIPSE":
        e = {"art": "ellipse", "mitte": p3(d.center), "achse": (float(d.major_axis[0]), float(d.major_axis[1])),
             "verhaeltnis": float(d.ratio), "start": float(d.start_param), "ende": float(d.end_param)}
        # Seen from below, the minor axis turns round.
        if ebene(ent) == "unten":
            e["start"], e["ende"] = -e["ende"], -e["start"]
        return e
    if typ == "LWPOLYLINE":
        pl = list(ent.get_points("xyseb"))
        z = float(d.elevation) if d.hasattr("elevation") else 0.0
        e = {"art": "polylinie", "punkte": [(float(x), float(y), 0.0) for x, y, _, _, _ in pl],
             "woelbungen": [float(b) for _, _, _, _, b in pl], "geschlossen": bool(d.flags & 1), "hoehe_z": z}
        breiten = [float(d.const_width)] if d.hasattr("const_width") else []
        for _, _, sb, eb, _ in pl:
            if sb or eb:
                breiten += [float(sb), float(eb)]
        return ring(e, breiten) or e
    if typ == "POLYLINE":
        if d.flags & (16 | 64):
            return None
        # A 2-D polyline lies at its elevation, whatever its vertices say of their height.
        punkte = [p3(v.dxf.location) for v in ent.vertices]
        if ent.is_2d_polyline:
            h = p3(d.elevation)[2] if d.hasattr("elevation") else 0.0
            punkte = [(p[0], p[1], h) for p in punkte]
        e = {"art": "polylinie", "punkte": punkte,
             "woelbungen": [float(v.dxf.bulge) if v.dxf.hasattr("bulge") else 0.0 for v in ent.vertices],
             "geschlossen": bool(d.flags & 1)}
        breiten = [float(d.get(k)) for k in ("default_start_width", "default_end_width") if d.hasattr(k)]
        for v in ent.vertices:
            breiten += [float(v.dxf.get(k)) for k in ("start_width", "end_width") if v.dxf.hasattr(k)]
        return ring(e, breiten) or e
    if typ == "SPLINE":
        return {"art": "spline", "punkte": [p3(p) for p in ent.control_points],
                "passpunkte": [p3(p) for p in ent.fit_points]}
    if typ in ("TEXT", "ATTRIB"):
        return {"art": "text", "mitte": p3(d.insert), "hoehe": float(d.height),
                "winkel": float(d.rotation) if d.hasattr("rotation") else 0.0}
    if typ in ("SOLID", "TRACE", "3DFACE"):
        v = [p3(d.get("vtx%d" % i, (0, 0, 0))) for i in range(4)]
        punkte = [v[0], v[1], v[3], v[2]] if typ != "3DFACE" else v
        verdeckt = int(d.get("invisible_edges", 0)) & 15 if typ == "3DFACE" else 0
        return {"art": "flaeche", "punkte": punkte, "fuellen": typ != "3DFACE", "verdeckt": verdeckt}
    if typ == "MTEXT":
        return mtext(ent)
    if typ == "HATCH":
        return schraffur(ent)
    return None


def umbrechen(absaetze, breite, hoehe):
    """Each paragraph wrapped at the width on its own: its breaks stay breaks."""
    if not GLYPHEN or not (breite > 0) or not math.isfinite(breite) or not math.isfinite(hoehe):
        return absaetze
    ersatz = GLYPHEN.get("M", 1.0)

    def mass(t):
        return hoehe * sum(GLYPHEN.get(c, ersatz) for c in t.replace(FESTES_LEERZEICHEN, " "))

    return [z for a in absaetze for z in (text_wrap(a, breite, mass) or [""])]


def mtext(ent):
    """Each column a multi-line text: its lines, its insertion point (columns side by side)."""
    d = ent.dxf
    roh = ent.text
    spalten = roh.split("\\N")
    abstand = float(d.width) if d.hasattr("width") else 0.0
    if ent.has_columns and ent.columns is not None and not ent.columns.linked_columns:
        abstand = float(ent.columns.width) + float(ent.columns.gutter_width)
    if d.hasattr("text_direction"):
        r = d.text_direction
        w = math.atan2(r[1], r[0])
    else:
        w = math.radians(float(d.rotation)) if d.hasattr("rotation") else 0.0
        if ebene(ent) == "unten":
            w = math.pi - w
    ip = p3(d.insert)
    teile = []
    for k, spalte in enumerate(spalten):
        if k > 0 and spalte == "":
            continue
        # ezdxf's plain text keeps \U+xxxx as written; the import reads it as the character.
        spalte = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), spalte)
        spalte = spalte.replace("\\~", FESTES_LEERZEICHEN)
        zeilen = [z for z in umbrechen(plain_mtext(spalte, split=True), float(d.width) if d.hasattr("width") else 0.0,
                                       float(d.char_height)) if z.strip()]
        teile.append({"art": "mtext", "mitte": (ip[0] + k * abstand * math.cos(w), ip[1] + k * abstand * math.sin(w), ip[2]),
                      "zeilen": len(zeilen), "hoehe": float(d.char_height), "winkel": math.degrees(w)})
    return teile


def schraffur(ent):
    """Loops as the import counts them; the points of the outline where they are the reader's."""
    voll = bool(ent.dxf.solid_fill)
    schleifen = []
    genau = True
    for pfad in ent.paths:
        if pfad.type == BoundaryPathType.POLYLINE:
            ecken = [(float(v[0]), float(v[1]), 0.0) for v in pfad.vertices]
            gewoelbt = any(len(v) > 2 and v[2] != 0 for v in pfad.vertices)
            genau = genau and not gewoelbt
            if len(ecken) > 1 and ecken[0] == ecken[-1]:
                ecken.pop()
            schleifen.append({"punkte": ecken, "anzahl": len(ecken) + (3 if gewoelbt and len(ecken) > 1 else 0)})
        else:
            ecken, anzahl = [], 0
            for kante in pfad.edges:
                if kante.type == EdgeType.LINE:
                    ecken += [p3(kante.start), p3(kante.end)]
                    anzahl += 1
                else:
                    genau = False
                    anzahl += 3
            schleifen.append({"punkte": ecken, "anzahl": anzahl})
    muster = not voll and ent.pattern is not None and len(ent.pattern.lines) > 0
    return {"art": "schraffur", "voll": voll, "schleifen": schleifen, "genau": genau, "muster": muster}


def ring(e, breiten):
    """A donut as the reader makes it: a solid area of one or two circles."""
    if not e["geschlossen"] or len(e["punkte"]) != 2 or len(e["woelbungen"]) != 2 or not breiten:
        return None
    b = max(breiten)
    if not b > 0 or min(breiten) != b:
        return None
    w = e["woelbungen"][0]
    if abs(abs(w) - 1) > 1e-9 or abs(e["woelbungen"][1] - w) > 1e-9:
        return None
    a, c = e["punkte"]
    r = math.hypot(c[0] - a[0], c[1] - a[1]) / 2
    if not r > 0:
        return None
    m = ((a[0] + c[0]) / 2, (a[1] + c[1]) / 2)
    schleifen = []
    for radius in (r + b / 2, r - b / 2):
        if not radius > 0:
            break
        pa, pb = (m[0] - radius, m[1]), (m[0] + radius, m[1])
        punkte = []
        for von, bis in ((pa, pb), (pb, pa)):
            mm, rr, start, spanne = woelbungsbogen(von, bis, 1.0)
            sehne = radius * 1e-3
            schritte = 16
            if rr > 0 and 0 < sehne < rr:
                schritte = int(min(max(math.ceil(abs(spanne) / (2 * math.acos(1 - sehne / rr))), 1), 1024))
            punkte.append((von[0], von[1], 0.0))
            for k in range(1, schritte):
                t = start + spanne * k / schritte
                punkte.append((mm[0] + rr * math.cos(t), mm[1] + rr * math.sin(t), 0.0))
        schleifen.append({"punkte": punkte, "anzahl": len(punkte)})
    return {"art": "schraffur", "voll": True, "schleifen": schleifen, "genau": True, "muster": False}


class Lauf:
    def __init__(self, doc):
        self.doc = doc
        self.bloecke = {b.name.upper(): b for b in doc.blocks}
        self.aufdemweg = set()
        self.anzahl = 0
        self.elemente = []
        self.vergleichbar = True

    def gehen(self, entities, t, tiefe):
        for ent in entities:
            typ = ent.dxftype()
            if typ in ("DIMENSION", "LEADER", "ARC_DIMENSION"):
                self.vergleichbar = False
            # An entity of a tilted or upright plane becomes polylines in space, which the
            # import's height filter takes by their segments: not derived here.
            lage = ebene(ent)
            if lage == "schraeg":
                self.vergleichbar = False
            t_ebene = SPIEGEL.dann(t) if lage == "unten" and typ not in ("ELLIPSE", "MTEXT") else t
            if typ == "INSERT":
                if not self.einfuegen(ent, t_ebene, tiefe):
                    return False
                # A MINSERT shows its attributes in every cell.
                d = ent.dxf
                spalten, zeilen = max(1, int(d.column_count)), max(1, int(d.row_count))
                w = math.radians(float(d.rotation))
                c, s = math.cos(w), math.sin(w)
                for att in ent.attribs:
                    for zeile in range(zeilen):
                        for spalte in range(spalten):
                            ox, oy = spalte * float(d.column_spacing), zeile * float(d.row_spacing)
                            versatz = (c * ox - s * oy, s * ox + c * oy)
                            if lage == "unten":
                                versatz = (-versatz[0], versatz[1])
                            zelle = Matrix(e=versatz[0], f=versatz[1]).dann(t)
                            if not self.einzeln(att, SPIEGEL.dann(zelle) if ebene(att) == "unten" else zelle):
                                return False
                continue
            if typ == "MTEXT":
                teile = modell(ent)
                for spalte in ent.columns.linked_columns if ent.has_columns and ent.columns is not None else []:
                    teile += modell(spalte)
                for e in teile:
                    if not self.nehmen(e, t):
                        return False
                continue
            if not self.einzeln(ent, t_ebene):
                return False
        return True

    def einzeln(self, ent, t):
        e = modell(ent)
        if e is None:
            return True
        return self.nehmen(e, t)

    def nehmen(self, e, t):
        self.anzahl += 1
        if self.anzahl > HOECHSTE:
            return False
        if e["art"] == "polylinie" and not t.aehnlich() and any(w != 0 for w in e["woelbungen"]):
            self.zerlegen(e, t)
            return True
        if not t.identisch():
            e = transformieren(e, t)
        if gueltig(e):
            self.elemente.append(e)
        return True

    def zerlegen(self, p, t):
        n = len(p["punkte"])
        segmente = n if p["geschlossen"] else max(n - 1, 0)
        for i in range(segmente):
            a, b = p["punkte"][i], p["punkte"][(i + 1) % n]
            w = p["woelbungen"][i] if i < len(p["woelbungen"]) else 0.0
            if w == 0:
                e = {"art": "linie", "punkte": [a, b]}
            else:
                m, r, start, spanne = woelbungsbogen(a, b, w)
                e = {"art": "bogen", "mitte": (m[0], m[1], 0.0), "radius": r,
                     "start": math.degrees(start if spanne > 0 else start + spanne),
                     "ende": math.degrees(start + spanne if spanne > 0 else start)}
            e = transformieren(e, t)
            if gueltig(e):
                self.elemente.append(e)

    def einfuegen(self, ins, t, tiefe):
        d = ins.dxf
        name = d.name.upper()
        block = self.bloecke.get(name)
        sx, sy = float(d.xscale), float(d.yscale)
        winkel = float(d.rotation)
        spalten, zeilen = max(1, int(d.column_count)), max(1, int(d.row_count))
        sa, za = float(d.column_spacing), float(d.row_spacing)
        ip = p3(d.insert)
        if block is None or tiefe >= TIEFE or not endlich(ip[0], ip[1], ip[2], sx, sy, winkel, sa, za):
            return True
        if name in self.aufdemweg:
            return True
        if spalten * zeilen > HOECHSTE:
            return False
        basis = block.block.dxf.base_point
        bx, by = float(basis[0]), float(basis[1])
        w = math.radians(winkel)
        c, s = math.cos(w), math.sin(w)
        self.aufdemweg.add(name)
        try:
            for zeile in range(zeilen):
                for spalte in range(spalten):
                    self.anzahl += 1
                    if self.anzahl > HOECHSTE:
                        return False
                    ox, oy = spalte * sa, zeile * za
                    px, py = ip[0] + c * ox - s * oy, ip[1] + s * ox + c * oy
                    innen = Matrix(c * sx, s * sx, -s * sy, c * sy, px - (c * sx * bx - s * sy * by),
                                   py - (s * sx * bx + c * sy * by))
                    if not self.gehen(block, innen.dann(t), tiefe + 1):
                        return False
        finally:
            self.aufdemweg.discard(name)
        return True


def ellipsenbox(box, m, u, v, a, spanne):
    def nimm(t):
        x = m[0] + u[0] * math.cos(t) + v[0] * math.sin(t)
        y = m[1] + u[1] * math.cos(t) + v[1] * math.sin(t)
        box.append((x, y))
    nimm(a)
    nimm(a + spanne)
    for t0 in (math.atan2(v[0], u[0]), math.atan2(v[1], u[1])):
        for k in range(-4, 5):
            t = t0 + k * math.pi
            if a < t < a + spanne:
                nimm(t)


def ausdehnung(elemente):
    box = []
    for e in elemente:
        art = e["art"]
        if art in ("punkt", "linie", "flaeche", "spline"):
            box += [(p[0], p[1]) for p in e["punkte"] + e.get("passpunkte", [])]
        elif art == "polylinie":
            box += [(p[0], p[1]) for p in e["punkte"]]
            n = len(e["punkte"])
            segmente = n if e["geschlossen"] else max(n - 1, 0)
            for i in range(segmente if n > 1 else 0):
                w = e["woelbungen"][i] if i < len(e["woelbungen"]) else 0.0
                if w == 0:
                    continue
                m, r, start, spanne = woelbungsbogen(e["punkte"][i], e["punkte"][(i + 1) % n], w)
                if spanne < 0:
                    start, spanne = start + spanne, -spanne
                ellipsenbox(box, m, (r, 0), (0, r), start, spanne)
        elif art == "kreis":
            r = e["radius"]
            ellipsenbox(box, e["mitte"], (r, 0), (0, r), 0, 2 * math.pi)
        elif art == "bogen":
            spanne = e["ende"] - e["start"]
            if spanne < 0:
                spanne += 360
            r = e["radius"]
            ellipsenbox(box, e["mitte"], (r, 0), (0, r), math.radians(e["start"]), math.radians(spanne))
        elif art == "ellipse":
            spanne = e["ende"] - e["start"]
            if spanne <= 0:
                spanne += 2 * math.pi
            u = e["achse"]
            v = (-u[1] * e["verhaeltnis"], u[0] * e["verhaeltnis"])
            ellipsenbox(box, e["mitte"], u, v, e["start"], spanne)
        elif art == "mtext":
            if e["zeilen"] > 0:
                box.append((e["mitte"][0], e["mitte"][1]))
        elif art == "schraffur":
            for l in e["schleifen"]:
                box += [(p[0], p[1]) for p in l["punkte"]]
        elif art == "text":
            w = math.radians(e["winkel"])
            a = 1.05 * e["hoehe"]
            box += [(e["mitte"][0], e["mitte"][1]), (e["mitte"][0] - math.sin(w) * a, e["mitte"][1] + math.cos(w) * a)]
    if not box:
        return None
    return (min(p[0] for p in box), min(p[1] for p in box)), (max(p[0] for p in box), max(p[1] for p in box))


def flaechenbild(ecken, fuellen, verdeckt):
    """Lines and polygons of a whole solid or 3D face seen from above: a solid with an area one
    polygon; a face with an area the closed outline, or each run of visible edges (a line for
    one edge); without an area a line per stretch its visible edges cover."""
    n = len(ecken)
    kanten = []
    for k in range(n):
        a, b = ecken[k], ecken[(k + 1) % n]
        if (a[0], a[1]) != (b[0], b[1]):
            kanten.append((k, (k + 1) % n, fuellen or not verdeckt & (1 << k)))
    weiteste, a, b = 0.0, 0, 0
    for i in range(n):
        for j in range(i + 1, n):
            d = math.hypot(ecken[j][0] - ecken[i][0], ecken[j][1] - ecken[i][1])
            if d > weiteste:
                weiteste, a, b = d, i, j
    r = (ecken[b][0] - ecken[a][0], ecken[b][1] - ecken[a][1])
    flach = all(abs(r[0] * (p[1] - ecken[a][1]) - r[1] * (p[0] - ecken[a][0])) <= 1e-9 * weiteste * weiteste
                for p in ecken)
    if not flach:
        if fuellen or all(k[2] for k in kanten):
            return 0, 1
        start = next(i for i, k in enumerate(kanten) if not k[2])
        laeufe, lauf = [], 0
        for m in range(1, len(kanten) + 1):
            if kanten[(start + m) % len(kanten)][2]:
                lauf += 1
            elif lauf:
                laeufe.append(lauf)
                lauf = 0
        return sum(1 for x in laeufe if x == 1), sum(1 for x in laeufe if x > 1)
    if not kanten:
        return (1 if fuellen or (verdeckt & 15) != 15 else 0), 0

    def ort(i):
        return ((ecken[i][0] - ecken[a][0]) * r[0] + (ecken[i][1] - ecken[a][1]) * r[1]) / (weiteste * weiteste)
    strecken = sorted(sorted((ort(k[0]), ort(k[1]))) for k in kanten if k[2])
    linien, ende = 0, None
    for von, bis in strecken:
        if ende is None or von > ende:
            linien += 1
            ende = bis
        else:
            ende = max(ende, bis)
    return linien, 0


def zaehlen(elemente, pdmode):
    z = {"linien": 0, "boegen": 0, "polygone": 0, "splines": 0, "texte": 0}
    for e in elemente:
        art = e["art"]
        if art == "linie":
            if e["punkte"][0][2] == e["punkte"][1][2]:
                z["linien"] += 1
        elif art == "punkt":
            d = pdmode
            if (d & 3) == 3 or d & 2:
                z["linien"] += 2
            elif d & 4 or (d & 1) == 0:
                z["linien"] += 1
            if d & 32:
                z["boegen"] += 1
            if d & 64:
                z["linien"] += 4
        elif art == "flaeche":
            # Each corner once (a triangle repeats its third): all at height 0, the face whole;
            # else only those at height 0.
            einmal = []
            for p in e["punkte"]:
                if not einmal or p != einmal[-1]:
                    einmal.append(p)
            if len(einmal) > 1 and einmal[-1] == einmal[0]:
                einmal.pop()
            ecken = [p for p in einmal if p[2] == 0]
            n = len(ecken)
            if n == len(einmal):
                linien, polygone = flaechenbild(e["punkte"], e["fuellen"], e["verdeckt"])
                z["linien"] += linien
                z["polygone"] += polygone
                continue
            if n < 2:
                continue
            if n == 2 or (ecken[0][0] == ecken[2][0] and ecken[0][1] == ecken[2][1]):
                z["linien"] += 1
            else:
                z["polygone"] += 1
        elif art == "kreis":
            z["boegen"] += 1 if e["radius"] != 0 else 0
        elif art == "bogen":
            z["boegen"] += 1 if e["radius"] != 0 else 0
        elif art == "ellipse":
            rx = math.hypot(*e["achse"])
            z["boegen"] += 1 if rx != 0 and rx * abs(e["verhaeltnis"]) != 0 else 0
        elif art == "polylinie":
            p, w = e["punkte"], e["woelbungen"]
            n = len(p)
            if n < 2:
                continue

            def woelbung(i):
                return w[i] if i < len(w) else 0.0

            def boegen(a, b, wb):
                if a[0] == b[0] and a[1] == b[1]:
                    return 0
                spanne = math.degrees(abs(4 * math.atan(wb)))
                teile = 2 if spanne >= 170 else 1
                return teile if spanne / teile > 1e-4 else 0
            for i in range(1, n):
                if woelbung(i - 1) != 0:
                    z["boegen"] += boegen(p[i - 1], p[i], woelbung(i - 1))
                elif p[i][2] == p[i - 1][2]:
                    z["linien"] += 1
            if e["geschlossen"]:
                if woelbung(n - 1) != 0:
                    z["boegen"] += boegen(p[n - 1], p[0], woelbung(n - 1))
                else:
                    z["linien"] += 1
        elif art == "spline":
            quelle = e["passpunkte"] if e["passpunkte"] else e["punkte"]
            if 2 < len(quelle) <= 32768:
                z["splines"] += 1
        elif art == "text":
            z["texte"] += 1
        elif art == "mtext":
            z["texte"] += e["zeilen"]
        elif art == "schraffur":
            schleifen = [l for l in e["schleifen"] if l["anzahl"] >= 3]
            if e["voll"]:
                z["polygone"] += 1 if schleifen else 0
            else:
                z["polygone"] += len(schleifen)
    return z


def pruefen(datei):
    try:
        doc = ezdxf.readfile(datei)
    except Exception:
        return {"datei": datei, "gelesen": False}
    lauf = Lauf(doc)
    if not lauf.gehen(doc.modelspace(), Matrix(), 0):
        return {"datei": datei, "gelesen": True, "vergleichbar": False}
    pdmode = int(doc.header.get("$PDMODE", 0))
    ergebnis = {"datei": datei, "gelesen": True, "vergleichbar": lauf.vergleichbar}
    ergebnis.update(zaehlen(lauf.elemente, pdmode))
    schraffuren = [e for e in lauf.elemente if e["art"] == "schraffur"]
    # Pattern lines are the reader's own: their count is not derived here.
    if any(e["muster"] for e in schraffuren):
        del ergebnis["linien"]
    box = ausdehnung(lauf.elemente)
    if box and all(e["genau"] for e in schraffuren):
        ergebnis["min"], ergebnis["max"] = list(box[0]), list(box[1])
    return ergebnis


if __name__ == "__main__":
    dateien = [z.strip() for z in sys.stdin if z.strip()]
    if dateien and dateien[0].startswith("{"):
        GLYPHEN.update(json.loads(dateien.pop(0)))
    with Pool() as pool:
        for e in pool.imap(pruefen, dateien, chunksize=8):
            print(json.dumps(e), flush=True)
