#include "kernel/schraffurordner.h"

#include "kernel/fuellattribute.h"
#include "kernel/schraffur.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

QString schraffurpfad;
QString zeichnungsschraffurverzeichnis;
QString schraffurkennzahl = QStringLiteral("999999");
QStringList fehlendeschraffuren;

namespace {

QString im_ordner(const QString &ordner, const QString &datei)
{
    if (ordner.isEmpty())
        return QString();
    return QDir(ordner).filePath(datei);
}

QString mit_trenner(QString ordner)
{
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

bool steuerzeichen(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QString standardordner() { return mit_trenner(benutzerdatenordner()) + QStringLiteral("Schraffuren/Standard/"); }

} // namespace

QString schraffurdateiname(const QString &name)
{
    if (name.isEmpty() || name.size() > 200 || steuerzeichen(name))
        return QString();
    QString stamm = name;
    schraffurname_bereinigen(stamm);
    const QString anhang = QStringLiteral("()") + schraffurkennzahl;
    if (!schraffurkennzahl.isEmpty() && stamm.endsWith(anhang))
        return im_ordner(schraffurpfad, stamm + QStringLiteral(".KSC"));
    if (stamm.contains(QStringLiteral("()")))
        return im_ordner(zeichnungsschraffurverzeichnis, stamm + QStringLiteral(".KSC"));
    return im_ordner(schraffurpfad, stamm + anhang + QStringLiteral(".KSC"));
}

void schraffurordner_einrichten()
{
    const QString daten = mit_trenner(benutzerdatenordner());
    schraffurpfad = standardordner();
    zeichnungsschraffurverzeichnis = daten + QStringLiteral("Schraffuren/Zeichnung/");
    QDir().mkpath(schraffurpfad);
    QDir().mkpath(zeichnungsschraffurverzeichnis);
    // Seeded while the folder holds no definition carrying this installation's code (a new
    // installation, or one whose code was lost); what is there stays.
    const QDir standard(schraffurpfad);
    if (!standard.entryList({QStringLiteral("*()") + schraffurkennzahl + QStringLiteral(".ksc")}, QDir::Files)
             .isEmpty())
        return;
    const QDir eigene(mit_trenner(ressourcenordner()) + QStringLiteral("Schraffuren"));
    const QStringList dateien = eigene.entryList({QStringLiteral("*.ksc")}, QDir::Files, QDir::Name);
    for (const QString &datei : dateien) {
        const QString stamm = QFileInfo(datei).completeBaseName();
        QByteArray inhalt;
        if (stamm.isEmpty() || !datei_begrenzt_lesen(eigene.filePath(datei), schraffurdateigrenze, inhalt))
            continue;
        const QString ziel = schraffurdateiname(stamm);
        if (!ziel.isEmpty() && !QFileInfo::exists(ziel))
            datei_sicher_schreiben(ziel, inhalt);
    }
}

QString schraffurordner_kennzahl()
{
    static const QRegularExpression muster(QStringLiteral("\\(\\)(\\d{8})\\.ksc$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QMap<QString, int> anzahl;
    for (const QString &datei : QDir(standardordner()).entryList({QStringLiteral("*.ksc")}, QDir::Files)) {
        const QRegularExpressionMatch treffer = muster.match(datei);
        if (treffer.hasMatch())
            ++anzahl[treffer.captured(1)];
    }
    QString code;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (code.isEmpty() || it.value() > anzahl.value(code))
            code = it.key();
    return code;
}
