// The SVG reader: each element and attribute on a small drawing, extents against what
// rsvg-convert paints, damaged and hostile files refused or read bounded.
#include "cadlesertest.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// A drawing of 100 x 50 mm whose user unit is one millimetre; y is turned upwards, so the
// model's y is 50 minus the file's.
QByteArray blatt(const char *inhalt)
{
    // The content is inserted as it stands, and the xlink and inkscape prefixes are declared so
    // that cases may use them.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                      "width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\">") +
           inhalt + "</svg>";
}

// Each element as its kind and colour: "S ffffcc | L 0000ff".
std::string farben(const TDxfZeichnung &z)
{
    // The kind is one letter, '?' for kinds not listed, and the colour is echtfarbe as six
    // lowercase hex digits, zero-padded: a red line gives "L ff0000".
    std::string t;
    for (const TDxfElement &e : z.elemente) {
        if (!t.empty())
            t += " | ";
        switch (e.art) {
        case TDxfArt::schraffur: t += "S "; break;
        case TDxfArt::polylinie: t += "L "; break;
        case TDxfArt::kreis: t += "K "; break;
        case TDxfArt::ellipse: t += "E "; break;
        case TDxfArt::text: t += "T "; break;
        default: t += "? "; break;
        }
        t += QStringLiteral("%1").arg(e.attribute.echtfarbe, 6, 16, QLatin1Char('0')).toStdString();
    }
    return t;
}

// What the reader named: the one kind, once, or nothing.
void bericht_pruefen(const TDxfZeichnung &z, const char *bericht)
{
    // An empty name means no report at all is expected; otherwise exactly that one key, counted
    // once.
    if (*bericht)
        EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QLatin1String(bericht), 1}}));
    else
        EXPECT_TRUE(z.auslassungen.empty());
}

// What rsvg-convert paints of the drawing on white; null when rsvg-convert is missing.
QImage rsvg_bild(const QByteArray &svg)
{
    // The drawing goes in on standard input with a white background; output that is no picture
    // gives a null QImage, which farbe_bei turns into -1.
    return QImage::fromData(programm(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white")}, svg,
                                     QProcessEnvironment::systemEnvironment(), false));
}

// The colour of the picture at (x, y) of a blatt() drawing (its millimetres, y down as in the
// file); -1 for no picture.
int32_t farbe_bei(const QImage &bild, double x, double y)
{
    if (bild.isNull())
        return -1;
    // Millimetres become pixels at 96 per inch: 20 mm is 75.59, which truncates to pixel 75.
    const QRgb p = bild.pixel(int(x * 96 / 25.4), int(y * 96 / 25.4));
    // Packs the pixel as 0xRRGGBB, the layout of echtfarbe, so the two compare directly.
    return (qRed(p) << 16) | (qGreen(p) << 8) | qBlue(p);
}

int32_t rsvg_farbe(const QByteArray &svg, double x, double y) { return farbe_bei(rsvg_bild(svg), x, y); }

TEST(SvgLeser, ElementeErgebenDasModell)
{
    // In the expected texts every y is 50 minus the file's: a line at y = 10 comes out at 40, and
    // the rectangle at 10,10 of 20 by 10 has corners 10,40, 30,40, 30,30 and 10,30.
    const std::vector<TFall> faelle = {
        {"Linie", blatt("<line x1='10' y1='10' x2='20' y2='10' stroke='black'/>"), "L 10,40 20,40"},
        {"ohne Strich und Fuellung nichts", blatt("<line x1='0' y1='0' x2='5' y2='0'/><line x1='10' y1='10' x2='20' y2='10' stroke='red'/>"),
         "L 10,40 20,40"},
        {"Polylinie und Polygon", blatt("<polyline points='0,0 10,0 10,10' stroke='black' fill='none'/>"
                                        "<polygon points='0 0,10 0,10 10' stroke='black' fill='none'/>"),
         "L 0,50 10,50 10,40 | L 0,50 10,50 10,40 zu"},
        {"Rechteck", blatt("<rect x='10' y='10' width='20' height='10' stroke='black' fill='none'/>"),
         "L 10,40 30,40 30,30 10,30 zu"},
        // A fill alone draws no outline; with a stroke the outline follows the fill.
        {"gefuelltes Rechteck ohne Umriss", blatt("<rect x='10' y='10' width='20' height='10'/>"),
         "S 10,40 30,40 30,30 10,30"},
        {"gefuelltes Rechteck mit Strich", blatt("<rect x='10' y='10' width='20' height='10' stroke='red'/>"),
         "S 10,40 30,40 30,30 10,30 | L 10,40 30,40 30,30 10,30 zu"},
        {"Pfad mit Loch gefuellt", blatt("<path d='M0 0 H30 V30 H0 Z M10 10 V20 H20 V10 Z' fill='#00ff00'/>"),
         "S 0,50 30,50 30,20 0,20 10,40 10,30 20,30 20,40"},
        {"abgerundetes Rechteck", blatt("<rect width='20' height='10' rx='2' stroke='black' fill='none'/>"),
         "L 2,50 18,50 b-0.4142 20,48 20,42 b-0.4142 18,40 2,40 b-0.4142 0,42 0,48 b-0.4142 zu"},
        {"Pfad mit relativen Befehlen", blatt("<path d='M10 10 h10 v10 l-10 0 z' stroke='black' fill='none'/>"),
         "L 10,40 20,40 20,30 10,30 zu"},
        {"Pfad: weitere Paare nach M sind Linien", blatt("<path d='m0,0 10,0 0,10' stroke='black' fill='none'/>"),
         "L 0,50 10,50 10,40"},
        {"Pfad: nach Z beginnt ein Teilpfad", blatt("<path d='M0 0 L10 0 L10 10 Z L0 10' stroke='black' fill='none'/>"),
         "L 0,50 10,50 10,40 zu | L 0,50 0,40"},
        {"Pfad: zwei Teilpfade", blatt("<path d='M0 0 H10 M0 5 H10' stroke='black' fill='none'/>"),
         "L 0,50 10,50 | L 0,45 10,45"},
        {"Kreisbogen im Uhrzeigersinn des Bildschirms", blatt("<path d='M10 10 A10 10 0 0 1 20 20' stroke='black' fill='none'/>"),
         "L 10,40 b-0.4142 20,30"},
        {"grosser Bogen in Vierteln", blatt("<path d='M0 10 a10 10 0 1 0 20 0' stroke='black' fill='none'/>"),
         "L 0,40 b0.4142 10,30 b0.4142 20,40"},
        {"Bogenflaggen ohne Trenner", blatt("<path d='M0 10a10 10 0 1020 0' stroke='black' fill='none'/>"),
         "L 0,40 b0.4142 10,30 b0.4142 20,40"},
        {"Kreis", blatt("<circle cx='50' cy='25' r='10' stroke='black' fill='none'/>"), "K 50,25 10"},
        {"Kreis ungleich skaliert", blatt("<circle cx='0' cy='0' r='10' transform='translate(50 25) scale(2 1)' stroke='black' fill='none'/>"),
         "E 50,25 20,0 0.5"},
        {"gedrehte Ellipse", blatt("<ellipse cx='0' cy='0' rx='20' ry='10' transform='translate(50 25) rotate(90)' stroke='black' fill='none'/>"),
         "E 50,25 0,-20 0.5"},
        {"Transformationen verketten", blatt("<g transform='translate(10,0) scale(2)'><line x1='0' y1='0' x2='5' y2='0' stroke='black'/></g>"),
         "L 10,50 20,50"},
        {"Matrix", blatt("<line x1='0' y1='0' x2='5' y2='0' transform='matrix(0 1 -1 0 10 10)' stroke='black'/>"),
         "L 10,40 10,35"},
        {"Verweis mit Versatz", blatt("<defs><line id='l' x1='0' y1='0' x2='5' y2='0' stroke='black'/></defs>"
                                      "<use href='#l' x='10' y='10'/><use xlink:href='#l' x='20' y='10'/>"),
         "L 10,40 15,40 | L 20,40 25,40"},
        {"Symbol mit eigener Box", blatt("<symbol id='s' viewBox='0 0 10 10'><line x1='0' y1='0' x2='10' y2='0' stroke='black'/></symbol>"
                                         "<use href='#s' x='10' y='10' width='20' height='20'/>"),
         "L 10,40 30,40"},
        {"eingebettetes svg", blatt("<svg x='10' y='10' width='20' height='10' viewBox='0 0 2 1' preserveAspectRatio='none'>"
                                    "<line x1='0' y1='0' x2='2' y2='1' stroke='black'/></svg>"),
         "L 10,40 30,30"},
        {"Text", blatt("<text x='10' y='20' font-size='5'>Hallo  Welt</text>"), "T 10,30 h5 w0 'Hallo Welt'"},
        {"gedrehter Text mit Spannen", blatt("<text x='10' y='20' font-size='5' transform='rotate(-90 10 20)'>A<tspan>B</tspan><tspan x='30' y='20'>C</tspan></text>"),
         "T 10,30 h5 w90 'AB' | T 10,50 h5 w90 'C'"},
        {"Inkscape-Ebene", blatt("<g inkscape:groupmode='layer' inkscape:label='Wände'><line x1='0' y1='0' x2='5' y2='0' stroke='black'/></g>"),
         "[Wände] L 0,50 5,50"},
        {"verborgen und geerbt", blatt("<g stroke='black' fill='none'><line x1='0' y1='0' x2='5' y2='0' display='none'/>"
                                       "<line x1='0' y1='1' x2='5' y2='1' style='display:none'/><line x1='0' y1='2' x2='5' y2='2'/></g>"),
         "L 0,48 5,48"},
        {"Weiche zeichnet die erste Moeglichkeit",
         blatt("<switch><line x1='0' y1='0' x2='5' y2='0' stroke='black'/><line x1='0' y1='2' x2='5' y2='2' stroke='black'/></switch>"),
         "L 0,50 5,50"},
        {"Stil schlaegt Attribut", blatt("<line x1='0' y1='0' x2='5' y2='0' stroke='black' style='stroke:none'/>"
                                         "<line x1='0' y1='2' x2='5' y2='2' stroke='none' style='stroke: red !important'/>"),
         "L 0,48 5,48"},
    };
    // The layer name passed is the one every element without an Inkscape layer is expected on.
    faelle_pruefen(svg_lesen, faelle, QStringLiteral("0"));
}

