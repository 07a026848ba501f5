// Dialogs created on demand by name, the forms that exist from the start, context help and
// the help menu.
#include "fenstertest.h"

#include "kernel/global.h"
#include "kernel/startwerte.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace {

// Each row drives one pass of the loop in DialogeAufAbrufNachName; the expected object name is the
// class name without its first character, so "TSpeicherung" gives "Speicherung" and "Tlinien_form"
// gives "linien_form".
struct Dialogfall {
    const char *name;   // as a caller passes it
    const char *klasse; // "" creates nothing
    const char *titel;
};

// Row order matters because every pass also checks that the dialog from the row before was freed.
// The last three rows have no class: "sysdebugger" is a start form rather than one made on demand,
// and the empty name shows that an unknown name returns false.
const Dialogfall dialogfaelle[] = {
    {"linien_form", "Tlinien_form", "Eigene Linienstile"},
    {"linieninformation", "TLinieninformation", "Linieninformation"},
    {"bogeninfo", "TBogeninformation", "Bogeninformation"},
    {"polygoninfo", "TPolygoninformation", "Polygoninformation"},
    {"bezierinfo", "TBezierinformation", "Bezierinformation"},
    {"bitmapinfo", "TBitmapinformation", "Bitmapinformation"},
    {"gruppeninfo", "TGruppeninformation", "Gruppeninformation"},
    {"gruppenauswahl", "Tgruppenauswahl", ""},
    {"lineardialog", "TLineardialog", "Mehrfachkopie linear"},
    {"matrixdialog", "Tmatrixdialog", "Mehrfachkopie Matrix"},
    {"zirkulardialog", "Tzirkulardialog", "Mehrfachkopie radial"},
    {"speicherung", "TSpeicherung", "Speichern"},
    {"bilddialog", "TBilddialog", "Als Bild oder fürs Web speichern"},
    {"fangendialog", "TFangendialog", "Fangen"},
    {"rasterdialog", "TRasterdialog", "Rastereinstellungen"},
    {"projektoptionen", "TProjektoptionen", "Zeichnungsoptionen"},
    {"stifte", "TStifte", "Stiftbreiten"},
    {"vermassung", "TVermassung", "Bemaßung"},
    {"folieneu", "Tfolieneu", "Neue Unterebene erstellen"},
    {"folieneu1", "Tfolieneu1", "Unterebene bearbeiten"},
    {"planteilneu", "Tplanteilneu", "Neue Ebene erstellen"},
    {"planteilneu1", "Tplanteilneu1", "Ebene bearbeiten"},
    {"planteile", "TPlanteile", "Ebenen"},
    {"folien", "TFolien", "Unterebenen"},
    {"ebenendialog", "TEbenendialog", "Unterebene"},
    {"Gruppendialog", "TGruppendialog", "Gruppieren von Objekten"},
    {"fTextEditor", "TfTextEditor", "Texteditor"},
    {"TEXTEIGENSCHAFTEN", "TTextEigenschaften", "Texteigenschaften"},
    {"info", "Tinfo", nullptr}, // the caption comes from the string table
    {"parallelinfos", "", ""},
    {"sysdebugger", "", ""},
    {"", "", ""},
};

} // namespace

TEST_F(FensterTest, DialogeAufAbrufNachName)
{
    for (const Dialogfall &f : dialogfaelle) {
        // QPointer turns null when the widget it watches is destroyed, so it reveals whether
        // dialog_anlegen deleted the previous dialog.
        QPointer<QWidget> vorheriger = fenster->aktuellerdialog();
        const bool angelegt = fenster->dialog_anlegen(QString::fromUtf8(f.name));
        // Creation succeeds exactly when the row names a class, since an empty klasse string has a
        // zero first byte.
        EXPECT_EQ(angelegt, *f.klasse != 0) << f.name;
        // At most one dialog on demand: the previous one is gone.
        EXPECT_TRUE(vorheriger.isNull()) << f.name;
        QWidget *d = fenster->aktuellerdialog();
        // A failed creation still frees the previous dialog and leaves no current dialog.
        if (!*f.klasse) {
            EXPECT_EQ(d, nullptr) << f.name;
            continue;
        }
        ASSERT_NE(d, nullptr) << f.name;
        EXPECT_STREQ(d->metaObject()->className(), f.klasse);
        EXPECT_EQ(d->objectName(), QString::fromLatin1(f.klasse + 1));
        // Only the "info" row has a null title; its caption must equal entry 50000 of the string
        // table.
        EXPECT_EQ(d->windowTitle(), f.titel ? QString::fromUtf8(f.titel) : stringtabelle_text(50000)) << f.name;
        // Dialogs on demand are expected as top-level windows, not children embedded in the main
        // window.
        EXPECT_TRUE(d->isWindow());
    }
}

// The program-wide variable holds the dialog created last; freeing it clears the variable.
TEST_F(FensterTest, DialogvariableFolgtDemAngelegten)
{
    ASSERT_TRUE(fenster->dialog_anlegen(QStringLiteral("stifte")));
    EXPECT_EQ(Stifte, fenster->aktuellerdialog());
    ASSERT_TRUE(fenster->dialog_anlegen(QStringLiteral("rasterdialog")));
    // Creating "rasterdialog" freed "stifte", and freeing also reset that dialog's program-wide
    // variable.
    EXPECT_EQ(Stifte, nullptr);
    EXPECT_EQ(Rasterdialog, fenster->aktuellerdialog());
    fenster->dialog_freigeben();
    EXPECT_EQ(Rasterdialog, nullptr);
    EXPECT_EQ(fenster->aktuellerdialog(), nullptr);
}

