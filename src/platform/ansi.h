// Windows-1252, the encoding of every text file and string field the program writes as ANSI.
#pragma once

#include <QByteArray>
#include <QString>

QString ansi_zu_text(const QByteArray &bytes);
// Characters outside Windows-1252 become "?".
QByteArray text_zu_ansi(const QString &text);
