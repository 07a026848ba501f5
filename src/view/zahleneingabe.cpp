#include "view/zahleneingabe.h"

#include "platform/ausdruck.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "platform/fspinedit.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {

// Steps 1 to 3 shared by the edit and the spin-edit variant: evaluate unless the text is
// trivially a number, then bring the separator to the program's; empty becomes "0".
QString auswerten(QString t)
{
    if (!t.isEmpty() && t != QLatin1String("0") && t != QLatin1String("-")) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.startsWith(QLatin1Char('.')))
            t.prepend(QLatin1Char('0'));
        eingabeberechnen(t);
    }
    dezimaltrenner_angleichen(t);
    if (t.isEmpty())
        t = QStringLiteral("0");
    return t;
}

// Below min gives min, then above max gives max: with min > max everything out of range
// ends at max.
double begrenzt(double v, double min, double max)
{
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return v;
}

} // namespace


void editwert_begrenzen(QLineEdit *control, double min, double max)
{
    if (control == nullptr)
        return;
    const QString t = auswerten(control->text());
    double v = 0.0;
    if (!TryStrToFloat(t, v)) {
        control->setFocus();
        control->setText(QStringLiteral("0"));
        return;
    }
    if (v < min || v > max)
        control->setText(FloatToStr(begrenzt(v, min, max)));
    else
        control->setText(t);
}

void spinwert_begrenzen(TFSpinEdit *control, double min, double max)
{
    if (control == nullptr)
        return;
    const QString alt = control->text();
    const QString t = auswerten(alt);
    double v = 0.0;
    if (!TryStrToFloat(t, v)) {
        control->setFocus();
        control->SetValue(0.0);
    } else if (v < min || v > max) {
        control->SetValue(begrenzt(v, min, max));
    } else if (t != alt) {
        control->setText(t);
    }
    // Four decimals; a value this large has no decimals left in single precision, and rounding
    // it through a 64-bit integer would overflow.
    const double zehntausendstel = double(control->GetValue()) * 10000.0;
    if (std::fabs(zehntausendstel) < 1e15)
        control->SetValue(double(Round(zehntausendstel)) / 10000.0);
    else
        control->SetValue(control->GetValue());
}

void combowert_begrenzen(QComboBox *control, double min, double max)
{
    if (control == nullptr)
        return;
    QString t = control->currentText();
    dezimaltrenner_angleichen(t);
    if (t.isEmpty())
        t = QStringLiteral("0");
    double v = 0.0;
    if (!TryStrToFloat(t, v)) {
        control->setFocus();
        v = 0.0;
    }
    control->setCurrentText(FloatToStr(begrenzt(v, min, max)));
}
