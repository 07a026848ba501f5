#include "palettes/farbpanel.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/auswahlzustand.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/textvorgaben.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateiinhalt.h"
#include "platform/bedienelemente.h"
#include "kernel/farbpalette.h"
#include "editing/palettenzustand.h"
#include "palettes/werkzeugknoepfe.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/symbole.h"
#include "properties/texteditor.h"
#include "view/ebenenlisten.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWidget>

#include <string_view>

uint8_t paletteprimaeraktiv = 0, palettesekundaeraktiv = 0, palettetextmodus = 0, palettemassmodus = 0;

namespace {

// The four flags as the palette showed them last; 255 until the first repaint.
uint8_t letzteprimaer = 255, letztesekundaer = 255, letztertextmodus = 255, letztermassmodus = 255;

QWidget *feld(const QString &name) { return qobject_cast<QWidget *>(bedienelement(name)); }

QString feldname(int n, bool oben)
{
    return QStringLiteral("color") + QString::number(n) + (oben ? QLatin1Char('a') : QLatin1Char('b'));
}

const QString primaername = QStringLiteral("Primaerfarbe");
const QString sekundaername = QStringLiteral("Sekundaerfarbe");

int32_t farbe_von(const QString &name, int32_t vorgabe)
{
    int farbe = vorgabe;
    return element_eigenschaft(name, "Color", farbe) ? farbe : vorgabe;
}

bool unten(const char *knopf)
{
    bool wert = false;
    return element_gedrueckt(QString::fromLatin1(knopf), wert) && wert;
}

bool auswahl_oder_zaun() { return auswahlvorhanden == 1 || zaunaktiv == 1; }

// The gradient preview follows the colours where one shows them.
void verlaufsvorschau_auffrischen()
{
    bool zu_sehen = false;
    const bool verlauf = element_sichtbar(QStringLiteral("Verlaufpanel"), zu_sehen) && zu_sehen;
    const bool editor = fTextEditor && fTextEditor->isVisible() &&
                        !(fTextEditor->dreid[0] && fTextEditor->dreid[0]->isChecked() &&
                          fTextEditor->verlaufrichtung[0] && fTextEditor->verlaufrichtung[0]->isChecked());
    if (verlauf || editor)
        verlaufberechnen();
}

// Colours of the selection as the two panels show them: the line colour (into lines, borders
// and, for tool code 901, the fill of shapes drawn without outline and area-fill pixels), the
// gradients' colours, the fill colour. One undo step; the drawing is repainted.
void auswahl_umfaerben(bool linie, bool flaeche)
{
    if (!auswahl_oder_zaun() || (!linie && !flaeche))
        return;
    const int32_t farbe = hauptfarbe(true), farbe2 = hauptfarbe(false);
    const TPalettencode palettencode(wz_farbzuweisung);
    const uint8_t vorbereitet = infodialogaktiv;
    aenderung_vorbereiten();
    infodialogaktiv = 1;
    if (linie) {
        const int32_t gemerkt = zeichenfarbe;
        zeichenfarbe = farbe;
        farbe_zuweisen();
        zeichenfarbe = gemerkt;
    }
    auswahlverlaufsfarben_setzen(linie ? farbe : -1, flaeche ? farbe2 : -1);
    if (flaeche)
        flaechenfuellfarbe_zuweisen(farbe2);
    infodialogaktiv = vorbereitet;
    fensterdienste().Figurzeichnen();
}

// Mouse on a palette field or a current-colour panel: the left button clicks on release, the
// right button edits on press.
class TFarbfeldmaus : public QObject {
public:
    TFarbfeldmaus(QObject *eltern, int n, bool oben) : QObject(eltern), n_(n), oben_(oben) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!static_cast<QWidget *>(o)->isEnabled())
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
                if (n_ > 0)
                    farbfeld_bearbeiten(n_, oben_);
                else
                    hauptfarbe_bearbeiten(oben_);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            auto *w = static_cast<QWidget *>(o);
            if (m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint())) {
                if (n_ > 0)
                    farbfeld_klicken(n_, oben_);
                else
                    hauptfarbe_klicken(oben_);
                return true;
            }
        }
        return false;
    }