TEST(SvgLeser, EinheitenFarbenUndBreiten)
{
    // A root's size and box, and the millimetres one user unit is expected to cover.
    struct Wurzel {
        const char *kopf;
        double mm_je_einheit;
    };
    // One user unit in mm, by the root's size and box.
    const Wurzel wurzeln[] = {
        {"width='96' height='96'", 25.4 / 96},
        {"width='1in' height='1in' viewBox='0 0 96 96'", 25.4 / 96},
        {"width='72pt' height='72pt' viewBox='0 0 10 10'", 2.54},
        {"width='10cm' height='5cm' viewBox='0 0 100 50'", 1},
        {"viewBox='0 0 100 50'", 25.4 / 96},
        // meet: the smaller factor, centred.
        {"width='200mm' height='50mm' viewBox='0 0 100 50'", 1},
    };
    for (const Wurzel &w : wurzeln) {
        SCOPED_TRACE(w.kopf);
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' ") + w.kopf +
                               "><line x1='0' y1='0' x2='10' y2='0' stroke='#ff8000' stroke-width='2'/></svg>";
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(svg, z, fehler)) << fehler.toStdString();
        ASSERT_EQ(z.elemente.size(), 1u);
        const TDxfElement &e = z.elemente[0];
        // The line's length in the model, in millimetres.
        EXPECT_NEAR(e.punkte[1].x - e.punkte[0].x, 10 * w.mm_je_einheit, 1e-9);
        EXPECT_EQ(e.attribute.echtfarbe, 0xFF8000);
        // The stroke width in hundredths of a millimetre: 2 units of 1 mm give 200.
        EXPECT_EQ(e.attribute.linienstaerke, std::lround(200 * w.mm_je_einheit));
    }
    TDxfZeichnung z;
    QString fehler;
    // A box of 100 by 50 in a viewport of 200 by 50 mm: the factors are 2 and 1, meet takes 1.
    ASSERT_TRUE(svg_lesen(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='200mm' height='50mm' viewBox='0 0 100 50'>"
                                     "<line x1='0' y1='0' x2='10' y2='0' stroke='rgb(0,50%,255)'/></svg>"),
                          z, fehler));
    // The box is centred in the wider viewport; the paper is the viewport.
    EXPECT_NEAR(z.elemente[0].punkte[0].x, 50, 1e-9);
    // 50 % of 255 is 127.5, which rounds to 128, 0x80.
    EXPECT_EQ(z.elemente[0].attribute.echtfarbe, 0x0080FF);
    EXPECT_TRUE(z.hatgrenzen);
    // The paper's width is the viewport's 200 mm, not the 100 mm box.
    EXPECT_NEAR(z.grenzenmax.x, 200, 1e-9);
    ASSERT_EQ(z.ebenen.size(), 1u);
    EXPECT_EQ(z.ebenen[0].name, QStringLiteral("0"));
}

