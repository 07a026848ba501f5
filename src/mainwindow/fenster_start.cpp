// Creation of the main form: the start values, folders and file names, the clipboard
// formats, the back buffers, the window's place and the settings, in numbered blocks. A block
// that fails reports "Startfehler" with its number and the start goes on with the next one.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/punktliste.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "palettes/katalog.h"
#include "platform/bedienelemente.h"
#include "platform/bildschirmlage.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/zeichenflaeche.h"
#include "kernel/schraffurordner.h"
#include "view/overlays.h"
#include "windowfunctions/startinit.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>

namespace {

QString mit_trenner(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

uint32_t tickzahl() { return uint32_t(std::llabs(int64_t(int32_t(GetTickCount())))); }

} // namespace

void TFenster::startblock(int nummer, const std::function<void()> &schritt)
{
    try {
        schritt();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Startfehler ") + QString::number(nummer), mtError, mbOK, 0);
    }
}

// The hatch installation code: "999999", a value above 99999999 or a value that is no whole
// number is replaced by a new random eight-digit code, which is written back. A damaged value
// is mended once instead of failing the start every time.
void TFenster::kennzahl_pruefen()
{
    TIniFile ini(kennzahldatei());
    const QString abschnitt = QStringLiteral("Schraffur");
    const QString schluessel = QStringLiteral("Kennzahl");
    QString code = ini.ReadString(abschnitt, schluessel, QStringLiteral("999999")).trimmed();
    bool ganz = false;
    const qlonglong wert = code.toLongLong(&ganz);
    const bool ersetzen = !ganz || code == QLatin1String("999999") || wert > 99999999 ||
                          wert < std::numeric_limits<int32_t>::min();
    if (ersetzen) {
        code = QString::number(10000000 + QRandomGenerator::global()->bounded(88888888));
        // A file that cannot be read is kept as it is (the settings engine has said so) and
        // does not stop the start. A code that cannot be kept is, for this session, the one
        // the installation's own hatches carry, so that no second set of them is made.
        const bool unlesbar = ini.Unlesbar();
        if (unlesbar || !ini.WriteString(abschnitt, schluessel, code)) {
            const QString vorhanden = schraffurordner_kennzahl();
            schraffurkennzahl = vorhanden.isEmpty() ? code : vorhanden;
            if (unlesbar)
                return;
            throw std::runtime_error("Kennzahl");
        }
    }
    schraffurkennzahl = code;
}

void TFenster::FormCreate()
{
    startblock(1, [] {
        zeichnetgerade = 0;
        // The platform is always of the NT family here: no warning.
    });

    startblock(2, [] {
        transparenzanzeige = 1;
        // Help requests go by topic number through hilfe_zeigen.
    });

    startblock(3, [this] {
        programmpfad = mit_trenner(ressourcenordner());
        symbolinfopfad = programmpfad + QStringLiteral("Symbolinformationen/");
        mehrfachlinienpfad = programmpfad + QStringLiteral("Mehrfachlinien/");
        // Hatch definitions are written by the user: both folders are in the data folder. They
        // are set up whatever became of the code: without them every drawing saved would lose
        // its hatch definitions.
        try {
            kennzahl_pruefen();
        } catch (...) {
            schraffurordner_einrichten();
            throw;
        }
        schraffurordner_einrichten();
    });

    startblock(4, [] {
        texturverzeichnis = programmpfad + QStringLiteral("Texturen/");
        symbolverzeichnis = programmpfad + QStringLiteral("Symbole/Architektur/Bad/");
        symbolbibliothekspfad = programmpfad + QStringLiteral("Symbole/");
        const QString daten = mit_trenner(benutzerdatenordner());
        benutzermenuedatei = daten + QStringLiteral("standard.kdm");
        benutzermenuezusatzdatei = daten + QStringLiteral("standard.kme");
        bemassungsstandarddatei = daten + QStringLiteral("standard.kdb");
        linienmusterdatei = daten + QStringLiteral("standard.klm");
    });

    symbolmassstabanpassen = 1;
    element_druecken(QStringLiteral("CheckBox2"), true);
    abbruchlaeuft = 0;
    pufferzeichnen = 1;

    startblock(6, [this] {
        kdcformat = QStringLiteral("KDC-Format");
        kvgformat = QStringLiteral("KVG-Format");
        bildpuffer_anpassen();
        uebersichtpuffer.SetSize(1, 1);
    });

    punktanzahl = 0;
    pixelgroesse = 1.0;
    ansichtlinks = 0;
    ansichtoben = 0;

    startblock(7, [] {
        letztepruefungszeit = tickzahl();
        undostufen = 50;
        sicherungsdatei1.clear();
        sicherungsdatei2.clear();
        dateizugriff = 0;
    });

    oberflaechebereit = 1;
    exportieren_aktiv = 0;

    startblock(8, [this] {
        temppfad = mit_trenner(privater_tempordner());
        zwischenablagedatei = temppfad + QStringLiteral("kdclip.tmp");
        altzwischenablagedatei = temppfad + QStringLiteral("PAclip.TMP");
        temppng = temppfad + QStringLiteral("temp.png");
        tempbmp = temppfad + QStringLiteral("temp.bmp");
        temptif = temppfad + QStringLiteral("temp.tif");
        fensteraktiv = 1;
        startlage_setzen();
        // Maximised again when it was maximised at the end of the last run.
        uint8_t maximiert = 0;
        maximiert_starten_ = hauptfenster_lesen(maximiert) && maximiert == 1;
        aktiveebene = 0;
    });

    startblock(9, [] { einstellungen_lesen(); });

    fensteraktiv = 1;

    startblock(10, [] { oberflaeche_init(); });
    startansicht_merken();

    teilneuzeichnen = 0;
    importaktiv = 0;

    startblock(11, [this] {
        drucken_aktiv = 0;
        auswahlminx = auswahlminy = auswahlmaxx = auswahlmaxy = 0.0;
        neuzeichnenlinks = neuzeichnenoben = neuzeichnenrechts = neuzeichnenunten = 0;
        gummibandx = -1.0;
        gummibandy = -1.0;
        eingefuegteauswahl = 0;
        arbeitsbild.SetSize(std::max(1, Zeichenflaeche->width()), std::max(1, Zeichenflaeche->height()));
        versionslayout();
    });

    // The timers that belong to the form's initial state run from now on.
    for (QTimer *t : findChildren<QTimer *>())
        if (t->property("Enabled").toBool())
            t->start();
}

void TFenster::startlage_setzen()
{
    const QRect frei = freie_flaeche(this);
    if (frei.isEmpty())
        return;
    // The frame is none until the window manager has framed the shown window.
    const QMargins rahmen = fensterrahmen(this);
    const QRect aussen(frei.topLeft(), QSize(frei.width(), std::max(1, frei.height() - 5)));
    const QRect innen = fenster_einpassen(aussen.marginsRemoved(rahmen), rahmen, frei, minimumSize());
    resize(innen.size());
    // move() places the frame.
    move(innen.topLeft() - QPoint(rahmen.left(), rahmen.top()));
    startgroesse_ = rahmen.isNull() ? innen.size() : QSize();
}

void TFenster::startlage_pruefen()
{
    if (!startgroesse_.isValid() || !isVisible() || isMaximized() || isMinimized() || isFullScreen())
        return;
    // Sized by someone else, that size stays.
    if (size() == startgroesse_) {
        if (fensterrahmen(this).isNull())
            return;
        startlage_setzen();
    }
    startgroesse_ = QSize();
    // Maximised only now: the window manager gives it back this place when it is restored.
    if (maximiert_starten_) {
        maximiert_starten_ = false;
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
    }
}
