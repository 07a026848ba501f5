#include "mainwindow/werkzeug.h"

TWerkzeugcode werkzeugcode = 0;
