// Writing into pipes: a reader that goes fails the write and ends nothing, with SIGPIPE at its
// default; a SIGPIPE that was waiting before stays; a reader that takes nothing is given up on
// Esc, on "Abbrechen" of the window and after the bound, in a thread by the bound alone.
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "platform/fortschrittsfenster.h"
#include "platform/rohrschreiben.h"
#include "platform/tastenzustand.h"
#include "rohr.h"
#include "testhilfen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace {

bool sigpipe_gesperrt()
{
    sigset_t maske;
    pthread_sigmask(SIG_BLOCK, nullptr, &maske);
    return sigismember(&maske, SIGPIPE) == 1;
}

// A pipe whose reader has gone, written by the helper and by the in-place writer into a FIFO:
// the write fails with EPIPE and a message that names the cause, the process lives on, no
// SIGPIPE is left waiting and the signal reaches the thread as before.
TEST(Rohrschreiben, EinGegangenerLeserBeendetNurDasSchreiben)
{
    TSigpipeStandard standard;
    int rohr[2];
    ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
    ::close(rohr[0]);
    EXPECT_EQ(rohr_schreiben(rohr[1], "abc", 3, QStringLiteral("rohr")), EPIPE);
    ::close(rohr[1]);
    EXPECT_FALSE(sigpipe_wartet());
    EXPECT_FALSE(sigpipe_gesperrt());

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString fifo = ordner.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TFifoleser leser(fifo, false);
    ASSERT_TRUE(leser.offen());
    TDateiersatz ersatz(TDateiersatz::notfalls_vor_ort);
    ASSERT_TRUE(ersatz.beginnen(fifo));
    EXPECT_TRUE(ersatz.anfuegen("erste\n", 6));
    leser.schliessen();
    EXPECT_FALSE(ersatz.anfuegen("zweite\n", 7));
    EXPECT_EQ(ersatz.fehler(), EPIPE);
    EXPECT_EQ(schreibfehler_text(ersatz), QStringLiteral("Das Programm, das aus „") + fifo +
                                              QStringLiteral("“ las, hat die Verbindung beendet, bevor alles "
                                                             "geschrieben war."));
    EXPECT_FALSE(sigpipe_wartet());
    EXPECT_FALSE(sigpipe_gesperrt());
}

// A SIGPIPE that waited before the write is not the write's: it stays, as does the blocked
// signal.
TEST(Rohrschreiben, EinVorherWartendesSigpipeBleibt)
{
    sigset_t pipe, vorher;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &pipe, &vorher), 0);
    ASSERT_EQ(pthread_kill(pthread_self(), SIGPIPE), 0);
    ASSERT_TRUE(sigpipe_wartet());
    int rohr[2];
    ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
    ::close(rohr[0]);
    EXPECT_EQ(rohr_schreiben(rohr[1], "abc", 3, QStringLiteral("rohr")), EPIPE);
    ::close(rohr[1]);
    EXPECT_TRUE(sigpipe_wartet());
    EXPECT_TRUE(sigpipe_gesperrt());
    const timespec sofort{0, 0};
    EXPECT_EQ(sigtimedwait(&pipe, nullptr, &sofort), SIGPIPE);
    pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
}

// A reader that holds the FIFO and takes nothing: each way out ends the in-place write with
// its own cause, where before it waited for ever. The clock, not the test, runs through the
// bound.
TEST(Rohrschreiben, EinLeserDerNichtsNimmtHaeltNichtAuf)
{
    struct Fall {
        const char *name;
        int fehler;
        const char *text;
        bool im_faden = false, esc = false, uhr_laeuft = false, fenster = false;
    };
    const char *abgebrochen =
        "Das Schreiben in „%1“ wurde abgebrochen, weil das lesende Programm keine Daten annahm.";
    const char *aufgegeben = "„%1“ hat 30 Sekunden lang keine Daten angenommen; das Schreiben wurde aufgegeben.";
    const Fall faelle[] = {
        {"Esc", ECANCELED, abgebrochen, false, true},
        {"Abbrechen", ECANCELED, abgebrochen, false, false, false, true},
        {"Frist", ETIMEDOUT, aufgegeben, false, false, true},
        {"Frist im Faden", ETIMEDOUT, aufgegeben, true, false, true},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString fifo = ordner.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray daten(1 << 20, 'x');
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TFifoleser leser(fifo, false);
        ASSERT_TRUE(leser.offen());
        // The clock stands still but where the case runs it through the bound.
        uint32_t jetzt = 1000;
        uhr_setzen([&jetzt, &f] { return f.uhr_laeuft ? jetzt += rohrgeduld_ms / 4 : jetzt; });
        if (f.esc)
            tastenzustand_ersetzen([](int taste) { return taste == Qt::Key_Escape; });
        TFortschrittsfenster::verzoegerung = f.fenster ? 0 : 600000;
        TDateiersatz ersatz(TDateiersatz::notfalls_vor_ort);
        ASSERT_TRUE(ersatz.beginnen(fifo));
        {
            ModalKlicker klicker("QProgressDialog", "Abbrechen");
            const auto schreiben = [&] { EXPECT_FALSE(ersatz.anfuegen(daten.constData(), daten.size())); };
            if (f.im_faden)
                std::thread(schreiben).join();
            else
                schreiben();
            EXPECT_EQ(klicker.geklickt(), f.fenster ? 1 : 0);
        }
        TFortschrittsfenster::verzoegerung = 400;
        tastenzustand_ersetzen(nullptr);
        uhr_setzen(nullptr);
        EXPECT_EQ(ersatz.fehler(), f.fehler);
        EXPECT_EQ(schreibfehler_text(ersatz), QString::fromUtf8(f.text).arg(fifo));
        EXPECT_EQ(leser.wartend(), 4096);
    }
}

} // namespace