// A fill arrives as a solid hatch in the fill colour with one loop per subpath; circles too.
TEST(SvgLeser, FuellungenSindVollschraffuren)
{
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(svg_lesen(blatt("<path d='M0 0 H30 V30 H0 Z M10 10 V20 H20 V10 Z' fill='#00ff00'/>"
                                "<circle cx='50' cy='25' r='10' fill='blue'/>"),
                          z, fehler))
        << fehler.toStdString();
    ASSERT_EQ(z.elemente.size(), 2u);
    for (const TDxfElement &e : z.elemente) {
        EXPECT_EQ(e.art, TDxfArt::schraffur);
        EXPECT_TRUE(e.zusatz().voll);
    }
    EXPECT_EQ(z.elemente[0].attribute.echtfarbe, 0x00FF00);
    // The outer square and the hole each give a loop of four points.
    EXPECT_EQ(z.elemente[0].zusatz().schleifen, (std::vector<int>{4, 4}));
    EXPECT_EQ(z.elemente[1].attribute.echtfarbe, 0x0000FF);
    ASSERT_EQ(z.elemente[1].zusatz().schleifen.size(), 1u);
    // Every point of the circle's loop lies 10 from its centre, whose y is 50 - 25 = 25.
    for (const TDxfPunkt &p : z.elemente[1].punkte)
        EXPECT_NEAR(std::hypot(p.x - 50, p.y - 25), 10, 1e-9);
}

// What a fill paints: colour functions, gradients as one colour, and paints that cannot be
// resolved, which paint nothing (no black) and leave a thin outline in the current colour.
TEST(SvgLeser, FarbenVerlaeufeUndMuster)
{
    // gelbrot runs yellow to red; erbe takes its stops through xlink:href and weiter through a
    // plain href two links away; drei has four stops; blass one half-opaque stop; leer none;
    // muster is a pattern.
    const char *verlaeufe = "<defs>"
                            "<linearGradient id='gelbrot'><stop offset='0' stop-color='#ffff00'/>"
                            "<stop offset='1' stop-color='#ff0000'/></linearGradient>"
                            "<radialGradient id='erbe' xlink:href='#gelbrot'/>"
                            "<linearGradient id='weiter' href='#erbe'/>"
                            "<linearGradient id='drei'><stop offset='0%' style='stop-color:#000000'/>"
                            "<stop offset='40%' stop-color='#0000ff'/><stop offset='60%' stop-color='#00ff00'/>"
                            "<stop offset='100%' stop-color='#ffffff'/></linearGradient>"
                            "<linearGradient id='blass'><stop offset='0' stop-color='#0000ff' stop-opacity='0.5'/></linearGradient>"
                            "<linearGradient id='leer'/>"
                            "<pattern id='muster' width='4' height='4'><rect width='2' height='2' fill='black'/></pattern>"
                            "</defs>";
    struct Fall {
        const char *fill;
        int32_t farbe; // -1: no fill, outline only
        const char *bericht;
    };
    // Transparent colours are laid on white: 0 at 50 % gives 127.5, 0x80; rgb(0 0 0 / 25%) leaves
    // 75 % of white, 191.25, 0xBF. In drei, 50 % lies halfway between blue at 40 % and green at 60
    // %, 0x008080.
    const Fall faelle[] = {
        {"rgb(100%, 50%, 0%)", 0xFF8000, ""},
        {"rgb(255 128 0)", 0xFF8000, ""},
        {"rgba(0, 0, 255, 1)", 0x0000FF, ""},
        // Half-transparent black on white paper is grey, not black.
        {"rgba(0, 0, 0, 0.5)", 0x808080, ""},
        {"rgb(0 0 0 / 25%)", 0xBFBFBF, ""},
        {"hsl(120, 100%, 50%)", 0x00FF00, ""},
        {"hsl(240deg 100% 50%)", 0x0000FF, ""},
        {"hsla(0, 100%, 50%, 1)", 0xFF0000, ""},
        {"hsl(0.5turn 100% 50%)", 0x00FFFF, ""},
        {"#ff000080", 0xFF7F7F, ""},
        // The colour halfway along the gradient.
        {"url(#gelbrot)", 0xFF8000, "SVG_VERLAUF"},
        {"url(#weiter)", 0xFF8000, "SVG_VERLAUF"},
        {"url(#drei)", 0x008080, "SVG_VERLAUF"},
        {"url(#blass)", 0x8080FF, "SVG_VERLAUF"},
        {"url(#muster)", -1, "SVG_MUSTER"},
        {"url('#muster') red", -1, "SVG_MUSTER"},
        {"context-fill", -1, "SVG_FARBE"},
        {"url(#fehlt)", -1, "SVG_FARBE"},
        // A missing reference takes its fallback colour.
        {"url(#fehlt) #00ff00", 0x00FF00, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fill);
        TDxfZeichnung z;
        QString fehler;
        // Each case fills one 20 by 20 square with the paint under test after the same
        // definitions.
        const QByteArray svg = blatt((QByteArray(verlaeufe) + "<rect x='10' y='10' width='20' height='20' fill=\"" + f.fill +
                                      "\"/>").constData());
        ASSERT_TRUE(svg_lesen(svg, z, fehler)) << fehler.toStdString();
        ASSERT_EQ(z.elemente.size(), 1u);
        const TDxfElement &e = z.elemente[0];
        if (f.farbe >= 0) {
            EXPECT_EQ(e.art, TDxfArt::schraffur);
            EXPECT_EQ(e.attribute.echtfarbe, f.farbe);
        } else {
            // An unresolved fill leaves a closed outline of colour 0 and width 0.
            EXPECT_EQ(e.art, TDxfArt::polylinie);
            EXPECT_TRUE(e.geschlossen);
            EXPECT_EQ(e.attribute.echtfarbe, 0);
            EXPECT_EQ(e.attribute.linienstaerke, 0);
        }
        bericht_pruefen(z, f.bericht);
    }

    // A gradient without stops paints nothing; a stroke keeps its own colour beside an
    // unresolvable fill; a line has no fill to name.
    TDxfZeichnung z;
    QString fehler;
    // The first square has a blue stroke beside a gradient without stops, the second a green
    // stroke of width 2 beside the pattern, and the line names the pattern as a fill.
    ASSERT_TRUE(svg_lesen(blatt((QByteArray(verlaeufe) +
                                 "<rect x='10' y='10' width='20' height='20' fill='url(#leer)' stroke='blue'/>"
                                 "<rect x='40' y='10' width='20' height='20' fill='url(#muster)' stroke='#00ff00' stroke-width='2'/>"
                                 "<line x1='0' y1='0' x2='5' y2='5' stroke='red' fill='url(#muster)'/>")
                                    .constData()),
                          z, fehler))
        << fehler.toStdString();
    ASSERT_EQ(z.elemente.size(), 3u);
    for (const TDxfElement &e : z.elemente)
        EXPECT_EQ(e.art, TDxfArt::polylinie);
    // Each stroke keeps its own colour despite the fill beside it.
    EXPECT_EQ(z.elemente[0].attribute.echtfarbe, 0x0000FF);
    EXPECT_EQ(z.elemente[1].attribute.echtfarbe, 0x00FF00);
    EXPECT_EQ(z.elemente[1].attribute.linienstaerke, 200);
    // Only the second square reports the pattern: the empty gradient reports nothing, and a line's
    // fill is never read.
    EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("SVG_MUSTER"), 1}}));
}

