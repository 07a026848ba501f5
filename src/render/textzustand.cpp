/*
 * Keeps the text tool's shared settings, converts attribute values to and from their one-character
 * code, and measures and re-wraps the lines in textzeilen/textformatzeilen. All measuring runs
 * through laeufe_messen on one private 1×1 bitmap canvas, with 2 % added. textschrift_setzen joins
 * the lines, cuts them at carriage returns into paragraphs and refills them word by word. It
 * stores the font in layoutschrift first, because pufferzeilenbreite_messen measures with it.
 */
#include "render/textzustand.h"

#include "kernel/global.h"
#include "platform/ansi.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "render/textfunktionen.h"

#include <QStringView>

#include <algorithm>

#include <vector>

uint8_t textzeilenanzahl = 1;
int32_t textzeilenbreite = 0;
uint16_t textschrifthoehe = 0;
uint16_t textwinkel = 0;
uint8_t textabsatzformat = 4;
QString textschriftname = QStringLiteral("Arial");
uint8_t textzeilenabstand = 100, text3dtiefe = 10, text3drichtung = 0, textverlauf = 0;
uint8_t texteditorabgebrochen = 0;
uint8_t textfett = 0, textkursiv = 0, textunterstrichen = 0, textdurchgestrichen = 0,
        texthochgestellt = 0, texttiefgestellt = 0, texthintergrund = 0;

namespace {

// The font name the last layout ran with; the buffer measuring uses it.
QString layoutschrift = QStringLiteral("Arial");

// Layout pixels are pixels of a screen canvas; a picture canvas measures the same.
TCanvas &messcanvas()
{
    // Created on first use and kept; gemessen restores its font after each measurement.
    static TBitmap bild(1, 1, pf32bit);
    return bild.Canvas();
}

int32_t gemessen(QStringView text, QStringView format, const QString &schrift)
{
    if (text.isEmpty())
        return 0;
    TCanvas &c = messcanvas();
    const TFont vorher = c.Font;
    const double summe = laeufe_messen(c, text, format, textschrifthoehe, textwinkel, schrift);
    c.Font = vorher;
    // Example: runs that sum to 200 pixels give 204.
    return int32_t(Round(summe * 1.02));
}

} // namespace

QChar formatzeichen(uint8_t wert)
{
    if (wert <= 9)
        return QChar(char16_t(u'0' + wert));
    return ansi_zeichen(uint8_t(wert + 55));
}

QString formatziffer(uint8_t wert) { return QString(formatzeichen(wert)); }

uint8_t formatzifferwert(QChar zeichen)
{
    if (zeichen >= QChar(u'0') && zeichen <= QChar(u'9'))
        return uint8_t(zeichen.unicode() - u'0');
    uint8_t code = 0;
    if (!ansi_byte(zeichen, code))
        return 0;
    // The byte subtraction wraps. Codes below 55 become 201..255 and codes 55..64 become 0..9, and
    // both are rejected. So only '0'..'9' give 0..9, and any other character gives 10..128 or
    // plain.
    const uint8_t wert = uint8_t(code - 55);
    return (wert < 10 || wert > 128) ? 0 : wert;
}

uint8_t formatzifferwert(const QString &zeichen)
{
    return zeichen.isEmpty() ? 0 : formatzifferwert(zeichen[0]);
}

QString textstilziffer()
{
    // Strike-out and the other bits do not enter the digit, so it stays within 0..7.
    const int wert = (textfett == 1 ? 1 : 0) + (textkursiv == 1 ? 2 : 0) + (textunterstrichen == 1 ? 4 : 0);
    return QString::number(wert);
}

int32_t textzeilenbreite_messen(const QString &zeile, const QString &format)
{
    return gemessen(zeile, format, textschriftname);
}

int32_t pufferzeilenbreite_messen(int i, int n)
{
    if (i < 1 || i > textzeilenmaximum || n <= 0)
        return 0;
    const QString &zeile = textzeilen[size_t(i)];
    const QString &format = textformatzeilen[size_t(i)];
    return gemessen(QStringView(zeile).left(n), QStringView(format).left(n), layoutschrift);
}

