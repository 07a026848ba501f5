// Entry of every test executable: a QApplication (offscreen without a display), German
// format settings, German standard button texts, and message boxes that never block.
#include "bytordner.h"
#include "testhilfen.h"
#include "modalhilfe.h"
#include "testteile.h"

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
#include <QFile>
#include <QPointer>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <time.h>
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

QByteArray dateibytes(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

void dateibytes_schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << datei.toStdString();
    ASSERT_EQ(f.write(inhalt), inhalt.size()) << datei.toStdString();
}

namespace {
// The part run's own folder in memory (laufordner_einrichten), empty outside a part run.
std::string &speicherlaufordner()
{
    static std::string ordner;
    return ordner;
}
} // namespace

QString speicherordner()
{
    if (!speicherlaufordner().empty())
        return QFile::decodeName(QByteArray::fromStdString(speicherlaufordner()));
    return speicherordner_im_speicher() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

bool speicherordner_im_speicher()
{
    struct statfs st{};
    return ::statfs("/dev/shm", &st) == 0 && st.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK | X_OK) == 0;
}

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

// What a test expects to be shown modally, in the order it asked.
struct TErwartung {
    std::string klasse;
    std::function<bool(QWidget *)> passt;
    std::function<void(QWidget *)> aktion;
};

// Watches every modal window the tests show: hands a window that a test expects to its action,
// and is the last guard against a test that waits for ever: a modal window that nobody
// answers is closed and fails the running test. The guard counts the processor time the tests
// spent while the window was open, so a busy machine, which only stretches the wall time,
// never trips it; a window left open while nothing runs lapses only after the long wall limit,
// still well before ctest's time limit of the part.
class TModalwaechter : public QObject {
public:
    static constexpr double rechenfrist_s = 30.0;
    static constexpr double wandfrist_s = 150.0;

    TModalwaechter()
    {
        pruefuhr_.setInterval(1000);
        connect(&pruefuhr_, &QTimer::timeout, this, &TModalwaechter::pruefen);
    }

    void erwarten(TErwartung e) { erwartet_.push_back(std::move(e)); }

    // Expectations of the test that ended but never met their window.
    std::vector<std::string> unerfuellt()
    {
        std::vector<std::string> klassen;
        for (const TErwartung &e : erwartet_)
            klassen.push_back(e.klasse);
        erwartet_.clear();
        return klassen;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || !w->isModal())
            return false;
        // A window shown again starts its own wait.
        std::erase_if(offen_, [w](const TOffen &f) { return f.fenster == w; });
        offen_.push_back({QPointer<QWidget>(w), rechenzeit(), wandzeit()});
        if (!pruefuhr_.isActive())
            pruefuhr_.start();
        if (!erwartet_.empty() && erwartet_.front().passt(w)) {
            auto aktion = std::move(erwartet_.front().aktion);
            erwartet_.pop_front();
            // show() comes right before the dialog's event loop: the action runs inside it.
            QTimer::singleShot(0, w, [fenster = QPointer<QWidget>(w), aktion = std::move(aktion)] {
                if (fenster)
                    aktion(fenster.data());
            });
        }
        return false;
    }

private:
    struct TOffen {
        QPointer<QWidget> fenster;
        double rechenbeginn;
        double wandbeginn;
    };

    static double rechenzeit()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    static double wandzeit()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }

    void pruefen()
    {
        const double rechnen = rechenzeit(), wand = wandzeit();
        std::vector<QPointer<QWidget>> ueberfaellig;
        std::erase_if(offen_, [&](const TOffen &f) {
            if (!f.fenster || !f.fenster->isVisible() || !f.fenster->isModal())
                return true;
            if (rechnen - f.rechenbeginn < rechenfrist_s && wand - f.wandbeginn < wandfrist_s)
                return false;
            ueberfaellig.push_back(f.fenster);
            return true;
        });
        if (offen_.empty())
            pruefuhr_.stop();
        for (const QPointer<QWidget> &fenster : ueberfaellig) {
            if (!fenster)
                continue;
            ADD_FAILURE() << "ein modales Fenster blieb unbeantwortet offen: " << fenster->metaObject()->className()
                          << " " << fenster->windowTitle().toStdString();
            modal_schliessen(fenster.data());
        }
    }

    std::deque<TErwartung> erwartet_;
    std::vector<TOffen> offen_;
    QTimer pruefuhr_;
};

TModalwaechter *waechter = nullptr;

