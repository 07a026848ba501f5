/*
 * Builds dialog controls with an object name, a UTF-8 caption and optionally a program icon; reads
 * a check box as 0 or 1; and shows a field's enabled state through its background colour.
 */
#include "layers/dialoghilfen.h"

#include "platform/symbole.h"

#include <QCheckBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

QPushButton *dialogknopf(QWidget *eltern, const char *name, const char *text, const char *symbol)
{
    return benannt(new QPushButton(programmsymbol(QString::fromLatin1(symbol)), QString::fromUtf8(text), eltern),
                   name);
}

QCheckBox *kasten(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QCheckBox(QString::fromUtf8(text), eltern), name);
}

QRadioButton *radioknopf(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QRadioButton(QString::fromUtf8(text), eltern), name);
}

uint8_t haken(const QCheckBox *kasten) { return kasten->isChecked() ? 1 : 0; }

void feld_freigeben(QWidget *feld, bool frei)
{
    feld->setEnabled(frei);
    QPalette p = feld->palette();
    // Both colours come from a default QPalette rather than the field's own, so enabling a field
    // again restores the standard field background.
    p.setColor(QPalette::Base, frei ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
    feld->setPalette(p);
}
