// The timers of the main form: the interface-state tick that keeps menus and buttons in step
// with the drawing, the selection and the clipboard; selection blinking; the deferred copy
// of the back buffer; panning and arrow-key scrolling; status lamps.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahloptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "editing/palettenzustand.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/tastenzustand.h"
#include "platform/zeichenflaeche.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/overlays.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

namespace {

// The groups of step 10: each flag ticks the items of its category in "A&uswahl aller
// sichtbaren", "Löschen aller sichtbaren" and "Auswahl aufheben für alle" (the three
// share their captions), and some items besides.
enum TZustandsflagge {
    // The order of these values is shared with kategorien and with every flag array: f_anzahl is
    // 17, the size of the std::array<bool, 17> passed around, so a new category needs both to
    // grow. The last three (f_waende, f_tueren, f_fenster) are looked up only in the first of
    // kategoriemenues.
    f_bemassungen, f_bitmaps, f_flaechen, f_fuellungen, f_hilfslinien, f_kreise, f_linien,
    f_metafiles, f_schraffuren, f_splines, f_texte, f_texturen, f_transparenzen, f_verlaeufe,
    f_waende, f_tueren, f_fenster, f_anzahl
};

// Indexed by TZustandsflagge, so the order must match the enum. The captions must equal the menu
// texts exactly, mnemonic "&" included, because menuepunkt_suchen matches them; "&&" is Qt's
// literal ampersand.
const char *const kategorien[f_anzahl] = {
    "&Bemaßungen", "B&itmaps", "&Flächen", "F&üllungen", "&Hilfslinien",
    "&Kreise && Ellipsen", "&Linien", "&Metafiles", "&Schraffuren", "S&plines && Bezíerkurven",
    "&Texte", "Te&xturen", "T&ransparenzen", "&Verläufe", "&Wände", "Türe&n", "F&enster"};

// Only the first menu carries the wall, door and window items, which is why
// zustandsflaggen_anwenden walks just index 0 for those.
const char *const kategoriemenues[] = {"A&uswahl aller sichtbaren", "Löschen aller sichtbaren",
                                       "Auswahl aufheben für alle"};

// Folds wert into h, so the result depends on every value and on their order. A whole set of
// fields then becomes one number that is compared instead of each field.
uint64_t mischen(uint64_t h, uint64_t wert)
{
    h ^= wert + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Whether the clipboard holds something paste takes: a picture, a metafile picture or one of
// the program's own formats. Asking a display server's clipboard costs round trips to its
// owner, so the answer is kept until the clipboard says its content changed.
bool einfuegbar()
{
    // Shared by every call; the dataChanged lambda below clears gueltig, and the next call asks
    // the clipboard again.
    static bool gueltig = false, wert = false;
    static QMetaObject::Connection beobachtung;
    QClipboard *ablage = QApplication::clipboard();
    // Connected once, on the first call; the lambda can reach the statics without capturing them.
    if (!beobachtung)
        beobachtung = QObject::connect(ablage, &QClipboard::dataChanged, ablage, [] { gueltig = false; });
    if (gueltig)
        return wert;
    // Marked valid before the checks, so an empty clipboard or one without mime data also caches
    // false until the next change.
    gueltig = true;
    wert = false;
    const QMimeData *daten = ablage->mimeData();
    // No mime data counts as nothing to paste.
    if (!daten)
        return wert;
    if (daten->hasImage())
        return wert = true;
    // Besides a picture, any one of the two program formats or the two metafile types is enough.
    for (const QString &format : daten->formats())
        if (format == kdcformat || format == kvgformat || format == QLatin1String("image/x-wmf") ||
            format == QLatin1String("image/x-emf"))
            return wert = true;
    return wert;
}

// Walks up the parent chain, so the form itself and any object nested at any depth below it count
// as belonging to it.
bool gehoert_zu(const QObject *o, const QObject *form)
{
    for (; o; o = o->parent())
        if (o == form)
            return true;
    return false;
}

// The controls the interface-state tick writes ten times a second, looked up by name once
// (and again when one went away or is not the form's).
QObject *gemerkt(const QObject *form, const QString &name)
{
    // Keyed by name only and shared by all forms; a QPointer turns null when its object is
    // deleted, so a destroyed control is simply looked up again.
    static QHash<QString, QPointer<QObject>> merkliste;
    QPointer<QObject> &o = merkliste[name];
    // Looked up again in three cases: the object is gone, it was renamed, or it belongs to another
    // form than the one asking.
    if (!o || o->objectName() != name || !gehoert_zu(o, form))
        o = bedienelement(name, const_cast<QObject *>(form));
    return o;
}

void aktiv_setzen(const QObject *form, const QString &name, bool an)
{
    element_aktiv_setzen(gemerkt(form, name), an);
}

// Counts the user's presses, releases, keys and wheel steps: what the interface-state tick
// shows besides the drawing changes only through them.
// It also wakes the polling timers that went to sleep because what they watch stayed the same
// (zeitgeber_ruhig): any input, mouse move, picture, activation or new clipboard content
// starts them again.
class TEingabezaehler : public QObject {
public:
    // Parented to the form, so it is deleted with it; new clipboard content also wakes the
    // sleeping timers, since pasteability is one of the things they show.
    explicit TEingabezaehler(QObject *form) : QObject(form)
    {
        connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TEingabezaehler::wecken);
    }
    // Only grows; Timer6Timer feeds it into its fingerprint, so any counted event makes the next
    // tick do its full work.
    uint64_t anzahl = 0;

    // One entry per watched timer: ruhig counts consecutive unchanged ticks, schlaeft marks a
    // timer stopped by zeitgeber_ruhig, and only such timers are restarted by wecken.
    struct TSchlaefer {
        QPointer<QTimer> zeitgeber;
        int ruhig = 0;
        bool schlaeft = false;
    };
    // Entries are never removed; a deleted timer leaves an entry whose QPointer is null.
    std::vector<TSchlaefer> schlaefer;
    // Set when any timer went to sleep, so wecken, called on every mouse move, costs a single test
    // while everything is awake.
    bool einer_schlaeft = false;

    // Linear search, appending an entry on first use. The reference stays valid only until the
    // next new entry is appended.
    TSchlaefer &eintrag(QTimer *zeitgeber)
    {
        for (TSchlaefer &s : schlaefer)
            if (s.zeitgeber == zeitgeber)
                return s;
        schlaefer.push_back({zeitgeber, 0, false});
        return schlaefer.back();
    }

    // Restarts only the timers this class put to sleep, and only if they are not running already;
    // a timer stopped by other code keeps schlaeft false and stays stopped.
    void wecken()
    {
        if (!einer_schlaeft)
            return;
        einer_schlaeft = false;
        for (TSchlaefer &s : schlaefer)
            if (s.schlaeft) {
                s.schlaeft = false;
                s.ruhig = 0;
                if (s.zeitgeber && !s.zeitgeber->isActive())
                    s.zeitgeber->start();
            }
    }

protected:
    // Installed on the application, so it sees the events of every object; it returns false, and
    // so never swallows one.
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        // These count as user input and also wake the sleepers.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::ShortcutOverride:
            ++anzahl;
            wecken();
            break;
        // These wake the sleepers but are not counted, so a mouse move alone does not force the
        // full interface-state tick.
        case QEvent::MouseMove:
        case QEvent::Drop:
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            wecken();
            break;
        default:
            break;
        }
        return false;
    }
};

