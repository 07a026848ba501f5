/*
 * Tests the platform services: message dialogs, both answered by a recording hook and shown as
 * real Qt boxes that a timer clicks, help-page lookup through a resource folder and a topic table,
 * a replaceable tick clock, the private temporary and XDG user folders, case-insensitive file
 * lookup, and whole-or-nothing file writing. HilfeUmgebung points the resource folder at a
 * temporary directory that holds page 77 and replaces the help opener with a recorder.
 * Knopfdruecker removes the message hook so MessageDlg shows real boxes, and every 5 ms it presses
 * the next scripted caption on the active box. Hooks, clock and environment variables are
 * process-wide, so each test puts back what it changed.
 */
#include "platform/dienste.h"
#include "testhilfen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Help pages in a folder of the test's own, and the opener replaced by a recorder.
class HilfeUmgebung {
public:
    // The constructor writes hilfe/77.html, so topic 77 is the only page that exists unless a test
    // adds more. The results of open and write are not checked.
    HilfeUmgebung()
    {
        QDir(ordner.path()).mkpath(QStringLiteral("hilfe"));
        QFile seite(ordner.filePath(QStringLiteral("hilfe/77.html")));
        seite.open(QIODevice::WriteOnly);
        seite.write("<html></html>");
        ressourcenordner_setzen(ordner.path());
        // The lambda captures this, so the opener must be cleared before the object dies, which
        // the destructor does.
        hilfeoeffner_setzen([this](int thema, const QString &datei) { aufrufe.emplace_back(thema, datei); });
    }
    ~HilfeUmgebung()
    {
        // This resets to an empty folder and no opener, not to whatever was set before the object
        // was built.
        ressourcenordner_setzen(QString());
        hilfeoeffner_setzen(nullptr);
    }
    // Builds the path the opener is expected to receive, e.g. seite(77) gives <tmp>/hilfe/77.html.
    QString seite(int thema) const { return ordner.path() + QStringLiteral("/hilfe/%1.html").arg(thema); }

    QTemporaryDir ordner;
    std::vector<std::pair<int, QString>> aufrufe;
};

// Lets real message boxes come up, presses their buttons by caption and notes what it saw.
class Knopfdruecker {
public:
    // vorher_ is read before the hook is cleared, so the destructor can put the earlier hook back,
    // e.g. one a MeldungsRecorder installed. The timer starts before MessageDlg, and its ticks are
    // handled inside the box's modal loop.
    explicit Knopfdruecker(QStringList klicks) : klicks_(std::move(klicks)), vorher_(meldungshaken())
    {
        meldungshaken_setzen(nullptr);
        QObject::connect(&timer_, &QTimer::timeout, [this] { pruefen(); });
        timer_.start(5);
    }
    ~Knopfdruecker() { meldungshaken_setzen(vorher_); }

    QString titel;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    // Raised once for each poll that finds a visible box and acts on it. A Help click leaves the
    // box open, so one box can be counted several times, once per scripted click.
    int boxen = 0;

private:
    void pruefen()
    {
        // When no modal box is active, as between boxes, the poll does nothing.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++boxen;
        titel = box->windowTitle();
        symbol = box->icon();
        knoepfe.clear();
        for (QAbstractButton *b : box->buttons())
            knoepfe << b->text();
        // Sorting makes the comparison independent of the layout order. The captions keep their &
        // mnemonics.
        knoepfe.sort();
        // Closing the box with done(0) after the failure keeps the modal loop, and so the test,
        // from hanging.
        if (klicks_.isEmpty()) {
            ADD_FAILURE() << "eine Meldung mehr als erwartet";
            box->done(0);
            return;
        }
        const QString klick = klicks_.takeFirst();
        // Escape is sent as a key event, so the box decides which answer it maps to. The cases
        // expect mrOk for OK alone, mrCancel with Cancel present, and mrNo for Yes/No.
        if (klick == QLatin1String("<Esc>")) {
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &taste);
            return;
        }
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == klick) {
                b->click();
                return;
            }
        }
        // An unknown caption also closes the box, so the test fails instead of blocking.
        ADD_FAILURE() << "kein Knopf " << klick.toStdString();
        box->done(0);
    }

    QStringList klicks_;
    TMeldungshaken vorher_;
    QTimer timer_;
};

