/*
 * Runs compiled macro programs. makro_starten either starts a fresh run, loading the program and
 * writing the system variables, or resumes a run that waited for a pick. interpreter then steps
 * through makroprogramm with befehlinterpretieren until the end line, an abort, or a pick. While a
 * start works, TLaufwache sets makrolaeuft and installs TLaufsperre on the application, which
 * holds back user input except Esc, the abort button and the run's own dialogs. A pick leaves the
 * run open without lauf_beenden; makro_fortsetzen marks the answer, and the next start takes the
 * picked point into the variables through pick_uebernehmen and goes on at makroprogrammzeiger.
 */
#include "macros/makrointerpreter.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/stifte.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrobefehle.h"
#include "macros/makrocompiler.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrofehler.h"
#include "macros/makrorechnen.h"
#include "macros/makrozustand.h"
#include "platform/dienste.h"
#include "platform/grundtypen.h"
#include "platform/tastenzustand.h"
#include "platform/zahlenformat.h"
#include "tools/figurwerkzeuge.h"
#include "kernel/werkzeugzustand.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>
#include <numbers>

namespace {

// 1 from the start of a fresh run until its end has run.
uint8_t laufendeoffen = 0;
// The count of interpreted lines since the current start; makro_starten sets it to 0, and the
// interpreter uses it for the step limit and for handling events every 64 steps.
uint64_t schritte = 0;
// The time since events were last handled; makro_bedienen lets them through at most once per 50
// ms.
QElapsedTimer bedienuhr;

// While a run works, the window takes no input but the abort button's, Esc (which aborts)
// and that of the run's own dialogs.
class TLaufsperre : public QObject {
protected:
    // Returning true swallows the event. Only the user-input types listed below are examined;
    // every other type passes at once.
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // Only what the user does is held back; the program's own events pass.
        const bool kurzbefehl =
            ereignis->type() == QEvent::Shortcut || ereignis->type() == QEvent::ShortcutOverride;
        // Shortcut and ShortcutOverride are examined whatever their origin; any other listed type
        // passes when it was not spontaneous.
        if (!kurzbefehl && !ereignis->spontaneous())
            return false;
        auto *w = qobject_cast<QWidget *>(ziel);
        QWidget *modal = QApplication::activeModalWidget();
        if (!w) {
            // Window-level events reach the widgets through this filter again; an action's
            // shortcut (a menu command) is refused.
            return ereignis->type() == QEvent::Shortcut && !modal;
        }
        // Input to the active modal widget or to its children passes, so a dialog the macro opened
        // can be used.
        if (modal && (w == modal || modal->isAncestorOf(w)))
            return false;
        const auto *taste = ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride
                                ? static_cast<QKeyEvent *>(ereignis)
                                : nullptr;
        // Esc is taken as an abort only while no modal widget is open; with one open, Esc outside
        // it is merely swallowed by the steps below.
        if (taste && taste->key() == Qt::Key_Escape && !modal) {
            makro_abbrechen();
            ereignis->accept();
            return true;
        }
        if (ereignis->type() == QEvent::ShortcutOverride) {
            // Accepted here, no shortcut of the window fires.
            ereignis->accept();
            return true;
        }
        // A widget whose own name, or an ancestor's name, is MakroAbbruchbutton gets its input, so
        // the abort button stays usable.
        for (QWidget *k = w; k; k = k->parentWidget())
            if (k->objectName() == QLatin1String("MakroAbbruchbutton"))
                return false;
        // A close request is also ignored, not only filtered, so the window stays open while the
        // run works.
        if (ereignis->type() == QEvent::Close)
            ereignis->ignore();
        return true;
    }
};

// Marks the run start as running and holds the window's input back until it returns.
class TLaufwache {
public:
    TLaufwache()
    {
        // Set first: makro_starten refuses any further start while makrolaeuft is 1.
        makrolaeuft = 1;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(&sperre);
        // GETFKEY sees the keys the run holds back from the window.
        tastenzustand_einrichten();
        bedienuhr.start();
    }
    // Because the guard is a local of makro_starten, the filter is removed and makrolaeuft cleared
    // on every way out, including exceptions.
    ~TLaufwache()
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(&sperre);
        makrolaeuft = 0;
    }
    TLaufwache(const TLaufwache &) = delete;
    TLaufwache &operator=(const TLaufwache &) = delete;

