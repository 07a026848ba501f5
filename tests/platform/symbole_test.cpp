// The program's icons: a missing file gives an empty icon; on a dark desktop theme the set's
// dark outline is drawn light, so the glyph stays visible on a dark button.
#include "platform/dienste.h"
#include "platform/symbole.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void symbol_schreiben(const QString &ordner, const QString &name)
{
    QDir(ordner).mkpath(QStringLiteral("icons"));
    QFile f(ordner + QStringLiteral("/icons/") + name + QStringLiteral(".svg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
            R"(<rect x="0" y="0" width="24" height="24" fill="#2b2b2b"/></svg>)");
}

int helligkeit_der_mitte(const QIcon &symbol)
{
    const QImage bild = symbol.pixmap(24, 24).toImage();
    return qGray(bild.pixel(12, 12));
}

TEST(Symbole, FehlendeDateiGibtLeeresSymbol)
{
    EXPECT_TRUE(programmsymbol(QStringLiteral("gibt_es_nicht_7c1")).isNull());
}

TEST(Symbole, AufDunklemThemaWirdDieKonturHell)
{
    QTemporaryDir ordner;
    symbol_schreiben(ordner.path(), QStringLiteral("probe_hell"));
    symbol_schreiben(ordner.path(), QStringLiteral("probe_dunkel"));
    ressourcenordner_setzen(ordner.path());
    const QPalette vorher = QApplication::palette();
    EXPECT_LT(helligkeit_der_mitte(programmsymbol(QStringLiteral("probe_hell"))), 80);
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dunkel);
    EXPECT_GT(helligkeit_der_mitte(programmsymbol(QStringLiteral("probe_dunkel"))), 200);
    QApplication::setPalette(vorher);
    ressourcenordner_setzen(QString());
}

} // namespace
