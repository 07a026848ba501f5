#include "kernel/integritaet.h"

#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "platform/dienste.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

uint8_t strukturpruefungaktiv = 0;
uint8_t strukturfehlergemeldet = 0;
uint8_t notsicherung_aktiv = 0;

namespace {

// Result of the walk over the element order.
enum class Befund { gut, gruppenfehler, schwerer_fehler };

// The walk over 1..objektanzahl. Counters that do not fit the arrays, or an element whose
// record is missing, are the damage that reading the store would stumble over.
Befund struktur_pruefen()
{
    const size_t laenge = size_t(objektkapazitaet) + 1;
    if (objektanzahl < 0 || objektanzahl > objektanzahlgesamt ||
        objektanzahlgesamt > objektkapazitaet || objektarten.size() != laenge ||
        datensatznummern.size() != laenge || undozustaende.size() != laenge)
        return Befund::schwerer_fehler;
    int32_t tiefe = 0;
    bool gruppenfehler = false;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!datensatz_vorhanden(i))
            return Befund::schwerer_fehler;
        const TObjektart art = objektarten[size_t(i)];
        if (art == art_gruppenanfang)
            ++tiefe;
        else if (art == art_gruppenende)
            --tiefe;
        if (tiefe < 0)
            gruppenfehler = true;
    }
    if (tiefe != 0)
        gruppenfehler = true;
    return gruppenfehler ? Befund::gruppenfehler : Befund::gut;
}

void fehler_melden(const QString &meldung, const QString &hinweis)
{
    if (strukturfehlergemeldet != 1)
        MessageDlg(meldung, mtWarning, mbOK, 0);
    fensterdienste().eckpanel_hinweis(hinweis);
    strukturfehlergemeldet = 1;
}

} // namespace

QString notsicherung_dateiname()
{
    const QDir ordner(benutzerdatenordner());
    for (int n = 1; n <= 9999; ++n) {
        const QString name = n == 1 ? QStringLiteral("Notsicherung.kdz")
                                    : QStringLiteral("Notsicherung_%1.kdz").arg(n);
        const QString pfad = ordner.filePath(name);
        if (!QFileInfo::exists(pfad) && !QFileInfo(pfad).isSymLink())
            return pfad;
    }
    return ordner.filePath(QStringLiteral("Notsicherung_%1.kdz")
                               .arg(QDateTime::currentDateTime().toString(
                                   QStringLiteral("yyyyMMddhhmmsszzz"))));
}

void datenstruktur_pruefen()
{
    strukturpruefungaktiv = 1;
    const QString datei = notsicherung_dateiname();
    Befund befund = Befund::gut;
    if (beschaeftigt == 0 && dateizugriff == 0 && objektanzahl > 0)
        befund = struktur_pruefen();

    if (befund == Befund::schwerer_fehler) {
        fehler_melden(QStringLiteral("Schwerer Fehler in der Datenstruktur! Der Plan wird unter ") +
                          datei + QStringLiteral(" gespeichert und das Programm beendet"),
                      QStringLiteral("Störung: schwerer Fehler in der Datenstruktur"));
        notsicherung_speichern();
    } else if (befund == Befund::gruppenfehler) {
        fehler_melden(QStringLiteral("Die Gruppenstruktur der Zeichnung ist defekt! Die Zeichnung "
                                     "wird unter ") +
                          datei + QStringLiteral(" gespeichert und das Programm beendet"),
                      QStringLiteral("Störung: Gruppenstruktur defekt"));
        // The emergency save closes the main window once the copy is written.
        notsicherung_speichern();
    } else {
        strukturfehlergemeldet = 0;
    }

    if (strukturfehlergemeldet == 1)
        fensterdienste().eckpanel_rot();
    else
        fensterdienste().eckpanel_hinweis(QString());
    strukturpruefungaktiv = 0;
}

void notsicherung_speichern()
{
    // The drawing is saved as it is live now: lowering the step without undoing it would
    // leave out the changed and deleted elements of the last step.
    if (notsicherung_aktiv == 1)
        return;
    notsicherung_aktiv = 1;
    abbruchangefordert = 1;
    const QString datei = notsicherung_dateiname();
    const bool geschrieben = fensterdienste().notsicherung_schreiben(datei);
    if (!geschrieben) {
        // Without the copy the program stays open, so that the user can still save the
        // drawing elsewhere; a later failure tries again.
        notsicherung_aktiv = 0;
        MessageDlg(QStringLiteral("Schwerwiegender Systemfehler! Die Notsicherung konnte nicht unter ") +
                       datei +
                       QStringLiteral(" gespeichert werden. Bitte speichern Sie die Zeichnung "
                                      "unter einem neuen Namen."),
                   mtError, mbOK, 0);
        return;
    }
    if (strukturfehlergemeldet != 1)
        MessageDlg(QStringLiteral("Schwerwiegender Systemfehler! Der Plan wird unter ") + datei +
                       QStringLiteral(" gespeichert und das Programm beendet!"),
                   mtWarning, mbOK, 0);
    zeichnunggeaendert = 0;
    abbruchangefordert = 1;
    fensterdienste().schliessen();
}