// One counter for the whole application, made on first use with the calling form as parent; if
// that form is deleted, the QPointer turns null and the next call makes a new one. Before a
// QApplication exists it returns null.
TEingabezaehler *eingabezaehler(QObject *form)
{
    static QPointer<TEingabezaehler> zaehler;
    if (!zaehler && qApp) {
        zaehler = new TEingabezaehler(form);
        qApp->installEventFilter(zaehler);
    }
    return zaehler;
}

// Gives 0 when no counter exists, so the fingerprint still works without one.
uint64_t eingaben(QObject *form)
{
    const TEingabezaehler *zaehler = eingabezaehler(form);
    return zaehler ? zaehler->anzahl : 0;
}

} // namespace

// The interface-state tick: it builds a fingerprint of everything it shows, returns early when
// that is unchanged, and otherwise rewrites the undo counters, paste and layer controls, category
// menus and palette fields.
void TFenster::Timer6Timer()
{
    // Cleared while the tick runs and set back to 1 only where the timer is started again, so the
    // file-access return below leaves it at 0.
    zustandstimerbereit = 0;
    if (dateizugriff == 1)
        return;

    // What decides which elements are visible, and the store's state.
    uint64_t stand = mischen(0, zeichnungsstand);
    // stand covers the store and everything that decides visibility; it serves both as the key of
    // the cached element survey and as the base of the tick's own fingerprint.
    for (uint64_t wert : {uint64_t(objektanzahl), uint64_t(objektanzahlgesamt), uint64_t(undostufe),
                          uint64_t(hoechsteundostufe), uint64_t(aktiveebene), uint64_t(aktiveunterebene),
                          uint64_t(ebenenanzeigemodus), uint64_t(alleebenensichtbar),
                          uint64_t(linienanzeigen), uint64_t(flaechenanzeigen),
                          uint64_t(schraffurenanzeigen), uint64_t(beschriftungenanzeigen),
                          uint64_t(bemassungenanzeigen), uint64_t(bitmapsanzeigen),
                          uint64_t(verlaeufeanzeigen), uint64_t(texturenanzeigen),
                          uint64_t(hilfslinienanzeigen), uint64_t(symboleanzeigen),
                          uint64_t(transparenzanzeige), uint64_t(importaktiv)})
        stand = mischen(stand, wert);
    // Both loops run from 0 to 64 inclusive, so each of these arrays must have at least 65 entries
    // per dimension.
    for (size_t l = 0; l <= 64; ++l) {
        stand = mischen(stand, aktiveunterebenen[l]);
        stand = mischen(stand, unterebenenanzeigemodi[l]);
        for (size_t s = 0; s <= 64; ++s)
            stand = mischen(stand, uint64_t(ebenensichtbarkeit[l][s]) << 1);
    }

    // Nothing it shows has changed since the last tick (no input, the same drawing, the same
    // clipboard and state): the tick does nothing but wait for the next.
    {
        // Kept across ticks; when a different TFenster ticks, the fingerprint is dropped so that
        // one form's state is never compared with another's.
        static uint64_t letzter = 0;
        static bool gueltig = false;
        static QPointer<QObject> form;
        if (form != this) {
            form = this;
            gueltig = false;
        }
        // Adds the input count and values that change only the interface, not the survey: tool,
        // selection, palette clicks, sheet size as bit patterns, pasteability and protection.
        uint64_t h = mischen(stand, eingaben(this));
        // The active layer is capped at 64 so it stays inside the 65 entries of the protection
        // arrays.
        const size_t e = size_t(std::min<int>(aktiveebene, 64));
        for (uint64_t wert :
             {uint64_t(werkzeugcode), uint64_t(auswahlvorhanden), uint64_t(zaunaktiv),
              uint64_t(palettenklickmerker), uint64_t(palettenklickmerker2), uint64_t(blattrandanzeigen),
              uint64_t(std::bit_cast<uint64_t>(double(blattbreite))),
              uint64_t(std::bit_cast<uint64_t>(double(blatthoehe))), uint64_t(einfuegbar()),
              uint64_t(ebenennamen[2].isEmpty()), uint64_t(ebenenschutz[0][e]),
              uint64_t(ebenenschutz[e][size_t(std::min<int>(aktiveunterebene, 64))])})
            h = mischen(h, wert);
        // Unchanged: restart and report a quiet tick; after about a second of these,
        // zeitgeber_ruhig stops the timer until input wakes it.
        if (gueltig && h == letzter) {
            Timer6->start();
            zustandstimerbereit = 1;
            zeitgeber_ruhig(Timer6, true);
            return;
        }
        letzter = h;
        gueltig = true;
    }

    // With hoechsteundostufe 5 and undostufe 3 the undo count shows 2 and the redo count 5 − 3 =
    // 2; when hoechsteundostufe is 1 or less, undostufe is shown as it stands.
    element_text_setzen(gemerkt(this, QStringLiteral("Panel_undoanzeige")),
                        QString::number(hoechsteundostufe > 1 ? undostufe - 1 : undostufe));
    element_text_setzen(gemerkt(this, QStringLiteral("Panel_redoanzeige")),
                        QString::number(int(hoechsteundostufe) - undostufe));

    // Stopped during the work and started again at the end, so the next interval counts from the
    // end of this tick.
    Timer6->stop();

    // Shown only for a landscape sheet narrower than 300 with margins shown: a 297 × 210 sheet
    // shows it, a 420 × 297 sheet does not.
    if (auto *heftrand = qobject_cast<QAction *>(gemerkt(this, QStringLiteral("Heftrand"))))
        heftrand->setVisible(blattbreite < 300 && blattbreite > blatthoehe && blattrandanzeigen == 1);

    // One clipboard answer serves the menu item, the context-menu item and the tool button.
    const bool einfuegen = einfuegbar();
    aktiv_setzen(this, QStringLiteral("Einfgen1"), einfuegen);
    // The context item is cached and looked up again once it is deleted or belongs to another
    // form.
    static QPointer<QAction> kontexteinfuegen;
    if (!kontexteinfuegen || !gehoert_zu(kontexteinfuegen, this))
        if (QMenu *kontext = kontextmenu(QStringLiteral("Kontextmenu")))
            kontexteinfuegen = menuepunkt_suchen(kontext, QString::fromUtf8("Einfügen"));
    if (kontexteinfuegen)
        kontexteinfuegen->setEnabled(einfuegen);
    aktiv_setzen(this, QStringLiteral("ToolButton140"), einfuegen); // "Einfügen"

    // Deletable only when ebenennamen[2] is not empty and the active layer's protection entry is
    // 0.
    const bool ebeneloeschbar =
        !ebenennamen[2].isEmpty() && ebenenschutz[0][size_t(std::min<int>(aktiveebene, 64))] == 0;
    aktiv_setzen(this, QStringLiteral("AktuellenPlanteillschen1"), ebeneloeschbar);
    aktiv_setzen(this, QStringLiteral("SpeedButton48"), ebeneloeschbar); // "Aktuelle Ebene löschen"

    fixstatus();

    // The survey visits every element; it runs only when the store or what decides visibility
    // changed since the last one.
    if (!zustandsstand_gueltig_ || stand != zustandsstand_) {
        // All flags start false; each visible element sets the flag of its category.
        std::array<bool, 17> flaggen{};
        TCanvas *flaeche = &Zeichenflaeche->Canvas();
        // Elements are numbered from 1 to objektanzahl inclusive.
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            uint8_t ebene = 1;
            if (!objektsichtbar(flaeche, i, ebene))
                continue;
            const TObjektart art = objektart(i);
            int16_t stil = 0;
            // The line style is read only for kinds from art_linie to art_spline; for other kinds
            // stil stays 0.
            if (art >= art_linie && art <= art_spline)
                objektlinienstil(i, stil);
            switch (art) {
            case art_linie:
                // Styles 50 to 70 count as guide lines: a line of style 55 sets f_hilfslinien, one
                // of style 3 sets f_linien.
                flaggen[(stil >= 50 && stil <= 70) ? f_hilfslinien : f_linien] = true;
                break;
            case art_bogen:
                flaggen[(stil >= 50 && stil <= 70) ? f_hilfslinien : f_kreise] = true;
                break;
            case art_bezier:
            case art_spline: flaggen[f_splines] = true; break;
            case art_verlauf: flaggen[f_verlaeufe] = true; break;
            case art_bemassung: flaggen[f_bemassungen] = true; break;
            case art_bitmap: flaggen[f_bitmaps] = true; break;
            case art_fliesstext: flaggen[f_texte] = true; break;
            case art_metafile: flaggen[f_metafiles] = true; break;
            case art_flaechenfuellung: flaggen[f_fuellungen] = true; break;
            // Walls, doors and windows are recognised by the name of their group.
            case art_gruppenanfang: {
                QString name;
                gruppenname_lesen(i, name);
                if (name == QLatin1String("Fenster"))
                    flaggen[f_fenster] = true;
                else if (name == QString::fromUtf8("Tür"))
                    flaggen[f_tueren] = true;
                else if (name == QLatin1String("Mauerlinien"))
                    flaggen[f_waende] = true;
                break;
            }
            default: break;
            }
            // A negative style on a kind from art_bogen to art_spline counts the element as an
            // area: an empty hatch name sets f_flaechen, any other sets f_schraffuren, and a
            // texture number above 0 also sets f_texturen.
            if (art >= art_bogen && art <= art_spline && stil < 0) {
                QString schraffur;
                schraffurname(i, schraffur);
                flaggen[schraffur.isEmpty() ? f_flaechen : f_schraffuren] = true;
                int16_t nummer = 0;
                uint8_t groesse = 0;
                int16_t drehung = 0;
                textur(i, nummer, groesse, drehung);
                if (nummer > 0)
                    flaggen[f_texturen] = true;
            }
        }
        // Transparency is not judged per element but taken from transparenzsichtbar after
        // transparenz_pruefen has run.
        transparenz_pruefen(flaeche);
        flaggen[f_transparenzen] = transparenzsichtbar == 1;
        zustandsflaggen_ = flaggen;
        zustandsstand_ = stand;
        zustandsstand_gueltig_ = true;
    }
    // Applied on every changing tick, cached or not; zustandsflaggen_anwenden touches only groups
    // whose state differs.
    zustandsflaggen_anwenden(zustandsflaggen_);

    // Only for the area-drawing tools: while a selection or a fence is active, each colour field
    // shows only if its palette click flag is 1.
    if (werkzeugcode == wz_polygon || werkzeugcode == wz_flaeche_rechteck || werkzeugcode == wz_vollkreis ||
        werkzeugcode == wz_flaeche_ellipse || werkzeugcode == wz_flaeche_bogen ||
        werkzeugcode == wz_flaeche_ellipsenbogen || werkzeugcode == wz_flaeche_kreis_dreipunkte ||
        werkzeugcode == wz_flaeche_bogen_dreipunkte || werkzeugcode == wz_flaeche_bezierkurve ||
        werkzeugcode == wz_flaeche_spline || werkzeugcode == wz_flaeche_vieleck ||
        werkzeugcode == wz_kreissegment) {
        const bool auswahl = auswahlvorhanden == 1 || zaunaktiv == 1;
        element_sichtbar_setzen(QStringLiteral("Primaerfarbe"), !auswahl || palettenklickmerker == 1);
        element_sichtbar_setzen(QStringLiteral("Sekundaerfarbe"), !auswahl || palettenklickmerker2 == 1);
    }
    refreshpalette();

    Timer6->start();
    zustandstimerbereit = 1;
    // A changing tick resets the quiet count of this timer.
    zeitgeber_ruhig(Timer6, false);
}

