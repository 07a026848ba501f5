// The shipped help: every topic the program can ask for has a page, every link of the pages
// leads somewhere, the key page matches the menus, and the viewer shows a page.
#include "fenstertest.h"
#include "testhilfen.h"
#include "modalhilfe.h"

#include "layers/projektdaten.h"
#include "macros/makrobefehle.h"
#include "mainwindow/formulare.h"
#include "platform/dienste.h"
#include "platform/hilfefenster.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QTextBlock>
#include <QScrollBar>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

QString quellordner() { return QDir::cleanPath(testdatenordner() + QStringLiteral("/../..")); }

// The calls that name a help topic, and which of their arguments is the topic (-1 the last,
// -2 every argument).
struct TAufruf {
    const char *name;
    int argument;
};
constexpr TAufruf themenaufrufe[] = {
    {"hilfe_zeigen", -2}, {"hilfetest", -2},      {"knopfhilfe", 0},       {"knopfanfang", 1},
    {"infoknoepfe", -1},  {"TOptionsdialog", -1}, {"Tplanteilneu", -1},    {"Tfolieneu", -1},
    {"TSortierdialog", 3}, {"vektorbild_importieren", -1}, {"MessageDlg", -1}, {"speicherfrage", 0},
};

// The arguments of the call whose "(" is at auf, split at the commas of its own level.
QStringList argumente(const QString &text, qsizetype auf)
{
    QStringList teile;
    QString aktuell;
    int tiefe = 0;
    bool zeichenkette = false;
    for (qsizetype i = auf + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zeichenkette) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                zeichenkette = false;
            continue; // texts name no topics
        }
        if (c == QLatin1Char('"'))
            zeichenkette = true;
        else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++tiefe;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (tiefe-- == 0) {
                teile << aktuell;
                return teile;
            }
        } else if (c == QLatin1Char(',') && tiefe == 0) {
            teile << aktuell;
            aktuell.clear();
            continue;
        }
        aktuell += c;
    }
    return {};
}

// The topic numbers written in the sources: the literals in the topic arguments of the calls
// above (not the operands of comparisons) and the topics assigned to the current help topic.
std::map<int, QString> themen_im_quelltext()
{
    std::map<int, QString> themen;
    const QRegularExpression zahl(QStringLiteral("(?<![\\w.])(\\d+)(?![\\w.])"));
    const QRegularExpression vergleich(QStringLiteral("[=!<>]=?\\s*\\d+"));
    const QRegularExpression zuweisung(QStringLiteral("\\bhilfe(?:kontext|thema)\\s*=\\s*(\\d+)\\s*;"));
    QDirIterator it(quellordner() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QString ort = QFileInfo(datei).fileName();
        for (const TAufruf &a : themenaufrufe) {
            const QRegularExpression aufruf(QStringLiteral("\\b%1\\s*\\(").arg(QLatin1String(a.name)));
            for (auto m = aufruf.globalMatch(text); m.hasNext();) {
                const auto treffer = m.next();
                const QStringList args = argumente(text, treffer.capturedEnd() - 1);
                QStringList gewaehlt;
                if (a.argument == -2)
                    gewaehlt = args;
                else if (a.argument == -1 && !args.isEmpty())
                    gewaehlt << args.last();
                else if (a.argument >= 0 && a.argument < args.size())
                    gewaehlt << args[a.argument];
                for (QString arg : gewaehlt) {
                    arg.remove(vergleich);
                    for (auto z = zahl.globalMatch(arg); z.hasNext();) {
                        const int thema = z.next().captured(1).toInt();
                        if (thema > 0)
                            themen.emplace(thema, ort);
                    }
                }
            }
        }
        for (auto m = zuweisung.globalMatch(text); m.hasNext();)
            if (const int thema = m.next().captured(1).toInt(); thema > 0)
                themen.emplace(thema, ort);
    }
    return themen;
}

QString lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList seiten()
{
    return QDir(hilfeordner()).entryList({QStringLiteral("*.html")}, QDir::Files);
}

