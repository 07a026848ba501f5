/*
 * Runs the colour choice either through the installed hook or through QColorDialog; Color changes
 * only when the user confirms.
 */
#include "platform/farbauswahl.h"

#include <QApplication>
#include <QColorDialog>

namespace {

TFarbauswahlhaken &haken()
{
    // The hook lives in a function-local static, so it exists on first use from any caller.
    static TFarbauswahlhaken h;
    return h;
}

} // namespace

void farbauswahlhaken_setzen(TFarbauswahlhaken h) { haken() = std::move(h); }

bool TFarbdialog::Execute(QWidget *besitzer)
{
    if (haken()) {
        const TFarbantwort antwort = haken()(Color);
        if (antwort.bestaetigt)
            Color = antwort.farbe;
        return antwort.bestaetigt;
    }
    const QColor gewaehlt = QColorDialog::getColor(farbe_zu_qcolor(Color),
                                                   besitzer ? besitzer : QApplication::activeWindow());
    // QColorDialog gives an invalid colour on cancel, which leaves Color as it was.
    if (!gewaehlt.isValid())
        return false;
    Color = qrgb_zu_farbe(gewaehlt.rgb());
    return true;
}

TFarbdialog &Farbauswahl()
{
    static TFarbdialog dialog;
    return dialog;
}
