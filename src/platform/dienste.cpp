/*
 * Provides program-wide services whose behaviour can be swapped out: each one keeps its
 * replacement in a function-local static and uses Qt or POSIX only while none is set. MessageDlg
 * builds a TMeldung and either hands it to the hook or shows a QMessageBox made from knopftabelle,
 * asking again after each Help press. Help lookup runs from hilfe_zeigen through hilfeseite and
 * hilfeordner to ressourcenordner, so the same resources override also moves the help. The folder
 * helpers derive the XDG folders, create a private temporary folder once and remove it when the
 * application ends, and find file names without regard to case.
 */
#include "platform/dienste.h"
#include "platform/hilfefenster.h"

#include "platform/dateiersatz.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <iterator>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

QString programmtitel;

namespace {

// Each replaceable service keeps its value in a function-local static, which is constructed on its
// first call, so it can be set or read from anywhere, including other static initializers. An
// empty std::function means the real service is used.
TMeldungshaken &haken()
{
    static TMeldungshaken h;
    return h;
}

std::function<uint32_t()> &uhr()
{
    static std::function<uint32_t()> u;
    return u;
}

std::function<QDate()> &kalender()
{
    static std::function<QDate()> k;
    return k;
}

std::function<void(int, const QString &)> &hilfeoeffner()
{
    static std::function<void(int, const QString &)> o;
    return o;
}

QString &ressourcen_vorgabe()
{
    static QString ordner;
    return ordner;
}

// One row per button flag: the label with "&" before Qt's accelerator letter, the role Qt uses to
// place the button, and the modal result returned when it is pressed.
struct Knopf {
    TMsgDlgBtn knopf;
    const char *text; // UTF-8
    QMessageBox::ButtonRole rolle;
    int ergebnis;
};

// In the platform's order of the button set.
constexpr Knopf knopftabelle[] = {
    {mbYes, "&Ja", QMessageBox::YesRole, mrYes},
    {mbNo, "&Nein", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Abbrechen", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "Abbre&chen", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "&Wiederholen", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "&Ignorieren", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "Alle", QMessageBox::YesRole, mrAll},
    {mbNoToAll, "Nein für alle", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, "Ja für alle", QMessageBox::YesRole, mrYesToAll},
    {mbHelp, "&Hilfe", QMessageBox::HelpRole, mrNone},
};

// mtCustom, and any value outside the enum, gives a box without an icon.
QMessageBox::Icon symbol(TMsgDlgType typ)
{
    switch (typ) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// Names compared as a Windows file system does: without regard to case, "ß" as "ss".
QString gefaltet(const QString &name)
{
    // If case folding leaves U+00DF in the name, it is replaced by hand, so "Straße" and "STRASSE"
    // both become "strasse".
    QString f = name.toCaseFolded();
    if (f.contains(QChar(0x00DF)))
        f.replace(QChar(0x00DF), QLatin1String("ss"));
    return f;
}

// Example: with XDG_CONFIG_HOME unset and home /home/u, this gives /home/u/.config/korvida. The
// path is returned whether or not mkpath could create it.
QString xdg_ordner(const char *variable, const QString &vorgabe_unter_home)
{
    QString basis = qEnvironmentVariable(variable);
    // The XDG rules ignore relative paths.
    if (basis.isEmpty() || QDir::isRelativePath(basis))
        basis = QDir::homePath() + QLatin1Char('/') + vorgabe_unter_home;
    const QString ordner = QDir::cleanPath(basis + QLatin1String("/korvida"));
    QDir().mkpath(ordner);
    return ordner;
}

QString &tempordner_pfad()
{
    static QString pfad;
    return pfad;
}

void tempordner_entfernen()
{
    const QString pfad = tempordner_pfad();
    if (!pfad.isEmpty())
        QDir(pfad).removeRecursively();
}

QString tempordner_anlegen()
{
    // The runtime folder is tried first, and only if it is an absolute path; the system temporary
    // folder is the fallback.
    QStringList basen;
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty() && QDir::isAbsolutePath(laufzeit))
        basen << laufzeit;
    basen << QDir::tempPath();
    for (const QString &basis : basen) {
        // The template is e.g. "/run/user/1000/korvida-1000-XXXXXX"; mkdtemp overwrites the Xs in
        // the buffer itself, so vorlage must stay alive until decodeName.
        QByteArray vorlage = QFile::encodeName(basis + QLatin1String("/korvida-") +
                                               QString::number(getuid()) + QLatin1String("-XXXXXX"));
        // mkdtemp creates the folder with mode 0700 under a name nobody could have prepared.
        if (char *angelegt = mkdtemp(vorlage.data())) {
            chmod(angelegt, 0700);
            tempordner_pfad() = QFile::decodeName(angelegt);
            // The folder and its contents are removed when the QCoreApplication is destroyed.
            qAddPostRoutine(tempordner_entfernen);
            return tempordner_pfad();
        }
    }
    // Empty when no base folder could take a new folder.
    return QString();
}

} // namespace

void meldungshaken_setzen(TMeldungshaken h) { haken() = std::move(h); }

TMeldungshaken meldungshaken() { return haken(); }

int MessageDlg(const QString &text, TMsgDlgType typ, TMsgDlgButtons knoepfe, int hilfethema)
{
    // A box without a closing button could never be answered.
    if ((knoepfe & ~TMsgDlgButtons(mbHelp)) == 0)
        knoepfe |= mbOK;

    // The message is filled in before the hook check, so a hook sees the button set with the OK
    // button added when it was needed.
    TMeldung meldung;
    meldung.text = text;
    meldung.titel = programmtitel;
    meldung.typ = typ;
    meldung.knoepfe = knoepfe;
    meldung.hilfethema = hilfethema;
    // A set hook always answers, even when no application object exists.
    if (haken())
        return haken()(meldung);
    // Widgets need a QApplication; with only a QCoreApplication, or none, nothing is shown and the
    // answer is mrCancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return mrCancel;

    QMessageBox box(symbol(typ), programmtitel, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Parallel to knopftabelle: entry i is the button made for row i, or null when that flag was
    // not requested.
    QPushButton *knopf_von[std::size(knopftabelle)] = {};
    QAbstractButton *hilfeknopf = nullptr;
    for (size_t i = 0; i < std::size(knopftabelle); ++i) {
        const Knopf &k = knopftabelle[i];
        if (!(knoepfe & k.knopf))
            continue;
        knopf_von[i] = box.addButton(QString::fromUtf8(k.text), k.rolle);
        // The accelerator mark is dropped from the object name, e.g. "&Ja" becomes "Ja"; mbCancel
        // and mbAbort both end up as "Abbrechen".
        knopf_von[i]->setObjectName(QString::fromUtf8(k.text).remove(QLatin1Char('&')));
        if (k.knopf == mbHelp)
            hilfeknopf = knopf_von[i];
    }
    auto knopf = [&](TMsgDlgBtn b) -> QPushButton * {
        for (size_t i = 0; i < std::size(knopftabelle); ++i)
            if (knopftabelle[i].knopf == b)
                return knopf_von[i];
        return nullptr;
    };
    // Default and escape buttons as the platform chose them.
    for (TMsgDlgBtn b : {mbOK, mbYes, mbRetry}) {
        if (QPushButton *p = knopf(b)) {
            box.setDefaultButton(p);
            break;
        }
    }
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK, mbAbort}) {
        if (QPushButton *p = knopf(b)) {
            box.setEscapeButton(p);
            break;
        }
    }

