#include "layers/dialoghilfen.h"

#include "platform/symbole.h"

#include <QPalette>
#include <QPushButton>

QPushButton *dialogknopf(QWidget *eltern, const char *name, const char *text, const char *symbol)
{
    auto *k = new QPushButton(programmsymbol(QString::fromLatin1(symbol)), QString::fromUtf8(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

void feld_freigeben(QWidget *feld, bool frei)
{
    feld->setEnabled(frei);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, frei ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
    feld->setPalette(p);
}