private:
    TLaufsperre sperre;
};

// False when there is no editor or no debug checkbox.
bool debugmodus()
{
    return Makroeditor && Makroeditor->Debugmodus && Makroeditor->Debugmodus->isChecked();
}

// The user's coordinates of a drawing point (without the coordinate system's turn).
double benutzer_x(double x, double m) { return (x - koordinatenursprungx) * m * einheitenfaktor; }
// y is negated. Example: origin y 100, point y 40, m 1 and unit factor 1 give -(40 - 100) = 60.
double benutzer_y(double y, double m) { return -(y - koordinatenursprungy) * m * einheitenfaktor; }

// The tick count as the absolute value of its signed reading.
uint32_t tickbetrag() { return uint32_t(std::llabs(int64_t(int32_t(GetTickCount())))); }

// Example: 12345 ms since t0 give round(1234.5) / 100 = 12.35 s. The unsigned subtraction still
// gives the right difference after the tick count wraps.
void zeit_zeigen(uint32_t t0)
{
    if (!Makroeditor || !Makroeditor->Label10)
        return;
    const uint32_t jetzt = tickbetrag();
    Makroeditor->Label10->setText(FloatToStr(std::round(double(uint32_t(jetzt - t0)) / 10.0) / 100.0) +
                                  QStringLiteral(" s"));
}

// Loads the program of a fresh run: the editor's source compiled, or the macro file as it
// stands. False (after the error message where there is one) when there is nothing to run.
bool programm_laden()
{
    // An empty makrodatei means the editor's source; without an editor an empty source is
    // compiled.
    if (makrodatei.isEmpty()) {
        if (!Makroeditor)
            return quelltext_compilieren({});
        if (Makroeditor->checksource(true, false))
            return true;
        // No second message when checksource already set the abort flag, for example because the
        // user stopped it.
        if (makroabbruch == 0)
            zqfehler(13, QStringLiteral("Quelltext"));
        return false;
    }
    std::vector<QString> zeilen;
    // A missing or unreadable file reports error 6, one that is too large reports error 24; in
    // each case nothing runs.
    switch (makrodatei_lesen(makrodatei, zeilen)) {
    case TMakrodateilesen::gelesen:
        break;
    case TMakrodateilesen::fehlt:
    case TMakrodateilesen::unlesbar:
        zqfehler(6, makrodatei);
        return false;
    case TMakrodateilesen::zugross:
        zqfehler(24, makrodatei);
        return false;
    }
    programm_setzen(zeilen);
    makroprogrammlaenge = int32_t(makroprogramm.size());
    return true;
}

// The end of a run: files closed, the window as it was before the run, a macro file's
// program list, stack and variables back to the editor's.
void lauf_beenden()
{
    // Cleared first, so the catch handlers in makro_starten, which test this flag, never end the
    // same run twice.
    laufendeoffen = 0;
    makroschreibdatei_schliessen();
    // The read file is closed when either the flag or the file object says it is open; both flags
    // are then cleared.
    if (makrolesedateioffen == 1 || makrolesedatei.isOpen())
        makrolesedatei.close();
    makroschreibdateioffen = 0;
    makrolesedateioffen = 0;
    // The panel mode is left while the macro panel still tells it that a run ends.
    fensterdienste().panelmodusaus();
    fensterdienste().makropanel_zeigen(false);
    fensterdienste().hinweis_verbergen();
    if (!makropfadsicherung.isEmpty()) {
        makropfad = makropfadsicherung;
        makropfadsicherung.clear();
    }
    // The editor goes back to the x that makro_starten remembered, in the same case in which it
    // was moved 5000 pixels to the left.
    if (!debugmodus() && makrodatei.isEmpty() && Makroeditor)
        Makroeditor->move(makroeditorlinks, Makroeditor->y());
    // After a macro file, the editor's program list saved by makrodatei_ausfuehren comes back, and
    // the file's stack and variables are dropped.
    if (!makrodatei.isEmpty()) {
        programm_setzen(makroprogrammbackup);
        stapel_leeren();
        variablen_leeren();
    }
}

