/*
 * Encodes a QImage as BMP, PNG, JPEG, GIF or TIFF onto a QIODevice, through libpng, libjpeg,
 * giflib and libtiff with their output callbacks bound to the device, and BMP by hand. Each writer
 * first brings the picture to 24 bits in RGB or BGR byte order through TRgbZeilen or
 * indexbild_anlegen, so every row has three bytes per pixel. The palette formats (BMP at 8 or 4
 * bits, GIF) go through palettenbild, which keeps the exact colours when there are few enough and
 * otherwise lets libimagequant choose a palette; one-bit BMP uses a fixed brightness threshold.
 * Library errors end in longjmp or in an error flag, and each writer then returns false, leaving
 * whatever was written on the device.
 */
#include "platform/bildschreiber.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

// The libraries are C; their headers come after the C++ ones.
#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <libimagequant.h>
#include <png.h>
#include <tiffio.h>

namespace {

// The 24-bit formats are read in place; any other is converted once.
QImage vierundzwanzig_bit(const QImage &bild)
{
    // Both 24-bit byte orders pass unchanged, so every caller must check the format for the order.
    if (bild.format() == QImage::Format_RGB888 || bild.format() == QImage::Format_BGR888)
        return bild;
    return bild.convertToFormat(QImage::Format_RGB888);
}

// Rows of a picture as R, G, B bytes, or as stored (bgr() tells the order).
class TRgbZeilen {
public:
    explicit TRgbZeilen(const QImage &bild) : bild_(vierundzwanzig_bit(bild))
    {
        // zeile_ is only needed for BGR pictures, where rgb() swaps each row into it; RGB rows are
        // handed out directly.
        bgr_ = bild_.format() == QImage::Format_BGR888;
        if (bgr_)
            zeile_.resize(size_t(bild_.width()) * 3);
    }
    // A null input, or a conversion that ran out of memory, gives a null picture.
    bool gueltig() const { return !bild_.isNull(); }
    int breite() const { return bild_.width(); }
    int hoehe() const { return bild_.height(); }
    bool bgr() const { return bgr_; }
    const uchar *roh(int y) const { return bild_.constScanLine(y); }
    // For a BGR picture the returned row lives in zeile_ and is overwritten by the next call.
    const uchar *rgb(int y)
    {
        const uchar *q = roh(y);
        if (!bgr_)
            return q;
        uchar *z = zeile_.data();
        for (size_t i = 0, n = zeile_.size(); i < n; i += 3) {
            z[i] = q[i + 2];
            z[i + 1] = q[i + 1];
            z[i + 2] = q[i];
        }
        return z;
    }

private:
    QImage bild_;
    bool bgr_ = false;
    std::vector<uchar> zeile_;
};

uint32_t rgb_wert(const uchar *p, bool bgr)
{
    // Packs a pixel into 0xRRGGBB whatever the byte order; the BGR bytes 0x0A 0x14 0x1E give
    // 0x1E140A.
    return bgr ? (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
               : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// ---- Colour reduction

// The picture in 24 bits and an index picture of its size; false when memory runs out.
bool indexbild_anlegen(const QImage &bild, QImage &quelle, QImage &ziel)
{
    quelle = vierundzwanzig_bit(bild);
    if (quelle.isNull())
        return false;
    // Format_Indexed8 rows hold one palette index byte per pixel.
    ziel = QImage(quelle.size(), QImage::Format_Indexed8);
    return !ziel.isNull();
}

// The exact palette when the picture has at most farben colours; false otherwise.
bool genaue_palette(const QImage &quelle, QImage &ziel, int farben)
{
    const bool bgr = quelle.format() == QImage::Format_BGR888;
    // index maps a packed colour to its palette entry; tabelle grows in the order in which colours
    // first appear.
    std::unordered_map<uint32_t, uchar> index;
    index.reserve(size_t(farben) * 2);
    QList<QRgb> tabelle;
    for (int y = 0; y < quelle.height(); ++y) {
        const uchar *q = quelle.constScanLine(y);
        uchar *z = ziel.scanLine(y);
        // Drawings run in long stretches of one colour: the last one is checked first.
        uint32_t letzte = 0xFFFFFFFFu;
        uchar letzterindex = 0;
        for (int x = 0; x < quelle.width(); ++x, q += 3) {
            const uint32_t c = rgb_wert(q, bgr);
            if (c != letzte) {
                const auto it = index.find(c);
                if (it != index.end()) {
                    letzterindex = it->second;
                } else {
                    // One colour more than farben ends the exact attempt; the rows already written
                    // into ziel are then overwritten by the quantiser.
                    if (tabelle.size() == farben)
                        return false;
                    // palettenbild clamps farben to at most 256, so the new index always fits a
                    // uchar.
                    letzterindex = uchar(tabelle.size());
                    index.emplace(c, letzterindex);
                    tabelle.push_back(qRgb(int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)));
                }
                letzte = c;
            }
            z[x] = letzterindex;
        }
    }
    ziel.setColorTable(tabelle);
    return true;
}

// libimagequant asks for rows from several threads; this only reads the picture.
void liq_zeile(liq_color zeile[], int y, int breite, void *benutzer)
{
    // benutzer is the 24-bit source handed to liq_image_create_custom.
    const auto *bild = static_cast<const QImage *>(benutzer);
    const bool bgr = bild->format() == QImage::Format_BGR888;
    const uchar *q = bild->constScanLine(y);
    for (int x = 0; x < breite; ++x, q += 3)
        zeile[x] = bgr ? liq_color{q[2], q[1], q[0], 255} : liq_color{q[0], q[1], q[2], 255};
}

bool liq_palette_waehlen(const QImage &quelle, QImage &ziel, int farben)
{
    liq_attr *attribute = liq_attr_create();
    if (!attribute)
        return false;
    bool ok = false;
    liq_set_max_colors(attribute, farben);
    // The fastest setting: a tenth of the default's time on large pictures for about 1 dB less;
    // the dialog encodes again at every change of format or colours.
    liq_set_speed(attribute, 10);
    liq_image *bild = liq_image_create_custom(attribute, liq_zeile,
                                              const_cast<QImage *>(&quelle), quelle.width(),
                                              quelle.height(), 0);
    liq_result *ergebnis = nullptr;
    if (bild && liq_image_quantize(bild, attribute, &ergebnis) == LIQ_OK) {
        // The remapped indices are written straight into the rows of the index picture.
        std::vector<unsigned char *> zeilen(size_t(ziel.height()));
        for (int y = 0; y < ziel.height(); ++y)
            zeilen[size_t(y)] = ziel.scanLine(y);
        if (liq_write_remapped_image_rows(ergebnis, bild, zeilen.data()) == LIQ_OK) {
            const liq_palette *p = liq_get_palette(ergebnis);
            QList<QRgb> tabelle;
            for (unsigned i = 0; i < p->count; ++i)
                tabelle.push_back(qRgb(p->entries[i].r, p->entries[i].g, p->entries[i].b));
            ziel.setColorTable(tabelle);
            // An empty palette counts as a failure.
            ok = !tabelle.isEmpty();
        }
        // Result, image and attributes are destroyed on every path, in reverse order of creation.
        liq_result_destroy(ergebnis);
    }
    if (bild)
        liq_image_destroy(bild);
    liq_attr_destroy(attribute);
    return ok;
}

// ---- BMP

void u16(QByteArray &a, uint32_t v)
{
    // Values are stored little-endian, as the BMP headers need.
    a.append(char(v & 0xFF));
    a.append(char((v >> 8) & 0xFF));
}
void u32(QByteArray &a, uint32_t v)
{
    u16(a, v & 0xFFFF);
    u16(a, v >> 16);
}

bool alles_geschrieben(QIODevice &ziel, const void *daten, int64_t n)
{
    // A short write counts as a failure.
    return ziel.write(static_cast<const char *>(daten), n) == n;
}

// Pixels per metre of a resolution in dots per inch; 0 for none.
uint32_t pro_meter(double dpi)
{
    // One inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780; NaN, negative values and
    // anything below half a pixel per metre give 0.
    const double m = dpi / 0.0254;
    return std::isfinite(m) && m >= 0.5 ? uint32_t(std::min(std::lround(m), long(INT32_MAX))) : 0;
}

// ---- PNG

void png_ausgabe(png_structp png, png_bytep daten, size_t n)
{
    auto *ziel = static_cast<QIODevice *>(png_get_io_ptr(png));
    // png_error ends in png_fehler, which jumps back to the setjmp in png_schreiben.
    if (!alles_geschrieben(*ziel, daten, int64_t(n)))
        png_error(png, "write");
}
// Nothing is flushed here; flushing is left to the owner of the device.
void png_leeren(png_structp) {}
// Errors jump back to png_schreiben instead of returning to libpng; warnings are dropped.
[[noreturn]] void png_fehler(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warnung(png_structp, png_const_charp) {}

// ---- JPEG

struct TJpegFehler {
    // pub must be the first member: libjpeg hands back a pointer to it, which jpeg_fehlerende
    // casts to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf sprung;
};
[[noreturn]] void jpeg_fehlerende(j_common_ptr c) { std::longjmp(reinterpret_cast<TJpegFehler *>(c->err)->sprung, 1); }
void jpeg_meldung(j_common_ptr) {}

struct TJpegZiel {
    // pub comes first for the same cast from c->dest.
    jpeg_destination_mgr pub;
    QIODevice *geraet;
    JOCTET *puffer;
    size_t groesse;
};
void jpeg_ziel_beginnen(j_compress_ptr c)
{
    auto *z = reinterpret_cast<TJpegZiel *>(c->dest);
    z->pub.next_output_byte = z->puffer;
    z->pub.free_in_buffer = z->groesse;
}
// Called with the whole buffer full, so all groesse bytes go out before the buffer starts over;
// ERREXIT ends in jpeg_fehlerende.
boolean jpeg_ziel_voll(j_compress_ptr c)
{
    auto *z = reinterpret_cast<TJpegZiel *>(c->dest);
    if (!alles_geschrieben(*z->geraet, z->puffer, int64_t(z->groesse)))
        ERREXIT(c, JERR_FILE_WRITE);
    jpeg_ziel_beginnen(c);
    return TRUE;
}
void jpeg_ziel_beenden(j_compress_ptr c)
{
    auto *z = reinterpret_cast<TJpegZiel *>(c->dest);
    // At the end only the used part of the buffer is written.
    if (!alles_geschrieben(*z->geraet, z->puffer, int64_t(z->groesse - z->pub.free_in_buffer)))
        ERREXIT(c, JERR_FILE_WRITE);
}

// ---- GIF

int gif_ausgabe(GifFileType *gif, const GifByteType *daten, int n)
{
    // A short write returns 0 instead of n, so giflib sees that the data did not get out.
    return alles_geschrieben(*static_cast<QIODevice *>(gif->UserData), daten, n) ? n : 0;
}

// ---- TIFF

struct TTiffZiel {
    QIODevice *geraet;
    bool fehler = false;
};
tmsize_t tiff_lesen(thandle_t h, void *daten, tmsize_t n)
{
    QIODevice *g = static_cast<TTiffZiel *>(h)->geraet;
    // On a write-only device reads give 0 bytes.
    return g->isReadable() ? tmsize_t(g->read(static_cast<char *>(daten), n)) : 0;
}
tmsize_t tiff_ausgabe(thandle_t h, void *daten, tmsize_t n)
{
    auto *z = static_cast<TTiffZiel *>(h);
    if (!alles_geschrieben(*z->geraet, daten, n)) {
        z->fehler = true;
        // -1 tells libtiff the write failed; the flag keeps it for tiff_schreiben.
        return -1;
    }
    return n;
}
toff_t tiff_suchen(thandle_t h, toff_t versatz, int woher)
{
    QIODevice *g = static_cast<TTiffZiel *>(h)->geraet;
    int64_t ziel = int64_t(versatz);
    // woher is the C seek origin; offsets from the current position or the end are made absolute
    // before seeking.
    if (woher == SEEK_CUR)
        ziel += g->pos();
    else if (woher == SEEK_END)
        ziel += g->size();
    if (ziel < 0 || !g->seek(ziel))
        return toff_t(-1);
    return toff_t(ziel);
}
// Closing the device is left to its owner.
int tiff_schliessen(thandle_t) { return 0; }
toff_t tiff_groesse(thandle_t h) { return toff_t(static_cast<TTiffZiel *>(h)->geraet->size()); }
// 0 tells libtiff the device cannot be memory mapped.
int tiff_abbilden(thandle_t, void **, toff_t *) { return 0; }
void tiff_freigeben(thandle_t, void *, toff_t) {}
int tiff_fehler(TIFF *, void *benutzer, const char *, const char *, va_list)
{
    // benutzer is the TTiffZiel registered with the open options, so any libtiff error marks the
    // write as failed.
    static_cast<TTiffZiel *>(benutzer)->fehler = true;
    return 1; // handled: nothing on stderr
}
int tiff_warnung(TIFF *, void *, const char *, const char *, va_list) { return 1; }

} // namespace

QImage palettenbild(const QImage &bild, int farben)
{
    QImage quelle, ziel;
    if (!indexbild_anlegen(bild, quelle, ziel))
        return QImage();
    // Example: 1 becomes 2 and 1000 becomes 256.
    farben = std::clamp(farben, 2, 256);
    // The exact palette is tried first; the quantiser runs only when the picture has more colours
    // than allowed.
    if (genaue_palette(quelle, ziel, farben) || liq_palette_waehlen(quelle, ziel, farben))
        return ziel;
    return QImage();
}

QImage schwarzweissbild(const QImage &bild)
{
    QImage quelle, ziel;
    if (!indexbild_anlegen(bild, quelle, ziel))
        return QImage();
    // Index 0 is black and index 1 white.
    ziel.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const bool bgr = quelle.format() == QImage::Format_BGR888;
    for (int y = 0; y < quelle.height(); ++y) {
        const uchar *q = quelle.constScanLine(y);
        uchar *z = ziel.scanLine(y);
        for (int x = 0; x < quelle.width(); ++x, q += 3) {
            const uint32_t c = rgb_wert(q, bgr);
            // The weights add up to 256, so white gives 255 and black 0; a mid grey of 128 gives
            // 128 and turns white.
            const uint32_t luma = (77 * (c >> 16) + 151 * ((c >> 8) & 0xFF) + 28 * (c & 0xFF)) / 256;
            z[x] = luma < 128 ? 0 : 1;
        }
    }
    return ziel;
}

bool bmp_schreiben(QIODevice &ziel, const QImage &bild, int bits, double dpi)
{
    if (bits != 24 && bits != 8 && bits != 4 && bits != 1)
        return false;
    QImage index;
    // For palette depths the rows are built from a null picture, which converts to nothing.
    TRgbZeilen zeilen(bits == 24 ? bild : QImage());
    if (bits == 24) {
        if (!zeilen.gueltig())
            return false;
    } else {
        // 4 bits ask for 16 colours and 8 bits for 256.
        index = bits == 1 ? schwarzweissbild(bild) : palettenbild(bild, 1 << bits);
        if (index.isNull())
            return false;
    }
    const int w = bits == 24 ? zeilen.breite() : index.width();
    const int h = bits == 24 ? zeilen.hoehe() : index.height();
    // Rows are padded to whole 4-byte units: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 * 4 =
    // 8 bytes; at 24 bits 240 bits give 32 bytes, 30 of data and 2 of padding.
    const int64_t zeilenbytes = (int64_t(w) * bits + 31) / 32 * 4;
    // The palette may hold fewer entries than the depth allows; the header gives their true count.
    const int64_t eintraege = bits == 24 ? 0 : index.colorCount();
    // 14 bytes of file header, 40 of info header, then 4 bytes per palette entry.
    const int64_t datenbeginn = 14 + 40 + 4 * eintraege;
    const int64_t groesse = datenbeginn + zeilenbytes * h;
    // The file size field has only 32 bits.
    if (groesse > int64_t(UINT32_MAX))
        return false;

    QByteArray kopf;
    kopf.reserve(int(datenbeginn));
    kopf.append("BM", 2);
    // File size, two reserved words, the offset of the pixels, then the info header with its own
    // size of 40.
    u32(kopf, uint32_t(groesse));
    u32(kopf, 0);
    u32(kopf, uint32_t(datenbeginn));
    u32(kopf, 40);
    u32(kopf, uint32_t(w));
    u32(kopf, uint32_t(h)); // positive: rows bottom-up
    // One plane, then bits per pixel.
    u16(kopf, 1);
    u16(kopf, uint32_t(bits));
    u32(kopf, 0); // uncompressed
    u32(kopf, uint32_t(zeilenbytes * h));
    u32(kopf, pro_meter(dpi));
    u32(kopf, pro_meter(dpi));
    // Colours used, then 0 for the important colours.
    u32(kopf, uint32_t(eintraege));
    u32(kopf, 0);
    for (int i = 0; i < eintraege; ++i) {
        // Each palette entry is stored as blue, green, red and a zero byte.
        const QRgb c = index.color(i);
        kopf.append(char(qBlue(c)));
        kopf.append(char(qGreen(c)));
        kopf.append(char(qRed(c)));
        kopf.append(char(0));
    }
    if (!alles_geschrieben(ziel, kopf.constData(), kopf.size()))
        return false;

    // The row starts zeroed, so the padding bytes after the copied pixels stay 0 for 24 and 8
    // bits.
    std::vector<uchar> zeile(size_t(zeilenbytes), 0);
    // The last picture row is written first, matching the positive height.
    for (int y = h - 1; y >= 0; --y) {
        if (bits == 24) {
            const uchar *q = zeilen.roh(y);
            // BMP stores blue, green, red, so BGR rows are copied as they are and RGB rows
            // swapped.
            if (zeilen.bgr()) {
                std::copy(q, q + size_t(w) * 3, zeile.begin());
            } else {
                for (size_t i = 0; i < size_t(w) * 3; i += 3) {
                    zeile[i] = q[i + 2];
                    zeile[i + 1] = q[i + 1];
                    zeile[i + 2] = q[i];
                }
            }
        } else if (bits == 8) {
            std::copy(index.constScanLine(y), index.constScanLine(y) + w, zeile.begin());
        } else {
            // 4 and 1 bits: pixels packed from the high bits of each byte.
            std::fill(zeile.begin(), zeile.end(), 0);
            const uchar *q = index.constScanLine(y);
            const int jebyte = 8 / bits;
            for (int x = 0; x < w; ++x) {
                // At 4 bits jebyte is 2, so x = 0 shifts by 4 and x = 1 by 0; at 1 bit x = 0
                // shifts by 7.
                const int schub = (jebyte - 1 - x % jebyte) * bits;
                zeile[size_t(x / jebyte)] |= uchar(q[x] << schub);
            }
        }
        if (!alles_geschrieben(ziel, zeile.data(), zeilenbytes))
            return false;
    }
    return true;
}

bool png_schreiben(QIODevice &ziel, const QImage &bild, int stufe, double dpi)
{
    const TRgbZeilen zeilen(bild);
    if (!zeilen.gueltig())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fehler, png_warnung);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // png_fehler jumps here from any later libpng call; everything is freed and false returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &ziel, png_ausgabe, png_leeren);
    // zlib's levels run from 0 to 9.
    png_set_compression_level(png, std::clamp(stufe, 0, 9));
    png_set_IHDR(png, info, png_uint_32(zeilen.breite()), png_uint_32(zeilen.hoehe()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The pHYs chunk is written only when a resolution is given.
    if (const uint32_t m = pro_meter(dpi))
        png_set_pHYs(png, info, m, m, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Set after the header: libpng is told the rows come in BGR order, so none has to be swapped
    // here.
    if (zeilen.bgr())
        png_set_bgr(png);
    for (int y = 0; y < zeilen.hoehe(); ++y)
        png_write_row(png, const_cast<png_bytep>(zeilen.roh(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool jpeg_schreiben(QIODevice &ziel, const QImage &bild, int qualitaet, bool grau, double dpi)
{
    const TRgbZeilen zeilen(bild);
    if (!zeilen.gueltig())
        return false;
    // Output goes through a 64 KiB buffer that jpeg_ziel_voll empties to the device.
    std::vector<JOCTET> puffer(size_t(1) << 16);
    jpeg_compress_struct c{};
    TJpegFehler fehler{};
    TJpegZiel ausgabe{};
    c.err = jpeg_std_error(&fehler.pub);
    fehler.pub.error_exit = jpeg_fehlerende;
    fehler.pub.output_message = jpeg_meldung;
    // Any libjpeg error, including a failed device write, returns here through jpeg_fehlerende.
    if (setjmp(fehler.sprung)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    ausgabe.pub.init_destination = jpeg_ziel_beginnen;
    ausgabe.pub.empty_output_buffer = jpeg_ziel_voll;
    ausgabe.pub.term_destination = jpeg_ziel_beenden;
    ausgabe.geraet = &ziel;
    ausgabe.puffer = puffer.data();
    ausgabe.groesse = puffer.size();
    c.dest = &ausgabe.pub;
    c.image_width = JDIMENSION(zeilen.breite());
    c.image_height = JDIMENSION(zeilen.hoehe());
    c.input_components = 3;
    // BGR rows are given as they are through the BGR input colour space, so no row is swapped.
    c.in_color_space = zeilen.bgr() ? JCS_EXT_BGR : JCS_RGB;
    jpeg_set_defaults(&c);
    // Grey output still reads three components per input pixel and converts them.
    if (grau)
        jpeg_set_colorspace(&c, JCS_GRAYSCALE);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&c, std::clamp(qualitaet, 1, 100), TRUE);
    if (std::isfinite(dpi) && dpi >= 0.5) {
        c.write_JFIF_header = TRUE;
        c.density_unit = 1; // dots per inch
        // Example: 300.4 dpi is stored as 300; the value is clamped to 1..65535.
        c.X_density = c.Y_density = UINT16(std::clamp(std::lround(dpi), 1L, 65535L));
    }
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline after each row.
    while (c.next_scanline < c.image_height) {
        JSAMPROW zeile = const_cast<JSAMPROW>(zeilen.roh(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &zeile, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

bool gif_schreiben(QIODevice &ziel, const QImage &bild)
{
    // GIF stores width and height in 16 bits.
    if (bild.width() > 65535 || bild.height() > 65535)
        return false;
    QImage index = palettenbild(bild, 256);
    if (index.isNull())
        return false;
    // The colour map holds a power of two entries, at least two.
    int bits = 1;
    // Example: 5 colours give 3 bits and a map of 8 entries; 2 colours stay at 1 bit.
    while ((1 << bits) < index.colorCount())
        ++bits;
    ColorMapObject *karte = GifMakeMapObject(1 << bits, nullptr);
    if (!karte)
        return false;
    for (int i = 0; i < karte->ColorCount; ++i) {
        // Entries beyond the palette are filled with black.
        const QRgb c = i < index.colorCount() ? index.color(i) : qRgb(0, 0, 0);
        karte->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int fehler = 0;
    GifFileType *gif = EGifOpen(&ziel, gif_ausgabe, &fehler);
    if (!gif) {
        GifFreeMapObject(karte);
        return false;
    }
    // Colour resolution 8, background index 0, one image at the origin, not interlaced and without
    // a local colour map.
    bool ok = EGifPutScreenDesc(gif, index.width(), index.height(), 8, 0, karte) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, index.width(), index.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < index.height(); ++y)
        ok = EGifPutLine(gif, index.scanLine(y), index.width()) == GIF_OK;
    // The file is closed even after a failed line, and the result of closing counts too.
    ok = EGifCloseFile(gif, &fehler) == GIF_OK && ok;
    GifFreeMapObject(karte);
    return ok;
}

bool tiff_schreiben(QIODevice &ziel, const QImage &bild, double dpi)
{
    TRgbZeilen zeilen(bild);
    if (!zeilen.gueltig())
        return false;
    // The flag starts false and is set by any failed write or reported error.
    TTiffZiel geraet{&ziel};
    TIFFOpenOptions *optionen = TIFFOpenOptionsAlloc();
    if (!optionen)
        return false;
    TIFFOpenOptionsSetErrorHandlerExtR(optionen, tiff_fehler, &geraet);
    TIFFOpenOptionsSetWarningHandlerExtR(optionen, tiff_warnung, &geraet);
    TIFF *tif = TIFFClientOpenExt("bild", "w", &geraet, tiff_lesen, tiff_ausgabe, tiff_suchen,
                                  tiff_schliessen, tiff_groesse, tiff_abbilden, tiff_freigeben,
                                  optionen);
    TIFFOpenOptionsFree(optionen);
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(zeilen.breite()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(zeilen.hoehe()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff chooses the number of rows per strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (std::isfinite(dpi) && dpi > 0) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    bool ok = true;
    for (int y = 0; ok && y < zeilen.hoehe(); ++y)
        ok = TIFFWriteScanline(tif, const_cast<uchar *>(zeilen.rgb(y)), uint32_t(y), 0) == 1 &&
             !geraet.fehler;
    ok = ok && TIFFFlush(tif) == 1;
    TIFFClose(tif);
    // The flag also catches errors raised while flushing and closing.
    return ok && !geraet.fehler;
}
