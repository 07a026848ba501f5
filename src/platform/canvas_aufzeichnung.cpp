/*
 * Keeps a log of the canvas's drawing primitives while still drawing them. Each override first
 * calls aufzeichnen, which appends a command holding the kind name, the points and a snapshot of
 * pen, brush, font, text alignment and clip box as they are when the primitive runs. The override
 * then fills in the fields of its kind and hands the call on to TCanvas. Clip changes are logged
 * as commands of their own, and befehle picks the log apart by kind.
 */
#include "platform/canvas_aufzeichnung.h"

// Copies of the commands whose kind equals art, in the order they were recorded; an unknown kind
// gives an empty vector.
std::vector<TZeichenbefehl> TRecordingCanvas::befehle(const std::string &art) const
{
    std::vector<TZeichenbefehl> auswahl;
    for (const TZeichenbefehl &b : befehle_)
        if (b.art == art)
            auswahl.push_back(b);
    return auswahl;
}

// The returned reference points into befehle_ and stays valid only until the next command is
// appended, so callers fill in their extra fields at once.
TZeichenbefehl &TRecordingCanvas::aufzeichnen(const char *art, std::initializer_list<TPoint> punkte)
{
    TZeichenbefehl &b = befehle_.emplace_back();
    b.art = art;
    b.punkte.assign(punkte.begin(), punkte.end());
    b.stift = Pen;
    b.pinsel = Brush;
    b.schrift = Font;
    b.textausrichtung = TextAlign();
    b.hatclip = HatClip();
    // The clip box is stored only while a clip is set; otherwise b.clip keeps its default.
    if (b.hatclip)
        b.clip = ClipRect();
    return b;
}

void TRecordingCanvas::linie_zeichnen(TPoint von, TPoint bis)
{
    aufzeichnen("LineTo", {von, bis});
    TCanvas::linie_zeichnen(von, bis);
}

void TRecordingCanvas::polylinie_zeichnen(std::span<const TPoint> punkte)
{
    // The span is assigned afterwards because an initializer_list cannot be built from a span's
    // runtime length.
    aufzeichnen("Polyline").punkte.assign(punkte.begin(), punkte.end());
    TCanvas::polylinie_zeichnen(punkte);
}

void TRecordingCanvas::bezier_zeichnen(std::span<const TPoint> punkte)
{
    aufzeichnen("PolyBezier").punkte.assign(punkte.begin(), punkte.end());
    TCanvas::bezier_zeichnen(punkte);
}

void TRecordingCanvas::polygon_zeichnen(std::span<const TPoint> punkte)
{
    aufzeichnen("Polygon").punkte.assign(punkte.begin(), punkte.end());
    TCanvas::polygon_zeichnen(punkte);
}

void TRecordingCanvas::polypolygon_zeichnen(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden)
{
    TZeichenbefehl &b = aufzeichnen("PolyPolygon");
    b.punkte.assign(punkte.begin(), punkte.end());
    b.zahlen.assign(anzahlen.begin(), anzahlen.end());
    b.gewunden = gewunden;
    TCanvas::polypolygon_zeichnen(punkte, anzahlen, gewunden);
}

void TRecordingCanvas::rechteck_zeichnen(const TRect &r)
{
    // Boxes are logged as two corners exactly as passed, right and bottom lying outside the
    // figure.
    aufzeichnen("Rectangle", {Point(r.Left, r.Top), Point(r.Right, r.Bottom)});
    TCanvas::rechteck_zeichnen(r);
}

// Every dot on its own, so that each is logged.
void TRecordingCanvas::ellipsen_zeichnen(std::span<const TPoint> ecken, int32_t d)
{
    // No stamping path here: ellipsen_einzeln goes through ellipse_zeichnen, so every dot gets its
    // own Ellipse command.
    ellipsen_einzeln(ecken, d);
}

void TRecordingCanvas::ellipse_zeichnen(const TRect &r)
{
    aufzeichnen("Ellipse", {Point(r.Left, r.Top), Point(r.Right, r.Bottom)});
    TCanvas::ellipse_zeichnen(r);
}

