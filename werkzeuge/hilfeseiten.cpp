// Writes the program's help into a folder: the shipped pages copied as they are, and the pages
// made from the program itself, so they always match it: the key assignment (topic 2) read
// from the menus of the started program, and the list of the macro commands (topics 20000 and
// on, in the order of the macro editor's command list).
//   hilfeseiten <shipped pages folder> <target folder>   (run by the build: build/hilfe)
#include "macros/makrobefehle.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds the start of every generated page; the escaped title fills both placeholders, so the
// browser title and the heading always match, and each page links back to page 1.
QString kopf(const QString &titel)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<link rel=\"stylesheet\" href=\"hilfe.css\">\n</head>\n<body>\n"
                          "<p class=\"pfad\"><a href=\"1.html\">Inhalt</a></p>\n<h1>%1</h1>\n")
        .arg(titel.toHtmlEscaped());
}

const QString fuss = QStringLiteral("</body>\n</html>\n");

// A caption as the menu shows it: without the accelerator marks and the trailing blanks.
QString beschriftung(const QAction *a)
{
    // Ampersands are removed in three steps: a doubled "&&" is first parked as the character \x01,
    // then every single accelerator "&" is dropped, then the parked ones come back as one "&". For
    // example, "&Datei" becomes "Datei" and "Drucken && Export" becomes "Drucken & Export".
    QString t = a->text();
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // simplified() trims the ends and folds inner runs of whitespace into single blanks.
    return t.simplified();
}

// One table row of the key page: the full path of a command and all of its keys.
struct TZeile {
    QString weg;         // menu path
    QStringList tasten;  // keys, as the menu shows them
};

// Walks a menu depth first and grows the path with " › " at each level. An entry is listed only
// when it has at least one shortcut, but its submenu is searched either way. A parent with keys is
// listed before its children.
void sammeln(const QMenu *menue, const QString &weg, QList<TZeile> &zeilen)
{
    for (const QAction *a : menue->actions()) {
        if (a->isSeparator())
            continue;
        const QString hier = weg + QStringLiteral(" › ") + beschriftung(a);
        QStringList tasten;
        for (const QKeySequence &k : a->shortcuts())
            tasten << k.toString(QKeySequence::NativeText);
        if (!tasten.isEmpty())
            zeilen.append({hier, tasten});
        // The recursion ends at entries without a submenu.
        if (a->menu())
            sammeln(a->menu(), hier, zeilen);
    }
}

// Writes one section per top-level menu of the window's menu bar, in menu-bar order.
QString tastenseite(const TFenster &fenster)
{
    QString s = kopf(QStringLiteral("Tastenbelegung"));
    s += QStringLiteral("<p>Die Tasten der Menübefehle, wie das Programm sie beim Start belegt. Befehle "
                        "verborgener Menüs sind nur über ihre Taste erreichbar. Die Entf-Taste löscht die "
                        "Auswahl nur, solange kein Eingabefeld die Taste braucht, und die Taste für "
                        "„Gesamte Zeichnung“ wechselt in der Blattdarstellung zu „Gesamtes Blatt“.</p>\n");
    for (const QAction *oben : fenster.menuBar()->actions()) {
        // Top-level entries that open no menu carry no commands to list.
        if (!oben->menu())
            continue;
        QList<TZeile> zeilen;
        sammeln(oben->menu(), beschriftung(oben), zeilen);
        // A menu with no keyed command anywhere beneath it gets no heading and no table.
        if (zeilen.isEmpty())
            continue;
        // The second placeholder marks menus that are not visible, so readers can tell their
        // commands are reachable only by key.
        s += QStringLiteral("<h2>%1%2</h2>\n<table>\n<tr><th>Befehl</th><th>Taste</th></tr>\n")
                 .arg(beschriftung(oben).toHtmlEscaped(),
                      oben->isVisible() ? QString() : QStringLiteral(" (verborgenes Menü)"));
        for (const TZeile &z : zeilen) {
            QStringList tasten;
            // A command with several shortcuts shows each one as its own kbd element, separated by
            // commas.
            for (const QString &t : z.tasten)
                tasten << QStringLiteral("<kbd>") + t.toHtmlEscaped() + QStringLiteral("</kbd>");
            s += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                     .arg(z.weg.toHtmlEscaped(), tasten.join(QStringLiteral(", ")));
        }
        s += QStringLiteral("</table>\n");
    }
    return s + fuss;
}

