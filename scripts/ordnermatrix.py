#!/usr/bin/env python3
"""Prints which folder under src/ includes headers of which other folder, and fails when a
file of platform/ or kernel/ includes a header of a higher folder. Also prints the folders
that lie on an include cycle (platform/ and kernel/ must be on none).

Usage: scripts/ordnermatrix.py [source root, default: src next to this script]
"""
import os
import re
import sys

# Bottom to top; a folder may include its own and lower folders' headers freely.
ORDNER = ["platform", "kernel", "view", "render", "layers", "files", "editing", "tools",
          "properties", "dimensions", "exchange", "macros", "windowfunctions",
          "palettes", "mainwindow"]
# Folders whose files may include nothing above them.
UNTERSTE = {"platform": {"platform"}, "kernel": {"platform", "kernel"}}

EINBINDUNG = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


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


def main():
    wurzel = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src")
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
                    erlaubt = UNTERSTE.get(ordner)
                    if erlaubt is not None and ziel not in erlaubt:
                        verstoesse.append(f"src/{ordner}/{datei}:{nummer}: {treffer.group(1)}")

    kurz = {o: o[:6] for o in ORDNER}
    breite = max(len(o) for o in ORDNER)
    print("includes of (row) into (column)")
    print(" " * breite + " " + " ".join(f"{kurz[o]:>6}" for o in ORDNER))
    for a in ORDNER:
        zellen = []
        for b in ORDNER:
            n = matrix[(a, b)]
            zellen.append(f"{n:>6}" if n else f"{'.':>6}")
        print(f"{a:<{breite}} " + " ".join(zellen))

    # Includes that point upward in the layer order (from the row to a later column).
    aufwaerts = [(a, b, matrix[(a, b)]) for i, a in enumerate(ORDNER)
                 for b in ORDNER[i + 1:] if matrix[(a, b)]]
    print()
    print("upward includes (row folder above is lower in the stack):")
    for a, b, n in aufwaerts:
        print(f"  {a} -> {b}: {n}")
    if not aufwaerts:
        print("  none")
    print()
    print("folders on an include cycle:")
    zyklen = zyklen_finden(matrix)
    for z in zyklen:
        print("  " + " ".join(z))
    if not zyklen:
        print("  none")
    if any(o in z for z in zyklen for o in UNTERSTE):
        verstoesse.append("platform/ or kernel/ lies on an include cycle")
    if verstoesse:
        print()
        print("platform/ or kernel/ files include a higher folder:")
        for v in verstoesse:
            print("  " + v)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
