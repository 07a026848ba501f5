// Every reader takes a file the same way: a FIFO or a device of the drawing's name is refused
// at once with a message and the open drawing stays; a huge file is refused by its size or
// its first bytes before it is read; a DXF opened whole reports what it leaves out, as the
// CAD import does.
#include "testhilfen.h"

#include "exchange/altformate.h"
#include "exchange/cadbild.h"
#include "exchange/dwg2007.h"
#include "exchange/dxfleser.h"
#include "exchange/symbolkonverter.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/einlesezustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dateidialog.h"
#include "view/dateidialoge.h"
#include "windowfunctions/dateibefehle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace {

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

QString gruppe(int code, const char *wert) { return QString::number(code) + u'\n' + QLatin1String(wert) + u'\n'; }

QString dxflinie(const char *x2)
{
    return gruppe(0, "LINE") + gruppe(8, "0") + gruppe(10, "0") + gruppe(20, "0") + gruppe(30, "0") +
           gruppe(11, x2) + gruppe(21, "10") + gruppe(31, "0");
}

QByteArray dxf(const QString &elemente)
{
    return (gruppe(0, "SECTION") + gruppe(2, "ENTITIES") + elemente + gruppe(0, "ENDSEC") + gruppe(0, "EOF")).toUtf8();
}

// A minimal file of each format with one line, what a reader that waits on a FIFO would get.
QByteArray inhalt_von(const QString &endung)
{
    if (endung == QLatin1String("dxf"))
        return dxf(dxflinie("10"));
    if (endung == QLatin1String("svg"))
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><line x1=\"0\" y1=\"0\" "
               "x2=\"50\" y2=\"50\" stroke=\"black\"/></svg>";
    if (endung == QLatin1String("plt"))
        return "IN;SP1;PU0,0;PD400,400;";
    return "keine Zeichnung";
}

class Lesegrenzen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        ASSERT_GE(gelesene_bytes(), 0);
        leere_zeichnung_fuer_test();
        symbolkonvertierung = 0;
        linie_anlegen(0, 1, 1, 2, 2);
        undozustand_setzen(1, 1);
        SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
    }
    void TearDown() override
    {
        SaveDialog1().SetFileName(QString());
        importlaeuft = 0;
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }

    // A link to /dev/zero of that name.
    QString nullgeraet(const QString &name)
    {
        const QString p = pfad(name);
        EXPECT_EQ(::symlink("/dev/zero", QFile::encodeName(p).constData()), 0);
        return p;
    }
    // A file of groesse bytes that begins with anfang, the rest a hole of zeros.
    QString duenn(const QString &name, const QByteArray &anfang, qint64 groesse)
    {
        const QString p = pfad(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anfang);
        f.close();
        EXPECT_EQ(::truncate(QFile::encodeName(p).constData(), off_t(groesse)), 0);
        return p;
    }
    // The drawing is the one line of SetUp, under its name.
    void unveraendert()
    {
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("offen.KDZ")));
    }

    QTemporaryDir ordner;
};

constexpr qint64 zweigib = qint64(2) << 30;
const QString ungueltig = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

// "Öffnen" of a FIFO or a device link by every extension it takes: refused with a message at
// once, the open drawing stays.
TEST_F(Lesegrenzen, OeffnenNimmtKeinRohrUndKeinGeraet)
{
    struct Fall {
        const char *endung;
        QString meldung; // empty: "… ist keine gewöhnliche Datei …"
    };
    const Fall faelle[] = {{"kdz", ungueltig}, {"bak", ungueltig}, {"kvg", ungueltig}, {"dvg", ungueltig},
                           {"dxf", {}},        {"wmf", {}},        {"rwa", {}}};
    for (const Fall &f : faelle) {
        for (const bool rohr : {true, false}) {
            SCOPED_TRACE(std::string(f.endung) + (rohr ? " Rohr" : " /dev/zero"));
            const QString name = QStringLiteral("%1.%2").arg(rohr ? "rohr" : "null", f.endung);
            std::unique_ptr<TRohr> r;
            QString datei;
            if (rohr) {
                r = std::make_unique<TRohr>(pfad(name), inhalt_von(QString::fromLatin1(f.endung)));
                ASSERT_TRUE(r->angelegt());
                datei = pfad(name);
            } else {
                datei = nullgeraet(name);
            }
            MeldungsRecorder meldungen;
            const qint64 anfang = gelesene_bytes();
            EXPECT_FALSE(dateioeffnen(datei));
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            const QString text = meldungen.meldungen()[0].text;
            if (f.meldung.isEmpty())
                EXPECT_TRUE(text.contains(QStringLiteral("keine gewöhnliche Datei"))) << text.toStdString();
            else
                EXPECT_EQ(text, f.meldung);
            unveraendert();
        }
    }
}

