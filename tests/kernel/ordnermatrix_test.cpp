// The layering of the source folders, as scripts/ordnermatrix.py checks it (the folder order
// is written there): no folder includes anything of a folder above it, and no object refers to
// a symbol that only a higher folder defines, so no folder lies on a cycle and the kernel links
// alone. The check itself is tried on small trees with one upward include or one upward
// reference planted.
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace {

struct TLauf {
    int code = -1;
    QString ausgabe;
};

QString quellwurzel() { return QDir(testdatenordner() + QStringLiteral("/../..")).absolutePath(); }

TLauf ordnermatrix(const QStringList &argumente)
{
    TLauf lauf;
    // The system's python starts fastest; any other will do.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        lauf.ausgabe = QStringLiteral("python3 fehlt");
        return lauf;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python, QStringList{quellwurzel() + QStringLiteral("/scripts/ordnermatrix.py")} + argumente);
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        lauf.ausgabe = QStringLiteral("ordnermatrix.py endete nicht");
        return lauf;
    }
    lauf.ausgabe = QString::fromUtf8(p.readAll());
    if (p.exitStatus() == QProcess::NormalExit)
        lauf.code = p.exitCode();
    return lauf;
}

// The real tree with this build's objects, checked once for all tests.
const TLauf &baum()
{
    static const TLauf lauf = ordnermatrix(
        {quellwurzel() + QStringLiteral("/src"), QStringLiteral("--objekte"), QStringLiteral(KORVIDA_BAUORDNER)});
    return lauf;
}

// The indented lines under a heading of the script's output.
QStringList abschnitt(const QString &ausgabe, const QString &kopf)
{
    QStringList zeilen;
    const QStringList alle = ausgabe.split(QLatin1Char('\n'));
    for (qsizetype i = alle.indexOf(kopf); i >= 0 && ++i < alle.size() && alle[i].startsWith(QLatin1String("  "));)
        zeilen << alle[i].trimmed();
    return zeilen;
}

const QString einbindungskopf = QStringLiteral("files include a header of a higher folder:");
const QString verweiskopf = QStringLiteral("objects refer to a symbol of a higher folder:");

// The lines that start with anfang, one per line, for readable failures.
std::string mit_anfang(const QStringList &zeilen, const QString &anfang = QString())
{
    QStringList treffer;
    for (const QString &z : zeilen)
        if (z.startsWith(anfang))
            treffer << z;
    return treffer.join(QLatin1Char('\n')).toStdString();
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(pfad);
    f.write(inhalt);
}

// Compiles wurzel/src/quelle to wurzel/obj/src/quelle.o, laid out as the build lays it out.
bool uebersetzen(const QString &wurzel, const QString &quelle)
{
    const QString objekt = wurzel + QStringLiteral("/obj/src/") + quelle + QStringLiteral(".o");
    QDir().mkpath(QFileInfo(objekt).path());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVIDA_CXX),
            {QStringLiteral("-std=c++20"), QStringLiteral("-c"), wurzel + QStringLiteral("/src/") + quelle,
             QStringLiteral("-o"), objekt});
    const bool fertig = p.waitForFinished(60000);
    if (!fertig || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(quelle) << ": " << p.readAll().toStdString();
        return false;
    }
    return true;
}

} // namespace

TEST(Ordnermatrix, NichtsZeigtNachOben)
{
    const TLauf &l = baum();
    ASSERT_TRUE(l.ausgabe.contains(QLatin1String("includes of (row) into (column)"))) << qPrintable(l.ausgabe);
    ASSERT_TRUE(l.ausgabe.contains(QLatin1String("symbols of (column) that (row) refers to"))) << qPrintable(l.ausgabe);
    EXPECT_EQ(mit_anfang(abschnitt(l.ausgabe, einbindungskopf)), "");
    EXPECT_EQ(mit_anfang(abschnitt(l.ausgabe, verweiskopf)), "");
    EXPECT_EQ(l.code, 0) << qPrintable(l.ausgabe);
}

TEST(Ordnermatrix, KeinOrdnerAufEinemZyklus)
{
    const TLauf &l = baum();
    for (const char *kopf : {"folders on an include cycle:", "folders on a link cycle:"})
        EXPECT_EQ(abschnitt(l.ausgabe, QLatin1String(kopf)), QStringList{QStringLiteral("none")}) << kopf;
}

