#include "platform/scanner.h"

#include "platform/fortschrittsfenster.h"
#include "platform/symbole.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <sane/sane.h>

#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// SANE's reader threads (sanei_thread) switch themselves to asynchronous cancellation, and a
// backend cancels its reader as soon as the last bytes are read, while that thread may still be
// freeing its buffer. A cancel that lands inside free() leaves the allocator's lock taken, and
// the dying thread deadlocks on it; the backend's join then waits for ever. Every thread of
// this program is cancelled only at cancellation points: a reader that has finished just ends.
// The executable exports this definition (CMakeLists.txt), so the dlopen'ed backends bind to it.
extern "C" int pthread_setcanceltype(int, int *alt)
{
    using TArt = int (*)(int, int *);
    static const TArt echt = reinterpret_cast<TArt>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!echt) {
        if (alt)
            *alt = PTHREAD_CANCEL_DEFERRED;
        return 0;
    }
    return echt(PTHREAD_CANCEL_DEFERRED, alt);
}

namespace {

TScannerdienst *&ersatz()
{
    static TScannerdienst *d = nullptr;
    return d;
}

// The device's fault in the program's language.
QString statustext(SANE_Status s)
{
    switch (s) {
    case SANE_STATUS_UNSUPPORTED: return QStringLiteral("Der Vorgang wird nicht unterstützt.");
    case SANE_STATUS_CANCELLED: return QStringLiteral("Der Vorgang wurde abgebrochen.");
    case SANE_STATUS_DEVICE_BUSY: return QStringLiteral("Das Gerät ist belegt.");
    case SANE_STATUS_INVAL: return QStringLiteral("Ungültige Einstellung.");
    case SANE_STATUS_JAMMED: return QStringLiteral("Papierstau im Einzug.");
    case SANE_STATUS_NO_DOCS: return QStringLiteral("Im Einzug liegt kein Dokument.");
    case SANE_STATUS_COVER_OPEN: return QStringLiteral("Die Abdeckung des Scanners ist offen.");
    case SANE_STATUS_IO_ERROR: return QStringLiteral("Fehler bei der Übertragung vom Gerät.");
    case SANE_STATUS_NO_MEM: return QStringLiteral("Zu wenig Speicher.");
    case SANE_STATUS_ACCESS_DENIED: return QStringLiteral("Zugriff auf das Gerät verweigert.");
    default: return QStringLiteral("Fehler ") + QString::number(int(s)) + QLatin1Char('.');
    }
}

// Several SANE backends stop their reader thread by asynchronous cancellation, which can hit
// it inside malloc: the allocator's lock stays taken and the backend's cancel then waits for
// ever. So the scan runs in a child process the program can always end. It sends its progress
// and, before it lets go of the device, its result over a socket; a byte or the socket's end
// from the program tells it to stop.
enum : char { satz_prozent = 'p', satz_ergebnis = 'e' };

bool alles_senden(int fd, const void *daten, size_t n)
{
    const char *p = static_cast<const char *>(daten);
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

// What the reading child's threads share: the stop flag its watcher sets, the socket it
// reports on.
struct TScanlauf {
    std::atomic<bool> abbruch{false};
    int melde_fd = -1;
    int gemeldet = -1;
    std::chrono::steady_clock::time_point zuletzt{};

    // Sent when it changes, and at least once a second while the device delivers, so that the
    // program tells a slow device from one that hangs.
    void fortschritt(int prozent)
    {
        const auto jetzt = std::chrono::steady_clock::now();
        if (prozent == gemeldet && jetzt - zuletzt < std::chrono::seconds(1))
            return;
        gemeldet = prozent;
        zuletzt = jetzt;
        char satz[5] = {satz_prozent};
        const int32_t p = prozent;
        std::memcpy(satz + 1, &p, 4);
        alles_senden(melde_fd, satz, sizeof satz);
    }
};

// The result's head on the socket; the fault's text (UTF-8) and the picture's rows, unpadded,
// follow it.
struct TErgebniskopf {
    int32_t ende;
    int64_t breite, hoehe;
    int32_t textbytes;
    int32_t kanaele; // 0: no picture, 1: grey, 3: colour
    int32_t w, h;
};

TScanergebnis ende_mit(TScanende ende, SANE_Status s = SANE_STATUS_GOOD)
{
    TScanergebnis e;
    e.ende = s == SANE_STATUS_CANCELLED ? TScanende::abgebrochen : ende;
    if (s != SANE_STATUS_GOOD)
        e.fehlertext = statustext(s);
    return e;
}

// A frame the rest of the reading can trust: a known format and depth, and rows long enough
// for the pixels they announce, with no more than a little padding (a row is held whole).
bool parameter_brauchbar(const SANE_Parameters &p)
{
    if (p.format < SANE_FRAME_GRAY || p.format > SANE_FRAME_BLUE)
        return false;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return false;
    if (p.pixels_per_line < 0 || p.lines < -1 || p.bytes_per_line < 0)
        return false;
    const int64_t proben = p.format == SANE_FRAME_RGB ? 3 : 1;
    const int64_t noetig = (int64_t(p.pixels_per_line) * proben * p.depth + 7) / 8;
    return p.bytes_per_line >= noetig && p.bytes_per_line <= noetig + 65536;
}

// One sample as 0..255. Line art marks black with 1; a one-bit colour channel marks full
// intensity with 1. Sixteen bits come in the machine's byte order.
int probe(const uchar *zeile, int64_t i, const SANE_Parameters &p)
{
    switch (p.depth) {
    case 1: {
        const bool an = (zeile[i >> 3] >> (7 - (i & 7))) & 1;
        return (an != (p.format == SANE_FRAME_GRAY)) ? 255 : 0;
    }
    case 8:
        return zeile[i];
    default: {
        uint16_t w;
        std::memcpy(&w, zeile + 2 * i, 2);
        return w >> 8;
    }
    }
}

// The picture as its rows arrive: one byte a pixel (grey) or three (colour), each row padded
// to four bytes, as QImage takes a buffer.
struct TScanbild {
    int kanaele = 1;
    int64_t breite = 0;
    int64_t abstand = 0; // bytes from row to row
    int64_t zeilen = 0;  // complete rows of the first frame
    std::vector<uchar> daten;

    uchar *zeile(int64_t y)
    {
        if (size_t((y + 1) * abstand) > daten.size())
            daten.resize(size_t((y + 1) * abstand), 0);
        return daten.data() + y * abstand;
    }

    void uebertragen(const uchar *quelle, const SANE_Parameters &p, int64_t y)
    {
        uchar *ziel = zeile(y);
        const int proben = p.format == SANE_FRAME_RGB ? 3 : 1;
        const int kanal = p.format >= SANE_FRAME_RED ? p.format - SANE_FRAME_RED : 0;
        for (int64_t x = 0; x < breite; ++x)
            for (int k = 0; k < proben; ++k)
                ziel[x * kanaele + kanal + k] = uchar(probe(quelle, x * proben + k, p));
    }

    QImage bild()
    {
        if (breite <= 0 || zeilen <= 0)
            return {};
        auto *puffer = new std::vector<uchar>(std::move(daten));
        return QImage(puffer->data(), int(breite), int(zeilen), qsizetype(abstand),
                      kanaele == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888,
                      [](void *p) { delete static_cast<std::vector<uchar> *>(p); }, puffer);
    }
};

// The frames of one scan from the open device: grey or colour in one frame, or red, green and
// blue in three; never more rows than announced (without an announcement, never more than
// scanpixelgrenze pixels).
TScanergebnis frames_lesen(SANE_Handle geraet, TScanlauf &lauf)
{
    TScanbild bild;
    std::array<bool, 3> kanal_gelesen{};
    int64_t angekuendigt = 0, hoehe = -1;
    std::vector<uchar> block(64 * 1024);
    for (int frame = 0;; ++frame) {
        if (lauf.abbruch)
            return ende_mit(TScanende::abgebrochen);
        SANE_Status s = sane_start(geraet);
        if (s != SANE_STATUS_GOOD)
            return ende_mit(TScanende::fehler, s);
        SANE_Parameters p{};
        s = sane_get_parameters(geraet, &p);
        if (s != SANE_STATUS_GOOD)
            return ende_mit(TScanende::fehler, s);
        if (!parameter_brauchbar(p))
            return ende_mit(TScanende::fehler);
        const bool einzelkanal = p.format >= SANE_FRAME_RED;
        if (frame == 0) {
            angekuendigt = p.pixels_per_line;
            hoehe = p.lines;
            if (int64_t(p.pixels_per_line) * std::max(p.lines, 1) > scanpixelgrenze) {
                TScanergebnis e = ende_mit(TScanende::zugross);
                e.breite = angekuendigt;
                e.hoehe = hoehe;
                return e;
            }
            if (p.pixels_per_line == 0 || p.lines == 0) {
                TScanergebnis e = ende_mit(TScanende::bild);
                e.breite = angekuendigt;
                e.hoehe = hoehe;
                return e;
            }
            bild.kanaele = p.format == SANE_FRAME_GRAY ? 1 : 3;
            bild.breite = p.pixels_per_line;
            bild.abstand = (bild.breite * bild.kanaele + 3) & ~int64_t(3);
            if (p.lines > 0)
                bild.daten.reserve(size_t(bild.abstand * p.lines));
        } else if (!einzelkanal || kanal_gelesen[size_t(p.format - SANE_FRAME_RED)] ||
                   p.pixels_per_line != angekuendigt || p.lines != hoehe) {
            // Further frames are the colour channels not read yet, of the first one's size.
            return ende_mit(TScanende::fehler);
        }
        if (einzelkanal)
            kanal_gelesen[size_t(p.format - SANE_FRAME_RED)] = true;
        const int frames = einzelkanal ? 3 : 1;
        const int64_t hoechstzeilen = p.lines > 0 ? p.lines : scanpixelgrenze / p.pixels_per_line;

        std::vector<uchar> zeile(size_t(std::max(p.bytes_per_line, 1)));
        int64_t fuellung = 0, y = 0;
        bool frame_ende = false;
        while (!frame_ende) {
            if (lauf.abbruch)
                return ende_mit(TScanende::abgebrochen);
            SANE_Int n = 0;
            s = sane_read(geraet, block.data(), SANE_Int(block.size()), &n);
            if (s == SANE_STATUS_EOF)
                break;
            if (s != SANE_STATUS_GOOD)
                return ende_mit(TScanende::fehler, s);
            const int64_t gelesen = std::clamp<int64_t>(n, 0, int64_t(block.size()));
            for (int64_t k = 0; k < gelesen && !frame_ende;) {
                const int64_t stueck = std::min(gelesen - k, int64_t(zeile.size()) - fuellung);
                std::memcpy(zeile.data() + fuellung, block.data() + k, size_t(stueck));
                fuellung += stueck;
                k += stueck;
                if (fuellung < int64_t(zeile.size()))
                    continue;
                fuellung = 0;
                if (y >= hoechstzeilen) {
                    TScanergebnis e = ende_mit(TScanende::zugross);
                    e.breite = angekuendigt;
                    e.hoehe = hoehe;
                    return e;
                }
                // Later frames fill only the rows the first one brought.
                if (frame == 0 || y < bild.zeilen)
                    bild.uebertragen(zeile.data(), p, y);
                ++y;
                frame_ende = p.lines > 0 && y == p.lines;
            }
            const int64_t teil = std::min<int64_t>(100, y * 100 / std::max<int64_t>(hoechstzeilen, 1));
            lauf.fortschritt(int((int64_t(frame) * 100 + teil) / frames));
        }
        if (frame == 0)
            bild.zeilen = y;
        // A device that stopped early leaves the rows it sent. After the announced rows of the
        // last frame anything more is dropped; before another frame it is a fault.
        if (frame_ende && !p.last_frame) {
            SANE_Int n = 0;
            s = sane_read(geraet, block.data(), SANE_Int(block.size()), &n);
            if (s == SANE_STATUS_GOOD && n > 0)
                return ende_mit(TScanende::fehler);
            if (s != SANE_STATUS_EOF && s != SANE_STATUS_GOOD)
                return ende_mit(TScanende::fehler, s);
        }
        if (p.last_frame)
            break;
        if (frame >= 2)
            return ende_mit(TScanende::fehler);
    }
    TScanergebnis e = ende_mit(TScanende::bild);
    e.breite = angekuendigt;
    e.hoehe = hoehe;
    e.bild = bild.bild();
    return e;
}

void ergebnis_senden(int fd, const TScanergebnis &e)
{
    const QByteArray text = e.fehlertext.toUtf8();
    const bool bild = !e.bild.isNull();
    const int kanaele = !bild ? 0 : e.bild.format() == QImage::Format_Grayscale8 ? 1 : 3;
    const TErgebniskopf kopf{int32_t(e.ende), e.breite,          e.hoehe,
                             int32_t(text.size()), kanaele, bild ? e.bild.width() : 0,
                             bild ? e.bild.height() : 0};
    const char art = satz_ergebnis;
    if (!alles_senden(fd, &art, 1) || !alles_senden(fd, &kopf, sizeof kopf) ||
        !alles_senden(fd, text.constData(), size_t(text.size())))
        return;
    for (int y = 0; y < kopf.h; ++y)
        if (!alles_senden(fd, e.bild.constScanLine(y), size_t(kopf.w) * size_t(kanaele)))
            return;
}

// In the child: one scan from the named device, its result sent before SANE lets go of the
// device (a backend may hang there).
void scan_lesen(const QByteArray &name, TScanlauf &lauf)
{
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) {
        ergebnis_senden(lauf.melde_fd, ende_mit(TScanende::keintreiber));
        return;
    }
    SANE_Handle geraet = nullptr;
    if (const SANE_Status s = sane_open(name.constData(), &geraet); s != SANE_STATUS_GOOD) {
        TScanergebnis e = ende_mit(TScanende::unbekannt);
        e.fehlertext = statustext(s);
        ergebnis_senden(lauf.melde_fd, e);
    } else {
        TScanergebnis e;
        try {
            e = frames_lesen(geraet, lauf);
        } catch (const std::exception &) {
            e = ende_mit(TScanende::fehler);
            e.fehlertext = statustext(SANE_STATUS_NO_MEM);
        }
        ergebnis_senden(lauf.melde_fd, e);
        sane_cancel(geraet);
        sane_close(geraet);
    }
    sane_exit();
}

[[noreturn]] void kind_scannen(const QByteArray &name, int fd)
{
    TScanlauf lauf;
    lauf.melde_fd = fd;
    try {
        std::thread([&lauf, fd] {
            char c;
            while (::recv(fd, &c, 1, 0) < 0 && errno == EINTR) {
            }
            lauf.abbruch = true;
        }).detach();
    } catch (const std::exception &) {
        // Without the watcher the scan still ends; the program stops it by force.
    }
    scan_lesen(name, lauf);
    _exit(0);
}

// The child's messages as they arrive: progress, then the result with its picture written
// straight into the image.
class TScanempfang {
public:
    int prozent = 0;

