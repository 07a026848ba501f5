// Entry of every test executable: a QApplication (offscreen without a display), German
// format settings, German standard button texts, and message boxes that never block.
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dateidialog.h"
#include "platform/zahlenformat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

MeldungsRecorder::MeldungsRecorder(int antwort) : antwort_(antwort), vorher_(meldungshaken())
{
    meldungshaken_setzen([this](const TMeldung &m) {
        meldungen_.push_back(m);
        return antwort_;
    });
}

MeldungsRecorder::~MeldungsRecorder() { meldungshaken_setzen(vorher_); }

void modal_schliessen(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->done(QDialog::Rejected);
    else
        w->close();
}

ModalKlicker::ModalKlicker(const char *klasse, const char *knopf)
{
    auto *uhr = new QTimer;
    uhr_ = uhr;
    QObject::connect(uhr, &QTimer::timeout, uhr, [this, klasse = QByteArray(klasse), knopf = QString::fromLatin1(knopf)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || klasse != dialog->metaObject()->className())
            return;
        if (auto *b = dialog->findChild<QAbstractButton *>(knopf)) {
            ++geklickt_;
            b->click();
        } else {
            ADD_FAILURE() << klasse.constData() << " hat keinen Knopf " << knopf.toStdString();
            modal_schliessen(dialog);
        }
    });
    uhr->start(5);
}

ModalKlicker::~ModalKlicker() { delete uhr_; }

QString testdatenordner()
{
    const QString ordner = qEnvironmentVariable("KORVIDA_TESTDATEN");
    return ordner.isEmpty() ? QStringLiteral(KORVIDA_QUELLORDNER "/tests/daten") : ordner;
}

qint64 gelesene_bytes()
{
    std::ifstream io("/proc/self/io");
    std::string schluessel;
    qint64 wert = 0;
    while (io >> schluessel >> wert)
        if (schluessel == "rchar:")
            return wert;
    return -1;
}

void leere_zeichnung_fuer_test()
{
    kern_zuruecksetzen();
    auswahl_zuruecksetzen();
    ebenenmodell_zuruecksetzen();
    zeichnungslisten_zuruecksetzen();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1.0;
}

namespace {

// The last guard against a test that waits for ever: a modal window that no test answers is
// closed after a while and fails the running test, long before the suite's timeout.
class TModalwaechter : public QObject {
public:
    static constexpr int frist_ms = 30000;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || !w->isModal())
            return false;
        // A window shown again starts its own wait; the earlier one lapses.
        const int nummer = ++gezeigt_[w];
        QTimer::singleShot(frist_ms, this, [this, fenster = QPointer<QWidget>(w), nummer] {
            if (!fenster || gezeigt_[fenster.data()] != nummer || !fenster->isVisible() || !fenster->isModal())
                return;
            ADD_FAILURE() << "ein modales Fenster blieb unbeantwortet offen: "
                          << fenster->metaObject()->className() << " "
                          << fenster->windowTitle().toStdString();
            modal_schliessen(fenster.data());
        });
        return false;
    }

private:
    std::map<QWidget *, int> gezeigt_;
};

// ctest runs each executable in parts: KORVIDA_TEIL "i/n" runs the i-th of n runs of whole
// test suites, in their order, of about equal test counts. A suite stays whole and in its
// order, so its tests meet the state they always met.
void teil_waehlen()
{
    const QByteArray teil = qgetenv("KORVIDA_TEIL");
    // A test that starts this executable again runs what it names, not a part.
    qunsetenv("KORVIDA_TEIL");
    const QList<QByteArray> zahlen = teil.split('/');
    bool ok1 = false, ok2 = false;
    const int nummer = zahlen.value(0).toInt(&ok1), anzahl = zahlen.value(1).toInt(&ok2);
    if (teil.isEmpty() || !ok1 || !ok2 || anzahl < 1 || nummer < 0 || nummer >= anzahl
        || GTEST_FLAG_GET(filter) != "*")
        return;
    const ::testing::UnitTest &u = *::testing::UnitTest::GetInstance();
    const int gesamt = std::max(1, u.total_test_count());
    std::string filter;
    int davor = 0;
    for (int i = 0; i < u.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &s = *u.GetTestSuite(i);
        const int n = s.total_test_count();
        // The part in which the suite's middle lies.
        const int p = std::min(anzahl - 1, int((2LL * davor + n) * anzahl / (2LL * gesamt)));
        davor += n;
        if (p != nummer)
            continue;
        filter += (filter.empty() ? "" : ":") + std::string(s.name()) + ".*";
    }
    // An empty part runs nothing.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
}

} // namespace

int main(int argc, char **argv)
{
    // A test of "Reset" that reaches the real process service starts this executable again
    // with "RESET": that copy must end at once instead of running the suite (and restarting)
    // again.
    if (argc == 2 && std::strcmp(argv[1], "RESET") == 0)
        return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray ordner = QDir::tempPath().toLocal8Bit() + "/korvida-test-runtime-" +
                                  QByteArray::number(getuid());
        mkdir(ordner.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", ordner);
    }
    QApplication app(argc, argv);
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    TModalwaechter waechter;
    app.installEventFilter(&waechter);

    // A test that forgets to answer a message box fails instead of hanging.
    meldungshaken_setzen([](const TMeldung &m) {
        ADD_FAILURE() << "unerwartete Meldung: " << m.text.toStdString();
        return int(mrCancel);
    });
    // The same for file and folder dialogs: unanswered, they are cancelled.
    dateidialoghaken_setzen([](const TDateianfrage &a) {
        ADD_FAILURE() << "unerwarteter Dateidialog: " << a.titel.toStdString();
        return TDateiantwort{};
    });

    ::testing::InitGoogleMock(&argc, argv);
    teil_waehlen();
    return RUN_ALL_TESTS();
}
