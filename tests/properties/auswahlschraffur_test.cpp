// The hatch of the dialog given to the selected hatched elements.
#include "speichertest.h"

#include "kernel/elementdialoge.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/schraffur.h"

#include <QString>

namespace {

using Auswahlschraffur = SpeicherTest;

TEST_F(Auswahlschraffur, NurSchraffierteElemente)
{
    infodialogaktiv = 1;
    const int32_t a = testflaeche();
    const int32_t b = testflaeche();
    schraffurname_setzen(a, "Alt");
    // Both surfaces are selected but only a has a hatch, so b shows that unhatched elements are
    // skipped.
    auswahlmarken[size_t(a)] = 1;
    auswahlmarken[size_t(b)] = 1;
    int neuzeichnen = 0;
    fenster.beim.Figurzeichnen = [&] { ++neuzeichnen; };
    // The dialog hatch is global; it is saved here and restored at the end so other tests see it
    // unchanged.
    const TRWSchraffur vorher = dialogschraffur;
    dialogschraffur.name_setzen("Neu.ksc");
    auswahlschraffieren();
    QString name;
    schraffurname(a, name);
    // The dot in the dialog hatch's name comes back as an underscore.
    EXPECT_EQ(name, "Neu_ksc");
    name.clear();
    schraffurname(b, name);
    EXPECT_TRUE(name.isEmpty());
    // One redraw for the whole selection.
    EXPECT_EQ(neuzeichnen, 1);
    fenster.beim.Figurzeichnen = nullptr;
    dialogschraffur = vorher;
}

} // namespace