// What the model cannot hold is counted by kind for the import's report; the drawing itself
// still comes in.
TEST(SvgLeser, AusgelassenesWirdGezaehlt)
{
    TDxfZeichnung z;
    QString fehler;
    // The sheet holds a selector the reader cannot match, two shapes take the gradient, one as an
    // attribute and one in style, a clip and a mask each apply once, a marker and a dash pattern
    // sit on one path, and a picture is left out.
    ASSERT_TRUE(svg_lesen(blatt("<style>rect:hover { fill: red }</style>"
                                "<defs><linearGradient id='v'><stop offset='0' stop-color='red'/></linearGradient>"
                                "<clipPath id='c'><rect width='5' height='5'/></clipPath>"
                                "<marker id='m'><path d='M0 0 L1 1'/></marker></defs>"
                                "<g clip-path='url(#c)'><rect width='10' height='10' fill='url(#v)'/>"
                                "<circle cx='20' cy='20' r='3' style='fill:url(#v)'/></g>"
                                "<path d='M0 0 L10 10' stroke='black' marker-end='url(#m)' stroke-dasharray='2 1'/>"
                                "<path d='M0 5 L10 15' stroke='black' stroke-dasharray='none'/>"
                                "<image width='5' height='5' href='data:,'/>"
                                "<rect width='1' height='1' mask='url(#c)'/>"),
                          z, fehler))
        << fehler.toStdString();
    // A dasharray of none is no pattern, so only one path counts for SVG_STRICHMUSTER.
    const std::map<QString, int64_t> erwartet = {
        {QStringLiteral("SVG_STILREGEL"), 1}, {QStringLiteral("SVG_VERLAUF"), 2}, {QStringLiteral("SVG_CLIP"), 1},
        {QStringLiteral("SVG_MARKER"), 1},  {QStringLiteral("SVG_STRICHMUSTER"), 1}, {QStringLiteral("IMAGE"), 1},
        {QStringLiteral("SVG_MASKE"), 1}};
    EXPECT_EQ(z.auslassungen, erwartet);
    // The two rectangles, the circle and the two paths; what lies in defs is not drawn.
    EXPECT_EQ(z.elemente.size(), 5u);

    // A file of left-out things only is no error: the import says what it held.
    ASSERT_TRUE(svg_lesen(blatt("<style>rect:hover { fill: red }</style><image width='5' height='5' href='data:,'/>"), z, fehler))
        << fehler.toStdString();
    EXPECT_TRUE(z.elemente.empty());
    EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("SVG_STILREGEL"), 1}, {QStringLiteral("IMAGE"), 1}}));
    // A rectangle of zero width is nothing to draw, and with nothing else in the file the read
    // fails with a message.
    EXPECT_FALSE(svg_lesen(blatt("<rect width='0' height='5'/>"), z, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// The extents of transformed and curved drawings against the pixels rsvg-convert paints: both
// within a pixel and a half at 96 dpi.
TEST(SvgLeser, AusdehnungWieRsvg)
{
    // The test is skipped when rsvg-convert is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        GTEST_SKIP() << "rsvg-convert fehlt";
    // Skew, cubic and smooth cubic curves, arcs, quadratic and smooth quadratic curves, a rotated
    // ellipse, a circle under a full matrix, a nested svg, symbols stretched unevenly and a
    // rotated rounded rectangle.
    const char *inhalte[] = {
        "<g transform='rotate(30 100 100) skewX(20)'><rect x='60' y='80' width='80' height='30'/></g>",
        "<path d='M20 150 C 20 20, 180 20, 180 150 S 300 280, 300 150'/>",
        "<path d='M40 100 A 60 30 30 1 1 160 120' />",
        "<path d='M40 100 A 60 30 -20 0 0 160 120 Q 200 10 250 100 T 300 100' />",
        "<ellipse cx='150' cy='100' rx='80' ry='20' transform='rotate(-35 150 100)'/>",
        "<circle cx='100' cy='100' r='50' transform='matrix(1 0.3 0.2 0.8 20 10)'/>",
        "<svg x='20' y='30' width='200' height='100' viewBox='0 0 10 10'><rect x='2' y='2' width='6' height='6'/></svg>",
        "<defs><symbol id='s' viewBox='0 0 10 20'><circle cx='5' cy='10' r='5'/></symbol></defs>"
        "<use href='#s' x='40' y='40' width='100' height='100'/><use href='#s' x='200' y='20' width='50' height='200'/>",
        "<rect x='30' y='30' width='200' height='120' rx='40' ry='20' transform='rotate(10)'/>",
    };
    QTemporaryDir tmp;
    for (const char *inhalt : inhalte) {
        SCOPED_TRACE(inhalt);
        // 400 by 300 without units is pixels at 96 per inch, and the black fill shows every
        // covered pixel.
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300'>") +
                               "<g fill='black' stroke='none'>" + inhalt + "</g></svg>";
        const QString png = tmp.filePath(QStringLiteral("bild.png"));
        programm(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png}, svg);
        QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        bild = bild.convertToFormat(QImage::Format_ARGB32);
        // The box starts empty, x0 and y0 at the far edges and x1 and y1 at -1, and each painted
        // pixel widens it.
        int x0 = bild.width(), y0 = bild.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (qAlpha(bild.pixel(x, y)) > 127) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // x1 still at -1 would mean nothing was painted.
        ASSERT_GE(x1, 0);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(svg, z, fehler)) << fehler.toStdString();
        ASSERT_TRUE(z.hatausdehnung);
        // Pixels per millimetre at 96 per inch, about 3.78.
        const double px = 96 / 25.4;
        // Pixel edges: a painted pixel x covers x .. x+1.
        EXPECT_NEAR(z.ausdehnungmin.x * px, x0, 1.5);
        EXPECT_NEAR(z.ausdehnungmax.x * px, x1 + 1, 1.5);
        // The model's y points up, so the picture's top row matches 300 px minus the largest y.
        EXPECT_NEAR(300 - z.ausdehnungmax.y * px, y0, 1.5);
        EXPECT_NEAR(300 - z.ausdehnungmin.y * px, y1 + 1, 1.5);
        // Nothing is cut by the picture's edge.
        EXPECT_TRUE(x0 > 0 && y0 > 0 && x1 < bild.width() - 1 && y1 < bild.height() - 1);
    }
}

