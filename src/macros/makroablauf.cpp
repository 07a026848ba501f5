#include "macros/makroablauf.h"

#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ordnereinstellungen.h"
#include "macros/dateneingabe.h"
#include "macros/makrobefehle.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrozustand.h"
#include "platform/dienste.h"
#include "platform/grundtypen.h"
#include "platform/prozesse.h"
#include "platform/tastenzustand.h"
#include "platform/zahlenformat.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

TZeilenart zeilenart(int32_t zeile) { return makroprogramm[size_t(zeile)].art; }

// The lines IF, ELSE and EXIT look at after the current one.
int32_t suchende() { return std::min<int32_t>(makroprogrammlaenge, int32_t(makroprogramm.size())); }

} // namespace

// ---- Conditional parts.

namespace {

// Jumps from a false IF to the line of its ELSE or ENDIF (the ELSE counts when mitsonst), from
// an ELSE to its ENDIF; nested pairs are skipped whole. Without such a line nothing jumps.
void bedingung_springen(bool mitsonst)
{
    makroifziel = makroiftiefe;
    ++makroiftiefe;
    for (int32_t l = makroprogrammzeiger + 1; l < suchende(); ++l) {
        const TZeilenart art = zeilenart(l);
        if (art == TZeilenart::endewenn)
            --makroiftiefe;
        if (mitsonst && makroiftiefe == makroifziel + 1 && art == TZeilenart::sonstwenn)
            --makroiftiefe;
        if (art == TZeilenart::wenn)
            ++makroiftiefe;
        if (makroiftiefe == makroifziel) {
            makroprogrammzeiger = l;
            return;
        }
    }
}

} // namespace

void befehl_if()
{
    if (!makrooperanden(1))
        return;
    if (stapelwert(1) == QLatin1String("0"))
        bedingung_springen(true);
    stapel_entfernen(1);
}

void befehl_else() { bedingung_springen(false); }

void befehl_endif() {}

// ---- Loops.

void befehl_schleifenanfang()
{
    if (!makrooperanden(1))
        return;
    const int32_t anzahl = makroganzzahl(stapelwert(1));
    if (makroschleifentiefe >= makroschleifengrenze)
        throw EMakroschwer();
    ++makroschleifentiefe;
    makroschleifen[size_t(makroschleifentiefe)] = {makroprogrammzeiger, anzahl, 0};
    stapel_entfernen(1);
}

void befehl_schleifenende()
{
    if (makroschleifentiefe == 0) {
        zqfehler(11, makrobefehlsname);
        return;
    }
    TMakroschleife &s = makroschleifen[size_t(makroschleifentiefe)];
    // Counted wide: after EXIT the count may stand at the largest integer.
    const int64_t durchlauf = int64_t(s.durchlauf) + 1;
    s.durchlauf = int32_t(std::min<int64_t>(durchlauf, INT32_MAX));
    if (durchlauf >= s.anzahl || makroabbruch == 1)
        --makroschleifentiefe;
    else
        makroprogrammzeiger = s.anfang;
}

void befehl_exit()
{
    if (!makrooperanden(1))
        return;
    if (makroschleifentiefe == 0) {
        zqfehler(10, makrobefehlsname);
        return;
    }
    if (stapelwert(1) != QLatin1String("0")) {
        TMakroschleife &s = makroschleifen[size_t(makroschleifentiefe)];
        s.durchlauf = s.anzahl;
        int32_t tiefe = 0;
        for (int32_t l = makroprogrammzeiger + 1; l < suchende(); ++l) {
            const TZeilenart art = zeilenart(l);
            if (art == TZeilenart::schleifenanfang) {
                ++tiefe;
            } else if (art == TZeilenart::schleifenende) {
                if (tiefe > 0) {
                    --tiefe;
                } else {
                    makroprogrammzeiger = l - 1;
                    break;
                }
            }
        }
    }
    stapel_entfernen(1);
}

// ---- Subroutines.

