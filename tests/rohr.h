// A FIFO for the tests of readers that must never wait on one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

// A FIFO that gets a writer as soon as a reader holds it open: a reader that waits for one is
// fed inhalt and the end instead of waiting for ever, so that the fault shows as a wrong
// result rather than a hang. The writer never blocks in a write: it waits for room in the pipe
// or for the end, so it cannot outlive the test on a pipe nobody reads any more.
class TRohr {
public:
    TRohr(const QString &pfad, QByteArray inhalt) : name_(QFile::encodeName(pfad)), inhalt_(std::move(inhalt))
    {
        angelegt_ = ::mkfifo(name_.constData(), 0600) == 0 && ::pipe2(halt_, O_CLOEXEC | O_NONBLOCK) == 0;
        if (angelegt_)
            faden_ = std::thread([this] { schreiben(); });
    }
    ~TRohr()
    {
        if (faden_.joinable()) {
            [[maybe_unused]] const ssize_t n = ::write(halt_[1], "x", 1);
            // A reader of our own releases the writer waiting in open.
            const int fd = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            faden_.join();
            if (fd >= 0)
                ::close(fd);
        }
        for (int fd : halt_)
            if (fd >= 0)
                ::close(fd);
    }
    bool angelegt() const { return angelegt_; }

private:
    bool angehalten() const
    {
        pollfd p{halt_[0], POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    // Writes inhalt unless the reader goes or the end comes; false at the end.
    bool fuettern(int fd)
    {
        qsizetype geschrieben = 0;
        while (geschrieben < inhalt_.size()) {
            pollfd p[2] = {{fd, POLLOUT, 0}, {halt_[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (p[1].revents)
                return false;
            if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                return true;
            const ssize_t n = ::write(fd, inhalt_.constData() + geschrieben, size_t(inhalt_.size() - geschrieben));
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return true;
            if (n > 0)
                geschrieben += n;
        }
        return true;
    }

    void schreiben()
    {
        // A reader that closes first must not end the process.
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &s, nullptr);
        while (!angehalten()) {
            // Opening for writing waits until a reader has it open.
            const int fd = ::open(name_.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            const bool weiter = ::fcntl(fd, F_SETFL, O_NONBLOCK) == 0 && fuettern(fd);
            ::close(fd);
            if (!weiter)
                break;
        }
    }

    QByteArray name_;
    QByteArray inhalt_;
    bool angelegt_ = false;
    int halt_[2] = {-1, -1};
    std::thread faden_;
};
