// The drawing writer: the file of the current drawing, built in memory and stored in one step.
#include "files/zeichnungsdatei.h"

#include "editing/auswahl.h"
#include "files/binaerstrom.h"
#include "files/elementstrom.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/blaetter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/koordinatensystem.h"
#include "kernel/linienstiltabellen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/stifte.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ansichten.h"
#include "kernel/farbpalette.h"
#include "platform/dateiinhalt.h"
#include "platform/ansi.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/rundung.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/renderer.h"
#include "kernel/freihand.h"
#include "kernel/dateizustand.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <new>

namespace {

constexpr int vorschaugroesse = 168;

// A 24-bit Windows bitmap file of the picture (bottom-up rows padded to four bytes).
QByteArray bmp24(const QImage &quelle)
{
    // The picture is first brought to 3-byte RGB so each scanline can be read as plain byte
    // triples below.
    const QImage bild = quelle.convertToFormat(QImage::Format_RGB888);
    const int b = bild.width(), h = bild.height();
    // Each stored row is padded up to a multiple of four bytes, e.g. a width of 5 gives 15 data
    // bytes and a row of (15+3)&~3 = 16 bytes; the spare bytes stay zero because reihe is never
    // cleared elsewhere.
    const int zeile = (b * 3 + 3) & ~3;
    // Pixel data size without headers; 54 below is the 14-byte file header plus the 40-byte info
    // header, so the pixels start right after them.
    const uint32_t datengroesse = uint32_t(zeile) * uint32_t(h);
    TSchreibpuffer p;
    p.byte('B');
    p.byte('M');
    p.ulong32(54 + datengroesse);
    p.ulong32(0);
    p.ulong32(54);
    p.ulong32(40);
    p.long32(b);
    // A positive height means rows are stored bottom-up, which is why the loop below walks y from
    // the last scanline to the first.
    p.long32(h);
    p.word(1);
    p.word(24);
    p.ulong32(0);
    p.ulong32(datengroesse);
    // Horizontal and vertical resolution fields, followed by zero palette counts since 24-bit
    // pixels need no palette.
    p.long32(2835);
    p.long32(2835);
    p.ulong32(0);
    p.ulong32(0);
    QByteArray reihe(zeile, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar *q = bild.constScanLine(y);
        for (int x = 0; x < b; ++x) {
            // Bitmap pixels are stored blue, green, red, so the RGB triple is reversed here.
            reihe[3 * x] = char(q[3 * x + 2]);
            reihe[3 * x + 1] = char(q[3 * x + 1]);
            reihe[3 * x + 2] = char(q[3 * x]);
        }
        p.bytes(reihe);
    }
    return p.daten;
}

QByteArray vorschau()
{
    QImage bild(vorschaugroesse, vorschaugroesse, QImage::Format_RGB888);
    bild.fill(Qt::white);
    // Drawing units per preview pixel, taken from the larger sheet side so the whole sheet fits
    // the 168-pixel square.
    const double pixel = std::max(blatthoehe, blattbreite) / vorschaugroesse;
    // With no sheet size the preview stays plain white instead of being drawn with a zero or
    // negative scale.
    if (pixel > 0) {
        try {
            // Any failure while drawing is swallowed: the save must not stop for the preview, and
            // whatever was drawn so far is still stored.
            vorschau_zeichnen(bild, pixel);
        } catch (...) {
        }
    }
    return bmp24(bild);
}

QByteArray bilddatei(const QImage &quelle, bool jpeg)
{
    QImage bild = quelle.convertToFormat(QImage::Format_RGB888);
    // Everything not named as JPEG is stored as PNG through bild_als_png.
    if (!jpeg)
        return bild_als_png(bild, 9);
    // The JPEG is written into memory through a QBuffer, using the writer's default quality.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpg");
    schreiber.write(bild);
    return daten;
}

QString druckername()
{
    try {
        TDrucker &d = Printer();
        // Any failure or an out-of-range printer index yields an empty name, which is still
        // written at the end of the stream.
        const QStringList namen = d.Printers();
        const int k = d.PrinterIndex();
        if (k >= 0 && k < namen.size())
            return namen[k];
    } catch (...) {
    }
    return QString();
}

void kopf_schreiben(TSchreibpuffer &p, uint16_t formatwort)
{
    // A length byte of 6 followed by the six tag characters, then two zero bytes before the format
    // word.
    p.byte(6);
    p.bytes("ZEI.01", 6);
    p.byte(0);
    p.byte(0);
    p.word(formatwort);
    p.byte(layoutmodus);
    // Sheet width and height are rounded and stored as 16-bit words.
    p.word(uint16_t(Round(blattbreite)));
    p.word(uint16_t(Round(blatthoehe)));
    p.byte(24);
    // The 24 pen widths are kept in ten-thousandths and stored here as doubles in the unit itself,
    // e.g. 3500 becomes 0.35.
    for (int i = 1; i <= 24; ++i)
        p.dbl(double(stiftbreiten[size_t(i)]) / 10000.0);
    // An emergency copy leaves out both the preview and its length field, so it does not run the
    // drawing code again.
    if (notsicherung_aktiv == 0) {
        const QByteArray bild = vorschau();
        p.ulong32(uint32_t(bild.size()));
        p.bytes(bild);
    }
    p.trenner();
}

void freihand_schreiben(TSchreibpuffer &p)
{
    p.byte(freihandueberstandrelativ);
    p.long32(int32_t(Round(freihandauslenkungsfaktor)));
    p.long32(int32_t(Round(freihandauslenkungen)));
    p.dbl(freihandueberstand);
    p.byte(freihandschnell);
    p.trenner();
}

void ebenen_schreiben(TSchreibpuffer &p)
{
    p.byte(ebenenanzeigemodus);
    // Only named layers are written, each with its visibility (row 0 of ebenensichtbarkeit),
    // scale, sub-layer mode and active sub-layer.
    for (int l = 1; l <= 64; ++l) {
        if (ebenennamen[size_t(l)].isEmpty())
            continue;
        p.kurztext(ebenennamen[size_t(l)]);
        p.byte(ebenensichtbarkeit[0][size_t(l)]);
        p.dbl(ebenenmassstaebe[size_t(l)]);
        p.byte(unterebenenanzeigemodi[size_t(l)]);
        p.byte(aktiveunterebenen[size_t(l)]);
        // Named sub-layers of layer l follow, each with its own visibility from row l; a zero byte
        // closes the sub-layer list.
        for (int s = 1; s <= 64; ++s) {
            if (unterebenennamen[size_t(l)][size_t(s)].isEmpty())
                continue;
            p.kurztext(unterebenennamen[size_t(l)][size_t(s)]);
            p.byte(ebenensichtbarkeit[size_t(l)][size_t(s)]);
        }
        p.byte(0);
    }
    // A zero byte closes the layer list, before the active layer and sub-layer numbers.
    p.byte(0);
    p.byte(aktiveebene);
    p.byte(aktiveunterebene);
    p.trenner();
}

void einstellungen_schreiben(TSchreibpuffer &p)
{
    p.byte(einheit);
    p.dbl(einheitenfaktor);
    p.byte(toleranzplusminus);
    p.byte(toleranznichthochgestellt);
    p.byte(zeichentilde);
    p.dbl(zeichnungsmassstab);
    p.byte(0);
    p.byte(0);
    // These seven flags are written one byte each in exactly this order, which the stream format
    // fixes.
    for (uint8_t b : {masseinheitanzeigen, englischdezimal, radiuszeichen, durchmesserzeichend,
                      durchmesserzeichen, gradzeichen, massbegrenzungsstift})
        p.byte(b);
    p.single(masslinienueberstand);
    p.single(masshilfslinienlaenge);
    p.single(masshilfslinienueberstand);
    p.single(massbegrenzungsgroesse);
    p.dbl(winkelsymbolgroesse);
    p.byte(masslinienstift);
    p.single(masstexthoehe);
    p.kurztext(bemassungsfont);
    p.byte(masszahlwaagerecht);
    p.trenner();
}

void settingsrecords_schreiben(TSchreibpuffer &p)
{
    // From here on every record starts with one tag character and ends with trenner, so each
    // record type can be told apart by its first byte.
    p.byte('&');
    p.long32(editiertemasszahlfarbe);
    p.byte(heftrandlinks);
    p.dbl(kotengroesse);
    p.trenner();

    // Only named views out of the 24 slots are stored, each with its name, the fixed view data
    // size and the view's bytes.
    for (int n = 1; n <= 24; ++n) {
        if (ansichtsnamen[size_t(n)].isEmpty())
            continue;
        p.byte('Q');
        p.kurztext(ansichtsnamen[size_t(n)]);
        p.ulong32(ansichtdatengroesse);
        p.bytes(ansicht_als_bytes(ansichten[size_t(n)]));
        p.trenner();
    }

    p.byte('u');
    // The sheet count is kept within 1..maxblaetter, e.g. a count of 0 still writes sheet 1, and a
    // larger count is refused earlier by speicherhindernis except for the emergency copy.
    const int32_t blaetter = std::clamp(blattanzahl, int32_t(1), maxblaetter);
    p.long32(blaetter);
    for (int i = 1; i <= blaetter; ++i) {
        const TBlatteintrag &b = blatttabelle[size_t(i)];
        p.kurztext(blattnamen[size_t(i)]);
        p.long32(b.x);
        p.long32(b.y);
        p.long32(b.breite);
        p.long32(b.hoehe);
    }
    p.long32(aktivesblatt);
    p.trenner();

    p.byte('p');
    for (int z = 0; z < zeichnungsinfogespeichert; ++z) {
        // Each info value is converted to ANSI bytes and stored as a 16-bit length followed by the
        // bytes, e.g. a 40000-byte text is cut to 32767.
        QByteArray text = text_zu_ansi(zeichnungsinfo.wert(z));
        // The reader holds at most 32767 bytes of a row.
        if (text.size() > 32767)
            text.truncate(32767);
        p.word(uint16_t(text.size()));
        p.bytes(text);
    }
    p.trenner();

    p.byte('U');
    // Protection flags for all 64 layers, each with its 64 sub-layers, written whether named or
    // not: 64 × 65 bytes.
    for (int l = 1; l <= 64; ++l) {
        p.byte(ebenenschutz[0][size_t(l)]);
        for (int s = 1; s <= 64; ++s)
            p.byte(ebenenschutz[size_t(l)][size_t(s)]);
    }
    p.trenner();

    p.byte('c');
    // The palette count byte is always 45, followed by 45 colour values.
    p.byte(45);
    for (int k = 1; k <= 45; ++k)
        p.long32(farbpalette[size_t(k)]);
    p.trenner();

    // Textures are taken up to the smallest of the stated count and the two list sizes, so neither
    // list is indexed past its end; a negative count writes none.
    const int texturen = std::min<qsizetype>({qsizetype(std::max(zeichnungstexturanzahl, 0)),
                                              bildtexturnamen.size(), zeichnungstexturen.size()});
    for (int t = 0; t < texturen; ++t) {
        const QString &name = bildtexturnamen[t];
        // Only a name ending in .JPG, in any letter case, is stored as JPEG under tag 'x'; every
        // other texture is stored as PNG under 'X'.
        const bool jpeg = name.toUpper().endsWith(QStringLiteral(".JPG"));
        p.byte(jpeg ? 'x' : 'X');
        p.kurztext(name);
        const QByteArray bild = bilddatei(zeichnungstexturen[t], jpeg);
        p.ulong32(uint32_t(bild.size()));
        p.bytes(bild);
        p.trenner();
    }

    for (const QString &name : bildschraffurnamen) {
        p.byte('=');
        p.kurztext(name);
        QByteArray inhalt;
        const QString datei = schraffurdateiname(name);
        // The folder's file as it is now; where it cannot be read whole (gone, emptied, no
        // longer readable, never placed), the definition the drawing brought. Longer files
        // without one are refused before a save (speicherhindernis); only the emergency copy,
        // which must not fail, stores them as missing.
        if (datei.isEmpty() || !schraffurdatei_ganz_lesen(datei, inhalt))
            inhalt = bildschraffurdefinitionen.value(name);
        // The stored length is that of the content actually written, which is empty when neither
        // the file nor a brought definition is available.
        p.ulong32(uint32_t(inhalt.size()));
        p.bytes(inhalt);
        p.trenner();
    }

    p.byte('n');
    // Coordinate and grid origins are stored as doubles, their angles narrowed to single floats.
    p.dbl(koordinatenursprungx);
    p.dbl(koordinatenursprungy);
    p.dbl(rasterursprungx);
    p.dbl(rasterursprungy);
    p.single(float(rasterwinkel));
    p.single(float(koordinatensystemwinkel));
    p.trenner();

    p.byte('g');
    // Twenty complex line patterns, each with its name, fixed flag, fixed length and twelve code
    // bytes.
    for (int n = 1; n <= 20; ++n) {
        const TKomplexesmuster &m = komplexemuster[size_t(n)];
        p.kurztext(musternamen[size_t(n)]);
        p.byte(m.fest);
        p.single(m.festlaenge);
        for (int k = 1; k <= 12; ++k)
            p.byte(m.codes[size_t(k)]);
    }
    p.trenner();

    p.byte('h');
    for (int n = 1; n <= 20; ++n) {
        // Dash patterns live in style slots 12..31 while their names come from musternamen 21..40;
        // each stores a dash pair and twelve dash lengths.
        const size_t stil = size_t(11 + n);
        p.kurztext(musternamen[size_t(20 + n)]);
        p.dbl(strichpaar[stil][1]);
        p.dbl(strichpaar[stil][2]);
        for (int k = 1; k <= 12; ++k)
            p.dbl(strichfolge[stil][size_t(k)]);
    }
    p.trenner();
}

void fortschritt(int prozent, int32_t objekte)
{
    fensterdienste().ladefortschritt(prozent, objekte);
}

void statuszeile(const QString &text)
{
    fensterdienste().statuszeile_setzen(text);
}

} // namespace