void befehl_call()
{
    if (!makrooperanden(1))
        return;
    if (makroruecksprungtiefe >= makroruecksprunggrenze || makroaufruftiefe >= makroaufrufgrenze)
        throw EMakroschwer();
    const QString name = stapelwert(1);
    if (!makroaufrufnamen[1].isEmpty())
        for (int32_t k = makroaufruftiefe + 1; k >= 1; --k)
            makroaufrufnamen[size_t(k + 1)] = makroaufrufnamen[size_t(k)];
    makroaufrufnamen[1] = name;
    ++makroaufruftiefe;
    stapel_entfernen(1);
    const QString marke = ascii_klein(name) + QLatin1Char('#');
    int32_t ziel = makrosprungziele.value(marke, -1);
    if (ziel < 0) {
        for (int32_t l = 0; l < suchende(); ++l)
            if (makroprogramm[size_t(l)].klein == marke) {
                ziel = l;
                break;
            }
        if (ziel < 0) {
            zqfehler(2, name);
            return;
        }
        if (makrosprungzielanzahl >= makrosprungzielgrenze)
            throw EMakroschwer();
        makrosprungziele.insert(marke, ziel);
        ++makrosprungzielanzahl;
    }
    ++makroruecksprungtiefe;
    makroruecksprungzeilen[size_t(makroruecksprungtiefe)] = makroprogrammzeiger;
    makroprogrammzeiger = ziel;
}

void befehl_return()
{
    if (makroruecksprungtiefe == 0) {
        zqfehler(3, makrobefehlsname);
        return;
    }
    if (!makroaufrufnamen[2].isEmpty()) {
        for (int32_t k = 2; k <= makroaufruftiefe + 2; ++k)
            makroaufrufnamen[size_t(k - 1)] = makroaufrufnamen[size_t(k)];
        --makroaufruftiefe;
    } else {
        makroaufrufnamen[1].clear();
        makroaufruftiefe = 0;
    }
    makroprogrammzeiger = makroruecksprungzeilen[size_t(makroruecksprungtiefe)];
    --makroruecksprungtiefe;
}

// ---- Inclusion and programs.

void befehl_include()
{
    if (!makrooperanden(1))
        return;
    const QString pfad = im_makroordner(stapelwert(1));
    stapel_entfernen(1);
    if (!QFileInfo(pfad).isFile()) {
        zqfehler(23, pfad);
        return;
    }
    if (ascii_gross(QFileInfo(pfad).suffix()) != QLatin1String("MAK")) {
        zqfehler(24, pfad);
        return;
    }
    std::vector<QString> zeilen;
    switch (makrodatei_lesen(pfad, zeilen)) {
    case TMakrodateilesen::gelesen: break;
    case TMakrodateilesen::fehlt: zqfehler(23, pfad); return;
    case TMakrodateilesen::unlesbar: zqfehler(6, pfad); return;
    case TMakrodateilesen::zugross: zqfehler(24, pfad); return;
    }
    if (makroprogramm.size() + zeilen.size() > size_t(makroprogrammgrenze))
        throw EMakroschwer();
    for (const QString &z : zeilen)
        programm_anhaengen(z);
    // CALL, IF and EXIT see every line of the program, whether it ran from the editor or
    // from a file.
    makroprogrammlaenge = int32_t(makroprogramm.size());
}

int32_t ExecuteAndWait(const QString &datei, const QString &parameter)
{
    const TStartergebnis start = shell_ausfuehren(datei, parameter);
    switch (start.art) {
    case TStartart::fehlt: return -2;
    case TStartart::ohneprogramm: return -3;
    case TStartart::fehler: return -1;
    case TStartart::geoeffnet: return 0;
    case TStartart::programm: break;
    }
    prozess_abwarten(start.prozess, [] {
        // Held now: an Esc pressed before the wait began does not end it.
        if (taste_gehalten(Qt::Key_Escape))
            makroabbruch = 1;
        return makroabbruch == 1;
    });
    return 1;
}

