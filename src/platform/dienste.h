// Services in place of the platform's message boxes, clock, help and folders.
// Tests replace the answers of message boxes with a hook.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button set of a message box (bit flags).
enum TMsgDlgBtn : uint32_t {
    mbYes = 0x001, mbNo = 0x002, mbOK = 0x004, mbCancel = 0x008, mbAbort = 0x010,
    mbRetry = 0x020, mbIgnore = 0x040, mbAll = 0x080, mbNoToAll = 0x100,
    mbYesToAll = 0x200, mbHelp = 0x400
};
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal results, numbered as the platform's.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// What a message box would show; handed to the test hook.
struct TMeldung {
    QString text;
    QString titel;
    TMsgDlgType typ = mtInformation;
    TMsgDlgButtons knoepfe = mbOK;
    int hilfethema = 0;
};

// A hook answers instead of a box (returns a TModalResult). Without a hook a modal box is shown.
using TMeldungshaken = std::function<int(const TMeldung &)>;
void meldungshaken_setzen(TMeldungshaken haken);
TMeldungshaken meldungshaken();

// The program title: caption of message boxes and of the main window. Set with the program texts.
extern QString programmtitel;

// Message box with the program title as caption; German button texts; the Help button shows
// the help topic and leaves the box open. Returns the pressed button's modal result.
int MessageDlg(const QString &text, TMsgDlgType typ, TMsgDlgButtons knoepfe, int hilfethema);
void ShowMessage(const QString &text);

// Milliseconds since an arbitrary start, wrapping as a 32-bit count. Tests may set a clock.
uint32_t GetTickCount();
void uhr_setzen(std::function<uint32_t()> uhr); // nullptr restores the real clock
// Today's date. Tests may set a calendar.
QDate Date();
void datum_setzen(std::function<QDate()> datum); // nullptr restores the real date

// Ends the program (the application's terminate request). Tests may see the request instead
// (nullptr restores it).
void programm_beenden();
void programmende_ersetzen(std::function<void()> ende);

// The system's warning beep. Tests may count the beeps instead (nullptr restores the beep).
void signalton();
void signalton_ersetzen(std::function<void()> ton);

// Help: topic n shows its page in the help viewer: <help folder>/<n>.html, or the page that
// themen.txt there names for n (at the anchor "t<n>"). Without a page nothing happens.
// Tests may replace the opener.
void hilfe_zeigen(int thema);
QString hilfeordner();         // the built help beside the executable, else resources/hilfe
QString hilfeseite(int thema); // the page file of the topic, "" none
void hilfeoeffner_setzen(std::function<void(int thema, const QString &datei)> oeffner);

// Folders. The program folder holds the shipped defaults and is never written to.
QString programmordner();           // folder of the executable
QString ressourcenordner();         // the shipped resources/ folder
void ressourcenordner_setzen(const QString &ordner); // tests point it elsewhere; "" restores
QString benutzerkonfigordner();     // XDG config folder of the program, created on demand
QString benutzerdatenordner();      // XDG data folder of the program, created on demand
QString privater_tempordner();      // per-user private temporary folder (mode 0700)

// Finds a file whose name matches without regard to case in the folder of pfad; returns pfad
// itself when nothing matches.
QString datei_ohne_gross_klein(const QString &pfad);
// The upper-cased extension with its dot (".KDZ"), taken from the file-name part only.
QString dateiendung(const QString &datei);
// The name with its extension replaced (or appended when it has none); folders with dots in
// their names keep them.
QString endung_ersetzen(const QString &datei, const QString &endung);

// Writes data to a temporary file in the target's folder, syncs it to the disk and renames it
// over the target, then syncs the folder. A failure leaves the old file as it was, leaves no
// temporary file and returns false (a failing sync of the folder after the rename also
// returns false: the new file may not have reached the disk).
bool datei_sicher_schreiben(const QString &ziel, const QByteArray &daten);
// A copy of quelle written the same way: an existing ziel is replaced only by a complete copy.
bool datei_sicher_kopieren(const QString &quelle, const QString &ziel);
