#include "palettes/architekturpanel.h"

#include "dimensions/wandwerkzeuge.h"
#include "kernel/fensterdienste.h"
#include "kernel/ansicht.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zahlentext.h"
#include "platform/bedienelemente.h"
#include "palettes/schraffurliste.h"
#include "platform/farbauswahl.h"
#include "platform/grundtypen.h"
#include "platform/zahlenformat.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

const double wandvorgaben[] = {365, 300, 240, 200, 175, 115, 100};
const double tuervorgaben[] = {1135, 1010, 885, 760, 635};
const double fenstervorgaben[] = {2010, 1885, 1760, 1635, 1510, 1385, 1260,
                                  1135, 1010, 885,  760,  635,  510,  385};

double faktor() { return std::isfinite(einheitenfaktor) && einheitenfaktor > 0 ? einheitenfaktor : 1; }

QString zahltext(double v) { return FloatToStr(v); }

QComboBox *box(const char *name) { return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name))); }

// A radio group of the panel as buttons with the index kept in ItemIndex.
void radiogruppe_fuellen(QObject *form, const char *name, std::initializer_list<const char *> texte,
                         int gewaehlt, void (*gewechselt)(int))
{
    auto *gruppe = qobject_cast<QGroupBox *>(bedienelement(QString::fromLatin1(name), form));
    if (!gruppe || gruppe->findChild<QRadioButton *>())
        return;
    auto *knoepfe = new QButtonGroup(gruppe);
    int k = 0;
    for (const char *t : texte) {
        auto *r = new QRadioButton(QString::fromUtf8(t), gruppe);
        r->setObjectName(QString::fromLatin1(name) + QString::number(k));
        knoepfe->addButton(r, k);
        if (gruppe->layout())
            gruppe->layout()->addWidget(r);
        r->setChecked(k == gewaehlt);
        ++k;
    }
    gruppe->setProperty("ItemIndex", gewaehlt);
    QObject::connect(knoepfe, &QButtonGroup::idToggled, gruppe, [gruppe, gewechselt](int id, bool an) {
        if (!an)
            return;
        gruppe->setProperty("ItemIndex", id);
        if (gewechselt)
            gewechselt(id);
    });
}

// A size entry: empty leaves the value, no number gives the default (real mm).
void groesse_uebernehmen(const QString &text, double &wert, double vorgabe)
{
    if (text.isEmpty())
        return;
    try {
        const double v = textzuzahl(text) / faktor();
        wert = std::isfinite(v) ? v : vorgabe;
    } catch (const EConvertError &) {
        wert = vorgabe;
    }
}

// The pen and style of the active wall tool code; nullptr with any other code.
uint8_t *stift_des_werkzeugs()
{
    switch (werkzeugcode) {
    case wz_wand:
    case wz_wandzug: return &wandstift;
    case wz_wandoeffnung: return &nischenstift;
    case wz_tuer: return &tuerstift;
    case wz_fenster: return &fensterstift;
    default: return nullptr;
    }
}

int16_t *stil_des_werkzeugs()
{
    switch (werkzeugcode) {
    case wz_wand:
    case wz_wandzug: return &wandstil;
    case wz_wandoeffnung: return &nischenstil;
    case wz_tuer: return &tuerstil;
    case wz_fenster: return &fensterstil;
    default: return nullptr;
    }
}

void stilliste_zeigen(bool dorix)
{
    element_sichtbar_setzen(QStringLiteral("ComboBox18"), !dorix);
    element_sichtbar_setzen(QStringLiteral("ComboBox33"), dorix);
    if (QComboBox *b = box(dorix ? "ComboBox33" : "ComboBox18"))
        b->setCurrentIndex(-1);
}

void liste_setzen(const char *name, const double *werte, size_t n, double aktuell)
{
    QComboBox *b = box(name);
    if (!b)
        return;
    const QSignalBlocker sperre(b);
    b->clear();
    for (size_t k = 0; k < n; ++k)
        b->addItem(zahltext(werte[k] * faktor()));
    b->setEditText(zahltext(aktuell * faktor()));
}

// The background colour panel: a click opens the colour dialog preset with its colour.
class THintergrundfarbe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *ziel, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            TFarbdialog &d = Farbauswahl();
            d.Color = mauerhintergrundfarbe;
            if (d.Execute(qobject_cast<QWidget *>(ziel))) {
                mauerhintergrundfarbe = d.Color;
                farbe_zeigen(ziel);
            }
            return true;
        }
        return QObject::eventFilter(ziel, e);
    }
    static void farbe_zeigen(QObject *panel)
    {
        if (auto *w = qobject_cast<QWidget *>(panel)) {
            w->setAutoFillBackground(true);
            QPalette p = w->palette();
            p.setColor(QPalette::Window, QColor::fromRgb(farbe_zu_qrgb(mauerhintergrundfarbe)));
            w->setPalette(p);
        }
    }
};