// Fails a test that ends with a dialog it expected but never saw, and starts the next one
// without it.
class TErwartungspruefer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (!waechter)
            return;
        for (const std::string &klasse : waechter->unerfuellt())
            ADD_FAILURE() << "der erwartete Dialog " << klasse << " erschien nicht";
    }
};

std::vector<std::pair<std::string, int>> &testgewichte()
{
    static std::vector<std::pair<std::string, int>> gewichte;
    return gewichte;
}

std::vector<std::string> &teilbare_testreihen()
{
    static std::vector<std::string> reihen;
    return reihen;
}

// What a part runs whole, in the order of the run: a suite, so that its tests meet the state
// they always met (a test may rely on what an earlier one left, a fixture may set up once for
// the suite), or a single test where the tests each stand on their own: the cases of a
// value-parameterised suite and the tests of a suite declared divisible
// (KORVIDA_TESTREIHE_TEILBAR); a long table of heavy cases or a heavy suite thus spreads over
// several parts. Its weight is that of its tests (KORVIDA_TESTGEWICHT, else 1).
struct TEinheit {
    std::string filter;
    int gewicht;
};

// veraltet gets a sentence for each declaration that names nothing.
std::vector<TEinheit> einheiten(std::vector<std::string> *veraltet = nullptr)
{
    const ::testing::UnitTest &u = *::testing::UnitTest::GetInstance();
    std::vector<bool> genutzt(testgewichte().size()), teilbar_genutzt(teilbare_testreihen().size());
    const auto gewicht = [&](const ::testing::TestInfo &t) {
        const std::string name = std::string(t.test_suite_name()) + "." + t.name();
        for (size_t i = 0; i < testgewichte().size(); ++i)
            if (muster_passt(testgewichte()[i].first.c_str(), name.c_str())) {
                genutzt[i] = true;
                return testgewichte()[i].second;
            }
        return 1;
    };
    // gtest's rule: a suite or test whose name begins with DISABLED_ runs only when asked for by
    // name, never in a part, so it neither weighs nor makes a unit.
    const auto deaktiviert = [](const char *n) {
        return std::strncmp(n, "DISABLED_", 9) == 0 || std::strstr(n, "/DISABLED_") != nullptr;
    };
    std::vector<TEinheit> e;
    for (int i = 0; i < u.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &reihe = *u.GetTestSuite(i);
        const std::string name = reihe.name();
        std::vector<const ::testing::TestInfo *> tests;
        for (int j = 0; j < reihe.total_test_count(); ++j)
            if (!deaktiviert(name.c_str()) && !deaktiviert(reihe.GetTestInfo(j)->name()))
                tests.push_back(reihe.GetTestInfo(j));
        if (tests.empty())
            continue;
        bool einzeln = true;
        for (const ::testing::TestInfo *t : tests)
            einzeln = einzeln && t->value_param() != nullptr;
        for (size_t k = 0; k < teilbare_testreihen().size(); ++k)
            if (muster_passt(teilbare_testreihen()[k].c_str(), name.c_str()))
                einzeln = teilbar_genutzt[k] = true;
        if (!einzeln) {
            int summe = 0;
            for (const ::testing::TestInfo *t : tests)
                summe += gewicht(*t);
            e.push_back({name + ".*", summe});
            continue;
        }
        for (const ::testing::TestInfo *t : tests)
            e.push_back({name + "." + t->name(), gewicht(*t)});
    }
    if (veraltet) {
        for (size_t i = 0; i < genutzt.size(); ++i)
            if (!genutzt[i])
                veraltet->push_back("Das Testgewicht „" + testgewichte()[i].first + "“ trifft keinen Test.");
        for (size_t i = 0; i < teilbar_genutzt.size(); ++i)
            if (!teilbar_genutzt[i])
                veraltet->push_back("Die teilbare Testreihe „" + teilbare_testreihen()[i] + "“ gibt es nicht.");
    }
    return e;
}

// The part of each unit when this executable runs in anzahl parts.
std::vector<int> teile_der_einheiten(const std::vector<TEinheit> &e, int anzahl)
{
    std::vector<int> groessen;
    for (const TEinheit &einheit : e)
        groessen.push_back(einheit.gewicht);
    return teile_zuordnen(groessen, anzahl);
}

