/*
 * Sets up the option fields of the tool panels: their captions, limits and start values, plus the
 * rotation preset buttons. It also connects the enter, exit and change handlers that copy field
 * values into the kernel's option variables. On enter, a field stores its value for Esc in
 * spinwertvorher, shortcuts go off and optionsfeldaktiv is set. optionsfeld_verlassen turns
 * shortcuts back on, clamps the field and takes its value. Lengths convert between display and
 * drawing units through einheitenfaktor times the active layer's scale. TFeldfilter handles the
 * count spin boxes' focus, presses on the guide-line colour panel and right clicks on the n-gon
 * buttons.
 */
#include "palettes/optionsfelder.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "platform/farbauswahl.h"
#include "platform/grundtypen.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "tools/figurwerkzeuge.h"
#include "kernel/werkzeugzustand.h"
#include "view/ebenenlisten.h"
#include "platform/fspinedit.h"
#include "view/statuszeile.h"
#include "view/zahleneingabe.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Null when the element is missing or is not a TFSpinEdit.
TFSpinEdit *feld(const char *name) { return qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name))); }

QSpinBox *zaehler(const char *name) { return qobject_cast<QSpinBox *>(bedienelement(QString::fromLatin1(name))); }

// The scale of the active layer, the drawing's where the layer has none.
double ebenenmassstab()
{
    // A layer index beyond the list, or a stored scale of 0, falls back to zeichnungsmassstab.
    const double s = aktiveebene < ebenenmassstaebe.size() ? ebenenmassstaebe[aktiveebene] : 0.0;
    return s != 0.0 ? s : zeichnungsmassstab;
}

// The field's value when its text is a number as it stands (no expression).
bool zahl_im_feld(const TFSpinEdit *f, double &wert)
{
    // The text is trimmed and its decimal separator adjusted before parsing. Empty text counts as
    // 0 and succeeds. Text that does not parse, or parses to infinity or NaN, returns false.
    QString t = f->text().trimmed();
    dezimaltrenner_angleichen(t);
    if (t.isEmpty()) {
        wert = 0.0;
        return true;
    }
    return TryStrToFloat(t, wert) && std::isfinite(wert);
}

// A caption before (or after) the field in its panel.
void beschriften(QWidget *panel, const char *objektname, const QString &text, int stelle)
{
    // Nothing is added when the panel is null or already has a child with that object name, so
    // repeated set-up adds no second caption. stelle -1 appends the label at the end of the
    // layout.
    if (!panel || (objektname && bedienelement(QString::fromLatin1(objektname), panel)))
        return;
    auto *l = qobject_cast<QBoxLayout *>(panel->layout());
    if (!l)
        return;
    auto *label = new QLabel(text, panel);
    if (objektname)
        label->setObjectName(QString::fromLatin1(objektname));
    l->insertWidget(stelle < 0 ? l->count() : stelle, label);
}

// The set-up of one field: the field and panel names, the captions before and after it (or the
// name of a unit label, which takes einheitenname), the number of decimals, and the limits and
// start value.
struct Feldvorgabe {
    const char *name, *panel;
    const char *vorher, *nachher; // captions; nachher may be the unit label's name
    const char *einheitlabel;
    int nachkommastellen;
    float min, max, wert;
};