    // Recorded per round: the box keeps the last click across rounds.
    QAbstractButton *gedrueckt = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                     [&gedrueckt](QAbstractButton *b) { gedrueckt = b; });
    // The Help button shows the topic and the question is put again.
    for (;;) {
        // Reset before each exec, so a frame close in a later round is not taken for the earlier
        // Help click.
        gedrueckt = nullptr;
        box.exec();
        // Closed by the window frame: as if the escape button was pressed.
        if (!gedrueckt)
            gedrueckt = box.escapeButton();
        if (gedrueckt && gedrueckt == hilfeknopf) {
            // Shown once the question is up again, so the help can be read beside it.
            QTimer::singleShot(0, &box, [hilfethema] { hilfe_zeigen(hilfethema); });
            // Goes back to exec, so the same box with the same buttons is shown again.
            continue;
        }
        // The Help row's mrNone is never returned here, because the Help button was already
        // handled above.
        for (size_t i = 0; i < std::size(knopftabelle); ++i)
            if (gedrueckt && knopf_von[i] == gedrueckt)
                return knopftabelle[i].ergebnis;
        // Reached when the box was closed by its frame and has no escape button, e.g. a box with
        // only Yes and Help.
        return mrCancel;
    }
}

// No icon, an OK button only and no help topic.
void ShowMessage(const QString &text) { MessageDlg(text, mtCustom, mbOK, 0); }