// Puts a polling timer to sleep after one second's worth of unchanged ticks. With an interval of
// 100 that is 1000 / 100 = 10 ticks; an interval of 2000 gives 0, raised to 1 tick; an interval of
// 0 counts as 1, giving 1000 ticks.
void TFenster::zeitgeber_ruhig(QTimer *zeitgeber, bool unveraendert)
{
    TEingabezaehler *zaehler = eingabezaehler(this);
    if (!zaehler || !zeitgeber)
        return;
    TEingabezaehler::TSchlaefer &s = zaehler->eintrag(zeitgeber);
    // Any call clears the sleep mark, so only the stop below can set it.
    s.schlaeft = false;
    // A tick called while the timer is stopped puts nothing to sleep.
    if (!unveraendert || !zeitgeber->isActive()) {
        s.ruhig = 0;
        return;
    }
    // A second of ticks that found nothing new.
    if (++s.ruhig < std::max(1, 1000 / std::max(1, zeitgeber->interval())))
        return;
    s.ruhig = 0;
    s.schlaeft = true;
    zaehler->einer_schlaeft = true;
    // Stopped here; wecken starts it again on the next input, mouse move, picture or clipboard
    // change.
    zeitgeber->stop();
}

// False also for a timer that was never registered.
bool TFenster::zeitgeber_schlaeft(QTimer *zeitgeber)
{
    if (TEingabezaehler *zaehler = eingabezaehler(this))
        for (const TEingabezaehler::TSchlaefer &s : zaehler->schlaefer)
            if (s.zeitgeber == zeitgeber)
                return s.schlaeft;
    return false;
}

