// Pictures of the edit dialogs and of radial copies, for a look at them.
#include "fotoziel.h"
#include "dialoghelfer.h"
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "mainwindow/formulare.h"
#include "platform/radiogruppe.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>

TEST_F(FensterTest, BilderDerBearbeitungsdialoge)
{
    const QString ordner = fotoordner();
    // The edit dialogs are created here only when one of these three forms does not exist yet,
    // because the menu commands below need them in place.
    if (!Duplikate || !Zeichnungsstatistik || !Eigenschaftendialog)
        formulare_anlegen();
    // Each menu action is looked up by object name, enabled by force and triggered, so a command
    // that is greyed out for the current drawing still opens its dialog; if the action is missing,
    // the test fails and reports its name.
    auto menue = [&](const char *name) {
        auto *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);
        a->trigger();
    };
    linie(300, 200, 380, 200, 255);
    linie(300, 200, 300, 240, 255);
    kreis(360, 230, 15, 0xff0000);
    // Object numbers run from 1 to objektanzahl, so every object drawn above gets a selection
    // mark; auswahl_aktualisieren then lets the edit commands see that selection.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
    auswahl_aktualisieren();
    {
        // The handler fills the fields and saves the picture before BitBtn1 closes the dialog, so
        // the picture shows the entered values.
        DialogHelfer d("Tzirkulardialog", [&](QWidget *w) {
            w->findChild<QLineEdit *>(QStringLiteral("edit1"))->setText(QStringLiteral("11"));
            w->findChild<QAbstractButton *>(QStringLiteral("CheckBox1"))->setChecked(true);
            w->findChild<TRadioGroup *>(QStringLiteral("RadioGroup1"))->SetItemIndex(2);
            w->grab().save(ordner + QStringLiteral("/zirkulardialog.png"));
            w->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
        });
        // The origin is set after the helper is ready and before the command runs, so the command
        // starts with the origin at (400, 400).
        koordinatenursprungx = 400;
        koordinatenursprungy = 400;
        menue("Radial1");
    }
    // When the block closes, the radial dialog has been answered, and the window shows its result.
    fenster->grab().save(ordner + QStringLiteral("/radial.png"));
    {
        DialogHelfer d("TDuplikate", [&](QWidget *w) {
            w->grab().save(ordner + QStringLiteral("/duplikate.png"));
            w->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        // Each DialogHelfer lives only inside its braces, so each dialog is handled by the helper
        // made for its class.
        menue("DoppeltenLinien1");
    }
    {
        DialogHelfer d("TZeichnungsstatistik", [&](QWidget *w) {
            w->grab().save(ordner + QStringLiteral("/statistik.png"));
            // The statistics dialog is closed with accept, not with one of its buttons.
            qobject_cast<QDialog *>(w)->accept();
        });
        menue("Zeichnungsstatistik1");
    }
    {
        DialogHelfer d("TEigenschaftendialog", [&](QWidget *w) {
            w->grab().save(ordner + QStringLiteral("/eigenschaften.png"));
            w->findChild<QAbstractButton *>(QStringLiteral("BitBtn3"))->click();
        });
        menue("Eigenschaftenersetzen1");
    }
    {
        DialogHelfer d("TLineardialog", [&](QWidget *w) {
            w->grab().save(ordner + QStringLiteral("/lineardialog.png"));
            w->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        menue("Linear1");
    }
    {
        DialogHelfer d("Tmatrixdialog", [&](QWidget *w) {
            w->grab().save(ordner + QStringLiteral("/matrixdialog.png"));
            w->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
        });
        menue("Matrix1");
    }
}
