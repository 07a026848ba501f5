#include "mainwindow/fensterroutinen.h"

TFensterroutinen fensterroutinen;
