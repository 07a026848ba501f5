/*
 * A modal sorting dialog shared by the layers, the sub-layers of the active layer and the 24
 * stored views. Each subclass's fuellen writes one list line per entry and stores the entry's
 * number in Qt::UserRole. Its tauschen exchanges two numbers in the model and then refills the
 * list. The buttons read numbers from the selected lines and call tauschen, then restore the
 * selection and call ListBox1Click so that the enabled state of the three move buttons fits the
 * new selection. Each show of the dialog refills the list first.
 */
#include "layers/ebenensortieren.h"

#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "layers/ansichten.h"
#include "layers/dialoghilfen.h"
#include "layers/ebenenstruktur.h"
#include "platform/dienste.h"
#include "view/ebenenlisten.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSortierdialog::TSortierdialog(QWidget *besitzer, const char *name, const char *titel, int hilfethema,
                               const char *tauschhinweis)
    : QDialog(besitzer)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(titel));
    setModal(true);
    ListBox1 = benannt(new QListWidget(this), "ListBox1");
    // Extended selection lets two lines be selected at once for "&Tauschen".
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button1 = dialogknopf(this, "Button1", "&Schließen", "ok");
    Button3 = dialogknopf(this, "Button3", "&Hilfe", "hilfe");
    Button4 = dialogknopf(this, "Button4", "&Tauschen", "tauschen");
    Button5 = dialogknopf(this, "Button5", "Nach &oben", "nach_oben");
    Button6 = dialogknopf(this, "Button6", "Nach &unten", "nach_unten");
    Button4->setToolTip(QString::fromUtf8(tauschhinweis));
    Button5->setToolTip(QStringLiteral("Ausgewählte Ebene eine Position nach oben schieben"));
    Button6->setToolTip(QStringLiteral("Ausgewählte Ebene eien Position nach unten schieben"));
    // The move buttons start disabled; ListBox1Click enables them as soon as the dialog is shown.
    for (QPushButton *k : {Button4, Button5, Button6})
        k->setEnabled(false);
    auto *rechts = new QVBoxLayout;
    for (QPushButton *k : {Button4, Button5, Button6})
        rechts->addWidget(k);
    rechts->addStretch();
    rechts->addWidget(Button1);
    rechts->addWidget(Button3);
    auto *reihe = new QHBoxLayout(this);
    reihe->addWidget(ListBox1);
    reihe->addLayout(rechts);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TSortierdialog::ListBox1Click);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The help topic is captured by value because the constructor argument does not outlive the
    // constructor.
    connect(Button3, &QPushButton::clicked, this, [hilfethema] { hilfe_zeigen(hilfethema); });
    connect(Button4, &QPushButton::clicked, this, &TSortierdialog::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TSortierdialog::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TSortierdialog::Button6Click);
}

void TSortierdialog::showEvent(QShowEvent *ereignis)
{
    // The list is filled and the buttons set before the base class shows the dialog.
    FormShow();
    QDialog::showEvent(ereignis);
}

void TSortierdialog::FormShow()
{
    fuellen();
    ListBox1Click();
}

void TSortierdialog::zeile(const QString &text, int nummer)
{
    auto *z = new QListWidgetItem(text, ListBox1);
    // Lines are mapped to numbers through UserRole, so gaps work: with only layers 1, 3 and 7
    // named, row 1 carries number 3.
    z->setData(Qt::UserRole, nummer);
}

int TSortierdialog::nummer(int zeile) const
{
    const QListWidgetItem *z = ListBox1->item(zeile);
    // A row outside the list yields 0, which every swap function rejects as out of range.
    return z ? z->data(Qt::UserRole).toInt() : 0;
}

void TSortierdialog::nummer_waehlen(int n)
{
    // Adds each line numbered n to the selection without clearing it; callers rely on fuellen
    // having cleared the list just before.
    for (int p = 0; p < ListBox1->count(); ++p)
        if (nummer(p) == n)
            ListBox1->item(p)->setSelected(true);
}

void TSortierdialog::ListBox1Click()
{
    QList<int> zeilen;
    for (int p = 0; p < ListBox1->count(); ++p)
        if (ListBox1->item(p)->isSelected())
            zeilen.append(p);
    // Example: with five lines and only row 4 selected, "Nach oben" is enabled and "Nach unten"
    // disabled, because row 4 is the last row; "&Tauschen" needs exactly two selected lines.
    Button4->setEnabled(zeilen.size() == 2);
    const bool eine = zeilen.size() == 1;
    Button5->setEnabled(eine && zeilen[0] > 0);
    Button6->setEnabled(eine && zeilen[0] < ListBox1->count() - 1);
}