using HilfeTest = FensterTest;

TEST_F(HilfeTest, EveryTopicTheProgramNamesHasAPage)
{
    std::map<int, QString> themen = themen_im_quelltext();
    // The scan must see the calls, or it proves nothing.
    ASSERT_GT(themen.size(), 120u);
    // The menus' own help contexts and the buttons' tags of the running program.
    for (const QAction *a : fenster->findChildren<QAction *>())
        if (const int t = a->property("HelpContext").toInt(); t > 0)
            themen.emplace(t, QStringLiteral("Menü ") + a->text());
    for (const QObject *o : fenster->findChildren<QObject *>())
        if (const int t = o->property("Tag").toInt(); t > 0)
            themen.emplace(t, o->objectName());
    // The macro editor's help: 19999 without a command, else 20000 + the command's row.
    for (qsizetype i = 0; i < makrobefehlsliste().size(); ++i)
        themen.emplace(20000 + int(i), QStringLiteral("Makrobefehl ") + makrobefehlsliste()[i]);

    QStringList fehlend;
    for (const auto &[thema, ort] : themen)
        if (hilfeseite(thema).isEmpty())
            fehlend << QStringLiteral("%1 (%2)").arg(thema).arg(ort);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(hilfeseite(0), QString());
}

TEST_F(HilfeTest, EveryLinkAndEveryTableEntryLeadsToAPage)
{
    const QStringList alle = seiten();
    ASSERT_GT(alle.size(), 10);
    const QRegularExpression verweis(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    const QRegularExpression marke(QStringLiteral("(?:id|name)=\"([^\"]*)\""));
    std::map<QString, std::set<QString>> marken;
    std::map<QString, QString> texte;
    for (const QString &s : alle) {
        const QString pfad = hilfeordner() + QLatin1Char('/') + s;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.toStdString();
        const QByteArray roh = f.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        texte[s] = utf8(roh);
        EXPECT_FALSE(utf8.hasError()) << s.toStdString() << " ist kein UTF-8";
        EXPECT_TRUE(texte[s].contains(QLatin1String("<meta charset=\"utf-8\">"))) << s.toStdString();
        EXPECT_TRUE(texte[s].contains(QLatin1String("href=\"hilfe.css\""))) << s.toStdString();
        for (auto m = marke.globalMatch(texte[s]); m.hasNext();)
            marken[s].insert(m.next().captured(1));
    }
    QStringList kaputt;
    for (const auto &[s, text] : texte) {
        for (auto m = verweis.globalMatch(text); m.hasNext();) {
            const QString ziel = m.next().captured(1);
            if (ziel.startsWith(QLatin1String("http://")) || ziel.startsWith(QLatin1String("https://")))
                continue;
            const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
            const QString anker = ziel.section(QLatin1Char('#'), 1);
            const QString seite = datei.isEmpty() ? s : datei;
            if (!QFileInfo::exists(hilfeordner() + QLatin1Char('/') + seite))
                kaputt << s + QStringLiteral(" → ") + ziel;
            else if (!anker.isEmpty() && !marken[seite].count(anker))
                kaputt << s + QStringLiteral(" → ") + ziel + QStringLiteral(" (Marke fehlt)");
        }
    }
    EXPECT_TRUE(kaputt.isEmpty()) << kaputt.join(QStringLiteral("; ")).toStdString();
    // Each page of the topic table exists.
    const QString tabelle = lesen(hilfeordner() + QStringLiteral("/themen.txt"));
    ASSERT_FALSE(tabelle.isEmpty());
    for (const QString &zeile : tabelle.split(QLatin1Char('\n'))) {
        const QString seite = zeile.section(QLatin1Char('#'), 0, 0).simplified().section(QLatin1Char(' '), 0, 0);
        if (!seite.isEmpty())
            EXPECT_TRUE(alle.contains(seite)) << seite.toStdString();
    }
}

// In context-help mode each item of "Exportieren als" opens the page that names it, and does
// not export.
TEST_F(HilfeTest, EveryExportItemIsOnTheHelpPageItOpens)
{
    std::vector<std::pair<int, QString>> aufrufe;
    hilfeoeffner_setzen([&aufrufe](int thema, const QString &datei) { aufrufe.emplace_back(thema, datei); });
    auto *hilfeknopf = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
    ASSERT_TRUE(hilfeknopf);
    for (const char *name : {"DXF2", "WMF3", "RWA1"}) {
        SCOPED_TRACE(name);
        QAction *punkt = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(punkt);
        hilfeknopf->setChecked(true);
        aufrufe.clear();
        punkt->trigger();
        EXPECT_FALSE(hilfeknopf->isChecked());
        ASSERT_EQ(aufrufe.size(), 1u);
        const QString beschriftung = punkt->text().remove(QLatin1Char('&'));
        EXPECT_TRUE(lesen(aufrufe[0].second).contains(QStringLiteral("<dt>") + beschriftung + QStringLiteral("</dt>")))
            << aufrufe[0].second.toStdString() << " " << beschriftung.toStdString();
    }
    hilfeoeffner_setzen(nullptr);
}

TEST_F(HilfeTest, TheKeyPageListsEveryMenuKeyOfTheProgram)
{
    const QString seite = lesen(hilfeseite(2));
    ASSERT_FALSE(seite.isEmpty());
    int tasten = 0;
    for (const QAction *a : fenster->findChildren<QAction *>()) {
        // The items of the lists built from the drawing (layers, sheets) carry no keys.
        for (const QKeySequence &k : a->shortcuts()) {
            ++tasten;
            const QString text = k.toString(QKeySequence::NativeText).toHtmlEscaped();
            EXPECT_TRUE(seite.contains(QStringLiteral("<kbd>") + text)) << text.toStdString();
        }
    }
    EXPECT_GT(tasten, 40);
    // The keys read as the German menus show them.
    EXPECT_TRUE(seite.contains(QStringLiteral("Zeichnung speichern</td><td><kbd>Strg+S</kbd>")));
}

TEST_F(HilfeTest, TheViewerShowsTheTopicAtItsAnchor)
{
    auto *hilfe = &THilfefenster::fenster();
    auto *text = hilfe->findChild<QTextBrowser *>(QStringLiteral("Hilfetext"));
    ASSERT_TRUE(text);
    // "Hilfethemen..." of the help menu: the contents.
    QAction *themen = fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Hilfethemen..."));
    ASSERT_TRUE(themen);
    themen->trigger();
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_EQ(text->source().fileName(), QStringLiteral("1.html"));
    EXPECT_EQ(hilfe->windowTitle(), QStringLiteral("Korvida-Hilfe: Inhalt"));
    // A tool topic on its group's page, at its anchor.
    hilfe_zeigen(1305);
    EXPECT_EQ(text->source().fileName(), QFileInfo(hilfeseite(1305)).fileName());
    EXPECT_EQ(text->source().fragment(), QStringLiteral("t1305"));
    EXPECT_FALSE(text->toPlainText().isEmpty());
    // A link of a page opens its target in the viewer.
    text->setSource(QUrl(QStringLiteral("2.html")));
    EXPECT_EQ(text->source().fileName(), QStringLiteral("2.html"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Tastenbelegung")));
    hilfe->close();
}

// Where the viewer shows the anchor: its distance below the top of the text in view.
int anker_abstand(const QTextBrowser &text, const QString &anker)
{
    const auto oben = [&text](QTextBlock b, int position) {
        QTextCursor c(b);
        c.setPosition(position);
        return text.cursorRect(c).top();
    };
    for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next()) {
        // An anchor before a paragraph belongs to the block, one in a heading to its text.
        if (b.charFormat().anchorNames().contains(anker))
            return oben(b, b.position());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anker))
                return oben(b, it.fragment().position());
    }
    return -1000000;
}

