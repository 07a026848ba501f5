// Program entry: the application object, the program texts, then the main form.
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "mainwindow/fenster.h"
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
    dateien_anmelden();

    TFenster fenster;
    fenster.show();
    return app.exec();
}
