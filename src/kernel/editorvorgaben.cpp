#include "kernel/editorvorgaben.h"

QString editorschriftname = QStringLiteral("Arial");
QString editorschrifthoehe = QStringLiteral("3,5");
QString editorzeilenbreite = QStringLiteral("150");
QString editorzeilenabstand = QStringLiteral("100");
QString editorabsatzformat = QStringLiteral("4");
