// One guarded web request: a GET on the user-interface thread that never blocks it. Only
// well-formed https addresses with a host are fetched (plain http only to the loopback
// address); TLS errors, a redirect that leaves the rules, or a transfer running over the time
// limit end the request without text; no cookies are sent or kept; at most a fixed number of
// bytes is read, the rest of a longer reply is dropped.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The address as a URL when it is a well-formed https address with a host (http as well when
// the host is the loopback address and mit_loopback is true); an empty URL otherwise.
QUrl sichere_webadresse(const QString &text, bool mit_loopback = false);

// Bytes as text: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
QString webtext(const QByteArray &bytes);

class TWebabfrage : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t hoechstgroesse = 64 * 1024;

    // Starts the request at once; fertig() follows later, exactly once, and the object then
    // deletes itself. An address that breaks the rules gives fertig(false) from the event loop.
    TWebabfrage(const QUrl &adresse, int32_t zeitlimit_ms, QObject *eltern = nullptr);
    ~TWebabfrage() override;

signals:
    // ok: the reply arrived (perhaps cut at hoechstgroesse); daten: its first bytes.
    void fertig(bool ok, const QByteArray &daten);

private:
    void lesen();
    void beenden(bool ok);

    QNetworkAccessManager *netz_ = nullptr;
    QNetworkReply *antwort_ = nullptr;
    QTimer *uhr_ = nullptr;
    QByteArray daten_;
    bool beendet_ = false;
};
