// A helper program run to its end with bounds: its input on stdin, its output collected up to
// a cap, its address space and CPU time limited in the child, the wall clock watched here.
// Nothing of the program's output ever reaches a shell.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TKindgrenzen {
    int64_t adressraum = int64_t(4) * 1024 * 1024 * 1024; // bytes, 0: unbounded
    int cpusekunden = 120;                                 // 0: unbounded
    int wandsekunden = 120;
    int64_t ausgabe = int64_t(512) * 1024 * 1024;          // bytes of stdout kept
    int64_t fehlerausgabe = 64 * 1024;                     // bytes of stderr kept
};

enum class TKindende {
    beendet,        // ended by itself; exitcode holds its code
    nichtgestartet, // the program could not be started
    abgestuerzt,    // ended by a signal (also the CPU limit)
    zeitueberschritten, // killed at the wall clock limit
    ausgabezugross  // killed when its output passed the cap
};

struct TKindergebnis {
    TKindende ende = TKindende::nichtgestartet;
    int exitcode = -1;
    QByteArray ausgabe;
    QByteArray fehlerausgabe;
};

// Runs programm with argumente, writes eingabe to its stdin and closes it, and waits for its
// end within the bounds. Blocks the calling thread; a killed child is collected before return.
// A child that ends without reading all its input ends only the writing, never this process.
TKindergebnis kind_ausfuehren(const QString &programm, const QStringList &argumente,
                              const QByteArray &eingabe, const TKindgrenzen &grenzen = {});
