#!/usr/bin/env python3
"""Prints which folder under src/ includes headers of which other folder, and fails when a
file includes a header of a folder above its own. Also prints the folders that lie on an
include cycle.

With --objekte (a build folder, or a folder of objects laid out as src/<folder>/<file>.o) the
same at link level: which folder's objects refer to symbols defined in which other folder's
objects, and it fails when an object refers to a symbol that only an object of a higher folder
defines. Symbols of outside libraries and weak symbols (inline functions, templates, vtables
without a key function) are left out: every object may carry those.

Usage: scripts/ordnermatrix.py [source root, default: src next to this script] [--objekte DIR]
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys

# The folders of src/, bottom to top. A folder includes, and its objects refer to, only its own
# and lower folders; what a lower folder needs of the main window it asks through the window
# services (kernel/fensterdienste.h), which the main form implements.
ORDNER = [
    "platform",         # our stand-ins for the operating system's services: canvas, INI, controls
    "kernel",           # the drawing store, undo, geometry and the program-wide state
    "view",             # what the tools ask of the view: overlays, zoom, status line, number fields
    "render",           # drawing the elements onto a canvas
    "layers",           # layers, sub-layers, sheets and views
    "editing",          # selection, the edit commands and the dialogs that rescale the drawing
    "files",            # the drawing and symbol files (reading builds groups and the selection)
    "tools",            # the drawing and construction tools
    "properties",       # texts, hatches, line styles and their dialogs
    "dimensions",       # dimensioning and its styles
    "exchange",         # import and export of outside formats
    "macros",           # the macro language
    "windowfunctions",  # the commands behind the menus: file, print, export, start-up
    "palettes",         # the tool palettes and panels
    "mainwindow",       # the main form and its menus
]

EINBINDUNG = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# nm's symbol types that count as a definition: global and not weak.
DEFINITIONSARTEN = set("TDBRGSC")


def zyklen_finden(matrix):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, tief, stapel, auf, gruppen = {}, {}, [], set(), []

    def besuchen(a):
        index[a] = tief[a] = len(index)
        stapel.append(a)
        auf.add(a)
        for b in ORDNER:
            if b == a or not matrix[(a, b)]:
                continue
            if b not in index:
                besuchen(b)
                tief[a] = min(tief[a], tief[b])
            elif b in auf:
                tief[a] = min(tief[a], index[b])
        if tief[a] == index[a]:
            gruppe = []
            while True:
                b = stapel.pop()
                auf.discard(b)
                gruppe.append(b)
                if b == a:
                    break
            if len(gruppe) > 1:
                gruppen.append(sorted(gruppe, key=ORDNER.index))

    for o in ORDNER:
        if o not in index:
            besuchen(o)
    return gruppen


def matrix_drucken(titel, matrix, art):
    """The matrix, the upward cells and the folders on a cycle; returns the cycles."""
    kurz = {o: o[:6] for o in ORDNER}
    breite = max(len(o) for o in ORDNER)
    print(titel)
    print(" " * breite + " " + " ".join(f"{kurz[o]:>6}" for o in ORDNER))
    for a in ORDNER:
        zellen = []
        for b in ORDNER:
            n = matrix[(a, b)]
            zellen.append(f"{n:>6}" if n else f"{'.':>6}")
        print(f"{a:<{breite}} " + " ".join(zellen))

    # Cells that point upward in the layer order (from the row to a later column).
    aufwaerts = [(a, b, matrix[(a, b)]) for i, a in enumerate(ORDNER)
                 for b in ORDNER[i + 1:] if matrix[(a, b)]]
    print()
    print(f"upward {art} (row folder is lower in the stack):")
    for a, b, n in aufwaerts:
        print(f"  {a} -> {b}: {n}")
    if not aufwaerts:
        print("  none")
    print()
    print(f"folders on {'an' if art[0] in 'aeiou' else 'a'} {art[:-1]} cycle:")
    zyklen = zyklen_finden(matrix)
    for z in zyklen:
        print("  " + " ".join(z))
    if not zyklen:
        print("  none")
    return zyklen


def einbindungen_pruefen(wurzel):
    matrix = {(a, b): 0 for a in ORDNER for b in ORDNER}
    verstoesse = []
    for ordner in ORDNER:
        pfad = os.path.join(wurzel, ordner)
        if not os.path.isdir(pfad):
            continue
        for datei in sorted(os.listdir(pfad)):
            if not datei.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(pfad, datei), encoding="utf-8", errors="replace") as f:
                for nummer, zeile in enumerate(f, 1):
                    treffer = EINBINDUNG.match(zeile)
                    if not treffer or "/" not in treffer.group(1):
                        continue
                    ziel = treffer.group(1).split("/", 1)[0]
                    if ziel not in ORDNER:
                        continue
                    matrix[(ordner, ziel)] += 1
                    if ORDNER.index(ziel) > ORDNER.index(ordner):
                        verstoesse.append((f"src/{ordner}/{datei}", nummer, treffer.group(1)))

    matrix_drucken("includes of (row) into (column)", matrix, "includes")
    return verstoesse


def objekte_finden(wurzel, objektordner):
    """(folder, source name, object path) of every object built from a source under wurzel."""
    wurzel = os.path.realpath(wurzel)
    objekte = []
    befehle = os.path.join(objektordner, "compile_commands.json")
    if os.path.isfile(befehle):
        # The build's own list: objects of sources that moved away are not in it.
        with open(befehle, encoding="utf-8") as f:
            for eintrag in json.load(f):
                quelle = os.path.realpath(os.path.join(eintrag["directory"], eintrag["file"]))
                teile = os.path.relpath(quelle, wurzel).split(os.sep)
                if len(teile) != 2 or teile[0] not in ORDNER:
                    continue
                argumente = eintrag.get("arguments") or shlex.split(eintrag["command"])
                if "-o" not in argumente:
                    continue
                objekt = os.path.join(eintrag["directory"], argumente[argumente.index("-o") + 1])
                if os.path.isfile(objekt):
                    objekte.append((teile[0], teile[1], objekt))
        return objekte
    for verzeichnis, _, dateien in os.walk(objektordner):
        ordner = os.path.basename(verzeichnis)
        if ordner not in ORDNER or os.path.basename(os.path.dirname(verzeichnis)) != "src":
            continue
        for datei in sorted(dateien):
            # Left-overs of sources that moved away do not count.
            if datei.endswith(".o") and os.path.isfile(os.path.join(wurzel, ordner, datei[:-2])):
                objekte.append((ordner, datei[:-2], os.path.join(verzeichnis, datei)))
    return objekte


def nm_zeilen(optionen, objekte):
    """(object path, type, symbol) of nm's lines over all objects, in batches."""
    for anfang in range(0, len(objekte), 200):
        teil = objekte[anfang:anfang + 200]
        ausgabe = subprocess.run(["nm", "-A", "-C"] + optionen + teil, check=True,
                                 capture_output=True, text=True).stdout
        for zeile in ausgabe.splitlines():
            pfad, _, rest = zeile.partition(":")
            felder = rest.split(None, 2) if rest[:1] != " " else rest.split(None, 1)
            if rest[:1] == " ":  # undefined: no address
                if len(felder) == 2:
                    yield pfad, felder[0], felder[1]
            elif len(felder) == 3:
                yield pfad, felder[1], felder[2]


