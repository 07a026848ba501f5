#include "palettes/verlaufvorschau.h"

#include "platform/bedienelemente.h"
#include "kernel/zeichenattribute.h"
#include "platform/rundung.h"
#include "properties/texteditor.h"
#include "render/verlaeufe.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QWidget>

#include <algorithm>

namespace {

// Paints the main window's strip.
class Streifenmaler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(objekt);
            QPainter p(w);
            p.drawImage(0, 0, verlaufsbild(w->width(), w->height(), zeichenfarbe, flaechenfarbe, false));
        }
        return false;
    }
};

} // namespace

QImage verlaufsbild(int breite, int hoehe, TColor farbe, TColor farbe2, bool senkrecht)
{
    breite = std::clamp(breite, 1, 4096);
    hoehe = std::clamp(hoehe, 1, 4096);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    const int n = senkrecht ? hoehe : breite;
    const TColor a = ColorToRGB(farbe), b = ColorToRGB(farbe2);
    float w[3], schritt[3];
    const bool hls = verlaufhls == 1;
    if (hls) {
        uint16_t ha = 0, hb = 0;
        uint8_t la = 0, sa = 0, lb = 0, sb = 0;
        rgbzuhls(GetRValue(a), GetGValue(a), GetBValue(a), ha, la, sa);
        rgbzuhls(GetRValue(b), GetGValue(b), GetBValue(b), hb, lb, sb);
        float h1 = ha, h2 = hb;
        if (verlaufgegenuhrzeiger == 1)
            (h1 < h2 ? h1 : h2) += 360;
        const float start[3] = {h1, float(la), float(sa)}, ende[3] = {h2, float(lb), float(sb)};
        for (int k = 0; k < 3; ++k) {
            w[k] = start[k];
            schritt[k] = (ende[k] - start[k]) / float(n);
        }
    } else {
        const float start[3] = {float(GetRValue(a)), float(GetGValue(a)), float(GetBValue(a))};
        const float ende[3] = {float(GetRValue(b)), float(GetGValue(b)), float(GetBValue(b))};
        for (int k = 0; k < 3; ++k) {
            w[k] = start[k];
            schritt[k] = (ende[k] - start[k]) / float(n);
        }
    }
    for (int i = 0; i < n; ++i) {
        uint8_t r = 0, g = 0, bl = 0;
        if (hls) {
            const int h = int(Round(w[0]));
            hlszurgb(uint16_t(((h % 360) + 360) % 360), uint8_t(std::clamp<int64_t>(Round(w[1]), 0, 255)),
                     uint8_t(std::clamp<int64_t>(Round(w[2]), 0, 255)), r, g, bl);
        } else {
            r = uint8_t(std::clamp<int64_t>(Round(w[0]), 0, 255));
            g = uint8_t(std::clamp<int64_t>(Round(w[1]), 0, 255));
            bl = uint8_t(std::clamp<int64_t>(Round(w[2]), 0, 255));
        }
        const QRgb farbe_i = qRgb(r, g, bl);
        if (senkrecht) {
            QRgb *zeile = reinterpret_cast<QRgb *>(bild.scanLine(i));
            std::fill(zeile, zeile + breite, farbe_i);
        } else {
            for (int y = 0; y < hoehe; ++y)
                reinterpret_cast<QRgb *>(bild.scanLine(y))[i] = farbe_i;
        }
        for (int k = 0; k < 3; ++k)
            w[k] += schritt[k];
        if (hls) {
            if (w[0] < 0)
                w[0] = 360;
            else if (w[0] > 360)
                w[0] = 0;
        }
    }
    return bild;
}

void verlaufberechnen()
{
    if (fTextEditor && fTextEditor->isVisible()) {
        if (fTextEditor->verlaufpaintbox)
            fTextEditor->verlaufpaintbox->update();
        return;
    }
    if (auto *streifen = qobject_cast<QWidget *>(bedienelement(QStringLiteral("verlaufpaintbox"))))
        streifen->update();
}

void verlaufvorschau_einrichten(QObject *form)
{
    const auto knopf = [form](const char *name) {
        return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form));
    };
    const auto hls_waehlen = [](bool hls) {
        verlaufhls = hls ? 1 : 0;
        verlaufberechnen();
        element_sichtbar_setzen(QStringLiteral("CheckBox9"), hls);
    };
    if (QAbstractButton *rgb = knopf("vRGB")) {
        rgb->setText(QStringLiteral("RGB"));
        rgb->setChecked(verlaufhls != 1);
        QObject::connect(rgb, &QAbstractButton::clicked, rgb, [hls_waehlen] { hls_waehlen(false); });
    }
    if (QAbstractButton *hls = knopf("vHLS")) {
        hls->setText(QStringLiteral("HLS"));
        hls->setChecked(verlaufhls == 1);
        QObject::connect(hls, &QAbstractButton::clicked, hls, [hls_waehlen] { hls_waehlen(true); });
    }
    if (QAbstractButton *kreis = knopf("CheckBox9")) {
        kreis->setText(QStringLiteral("Farbkreis im Gegenuhrzeigersinn"));
        kreis->setChecked(verlaufgegenuhrzeiger == 1);
        kreis->setVisible(verlaufhls == 1);
        QObject::connect(kreis, &QAbstractButton::clicked, kreis, [](bool an) {
            verlaufgegenuhrzeiger = an ? 1 : 0;
            verlaufberechnen();
        });
    }
    if (auto *regler = qobject_cast<QSlider *>(bedienelement(QStringLiteral("TrackBar3"), form))) {
        regler->setRange(0, 20);
        regler->setValue(0);
        regler->setMaximumWidth(100);
        regler->setToolTip(QStringLiteral("Transparenz 0%"));
        QObject::connect(regler, &QSlider::valueChanged, regler,
                         [regler](int p) { regler->setToolTip(QStringLiteral("Transparenz %1%").arg(p * 5)); });
    }
    if (auto *streifen = qobject_cast<QWidget *>(bedienelement(QStringLiteral("verlaufpaintbox"), form))) {
        streifen->setToolTip(QStringLiteral("Verlaufsvorschau"));
        streifen->setMinimumSize(214, 24);
        streifen->installEventFilter(new Streifenmaler(streifen));
    }
}
