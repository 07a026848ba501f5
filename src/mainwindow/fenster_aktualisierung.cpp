// The update check at start and the product's web site.
#include "mainwindow/fenster.h"

#include "mainwindow/aktualisierung.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/webabfrage.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Looks for the widget named Updatepanel on the form, then for a child of type T with the given
// name inside it. It returns nullptr when either is missing, and the callers then fall back to
// their own values.
template <class T>
T *updatepanel_element(const TFenster *f, const char *name)
{
    QWidget *panel = f->findChild<QWidget *>(QStringLiteral("Updatepanel"));
    return panel ? panel->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// Runs only when updatesautomatisch is exactly 1. The base address comes from Edit1, trimmed, when
// the panel has that field; otherwise it comes from updateadresse. The check stops when
// sichere_webadresse rejects the address by returning an empty string.
void TFenster::checkupdate()
{
    if (updatesautomatisch != 1)
        return;
    auto *edit = updatepanel_element<QLineEdit>(this, "Edit1");
    const QString basis = edit ? edit->text().trimmed() : updateadresse;
    if (sichere_webadresse(basis, true).isEmpty())
        return;
    // The timestamp has the format yyyyMMddhhmmsszzz, so two checks a millisecond apart request
    // different addresses.
    const QString adresse = basis + QStringLiteral("?timestamp=") +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid())
        return;
    // The request is parented to the form. Its answer is handed on only when fertig reports ok; a
    // failed request ends the check silently.
    auto *abfrage = new TWebabfrage(url, updatezeitlimit, this);
    connect(abfrage, &TWebabfrage::fertig, this, [this](bool ok, const QByteArray &daten) {
        if (ok)
            WebBrowser1DocumentComplete(webtext(daten));
    });
}

void TFenster::WebBrowser1DocumentComplete(const QString &text)
{
    // When Memo1 exists, the page goes through it and is read back, so the text that is parsed is
    // exactly what the memo holds.
    QString seite = text;
    if (auto *memo = updatepanel_element<QPlainTextEdit>(this, "Memo1")) {
        memo->setPlainText(text);
        seite = memo->toPlainText();
    }
    TUpdateantwort antwort;
    if (!updateseite_lesen(seite, antwort))
        return;
    const QString frage = updatefrage(antwort);
    // An empty question means the answer gives nothing to ask, so no dialog appears.
    if (frage.isEmpty())
        return;
    // A zero-delay timer moves the question out of the request's callback and into the event loop.
    QTimer::singleShot(0, this, [this, frage] { updatefrage_stellen(frage); });
}

// The question never covers another modal window or an open menu: it waits until they have
// closed.
void TFenster::updatefrage_stellen(const QString &frage)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(250, this, [this, frage] { updatefrage_stellen(frage); });
        return;
    }
    if (MessageDlg(frage, mtInformation, mbYesNo, 0) == mrYes)
        webseite_oeffnen(downloadadresse);
}

void TFenster::Produktwebseite1Click(QObject *Sender)
{
    // A true result from hilfetest ends the click before the site is opened.
    if (hilfetest(Sender))
        return;
    webseite_oeffnen(webseitenadresse);
}
