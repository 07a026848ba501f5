// The check of a drawing counts what a load would skip, so that the file commands can refuse
// a damaged file before the open drawing changes.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"

class Ladenschaeden : public DateiTest {};

TEST_F(Ladenschaeden, GezaehltWirdWasDasLesenUeberspringt)
{
    zeichnung_zuruecksetzen();
    vollstaendige_zeichnung_anlegen(pfad(QStringLiteral("schraffuren")));
    const QByteArray gut = zeichnungsdaten_erzeugen();
    // ende is where the last "{|}Z" starts, so ende + 3 is just before the Z; bytes inserted there
    // sit behind the last terminator and before the end marker.
    const qsizetype ende = gut.lastIndexOf(QByteArray("{|}Z"));
    ASSERT_GT(ende, 0);
    QByteArray fremd = gut;
    fremd.insert(ende + 3, QByteArray("\xEE\x01{|}", 5));
    QByteArray zwei = fremd;
    // The second insertion goes to the same spot, in front of the first, so this data holds two
    // such records.
    zwei.insert(ende + 3, QByteArray("\xEF{|}", 4));
    struct Fall {
        const char *was;
        QByteArray daten;
        uint8_t zuladen;
        int32_t datensaetze;
        bool ohneende;
    };
    const Fall faelle[] = {
        {"gute Datei", gut, 0, 0, false},
        {"gute Datei, zugeladen", gut, 1, 0, false},
        {"fremder Datensatz", fremd, 0, 1, false},
        {"zwei fremde Datensaetze", zwei, 0, 2, false},
        {"ohne Endekennung", gut.left(ende + 3), 0, 0, true},
    };
    // zuladen is set per case to check that the count does not change when the data would be
    // merged into an open drawing, and it is reset so later tests read normally.
    for (const Fall &f : faelle) {
        zuladen = f.zuladen;
        EXPECT_TRUE(zeichnungsdaten_lesbar(f.daten)) << f.was;
        EXPECT_EQ(ladenschaeden.datensaetze, f.datensaetze) << f.was;
        EXPECT_EQ(ladenschaeden.ohneende, f.ohneende) << f.was;
        // vorhanden() must be true exactly when a record was skipped or the end marker is missing.
        EXPECT_EQ(ladenschaeden.vorhanden(), f.datensaetze > 0 || f.ohneende) << f.was;
        zuladen = 0;
    }
}
