// Program entry: the application object, the program texts, the main form, then the dialog
// forms that exist from the start, and the message loop.
#include "kernel/global.h"
#include "mainwindow/fenster.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvida"));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    befehlszeile_setzen(QApplication::arguments());

    TFenster fenster;
    fenster.FormCreate();
    formulare_anlegen();
    fenster.show();
    return app.exec();
}
