// Macro files: the source (ZQQ) with its backup (ZQB) and the compiled macro (MAK), both
// plain text in code page 1252 with CR LF line ends; and the recursive file search of the
// symbol and profile commands. Macro files are outside input: only regular files are read,
// and only up to makrodateigrenze bytes and makroprogrammgrenze lines.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class TMakrodateilesen { gelesen, fehlt, unlesbar, zugross };

// The lines of a macro file (CR LF, LF or CR end a line; a last line end adds no line).
TMakrodateilesen makrodatei_lesen(const QString &pfad, std::vector<QString> &zeilen);

// The folder of a file with its separator at the end, as the macro folder is kept.
QString makroordner_von(const QString &datei);
// A name in the macro folder (makropfad followed by the name).
QString im_makroordner(const QString &name);
// The backup name of a source: its last four characters, never more than the file name
// itself has, replaced by ".ZQB".
QString zqb_name(const QString &datei);

// Saves a source: the lines are written safely, and then a copy of the existing file, with
// its permissions, takes the backup's place. Lines the reader would refuse (more than
// makrodateigrenze bytes or makroprogrammgrenze lines) are not saved at all. A failure shows a
// message and leaves the file and its backup as they were; false then.
bool quelltext_speichern(const QString &datei, const std::vector<QString> &zeilen);
// Saves a compiled program within the same bounds; a failure shows a message and leaves the
// old file.
bool makro_speichern(const QString &datei, const std::vector<QString> &zeilen);

// Closes the text file of FILEOPEN for writing: it takes the place of an older file of its name
// only when all of it reached the disk; otherwise a message says so and the older file stays.
// A device, or a file in a folder the user may not write into, is written in place.
void makroschreibdatei_schliessen();

// Appends the full path of every file matching the mask ("folder/pattern") in its folder and,
// recursively, in its subfolders whose names do not start with "."; the files of a folder
// come before those of its subfolders. A folder reached twice (through links) is searched
// once, and the search goes at most 64 folders deep.
void GetAllFiles(const QString &maske, QStringList &liste);
