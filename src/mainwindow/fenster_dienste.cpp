// The main form's side of the window services (kernel/fensterdienste.h): what the code below
// it asks of the window, answered with the form's controls and routines.
#include "mainwindow/fenster.h"

#include "dimensions/bemassungsdialog.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "kernel/zeichenattribute.h"
#include "macros/makrointerpreter.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "palettes/panelmodus.h"
#include "properties/infodialoge.h"
#include "properties/schraffurdialog.h"
#include "palettes/schraffurliste.h"
#include "palettes/stilauswahl.h"
#include "platform/grundtypen.h"
#include "platform/tastenzustand.h"
#include "platform/zeichenflaeche.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/ansichtsbefehle.h"
#include "view/ebenenlisten.h"
#include "view/linienstile.h"
#include "view/overlays.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

QAction *punkt(TFenster &f, const char *name) { return f.findChild<QAction *>(QString::fromLatin1(name)); }

QAction *menuepunkt(const std::array<QAction *, 65> &punkte, int i)
{
    return i >= 0 && i < int(punkte.size()) ? punkte[size_t(i)] : nullptr;
}

void abhaken(TFenster &f, const char *name, bool wert)
{
    if (QAction *a = punkt(f, name))
        a->setChecked(wert);
}

void aktivieren(TFenster &f, const char *aktion, const char *knopf, bool an)
{
    if (QAction *a = punkt(f, aktion))
        a->setEnabled(an);
    if (QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(knopf)))
        w->setEnabled(an);
}

QProgressBar *balken(TFenster &f, const char *name)
{
    return f.findChild<QProgressBar *>(QString::fromLatin1(name));
}

class TDiensteDesFensters final : public TFensterdienste {
public:
    explicit TDiensteDesFensters(TFenster &fenster) : f(fenster) {}

    void Figurzeichnen() override { f.Figurzeichnen(); }
    void objektzeichnen(int32_t i, uint8_t blit) override { f.objektzeichnen(i, blit); }
    void bildpuffer_zeigen() override
    {
        const int w = f.Zeichenflaeche->width(), h = f.Zeichenflaeche->height();
        f.Zeichenflaeche->Canvas().BitBlt(0, 0, w, h, f.bildpuffer.Bild(), 0, 0, SRCCOPY);
        f.Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
    }
    bool zeichenflaechengroesse(int32_t &breite, int32_t &hoehe) override
    {
        breite = f.Zeichenflaeche->width();
        hoehe = f.Zeichenflaeche->height();
        return true;
    }
    void rahmenzeichnen() override { ::rahmenzeichnen(); }
    void rahmenloeschen() override { ::rahmenloeschen(); }
    void fadenkreuzzeichnen(double x, double y) override { ::fadenkreuzzeichnen(x, y); }
    void clr() override { TFenster::clr(); }
    void transparenz_pruefen(TCanvas *canvas) override { ::transparenz_pruefen(canvas); }

    void statuszeile_setzen(const QString &text) override
    {
        element_text_setzen(QStringLiteral("statusanzeige"), text, &f);
    }
    void label73_setzen(const QString &text) override
    {
        element_text_setzen(QStringLiteral("Label73"), text, &f);
    }
    void eckpanel_hinweis(const QString &text) override
    {
        element_hinweis_setzen(QStringLiteral("Eckpanel"), text, &f);
    }
    void eckpanel_rot() override
    {
        if (auto *panel = f.findChild<QWidget *>(QStringLiteral("Eckpanel")))
            panelfarbe_setzen(panel, 255);
    }
    void fortschritt_zeigen(int prozent) override
    {
        if (QProgressBar *b = balken(f, "Fortschrittsanzeige2")) {
            b->show();
            b->setValue(std::clamp(prozent, 0, 100));
        }
    }
    void fortschritt_beenden() override
    {
        element_text_setzen(QStringLiteral("statusanzeige"), QString(), &f);
        if (QProgressBar *b = balken(f, "Fortschrittsanzeige2")) {
            b->hide();
            b->setValue(0);
        }
    }
    void ladefortschritt(int prozent, int32_t objekte) override
    {
        QProgressBar *b = balken(f, "Fortschrittsanzeige");
        const bool zeigen = prozent >= 0;
        if (b) {
            b->setVisible(zeigen);
            b->setValue(zeigen ? std::clamp(prozent, 0, 100) : 0);
        }
        element_text_setzen(QStringLiteral("Label16"),
                            zeigen ? QString::number(objekte) + systemtext60057 : QString(), &f);
        QCoreApplication::processEvents();
    }
    void dauer_anzeigen(uint32_t millisekunden) override
    {
        element_text_setzen(QStringLiteral("Label30"), QString::number(millisekunden), &f);
    }
    void statusfortschritt(int prozent, const QString &text) override
    {
        const bool zeigen = prozent >= 0;
        if (QProgressBar *b = balken(f, "Fortschrittsanzeige")) {
            b->setVisible(zeigen);
            b->setValue(zeigen ? std::clamp(prozent, 0, 100) : 0);
        }
        element_text_setzen(QStringLiteral("Label16"), zeigen ? text : QString(), &f);
        if (auto *l = f.findChild<QWidget *>(QStringLiteral("Label16")))
            l->setVisible(zeigen);
    }

