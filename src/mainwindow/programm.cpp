#include "mainwindow/programm.h"

#include "kernel/global.h"
#include "mainwindow/fenster.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

std::unique_ptr<TFenster> programm_starten(const QStringList &befehlszeile)
{
    QApplication::setApplicationName(QStringLiteral("korvida"));
    // Qt's standard buttons and dialogs in German; one translator for the whole process.
    static const bool uebersetzt = [] {
        auto *qtDeutsch = new QTranslator(qApp);
        return qtDeutsch->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
               QApplication::installTranslator(qtDeutsch);
    }();
    (void)uebersetzt;
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    befehlszeile_setzen(befehlszeile);

    auto fenster = std::make_unique<TFenster>();
    fenster->FormCreate();
    formulare_anlegen();
    fenster->show();
    return fenster;
}
