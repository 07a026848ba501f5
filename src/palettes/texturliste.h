// The texture side panel: the pictures of the texture folder as a column of 90-pixel tiles,
// the folder and library buttons, the scale and turn a dropped texture gets; and what the
// texture and hatch lists share: the tile caption and the drop of a tile on the drawing.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class QListWidget;

// The MIME types of a tile dragged from the texture and the hatch list.
extern const QString texturmimetyp, schraffurmimetyp;

// Connects the panel's list, buttons and fields below form; the drawing surface accepts the
// tiles of both side lists.
void texturpanel_einrichten(QObject *form);
// The list from the pictures read (texturbilder, texturdateien), the first item chosen.
void texturliste_fuellen();

// What the user chooses in a list, made a child of it: a click on a tile (the chosen one too)
// or a move with the keys. The row changes of filling the list or of a drop are no choice.
class TNutzerwahl : public QObject {
    Q_OBJECT
public:
    explicit TNutzerwahl(QListWidget *liste);

signals:
    void gewaehlt(int zeile);

protected:
    bool eventFilter(QObject *, QEvent *e) override;

private:
    bool tastenwahl_ = false; // a key press of the user moves the row
};

// A tile of the list dragged with the left button carries its row (textures) or its name
// (hatches) as the MIME type typ.
void kachelziehen_einrichten(QListWidget *liste, const QString &typ);

// A caption longer than 13 characters: its first 6 characters, "..", its last 5.
QString kachelbeschriftung(const QString &name);
// Where a w × h picture is drawn in an item: 6 pixels in from its top-left corner, 70 wide
// (narrower for an upright picture), ending 20 above the item's bottom unless wider than high.
QRect texturbildrechteck(const QRect &eintrag, QSize bild);

// A tile dropped at the surface pixel (x, y): the closed shape there (arc, polygon, Bézier
// curve, spline) gets texture item zeile of the list, scaled by texturfaktor and turned by
// texturdrehung, or the hatch of that name, and loses its outline, as one undo step; whatever
// element lies there leaves the selection.
void textur_fallenlassen(int32_t x, int32_t y, int zeile);
void schraffur_fallenlassen(int32_t x, int32_t y, const QString &name);
