#include "properties/symbolinfo.h"

#include "kernel/startwerte.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/shelloeffner.h"
#include "platform/symbole.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

QString symboldateiname;
bool maskezuweisen = false;

namespace {

const QString maskenabschnitt = QStringLiteral("Eingabemasken");
const QString maskeabschnitt = QStringLiteral("Eingabemaske");
const char *const vorgabebeschriftungen[] = {"Bezeichnung", "Beschreibung", "Material", "Gewicht", "Preis"};
const char *const altschluessel[] = {"N", "B", "M", "G", "P"};
constexpr int hoechstemasken = 1000;

// A name from outside made a plain file name: no folder, no control characters.
QString dateiname_bereinigen(QString name)
{
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1F\\x7F]")));
    name = name.trimmed();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

// The file in the user's folder, or the shipped one when only that exists.
QString lesedatei(const QString &name)
{
    const QString eigene = datei_ohne_gross_klein(symbolinfoordner() + name);
    if (QFileInfo::exists(eigene))
        return eigene;
    const QString vorgabe = datei_ohne_gross_klein(symbolinfovorgaben() + name);
    if (QFileInfo::exists(vorgabe))
        return vorgabe;
    return eigene;
}

// The user's file to write, started from the shipped one so that its other lines stay.
QString schreibdatei(const QString &name)
{
    QDir().mkpath(symbolinfoordner());
    const QString eigene = datei_ohne_gross_klein(symbolinfoordner() + name);
    if (!QFileInfo::exists(eigene)) {
        const QString vorgabe = datei_ohne_gross_klein(symbolinfovorgaben() + name);
        if (QFileInfo::exists(vorgabe))
            datei_sicher_kopieren(vorgabe, eigene);
    }
    return eigene;
}

} // namespace

QString symbolinfoordner() { return benutzerdatenordner() + QStringLiteral("/Symbolinformationen/"); }

QString symbolinfovorgaben()
{
    return symbolinfopfad.isEmpty() ? ressourcenordner() + QStringLiteral("/Symbolinformationen/")
                                    : symbolinfopfad;
}

QString symbolschluessel(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dateiname_bereinigen(n.section(QLatin1Char('/'), -1));
}

QString maskendateiname(const QString &maske)
{
    QString n = maske;
    n.remove(QLatin1Char('/'));
    n.remove(QLatin1Char('\\'));
    n = dateiname_bereinigen(n);
    return n.isEmpty() ? QString() : QStringLiteral("MASK_") + n + QStringLiteral(".ini");
}

QStringList symbolinfoordnerliste() { return {symbolinfoordner(), symbolinfovorgaben()}; }

QString symbolinfodatei(const QString &dateiname)
{
    const QString schluessel = symbolschluessel(dateiname);
    return schluessel.isEmpty() ? QString() : lesedatei(schluessel + QStringLiteral(".ini"));
}

QStringList maskenliste()
{
    TIniFile ini(lesedatei(QStringLiteral("Mask_List.ini")));
    QStringList schluessel;
    ini.ReadSection(maskenabschnitt, schluessel);
    int anzahl = 1;
    if (ini.ValueExists(maskenabschnitt, QStringLiteral("Anzahl"))) {
        anzahl = ini.ReadInteger(maskenabschnitt, QStringLiteral("Anzahl"), 1);
        anzahl = std::clamp(anzahl, 0, std::min<int>(hoechstemasken, int(schluessel.size()) - 1));
    }
    QStringList namen;
    for (int k = 1; k <= anzahl; ++k)
        namen << ini.ReadString(maskenabschnitt, QString::number(k), QStringLiteral("Standard"));
    return namen;
}

