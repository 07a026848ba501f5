#include "mainwindow/info.h"

#include "kernel/bildaufbau.h"
#include "kernel/global.h"
#include "mainwindow/aktualisierung.h"
#include "platform/dienste.h"
#include "platform/symbole.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The licence of the credit line's libraries is shown on this page.
const char *const lizenzadresse = "https://www.gnu.org/licenses/gpl-3.0.html";

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void als_link(QLabel *l)
{
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x1f, 0x6f, 0xb2));
    l->setPalette(p);
}

} // namespace

QString bibliothekenzeile()
{
    return QString::fromUtf8("Verwendet Qt 6 (LGPL-3.0), zlib (Zlib), libpng (libpng), libjpeg-turbo "
                             "(IJG, BSD-3-Clause), giflib (MIT), libtiff (libtiff), libimagequant "
                             "(GPL-3.0-or-later), muparser (BSD-2-Clause), dxflib (GPL-2.0-or-later) "
                             "und SANE (GPL-2.0-or-later).");
}

Tinfo::Tinfo(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);

    auto *spalte = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    logo = beschriftung(this, "logo", QString());
    logo->setPixmap(programmsymbol(QStringLiteral("korvida")).pixmap(64, 64));
    logo->setCursor(Qt::PointingHandCursor);
    kopf->addWidget(logo, 0, Qt::AlignTop);
    auto *titel = new QVBoxLayout;
    subversion = beschriftung(this, "subversion", QString());
    QFont gross = subversion->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    subversion->setFont(gross);
    version = beschriftung(this, "version", QStringLiteral("Version 7.53"));
    Label4 = beschriftung(this, "Label4", QStringLiteral("Build 16.11.2016"));
    Label1 = beschriftung(this, "Label1", QString());
    Label1->setWordWrap(true);
    titel->addWidget(subversion);
    titel->addWidget(version);
    titel->addWidget(Label4);
    titel->addWidget(Label1);
    kopf->addLayout(titel, 1);
    spalte->addLayout(kopf);

    Label2 = beschriftung(this, "Label2", QString::fromUtf8("Korvida im Internet"));
    als_link(Label2);
    Label3 = beschriftung(this, "Label3", QString::fromUtf8("Nach verfügbaren Updates suchen"));
    als_link(Label3);
    spalte->addWidget(Label2);
    spalte->addWidget(Label3);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumHeight(120);
    spalte->addWidget(RichEdit1, 1);

    Label5 = beschriftung(this, "Label5", QString());
    Label5->setWordWrap(true);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->setVisible(false);
    spalte->addWidget(Label5);

    CheckBox1 = new QCheckBox(
        QString::fromUtf8("Beim Start automatisch nach neuen Versionen suchen (erfordert Internetzugang)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    spalte->addWidget(CheckBox1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button1 = new QPushButton(programmsymbol(QStringLiteral("ok")), QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(programmsymbol(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    spalte->addLayout(knoepfe);

    Panel1 = beschriftung(this, "Panel1", QStringLiteral(" "));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    spalte->addWidget(Panel1);

    connect(Button1, &QPushButton::clicked, this, &Tinfo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tinfo::Button2Click);

    // Every control reports the mouse, so that the status panel follows it.
    beobachten(this);
    for (QWidget *w : findChildren<QWidget *>())
        beobachten(w);

    resize(520, 480);
    FormCreate();
}

void Tinfo::beobachten(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void Tinfo::FormCreate()
{
    setWindowTitle(stringtabelle_text(50000));
    Label1->setText(QString::fromUtf8("© Die Entwickler von Korvida. Freie Software unter der "
                                      "GNU General Public License, Version 3 oder später."));
    subversion->setText(stringtabelle_text(50020));
    RichEdit1->setPlainText(stringtabelle_text(50030) + QStringLiteral("\r\n") + stringtabelle_text(50040));
}

void Tinfo::FormShow()
{
    CheckBox1->setChecked(updatesautomatisch == 1);
    Label5->setVisible(true);
    als_link(Label5);
    Label5->setText(bibliothekenzeile());
    // Set, not appended: a form shown twice keeps one version number.
    subversion->setText(stringtabelle_text(50020) + QStringLiteral(" 7.5"));
    Panel1->setText(QStringLiteral(" "));
}

void Tinfo::Button1Click()
{
    updatesautomatisch = CheckBox1->isChecked() ? 1 : 0;
    accept();
}

void Tinfo::Button2Click() { hilfe_zeigen(10904); }

void Tinfo::FormClose() { fadenkreuzverdeckt = 1; }

QString Tinfo::linkadresse(const QObject *element) const
{
    if (element == logo || element == Label2)
        return webseitenadresse;
    if (element == Label3)
        return downloadadresse;
    if (element == Label5)
        return QString::fromLatin1(lizenzadresse);
    return QString();
}

void Tinfo::showEvent(QShowEvent *ereignis)
{
    FormShow();
    if (QScreen *schirm = screen())
        move(schirm->availableGeometry().center() - rect().center());
    QDialog::showEvent(ereignis);
}

// Escape answers as the OK button, which is also the cancel button.
void Tinfo::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        Button1->click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Tinfo::done(int ergebnis)
{
    FormClose();
    QDialog::done(ergebnis);
}

bool Tinfo::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const bool link = objekt == logo || objekt == Label2 || objekt == Label3 || objekt == Label5;
    switch (ereignis->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        Panel1->setText(QStringLiteral(" ") + (link ? linkadresse(objekt) : QString()));
        // A label passes the move on to the form, which would show the blank.
        if (link && ereignis->type() == QEvent::MouseMove)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (link && static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton &&
            static_cast<QWidget *>(objekt)->rect().contains(static_cast<QMouseEvent *>(ereignis)->position().toPoint())) {
            webseite_oeffnen(linkadresse(objekt));
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}
