// The keyboard side of the drawing surface: the coordinate-entry panel in the main form (its
// edits with their limits and the focus walk, the live preview, the relative/polar boxes, OK),
// the hidden edit "dummy" that holds the keyboard while the surface is in use, the Enter key
// and the menu shortcuts that step aside while text is typed.
#include "mainwindow/fenster.h"

#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/startwerte.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"
#include "view/zahleneingabe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

#include <cstring>

namespace {

// The order is x, y for each of the three groups, so index 2*g is the x edit of group g+1.
// CheckBox1Click and Button2Click rely on this.
const char *const eingabefelder[6] = {"x1eingabe", "y1eingabe", "x2eingabe",
                                      "y2eingabe", "x3eingabe", "y3eingabe"};
// There are two boxes per group: kaesten[2*g] and kaesten[2*g+1] belong to the group whose x edit
// is eingabefelder[2*g].
const char *const kaesten[6] = {"CheckBox1", "CheckBox3", "CheckBox4",
                                "CheckBox5", "CheckBox6", "CheckBox7"};

// The shortcuts the menu had when the form was built, put back after text typing (the zoom-all
// key is gesamtansichtkurzbefehl of the view routines).
QKeySequence loeschenkurzbefehl, tastaturkurzbefehl;

// 1 while OK of the panel runs: leaving an edit for the button walks no focus.
bool oklaeuft = false;

// It returns null when no control has this name or when the control is not a widget.
QWidget *widget(const char *name) { return qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))); }

// It returns null as long as no form exists.
QAction *aktion(const char *name)
{
    return Fenster ? Fenster->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

bool sichtbar(const char *name)
{
    // isHidden looks only at the widget's own hide state, so a child of a hidden parent still
    // counts as shown here.
    const QWidget *w = widget(name);
    return w && !w->isHidden();
}

bool bereit(const char *name)
{
    // A control is ready when it exists, is not hidden and is enabled.
    const QWidget *w = widget(name);
    return w && !w->isHidden() && w->isEnabled();
}

void fokus(const char *name)
{
    if (QWidget *w = widget(name))
        w->setFocus(Qt::OtherFocusReason);
}

// Focus into an x edit that is enabled and visible in a visible group.
bool xfokus(const char *feld, const char *gruppe)
{
    // The result tells the caller whether focus moved, so the caller can fall back to another
    // control.
    if (!bereit(feld) || !sichtbar(gruppe))
        return false;
    fokus(feld);
    return true;
}

bool ist_name(const QObject *o, const char *name)
{
    return o && o->objectName() == QLatin1String(name);
}

bool im_panel(const QWidget *w)
{
    // The walk also accepts the panel itself. When there is no panel, or no widget is given, the
    // result is false.
    const QWidget *panel = widget("Koordinateneingabe");
    for (; w; w = w->parentWidget())
        if (w == panel)
            return true;
    return false;
}

// Nobody sees the caret of "dummy": while it holds the keyboard no caret blinks, so the
// program at rest is not woken twice a second for it. Only the edit with the keyboard blinks,
// so the flash time is back before any other edit takes it.
void caret_ruht(bool ruht)
{
    // A blinkzeit of -1 means nothing is saved. Repeated calls with the same value do nothing, so
    // a second FocusIn cannot overwrite a saved time of, say, 1000 ms with 0.
    static int blinkzeit = -1;
    QStyleHints *hinweise = QGuiApplication::styleHints();
    if (ruht && blinkzeit < 0) {
        blinkzeit = hinweise->cursorFlashTime();
        hinweise->setCursorFlashTime(0);
    } else if (!ruht && blinkzeit >= 0) {
        hinweise->setCursorFlashTime(blinkzeit);
        blinkzeit = -1;
    }
}

// Hands the focus and key events of the panel's controls and of "dummy" to the form's
// handlers.
class TTastaturfilter : public QObject {
public:
    explicit TTastaturfilter(TFenster *form) : QObject(form), form_(form) {}
    // The flash time is restored when the filter goes, in case "dummy" still holds the keyboard
    // then.
    ~TTastaturfilter() override { caret_ruht(false); }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        const QEvent::Type typ = ereignis->type();
        // On "dummy", focus changes switch the caret, and losing focus also runs dummyExit. All
        // other events go to the edit unchanged.
        if (ist_name(objekt, "dummy")) {
            if (typ == QEvent::FocusIn || typ == QEvent::FocusOut)
                caret_ruht(typ == QEvent::FocusIn);
            if (typ == QEvent::FocusOut)
                form_->dummyExit(objekt);
            // The edit only holds the keyboard for the surface: it claims no key that a menu
            // has as its shortcut (a line edit would keep Ctrl+Z, Ctrl+C, Del and the like).
            if (typ == QEvent::ShortcutOverride) {
                // Ignoring the override while consuming the event keeps it from the edit and lets
                // Qt try the key as a menu shortcut.
                ereignis->ignore();
                return true;
            }
            return false;
        }
        // Leaving an edit always runs x1eingabeExit. KoordinateneingabeExit runs only when the
        // focus goes outside the panel, including to no widget at all.
        if (typ == QEvent::FocusIn) {
            form_->x1eingabeEnter(objekt);
        } else if (typ == QEvent::FocusOut) {
            form_->x1eingabeExit(objekt);
            if (!im_panel(QApplication::focusWidget()))
                form_->KoordinateneingabeExit(objekt);
        } else if (typ == QEvent::KeyPress && ist_name(objekt, "x1eingabe")) {
            auto *taste = static_cast<QKeyEvent *>(ereignis);
            if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
                // Return and Enter both reach the handler as code 13, the value x1eingabeKeyDown
                // tests. A code cleared to 0 means the key was used, and the event is then
                // consumed.
                uint16_t code = 13;
                form_->x1eingabeKeyDown(objekt, code, 0);
                return code == 0;
            }
            if (!taste->text().isEmpty()) {
                QChar zeichen = taste->text().at(0);
                form_->x1eingabeKeyPress(objekt, zeichen);
                // A character cleared by the handler is consumed, so it is not typed into the
                // edit.
                return zeichen.isNull();
            }
        }
        return false;
    }