TEST(SvgLeser, BeschaedigtesGibtMeldungOderBegrenztesErgebnis)
{
    // 1000 nested groups around one line, expected to be refused as too deeply nested.
    QByteArray tief = "<svg xmlns='http://www.w3.org/2000/svg'>";
    for (int i = 0; i < 1000; ++i)
        tief += "<g>";
    tief += "<line x2='1' stroke='black'/>";
    for (int i = 0; i < 1000; ++i)
        tief += "</g>";
    tief += "</svg>";
    // Ten references of ten references ... eight deep: 10^8 groups to walk if nothing stopped it.
    QByteArray bombe = "<svg xmlns='http://www.w3.org/2000/svg'><defs><g id='e0'><g/></g>";
    for (int i = 1; i <= 8; ++i) {
        bombe += "<g id='e" + QByteArray::number(i) + "'>";
        for (int k = 0; k < 10; ++k)
            bombe += "<use href='#e" + QByteArray::number(i - 1) + "'/>";
        bombe += "</g>";
    }
    bombe += "</defs><use href='#e8'/></svg>";
    // Groups 200 deep, each referring to the next chain: deeper than any file nests.
    QByteArray kette = "<svg xmlns='http://www.w3.org/2000/svg'><defs>";
    for (int i = 0; i < 30; ++i) {
        kette += "<g id='k" + QByteArray::number(i) + "'>" + QByteArray("<g>").repeated(30);
        kette += "<use href='#k" + QByteArray::number(i + 1) + "'/>" + QByteArray("</g>").repeated(31);
    }
    kette += "<g id='k30'><line x2='1' stroke='black'/></g></defs><use href='#k0'/><line x2='1' stroke='black'/></svg>";
    // Entities nested five levels, each ten copies of the level below, around a 20-character text;
    // expected to be refused as damaged.
    const QByteArray lachen =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'hahahahahahahahahaha'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
        "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg'><text y='10'>&f;</text></svg>";
    const QByteArray aussen =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg'><text y='10'>&x;</text><line x2='1' stroke='black'/></svg>";
    // Selectors of descendants that try every way up a deep nesting: the matching is bounded,
    // the rest of the sheet left out.
    QByteArray stilbombe = "<svg xmlns='http://www.w3.org/2000/svg'><style>";
    for (int i = 0; i < 2000; ++i)
        stilbombe += QByteArray(".a ").repeated(30) + "{stroke-width:" + QByteArray::number(i) + "}";
    stilbombe += "</style>" + QByteArray("<g class='a'>").repeated(200) + "<line x2='1' stroke='black'/>" +
                 QByteArray("</g>").repeated(200) + "</svg>";
    // 250,000 empty comments before a comment that never closes; expected to be read.
    const QByteArray kommentare = "<svg xmlns='http://www.w3.org/2000/svg'><style>" + QByteArray("/**/").repeated(250000) +
                                  "line{stroke:red} /* ohne Ende</style><line x2='1' stroke='black'/></svg>";
    // One rule of 20,000 "*" selectors over 100,000 declarations (0.94 MB): each element would
    // merge 2 * 10^9 of them.
    const QByteArray sterne = "<svg xmlns='http://www.w3.org/2000/svg'><style>" + QByteArray("*,").repeated(19999) + "*{" +
                              QByteArray("fill:red;").repeated(100000) + "}</style><rect width='5' height='5'/></svg>";
    // Cases with an empty third field, such as the large sheet at index 3, give models that are
    // checked below.
    const std::vector<TSchlecht> faelle = {
        {"leer", "", "beschädigt"},
        {"Stilbombe", stilbombe, ""},
        {"Kommentare", kommentare, ""},
        {"grosse Stilvorlage", sterne, ""},
        {"Zeichensalat", QByteArray::fromHex("00ff13377b7d3c3c3e"), "kein gültiges XML"},
        {"anderes XML", "<html><body/></html>", "keine SVG-Zeichnung"},
        {"abgeschnitten", blatt("<line x1='0' y1='0' x2='5' y2='0' stroke='black'/>").left(150), "endet vorzeitig"},
        {"nichts Zeichenbares", blatt("<g/>"), "nichts Zeichenbares"},
        {"zu tief", tief, "zu tief verschachtelt"},
        {"Verweisbombe", bombe, "zu viele Elemente"},
        {"Verweiskette zu tief", kette, "zu tief verschachtelt"},
        {"Entitaetenbombe", lachen, "beschädigt"},
        {"Verweis auf sich selbst", blatt("<g id='a'><line x2='1' stroke='black'/><use href='#a'/></g>"), ""},
        {"fremde Datei als Entitaet", aussen, ""},
        {"Verweis nach aussen", blatt("<use href='other.svg#a'/><line x2='1' stroke='black'/>"), ""},
        {"unlesbare Zahlen", blatt("<line x1='NaN' y1='1e999' x2='--5' y2='.' stroke='black'/><circle r='1e400' stroke='black'/>"
                                   "<path d='M 0 0 L 1e300 1e300 L 1 1' stroke='black'/>"),
         ""},
        {"kaputte Transformation", blatt("<line x2='5' transform='rotate(' stroke='black'/><line x2='5' stroke='black'/>"), ""},
        {"Pfad bricht ab", blatt("<path d='M 0 0 L 5 5 X 7 7 L 9 9' stroke='black'/>"), ""},
    };
    const std::vector<TDxfZeichnung> modelle = schlechtes_pruefen(svg_lesen, faelle);
    // Nothing of a file outside the drawing is read.
    QFile rechner(QStringLiteral("/etc/hostname"));
    // When the file cannot be opened, fremd stays empty and the check passes for every element.
    const QString fremd = rechner.open(QIODevice::ReadOnly) ? QString::fromLatin1(rechner.readAll()).trimmed() : QString();
    for (const TDxfZeichnung &z : modelle)
        for (const TDxfElement &e : z.elemente)
            EXPECT_TRUE(fremd.isEmpty() || !e.zusatz().text.contains(fremd));
    // The large sheet is left out before any element merges it, and named once.
    const TDxfZeichnung &gross = modelle[3];
    // The square stays black: none of the sheet's fill:red reaches it.
    EXPECT_EQ(farben(gross), "S 000000");
    EXPECT_EQ(gross.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("SVG_STIL"), 1}}));
}

// currentColor is the colour the element ends up with, whichever comes first: color after the
// fill on the same element or in its style, or on a child that inherits the fill or stroke.
// The colours are those rsvg-convert paints at the square's middle.
TEST(SvgLeser, AktuelleFarbeNachKaskade)
{
    // Each case is a 20 by 20 square at 10,10, or a text, with currentColor given in a different
    // place.
    const struct {
        const char *name, *inhalt, *erwartet;
    } faelle[] = {
        {"color nach fill", "<rect x='10' y='10' width='20' height='20' fill='currentColor' color='#ffffcc'/>", "S ffffcc"},
        {"im Stil nach fill", "<rect x='10' y='10' width='20' height='20' style='fill:currentColor; color:#ffffcc'/>", "S ffffcc"},
        {"Kind setzt color", "<g fill='currentColor' color='red'><rect x='10' y='10' width='20' height='20' color='#0000ff'/></g>",
         "S 0000ff"},
        {"Kind setzt color im Stil",
         "<g style='fill:currentColor'><rect x='10' y='10' width='20' height='20' style='color:#0000ff'/></g>", "S 0000ff"},
        {"Strich vom Elternteil", "<g stroke='currentColor' color='red'><rect x='10' y='10' width='20' height='20' fill='#ffffcc' "
                                  "color='#0000ff'/></g>",
         "S ffffcc | L 0000ff"},
        {"Text", "<text x='10' y='20' font-size='5' fill='currentColor' color='#0000ff'>A</text>", "T 0000ff"},
        {"Rückfall nach Verweis", "<rect x='10' y='10' width='20' height='20' fill='url(#fehlt) currentColor' color='#ffffcc'/>",
         "S ffffcc"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray svg = blatt(f.inhalt);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(svg, z, fehler)) << fehler.toStdString();
        EXPECT_EQ(farben(z), f.erwartet);
        EXPECT_TRUE(z.auslassungen.empty());
        // Only a fill is compared with rsvg-convert, at (20, 20), the square's middle.
        if (z.elemente[0].art == TDxfArt::schraffur) {
            const int32_t rsvg = rsvg_farbe(svg, 20, 20);
            // rsvg_farbe gives -1 when rsvg-convert is missing, and the comparison is skipped.
            if (rsvg >= 0)
                EXPECT_EQ(rsvg, z.elemente[0].attribute.echtfarbe);
        }
    }
}