void TRecordingCanvas::rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h)
{
    // The third point carries the corner ellipse's width and height, not a position.
    aufzeichnen("RoundRect", {Point(r.Left, r.Top), Point(r.Right, r.Bottom), Point(w, h)});
    TCanvas::rundrechteck_zeichnen(r, w, h);
}

void TRecordingCanvas::bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende)
{
    // Any kind other than bgArc and bgChord is logged as Pie.
    const char *name = art == bgArc ? "Arc" : (art == bgChord ? "Chord" : "Pie");
    aufzeichnen(name, {Point(r.Left, r.Top), Point(r.Right, r.Bottom), start, ende});
    TCanvas::bogen_zeichnen(art, r, start, ende);
}

void TRecordingCanvas::flaeche_fuellen(const TRect &r)
{
    aufzeichnen("FillRect", {Point(r.Left, r.Top), Point(r.Right, r.Bottom)});
    TCanvas::flaeche_fuellen(r);
}

void TRecordingCanvas::rahmen_zeichnen(const TRect &r)
{
    aufzeichnen("FrameRect", {Point(r.Left, r.Top), Point(r.Right, r.Bottom)});
    TCanvas::rahmen_zeichnen(r);
}

void TRecordingCanvas::text_zeichnen(TPoint p, const QString &text)
{
    aufzeichnen("TextOut", {p}).text = text;
    TCanvas::text_zeichnen(p, text);
}

void TRecordingCanvas::pixel_setzen(TPoint p, TColor farbe)
{
    aufzeichnen("SetPixel", {p}).farbe = farbe;
    TCanvas::pixel_setzen(p, farbe);
}

void TRecordingCanvas::bild_kopieren(const TRect &ziel, const QImage &quelle, const TRect &quellrechteck, uint32_t rop)
{
    // Target corners, then source corners; negative extents stay as given, so mirroring shows in
    // the log.
    TZeichenbefehl &b = aufzeichnen("BitBlt", {Point(ziel.Left, ziel.Top), Point(ziel.Right, ziel.Bottom),
                                               Point(quellrechteck.Left, quellrechteck.Top),
                                               Point(quellrechteck.Right, quellrechteck.Bottom)});
    b.rop = rop;
    // Only the source's size is kept, not its pixels.
    b.bildgroesse = quelle.size();
    TCanvas::bild_kopieren(ziel, quelle, quellrechteck, rop);
}

void TRecordingCanvas::bild_strecken(const TRect &ziel, const QImage &bild, TColor transparent)
{
    TZeichenbefehl &b = aufzeichnen("StretchDraw", {Point(ziel.Left, ziel.Top), Point(ziel.Right, ziel.Bottom)});
    // farbe holds the transparent colour, clNone when nothing is left out.
    b.farbe = transparent;
    b.bildgroesse = bild.size();
    TCanvas::bild_strecken(ziel, bild, transparent);
}

void TRecordingCanvas::bild_parallelogramm(const TPoint ecken[3], const QImage &quelle, const TRect &quellrechteck, const QImage *maske)
{
    TZeichenbefehl &b = aufzeichnen("PlgBlt", {ecken[0], ecken[1], ecken[2], Point(quellrechteck.Left, quellrechteck.Top),
                                               Point(quellrechteck.Right, quellrechteck.Bottom)});
    b.bildgroesse = quelle.size();
    TCanvas::bild_parallelogramm(ecken, quelle, quellrechteck, maske);
}

void TRecordingCanvas::clip_geaendert()
{
    // Runs after the change, so the snapshot taken in aufzeichnen already shows the new clip;
    // clipart 1 is a rectangle, 2 a region, anything else none.
    const char *art = clipart() == 1 ? "ClipRect" : (clipart() == 2 ? "ClipRegion" : "ClipClear");
    TZeichenbefehl &b = aufzeichnen(art);
    // For ClipClear hatclip is false and punkte stays empty.
    if (b.hatclip)
        b.punkte = {Point(b.clip.Left, b.clip.Top), Point(b.clip.Right, b.clip.Bottom)};
}
