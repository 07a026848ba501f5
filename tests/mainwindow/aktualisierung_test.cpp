// The update check against a small web server in the test process on 127.0.0.1: the answers
// that lead to the question and those that do not, damaged and hostile replies, a server that
// keeps silent, a refused connection, redirects, and the switch of the about box.
#include "einstellungshilfen.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "mainwindow/aktualisierung.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/shelloeffner.h"
#include "platform/webabfrage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Answers every request with the reply set, or holds it while halten is set. Records the
// request lines.
class TTestserver {
public:
    // Listens on loopback on a free port. Each connection gets its own heap buffer, because a
    // request may arrive in several reads; the buffer collects them until the blank line that ends
    // the HTTP header.
    TTestserver()
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                auto *puffer = new QByteArray;
                // Ties the buffer's lifetime to its socket. It is freed once the deleteLater below
                // has run.
                QObject::connect(s, &QObject::destroyed, [puffer] { delete puffer; });
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                    *puffer += s->readAll();
                    const qsizetype ende = puffer->indexOf("\r\n\r\n");
                    // Only the header is awaited; the GET requests sent here carry no body.
                    if (ende < 0 || puffer->isEmpty())
                        return;
                    // Keeps the request line, e.g. "GET /update?timestamp=… HTTP/1.1", which the
                    // tests match against.
                    anfragen.push_back(QString::fromLatin1(puffer->left(puffer->indexOf("\r\n"))));
                    // The whole header block is kept so that later requests can be checked for a
                    // Cookie line.
                    kopfzeilen.push_back(QString::fromLatin1(puffer->left(ende)));
                    // Cleared so that a further request on the same socket starts from an empty
                    // buffer.
                    puffer->clear();
                    if (halten) {
                        // Kept in a QPointer, so a socket deleted in the meantime shows up as null
                        // when the test sends its late reply.
                        gehalten.push_back(s);
                        return;
                    }
                    // Requests for /weiter get the redirect target page, all others get antwort.
                    // The connection is then closed, matching "Connection: close".
                    s->write(anfragen.back().startsWith(QLatin1String("GET /weiter")) ? weiter : antwort);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // The URL of this server with its real port; the default path is the one the update check asks
    // for.
    QString adresse(const char *pfad = "/update") const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort()) + QString::fromLatin1(pfad);
    }
    // Wraps a body in a 200 reply with an exact Content-Length, so the client knows where the body
    // ends.
    static QByteArray seite(const QByteArray &inhalt)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
               QByteArray::number(inhalt.size()) + "\r\nConnection: close\r\n\r\n" + inhalt;
    }

    QTcpServer server;
    // The default page has no version values, so it leads to no question.
    QByteArray antwort = seite("<html><body></body></html>");
    // Carries values that do lead to a question, so a followed redirect can be seen in fragen().
    QByteArray weiter = seite("P75=7531 PAV=7600");
    bool halten = false;
    std::vector<QString> anfragen;
    std::vector<QString> kopfzeilen;
    std::vector<QPointer<QTcpSocket>> gehalten;
};

class UpdateTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // Records every message box instead of showing it, and answers Yes.
        meldungen = std::make_unique<MeldungsRecorder>(mrYes);
        // The shell opener only records the URL and reports success, so no browser is started and
        // the tests can check what would have been opened.
        shelloeffner_setzen([this](const QUrl &u) {
            geoeffnet.push_back(u.toString());
            return true;
        });
        // A shorter limit for the tests. TearDown sets it back to 10000, along with automatic
        // checks and the addresses.
        updatezeitlimit = 3000;
        // An https address, which the rules accept; JaOeffnetDieDownloadseite shows plain http and
        // file are refused.
        downloadadresse = QStringLiteral("https://example.org/download");
    }
    void TearDown() override
    {
        shelloeffner_setzen(nullptr);
        meldungen.reset();
        updatesautomatisch = 1;
        updatezeitlimit = 10000;
        updateadressen_lesen();
        FensterTest::TearDown();
    }

    QLineEdit *edit1() const
    {
        // The check reads its address from this field of the update panel, so each test sets it
        // before calling checkupdate().
        return fenster->findChild<QWidget *>(QStringLiteral("Updatepanel"))->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    }
    // A check is running as long as the window has a TWebabfrage child.
    bool laeuft() const { return !fenster->findChildren<TWebabfrage *>().isEmpty(); }

    // One check against the address; waits until it has ended and a question had its chance.
    void pruefen(const QString &adresse)
    {
        edit1()->setText(adresse);
        fenster->checkupdate();
        QTRY_VERIFY_WITH_TIMEOUT(!laeuft(), 10000);
        QTest::qWait(20);
    }
    // The texts of all message boxes recorded so far.
    std::vector<QString> fragen() const
    {
        std::vector<QString> t;
        for (const TMeldung &m : meldungen->meldungen())
            t.push_back(m.text);
        return t;
    }

    TTestserver server;
    std::unique_ptr<MeldungsRecorder> meldungen;
    std::vector<QString> geoeffnet;
};

