// Writing into a pipe, a FIFO or a device. A reader that has gone makes the write fail instead
// of ending the program by SIGPIPE, whatever the process's setting for that signal, and a
// reader that takes nothing leaves the user a way out.
#pragma once

#include <QString>

#include <signal.h>

#include <cstddef>
#include <cstdint>

// While it lives, SIGPIPE is held back from the calling thread: a write into a pipe whose
// reader has gone then fails with EPIPE and ends nothing. No process-wide setting changes. At
// its end a SIGPIPE raised meanwhile is taken away (one that was pending before stays), and
// the signal is let through again if it was before.
class TRohrschutz {
public:
    TRohrschutz();
    ~TRohrschutz();
    TRohrschutz(const TRohrschutz &) = delete;
    TRohrschutz &operator=(const TRohrschutz &) = delete;

private:
    bool war_gesperrt_ = false;
    bool war_anhaengig_ = false;
};

// How long a write waits on a pipe that takes not a byte before it gives up, by GetTickCount.
constexpr uint32_t rohrgeduld_ms = 30000;

// Writes all laenge bytes to fd under TRohrschutz; 0 when they went, else the error: EPIPE
// when the reader has gone, ECANCELED when the user ended the wait, ETIMEDOUT when nothing
// was taken for rohrgeduld_ms, or the system's error. A descriptor opened with O_NONBLOCK
// that takes nothing is waited on in short slices: in the application's thread Esc ends the
// wait, as does "Abbrechen" in the window that opens meanwhile (ziel names the file there).
// A regular file never waits here.
int rohr_schreiben(int fd, const char *daten, size_t laenge, const QString &ziel);
