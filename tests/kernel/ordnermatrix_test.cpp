// The layering of the source folders: the platform services and the kernel include nothing of
// a folder above them, so the include graph has no cycle through them.
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>


namespace {

// Bottom to top, as scripts/ordnermatrix.py prints them.
const QStringList ordner = {"platform", "kernel", "view", "render", "layers", "files", "editing", "tools",
                            "properties", "dimensions", "exchange", "macros", "windowfunctions",
                            "palettes", "mainwindow"};

struct Einbindung {
    QString datei;  // "kernel/undo.cpp"
    QString ziel;   // "editing/auswahl.h"
};

// Every include of a project header, by file, of the folder.
std::vector<Einbindung> einbindungen(const QString &quelle, const QString &name)
{
    static const QRegularExpression zeile(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/([^"]+)\")"));
    std::vector<Einbindung> ergebnis;
    QDir dir(quelle + QLatin1Char('/') + name);
    const QStringList dateien = dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
    for (const QString &datei : dateien) {
        QFile f(dir.filePath(datei));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream s(&f);
        while (!s.atEnd()) {
            const auto treffer = zeile.match(s.readLine());
            if (treffer.hasMatch() && ordner.contains(treffer.captured(1)))
                ergebnis.push_back({name + QLatin1Char('/') + datei,
                                    treffer.captured(1) + QLatin1Char('/') + treffer.captured(2)});
        }
    }
    return ergebnis;
}

QString quellordner() { return QDir(testdatenordner() + QStringLiteral("/../../src")).absolutePath(); }

bool hoeher(const QString &ziel, const QString &von)
{
    return ordner.indexOf(ziel.section(QLatin1Char('/'), 0, 0)) > ordner.indexOf(von);
}

} // namespace

TEST(Ordnermatrix, PlattformBindetNurSichSelbstEin)
{
    const auto liste = einbindungen(quellordner(), QStringLiteral("platform"));
    ASSERT_FALSE(liste.empty()) << qPrintable(quellordner());
    for (const Einbindung &e : liste)
        EXPECT_TRUE(e.ziel.startsWith(QStringLiteral("platform/")))
            << qPrintable(e.datei) << " includes " << qPrintable(e.ziel);
}

// Headers and sources alike: the kernel calls up only through the window services.
TEST(Ordnermatrix, KernBindetNichtsHoeheresEin)
{
    const auto liste = einbindungen(quellordner(), QStringLiteral("kernel"));
    ASSERT_FALSE(liste.empty());
    for (const Einbindung &e : liste)
        EXPECT_FALSE(hoeher(e.ziel, QStringLiteral("kernel")))
            << qPrintable(e.datei) << " includes " << qPrintable(e.ziel);
}
