// Other programs the program starts. A program is always started as a program file with a
// list of arguments, never as a command line handed to a shell, so no text a user or a file
// supplied can become a command. Tests replace the starter.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// What opening a file name did.
enum class TStartart {
    programm,     // an executable file was started: prozess holds its id
    geoeffnet,    // a document, folder or web address went to the desktop opener
    fehlt,        // no such file or folder (also a name with a drive letter)
    ohneprogramm, // the desktop has no program for it
    fehler        // the file exists but could not be started
};

struct TStartergebnis {
    TStartart art = TStartart::fehler;
    int64_t prozess = 0;
};

// Opens a file as a double click would: an executable file starts with the parameter text as
// its arguments (split as a command line is split, quotes group, nothing is expanded); a
// name without folder is looked for in the working folder and then on the search path.
// Documents, folders and web addresses go to the desktop opener and give no process.
TStartergebnis shell_ausfuehren(const QString &datei, const QString &parameter);

// Waits until the process has ended, serving the message loop meanwhile and asking abbrechen
// at least every 50 ms; the wait ends early when it says so, and the process lives on.
// True when the process ended.
bool prozess_abwarten(int64_t prozess, const std::function<bool()> &abbrechen);

// The starter itself, replaceable.
class TProzessdienst {
public:
    virtual ~TProzessdienst() = default;
    // Starts the program detached from this one; its process id, 0 when it did not start.
    virtual int64_t starten(const QString &programm, const QStringList &argumente);
    // True while the process runs.
    virtual bool laeuft(int64_t prozess);
};

TProzessdienst &prozessdienst();
// nullptr restores the real starter.
void prozessdienst_setzen(TProzessdienst *dienst);
