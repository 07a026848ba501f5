/*
 * Checks that systemtexte_laden fills the global program texts: named texts with umlauts and title
 * strings, listed texts that must come out empty, and a recovery question whose two sentences are
 * split by exactly one carriage return. The last test checks that zeichnungsglobale_init writes
 * only codes 1 to 6 of komplexemuster[1], and leaves its fest flag and patterns 2 to 20 as they
 * were.
 */
#include "kernel/global.h"
#include "platform/dienste.h"

#include <gtest/gtest.h>

TEST(Programmtexte, LadenSetztTexteMitUmlautenUndEigenenNamen)
{
    systemtexte_laden();
    EXPECT_EQ(systemtext60000, QStringLiteral("Wollen Sie die aktuelle Zeichnung jetzt speichern?"));
    EXPECT_EQ(systemtext60010, QStringLiteral(" wirklich l\u00f6schen?"));
    EXPECT_EQ(systemtext60153, QStringLiteral("Grundri\u00df"));
    EXPECT_EQ(ebenenbezeichnung, QStringLiteral("Ebene "));
    EXPECT_EQ(unterebenenbezeichnung, QStringLiteral("Unterebene "));
    EXPECT_EQ(stifttext, QStringLiteral("Stift"));
    EXPECT_EQ(haarlinientext, QStringLiteral("Haarlinie"));
    EXPECT_EQ(programmtitel, QStringLiteral("Korvida 7.5"));
    EXPECT_EQ(fenstertitelneu, QStringLiteral("Korvida 7.5 - <Neue Zeichnung>"));
    EXPECT_EQ(systemtext5010, QStringLiteral("Bibliothek_3"));
    // Only checked for being non-empty, so any wording passes.
    EXPECT_FALSE(systemtext60046.isEmpty());
    // The copy has to hold the same text as the entry it copies.
    EXPECT_EQ(systemtext60159kopie, systemtext60159);
}

TEST(Programmtexte, FehlendeEintraegeSindLeer)
{
    systemtexte_laden();
    for (const QString *t : {&systemtext60160, &systemtext60161, &systemtext60162,
                             &systemtext60163, &systemtext60164, &systemtext60160kopie})
        EXPECT_TRUE(t->isEmpty());
    // A number with no table entry gives an empty string.
    EXPECT_TRUE(stringtabelle_text(12345).isEmpty());
}

TEST(Programmtexte, WiederherstellungsfrageHatGenauEinenWagenruecklauf)
{
    systemtexte_laden();
    EXPECT_EQ(wiederherstellungsfrage.count(QLatin1Char('\r')), 1);
    EXPECT_EQ(wiederherstellungsfrage,
              QStringLiteral("Die letzte Sitzung wurde nicht ordnungsgem\u00e4\u00df beendet.\r"
                             "Wollen Sie die Sicherungsdatei laden?"));
}

TEST(Zeichnungsglobale, SetztNurDieErstenSechsCodesDesErstenMusters)
{
    // Filling every code with 7 makes any code the init writes show up as a change.
    for (auto &m : komplexemuster)
        m.codes.fill(7);
    // Set beforehand so the test can show that init keeps fest as it is.
    komplexemuster[1].fest = 1;
    zeichnungsglobale_init();
    const uint8_t erwartet[] = {7, 26, 2, 26, 2, 26, 2, 7, 7, 7, 7, 7, 7};
    for (int k = 0; k <= 12; ++k)
        EXPECT_EQ(komplexemuster[1].codes[k], erwartet[k]) << k;
    EXPECT_EQ(komplexemuster[1].fest, 1);
    for (int i = 2; i <= 20; ++i)
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(komplexemuster[i].codes[k], 7);
    // Resets all patterns to defaults so later tests do not see the 7s.
    for (auto &m : komplexemuster)
        m = TKomplexesmuster{};
}
