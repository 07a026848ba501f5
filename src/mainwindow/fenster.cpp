#include "mainwindow/fenster.h"

#include "kernel/global.h"

TFenster *Fenster = nullptr;

TFenster::TFenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fenster"));
    Fenster = this;
    setWindowTitle(fenstertitelneu);
    resize(1024, 768);
}

TFenster::~TFenster()
{
    if (Fenster == this)
        Fenster = nullptr;
}