void flaechenfarbe_wiederherstellen()
{
    // Restores the fill colour saved when the run started, so colour changes made by the macro
    // last only for the run.
    flaechenfarbe = flaechenfarbesicherung;
    fensterdienste().flaechenfarbe_zeigen();
}

// The sheet's size and edges in user coordinates at scale m: rows 0, 1, 7, 8, 9 and 10.
struct TBlattwerte {
    QString workb, workh, paperleft, paperright, papertop, paperbottom;
};

TBlattwerte blattwerte(double m)
{
    const double f = einheitenfaktor;
    // A non-finite value is written as 0.
    const auto z = [](double w) { return makrozahltext(std::isfinite(w) ? w : 0); };
    return {z(blattbreite * f * m),
            z(blatthoehe * f * m),
            z(benutzer_x(blattlinks, m)),
            z(benutzer_x(blattlinks + blattbreite, m)),
            z(benutzer_y(blattoben, m)),
            z(benutzer_y(blattoben + blatthoehe, m))};
}

QString zahlwert(double w) { return makrozahltext(std::isfinite(w) ? w : 0); }

// The order of this list fixes the variable rows: workb 0, workh 1, paperleft to paperbottom 7 to
// 10, maßstab 11, and fkey 42. blattvariablen_schreiben and makrofkeyzeile rely on these row
// numbers, so a new entry must go at the end.
void systemvariablen_schreiben(double m)
{
    const double f = einheitenfaktor;
    const auto z = zahlwert;
    const QString null = QStringLiteral("0");
    const TColor linie = ColorToRGB(zeichenfarbe), flaeche = ColorToRGB(flaechenfarbe);
    const TBlattwerte blatt = blattwerte(m);
    const std::pair<const char *, QString> zeilen[] = {
        {"workb", blatt.workb},
        {"workh", blatt.workh},
        {"pi", z(std::numbers::pi)},
        {"e", z(std::numbers::e)},
        {"cursorx", null},
        {"cursory", null},
        {"mousebutton", null},
        {"paperleft", blatt.paperleft},
        {"paperright", blatt.paperright},
        {"papertop", blatt.papertop},
        {"paperbottom", blatt.paperbottom},
        {"maßstab", z(m)},
        {"einheit", einheitenname},
        {"umrfaktor", z(f)},
        {"linex1", null}, {"liney1", null}, {"linex2", null}, {"liney2", null},
        {"linewidth", null}, {"linestyle", null},
        {"linered", null}, {"linegreen", null}, {"lineblue", null},
        {"arcxm", null}, {"arcym", null}, {"arcrx", null}, {"arcry", null},
        {"arcw1", null}, {"arcw2", null}, {"arcw3", null},
        {"arcwidth", null}, {"arcstyle", null},
        {"acred", null}, {"arcgreen", null}, {"arcblue", null},
        {"progpath", programmpfad},
        {"plred", makroganzzahltext(GetRValue(linie))},
        {"plgreen", makroganzzahltext(GetGValue(linie))},
        {"plblue", makroganzzahltext(GetBValue(linie))},
        {"prred", makroganzzahltext(GetRValue(flaeche))},
        {"prgreen", makroganzzahltext(GetGValue(flaeche))},
        {"prblue", makroganzzahltext(GetBValue(flaeche))},
        {"fkey", null},
    };
    for (const auto &[name, wert] : zeilen)
        variable_anhaengen(QString::fromUtf8(name), wert);
}