QString makroseite()
{
    QString s = kopf(QStringLiteral("Befehle der Makrosprache"));
    s += QStringLiteral("<p>Alle Befehle der Sprache, in der Reihenfolge der Befehlsliste des "
                        "<a href=\"makros.html\">Makroeditors</a>. Ein Befehl nimmt seine Werte vom "
                        "Stapel, wo die Werte vor ihm in der Zeile sie abgelegt haben, und legt sein "
                        "Ergebnis wieder dort ab; mehr zur <a href=\"makros.html#sprache\">Sprache</a> "
                        "steht bei den Makros.</p>\n<table class=\"spalten\">\n");
    const QStringList &namen = makrobefehlsliste();
    constexpr int spalten = 6;
    // Fills six cells per row. With 14 names, the rows hold indices 0–5, 6–11 and 12–13, so the
    // last row stays short.
    for (qsizetype i = 0; i < namen.size(); i += spalten) {
        s += QStringLiteral("<tr>");
        for (qsizetype j = i; j < i + spalten && j < namen.size(); ++j)
            s += QStringLiteral("<td id=\"t%1\"><a name=\"t%1\"></a><code>%2</code></td>")
                     .arg(20000 + j)
                     .arg(namen[j].toHtmlEscaped());
        s += QStringLiteral("</tr>\n");
    }
    return s + QStringLiteral("</table>\n") + fuss;
}

bool schreiben(const QString &datei, const QString &text)
{
    QFile f(datei);
    // A failed open or a negative write result is reported on stderr and gives false.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "hilfeseiten: %s nicht geschrieben\n", qPrintable(datei));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Exit code 2 means wrong usage; 1 means any other failure.
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: %s <ordner der seiten> <zielordner>\n", argv[0]);
        return 2;
    }
    // The program starts as a user's would, but off screen and with fresh settings, so the
    // keys are the ones it starts with.
    QTemporaryDir umgebung;
    if (!umgebung.isValid())
        return 1;
    // These variables must be set before QApplication is constructed, so that it picks the
    // offscreen platform and the settings paths inside the temporary folder.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(umgebung.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(umgebung.filePath(QStringLiteral("data"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(umgebung.path()));
    QApplication app(argc, argv);
    const QDir quelle(QString::fromLocal8Bit(argv[1]));
    const QString ziel = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(ziel)) {
        std::fprintf(stderr, "hilfeseiten: %s nicht angelegt\n", argv[2]);
        return 1;
    }
    // Only plain files are copied, not subfolders. The target is removed first because QFile::copy
    // does not overwrite an existing file.
    for (const QString &name : quelle.entryList(QDir::Files)) {
        const QString nach = ziel + QLatin1Char('/') + name;
        QFile::remove(nach);
        if (!QFile::copy(quelle.filePath(name), nach)) {
            std::fprintf(stderr, "hilfeseiten: %s nicht kopiert\n", qPrintable(name));
            return 1;
        }
    }
    // Starts the program with a command line made of this tool's own path, "-i" and the temporary
    // folder's path with a trailing slash.
    const auto fenster = programm_starten(
        {QApplication::applicationFilePath(), QStringLiteral("-i"), umgebung.path() + QStringLiteral("/")});
    // Because of short-circuiting, the macro page is not written when the key page fails.
    if (!schreiben(ziel + QStringLiteral("/2.html"), tastenseite(*fenster)) ||
        !schreiben(ziel + QStringLiteral("/makrobefehle.html"), makroseite()))
        return 1;
    return 0;
}