// ctest runs each executable in parts: KORVIDA_TEIL "i/n" runs the i-th of n runs of units
// (above), in their order, of about equal weight. ctest sizes n from this executable's weight
// and number of units (KORVIDA_EINHEITEN_ZAEHLEN), never above its number of units, so every
// part runs tests; a part that would still run none fails instead of passing empty.
bool teil_waehlen()
{
    const QByteArray teil = qgetenv("KORVIDA_TEIL");
    // A test that starts this executable again runs what it names, not a part.
    qunsetenv("KORVIDA_TEIL");
    const QList<QByteArray> zahlen = teil.split('/');
    bool ok1 = false, ok2 = false;
    const int nummer = zahlen.value(0).toInt(&ok1), anzahl = zahlen.value(1).toInt(&ok2);
    if (teil.isEmpty() || !ok1 || !ok2 || anzahl < 1 || nummer < 0 || nummer >= anzahl
        || GTEST_FLAG_GET(filter) != "*")
        return true;
    const std::vector<TEinheit> e = einheiten();
    const std::vector<int> teile = teile_der_einheiten(e, anzahl);
    std::string filter;
    for (size_t i = 0; i < e.size(); ++i)
        if (teile[i] == nummer)
            filter += (filter.empty() ? "" : ":") + e[i].filter;
    if (filter.empty()) {
        std::fprintf(stderr, "Teil %d/%d läuft leer: die Testdatei hat nur %d Einheiten.\n", nummer, anzahl,
                     int(e.size()));
        return false;
    }
    GTEST_FLAG_SET(filter, filter);
    return true;
}

// What ctest sizes the parts by, asked once when the executable is built (tests/testliste.cmake):
// KORVIDA_EINHEITEN_ZAEHLEN prints the weight of all tests and the number of units; a weight
// declared for no test, or a divisible suite that is not there, fails it, as a name that went
// stale.
int einheiten_zaehlen()
{
    std::vector<std::string> veraltet;
    const std::vector<TEinheit> e = einheiten(&veraltet);
    for (const std::string &meldung : veraltet)
        std::fprintf(stderr, "%s\n", meldung.c_str());
    if (!veraltet.empty())
        return 1;
    int gewicht = 0;
    for (const TEinheit &einheit : e)
        gewicht += einheit.gewicht;
    std::printf("Gewicht %d Einheiten %d\n", gewicht, int(e.size()));
    return 0;
}

// For the test of the ctest entries: KORVIDA_TEILE_ZEIGEN "n" prints each unit's part when
// this executable runs in n parts, one "part unit weight" line each.
bool teile_zeigen()
{
    bool ok = false;
    const int anzahl = qEnvironmentVariable("KORVIDA_TEILE_ZEIGEN").toInt(&ok);
    if (!ok || anzahl < 1)
        return false;
    const std::vector<TEinheit> e = einheiten();
    const std::vector<int> teile = teile_der_einheiten(e, anzahl);
    for (size_t i = 0; i < e.size(); ++i)
        std::printf("%d %s %d\n", teile[i], e[i].filter.c_str(), e[i].gewicht);
    return true;
}

// A part that ctest runs gets a fresh private folder in the system's temporary folder: the run's
// TMPDIR, with its settings, data and cache folders in it, so that no run meets what an earlier
// one left there and nothing piles up from run to run. The folder goes when the program ends,
// after the function-local statics that may hold a temporary folder for the whole run are gone;
// anything the tests left in it but those three folders fails the run. A part that does not
// end by itself (its time limit, a crash) leaves it to a cleaner that outlives the part.
std::string &laufordner()
{
    static std::string ordner;
    return ordner;
}