QString speicherhindernis()
{
    // Every obstacle found is collected as a German message; an empty result means the drawing may
    // be saved.
    QStringList gruende;
    if (blattanzahl > maxblaetter)
        gruende << QStringLiteral("Die Zeichnung hat %1 Blätter; eine Zeichnungsdatei fasst höchstens %2.")
                       .arg(blattanzahl)
                       .arg(maxblaetter);
    int32_t zuviele = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TObjektart a = objektart(i);
        // Only polygons, splines and gradients that would actually be saved are counted; other
        // kinds and skipped objects never block a save.
        if ((a != art_polygon && a != art_spline && a != art_verlauf) || !element_zu_speichern(i))
            continue;
        const Tpolygondaten *p = polygonliste[datensatznummern[size_t(i)]];
        // Objects without polygon data are not counted.
        if (p && p->punktzahl > maxpolygonpunkte)
            ++zuviele;
    }
    // One oversized object gets a singular sentence, several a plural one with their count.
    if (zuviele == 1)
        gruende << QStringLiteral("1 Polygon, Spline oder Verlauf hat mehr als %1 Punkte.").arg(maxpolygonpunkte);
    else if (zuviele > 1)
        gruende << QStringLiteral("%1 Polygone, Splines oder Verläufe haben mehr als %2 Punkte.")
                       .arg(zuviele)
                       .arg(maxpolygonpunkte);
    for (const QString &name : bildschraffurnamen) {
        const QString datei = schraffurdateiname(name);
        const QFileInfo info(datei);
        // The drawing's own definition is saved in place of a file too large to be read.
        if (!datei.isEmpty() && info.isFile() && info.size() >= schraffurdateigrenze &&
            !bildschraffurdefinitionen.contains(name))
            gruende << QStringLiteral("Die Schraffurdefinition „%1“ ist mit %2 Bytes zu groß, um mit "
                                      "der Zeichnung gespeichert zu werden (höchstens %3 Bytes).")
                           .arg(name)
                           .arg(info.size())
                           .arg(schraffurdateigrenze - 1);
    }
    // Reasons are joined with CRLF, matching the line breaks of the dialog text around them.
    return gruende.join(QStringLiteral("\r\n"));
}

