// Defaults of the text editor as the settings file keeps them (texts; the editor converts them
// when it starts). Usable before the main form exists.
#pragma once

#include <QString>

extern QString editorschriftname;
extern QString editorschrifthoehe;
extern QString editorzeilenbreite;
extern QString editorzeilenabstand;
extern QString editorabsatzformat;
