// INPUT and its question dialog: the prompt as the question, an empty answer field, the typed
// answer in place of the prompt however the dialog was closed; Enter and Esc do not close it.
#include "makrotest.h"

#include "macros/dateneingabe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct TFrageDaten {
    QString titel, frage, antwort_vorher;
    bool ok_vorgabe = true;
    bool enter_schloss = false, esc_schloss = false;
    int fremde = 0; // other modal windows, closed
};

// Answers the question dialog of the next run: types the answer, then closes the dialog the
// given way. Any other modal window is closed and counted.
class Antworter {
public:
    Antworter(const QString &antwort, std::function<void(TDateneingabe &)> schliessen)
    {
        QObject::connect(&takt, &QTimer::timeout, [this, antwort, schliessen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto *d = qobject_cast<TDateneingabe *>(modal);
            if (!d) {
                ++daten.fremde;
                modal->close();
                return;
            }
            daten.titel = d->windowTitle();
            daten.frage = d->Frage->text();
            daten.antwort_vorher = d->Antwort->text();
            daten.ok_vorgabe = d->Button1->isDefault() || d->Button1->autoDefault();
            QTest::keyClicks(d->Antwort, antwort);
            QTest::keyClick(d->Antwort, Qt::Key_Return);
            daten.enter_schloss = !d->isVisible();
            QTest::keyClick(d->Antwort, Qt::Key_Escape);
            daten.esc_schloss = !d->isVisible();
            if (d->isVisible())
                schliessen(*d);
        });
        takt.start(20);
    }
    TFrageDaten daten;

private:
    QTimer takt;
};

} // namespace

TEST_F(MakroTest, InputFragt)
{
    const std::pair<const char *, std::function<void(TDateneingabe &)>> wege[] = {
        {"OK", [](TDateneingabe &d) { d.Button1->click(); }},
        {"Schliessfeld", [](TDateneingabe &d) { d.close(); }},
    };
    for (const auto &[weg, schliessen] : wege) {
        Antworter antworter(QString::fromUtf8("Erdgeschoß 1"), schliessen);
        lauf(QString::fromUtf8("vorher (Wie heißt der Plan?) INPUT nachher"));
        EXPECT_EQ(antworter.daten.fremde, 0) << weg;
        EXPECT_EQ(antworter.daten.titel, QStringLiteral("Dateneingabe")) << weg;
        EXPECT_EQ(antworter.daten.frage, QString::fromUtf8("Wie heißt der Plan?")) << weg;
        EXPECT_EQ(antworter.daten.antwort_vorher, QString()) << weg;
        EXPECT_FALSE(antworter.daten.ok_vorgabe) << weg;
        EXPECT_FALSE(antworter.daten.enter_schloss) << weg;
        EXPECT_FALSE(antworter.daten.esc_schloss) << weg;
        EXPECT_EQ(stapel(), (std::vector<QString>{"vorher", QString::fromUtf8("Erdgeschoß 1"), "nachher"})) << weg;
        EXPECT_EQ(meldung(), QString()) << weg;
    }
    // The next question starts with an empty answer field.
    Antworter leer(QString(), [](TDateneingabe &d) { d.Button1->click(); });
    lauf(QStringLiteral("(Noch einmal?) INPUT"));
    EXPECT_EQ(leer.daten.antwort_vorher, QString());
    EXPECT_EQ(stapel(), std::vector<QString>{QString()});
    lauf(QStringLiteral("INPUT"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Zuwenig Parameter für INPUT"));
}
