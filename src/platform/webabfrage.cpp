#include "platform/webabfrage.h"

#include "platform/ansi.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace {

bool ist_loopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress adresse(host);
    return !adresse.isNull() && adresse.isLoopback();
}

} // namespace

QUrl sichere_webadresse(const QString &text, bool mit_loopback)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    const QString schema = url.scheme().toLower();
    if (schema == QLatin1String("https"))
        return url;
    if (schema == QLatin1String("http") && mit_loopback && ist_loopback(url.host()))
        return url;
    return {};
}

QString webtext(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return ansi_zu_text(bytes);
}

TWebabfrage::TWebabfrage(const QUrl &adresse, int32_t zeitlimit_ms, QObject *eltern)
    : QObject(eltern)
{
    // The rules are checked here again, so that no caller can fetch another scheme.
    const bool loopback = adresse.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    if (sichere_webadresse(adresse.toString(), loopback).isEmpty()) {
        QTimer::singleShot(0, this, [this] { beenden(false); });
        return;
    }
    netz_ = new QNetworkAccessManager(this);
    netz_->setCookieJar(nullptr);
    netz_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);

    QNetworkRequest anfrage(adresse);
    anfrage.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    anfrage.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    anfrage.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    anfrage.setMaximumRedirectsAllowed(5);
    anfrage.setTransferTimeout(std::max(1, zeitlimit_ms));

    antwort_ = netz_->get(anfrage);
    antwort_->setReadBufferSize(hoechstgroesse);
    const QString schema = adresse.scheme().toLower();
    connect(antwort_, &QNetworkReply::redirected, this, [this, schema](const QUrl &ziel) {
        // Another scheme (https to http, to file:, ...) or an address against the rules ends
        // the request.
        if (ziel.scheme().toLower() != schema ||
            sichere_webadresse(ziel.toString(), schema == QLatin1String("http")).isEmpty()) {
            beenden(false);
            return;
        }
        emit antwort_->redirectAllowed();
    });
    connect(antwort_, &QNetworkReply::readyRead, this, &TWebabfrage::lesen);
    connect(antwort_, &QNetworkReply::finished, this, [this] {
        if (beendet_)
            return;
        lesen();
        if (beendet_)
            return;
        beenden(antwort_->error() == QNetworkReply::NoError);
    });
    // The time limit covers the whole transfer, also a server that sends a byte now and then.
    uhr_ = new QTimer(this);
    uhr_->setSingleShot(true);
    connect(uhr_, &QTimer::timeout, this, [this] { beenden(false); });
    uhr_->start(std::max(1, zeitlimit_ms));
}

TWebabfrage::~TWebabfrage() = default;

void TWebabfrage::lesen()
{
    if (beendet_ || !antwort_)
        return;
    const int64_t rest = hoechstgroesse - daten_.size();
    if (rest > 0)
        daten_ += antwort_->read(rest);
    if (daten_.size() >= hoechstgroesse)
        beenden(true); // enough: the rest of the reply is not read
}

void TWebabfrage::beenden(bool ok)
{
    if (beendet_)
        return;
    beendet_ = true;
    if (uhr_)
        uhr_->stop();
    // The reply may be inside one of its own signals: it is aborted when it is deleted with
    // this object, from the event loop.
    if (antwort_)
        antwort_->disconnect(this);
    emit fertig(ok, daten_);
    deleteLater();
}
