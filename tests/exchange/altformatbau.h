// Builds DVG and KVG files byte by byte, by the layouts of the two formats: the tests, the
// fuzz seeds and the benchmark write their fixtures with it.
#pragma once

#include "files/binaerstrom.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

// ---- DVG: text header lines ended by CR LF, then binary records.
struct TDvgKopf {
    QByteArray signatur = "Strichkontor DVG";
    QList<QByteArray> schriften = {"STANDARD.FNT", "DRAFT.FNT", "TIMES.FNT"};
    // Code 4 by default, which writes no custom size lines.
    double papier = 104;           // paper code + 100
    double ausrichtung = 0;        // 0 landscape
    double lang = 0, kurz = 0;     // written for the custom codes only
    double raender[4] = {0, 0, 0, 0};
    double zeile8 = 0;             // negative: the file ends after the sheet
    double massstab = 0.0001;      // × 1 000 000 = 100
    double einheit = 0;            // code 0: mm
    double stiftflag = 8;
    double stifte[8] = {250, 350, 500, 700, 1000, 1400, 2000, 180};
    double pruefwert = 123456789;
    double linie = 350, masstext = 3500, toleranz = 2500;
    bool ebenenblock = true;
};

// Bytes accumulate in d in call order; kopf or symbolkopf goes first, then the records.
struct TDvgBau {
    QByteArray d;

    void zeile(const QByteArray &t)
    {
        d += t;
        d += "\r\n";
    }
    // Fifteen significant digits: 0.0001 becomes "0.0001", 123456789 becomes "123456789".
    void zahl(double v) { zeile(QByteArray::number(v, 'g', 15)); }
    void schrifttabelle(const QList<QByteArray> &namen)
    {
        zahl(namen.size());
        for (const QByteArray &n : namen)
            zeile(n);
    }
    void kopf(const TDvgKopf &k = TDvgKopf())
    {
        zeile(k.signatur);
        zeile("Titel");
        schrifttabelle(k.schriften);
        zahl(k.papier);
        zahl(k.ausrichtung);
        const int code = int(k.papier) - 100;
        // Codes 6 to 11 and 17 upward are the custom sizes that carry two extra lines; the default
        // 104 gives code 4 and skips them.
        if ((code >= 6 && code <= 11) || code >= 17) {
            zahl(k.lang);
            zahl(k.kurz);
        }
        for (double r : k.raender)
            zahl(r);
        zahl(k.zeile8);
        // A negative value ends the header right after the sheet lines.
        if (k.zeile8 < 0)
            return;
        zahl(0);
        zahl(k.massstab);
        zeile("frei");
        zahl(0);
        zahl(k.einheit);
        zahl(0);
        zahl(0);
        zahl(k.stiftflag);
        // Both branches write fourteen lines: eight pens, the check value, three sizes and two
        // zeros, or fourteen zeros, so the rest of the header lies at the same place either way.
        if (k.stiftflag == 8) {
            for (double s : k.stifte)
                zahl(s);
            zahl(k.pruefwert);
            zahl(k.linie);
            zahl(k.masstext);
            zahl(k.toleranz);
            zahl(0);
            zahl(0);
        } else {
            for (int i = 0; i < 14; ++i)
                zahl(0);
        }
        if (!k.ebenenblock)
            return;
        // The count line is followed by 250 names "E0" to "E249", each ended by byte 255 instead
        // of CR LF.
        zahl(250);
        for (int i = 0; i < 250; ++i) {
            d += "E" + QByteArray::number(i);
            d += char(255);
        }
    }
    void symbolkopf(double massstab, const QList<QByteArray> &schriften = {"DRAFT.FNT"})
    {
        zeile("DESIGN SYMBOL");
        schrifttabelle(schriften);
        for (int i = 0; i < 8; ++i)
            zahl(i);
        zahl(massstab);
    }