QString frage(const char *version)
{
    // The expected question. The version is P75 with a point after the first digit and trailing
    // zeros dropped: 7531 gives "7.531", and 7600 gives "7.6".
    return QStringLiteral("Es steht ein kostenloses Update auf Version ") + QString::fromLatin1(version) +
           QStringLiteral(" zum Download bereit.\n\r\n\r") + QString::fromUtf8("Möchten Sie die Supportseite besuchen?");
}

} // namespace

// The rows show a question only when P75 and PAV are both four plain digits, P75 is above 7530,
// and P75 is not above PAV. The two may appear in either order, separated by anything.
TEST_F(UpdateTest, DieAntwortenDerUpdateseite)
{
    const QByteArray fuellung(10 * 1024 * 1024, 'x');
    struct Fall {
        QByteArray seite;
        const char *version; // nullptr: no question
    };
    const Fall faelle[] = {
        {"<html><body>P75=7531 PAV=7531</body></html>", "7.531"},
        {"<html><body>P75=7531 PAV=7600</body></html>", "7.531"},
        {"<html><body>P75=7531</body></html>", nullptr},
        {"<html><body>P75=7530 PAV=7600</body></html>", nullptr},
        {"P75=7600 PAV=7600", "7.6"},
        {"P75=7531 PAV=7530", nullptr},
        {"P75=75x1 PAV=7600", nullptr},
        {"P75=7531 PAV=76x0", nullptr},
        {"PAV=7600 P75=7531", "7.531"},
        {"PAV=7600 P75=753", nullptr},
        {"PAV=7600 P75", nullptr},
        {"P75=7531 PAV", nullptr},
        {"P75=7531;PAV:7600", "7.531"},
        {"P75=\xd9\xa7\xd9\xa5\xd9\xa3\xd9\xa1 PAV=7600", nullptr}, // Arabic-Indic digits
        {"keine Angaben", nullptr},
        {"", nullptr},
        // 10 MB: only the first 64 KiB are read.
        {"P75=7532 PAV=7600 " + fuellung, "7.532"},
        {fuellung + "P75=7532 PAV=7600", nullptr},
        // Binary bytes and no valid UTF-8: read as Windows-1252.
        {QByteArray("\x00\xff\xfe\x80 P75=7533 PAV=7600 \x81\x00", 28), "7.533"},
    };
    for (const Fall &f : faelle) {
        server.antwort = TTestserver::seite(f.seite);
        // A fresh recorder answering No for each case, so fragen() holds only this case's messages
        // and no download page is opened.
        meldungen.reset();
        meldungen = std::make_unique<MeldungsRecorder>(mrNo);
        pruefen(server.adresse());
        const std::string name = f.seite.left(40).toStdString();
        if (f.version)
            EXPECT_EQ(fragen(), std::vector<QString>{frage(f.version)}) << name;
        else
            EXPECT_TRUE(fragen().empty()) << name;
    }
    // The reply text lies in the hidden memo; there is no browser control.
    QWidget *panel = fenster->findChild<QWidget *>(QStringLiteral("Updatepanel"));
    EXPECT_TRUE(panel->isHidden());
    auto *memo = panel->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->toPlainText().contains(QLatin1String(" P75=7533 PAV=7600 ")));
    EXPECT_EQ(fenster->findChild<QWidget *>(QStringLiteral("WebBrowser1")), nullptr);
    EXPECT_TRUE(geoeffnet.empty());
    // Exactly one request per case: the check does not retry.
    EXPECT_EQ(server.anfragen.size(), std::size(faelle));
}

