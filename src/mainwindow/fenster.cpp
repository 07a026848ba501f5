#include "mainwindow/fenster.h"

TFenster *Fenster = nullptr;

TFenster::TFenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fenster"));
    Fenster = this;
}

TFenster::~TFenster()
{
    if (Fenster == this)
        Fenster = nullptr;
}