// Clears the sleep mark without restarting, for a timer stopped on purpose, so that wecken leaves
// it stopped.
void TFenster::zeitgeber_angehalten(QTimer *zeitgeber)
{
    if (TEingabezaehler *zaehler = eingabezaehler(this))
        for (TEingabezaehler::TSchlaefer &s : zaehler->schlaefer)
            if (s.zeitgeber == zeitgeber) {
                s.schlaeft = false;
                s.ruhig = 0;
            }
}

// Each group is written only when its first item differs from the flag, so that unchanged
// menus are not touched.
void TFenster::zustandsflaggen_anwenden(const std::array<bool, 17> &flaggen)
{
    // The groups are looked up once; the menus do not change their items.
    if (kategoriegruppen_.empty()) {
        // Resized before the lookup, so the table is no longer empty even when no item is found,
        // and a failed lookup is not repeated on later ticks.
        kategoriegruppen_.resize(f_anzahl);
        std::array<QMenu *, 3> menues{};
        // The three menus are found by their captions anywhere in the form.
        for (size_t m = 0; m < 3; ++m)
            if (QAction *a = menuepunkt_suchen(nullptr, QString::fromUtf8(kategoriemenues[m])))
                menues[m] = a->menu();
        QMenu *doppelte = nullptr;
        if (QAction *a = menuepunkt_suchen(nullptr, QString::fromUtf8("Löschen aller doppelten")))
            doppelte = a->menu();
        for (size_t f = 0; f < f_anzahl; ++f) {
            const QString text = QString::fromUtf8(kategorien[f]);
            // Categories from f_waende on are looked up only in the first menu.
            const size_t bis = f >= f_waende ? 1 : 3;
            for (size_t m = 0; m < bis; ++m)
                if (menues[m])
                    if (QAction *a = menuepunkt_suchen(menues[m], text))
                        kategoriegruppen_[f].push_back(a);
            // The "Löschen aller doppelten" menu adds one item each to the circle and line groups.
            if (doppelte && f == f_kreise)
                if (QAction *a = menuepunkt_suchen(doppelte, QString::fromUtf8("&Kreise && Ellipsen...")))
                    kategoriegruppen_[f].push_back(a);
            if (doppelte && f == f_linien)
                if (QAction *a = menuepunkt_suchen(doppelte, QStringLiteral("&Linien...")))
                    kategoriegruppen_[f].push_back(a);
        }
    }
    for (size_t f = 0; f < f_anzahl; ++f) {
        const std::vector<QAction *> &gruppe = kategoriegruppen_[f];
        // A group counts as in step when its first item already matches the flag; otherwise every
        // item is written.
        if (gruppe.empty() || gruppe.front()->isEnabled() == flaggen[f])
            continue;
        for (QAction *a : gruppe)
            a->setEnabled(flaggen[f]);
    }
}