// The fields with their captions, limits and start values. Where min equals max the init
// routines set the limits.
constexpr Feldvorgabe vorgaben[] = {
    {"FSpinEdit1", "winkelpanel", "Winkel zur Referenzlinie:", "°", nullptr, 2, -360, 360, 0},
    {"FSpinEdit2", "Teilerpanel", "Teilungsverhältnis:", "%", nullptr, 2, 0, 0, 50},
    {"FSpinEdit3", "Abstandpanel", "Abstand zur Referenzlinie:", nullptr, "Label26", 4, 0, 0, 1},
    {"FSpinEdit5", "Abstandpanel2", "Abstand zur Referenzlinie:", nullptr, "Label28", 4, 0, 0, 1},
    {"FSpinEdit6", "Winkelpanel2", "Winkel zur Referenzlinie:", "°", nullptr, 2, -360, 360, 45},
    {"FSpinEdit7", "Teilerpanel2", "Teilungsverhältnis:", "%", nullptr, 2, 0, 0, 50},
    {"FSpinEdit8", "fasenpanel", "Länge:", nullptr, "Label36", 4, 0, 0, 5},
    {"FSpinEdit9", "Abrundenpanel", "Radius:", nullptr, "Label38", 4, 0, 0, 5},
    {"FSpinEdit10", "teilerpanel3", "Teilstücke:", nullptr, nullptr, 0, 2, 100, 2},
    {"FSpinEdit4", "kdrehpanel", nullptr, "°", nullptr, 2, -360, 360, 0},
    {"FSpinEdit21", "Messen1panel", nullptr, nullptr, nullptr, 2, 0, 0, 2},
};

// Fields whose value on entry Esc puts back.
bool mit_eintrittswert(int n) { return (n >= 1 && n <= 3) || (n >= 5 && n <= 11) || n == 16 || n == 17 || n == 19; }

// Takes the number after the nine characters of "FSpinEdit": "FSpinEdit17" gives 17. A name with
// some other start, or a tail that is not a number, gives 0.
int feldnummer(const QObject *o)
{
    const QString name = o->objectName();
    if (!name.startsWith(QLatin1String("FSpinEdit")))
        return 0;
    bool ok = false;
    const int n = name.mid(9).toInt(&ok);
    return ok ? n : 0;
}

// The shared enter handler of the option and transform fields.
void feld_betreten(QObject *f)
{
    // Clearing the lock on every enter lets drehwinkel_geaendert act on the field's changes again.
    drehwinkelsperre = 0;
    const int n = feldnummer(f);
    if (mit_eintrittswert(n))
        if (auto *s = qobject_cast<TFSpinEdit *>(f))
            spinwertvorher[size_t(n - 1)] = s->GetValue();
    fensterdienste().shortcutsaus();
    optionsfeldaktiv = 1;
}

// The shared exit handler of the fields that keep no value of their own here (the rotation
// angle, the transform, corner and dimension fields): the Delete key stays with the fields.
void feld_verlassen_gemeinsam(QObject *) { fensterdienste().shortcutsaus(); }

// The ratio field is used only with one line; more lines share the distance evenly.
void anzahl_geaendert(const char *anzahlname, const char *verhaeltnisname, double &ziel)
{
    QSpinBox *anzahl = zaehler(anzahlname);
    TFSpinEdit *verhaeltnis = feld(verhaeltnisname);
    if (!anzahl || !verhaeltnis)
        return;
    // With a count of 3, the ratio field is disabled and greyed and ziel is left alone. With a
    // count of 1, the field is enabled, black again, and ziel takes its value.
    const bool eine = anzahl->value() == 1;
    verhaeltnis->setEnabled(eine);
    QPalette p = verhaeltnis->palette();
    p.setColor(QPalette::Text, eine ? QColor(Qt::black) : QColor(192, 192, 192));
    verhaeltnis->setPalette(p);
    if (eine)
        ziel = verhaeltnis->GetValue();
}

// The change of the second distance field: shown and drawing value; a text that is no number
// yet (an expression being typed) leaves both.
void abstand2_geaendert()
{
    TFSpinEdit *f = feld("FSpinEdit5");
    double wert = 0;
    if (!f || !zahl_im_feld(f, wert))
        return;
    // The field shows display units, while referenzabstand holds drawing units. For example, 50
    // with einheitenfaktor 10 and scale 1 stores 50 shown and 5 in the drawing. A zero divisor or
    // a result that is not finite changes nothing.
    const double teiler = einheitenfaktor * ebenenmassstab();
    if (teiler == 0.0 || !std::isfinite(wert / teiler))
        return;
    abstandanzeigewert = wert;
    referenzabstand = wert / teiler;
}

