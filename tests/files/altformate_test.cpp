// The older file variants store the elements relative to the sheet's top-left corner, with
// no terminators: read back, every element kind lies exactly where the same record stored
// absolutely in the newest variant lies, moved by the sheet corner once.
#include "dateitest.h"

#include "files/zeichnungsdatei.h"
#include "kernel/bildspeicher.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "mainwindow/blaetter.h"
#include "testhilfen.h"
#include "windowfunctions/ansicht.h"

#include <QFile>
#include <QImage>

namespace {

// Every record kind of the element stream at known coordinates, plus (dx, dy): the older
// variants store them relative to the sheet corner (0, 0), the newest absolutely. Fields that
// only some variants carry hold their default, so both readings must agree in every field.
void alle_datensaetze(TDateibau &b, double dx, double dy, const QByteArray &png)
{
    TSchreibpuffer &p = b.p;
    const bool neu = b.trenner();
    const uint16_t fw = b.formatwort;
    auto punkt = [&](double x, double y) {
        p.dbl(x + dx);
        p.dbl(y + dy);
    };
    auto transparenz = [&] {
        if (fw > 3)
            p.byte(0);
    };
    auto fuellblock = [&] {
        p.kurztext(QString());
        p.byte(1);
        p.long32(0x123456);
        if (neu) {
            p.word(0);
            p.byte(0);
        }
    };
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
    if (fw >= 4)
        p.byte(0);
    b.abschluss();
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
    p.dbl(340 + dx);
    p.dbl(330 + dy);
    if (neu) {
        p.long32(int32_t(png.size()));
        p.bytes(png);
        if (fw >= 3)
            p.byte(0);
        if (fw > 5) {
            b.abschluss();
            p.byte(0);
        }
        b.abschluss();
    } else {
        p.kurztext(QStringLiteral("bild.png"));
    }
    p.byte(0xD6);
    punkt(300, 350);
    punkt(340, 352);
    punkt(298, 380);
    p.long32(int32_t(png.size()));
    p.bytes(png);
    if (fw >= 3)
        p.byte(0);
    if (fw > 5) {
        b.abschluss();
        p.byte(0);
    }
    b.abschluss();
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

} // namespace

class Altformate : public DateiTest {};

TEST_F(Altformate, EveryKindMovesByTheSheetCornerOnce)
{
    QImage bild(3, 2, QImage::Format_RGB888);
    bild.fill(QColor(10, 20, 30));
    const QByteArray png = bild_als_png(bild, 9);
    {
        QFile f(pfad(QStringLiteral("bild.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png);
    }
    struct TFall {
        const char *signatur;
        uint16_t formatwort;
    };
    for (const TFall f : {TFall{"Tiroka", 0}, TFall{"tIroka", 0}, TFall{"tI1.01", 0},
                          TFall{"tI1.02", 1}, TFall{"tI1.02", 4}, TFall{"tI1.02", 8}}) {
        const QString fall = QStringLiteral("%1/%2").arg(QLatin1String(f.signatur)).arg(f.formatwort);
        TDateibau alt;
        alt.signatur = f.signatur;
        alt.formatwort = f.formatwort;
        alt.rahmen();
        alle_datensaetze(alt, 0, 0, png);
        const QString datei = pfad(QStringLiteral("alt.pla"));
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(alt.p.daten);
        }
        zeichnung_zuruecksetzen();
        zeichnungsdatei_lesen(datei);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << fall.toStdString();
        EXPECT_FALSE(ladenschaeden.vorhanden()) << fall.toStdString();
        const QStringList gelesen = elemente();
        // The sheet the file sets (420 × 297 in a world of 10000 × 10000).
        const double links = blattlinks, oben = blattoben;
        ASSERT_EQ(links, 4790);
        ASSERT_EQ(oben, 4852);
        ASSERT_EQ(gelesen.size(), 29) << fall.toStdString();
        EXPECT_TRUE(gelesen[0].startsWith(QStringLiteral("art=1 fix=0 4791 4854 0 4793 4856 0 ")))
            << gelesen[0].toStdString();

        // The same records, absolute, in the newest variant.
        TDateibau neu;
        neu.formatwort = f.formatwort;
        neu.rahmen();
        alle_datensaetze(neu, links, oben, png);
        zeichnung_zuruecksetzen();
        zeichnungsdaten_lesen(neu.p.daten);
        ASSERT_EQ(ladenfehlgeschlagen, 0) << fall.toStdString();
        EXPECT_FALSE(ladenschaeden.vorhanden()) << fall.toStdString();
        const QStringList erwartet = elemente();
        ASSERT_EQ(gelesen.size(), erwartet.size()) << fall.toStdString();
        for (qsizetype k = 0; k < gelesen.size(); ++k)
            EXPECT_EQ(gelesen[k], erwartet[k]) << fall.toStdString() << " Element " << k + 1;
    }
}