// Enables the layer commands when the active layer's entry in ebenenschutz[0] is 0; the sublayer
// commands also need the sublayer's entry in ebenenschutz[ebene] to be 0.
void TFenster::fixstatus()
{
    const size_t ebene = size_t(std::min<int>(aktiveebene, 64));
    bool unterebene = false;
    const bool geschuetzt = ebenenschutz[0][ebene] != 0;
    aktiv_setzen(this, QStringLiteral("AktuellenPlanteilverschieben1"), !geschuetzt);
    aktiv_setzen(this, QStringLiteral("AktiverPlanteil1"), !geschuetzt);
    aktiv_setzen(this, QStringLiteral("SpeedButton46"), !geschuetzt); // "Aktuelle Ebene markieren"
    aktiv_setzen(this, QStringLiteral("SpeedButton47"), !geschuetzt); // "Aktuelle Ebene verschieben"
    // With the layer protected, the sublayer commands stay off whatever the sublayer's own entry
    // holds.
    if (!geschuetzt)
        unterebene = ebenenschutz[ebene][size_t(std::min<int>(aktiveunterebene, 64))] == 0;
    aktiv_setzen(this, QStringLiteral("SpeedButton49"), unterebene); // "Aktuelle Unterebene markieren"
    aktiv_setzen(this, QStringLiteral("SpeedButton50"), unterebene); // "... verschieben"
    aktiv_setzen(this, QStringLiteral("SpeedButton51"), unterebene); // "... löschen"
    aktiv_setzen(this, QStringLiteral("AktuelleFolielschen1"), unterebene);
    aktiv_setzen(this, QStringLiteral("N52"), unterebene);
    aktiv_setzen(this, QStringLiteral("AktiveEbene2"), unterebene);
}

