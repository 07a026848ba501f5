// The modal progress window of a long edit of the drawing: a text, a bar and the one button
// "Abbrechen". While it is shown, the messages a long loop lets run reach only this window,
// so no click, key or menu of the main window meets a store that is half changed.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QProgressDialog;

class TFortschrittsfenster {
public:
    // Opens nothing yet: a run that ends before verzoegerung has passed shows no window and
    // lets no message run.
    explicit TFortschrittsfenster(const QString &text);
    ~TFortschrittsfenster();
    TFortschrittsfenster(const TFortschrittsfenster &) = delete;
    TFortschrittsfenster &operator=(const TFortschrittsfenster &) = delete;

    // The percentage reached (0..100). When it differs from the one shown last or the window
    // is still to open, the window shows it (opening once the delay has passed) and the
    // pending messages run. True once
    // "Abbrechen" has been pressed.
    bool setzen(int prozent);
    bool abgebrochen() const { return abgebrochen_; }
    // The window stands (modal, so input reaches nothing else).
    bool offen() const { return fenster_ != nullptr; }

    // Milliseconds a run goes on before the window opens; tests set 0.
    static inline int32_t verzoegerung = 400;

private:
    QString text_;
    std::unique_ptr<QProgressDialog> fenster_;
    int64_t beginn_ = 0;
    int gezeigt_ = -1;
    bool abgebrochen_ = false;
};