// The turn of the coordinate system (and of the grid when both turn).
void drehwinkel_geaendert()
{
    // While drehwinkelsperre is 1, changes of the field are ignored. feld_betreten clears the
    // lock.
    if (drehwinkelsperre == 1)
        return;
    TFSpinEdit *f = feld("FSpinEdit4");
    double wert = 0;
    if (!f || !zahl_im_feld(f, wert))
        return;
    koordinatensystemwinkel = wert;
    if (rastermitdrehen == 1)
        rasterwinkel = wert;
    // The rulers are locked for any non-zero angle, and the drawing is then redrawn.
    fensterdienste().lineale_sperren(wert != 0.0);
    fensterdienste().Figurzeichnen();
}

// The colour panel of the guide lines: any button opens the colour dialog.
void hilfslinienfarbe_waehlen()
{
    QWidget *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("hlfarbenpanel")));
    if (!panel)
        return;
    TFarbdialog &dialog = Farbauswahl();
    // The dialog starts from the panel's "Color" property when it has one, and otherwise from
    // hilfslinienfarbe.
    dialog.Color = TColor(panel->property("Color").isValid() ? panel->property("Color").toInt()
                                                             : hilfslinienfarbe);
    if (dialog.Execute(hauptfenster()))
        panelfarbe_setzen(panel, int32_t(dialog.Color));
    // A cancelled dialog leaves the panel's colour, and hilfslinienfarbe takes it back from the
    // property. Only a panel with no property takes the dialog's colour. ComboBox2 is repainted to
    // show the new colour.
    hilfslinienfarbe = panel->property("Color").isValid() ? panel->property("Color").toInt() : int32_t(dialog.Color);
    if (QWidget *stil = qobject_cast<QWidget *>(bedienelement(QStringLiteral("ComboBox2"))))
        stil->update();
}

// "Definition über Innenkreis" of the drawing (or the area) panel: the n-gon button's picture
// follows it, and the button is down while its tool runs.
void innenkreis_geklickt(bool flaeche)
{
    const QString kasten = flaeche ? QStringLiteral("CheckBox29") : QStringLiteral("CheckBox28");
    const QString knopf = flaeche ? QStringLiteral("ToolButton112") : QStringLiteral("ToolButton48");
    bool an = false;
    element_gedrueckt(kasten, an);
    if (QObject *k = bedienelement(knopf))
        k->setProperty("ImageIndex", flaeche ? (an ? 15 : 2) : (an ? 22 : 13));
    if (werkzeugcode == (flaeche ? 37 : 36))
        element_druecken(knopf, true);
}

// Focus of the count fields (spin boxes), the mouse on the colour panel and the right button
// on the n-gon buttons.
class TFeldfilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A press on the colour panel is consumed here, so the panel handles no press of its own.
        if (e->type() == QEvent::MouseButtonPress && o->objectName() == QLatin1String("hlfarbenpanel")) {
            hilfslinienfarbe_waehlen();
            return true;
        }
        // A right press is consumed, so the button is neither pressed nor does it start its tool.
        // ToolButton112 clicks CheckBox29 and the other filtered objects click CheckBox28. The
        // click's clicked signal then runs innenkreis_geklickt.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            // The right button toggles the box; the tool stays.
            const bool flaeche = o->objectName() == QLatin1String("ToolButton112");
            if (auto *kasten = qobject_cast<QAbstractButton *>(
                    bedienelement(flaeche ? QStringLiteral("CheckBox29") : QStringLiteral("CheckBox28"))))
                kasten->click();
            return true;
        }
        // Only the focus events of spin boxes go on. Everything else passes to the object
        // unchanged.
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !qobject_cast<QSpinBox *>(o))
            return false;
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(e)->reason();
        // Focus that comes from window activation or a popup is ignored, so switching windows
        // neither stores an entry value nor takes a value.
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return false;
        if (e->type() == QEvent::FocusIn)
            feld_betreten(o);
        else
            optionsfeld_verlassen(o->objectName().toLatin1().constData());
        // Always false, so the spin box still handles its own focus events.
        return false;
    }
};