// A filter is not applied, but named. Where it paints the area over the shape (a flood, also
// merged or offset, a picture, noise, lighting, or no primitive at all: then nothing of the
// shape shows), only the shape's outline comes in, in its fill colour, so that it covers
// nothing; the stroke stays. A filter that keeps the shape (a blur, a shadow, a missing
// reference, a filter function) leaves it as it is.
TEST(SvgLeser, FilterWerdenGenanntUndVerdeckenNichts)
{
    // flut, vereint, versetzt, rauschen and leer paint over the shape; weich and schatten keep it.
    const char *filter = "<defs>"
                         "<filter id='flut'><feFlood flood-color='yellow' flood-opacity='0.3'/></filter>"
                         "<filter id='vereint'><feFlood flood-color='red' result='f'/>"
                         "<feMerge><feMergeNode in='f'/><feMergeNode in='SourceGraphic'/></feMerge></filter>"
                         "<filter id='versetzt'><feFlood flood-color='red'/><feOffset dx='5' dy='5'/></filter>"
                         "<filter id='rauschen'><feTurbulence baseFrequency='0.1'/></filter>"
                         "<filter id='leer'/>"
                         "<filter id='weich'><feGaussianBlur stdDeviation='1'/></filter>"
                         "<filter id='schatten'><feDropShadow dx='2' dy='2'/></filter>"
                         "</defs>";
    const struct {
        // A fill covered by the filter leaves its outline in the fill colour, or black where none
        // is given, as in "Flut im Stil".
        const char *name, *inhalt, *erwartet, *bericht;
    } faelle[] = {
        {"Flut", "<rect x='10' y='10' width='20' height='20' fill='#ff0000' filter='url(#flut)'/>", "L ff0000",
         "SVG_FILTERFLAECHE"},
        {"Flut im Stil", "<rect x='10' y='10' width='20' height='20' style='filter:url(\"#flut\")'/>", "L 000000",
         "SVG_FILTERFLAECHE"},
        {"vereinte Flut", "<rect x='10' y='10' width='20' height='20' filter='url(#vereint)'/>", "L 000000", "SVG_FILTERFLAECHE"},
        {"versetzte Flut", "<rect x='10' y='10' width='20' height='20' filter='url(#versetzt)'/>", "L 000000",
         "SVG_FILTERFLAECHE"},
        {"Rauschen", "<rect x='10' y='10' width='20' height='20' filter='url(#rauschen)'/>", "L 000000", "SVG_FILTERFLAECHE"},
        {"leerer Filter", "<rect x='10' y='10' width='20' height='20' filter='url(#leer)'/>", "L 000000", "SVG_FILTERFLAECHE"},
        {"Strich bleibt", "<rect x='10' y='10' width='20' height='20' fill='#ff0000' stroke='#0000ff' filter='url(#flut)'/>",
         "L 0000ff", "SVG_FILTERFLAECHE"},
        {"Gruppe: jede Form ihr Umriss, der Text bleibt",
         "<g filter='url(#flut)'><rect x='10' y='10' width='20' height='20' fill='#ff0000'/>"
         "<circle cx='50' cy='20' r='5' fill='#00ff00'/><text x='10' y='40' fill='#0000ff'>A</text></g>",
         "L ff0000 | K 00ff00 | T 0000ff", "SVG_FILTERFLAECHE"},
        {"Weichzeichner", "<rect x='10' y='10' width='20' height='20' filter='url(#weich)'/>", "S 000000", "SVG_FILTER"},
        {"Schatten", "<rect x='10' y='10' width='20' height='20' filter='url(#schatten)'/>", "S 000000", "SVG_FILTER"},
        {"fehlender Filter", "<rect x='10' y='10' width='20' height='20' filter='url(#fehlt)'/>", "S 000000", "SVG_FILTER"},
        {"Filterfunktion", "<rect x='10' y='10' width='20' height='20' style='filter:blur(2px)'/>", "S 000000", "SVG_FILTER"},
        {"kein Filter", "<rect x='10' y='10' width='20' height='20' filter='none'/>", "S 000000", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(blatt((QByteArray(filter) + f.inhalt).constData()), z, fehler)) << fehler.toStdString();
        EXPECT_EQ(farben(z), f.erwartet);
        // Outlines that replace a fill must have width 0; the blue one is the stroke kept in
        // "Strich bleibt" and is skipped by its colour.
        for (const TDxfElement &e : z.elemente)
            if (e.art == TDxfArt::polylinie && e.attribute.echtfarbe != 0x0000ff)
                EXPECT_EQ(e.attribute.linienstaerke, 0);
        bericht_pruefen(z, f.bericht);
    }
    // On the drawing's root as on any group.
    TDxfZeichnung z;
    QString fehler;
    // The filter is defined inside the root it applies to; the square's black fill becomes an
    // outline and the filter is named once.
    ASSERT_TRUE(svg_lesen("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' filter='url(#f)'>"
                          "<filter id='f'><feFlood/></filter><rect width='10' height='10'/></svg>",
                          z, fehler))
        << fehler.toStdString();
    EXPECT_EQ(farben(z), "L 000000");
    EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("SVG_FILTERFLAECHE"), 1}}));
}