TEST_F(UpdateTest, JaOeffnetDieDownloadseite)
{
    server.antwort = TTestserver::seite("P75=7531 PAV=7531");
    meldungen->antwort_setzen(mrYes);
    pruefen(server.adresse());
    ASSERT_EQ(fragen().size(), 1u);
    // The question is an information box with Yes and No.
    EXPECT_EQ(meldungen->meldungen()[0].knoepfe, mbYesNo);
    EXPECT_EQ(meldungen->meldungen()[0].typ, mtInformation);
    EXPECT_EQ(geoeffnet, std::vector<QString>{QStringLiteral("https://example.org/download")});

    // No download address, or one against the rules: the question comes, Yes opens nothing.
    for (const char *a : {"", "http://example.org/download", "file:///tmp/x"}) {
        // Empty, plain http and file addresses are all refused as download targets.
        downloadadresse = QString::fromLatin1(a);
        geoeffnet.clear();
        pruefen(server.adresse());
        EXPECT_TRUE(geoeffnet.empty()) << a;
    }
}

// Two checks against a reply that sets a cookie. Each request carries a timestamp query, and the
// second must not send the cookie back.
TEST_F(UpdateTest, AnfrageMitZeitstempelOhneCookies)
{
    server.antwort = "HTTP/1.1 200 OK\r\nSet-Cookie: sitzung=1\r\nContent-Length: 4\r\nConnection: close\r\n\r\nleer";
    const QDateTime vorher = QDateTime::currentDateTime();
    pruefen(server.adresse("/pfad/update.html"));
    pruefen(server.adresse("/pfad/update.html"));
    const QDateTime nachher = QDateTime::currentDateTime();
    ASSERT_EQ(server.anfragen.size(), 2u);
    // 17 digits are yyyyMMddhhmmsszzz: 4 + 2 + 2 + 2 + 2 + 2 + 3.
    static const QRegularExpression zeile(QStringLiteral("^GET /pfad/update\\.html\\?timestamp=(\\d{17}) HTTP/1\\.1$"));
    for (const QString &a : server.anfragen) {
        const auto treffer = zeile.match(a);
        ASSERT_TRUE(treffer.hasMatch()) << a.toStdString();
        // The stamp is read as local time and must fall between the clock readings taken before
        // and after the two checks.
        const QDateTime zeit = QDateTime::fromString(treffer.captured(1), QStringLiteral("yyyyMMddhhmmsszzz"));
        ASSERT_TRUE(zeit.isValid());
        EXPECT_LE(vorher, zeit);
        EXPECT_LE(zeit, nachher);
    }
    // The cookie of the first reply is not sent back.
    EXPECT_FALSE(server.kopfzeilen[1].contains(QLatin1String("Cookie"), Qt::CaseInsensitive));
}

TEST_F(UpdateTest, ServerSchweigtBisZumZeitlimit)
{
    // The server never answers on its own, so the 400 ms limit must end the check.
    updatezeitlimit = 400;
    server.halten = true;
    edit1()->setText(server.adresse());
    fenster->checkupdate();
    QTRY_COMPARE_WITH_TIMEOUT(server.anfragen.size(), size_t(1), 5000);
    // While the server holds its reply the window is up and takes input.
    EXPECT_TRUE(laeuft());
    EXPECT_TRUE(fenster->isVisible());
    auto *hilfeknopf = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
    // The help button switching help mode on shows that the window handles input while the request
    // is open.
    QTest::mouseClick(hilfeknopf, Qt::LeftButton);
    EXPECT_TRUE(fenster->hilfemodus());
    fenster->hilfemodus_aus();
    // The limit ends the check without a question; a late reply changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!laeuft(), 5000);
    // The late reply goes only to sockets that still exist.
    for (const QPointer<QTcpSocket> &s : server.gehalten)
        if (s) {
            s->write(TTestserver::seite("P75=7531 PAV=7600"));
            s->flush();
        }
    QTest::qWait(100);
    EXPECT_TRUE(fragen().empty());
}