TEST(Meldungen, HookAnswersAndSeesWhatTheBoxWouldShow)
{
    // The recorder answers every message with the given result until antwort_setzen changes it.
    MeldungsRecorder recorder(mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Zeichnung speichern?"), mtConfirmation, mbYesNoCancel | mbHelp, 12), mrNo);
    recorder.antwort_setzen(mrOk);
    ShowMessage(QStringLiteral("Fertig"));
    // No buttons were asked for, and the recorded entry below shows mbOK in their place.
    EXPECT_EQ(MessageDlg(QStringLiteral("Ohne Knopf"), mtError, 0, 0), mrOk);
    // Three entries: two MessageDlg calls and the ShowMessage between them.
    ASSERT_EQ(recorder.meldungen().size(), 3u);
    const TMeldung &frage = recorder.meldungen()[0];
    EXPECT_EQ(frage.text, QStringLiteral("Zeichnung speichern?"));
    EXPECT_EQ(frage.titel, QStringLiteral("Korvida 7.5"));
    EXPECT_EQ(frage.typ, mtConfirmation);
    EXPECT_EQ(frage.knoepfe, TMsgDlgButtons(mbYesNoCancel | mbHelp));
    EXPECT_EQ(frage.hilfethema, 12);
    EXPECT_EQ(recorder.meldungen()[1].text, QStringLiteral("Fertig"));
    EXPECT_EQ(recorder.meldungen()[1].knoepfe, TMsgDlgButtons(mbOK));
    EXPECT_EQ(recorder.meldungen()[1].titel, QStringLiteral("Korvida 7.5"));
    // A box needs a button that closes it.
    EXPECT_EQ(recorder.meldungen()[2].knoepfe, TMsgDlgButtons(mbOK));
}

// Each case gets a fresh help folder and presser, and asks for topic 77, whose page exists. In the
// warning case, the two Help clicks each call the opener once and leave the box open, so the third
// click on "&Ja" gives mrYes.
TEST(Meldungen, RealBoxesWithGermanButtons)
{
    struct Fall {
        TMsgDlgType typ;
        TMsgDlgButtons knoepfe;
        QStringList klicks;
        int ergebnis;
        QMessageBox::Icon symbol;
        QStringList texte; // sorted
        int hilfeaufrufe;
    };
    // The last case asks for Help alone and expects an OK button to be added beside it.
    const Fall faelle[] = {
        {mtConfirmation, mbYesNoCancel, {QStringLiteral("&Nein")}, mrNo, QMessageBox::Question,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}, 0},
        {mtWarning, mbYesNo | mbHelp, {QStringLiteral("&Hilfe"), QStringLiteral("&Hilfe"), QStringLiteral("&Ja")}, mrYes,
         QMessageBox::Warning, {QStringLiteral("&Hilfe"), QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 2},
        {mtError, mbAbort | mbRetry | mbIgnore, {QStringLiteral("&Ignorieren")}, mrIgnore, QMessageBox::Critical,
         {QStringLiteral("&Ignorieren"), QStringLiteral("&Wiederholen"), QStringLiteral("Abbre&chen")}, 0},
        {mtError, mbAbort | mbRetry | mbIgnore, {QStringLiteral("Abbre&chen")}, mrAbort, QMessageBox::Critical,
         {QStringLiteral("&Ignorieren"), QStringLiteral("&Wiederholen"), QStringLiteral("Abbre&chen")}, 0},
        {mtCustom, mbYes | mbNo | mbAll | mbNoToAll | mbYesToAll | mbCancel, {QStringLiteral("Nein für alle")}, mrNoToAll,
         QMessageBox::NoIcon,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen"), QStringLiteral("Alle"),
          QStringLiteral("Ja für alle"), QStringLiteral("Nein für alle")},
         0},
        {mtInformation, mbOK, {QStringLiteral("<Esc>")}, mrOk, QMessageBox::Information, {QStringLiteral("OK")}, 0},
        {mtConfirmation, mbYesNoCancel, {QStringLiteral("<Esc>")}, mrCancel, QMessageBox::Question,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}, 0},
        {mtConfirmation, mbYesNo, {QStringLiteral("<Esc>")}, mrNo, QMessageBox::Question,
         {QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 0},
        {mtWarning, mbHelp, {QStringLiteral("OK")}, mrOk, QMessageBox::Warning,
         {QStringLiteral("&Hilfe"), QStringLiteral("OK")}, 0},
    };
    for (const Fall &f : faelle) {
        HilfeUmgebung hilfe;
        Knopfdruecker druecker(f.klicks);
        const int ergebnis = MessageDlg(QStringLiteral("Frage"), f.typ, f.knoepfe, 77);
        const std::string fall = f.klicks.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ergebnis, f.ergebnis) << fall;
        // Each scripted click is used on exactly one poll, so the count equals the number of
        // clicks.
        EXPECT_EQ(druecker.boxen, int(f.klicks.size())) << fall;
        EXPECT_EQ(druecker.titel, QStringLiteral("Korvida 7.5")) << fall;
        EXPECT_EQ(druecker.symbol, f.symbol) << fall;
        EXPECT_EQ(druecker.knoepfe, f.texte) << fall;
        ASSERT_EQ(int(hilfe.aufrufe.size()), f.hilfeaufrufe) << fall;
        for (const auto &aufruf : hilfe.aufrufe) {
            EXPECT_EQ(aufruf.first, 77);
            EXPECT_EQ(aufruf.second, hilfe.seite(77));
        }
    }
}

