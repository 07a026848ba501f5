#include "mainwindow/oberflaechenhaken.h"

TOberflaechenhaken oberflaechenhaken;
