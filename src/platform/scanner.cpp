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

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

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

// What the reading thread and the waiting user-interface thread share.
struct TScanlauf {
    std::atomic<bool> abbruch{false};
    std::atomic<int> prozent{0};
    std::atomic<bool> fertig{false};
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
// for the pixels they announce.
bool parameter_brauchbar(const SANE_Parameters &p)
{
    if (p.format < SANE_FRAME_GRAY || p.format > SANE_FRAME_BLUE)
        return false;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return false;
    if (p.pixels_per_line < 0 || p.lines < -1 || p.bytes_per_line < 0)
        return false;
    const int64_t proben = p.format == SANE_FRAME_RGB ? 3 : 1;
    return int64_t(p.bytes_per_line) * 8 >= int64_t(p.pixels_per_line) * proben * p.depth;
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
            if (p.lines > 0 && int64_t(p.pixels_per_line) * p.lines > scanpixelgrenze) {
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
            lauf.prozent = int((int64_t(frame) * 100 + teil) / frames);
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

TScanergebnis scan_lesen(const QByteArray &name, TScanlauf &lauf)
{
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return ende_mit(TScanende::keintreiber);
    TScanergebnis e;
    SANE_Handle geraet = nullptr;
    if (const SANE_Status s = sane_open(name.constData(), &geraet); s != SANE_STATUS_GOOD) {
        e = ende_mit(TScanende::unbekannt);
        e.fehlertext = statustext(s);
    } else {
        try {
            e = frames_lesen(geraet, lauf);
        } catch (const std::bad_alloc &) {
            e = ende_mit(TScanende::fehler);
            e.fehlertext = statustext(SANE_STATUS_NO_MEM);
        }
        sane_cancel(geraet);
        sane_close(geraet);
    }
    sane_exit();
    return e;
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
    TScanlauf lauf;
    TScanergebnis ergebnis;
    std::thread leser([&lauf, &ergebnis, name = geraet.toUtf8()] {
        ergebnis = scan_lesen(name, lauf);
        lauf.fertig = true;
    });
    {
        TFortschrittsfenster fenster(QStringLiteral("Scannen..."));
        while (!lauf.fertig) {
            if (fenster.setzen(lauf.prozent))
                lauf.abbruch = true;
            // Until the modal window stands, no click may reach the main window.
            QCoreApplication::processEvents(fenster.offen() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    leser.join();
    return ergebnis;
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