uint8_t stiftnummer(double breite)
{
    // A width of zero maps to pen 0 rather than to the nearest table pen.
    if (breite == 0)
        return 0;
    int ergebnis = 1;
    double beste = 10000;
    for (int i = 1; i <= 24; ++i) {
        // The width is scaled to ten-thousandths and compared with each table entry; the strict
        // comparison keeps the lower pen number on ties, e.g. 0.35 matches a pen of width 3500
        // exactly.
        const double d = std::abs(double(stiftbreiten[size_t(i)]) - breite * 10000) / 10000;
        if (d < beste) {
            ergebnis = i;
            beste = d;
        }
    }
    return uint8_t(ergebnis > 24 ? 1 : ergebnis);
}

QByteArray zeichnungsdaten_erzeugen(int32_t *nichtgespeichert)
{
    // The format word is fixed once and passed to both the header and the element writer, so both
    // parts of the stream agree.
    const uint16_t formatwort = formatwort_bestimmen();
    TSchreibpuffer p;
    p.daten.reserve(1 << 20);
    // Sections are written in a fixed order that the stream layout depends on: header, freehand,
    // layers, settings, tagged records, elements.
    kopf_schreiben(p, formatwort);
    freihand_schreiben(p);
    ebenen_schreiben(p);
    einstellungen_schreiben(p);
    settingsrecords_schreiben(p);

    TElementschreiber elemente(formatwort);
    int32_t fehler = 0;
    int zuletzt = -1;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        // Progress is reported only when the rounded percentage changes, e.g. with 1000 objects
        // about every tenth object; with no objects the loop is never entered.
        const int q = int(Round(double(i) / objektanzahl * 100));
        if (q != zuletzt) {
            zuletzt = q;
            fortschritt(q, i);
        }
        if (!element_zu_speichern(i))
            continue;
        // An element that fails to write is counted and skipped; the stream continues with the
        // next one.
        if (!elemente.element_schreiben(i, p))
            ++fehler;
    }
    // The end tag closes the element list; the printer name follows it as the last item.
    p.byte(elementtag::ende);
    p.kurztext(druckername());
    if (nichtgespeichert)
        *nichtgespeichert = fehler;
    return p.daten;
}