    void wartecursor(bool an) override { f.wartecursor(an ? 1 : 0); }
    void pause(uint32_t millisekunden) override
    {
        TFenster::pause(int32_t(std::min<uint32_t>(millisekunden, INT32_MAX)));
    }
    bool esc_gedrueckt() override { return taste_gehalten(Qt::Key_Escape); }
    void zustandstimer_anhalten(bool angehalten) override
    {
        for (QTimer *t : {f.Timer1, f.Timer2, f.Timer6})
            if (t) {
                if (angehalten) {
                    t->stop();
                    f.zeitgeber_angehalten(t);
                } else {
                    t->start();
                }
            }
    }

    void bereichsfunktionen_aktiv() override { TFenster::bereichsfunktionen_aktiv(); }
    void bereichsfunktionen_inaktiv() override { TFenster::bereichsfunktionen_inaktiv(); }
    void einzelelementfunktionen_aktiv() override { TFenster::einzelelementfunktionen_aktiv(); }
    void einzelelementfunktionen_inaktiv() override { TFenster::einzelelementfunktionen_inaktiv(); }
    void bitmapfunktionen_aktiv() override { f.bitmapfunktionen_aktiv(); }
    void bitmapfunktionen_inaktiv() override { f.bitmapfunktionen_inaktiv(); }
    void bedienung_sperren(bool gesperrt) override
    {
        for (const char *name : {"ToolBar1", "ToolBar3_Linien"})
            if (QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(name)))
                w->setEnabled(!gesperrt);
        for (const char *titel : {"&Datei", "&Bearbeiten", "A&nsicht", "&Ebenen", "&Unterebenen",
                                  "&Symbole", "B&itmaps", "&Optionen"})
            if (QAction *a = f.menuepunkt_suchen(nullptr, QString::fromUtf8(titel)))
                a->setEnabled(!gesperrt);
    }
    void toolboxcursor() override { TFenster::toolboxcursor(); }
    void rueckgaengig_aktivieren(bool an) override { aktivieren(f, "Undo1", "ToolButton21", an); }
    void wiederherstellen_aktivieren(bool an) override { aktivieren(f, "Redo1", "ToolButton22", an); }
    void loeschtaste_zuweisen() override
    {
        if (QAction *a = punkt(f, "MarkiertenBereich1"))
            a->setShortcut(QKeySequence(Qt::Key_Delete));
    }
    bool eigenschaften_uebernehmen() override
    {
        bool an = false;
        return element_gedrueckt(QStringLiteral("CheckBox15"), an, &f) && an;
    }
    void ebenenmenue_klicken(uint8_t l) override
    {
        if (l >= 1 && l <= 64 && f.ebenenmenue[l])
            f.ebenenmenue[l]->trigger();
    }
    void unterebenenmenue_klicken(uint8_t s) override
    {
        if (s >= 1 && s <= 64 && f.unterebenenmenue[s])
            f.unterebenenmenue[s]->trigger();
    }
    QAction *ebenenmenuepunkt(int i) override { return menuepunkt(f.ebenenmenue, i); }
    QAction *unterebenenmenuepunkt(int i) override { return menuepunkt(f.unterebenenmenue, i); }
    QAction *blattmenuepunkt(int i) override { return menuepunkt(f.blattmenue, i); }
    void layout_anpassen() override { f.FormResize(); }
    void schraffur_zuruecksetzen() override { f.Reset1Click(nullptr); }
    void schraffurlisten_fuellen() override { ::schraffurlisten_fuellen(); }
    void fehlendeschraffuren_zeigen() override { ::fehlendeschraffuren_zeigen(); }
    void information_zeigen() override { ::information_zeigen(); }
    void bemassungsinfo_zeigen() override { ::bemassungsinfo_zeigen(); }
    void schraffurpanel_fuellen(bool auswahl) override { ::schraffurpanel_fuellen(auswahl); }
    void koordinaten_zeigen() override { f.koordinaten(); }
    TBitmap *uebersichtpuffer() override { return &f.uebersichtpuffer; }
    void pfeilaktiv() override { TFenster::pfeilaktiv(); }
    void unterebenen_ein() override { f.unterebenen_ein(); }
    void unterebenen_aus() override { f.unterebenen_aus(); }
    void nach_dem_laden() override
    {
        ebenenmenues_anlegen();
        ebenenlistefuellen();
        unterebenenlistefuellen();
        f.blaetter_zeigen();
    }
    void schliessen() override { f.close(); }
    bool notsicherung_schreiben(const QString &datei) override { return zeichnungsdatei_schreiben(datei); }

    // What the palettes and the text dialogs ask of the form.
    QDialog *dialog_anlegen(const QString &name) override
    {
        return f.dialog_anlegen(name) ? qobject_cast<QDialog *>(f.aktuellerdialog()) : nullptr;
    }
    bool hilfetest(int thema, bool verlassen) override
    {
        if (verlassen)
            return f.hilfetest(thema);
        if (!f.hilfemodus())
            return false;
        hilfe_zeigen(thema);
        return true;
    }
    void menuaus() override { TFenster::menuaus(); }
    void menuein() override { TFenster::menuein(); }
    void shortcutsaus() override { TFenster::shortcutsaus(); }
    void shortcutsein() override { TFenster::shortcutsein(); }
    void lineale_sperren(bool gedreht) override
    {
        QAction *lineal = punkt(f, "Lineal1");
        if (gedreht && linealanzeigen == 1)
            f.Lineal1Click(lineal);
        if (lineal)
            lineal->setEnabled(!gedreht);
    }

    void refreshtexturen() override { f.refreshtexturen(); }
    void linienstillisten_fuellen() override { ::linienstillisten_fuellen(); }
    void blattmenue_anlegen() override
    {
        for (int i = 1; i <= 64; ++i) {
            f.blattmenue[size_t(i)]->setText(QString());
            f.blattmenue[size_t(i)]->setVisible(false);
            f.blattmenue[size_t(i)]->setChecked(false);
        }
    }
    void blattmenue_beschriften(int blatt) override
    {
        if (blatt < 1 || blatt > 64)
            return;
        const TBlatteintrag &b = blatttabelle[size_t(blatt)];
        f.blattmenue[size_t(blatt)]->setText(blattnamen[size_t(blatt)] + QStringLiteral("     ") +
                                             QString::number(b.breite) + QStringLiteral(" * ") +
                                             QString::number(b.hoehe));
        f.blattmenue[size_t(blatt)]->setChecked(blatt == aktivesblatt);
    }
    void ansichtsmenue_setzen() override
    {
        const bool blatt = layoutmodus == 1;
        abhaken(f, "Layoutansicht1", blatt);
        abhaken(f, "Normalansicht1", !blatt);
        QAction *gesamt = punkt(f, "GesamtesBlatt1");
        QAction *zeichnung = punkt(f, "GesamteZeichnung2");
        // The zoom-all key sits on the whole sheet in the sheet view, else on the drawing.
        const QKeySequence pos1(Qt::Key_Home);
        gesamt->setEnabled(blatt);
        gesamt->setShortcut(blatt ? pos1 : QKeySequence());
        zeichnung->setEnabled(!blatt);
        zeichnung->setShortcut(blatt ? QKeySequence() : pos1);
        if (QAction *b = punkt(f, "Bltter1"))
            b->setEnabled(blatt);
    }
    void ansichtenanzeigen() override { f.ansichten_zeigen(); }
    void ansicht_abgleichen(int reiter) override { f.ansicht_abgleichen(reiter); }
    void ringspeicher(const QString &datei) override { f.ringspeicher(datei); }
    void lineale_zeigen() override
    {
        abhaken(f, "Lineal1", linealanzeigen == 1);
        if (QWidget *w = f.findChild<QWidget *>(QStringLiteral("linealobenpanel")))
            w->setVisible(linealanzeigen == 1);
        if (QWidget *w = f.findChild<QWidget *>(QStringLiteral("lineallinkspanel")))
            w->setVisible(linealanzeigen == 1);
    }
    void anzeigemenue_setzen() override
    {
        abhaken(f, "Vermaung1", bemassungenanzeigen == 1);
        abhaken(f, "Bitmaps1", bitmapsanzeigen == 1);
        abhaken(f, "Flchen1", flaechenanzeigen == 1);
        abhaken(f, "Hilfslinien2", hilfslinienanzeigen == 1);
        abhaken(f, "Linien1", linienanzeigen == 1);
        abhaken(f, "Schraffuren1", schraffurenanzeigen == 1);
        abhaken(f, "Beschriftungen1", beschriftungenanzeigen == 1);
        abhaken(f, "Texturen5", texturenanzeigen == 1);
        abhaken(f, "Farbverlufe1", verlaeufeanzeigen == 1);
        abhaken(f, "Details1", symboleanzeigen == 1);
        abhaken(f, "StiftbreitenFarben1", stiftbreitenanzeigen == 1);
        abhaken(f, "Raster3", rasteranzeigen == 1);
        abhaken(f, "Blattrand1", blattrandanzeigen == 1);
        abhaken(f, "Heftrand", heftrandlinks == 1);
        abhaken(f, "Nullpunkt1", nullpunktanzeigen == 1);
        abhaken(f, "Fadenkreuz1", fadenkreuz == 1);
        abhaken(f, "Grenangaben1", groessenangaben == 1);
        abhaken(f, "kar1", koordinatenanzeige == 1);
        abhaken(f, "polar1", koordinatenanzeige == 2);
        abhaken(f, "Keine1", koordinatenanzeige == 0);
        abhaken(f, "Projektdaten1", platzhalteranzeigen != 1);
        abhaken(f, "Transparenz1", transparenzanzeige == 1);
    }
    void ebenenmenues_anlegen() override
    {
        for (int i = 1; i <= 64; ++i) {
            f.ebenenmenue[size_t(i)]->setText(ebenennamen[size_t(i)]);
            f.ebenenmenue[size_t(i)]->setVisible(!ebenennamen[size_t(i)].isEmpty());
            f.ebenenmenue[size_t(i)]->setChecked(i == aktiveebene);
        }
    }
    void makropanel_zeigen(bool sichtbar) override
    {
        element_sichtbar_setzen(QStringLiteral("Makropanel"), sichtbar, &f);
    }
    bool makropanel_sichtbar() override
    {
        bool sichtbar = false;
        return element_sichtbar(QStringLiteral("Makropanel"), sichtbar, &f) && sichtbar;
    }
    void panelmodusein() override { ::panelmodusein(); }
    void panelmodusaus() override { ::panelmodusaus(); }
    void hinweis_zeigen(const QString &text) override
    {
        auto *panel = f.findChild<QLabel *>(QStringLiteral("Hintpanel"));
        auto *label = f.findChild<QLabel *>(QStringLiteral("Label1"));
        if (!panel || !label)
            return;
        panel->setText(text);
        label->setText(panel->text());
        label->hide();
        label->adjustSize();
        panel->setFixedWidth(label->sizeHint().width() + 16);
        panel->show();
    }
    void hinweis_verbergen() override { element_sichtbar_setzen(QStringLiteral("Hintpanel"), false, &f); }
    void flaechenfarbe_zeigen() override
    {
        auto *feld = f.findChild<QWidget *>(QStringLiteral("Sekundaerfarbe"));
        if (!feld)
            return;
        QPalette p = feld->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(farbe_zu_qrgb(flaechenfarbe)));
        feld->setPalette(p);
        feld->setAutoFillBackground(true);
    }
    void zeichenfarben_zeigen() override
    {
        for (const char *name : {"Primaerfarbe", "Sekundaerfarbe"})
            if (auto *feld = f.findChild<QWidget *>(QString::fromLatin1(name)))
                panelfarbe_setzen(feld, name[0] == 'P' ? zeichenfarbe : flaechenfarbe);
    }
    void stift_zeigen() override
    {
        for (const char *name : {"ComboBox4", "ComboBox3", "ComboBox9", "ComboBox10"})
            if (auto *box = f.findChild<QComboBox *>(QString::fromLatin1(name)))
                if (zeichenstift < box->count())
                    box->setCurrentIndex(zeichenstift);
    }
    void linienstil_zeigen() override
    {
        for (const char *name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
            if (auto *box = f.findChild<QComboBox *>(QString::fromLatin1(name)))
                if (linienstil >= 1 && linienstil <= box->count())
                    box->setCurrentIndex(linienstil - 1);
    }
    void startparameter() override { TFenster::startparameter(); }
    void makroabbruch_aktiv(bool an) override { element_aktiv_setzen(QStringLiteral("MakroAbbruchbutton"), an, &f); }
    void makro_fortsetzen() override { ::makro_fortsetzen(); }
    void setblatt() override { ::setblatt(); }
    void ebenen_zeigen() override
    {
        ebenenmenues_anlegen();
        const size_t l = ebene_gueltig(aktiveebene);
        for (size_t s = 1; s <= 64; ++s)
            if (QAction *a = f.unterebenenmenue[s]) {
                a->setText(unterebenennamen[l][s]);
                a->setVisible(!unterebenennamen[l][s].isEmpty());
                a->setChecked(s == aktiveunterebene);
            }
        ebenenlistefuellen();
        unterebenenlistefuellen();
        f.fixstatus();
    }

    void arbeitsflaeche_zeigen(bool) override
    {
        f.Vektorgrafikmenu->show();
        for (const char *name : {"Panel3", "hscrollpanel", "vscrollpanel", "Eckpanel"})
            if (QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(name)))
                w->show();
        f.Zeichenflaeche->show();
        lineale_zeigen();
        for (int n = 1; n <= 10; ++n)
            if (QWidget *w = f.findChild<QWidget *>(QStringLiteral("color%1a").arg(n)))
                w->setEnabled(true);
    }

    void fixstatus() override { f.fixstatus(); }
    void fenstertitel_zeigen(const QString &titel) override { f.setWindowTitle(titel); }
    void optionspanel_einstellen(TOptionspanel panel) override
    {
        switch (panel) {
        case TOptionspanel::abstand: TFenster::initabstandpanel(); break;
        case TOptionspanel::abstand2: TFenster::initabstandpanel2(); break;
        case TOptionspanel::fasen: TFenster::initfasenpanel(); break;
        case TOptionspanel::abrunden: TFenster::initabrundenpanel(); break;
        case TOptionspanel::architektur: TFenster::archi_init(); break;
        }
    }
    bool zeichenbereich_unten_rechts(QPoint &punkt) override
    {
        const int vb = f.vscrollpanel ? f.vscrollpanel->width() : 0;
        const int hh = f.hscrollpanel ? f.hscrollpanel->height() : 0;
        // Client coordinates, taken as the screen position of the window's corner as the form
        // sets it; the window then fits its whole frame onto the screen.
        punkt = QPoint(f.width() - vb, f.height() - hh);
        return true;
    }

private:
    TFenster &f;
};

} // namespace

std::unique_ptr<TFensterdienste> TFenster::dienste_anlegen()
{
    return std::make_unique<TDiensteDesFensters>(*this);
}