private:
    int n_;
    bool oben_;
};

void felder_zeigen()
{
    bool untere = true;
    if (QWidget *b = feld(QStringLiteral("color1b")))
        untere = b->isEnabled();
    for (int n = 1; n <= 45; ++n) {
        panelfarbe_setzen(feld(feldname(n, true)), farbpalette[size_t(n)]);
        if (untere)
            panelfarbe_setzen(feld(feldname(n, false)), farbpalette[size_t(n)]);
    }
}

TDateidialog &dialog(bool speichern)
{
    static TDateidialog *oeffnen = nullptr, *sichern = nullptr;
    TDateidialog *&d = speichern ? sichern : oeffnen;
    if (!d) {
        d = new TDateidialog(speichern ? TDateidialogart::speichern : TDateidialogart::oeffnen, nullptr,
                             speichern ? QStringLiteral("savepalette") : QStringLiteral("openpalette"));
        d->SetTitle(speichern ? QStringLiteral("Farbpalette speichern") : QStringLiteral("Farbpalette laden"));
        d->SetFilter(speichern ? QStringLiteral("Korvida Farbpalette (*.KDP)|*.kdp")
                               : QStringLiteral("Korvida Farbpaletten (*.KDP)|*.kdp"));
    }
    return *d;
}

} // namespace

int32_t hauptfarbe(bool primaer)
{
    return primaer ? farbe_von(primaername, zeichenfarbe) : farbe_von(sekundaername, flaechenfarbe);
}

void farbfeld_klicken(int n, bool oben)
{
    if (n < 1 || n > 45)
        return;
    const bool text = unten("Toolbutton162"), mass = unten("Toolbutton167");
    const int32_t alt = zeichenfarbe, alt2 = flaechenfarbe;
    const int32_t farbe = farbpalette[size_t(n)];
    if (oben)
        zeichenfarbe = farbe;
    else
        flaechenfarbe = farbe;
    farbpalette_auffrischen();
    const QString name = oben ? primaername : sekundaername;
    panelfarbe_setzen(feld(name), farbe);
    element_sichtbar_setzen(name, true);
    (oben ? palettenklickmerker : palettenklickmerker2) = 1;
    auswahl_umfaerben(oben, !oben);
    verlaufsvorschau_auffrischen();
    if (text) {
        if (oben)
            textfarbe = zeichenfarbe;
        else
            textzweitfarbe = flaechenfarbe;
    } else if (mass && oben) {
        massfarbe = zeichenfarbe;
    }
    if (text || mass) {
        zeichenfarbe = alt;
        flaechenfarbe = alt2;
    }
}

void farbfeld_bearbeiten(int n, bool oben)
{
    if (n < 1 || n > 45)
        return;
    TFarbdialog &d = Farbauswahl();
    d.Color = farbpalette[size_t(n)];
    if (d.Execute(hauptfenster()))
        farbpalette[size_t(n)] = d.Color;
    QWidget *a = feld(feldname(n, true)), *b = feld(feldname(n, false));
    panelfarbe_setzen(a, farbpalette[size_t(n)]);
    if (b && b->isEnabled()) {
        panelfarbe_setzen(b, farbpalette[size_t(n)]);
        if (auswahl_oder_zaun())
            farbfeld_klicken(n, oben);
    }
}

void hauptfarbe_klicken(bool primaer)
{
    if (knopfhilfe(4, true))
        return;
    if (primaer) {
        verlaufsvorschau_auffrischen();
        auswahl_umfaerben(true, false);
    } else {
        auswahl_umfaerben(false, true);
    }
    verlaufsvorschau_auffrischen();
}

