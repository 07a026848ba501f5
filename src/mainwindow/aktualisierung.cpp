#include "mainwindow/aktualisierung.h"

#include "layers/einstellungsdatei.h"
#include "platform/inidatei.h"
#include "platform/shelloeffner.h"
#include "platform/webabfrage.h"
#include "platform/zahlenformat.h"

QString updateadresse;
QString downloadadresse;
QString webseitenadresse;
int32_t updatezeitlimit = 10000;

void updateadressen_lesen()
{
    updateadresse.clear();
    downloadadresse.clear();
    webseitenadresse.clear();
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Updates");
    updateadresse = ini.ReadString(a, QStringLiteral("Adresse"), QString()).trimmed();
    downloadadresse = ini.ReadString(a, QStringLiteral("Download"), QString()).trimmed();
    webseitenadresse = ini.ReadString(a, QStringLiteral("Webseite"), QString()).trimmed();
}

bool webseite_oeffnen(const QString &adresse)
{
    const QUrl url = sichere_webadresse(adresse);
    if (url.isEmpty())
        return false;
    return shell_oeffnen(url);
}

namespace {

// The four characters behind the token and one separator as a number; -1 when the token is
// missing, -2 when what follows it is no four-digit number.
int32_t tokenwert(const QString &text, QLatin1String token)
{
    const qsizetype p = text.indexOf(token);
    if (p < 0)
        return -1;
    const qsizetype von = p + token.size() + 1;
    if (von + 4 > text.size())
        return -2;
    int32_t wert = 0;
    for (qsizetype k = von; k < von + 4; ++k) {
        const QChar z = text[k];
        if (z < QLatin1Char('0') || z > QLatin1Char('9'))
            return -2;
        wert = wert * 10 + (z.unicode() - '0');
    }
    return wert;
}

} // namespace

bool updateseite_lesen(const QString &text, TUpdateantwort &antwort)
{
    antwort = {};
    const int32_t c = tokenwert(text, QLatin1String("P75"));
    if (c == -2)
        return false;
    if (c < 0)
        return true;
    antwort.frei = c;
    const int32_t b = tokenwert(text, QLatin1String("PAV"));
    if (b == -2)
        return false;
    if (b >= 0)
        antwort.angebot = b;
    return true;
}

QString updatefrage(const TUpdateantwort &antwort)
{
    if (!(antwort.frei > eigeneversion && antwort.frei <= antwort.angebot))
        return QString();
    TFormatSettings punkt = FormatSettings;
    punkt.DecimalSeparator = QLatin1Char('.');
    const QString version = FloatToStr(antwort.frei / 1000.0, punkt);
    return QStringLiteral("Es steht ein kostenloses Update auf Version ") + version +
           QStringLiteral(" zum Download bereit.") + QStringLiteral("\n\r\n\r") +
           QString::fromUtf8("Möchten Sie die Supportseite besuchen?");
}