private:
    TFenster *form_;
};

} // namespace

// The filter is a child of the form and is shared by the six edits and "dummy". The two shortcuts
// saved here are what menuein puts back, so this has to run before menuaus clears them.
void TFenster::tastatur_einrichten()
{
    auto *filter = new TTastaturfilter(this);
    for (const char *name : eingabefelder) {
        if (auto *e = qobject_cast<QLineEdit *>(bedienelement(QString::fromLatin1(name), this))) {
            e->installEventFilter(filter);
            connect(e, &QLineEdit::textChanged, this, [this, e] { x1eingabeChange(e); });
        }
    }
    for (const char *name : kaesten)
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), this)))
            connect(b, &QAbstractButton::clicked, this, [this, b] { CheckBox1Click(b); });
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("Button2"), this)))
        connect(b, &QAbstractButton::clicked, this, [this, b] { Button2Click(b); });
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("BitBtn2"), this)))
        // The input dispatch runs BitBtn2Click on this click; the shortcuts come back after it.
        connect(b, &QAbstractButton::clicked, this, [] { shortcutsein(); });
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("ToolButton83"), this)))
        connect(b, &QAbstractButton::clicked, this, [this, b] { ToolButton83Click(b); });
    if (auto *d = qobject_cast<QLineEdit *>(bedienelement(QStringLiteral("dummy"), this))) {
        d->installEventFilter(filter);
        connect(d, &QLineEdit::textChanged, this, [this, d] { dummyChange(d); });
    }
    if (QAction *a = aktion("MarkiertenBereich1"))
        loeschenkurzbefehl = a->shortcut();
    if (QAction *a = aktion("Tastatur1"))
        tastaturkurzbefehl = a->shortcut();
}

void TFenster::Tastatureingabeeinblenden(QObject *)
{
    if (QWidget *panel = widget("Koordinateneingabe"))
        panel->show();
    // The height is learned after the panel is shown. The cursor clip is released and the form
    // lays itself out again.
    koordinateneingabe_hoehe_lernen();
    if (cursorbegrenzt == 1)
        cursorclip(0);
    FormResize();
}

void TFenster::x1eingabeEnter(QObject *Sender)
{
    // The Delete shortcut is withdrawn while an edit has the focus, so Delete edits the text
    // instead of deleting the selection.
    shortcutsaus();
    eingabefeld_faerben(qobject_cast<QLineEdit *>(Sender), clAqua);
}

void TFenster::x1eingabeExit(QObject *Sender)
{
    auto *feld = qobject_cast<QLineEdit *>(Sender);
    if (!feld)
        return;
    eingabefeld_faerben(feld, clWindow);
    // The value is clamped to ±10,000,000 whenever an edit is left.
    editwert_begrenzen(feld, -10000000, 10000000);
    const QWidget *neu = QApplication::focusWidget();
    // No focus walk happens while OK runs, when no widget has the focus, or when the focus went to
    // OK or BitBtn2.
    if (oklaeuft || !neu || ist_name(neu, "Button2") || ist_name(neu, "BitBtn2"))
        return;
    // Leaving a y edit returns to the x edit of its group. When the x edit of group 3 is not
    // ready, or the following y edit is not ready, the walk goes to OK instead.
    if (ist_name(Sender, "y1eingabe")) {
        xfokus("x1eingabe", "GroupBox1");
    } else if (ist_name(Sender, "y2eingabe")) {
        xfokus("x2eingabe", "GroupBox2");
    } else if (ist_name(Sender, "y3eingabe")) {
        xfokus("x3eingabe", "GroupBox3");
        if (!bereit("x3eingabe"))
            fokus("Button2");
    } else if (ist_name(Sender, "x2eingabe")) {
        if (!bereit("y2eingabe"))
            fokus("Button2");
    } else if (ist_name(Sender, "x3eingabe")) {
        if (!bereit("y3eingabe"))
            fokus("Button2");
    }
}

