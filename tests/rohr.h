// FIFOs for the tests of readers that must never wait on one, and readers of a FIFO for the
// tests of writers that must survive a reader that goes or takes nothing.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/dienste.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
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

// SIGPIPE at its default while it lives: Qt sets it to ignored the first time it writes to a
// child, so only with the default does a write the program leaves unguarded end the test.
class TSigpipeStandard {
public:
    TSigpipeStandard()
    {
        struct sigaction standard{};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(SIGPIPE, &standard, &vorher_);
    }
    ~TSigpipeStandard() { ::sigaction(SIGPIPE, &vorher_, nullptr); }
    TSigpipeStandard(const TSigpipeStandard &) = delete;
    TSigpipeStandard &operator=(const TSigpipeStandard &) = delete;

private:
    struct sigaction vorher_{};
};

// The program's clock stands still while it lives: a write that waits on a pipe then never
// gives up by its time bound, so only the way out a test takes ends it, however slowly a busy
// machine runs the test.
class TUhrSteht {
public:
    TUhrSteht() { uhr_setzen([] { return uint32_t(1000); }); }
    ~TUhrSteht() { uhr_setzen(nullptr); }
    TUhrSteht(const TUhrSteht &) = delete;
    TUhrSteht &operator=(const TUhrSteht &) = delete;
};

// Whether a SIGPIPE waits for this thread or the process.
inline bool sigpipe_wartet()
{
    sigset_t offen;
    return ::sigpending(&offen) == 0 && sigismember(&offen, SIGPIPE) == 1;
}

// The reading end of an existing FIFO, opened at once so that a writer finds a reader, with a
// pipe that holds only 4 KiB. It reads nothing. geht_nach_erstem_byte: a thread waits for the
// first byte and then closes it, so a writer of more than the pipe holds meets a reader that
// has gone in the middle of its write. Otherwise it stays until schliessen() or its end; should
// the writer still wait after four minutes (within the test entry's limit), it is drained, so
// that a writer with no way out fails its test instead of hanging it.
class TFifoleser {
public:
    TFifoleser(const QString &pfad, bool geht_nach_erstem_byte)
    {
        fd_ = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return;
        (void)::fcntl(fd_, F_SETPIPE_SZ, 4096);
        faden_ = std::thread([this, geht_nach_erstem_byte] {
            std::unique_lock<std::mutex> sperre(m_);
            if (geht_nach_erstem_byte) {
                while (!ende_ && fd_ >= 0) {
                    pollfd p{fd_, POLLIN, 0};
                    sperre.unlock();
                    const bool da = ::poll(&p, 1, 10) > 0 && (p.revents & POLLIN);
                    sperre.lock();
                    if (da && fd_ == p.fd) {
                        zu();
                        break;
                    }
                }
                return;
            }
            if (wach_.wait_for(sperre, std::chrono::minutes(4), [this] { return ende_ || fd_ < 0; }))
                return;
            while (!ende_ && fd_ >= 0) {
                char puffer[4096];
                while (::read(fd_, puffer, sizeof puffer) > 0) {
                }
                wach_.wait_for(sperre, std::chrono::milliseconds(10));
            }
        });
    }
    ~TFifoleser()
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
            zu();
        }
        wach_.notify_all();
        if (faden_.joinable())
            faden_.join();
    }
    TFifoleser(const TFifoleser &) = delete;
    TFifoleser &operator=(const TFifoleser &) = delete;

    bool offen() const { return fd_ >= 0; }
    // The reader goes.
    void schliessen()
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            zu();
        }
        wach_.notify_all();
    }
    // The bytes waiting in the pipe.
    int wartend()
    {
        std::lock_guard<std::mutex> sperre(m_);
        int n = 0;
        return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
    }

private:
    void zu()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    std::mutex m_;
    std::condition_variable wach_;
    int fd_ = -1;
    bool ende_ = false;
    std::thread faden_;
};