bool zeichnungsdatei_schreiben(const QString &datei)
{
    // What the file cannot hold is refused before anything is written. The emergency copy
    // stores what it can instead.
    if (notsicherung_aktiv == 0) {
        // The checks run before any output, so a refused drawing leaves the file, the status line
        // and dateizugriff untouched.
        const QString grund = speicherhindernis();
        if (!grund.isEmpty()) {
            MessageDlg(QStringLiteral("Die Zeichnung kann so nicht gespeichert werden:\r\n\r\n") + grund +
                           QStringLiteral("\r\n\r\nEs wurde nichts gespeichert."),
                       mtError, mbOK, 0);
            return false;
        }
    }
    const uint32_t start = GetTickCount();
    // Marks a file access in progress for the whole build and write; it is reset at the end on
    // every path past the checks.
    dateizugriff = 1;
    statuszeile(systemtext60078.isEmpty() ? QStringLiteral("  Zeichnung speichern... ")
                                          : systemtext60078);
    fortschritt(0, 0);
    QByteArray daten;
    int32_t fehler = 0;
    bool gebaut = true;
    try {
        // The whole stream is built in memory first, so an exception here leaves nothing on disk.
        daten = zeichnungsdaten_erzeugen(&fehler);
    } catch (...) {
        gebaut = false;
    }
    if (!gebaut) {
        // An incomplete stream is never stored: the old file stays.
        MessageDlg(QStringLiteral("Fehler beim Speichern aufgetreten!"), mtError, mbOK, 0);
    } else if (fehler > 0) {
        MessageDlg(QStringLiteral("Speichern unvollständig: ") + QString::number(fehler) +
                       QStringLiteral(" Objekte konnten nicht gespeichert werden!\r\n\r\n"
                                      "Eventuell ist der Datenträger voll oder es liegt ein "
                                      "anderes Problem vor.\r\n\r\nVersuchen Sie die Zeichnung "
                                      "auf einem anderen Speichermedium zu sichern."),
                   mtWarning, mbOK, 0);
    }
    // The selection is refreshed only when no fence is drawn.
    if (zaungezeichnet == 0)
        auswahl_aktualisieren();
    // Status line and progress display are cleared before the disk write, once the stream is
    // complete.
    statuszeile(QString());
    fortschritt(-1, 0);

    bool gespeichert = false;
    if (gebaut) {
        // The stream is written even when some objects failed; ersatz carries the details of a
        // failed write for the messages below.
        TDateiersatz ersatz;
        // A folder that could not be synced has the new file in place and the old one gone:
        // the drawing is saved, only perhaps not yet on the disk. The save goes on (the
        // backup step included).
        gespeichert = datei_sicher_schreiben(datei, daten, ersatz) ||
                      trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Die Zeichnung „") +
                                                             QDir::toNativeSeparators(datei) + QStringLiteral("“"));
        // An autosave failure gets its own hint about the autosave folder instead of the general
        // write error.
        if (!gespeichert && autosavelaeuft == 1)
            MessageDlg(QStringLiteral("Das Erstellen der Autosave-Datei ist fehlgeschlagen!\n\r\n\r"
                                      "Bitte prüfen Sie das Speicherverzeichnis für die "
                                      "Autosave-Dateien."),
                       mtWarning, mbOK, 0);
        else if (!gespeichert)
            MessageDlg(QStringLiteral("Die Zeichnung „") + QDir::toNativeSeparators(datei) +
                           QStringLiteral("“ konnte nicht gespeichert werden.\r\n\r\n") +
                           schreibfehler_text(ersatz) +
                           QStringLiteral("\r\n\r\nEs wurde nichts überschrieben."),
                       mtError, mbOK, 0);
    }
    dateizugriff = 0;
    // The elapsed time since start is shown after every save attempt that passed the checks,
    // successful or not.
    fensterdienste().dauer_anzeigen(GetTickCount() - start);
    return gespeichert;
}