TEST_F(UpdateTest, AbgewieseneVerbindungUndUmleitungen)
{
    // Refused: nothing listens on the port any more.
    {
        QTcpServer zu;
        ASSERT_TRUE(zu.listen(QHostAddress::LocalHost));
        const quint16 port = zu.serverPort();
        // The port was just free and is now closed again, so the connection is refused.
        zu.close();
        pruefen(QStringLiteral("http://127.0.0.1:") + QString::number(port) + QStringLiteral("/update"));
        EXPECT_TRUE(fragen().empty());
    }
    // A redirect to another scheme, or to another host over plain http, ends the check; one on
    // the same server is followed.
    struct Fall {
        QByteArray ziel;
        bool gefolgt;
    };
    // Another scheme (even https to the same port), file, ftp or another host is not followed and
    // costs one request. The relative /weiter is followed, so the server sees two requests and its
    // page asks one question.
    const Fall faelle[] = {
        {"https://127.0.0.1:" + QByteArray::number(server.server.serverPort()) + "/update", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/update", false},
        {"http://example.org/update", false},
        {"/weiter", true},
    };
    for (const Fall &f : faelle) {
        server.anfragen.clear();
        meldungen.reset();
        meldungen = std::make_unique<MeldungsRecorder>(mrNo);
        // A bare 302 with the target in Location and an empty body.
        server.antwort = "HTTP/1.1 302 Found\r\nLocation: " + f.ziel + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // The page lies behind the redirect on the same server.
        pruefen(server.adresse());
        // When the redirect is followed, the second request is the one for /weiter.
        EXPECT_EQ(server.anfragen.size(), f.gefolgt ? 2u : 1u) << f.ziel.toStdString();
        EXPECT_EQ(fragen().size(), f.gefolgt ? 1u : 0u) << f.ziel.toStdString();
    }
}

// A server whose certificate nobody vouches for: the TLS error ends the check before any
// request is sent.
TEST_F(UpdateTest, TlsFehlerBeendetDieAnfrage)
{
    QFile zertifikat(testdatenordner() + QStringLiteral("/tls/zertifikat.pem"));
    QFile schluessel(testdatenordner() + QStringLiteral("/tls/schluessel.pem"));
    ASSERT_TRUE(zertifikat.open(QIODevice::ReadOnly));
    ASSERT_TRUE(schluessel.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Certificate and key come from the test data, so the client meets a certificate it does not
    // accept.
    tls.setLocalCertificate(QSslCertificate(zertifikat.readAll(), QSsl::Pem));
    tls.setPrivateKey(QSslKey(schluessel.readAll(), QSsl::Rsa, QSsl::Pem));
    QSslServer sicher;
    sicher.setSslConfiguration(tls);
    ASSERT_TRUE(sicher.listen(QHostAddress::LocalHost));
    int handschlaege = 0;
    QByteArray empfangen;
    // Counts handshakes begun. Exactly one shows the client did connect over TLS and did not try
    // again.
    QObject::connect(&sicher, &QSslServer::startedEncryptionHandshake, [&](QSslSocket *) { ++handschlaege; });
    QObject::connect(&sicher, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket *s = sicher.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, [&empfangen, s] { empfangen += s->readAll(); });
    });
    pruefen(QStringLiteral("https://127.0.0.1:") + QString::number(sicher.serverPort()) + QStringLiteral("/update"));
    EXPECT_EQ(handschlaege, 1);
    EXPECT_TRUE(empfangen.isEmpty());
    EXPECT_TRUE(fragen().empty());
}