    bool fertig() const { return fertig_; }
    bool kaputt() const { return kaputt_; }
    TScanergebnis &ergebnis() { return ergebnis_; }

    void aufnehmen(const char *daten, size_t n)
    {
        while (n > 0 && !fertig_ && !kaputt_) {
            if (zeilenbytes_ > 0) {
                const int64_t gesamt = zeilenbytes_ * ergebnis_.bild.height();
                const int64_t y = pixelbytes_ / zeilenbytes_, x = pixelbytes_ % zeilenbytes_;
                const size_t stueck = size_t(std::min<int64_t>(int64_t(n), zeilenbytes_ - x));
                std::memcpy(ergebnis_.bild.scanLine(int(y)) + x, daten, stueck);
                pixelbytes_ += int64_t(stueck);
                daten += stueck;
                n -= stueck;
                fertig_ = pixelbytes_ == gesamt;
                continue;
            }
            kopf_.append(daten, qsizetype(n));
            n = 0;
            auswerten();
            if (zeilenbytes_ > 0 && !kopf_.isEmpty()) {
                // Bytes behind the head are the first rows.
                const QByteArray rest = std::exchange(kopf_, {});
                aufnehmen(rest.constData(), size_t(rest.size()));
            }
        }
    }

private:
    QByteArray kopf_;
    TErgebniskopf werte_{};
    TScanergebnis ergebnis_;
    int64_t zeilenbytes_ = 0, pixelbytes_ = 0;
    bool fertig_ = false, kaputt_ = false;

