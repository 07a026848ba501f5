// A process beside the test, as another program or another run of this one works beside it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// A child process that runs erst, tells whether that went well, and waits: weiter lets it run
// dann and tells whether that went well; abbrechen kills it where it waits (a run killed
// midway). Both run in the child only: what they share lives in the child's copy of the
// test's memory. Nothing of the test framework may be used there.
class TNebenlauf {
public:
    explicit TNebenlauf(const std::function<bool()> &erst, const std::function<bool()> &dann = {})
    {
        // A socket for the word to go on: one to a child that died already fails instead of
        // ending the test by SIGPIPE.
        int bereit[2], halt[2];
        if (::pipe2(bereit, O_CLOEXEC) != 0)
            return;
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, halt) != 0) {
            ::close(bereit[0]);
            ::close(bereit[1]);
            return;
        }
        kind_ = ::fork();
        if (kind_ == 0) {
            // Only the parent may hold the pipe's writing end: its end is the child's end.
            ::close(halt[1]);
            ::close(bereit[0]);
            const char gut = erst() ? '1' : '0';
            char c;
            if (::write(bereit[1], &gut, 1) != 1 || ::read(halt[0], &c, 1) != 1)
                ::_exit(2);
            ::_exit(!dann || dann() ? 0 : 1);
        }
        ::close(bereit[1]);
        ::close(halt[0]);
        weiter_ = halt[1];
        // The child's answer, or the end of the pipe when it died first.
        char c = '0';
        bereit_ = kind_ > 0 && ::read(bereit[0], &c, 1) == 1 && c == '1';
        ::close(bereit[0]);
    }
    ~TNebenlauf() { abbrechen(); }
    TNebenlauf(const TNebenlauf &) = delete;
    TNebenlauf &operator=(const TNebenlauf &) = delete;

    bool bereit() const { return bereit_; }
    bool weiter()
    {
        if (kind_ <= 0)
            return false;
        const bool gesendet = ::send(weiter_, "x", 1, MSG_NOSIGNAL) == 1;
        return ende() && gesendet && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }
    // True when the child was killed where it waited.
    bool abbrechen()
    {
        if (kind_ <= 0)
            return false;
        ::kill(kind_, SIGKILL);
        return ende() && WIFSIGNALED(status_);
    }

private:
    bool ende()
    {
        const bool beendet = ::waitpid(kind_, &status_, 0) == kind_;
        kind_ = -1;
        ::close(weiter_);
        return beendet;
    }
    pid_t kind_ = -1;
    int weiter_ = -1;
    int status_ = 0;
    bool bereit_ = false;
};
