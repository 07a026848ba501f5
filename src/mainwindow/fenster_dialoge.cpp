// Dialogs created on demand by name, one at a time.
#include "mainwindow/fenster.h"

#include "kernel/integritaet.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"

#include <exception>

bool TFenster::dialog_anlegen(const QString &name)
{
    const QString klein = name.toLower();
    try {
        if (aktuellerdialog_)
            dialog_freigeben();
        if (QDialog *form = formular_auf_abruf(klein))
            aktuellerdialog_ = form;
    } catch (const std::exception &) {
        ShowMessage(QStringLiteral("FATAL ERROR: Can not create Form ") + name);
        notsicherung_speichern();
        return false;
    }
    return !aktuellerdialog_.isNull();
}

bool TFenster::dialog_freigeben()
{
    QWidget *form = aktuellerdialog_;
    aktuellerdialog_ = nullptr;
    delete form;
    return true;
}

// The store debugger exists from the start; the command only frees the last dialog on demand.
void TFenster::debugger_zeigen(QObject *)
{
    dialog_anlegen(QStringLiteral("sysdebugger"));
    if (sysdebugger) {
        sysdebugger->show();
        sysdebugger->raise();
    }
}
