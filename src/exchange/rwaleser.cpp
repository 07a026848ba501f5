// Reading an exchange file into the drawing: in plain mode its sheet, layers and settings
// become the drawing's, in merge mode (importeinfuegen) everything goes onto one new layer
// named after the imported file, the file's layers becoming its sub-layers.
//
// The whole file is read and checked first (pictures included): a damaged file shows the
// message and changes nothing. Coordinates are sheet-relative; each element is placed at them
// plus the sheet's corner.
#include "exchange/altformate_intern.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"

#include "editing/gruppenmarken.h"
#include "platform/dateiinhalt.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "files/elementstrom_lesen.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "render/textfunktionen.h"
#include "view/ansichtsbefehle.h"
#include "kernel/dateizustand.h"
#include "view/druckerseite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cmath>

// The version line of the last file read.
QString asciiversion;
// In a merge this names the new layer; when it is empty, the default layer name with the layer
// number is used.
QString importdateiname;
// Set by negative C records; each fill made afterwards takes it as its hatch rotation.
int32_t asciischraffurwinkel = 0;
// Groups begun minus groups ended. A nonzero value after reading is shown as "Datei defekt!!!".
int32_t gruppenzaehler = 0;

namespace {

using namespace altformat;

// Picture files above 256 MiB fail the read; 747 caps the decoded picture at 40 million pixels, so
// 8000 × 6000 = 48 million fails.
constexpr qint64 hoechstbilddatei = qint64(256) * 1024 * 1024;
constexpr qint64 hoechstbildpunkte = 40000000;

// The pictures of the "I" records, loaded during the check.
struct TBild {
    // Stays false when no picture was found; the record then creates nothing.
    bool da = false;
    QImage bild;
};

// Loads the picture of an "I" record: only from the exchange file's own folder (the name's
// last part there). Missing: nothing; there but not decodable: false.
bool bild_laden(const QString &name, const QString &ordner, TBild &b)
{
    // Reset first, so every early return leaves no picture behind.
    b = TBild{};
    if (name.isEmpty())
        return true;
    QString teil = name;
    // Backslashes become slashes before taking the last part. Windows paths in the file therefore
    // reduce to a name too: "C:\bilder\plan.png" is looked up as "plan.png" in ordner.
    teil.replace(QLatin1Char('\\'), QLatin1Char('/'));
    teil = QFileInfo(teil).fileName();
    const QString datei = datei_ohne_gross_klein(QDir(ordner).filePath(teil));
    QFileInfo info(datei);
    // A name ending in a separator, or no such file, counts as a missing picture rather than a
    // failure.
    if (teil.isEmpty() || !info.isFile())
        return true;
    // A picture that is present but too large or undecodable returns false. The caller then
    // rejects the whole file under the letter I.
    if (info.size() > hoechstbilddatei)
        return false;
    TBilddateileser bilddatei(datei, hoechstbilddatei);
    QImageReader &leser = bilddatei.leser();
    // A ".png" suffix forces the PNG decoder instead of letting the content decide.
    if (info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        leser.setFormat("png");
    const QSize groesse = leser.size();
    // The size from the picture's header is checked before decoding, when the decoder can tell it.
    // The decoded size is checked again at 779, since the header size may be unknown.
    if (groesse.isValid() && qint64(groesse.width()) * groesse.height() > hoechstbildpunkte)
        return false;
    b.bild = leser.read();
    if (b.bild.isNull() || qint64(b.bild.width()) * b.bild.height() > hoechstbildpunkte)
        return false;
    b.da = true;
    return true;
}

class TRwaEinleser {
public:
    TRwaEinleser(const TRwaDatei &d, const std::vector<TBild> &bilder, bool einfuegen)
        : d_(d), bilder_(bilder), einfuegen_(einfuegen)
    {
    }

    // False when the merge finds no free layer (nothing changed then).
    bool kopf()
    {
        const TRwaKopf &k = d_.kopf;
        if (einfuegen_) {
            // The first layer from 1 to 64 without a name is taken. asciidaten_lesen has already
            // checked that one is free before anything was changed.
            int n = 1;
            while (n <= 64 && !ebenennamen[size_t(n)].isEmpty())
                ++n;
            if (n > 64)
                return false;
            neueebene_ = uint8_t(n);
        }
        asciiversion = k.version;
        asciischraffurwinkel = 0;
        gruppenzaehler = 0;
        if (einfuegen_) {
            // Each side takes the larger of the two, and only if blatt_moeglich accepts the
            // result. A 420 × 297 file onto a 297 × 210 sheet gives 420 × 297; a 210 × 297 file
            // gives 297 × 297.
            const bool groesser = k.blattbreite > blattbreite || k.blatthoehe > blatthoehe;
            if (groesser && blatt_moeglich(std::max<double>(k.blattbreite, blattbreite), std::max<double>(k.blatthoehe, blatthoehe))) {
                // The sheet grows; its left and top stay.
                blattbreite = std::max<double>(k.blattbreite, blattbreite);
                blatthoehe = std::max<double>(k.blatthoehe, blatthoehe);
                setblatt();
                druckerseite_lesen();
            }
            ebenenanzeigemodus = uint8_t(std::clamp(k.ebenenanzeigemodus, 0, 2));
            const size_t n = neueebene_;
            ebenennamen[n] = importdateiname.isEmpty() ? ebenenbezeichnung + QString::number(n) : importdateiname;
            ebenensichtbarkeit[0][n] = 1;
            aktiveunterebenen[n] = 1;
            // The new layer gets as many sub-layers as the file's longest sub-layer list, at most
            // 64. Sub-layer j takes the first non-empty j-th name among the file's layers, else
            // "Layer j". With ["A","B"] and ["","C","D"] this gives A, B, D.
            size_t laengste = 0;
            for (const TRwaEbene &e : k.ebenen)
                laengste = std::max(laengste, e.unterebenen.size());
            for (size_t j = 1; j <= std::min<size_t>(laengste, 64); ++j) {
                QString name;
                for (const TRwaEbene &e : k.ebenen)
                    if (j <= e.unterebenen.size() && name.isEmpty())
                        name = e.unterebenen[j - 1].name;
                unterebenennamen[n][j] = name.isEmpty() ? QStringLiteral("Layer ") + QString::number(j) : name;
                ebenensichtbarkeit[n][j] = 1;
            }
            // If no file layer had sub-layers, sub-layer 1 still gets the default name.
            if (unterebenennamen[n][1].isEmpty())
                unterebenennamen[n][1] = unterebenenbezeichnung + QLatin1Char('1');
            unterebenenanzeigemodi[n] = 1;
            aktiveebene = neueebene_;
            aktiveunterebene = 1;
        } else {
            if (blatt_moeglich(k.blattbreite, k.blatthoehe)) {
                blatt_einrichten(k.blattbreite, k.blatthoehe);
                druckerseite_lesen();
            }
            // All names of layers 0..64 are cleared first, so layers the file does not list
            // disappear in plain mode.
            for (size_t l = 0; l <= 64; ++l) {
                ebenennamen[l].clear();
                for (QString &name : unterebenennamen[l])
                    name.clear();
            }
            ebenenanzeigemodus = uint8_t(std::clamp(k.ebenenanzeigemodus, 0, 2));
            for (size_t i = 0; i < k.ebenen.size(); ++i) {
                const TRwaEbene &e = k.ebenen[i];
                const size_t l = i + 1;
                ebenennamen[l] = e.name;
                ebenensichtbarkeit[0][l] = e.sichtbar ? 1 : 0;
                // A layer scale that is negative or at least 1e9 becomes 0.
                ebenenmassstaebe[l] = e.massstab >= 0 && e.massstab < 1e9 ? e.massstab : 0;
                unterebenenanzeigemodi[l] = uint8_t(std::clamp(e.anzeigemodus, 0, 2));
                aktiveunterebenen[l] = ebene_aus_datei(e.aktiveunterebene);
                for (size_t j = 0; j < e.unterebenen.size(); ++j) {
                    unterebenennamen[l][j + 1] = e.unterebenen[j].name;
                    ebenensichtbarkeit[l][j + 1] = e.unterebenen[j].sichtbar ? 1 : 0;
                }
            }
            if (ebenennamen[1].isEmpty())
                ebenennamen[1] = ebenenbezeichnung + QLatin1Char('1');
            if (unterebenennamen[1][1].isEmpty())
                unterebenennamen[1][1] = unterebenenbezeichnung + QLatin1Char('1');
            aktiveebene = ebene_aus_datei(k.aktiveebene);
            aktiveunterebene = ebene_aus_datei(k.aktiveunterebene);
            // Unit, factor and scale are the drawing's own in plain mode only: a merge keeps them.
            einheit_setzen(k.einheit, false);
            // A factor of exactly 0.0001 is read as 0.001. A non-positive or non-finite factor
            // falls back to the unit's own factor.
            einheitenfaktor = k.einheitenfaktor == 0.0001 ? 0.001 : k.einheitenfaktor;
            if (!(einheitenfaktor > 0) || !std::isfinite(einheitenfaktor))
                einheitenfaktor = einheitenfaktor_von(einheit);
            // A scale outside (0, 1e9) becomes 100. Layer scales equal to it are then set to 0,
            // the same value that out-of-range layer scales get.
            zeichnungsmassstab = k.massstab > 0 && k.massstab < 1e9 ? k.massstab : 100;
            for (size_t l = 1; l <= 64; ++l)
                if (ebenenmassstaebe[l] == zeichnungsmassstab)
                    ebenenmassstaebe[l] = 0;
        }
        fensterdienste().nach_dem_laden();
        fensterdienste().ebenenmenue_klicken(aktiveebene);
        fensterdienste().unterebenenmenue_klicken(aktiveunterebene);
        // Plain mode starts a fresh undo history, while a merge adds to the existing one. Either
        // way the import becomes one new undo step.
        if (!einfuegen_) {
            undostufe = 0;
            hoechsteundostufe = 0;
        }
        undoschritt_beginnen();
        // Counted after the step, which frees what was undone and closes the gaps.
        if (einfuegen_)
            objektanzahlvorimport = objektanzahl;
        return true;
    }

    void saetze()
    {
        const TRwaKopf &k = d_.kopf;
        // The file's dimensions take its dimension settings.
        toleranzplusminus = k.toleranzplusminus;
        toleranznichthochgestellt = k.toleranznichthochstellen;
        zeichentilde = k.tildezeichen;
        masseinheitanzeigen = k.masseinheitanzeigen;
        englischdezimal = k.englischdezimal;
        radiuszeichen = k.radiusbuchstabe;
        durchmesserzeichend = k.durchmesserbuchstabe;
        durchmesserzeichen = k.durchmessersymbol;
        gradzeichen = k.gradzeichen;

        // E and H records move the active layer and sub-layer. They are restored at 955, so the
        // user's choice survives the read.
        const uint8_t gesichertebene = aktiveebene, gesichertunterebene = aktiveunterebene;
        // These flags can be set while objects are created. The loop then stops, but only between
        // records at group depth 0, so no group is cut in half.
        allesfolgendeverwerfen = 0;
        allesverwerfen = 0;
        aktiveebene = einfuegen_ ? neueebene_ : 1;
        if (einfuegen_)
            aktiveunterebene = 1;
        // Every position in the file is relative to the sheet's top-left corner.
        vx_ = blattlinks;
        vy_ = blattoben;
        TLadetakt takt(qint64(d_.saetze.size()));
        int tiefe = 0;
        size_t bild = 0;
        for (size_t n = 0; n < d_.saetze.size(); ++n) {
            takt.pruefen(qint64(n));
            if ((allesverwerfen == 1 || allesfolgendeverwerfen == 1) && tiefe == 0)
                break;
            const TRwaSatz &s = d_.saetze[n];
            const int32_t vorher = objektanzahl;
            switch (s.art) {
            case 'C':
                // A nonnegative value is the drawing colour. A negative one is a hatch angle: -45
                // gives 45, and -360 gives 0.
                if (s.wert >= 0)
                    zeichenfarbe = s.wert;
                else
                    asciischraffurwinkel = s.wert == -360 ? 0 : -s.wert;
                break;
            case 'P': zeichenstift = uint8_t(s.wert); break;
            case 'S': linienstil = int16_t(s.wert); break;
            case 'E':
                // In a merge, E is ignored: the file's layers have become sub-layers of one layer,
                // and H selects among them.
                if (!einfuegen_)
                    aktiveunterebene = ebene_aus_datei(s.wert);
                break;
            case 'H':
                if (einfuegen_)
                    aktiveunterebene = ebene_aus_datei(s.wert);
                else
                    aktiveebene = ebene_aus_datei(s.wert);
                break;
            // The depth changes before the element is made, so a G record already counts as inside
            // its own group.
            case 'G': ++tiefe; element(s, bild); break;
            case 'Y': case 'X': --tiefe; element(s, bild); break;
            default: element(s, bild); break;
            }
            // Every object this record created, from vorher + 1 on, joins the current undo step
            // and the extents of the open groups.
            for (int32_t i = vorher + 1; i <= objektanzahl; ++i) {
                undozustand_setzen(i, undostufe);
                undotauschzustand_setzen(i, 0);
                // A named end keeps the extents its begin read from the file.
                if (s.art == 'X' && objektarten[size_t(i)] == art_gruppenende)
                    rahmen_.ende(false);
                else
                    rahmen_.aufnehmen(i);
            }
        }
        aktiveebene = gesichertebene;
        aktiveunterebene = gesichertunterebene;
        // The imbalance is told in the status label afterwards; a group left open is closed
        // all the same, as the store's check would take an unclosed one for a broken store.
        gruppen_schliessen(offen_, rahmen_, false);
    }

private:
    // Sets all fill attributes of object i. An unfilled record gets them all cleared. A name
    // starting with "Alpha" is a transparency, not a hatch: "Alpha 128" gives 128, "Alpha300"
    // gives 255 and "Alphax" gives 0, each without a hatch name.
    void fuellung(int32_t i, const TRwaSatz &s, bool gefuellt)
    {
        QString name;
        uint8_t alpha = 0;
        if (gefuellt) {
            if (s.fuellung.name.startsWith(QLatin1String("Alpha"))) {
                bool ok = false;
                const int a = s.fuellung.name.mid(5).trimmed().toInt(&ok);
                alpha = ok ? uint8_t(std::clamp(a, 0, 255)) : 0;
            } else {
                name = s.fuellung.name;
            }
        }
        schraffurname_setzen(i, name);
        schraffurdrehung_setzen(i, float(asciischraffurwinkel));
        rand_setzen(i, gefuellt && s.fuellung.rand ? 1 : 0);
        fuellfarbe_setzen(i, gefuellt ? s.fuellung.farbe : 0);
        textur_setzen(i, 0, 0, 0);
        transparenz_setzen(i, alpha);
    }

    void punkte(const TRwaSatz &s)
    {
        // Room for one point more than the file gives. The count fits in punktanzahl because the
        // reader limits it to 32768.
        punktliste_platz(s.punkte.size() + 1);
        for (size_t k = 0; k < s.punkte.size(); ++k) {
            punktlistex[k] = s.punkte[k].x + vx_;
            punktlistey[k] = s.punkte[k].y + vy_;
        }
        punktanzahl = uint16_t(s.punkte.size());
    }

    void element(const TRwaSatz &s, size_t &bild)
    {
        const auto &z = s.z;
        const int32_t vorher = objektanzahl;
        // The lower-case letters (k, f, a, b) are the filled kinds. The line style is -1 while
        // such an element is created and is restored at 1087.
        const bool gefuellt = s.art >= 'a' && s.art <= 'z';
        const int16_t stil = linienstil;
        if (gefuellt)
            linienstil = -1;
        switch (s.art) {
        case 'L': linie_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_); break;
        case 'R': linie14_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_); break;
        case 'W': mauerkante_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_); break;
        case 'O': mauerlinie_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_); break;
        case 'I': {
            const TBild &b = bilder_[bild++];
            if (b.da)
                bitmap_anlegen(0, b.bild, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[1] + vy_, z[0] + vx_, z[3] + vy_, 0);
            break;
        }
        case 'G':
            // The group's box comes from the file through the selection bounds, which
            // gruppenanfang_anlegen reads.
            auswahlminx = z[0] + vx_;
            auswahlminy = z[1] + vy_;
            auswahlmaxx = z[2] + vx_;
            auswahlmaxy = z[3] + vy_;
            neuergruppenname = s.text;
            gruppenanfang_anlegen();
            ++gruppenzaehler;
            ++offen_;
            break;
        case 'Y': case 'X':
            // gruppenzaehler counts every end, while offen_ counts only groups actually begun. One
            // end too many therefore leaves gruppenzaehler at -1, reported after the read, and
            // creates nothing.
            --gruppenzaehler;
            if (offen_ <= 0)
                break; // an end without a begin
            --offen_;
            if (s.art == 'X') {
                gruppenendename = s.text;
                gruppenendebenannt = 1;
            }
            gruppenende_anlegen();
            gruppenendebenannt = 0;
            break;
        case 'K': case 'k':
            bezier_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_, z[4] + vx_,
                           z[5] + vy_, z[6] + vx_, z[7] + vy_);
            // Attributes are set only when an object was actually created.
            if (objektanzahl > vorher) {
                if (gefuellt)
                    fuellung(objektanzahl, s, true);
                else {
                    textur_setzen(objektanzahl, 0, 0, 0);
                    transparenz_setzen(objektanzahl, 0);
                }
            }
            break;
        case 'F': case 'f':
            punkte(s);
            polygon_anlegen(zeichenfarbe);
            if (objektanzahl > vorher)
                fuellung(objektanzahl, s, gefuellt);
            break;
        case 'A': case 'a':
            punkte(s);
            spline_anlegen(zeichenfarbe);
            punktanzahl = 0;
            if (objektanzahl > vorher)
                fuellung(objektanzahl, s, gefuellt);
            break;
        case 'B': case 'b':
            // Only the first two reals (the centre) are moved with the sheet; the other five are
            // passed as they are.
            bogen_anlegen(zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2], z[3], float(z[4]), float(z[5]), float(z[6]));
            if (objektanzahl > vorher)
                fuellung(objektanzahl, s, gefuellt);
            break;
        case 'M': bemassung(s); break;
        case 'T': {
            // One line with a format character '0' for each character of the text.
            textzeilen[1] = s.text;
            textformatzeilen[1] = QString(s.text.size(), QLatin1Char('0'));
            // T passes 0 where D passes z[3] (the width); the width is measured afterwards
            // instead.
            fliesstext_anlegen(s.schrift, 1, z[0] + vx_, z[1] + vy_, 0, float(z[2]), float(z[4]), 4,
                               zeichenfarbe, 0, 0, 0, 0, 0);
            if (objektanzahl > vorher)
                breite_messen(objektanzahl, s.text, s.schrift, z[2], z[4]);
            break;
        }
        case 'D': {
            // At most 255 lines, matching the reader's limit, with text lines numbered from 1.
            const size_t n = std::min<size_t>(s.zeilen.size(), 255);
            for (size_t k = 0; k < n; ++k) {
                textzeilen[k + 1] = s.zeilen[k].first;
                textformatzeilen[k + 1] = s.zeilen[k].second;
            }
            fliesstext_anlegen(s.schrift, uint8_t(n), z[0] + vx_, z[1] + vy_, float(z[3]), float(z[2]),
                               float(z[4]), uint8_t(s.ganz.empty() ? 4 : s.ganz[0]), zeichenfarbe, 0, 0, 0, 0, 0);
            break;
        }
        default: break;
        }
        if (gefuellt)
            linienstil = stil;
    }

    void bemassung(const TRwaSatz &s)
    {
        const auto &z = s.z;
        const auto &g = s.ganz;
        // The indexes rely on the reader's M layout of five integers and 15 reals. Each integer is
        // clamped to its range here; the terminator pen was already limited to 0..24 by the
        // reader.
        massbegrenzungsart = uint8_t(std::clamp(g[1], 0, 3));
        masszahlposition = uint8_t(std::clamp(g[2], 0, 2));
        bemassungsfont = s.schrift;
        masstexthoehe = float(z[10]);
        nachkommastellen = uint8_t(std::clamp(g[3], 0, 9));
        massbegrenzungsgroesse = float(z[11]);
        massbegrenzungsstift = uint8_t(g[4]);
        masslinienueberstand = float(z[12]);
        masshilfslinienueberstand = float(z[13]);
        masshilfslinienlaenge = float(z[14]);
        eingabetext = s.text;
        // The number position (0, 0), which the one-line form always gives, means automatic. It is
        // then passed as 0 and is not moved with the sheet.
        const bool automatisch = z[8] == 0 && z[9] == 0;
        const uint8_t art = uint8_t(std::clamp(g[0], 0, 255));
        // The angle symbol's fourth point is its size, a length: not moved with the sheet.
        const double v4x = art == 10 ? 0 : vx_, v4y = art == 10 ? 0 : vy_;
        bemassung_anlegen(art, zeichenfarbe, z[0] + vx_, z[1] + vy_, z[2] + vx_, z[3] + vy_,
                          z[4] + vx_, z[5] + vy_, z[6] + v4x, z[7] + v4y,
                          automatisch ? 0 : z[8] + vx_, automatisch ? 0 : z[9] + vy_);
    }

    // The box of a one-line text: as wide as the line measured at its angle.
    static void breite_messen(int32_t i, const QString &text, const QString &schrift, double hoehe, double winkel)
    {
        // Created once and never freed; the 8 × 8 picture only serves text measurement.
        static TCanvas &mess = *new TCanvas(new QImage(8, 8, QImage::Format_RGB32));
        textzeilen[1] = text;
        // For example, a height of 2.5 gives 345. A height that is not finite, is zero or less, or
        // is 1e6 or more gives 0.
        const double h = std::round(hoehe * 1.38 * 100);
        const int32_t hoehepixel = std::isfinite(h) && h < 1e6 && h > 0 ? int32_t(h) : 0;
        // The angle in tenths of a degree after fmod: 450 gives 900, and -30 gives -300.
        const int32_t escapement = int32_t(std::lround(std::fmod(winkel, 360.0) * 10));
        const int32_t breite = formattextbreite(mess, 1, escapement, hoehepixel, schrift);
        // The measured width is divided by 100 and rounded before it is stored.
        fliesstextbreiten_setzen(i, float(std::round(breite / 100.0)));
    }

    const TRwaDatei &d_;
    const std::vector<TBild> &bilder_;
    bool einfuegen_;
    int offen_ = 0; // groups begun and not yet ended
    // Each group takes the extents of its members when it closes, as they are read.
    TGruppenrahmenstapel rahmen_;
    // In a merge, the layer that receives the file (1..64); otherwise 0.
    uint8_t neueebene_ = 0;
    double vx_ = 0, vy_ = 0;
};

} // namespace