    void auswerten()
    {
        while (!kopf_.isEmpty() && !kaputt_ && !fertig_ && zeilenbytes_ == 0) {
            if (kopf_[0] == satz_prozent) {
                if (kopf_.size() < 5)
                    return;
                int32_t p;
                std::memcpy(&p, kopf_.constData() + 1, 4);
                prozent = std::clamp(p, 0, 100);
                kopf_.remove(0, 5);
                continue;
            }
            if (kopf_[0] != satz_ergebnis) {
                kaputt_ = true;
                return;
            }
            constexpr qsizetype k = 1 + qsizetype(sizeof(TErgebniskopf));
            if (kopf_.size() < k)
                return;
            std::memcpy(&werte_, kopf_.constData() + 1, sizeof werte_);
            const int64_t pixel = int64_t(werte_.w) * werte_.h;
            if (werte_.ende < int32_t(TScanende::bild) || werte_.ende > int32_t(TScanende::fehler) ||
                werte_.textbytes < 0 || werte_.textbytes > 65536 || werte_.w < 0 || werte_.h < 0 ||
                pixel > scanpixelgrenze || (werte_.kanaele != 0 && werte_.kanaele != 1 && werte_.kanaele != 3) ||
                (werte_.kanaele == 0) != (pixel == 0)) {
                kaputt_ = true;
                return;
            }
            if (kopf_.size() < k + werte_.textbytes)
                return;
            ergebnis_.ende = TScanende(werte_.ende);
            ergebnis_.breite = werte_.breite;
            ergebnis_.hoehe = werte_.hoehe;
            ergebnis_.fehlertext = QString::fromUtf8(kopf_.constData() + k, werte_.textbytes);
            kopf_.remove(0, k + werte_.textbytes);
            if (pixel == 0) {
                fertig_ = true;
                return;
            }
            ergebnis_.bild = QImage(werte_.w, werte_.h,
                                    werte_.kanaele == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
            if (ergebnis_.bild.isNull()) {
                ergebnis_ = ende_mit(TScanende::fehler, SANE_STATUS_NO_MEM);
                fertig_ = true;
                return;
            }
            zeilenbytes_ = int64_t(werte_.w) * werte_.kanaele;
        }
    }
};

int64_t uhr_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child reaped: it gets frist_ms to end on its own, then it is killed.
void kind_beenden(pid_t kind, int frist_ms)
{
    const int64_t bis = uhr_ms() + frist_ms;
    while (uhr_ms() < bis) {
        const pid_t r = ::waitpid(kind, nullptr, WNOHANG);
        if (r == kind || (r < 0 && errno != EINTR))
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(kind, SIGKILL);
    while (::waitpid(kind, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

bool TScannerdienst::geraete(QList<TScangeraet> &liste)
{
    liste.clear();
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return false;
    const SANE_Device **geraete = nullptr;
    if (sane_get_devices(&geraete, SANE_TRUE) == SANE_STATUS_GOOD && geraete)
        for (const SANE_Device **g = geraete; *g; ++g) {
            if (!(*g)->name || !*(*g)->name)
                continue;
            QStringList teile;
            for (const char *t : {(*g)->vendor, (*g)->model, (*g)->type})
                if (t && *t)
                    teile << QString::fromUtf8(t);
            liste.append({QString::fromUtf8((*g)->name), teile.join(QLatin1Char(' '))});
        }
    sane_exit();
    return true;
}

QString TScannerdienst::quelle_waehlen(const QList<TScangeraet> &liste, const QString &vorwahl)
{
    TScannerquellen dialog(liste, vorwahl, QApplication::activeWindow());
    return dialog.Execute();
}

TScanergebnis TScannerdienst::scannen(const QString &geraet)
{
    int enden[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, enden) != 0)
        return ende_mit(TScanende::fehler, SANE_STATUS_NO_MEM);
    const QByteArray name = geraet.toUtf8();
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(enden[0]);
        kind_scannen(name, enden[1]);
    }
    ::close(enden[1]);
    const int fd = enden[0];
    if (kind < 0) {
        ::close(fd);
        return ende_mit(TScanende::fehler, SANE_STATUS_NO_MEM);
    }

    TScanempfang empfang;
    int64_t abbruch_seit = -1, zuletzt = uhr_ms();
    bool kind_weg = false, stumm = false;
    {
        TFortschrittsfenster fenster(QStringLiteral("Scannen..."));
        std::vector<char> block(256 * 1024);
        while (!empfang.fertig() && !empfang.kaputt() && !kind_weg) {
            if (fenster.setzen(empfang.prozent) && abbruch_seit < 0) {
                abbruch_seit = uhr_ms();
                alles_senden(fd, "x", 1);
            }
            if (abbruch_seit >= 0 && uhr_ms() - abbruch_seit > abbruchfrist_ms)
                break;
            if (abbruch_seit < 0 && uhr_ms() - zuletzt > stillefrist_ms) {
                stumm = true;
                break;
            }
            // Until the modal window stands, and once "Abbrechen" has closed it, no click may
            // reach the main window.
            QCoreApplication::processEvents(fenster.offen() && abbruch_seit < 0 ? QEventLoop::AllEvents
                                                                               : QEventLoop::ExcludeUserInputEvents);
            pollfd warten{fd, POLLIN, 0};
            if (::poll(&warten, 1, 10) <= 0)
                continue;
            // A few blocks a turn, so the window stays alive while a large picture comes.
            for (int i = 0; i < 64 && !empfang.fertig() && !empfang.kaputt(); ++i) {
                const ssize_t n = ::recv(fd, block.data(), block.size(), MSG_DONTWAIT);
                if (n > 0) {
                    zuletzt = uhr_ms();
                    empfang.aufnehmen(block.data(), size_t(n));
                } else {
                    kind_weg = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
                    break;
                }
            }
        }
    }
    // The socket's end also stops a child that is still reading; one that did not stop in
    // time after "Abbrechen" is killed at once.
    ::close(fd);
    const bool zu_spaet = (abbruch_seit >= 0 || stumm) && !empfang.fertig() && !kind_weg;
    kind_beenden(kind, zu_spaet ? 0 : endefrist_ms);
    if (empfang.fertig())
        return std::move(empfang.ergebnis());
    if (abbruch_seit >= 0)
        return ende_mit(TScanende::abgebrochen);
    TScanergebnis e = ende_mit(TScanende::fehler);
    if (stumm) {
        e.fehlertext = QStringLiteral("Der Scanner hat %1 Sekunden lang keine Daten geliefert; der Scan wurde "
                                      "abgebrochen.")
                           .arg((stillefrist_ms + 999) / 1000);
        return e;
    }
    e.fehlertext = QStringLiteral("Der Scannertreiber wurde unerwartet beendet.");
    return e;
}

TScannerdienst &scannerdienst()
{
    static TScannerdienst sane;
    return ersatz() ? *ersatz() : sane;
}

void scannerdienst_setzen(TScannerdienst *dienst) { ersatz() = dienst; }

TScannerquellen::TScannerquellen(const QList<TScangeraet> &liste, const QString &vorwahl, QWidget *besitzer)
    : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Scannerquellen"));
    setWindowTitle(QStringLiteral("Quelle auswählen"));
    setModal(true);

    auto *beschriftung = new QLabel(QStringLiteral("&Quellen:"), this);
    Geraeteliste = new QListWidget(this);
    Geraeteliste->setObjectName(QStringLiteral("Geraeteliste"));
    Geraeteliste->setMinimumWidth(420);
    beschriftung->setBuddy(Geraeteliste);
    for (const TScangeraet &g : liste) {
        auto *eintrag = new QListWidgetItem(
            g.beschreibung.isEmpty() ? g.name : g.beschreibung + QStringLiteral(" (") + g.name + QLatin1Char(')'),
            Geraeteliste);
        eintrag->setData(Qt::UserRole, g.name);
        if (g.name == vorwahl)
            Geraeteliste->setCurrentItem(eintrag);
    }
    if (!Geraeteliste->currentItem() && Geraeteliste->count() > 0)
        Geraeteliste->setCurrentRow(0);

    Button1 = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setEnabled(Geraeteliste->currentItem() != nullptr);
    Button2 = new QPushButton(programmsymbol(QStringLiteral("abbrechen")), QStringLiteral("A&bbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(beschriftung);
    spalte->addWidget(Geraeteliste);
    spalte->addLayout(knoepfe);

    connect(Geraeteliste, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *eintrag) { Button1->setEnabled(eintrag != nullptr); });
    connect(Geraeteliste, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

QString TScannerquellen::Execute()
{
    if (exec() != QDialog::Accepted || !Geraeteliste->currentItem())
        return {};
    return Geraeteliste->currentItem()->data(Qt::UserRole).toString();
}