TEST(Hilfe, OpensOnlyPagesThatExist)
{
    HilfeUmgebung hilfe;
    // Only 77 has a page file, so 78, 0, -1 and 770 must not reach the opener.
    for (int thema : {77, 78, 0, -1, 770})
        hilfe_zeigen(thema);
    ASSERT_EQ(hilfe.aufrufe.size(), 1u);
    EXPECT_EQ(hilfe.aufrufe[0].first, 77);
    EXPECT_EQ(hilfe.aufrufe[0].second, hilfe.seite(77));
    EXPECT_TRUE(QFileInfo(hilfe.aufrufe[0].second).isFile());
}

// The topic table skips lines starting with '#', trailing '#' comments, and blank or
// whitespace-only lines. Each line names a page followed by topics or ranges: 10-12 covers 10, 11
// and 12, so 13 and 9 stay unmatched. Topic 20 is listed, but fehlt.html does not exist, so the
// lookup is empty. Topic 77 is still found through its own file.
TEST(Hilfe, TopicsThatShareAPageFindItInTheTopicTable)
{
    HilfeUmgebung hilfe;
    const auto schreiben = [&](const char *name, const QByteArray &inhalt) {
        QFile f(hilfe.ordner.filePath(QStringLiteral("hilfe/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreiben("gruppe.html", "<html></html>");
    schreiben("themen.txt", "# page topics\ngruppe.html 10-12 15  # a comment\nfehlt.html 20\n\n  \n");
    const QString gruppe = hilfe.ordner.path() + QStringLiteral("/hilfe/gruppe.html");
    const struct {
        int thema;
        QString seite;
    } faelle[] = {{10, gruppe}, {11, gruppe}, {12, gruppe}, {15, gruppe}, {13, QString()}, {9, QString()},
                  {20, QString()}, {77, hilfe.seite(77)}, {0, QString()}};
    for (const auto &f : faelle)
        EXPECT_EQ(hilfeseite(f.thema), f.seite) << f.thema;
    hilfe_zeigen(11);
    // The page for 20 is missing, so this call adds nothing and only (11, gruppe) is recorded.
    hilfe_zeigen(20);
    ASSERT_EQ(hilfe.aufrufe.size(), 1u);
    EXPECT_EQ(hilfe.aufrufe[0], std::make_pair(11, gruppe));
}

TEST(Uhr, TestsSetTheClockAndGiveItBack)
{
    // A value just below the 32-bit wrap shows that GetTickCount returns the injected clock
    // unchanged. nullptr gives the real clock back.
    uhr_setzen([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    uhr_setzen(nullptr);
    const uint32_t a = GetTickCount();
    const uint32_t b = GetTickCount();
    // The real clock is back: it does not run backwards (differences wrap like the count).
    EXPECT_LT(uint32_t(b - a), 0x80000000u);
}

TEST(Ordner, PrivateTemporaryFolderIsTheOwnersAlone)
{
    // A second call must give the same path. The folder must be a directory with mode 0700, owned
    // by the real uid, and its name must contain that uid.
    const QString ordner = privater_tempordner();
    ASSERT_FALSE(ordner.isEmpty());
    EXPECT_EQ(privater_tempordner(), ordner);
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(ordner).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_TRUE(QFileInfo(ordner).fileName().contains(QString::number(getuid())));
}

// HOME points at a temporary base. An absolute XDG value is used with korvida appended. An unset
// or relative value falls back to .config or .local/share under HOME. The folder must also exist
// after the call.
TEST(Ordner, UserFoldersFollowTheXdgVariables)
{
    QTemporaryDir basis;
    const QByteArray home_vorher = qgetenv("HOME");
    const QByteArray konfig_vorher = qgetenv("XDG_CONFIG_HOME");
    const QByteArray daten_vorher = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(basis.path()));

    struct Fall {
        const char *variable;
        QString (*ordner)();
        QString wert;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"XDG_CONFIG_HOME", benutzerkonfigordner, basis.filePath(QStringLiteral("konf")),
         basis.filePath(QStringLiteral("konf/korvida"))},
        {"XDG_CONFIG_HOME", benutzerkonfigordner, QString(), basis.filePath(QStringLiteral(".config/korvida"))},
        {"XDG_CONFIG_HOME", benutzerkonfigordner, QStringLiteral("relativ"), basis.filePath(QStringLiteral(".config/korvida"))},
        {"XDG_DATA_HOME", benutzerdatenordner, basis.filePath(QStringLiteral("daten")),
         basis.filePath(QStringLiteral("daten/korvida"))},
        {"XDG_DATA_HOME", benutzerdatenordner, QString(), basis.filePath(QStringLiteral(".local/share/korvida"))},
    };
    for (const Fall &f : faelle) {
        // An empty value in the table means the variable is removed, not set to an empty string.
        if (f.wert.isEmpty())
            qunsetenv(f.variable);
        else
            qputenv(f.variable, QFile::encodeName(f.wert));
        EXPECT_EQ(f.ordner(), f.erwartet) << f.variable << " " << f.wert.toStdString();
        EXPECT_TRUE(QFileInfo(f.erwartet).isDir()) << f.erwartet.toStdString();
    }
    qputenv("HOME", home_vorher);
    qputenv("XDG_CONFIG_HOME", konfig_vorher);
    qputenv("XDG_DATA_HOME", daten_vorher);
}

// Expected results: STRASSE.INI finds Straße.ini, directories are found too, and names with no
// match, such as fehlt.ini or the near-miss linien.in, come back unchanged. With both a.txt and
// A.TXT present, an exact name is returned as is, while A.txt resolves to A.TXT.
TEST(Dateien, NameLookupWithoutRegardToCase)
{
    QTemporaryDir ordner;
    for (const char *name : {"Linien.ini", "Mask_List.ini", "Straße.ini", "a.txt", "A.TXT"}) {
        QFile f(ordner.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(ordner.path()).mkdir(QStringLiteral("Symbole"));
    struct Fall {
        const char *gesucht;
        const char *gefunden;
    };
    const Fall faelle[] = {
        {"linien.INI", "Linien.ini"},  {"MASK_LIST.INI", "Mask_List.ini"}, {"STRASSE.INI", "Straße.ini"},
        {"symbole", "Symbole"},        {"Linien.ini", "Linien.ini"},       {"fehlt.ini", "fehlt.ini"},
        {"linien.in", "linien.in"},    {"A.txt", "A.TXT"},                 {"a.txt", "a.txt"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(datei_ohne_gross_klein(ordner.path() + QLatin1Char('/') + QString::fromUtf8(f.gesucht)),
                  ordner.path() + QLatin1Char('/') + QString::fromUtf8(f.gefunden))
            << f.gesucht;
}

// The second write must replace the content and keep the 0640 mode set between the writes. A
// directory target, a missing parent folder and an empty name are refused, without changing the
// directory or creating the parent.
TEST(Dateien, SafeWriteReplacesWholeOrNotAtAll)
{
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("ziel.dat"));
    EXPECT_TRUE(datei_sicher_schreiben(ziel, QByteArray("erste Fassung")));
    const QByteArray name = QFile::encodeName(ziel);
    ASSERT_EQ(chmod(name.constData(), 0640), 0);
    EXPECT_TRUE(datei_sicher_schreiben(ziel, QByteArray("zweite")));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("zweite"));
    struct stat st{};
    ASSERT_EQ(stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner")));
    EXPECT_FALSE(datei_sicher_schreiben(ordner.filePath(QStringLiteral("ordner")), QByteArray("x")));
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral("ordner"))).isDir());
    EXPECT_FALSE(datei_sicher_schreiben(ordner.filePath(QStringLiteral("fehlt/ziel.dat")), QByteArray("x")));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("fehlt"))));
    EXPECT_FALSE(datei_sicher_schreiben(QString(), QByteArray("x")));
    // Hidden entries are listed too, so a leftover hidden temporary file from any write would make
    // this fail.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("ordner"), QStringLiteral("ziel.dat")}));
}

} // namespace
