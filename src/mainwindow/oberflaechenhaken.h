// The steps of the start-up and of the settings routines that build or change the main
// form's interface. The main form fills them in when it is created; an empty hook does
// nothing, so the settings and the start-up work without a window (tests).
#pragma once

#include <QString>

#include <functional>

struct TOberflaechenhaken {
    // After the snap buttons have their down states from the settings file: the snap kinds
    // follow the buttons, which are enabled by the snap switch and scopes (InitFangenButtons
    // without its reading).
    std::function<void()> fangenknoepfe_anwenden;
    // After the visibility buttons have their down states: linienanzeigen := 1 and the
    // display switches follow the buttons (InitSichtbarButtons without its reading).
    std::function<void()> sichtbarknoepfe_anwenden;
    // The catalogue command "&Katalog..." (Symbolmanager1Click): toggles Detailpanel.
    std::function<void()> Symbolmanager1Click;
    // Fills the texture side panel from texturverzeichnis (refreshtexturen).
    std::function<void()> refreshtexturen;
    // Ruler panels undocked and placed, the two screen cursors from the resources.
    std::function<void()> lineale_einrichten;
    // The 64 sheet menu items under AktuellesBlatt1 (empty, hidden, column break at 33).
    std::function<void()> blattmenue_anlegen;
    // Caption of sheet n's menu item: name, five blanks, width " * " height (setblatt).
    std::function<void(int blatt)> blattmenue_beschriften;
    // Layoutansicht1 or Normalansicht1 checked by layoutmodus, GesamtesBlatt1 and Bltter1
    // enabled accordingly; the form gets the screen's size.
    std::function<void()> ansichtsmenue_setzen;
    // Fills FontlistCL with the printer's fonts (the screen's when that fails), shows and
    // selects editorschriftname; TexthoeheCL gets texthoehen and the default height.
    std::function<void()> schriftlisten_fuellen;
    // The pen combos (haarlinientext, then stifttext n and the width), each selecting its pen.
    std::function<void()> stiftlisten_fuellen;
    // Fill-mode combo, line-style pictures and combos.
    std::function<void()> linienstillisten_fuellen;
    // Primaerfarbe, Sekundaerfarbe and the 90 palette panels show their colours.
    std::function<void()> farbfelder_zeigen;
    // The recent-file list: the name moves to or enters the front (TFenster.ringspeicher).
    std::function<void(const QString &name)> ringspeicher;
    // Rulers shown by linealanzeigen, Lineal1 checked, Koordinateneingabe docked at the
    // bottom.
    std::function<void()> lineale_zeigen;
    // Ticks of the display menu items and of Kartesisch/Polar/Keine.
    std::function<void()> anzeigemenue_setzen;
    // The 64 layer items under AktuellerPlanteil1 and 64 sub-layer items under Aktivieren1.
    std::function<void()> ebenenmenues_anlegen;
    // Construction-line panel: ComboBox2, hlfarbenpanel, RadioButton1/2 and the movable box.
    std::function<void()> hilfslinienpanel_setzen;
    // The select tool becomes active (pfeilaktiv); werkzeugcode is already 100.
    std::function<void()> pfeilaktiv;
    // The working surface: Vektorgrafikmenu, ToolBar1, Panel3, the scroll panels, Eckpanel
    // and the surface shown, rulers by linealanzeigen, color1a..color10a enabled; the scale
    // panel Panel1 only on the first call.
    std::function<void(bool erstesmal)> arbeitsflaeche_zeigen;
};
extern TOberflaechenhaken oberflaechenhaken;
