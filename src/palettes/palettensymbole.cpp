#include "palettes/palettensymbole.h"

#include "platform/bedienelemente.h"
#include "platform/symbole.h"

#include <QAbstractButton>
#include <QAction>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QVariant>

#include <cstring>
#include <utility>

namespace {

// The icons of the tool buttons of the drawing, guide-line, construction, tool, origin,
// dimension, zoom, freehand and selection panels and of the group buttons.
constexpr std::pair<const char *, const char *> symbole[] = {
    // Group buttons.
    {"Toolbutton158", "bearbeitungsfunktionen"},
    {"Toolbutton23", "zoomfunktionen"},
    {"Toolbutton165", "konstruktionsfunktionen"},
    {"Toolbutton166", "werkzeugfunktionen"},
    {"Toolbutton161", "zeichenfunktionen"},
    {"Toolbutton159", "nullpunktfunktionen"},
    {"Toolbutton160", "hilfslinienfunktionen"},
    {"Toolbutton167", "bemassungsfunktionen"},
    {"SpeedButton59", "freihandfunktionen"},
    // Drawing functions ("Linie " and the n-gon follow their picture, below).
    {"ToolButton20", "mehrfachlinie"},
    {"ToolButton122", "polygonzug"},
    {"ToolButton49", "mehrfachpolygonzug_offen"},
    {"ToolButton123", "mehrfachpolygonzug_geschlossen"},
    {"ToolButton125", "rechteck"},
    {"ToolButton28", "kreis_mittelpunkt"},
    {"ToolButton29", "kreis_zwei_punkte"},
    {"ToolButton34", "kreis_drei_punkte"},
    {"ToolButton33", "bogen_gegenuhrzeigersinn"},
    {"ToolButton30", "bogen_uhrzeigersinn"},
    {"ToolButton37", "bogen_drei_punkte"},
    {"ToolButton52", "ellipse_mittelpunkt"},
    {"ToolButton31", "ellipse_rechteck"},
    {"ToolButton81", "ellipsenbogen_gegenuhrzeigersinn"},
    {"ToolButton73", "ellipsenbogen_uhrzeigersinn"},
    {"ToolButton82", "bezierkurve"},
    {"ToolButton85", "spline_steuerpunkte"},
    {"ToolButton184", "spline_punkte"},
    {"ToolButton190", "mehrfachspline"},
    // Guide lines.
    {"ToolButton40", "hl_beliebig"},
    {"ToolButton38", "hl_vertikal"},
    {"ToolButton39", "hl_horizontal"},
    {"ToolButton41", "hl_parallel"},
    {"ToolButton42", "hl_parallel_abstand"},
    {"ToolButton179", "hl_winkelhalbierende"},
    {"ToolButton78", "hl_mittig"},
    {"ToolButton43", "hl_senkrecht"},
    {"ToolButton51", "hl_winklig"},
    {"ToolButton180", "hl_rund"},
    {"ToolButton181", "hl_konzentrisch"},
    {"ToolButton182", "hl_konzentrisch_abstand"},
    // Constructions.
    {"ToolButton53", "k_lot"},
    {"ToolButton121", "k_winkel"},
    {"ToolButton54", "k_parallele"},
    {"ToolButton55", "k_parallele_abstand"},
    {"ToolButton56", "k_parallelogramm"},
    {"ToolButton116", "k_winkelhalbierende"},
    {"ToolButton120", "k_mittige_linie"},
    {"ToolButton61", "k_konzentrisch"},
    {"ToolButton183", "k_konzentrisch_abstand"},
    {"ToolButton60", "k_vollkreis"},
    {"ToolButton57", "k_tangente_kreis"},
    {"ToolButton58", "k_tangente_zwei_kreise"},
    {"ToolButton59", "k_tangentialbogen"},
    // Tool functions.
    {"ToolButton88", "trimmen_erste"},
    {"ToolButton89", "trimmen_beide"},
    {"ToolButton172", "trimmen_mehrere"},
    {"ToolButton90", "fase_keine"},
    {"ToolButton93", "fase_erste"},
    {"ToolButton94", "fase_beide"},
    {"ToolButton95", "abrunden_keine"},
    {"ToolButton96", "abrunden_erste"},
    {"ToolButton97", "abrunden_beide"},
    {"ToolButton131", "teilstueck"},
    {"ToolButton132", "segmente"},
    {"ToolButton128", "linie_an_kreis"},
    {"ToolButton129", "kreise_trimmen_erste"},
    {"ToolButton130", "kreise_trimmen_beide"},
    {"ToolButton133", "kreisausschnitt"},
    {"ToolButton5", "kreis_an_linie"},
    {"ToolButton173", "linie_an_kurve"},
    // Origin functions.
    {"ToolButton105", "ursprung"},
    {"ToolButton106", "rasterursprung"},
    {"ToolButton108", "koordinaten_rasterursprung"},
    {"ToolButton107", "koordinatensystem_drehen"},
    {"ToolButton111", "raster_koordinatensystem_drehen"},
    {"ToolButton109", "referenzpunkt"},
    // Dimension functions.
    {"ToolButton92", "strecke_messen"},
    {"ToolButton196", "strecke_ohne_masslinie"},
    {"ToolButton98", "masskette_horizontal"},
    {"ToolButton99", "masskette_vertikal"},
    {"ToolButton100", "masskette_diagonal"},
    {"ToolButton202", "masskette_senkrecht"},
    {"ToolButton32", "mehrfachbemassung"},
    {"ToolButton101", "radiusbemassung"},
    {"ToolButton102", "durchmesserbemassung"},
    {"ToolButton69", "bogenlaenge"},
    {"ToolButton70", "masspfeil_laenge"},
    {"ToolButton71", "masspfeil_radius"},
    {"ToolButton80", "masspfeil_durchmesser"},
    {"ToolButton103", "winkel_symbol"},
    {"ToolButton203", "winkel_bogen"},
    {"ToolButton156", "flaechen_messen"},
    {"ToolButton198", "masse_addieren"},
    {"ToolButton186", "strecke_hoehe_manuell"},
    {"ToolButton201", "automatische_masskette"},
    {"ToolButton170", "hoehe_fertig"},
    {"ToolButton171", "hoehe_rohbau"},
    {"ToolButton187", "abstand_zwei_punkte"},
    {"ToolButton188", "abstand_gerade_punkt"},
    // Zoom functions.
    {"ToolButton7", "lupe_ausschnitt"},
    {"ToolButton87", "lupe_zentriert"},
    {"ToolButton91", "lupe_plus"},
    {"ToolButton104", "lupe_minus"},
    {"ToolButton189", "markieren"},
    {"ToolButton143", "zeichnungsuebersicht"},
    // Freehand functions.
    {"SpeedButton80", "freihandlinie"},
    {"SpeedButton81", "freihandflaeche"},
    // Selection panel.
    {"Toolbutton9", "markieren"},
    {"Toolbutton36", "verschieben"},
    {"Toolbutton72", "skalieren"},
    {"Toolbutton77", "drehen"},
    {"Toolbutton146", "spiegeln"},
    {"SpeedButton44", "polygon_markieren"},
    {"SpeedButton57", "polygon_auswahl_erweitern"},
    {"SpeedButton45", "eigenschaften_uebertragen"},
    {"SpeedButton58", "flaechen_fuellen"},
    {"SpeedButton61", "paralleldrehen"},
};

// Menu items that run a button's command show its icon.
constexpr std::pair<const char *, const char *> menuesymbole[] = {
    {"GesamterPlan1", "zeichnungsuebersicht"},
    {"Vergrern1", "lupe_plus"},
    {"Verkleinern1", "lupe_minus"},
};

// Buttons whose picture changes with their state (their ImageIndex): "Linie " with the
// orthogonal line, the n-gons with "Definition über Innenkreis".
struct TBildwechsel {
    const char *knopf;
    int index;
    const char *symbol;
};
constexpr TBildwechsel bildwechsel[] = {
    {"ToolButton119", 21, "linie_orthogonal"},
    {"ToolButton119", -1, "linie"},
    {"ToolButton48", 22, "vieleck_innenkreis"},
    {"ToolButton48", -1, "vieleck_umkreis"},
    {"ToolButton112", 15, "flaeche_vieleck_innenkreis"},
    {"ToolButton112", -1, "flaeche_vieleck"},
};

void bild_setzen(QAbstractButton *b)
{
    const int index = b->property("ImageIndex").toInt();
    for (const TBildwechsel &w : bildwechsel)
        if (b->objectName() == QLatin1String(w.knopf) && (w.index == index || w.index < 0)) {
            b->setIcon(programmsymbol(QString::fromLatin1(w.symbol)));
            return;
        }
}

class TBildfilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "ImageIndex")
            if (auto *b = qobject_cast<QAbstractButton *>(o))
                bild_setzen(b);
        return false;
    }
};

} // namespace

void palettensymbole_setzen(QObject *form)
{
    for (const auto &[name, symbol] : symbole)
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form)))
            b->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    for (const auto &[name, symbol] : menuesymbole)
        if (auto *a = form ? form->findChild<QAction *>(QString::fromLatin1(name)) : nullptr)
            a->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    auto *filter = new TBildfilter(form);
    for (const char *name : {"ToolButton119", "ToolButton48", "ToolButton112"})
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name), form))) {
            bild_setzen(b);
            b->installEventFilter(filter);
        }
}
