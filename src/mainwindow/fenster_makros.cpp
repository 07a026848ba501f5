// The main window's side of macros: the menu commands that run a macro file or show the
// editor, and the window services a run asks for (macro panel, panel mode, hint panel, fill
// colour panel).
#include "mainwindow/fenster.h"

#include "kernel/fensterdienste.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "mainwindow/bedienelemente.h"
#include "mainwindow/startwerte.h"
#include "palettes/panelmodus.h"
#include "palettes/zeichenattribute.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/grundtypen.h"
#include "windowfunctions/dateibefehle.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>

namespace {

class TDiensteDesFensters : public TFensterdienste {
public:
    void Figurzeichnen() override
    {
        if (Fenster)
            Fenster->Figurzeichnen();
    }
    void pause(uint32_t millisekunden) override { TFenster::pause(int32_t(std::min<uint32_t>(millisekunden, INT32_MAX))); }
    void makropanel_zeigen(bool sichtbar) override { element_sichtbar_setzen(QStringLiteral("Makropanel"), sichtbar); }
    bool makropanel_sichtbar() override
    {
        bool sichtbar = false;
        return element_sichtbar(QStringLiteral("Makropanel"), sichtbar) && sichtbar;
    }
    void panelmodusein() override { ::panelmodusein(); }
    void panelmodusaus() override { ::panelmodusaus(); }
    void hinweis_zeigen(const QString &text) override
    {
        auto *panel = qobject_cast<QLabel *>(bedienelement(QStringLiteral("Hintpanel")));
        auto *label = qobject_cast<QLabel *>(bedienelement(QStringLiteral("Label1")));
        if (!panel || !label)
            return;
        panel->setText(text);
        label->setText(panel->text());
        label->hide();
        label->adjustSize();
        panel->setFixedWidth(label->sizeHint().width() + 16);
        panel->show();
    }
    void hinweis_verbergen() override { element_sichtbar_setzen(QStringLiteral("Hintpanel"), false); }
    void flaechenfarbe_zeigen() override
    {
        auto *feld = qobject_cast<QFrame *>(bedienelement(QStringLiteral("Sekundaerfarbe")));
        if (!feld)
            return;
        QPalette p = feld->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(farbe_zu_qrgb(flaechenfarbe)));
        feld->setPalette(p);
        feld->setAutoFillBackground(true);
    }
};

TDiensteDesFensters diensteDesFensters;

} // namespace

void TFenster::dienste_anmelden(bool an) { fensterdienste_setzen(an ? &diensteDesFensters : nullptr); }

void TFenster::Makroausfhren1Click(QObject *)
{
    if (hilfetest(19995))
        return;
    TDateidialog &dialog = OpenDialog1();
    dialog.SetInitialDir(makropfad.isEmpty() ? programmpfad : makropfad);
    if (!dialog.Execute() || !QFileInfo(dialog.FileName()).isFile())
        return;
    makrodatei_ausfuehren(dialog.FileName(), false);
}

void TFenster::Editor1Click(QObject *)
{
    if (hilfetest(19999))
        return;
    if (makro_aktiv() || !Makroeditor)
        return;
    makrodatei.clear();
    if (Makroeditor->x() < 0)
        Makroeditor->move(Makroeditor->x() + 5000, Makroeditor->y());
    Makroeditor->exec();
}
