/*
 * Puts the texture folder's pictures into the side list as tiles and wires the panel's folder,
 * library, scale and turn controls. It also lets a tile of either side list be dragged onto the
 * drawing to fill the closed shape under the drop point. texturpanel_einrichten connects
 * everything. TKachelziehen on a list's viewport starts the drag with the tile's row or name as
 * MIME data. TKachelablage on the drawing surface takes the drop and calls textur_fallenlassen or
 * schraffur_fallenlassen, which share the template fallenlassen. The panel shares its state
 * through globals: texturverzeichnis, texturbibliotheken, texturfaktor, texturdrehung, and
 * texturbilder and texturdateien, which texturliste_fuellen turns into items.
 */
#include "palettes/texturliste.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/auswahlzustand.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "layers/ordnereinstellungen.h"
#include "platform/bedienelemente.h"
#include "palettes/katalog.h"
#include "platform/dateidialog.h"
#include "platform/grundtypen.h"
#include "platform/symbole.h"
#include "tools/flaechenwerkzeuge.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

// Texture drags carry the row number as decimal text, hatch drags the item's text as UTF-8; the
// drop filter tells them apart only by these two formats.
const QString texturmimetyp = QStringLiteral("application/x-korvida-textur");
const QString schraffurmimetyp = QStringLiteral("application/x-korvida-schraffur");

namespace {

// Looked up by object name on each call; null when the element is missing or is not a QListWidget,
// which every caller checks.
QListWidget *texturliste() { return qobject_cast<QListWidget *>(bedienelement(QStringLiteral("texturListBox"))); }

// A tile of the texture list: the thumbnail and the file name without its extension.
class TTexturkachel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every tile is 90 pixels high and as wide as the view, or 90 wide while the view has no width
    // yet; with uniform item sizes set in texturpanel_einrichten, this one size holds for all
    // rows.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width() > 0 ? option.rect.width() : 90, 90);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool gewaehlt = option.state & QStyle::State_Selected;
        p->fillRect(r, farbe_zu_qcolor(gewaehlt ? clActiveCaption : clBtnFace));
        // The row indexes texturbilder directly, so the list's rows and the pictures must stay in
        // the same order; a row without a picture gets only background and caption.
        const int k = index.row();
        if (k >= 0 && k < texturbilder.size()) {
            const QImage &bild = texturbilder[k];
            p->drawImage(texturbildrechteck(r, bild.size()), bild);
        }
        // The caption is the file name with its last four characters cut, so "marmor.jpg" shows as
        // "marmor"; a name under four characters leaves an empty caption. It is drawn 70 pixels
        // below the tile's top, under the picture.
        const QString name = QFileInfo(index.data(Qt::DisplayRole).toString()).fileName();
        QFont f = p->font();
        f.setPixelSize(10);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(QRect(r.left(), r.top() + 70, r.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                    kachelbeschriftung(name.left(std::max<qsizetype>(0, name.size() - 4))));
    }
};

// Drags an item of a side list as its MIME type; the drop decides what happens.
class TKachelziehen : public QObject {
public:
    // As a child of the list, the filter is deleted with it.
    TKachelziehen(QListWidget *liste, QString typ) : QObject(liste), liste_(liste), typ_(std::move(typ)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only a left press records the start point, so a right press does not move where a later
        // drag begins.
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton)
                start_ = m->position().toPoint();
        } else if (e->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(e);
            // A drag starts once the mouse, left button held, has moved Qt's start-drag distance
            // from the press point.
            if ((m->buttons() & Qt::LeftButton) &&
                (m->position().toPoint() - start_).manhattanLength() >= QApplication::startDragDistance()) {
                // The item under the press point is dragged, not the one under the mouse now; a
                // press on empty space starts nothing and the move goes on to the list.
                QListWidgetItem *eintrag = liste_->itemAt(start_);
                if (!eintrag)
                    return false;
                // Making the tile current emits currentRowChanged, which TNutzerwahl reports only
                // during a key choice, so a drag does not count as a user's choice.
                liste_->setCurrentItem(eintrag);
                auto *daten = new QMimeData;
                daten->setData(typ_, typ_ == texturmimetyp ? QByteArray::number(liste_->row(eintrag))
                                                            : eintrag->text().toUtf8());
                // The QDrag takes the MIME data and is a child of the list; exec blocks until the
                // drop or cancel, and the consumed move keeps the list from also handling it.
                auto *ziehen = new QDrag(liste_);
                ziehen->setMimeData(daten);
                ziehen->exec(Qt::CopyAction);
                return true;
            }
        }
        return false;
    }

