#include "mainwindow/stuecklistenform.h"

#include "files/stueckliste.h"
#include "kernel/fensterdienste.h"
#include "kernel/startwerte.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "properties/symbolinfo.h"
#include "windowfunctions/dateibefehle.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

TStueckliste *Stueckliste = nullptr;

namespace {
constexpr int spaltenzahl = 13;
} // namespace

TStueckliste::TStueckliste(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Stueckliste"));
    setWindowTitle(QStringLiteral("Stückliste"));
    setModal(false);
    resize(948, 600);
    auto *lage = new QVBoxLayout(this);
    auto *menue = new QMenuBar(this);
    QMenu *datei = menue->addMenu(QStringLiteral("&Datei"));
    QAction *speichern = datei->addAction(QStringLiteral("&Speichern..."));
    speichern->setObjectName(QStringLiteral("Speichern1"));
    QAction *beenden = datei->addAction(QStringLiteral("&Beenden"));
    beenden->setObjectName(QStringLiteral("S1"));
    QMenu *hilfe = menue->addMenu(QStringLiteral("&Hilfe"));
    QAction *thema = hilfe->addAction(QStringLiteral("Zur &Stückliste..."));
    thema->setObjectName(QStringLiteral("ZurStckliste1"));
    lage->setMenuBar(menue);
    connect(speichern, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(beenden, &QAction::triggered, this, [this] { S1Click(); });
    connect(thema, &QAction::triggered, this, [] { hilfe_zeigen(540); });

    StringGrid1 = new QTableWidget(2, spaltenzahl, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lage->addWidget(StringGrid1);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int zeile, int spalte) {
        const QTableWidgetItem *z = StringGrid1->item(zeile, spalte);
        StatusBar1->showMessage(z ? z->text() : QString());
    });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *unten = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    unten->addWidget(ComboBox1);
    unten->addStretch();
    Panel1->hide();
    lage->addWidget(Panel1);
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    lage->addWidget(StatusBar1);

    SaveDialog1 = new TDateidialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
    SaveDialog1->SetTitle(QStringLiteral("Stückliste Speichern"));
    SaveDialog1->SetFilter(QStringLiteral("HTML-Datei (*.htm)|*.htm|CSV-Datei (*.csv)|*.csv"));
}

void TStueckliste::FormShow()
{
    ComboBox1->clear();
    ComboBox1->addItems(stuecklistenarten(symbolinfoordnerliste()));
    ComboBox1->setCurrentIndex(stuecklistenmaske >= 0 && stuecklistenmaske < ComboBox1->count() ? stuecklistenmaske : 0);
    Panel1->show();
    ComboBox1Change();
}

void TStueckliste::ComboBox1Change()
{
    const int art = ComboBox1->currentIndex();
    QStringList kopf{QStringLiteral("Anzahl"), art == 1 ? QStringLiteral("Gruppenname") : QStringLiteral("Dateiname")};
    std::array<QString, 10> felder{};
    if (art >= 2)
        felder = maskenfelder(symbolinfoordnerliste(), ComboBox1->currentText());
    spalten_ = 2;
    for (const QString &f : felder) {
        kopf << f;
        spalten_ += f.isEmpty() ? 0 : 1;
    }
    for (int k = 0; k < spaltenzahl; ++k) {
        auto *z = new QTableWidgetItem(k < kopf.size() ? kopf[k] : QString());
        z->setBackground(QColor(192, 192, 192));
        StringGrid1->setItem(0, k, z);
    }
    FormResize();
    stuecklistefuellen();
}

void TStueckliste::stuecklistefuellen()
{
    if (fuellen_)
        return;
    fuellen_ = true;
    StatusBar1->showMessage(QStringLiteral("Stückliste erzeugen..."));
    const int art = std::max(ComboBox1->currentIndex(), 0);
    const QList<TStuecklistenzeile> zeilen = stueckliste_erstellen(art, ComboBox1->currentText(), symbolinfoordnerliste());
    StringGrid1->setRowCount(int(zeilen.size()) + 2);
    for (int r = 0; r < zeilen.size(); ++r) {
        const TStuecklistenzeile &z = zeilen[r];
        StringGrid1->setItem(r + 1, 0, new QTableWidgetItem(QString::number(z.anzahl)));
        StringGrid1->setItem(r + 1, 1, new QTableWidgetItem(z.name));
        for (int k = 0; k < 10; ++k)
            StringGrid1->setItem(r + 1, k + 2, new QTableWidgetItem(z.felder[size_t(k)]));
        StringGrid1->setItem(r + 1, 12, new QTableWidgetItem(QString()));
    }
    for (int k = 0; k < spaltenzahl; ++k)
        StringGrid1->setItem(int(zeilen.size()) + 1, k, new QTableWidgetItem(QString()));
    StatusBar1->clearMessage();
    fuellen_ = false;
}

void TStueckliste::FormResize()
{
    const int breite = StringGrid1->viewport()->width() / std::max(spalten_, 2) - 1;
    StringGrid1->setColumnWidth(0, breite);
    for (int k = 1; k < spaltenzahl; ++k) {
        const QTableWidgetItem *kopf = StringGrid1->item(0, k);
        const bool zeigen = k < 12 && kopf && !kopf->text().isEmpty();
        StringGrid1->setColumnHidden(k, !zeigen);
        if (zeigen)
            StringGrid1->setColumnWidth(k, breite);
    }
}

bool TStueckliste::Speichern1Click()
{
    if (!SaveDialog1->Execute())
        return false;
    const bool html = SaveDialog1->FilterIndex() != 2;
    const QString datei = stuecklistendatei(SaveDialog1->FileName(), html);
    QList<QStringList> zeilen;
    for (int r = 0; r + 1 < StringGrid1->rowCount(); ++r) {
        QStringList z;
        for (int k = 0; k < 12; ++k)
            if (!StringGrid1->isColumnHidden(k) || k == 0) {
                const QTableWidgetItem *zelle = StringGrid1->item(r, k);
                z << (zelle ? zelle->text() : QString());
            }
        zeilen << z;
    }
    const QByteArray inhalt = html ? stueckliste_html(zeilen, ::SaveDialog1().FileName()) : stueckliste_csv(zeilen);
    if (!datei_sicher_schreiben(datei, inhalt)) {
        MessageDlg(QStringLiteral("Die Stückliste konnte nicht gespeichert werden:\r\n") + datei, mtError, mbOK, 0);
        return false;
    }
    return true;
}

void TStueckliste::Button1Click() { close(); }
void TStueckliste::S1Click() { close(); }

void TStueckliste::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    FormShow();
}

void TStueckliste::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        stuecklistefuellen();
}

void TStueckliste::closeEvent(QCloseEvent *ereignis)
{
    stuecklistenmaske = ComboBox1->currentIndex();
    QDialog::closeEvent(ereignis);
}

void TStueckliste::hideEvent(QHideEvent *ereignis)
{
    stuecklistenmaske = ComboBox1->currentIndex();
    QDialog::hideEvent(ereignis);
}

void TStueckliste::resizeEvent(QResizeEvent *ereignis)
{
    QDialog::resizeEvent(ereignis);
    FormResize();
}