    void op(uint8_t o) { d += char(o); }
    void byte(uint8_t b) { d += char(b); }
    // Drawing units into thousandths, three bytes.
    void c(double v) { roh3(uint32_t(std::lround(v * 1000))); }
    void roh3(uint32_t v)
    {
        for (int k = 0; k < 3; ++k)
            d += char((v >> (8 * k)) & 0xff);
    }
    void be16(int v)
    {
        // Big-endian, high byte first, unlike roh3 and le32; the arc angles use it.
        d += char((uint16_t(v) >> 8) & 0xff);
        d += char(uint16_t(v) & 0xff);
    }
    void le32(int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            d += char((uint32_t(v) >> (8 * k)) & 0xff);
    }
    void farbe(uint8_t r, uint8_t g, uint8_t b)
    {
        op(100);
        byte(r);
        byte(g);
        byte(b);
    }
    void linie(double x1, double y1, double x2, double y2, uint8_t o = 76)
    {
        op(o);
        for (double v : {x1, y1, x2, y2})
            c(v);
        // The default opcode 76 has four coordinates; any other opcode gets a fifth coordinate of
        // 0.
        if (o != 76)
            c(0);
    }
    void bogen(double cx, double cy, double rx, double ry, int a1, int a2, bool gefuellt = false)
    {
        // Opcode 22 for a filled arc, 75 for an outline.
        op(gefuellt ? 22 : 75);
        for (double v : {cx, cy, rx, ry})
            c(v);
        be16(a1);
        be16(a2);
    }
    // Records 101..103 and 105..111 with their points (drawing units); count - 1 written.
    void punktsatz(uint8_t o, const std::vector<std::pair<double, double>> &punkte,
                   int anzahl = -1, uint8_t r2 = 0, uint8_t g2 = 0, uint8_t b2 = 0)
    {
        op(o);
        for (int k = 0; k < 4; ++k)
            c(0);
        const int n = anzahl < 0 ? int(punkte.size()) : anzahl;
        // The count is written as n - 1 in two little-endian bytes: three points give 02 00.
        // anzahl may differ from the points, which are all written regardless.
        d += char((n - 1) & 0xff);
        d += char(((n - 1) >> 8) & 0xff);
        byte(0);
        // Opcodes 105 and up carry one more coordinate and a second RGB colour.
        if (o >= 105) {
            c(0);
            byte(r2);
            byte(g2);
            byte(b2);
        }
        for (const auto &[x, y] : punkte) {
            // Points are 32-bit little-endian thousandths, not the three-byte form of c.
            le32(int32_t(std::lround(x * 1000)));
            le32(int32_t(std::lround(y * 1000)));
        }
    }
    void kurve(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        op(6);
        for (double v : {x1, y1, x2, y2, x3, y3})
            c(v);
    }
    void bemassung(double x1, double y1, double x2, double y2, uint32_t typ, double x3, double y3,
                   double x4)
    {
        op(77);
        for (double v : {x1, y1, x2, y2})
            c(v);
        // The type goes in raw, three bytes, not scaled like coordinates.
        roh3(typ);
        for (double v : {x3, y3, x4})
            c(v);
    }
    void gruppe(double x1, double y1, double x2, double y2, uint32_t g, const QByteArray &name = {})
    {
        op(200);
        for (double v : {x1, y1, x2, y2})
            c(v);
        roh3(g);
        QByteArray n = name.left(9);
        // The name field is always nine bytes: longer names are cut, shorter ones padded with zero
        // bytes.
        n.resize(9, '\0');
        d += n;
    }
    void gruppenende() { op(201); }
    // A text group of one character record per byte at (x, y).
    void text(double x, double y, const QByteArray &zeichen)
    {
        // The enclosing group is type 100 with an empty box; every character record then repeats
        // the same position.
        gruppe(0, 0, 0, 0, 100);
        for (char z : zeichen) {
            op(84);
            c(x);
            c(y);
            d += z;
        }
        gruppenende();
    }
};

// ---- KVG: binary header, tagged records, "Z".
struct TKvgKopf {
    uint16_t a = 297, b = 210;
    uint8_t ausrichtung = 0;
    uint16_t raender[4] = {0, 0, 0, 0};
    std::vector<double> stifte = {0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0.18, 3.0};
    std::vector<QString> ebenen = {"Grund", "Maße"};
    uint8_t aktiv = 1;
    uint8_t einheit = 1;
    double faktor = 1.0;
    uint8_t optionen1[6] = {0, 1, 2, 0, 0, 0};
    double massstab = 50;
    uint8_t optionen2[6] = {1, 0, 1, 1, 1, 1};
    double linienbreiten[2] = {0.35, 0.25};
    double texthoehen[2] = {3.5, 2.5};
    double masswerte[2] = {0, 0};
    double begrenzung = 2.5;
    uint8_t gefuellt = 1, position = 0;
};

struct TKvgBau {
    TSchreibpuffer p;

