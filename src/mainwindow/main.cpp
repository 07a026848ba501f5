// Program entry: the application object, the program's start, the message loop.
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto fenster = programm_starten(QApplication::arguments());
    return app.exec();
}