uint32_t GetTickCount()
{
    if (uhr())
        return uhr()();
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Only the low 32 bits count, as the platform's tick count wraps after 49.7 days.
    return uint32_t(uint64_t(t.tv_sec) * 1000u + uint64_t(t.tv_nsec) / 1000000u);
}

void uhr_setzen(std::function<uint32_t()> u) { uhr() = std::move(u); }

// The replacement calendar, if one is set, is asked on every call.
QDate Date() { return kalender() ? kalender()() : QDate::currentDate(); }

void datum_setzen(std::function<QDate()> datum) { kalender() = std::move(datum); }

namespace {

std::function<void()> &programmende()
{
    static std::function<void()> ende;
    return ende;
}

std::function<void()> &tonersatz()
{
    static std::function<void()> ton;
    return ton;
}

} // namespace

void programm_beenden()
{
    if (programmende())
        programmende()();
    else
        QCoreApplication::quit();
}

void programmende_ersetzen(std::function<void()> ende) { programmende() = std::move(ende); }

void signalton()
{
    if (tonersatz())
        tonersatz()();
    else
        QApplication::beep();
}

void signalton_ersetzen(std::function<void()> ton) { tonersatz() = std::move(ton); }

QString hilfeordner()
{
    // A resources folder given by the caller brings its own help; otherwise the help the build
    // wrote beside the executable (its key page is made from the program), else the shipped one.
    if (ressourcen_vorgabe().isEmpty()) {
        const QString gebaut = programmordner() + QLatin1String("/hilfe");
        if (QFileInfo(gebaut).isDir())
            return gebaut;
    }
    return ressourcenordner() + QLatin1String("/hilfe");
}

QString hilfeseite(int thema)
{
    // Topic 0 and negative topics have no page.
    if (thema <= 0)
        return QString();
    const QString ordner = hilfeordner();
    const QString eigene = ordner + QLatin1Char('/') + QString::number(thema) + QLatin1String(".html");
    // A page named after the topic itself beats any entry in themen.txt.
    if (QFileInfo(eigene).isFile())
        return eigene;
    // Topics that share a page: lines "page topic topic-topic ...", "#" starts a comment.
    QFile tabelle(ordner + QLatin1String("/themen.txt"));
    if (!tabelle.open(QIODevice::ReadOnly))
        return QString();
    while (!tabelle.atEnd()) {
        const QString zeile = QString::fromUtf8(tabelle.readLine()).section(QLatin1Char('#'), 0, 0);
        const QStringList teile = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Token 0 is the page; each later token is one topic or a range. Example: the line
        // "allgemein.html 10 20-25 # Text" gives topic 22 the file allgemein.html. The first
        // matching line decides: if its page is missing, the result is empty and no later line is
        // tried.
        for (qsizetype i = 1; i < teile.size(); ++i) {
            const QString von = teile[i].section(QLatin1Char('-'), 0, 0);
            const QString bis = teile[i].contains(QLatin1Char('-')) ? teile[i].section(QLatin1Char('-'), 1, 1) : von;
            // A token that is no number counts as 0 and so matches no topic above 0, because of
            // the check at the top.
            if (von.toInt() <= thema && thema <= bis.toInt()) {
                const QString seite = ordner + QLatin1Char('/') + teile[0];
                return QFileInfo(seite).isFile() ? seite : QString();
            }
        }
    }
    return QString();
}