    void kopf(const TKvgKopf &k = TKvgKopf())
    {
        // A leading byte 3, then "KVG" padded with five zero bytes to eight.
        p.byte(3);
        p.bytes("KVG\0\0\0\0\0", 8);
        p.kurztext(QStringLiteral("Titel"));
        p.word(k.a);
        p.word(k.b);
        p.byte(k.ausrichtung);
        for (uint16_t r : k.raender)
            p.word(r);
        // The pen count is one byte, so more than 255 pens would wrap.
        p.byte(uint8_t(k.stifte.size()));
        for (double s : k.stifte)
            p.dbl(s);
        p.word(uint16_t(k.ebenen.size()));
        for (const QString &e : k.ebenen) {
            // Each layer name is followed by a zero word.
            p.kurztext(e);
            p.word(0);
        }
        p.byte(k.aktiv);
        p.word(0);
        for (int i = 0; i < 18; ++i)
            p.long32(0);
        p.byte(k.einheit);
        p.dbl(k.faktor);
        for (uint8_t o : k.optionen1)
            p.byte(o);
        p.dbl(k.massstab);
        p.word(0);
        for (uint8_t o : k.optionen2)
            p.byte(o);
        for (double v : k.linienbreiten)
            p.dbl(v);
        for (double v : k.texthoehen)
            p.dbl(v);
        for (double v : k.masswerte)
            p.dbl(v);
        p.dbl(k.begrenzung);
        p.byte(k.gefuellt);
        p.byte(k.position);
    }
    void tag(char t) { p.byte(uint8_t(t)); }
    void punkt(double x, double y)
    {
        p.dbl(x);
        p.dbl(y);
    }
    void linie(char t, double x1, double y1, double x2, double y2)
    {
        tag(t);
        punkt(x1, y1);
        punkt(x2, y2);
    }
    void punkte(char t, const std::vector<std::pair<double, double>> &pu)
    {
        tag(t);
        // The point count is a 16-bit word before the points.
        p.word(uint16_t(pu.size()));
        for (const auto &[x, y] : pu)
            punkt(x, y);
    }
    void verlauf(uint8_t art, int32_t f1, int32_t f2, const std::vector<std::pair<double, double>> &pu)
    {
        tag('V');
        p.word(uint16_t(pu.size()));
        p.byte(art);
        p.long32(f1);
        p.long32(f2);
        for (const auto &[x, y] : pu)
            punkt(x, y);
    }
    void bogen(double x, double y, double rx, double ry, float s, float e, float d)
    {
        tag('B');
        punkt(x, y);
        p.dbl(rx);
        p.dbl(ry);
        p.single(s);
        p.single(e);
        p.single(d);
    }
    void bemassung(const double pu[8], uint8_t art, double wert, const QString &text)
    {
        tag('M');
        for (int k = 0; k < 8; ++k)
            p.dbl(pu[k]);
        p.byte(art);
        p.dbl(wert);
        p.kurztext(text);
        p.kurztext(QString());
        p.kurztext(QString());
    }
    void text(double x, double y, float h, float w, uint8_t f, uint8_t k, uint8_t u,
              const QString &t, const QString &schrift)
    {
        tag('T');
        punkt(x, y);
        p.single(h);
        p.single(0);
        p.single(w);
        p.byte(f);
        p.byte(k);
        p.byte(u);
        p.bytes("\0\0\0", 3);
        p.kurztext(t);
        p.kurztext(schrift);
    }
    void fliesstext(char t, double x, double y, float h, float breite, float w, uint8_t modus,
                    const QString &schrift, const QStringList &zeilen, const QStringList &formate)
    {
        tag(t);
        punkt(x, y);
        p.single(h);
        p.single(breite);
        // Tag 'd' carries an extra long between width and angle.
        if (t == 'd')
            p.long32(0);
        p.single(w);
        p.byte(modus);
        // The line count is one byte; a line without its own format gets an empty text through
        // value().
        p.byte(uint8_t(zeilen.size()));
        p.kurztext(schrift);
        for (qsizetype k = 0; k < zeilen.size(); ++k) {
            p.kurztext(zeilen[k]);
            p.kurztext(formate.value(k));
        }
    }
    void gruppe(char t, double x1, double y1, double x2, double y2, const QString &name)
    {
        tag(t);
        for (double v : {x1, y1, x2, y2})
            p.dbl(v);
        p.kurztext(name);
        // Tag 'g' carries an extra long and four doubles after the name.
        if (t == 'g') {
            p.long32(0);
            for (int k = 0; k < 4; ++k)
                p.dbl(0);
        }
    }
    void bild(double x1, double y1, double x2, double y2, const QString &name, const QByteArray &png)
    {
        tag('I');
        punkt(x1, y1);
        punkt(x2, y2);
        p.kurztext(name);
        // The PNG's length as an unsigned 32-bit value precedes its bytes.
        p.ulong32(uint32_t(png.size()));
        p.bytes(png);
    }
    // Tag 'Z' closes the record list.
    void ende() { tag('Z'); }
};
