#!/usr/bin/env python3
"""Prints which folder under src/ includes headers of which other folder, and fails when a
file of platform/ or a header of kernel/ includes a header of a higher folder. Kernel sources
that still include a higher folder are listed; tests/kernel/ordnermatrix_test.cpp keeps that
list from growing.

Usage: scripts/ordnermatrix.py [source root, default: src next to this script]
"""
import os
import re
import sys

# Bottom to top; a folder may include its own and lower folders' headers freely.
ORDNER = ["platform", "kernel", "render", "layers", "files", "editing", "tools",
          "properties", "dimensions", "exchange", "macros", "windowfunctions",
          "palettes", "mainwindow"]
# Folders whose files may include nothing above them.
UNTERSTE = {"platform": {"platform"}, "kernel": {"platform", "kernel"}}

EINBINDUNG = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main():
    wurzel = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src")
    matrix = {(a, b): 0 for a in ORDNER for b in ORDNER}
    verstoesse = []
    kernquellen = []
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
                        stelle = f"src/{ordner}/{datei}:{nummer}: {treffer.group(1)}"
                        if ordner == "kernel" and datei.endswith(".cpp"):
                            kernquellen.append(stelle)
                        else:
                            verstoesse.append(stelle)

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
    if kernquellen:
        print()
        print("kernel sources that still include a higher folder:")
        for v in kernquellen:
            print("  " + v)
    if verstoesse:
        print()
        print("platform/ files or kernel/ headers include a higher folder:")
        for v in verstoesse:
            print("  " + v)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