// Style sheets by type, class and id, grouped and combined, descendant and child; the
// cascade as rsvg-convert paints it: presentation attributes, then the sheet by specificity
// and order, then the style attribute, then what is important. What the reader cannot
// match (other selectors, at-rules, sheets not in CSS) is named and left out. Long class
// attributes, long compounds and many rules under one class stay below the bound of work.
TEST(SvgLeser, StilvorlagenWieRsvg)
{
    // The start of a 20 by 20 square at 10,10 whose middle, (20, 20), is where rsvg-convert's
    // colour is read; each case closes the tag.
    const char *q = "<rect x='10' y='10' width='20' height='20' ";
    // verbindung is one compound of 300 classes .k0 to .k299, alle lists them in reverse,
    // ohne_eine lacks k150, fremde is "a" and 5000 other words, tiefe is "p" and 3000 others.
    QByteArray verbindung, alle, ohne_eine, fremde = "a", tiefe = "p";
    for (int i = 0; i < 300; ++i) {
        verbindung += ".k" + QByteArray::number(i);
        alle += " k" + QByteArray::number(299 - i);
        if (i != 150)
            ohne_eine += " k" + QByteArray::number(i);
    }
    for (int i = 0; i < 5000; ++i)
        fremde += " w" + QByteArray::number(i);
    for (int i = 0; i < 3000; ++i)
        tiefe += " g" + QByteArray::number(i);
    // rot gives the square a red fill and opens its class attribute, so each case adds the class
    // words and closes it with "'/>".
    const QByteArray gruen = "{fill:#00ff00}\n", blau = "{fill:#0000ff}\n", rot = "fill='red' class='";
    const struct {
        const char *name;
        QByteArray inhalt;
        const char *erwartet;
        std::map<QString, int64_t> bericht;
        // Marks the cases whose result rsvg-convert paints the same way; for the others the
        // comparison is skipped.
        bool wie_rsvg;
    } faelle[] = {
        {"Klasse", QByteArray("<style>.a { fill: #0000ff }</style>") + q + "class='a'/>", "S 0000ff", {}, true},
        {"Typ", QByteArray("<style>rect{fill:#0000ff}</style>") + q + "/>", "S 0000ff", {}, true},
        {"Id", QByteArray("<style>#r{fill:#0000ff}</style>") + q + "id='r'/>", "S 0000ff", {}, true},
        {"alle", QByteArray("<style>*{fill:#0000ff}</style>") + q + "/>", "S 0000ff", {}, true},
        {"Liste und verbunden", QByteArray("<style>circle, rect.a.b { fill: #0000ff } rect.c { fill: red }</style>") + q +
                                    "class=' b  a'/>",
         "S 0000ff", {}, true},
        {"Nachfahre und Kind", QByteArray("<style>.x > rect { fill: red } .x rect { fill: #0000ff } g > rect { stroke: #00ff00 }"
                                          "</style><g class='x'><g>") + q + "/></g></g>",
         "S 0000ff | L 00ff00", {}, true},
        {"Vorlage schlaegt Attribut", QByteArray("<style>rect{fill:#0000ff}</style>") + q + "fill='red'/>", "S 0000ff", {}, true},
        {"Stilattribut schlaegt Vorlage", QByteArray("<style>rect{fill:#0000ff}</style>") + q + "style='fill:#00ff00'/>",
         "S 00ff00", {}, true},
        {"wichtige Vorlage schlaegt Stilattribut", QByteArray("<style>rect{fill:#0000ff ! important}</style>") + q +
                                                       "style='fill:#00ff00'/>",
         "S 0000ff", {}, true},
        {"Spezifitaet vor Reihenfolge", QByteArray("<style>#r{fill:#0000ff} .a{fill:red} rect{fill:red}</style>") + q +
                                            "id='r' class='a'/>",
         "S 0000ff", {}, true},
        {"spaetere Regel gleicher Spezifitaet", QByteArray("<style>.a{fill:red} .b{fill:#0000ff}</style>") + q + "class='b a'/>",
         "S 0000ff", {}, true},
        {"verborgen", QByteArray("<style>.weg{display:none}</style>") + q + "class='weg'/>" + q + "fill='#0000ff'/>",
         "S 0000ff", {}, true},
        {"aktuelle Farbe aus der Vorlage", QByteArray("<style>rect{color:#0000ff}</style>") + q + "fill='currentColor'/>",
         "S 0000ff", {}, true},
        {"Kommentare und CDATA", QByteArray("<style><![CDATA[ /* rect{fill:red} */ <!-- rect { fill : #0000ff } --> ]]></style>") + q +
                                      "/>",
         "S 0000ff", {}, true},
        // An outline from a sheet of an illustration program: the square and its holes.
        {"Umriss", "<style type='text/css'>\n\t.st0{fill:none;}\n\t.st1{fill:none;stroke:#020202;stroke-miterlimit:10;}\n</style>"
                   "<circle class='st0' cx='5' cy='5' r='0'/>"
                   "<path class='st1' d='M10,10v20h20V10H10z M15,15h2v2h-2z'/>",
         "L 020202 | L 020202", {}, true},
        {"nicht unterstuetzt", QByteArray("<style>rect:first-child{fill:red} rect[width] {stroke:red} rect + rect{fill:red} "
                                          "@media print { rect { fill: red } } @import url(a.css); svg|rect{fill:red}</style>") +
                                   q + "fill='#0000ff'/>",
         "S 0000ff", {{QStringLiteral("SVG_STILREGEL"), 6}}, false},
        {"keine CSS-Vorlage", QByteArray("<style type='text/xsl'>rect{fill:red}</style>") + q + "fill='#0000ff'/>", "S 0000ff",
         {{QStringLiteral("SVG_STIL"), 1}}, false},
        // A list with an invalid selector drops its whole rule; a valid selector the reader cannot
        // match only leaves itself out.
        {"ungueltiger Selektor", QByteArray("<style>rect, $$$ {fill:red}</style>") + q + "fill='#0000ff'/>", "S 0000ff",
         {{QStringLiteral("SVG_STILREGEL"), 1}}, true},
        {"ungueltige Selektoren verschiedener Art",
         QByteArray("<style>rect, {fill:red} rect,,rect{fill:red} rect, .1a {fill:red} rect, rect:gibtsnicht {fill:red} "
                    "rect, rect:nth-child(x) {fill:red} rect, rect:not(>) {fill:red} rect, rect[width=20] {fill:red} "
                    "rect, svg|rect {fill:red} rect, > rect {fill:red} rect, rect > {fill:red} rect, rect$ {fill:red} "
                    "rect, ::before rect {fill:red}</style>") +
             q + "fill='#0000ff'/>",
         "S 0000ff", {{QStringLiteral("SVG_STILREGEL"), 12}}, true},
        {"gueltige Liste mit nicht unterstuetzten Selektoren",
         QByteArray("<style>rect:first-child, rect[width='20' i], circle ~ rect, *|rect, rect:not(.a, .b), rect "
                    "{fill:#0000ff}</style>") +
             q + "fill='red'/>",
         "S 0000ff", {{QStringLiteral("SVG_STILREGEL"), 1}}, true},
        // Valid CSS rsvg-convert does not know, and drops.
        {"gueltige Liste, die rsvg nicht kennt",
         QByteArray("<style>rect::before, rect:hover, rect:is(.a), rect:nth-child(2n+1 of .a), rect {fill:#0000ff}</style>") +
             q + "fill='red'/>",
         "S 0000ff", {{QStringLiteral("SVG_STILREGEL"), 1}}, false},
        {"Escape im Namen", QByteArray("<style>.a\\:b.\\63  {fill:#0000ff}</style>") + q + "class='a:b c'/>", "S 0000ff", {}, true},
        // 2,000 rules and 10,001 words: 2 * 10^7 tries, were the rules tried again for each word.
        {"eine Klasse oft", "<style>" + (".a" + gruen).repeated(1999) + ".a" + blau + "</style>" + q + rot +
                                QByteArray("a ").repeated(10001) + "'/>",
         "S 0000ff", {}, true},
        {"Verbindung vieler Klassen", "<style>" + verbindung + blau + "</style>" + q + rot + alle + " k7 k7'/>", "S 0000ff",
         {}, true},
        {"Verbindung, der eine Klasse fehlt", "<style>" + verbindung + blau + "</style>" + q + rot + ohne_eine + "'/>",
         "S ff0000", {}, true},
        {"Klasse unter vielen fremden", "<style>" + (".a.zz" + gruen).repeated(500) + ".a.w4999" + blau + "</style>" + q +
                                            rot + fremde + "'/>",
         "S 0000ff", {}, true},
        {"Vorfahr mit vielen Klassen", "<style>.p .q" + blau + ".g5000 .q" + gruen + "</style><g class='" + tiefe + "'>" +
                                           q + rot + "q'/></g>",
         "S 0000ff", {}, true},
        {"Tabulator und Zeilenende trennen", "<style>.a.b.c" + blau + "</style>" + q + rot + "a&#9;b&#10;c'/>", "S 0000ff",
         {}, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray svg = blatt(f.inhalt.constData());
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(svg, z, fehler)) << fehler.toStdString();
        EXPECT_EQ(farben(z), f.erwartet);
        // The report must match exactly, count by count, including no report at all.
        EXPECT_EQ(z.auslassungen, f.bericht);
        if (f.wie_rsvg && !z.elemente.empty()) {
            // The square's middle: its fill, or the paper where it has none.
            const int32_t rsvg = rsvg_farbe(svg, 20, 20);
            if (rsvg >= 0)
                EXPECT_EQ(rsvg, z.elemente[0].art == TDxfArt::schraffur ? z.elemente[0].attribute.echtfarbe : 0xffffff);
        }
    }
}