void frischer_lauf(double m)
{
    // The stack and variables are emptied before the system variables are appended, so these start
    // at row 0.
    stapel_leeren();
    variablen_leeren();
    makroprogrammzeiger = 0;
    makroschleifentiefe = 0;
    makroruecksprungtiefe = 0;
    makrosprungziele.clear();
    makrosprungzielanzahl = 0;
    for (QString &n : makroaufrufnamen)
        n.clear();
    makroaufruftiefe = 0;
    makroiftiefe = 0;
    makroifziel = 0;
    makroundoschritt = 0;
    makrodialogdefinition = 0;
    makrogruppeoffen = 0;
    makrostuecklisteerzeugt = 0;
    makroschriftart = QStringLiteral("Arial");
    makroschrifthoehe = 3.5f;
    makroschriftwinkel = 0;
    makroschriftstil = 0;
    makrolinienstil = 1;
    makroschraffur.clear();
    flaechenfarbesicherung = flaechenfarbe;
    makrofuellfarbe = zeichenfarbe;
    makrotransparenz = 0;
    makrospinstellen = 3;
    makrospinschritt = 1.0;
    systemvariablen_schreiben(m);
    // 42 is the row of fkey, the last of the 43 rows written above.
    makrofkeyzeile = 42;
}

// A drawing point turned back by the coordinate system's angle about its origin, so that the
// user coordinates of it read as the status line shows them.
void gedreht(double &x, double &y)
{
    // Example: angle 90, origin (0, 0), point (10, 0) give sin -1 and cos 0, so the point becomes
    // (0, 10).
    const double w = koordinatensystemwinkel;
    if (w == 0)
        return;
    const double s = std::sin(-w * std::numbers::pi / 180), c = std::cos(-w * std::numbers::pi / 180);
    const double dx = x - koordinatenursprungx, dy = y - koordinatenursprungy;
    x = koordinatenursprungx + dx * c + dy * s;
    y = koordinatenursprungy + dy * c - dx * s;
}

// Takes up the answered pick: the picked point, and the line or arc of GETLINE and GETARC,
// into the variables.
void pick_uebernehmen(double m)
{
    // Only a left click hands over an element; otherwise a former pick's would come back.
    gefundenesobjekt = makroklickart == 1 ? makrofangobjekt : 0;
    // For a line or arc pick the element number, 0 when none was found, is also pushed on the
    // stack.
    if (makrolinienwahl == 1 || makrobogenwahl == 1)
        stapel_schieben(makroganzzahltext(gefundenesobjekt));
    // The picked pixel is turned into drawing coordinates through the pixel size and the view's
    // left and top edges.
    double x = punktx1 * pixelgroesse + ansichtlinks;
    double y = punkty1 * pixelgroesse + ansichtoben;
    gedreht(x, y);
    const auto setzen = [](const char *name, const QString &wert) {
        variable_schreiben(QString::fromUtf8(name), wert);
    };
    const auto z = [](double v) { return makrozahltext(std::isfinite(v) ? v : 0); };
    setzen("cursorx", z(benutzer_x(x, m)));
    setzen("cursory", z(benutzer_y(y, m)));
    setzen("mousebutton", makroganzzahltext(makromaustaste));
    // Only an element number from 1 to objektanzahl counts. With any other number only the
    // coordinates are set to "0", and the attribute variables keep their former values.
    const bool gueltig = gefundenesobjekt >= 1 && gefundenesobjekt <= objektanzahl;
    const auto attribute = [&](const char *breite, const char *stilname, const char *rot,
                               const char *gruen, const char *blau) {
        int16_t stil = 0;
        int32_t farbe = 0;
        uint8_t nr = 0;
        objektlinienstil(gefundenesobjekt, stil);
        objektfarbe(gefundenesobjekt, farbe);
        stift(gefundenesobjekt, nr);
        const TColor rgb = ColorToRGB(farbe);
        // A pen number beyond the table uses its last entry; the stored width is divided by 10000,
        // so 3500 becomes 0.35.
        setzen(breite, z(double(stiftbreiten[std::min<size_t>(nr, stiftbreiten.size() - 1)]) / 10000.0));
        setzen(stilname, makroganzzahltext(stil));
        setzen(rot, makroganzzahltext(GetRValue(rgb)));
        setzen(gruen, makroganzzahltext(GetGValue(rgb)));
        setzen(blau, makroganzzahltext(GetBValue(rgb)));
    };
    if (makrolinienwahl == 1) {
        if (!gueltig) {
            for (const char *n : {"linex1", "liney1", "linex2", "liney2"})
                setzen(n, QStringLiteral("0"));
        } else {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienpunkte(gefundenesobjekt, x1, y1, x2, y2);
            gedreht(x1, y1);
            gedreht(x2, y2);
            setzen("linex1", z(benutzer_x(x1, m)));
            setzen("liney1", z(benutzer_y(y1, m)));
            setzen("linex2", z(benutzer_x(x2, m)));
            setzen("liney2", z(benutzer_y(y2, m)));
            attribute("linewidth", "linestyle", "linered", "linegreen", "lineblue");
        }
    }
    if (makrobogenwahl == 1) {
        if (!gueltig) {
            for (const char *n : {"arcxm", "arcym", "arcrx", "arcry"})
                setzen(n, QStringLiteral("0"));
        } else {
            double mx = 0, my = 0, rx = 0, ry = 0;
            float w1 = 0, w2 = 0, w3 = 0;
            bogendaten(gefundenesobjekt, mx, my, rx, ry, w1, w2, w3);
            gedreht(mx, my);
            // The start and end angles are taken relative to the coordinate system's angle; w3 is
            // written unchanged.
            w1 = float(w1 - koordinatensystemwinkel);
            w2 = float(w2 - koordinatensystemwinkel);
            setzen("arcxm", z(benutzer_x(mx, m)));
            setzen("arcym", z(benutzer_y(my, m)));
            setzen("arcrx", z(rx * einheitenfaktor * m));
            setzen("arcry", z(ry * einheitenfaktor * m));
            setzen("arcw1", z(w1));
            setzen("arcw2", z(w2));
            setzen("arcw3", z(w3));
            attribute("arcwidth", "arcstyle", "acred", "arcgreen", "arcblue");
        }
    }
    makrolinienwahl = 0;
    makrowartet = 0;
    makrobogenwahl = 0;
    // The tool the run had before the pick comes back; otherwise the loop would stop again at once
    // on wz_makropunkt.
    werkzeugcode = TWerkzeugcode(makrowerkzeugcode);
    pufferzeichnen = 1;
}

} // namespace