void TSortierdialog::Button4Click()
{
    int erste = -1, letzte = -1;
    for (int p = 0; p < ListBox1->count(); ++p)
        if (ListBox1->item(p)->isSelected()) {
            if (erste < 0)
                erste = p;
            letzte = p;
        }
    // With fewer than two selected lines there is nothing to exchange; ListBox1Click enables this
    // button only for exactly two, so first and last are those two.
    if (erste < 0 || erste == letzte)
        return;
    const int a = nummer(erste), b = nummer(letzte);
    tauschen(uint8_t(a), uint8_t(b));
    // tauschen has refilled and cleared the list; the numbers stay on their rows, so reselecting a
    // and b selects the same two rows again.
    nummer_waehlen(a);
    nummer_waehlen(b);
    ListBox1Click();
}

void TSortierdialog::Button5Click()
{
    const QList<QListWidgetItem *> gewaehlt = ListBox1->selectedItems();
    if (gewaehlt.size() != 1)
        return;
    const int zeile_ = ListBox1->row(gewaehlt[0]);
    if (zeile_ < 1)
        return;
    // Example: row 2 holds number 4 and row 1 holds number 3; tauschen(3, 4) puts the selected
    // entry's contents at number 3, which is then shown in row 1.
    const int oben = nummer(zeile_ - 1), hier = nummer(zeile_);
    tauschen(uint8_t(oben), uint8_t(hier));
    // After the refill, the row the entry moved to becomes current, so the selection follows the
    // entry.
    ListBox1->setCurrentRow(zeile_ - 1);
    ListBox1Click();
}

void TSortierdialog::Button6Click()
{
    const QList<QListWidgetItem *> gewaehlt = ListBox1->selectedItems();
    if (gewaehlt.size() != 1)
        return;
    const int zeile_ = ListBox1->row(gewaehlt[0]);
    // The last line cannot move down.
    if (zeile_ + 1 >= ListBox1->count())
        return;
    const int hier = nummer(zeile_), unten = nummer(zeile_ + 1);
    tauschen(uint8_t(hier), uint8_t(unten));
    ListBox1->setCurrentRow(zeile_ + 1);
    ListBox1Click();
}

// A plain close; the views dialog overrides this.
void TSortierdialog::Button1Click() { accept(); }

// ---- Layers.

TEbenensortieren::TEbenensortieren(QWidget *besitzer)
    : TSortierdialog(besitzer, "Ebenensortieren", "Ebenen sortieren", 10305, "Ausgewählte Ebenen tauschen")
{
}

void TEbenensortieren::fuellen()
{
    ListBox1->clear();
    // Only named layers are listed, so unnamed numbers leave no line.
    for (int l = 1; l <= 64; ++l)
        if (!ebenennamen[size_t(l)].isEmpty())
            zeile(ebenennamen[size_t(l)], l);
}

void TEbenensortieren::tauschen(uint8_t a, uint8_t b)
{
    ebenen_tauschen(a, b);
    // The dialog's list is refilled first, then the main window's layer and sub-layer lists, so
    // all of them show the new order.
    fuellen();
    ebenenlistefuellen();
    unterebenenlistefuellen();
}

// ---- Sub-layers of the active layer.

TUnterebenensortieren::TUnterebenensortieren(QWidget *besitzer)
    : TSortierdialog(besitzer, "Unterebenensortieren", "Unterebenen sortieren", 10405,
                     "Ausgewählte Ebenen tauschen")
{
}

void TUnterebenensortieren::fuellen()
{
    ListBox1->clear();
    // The list covers only the sub-layers of the active layer.
    const auto &namen = unterebenennamen[ebene_gueltig(aktiveebene)];
    for (int s = 1; s <= 64; ++s)
        if (!namen[size_t(s)].isEmpty())
            zeile(namen[size_t(s)], s);
}

void TUnterebenensortieren::tauschen(uint8_t a, uint8_t b)
{
    unterebenen_tauschen(a, b);
    fuellen();
    ebenenlistefuellen();
    unterebenenlistefuellen();
}

// ---- Stored views.

Tansichtensortieren::Tansichtensortieren(QWidget *besitzer)
    : TSortierdialog(besitzer, "ansichtensortieren", "Ansichten sortieren", 10719, "Ausgewählte ansichten tauschen")
{
}

void Tansichtensortieren::fuellen()
{
    ListBox1->clear();
    for (int v = 1; v <= 24; ++v)
        zeile(ansichtsnamen[size_t(v)].isEmpty() ? QStringLiteral(" ") : ansichtsnamen[size_t(v)], v);
}

void Tansichtensortieren::tauschen(uint8_t a, uint8_t b)
{
    ansichten_tauschen(a, b);
    // Only the dialog's own list is refilled here; no layer lists are involved.
    fuellen();
}

void Tansichtensortieren::Button1Click()
{
    // Unlike the base class, closing first calls ansichtenanzeigen.
    ansichtenanzeigen();
    accept();
}
