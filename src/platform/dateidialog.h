// File and folder dialogs as services: every open, save and folder dialog of the program asks
// a hook first, so that tests answer them; without a hook the platform's dialog is shown.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QFileDialog;
class QWidget;

enum class TDateidialogart { oeffnen, speichern, ordner };

// What a dialog would show; handed to the hook.
struct TDateianfrage {
    TDateidialogart art = TDateidialogart::oeffnen;
    QString name;      // object name of the dialog ("SaveDialog1")
    QString titel;
    QString ordner;    // the folder it starts in
    QString dateiname; // the name (or folder) it shows at the start
    QString filter;    // "Text|*.a;*.b|Text|*.c"
    int filterindex = 1;
};

// The user's answer.
struct TDateiantwort {
    bool bestaetigt = false;
    QString dateiname; // the chosen file (or folder)
    int filterindex = 1;
};

using TDateidialoghaken = std::function<TDateiantwort(const TDateianfrage &)>;
void dateidialoghaken_setzen(TDateidialoghaken haken);
TDateidialoghaken dateidialoghaken();

// Options of the open and save dialogs (bit flags).
enum TDateioption : uint32_t {
    ofOverwritePrompt = 0x01,
    ofHideReadOnly = 0x02,
    ofEnableSizing = 0x04,
    ofFileMustExist = 0x08,
    ofPathMustExist = 0x10,
};

// The platform's open or save dialog as a component of a form: its properties stay between
// showings, Execute shows it (through the hook when one is set) and leaves the choice in
// FileName and FilterIndex.
class TDateidialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
public:
    TDateidialog(TDateidialogart art, QObject *besitzer = nullptr, const QString &name = QString());

    TDateidialogart Art() const { return art_; }
    QString FileName() const { return dateiname_; }
    void SetFileName(const QString &wert) { dateiname_ = wert; }
    QString Title() const { return titel_; }
    void SetTitle(const QString &wert) { titel_ = wert; }
    QString Filter() const { return filter_; }
    void SetFilter(const QString &wert) { filter_ = wert; }
    int FilterIndex() const { return filterindex_; }
    void SetFilterIndex(int wert) { filterindex_ = wert; }
    QString InitialDir() const { return ordner_; }
    void SetInitialDir(const QString &wert) { ordner_ = wert; }
    uint32_t Options = 0;

    // Shows the dialog modally; true when the user chose a file.
    virtual bool Execute();

    // The filter as the platform's dialog takes it ("Text (*.a *.A *.b *.B)"), each pattern in
    // lower and upper case, as drawings made on Windows carry names of either case.
    static QStringList namensfilter(const QString &filter);

signals:
    // The folder the platform's dialog shows: once as it opens and each time the user enters
    // another. Dialogs answered by the hook show none.
    void FolderChange(const QString &ordner);

protected:
    // Adds controls of its own to the platform's dialog before it is shown.
    virtual void dialog_einrichten(QFileDialog &dialog);

private:
    // One showing (through the hook when one is set); true when the user chose.
    bool waehlen();

    TDateidialogart art_;
    QString dateiname_, titel_, filter_, ordner_;
    int filterindex_ = 1;
};

// The folder-browse dialog as a service: PathName in, the chosen folder out; false when the
// user cancelled. Status text and the OK button's state are shown while it is open.
struct TOrdnerwahl {
    QString titel;
    QString pfad;
    QString statustext;
    bool okaktiv = true;
    bool nurdateisystem = false;
    QWidget *besitzer = nullptr;
    // Called when the selection changes (pfad holds the new folder); may change statustext
    // and okaktiv of the dialog that is open.
    std::function<void(QString &pfad, QString &statustext, bool &okaktiv)> auswahl_geaendert;
};
bool ordnerwahl_zeigen(TOrdnerwahl &wahl);
