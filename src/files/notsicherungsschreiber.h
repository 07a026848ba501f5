// The drawing-file writer as the emergency save reaches it. Filled in by the writer; while it
// is empty nothing can be written.
#pragma once

#include <QString>

#include <functional>

// Writes the live drawing to the named file; returns whether the file was written.
extern std::function<bool(const QString &datei)> notsicherung_schreiber;