bool asciidaten_lesen(const QByteArray &daten, const QString &ordner)
{
    TRwaDatei d;
    QString buchstabe;
    // Files from the DXF or WMF converters use the one-line number position.
    const TRwaErgebnis e = rwa_lesen(daten, dxfimportaktiv == 1 || wmfimportaktiv == 1, d, buchstabe);
    if (e == TRwaErgebnis::keinesignatur)
        return true;
    std::vector<TBild> bilder;
    if (e == TRwaErgebnis::gelesen) {
        // Pictures are loaded only after the whole text has read cleanly. The first one that fails
        // stops the loading and reports the letter I.
        for (const TRwaSatz &s : d.saetze)
            if (s.art == 'I') {
                bilder.emplace_back();
                if (!bild_laden(s.text, ordner, bilder.back())) {
                    buchstabe = QStringLiteral("I");
                    d.saetze.clear();
                    break;
                }
            }
    }
    // Both failures end here, before anything in the drawing has changed.
    if (e == TRwaErgebnis::fehlerhaft || buchstabe == QLatin1String("I")) {
        ladenfehlgeschlagen = 1;
        MessageDlg(rwa_fehlermeldung(buchstabe), mtError, mbOK, 0);
        return false;
    }
    const bool einfuegen = importeinfuegen == 1;
    // Checked before anything is changed, so a full drawing refuses the merge without side
    // effects.
    if (einfuegen) {
        bool frei = false;
        for (size_t l = 1; l <= 64 && !frei; ++l)
            frei = ebenennamen[l].isEmpty();
        if (!frei) {
            ladenfehlgeschlagen = 1;
            MessageDlg(QStringLiteral("Alle 64 Ebenen sind belegt: für die eingefügte Datei ist keine Ebene frei."),
                       mtError, mbOK, 0);
            return false;
        }
    }
    // The dimension settings in force before the read are put back at 1182, after saetze and
    // bemassung have overwritten them.
    const TBemassungsstand stil = TBemassungsstand::aktuell();
    ladevorgang = 1;
    zeichnung_einlesen([&] {
        TRwaEinleser leser(d, bilder, einfuegen);
        if (leser.kopf())
            leser.saetze();
    });
    stil.setzen();
    ladevorgang = 0;
    zeichnunggeaendert = 1;
    fensterdienste().nach_dem_laden();
    if (gruppenzaehler != 0) {
        // Stays in the status label after the read; the next read's count replaces it.
        element_text_setzen(QStringLiteral("Label16"), QStringLiteral("Datei defekt!!!  ") + QString::number(gruppenzaehler));
        element_sichtbar_setzen(QStringLiteral("Label16"), true);
    }
    // ladenfehlgeschlagen may also have been set during the read, and the result reflects that.
    return ladenfehlgeschlagen == 0;
}

void asciidatei_lesen(const QString &rwa)
{
    TDateiinhalt inhalt;
    QString meldung;
    switch (rwa_datei_laden(rwa, inhalt, meldung)) {
    case TRwaErgebnis::keinesignatur:
        return; // not an exchange file: nothing is read
    // The message names no letter, since no record was being read.
    case TRwaErgebnis::fehlerhaft:
        ladenfehlgeschlagen = 1;
        MessageDlg(rwa_fehlermeldung(QString()), mtError, mbOK, 0);
        return;
    case TRwaErgebnis::gelesen:
        break;
    }
    asciidaten_lesen(inhalt.bytes(), QFileInfo(rwa).absolutePath());
}
