// What the help says about Esc and about "Optionen > Mehrfachlinien..." is what the program
// does, and the pages agree with each other.
#include "fenstertest.h"
#include "testhilfen.h"

#include "platform/dienste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString seite(const char *name)
{
    QFile f(QDir(hilfeordner()).filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).simplified() : QString();
}

class Hilfetexte : public FensterTest {};

// During a figure the first Esc drops it and the tool stays; only the next Esc returns to the
// select tool (the input tests drive that). The window page says so.
TEST_F(Hilfetexte, EscVerwirftErstDieFigurDannZumMarkieren)
{
    const QString text = seite("fenster.html");
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Erst ein <kbd>Esc</kbd> ohne laufende Figur kehrt zum Werkzeug „Markieren“ zurück")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("beendet oder bricht ab und kehrt zum Werkzeug „Markieren“ zurück")));

}

// The menu item opens no dialog; no page calls it one, and the pages that name it say so.
TEST_F(Hilfetexte, MehrfachlinienOeffnetKeinenDialog)
{
    QAction *punkt = fenster->findChild<QAction *>(QStringLiteral("Mehrfachlinien1"));
    ASSERT_NE(punkt, nullptr);
    const QWidgetList vorher = QApplication::topLevelWidgets();
    punkt->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(vorher.contains(w) || !w->isVisible()) << w->objectName().toStdString();

    const QRegularExpression dialog(QStringLiteral("Dialog\\s*<a href=\"stile.html#t542\""));
    for (const char *name : {"zeichnen.html", "optionen.html", "stile.html"}) {
        SCOPED_TRACE(name);
        const QString text = seite(name);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(dialog));
        EXPECT_TRUE(text.contains(QStringLiteral("keinen Dialog")));
    }
}

} // namespace