private:
    QListWidget *liste_;
    QString typ_;
    QPoint start_;
};

// The drawing surface takes the side lists' tiles.
class TKachelablage : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Enter and move are accepted only for the two tile formats, so other drags keep the
        // surface's own handling.
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *d = static_cast<QDropEvent *>(e);
            if (d->mimeData()->hasFormat(texturmimetyp) || d->mimeData()->hasFormat(schraffurmimetyp)) {
                d->acceptProposedAction();
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            const QPoint p = d->position().toPoint();
            if (d->mimeData()->hasFormat(texturmimetyp)) {
                bool ok = false;
                // Data that is not a number drops nothing, yet the event is still accepted.
                const int zeile = d->mimeData()->data(texturmimetyp).toInt(&ok);
                if (ok)
                    textur_fallenlassen(p.x(), p.y(), zeile);
            } else if (d->mimeData()->hasFormat(schraffurmimetyp)) {
                schraffur_fallenlassen(p.x(), p.y(), QString::fromUtf8(d->mimeData()->data(schraffurmimetyp)));
            } else {
                return false;
            }
            d->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }
};

// Only these four kinds of element take a texture or hatch.
bool geschlossen(TObjektart a) { return a == art_bogen || a == art_polygon || a == art_bezier || a == art_spline; }

// The common drop: the element under the point, given its fill by geben, then without outline.
template <class Geben>
void fallenlassen(int32_t x, int32_t y, int16_t stil, Geben geben)
{
    // The three globals that the attribute calls below change are saved here and put back after
    // the try block, so even a thrown drop leaves them as they were. Only an element number from 1
    // to objektanzahl counts as a hit; a hit that is not closed is only deselected and repainted.
    const int16_t altstil = linienstil;
    const TWerkzeugcode code = werkzeugcode;
    const uint8_t vorbereitet = infodialogaktiv;
    try {
        int32_t nr = 0;
        objekt_finden(x, y, nr);
        if (nr >= 1 && nr <= objektanzahl) {
            if (geschlossen(objektart(nr))) {
                gefundenesobjekt = nr;
                // The undo copy and the style are this element's alone. The undo step frees
                // what was undone and the copy goes in behind the element: the saved marks
                // move with their elements, and the element is the one selected after it.
                auswahl_sichern();
                std::fill(auswahlmarken.begin(), auswahlmarken.end(), uint8_t(0));
                auswahlmarken[size_t(nr)] = 1;
                aenderung_vorbereiten();
                const auto erstes = auswahlmarken.begin() + 1;
                // Searches marks 1 to objektanzahl for the first set one, which is the element's
                // index after aenderung_vorbereiten.
                nr = int32_t(std::find(erstes, erstes + objektanzahl, uint8_t(1)) - auswahlmarken.begin());
                geben(nr);
                // stil is -1 for a texture and -101 for a hatch; linienstil_zuweisen runs with
                // this style, tool code wz_doppelklick and infodialogaktiv at 1, and all three are
                // set back afterwards.
                linienstil = stil;
                werkzeugcode = wz_doppelklick;
                infodialogaktiv = 1;
                linienstil_zuweisen();
                infodialogaktiv = vorbereitet;
                auswahl_wiederherstellen();
            }
            // Closed or not, the hit element is unmarked, the selection flag cleared and the whole
            // drawing repainted, since teilneuzeichnen is 0.
            auswahl_aktualisieren();
            auswahlmarken[size_t(nr)] = 0;
            auswahlvorhanden = 0;
            teilneuzeichnen = 0;
            fensterdienste().Figurzeichnen();
        }
    } catch (...) {
        // A drop that fails leaves the drawing to the undo step begun.
    }
    infodialogaktiv = vorbereitet;
    linienstil = altstil;
    werkzeugcode = code;
}

// Slots 1 to 3 belong to SpeedButton36 to SpeedButton38; an empty slot is ignored. Slot 2's
// tooltip is left alone here because bibliothek_merken sets it when that slot is stored.
void bibliothek_klicken(int i)
{
    if (texturbibliotheken[size_t(i)].isEmpty())
        return;
    texturverzeichnis = texturbibliotheken[size_t(i)];
    fensterdienste().refreshtexturen();
    if (i != 2)
        element_hinweis_setzen(QStringLiteral("SpeedButton%1").arg(35 + i), texturverzeichnis);
}