void textschrift_setzen(int16_t hoehe, const QString &schrift)
{
    const int anzahl = std::clamp<int>(textzeilenanzahl, 0, textzeilenmaximum);
    QString t, f;
    for (int k = 1; k <= anzahl; ++k) {
        t += textzeilen[size_t(k)];
        // One attribute character per text character, whatever the record held.
        QString format = textformatzeilen[size_t(k)].left(textzeilen[size_t(k)].size());
        format += QString(textzeilen[size_t(k)].size() - format.size(), QLatin1Char('0'));
        f += format;
        textzeilen[size_t(k)].clear();
        textformatzeilen[size_t(k)].clear();
    }
    textschrifthoehe = uint16_t(std::max<int16_t>(hoehe, 0));
    // Set before any measuring below, since pufferzeilenbreite_messen reads layoutschrift.
    layoutschrift = schrift;

    // Paragraphs end with, and include, their carriage return.
    struct Absatz {
        qsizetype anfang, laenge;
    };
    std::vector<Absatz> absaetze;
    qsizetype anfang = 0;
    for (qsizetype k = 0; k < t.size(); ++k)
        if (t[k] == QChar(u'\r')) {
            absaetze.push_back({anfang, k + 1 - anfang});
            anfang = k + 1;
        }
    // Text after the last carriage return forms a paragraph of its own, and empty text still
    // yields one empty paragraph. "ab\rcd" gives {0,3} and {3,2}; "ab\r" gives only {0,3}.
    if (anfang < t.size() || absaetze.empty())
        absaetze.push_back({anfang, t.size() - anfang});

    int o = 1;
    textzeilenanzahl = 1;
    bool voll = false; // line 255 reached: everything else goes onto it
    const auto weiter = [&] {
        if (o >= textzeilenmaximum) {
            voll = true;
            return;
        }
        ++o;
        ++textzeilenanzahl;
    };
    for (size_t a = 0; a < absaetze.size(); ++a) {
        const QStringView absatz = QStringView(t).mid(absaetze[a].anfang, absaetze[a].laenge);
        const QStringView format = QStringView(f).mid(absaetze[a].anfang, absaetze[a].laenge);
        // Lines beyond the old count were not cleared above and may still hold text.
        if (!absatz.isEmpty() && !voll) {
            textzeilen[size_t(o)].clear();
            textformatzeilen[size_t(o)].clear();
        }
        qsizetype w = 0;
        while (w < absatz.size()) {
            // A word keeps its trailing blank, and a paragraph's last word keeps its carriage
            // return: "ab cd\r" gives "ab " and "cd\r".
            qsizetype ende = absatz.indexOf(QChar(u' '), w);
            ende = ende < 0 ? absatz.size() : ende + 1;
            const QStringView wort = absatz.mid(w, ende - w);
            const QStringView wortformat = format.mid(w, ende - w);
            w = ende;
            QString &zeile = textzeilen[size_t(o)];
            QString &zeilenformat = textformatzeilen[size_t(o)];
            if (voll) {
                zeile += wort;
                zeilenformat += wortformat;
                continue;
            }
            const qsizetype vorher = zeile.size();
            zeile += wort;
            zeilenformat += wortformat;
            if (pufferzeilenbreite_messen(o, int(zeile.size())) < textzeilenbreite)
                continue;
            // Undoes the append. An empty line keeps the word even when that word alone reaches
            // the limit; otherwise the word opens the next line.
            zeile.truncate(vorher);
            zeilenformat.truncate(vorher);
            if (vorher > 0)
                weiter();
            if (voll) {
                textzeilen[size_t(o)] += wort;
                textformatzeilen[size_t(o)] += wortformat;
            } else {
                textzeilen[size_t(o)] = wort.toString();
                textformatzeilen[size_t(o)] = wortformat.toString();
            }
        }
        // Each later paragraph starts on a fresh line; no line is added after the last one.
        if (a + 1 < absaetze.size() && !voll)
            weiter();
    }
}