void hilfe_zeigen(int thema)
{
    const QString datei = hilfeseite(thema);
    if (datei.isEmpty())
        return;
    if (hilfeoeffner()) {
        // The replacement opener gets the topic and the resolved file, and the viewer is not
        // touched.
        hilfeoeffner()(thema, datei);
        return;
    }
    // The topic's own anchor on a shared page; a page without it opens at the top.
    QUrl seite = QUrl::fromLocalFile(datei);
    // Example: topic 22 opens allgemein.html#t22.
    seite.setFragment(QLatin1Char('t') + QString::number(thema));
    THilfefenster::fenster().zeigen(seite);
}

void hilfeoeffner_setzen(std::function<void(int, const QString &)> oeffner)
{
    hilfeoeffner() = std::move(oeffner);
}

QString programmordner() { return QCoreApplication::applicationDirPath(); }

QString ressourcenordner()
{
    // A set override wins outright; the other two places are then not looked at.
    if (!ressourcen_vorgabe().isEmpty())
        return ressourcen_vorgabe();
    const QString programm = programmordner();
    const QString daneben = programm + QLatin1String("/resources");
    if (QFileInfo(daneben).isDir())
        return daneben;
    // The installed layout beside a bin folder, e.g. /usr/bin gives /usr/share/korvida/resources;
    // whether it exists is not checked.
    return QDir::cleanPath(programm + QLatin1String("/../share/korvida/resources"));
}

void ressourcenordner_setzen(const QString &ordner) { ressourcen_vorgabe() = ordner; }

QString benutzerkonfigordner() { return xdg_ordner("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString benutzerdatenordner() { return xdg_ordner("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString privater_tempordner()
{
    // Created on the first call only; if that fails, the empty result stays for the rest of the
    // run.
    static const QString ordner = tempordner_anlegen();
    return ordner;
}

QString dateiendung(const QString &datei)
{
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // Example: "/a.b/datei.kdz" gives ".KDZ", "/a.b/datei" gives "", and ".profil" gives
    // ".PROFIL".
    return punkt < 0 ? QString() : name.mid(punkt).toUpper();
}

QString endung_ersetzen(const QString &datei, const QString &endung)
{
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return datei + endung;
    // Only the part of the name from its last dot on is cut, e.g. "/x.y/bericht.txt" with ".pdf"
    // gives "/x.y/bericht.pdf". The new ending is used as given, so it must bring its own dot.
    return datei.left(datei.size() - (name.size() - punkt)) + endung;
}

QString datei_ohne_gross_klein(const QString &pfad)
{
    const QFileInfo info(pfad);
    // An existing path is returned unchanged, and so is a symbolic link whose target is missing.
    if (info.exists() || info.isSymLink())
        return pfad;
    const QString name = info.fileName();
    if (name.isEmpty())
        return pfad;
    const QString gesucht = gefaltet(name);
    QString treffer;
    // Only the last part of the path is matched; its folder must exist as spelled, or the iterator
    // finds nothing and pfad comes back.
    QDirIterator it(info.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString kandidat = it.fileName();
        // Several spellings in one folder: the first in name order, so the choice is stable.
        if (gefaltet(kandidat) == gesucht && (treffer.isEmpty() || kandidat < treffer))
            treffer = kandidat;
    }
    if (treffer.isEmpty())
        return pfad;
    // The folder part keeps the caller's spelling; only the name is swapped for the spelling found
    // on disk.
    return pfad.left(pfad.size() - name.size()) + treffer;
}

bool datei_sicher_schreiben(const QString &ziel, const QByteArray &daten)
{
    TDateiersatz ersatz;
    return datei_sicher_schreiben(ziel, daten, ersatz);
}

bool datei_sicher_kopieren(const QString &quelle, const QString &ziel)
{
    TDateiersatz ersatz;
    // einsetzen runs only after kopie_vorbereiten succeeded.
    return ersatz.kopie_vorbereiten(quelle, ziel) && ersatz.einsetzen();
}

