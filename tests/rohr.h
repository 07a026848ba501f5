// A FIFO for the tests of readers that must never wait on one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <utility>

// A FIFO that gets a writer as soon as a reader holds it open: a reader that waits for one is
// fed inhalt and the end instead of waiting for ever, so that the fault shows as a wrong
// result rather than a hang.
class TRohr {
public:
    TRohr(const QString &pfad, QByteArray inhalt) : name_(QFile::encodeName(pfad)), inhalt_(std::move(inhalt))
    {
        angelegt_ = ::mkfifo(name_.constData(), 0600) == 0;
        if (angelegt_)
            faden_ = std::thread([this] { schreiben(); });
    }
    ~TRohr()
    {
        ende_ = true;
        if (!faden_.joinable())
            return;
        // A reader of our own releases the writer waiting in open.
        const int fd = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        faden_.join();
        if (fd >= 0)
            ::close(fd);
    }
    bool angelegt() const { return angelegt_; }

private:
    void schreiben()
    {
        // A reader that closes first must not end the process.
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &s, nullptr);
        while (!ende_) {
            // Opening for writing waits until a reader has it open.
            const int fd = ::open(name_.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            if (!ende_) {
                [[maybe_unused]] const ssize_t n = ::write(fd, inhalt_.constData(), size_t(inhalt_.size()));
            }
            ::close(fd);
        }
    }

    QByteArray name_;
    QByteArray inhalt_;
    bool angelegt_ = false;
    std::atomic<bool> ende_{false};
    std::thread faden_;
};
