// Read failures on demand: while a TLesestoerungAn lives, the calls of one kind (open or
// opendir, stat or fstat, read) on paths containing a name fail with an error. The calls are
// replaced in the test program that uses this (the program's own calls resolve to the versions
// in lesestoerung.cpp), so the tests hold for the super-user too, whom permissions do not stop.
// The kind umbenennen makes such paths behave as in a read-only folder: renames, links and
// files created there fail.
#pragma once

#include <QByteArray>

#include <cerrno>

enum class Aufruf { keiner, oeffnen, abfragen, lesen, umbenennen };

class TLesestoerungAn {
public:
    // With anzahl >= 0 only that many calls fail; the later ones pass (an interrupted call
    // that works when it is made again).
    TLesestoerungAn(Aufruf a, int fehler, const QByteArray &name, int anzahl = -1);
    ~TLesestoerungAn();
    TLesestoerungAn(const TLesestoerungAn &) = delete;
    TLesestoerungAn &operator=(const TLesestoerungAn &) = delete;

    // How many calls failed so far.
    int treffer() const;
};