void bibliothek_merken(int i)
{
    // A right press stores the current folder into slot i; only slot 2's button gets the folder as
    // its tooltip here.
    texturbibliotheken[size_t(i)] = texturverzeichnis;
    if (i == 2)
        element_hinweis_setzen(QStringLiteral("SpeedButton37"), texturverzeichnis);
}

class TRechterknopf : public QObject {
public:
    TRechterknopf(QObject *eltern, int i) : QObject(eltern), i_(i) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The press is consumed so the right button does not also trigger the button's click.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            bibliothek_merken(i_);
            return true;
        }
        return false;
    }

private:
    int i_;
};

void ordner_waehlen()
{
    // The dialog is made once and kept for the program's run; each call opens it in the current
    // texture folder.
    static TDateidialog *dialog = nullptr;
    if (!dialog) {
        dialog = new TDateidialog(TDateidialogart::oeffnen, nullptr, QStringLiteral("OpenDialog7"));
        dialog->SetFilter(QStringLiteral("Texturen (*.jpg;*.bmp;*.png)|*.jpg;*.bmp;*.png"));
    }
    dialog->SetInitialDir(texturverzeichnis);
    if (!dialog->Execute())
        return;
    // The chosen file's folder with a trailing slash: picking ".../stein/marmor.jpg" makes
    // ".../stein/" the folder, then the list is refreshed.
    texturverzeichnis = QFileInfo(dialog->FileName()).absolutePath() + QLatin1Char('/');
    fensterdienste().refreshtexturen();
}

} // namespace

TNutzerwahl::TNutzerwahl(QListWidget *liste) : QObject(liste)
{
    liste->installEventFilter(this);
    // A click reports its row even when that row is already current, which currentRowChanged alone
    // would not.
    connect(liste, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { emit gewaehlt(i.row()); });
    // Row changes made by code (filling, drag, drop) pass silently; only those while a key is held
    // count.
    connect(liste, &QListWidget::currentRowChanged, this, [this](int k) {
        if (tastenwahl_)
            emit gewaehlt(k);
    });
}

bool TNutzerwahl::eventFilter(QObject *, QEvent *e)
{
    // A key press starts a key choice, and a release or focus loss ends it; returning false lets
    // the list still handle the event.
    if (e->type() == QEvent::KeyPress)
        tastenwahl_ = true;
    else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut)
        tastenwahl_ = false;
    return false;
}

void kachelziehen_einrichten(QListWidget *liste, const QString &typ)
{
    // Mouse events of a list view arrive at its viewport, not at the list itself.
    liste->viewport()->installEventFilter(new TKachelziehen(liste, typ));
}

QString kachelbeschriftung(const QString &name)
{
    // "Backsteinmauer_rot" (18 characters) becomes "Backst..r_rot"; 13 characters or fewer stay
    // whole.
    return name.size() > 13 ? name.left(6) + QStringLiteral("..") + name.right(5) : name;
}

QRect texturbildrechteck(const QRect &eintrag, QSize bild)
{
    // For a 90-pixel item at top 0: left 6, top 6, bottom 70. A square picture gets (6,6)–(75,69),
    // 70 × 64; a 200 × 100 picture gets 70 × 35; a 100 × 200 picture gets 35 wide, reaching down
    // to 69.
    const int l = eintrag.left() + 6, o = eintrag.top() + 6;
    // Clamping to 1 keeps an empty picture from dividing by zero.
    const int w = std::max(bild.width(), 1), h = std::max(bild.height(), 1);
    const int unten = eintrag.top() + eintrag.height() - 20;
    if (w == h)
        return QRect(QPoint(l, o), QPoint(l + 69, unten - 1));
    if (w > h)
        return QRect(l, o, 70, int(std::nearbyint(70.0 / (double(w) / h))));
    return QRect(QPoint(l, o), QPoint(l + int(std::nearbyint(double(w) / h * 70.0)) - 1, unten - 1));
}

void textur_fallenlassen(int32_t x, int32_t y, int zeile)
{
    QListWidget *liste = texturliste();
    // The row must exist both in the list and in texturbilder; otherwise nothing happens.
    if (!liste || zeile < 0 || zeile >= liste->count() || zeile >= texturbilder.size())
        return;
    // The dropped row becomes the list's current one before the texture is given; TNutzerwahl does
    // not report this change.
    liste->setCurrentRow(zeile);
    fallenlassen(x, y, -1, [](int32_t i) { gewaehlte_textur_zuweisen(i); });
}

