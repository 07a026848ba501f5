#!/usr/bin/python3
"""Drawings of 2-D entities in planes of their own (their extrusion), written by ezdxf, and where
ezdxf puts them.

    objektkoordinaten.py ebenen <alles.dxf> <ohnetext.dxf>
        every kind with the extrusion (0, 0, -1), each on a layer of its own, and entities in
        planes standing upright or tilted; the second file without texts and dimensions
    objektkoordinaten.py flaechen <datei.dxf>
        solids and a trace, their corners listed round the outline or in the format's order
    objektkoordinaten.py dwgzwilling <datei.dxf>
        the solids, circles, arcs and light-weight polylines the DWG test writes, and the inserts,
        texts, hatches, 2-D polylines and dimensions its script lines hold

One JSON object on stdout, by layer of the entity in the model: "zuege", the paths of its
geometry in world coordinates (flattened within 0.001; an insert's its block's, a dimension's
the lines of its block), "ecken", the corners of its solids and traces as ezdxf orders them,
"texte", [x, y, z, direction in degrees] of its texts.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import Vec3
from ezdxf.path import from_hatch, make_path

UNTEN = (0, 0, -1)


def attr(ebene, lot=UNTEN, **weitere):
    d = {"layer": ebene, "extrusion": lot}
    d.update(weitere)
    return d


def block(doc):
    b = doc.blocks.new("B", base_point=(2, 1))
    b.add_line((0, 0), (10, 0))
    b.add_arc((5, 0), 3, 0, 180)
    b.add_lwpolyline([(0, 5, 0.4), (10, 5, 0)], format="xyb")
    b.add_solid([(0, 8), (4, 8), (0, 10)])


def ebenen(doc):
    msp = doc.modelspace()
    block(doc)
    msp.add_circle((55, 5), 5, dxfattribs=attr("KREIS"))
    msp.add_arc((55, 20), 5, 10, 100, dxfattribs=attr("BOGEN"))
    msp.add_lwpolyline([(50, 30, 0.5), (60, 30, 0), (60, 40, -0.3), (50, 38, 0)], format="xyb", close=True,
                       dxfattribs=attr("LEICHT", elevation=2))
    zug = msp.add_polyline2d([(50, 50), (60, 50), (60, 55)], dxfattribs=attr("ZUG", elevation=(0, 0, 3)))
    zug.vertices[0].dxf.bulge = 1
    msp.add_ellipse((55, 65), major_axis=(5, 1, 0), ratio=0.5, start_param=0.3, end_param=2.0,
                    dxfattribs=attr("ELLIPSE"))
    msp.add_blockref("B", (100, 80), dxfattribs=attr("EINFUEGUNG", rotation=30, xscale=1.5, yscale=1.5))
    gitter = msp.add_blockref("B", (100, 120), dxfattribs=attr("GITTER", rotation=30))
    gitter.grid(size=(2, 3), spacing=(25, 15))
    h = msp.add_hatch(color=1, dxfattribs=attr("SCHRAFFUR", elevation=(0, 0, 1)))
    h.paths.add_polyline_path([(50, 140, 0), (60, 140, 0.5), (60, 150, 0), (50, 150, 0)], is_closed=True)
    rand = h.paths.add_edge_path()
    rand.add_line((70, 140), (80, 140))
    rand.add_arc((80, 145), 5, -90, 90)
    rand.add_line((80, 150), (70, 150))
    rand.add_line((70, 150), (70, 140))
    msp.add_solid([(50, 160), (60, 160), (50, 170), (60, 168)], dxfattribs=attr("SOLID"))
    msp.add_trace([(70, 160), (80, 160), (70, 170), (80, 170)], dxfattribs=attr("TRACE"))
    msp.add_text("Hallo", dxfattribs=attr("TEXT", insert=(55, 180, 1), rotation=20, height=2))
    msp.add_mtext("Welt", dxfattribs=attr("MTEXT", insert=(-55, 190, 0), rotation=20, char_height=2))
    mass = msp.add_linear_dim(base=(50, 205), p1=(50, 200), p2=(60, 200), dxfattribs={"layer": "MASS"})
    mass.render()
    mass.dimension.dxf.extrusion = UNTEN
    mass.dimension.dxf.insert = (5, 5, 0)
    # Upright and tilted planes.
    msp.add_solid([(0, 0, 3), (10, 0, 3), (0, 5, 3), (10, 5, 3)], dxfattribs=attr("SENKRECHT", (0, 1, 0)))
    msp.add_lwpolyline([(0, 0, 0), (10, 0, 0.5), (10, 5, 0)], format="xyb", dxfattribs=attr("STEHEND", (1, 0, 0), elevation=4))
    msp.add_circle((10, 10, 2), 5, dxfattribs=attr("SCHRAEG", (0.6, 0, 0.8)))
    msp.add_text("schief", dxfattribs=attr("SCHRIFT", (0.6, 0, 0.8), insert=(5, 5, 1), rotation=30, height=2))


def flaechen(doc):
    msp = doc.modelspace()
    lot = (0, 0, 1)
    msp.add_solid([(0, 0), (10, 0), (10, 10), (0, 10)], dxfattribs=attr("SCHLEIFE", lot, color=1))
    msp.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)], dxfattribs=attr("QUADRAT", lot, color=5))
    msp.add_trace([(40, 0), (50, 0), (50, 10), (40, 10)], dxfattribs=attr("SPUR", lot, color=3))
    msp.add_solid([(60, 0), (70, 0), (65, 10)], dxfattribs=attr("DREIECK", lot, color=1))


def dwgzwilling(doc):
    msp = doc.modelspace()
    doc.blocks.new("B").add_line((0, 0), (10, 0))
    # What the DWG test rewrites lines into (tests/exchange/cadobjektkoordinaten_test.cpp).
    msp.add_solid([(1000, 0, 2), (1010, 0, 2), (1010, 10, 2), (1000, 10, 2)], dxfattribs=attr("D1"))
    msp.add_solid([(1020, 0, 3), (1030, 0, 3), (1020, 5, 3), (1030, 5, 3)], dxfattribs=attr("D2", (0, 1, 0)))
    msp.add_circle((1055, 5, 0), 5, dxfattribs=attr("D3"))
    msp.add_arc((1055, 20, 0), 5, 10, 100, dxfattribs=attr("D4"))
    msp.add_lwpolyline([(1050, 30, 0.5), (1060, 30, 0), (1060, 40, 0)], format="xyb", dxfattribs=attr("D5", elevation=2))
    msp.add_lwpolyline([(1050, 50, 0), (1060, 50, -0.5), (1060, 60, 0)], format="xyb", close=True, dxfattribs=attr("D6"))
    # What the script's lines hold (the same test).
    msp.add_blockref("B", (100, 80), dxfattribs=attr("J1", rotation=30, xscale=2, yscale=2))
    msp.add_text("Hallo", dxfattribs=attr("J2", insert=(55, 180, 0), rotation=20, height=2))
    h = msp.add_hatch(dxfattribs=attr("J3"))
    h.paths.add_polyline_path([(50, 140), (60, 140), (60, 150), (50, 150)], is_closed=True)
    zug = msp.add_polyline2d([(50, 50), (60, 50), (60, 55)], dxfattribs=attr("J4", elevation=(0, 0, 3)))
    zug.vertices[0].dxf.bulge = 1


def orakel(doc):
    ergebnis = {}

    def geometrie(e, ziel, nurlinien=False):
        art = e.dxftype()
        if art == "INSERT":
            for einzeln in e.multi_insert():
                for v in einzeln.virtual_entities():
                    geometrie(v, ziel, nurlinien)
            return
        if art == "DIMENSION":
            for v in e.virtual_entities():
                geometrie(v, ziel, True)
            return
        if nurlinien and art != "LINE":
            return
        if art == "TEXT":
            ocs = e.ocs()
            r = ocs.to_wcs(Vec3.from_deg_angle(e.dxf.rotation))
            ziel["texte"].append(list(ocs.to_wcs(e.dxf.insert)) + [math.degrees(math.atan2(r.y, r.x))])
            return
        if art == "MTEXT":
            r = e.get_text_direction()
            ziel["texte"].append(list(Vec3(e.dxf.insert)) + [math.degrees(math.atan2(r[1], r[0]))])
            return
        if art in ("SOLID", "TRACE"):
            ziel["ecken"].append([list(v) for v in e.wcs_vertices()])
        pfade = from_hatch(e) if art == "HATCH" else [make_path(e)]
        ziel["zuege"] += [[list(v) for v in p.flattening(0.001)] for p in pfade]

    for e in doc.modelspace():
        geometrie(e, ergebnis.setdefault(e.dxf.layer, {"zuege": [], "ecken": [], "texte": []}))
    return ergebnis


def main():
    art, datei = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2010", setup=True)
    {"ebenen": ebenen, "flaechen": flaechen, "dwgzwilling": dwgzwilling}[art](doc)
    doc.saveas(datei)
    antwort = orakel(doc)
    if art == "ebenen":
        msp = doc.modelspace()
        for e in list(msp.query("TEXT MTEXT DIMENSION")):
            msp.delete_entity(e)
        doc.saveas(sys.argv[3])
    print(json.dumps(antwort))


main()