const char *const xdg_variablen[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
const char *const xdg_ordner[] = {"config", "data", "cache"};

// The names left in ordner, each after a space, then ordner removed. Names as bytes: a test
// may leave one that is no valid file name to QDir.
std::string zurueckgelassen(const std::string &ordner)
{
    std::string zurueck;
    if (DIR *d = opendir(ordner.c_str())) {
        while (const dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                zurueck += std::string(" ") + e->d_name;
        closedir(d);
    }
    baum_entfernen(QByteArray::fromStdString(ordner));
    return zurueck;
}

void laufordner_pruefen()
{
    const std::string &ordner = laufordner();
    for (const char *name : xdg_ordner)
        baum_entfernen(QByteArray::fromStdString(ordner + "/" + name));
    std::string zurueck = zurueckgelassen(ordner);
    if (!speicherlaufordner().empty())
        zurueck += zurueckgelassen(speicherlaufordner());
    if (zurueck.empty())
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "Die Tests ließen im temporären Ordner zurück:%s\n", zurueck.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Removes the folders once this process, and whatever it forked without exec, has ended,
// however it ended: a process of its own waits for the end of a pipe whose writing end only they
// hold. It is no child of the part, so that neither ctest's kill on the time limit (the part's
// process; newer ctest its whole tree) nor a signal to the part's group reaches it, and it holds
// none of the part's output, whose end ctest waits for. It removes a folder only if it is still
// the one made here.
void aufraeumer_starten(const std::vector<std::string> &ordner)
{
    std::vector<struct stat> angelegt(ordner.size());
    for (size_t i = 0; i < ordner.size(); ++i)
        if (stat(ordner[i].c_str(), &angelegt[i]) != 0)
            return;
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return;
    // Forked before the application starts threads, so the copy may allocate.
    const pid_t kind = fork();
    if (kind == 0) {
        setsid();
        if (fork() != 0)
            _exit(0);
        // Only the reading end stays, as descriptor 3; the standard ones lead nowhere.
        const int lesen = rohr[0] < 3 ? fcntl(rohr[0], F_DUPFD, 3) : rohr[0];
        const int nichts = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd)
            dup2(nichts, fd);
        dup2(lesen, 3);
        close_range(4, ~0U, 0);
        for (char zeichen;;) {
            const ssize_t n = read(3, &zeichen, 1);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        for (size_t i = 0; i < ordner.size(); ++i) {
            struct stat jetzt{};
            if (lstat(ordner[i].c_str(), &jetzt) == 0 && jetzt.st_dev == angelegt[i].st_dev &&
                jetzt.st_ino == angelegt[i].st_ino)
                baum_entfernen(QByteArray::fromStdString(ordner[i]));
        }
        _exit(0);
    }
    close(rohr[0]);
    if (kind < 0)
        close(rohr[1]);
    else
        waitpid(kind, nullptr, 0);
}

// False when the folder cannot be made: the run would write into the user's own folders.
bool laufordner_einrichten()
{
    std::string vorlage = QFile::encodeName(QDir::tempPath()).toStdString() + "/korvida-teil-XXXXXX";
    if (!mkdtemp(vorlage.data())) {
        std::fprintf(stderr, "Im Ordner %s lässt sich kein Ordner anlegen.\n", QDir::tempPath().toLocal8Bit().constData());
        return false;
    }
    laufordner() = vorlage;
    qputenv("TMPDIR", QByteArray::fromStdString(vorlage));
    for (size_t i = 0; i < std::size(xdg_variablen); ++i)
        qputenv(xdg_variablen[i], QByteArray::fromStdString(vorlage + "/" + xdg_ordner[i]));
    // The tests that write one file thousands of times get a folder of the run in memory too.
    std::vector<std::string> ordner{vorlage};
    if (speicherordner_im_speicher()) {
        std::string speicher = "/dev/shm/korvida-teil-XXXXXX";
        if (mkdtemp(speicher.data()))
            ordner.push_back(speicherlaufordner() = speicher);
    }
    // Registered before any function-local static is made, so it runs after they are gone.
    std::atexit(laufordner_pruefen);
    aufraeumer_starten(ordner);
    return true;
}

} // namespace

int testgewicht(const char *muster, int gewicht)
{
    testgewichte().emplace_back(muster, gewicht);
    return gewicht;
}

int teilbare_testreihe(const char *muster)
{
    teilbare_testreihen().emplace_back(muster);
    return 1;
}

void modal_erwarten(const char *klasse, std::function<bool(QWidget *)> passt, std::function<void(QWidget *)> aktion)
{
    if (!waechter) {
        ADD_FAILURE() << "kein Wächter für modale Fenster";
        return;
    }
    waechter->erwarten({klasse, std::move(passt), std::move(aktion)});
}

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
    if (qEnvironmentVariableIsSet("KORVIDA_TEIL") && !laufordner_einrichten())
        return 1;
    QApplication app(argc, argv);
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    TModalwaechter modalwaechter;
    waechter = &modalwaechter;
    app.installEventFilter(&modalwaechter);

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
    // Appended last, so it runs before the result printer when a test ends.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TErwartungspruefer);
    if (!qEnvironmentVariableIsEmpty("KORVIDA_EINHEITEN_ZAEHLEN"))
        return einheiten_zaehlen();
    if (teile_zeigen())
        return 0;
    if (!teil_waehlen())
        return 1;
    const int ergebnis = RUN_ALL_TESTS();
    waechter = nullptr;
    return ergebnis;
}
