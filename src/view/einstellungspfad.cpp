#include "view/einstellungspfad.h"

#include "platform/bedienelemente.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "view/benutzername.h"

#include <QCoreApplication>
#include <QDir>

QString iniverzeichnis;
QString linieninidatei;
QString schraffurinidatei;

namespace {

bool befehlszeile_gelesen = false;
QStringList befehlszeile;
// The folder after "-i" names no folder the program can reach: the run keeps no settings file.
bool iniverzeichnis_unlesbar = false;

} // namespace

void inidateiname_zuruecksetzen(const QStringList &argumente)
{
    befehlszeile = argumente;
    befehlszeile_gelesen = false;
    iniverzeichnis_unlesbar = false;
    iniverzeichnis.clear();
    linieninidatei.clear();
    schraffurinidatei.clear();
}

bool inidateiname_abgelehnt()
{
    inidateiname();
    return iniverzeichnis_unlesbar;
}

QString inidateiname()
{
    if (!befehlszeile_gelesen) {
        befehlszeile_gelesen = true;
        const QStringList argumente =
            befehlszeile.isEmpty() ? QCoreApplication::arguments() : befehlszeile;
        // Every "-i" sets the folder; the last one wins. The program itself is argument 0.
        for (qsizetype i = 1; i + 1 < argumente.size(); ++i)
            if (argumente[i].compare(QLatin1String("-i"), Qt::CaseInsensitive) == 0)
                iniverzeichnis = argumente[i + 1];
        // A name whose bytes are no UTF-8 would lead to another folder: the settings are
        // written nowhere rather than there.
        iniverzeichnis_unlesbar = !pfadname_lesbar(iniverzeichnis);
        if (iniverzeichnis_unlesbar)
            MessageDlg(pfadname_unlesbar_text(iniverzeichnis) +
                           QStringLiteral("\r\n\r\nDer Ordner nach „-i“ wird nicht verwendet: Die Einstellungen "
                                          "werden in diesem Lauf weder gelesen noch gespeichert."),
                       mtError, mbOK, 0);
        else if (!iniverzeichnis.isEmpty())
            QDir().mkpath(iniverzeichnis);
    }
    if (iniverzeichnis_unlesbar)
        return QString();
    QString ordner = iniverzeichnis.isEmpty() ? benutzerkonfigordner() : iniverzeichnis;
    if (ordner.isEmpty())
        return QString();
    // The folder is meant with its trailing separator; without one the file name would be
    // glued onto the folder's name.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    linieninidatei = ordner + QStringLiteral("linien.ini");
    schraffurinidatei = ordner + QStringLiteral("schraffur.ini");
    const QString benutzer = windowsbenutzername();
    const QString pfad = ordner + QStringLiteral("korvida") +
                         (benutzer.isEmpty() ? QString() : QStringLiteral("_") + benutzer) +
                         QStringLiteral(".ini");
    element_text_setzen(QStringLiteral("Label6"), pfad);
    return pfad;
}