def verweise_pruefen(wurzel, objektordner):
    objekte = objekte_finden(wurzel, objektordner)
    if not objekte:
        print(f"no objects of the source folders in {objektordner}", file=sys.stderr)
        return None
    herkunft = {pfad: (ordner, datei) for ordner, datei, pfad in objekte}
    pfade = [pfad for _, _, pfad in objekte]

    definiert = {}  # symbol -> {folder: source name}
    for pfad, art, symbol in nm_zeilen(["--defined-only"], pfade):
        if art in DEFINITIONSARTEN:
            ordner, datei = herkunft[pfad]
            definiert.setdefault(symbol, {}).setdefault(ordner, datei)

    matrix = {(a, b): 0 for a in ORDNER for b in ORDNER}
    gezaehlt = set()
    verstoesse = []
    for pfad, art, symbol in nm_zeilen(["-u"], pfade):
        if art != "U" or symbol not in definiert:
            continue
        ordner, datei = herkunft[pfad]
        orte = definiert[symbol]
        if ordner in orte:
            continue
        ziel = min(orte, key=ORDNER.index)
        if (ordner, ziel, symbol) not in gezaehlt:
            gezaehlt.add((ordner, ziel, symbol))
            matrix[(ordner, ziel)] += 1
        if ORDNER.index(ziel) > ORDNER.index(ordner):
            verstoesse.append((f"src/{ordner}/{datei}", symbol, f"src/{ziel}/{orte[ziel]}"))

    print()
    matrix_drucken("symbols of (column) that (row) refers to", matrix, "links")
    return verstoesse


def main():
    argumente = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumente.add_argument("wurzel", nargs="?", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    argumente.add_argument("--objekte", help="build folder or folder of objects")
    a = argumente.parse_args()

    einbindungen = einbindungen_pruefen(a.wurzel)
    verweise = verweise_pruefen(a.wurzel, a.objekte) if a.objekte else []
    if verweise is None:
        return 1
    zeilen_e = [f"{d}:{n}: {z}" for d, n, z in einbindungen]
    zeilen_v = sorted({f"{d}: {s} (defined in {o})" for d, s, o in verweise})
    for kopf, zeilen in (("files include a header of a higher folder:", zeilen_e),
                         ("objects refer to a symbol of a higher folder:", zeilen_v)):
        if zeilen:
            print()
            print(kopf)
            for z in zeilen:
                print("  " + z)
    return 1 if zeilen_e or zeilen_v else 0


if __name__ == "__main__":
    sys.exit(main())