void schraffur_fallenlassen(int32_t x, int32_t y, const QString &name)
{
    if (name.isEmpty())
        return;
    // The name is captured by reference, which holds because fallenlassen calls geben before it
    // returns.
    fallenlassen(x, y, -101, [&name](int32_t i) { schraffurname_setzen(i, name); });
}

void texturliste_fuellen()
{
    QListWidget *liste = texturliste();
    if (!liste)
        return;
    liste->clear();
    liste->addItems(texturdateien);
    // The first row is chosen, or none for an empty list; the viewport is repainted since the
    // delegate draws from texturbilder.
    liste->setCurrentRow(liste->count() > 0 ? 0 : -1);
    liste->viewport()->update();
}

void texturpanel_einrichten(QObject *form)
{
    if (auto *liste = qobject_cast<QListWidget *>(bedienelement(QStringLiteral("texturListBox"), form))) {
        liste->setItemDelegate(new TTexturkachel(liste));
        liste->setUniformItemSizes(true);
        liste->setMinimumWidth(100);
        kachelziehen_einrichten(liste, texturmimetyp);
        // The delegate draws the selection highlight, so each row change repaints the viewport.
        QObject::connect(liste, &QListWidget::currentRowChanged, liste, [liste] { liste->viewport()->update(); });
        // A user's choice puts the item's file name in the status line.
        QObject::connect(new TNutzerwahl(liste), &TNutzerwahl::gewaehlt, liste, [liste](int k) {
            if (k >= 0 && liste->item(k))
                fensterdienste().statuszeile_setzen(liste->item(k)->text());
        });
    }
    if (auto *schriftzug = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Texturpanel"), form)))
        schriftzug->setProperty("text", QStringLiteral(" Texturen"));
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("SpeedButton4"), form))) {
        b->setIcon(programmsymbol(QStringLiteral("oeffnen")));
        b->setToolTip(QStringLiteral("Pfad für Texturen auswählen"));
        QObject::connect(b, &QAbstractButton::clicked, b, [] { ordner_waehlen(); });
    }
    static const char *const hinweise[] = {"Erste Texturbibliothek", "Zweite Texturbibliothek",
                                           "Dritte Texturbibliothek"};
    for (int i = 1; i <= 3; ++i)
        if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("SpeedButton%1").arg(35 + i), form))) {
            b->setIcon(programmsymbol(QStringLiteral("texturbibliothek_%1").arg(i)));
            b->setToolTip(QString::fromUtf8(hinweise[i - 1]));
            QObject::connect(b, &QAbstractButton::clicked, b, [i] { bibliothek_klicken(i); });
            b->installEventFilter(new TRechterknopf(b, i));
        }
    if (auto *s = qobject_cast<QSpinBox *>(bedienelement(QStringLiteral("SpinEdit2"), form))) {
        s->setRange(1, 250);
        // The value is set before the connection, so this setup does not write texturfaktor; it
        // keeps its value until the user changes the box.
        s->setValue(100);
        s->setSuffix(QStringLiteral(" %"));
        QObject::connect(s, &QSpinBox::valueChanged, s, [](int v) { texturfaktor = v; });
    }
    if (auto *f = qobject_cast<TFSpinEdit *>(bedienelement(QStringLiteral("FSpinEdit18"), form))) {
        f->SetMinValue(-270);
        f->SetMaxValue(270);
        f->SetIncrement(90);
        f->SetPrecision(0);
        f->setMaxLength(4);
        f->SetValue(texturdrehung);
        // Each edit rounds to the nearest multiple of 90 within ±270: 100 gives 90, 140 gives 180.
        // Text that is no finite number leaves texturdrehung unchanged.
        QObject::connect(f, &QLineEdit::textChanged, f, [f] {
            const double w = f->GetValue();
            if (std::isfinite(w))
                texturdrehung = int16_t(std::clamp<double>(std::nearbyint(w / 90.0) * 90.0, -270, 270));
        });
        // On leaving, the field shows the rounded value; the blocker keeps this SetValue from
        // running the textChanged handler again.
        QObject::connect(f, &TFSpinEdit::exited, f, [f] {
            const QSignalBlocker still(f);
            f->SetValue(texturdrehung);
        });
    }
    if (QWidget *flaeche = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Zeichenflaeche"), form))) {
        // Drops on the surface go to TKachelablage, which takes only the two tile formats.
        flaeche->setAcceptDrops(true);
        flaeche->installEventFilter(new TKachelablage(flaeche));
    }
}
