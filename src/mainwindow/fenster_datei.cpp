// The file menu of the main form, the recent files, the picture import, and the program's
// life around them: the show and activation handlers with the command line, the close query
// with the save-on-exit rule, the clean-up at exit and the automatic save.
#include "mainwindow/fenster.h"
#include "kernel/bildspeicher.h"
#include "platform/dateiinhalt.h"
#include "palettes/schraffurliste.h"

#include "editing/auswahl.h"
#include "view/openpladialog.h"
#include "kernel/speicheroptionen.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrointerpreter.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "kernel/startwerte.h"
#include "palettes/katalog.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/renderer.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"
#include "view/druckerseite.h"
#include "view/overlays.h"
#include "windowfunctions/startinit.h"
#include "windowfunctions/symboldialoge.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The static list is created on first use, so its setter and getter below work no matter when they
// are first called.
QStringList &parameterliste()
{
    static QStringList liste;
    return liste;
}

// The tick count is read as a signed 32-bit value and made non-negative, so results stay from 0 to
// 2^31; a raw 0xFFFFFFFF reads as -1 and gives 1.
uint32_t tickzahl() { return uint32_t(std::llabs(int64_t(int32_t(GetTickCount())))); }

// Pictures larger than this are refused before they are decoded.
constexpr int64_t bildpixelgrenze = 40000000;
// A metafile is read up to 64 MiB at most.
constexpr qint64 metafilegrenze = 64 * 1024 * 1024;

// Saved states of Timer1, Timer2 and Timer5 while the program is inactive.
struct TTimerzustaende {
    // Set by the first deactivation; the restore on reactivation only acts once it is set.
    bool gesichert = false;
    // Running flags in the order Timer1, Timer2, Timer5.
    std::array<bool, 3> an{};
} timerzustaende;

QAction *menuepunkt(const TFenster *f, const char *name)
{
    return f->findChild<QAction *>(QString::fromLatin1(name));
}

// A missing action counts as disabled; the save paths use this to choose between save and save-as.
bool menue_aktiv(const TFenster *f, const char *name)
{
    const QAction *a = menuepunkt(f, name);
    return a && a->isEnabled();
}

// Disables both the toolbar button and the menu item, so a drawing that was replaced cannot be
// undone into the old one.
void undo_sperren(TFenster *f)
{
    element_aktiv_setzen(QStringLiteral("ToolButton21"), false, f);
    if (QAction *a = menuepunkt(f, "Undo1"))
        a->setEnabled(false);
}