void felder_beschriften(QObject *form)
{
    for (const Feldvorgabe &v : vorgaben) {
        // A field that is missing is skipped. A field whose panel is missing still gets its
        // precision, limits and value, but no captions.
        TFSpinEdit *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(v.name), form));
        if (!f)
            continue;
        f->SetPrecision(v.nachkommastellen);
        f->SetIncrement(1);
        f->SetMinValue(v.min);
        f->SetMaxValue(v.max);
        f->SetValue(v.wert);
        auto *panel = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(v.panel), form));
        if (!panel)
            continue;
        // The caption labels are named after their field ("_vor", "_nach"), which lets beschriften
        // find them on a later call and add none twice.
        const std::string vorher = std::string(v.name) + "_vor";
        if (v.vorher)
            beschriften(panel, vorher.c_str(), QString::fromUtf8(v.vorher), 0);
        if (v.einheitlabel)
            beschriften(panel, v.einheitlabel, einheitenname, -1);
        else if (v.nachher) {
            const std::string nachher = std::string(v.name) + "_nach";
            beschriften(panel, nachher.c_str(), QString::fromUtf8(v.nachher), -1);
        }
    }
    for (const auto &[name, panel] : {std::pair{"hlanzahl", "Anzahlpanel"}, std::pair{"lanzahl", "Anzahlpanel2"}}) {
        if (QSpinBox *z = qobject_cast<QSpinBox *>(bedienelement(QString::fromLatin1(name), form))) {
            // The count boxes accept 1 to 99 and start at 1, the value that enables the ratio
            // field.
            z->setRange(1, 99);
            z->setValue(1);
        }
        beschriften(qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(panel), form)),
                    (std::string(name) + "_vor").c_str(), QStringLiteral("Anzahl:"), 0);
    }
}

// The preset buttons of the rotation panel; each caption is its angle.
void drehknoepfe_anlegen(QObject *form)
{
    auto *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("kdrehpanel"), form));
    // The function returns when the panel already has a push button, so a second call adds no
    // second row.
    if (!panel || panel->findChild<QPushButton *>())
        return;
    auto *l = qobject_cast<QBoxLayout *>(panel->layout());
    for (int winkel : {-180, -90, -45, -30, 30, 45, 90, 180, 0}) {
        auto *b = new QPushButton(QString::number(winkel), panel);
        b->setObjectName(QStringLiteral("Drehvorgabe") + QString::number(winkel));
        b->setFocusPolicy(Qt::NoFocus);
        // Each button is as wide as "-180" plus 12 pixels, so all nine are the same width. With
        // NoFocus, a click does not take focus away from the field.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("-180")) + 12);
        if (l)
            l->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, b, [winkel] {
            element_wert_setzen(QStringLiteral("FSpinEdit4"), winkel);
        });
    }
}

} // namespace

namespace {

// The fixed distances: limits of ± grenze display units per drawing unit.
void abstandfeld_einstellen(const char *name, const char *label, double grenze)
{
    // For example, grenze 100000 with einheitenfaktor 10 and scale 1 gives limits of ±1,000,000.
    // The value itself is not changed.
    const double fs = einheitenfaktor * ebenenmassstab();
    element_text_setzen(QString::fromLatin1(label), einheitenname);
    if (TFSpinEdit *e = feld(name)) {
        e->SetMinValue(float(-grenze * fs));
        e->SetMaxValue(float(grenze * fs));
    }
}

} // namespace

void abstandpanel_einstellen() { abstandfeld_einstellen("FSpinEdit3", "Label26", 100000); }

void abstandpanel2_einstellen() { abstandfeld_einstellen("FSpinEdit5", "Label28", 10000); }

