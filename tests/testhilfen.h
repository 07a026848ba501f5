// Shared helpers of the test executables.
#pragma once

#include "platform/dienste.h"

#include <QByteArray>
#include <QString>

class QObject;
class QWidget;
#include <QTemporaryDir>

#include <vector>

// Answers every message box with a fixed result and records what it would have shown.
// Restores the previous hook when it goes out of scope.
class MeldungsRecorder {
public:
    explicit MeldungsRecorder(int antwort = mrOk);
    ~MeldungsRecorder();
    void antwort_setzen(int antwort) { antwort_ = antwort; }
    const std::vector<TMeldung> &meldungen() const { return meldungen_; }

private:
    int antwort_;
    std::vector<TMeldung> meldungen_;
    TMeldungshaken vorher_;
};

// Clicks the button named knopf in every modal dialog of the class (by its class name) that
// shows while it lives, and counts the dialogs; such a dialog without the button fails the
// test and is closed.
class ModalKlicker {
public:
    ModalKlicker(const char *klasse, const char *knopf);
    ~ModalKlicker();
    int geklickt() const { return geklickt_; }

private:
    QObject *uhr_;
    int geklickt_ = 0;
};

// Ends a modal window as its Esc key would (rejects a dialog, closes anything else).
void modal_schliessen(QWidget *w);

// A file's bytes, or "(fehlt)" when it cannot be read.
QByteArray dateibytes(const QString &datei);
// Writes the bytes into the file; the test fails when it cannot be opened.
void dateibytes_schreiben(const QString &datei, const QByteArray &inhalt);

// Folder of the checked-in test data (tests/daten).
QString testdatenordner();

// A folder for tests that write one file thousands of times: in memory (/dev/shm) where the
// machine has it, so that the syncs cost nothing, in a part run a folder of the run's own there,
// removed with its temporary folder; else the temporary folder.
QString speicherordner();
// Whether speicherordner() is in memory.
bool speicherordner_im_speicher();

// The bytes this process has read from files so far (-1 when the system does not tell).
qint64 gelesene_bytes();

// The kernel and the selection as a new drawing starts them, then undo step 1 and pixel size 1.
void leere_zeichnung_fuer_test();