// 2 GiB that are no drawing are refused after their first bytes; a DXF larger than the reader
// takes is refused by its size. Neither is read.
TEST_F(Lesegrenzen, OeffnenLiestGrosseDateienNichtGanz)
{
    struct Fall {
        const char *name;
        QByteArray anfang;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"null.kdz", {}, nullptr},
        {"null.kvg", {}, nullptr},
        {"null.dvg", {}, nullptr},
        {"fast.dvg", "Strichkontor", nullptr},
        {"gross.dxf", dxf(dxflinie("10")), "zu groß"},
        {"gross.wmf", {}, "zu groß"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = duenn(QString::fromLatin1(f.name), f.anfang, zweigib);
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        EXPECT_FALSE(dateioeffnen(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        if (f.meldung)
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.meldung))) << text.toStdString();
        else if (QByteArray(f.name) != "fast.dvg")
            EXPECT_EQ(text, ungueltig);
        // The DVG with its signature is read on as far as a drawing can be, no further.
        if (QByteArray(f.name) != "fast.dvg")
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        unveraendert();
    }
}

// A drawing of a few lines in a file of 2 GiB, zeros after its end tag: "Öffnen" reads a
// piece and stops at the end.
TEST_F(Lesegrenzen, OeffnenHoertAmEndeDerZeichnungAuf)
{
    const QString datei = pfad(QStringLiteral("plan.kdz"));
    linie_anlegen(0, 5, 5, 9, 9);
    undozustand_setzen(2, 1);
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    ASSERT_EQ(::truncate(QFile::encodeName(datei).constData(), off_t(zweigib)), 0);
    leere_zeichnung_fuer_test();
    MeldungsRecorder meldungen;
    const qint64 anfang = gelesene_bytes();
    EXPECT_TRUE(dateioeffnen(datei));
    EXPECT_LT(gelesene_bytes() - anfang, qint64(64) << 20);
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 2);
}

// The CAD import and the CAD picture of each format they read: a FIFO, a device link and a
// sparse file of 2 GiB each give a message, and nothing is read.
TEST_F(Lesegrenzen, CadImportUndCadBildNehmenNurGewoehnlicheDateien)
{
    for (const char *endung : {"dxf", "svg", "plt", "cgm", "dwg"}) {
        const QString e = QString::fromLatin1(endung);
        for (int art = 0; art < 3; ++art) {
            SCOPED_TRACE(std::string(endung) + " " + std::to_string(art));
            leere_zeichnung_fuer_test();
            linie_anlegen(0, 1, 1, 2, 2);
            undozustand_setzen(1, 1);
            const QString name = QStringLiteral("%1%2.%3").arg(e).arg(art).arg(e);
            std::unique_ptr<TRohr> r;
            QString datei;
            if (art == 0) {
                r = std::make_unique<TRohr>(pfad(name), inhalt_von(e));
                ASSERT_TRUE(r->angelegt());
                datei = pfad(name);
            } else if (art == 1) {
                datei = nullgeraet(name);
            } else {
                datei = duenn(name, inhalt_von(e), zweigib);
            }
            const qint64 anfang = gelesene_bytes();
            {
                MeldungsRecorder meldungen;
                EXPECT_FALSE(dwg2007dialog().importieren(datei));
                importlaeuft = 0;
                ASSERT_EQ(meldungen.meldungen().size(), 1u);
                const QString text = meldungen.meldungen()[0].text;
                EXPECT_TRUE(text.contains(art == 2 ? QStringLiteral("zu groß") : QStringLiteral("keine gewöhnliche Datei")))
                    << text.toStdString();
                EXPECT_EQ(objektanzahl, 1);
            }
            TCadbild bild;
            QString fehler;
            EXPECT_FALSE(bild.laden(datei, fehler));
            EXPECT_TRUE(fehler.contains(art == 2 ? QStringLiteral("zu groß") : QStringLiteral("keine gewöhnliche Datei")))
                << fehler.toStdString();
            EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        }
    }
}