namespace {

// Chamfer and fillet: limits 0.01 to 1000 display units per drawing unit, the value shown.
void laengenfeld_einstellen(const char *name, const char *label, double wert)
{
    // For example, fasenlaenge 5 with fs 10 gives limits of 0.1 to 10000 and shows 50.
    const double fs = einheitenfaktor * ebenenmassstab();
    element_text_setzen(QString::fromLatin1(label), einheitenname);
    if (TFSpinEdit *e = feld(name)) {
        e->SetMinValue(float(0.01 * fs));
        e->SetMaxValue(float(1000 * fs));
        e->SetValue(wert * fs);
    }
}

} // namespace

void fasenpanel_einstellen() { laengenfeld_einstellen("FSpinEdit8", "Label36", fasenlaenge); }

void abrundenpanel_einstellen() { laengenfeld_einstellen("FSpinEdit9", "Label38", abrundungsradius); }

void optionsfeld_verlassen(const char *name)
{
    fensterdienste().shortcutsein();
    const auto ist = [name](const char *n) { return std::strcmp(name, n) == 0; };
    const auto begrenzen = [](const char *n, double min, double max) -> TFSpinEdit * {
        TFSpinEdit *f = feld(n);
        if (f)
            spinwert_begrenzen(f, min, max);
        return f;
    };
    // Within the field's own limits.
    const auto eigene_grenzen = [&begrenzen](const char *n) -> TFSpinEdit * {
        const TFSpinEdit *f = feld(n);
        return f ? begrenzen(n, f->MinValue(), f->MaxValue()) : nullptr;
    };
    const double fs = einheitenfaktor * ebenenmassstab();
    if (ist("FSpinEdit1")) {
        if (TFSpinEdit *f = begrenzen(name, -360, 360))
            linienwinkel = f->GetValue();
    } else if (ist("FSpinEdit2") || ist("hlanzahl") || ist("lanzahl")) {
        // Leaving lanzahl clamps FSpinEdit7 to 0–100 and stores it in hilfslinienteiler.
        // FSpinEdit2 and hlanzahl clamp FSpinEdit2 to 0–100000 and store it in teilerprozent.
        if (ist("lanzahl")) {
            if (TFSpinEdit *f = begrenzen("FSpinEdit7", 0, 100))
                hilfslinienteiler = f->GetValue();
        } else if (TFSpinEdit *f = begrenzen("FSpinEdit2", 0, 100000)) {
            teilerprozent = f->GetValue();
        }
    } else if (ist("FSpinEdit3")) {
        // The guide-line tools read the field; an expression is worked out here.
        eigene_grenzen(name);
    } else if (ist("FSpinEdit5")) {
        if (eigene_grenzen(name))
            abstand2_geaendert();
    } else if (ist("FSpinEdit6")) {
        if (TFSpinEdit *f = begrenzen(name, -360, 360))
            hilfslinienwinkel = f->GetValue();
    } else if (ist("FSpinEdit7")) {
        if (TFSpinEdit *f = begrenzen(name, 0, 100))
            hilfslinienteiler = f->GetValue();
    } else if (ist("FSpinEdit8") || ist("FSpinEdit9")) {
        TFSpinEdit *f = eigene_grenzen(name);
        double wert = 0;
        // The shown value is divided by fs to get drawing units: 50 shown with fs 10 stores 5. A
        // zero fs or a text that is not a number keeps the old length.
        if (f && fs != 0.0 && zahl_im_feld(f, wert) && std::isfinite(wert / fs))
            (ist("FSpinEdit8") ? fasenlaenge : abrundungsradius) = wert / fs;
    } else if (ist("FSpinEdit10")) {
        // The number of pieces is clamped to 2–100 and rounded to a whole number.
        if (TFSpinEdit *f = begrenzen(name, 2, 100))
            f->SetValue(double(Round(f->GetValue())));
    }
}

