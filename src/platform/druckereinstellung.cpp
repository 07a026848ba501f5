/*
 * Builds the printer set-up dialog and moves its choices between the widgets and the program's
 * printer object. Execute reads the printer names, the current index, the key of the paper size
 * and the orientation from Printer(), fills the widgets, and shows the dialog modally. After a
 * confirmed exec it writes the printer first, then the paper size matched by key, then the
 * orientation, so the later two reach the newly chosen printer. Picking another printer in the
 * list refills the paper list, keeping the size shown before when that printer offers it.
 */
#include "platform/druckereinstellung.h"

#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/symbole.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Paper sizes are told apart by their key ("A4", "Letter", a custom size's dimensions).
QString schluessel(const QPageSize &format) { return format.key(); }

} // namespace

TDruckereinstellung::TDruckereinstellung(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Druckereinstellung"));
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    setModal(true);

    Druckerliste = new QComboBox(this);
    Druckerliste->setObjectName(QStringLiteral("Druckerliste"));
    Papierliste = new QComboBox(this);
    Papierliste->setObjectName(QStringLiteral("Papierliste"));
    auto *ausrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    ausrichtung->setObjectName(QStringLiteral("Ausrichtung"));
    Hochformat = new QRadioButton(QStringLiteral("&Hochformat"), ausrichtung);
    Hochformat->setObjectName(QStringLiteral("Hochformat"));
    Querformat = new QRadioButton(QStringLiteral("&Querformat"), ausrichtung);
    Querformat->setObjectName(QStringLiteral("Querformat"));
    auto *ausrichtungszeile = new QHBoxLayout(ausrichtung);
    ausrichtungszeile->addWidget(Hochformat);
    ausrichtungszeile->addWidget(Querformat);

    Button1 = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter in a TFSpinEdit of this dialog clicks the default push buttons among the window's
    // direct children, so this button is what Enter confirms.
    Button1->setDefault(true);
    Button2 = new QPushButton(programmsymbol(QStringLiteral("abbrechen")), QStringLiteral("A&bbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // TFSpinEdit clicks direct-child push buttons whose "Cancel" property is true when Escape is
    // pressed, so this property ties Escape to Abbrechen.
    Button2->setProperty("Cancel", true);

    auto *felder = new QFormLayout;
    felder->addRow(QStringLiteral("&Drucker:"), Druckerliste);
    felder->addRow(QStringLiteral("&Papierformat:"), Papierliste);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(felder);
    spalte->addWidget(ausrichtung);
    spalte->addLayout(knoepfe);

    connect(Druckerliste, &QComboBox::currentIndexChanged, this, [this](int index) {
        // currentData is read before papierliste_fuellen clears the list, so the key of the size
        // shown so far is carried over to the new printer.
        papierliste_fuellen(index, Papierliste->currentData().toString());
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TDruckereinstellung::papierliste_fuellen(int drucker, const QString &vorher)
{
    Papierliste->clear();
    QList<QPageSize> formate;
    // A printer that raises while listing its sizes counts as one offering none, which leaves the
    // list empty and nothing chosen.
    try {
        formate = Printer().Papierformate(drucker);
    } catch (const std::exception &) {
    }
    for (const QPageSize &f : formate)
        Papierliste->addItem(f.name(), schluessel(f));
    // The choice falls back in three steps: the previous key, then A4, then the first entry, and
    // -1 on an empty list. Example: with vorher "Letter" and a printer offering A4 and A5, A4 is
    // chosen; with one offering only A5, index 0 is chosen.
    int k = Papierliste->findData(vorher);
    if (k < 0)
        k = Papierliste->findData(QPageSize(QPageSize::A4).key());
    Papierliste->setCurrentIndex(k >= 0 ? k : (Papierliste->count() > 0 ? 0 : -1));
}

bool TDruckereinstellung::Execute()
{
    TDrucker &drucker = Printer();
    QStringList namen;
    int index = -1;
    QString format;
    bool quer = false;
    try {
        namen = drucker.Printers();
        index = drucker.PrinterIndex();
        const QPageSize papier = drucker.Papierformat();
        if (papier.isValid())
            format = schluessel(papier);
        quer = drucker.Querformat();
    } catch (const std::exception &) {
    }
    {
        // With signals blocked, clear, addItems and setCurrentIndex do not start a refill for each
        // step; the paper list is filled once below with the stored key.
        const QSignalBlocker sperre(Druckerliste);
        Druckerliste->clear();
        Druckerliste->addItems(namen);
        Druckerliste->setCurrentIndex(index);
    }
    papierliste_fuellen(index, format);
    (quer ? Querformat : Hochformat)->setChecked(true);
    Button1->setFocus();

    // If the dialog is destroyed while exec runs, selbst becomes null and the method returns
    // before touching the destroyed widgets.
    QPointer<TDruckereinstellung> selbst(this);
    const int ergebnis = exec();
    if (!selbst || ergebnis != QDialog::Accepted)
        return false;
    try {
        const int gewaehlt = Druckerliste->currentIndex();
        if (gewaehlt >= 0)
            drucker.SetPrinterIndex(gewaehlt);
        const int p = Papierliste->currentIndex();
        if (p >= 0) {
            // The sizes are asked for again and matched by key, so a key the printer no longer
            // offers sets no paper size and leaves the printer's own.
            const QList<QPageSize> formate = drucker.Papierformate(gewaehlt);
            for (const QPageSize &f : formate)
                if (schluessel(f) == Papierliste->itemData(p).toString()) {
                    drucker.SetPapierformat(f);
                    break;
                }
        }
        drucker.SetQuerformat(Querformat->isChecked());
    } catch (const std::exception &) {
        // Steps that succeeded before the failing one are not undone, so a new printer index can
        // stay set even though false is returned.
        MessageDlg(QStringLiteral("Der Drucker kann nicht eingerichtet werden."), mtError, mbOK, 0);
        return false;
    }
    return true;
}

TDruckereinstellung &Druckereinstellung()
{
    // The dialog has no parent; the QPointer makes a later call build a new one if it was deleted.
    static QPointer<TDruckereinstellung> dialog;
    if (!dialog)
        dialog = new TDruckereinstellung(nullptr);
    return *dialog;
}
