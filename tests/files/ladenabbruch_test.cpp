// The load-abort dialog, driven by its buttons' names.
#include "dateitest.h"

#include "files/ladenabbruch.h"
#include "files/zeichnungsdatei.h"
#include "kernel/objektverwaltung.h"
#include "platform/dienste.h"
#include "testhilfen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

struct TKnopffall {
    const char *knopf;
    uint8_t folgende, alles;
};

} // namespace

class AbbruchDialog : public DateiTest, public ::testing::WithParamInterface<TKnopffall> {};

TEST_P(AbbruchDialog, ButtonsSetTheAbortFlags)
{
    // Both flags are cleared first, so a value left by an earlier case cannot make a button that
    // sets neither flag look right.
    allesverwerfen = 0;
    allesfolgendeverwerfen = 0;
    TLadenabbruch dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zeichnung öffnen abbrechen?"));
    // exec() blocks in its own event loop, so the click is queued with a zero timer and runs once
    // that loop is running and the button exists.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QPushButton *>(QString::fromLatin1(GetParam().knopf))->click();
    });
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(allesfolgendeverwerfen, GetParam().folgende);
    EXPECT_EQ(allesverwerfen, GetParam().alles);
}

// Button1 sets only allesfolgendeverwerfen, Button3 sets only allesverwerfen, and Button2 sets
// neither.
INSTANTIATE_TEST_SUITE_P(Knoepfe, AbbruchDialog,
                         ::testing::Values(TKnopffall{"Button1", 1, 0}, TKnopffall{"Button3", 0, 1},
                                           TKnopffall{"Button2", 0, 0}));

TEST_F(DateiTest, EscDuringLoadingAndAllesFolgendeVerwerfenKeepsWhatWasRead)
{

    // "Alles Folgende verwerfen" keeps what was read.
    for (int k = 0; k < 3000; ++k)
        neue_linie(k, 0, k, 1);
    const QByteArray daten = zeichnungsdaten_erzeugen();
    zeichnung_zuruecksetzen();
    // The Esc callback reports a key press once more than 1000 elements are loaded, so the dialog
    // appears in the middle of the load, and ModalKlicker answers it with Button1.
    fenster.beim.esc_gedrueckt = [] { return objektanzahl > 1000; };
    ModalKlicker alles_folgende("TLadenabbruch", "Button1");
    zeichnungsdaten_lesen(daten);
    EXPECT_EQ(alles_folgende.geklickt(), 1);
    // The count lies between the 1000 at which Esc fired and the 3000 written, and the load is not
    // marked failed.
    EXPECT_GT(objektanzahl, 1000);
    EXPECT_LT(objektanzahl, 3000);
    EXPECT_EQ(ladenfehlgeschlagen, 0);
}
