/*
 * Keeps two groups of main-form controls in step with global settings: the nine snap buttons feed
 * the fangarten flags and are enabled by the snap scope, and eight pen combo boxes are refilled
 * from the pen widths, each selecting its current pen. Controls are looked up by object name on
 * each call, and a pen list that is not found is skipped.
 */
#include "view/bedienzustand.h"

#include "kernel/architektureinstellungen.h"
#include "kernel/fangoptionen.h"
#include "kernel/global.h"
#include "kernel/stifte.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/zahlenformat.h"

#include <QComboBox>

namespace {

// nullptr when the name finds nothing or finds a widget that is not a combo box; callers test for
// it.
QComboBox *kombi(const char *name)
{
    return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)));
}

} // namespace

// The snap kinds follow the down states of the snap buttons; the buttons are enabled while
// snapping is on in at least one scope.
void fangenknoepfe_anwenden()
{
    // Position k in this table is snap kind k in fangarten, so the order ties each button to its
    // flag.
    static const char *const knoepfe[9] = {"ToolButton24",  "ToolButton25",  "ToolButton26",
                                           "ToolButton44",  "ToolButton45",  "ToolButton46",
                                           "ToolButton194", "ToolButton195", "ToolButton47"};
    // Enabled only when snapping is on and at least one scope is 1; e.g. fangaktiv 1 with all
    // three scopes 0 disables all nine buttons.
    const bool aktiv = fangaktiv == 1 && (fangaktiveunterebene == 1 ||
                                          fangsichtbareunterebenen == 1 || fangalleebenen == 1);
    for (size_t k = 0; k < 9; ++k) {
        const QString name = QString::fromLatin1(knoepfe[k]);
        bool unten = false;
        // The flag changes only when the button's state could be read; otherwise fangarten[k]
        // keeps its value, while enabling happens either way.
        if (element_gedrueckt(name, unten))
            fangarten[k] = unten ? 1 : 0;
        element_aktiv_setzen(name, aktiv);
    }
}

// The pen lists: the hairline, then "Stift n   width mm" for the 24 pens, each list
// selecting its pen.
QStringList stiftlisteneintraege()
{
    // The hairline is entry 0, so pen n lands at index n, which setCurrentIndex in
    // stiftlisten_fuellen relies on.
    QStringList eintraege{haarlinientext};
    for (size_t n = 1; n <= 24; ++n)
        eintraege << stifttext + QLatin1Char(' ') + QString::number(n) + QStringLiteral("   ") +
                         FloatToStr(stiftbreiten[n] / 10000.0) + QStringLiteral(" mm");
    return eintraege;
}

void stiftlisten_fuellen()
{
    const QStringList eintraege = stiftlisteneintraege();
    // Most lists show the drawing pen; only ComboBox15 follows wandstift and ComboBox34
    // freihandstift.
    const struct {
        const char *name;
        int stift;
    } listen[] = {{"ComboBox9", zeichenstift},   {"ComboBox4", zeichenstift},
                  {"ComboBox10", zeichenstift},  {"ComboBox12", zeichenstift},
                  {"ComboBox19", zeichenstift},  {"ComboBox15", wandstift},
                  {"ComboBox34", freihandstift}, {"ComboBox3", zeichenstift}};
    for (const auto &l : listen)
        if (QComboBox *liste = kombi(l.name)) {
            liste->clear();
            liste->addItems(eintraege);
            // A pen number outside 0..24 selects the hairline at index 0 rather than leaving the
            // list without a selection.
            liste->setCurrentIndex(l.stift >= 0 && l.stift <= 24 ? l.stift : 0);
        }
}
