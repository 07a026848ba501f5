#include "platform/prozesse.h"

#include "platform/shelloeffner.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace {

TProzessdienst echterdienst;
TProzessdienst *aktuell = &echterdienst;

bool mit_laufwerksbuchstabe(const QString &name)
{
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    return laufwerk.match(name).hasMatch();
}

} // namespace

int64_t TProzessdienst::starten(const QString &programm, const QStringList &argumente)
{
    qint64 prozess = 0;
    if (!QProcess::startDetached(programm, argumente, QString(), &prozess))
        return 0;
    return prozess > 0 ? prozess : 0;
}

bool TProzessdienst::laeuft(int64_t prozess)
{
    if (prozess <= 0)
        return false;
    if (::kill(pid_t(prozess), 0) != 0 && errno != EPERM)
        return false;
    // A process that has ended but was not yet collected counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(prozess));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray zeile = stat.read(4096);
    const qsizetype klammer = zeile.lastIndexOf(')');
    if (klammer < 0 || klammer + 2 >= zeile.size())
        return true;
    const char zustand = zeile.at(klammer + 2);
    return zustand != 'Z' && zustand != 'X';
}

TProzessdienst &prozessdienst() { return *aktuell; }

void prozessdienst_setzen(TProzessdienst *dienst) { aktuell = dienst ? dienst : &echterdienst; }

TStartergebnis shell_ausfuehren(const QString &datei, const QString &parameter)
{
    TStartergebnis ergebnis;
    if (datei.trimmed().isEmpty() || mit_laufwerksbuchstabe(datei)) {
        ergebnis.art = TStartart::fehlt;
        return ergebnis;
    }
    if (ist_webadresse(datei)) {
        ergebnis.art = shell_oeffnen(datei) ? TStartart::geoeffnet : TStartart::ohneprogramm;
        return ergebnis;
    }
    QString pfad = datei;
    if (!datei.contains(QLatin1Char('/')) && !QFileInfo::exists(datei))
        pfad = QStandardPaths::findExecutable(datei);
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.exists()) {
        ergebnis.art = TStartart::fehlt;
        return ergebnis;
    }
    if (info.isFile() && info.isExecutable()) {
        ergebnis.prozess =
            prozessdienst().starten(info.absoluteFilePath(), QProcess::splitCommand(parameter));
        ergebnis.art = ergebnis.prozess > 0 ? TStartart::programm : TStartart::fehler;
        return ergebnis;
    }
    ergebnis.art = shell_oeffnen(info.absoluteFilePath()) ? TStartart::geoeffnet : TStartart::ohneprogramm;
    return ergebnis;
}

bool prozess_abwarten(int64_t prozess, const std::function<bool()> &abbrechen)
{
    QEventLoop schleife;
    QTimer takt;
    bool beendet = false, fertig = false;
    const auto pruefen = [&] {
        if (!prozessdienst().laeuft(prozess))
            beendet = true;
        fertig = beendet || (abbrechen && abbrechen());
        if (fertig)
            schleife.quit();
    };
    pruefen();
    if (fertig)
        return beendet;
    QObject::connect(&takt, &QTimer::timeout, &schleife, pruefen);
    takt.start(20);
    schleife.exec();
    return beendet;
}