// A topic opens with its heading at the top of the viewer, the last topics of a page too
// (the help of "Zeichnungsinformationen" landed two sections higher), whatever asks for it.
TEST_F(HilfeTest, TheTopicStandsAtTheTopOfTheViewer)
{
    auto &hilfe = THilfefenster::fenster();
    auto *text = hilfe.findChild<QTextBrowser *>(QStringLiteral("Hilfetext"));
    ASSERT_TRUE(text);
    // The drawing information as the program's start creates it.
    TProjektdaten informationen;
    Projektdaten = &informationen;
    int abstand = -1;
    bei_dialog<TProjektdaten>([&](TProjektdaten &d) {
        d.findChild<QAbstractButton *>(QStringLiteral("Button3"))->click();
        abstand = anker_abstand(*text, QStringLiteral("t524"));
        hilfe.close();
        d.reject();
    });
    fenster->findChild<QAction *>(QStringLiteral("Projektdatenbearbeiten1"))->trigger();
    Projektdaten = nullptr;
    EXPECT_EQ(text->source().fragment(), QStringLiteral("t524"));
    EXPECT_EQ(abstand, 0);

    // Every topic with an anchor of its own on the page the program opens for it.
    const QRegularExpression anker(QStringLiteral("id=\"t(\\d+)\""));
    int geprueft = 0;
    for (const QString &s : seiten())
        for (auto m = anker.globalMatch(lesen(hilfeordner() + QLatin1Char('/') + s)); m.hasNext();) {
            const int thema = m.next().captured(1).toInt();
            if (QFileInfo(hilfeseite(thema)).fileName() != s)
                continue;
            hilfe_zeigen(thema);
            EXPECT_EQ(anker_abstand(*text, QStringLiteral("t%1").arg(thema)), 0) << s.toStdString() << " " << thema;
            ++geprueft;
        }
    EXPECT_GT(geprueft, 100);
    hilfe.close();
}