// Menu captions show "&" only when it is doubled.
QString menuetext(const QString &text)
{
    // Doubles each ampersand, e.g. "A&B.KDZ" shows as "A&B.KDZ" and not with an underlined B.
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The size of a metafile in 0.01 mm from its header: the placeable header of a WMF (bounds in
// its own units per inch) or the frame of an EMF. False when the file tells none.
bool metafilegroesse(const QByteArray &d, double &breite, double &hoehe)
{
    // Both readers are little-endian; wort gives a signed 16-bit value, lang a signed 32-bit
    // value.
    auto wort = [&d](int p) { return int16_t(uint8_t(d[p]) | (uint8_t(d[p + 1]) << 8)); };
    auto lang = [&d](int p) {
        return int32_t(uint32_t(uint8_t(d[p])) | (uint32_t(uint8_t(d[p + 1])) << 8) |
                       (uint32_t(uint8_t(d[p + 2])) << 16) | (uint32_t(uint8_t(d[p + 3])) << 24));
    };
    // Placeable WMF header: bounds left, top, right and bottom at offsets 6 to 12, units per inch
    // at 14; zero units would divide by zero and are refused.
    if (d.size() >= 22 && uint32_t(lang(0)) == 0x9AC6CDD7u) {
        const int einheiten = uint16_t(wort(14));
        if (einheiten == 0)
            return false;
        // 2540 turns inches into 0.01 mm; e.g. a width of 1440 at 1440 units per inch is 1 inch,
        // which gives 2540, i.e. 25.4 mm.
        breite = double(wort(10) - wort(6)) / einheiten * 2540.0;
        hoehe = double(wort(12) - wort(8)) / einheiten * 2540.0;
    } else if (d.size() >= 44 && lang(0) == 1 && lang(40) == 0x464D4520) {
        breite = double(int64_t(lang(32)) - lang(24));
        hoehe = double(int64_t(lang(36)) - lang(28));
    } else {
        return false;
    }
    // Reversed bounds still give a positive size; a zero width or height returns false.
    breite = std::abs(breite);
    hoehe = std::abs(hoehe);
    return breite > 0 && hoehe > 0;
}

// The pixel density Qt gives a picture whose file names none.
int standarddichte() { return QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX(); }

// The events of the form this part answers: the first showing, activation, deactivation and
// the close request.
class TDateiereignisse : public QObject {
public:
    // The form is the parent, so the filter object is deleted with it.
    explicit TDateiereignisse(TFenster *fenster) : QObject(fenster), fenster_(fenster)
    {
        fenster->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // Only the form's own events are handled; others pass through.
        if (objekt != fenster_)
            return false;
        switch (ereignis->type()) {
        case QEvent::Show:
            // FormShow runs on the first Show only; later Show events, e.g. after minimising, skip
            // it.
            if (!gezeigt_) {
                gezeigt_ = true;
                fenster_->FormShow(fenster_);
                // The command line waits for the first activation; the form asks for it, as
                // a desktop without a window manager gives none by itself.
                QTimer::singleShot(0, fenster_, [f = fenster_] {
                    // aktivierungen is still 0 when no activation has arrived.
                    if (f->aktivierungen == 0 && f->isVisible())
                        f->activateWindow();
                });
            }
            break;
        case QEvent::WindowActivate:
            // Runs on each activation; FormActivate counts them and acts on the command line only
            // on the first.
            fenster_->FormActivate(fenster_);
            break;
        case QEvent::WindowDeactivate:
            // Looked at once the activation has settled: a popup menu of the form does not
            // deactivate it.
            QTimer::singleShot(0, fenster_, [f = fenster_] {
                if (!f->isActiveWindow() && !QApplication::activePopupWidget())
                    f->FormDeactivate(f);
            });
            break;
        case QEvent::Close:
            // If the close query refuses, the event is ignored and consumed, so the form stays
            // open.
            if (!fenster_->FormCloseQuery(fenster_)) {
                ereignis->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        // Returning false lets the form handle every event normally as well.
        return false;
    }

private:
    TFenster *fenster_;
    bool gezeigt_ = false;
};

} // namespace

QStringList befehlszeile() { return parameterliste(); }
void befehlszeile_setzen(const QStringList &parameter) { parameterliste() = parameter; }

// Creates the file dialogs and symbol dialogs, then the event filter that drives FormShow,
// FormActivate, FormDeactivate and FormCloseQuery.
void TFenster::datei_einrichten()
{
    dateidialoge_anlegen(this);
    symboldialoge_einrichten();
    new TDateiereignisse(this);
    // The automatic-save clock starts with the program.
    autosavezeitpunkt = tickzahl();
    // Any state other than active, such as inactive, hidden or suspended, goes to AppDeactivate.
    if (qApp)
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState zustand) {
                    if (zustand == Qt::ApplicationActive)
                        ApplicationActivate(this);
                    else
                        AppDeactivate(this);
                });
}

// ---- Show, activation, command line.

void TFenster::FormShow(QObject *)
{
    // The hatch files in order, the hatch lists filled; what could not be put in order is
    // named once, the start goes on. A taken name, which no later start can change, is named
    // at one start only.
    const TSchraffurordnung ordnung = schraffuren_init();
    // Only errors not reported at an earlier start are listed.
    const QStringList ungeordnet = ungemeldete_schraffurfehler(ordnung);
    if (!ungeordnet.isEmpty()) {
        // At most 20 lines are listed; e.g. 23 errors give 20 lines and "... und 3 weitere".
        constexpr qsizetype hoechstens = 20;
        QString text = QStringLiteral("Fehler beim Initialiseren der Schraffuren\n\n") +
                       ungeordnet.mid(0, hoechstens).join(QLatin1Char('\n'));
        if (ungeordnet.size() > hoechstens)
            text += QStringLiteral("\n... und %1 weitere").arg(ungeordnet.size() - hoechstens);
        // The extra note appears only if at least one listed entry is among the names already
        // taken.
        if (std::any_of(ungeordnet.begin(), ungeordnet.end(),
                        [&](const QString &d) { return ordnung.vergeben.contains(d); }))
            text += QStringLiteral("\n\nEine Schraffurdatei, deren neuer Name schon vergeben ist, behält ihren "
                                   "Namen und wird bei den nächsten Starts nicht wieder gemeldet.");
        MessageDlg(text, mtError, mbOK, 0);
    }
    // Each showing resets the visibility filters and the matching menu states.
    auswahlfilteraus = 0;
    alleebenensichtbar = 0;
    if (QAction *a = menuepunkt(this, "Allesichtbar"))
        a->setChecked(false);
    for (const char *name : {"SichtbarePlanteile1", "SichtbareFolien1"})
        if (QAction *a = menuepunkt(this, name))
            a->setEnabled(true);
    // The view offset is only reset while the surface is not yet set up.
    if (oberflaechebereit == 0) {
        ansichtlinks = 0;
        ansichtoben = 0;
    }
    klickaktiv1 = klickaktiv2 = klickaktiv3 = klickaktiv4 = klickaktiv5 = 0;
    benutzermenues_laden();
    // Once the form's creation has set up the surface (and made the work bitmap).
    if (oberflaechebereit == 1 && arbeitsbild.Width() > 0)
        neuezeichnung(this);
    // The user-menu command and the import through the CAD library are offered; the old DXF
    // import is not.
    if (QAction *neu = menuepunkt(this, "NeuesMenerstellen1")) {
        // Shows the item and, in each menu holding it, the separator right after it.
        neu->setVisible(true);
        for (QObject *o : neu->associatedObjects())
            if (auto *menue = qobject_cast<QMenu *>(o)) {
                const QList<QAction *> liste = menue->actions();
                const qsizetype k = liste.indexOf(neu);
                if (k + 1 < liste.size() && liste[k + 1]->isSeparator())
                    liste[k + 1]->setVisible(true);
            }
    }
    for (const char *name : {"DXFDWG1", "HPGLPlotdatei1"})
        if (QAction *a = menuepunkt(this, name))
            a->setVisible(true);
    // Only an item captioned "&DXF..." with no object name is hidden; named items stay visible.
    if (QAction *dxf = menuepunkt_suchen(nullptr, QStringLiteral("&DXF...")))
        if (dxf->objectName().isEmpty())
            dxf->setVisible(false);
}

void TFenster::FormActivate(QObject *)
{
    fensteraktiv = 1;
    ringspeichersperre = 0;
    ++aktivierungen;
    // Only the first activation reads the printer page and handles the command line.
    if (aktivierungen != 1)
        return;
    // A failure reading the printer page is ignored, so the start goes on.
    try {
        druckerseite_lesen();
    } catch (...) {
    }
    const QStringList p = befehlszeile();
    // p[0] is the program itself; with no further argument there is nothing to do.
    if (p.size() < 2)
        return;
    const QString p1 = p[1];
    // Reports the error and ends the program.
    auto abbrechen = [](const QString &text) {
        MessageDlg(text, mtError, mbOK, 0);
        programm_beenden();
    };
    const QString fehlt = systemtext60105 + QLatin1Char('\n') + systemtext60106;
    // A name the program cannot hold is said to be so, not called missing.
    auto unlesbar = [](const QString &name) { return pfadname_unlesbar_text(name) + QLatin1Char('\n') + systemtext60106; };
    // "RESET" opens the most recently used file, if there is one.
    if (p1 == QLatin1String("RESET")) {
        if (!letztedateien[1].isEmpty())
            dateioeffnen(letztedateien[1], this);
    } else if (p1.toLower() == QLatin1String("-i")) {
        if (p.size() > 2)
            iniverzeichnis = p[2];
    } else if (p1.toLower() == QLatin1String("-a")) {
        const QString datei = p.size() > 2 ? QFileInfo(p[2]).absoluteFilePath() : QString();
        const QString vorlage = p.size() > 3 ? QFileInfo(p[3]).absoluteFilePath() : QString();
        // "-a" needs a target file whose folder exists and a template that is an existing file.
        if (datei.isEmpty() || vorlage.isEmpty() || !QFileInfo(QFileInfo(datei).absolutePath()).isDir() ||
            !QFileInfo(vorlage).isFile()) {
            // The message names an unreadable target name first, then an unreadable template name;
            // otherwise it reports the file as missing.
            abbrechen(!pfadname_lesbar(datei)    ? unlesbar(datei)
                      : !pfadname_lesbar(vorlage) ? unlesbar(vorlage)
                                                  : fehlt);
            return;
        }
        arbeitsflaecheeinblenden();
        // An existing target file is opened directly; otherwise the template is opened under the
        // target's name.
        if (QFileInfo(datei).isFile()) {
            dateioeffnen(datei, this);
        } else {
            // The template opens under the new file's name and stays out of the recent files.
            ringspeichersperre = 1;
            dateioeffnen(vorlage, this);
            // The save dialog gets the target's name, so the next save writes the new file and not
            // the template.
            SaveDialog1().SetFileName(datei);
            fenstertitel_setzen(datei);
        }
    } else if (p1.toLower() == QLatin1String("-s")) {
        // Accepted; nothing uses it.
    } else {
        // Any other first argument is taken as a path; if it does not exist, the program ends.
        const QFileInfo info(p1);
        if (!info.exists()) {
            abbrechen(pfadname_lesbar(p1) ? fehlt + QLatin1Char('\n') + p1 : unlesbar(p1));
            return;
        }
        // Only these extensions, as dateiendung gives them, are opened; other existing files are
        // ignored.
        const QString endung = dateiendung(p1);
        if (endung == QLatin1String(".KDZ") || endung == QLatin1String(".PLA") ||
            endung == QLatin1String(".KVG") || endung == QLatin1String(".BAK")) {
            arbeitsflaecheeinblenden();
            dateioeffnen(info.absoluteFilePath(), this);
        }
    }
}

void TFenster::FormDeactivate(QObject *)
{
    // Timer8 is started, and the running state of Timer1, Timer2 and Timer5 is saved for the next
    // activation.
    toolboxcursor();
    fensteraktiv = 0;
    if (Timer8)
        Timer8->start();
    fadenkreuzverdeckt = 1;
    timerzustaende.gesichert = true;
    // A timer asleep until the next input counts as running.
    const auto laeuft = [this](QTimer *t) { return t && (t->isActive() || zeitgeber_schlaeft(t)); };
    timerzustaende.an = {laeuft(Timer1), laeuft(Timer2), laeuft(Timer5)};
}

// Resets the rubber band and hides the crosshair, then puts the timers back as they were at
// deactivation.
void TFenster::ApplicationActivate(QObject *)
{
    fensteraktiv = 1;
    gummibandx = -1;
    gummibandy = -1;
    fadenkreuzverdeckt = 1;
    if (!timerzustaende.gesichert)
        return;
    // A timer saved as running is started again; any other is stopped and reported to
    // zeitgeber_angehalten.
    const std::array<QTimer *, 3> timer{Timer1, Timer2, Timer5};
    for (size_t k = 0; k < timer.size(); ++k)
        if (timer[k]) {
            if (timerzustaende.an[k]) {
                timer[k]->start();
            } else {
                timer[k]->stop();
                zeitgeber_angehalten(timer[k]);
            }
        }
}

// Unlike FormDeactivate, this saves no timer states; it only clears and resets the drawing state.
void TFenster::AppDeactivate(QObject *)
{
    toolboxcursor();
    clr();
    gummibandx = -1;
    gummibandy = -1;
    fensteraktiv = 0;
    if (Timer8)
        Timer8->start();
    fadenkreuzverdeckt = 1;
}

// Exact, case-sensitive match; index 0 is the program, and -1 means not found.
int32_t TFenster::IsInCommandLine(const QString &text) const
{
    const QStringList p = befehlszeile();
    for (qsizetype i = 0; i < p.size(); ++i)
        if (p[i] == text)
            return int32_t(i);
    return -1;
}

// ---- Saving, closing and the end of the program.

int TFenster::speicherfrage(int hilfethema)
{
    // An unchanged drawing answers No without asking.
    if (zeichnunggeaendert != 1)
        return mrNo;
    // The help button is only added for a non-zero topic.
    const TMsgDlgButtons knoepfe = mbYesNoCancel | (hilfethema != 0 ? TMsgDlgButtons(mbHelp) : 0u);
    const int antwort = MessageDlg(systemtext60000, mtConfirmation, knoepfe, hilfethema);
    if (antwort == mrYes) {
        speichernabgebrochen = 0;
        // An enabled "Sichern1" saves under the current name; otherwise the save-as dialog is
        // used.
        if (menue_aktiv(this, "Sichern1"))
            zeichnungspeichern();
        else
            zeichnungspeichernunter();
        // A save that was cancelled or failed leaves the drawing changed: nothing further.
        if (zeichnunggeaendert == 1)
            return mrCancel;
        return mrYes;
    }
    // Any answer other than Yes or No, e.g. closing the dialog, counts as Cancel.
    return antwort == mrNo ? mrNo : mrCancel;
}

bool TFenster::FormCloseQuery(QObject *)
{
    speichernabgebrochen = 0;
    toolboxcursor();
    bool schliessen = true;
    // speichernbeiende 2 never saves, 1 asks first, and any other value saves without asking.
    if (zeichnunggeaendert != 0 && speichernbeiende != 2) {
        bool gespeichert = true;
        if (speichernbeiende == 1) {
            const int antwort = MessageDlg(systemtext60000, mtConfirmation,
                                           mbYesNoCancel | mbHelp, 1001);
            if (antwort == mrYes) {
                if (menue_aktiv(this, "Sichern1"))
                    gespeichert = zeichnungspeichern();
                else
                    gespeichert = zeichnungspeichernunter();
            } else if (antwort != mrNo) {
                schliessen = false;
            }
        } else {
            if (menue_aktiv(this, "Sichern1"))
                gespeichert = zeichnungspeichern();
            else
                gespeichert = zeichnungspeichernunter();
        }
        // A cancelled save dialog keeps the program open.
        if (speichernabgebrochen == 1)
            schliessen = false;
        // A drawing that could not be written is not thrown away without asking.
        if (schliessen && !gespeichert &&
            MessageDlg(QStringLiteral("Die Zeichnung konnte nicht gespeichert werden. Wollen Sie "
                                      "das Programm trotzdem beenden?"),
                       mtWarning, mbYesNo, 0) != mrYes)
            schliessen = false;
    }
    if (!schliessen)
        return false;
    // The automatic-save files are deleted unless an abort was requested.
    if (abbruchangefordert == 0)
        autosavedateien_loeschen();
    // Errors during clean-up are ignored, so the program still ends.
    try {
        Aufraeumen();
    } catch (...) {
    }
    // Called with the form as sender before the program ends.
    Menspeichern1Click(this);
    programm_beenden();
    return true;
}

// Deletes the temporary files, then writes the settings, the snap order and the main window state
// with its maximised flag.
void TFenster::Aufraeumen()
{
    tempdateien_loeschen();
    einstellungen_schreiben();
    fangenreihenfolge_schreiben();
    hauptfenster_schreiben(isMaximized() ? 1 : 0);
}

void TFenster::autosave()
{
    // Runs only when automatic save is on, the drawing is changed, a first point is awaited and no
    // catalog drag is under way.
    if (autosaveaktiv != 1 || zeichnunggeaendert != 1 || wartetaufpunkt1 != 1 || katalogziehen != 0)
        return;
    const uint32_t jetzt = tickzahl();
    // The unsigned difference handles the wrap; e.g. a start of 100 and now 50 give a difference
    // of 2^32-50, which restarts the interval.
    const uint32_t vergangen = jetzt - autosavezeitpunkt;
    // A clock that went back (the tick count folded over) starts the interval again.
    if (vergangen >= 0x80000000u) {
        autosavezeitpunkt = jetzt;
        return;
    }
    // A negative interval counts as 0; an elapsed time equal to the interval does not save yet.
    if (vergangen <= uint32_t(std::max<int32_t>(autosaveintervall, 0)))
        return;
    // Never in the middle of a load or a save: the drawing would be written half.
    if (dateizugriff == 1 || ladevorgang == 1 || beschaeftigt == 1 || autosavelaeuft == 1)
        return;
    // Whatever the save does, even when it throws: the form usable again, the drawing as
    // modified as before, the next interval begun.
    class TAufraeumen {
    public:
        // The changed flag is captured before the save and put back afterwards, so an automatic
        // save does not mark the drawing as saved.
        TAufraeumen(TFenster *f) : f_(f), geaendert_(zeichnunggeaendert) {}
        ~TAufraeumen()
        {
            f_->setEnabled(true);
            zeichnunggeaendert = geaendert_;
            beschaeftigt = 0;
            autosavelaeuft = 0;
            autosavezeitpunkt = tickzahl();
        }

    private:
        TFenster *f_;
        uint8_t geaendert_;
    } aufraeumen(this);
    beschaeftigt = 1;
    autosavelaeuft = 1;
    // With "Sichern1" enabled, the drawing is saved in place with the form disabled; otherwise
    // save-as is used and a full redraw follows.
    if (menue_aktiv(this, "Sichern1")) {
        setEnabled(false);
        zeichnungspeichern();
    } else {
        toolboxcursor();
        zeichnungspeichernunter();
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
}

// ---- Recent files.

void TFenster::ringspeicher(const QString &datei)
{
    // A lock or an empty name changes nothing.
    if (ringspeichersperre == 1 || datei.isEmpty())
        return;
    // The name is compared without case against the six entries.
    const QString klein = datei.toLower();
    size_t k = 0;
    for (size_t i = 1; i <= 6 && k == 0; ++i)
        if (letztedateien[i].toLower() == klein)
            k = i;
    // A file already first stays put. A new file shifts entries 1 to 5 down and drops the sixth; a
    // file found at 4 shifts 1 to 3 down into 2 to 4, so it moves to the top.
    if (k != 1) {
        for (size_t j = (k == 0 ? 6 : k); j > 1; --j)
            letztedateien[j] = letztedateien[j - 1];
        letztedateien[1] = datei;
    }
    // Index 0 is a placeholder so the names match the 1-based list.
    static const char *const punkte[] = {"", "Datei11", "Datei21", "Datei31", "Datei41", "Datei51", "Datei61"};
    // Only filled entries get a caption and are shown; this code hides none.
    for (size_t i = 1; i <= 6; ++i)
        if (!letztedateien[i].isEmpty())
            if (QAction *a = menuepunkt(this, punkte[i])) {
                a->setText(menuetext(letztedateien[i]));
                a->setVisible(true);
            }
    // The separators around the list.
    QAction *erster = menuepunkt(this, "Datei11");
    QAction *letzter = menuepunkt(this, "Datei61");
    // The separators are only shown once the list has an entry and both items exist.
    if (letztedateien[1].isEmpty() || !erster || !letzter)
        return;
    for (QObject *o : erster->associatedObjects())
        if (auto *menue = qobject_cast<QMenu *>(o)) {
            const QList<QAction *> liste = menue->actions();
            // The separator before the first entry and the one after the last are shown.
            const qsizetype a = liste.indexOf(erster), b = liste.indexOf(letzter);
            if (a > 0 && liste[a - 1]->isSeparator())
                liste[a - 1]->setVisible(true);
            if (b >= 0 && b + 1 < liste.size() && liste[b + 1]->isSeparator())
                liste[b + 1]->setVisible(true);
        }
}

// ---- File menu.

void TFenster::Neu1Click(QObject *Sender)
{
    if (hilfetest(10101))
        return;
    speichernabgebrochen = 0;
    // Yes without a cancelled save, or No, starts a new drawing, and No also sets info field 10 to
    // today's date; Cancel keeps the drawing, but the checks below still run.
    const int antwort = speicherfrage();
    if (antwort == mrYes && speichernabgebrochen == 0) {
        neuezeichnung(Sender);
    } else if (antwort == mrNo) {
        zeichnungsinfo.wert(10) = DateToStr(QDate::currentDate());
        neuezeichnung(Sender);
    }
    autosave_init();
    datenstruktur_pruefen();
    letztepruefungszeit = tickzahl();
    pfeilaktiv();
    // The autostart macro runs after each new drawing, whatever the answer above.
    if (!autostartmakro.isEmpty())
        makrodatei_ausfuehren(autostartmakro, true);
    fixstatus();
}

void TFenster::ffnen1Click(QObject *Sender)
{
    bool ersetzt = false;
    // During file access the dialog is skipped, but the checks below still run.
    if (dateizugriff != 1) {
        if (hilfetest(10102))
            return;
        const int antwort = speicherfrage();
        toolboxcursor();
        if (antwort != mrCancel) {
            OpenPLADialog1().SetInitialDir(zeichnungsverzeichnis);
            // Answering No discards the drawing, so the selection and fence flags are cleared.
            if (antwort == mrNo) {
                auswahlvorhanden = 0;
                zaunaktiv = 0;
            }
            ersetzt = zeichnungoeffnen(Sender);
        }
        // The automatic-save files of the drawing that was there go only with it.
        if (ersetzt)
            autosavedateien_loeschen();
        // The folder is remembered from the dialog's file name, even if nothing was opened.
        const QString datei = OpenPLADialog1().FileName();
        if (!datei.isEmpty())
            zeichnungsverzeichnis = QFileInfo(datei).absolutePath();
    }
    datenstruktur_pruefen();
    letztepruefungszeit = tickzahl();
    pfeilaktiv();
    // A drawing that stays keeps its steps.
    if (ersetzt)
        undo_sperren(this);
    fixstatus();
}

void TFenster::Zuladen1Click(QObject *Sender)
{
    if (hilfetest(Sender))
        return;
    // The flag tells zeichnungoeffnen to add to the drawing; the dialog's title and filter are
    // changed for this call only.
    zuladen = 1;
    TOpenPLADialog &dialog = OpenPLADialog1();
    try {
        if (dateizugriff != 1) {
            toolboxcursor();
            dialog.SetTitle(QStringLiteral("Zuladen"));
            dialog.SetFilter(QStringLiteral("Zeichnungen (*.KDZ)|*.KDZ"));
            dialog.SetInitialDir(zeichnungsverzeichnis);
            auswahlvorhanden = 0;
            zaunaktiv = 0;
            zeichnungoeffnen(Sender);
        }
        datenstruktur_pruefen();
        letztepruefungszeit = tickzahl();
        pfeilaktiv();
    } catch (...) {
    }
    // The filter, title and flag are put back even after an error, since every exception is caught
    // above.
    dialog.SetFilter(QStringLiteral("Zeichnungen (*.KDZ)|*.KDZ|KVG-Dateien (*.KVG)|*.KVG|DVG-Dateien "
                                    "(*.DVG)|*.DVG|Backup-Dateien (*.BAK)|*.BAK|Alle geeigneten "
                                    "Dateien|*.kdz;*.dvg;*.kvg;*.bak"));
    dialog.SetTitle(QStringLiteral("Öffnen"));
    zuladen = 0;
    fixstatus();
    // The drawing is always marked as changed, even if the dialog was cancelled.
    zeichnunggeaendert = 1;
}

void TFenster::Sichern1Click(QObject *)
{
    if (hilfetest(10104))
        return;
    if (dateizugriff != 1)
        zeichnungspeichern();
}

void TFenster::Sichernunter1Click(QObject *)
{
    if (hilfetest(10105))
        return;
    // No save-as during file access.
    if (dateizugriff == 1)
        return;
    zeichnungspeichernunter();
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::PlanSchlieen1Click(QObject *)
{
    if (hilfetest(10103))
        return;
    speichernabgebrochen = 0;
    // Only Cancel keeps the drawing open; Yes or No closes it.
    if (speicherfrage() == mrCancel)
        return;
    zeichnung_schliessen();
}

// Recent file k, after the save question; its automatic-save files go only when the drawing
// was really replaced.
static void zuletzt_geoeffnet(TFenster *f, size_t k, QObject *Sender)
{
    // Help mode or running file access do nothing.
    if (f->hilfetest(Sender) || dateizugriff == 1)
        return;
    if (f->speicherfrage() == mrCancel)
        return;
    const QString datei = letztedateien[k];
    // An empty slot opens nothing and counts as not replaced.
    const bool ersetzt = !datei.isEmpty() && dateioeffnen(datei, Sender);
    if (ersetzt)
        autosavedateien_loeschen();
    f->pfeilaktiv();
    if (ersetzt)
        undo_sperren(f);
}

void TFenster::Datei11Click(QObject *Sender) { zuletzt_geoeffnet(this, 1, Sender); }
void TFenster::Datei21Click(QObject *Sender) { zuletzt_geoeffnet(this, 2, Sender); }
void TFenster::Datei31Click(QObject *Sender) { zuletzt_geoeffnet(this, 3, Sender); }
void TFenster::Datei41Click(QObject *Sender) { zuletzt_geoeffnet(this, 4, Sender); }
void TFenster::Datei51Click(QObject *Sender) { zuletzt_geoeffnet(this, 5, Sender); }
void TFenster::Datei61Click(QObject *Sender) { zuletzt_geoeffnet(this, 6, Sender); }

void TFenster::Beenden1Click(QObject *)
{
    if (hilfetest(10114))
        return;
    // Goes through the Close event, so FormCloseQuery decides whether the program ends.
    close();
}

void TFenster::Speichern1Click(QObject *)
{
    if (hilfetest(529))
        return;
    // The dialog is created on demand; if it is not created, nothing is shown.
    dialog_anlegen(QStringLiteral("speicherung"));
    if (Speicherung)
        Speicherung->exec();
}

void TFenster::AlsBildSpeichern1Click(QObject *)
{
    if (hilfetest(502))
        return;
    dialog_anlegen(QStringLiteral("bilddialog"));
    if (Bilddialog)
        Bilddialog->exec();
}

void TFenster::Definieren1Click(QObject *)
{
    if (hilfetest(10502))
        return;
    beschaeftigt = 1;
    TDateidialog &dialog = SaveDialog2();
    dialog.SetInitialDir(symbolverzeichnis);
    // An existing file is only overwritten after the user confirms.
    dialog.Options = ofOverwritePrompt | ofEnableSizing;
    if (dialog.Execute()) {
        QString datei = dialog.FileName();
        // A name without an extension becomes a symbol file; any other extension is refused
        // with a message instead of silently writing nothing.
        const QString endung = dateiendung(datei);
        // A name without an extension gets ".KDS" appended, and the dialog shows the new name.
        if (endung.isEmpty()) {
            datei += QStringLiteral(".KDS");
            dialog.SetFileName(datei);
        }
        OpenDialog2().SetFileName(datei);
        // Any other extension, e.g. "x.TXT", writes nothing and only warns.
        if (dateiendung(datei) != QLatin1String(".KDS")) {
            MessageDlg(QStringLiteral("Symbole werden als KDS-Datei gespeichert. Unter dem Namen ") +
                           QFileInfo(datei).fileName() +
                           QStringLiteral(" wurde nichts gespeichert."),
                       mtWarning, mbOK, 0);
            // Restores the window title to the drawing's file name.
            fenstertitel_setzen(SaveDialog1().FileName());
        } else {
            wartecursor(1);
            // After a successful write, the selection is cleared, the drawing redrawn and a
            // visible catalog refreshed.
            if (symboldatei_schreiben(datei)) {
                alles_abwaehlen();
                rahmenloeschen();
                teilneuzeichnen = 0;
                Figurzeichnen();
                if (auto *katalog = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Detailpanel")));
                    katalog && katalog->isVisible())
                    refreshkatalog();
            }
            wartecursor(0);
        }
    }
    beschaeftigt = 0;
}

// ---- Picture import.

void TFenster::bild_eingefuegt(int32_t n)
{
    // Object n is registered in the undo state at the current undo level, then drawn, selected and
    // framed; gefundenesobjekt points at it.
    undozustand_setzen(n, undostufe);
    undotauschzustand_setzen(n, 0);
    zeichnunggeaendert = 1;
    objektzeichnen(n, 1);
    pfeilaktiv();
    auswahlmarke_setzen(n, 1);
    auswahl_aktualisieren();
    rahmenzeichnen();
    gefundenesobjekt = n;
}

void TFenster::Bitmap2Click(QObject *)
{
    if (hilfetest(10106))
        return;
    // The tool is switched to selection while importing; the earlier tool is only restored after
    // an exception.
    const TWerkzeugcode vorher = werkzeugcode;
    werkzeugcode = wz_auswahl;
    beschaeftigt = 1;
    TDateidialog &dialog = OpenDialog3();
    dialog.SetTitle(QStringLiteral("Grafik importieren"));
    dialog.SetInitialDir(bildverzeichnis);
    if (!dialog.Execute()) {
        beschaeftigt = 0;
        return;
    }
    const QString datei = dialog.FileName();
    wartecursor(1);
    try {
        bildverzeichnis = QFileInfo(datei).absolutePath();
        if (auswahlvorhanden == 1) {
            alles_abwaehlen();
            rahmenloeschen();
        }
        const QString endung = dateiendung(datei);
        bool angelegt = false;
        // A metafile's size comes from its header in 0.01 mm and is divided by 100 into mm; e.g.
        // 2540 gives a width of 25.4 mm at the sheet's top-left corner.
        if (endung == QLatin1String(".WMF") || endung == QLatin1String(".EMF")) {
            double b = 0, h = 0;
            QByteArray daten;
            datei_begrenzt_lesen(datei, metafilegrenze, daten);
            if (!metafilegroesse(daten, b, h)) {
                MessageDlg(QStringLiteral("Die Grafik kann nicht gelesen werden."), mtError, mbOK, 0);
            } else {
                undoschritt_beginnen();
                const double x = blattlinks, y = blattoben;
                metafile_anlegen(0, daten, x, y, x + b / 100, y, x, y + h / 100);
                angelegt = true;
            }
        } else if (endung != QLatin1String(".SVG")) {
            TBilddateileser bilddatei(datei, bilddateigrenze);
            QImageReader &leser = bilddatei.leser();
            const QSize groesse = leser.size();
            // The size is read from the header before decoding; e.g. 8000 * 6000 = 48 million
            // pixels is refused.
            if (groesse.isValid() && int64_t(groesse.width()) * groesse.height() > bildpixelgrenze) {
                MessageDlg(QStringLiteral("Die Grafik ist mit ") + QString::number(groesse.width()) +
                               QStringLiteral(" * ") + QString::number(groesse.height()) +
                               QStringLiteral(" Pixeln zu groß, um importiert zu werden.\r\n"
                                              "Es können Grafiken mit bis zu 40 Millionen Pixeln "
                                              "importiert werden. Verkleinern Sie die Grafik vor "
                                              "dem Laden."),
                           mtInformation, mbOK, 0);
            } else {
                const QImage bild = leser.read();
                if (bild.isNull()) {
                    MessageDlg(QStringLiteral("Die Grafik kann nicht gelesen werden."), mtError, mbOK, 0);
                } else {
                    // 96 dpi is what the platform gives a picture that names no resolution
                    // (and what it writes for one): such a picture is fitted to the sheet.
                    const int dichte = bild.dotsPerMeterX();
                    // Dots per metre become dpi by dividing by 39.370079 inches per metre; e.g.
                    // 11811 gives 300 dpi.
                    int64_t dpi = dichte > 0 ? Round(dichte / 39.370079) : 0;
                    if (dpi == Round(standarddichte() / 39.370079))
                        dpi = 0;
                    const double pb = bild.width(), ph = bild.height();
                    double b = 0, h = 0;
                    if (dpi != 0) {
                        // Pixels divided by dpi give inches, times 25.4 give mm; e.g. 3000 pixels
                        // at 300 dpi give 254 mm.
                        b = pb / double(dpi) * 25.4;
                        h = ph / double(dpi) * 25.4;
                    } else {
                        // Without a resolution, a third of the pixel count is taken in mm and
                        // shrunk by f to fit the sheet; e.g. 3000 pixels on a 297 mm sheet give f
                        // of about 3.37 and a width of 297 mm. Sheet sizes below 1 count as 1.
                        const double f = std::max({1.0, (pb / 3) / std::max(blattbreite, 1.0),
                                                   (ph / 3) / std::max(blatthoehe, 1.0)});
                        b = pb / 3 / f;
                        h = ph / 3 / f;
                    }
                    // A mask of the picture's size from its alpha channel; opaque without one.
                    QImage maske;
                    // PNG files alone get a mask: white (opaque) by default, and the alpha value
                    // as grey where a channel exists.
                    const bool png = endung == QLatin1String(".PNG");
                    if (png) {
                        maske = QImage(bild.size(), QImage::Format_RGB32);
                        maske.fill(Qt::white);
                        if (bild.hasAlphaChannel()) {
                            const QImage a = bild.convertToFormat(QImage::Format_ARGB32);
                            for (int y = 0; y < a.height(); ++y) {
                                const QRgb *q = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                                QRgb *z = reinterpret_cast<QRgb *>(maske.scanLine(y));
                                for (int x = 0; x < a.width(); ++x) {
                                    const int g = qAlpha(q[x]);
                                    z[x] = qRgb(g, g, g);
                                }
                            }
                        }
                    }
                    // The undo step must begin before the object is created so the new object
                    // belongs to it.
                    undoschritt_beginnen();
                    // A pixel size of 0 or less counts as 1; coordinates are divided by it because
                    // the creator multiplies them back.
                    const double p = pixelgroesse > 0 ? pixelgroesse : 1;
                    const double x = blattlinks / p, y = blattoben / p;
                    // Stored as RGB888 without alpha; transparency lives only in the mask.
                    bitmap_anlegen(0, bild.convertToFormat(QImage::Format_RGB888), x, y, x + b / p, y,
                                   x, y + h / p, 0);
                    // The mask goes to the newest object, which is the bitmap just created.
                    if (png)
                        bitmapmaske_setzen(objektanzahl, &maske);
                    angelegt = true;
                }
            }
        }
        if (angelegt)
            bild_eingefuegt(objektanzahl);
    } catch (const std::bad_alloc &) {
        werkzeugcode = vorher;
        MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
    } catch (...) {
        werkzeugcode = vorher;
    }
    // The cursor and busy flag are reset on every path after the dialog, including after errors.
    wartecursor(0);
    beschaeftigt = 0;
}
