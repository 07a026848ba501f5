/*
 * Test helpers for the file-format tests, all working on the kernel's global drawing state. A
 * reset puts that state into a fixed starting point, and builders add single lines, a two-outline
 * gradient or a drawing that uses nearly every element kind and drawing-wide setting.
 * element_beschreibung, elemente and zeichnungszustand turn the present elements and settings into
 * text lines, so a drawing can be compared before and after a save and load. TDateibau::rahmen and
 * alle_datensaetze write files by hand in the older layouts. dateilage finds the header, settings
 * and element stream inside a written file by rewriting the stream and matching it.
 */
#include "dateitest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/elementstrom.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/koordinatensystem.h"
#include "kernel/linienstiltabellen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ansichten.h"
#include "kernel/farbpalette.h"
#include "kernel/schraffurordner.h"
#include "kernel/freihand.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <cstring>

namespace {

// Seventeen significant digits print each double so that it reads back to the same value, and tiny
// changes show in the text comparisons.
QString z(double v) { return QString::number(v, 'g', 17); }

// Formats each value as a double and joins them with spaces, so integer fields print without a
// fraction.
template <class T>
QString liste(std::initializer_list<T> werte)
{
    QStringList t;
    for (const T &w : werte)
        t << z(double(w));
    return t.join(QLatin1Char(' '));
}

// Gives the newest element the current undo level and swap state 0, so elemente() lists it and the
// writer saves it.
void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// A texture size of 0 prints as 100, so a record read without a size and one with size 100 give
// the same text.
QString fuellung(const auto &d)
{
    return QStringLiteral(" schraffur=%1 %2 rand=%3 %4 textur=%5 %6 %7 tr=%8")
        .arg(d.schraffurname, z(d.schraffurdrehung), z(d.rand), z(d.randfarbe), z(d.texturnummer),
             z(d.texturgroesse == 0 ? 100 : d.texturgroesse), z(d.texturdrehung), z(d.transparenz));
}

} // namespace

void zeichnung_zuruecksetzen()
{
    // After the empty drawing the fields below are set one by one, so every test sees the same
    // sheet, attributes and dimension inputs.
    leere_zeichnung_fuer_test();
    notsicherung_aktiv = 0;
    ansichtlinks = 0;
    ansichtoben = 0;
    weltbreite = 10000;
    welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    // 4790/4851 matches the first entry of blatttabelle set below, so the sheet origin and the
    // sheet table agree.
    blattlinks = 4790;
    blattoben = 4851;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    linienstil = 1;
    zeichenstift = 1;
    zeichenfarbe = 0;
    linienanfang = 0;
    linienende = 0;
    werkzeugcode = 0;
    dateizugriff = 0;
    punktanzahl = 0;
    punktanzahl2 = 0;
    flaechenfuellungaktiv = 0;
    mauerhintergrund = 0;
    mauerhintergrundfarbe = 0;
    neuergruppenname.clear();
    for (auto &n : ansichtsnamen)
        n.clear();
    zeichnungsinfo.init();
    zeichnungsinfo.clear();
    blattanzahl = 1;
    aktivesblatt = 1;
    blattnamen[1] = QStringLiteral("Blatt 1");
    blatttabelle[1] = {4790, 4851, 420, 297};
    zuladen = 0;
    eingabetext.clear();
    toleranztextoben.clear();
    toleranztextunten.clear();
    platzmangelrechts = 0;
    keinenullen = 0;
    zeichenm = 0;
    masstextstil = 0;
    kotenbezugswert = 0;
    kotensymbolgroesse = 4;
    kotendarstellung = 0;
    winkelmassabstand = 0;
    oeffnungshoehenmass = 0;
    zeichnunggeaendert = 0;
}

// The first four points form the outer square from 10 to 110, the last five the inner outline.
const double zweiumrisspunkte[9][2] = {{10, 10}, {110, 10}, {110, 110}, {10, 110},
                                        {50, 50}, {70, 50}, {70, 70}, {50, 70}, {52, 69}};

int32_t zweiumrissverlauf_anlegen()
{
    // punktanzahl2 is the total of both outlines and punktanzahl the first one, so the second
    // outline gets 9 - 4 = 5 points.
    punktanzahl2 = 9;
    punktanzahl = 4;
    for (int k = 0; k < 9; ++k) {
        punktlistex[size_t(k)] = zweiumrisspunkte[k][0];
        punktlistey[size_t(k)] = zweiumrisspunkte[k][1];
    }
    // Gradient option 7 uses the second count, as in the hand-built files.
    verlauf_anlegen(7, 0x102030, 0x405060, 1, 1);
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    // objektanzahl is the new element's number after the stamp.
    return objektanzahl;
}

int32_t neue_linie(double x1, double y1, double x2, double y2, int32_t farbe)
{
    // Called with four arguments this uses linie_anlegen's default colour; the global attributes
    // supply style and pen.
    linie_anlegen(farbe, x1, y1, x2, y2);
    stempeln();
    return objektanzahl;
}

