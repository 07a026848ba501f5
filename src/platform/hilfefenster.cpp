#include "platform/hilfefenster.h"

#include "platform/bildschirmlage.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

THilfefenster &THilfefenster::fenster()
{
    static THilfefenster *f = new THilfefenster;
    return *f;
}

THilfefenster::THilfefenster() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Hilfefenster"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 640);
    auto *inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
    inhalt->setObjectName(QStringLiteral("Inhaltknopf"));
    auto *zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("Zurueckknopf"));
    auto *vor = new QPushButton(QStringLiteral("&Vor"), this);
    vor->setObjectName(QStringLiteral("Vorknopf"));
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessenknopf"));
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("Hilfetext"));
    // Pages of the help open here; web addresses go to the desktop's browser.
    text_->setOpenExternalLinks(true);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(inhalt);
    knoepfe->addWidget(zurueck);
    knoepfe->addWidget(vor);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto *aufbau = new QVBoxLayout(this);
    aufbau->addLayout(knoepfe);
    aufbau->addWidget(text_);

    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(text_, &QTextBrowser::backwardAvailable, zurueck, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, vor, &QWidget::setEnabled);
    connect(zurueck, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(vor, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(inhalt, &QPushButton::clicked, this, [this] {
        if (inhalt_.isValid())
            text_->setSource(inhalt_);
    });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // The viewer scrolls to a page's anchor before it says the page changed: with the room
    // below in place it scrolls once more.
    connect(text_, &QTextBrowser::sourceChanged, this, [this](const QUrl &seite) {
        titel_setzen();
        raum_unten();
        if (seite.hasFragment())
            text_->scrollToAnchor(seite.fragment());
    });
    text_->viewport()->installEventFilter(this);
}

void THilfefenster::raum_unten()
{
    QTextFrame *rahmen = text_->document()->rootFrame();
    QTextFrameFormat format = rahmen->frameFormat();
    const qreal raum = text_->viewport()->height();
    if (format.bottomMargin() == raum)
        return;
    format.setBottomMargin(raum);
    rahmen->setFrameFormat(format);
}

bool THilfefenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == text_->viewport() && ereignis->type() == QEvent::Resize)
        raum_unten();
    return QWidget::eventFilter(objekt, ereignis);
}

void THilfefenster::einpassen(const QRect &frei)
{
    const QMargins rahmen = fensterrahmen(this);
    const QSize mindest = layout()->minimumSize();
    if (!platziert_) {
        platziert_ = true;
        setGeometry(fenster_zentrieren(QSize(760, 640), rahmen, frei, mindest));
    } else {
        setGeometry(fenster_einpassen(geometry(), rahmen, frei, mindest));
    }
}

void THilfefenster::titel_setzen()
{
    const QString titel = text_->documentTitle();
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Korvida-Hilfe") : QStringLiteral("Korvida-Hilfe: ") + titel);
}

void THilfefenster::zeigen(const QUrl &seite)
{
    // The contents page lies beside every page.
    inhalt_ = QUrl::fromLocalFile(QFileInfo(seite.toLocalFile()).absolutePath() + QStringLiteral("/1.html"));
    // A modal dialog blocks every other window: asked from one, the viewer must be modal
    // itself to be read and scrolled; asked from the main window, it stays beside it.
    const Qt::WindowModality modalitaet =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != this ? Qt::ApplicationModal
                                                                                         : Qt::NonModal;
    if (windowModality() != modalitaet) {
        hide();
        setWindowModality(modalitaet);
    }
    text_->setSource(seite);
    titel_setzen();
    // On the screen of the window that asks, the dialog's or the main window's.
    QWidget *frager = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    einpassen(freie_flaeche(frager && frager != this ? frager : this));
    show();
    // The frame is known once the window is shown.
    einpassen(freie_flaeche(this));
    // Placed and sized, the page is laid out for good: the topic goes to the top.
    if (seite.hasFragment())
        text_->scrollToAnchor(seite.fragment());
    raise();
    activateWindow();
}
