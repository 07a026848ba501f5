// "Makroeditor": the form where macros are written, compiled, saved and run. Its run button
// starts a run of the shown source; the form is also the resume point of a run that waited
// for a pick.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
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
    QToolButton *spbNew = nullptr, *spbOpen = nullptr, *spbSave = nullptr;
    QToolButton *Button1 = nullptr; // "Makro ausführen"
    QCheckBox *Quelltextpruefung = nullptr, *Debugmodus = nullptr;
    QLabel *Label6 = nullptr;  // the language's version
    QLabel *Label10 = nullptr; // time of the last run
    QTabBar *PageControl1 = nullptr;
    QPlainTextEdit *Quelltext = nullptr;
    QListWidget *Memo1 = nullptr; // the commands of the language
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer2 = nullptr; // resumes a run after its pick, 100 ms, once
    TDateidialog *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;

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

    // ---- Sources.
    void spbNewClick();
    void spbOpenClick();
    void spbSaveClick();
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

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    QStringList puffer; // the source as it was at the last check
    bool faerbtgerade = false;
    void zeile_faerben(int zeile, const QString &text);
};

// The program-wide instance, created with the other forms.
extern TMakroeditor *Makroeditor;
