// Context-help mode and the commands of the help menu. The mode is the down state of the
// tool button "Kontextsensitive Hilfe"; while it is on, a command shows its help topic and
// leaves the mode instead of running.
#include "mainwindow/fenster.h"

#include "kernel/startwerte.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

namespace {

QAbstractButton *hilfeknopf(const TFenster *f)
{
    return f->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
}

} // namespace

bool TFenster::hilfemodus() const
{
    const QAbstractButton *knopf = hilfeknopf(this);
    return knopf && knopf->isChecked();
}

void TFenster::hilfemodus_aus()
{
    if (QAbstractButton *knopf = hilfeknopf(this))
        knopf->setChecked(false);
    setCursor(Qt::ArrowCursor);
}

bool TFenster::hilfetest(int thema)
{
    if (!hilfemodus())
        return false;
    hilfe_zeigen(thema);
    hilfemodus_aus();
    return true;
}

bool TFenster::hilfetest(QObject *Sender)
{
    int thema = 0;
    if (Sender)
        thema = Sender->property("HelpContext").toInt();
    return hilfetest(thema);
}

void TFenster::ZeichenflaecheClick(QObject *) { hilfemodus_aus(); }

void TFenster::hilfethemen_zeigen(QObject *) { hilfe_zeigen(1); }

void TFenster::tastenbelegung_zeigen(QObject *) { hilfe_zeigen(2); }

void TFenster::info_zeigen(QObject *)
{
    if (hilfetest(10904))
        return;
    dialog_anlegen(QStringLiteral("info"));
    if (info)
        info->exec();
}

void TFenster::kontexthilfe_zeigen(QObject *) { hilfe_zeigen(hilfethema); }