void blattvariablen_schreiben(double m, bool mitmassstab)
{
    // Rows 0 to 11 are written only when more than 11 rows exist; row 11, the scale, only when
    // mitmassstab is set.
    if (makrovariablenanzahl() <= 11)
        return;
    const TBlattwerte blatt = blattwerte(m);
    variable_wert_setzen(0, blatt.workb);
    variable_wert_setzen(1, blatt.workh);
    variable_wert_setzen(7, blatt.paperleft);
    variable_wert_setzen(8, blatt.paperright);
    variable_wert_setzen(9, blatt.papertop);
    variable_wert_setzen(10, blatt.paperbottom);
    if (mitmassstab)
        variable_wert_setzen(11, zahlwert(m));
}

void makro_pick_verlassen()
{
    // Acts only on a run that waits for a pick, has no answer pending and is not running, once the
    // pick tool is no longer active. Such a run then ends as aborted.
    if (makrowartet != 1 || makroantwortda == 1 || makrolaeuft == 1 || werkzeugcode == wz_makropunkt)
        return;
    makrowartet = 0;
    makrolinienwahl = 0;
    makrobogenwahl = 0;
    makroabbruch = 1;
    lauf_beenden();
    flaechenfarbe_wiederherstellen();
}

bool makro_aktiv() { return makrolaeuft == 1 || makrowartet == 1; }