void hauptfarbe_bearbeiten(bool primaer)
{
    const QString name = primaer ? primaername : sekundaername;
    TFarbdialog &d = Farbauswahl();
    d.Color = hauptfarbe(primaer);
    if (d.Execute(hauptfenster()))
        panelfarbe_setzen(feld(name), d.Color);
    (primaer ? zeichenfarbe : flaechenfarbe) = hauptfarbe(primaer);
    verlaufsvorschau_auffrischen();
    if (!auswahl_oder_zaun())
        return;
    const TPalettencode palettencode(wz_farbzuweisung);
    const uint8_t vorbereitet = infodialogaktiv;
    aenderung_vorbereiten();
    infodialogaktiv = 1;
    const int32_t gemerkt = zeichenfarbe;
    zeichenfarbe = hauptfarbe(true);
    farbe_zuweisen();
    zeichenfarbe = gemerkt;
    auswahlverlaufsfarben_setzen(hauptfarbe(true), hauptfarbe(false));
    infodialogaktiv = vorbereitet;
    fensterdienste().Figurzeichnen();
}

void farben_wechseln()
{
    if (knopfhilfe(4, true))
        return;
    const int32_t primaer = hauptfarbe(true), sekundaer = hauptfarbe(false);
    zeichenfarbe = sekundaer;
    flaechenfarbe = primaer;
    panelfarbe_setzen(feld(primaername), sekundaer);
    panelfarbe_setzen(feld(sekundaername), primaer);
    verlaufsvorschau_auffrischen();
    if (!auswahl_oder_zaun())
        return;
    {
        const TPalettencode palettencode(wz_farbzuweisung);
        farben_tauschen();
    }
    fensterdienste().Figurzeichnen();
}

void farbpalette_laden()
{
    if (knopfhilfe(4, true))
        return;
    TDateidialog &d = dialog(false);
    if (d.Execute() && QFileInfo::exists(d.FileName())) {
        QFile datei;
        TDateifehler oeffnung;
        QString fehler;
        if (!datei_regulaer_oeffnen(d.FileName(), datei, oeffnung)) {
            MessageDlg(QStringLiteral("Die Farbpalette „%1“ kann nicht gelesen werden.").arg(d.FileName()), mtError,
                       mbOK, 0);
        } else {
            // More than a palette holds is no palette: the reader sees a bounded prefix.
            const QByteArray daten = datei.read(9 + 4 * 255 + 1);
            std::array<int32_t, 46> neu = farbpalette;
            if (farbpalette_lesen(daten, neu, fehler))
                farbpalette = neu;
            else
                MessageDlg(fehler, mtError, mbOK, 0);
        }
    }
    felder_zeigen();
}

void farbpalette_speichern()
{
    if (knopfhilfe(4, true))
        return;
    TDateidialog &d = dialog(true);
    if (!d.Execute())
        return;
    QString ziel = d.FileName();
    if (QFileInfo(ziel).suffix().isEmpty())
        ziel += QStringLiteral(".kdp");
    if (!datei_sicher_schreiben(ziel, farbpalette_daten(farbpalette)))
        MessageDlg(QStringLiteral("Die Farbpalette konnte nicht als „%1“ gespeichert werden.").arg(ziel), mtError,
                   mbOK, 0);
}