void vollstaendige_zeichnung_anlegen(const QString &schraffurordner)
{
    // Layers, sub-layers, scales and flags.
    ebenennamen[2] = QStringLiteral("Grundriss Ä");
    ebenenmassstaebe[2] = 50;
    unterebenennamen[2][1] = QStringLiteral("Wände");
    unterebenennamen[2][2] = QStringLiteral("Möbel");
    unterebenennamen[2][3] = QStringLiteral("Türen");
    ebenennamen[3] = QStringLiteral("Schnitt");
    ebenensichtbarkeit[0][1] = 1;
    ebenensichtbarkeit[0][2] = 1;
    ebenensichtbarkeit[2][2] = 1;
    unterebenenanzeigemodi[2] = 2;
    aktiveunterebenen[2] = 3;
    ebenenanzeigemodus = 2;
    ebenenschutz[0][3] = 1;
    ebenenschutz[2][2] = 1;
    // Pen widths grow from 1250 for pen 1 to 7000 for pen 24, so each pen has its own value to
    // compare.
    for (int i = 1; i <= 24; ++i)
        stiftbreiten[size_t(i)] = 1000 + 250 * i;

    schraffurpfad = schraffurordner;
    zeichnungsschraffurverzeichnis = schraffurordner;
    // The hatch file is written into the folder so the name "Ziegel()999999" used below resolves
    // to an existing file.
    QDir().mkpath(schraffurordner);
    {
        QFile f(schraffurdateiname(QStringLiteral("Ziegel()999999")));
        f.open(QIODevice::WriteOnly);
        f.write("KSC\r\n1;2;3\r\n");
    }

    // Textures.
    QImage textur(8, 8, QImage::Format_RGB888);
    textur.fill(QColor(10, 200, 30));
    bildtexturnamen << QStringLiteral("GRAS.PNG");
    zeichnungstexturen << textur;
    zeichnungstexturanzahl = 1;

    // Sets the layer and sub-layer that the following elements take.
    auto ebene_setzen_aktiv = [](uint8_t e, uint8_t u) {
        aktiveebene = e;
        aktiveunterebene = u;
    };

    // Lines of every line kind, with markers, heights, styles, pens, colours.
    zeichenstift = 3;
    linienstil = 127; // the first element's style must reach the file
    neue_linie(10, 20, 30.5, 40.25, 255);
    linienstil = 2;
    // Start and end markers apply only to the 3D line; they are reset to 0 right after.
    linienanfang = 3;
    linienende = 17;
    linie3d_anlegen(0x00FF00, 1, 2, 3, 4, 5, 6);
    stempeln();
    linienanfang = 0;
    linienende = 0;
    ebene_setzen_aktiv(2, 2);
    mauerlinie_anlegen(7, 0, 0, 100, 0);
    stempeln();
    mauerkante_anlegen(8, 0, 5, 100, 5);
    stempeln();
    linie14_anlegen(9, 1, 1, 2, 2);
    stempeln();
    // Style 200 needs a 16-bit style tag, and -5 with pen 24 covers a negative style on the
    // highest pen.
    linienstil = 200;
    neue_linie(5, 5, 6, 6, 12345);
    linienstil = -5;
    zeichenstift = 24;
    neue_linie(7, 7, 8, 8, 12345);
    fixiermarke_setzen(objektanzahl, 1);

    // Arcs plain and filled, with hatch, texture, transparency and rotations.
    linienstil = 1;
    zeichenstift = 2;
    bogen_anlegen(0x112233, 100, 100, 20, 10, 15, 270, 30);
    stempeln();
    // A negative style gives a filled arc, which the setters below then hatch, texture and make
    // transparent.
    linienstil = -1;
    bogen_anlegen(0x445566, 150, 100, 25, 25, 0, 360, 0);
    stempeln();
    schraffurname_setzen(objektanzahl, QStringLiteral("Ziegel()999999"));
    schraffurdrehung_setzen(objektanzahl, 45);
    rand_setzen(objektanzahl, 1);
    fuellfarbe_setzen(objektanzahl, 0x0000FF);
    textur_setzen(objektanzahl, 1, 80, 90);
    transparenz_setzen(objektanzahl, 1);

    // Polygons, splines, Bézier curves, gradients.
    ebene_setzen_aktiv(2, 3);
    linienstil = 4;
    punktanzahl = 4;
    const double px[] = {0, 10, 10, 0}, py[] = {0, 0, 10, 10};
    for (int k = 0; k < 4; ++k) {
        punktlistex[size_t(k)] = px[k];
        punktlistey[size_t(k)] = py[k];
    }
    mauerhintergrund = 1;
    mauerhintergrundfarbe = 0xABCDEF;
    // dateizugriff is set only around polygon_anlegen, so the wall background reaches this polygon
    // and no later one.
    dateizugriff = 1;
    polygon_anlegen(0x202020);
    stempeln();
    dateizugriff = 0;
    schraffurdrehung_setzen(objektanzahl, 12.5f); // plain shape with a hatch angle
    linienstil = -3;
    punktanzahl = 4;
    for (int k = 0; k < 4; ++k) {
        punktlistex[size_t(k)] = px[k] + 50;
        punktlistey[size_t(k)] = py[k] + 50;
    }
    polygon_anlegen(0x303030);
    stempeln();
    schraffurname_setzen(objektanzahl, QStringLiteral("Ziegel()999999"));
    textur_setzen(objektanzahl, 1, 0, -20);
    transparenz_setzen(objektanzahl, 1);
    linienstil = 5;
    punktanzahl = 3;
    for (int k = 0; k < 3; ++k) {
        punktlistex[size_t(k)] = px[k] * 2;
        punktlistey[size_t(k)] = py[k] * 3;
    }
    spline_anlegen(0x404040);
    stempeln();
    splineart_setzen(objektanzahl, 2);
    rand_setzen(objektanzahl, 1);
    bezier_anlegen(0x505050, 1, 2, 3, 4, 5, 6, 7, 8);
    stempeln();
    // The Bézier curve with style -2 is filled; rim and fill colour are set on it after it exists.
    linienstil = -2;
    bezier_anlegen(0x606060, 9, 8, 7, 6, 5, 4, 3, 2);
    stempeln();
    rand_setzen(objektanzahl, 1);
    fuellfarbe_setzen(objektanzahl, 0x777777);
    punktanzahl = 5;
    // The five points stay in the list and also serve the two-outline gradient below.
    for (int k = 0; k < 5; ++k) {
        punktlistex[size_t(k)] = k * 3.25;
        punktlistey[size_t(k)] = k * k;
    }
    verlauf_anlegen(20, 0xFF0000, 0x00FFFF, 1, 1);
    stempeln();
    transparenz_setzen(objektanzahl, 1);
    // With punktanzahl2 = 5 and punktanzahl = 2, the last gradient has outlines of 2 and 3 points.
    punktanzahl2 = 5;
    punktanzahl = 2;
    verlauf_anlegen(7, 0x123456, 0x654321, 1, 0);
    stempeln();

    // Dimensions: linear with texts and tolerances, level mark, angle, opening height.
    ebene_setzen_aktiv(3, 1);
    // The dimension globals are read by bemassung_anlegen, so they are set before the call and
    // cleared after it to keep them off the later dimensions.
    toleranztextoben = QStringLiteral("+0,1");
    toleranztextunten = QStringLiteral("-0,2");
    eingabetext = QStringLiteral("123,5");
    masstextstil = 3;
    zeichenm = 1;
    platzmangelrechts = 1;
    keinenullen = 1;
    bemassung_anlegen(3, 0x0A0B0C, 0, 0, 100, 0, 0, 20, 100, 20, 50, 25);
    stempeln();
    masszahltexte_setzen(objektanzahl, QStringLiteral("ca. "), 1, 1, QStringLiteral(" mm"));
    eingabetext.clear();
    toleranztextoben.clear();
    toleranztextunten.clear();
    zeichenm = 0;
    // The level-mark values are read when kind 13 is created.
    kotenbezugswert = 1250;
    kotensymbolgroesse = 6;
    kotendarstellung = 1;
    bemassung_anlegen(13, 0, 10, 10, 10, 30, 0, 0, 40, 10, 0, 0);
    stempeln();
    bemassung_anlegen(10, 0, 0, 0, 10, 0, 0, 10, 5, 5, 3, 3);
    stempeln();
    // The opening-height flag is set only for the kind 2 dimension and cleared right after.
    oeffnungshoehenmass = 1;
    bemassung_anlegen(2, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0);
    stempeln();
    oeffnungshoehenmass = 0;

    // Texts and flowing texts.
    text_anlegen(QStringLiteral("Grüße €"), QStringLiteral("Arial"), 12, 13, 3.5f, 1.25f, 30, 1, 0,
                 1, 7, 8, 9, 0x0F0F0F);
    stempeln();
    // Each format line has one character per text character: "Erste Zeile" and its format line
    // both have 11, "Zweite" and its line both 6.
    textzeilen[1] = QStringLiteral("Erste Zeile");
    textformatzeilen[1] = QStringLiteral("00000000000");
    textzeilen[2] = QStringLiteral("Zweite");
    textformatzeilen[2] = QStringLiteral("111111");
    fliesstext_anlegen(QStringLiteral("Times"), 2, 20, 30, 80, 5, 15, 2, 0x101010, 0x202020, 1, 2,
                       3, 150);
    stempeln();

    // A group with two members.
    auswahlminx = auswahlminy = 0;
    auswahlmaxx = auswahlmaxy = 1;
    neuergruppenname = QStringLiteral("Gruppe A");
    gruppenanfang_anlegen();
    stempeln();
    neue_linie(200, 200, 210, 220);
    neue_linie(205, 205, 230, 215);
    gruppenende_anlegen();
    stempeln();
    gruppenausdehnung_aktualisieren(objektanzahl);

    // Bitmaps: axis-parallel, slightly rotated, area fill, with a mask; a metafile.
    QImage bild(4, 3, QImage::Format_RGB888);
    bild.fill(QColor(1, 2, 3));
    bild.setPixelColor(1, 1, QColor(200, 100, 50));
    bitmap_anlegen(0, bild, 10, 10, 50, 10, 10, 40, 1);
    stempeln();
    // The corner points 10.3, 9.8 tilt the second bitmap slightly, so it is not stored as
    // axis-parallel.
    bitmap_anlegen(0, bild, 10, 10, 50, 10.3, 9.8, 40, 0);
    stempeln();
    QImage maske(4, 3, QImage::Format_RGB888);
    maske.fill(Qt::black);
    // The black mask goes to the tilted bitmap only.
    bitmapmaske_setzen(objektanzahl, &maske);
    flaechenfuellungaktiv = 1;
    bitmap_anlegen(0, bild, 0, 0, 5, 0, 0, 5, 0);
    stempeln();
    flaechenfuellungaktiv = 0;
    // The byte array takes an explicit length of 20, so the bytes are stored exactly as given.
    metafile_anlegen(0, QByteArray("\xD7\xCD\xC6\x9A metafile bytes", 20), 1, 2, 3, 2, 1, 4);
    stempeln();
    metafile_anlegen(0, QByteArray("EMF", 3), 1, 2, 3, 2.2, 1.1, 4);
    stempeln();
    // A deleted line is not saved.
    neue_linie(0, 0, 1, 1);
    // Undo state -1 marks the line as deleted; elemente() skips it and it must not come back after
    // a load.
    undozustand_setzen(objektanzahl, int8_t(-1));

    // Views, sheets, information rows and the other drawing-wide values.
    ansichtsnamen[1] = QStringLiteral("Übersicht");
    pixelgroesse = 0.5;
    ansichtlinks = 4800;
    ansichtoben = 4900;
    // ansichtmerken stores the current view in slots 1 and 3, the second with another active
    // layer, so the two records differ.
    ansichtmerken(1);
    ansichtsnamen[3] = QStringLiteral("Detail");
    aktiveebene = 2;
    ansichtmerken(3);
    aktiveebene = 1;
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    blattanzahl = 2;
    blattnamen[2] = QStringLiteral("Ansicht Süd");
    blatttabelle[2] = {100, 200, 594, 420};
    aktivesblatt = 2;
    for (int zeile = 0; zeile < zeichnungsinfogespeichert; ++zeile)
        zeichnungsinfo.wert(zeile) = QStringLiteral("Wert %1 ä").arg(zeile);
    // Row 8 holds a CR LF pair, so a line break inside a value must survive the file.
    zeichnungsinfo.wert(8) = QStringLiteral("zwei\r\nZeilen");
    farbpalette[7] = 0x0102FE;
    koordinatenursprungx = 4812.5;
    koordinatenursprungy = 5100.25;
    rasterursprungx = 4800;
    rasterursprungy = 5000;
    rasterwinkel = 15;
    koordinatensystemwinkel = -30;
    // Complex patterns 1 to 20 get names n and simple ones 20 + n; their dash tables sit at 11 +
    // n, that is rows 12 to 31.
    for (int n = 1; n <= 20; ++n) {
        musternamen[size_t(n)] = QStringLiteral("Komplex %1").arg(n);
        musternamen[size_t(20 + n)] = QStringLiteral("Einfach %1").arg(n);
        komplexemuster[size_t(n)].fest = uint8_t(n % 2);
        komplexemuster[size_t(n)].festlaenge = 0.5f * n;
        for (int k = 1; k <= 12; ++k) {
            komplexemuster[size_t(n)].codes[size_t(k)] = uint8_t(n + k);
            strichfolge[size_t(11 + n)][size_t(k)] = n * 0.25 + k;
        }
        strichpaar[size_t(11 + n)][1] = 12 + n;
        strichpaar[size_t(11 + n)][2] = 6;
    }
    freihandueberstand = 4.5;
    freihandauslenkungen = 9;
    freihandauslenkungsfaktor = 2;
    freihandueberstandrelativ = 1;
    freihandschnell = 0;
    layoutmodus = 1;
    einheit = 3;
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    zeichnungsmassstab = 200;
    masszahlwaagerecht = 1;
    editiertemasszahlfarbe = 0x00AA00;
    heftrandlinks = 1;
    kotengroesse = 5.5;
    bemassungsfont = QStringLiteral("Arial Narrow");
    // The drawing is left on layer 2, sub-layer 2, so the active layer differs from its reset
    // value.
    aktiveebene = 2;
    aktiveunterebene = 2;
}

