// The picture commands of the menu "B&itmaps" and the colour steps of "Farben bearbeiten":
// each item calls one raster operation with its fixed argument. Vectorising has its own file.
#include "mainwindow/fenster.h"

#include "exchange/rasteroperationen.h"

#include <QAction>
#include <QMenu>

#include <utility>

void TFenster::UmwandelninGraustufen1Click(QObject *)
{
    if (!hilfetest(1))
        graustufenumwandeln();
}

void TFenster::Stufenreduzieren1Click(QObject *)
{
    if (!hilfetest(10802))
        farbanzahlreduzieren();
}

void TFenster::Invertieren1Click(QObject *)
{
    if (!hilfetest(10803))
        farbeninvertieren();
}

void TFenster::Aushhlen1Click(QObject *)
{
    if (!hilfetest(10805))
        flaecheninumrisse();
}

void TFenster::Filtern1Click(QObject *)
{
    if (!hilfetest(10806))
        einzelpixelentfernen();
}

// The submenu holds the colour commands; opening it only answers the help mode.
void TFenster::Farben1Click(QObject *) { hilfetest(10804); }

namespace {

// The four steps of the submenus, as their captions read.
constexpr const char *schrittnamen[4] = {"-10%", "-1%", "+1%", "+10%"};

} // namespace

void TFenster::bitmapmenue_einrichten()
{
    const auto untermenue = [this](QMenu *in, const char *text) -> QMenu * {
        QAction *a = menuepunkt_suchen(in, QString::fromUtf8(text));
        return a ? a->menu() : nullptr;
    };
    const auto verbinden = [this](QMenu *menue, const char *text, auto &&befehl) {
        if (!menue)
            return;
        for (QAction *a : menue->actions())
            if (a->text() == QString::fromUtf8(text))
                connect(a, &QAction::triggered, this, befehl);
    };
    QMenu *bitmaps = untermenue(nullptr, "B&itmaps");
    // A submenu opened in help mode shows its topic and ends the mode.
    const auto hilfe = [this](QMenu *menue, int thema) {
        if (menue)
            connect(menue, &QMenu::aboutToShow, this, [this, thema] {
                if (hilfemodus())
                    hilfetest(thema);
            });
    };
    hilfe(untermenue(bitmaps, "Alphatransparenz bearbeiten"), 10809);
    hilfe(untermenue(bitmaps, "Weicher Rand"), 10810);
    hilfe(untermenue(bitmaps, "Auflösung reduzieren"), 10807);

    // A positive step lowers the transparency; 255 takes the mask away.
    QMenu *alpha = untermenue(bitmaps, "Alphatransparenz bearbeiten");
    const float alphaschritte[4] = {25.5f, 2.55f, -2.55f, -25.5f};
    for (int k = 0; k < 4; ++k)
        verbinden(alpha, schrittnamen[k], [d = alphaschritte[k]] { alphatransparenzbearbeiten(d); });
    verbinden(alpha, "Transparenzmaske löschen", [] { alphatransparenzbearbeiten(255); });

    QMenu *rand = untermenue(bitmaps, "Weicher Rand");
    for (const auto &[text, band] : {std::pair{"Schmal", 25}, std::pair{"Mittel", 128}, std::pair{"Breit", 255}})
        verbinden(rand, text, [b = band] { weicherrand(b); });

    QMenu *aufloesung = untermenue(bitmaps, "Auflösung reduzieren");
    for (const auto &[text, prozent] :
         {std::pair{"80% (4/5)", 80}, std::pair{"75% (3/4)", 75}, std::pair{"67% (2/3)", 67},
          std::pair{"50% (1/2)", 50}, std::pair{"33% (1/3)", 33}, std::pair{"25% (1/4)", 25},
          std::pair{"20% (1/5)", 20}})
        verbinden(aufloesung, text, [p = prozent] { aufloesungreduzieren(p); });

    // Hue in degrees, the other components on the 0..255 scale.
    QMenu *farben = untermenue(nullptr, "Farben bearbeiten");
    if (farben)
        connect(farben, &QMenu::aboutToShow, this, [this] {
            if (hilfemodus())
                Farben1Click(nullptr);
        });
    const float prozentschritte[4] = {-25.5f, -2.55f, 2.55f, 25.5f};
    const float farbtonschritte[4] = {-36.0f, -3.6f, 3.6f, 36.0f};
    for (int k = 0; k < 4; ++k) {
        const float s = prozentschritte[k];
        const float h = farbtonschritte[k];
        verbinden(untermenue(farben, "Farbton"), schrittnamen[k], [h] { farbenbearbeitenhsl(h, 0, 0); });
        verbinden(untermenue(farben, "Helligkeit"), schrittnamen[k], [s] { farbenbearbeitenhsl(0, s, 0); });
        verbinden(untermenue(farben, "Reinheit"), schrittnamen[k], [s] { farbenbearbeitenhsl(0, 0, s); });
        verbinden(untermenue(farben, "Rotanteil"), schrittnamen[k], [s] { farbenbearbeitenrgb(s, 0, 0); });
        verbinden(untermenue(farben, "Grünanteil"), schrittnamen[k], [s] { farbenbearbeitenrgb(0, s, 0); });
        verbinden(untermenue(farben, "Blauanteil"), schrittnamen[k], [s] { farbenbearbeitenrgb(0, 0, s); });
    }
}
