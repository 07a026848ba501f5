// "Makroeditor": the form where macros are written, compiled, saved and run. Its run button
// starts a run of the shown source; the form is also the resume point of a run that waited
// for a pick.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QPlainTextEdit;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolButton;
class TDateidialog;

class TMakroeditor : public QDialog {
    Q_OBJECT
public:
    explicit TMakroeditor(QWidget *besitzer = nullptr);

    // ---- Controls.
    QToolButton *spbNew = nullptr, *spbOpen = nullptr, *spbSave = nullptr, *spbclose = nullptr;
    QToolButton *spbCut = nullptr, *spbCopy = nullptr, *spbPaste = nullptr;
    QToolButton *Button1 = nullptr; // "Makro ausführen"
    QLineEdit *Suchtext = nullptr;   // the search field after "Nach"
    QToolButton *Suchen = nullptr;
    QCheckBox *Quelltextpruefung = nullptr, *Debugmodus = nullptr;
    QLabel *Label6 = nullptr;  // the language's version
    QLabel *Label9 = nullptr;  // "Laufzeit: ", or a command's place in the list
    QLabel *Label10 = nullptr; // time of the last run
    QTabBar *PageControl1 = nullptr;
    QPlainTextEdit *Quelltext = nullptr;
    QListWidget *Memo1 = nullptr; // the commands of the language
    QPushButton *Hilfe = nullptr; // "&Hilfe" under the command list
    // The debug view of the last run: stack, variables and program.
    QWidget *Debugpanel = nullptr;
    QTableWidget *Stack = nullptr, *Variablen = nullptr;
    QListWidget *Programm = nullptr;
    QLineEdit *Variablensuchtext = nullptr;
    QPushButton *Variablensuchen = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr; // colours the changed lines after a quiet half second, 10 ms
    QTimer *Timer2 = nullptr; // resumes a run after its pick, 100 ms, once
    TDateidialog *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;
    // The dialogs of the macro command FILEOPEN.
    TDateidialog *OpenDialog2 = nullptr, *SaveDialog2 = nullptr;

    // ---- Runs.
    // Runs the shown source (Sender: the run button) or, for any other sender, the macro
    // file named by makrodatei; resumes a run whose pick was answered.
    void Button1Click(QObject *Sender);
    // The pick a run waits for is answered: starts the resume timer. Otherwise (an ordinary
    // showing) updates the run button.
    void fortsetzen();
    void Timer2Timer();
    // all lines without colour: compiles the source into the program (false when it would
    // exceed its bounds or the user stopped it); otherwise colours the lines (all, or those
    // changed since the last check).
    bool checksource(bool alle, bool farbe);

    // ---- Handlers of a macro-built dialog: any of its buttons writes the controls' state
    // into variables and closes it; the help button opens its document; spin edits' changes
    // do nothing.
    void zqbuttonClick(QObject *Sender);
    void helpbuttonClick();
    void FSpinEditChange();

    // ---- Sources.
    void spbNewClick();
    void spbOpenClick();
    void spbSaveClick();
    void spbcloseClick(); // closes the shown source without asking
    void Timer1Timer();
    void updatebutton();
    // The search text in the source from the end of the selection on, letter case ignored.
    void suchen();
    // Selects every variable row whose name matches the search text (the last stays).
    void variable_suchen_klick();
    // The help topic of the chosen command: 20000 + its place in the list, 19999 for none.
    void hilfe_klick();
    // The debug view shows the stack, variables and program as they are now.
    void debuganzeige_aktualisieren();
    void sourcesave();
    void sourcerestore();
    void PageControl1Change(int index);

    // The lines of the shown source.
    QStringList quelltextzeilen() const;
    void status_setzen(const QString &text);

    int makroquelltextanzahl = 0; // open sources, 0..10
    int makroquelltextnummer = 1; // the shown one, 1..10
    std::array<QString, 11> quelltexte;          // the stored text of each tab
    std::array<QString, 11> makroquelltextpfade; // the macro folder remembered with each tab

    // Size and place on a screen whose free area is frei: the form's 1037 × 837, centred, where
    // it fits; smaller and within frei where it does not, the tool row then without captions.
    // The first showing does this on the form's screen.
    void einpassen(const QRect &frei);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    bool eventFilter(QObject *ziel, QEvent *ereignis) override;

private:
    QStringList puffer; // the source as it was at the last check
    bool faerbtgerade = false;
    bool eingepasst = false;
    uint32_t makroaenderungszeit = 0; // tick count of the source's last change
    void zeile_faerben(int zeile, const QString &text);
};

// The program-wide instance, created with the other forms.
extern TMakroeditor *Makroeditor;