QString element_beschreibung(int32_t i)
{
    // datensatznummern maps the element number to its slot in the list for its kind, which holds
    // the data read below.
    const TObjektart a = objektart(i);
    const int32_t platz = datensatznummern[size_t(i)];
    QString t = QStringLiteral("art=%1 fix=%2 ").arg(a).arg(fixiermarke(i));
    if (ist_linienart(a)) {
        const Tliniendaten &l = *linienliste[platz];
        double z1 = 0, z2 = 0;
        // Line kinds keep their heights apart from the line record, so linien_z supplies them.
        linien_z(i, z1, z2);
        t += liste({l.x1, l.y1, z1, l.x2, l.y2, z2}) +
             QStringLiteral(" f=%1 s=%2 p=%3 e=%4/%5 ende=%6/%7")
                 .arg(l.farbe).arg(l.linienstil).arg(l.stift).arg(l.ebene).arg(l.unterebene)
                 .arg(l.linienanfang).arg(l.linienende);
    } else if (a == art_bogen) {
        const tbogendaten &b = *bogenliste[platz];
        t += liste({b.mx, b.my, b.rx, b.ry, double(b.startwinkel), double(b.endwinkel), double(b.drehung)}) +
             QStringLiteral(" f=%1 s=%2 p=%3 e=%4/%5").arg(b.farbe).arg(b.linienstil).arg(b.stift)
                 .arg(b.ebene).arg(b.unterebene) + fuellung(b);
    } else if (a == art_polygon || a == art_spline || a == art_verlauf) {
        const Tpolygondaten &p = *polygonliste[platz];
        t += QStringLiteral("n=%1 n2=%2 ").arg(p.punktzahl).arg(p.punktzahl2);
        for (int k = 0; k < p.punktzahl; ++k)
            t += z(p.xwerte[size_t(k)]) + QLatin1Char(',') + z(p.ywerte[size_t(k)]) + QLatin1Char(' ');
        t += QStringLiteral("f=%1 f2=%2 v=%3 s=%4 p=%5 e=%6/%7 sa=%8 mauer=%9/%10")
                 .arg(p.farbe).arg(p.farbe2).arg(p.verlaufsart).arg(p.linienstil).arg(p.stift)
                 .arg(p.ebene).arg(p.unterebene).arg(p.splineart).arg(p.mauerhintergrund)
                 .arg(p.mauerhintergrundfarbe) + fuellung(p);
    } else if (a == art_bezier) {
        const Tbezierdaten &b = *bezierliste[platz];
        t += liste({b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.x4, b.y4}) +
             QStringLiteral(" f=%1 s=%2 p=%3 e=%4/%5").arg(b.farbe).arg(b.linienstil).arg(b.stift)
                 .arg(b.ebene).arg(b.unterebene) + fuellung(b);
    } else if (a == art_bemassung) {
        const tmessdaten &m = *bemassungsliste[platz];
        t += liste({m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4, m.zusatzwert, m.zahlx, m.zahly,
                    m.bezugswert, m.symbolgroesse});
        t += QStringLiteral(" art=%1 f=%2 e=%3/%4 ").arg(m.art).arg(m.farbe).arg(m.ebene).arg(m.unterebene);
        t += QStringList{m.masstext, m.obertoleranz, m.untertoleranz, m.schrift, m.textvor, m.textnach}
                 .join(QLatin1Char('|'));
        t += QLatin1Char(' ') + liste({double(m.texthoehe), double(m.toleranztexthoehe),
                                       double(m.begrenzungsgroesse), double(m.linienueberstand),
                                       double(m.hilfslinienueberstand), double(m.hilfslinienlaenge)});
        t += QLatin1Char(' ') + liste<int>({m.begrenzungsart, m.zahlposition, m.zahlformat, m.linienstift,
                                            m.hilfslinienstift, m.begrenzungsstift, m.nachrechts,
                                            m.ohnenullen, m.ohnelinie, m.symbolart, m.gefuellt, m.mitr,
                                            m.mitd, m.mitm, m.mitdurchmesserzeichen, m.miteinheit,
                                            m.mitgradzeichen, m.mitplusminus, m.toleranzflach,
                                            m.mittilde, m.dezimalenglisch, m.textstil});
    } else if (a == art_gruppenanfang) {
        const tgruppendaten &g = *gruppenliste[platz];
        t += liste({g.x1, g.y1, g.x2, g.y2}) + QStringLiteral(" e=%1/%2 ").arg(g.ebene).arg(g.unterebene) + g.name;
    } else if (a == art_text) {
        const Ttextdaten &x = *textliste[platz];
        t += liste({x.x, x.y, double(x.hoehe), double(x.textwert), double(x.winkel)}) +
             QStringLiteral(" %1|%2 ").arg(x.text, x.schrift) +
             liste<int>({x.fett, x.kursiv, x.unterstrichen, x.textbyte1, x.textbyte2, x.textbyte3,
                         x.farbe, x.ebene, x.unterebene});
    } else if (a == art_fliesstext) {
        const Tfliestextdaten &f = *fliesstextliste[platz];
        t += liste({f.x, f.y, double(f.boxbreite), double(f.breite), double(f.hoehe), double(f.winkel)});
        for (int k = 1; k <= f.zeilenzahl; ++k)
            t += QLatin1Char(' ') + f.zeilen[size_t(k)] + QLatin1Char('/') + f.formatzeilen[size_t(k)];
        t += QLatin1Char(' ') + f.schrift + QLatin1Char(' ') +
             liste<int>({f.zeilenzahl, f.absatzformat, f.farbe, f.farbe2, f.textverlauf,
                         f.schattenrichtung, f.schattengroesse, f.zeilenabstand, f.ebene, f.unterebene});
    } else if (a == art_bitmap || a == art_flaechenfuellung) {
        const Tbitmapdaten &b = *bitmapliste[platz];
        t += liste({b.x1, b.y1, b.x2, b.y2, b.x3, b.y3}) +
             QStringLiteral(" f=%1 e=%2/%3 tr=%4 maske=%5 png=%6")
                 .arg(b.farbe).arg(b.ebene).arg(b.unterebene).arg(b.transparent).arg(b.maskevorhanden)
                 .arg(QString::fromLatin1(b.bilddaten.toHex()));
        // The mask is decoded and only its first pixel printed, so a mask that changes colour in a
        // round trip shows up.
        if (b.maskevorhanden)
            t += QStringLiteral(" maskenbild=%1").arg(QImage::fromData(b.maske).convertToFormat(QImage::Format_RGB888).pixel(0, 0));
    } else if (a == art_metafile) {
        const Tmetafiledaten &m = *metafileliste[platz];
        t += liste({m.x1, m.y1, m.x2, m.y2, m.x3, m.y3}) +
             QStringLiteral(" f=%1 e=%2/%3 %4").arg(m.farbe).arg(m.ebene).arg(m.unterebene)
                 .arg(QString::fromLatin1(m.metafiledaten.toHex()));
    }
    return t;
}

