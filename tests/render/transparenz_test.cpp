// Whether a transparent element is in view: the renderer then draws through a second buffer.
#include "rendertest.h"
#include "speichertest.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/darstellung.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QImage>

namespace {

class Transparenzpruefung : public SpeicherTest {
protected:
    // The render switches as the renderer tests start them: earlier tests change them.
    void SetUp() override
    {
        SpeicherTest::SetUp();
        renderzustand_zuruecksetzen();
    }
};

TEST_F(Transparenzpruefung, TransparenzpruefenOhneAnzeigeLoescht)
{
    const int32_t a = testflaeche();
    transparenz_setzen(a, 10);
    transparenzsichtbar = 1;
    transparenzanzeige = 0;
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 0);
    transparenzanzeige = 1;
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 1);
    // A transparent area that is not shown does not count.
    flaechenanzeigen = 0;
    transparenz_pruefen(nullptr);
    flaechenanzeigen = 1;
    EXPECT_EQ(transparenzsichtbar, 0);
}

TEST_F(Transparenzpruefung, TransparenteBitmapZaehlt)
{
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(Qt::white);
    bitmap_anlegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
    undozustand_setzen(objektanzahl, undostufe);
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 0);
    bitmaptransparenz_setzen(1, 1);
    transparenz_pruefen(nullptr);
    EXPECT_EQ(transparenzsichtbar, 1);
}

} // namespace
