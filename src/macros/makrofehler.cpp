/*
 * Turns a numbered run-time error code into its German message and reports it. makrofehlertext
 * puts the name x into the fixed text of codes 1 to 31; codes without their own case, such as 12,
 * 21 or anything outside that range, get the same text as 13. zqfehler shortens x with
 * makroanzeige, adds the subroutine name when there is one, frees a macro-built dialog and shows
 * the message modally. It then sets makroabbruch, which the interpreter loop checks after each
 * command and stops on.
 */
#include "macros/makrofehler.h"

#include "macros/makrobefehlsfamilien.h"
#include "macros/makrozustand.h"
#include "platform/dienste.h"

QString makrofehlertext(int code, const QString &x)
{
    // q puts the name between double quotes in the texts of codes 2, 15 and 17.
    const QChar q = QLatin1Char('"');
    switch (code) {
    case 1: return QString::fromUtf8("Zuwenig Parameter für ") + x;
    case 2: return QStringLiteral("Unterprogramm ") + q + x + q + QStringLiteral(" nicht gefunden");
    case 3: return QStringLiteral("RETURN ohne CALL");
    case 4: return QStringLiteral("ENDGROUP ohne GROUP");
    case 5: return QString::fromUtf8("Ungültiger Parameter bei ") + x;
    case 6: return QStringLiteral("Fehlende Datei: ") + x;
    case 7: return x + QStringLiteral(" innerhalb von Dialogdefintionen nicht erlaubt");
    case 8: return x + QString::fromUtf8(" außerhalb von Dialogdefintionen nicht erlaubt");
    case 9: return QStringLiteral("Divison durch 0 bei ") + x;
    case 10: return x + QStringLiteral(" nur innerhalb von Schleifen erlaubt");
    case 11: return QStringLiteral("Schleifende ohne Schleifenanfang");
    case 13: return QStringLiteral("Schwerer Fehler bei ") + x;
    case 14: return QStringLiteral("Datenmaske ") + x + QStringLiteral(" nicht vorhanden");
    case 15: return QString::fromUtf8("Die Stückliste ") + q + x + q + QStringLiteral(" kann nicht erzeugt werden");
    case 16: return QString::fromUtf8("Es wurde noch keine Stückliste erzeugt.");
    case 17:
        return QStringLiteral("Der Eintrag ") + q + x + q +
               QString::fromUtf8(" ist in der aktuellen Stückliste nicht vorhanden");
    case 18: return QString::fromUtf8("Zugriffsfehler auf die Stückliste bei ") + x + QLatin1Char('.');
    case 19: return QString::fromUtf8("Die gewählte Stückliste enthält keine Einträge");
    case 20: return QStringLiteral("Das Symbol ") + x + QStringLiteral(" konnte nicht gefunden werden.");
    case 22: return QStringLiteral("Die aufgerufene Datei ") + x + QStringLiteral(" konnte nicht gestartet werden.");
    case 23: return QStringLiteral("Das eingebundene Makro ") + x + QStringLiteral(" konnte nicht gefunden werden.");
    case 24: return QStringLiteral("Die Datei ") + x + QStringLiteral(" ist kein Makro");
    case 25:
        return QString::fromUtf8("Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann "
                                 "nicht angelegt werden.");
    case 26:
        return QString::fromUtf8("Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue "
                                 "Unterebene kann nicht angelegt werden.");
    case 27: return QString::fromUtf8("Es ist bereits eine Datei zum Speichern geöffnet.");
    case 28: return QString::fromUtf8("Es ist bereits eine Datei zum Laden geöffnet.");
    case 29: return QString::fromUtf8("Es ist keine Datei zum Laden geöffnet.");
    case 30: return QString::fromUtf8("Es ist keine Datei zum Speichern geöffnet.");
    case 31: return QString::fromUtf8("Das Bemaßungsprofil ") + x + QStringLiteral(" konnte nicht gefunden werden.");
    default: return QStringLiteral("Schwerer Fehler bei ") + x;
    }
}

QString makroanzeige(const QString &text)
{
    constexpr qsizetype hoechstens = 2000;
    // Example: a text of 2500 characters becomes its first 2000 plus one ellipsis character, 2001
    // in all; a text of exactly 2000 comes back unchanged.
    return text.size() <= hoechstens ? text : text.left(hoechstens) + QChar(0x2026);
}

void zqfehler(int code, const QString &x)
{
    // Only x is shortened, so the fixed part of the message is shown in full however long the name
    // is.
    QString meldung = makrofehlertext(code, makroanzeige(x));
    // Example: code 9 with x "A" while makroaufrufnamen[1] holds "teil" gives "Divison durch 0 bei
    // A in teil#"; an empty entry adds nothing.
    if (!makroaufrufnamen[1].isEmpty())
        meldung += QStringLiteral(" in ") + makroaufrufnamen[1] + QLatin1Char('#');
    // The macro-built dialog is freed before the modal message box is shown.
    makrodialog_freigeben();
    MessageDlg(meldung, mtError, mbOK, 0);
    // The abort flag is set last; the interpreter loop breaks on it after the current command, so
    // the rest of that command still runs.
    makroabbruch = 1;
}