// An SVG of 512 MiB is beyond what the import takes; 100 MiB of blanks are no SVG after the
// first MiB.
TEST_F(Lesegrenzen, SvgWirdNachGroesseUndAnfangAbgelehnt)
{
    struct Fall {
        const char *name;
        qint64 groesse;
        const char *meldung;
    };
    const Fall faelle[] = {{"gross.svg", qint64(512) << 20, "zu groß"}, {"leer.svg", qint64(100) << 20, "keine SVG-Datei"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = duenn(QString::fromLatin1(f.name), QByteArray(), f.groesse);
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        EXPECT_FALSE(dwg2007dialog().importieren(datei));
        importlaeuft = 0;
        EXPECT_LT(gelesene_bytes() - anfang, qint64(2) << 20);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QString::fromUtf8(f.meldung)))
            << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(objektanzahl, 1);
    }
}

// "Symbol laden" of a FIFO, a device link or 2 GiB of zeros named as a symbol: "Falsches
// Dateiformat" or "kann nicht gelesen werden", nothing read, nothing inserted.
TEST_F(Lesegrenzen, SymbolLadenNimmtNurGewoehnlicheDateien)
{
    struct Fall {
        const char *name;
        int art; // 0 FIFO, 1 /dev/zero, 2 2 GiB of zeros
    };
    const Fall faelle[] = {{"rohr.kds", 0}, {"null.kds", 1}, {"duenn.kds", 2}, {"rohr.sym", 0},
                           {"null.sym", 1}, {"duenn.sym", 2}, {"duenn.det", 2}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        std::unique_ptr<TRohr> r;
        QString datei = pfad(name);
        if (f.art == 0) {
            r = std::make_unique<TRohr>(datei, QByteArray(64, 'x'));
            ASSERT_TRUE(r->angelegt());
        } else if (f.art == 1) {
            datei = nullgeraet(name);
        } else {
            duenn(name, {}, zweigib);
        }
        MeldungsRecorder meldungen;
        const qint64 anfang = gelesene_bytes();
        OpenDialog2().SetFileName(datei);
        const bool gelesen = name.endsWith(QLatin1String(".sym")) ? dvgsymbolladen() : symboldatei_lesen(datei);
        EXPECT_FALSE(gelesen);
        EXPECT_LT(gelesene_bytes() - anfang, qint64(1) << 20);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text == QStringLiteral("Falsches Dateiformat") ||
                    text.startsWith(QStringLiteral("Die Symboldatei kann nicht gelesen werden:")))
            << text.toStdString();
        EXPECT_EQ(objektanzahl, 1);
    }
}

// "Öffnen" of a DXF reports a damaged element it leaves out, as the CAD import does; a file
// of nothing but damaged elements is not opened as an empty drawing.
TEST_F(Lesegrenzen, OeffnenEinerDxfMeldetBeschaedigteElemente)
{
    const QString nicht = QStringLiteral("Nicht übernommen: 1 beschädigtes Element.");
    {
        const QString datei = pfad(QStringLiteral("teils.dxf"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dxf(dxflinie("10") + dxflinie("1e20")));
        f.close();
        MeldungsRecorder meldungen;
        EXPECT_TRUE(dateioeffnen(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text, nicht);
        EXPECT_EQ(objektanzahl, 1);
    }
    leere_zeichnung_fuer_test();
    linie_anlegen(0, 1, 1, 2, 2);
    undozustand_setzen(1, 1);
    SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
    const QString datei = pfad(QStringLiteral("kaputt.dxf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dxf(dxflinie("1e20")));
    f.close();
    MeldungsRecorder meldungen;
    EXPECT_FALSE(dateioeffnen(datei));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Die Datei „%1“ enthält nichts, was importiert werden kann.\n").arg(datei) + nicht);
    unveraendert();
}

} // namespace
