// The bill of materials as the macro commands see it: the form's choices, its table counted by
// name in drawing order, cells read by column title and row.
#include "makrofenstertest.h"

#include "files/stueckliste.h"

namespace {

TEST_F(MakroFensterTest, StuecklisteZaehltSymboleNachNamen)
{
    lauf(QStringLiteral("(tisch.kds) BEGINGROUP 0 0 MOVETO 1 1 LINETO ENDGROUP "
                        "(stuhl.kds) BEGINGROUP 2 2 MOVETO 3 3 LINETO ENDGROUP "
                        "(tisch.kds) BEGINGROUP 4 4 MOVETO 5 5 LINETO ENDGROUP "
                        "(Gruppe) BEGINGROUP 6 6 MOVETO 7 7 LINETO ENDGROUP"));
    ASSERT_EQ(meldung(), QString());
    // A table lives for the run that made it.
    lauf(QStringLiteral("(alle symbole) CREATESYMLIST Anzahl 1 GETLISTINFO Dateiname 1 GETLISTINFO "
                        "Symbolname 2 GETLISTINFO Anzahl 2 GETLISTINFO"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(stapel(), (std::vector<QString>{"2", "2", "tisch.kds", "stuhl.kds", "1"}));

    // Named groups count every named group; the last row is empty, one further is outside.
    lauf(QStringLiteral("(Alle benannten Gruppen) SETMASK (Alle benannten Gruppen) CREATESYMLIST "
                        "Gruppenname 4 GETLISTINFO"));
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(stuecklistenmaske, 1);
    EXPECT_EQ(stapel(), (std::vector<QString>{"1", "3", ""}));
    lauf(QStringLiteral("(Alle benannten Gruppen) CREATESYMLIST Gruppenname 5 GETLISTINFO"));
    EXPECT_NE(meldung(), QString());
}

} // namespace