TEST_F(FensterTest, FormulareDesStartsInIhrerReihenfolge)
{
    // The globals below are null until formulare_anlegen runs, which the ASSERT_NE in the loop
    // would catch.
    formulare_anlegen();
    const struct {
        QDialog *form;
        const char *klasse, *titel;
    } formen[] = {
        {Ladenabbruch(), "TLadenabbruch", "Zeichnung öffnen abbrechen?"},
        {Uebersicht, "TUebersicht", "Zeichnungsübersicht"},
        {Projektdaten, "TProjektdaten", "Zeichnungsinformationen"},
        {planteil_name, "Tplanteil_name", "Ebenen zusammenfassen"},
        {Formatliste, "TFormatliste", "Formatliste"},
        {sysdebugger, "Tsysdebugger", "Systemkern-Debugger"},
        {ansichtensortieren, "Tansichtensortieren", "Ansichten sortieren"},
    };
    for (const auto &f : formen) {
        ASSERT_NE(f.form, nullptr) << f.klasse;
        EXPECT_STREQ(f.form->metaObject()->className(), f.klasse);
        EXPECT_EQ(f.form->windowTitle(), QString::fromUtf8(f.titel));
        // Start forms are created hidden and only shown when used.
        EXPECT_FALSE(f.form->isVisible());
    }
    // "Ebenen zusammenfassen" starts every showing with an empty name.
    planteil_name->name_neu->setText(QStringLiteral("alt"));
    // Showing the form clears name_neu, so the "alt" written just before must be gone afterwards.
    planteil_name->show();
    EXPECT_TRUE(planteil_name->name_neu->text().isEmpty());
    planteil_name->hide();
    // The format list grid is sized when created: 10 columns by 255 rows.
    EXPECT_EQ(Formatliste->StringGrid1->columnCount(), 10);
    EXPECT_EQ(Formatliste->StringGrid1->rowCount(), 255);

    // The debugger command frees the dialog on demand and shows the start instance.
    ASSERT_TRUE(fenster->dialog_anlegen(QStringLiteral("stifte")));
    fenster->findChild<QAction *>(QStringLiteral("Testobjekteerzeugen1")); // the hidden menu exists
    QAction *debugger = fenster->menuepunkt_suchen(nullptr, QStringLiteral("Debugger"));
    ASSERT_NE(debugger, nullptr);
    // trigger() runs the command synchronously, so its effects can be checked on the next lines.
    debugger->trigger();
    EXPECT_EQ(fenster->aktuellerdialog(), nullptr);
    EXPECT_TRUE(sysdebugger->isVisible());
    sysdebugger->hide();
}

TEST_F(FensterTest, KontexthilfeUndHilfemenue)
{
    // The four numbers are the help topics this test expects. gezeigte_themen is later compared as
    // the ordered list of topics shown: 1 and 2 from the menu, then 10904 and 13800.
    hilfeseiten({1, 2, 10904, 13800});
    QAbstractButton *knopf = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(fenster->hilfemodus());
    // The context-help button switches help mode on and sets the what's-this cursor.
    knopf->click();
    EXPECT_TRUE(fenster->hilfemodus());
    EXPECT_EQ(fenster->cursor().shape(), Qt::WhatsThisCursor);
    // A click on the drawing ends help mode without help.
    fenster->ZeichenflaecheClick();
    EXPECT_FALSE(fenster->hilfemodus());
    EXPECT_EQ(fenster->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(gezeigte_themen.empty());

    fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Hilfethemen..."))->trigger();
    fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Tastenbelegung..."))->trigger();
    // Outside help mode each item shows its topic once, in trigger order.
    EXPECT_EQ(gezeigte_themen, (std::vector<int>{1, 2}));

    // "&Info..." in help mode shows its topic, leaves the mode and opens nothing.
    knopf->click();
    fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Info..."))->trigger();
    EXPECT_EQ(gezeigte_themen.back(), 10904);
    EXPECT_FALSE(fenster->hilfemodus());
    EXPECT_EQ(fenster->aktuellerdialog(), nullptr);

    // Outside help mode it opens the about box on demand, modally.
    bei_dialog<Tinfo>([](Tinfo &d) { d.reject(); });
    fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Info..."))->trigger();
    // After the modal box closes it stays as the current dialog and matches the global info.
    EXPECT_EQ(fenster->aktuellerdialog(), info);
    EXPECT_STREQ(fenster->aktuellerdialog()->metaObject()->className(), "Tinfo");

    // The test a command makes first: in help mode the help context of the sending item.
    QAction *keine = fenster->findChild<QAction *>(QStringLiteral("Keine1"));
    const size_t bisher = gezeigte_themen.size();
    // Outside help mode hilfetest returns false and shows nothing, so a command would go on with
    // its normal work.
    EXPECT_FALSE(fenster->hilfetest(keine));
    EXPECT_EQ(gezeigte_themen.size(), bisher);
    knopf->click();
    // In help mode it returns true, shows the sending item's context 13800 and ends help mode, so
    // the command is meant to stop there.
    EXPECT_TRUE(fenster->hilfetest(keine));
    EXPECT_EQ(gezeigte_themen.back(), 13800);
    EXPECT_FALSE(fenster->hilfemodus());
}
