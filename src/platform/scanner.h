// Scanners through SANE, as a service tests and other platforms can replace: the devices
// found, the choice of one, and one picture scanned from it. The picture is read in a child
// process while a progress window offers "Abbrechen": a backend that hangs is then ended.
#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

class QListWidget;
class QPushButton;

// One device as SANE lists it.
struct TScangeraet {
    QString name;         // the device name SANE opens it by; the program keeps this one
    QString beschreibung; // maker, model and kind, for the list
};

enum class TScanende {
    bild,        // the scan is complete (a picture of zero size is possible)
    abgebrochen, // "Abbrechen" pressed, or the device cancelled
    keintreiber, // SANE cannot be started
    unbekannt,   // the device cannot be opened (gone, busy, unknown name)
    zugross,     // the device announced more than scanpixelgrenze pixels
    fehler       // the device reported a fault or sent what is not a picture
};

struct TScanergebnis {
    TScanende ende = TScanende::fehler;
    QImage bild;             // Format_Grayscale8 (grey, line art) or Format_RGB888
    int64_t breite = 0;      // the size the device announced, in pixels
    int64_t hoehe = 0;       // (-1: not known before the end)
    QString fehlertext;      // SANE's word for the fault, when there is one
};

// More pixels than this are not read: a scan at a needlessly high resolution would take
// gigabytes.
constexpr int64_t scanpixelgrenze = 40000000;

class TScannerdienst {
public:
    virtual ~TScannerdienst() = default;
    // The local devices; false when SANE cannot be started.
    virtual bool geraete(QList<TScangeraet> &liste);
    // The source choice ("Quelle auswählen") lists the devices with vorwahl chosen; the name
    // of the device the user takes, empty when the user cancels.
    virtual QString quelle_waehlen(const QList<TScangeraet> &liste, const QString &vorwahl);
    // One picture from the named device; every frame of it (grey, colour, line art, three
    // passes) read in a child process, never more than the device announced.
    virtual TScanergebnis scannen(const QString &geraet);

    // Milliseconds the scanning child may take to stop after "Abbrechen" and to let go of the
    // device after its picture; then it is killed. Tests shorten them.
    static inline int32_t abbruchfrist_ms = 3000;
    static inline int32_t endefrist_ms = 5000;
    // Milliseconds the child may send nothing at all (no progress, no rows) before the scan is
    // given up: a driver that hangs must not hold the program for ever. Long enough for a
    // lamp to warm up.
    static inline int32_t stillefrist_ms = 120000;
};

TScannerdienst &scannerdienst();
// nullptr restores SANE.
void scannerdienst_setzen(TScannerdienst *dienst);

// The source choice itself: the devices in a list, OK and "Abbrechen".
class TScannerquellen : public QDialog {
    Q_OBJECT
public:
    TScannerquellen(const QList<TScangeraet> &liste, const QString &vorwahl, QWidget *besitzer = nullptr);
    // Shown modally; the chosen device's name, empty when cancelled.
    QString Execute();

    QListWidget *Geraeteliste;
    QPushButton *Button1; // "&OK"
    QPushButton *Button2; // "A&bbrechen"
};
