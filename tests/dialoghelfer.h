// Drives a modal dialog that a command shows: while a DialogHelfer lives, the first modal
// widget of its class gets the action (which fills fields and presses a button). A helper whose
// dialog never showed fails the test when it goes; a modal window left open is the modal
// guard's (tests/testmain.cpp), which closes it and fails the test instead of hanging.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class DialogHelfer {
public:
    DialogHelfer(const char *klasse, std::function<void(QWidget *)> aktion)
        : klasse_(klasse), aktion_(std::move(aktion))
    {
        uhr_ = new QTimer;
        QObject::connect(uhr_, &QTimer::timeout, uhr_, [this] { pruefen(); });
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
    void pruefen()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!gelaufen_ && dialog && klasse_ == dialog->metaObject()->className()) {
            gelaufen_ = true;
            aktion_(dialog);
        }
    }

    std::string klasse_;
    std::function<void(QWidget *)> aktion_;
    QTimer *uhr_ = nullptr;
    bool gelaufen_ = false;
    bool erwartet_ = true;
};
