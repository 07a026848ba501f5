#!/usr/bin/python3
"""Writes the DXF fixtures of the exchange tests and, beside each, what ezdxf makes of it
(inserts decomposed) as JSON: python3 erzeugen.py in this folder."""
import json
import math
import ezdxf
from ezdxf.disassemble import recursive_decompose


def bloecke(doc):
    msp = doc.modelspace()
    b1 = doc.blocks.new("B1", base_point=(5, 5))
    b1.add_line((0, 0), (10, 0), dxfattribs={"layer": "0", "color": 0})
    b1.add_arc((5, 5), 3, 10, 100, dxfattribs={"layer": "Kreise", "color": 1})
    b1.add_circle((-4, 2), 1.5, dxfattribs={"color": 3})
    b1.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, -1), (10, 10, 0, 0, 0), (0, 10)],
                      format="xyseb", dxfattribs={"layer": "Kontur"})
    b1.add_text("Bk", dxfattribs={"height": 2.5, "rotation": 15, "insert": (1, 2)})
    b2 = doc.blocks.new("B2")
    b2.add_blockref("B1", (20, 0), dxfattribs={"xscale": -1, "rotation": 45})
    b2.add_line((0, 0), (0, 7), dxfattribs={"color": 5})
    msp.add_blockref("B2", (100, 50), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30, "layer": "Teile", "color": 2})
    msp.add_blockref("B1", (-30, 20), dxfattribs={"xscale": 2, "yscale": 1})
    msp.add_line((1, 1), (2, 3))


def texte(doc):
    msp = doc.modelspace()
    msp.add_text("Maß 45%%d %%c20 %%p0,1 Grüße", dxfattribs={"height": 3.5, "insert": (10, 20), "rotation": 0})
    msp.add_mtext("Zeile eins\\PZweite {\\H2;Zeile} \\U+00C4", dxfattribs={"char_height": 2, "insert": (5, 40)})


def splines(doc):
    msp = doc.modelspace()
    msp.add_spline(fit_points=None, degree=3, dxfattribs={"color": 4}).set_open_uniform(
        [(0, 0), (10, 20), (30, -5), (40, 10), (50, 0)])
    s = msp.add_rational_spline([(0, 0), (10, 10), (20, 0)], weights=[1, 2, 1], degree=2)


def ebenen(doc):
    msp = doc.modelspace()
    for i in range(65):
        name = "Ebene%02d" % i
        doc.layers.add(name, color=(i % 254) + 1)
        msp.add_line((i, 0), (i, 10), dxfattribs={"layer": name})


def beschreiben(e):
    """The entity in world coordinates (mirrored entities come with the extrusion -Z)."""
    t = e.dxftype()
    d = {"typ": t, "ebene": e.dxf.layer}
    ocs = e.ocs() if hasattr(e, "ocs") else None
    unten = ocs is not None and ocs.uz.z < 0

    def w(p):
        return list(ocs.to_wcs(p))[:2] if ocs is not None else list(p)[:2]

    def winkel(grad):
        v = ocs.to_wcs(ezdxf.math.Vec3.from_deg_angle(grad)) if ocs is not None else ezdxf.math.Vec3.from_deg_angle(grad)
        return math.degrees(math.atan2(v.y, v.x))

    if t == "LINE":
        d["punkte"] = [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]
    elif t in ("ARC", "CIRCLE"):
        d["mitte"] = w(e.dxf.center)
        d["radius"] = e.dxf.radius
        if t == "ARC":
            a, b = winkel(e.dxf.start_angle), winkel(e.dxf.end_angle)
            d["start"], d["ende"] = (b, a) if unten else (a, b)
    elif t == "ELLIPSE":
        d["mitte"] = list(e.dxf.center)[:2]
        d["achse"] = list(e.dxf.major_axis)[:2]
        d["verhaeltnis"] = e.dxf.ratio
        d["start"] = e.dxf.start_param
        d["ende"] = e.dxf.end_param
    elif t == "LWPOLYLINE":
        pts = list(e.get_points("xyb"))
        d["punkte"] = [w((p[0], p[1], e.dxf.elevation)) for p in pts]
        d["woelbungen"] = [-p[2] if unten else p[2] for p in pts]
        d["geschlossen"] = bool(e.closed)
    elif t == "TEXT":
        d["mitte"] = w(e.dxf.insert)
        d["hoehe"] = e.dxf.height
        d["winkel"] = winkel(e.dxf.rotation)
        d["text"] = e.plain_text()
    elif t == "MTEXT":
        d["mitte"] = list(e.dxf.insert)[:2]
        d["hoehe"] = e.dxf.char_height
        d["text"] = e.plain_text()
    elif t == "POINT":
        d["punkte"] = [list(e.dxf.location)[:2]]
    elif t == "SPLINE":
        d["punkte"] = [list(p)[:2] for p in e.control_points]
        d["gewichte"] = list(e.weights)
        d["knoten"] = list(e.knots)
        d["kurve"] = [list(p)[:2] for p in e.construction_tool().approximate(64)]
    return d


