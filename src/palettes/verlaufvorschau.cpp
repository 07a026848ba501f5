/*
 * Sets up the gradient panel's controls below form: the RGB and HLS choice buttons, the
 * counter-clockwise colour-wheel check box that is shown only in HLS mode, the transparency slider
 * whose tooltip follows its value, and the preview strip, which an event filter paints on each
 * paint event. Every choice first writes verlaufhls or verlaufgegenuhrzeiger and then calls
 * verlaufberechnen, so the recomputation sees the new setting.
 */
#include "palettes/verlaufvorschau.h"

#include "platform/bedienelemente.h"
#include "kernel/zeichenattribute.h"
#include "properties/texteditor.h"
#include "render/verlaeufe.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QWidget>

namespace {

// Paints the main window's strip.
class Streifenmaler : public QObject {
public:
    using QObject::QObject;
    // On each paint event the filter paints a fresh verlaufsbild at the widget's current size,
    // from the drawing and fill colours. It returns false, so the event still reaches the widget.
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

void verlaufvorschau_einrichten(QObject *form)
{
    const auto knopf = [form](const char *name) {
        return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form));
    };
    // The flag is stored before verlaufberechnen so the recomputation uses the new mode. The
    // wheel-direction box is visible only while HLS is chosen.
    const auto hls_waehlen = [](bool hls) {
        verlaufhls = hls ? 1 : 0;
        verlaufberechnen();
        element_sichtbar_setzen(QStringLiteral("CheckBox9"), hls);
    };
    if (QAbstractButton *rgb = knopf("vRGB")) {
        rgb->setText(QStringLiteral("RGB"));
        // Any value other than 1 counts as RGB, so the two buttons always start in opposite
        // states.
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
        // With a range of 0 to 20 and a tooltip of p × 5, the slider moves in steps of 5 %: a
        // value of 7 reads "Transparenz 35%".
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
        // The filter's parent is the strip, so the filter is deleted together with the strip.
        streifen->installEventFilter(new Streifenmaler(streifen));
    }
}
