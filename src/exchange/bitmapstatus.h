// The progress and abort window of the long picture operations and the vectoriser. It is shown
// without waiting while the operation goes on, keeps input away from the main window (the
// drawing still repaints) and has two states: compact (the progress bar with "A&bbrechen"
// beside it, and the vector-count line) and expanded (the question whether to abort, with
// "&Ja" and "&Nein"). "&Ja" sets abbruchangefordert; the operation sees it at its next test.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TBitmapstatus : public QDialog {
    Q_OBJECT
public:
    explicit TBitmapstatus(QWidget *besitzer = nullptr);

    // Compact state with "A&bbrechen" enabled, the caption, progress 0; shown on top.
    void zeigen(const QString &titel);
    // Sets the bar; lets pending messages run when the value changed.
    void fortschritt(int prozent);
    // Closed by the operation.
    void schliessen();

    void Button1Click(); // "A&bbrechen": to the expanded state
    void Button2Click(); // "&Ja": abort
    void Button3Click(); // "&Nein": back to the compact state

    QProgressBar *anzeige;
    QLabel *Label1;      // "Aktuelle Anzahl Vektoren:"
    QLabel *Label2;      // the number
    QLabel *Label3;      // the question
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

    static constexpr int kompakthoehe = 71;
    static constexpr int vollehoehe = 135;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void kompakt(bool an);
    void beenden();
    int gezeigt_ = -1;
    bool offen_ = false;
};

// A long picture operation runs: beschaeftigt is 1 and the drawing surface shows the wait
// cursor while it lives.
class TBildarbeit {
public:
    TBildarbeit();
    ~TBildarbeit();
    TBildarbeit(const TBildarbeit &) = delete;
    TBildarbeit &operator=(const TBildarbeit &) = delete;
};

// The program-wide instance: created at start-up, or on first use where there is no main window.
extern TBitmapstatus *Bitmapstatus;
TBitmapstatus &bitmapstatus();