void TFenster::x1eingabeChange(QObject *Sender)
{
    auto *feld = qobject_cast<QLineEdit *>(Sender);
    if (!feld)
        return;
    // The preview follows only typing into the focused edit; text set by code while the edit lacks
    // focus shows none.
    if (feld->hasFocus())
        koordinateneingabe_vorschau(Sender);
    feld->update();
}

void TFenster::x1eingabeKeyDown(QObject *, uint16_t &Key, TShiftState)
{
    // A Return sets Key to 0, which tells the filter the key was handled, and then acts as OK.
    if (Key == 13) {
        Key = 0;
        Button2Click(widget("Button2"));
    }
}

void TFenster::x1eingabeKeyPress(QObject *, QChar &Key)
{
    // Only an upper-case Q acts as OK and is swallowed; a lower-case q is typed as usual.
    if (Key == QLatin1Char('Q')) {
        Key = QChar();
        Button2Click(widget("Button2"));
    }
}

void TFenster::CheckBox1Click(QObject *Sender)
{
    koordinateneingabe_anpassen();
    statuszeile_schreiben();
    // The group is found from the box's position in kaesten. Example: CheckBox4 is kaesten[2], so
    // g is 1 and x2eingabe takes the focus if ready.
    for (int g = 0; g < 3; ++g) {
        const char *x = eingabefelder[2 * g];
        if (ist_name(Sender, kaesten[2 * g]) || ist_name(Sender, kaesten[2 * g + 1])) {
            if (bereit(x))
                fokus(x);
            return;
        }
    }
}

void TFenster::KoordinateneingabeExit(QObject *)
{
    // A rubber band coordinate of -1 means there is none, so clr runs only when one exists.
    if (gummibandx != -1 || gummibandy != -1) {
        clr();
        gummibandx = -1;
        gummibandy = -1;
    }
}

void TFenster::dummyChange(QObject *Sender)
{
    // Anything typed into "dummy" is cleared. The resulting change has empty text and does nothing
    // more.
    if (auto *d = qobject_cast<QLineEdit *>(Sender); d && !d->text().isEmpty())
        d->clear();
}

void TFenster::dummyExit(QObject *)
{
    // Nothing happens when the panel is hidden or no widget took the focus.
    if (!sichtbar("Koordinateneingabe") || !QApplication::focusWidget())
        return;
    // Each x edit that is ready takes the focus in turn, so the last ready one of the three keeps
    // it.
    xfokus("x1eingabe", "GroupBox1");
    xfokus("x2eingabe", "GroupBox2");
    xfokus("x3eingabe", "GroupBox3");
}

void TFenster::Tastatur1Click(QObject *)
{
    // An open coordinate panel is confirmed first, as with OK.
    if (sichtbar("Koordinateneingabe"))
        Button2Click(widget("Button2"));
    struct Ausfuehren {
        const char *panel, *hinweis;
    };
    for (const Ausfuehren &a : {Ausfuehren{"Drehpanel", "Drehung ausführen"},
                                Ausfuehren{"Verschiebenpanel", "Verschieben ausführen"},
                                Ausfuehren{"Skalierenpanel", "Skalieren ausführen"},
                                Ausfuehren{"Spiegelnpanel", "Spiegeln ausführen"}}) {
        QWidget *panel = widget(a.panel);
        if (!panel || panel->isHidden())
            continue;
        // In each visible transform panel, only the first button whose tooltip matches is clicked.
        for (QAbstractButton *b : panel->findChildren<QAbstractButton *>())
            if (b->toolTip() == QString::fromUtf8(a.hinweis)) {
                b->click();
                break;
            }
    }
    // An option field being typed in is confirmed by leaving it for the surface.
    for (const char *name : {"FSpinEdit1", "FSpinEdit2", "FSpinEdit3", "FSpinEdit5", "FSpinEdit6",
                             "FSpinEdit7", "FSpinEdit8", "FSpinEdit9", "FSpinEdit10", "FSpinEdit11",
                             "FSpinEdit16", "FSpinEdit17", "FSpinEdit19"}) {
        const QWidget *w = widget(name);
        const QWidget *f = QApplication::focusWidget();
        // Focus inside one of the listed option fields, or inside a child of one, moves to
        // "dummy", and the search stops there.
        if (w && f && (f == w || w->isAncestorOf(f))) {
            setdummyfocus();
            return;
        }
    }
}