TEST_F(HilfeTest, AskedFromAModalDialogTheViewerCanBeUsed)
{
    auto *hilfe = &THilfefenster::fenster();
    QDialog dialog(fenster.get());
    Qt::WindowModality gesehen = Qt::NonModal;
    bool sichtbar = false;
    QTimer::singleShot(0, &dialog, [&] {
        hilfe_zeigen(528);
        gesehen = hilfe->windowModality();
        sichtbar = hilfe->isVisible();
        hilfe->close();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(gesehen, Qt::ApplicationModal);
    // Asked from the main window, it stays beside it.
    hilfe_zeigen(1);
    EXPECT_EQ(hilfe->windowModality(), Qt::NonModal);
    hilfe->close();
}

TEST_F(HilfeTest, FromAQuestionTheHelpCanBeReadBesideIt)
{
    auto *hilfe = &THilfefenster::fenster();
    const TMeldungshaken vorher = meldungshaken();
    meldungshaken_setzen(nullptr);
    Qt::WindowModality gesehen = Qt::NonModal;
    QString seite;
    int schritt = 0;
    const auto knopf = [](QMessageBox *box, const QString &text) {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == text)
                b->click();
    };
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (schritt == 0 && box) {
            schritt = 1;
            knopf(box, QStringLiteral("&Hilfe"));
        } else if (schritt == 1 && hilfe->isVisible() && box == nullptr) {
            schritt = 2;
            gesehen = hilfe->windowModality();
            seite = hilfe->findChild<QTextBrowser *>(QStringLiteral("Hilfetext"))->source().fileName();
            hilfe->close();
        } else if (schritt == 2 && box) {
            schritt = 3;
            knopf(box, QStringLiteral("&Ja"));
        }
    });
    uhr.start(10);
    const int antwort = MessageDlg(QStringLiteral("Speichern?"), mtConfirmation, mbYesNo | mbHelp, 1001);
    meldungshaken_setzen(vorher);
    EXPECT_EQ(antwort, mrYes);
    EXPECT_EQ(schritt, 3);
    // The help came up over the question, usable while the question waits.
    EXPECT_EQ(gesehen, Qt::ApplicationModal);
    EXPECT_EQ(seite, QFileInfo(hilfeseite(1001)).fileName());
}

} // namespace