// Sets bitmapfunktionenaktiv and enables the bitmap commands, some by object name and some by menu
// caption.
void TFenster::bitmapfunktionen_aktiv()
{
    bitmapfunktionenaktiv = 1;
    for (const char *name : {"UmwandelninGraustufen1", "Stufenreduzieren1", "Invertieren1", "Aushhlen1",
                             "Filtern1", "Vektorisieren1"})
        element_aktiv_setzen(QString::fromLatin1(name), true);
    for (const char *text : {"Auflösung reduzieren", "Alphatransparenz bearbeiten", "Weicher Rand"})
        if (QAction *a = menuepunkt_suchen(nullptr, QString::fromUtf8(text)))
            a->setEnabled(true);
}

// The exact reverse of bitmapfunktionen_aktiv, with the same names and captions.
void TFenster::bitmapfunktionen_inaktiv()
{
    bitmapfunktionenaktiv = 0;
    for (const char *name : {"UmwandelninGraustufen1", "Stufenreduzieren1", "Invertieren1", "Aushhlen1",
                             "Filtern1", "Vektorisieren1"})
        element_aktiv_setzen(QString::fromLatin1(name), false);
    for (const char *text : {"Auflösung reduzieren", "Alphatransparenz bearbeiten", "Weicher Rand"})
        if (QAction *a = menuepunkt_suchen(nullptr, QString::fromUtf8(text)))
            a->setEnabled(false);
}