TEST(Ordnermatrix, GepflanzteAufwaertsEinbindungFaellt)
{
    struct Fall {
        const char *datei; // the file that gets the include
        const char *ziel;
    };
    const Fall faelle[] = {
        {"kernel/gepflanzt.h", "mainwindow/fenster.h"},
        {"kernel/gepflanzt.cpp", "render/renderer.h"},
        {"platform/gepflanzt.cpp", "kernel/global.h"},
        {"render/gepflanzt.cpp", "mainwindow/fenster.h"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        QTemporaryDir d;
        const QString src = d.path() + QStringLiteral("/src/");
        schreiben(src + QStringLiteral("platform/dienste.h"), "#pragma once\n");
        schreiben(src + QStringLiteral("kernel/global.h"), "#pragma once\n#include \"platform/dienste.h\"\n");
        schreiben(src + QStringLiteral("kernel/global.cpp"), "#include \"kernel/global.h\"\n");
        schreiben(src + QStringLiteral("render/renderer.h"), "#pragma once\n#include \"kernel/global.h\"\n");
        schreiben(src + QStringLiteral("mainwindow/fenster.h"), "#pragma once\n#include \"render/renderer.h\"\n");
        schreiben(src + QLatin1String(f.datei), "#pragma once\n");
        TLauf l = ordnermatrix({src});
        EXPECT_EQ(l.code, 0) << qPrintable(l.ausgabe);

        schreiben(src + QLatin1String(f.datei), QByteArray("#pragma once\n#include \"") + f.ziel + "\"\n");
        l = ordnermatrix({src});
        EXPECT_EQ(l.code, 1) << qPrintable(l.ausgabe);
        EXPECT_TRUE(abschnitt(l.ausgabe, einbindungskopf)
                        .contains(QStringLiteral("src/%1:2: %2").arg(QLatin1String(f.datei), QLatin1String(f.ziel))))
            << qPrintable(l.ausgabe);

        schreiben(src + QLatin1String(f.datei), "#pragma once\n");
        EXPECT_EQ(ordnermatrix({src}).code, 0);
    }
}

TEST(Ordnermatrix, GepflanzterAufwaertsVerweisFaellt)
{
    struct Fall {
        const char *unten; // the folder whose object reads the variable
        const char *oben;  // the folder that defines it
    };
    const Fall faelle[] = {
        {"kernel", "mainwindow"}, {"kernel", "windowfunctions"}, {"platform", "kernel"}, {"editing", "tools"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.unten) + " -> " + f.oben);
        QTemporaryDir d;
        const QString wurzel = d.path();
        const QString unten = QLatin1String(f.unten), oben = QLatin1String(f.oben);
        // The template instance above is a weak symbol, which any object may carry: only the
        // variable counts.
        schreiben(wurzel + QStringLiteral("/src/%1/lesen.cpp").arg(unten),
                  "template <int N> int wert();\nextern template int wert<2>();\nextern int gepflanzt;\n"
                  "int lesen() { return gepflanzt + wert<2>(); }\n");
        schreiben(wurzel + QStringLiteral("/src/%1/gepflanzt.cpp").arg(oben),
                  "template <int N> int wert() { return N; }\ntemplate int wert<2>();\nint gepflanzt = 1;\n");
        ASSERT_TRUE(uebersetzen(wurzel, unten + QStringLiteral("/lesen.cpp")));
        ASSERT_TRUE(uebersetzen(wurzel, oben + QStringLiteral("/gepflanzt.cpp")));
        const QStringList argumente{wurzel + QStringLiteral("/src"), QStringLiteral("--objekte"),
                                    wurzel + QStringLiteral("/obj")};
        TLauf l = ordnermatrix(argumente);
        EXPECT_EQ(l.code, 1) << qPrintable(l.ausgabe);
        EXPECT_EQ(mit_anfang(abschnitt(l.ausgabe, verweiskopf)),
                  QStringLiteral("src/%1/lesen.cpp: gepflanzt (defined in src/%2/gepflanzt.cpp)")
                      .arg(unten, oben)
                      .toStdString());
        EXPECT_TRUE(abschnitt(l.ausgabe, QStringLiteral("upward links (row folder is lower in the stack):"))
                        .contains(QStringLiteral("%1 -> %2: 1").arg(unten, oben)))
            << qPrintable(l.ausgabe);

        // The definition moved down beside its reader: clean again. The object left behind
        // by the moved source does not count.
        QFile::rename(wurzel + QStringLiteral("/src/%1/gepflanzt.cpp").arg(oben),
                      wurzel + QStringLiteral("/src/%1/gepflanzt.cpp").arg(unten));
        ASSERT_TRUE(uebersetzen(wurzel, unten + QStringLiteral("/gepflanzt.cpp")));
        l = ordnermatrix(argumente);
        EXPECT_EQ(l.code, 0) << qPrintable(l.ausgabe);
        EXPECT_EQ(mit_anfang(abschnitt(l.ausgabe, verweiskopf)), "");
    }
}