void farbpalette_auffrischen()
{
    struct Gruppe {
        const char *knopf;
        int8_t linie, flaeche, text, mass; // -1: keeps its value
    };
    static const Gruppe gruppen[] = {
        {"Toolbutton158", 1, 1, 0, 0}, {"Toolbutton23", 0, 0, 0, 0},  {"Toolbutton159", 0, 0, 0, 0},
        {"Toolbutton160", 0, 0, 0, 0}, {"Toolbutton161", 1, 0, 0, 0}, {"SpeedButton59", -1, -1, 0, 0},
        {"Toolbutton163", -1, -1, 0, 0}, {"Toolbutton165", 1, 0, 0, 0}, {"Toolbutton166", 1, 0, 0, 0},
        {"Toolbutton164", 1, 1, 0, 0}, {"Toolbutton35", 0, 0, 0, 0},  {"Toolbutton162", 1, 1, 1, 0},
        {"Toolbutton167", 1, 0, 0, 1}, {"Toolbutton76", 1, 1, 0, 0},
    };
    for (const Gruppe &g : gruppen) {
        if (!unten(g.knopf))
            continue;
        if (g.linie >= 0)
            paletteprimaeraktiv = uint8_t(g.linie);
        if (g.flaeche >= 0)
            palettesekundaeraktiv = uint8_t(g.flaeche);
        palettetextmodus = uint8_t(g.text);
        palettemassmodus = uint8_t(g.mass);
        if (std::string_view(g.knopf) == "SpeedButton59") {
            if (werkzeugcode == wz_freihandlinie) {
                paletteprimaeraktiv = 1;
                palettesekundaeraktiv = 0;
            } else if (werkzeugcode == wz_freihandflaeche) {
                paletteprimaeraktiv = 0;
                palettesekundaeraktiv = 1;
            }
        } else if (std::string_view(g.knopf) == "Toolbutton163") {
            paletteprimaeraktiv = unten("Randcheckbox") ? 1 : 0;
            int modus = 0;
            element_index(QStringLiteral("ComboBox1"), modus);
            palettesekundaeraktiv = modus == 2 ? 0 : 1;
        }
        break;
    }
    if (paletteprimaeraktiv == letzteprimaer && palettesekundaeraktiv == letztesekundaer &&
        palettetextmodus == letztertextmodus && palettemassmodus == letztermassmodus)
        return;
    for (bool oben : {true, false}) {
        const bool an = (oben ? paletteprimaeraktiv : palettesekundaeraktiv) == 1;
        QWidget *haupt = feld(oben ? primaername : sekundaername);
        element_aktiv_setzen(haupt, an);
        int32_t farbe = clBtnFace;
        if (an)
            farbe = oben ? (palettetextmodus == 1 ? textfarbe : palettemassmodus == 1 ? massfarbe : zeichenfarbe)
                         : (palettetextmodus == 1 ? textzweitfarbe : flaechenfarbe);
        panelfarbe_setzen(haupt, farbe);
        for (int n = 1; n <= 45; ++n) {
            QWidget *f = feld(feldname(n, oben));
            element_aktiv_setzen(f, an);
            panelfarbe_setzen(f, an ? farbpalette[size_t(n)] : int32_t(clBtnFace));
        }
    }
    letzteprimaer = paletteprimaeraktiv;
    letztesekundaer = palettesekundaeraktiv;
    letztertextmodus = palettetextmodus;
    letztermassmodus = palettemassmodus;
}

void farbpanel_einrichten(QObject *form)
{
    letzteprimaer = letztesekundaer = letztertextmodus = letztermassmodus = 255;
    for (int n = 1; n <= 45; ++n)
        for (bool oben : {true, false})
            if (QObject *f = bedienelement(feldname(n, oben), form))
                f->installEventFilter(new TFarbfeldmaus(f, n, oben));
    for (bool primaer : {true, false})
        if (QWidget *f = qobject_cast<QWidget *>(bedienelement(primaer ? primaername : sekundaername, form))) {
            f->installEventFilter(new TFarbfeldmaus(f, 0, primaer));
            f->setToolTip(primaer ? QStringLiteral("Aktuelle Zeichenfarbe für  Linien")
                                  : QStringLiteral("Aktuelle Zeichenfarbe für Flächen"));
        }
    struct Knopf {
        const char *name, *symbol, *hinweis;
        void (*handler)();
    };
    static const Knopf knoepfe[] = {
        {"SpeedButton1", "palette_laden", "Farbpalette laden", farbpalette_laden},
        {"SpeedButton2", "palette_speichern", "Farbpalette speichern", farbpalette_speichern},
        {"SpeedButton3", "farbentauschen", "", farben_wechseln},
    };
    for (const Knopf &k : knoepfe)
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(k.name), form))) {
            b->setIcon(programmsymbol(QString::fromLatin1(k.symbol)));
            if (*k.hinweis)
                b->setToolTip(QString::fromUtf8(k.hinweis));
            const auto handler = k.handler;
            QObject::connect(b, &QAbstractButton::clicked, b, [handler] { handler(); });
        }
}