// Selection blinking: the picked reference elements are drawn straight onto the surface,
// alternately highlighted and white.
void TFenster::Timer5Timer()
{
    // Buffered drawing is switched off so the highlight goes straight onto the surface, and
    // restored at the end.
    const uint8_t puffer = pufferzeichnen;
    pufferzeichnen = 0;
    const uint8_t vorher = blinkbyte_;
    // Flips between 0 and 1 on every tick; the phase before the flip picks what is drawn.
    blinkbyte_ = blinkbyte_ == 1 ? 0 : 1;
    const auto zeichnen = [this] {
        // Multiple trimming highlights all trim lines, at most 1000, skipping numbers outside 1 to
        // objektanzahl.
        if (werkzeugcode == wz_linien_trimmen && mehrfachtrimmen == 1) {
            for (uint16_t k = 1; k <= std::min<uint16_t>(trimmlinienanzahl, 1000); ++k) {
                const int32_t i = int32_t(trimmlinien[k].objekt);
                if (i >= 1 && i <= objektanzahl)
                    objektzeichnen(i, 0);
            }
        } else if (gefundenesobjekt >= 1 && gefundenesobjekt <= objektanzahl) {
            objektzeichnen(gefundenesobjekt, 0);
        }
        // The angle-bisector tools also highlight their second element.
        if ((werkzeugcode == wz_winkelhalbierende || werkzeugcode == wz_hilfslinie_winkelhalbierende) &&
            zweitesobjekt >= 1 && zweitesobjekt <= objektanzahl)
            objektzeichnen(zweitesobjekt, 0);
    };
    if (gefundenesobjekt != 0) {
        // Without blinking the element is drawn once in the highlight phase on each tick.
        if (auswahlblinkend != 1) {
            blinkphase = 1;
            zeichnen();
            blinkphase = 0;
        } else if (vorher != 1) {
            weisszeichnen = 1;
            zeichnen();
            weisszeichnen = 0;
            Timer5->setInterval(50);
        } else {
            weisszeichnen = 0;
            zeichnen();
            Timer5->setInterval(350);
        }
        // Ending draws the element once more in its normal look, so it is not left white, then
        // stops the timer.
        if (blinkenbeenden == 1) {
            blinkphase = 0;
            weisszeichnen = 0;
            zeichnen();
            Timer5->stop();
            blinkenbeenden = 0;
        }
    }
    pufferzeichnen = puffer;
}

// Runs for one interval only and stops itself at its first tick.
void TFenster::Timer2Timer() { Timer2->stop(); }

void TFenster::Timer3Timer()
{
    bool gewaehlt = false;
    if (auto *liste = findChild<QListWidget *>(QStringLiteral("Symbollistbox")))
        gewaehlt = liste->currentRow() >= 0;
    element_aktiv_setzen(QStringLiteral("Button1"), gewaehlt);
    element_aktiv_setzen(QStringLiteral("SpeedButton60"), gewaehlt);
    // Starts at -1 so the first tick always counts as a change.
    static int vorher = -1;
    zeitgeber_ruhig(Timer3, vorher == int(gewaehlt));
    vorher = int(gewaehlt);
}

// Three lamps, Shape1 to Shape3: application active, this window active, and the fensteraktiv
// flag; green when true, red when false.
void TFenster::Timer4Timer()
{
    const bool lampen[3] = {QApplication::applicationState() == Qt::ApplicationActive, isActiveWindow(),
                            fensteraktiv == 1};
    for (int k = 0; k < 3; ++k)
        if (QWidget *lampe = findChild<QWidget *>(QStringLiteral("Shape%1").arg(k + 1))) {
            QPalette p = lampe->palette();
            p.setColor(QPalette::Window, farbe_zu_qcolor(lampen[k] ? clGreen : clRed));
            lampe->setAutoFillBackground(true);
            lampe->setPalette(p);
        }
}