QStringList elemente()
{
    QStringList t;
    // Element numbers start at 1; undo state 0 or below, or one above the current level, leaves an
    // element out, as the deleted line above shows.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TUndomarke u = undozustand(i);
        if (u > 0 && u <= undostufe)
            t << element_beschreibung(i);
    }
    return t;
}

QStringList zeichnungszustand()
{
    QStringList t;
    // Layers without a name are skipped, so only used layers and sub-layers appear in the
    // comparison.
    for (int l = 1; l <= 64; ++l) {
        if (ebenennamen[size_t(l)].isEmpty())
            continue;
        QString e = QStringLiteral("ebene %1 %2 %3 %4 %5 %6 schutz %7")
                        .arg(l).arg(ebenennamen[size_t(l)]).arg(ebenensichtbarkeit[0][size_t(l)])
                        .arg(z(ebenenmassstaebe[size_t(l)])).arg(unterebenenanzeigemodi[size_t(l)])
                        .arg(aktiveunterebenen[size_t(l)]).arg(ebenenschutz[0][size_t(l)]);
        for (int s = 1; s <= 64; ++s)
            if (!unterebenennamen[size_t(l)][size_t(s)].isEmpty())
                e += QStringLiteral(" [%1 %2 %3 %4]").arg(s).arg(unterebenennamen[size_t(l)][size_t(s)])
                         .arg(ebenensichtbarkeit[size_t(l)][size_t(s)]).arg(ebenenschutz[size_t(l)][size_t(s)]);
        t << e;
    }
    t << QStringLiteral("aktiv %1/%2 modus %3").arg(aktiveebene).arg(aktiveunterebene).arg(ebenenanzeigemodus);
    for (int i = 1; i <= 24; ++i)
        t << QStringLiteral("stift %1 %2").arg(i).arg(stiftbreiten[size_t(i)]);
    // Each named view is compared as the hex of its full byte record.
    for (int n = 1; n <= 24; ++n)
        if (!ansichtsnamen[size_t(n)].isEmpty())
            t << QStringLiteral("ansicht %1 ").arg(ansichtsnamen[size_t(n)]) +
                     QString::fromLatin1(ansicht_als_bytes(ansichten[size_t(n)]).toHex());
    t << QStringLiteral("blaetter %1 aktiv %2").arg(blattanzahl).arg(aktivesblatt);
    for (int i = 1; i <= blattanzahl; ++i)
        t << QStringLiteral("blatt %1 %2 %3 %4 %5").arg(blattnamen[size_t(i)]).arg(blatttabelle[size_t(i)].x)
                 .arg(blatttabelle[size_t(i)].y).arg(blatttabelle[size_t(i)].breite).arg(blatttabelle[size_t(i)].hoehe);
    for (int zeile = 0; zeile < zeichnungsinfogespeichert; ++zeile)
        t << QStringLiteral("info %1 %2").arg(zeile).arg(zeichnungsinfo.wert(zeile));
    // All 45 palette entries are listed, which covers the changed entry 7.
    for (int k = 1; k <= 45; ++k)
        t << QStringLiteral("farbe %1 %2").arg(k).arg(farbpalette[size_t(k)]);
    t << QStringLiteral("texturen ") + bildtexturnamen.join(QLatin1Char(',')) +
             QStringLiteral(" %1").arg(zeichnungstexturanzahl);
    for (const QImage &b : zeichnungstexturen)
        t << QStringLiteral("texturbild %1x%2 %3").arg(b.width()).arg(b.height()).arg(b.pixel(0, 0));
    t << QStringLiteral("schraffuren ") + bildschraffurnamen.join(QLatin1Char(','));
    t << QStringLiteral("ursprung ") + liste({koordinatenursprungx, koordinatenursprungy, rasterursprungx,
                                              rasterursprungy, rasterwinkel, koordinatensystemwinkel});
    for (int n = 1; n <= 20; ++n) {
        const TKomplexesmuster &m = komplexemuster[size_t(n)];
        QString e = QStringLiteral("muster %1 %2 %3 %4 %5 ").arg(n).arg(musternamen[size_t(n)])
                        .arg(musternamen[size_t(20 + n)]).arg(m.fest).arg(z(m.festlaenge));
        for (int k = 1; k <= 12; ++k)
            e += QStringLiteral("%1/%2 ").arg(m.codes[size_t(k)]).arg(z(strichfolge[size_t(11 + n)][size_t(k)]));
        e += z(strichpaar[size_t(11 + n)][1]) + QLatin1Char(' ') + z(strichpaar[size_t(11 + n)][2]);
        t << e;
    }
    t << QStringLiteral("freihand ") + liste({freihandueberstand, freihandauslenkungen, freihandauslenkungsfaktor,
                                              double(freihandueberstandrelativ), double(freihandschnell)});
    // blattoben is not part of this line; the sheet is compared through its width, height,
    // blattlinks and the layout mode.
    t << QStringLiteral("blatt %1 %2 %3 layout %4").arg(z(blattbreite), z(blatthoehe)).arg(blattlinks).arg(layoutmodus);
    t << QStringLiteral("einheit %1 %2 %3 massstab %4").arg(einheit).arg(z(einheitenfaktor), einheitenname, z(zeichnungsmassstab));
    t << QStringLiteral("bemassung %1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(masszahlwaagerecht).arg(editiertemasszahlfarbe).arg(heftrandlinks).arg(z(kotengroesse))
             .arg(bemassungsfont).arg(z(masstexthoehe)).arg(masslinienstift).arg(z(winkelsymbolgroesse))
             .arg(massbegrenzungsstift);
    return t;
}

void alle_datensaetze(TDateibau &b, double dx, double dy, const QByteArray &png)
{
    TSchreibpuffer &p = b.p;
    // trenner() decides whether records end with terminators, and the format word decides which
    // optional bytes are written.
    const bool neu = b.trenner();
    const uint16_t fw = b.formatwort;
    // Every point is moved by dx, dy, so the same records can be written with sheet-relative
    // coordinates for the older layouts.
    auto punkt = [&](double x, double y) {
        p.dbl(x + dx);
        p.dbl(y + dy);
    };
    // Transparency bytes exist only above format word 3.
    auto transparenz = [&] {
        if (fw > 3)
            p.byte(0);
    };
    // An empty hatch name, a rim byte and a fill colour; layouts with terminators add a word and a
    // byte more.
    auto fuellblock = [&] {
        p.kurztext(QString());
        p.byte(1);
        p.long32(0x123456);
        if (neu) {
            p.word(0);
            p.byte(0);
        }
    };
    // Colour, pen and style come first, so every record below uses them.
    p.byte('C');
    p.long32(0x00AA00);
    p.byte('P');
    p.byte(2);
    p.byte('S');
    p.sbyte(1);

    p.byte('L');
    punkt(1, 2);
    punkt(3, 4);
    b.abschluss();
    p.byte('3');
    punkt(5, 6);
    p.dbl(7);
    punkt(8, 9);
    p.dbl(10);
    b.abschluss();
    for (char t : {'R', 'W', 'O'}) {
        p.byte(uint8_t(t));
        punkt(11, 12);
        punkt(13, 14);
        b.abschluss();
    }

    p.byte('B');
    punkt(20, 21);
    p.dbl(5);
    p.dbl(3);
    p.single(10);
    p.single(200);
    p.single(15);
    transparenz();
    b.abschluss();
    p.byte('b');
    punkt(22, 23);
    p.dbl(4);
    p.dbl(4);
    p.single(0);
    p.single(360);
    p.single(0);
    fuellblock();
    transparenz();
    b.abschluss();

    for (char t : {'F', 'f', 'A', 'a'}) {
        p.byte(uint8_t(t));
        p.word(3);
        punkt(30, 31);
        punkt(40, 31);
        punkt(35, 39);
        if (t == 'f' || t == 'a')
            fuellblock();
        transparenz();
        // Only the 'A' and 'a' records carry one more byte from format word 7 on.
        if ((t == 'A' || t == 'a') && fw >= 7)
            p.byte(0);
        b.abschluss();
    }
    for (char t : {'K', 'k'}) {
        p.byte(uint8_t(t));
        punkt(50, 51);
        punkt(60, 61);
        punkt(53, 55);
        punkt(57, 58);
        if (t == 'k')
            fuellblock();
        transparenz();
        b.abschluss();
    }

    // Gradients: one outline, and two (option 7 with the second count).
    p.byte('V');
    p.word(4);
    p.byte(20);
    p.long32(0xFF);
    p.long32(0xFF00);
    punkt(70, 70);
    punkt(80, 70);
    punkt(80, 80);
    punkt(70, 80);
    // The gradient's extra byte exists from format word 4 on.
    if (fw >= 4)
        p.byte(0);
    b.abschluss();
    // Option 7 carries a second count after the option byte: 3 points in the second outline of 6.
    p.byte('V');
    p.word(6);
    p.byte(7);
    p.word(3);
    p.long32(0xFF);
    p.long32(0xFF00);
    for (int k = 0; k < 6; ++k)
        punkt(70 + k, 90 + k * k);
    if (fw >= 4)
        p.byte(0);
    b.abschluss();

    // Dimensions: linear with a placed number, an angle symbol (its fourth point is a length),
    // and the older record.
    p.byte('l');
    p.byte(3);
    p.byte(4);
    b.abschluss();
    // With laenge the fourth pair is written raw, without the dx, dy offset, because the angle
    // symbol stores a length there; without zahl the number position is written as 0, 0.
    auto bemassung = [&](char tag, uint8_t art, bool laenge, bool zahl) {
        p.byte(uint8_t(tag));
        punkt(100, 100);
        punkt(150, 100);
        punkt(100, 120);
        if (laenge) {
            p.dbl(5);
            p.dbl(6);
        } else {
            punkt(150, 120);
        }
        p.byte(art);
        if (zahl) {
            punkt(125, 95);
        } else {
            p.dbl(0);
            p.dbl(0);
        }
        p.kurztext(QString());
        p.byte(0);
        p.byte(0);
        p.kurztext(QStringLiteral("Arial"));
        p.single(3.5f);
        p.byte(2);
        p.single(2.5f);
        p.byte(3);
        p.single(1.5f);
        p.single(2.0f);
        p.single(5.0f);
        if (tag == 'e') {
            p.kurztext(QString());
            p.kurztext(QString());
            p.single(2.5f);
            for (int k = 0; k < 10; ++k)
                p.byte(0);
            // Format word 8 and above add three bytes to the 'e' record.
            if (fw >= 8)
                for (int k = 0; k < 3; ++k)
                    p.byte(0);
        }
        b.abschluss();
    };
    bemassung('e', 3, false, true);
    bemassung('e', 10, true, false);
    bemassung('M', 1, false, false);

    p.byte('T');
    punkt(200, 210);
    p.single(3.5f);
    p.single(0);
    p.single(0);
    for (int k = 0; k < 6; ++k)
        p.byte(0);
    p.kurztext(QStringLiteral("Alt"));
    p.kurztext(QStringLiteral("Arial"));
    b.abschluss();
    p.byte('d');
    p.long32(0x0000FF);
    p.byte(0);
    p.byte(0);
    p.byte(0);
    p.byte(100);
    b.abschluss();
    p.byte('D');
    punkt(220, 230);
    p.single(3.5f);
    p.single(50);
    p.single(0);
    p.byte(1);
    p.byte(1);
    p.kurztext(QStringLiteral("Arial"));
    p.kurztext(QStringLiteral("Zeile"));
    p.kurztext(QStringLiteral("00000"));
    b.abschluss();

    p.byte('G');
    punkt(0, 0);
    punkt(1, 1);
    p.kurztext(QStringLiteral("G1"));
    b.abschluss();
    p.byte('L');
    punkt(240, 240);
    punkt(250, 245);
    b.abschluss();
    p.byte('Y');
    b.abschluss();

    // Pictures: the axis-parallel one names a file beside the drawing in the older variants.
    p.byte('I');
    punkt(300, 300);
    // The far corner is written by hand with the same offset as punkt.
    p.dbl(340 + dx);
    p.dbl(330 + dy);
    // From the length on: the PNG bytes, the transparent flag, the area-fill flag.
    auto bilddaten = [&] {
        p.long32(int32_t(png.size()));
        p.bytes(png);
        if (fw >= 3)
            p.byte(0);
        if (fw > 5) {
            b.abschluss();
            p.byte(0);
        }
        b.abschluss();
    };
    // Layouts without terminators store a file name beside the drawing in place of the PNG bytes.
    if (neu)
        bilddaten();
    else
        p.kurztext(QStringLiteral("bild.png"));
    p.byte(0xD6);
    punkt(300, 350);
    punkt(340, 352);
    punkt(298, 380);
    bilddaten();
    // Twelve bytes are the raw pixels of a 2 × 2 image at three bytes each.
    const QByteArray roh("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12);
    p.byte('i');
    punkt(400, 400);
    p.dbl(420 + dx);
    p.dbl(410 + dy);
    p.word(2);
    p.word(2);
    p.bytes(roh);
    b.abschluss();
    p.byte(0xF6);
    punkt(400, 450);
    punkt(420, 451);
    punkt(399, 470);
    p.word(2);
    p.word(2);
    p.bytes(roh);
    b.abschluss();
    p.byte('J');
    punkt(500, 500);
    p.dbl(540 + dx);
    p.dbl(530 + dy);
    // The metafile payload is preceded by its length, here 9 bytes.
    p.long32(9);
    p.bytes("WMF-Daten", 9);
    b.abschluss();
    p.byte('j');
    punkt(500, 550);
    punkt(540, 553);
    punkt(497, 580);
    p.long32(9);
    p.bytes("WMF-Daten", 9);
    b.abschluss();
    b.ende();
}


TDateilage dateilage(const QByteArray &datei)
{
    TDateilage l;
    // Signature, format word, sheet flag and size, pen count and 24 widths: 209 bytes; then
    // the terminator, or the preview's length and the preview before it.
    constexpr qsizetype stifteende = 209;
    // A terminator at byte 209 means no preview; otherwise the 4-byte length gives the header end,
    // for example 209 + 4 + 84726 + 3 = 84942.
    if (datei.mid(stifteende, 3) == QByteArray("{|}")) {
        l.kopfende = stifteende + 3;
    } else {
        uint32_t laenge = 0;
        std::memcpy(&laenge, datei.constData() + stifteende, 4);
        l.kopfende = stifteende + 4 + qsizetype(laenge) + 3;
    }
    // The drawing settings end with a terminator, and the first tagged record is '&'.
    l.abschnittende = datei.indexOf(QByteArray("{|}&"), l.kopfende) + 3;
    // The element stream, written again the same way.
    TElementschreiber schreiber(formatwort_bestimmen());
    TSchreibpuffer strom;
    QList<qsizetype> enden;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (element_zu_speichern(i) && schreiber.element_schreiben(i, strom))
            enden << strom.daten.size();
    // The end tag is followed by the printer's name as a short string, and nothing else.
    for (qsizetype n = 0; n <= 255 && n + 2 <= datei.size(); ++n)
        if (datei.at(datei.size() - n - 2) == char(elementtag::ende) &&
            uint8_t(datei.at(datei.size() - n - 1)) == n) {
            l.stromende = datei.size() - n - 2;
            break;
        }
    // The stream ends right before the end tag, so its start is that position minus the rewritten
    // length, and the bytes there must equal the rewritten stream.
    l.stromanfang = l.stromende - strom.daten.size();
    EXPECT_EQ(datei.mid(l.stromanfang, strom.daten.size()), strom.daten);
    for (qsizetype e : enden)
        l.elementenden << l.stromanfang + e;
    return l;
}

void TDateibau::rahmen(uint16_t blattbreite, uint16_t blatthoehe)
{
    // A length byte, the signature and zero padding to eight characters: "PA1.00" gets two zeros.
    p.byte(uint8_t(signatur.size()));
    p.bytes(signatur);
    for (qsizetype k = signatur.size(); k < 8; ++k)
        p.byte(0);
    // Only "tI1.02" and layouts with terminators carry a format word.
    if (signatur == "tI1.02" || trenner())
        p.word(formatwort);
    // "Tiroka" files have no sheet flag byte.
    if (signatur != "Tiroka")
        p.byte(1);
    p.word(blattbreite);
    p.word(blatthoehe);
    p.byte(24);
    // Pen widths 0.1 to 2.4 in steps of 0.1.
    for (int i = 1; i <= 24; ++i)
        p.dbl(0.1 * i);
    abschluss();
    if (formatwort > 0) {
        // Format words 1 and 2 have extra zero blocks here and 20 short names after this section.
        if (formatwort == 1 || formatwort == 2)
            p.bytes(QByteArray(49, '\0'));
        p.byte(0);
        p.long32(3);
        p.long32(8);
        p.dbl(3);
        p.byte(1);
        if (formatwort == 1 || formatwort == 2)
            p.bytes(QByteArray(31 * 64, '\0'));
        abschluss();
    }
    if (formatwort == 1 || formatwort == 2) {
        for (int n = 1; n <= 20; ++n)
            p.kurztext(QStringLiteral("Alt %1").arg(n));
        abschluss();
    }
    // Layers.
    p.byte(1);
    // ebenen and unterebenen set how many layers and sub-layers each file gets; each list closes
    // with a 0 byte.
    for (int l = 1; l <= ebenen; ++l) {
        p.kurztext(QStringLiteral("Ebene %1").arg(l));
        p.byte(1);
        p.dbl(0);
        p.byte(1);
        p.byte(1);
        for (int u = 1; u <= unterebenen; ++u) {
            p.kurztext(QStringLiteral("Unterebene %1").arg(u));
            p.byte(1);
        }
        p.byte(0);
    }
    p.byte(0);
    p.byte(1);
    p.byte(1);
    abschluss();
    // Drawing settings.
    if (formatwort < 3)
        p.bytes(QByteArray(72, '\0'));
    p.byte(1);
    p.dbl(1.0);
    p.byte(0);
    p.byte(0);
    p.byte(0);
    p.dbl(100);
    p.byte(0);
    p.byte(0);
    for (int k = 0; k < 6; ++k)
        p.byte(0);
    // The two "roka" signatures carry no dimension settings.
    if (signatur != "Tiroka" && signatur != "tIroka") {
        p.byte(3);
        p.single(1.5f);
        p.single(2.5f);
        p.single(2.5f);
        p.single(1.414f);
        p.dbl(20);
        p.byte(3);
        p.single(3.5f);
        p.kurztext(QStringLiteral("Arial"));
        // Format words above 7 add one more byte after the dimension font.
        if (formatwort > 7)
            p.byte(0);
    }
    abschluss();
}

void DateiTest::SetUp()
{
    // The temporary folder must exist, because the tests write their files and hatch folders into
    // it.
    ASSERT_TRUE(ordner.isValid());
    zeichnung_zuruecksetzen();
}

// Resetting again after each test keeps changed globals from reaching the next test.
void DateiTest::TearDown() { zeichnung_zuruecksetzen(); }