for name, bau in (("bloecke", bloecke), ("texte", texte), ("splines", splines), ("ebenen65", ebenen)):
    doc = ezdxf.new("R2000")
    bau(doc)
    doc.saveas(name + ".dxf")
    doc = ezdxf.readfile(name + ".dxf")
    erwartet = [beschreiben(e) for e in recursive_decompose(doc.modelspace())]
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump(erwartet, f, ensure_ascii=False, indent=0)


def masse(doc):
    msp = doc.modelspace()
    msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(30, 0), dimstyle="EZDXF").render()
    msp.add_radius_dim(center=(60, 20), radius=8, angle=30, dimstyle="EZ_RADIUS").render()
    b = doc.blocks.new("MIT_MASS")
    b.add_aligned_dim(p1=(0, 0), p2=(10, 5), distance=3, dimstyle="EZDXF").render()
    msp.add_blockref("MIT_MASS", (100, 0), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2, "layer": "Masse"})


def schraffuren(doc):
    msp = doc.modelspace()
    h = msp.add_hatch(color=1)
    h.set_pattern_fill("ANSI31", scale=0.5)
    h.paths.add_polyline_path([(0.3, 0.2), (20.3, 0.2), (20.3, 12.2), (0.3, 12.2)], is_closed=True)
    h.paths.add_polyline_path([(5.1, 3.3), (9.1, 3.3), (9.1, 7.3), (5.1, 7.3)], is_closed=True)
    h = msp.add_hatch(color=3)
    h.set_pattern_fill("ANSI33", scale=1, angle=30)
    h.paths.add_polyline_path([(30.1, 0.7), (55.3, 2.9), (48.2, 20.6)], is_closed=True)
    b = doc.blocks.new("MIT_SCHRAFFUR")
    h = b.add_hatch(color=5)
    h.set_pattern_fill("DOTS", scale=2)
    h.paths.add_polyline_path([(0.1, 0.3), (10.1, 0.3), (10.1, 10.3), (0.1, 10.3)], is_closed=True)
    msp.add_blockref("MIT_SCHRAFFUR", (70, 5), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2})


def schraffurlinien(doc):
    """Per hatch the lines ezdxf draws of its pattern; a hatch in a block is drawn there and
    the lines mapped by the insert (ezdxf does not turn and scale a pattern it transforms)."""
    from ezdxf.render.hatching import hatch_entity
    ergebnis = []
    for e in doc.modelspace():
        if e.dxftype() == "HATCH":
            ergebnis.append([[list(a)[:2], list(b)[:2]] for a, b in hatch_entity(e)])
        elif e.dxftype() == "INSERT":
            m = e.matrix44()
            for h in doc.blocks[e.dxf.name]:
                if h.dxftype() == "HATCH":
                    ergebnis.append([[list(m.transform(a))[:2], list(m.transform(b))[:2]] for a, b in hatch_entity(h)])
    return ergebnis


def linien(doc):
    doc.header["$DIMASZ"] = 3
    doc.header["$DIMSCALE"] = 2
    msp = doc.modelspace()
    msp.add_leader([(0, 0), (10, 10), (20, 10)])
    msp.add_line((0, 20), (10, 20), dxfattribs={"linetype": "DASHED", "lineweight": 50})
    doc.layers.add("Strichpunkt", linetype="DASHDOT", lineweight=35)
    msp.add_line((0, 30), (10, 30), dxfattribs={"layer": "Strichpunkt"})
    msp.add_line((0, 40), (10, 40), dxfattribs={"linetype": "DOT", "lineweight": 13})
    msp.add_line((0, 50), (10, 50))


doc = ezdxf.new("R2000", setup=True)
linien(doc)
doc.saveas("linien.dxf")

# Three sheets: the model and "Ansicht" hold lines, "Leer" (the first paper space) nothing.
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0), (10, 0))
doc.modelspace().add_line((0, 0), (0, 5))
doc.layouts.rename("Layout1", "Leer")
doc.layouts.new("Ansicht").add_line((100, 100), (200, 100))
doc.saveas("blaetter.dxf")

for name, bau in (("masse", masse), ("schraffuren", schraffuren)):
    doc = ezdxf.new("R2000", setup=True)
    bau(doc)
    doc.saveas(name + ".dxf")
    doc = ezdxf.readfile(name + ".dxf")
    if name == "schraffuren":
        erwartet = schraffurlinien(doc)
    else:
        erwartet = [beschreiben(e) for e in recursive_decompose(doc.modelspace())]
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump(erwartet, f, ensure_ascii=False, indent=0)