TEST_F(UpdateTest, AdressenGegenDieRegelnFragenNichts)
{
    const QString port = QString::number(server.server.serverPort());
    // An empty address, blanks, ftp, another host, a user name in the URL, https with no host, no
    // scheme, and file.
    const QString faelle[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/update"),
        QStringLiteral("http://example.org/update"),
        QStringLiteral("http://benutzer@127.0.0.1:") + port + QStringLiteral("/update"),
        QStringLiteral("https://"),
        QStringLiteral("127.0.0.1:") + port,
        QStringLiteral("file:///etc/passwd"),
    };
    for (const QString &a : faelle) {
        edit1()->setText(a);
        fenster->checkupdate();
        // Refused before any request: no TWebabfrage exists right after the call.
        EXPECT_FALSE(laeuft()) << a.toStdString();
    }
    // Gives a request that slipped through time to reach the server.
    QTest::qWait(50);
    EXPECT_TRUE(server.anfragen.empty());
    // The switch off: no request either.
    updatesautomatisch = 0;
    edit1()->setText(server.adresse());
    fenster->checkupdate();
    EXPECT_FALSE(laeuft());
}

// While another modal dialog is open, the check may end but its question must wait until that
// dialog is closed.
TEST_F(UpdateTest, FrageWartetAufOffenenDialog)
{
    server.antwort = TTestserver::seite("P75=7531 PAV=7600");
    edit1()->setText(server.adresse());
    QDialog anderer;
    // 99 cannot come from fragen() here, so a timer that never ran makes the check below fail.
    size_t fragen_waehrend = 99;
    // This timer fires inside anderer.exec(), so checkupdate() starts while the dialog is modal.
    // The inner timer then waits for the check to end, waits 600 ms more, records the count and
    // closes the dialog.
    QTimer::singleShot(0, [&] {
        fenster->checkupdate();
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([&] { return !laeuft(); }, 5000))
                ADD_FAILURE() << "the check did not end";
            QTest::qWait(600);
            fragen_waehrend = fragen().size();
            anderer.accept();
        });
    });
    // Blocks until the inner timer accepts the dialog; the question may come only after this.
    anderer.exec();
    EXPECT_EQ(fragen_waehrend, 0u);
    QTRY_COMPARE_WITH_TIMEOUT(fragen().size(), size_t(1), 3000);
}

// Unticking the box of the about box and OK: after the settings are written at exit and read
// at the next start, the program asks nobody.
TEST(Updateschalter, AbgewaehltKeineAnfrageImNaechstenLauf)
{
    TEinstellungsumgebung umgebung(false);
    TTestserver server;
    MeldungsRecorder meldungen(mrNo);
    // The program end becomes a lambda that does nothing, so Beenden1 returns to the test. nullptr
    // restores it at the end.
    programmende_ersetzen([] {});
    // The settings are written by hand before the first start: automatic checks on, and this
    // server as the address.
    umgebung.von_hand(QStringLiteral("[Updates]\nautomatisch=1\nAdresse=") + server.adresse() + QStringLiteral("\n"));
    {
        auto fenster = programmlauf_starten();
        // The first start checks by itself, so one request arrives without a call from the test.
        QTRY_COMPARE_WITH_TIMEOUT(server.anfragen.size(), size_t(1), 5000);
        // Handles the next about box: the box must be ticked, gets unticked, and Button1 closes
        // it.
        bei_dialog<Tinfo>([](Tinfo &d) {
            EXPECT_TRUE(d.CheckBox1->isChecked());
            d.CheckBox1->setChecked(false);
            d.Button1->click();
        });
        fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Info..."))->trigger();
        fenster->findChild<QAction *>(QStringLiteral("Beenden1"))->trigger();
    }
    // Set back to 1, so the 0 seen after the next start can only come from the settings read
    // there.
    updatesautomatisch = 1;
    {
        auto fenster = programmlauf_starten();
        EXPECT_EQ(updatesautomatisch, 0);
        QTest::qWait(300);
        // Still one request in total: the second start asked nobody.
        EXPECT_EQ(server.anfragen.size(), 1u);
        // The address was kept as the user wrote it.
        EXPECT_EQ(updateadresse, server.adresse());
    }
    // Restores the real program end and the automatic checks for the tests that follow.
    programmende_ersetzen(nullptr);
    updatesautomatisch = 1;
}
