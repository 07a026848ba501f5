#include "platform/rohrschreiben.h"

#include "platform/dienste.h"
#include "platform/fortschrittsfenster.h"
#include "platform/tastenzustand.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <poll.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace {

sigset_t nur_sigpipe()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGPIPE);
    return s;
}

bool sigpipe_anhaengig()
{
    sigset_t offen;
    return sigpending(&offen) == 0 && sigismember(&offen, SIGPIPE) == 1;
}

// The wait on a pipe that takes nothing, with its way out in the application's thread.
class TRohrwarten {
public:
    explicit TRohrwarten(const QString &ziel) : ziel_(ziel)
    {
        const QCoreApplication *anwendung = QCoreApplication::instance();
        hauptfaden_ = anwendung && QThread::currentThread() == anwendung->thread();
    }

    // After a slice without progress: true when the user ends the wait.
    bool abbrechen(int prozent)
    {
        if (!hauptfaden_)
            return false;
        // Held now: an Esc pressed before the wait began does not end it.
        if (taste_gehalten(Qt::Key_Escape))
            return true;
        if (!fenster_)
            fenster_ = std::make_unique<TFortschrittsfenster>(
                QStringLiteral("„%1“ nimmt keine Daten an. Warten auf das Programm, das daraus liest ...")
                    .arg(QDir::toNativeSeparators(ziel_)));
        if (fenster_->setzen(prozent))
            return true;
        // The window shows no new percentage while nothing moves: its messages run here.
        if (fenster_->offen())
            QCoreApplication::processEvents();
        return fenster_->abgebrochen();
    }

private:
    const QString &ziel_;
    bool hauptfaden_ = false;
    std::unique_ptr<TFortschrittsfenster> fenster_;
};

int schreiben(int fd, const char *daten, size_t laenge, const QString &ziel)
{
    const size_t gesamt = laenge;
    uint32_t fortschritt = GetTickCount();
    std::unique_ptr<TRohrwarten> warten;
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, std::min(laenge, size_t(1) << 30));
        if (n > 0) {
            daten += n;
            laenge -= size_t(n);
            fortschritt = GetTickCount();
            continue;
        }
        if (n == 0)
            return ENOSPC;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return errno;
        // Full: waiting for room, for the reader's end (POLLERR) or for the way out.
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, 20);
        if (r > 0 || (r < 0 && errno == EINTR))
            continue;
        if (r < 0)
            return errno;
        if (!warten)
            warten = std::make_unique<TRohrwarten>(ziel);
        if (warten->abbrechen(int(100 * double(gesamt - laenge) / double(gesamt))))
            return ECANCELED;
        if (GetTickCount() - fortschritt >= rohrgeduld_ms)
            return ETIMEDOUT;
    }
    return 0;
}

} // namespace

TRohrschutz::TRohrschutz()
{
    const sigset_t pipe = nur_sigpipe();
    sigset_t vorher;
    pthread_sigmask(SIG_BLOCK, &pipe, &vorher);
    war_gesperrt_ = sigismember(&vorher, SIGPIPE) == 1;
    war_anhaengig_ = sigpipe_anhaengig();
}

TRohrschutz::~TRohrschutz()
{
    const int fehler = errno;
    const sigset_t pipe = nur_sigpipe();
    if (!war_anhaengig_ && sigpipe_anhaengig()) {
        const timespec sofort{0, 0};
        while (sigtimedwait(&pipe, nullptr, &sofort) < 0 && errno == EINTR) {
        }
    }
    if (!war_gesperrt_)
        pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    errno = fehler;
}

int rohr_schreiben(int fd, const char *daten, size_t laenge, const QString &ziel)
{
    TRohrschutz schutz;
    return schreiben(fd, daten, laenge, ziel);
}