// Watches only while the form counts as inactive: the deactivation handlers start it again.
void TFenster::Timer8Timer()
{
    // Sets fensteraktiv again once the application and this window are both active, then stops
    // watching.
    if (fensteraktiv == 0 && QApplication::applicationState() == Qt::ApplicationActive && isActiveWindow())
        fensteraktiv = 1;
    if (fensteraktiv != 0)
        Timer8->stop();
}

// The store debugger refreshes itself through its activation handler.
void TFenster::DebugtimerTimer()
{
    // Calls the slot by name through Qt's meta-object system.
    if (sysdebugger)
        QMetaObject::invokeMethod(sysdebugger, "FormActivate");
}

// Restores the program title in the status line unless the progress bar is shown, and restarts the
// interface-state tick.
void TFenster::StatuszeileMouseMove(QObject *)
{
    bool fortschritt = false;
    if (!element_sichtbar(QStringLiteral("Fortschrittsanzeige"), fortschritt) || !fortschritt)
        element_text_setzen(QStringLiteral("statusanzeige"), programmtitel);
    Timer6->start();
    zustandstimerbereit = 1;
}

void TFenster::repainttimerTimer()
{
    repainttimer->stop();
    const int32_t w = Zeichenflaeche->width(), h = Zeichenflaeche->height();
    // Copies the back buffer only if it covers the whole surface; the rubber band coordinates are
    // reset to -1 and the selection frame is drawn again on top.
    if (pufferbreite >= w && pufferhoehe >= h) {
        Zeichenflaeche->Canvas().BitBlt(0, 0, w, h, bildpuffer.Bild(), 0, 0, SRCCOPY);
        Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
        gummibandx = -1;
        gummibandy = -1;
        auswahlrahmenregel();
    } else {
        // The surface grew since the last full repaint.
        Figurzeichnen();
    }
}

// Stops panning as soon as the cursor leaves the surface; the bounds include one pixel past its
// width and height.
void TFenster::pantimerTimer()
{
    const QPoint zeiger = QCursor::pos();
    const QPoint oben = Zeichenflaeche->mapToGlobal(QPoint(0, 0));
    if (zeiger.x() >= oben.x() && zeiger.x() <= oben.x() + Zeichenflaeche->width() &&
        zeiger.y() >= oben.y() && zeiger.y() <= oben.y() + Zeichenflaeche->height())
        return;
    panaktiv = 0;
    pantimer->stop();
}

void TFenster::cursortimerTimer()
{
    const int tasten[4] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    // Without a held arrow key a tick can do nothing: the timer sleeps until the next arrow
    // key goes down (eventFilter), so that the program at rest is not woken a hundred times
    // a second.
    if (std::none_of(std::begin(tasten), std::end(tasten),
                     [](int taste) { return taste_gehalten(taste); })) {
        cursortimer->stop();
        return;
    }
    // Scrolls only with the selection tool and without file access.
    if (dateizugriff != 0 || werkzeugcode != wz_auswahl)
        return;
    // The focus widget is looked up once and kept.
    if (!dummy_)
        dummy_ = findChild<QWidget *>(QStringLiteral("dummy"));
    const QWidget *dummy = dummy_;
    // Arrow keys scroll only while the dummy widget has focus.
    if (!dummy || !dummy->hasFocus())
        return;
    for (int taste : tasten) {
        if (!taste_gehalten(taste))
            continue;
        const bool waagrecht = taste == Qt::Key_Left || taste == Qt::Key_Right;
        const int groesse = waagrecht ? Zeichenflaeche->width() : Zeichenflaeche->height();
        // One step is an eighth of the visible size times pixelgroesse, at least 1: a surface 800
        // wide with pixelgroesse 1 scrolls by 100.
        const int schritt = std::max<int>(1, int(Round(groesse * pixelgroesse / 8)));
        QScrollBar *balken = waagrecht ? hscrollbar : vscrollbar;
        const bool zurueck = taste == Qt::Key_Left || taste == Qt::Key_Up;
        balken->setValue(balken->value() + (zurueck ? -schritt : schritt));
        fadenkreuzverdeckt = 1;
        // Only one key acts per tick, taken in the order Left, Right, Up, Down.
        break;
    }
}

// The help viewer is a window of its own: it goes with the main window.
void TFenster::FormDestroy()
{
    // Finds the help viewer among the top-level windows by its object name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Hilfefenster"))
            w->close();
}
