// Drives a modal dialog that a command shows: while a DialogHelfer lives, the first modal
// widget of its class gets the action (which fills fields and presses a button). When no such
// dialog shows within the time limit, or the action leaves it open, every modal widget is
// closed and the test fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class DialogHelfer {
public:
    DialogHelfer(const char *klasse, std::function<void(QWidget *)> aktion, int frist = 5000)
        : klasse_(klasse), aktion_(std::move(aktion))
    {
        uhr_ = new QTimer;
        zeit_.start();
        QObject::connect(uhr_, &QTimer::timeout, uhr_, [this, frist] { pruefen(frist); });
        uhr_->start(5);
    }
    ~DialogHelfer()
    {
        delete uhr_;
        if (erwartet_)
            EXPECT_TRUE(gelaufen_) << "no modal " << klasse_ << " showed";
    }
    DialogHelfer(const DialogHelfer &) = delete;
    DialogHelfer &operator=(const DialogHelfer &) = delete;

    bool gelaufen() const { return gelaufen_; }
    // The dialog may also not show (the command decides against it).
    void nicht_erwartet() { erwartet_ = false; }

private:
    void pruefen(int frist)
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!gelaufen_ && dialog && klasse_ == dialog->metaObject()->className()) {
            gelaufen_ = true;
            aktion_(dialog);
            return;
        }
        if (dialog && zeit_.elapsed() > frist) {
            ADD_FAILURE() << "modal " << dialog->metaObject()->className() << " left open";
            while (QWidget *w = QApplication::activeModalWidget()) {
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->done(QDialog::Rejected);
                else
                    w->close();
                if (QApplication::activeModalWidget() == w)
                    break;
            }
        }
    }

    std::string klasse_;
    std::function<void(QWidget *)> aktion_;
    QTimer *uhr_ = nullptr;
    QElapsedTimer zeit_;
    bool gelaufen_ = false;
    bool erwartet_ = true;
};