void makro_bedienen()
{
    // Called every 64 steps by the interpreter; the 50 ms gate keeps event handling from slowing
    // short steps.
    if (bedienuhr.isValid() && bedienuhr.elapsed() < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    bedienuhr.restart();
}

void makro_abbrechen()
{
    makroabbruch = 1;
    // While the pick tool is active, its figure family is aborted as well.
    if (werkzeugcode == wz_makropunkt)
        familienabbruch(wf_figur);
}

void befehlinterpretieren(int32_t nummer)
{
    // A number outside the program does nothing.
    if (nummer < 0 || size_t(nummer) >= makroprogramm.size())
        return;
    const TMakrozeile &zeile = makroprogramm[size_t(nummer)];
    // A line with a command number runs that command; any other line is a value that is pushed on
    // the stack.
    if (zeile.befehl >= 0) {
        makrobefehl_ausfuehren(zeile.befehl);
        return;
    }
    // The line's own texts are used until a substitution replaces them.
    const QString *t = &zeile.text;
    const QString *klein = &zeile.klein;
    bool literal = zeile.literal;
    QString ersetzt, ersetztklein;
    // An indexed name has the text between the brackets replaced by that variable's value: "a[i]"
    // with i = "3" becomes "a[3]". An unknown index leaves the text as it is.
    if (zeile.index) {
        const qsizetype auf = t->indexOf(QLatin1Char('[')), zu = t->indexOf(QLatin1Char(']'));
        const int32_t v = variable_zeile(ascii_klein(t->mid(auf + 1, zu - auf - 1)));
        if (v >= 0) {
            ersetzt = t->left(auf + 1) + makrovariablen[size_t(v)].wert + QLatin1Char(']');
            ersetztklein = ascii_klein(ersetzt);
            t = &ersetzt;
            klein = &ersetztklein;
            literal = t->contains(makroliteralmarke);
        }
    }
    // A value that names a later variable is replaced again.
    for (int32_t ab = 0;;) {
        const int32_t v = variable_zeile(*klein);
        // Each further lookup must find a row at least one past the last, so the chain only moves
        // to later rows and always ends. Example: row 5 whose value names row 2 stops the chain.
        if (v < ab)
            break;
        t = &makrovariablen[size_t(v)].wert;
        ersetztklein = ascii_klein(*t);
        klein = &ersetztklein;
        literal = t->contains(makroliteralmarke);
        ab = v + 1;
    }
    try {
        // A literal loses its first three characters. A severe stack error becomes error 13
        // instead of leaving the function.
        stapel_schieben(literal ? t->mid(3) : *t);
    } catch (const EMakroschwer &) {
        zqfehler(13, QStringLiteral("Stapel"));
    }
}

void interpreter()
{
    const double m = aktiver_massstab();
    // A run that waits for a pick resumes; only a fresh run resets the state and the system
    // variables.
    const bool fortgesetzt = makrowartet == 1;
    if (fortgesetzt) {
        pick_uebernehmen(m);
    } else {
        frischer_lauf(m);
    }
    // The line where the loop starts is handled without the end test: a run resumed after a
    // pick that was the last command still pushes the first "#" line before it ends.
    if (makroprogramm.empty()) {
        if (Makroeditor)
            Makroeditor->debuganzeige_aktualisieren();
        lauf_beenden();
        flaechenfarbe_wiederherstellen();
        return;
    }
    for (;;) {
        befehlinterpretieren(makroprogrammzeiger);
        ++makroprogrammzeiger;
        ++schritte;
        // A step limit of 0 means no limit; the test on makroabbruch aborts only once.
        if (makroschrittgrenze != 0 && schritte >= makroschrittgrenze && makroabbruch == 0)
            makro_abbrechen();
        if ((schritte & 63) == 0)
            makro_bedienen();
        // A pick (the pick tool becomes active) or an abort stops the loop before the end test.
        if (werkzeugcode == wz_makropunkt || makroabbruch == 1)
            break;
        if (programm_endzeile(makroprogrammzeiger))
            break;
    }
    // The debug view shows the tables where the run stopped: its end, a pick or an error.
    if (Makroeditor)
        Makroeditor->debuganzeige_aktualisieren();
    // Only a run stopped for a pick without an abort stays open; its files, panel and stack remain
    // for the resume.
    if (!(werkzeugcode == wz_makropunkt && makroabbruch == 0))
        lauf_beenden();
    flaechenfarbe_wiederherstellen();
}

bool makro_starten(bool vom_knopf)
{
    if (makrolaeuft == 1)
        return false;
    // A resume needs all three: a waiting run, an answer, and the pick tool still active. A
    // waiting run without them refuses a new start.
    const bool fortsetzung = makrowartet == 1 && makroantwortda == 1 && werkzeugcode == wz_makropunkt;
    if (makrowartet == 1 && !fortsetzung)
        return false;
    // The guard lives until the return, so input stays held back for the whole start, including
    // loading.
    TLaufwache wache;
    // A resumed run keeps its selection: an open group gathers its elements there.
    if (!fortsetzung)
        alles_abwaehlen();
    // A start from the button clears makrodatei, so the editor's source runs and not a former
    // file.
    if (vom_knopf)
        makrodatei.clear();
    // The random generator is seeded with the tick count on every start, resumes included.
    makrozufall_saeen(GetTickCount());
    makrodialogfarbe = clBtnFace;
    schritte = 0;
    if (fortsetzung) {
        makroantwortda = 0;
        pufferzeichnen = 0;
        try {
            interpreter();
        } catch (...) {
            if (laufendeoffen == 1)
                lauf_beenden();
        }
        pufferzeichnen = 1;
    } else {
        makrodialogdefinition = 0;
        fensterdienste().makropanel_zeigen(true);
        fensterdienste().panelmodusein();
        fensterdienste().pause(5);
        makroabbruch = 0;
        makrowartet = 0;
        makrolinienwahl = 0;
        makrobogenwahl = 0;
        makrogruppeoffen = 0;
        laufendeoffen = 1;
        // What the end of the run restores, also when the program never starts.
        flaechenfarbesicherung = flaechenfarbe;
        for (QString &n : makroaufrufnamen)
            n.clear();
        // Outside debug mode and for the editor's own source, the editor is moved 5000 pixels to
        // the left while the run works; lauf_beenden moves it back.
        if (!debugmodus() && makrodatei.isEmpty() && Makroeditor) {
            makroeditorlinks = Makroeditor->x();
            Makroeditor->move(Makroeditor->x() - 5000, Makroeditor->y());
            fensterdienste().pause(1);
        }
        const uint32_t t0 = tickbetrag();
        try {
            if (!programm_laden()) {
                lauf_beenden();
                flaechenfarbe_wiederherstellen();
            } else {
                zeit_zeigen(t0);
                pufferzeichnen = 0;
                interpreter();
                pufferzeichnen = 1;
                zeit_zeigen(t0);
                fensterdienste().Figurzeichnen();
            }
        } catch (...) {
            pufferzeichnen = 1;
            if (laufendeoffen == 1) {
                lauf_beenden();
                flaechenfarbe_wiederherstellen();
            }
        }
    }
    // After a macro file the editor is closed, whether the run ended or waits for a pick.
    if (!makrodatei.isEmpty() && Makroeditor)
        Makroeditor->close();
    pufferzeichnen = 1;
    return true;
}

bool makrodatei_ausfuehren(const QString &datei, bool panel_zeigen)
{
    // Refuses while a run works or waits for a pick.
    if (makro_aktiv())
        return false;
    makrodatei = datei;
    vorherigermakropfad = makropfad;
    makropfad = makroordner_von(datei);
    // The editor's program is saved here, so that lauf_beenden can bring it back after the file
    // has run.
    makroprogrammbackup = programm_zeilen();
    if (panel_zeigen)
        fensterdienste().makropanel_zeigen(true);
    fensterdienste().pause(1);
    if (Makroeditor)
        Makroeditor->Button1Click(nullptr);
    else
        makro_starten(false);
    return true;
}

void makro_fortsetzen()
{
    if (makrowartet != 1)
        return;
    makroantwortda = 1;
    // A file run, or a run without an editor, resumes through fortsetzen or makro_starten
    // directly. A run of the editor's source resumes with the editor shown modally, as it is that
    // run's resume point.
    if (!makrodatei.isEmpty() || !Makroeditor) {
        if (Makroeditor)
            Makroeditor->fortsetzen();
        else
            makro_starten(false);
        return;
    }
    Makroeditor->exec();
}