void wandfuellung_zeigen(bool schraffiert)
{
    element_aktiv_setzen(QStringLiteral("CheckBox23"), schraffiert);
    bool sichtbar = false;
    element_sichtbar(QStringLiteral("Schraffurpanel"), sichtbar);
    if (sichtbar == schraffiert)
        return;
    element_sichtbar_setzen(QStringLiteral("Schraffurpanel"), schraffiert);
    if (schraffiert)
        schraffurpanel_fuellen(false);
    fensterdienste().layout_anpassen();
}

} // namespace

int16_t eigenstil_der_position(int i)
{
    if (i < 0)
        return 0;
    return int16_t(i >= 31 ? i + 40 : i + 1);
}

int16_t dorixstil_der_position(int i)
{
    static const int16_t erste[5] = {1, 3, 4, 6, 8};
    if (i < 0)
        return 0;
    if (i < 5)
        return erste[i];
    if (i <= 33)
        return int16_t(i + 86);
    if (i == 34)
        return 41;
    if (i == 35)
        return 42;
    return int16_t(i + 84);
}

void architekturpanel_fuellen()
{
    if (wanddicke == 0)
        wanddicke = 365;
    liste_setzen("ComboBox14", wandvorgaben, std::size(wandvorgaben), wanddicke);
    liste_setzen("ComboBox16", tuervorgaben, std::size(tuervorgaben), tuerbreite);
    liste_setzen("ComboBox17", fenstervorgaben, std::size(fenstervorgaben), fensterbreite);
    element_hinweis_setzen(QStringLiteral("ComboBox14"), QStringLiteral("Wandstärke in ") + einheitenname);
    element_hinweis_setzen(QStringLiteral("ComboBox16"), QStringLiteral("Türbreite in ") + einheitenname);
    element_hinweis_setzen(QStringLiteral("ComboBox17"), QStringLiteral("Fensterbreite in ") + einheitenname);
}

void architekturpanel_einrichten(QObject *form)
{
    radiogruppe_fuellen(form, "RadioGroup1", {"Links", "Mitte", "Rechts"}, 1, [](int id) {
        static const uint8_t seiten[3] = {1, 0, 2};
        wandbezugsseite_setzen(seiten[std::clamp(id, 0, 2)]);
    });
    radiogruppe_fuellen(form, "Richtmas", {"Außen", "Innen", "Anbau", "ohne"}, 3, nullptr);
    const auto groesse = [form](const char *name, double *wert, double vorgabe) {
        if (auto *b = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name), form))) {
            b->setEditable(true);
            QObject::connect(b, &QComboBox::editTextChanged, b, [wert, vorgabe](const QString &t) {
                groesse_uebernehmen(t, *wert, vorgabe);
            });
        }
    };
    groesse("ComboBox14", &wanddicke, 365);
    groesse("ComboBox16", &tuerbreite, 1010);
    groesse("ComboBox17", &fensterbreite, 1260);
    const auto index = [form](const char *name, void (*handler)(int)) {
        if (auto *b = qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(b, &QComboBox::currentIndexChanged, b, handler);
    };
    index("ComboBox15", [](int i) {
        if (uint8_t *s = stift_des_werkzeugs(); s && i >= 0)
            *s = uint8_t(i);
    });
    index("ComboBox18", [](int i) {
        if (int16_t *s = stil_des_werkzeugs(); s && i >= 0)
            *s = eigenstil_der_position(i);
    });
    index("ComboBox33", [](int i) {
        if (int16_t *s = stil_des_werkzeugs())
            *s = dorixstil_der_position(i);
    });
    index("ComboBox19", [](int i) {
        if (i >= 0)
            (werkzeugcode == wz_fenster ? bruestungsstift : tuerbogenstift) = uint8_t(i);
    });
    const auto klick = [form](const char *name, void (*handler)()) {
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            QObject::connect(b, &QAbstractButton::clicked, b, handler);
    };
    klick("SpeedButton72", [] { stilliste_zeigen(false); });
    klick("SpeedButton73", [] { stilliste_zeigen(true); });
    klick("CheckBox23", [] {
        bool an = false;
        element_gedrueckt(QStringLiteral("CheckBox23"), an);
        mauerhintergrund = an ? 1 : 0;
    });
    if (QObject *panel = bedienelement(QStringLiteral("HFpanel"), form)) {
        panel->installEventFilter(new THintergrundfarbe(panel));
        THintergrundfarbe::farbe_zeigen(panel);
    }
    // The wall fill: "gefüllt" hides the hatch panel and disables the background box,
    // "schraffiert" shows the hatches and enables it.
    klick("RadioButton5", [] { wandfuellung_zeigen(false); });
    klick("RadioButton6", [] { wandfuellung_zeigen(true); });
    for (const char *name : {"ComboBox16", "ComboBox17", "ComboBox19"})
        element_sichtbar_setzen(QString::fromLatin1(name), true, form);
    element_sichtbar_setzen(QStringLiteral("ComboBox33"), false, form);
}