void optionsfelder_einrichten(QObject *form)
{
    // The captions and start values are set before any change handler is connected, so SetValue
    // here writes none of the option variables.
    felder_beschriften(form);
    drehknoepfe_anlegen(form);
    // The filter is parented to form and lives as long as the form.
    auto *filter = new TFeldfilter(form);
    // The option fields of this panel row: enter, exit and change.
    for (const char *name : {"FSpinEdit1", "FSpinEdit2", "FSpinEdit3", "FSpinEdit5", "FSpinEdit6", "FSpinEdit7",
                             "FSpinEdit8", "FSpinEdit9", "FSpinEdit10"}) {
        TFSpinEdit *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name), form));
        if (!f)
            continue;
        QObject::connect(f, &TFSpinEdit::entered, f, [f] { feld_betreten(f); });
        // name points to a string literal, which lasts for the whole program.
        QObject::connect(f, &TFSpinEdit::exited, f, [name] { optionsfeld_verlassen(name); });
    }
    // The fields of other panels share the enter and exit handlers.
    for (const char *name : {"FSpinEdit4", "FSpinEdit11", "FSpinEdit12", "FSpinEdit13", "FSpinEdit14",
                             "FSpinEdit15", "FSpinEdit16", "FSpinEdit17", "FSpinEdit19", "FSpinEdit20",
                             "FSpinEdit21"}) {
        TFSpinEdit *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name), form));
        if (!f)
            continue;
        QObject::connect(f, &TFSpinEdit::entered, f, [f] { feld_betreten(f); });
        QObject::connect(f, &TFSpinEdit::exited, f, [f] { feld_verlassen_gemeinsam(f); });
    }
    const auto aenderung = [form](const char *name, auto handler) {
        if (auto *f = qobject_cast<TFSpinEdit *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(f, &QLineEdit::textChanged, f, handler);
    };
    // Each keystroke that forms a number updates teilerprozent. An expression still being typed
    // leaves it alone.
    aenderung("FSpinEdit2", [] {
        double w = 0;
        if (TFSpinEdit *f = feld("FSpinEdit2"); f && zahl_im_feld(f, w))
            teilerprozent = w;
    });
    aenderung("FSpinEdit7", [] {
        double w = 0;
        if (TFSpinEdit *f = feld("FSpinEdit7"); f && zahl_im_feld(f, w))
            hilfslinienteiler = w;
    });
    aenderung("FSpinEdit5", [] { abstand2_geaendert(); });
    aenderung("FSpinEdit4", [] { drehwinkel_geaendert(); });
    for (const char *name : {"hlanzahl", "lanzahl"}) {
        QSpinBox *z = qobject_cast<QSpinBox *>(bedienelement(QString::fromLatin1(name), form));
        if (!z)
            continue;
        z->installEventFilter(filter);
        const bool erste = std::strcmp(name, "hlanzahl") == 0;
        // Any change of a count re-enables or greys its ratio field. Only a count of 1 takes the
        // ratio.
        QObject::connect(z, &QSpinBox::valueChanged, z, [erste] {
            if (erste)
                anzahl_geaendert("hlanzahl", "FSpinEdit2", teilerprozent);
            else
                anzahl_geaendert("lanzahl", "FSpinEdit7", hilfslinienteiler);
        });
    }
    // The guide-line panel: colour, segments or endless lines, movable lines.
    if (auto *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("hlfarbenpanel"), form))) {
        panel->installEventFilter(filter);
        // The colour panel gets a minimum size, so it stays large enough to click.
        panel->setMinimumSize(24, 20);
    }
    const auto schalter = [form](const char *name, auto handler) {
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(b, &QAbstractButton::clicked, b, handler);
    };
    schalter("CheckBox28", [] { innenkreis_geklickt(false); });
    schalter("CheckBox29", [] { innenkreis_geklickt(true); });
    for (const char *name : {"ToolButton48", "ToolButton112"})
        if (auto *b = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name), form)))
            b->installEventFilter(filter);
    schalter("RadioButton1", [] { hilfsgeraden = 0; });
    schalter("RadioButton2", [] { hilfsgeraden = 1; });
    // The checked state that clicked passes sets hilfslinienverschiebbar to 1 or 0.
    schalter("Hilfsliniencheckbox", [](bool an) { hilfslinienverschiebbar = an ? 1 : 0; });
}