void TFenster::Tastatureingabanaus1Click(QObject *)
{
    // This goes through the same toggle as ToolButton83 and then clears the rubber band
    // coordinates.
    ToolButton83Click(widget("ToolButton83"));
    gummibandx = -1;
    gummibandy = -1;
}

void TFenster::ToolButton83Click(QObject *Sender)
{
    const QWidget *knopf = qobject_cast<QWidget *>(Sender);
    // The help context comes from the sender's Tag property, or is 3 when the sender is not a
    // widget.
    hilfekontext = knopf ? knopf->property("Tag").toInt() : 3;
    QWidget *panel = widget("Koordinateneingabe");
    if (hilfemodus()) {
        hilfe_zeigen(hilfekontext);
        // The click changed nothing: the button shows the panel as it is.
        element_druecken(QStringLiteral("ToolButton83"), panel && !panel->isHidden());
        return;
    }
    // Hiding the panel resets klickinbearbeitung and lays out the form. Showing it also adjusts
    // the panel to the current state. Both paths end with no rubber band and the Delete shortcut
    // restored.
    if (panel && !panel->isHidden()) {
        element_druecken(QStringLiteral("ToolButton83"), false);
        panel->hide();
        klickinbearbeitung = 0;
        FormResize();
    } else {
        element_druecken(QStringLiteral("ToolButton83"), true);
        Tastatureingabeeinblenden(Sender);
        koordinateneingabe_anpassen();
    }
    gummibandx = -1;
    gummibandy = -1;
    shortcutsein();
}

void TFenster::Button2Click(QObject *Sender)
{
    hilfekontext = 1001;
    // The flag stops x1eingabeExit from walking the focus while the take-over moves it.
    oklaeuft = true;
    koordinateneingabe_uebernehmen(Sender);
    oklaeuft = false;
    const int phase = aktuelle_phase();
    const TWerkzeugcode c = werkzeugcode;
    const bool bogen = c == wz_kreisbogen_gegenuhrzeiger || c == wz_ellipsenbogen_gegenuhrzeiger ||
                       c == wz_kreisbogen_uhrzeiger || c == wz_ellipsenbogen_uhrzeiger ||
                       c == wz_flaeche_bogen || c == wz_flaeche_ellipsenbogen;
    bool gesetzt = false;
    // The focus goes by input phase. In phase 4 of the arc tools it goes to y3eingabe; in phases 1
    // to 3 it goes to the x edit of that group (phase 2 gives x2eingabe in GroupBox2). Otherwise
    // it goes to OK.
    if (phase == 4 && bogen)
        gesetzt = xfokus("y3eingabe", "GroupBox3");
    else if (phase >= 1 && phase <= 3)
        gesetzt = xfokus(eingabefelder[2 * (phase - 1)], phase == 1 ? "GroupBox1" : phase == 2 ? "GroupBox2" : "GroupBox3");
    if (!gesetzt)
        fokus("Button2");
    shortcutsein();
}

void TFenster::menuaus()
{
    // All four menu keys are cleared while text is typed.
    for (const char *name : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1", "GesamteZeichnung2"})
        if (QAction *a = aktion(name))
            a->setShortcut(QKeySequence());
}

void TFenster::menuein()
{
    if (QAction *a = aktion("MarkiertenBereich1"))
        a->setShortcut(loeschenkurzbefehl);
    if (QAction *a = aktion("Tastatur1"))
        a->setShortcut(tastaturkurzbefehl);
    QAction *blatt = aktion("GesamtesBlatt1");
    QAction *zeichnung = aktion("GesamteZeichnung2");
    // The zoom-all key goes to GesamtesBlatt1 when layoutmodus is 1 and to GesamteZeichnung2
    // otherwise, so it is never on both actions at once.
    const bool layout = layoutmodus == 1;
    const QKeySequence gesamt(gesamtansichtkurzbefehl);
    if (blatt)
        blatt->setShortcut(layout ? gesamt : QKeySequence());
    if (zeichnung)
        zeichnung->setShortcut(layout ? QKeySequence() : gesamt);
}

void TFenster::shortcutsaus()
{
    // Only the Delete action loses its key; the other shortcuts stay.
    if (QAction *a = aktion("MarkiertenBereich1"))
        a->setShortcut(QKeySequence());
}

void TFenster::shortcutsein()
{
    // This sets the plain Delete key rather than the sequence saved at setup, and ends the
    // option-field state.
    if (QAction *a = aktion("MarkiertenBereich1"))
        a->setShortcut(QKeySequence(Qt::Key_Delete));
    optionsfeldaktiv = 0;
}