// Selectors beside the square's own in one rule: a valid one leaves the rule to paint the
// square, an invalid one drops it, by CSS's grammar; where rsvg-convert knows the selector, as
// it paints one drawing of all those squares. An open bracket runs to the sheet's end in CSS:
// those stay out of that drawing.
TEST(SvgLeser, SelektorlistenNachCss)
{
    // gueltig says whether the list ".qi, selector" is valid CSS: valid, the rule paints square i
    // blue; invalid, the whole rule drops and the square keeps its red.
    const struct {
        const char *selektor;
        bool gueltig, wie_rsvg;
    } faelle[] = {
        {"circle", true, true},
        {"*|circle", true, true},
        {"|circle", true, true},
        {"-a", true, true},
        {"--a", true, true},
        {"_a", true, true},
        {"#\\31 a", true, true},
        {".a\\:b", true, true},
        {"circle:first-child", true, true},
        {"circle:NTH-CHILD(2n)", true, true},
        {"circle:nth-child(2n + 1)", true, true},
        {"circle:nth-child(-n+3)", true, true},
        {"circle:nth-child(n- 1)", true, true},
        {"circle:nth-last-child( odd )", true, true},
        {"circle:nth-of-type(+5)", true, true},
        {"circle:not(.a, #b)", true, true},
        {"circle:lang(de)", true, true},
        {":root circle", true, true},
        {"g > circle", true, true},
        {"rect + circle", true, true},
        {"rect ~ circle", true, true},
        {"circle[r]", true, true},
        {"circle[r='5']", true, true},
        {"circle[r=\"5\"i]", true, true},
        {"circle[ r |= a ]", true, true},
        {"circle[*|r]", true, true},
        {"circle[title='{,}']", true, true},
        {"circle::before", true, false},
        {"circle:hover", true, false},
        {"circle:is(!)", true, false},
        {"circle:nth-child(2n of .a)", true, false},
        {"$$$", false, true},
        {"", false, true},
        {".1a", false, true},
        {"#1a", false, true},
        {".-", false, true},
        {"circle$", false, true},
        {"circle:gibtsnicht", false, true},
        {"circle::gibtsnicht", false, true},
        {"circle:nth-child(x)", false, true},
        {"circle:nth-child(+ 2n)", false, true},
        {"circle:nth-child(2 n)", false, true},
        {"circle:nth-child(2n+)", false, true},
        {"circle:nth-child(2n of)", false, true},
        {"circle:nth-of-type(2n of .a)", false, true},
        {"circle:not()", false, true},
        {"circle:not(>)", false, true},
        {"circle:not(.a,)", false, true},
        {"circle:lang()", false, true},
        {"circle:hover(", false, false},
        {"circle[", false, false},
        {"circle[r=5]", false, true},
        {"circle[r='5' x]", false, true},
        {"circle[5]", false, true},
        {"svg|circle", false, true},
        {"circle >", false, true},
        {"> circle", false, true},
        {"circle > > rect", false, true},
        {"circle || rect", false, true},
        {"circle::before.a", false, true},
        {"::before circle", false, true},
    };
    // Square i of 4 mm, 20 to a row, answers to class "qi".
    auto regel = [](size_t i, const char *selektor) {
        // Pairs the square's own class with the selector under test in one list, so only the
        // list's validity decides the colour.
        return ".q" + QByteArray::number(qulonglong(i)) + ", " + selektor + " {fill:#0000ff}\n";
    };
    // Squares of 4 mm, 5 mm apart, 20 to a row: square 23 sits at x 15, y 5.
    auto quadrat = [](size_t i) {
        return "<rect class='q" + QByteArray::number(qulonglong(i)) + "' x='" + QByteArray::number(qulonglong(i % 20 * 5)) +
               "' y='" + QByteArray::number(qulonglong(i / 20 * 5)) + "' width='4' height='4' fill='red'/>";
    };
    QByteArray vorlage, quadrate;
    // Each selector is first read alone; those rsvg-convert knows are also gathered into one sheet
    // and one drawing.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto &f = faelle[i];
        SCOPED_TRACE(f.selektor);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(svg_lesen(blatt(("<style>" + regel(i, f.selektor) + "</style>" + quadrat(i)).constData()), z, fehler))
            << fehler.toStdString();
        EXPECT_EQ(farben(z), f.gueltig ? "S 0000ff" : "S ff0000");
        if (f.wie_rsvg) {
            vorlage += regel(i, f.selektor);
            quadrate += quadrat(i);
        }
    }
    // One render of all gathered squares answers every case at once.
    const QImage rsvg = rsvg_bild(blatt(("<style>" + vorlage + "</style>" + quadrate).constData()));
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].selektor);
        // The middle of square i, 2 mm in from its corner: square 23 is read at (17, 7).
        const int32_t farbe = faelle[i].wie_rsvg ? farbe_bei(rsvg, double(i % 20 * 5) + 2, double(i / 20 * 5) + 2) : -1;
        // Cases rsvg-convert does not know, or a missing rsvg-convert, give -1 and are skipped.
        if (farbe >= 0)
            EXPECT_EQ(farbe, faelle[i].gueltig ? 0x0000ff : 0xff0000);
    }
}

} // namespace