void befehl_runfile()
{
    if (!makrooperanden(3))
        return;
    const QString datei = stapelwert(3), parameter = stapelwert(2), warten = stapelwert(1);
    stapel_entfernen(3);
    if (warten != QLatin1String("0")) {
        ExecuteAndWait(datei, parameter);
        return;
    }
    const QString mit = parameter.isEmpty() || parameter == QLatin1String(" ") ? QString() : parameter;
    const auto gestartet = [](const TStartergebnis &e) {
        return e.art == TStartart::programm || e.art == TStartart::geoeffnet;
    };
    if (gestartet(shell_ausfuehren(datei, mit)))
        return;
    const QString zweiter = im_makroordner(datei);
    if (!gestartet(shell_ausfuehren(zweiter, mit)))
        zqfehler(22, zweiter);
}

// ---- Environment.

void befehl_getdate() { stapel_schieben(DateToStr(QDate::currentDate())); }

void befehl_gettime() { stapel_schieben(TimeToStr(QTime::currentTime())); }

void befehl_timer()
{
    const int32_t zaehler = int32_t(GetTickCount());
    stapel_schieben(makroganzzahltext(zaehler < 0 ? -int64_t(zaehler) : int64_t(zaehler)));
}

void befehl_getfkey()
{
    QString taste = QStringLiteral("0");
    for (int f = 2; f <= 12; ++f)
        if (taste_gedrueckt(Qt::Key_F1 + (f - 1))) {
            taste = QString::number(f);
            break;
        }
    if (makrofkeyzeile >= 0 && makrofkeyzeile < makrovariablenanzahl())
        variable_wert_setzen(makrofkeyzeile, taste);
}

void befehl_alert()
{
    if (!makrooperanden(1))
        return;
    const QString text = stapelwert(1);
    stapel_entfernen(1);
    MessageDlg(makroanzeige(text), mtWarning, mbOK, 0);
}

void befehl_input()
{
    if (!makrooperanden(1))
        return;
    TDateneingabe &d = dateneingabe();
    d.setWindowTitle(QStringLiteral("Dateneingabe"));
    d.Frage->setText(makroanzeige(stapelwert(1)));
    d.Antwort->clear();
    d.exec();
    makroergebnis(1, d.Antwort->text());
}

void befehl_showhint()
{
    if (!makrooperanden(1))
        return;
    fensterdienste().hinweis_zeigen(makroanzeige(stapelwert(1)));
    fensterdienste().pause(10);
    stapel_entfernen(1);
}

void befehl_hidehint() { fensterdienste().hinweis_verbergen(); }

void befehl_getpinfo()
{
    if (!makrooperanden(2))
        return;
    const QString ktext = stapelwert(2), v = stapelwert(1);
    stapel_entfernen(2);
    int32_t k = 0;
    if (!TryStrToInt(ktext, k)) {
        zqfehler(5, makrobefehlsname);
        return;
    }
    if (k < 0) {
        // Only the rows of the table can be written.
        if (int64_t(k) <= -zeichnungsinfozeilen) {
            zqfehler(5, makrobefehlsname);
            return;
        }
        zeichnungsinfo.wert(-k) = v;
        return;
    }
    if (k == 32) {
        stapel_schieben(makroversion);
        return;
    }
    if (k <= 47) {
        stapel_schieben(makroganzzahl(v) < 1 ? zeichnungsinfo.wert(k) : zeichnungsinfo.name(k));
        return;
    }
    const TColor farbe = ColorToRGB(zeichenfarbe);
    switch (k) {
    case 48: stapel_schieben(makropfad); break;
    case 49: stapel_schieben(makroganzzahltext(zeichenstift)); break;
    case 50: stapel_schieben(makroganzzahltext(linienstil)); break;
    case 51: stapel_schieben(makroganzzahltext(GetRValue(farbe))); break;
    case 52: stapel_schieben(makroganzzahltext(GetGValue(farbe))); break;
    case 53: stapel_schieben(makroganzzahltext(GetBValue(farbe))); break;
    case 54: stapel_schieben(makroganzzahltext(aktiveebene)); break;
    case 55: stapel_schieben(makroganzzahltext(aktiveunterebene)); break;
    default: stapel_schieben(makroganzzahltext(k)); break;
    }
}