bool webadresse_gueltig(const QString &text)
{
    const QUrl u(text.trimmed(), QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    return u.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https")) &&
           !u.host().isEmpty();
}

TSymbolinfo *Symbolinfo = nullptr;

TSymbolinfo &symbolinfo()
{
    if (!Symbolinfo)
        Symbolinfo = new TSymbolinfo;
    return *Symbolinfo;
}

TSymbolinfo::TSymbolinfo(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Symbolinfo"));
    setWindowTitle(QStringLiteral("Symbolinformationen"));
    setModal(true);
    auto *raster = new QGridLayout(this);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    raster->addWidget(Panel1, 0, 0, 1, 4);
    for (int i = 1; i <= 10; ++i) {
        Label[size_t(i)] = new QLabel(i <= 5 ? QString::fromUtf8(vorgabebeschriftungen[i - 1]) + QLatin1Char(':') : QString(), this);
        Label[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i));
        Edit[size_t(i)] = new QLineEdit(this);
        Edit[size_t(i)]->setObjectName(QStringLiteral("Edit%1").arg(i));
        Edit[size_t(i + 10)] = new QLineEdit(this);
        Edit[size_t(i + 10)]->setObjectName(QStringLiteral("Edit%1").arg(i + 10));
        Edit[size_t(i + 10)]->hide();
        SpeedButton[size_t(i)] = new QToolButton(this);
        SpeedButton[size_t(i)]->setObjectName(QStringLiteral("SpeedButton%1").arg(i));
        SpeedButton[size_t(i)]->setIcon(programmsymbol(QStringLiteral("webseite")));
        SpeedButton[size_t(i)]->setToolTip(QStringLiteral("Webseite aufrufen"));
        SpeedButton[size_t(i)]->setAutoRaise(true);
        SpeedButton[size_t(i)]->hide();
        raster->addWidget(Label[size_t(i)], i, 0);
        raster->addWidget(Edit[size_t(i + 10)], i, 0);
        raster->addWidget(Edit[size_t(i)], i, 1, 1, 2);
        raster->addWidget(SpeedButton[size_t(i)], i, 3);
        QLineEdit *wert = Edit[size_t(i)];
        QToolButton *knopf = SpeedButton[size_t(i)];
        connect(wert, &QLineEdit::textChanged, knopf, [wert, knopf] {
            knopf->setVisible(wert->text().toUpper().startsWith(QLatin1String("HTTP")));
        });
        connect(knopf, &QToolButton::clicked, this, [this, i] { SpeedButtonClick(i); });
        QLineEdit *beschriftung = Edit[size_t(i + 10)];
        connect(beschriftung, &QLineEdit::textChanged, wert, [beschriftung, wert] {
            wert->setVisible(!beschriftung->text().isEmpty());
        });
    }
    Edit[21] = new QLineEdit(this);
    Edit[21]->setObjectName(QStringLiteral("Edit21"));
    Edit[21]->hide();
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setToolTip(QStringLiteral("Eingabemasken"));
    raster->addWidget(ComboBox3, 11, 0, 1, 2);
    raster->addWidget(Edit[21], 11, 2, 1, 2);
    const auto knopf = [this](const char *name, const char *text, const char *symbol) {
        auto *b = new QPushButton(programmsymbol(QString::fromLatin1(symbol)), QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Button3 = knopf("Button3", "Maske anpassen", "umbenennen");
    Button5 = knopf("Button5", "Maske speichern", "speichern");
    Button5->hide();
    Button1 = knopf("Button1", "&OK", "ok");
    Button1->setDefault(true);
    Button2 = knopf("Button2", "A&bbrechen", "abbrechen");
    Button4 = knopf("Button4", "&Hilfe", "hilfe");
    auto *reihe = new QHBoxLayout;
    for (QPushButton *b : {Button3, Button5})
        reihe->addWidget(b);
    reihe->addStretch();
    for (QPushButton *b : {Button1, Button2, Button4})
        reihe->addWidget(b);
    raster->addLayout(reihe, 12, 0, 1, 4);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (Button1Click())
            accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button4, &QPushButton::clicked, this, [] { hilfe_zeigen(10501); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(Edit[21], &QLineEdit::textChanged, this, [this] { Button5->setEnabled(!Edit[21]->text().isEmpty()); });
}

void TSymbolinfo::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    if (!ereignis->spontaneous())
        FormShow();
}

void TSymbolinfo::FormShow()
{
    ComboBox3->clear();
    ComboBox3->addItems(maskenliste());
    Panel1->setText(symboldateiname);
    TIniFile ini(symbolinfodatei(symboldateiname));
    const QString abschnitt = symbolschluessel(symboldateiname);
    for (int i = 1; i <= 10; ++i) {
        const QString vorgabetitel = i <= 5 ? QString::fromUtf8(vorgabebeschriftungen[i - 1]) : QString();
        const QString vorgabewert =
            i <= 5 ? ini.ReadString(abschnitt, QString::fromLatin1(altschluessel[i - 1]), QString()) : QString();
        Label[size_t(i)]->setText(ini.ReadString(abschnitt, QStringLiteral("l%1").arg(i), vorgabetitel));
        Edit[size_t(i)]->setText(ini.ReadString(abschnitt, QStringLiteral("e%1").arg(i), vorgabewert));
    }
    const QString maske = ini.ReadString(abschnitt, QStringLiteral("Mask"), QStringLiteral("Standard"));
    int gewaehlt = -1;
    for (int k = 0; k < ComboBox3->count(); ++k)
        if (ComboBox3->itemText(k) == maske)
            gewaehlt = k;
    ComboBox3->setCurrentIndex(gewaehlt);
    felder_zeigen(true);
}

void TSymbolinfo::felder_zeigen(bool ausbeschriftungen)
{
    for (int i = 1; i <= 10; ++i) {
        const QString titel = ausbeschriftungen ? Label[size_t(i)]->text() : Edit[size_t(i + 10)]->text();
        Edit[size_t(i)]->setVisible(!titel.isEmpty());
    }
}

void TSymbolinfo::ComboBox3Change()
{
    const QString datei = maskendateiname(ComboBox3->currentText());
    TIniFile ini(datei.isEmpty() ? QString() : lesedatei(datei));
    for (int i = 1; i <= 10; ++i)
        Label[size_t(i)]->setText(datei.isEmpty() ? QString()
                                                  : ini.ReadString(maskeabschnitt, QStringLiteral("l%1").arg(i), QString()));
    felder_zeigen(true);
}

bool TSymbolinfo::Button1Click()
{
    const QString schluessel = symbolschluessel(symboldateiname);
    if (schluessel.isEmpty()) {
        ShowMessage(QStringLiteral("\"") + symboldateiname +
                    QStringLiteral("\" ist kein gültiger Symbolname; die Daten werden nicht gespeichert."));
        return false;
    }
    const QString datei = schreibdatei(schluessel + QStringLiteral(".ini"));
    TIniFile ini(datei);
    ini.BeginUpdate();
    for (int i = 1; i <= 10; ++i) {
        ini.WriteString(schluessel, QStringLiteral("l%1").arg(i), Label[size_t(i)]->text());
        if (!maskezuweisen)
            ini.WriteString(schluessel, QStringLiteral("e%1").arg(i), Edit[size_t(i)]->text());
    }
    if (ComboBox3->currentIndex() >= 0)
        ini.WriteString(schluessel, QStringLiteral("Mask"), ComboBox3->currentText());
    // A failed write has been reported by the settings file; the dialog stays open.
    if (!ini.EndUpdate())
        return false;
    return true;
}

void TSymbolinfo::Button3Click()
{
    for (int i = 1; i <= 10; ++i) {
        Edit[size_t(i + 10)]->setText(Label[size_t(i)]->text());
        Label[size_t(i)]->hide();
        Edit[size_t(i + 10)]->show();
    }
    Edit[21]->show();
    Button5->show();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Button3->hide();
    Edit[21]->setText(ComboBox3->currentText());
}

bool TSymbolinfo::Button5Click()
{
    const QString name = Edit[21]->text();
    const QString datei = maskendateiname(name);
    if (datei.isEmpty()) {
        ShowMessage(QStringLiteral("\"") + name + QStringLiteral("\" ist kein gültiger Maskenname."));
        return false;
    }
    const QString pfad = schreibdatei(datei);
    TIniFile maske(pfad);
    maske.BeginUpdate();
    for (int i = 1; i <= 10; ++i)
        maske.WriteString(maskeabschnitt, QStringLiteral("l%1").arg(i), Edit[size_t(i + 10)]->text());
    if (!maske.EndUpdate())
        return false;
    int gewaehlt = -1;
    for (int k = 0; k < ComboBox3->count(); ++k)
        if (ComboBox3->itemText(k) == name)
            gewaehlt = k;
    if (gewaehlt < 0) {
        ComboBox3->addItem(name);
        gewaehlt = ComboBox3->count() - 1;
    }
    ComboBox3->setCurrentIndex(gewaehlt);
    const QString listenpfad = schreibdatei(QStringLiteral("Mask_List.ini"));
    TIniFile liste(listenpfad);
    liste.BeginUpdate();
    liste.EraseSection(maskenabschnitt);
    liste.WriteInteger(maskenabschnitt, QStringLiteral("Anzahl"), ComboBox3->count());
    for (int k = 0; k < ComboBox3->count(); ++k)
        liste.WriteString(maskenabschnitt, QString::number(k + 1), ComboBox3->itemText(k));
    if (!liste.EndUpdate())
        return false;
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    Button3->show();
    Button5->hide();
    for (int i = 1; i <= 10; ++i) {
        Label[size_t(i)]->setText(Edit[size_t(i + 10)]->text());
        Label[size_t(i)]->show();
        Edit[size_t(i + 10)]->hide();
    }
    Edit[21]->hide();
    felder_zeigen(true);
    return true;
}

void TSymbolinfo::SpeedButtonClick(int i)
{
    const QString text = Edit[size_t(i)]->text().trimmed();
    if (!webadresse_gueltig(text)) {
        ShowMessage(QStringLiteral("\"") + text + QStringLiteral("\" ist keine gültige Webadresse."));
        return;
    }
    shell_oeffnen(QUrl(text, QUrl::StrictMode));
}

void TSymbolinfo::closeEvent(QCloseEvent *ereignis)
{
    if (!Button1->isEnabled()) {
        ereignis->ignore();
        return;
    }
    QDialog::closeEvent(ereignis);
}

void TSymbolinfo::reject()
{
    if (Button1->isEnabled())
        QDialog::reject();
}
