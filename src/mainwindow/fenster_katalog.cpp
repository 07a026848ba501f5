// The symbol catalogue panel (Detailpanel): preview tiles of the symbol files and metafiles of
// one folder, dragged onto the drawing at one of five insertion points, then turned or
// mirrored with the panel's buttons.
#include "mainwindow/fenster.h"
#include "platform/dateiinhalt.h"

#include "editing/auswahl.h"
#include "editing/neuzeichnen.h"
#include "editing/transformationen.h"
#include "exchange/symbolbibliothek.h"
#include "files/stueckliste.h"
#include "files/symboldatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "layers/einstellungsdatei.h"
#include "properties/symbolinfo.h"
#include "layers/ordnereinstellungen.h"
#include "platform/bedienelemente.h"
#include "mainwindow/formulare.h"
#include "kernel/startwerte.h"
#include "palettes/katalog.h"
#include "palettes/texturliste.h"
#include "platform/canvas.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/symbole.h"
#include "platform/zeichenflaeche.h"
#include "render/metafile.h"
#include "render/objektfang.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>

namespace {

// Metafiles of the catalogue are read up to this size.
constexpr qint64 metafilegrenze = qint64(64) << 20;
// Each tile is 90 pixels high: the picture starts 6 pixels down and the caption box runs from 72
// to 88, so both fit inside one tile.
constexpr int kachelhoehe = 90;

// Looks up the control named "Symbollistbox"; the result is null when there is no such control or
// it is not a QListWidget, and every caller checks for that.
QListWidget *symbolliste()
{
    return qobject_cast<QListWidget *>(bedienelement(QStringLiteral("Symbollistbox")));
}

// Same lookup for a button by its object name, taken as Latin-1; null when missing or not a
// button.
QAbstractButton *knopf(const char *name)
{
    return qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name)));
}

// Only the last extension counts, compared in upper case: "mutter.kds" and "A.Det" are symbol
// files, "teil.wmf" is not and goes the metafile way on a drop.
bool ist_symboldatei(const QString &datei)
{
    const QString e = QFileInfo(datei).suffix().toUpper();
    return e == QLatin1String("KDS") || e == QLatin1String("DET") || e == QLatin1String("SY1");
}

// The caption: the name without its extension, shortened beyond 13 characters.
QString kachelname(const QString &datei)
{
    QString name = QFileInfo(datei).fileName();
    // The last four characters are taken to be the dot and a three-letter extension. Example:
    // "Schraubenmutter_M8.kds" becomes "Schraubenmutter_M8" (18 characters), which is longer than
    // 13, so the caption is "Schrau" + ".." + "er_M8", 13 characters.
    name.chop(std::min<qsizetype>(4, name.size()));
    if (name.size() > 13)
        name = name.left(6) + QStringLiteral("..") + name.right(5);
    return name;
}

// Draws the tiles: the chosen one on the caption colour, a blue line between tiles, the
// picture 6 pixels inside, the caption below it.
class TKachel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the whole tile first, so no earlier content shows through the gaps around the picture
    // and caption.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override
    {
        const QRect r = o.rect;
        const bool gewaehlt = o.state & QStyle::State_Selected;
        p->fillRect(r, o.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
        // The first tile gets no line, so the lines only separate tiles.
        if (index.row() > 0) {
            p->setPen(QColor(0, 0, 255));
            p->drawLine(r.topLeft(), r.topRight());
        }
        // The picture is the preview stored by refreshkatalog in the decoration role; an entry
        // without one shows only its caption.
        const QImage bild = index.data(Qt::DecorationRole).value<QImage>();
        if (!bild.isNull())
            p->drawImage(r.left() + 6, r.top() + 6, bild);
        QFont schrift = o.font;
        schrift.setPixelSize(10);
        p->setFont(schrift);
        p->setPen(Qt::black);
        // The caption comes from the full path in the user role, shortened by kachelname; it
        // starts 72 pixels down, below a picture drawn 6 pixels in.
        p->drawText(QRect(r.left(), r.top() + 72, r.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                    kachelname(index.data(Qt::UserRole).toString()));
    }
    // Every tile has the same fixed size whatever its picture, which matches the uniform item
    // sizes set on the list.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(100, kachelhoehe);
    }
};

// The share of the extents' width and height, from their top-left corner, that a drop puts
// on the drop point: the pressed insertion-point button's, the centre with none pressed. The
// drag's picture hangs on the cursor by the same point.
QPointF einfuegeanteil()
{
    struct TPunkt {
        const char *knopf;
        double fx, fy;
    };
    // The first checked button in this order wins. Button 52 is the centre, 53 top-left, 54
    // top-right, 55 bottom-right, 56 bottom-left; with 55 checked, (1, 1) puts the extents'
    // bottom-right corner on the drop point.
    for (const TPunkt p : {TPunkt{"SpeedButton52", 0.5, 0.5}, TPunkt{"SpeedButton53", 0, 0},
                           TPunkt{"SpeedButton54", 1, 0}, TPunkt{"SpeedButton55", 1, 1},
                           TPunkt{"SpeedButton56", 0, 1}})
        if (QAbstractButton *b = knopf(p.knopf); b && b->isChecked())
            return {p.fx, p.fy};
    // Also reached when none of the five buttons exists.
    return {0.5, 0.5};
}

// Where a drop at the surface pixel (x, y) puts the insertion point: snapped as a selection
// that follows the mouse is, whatever tool is chosen, to the drawing as it is before the symbol
// joins it. The dragged picture hangs there too.
QPointF katalogpunkt(int x, int y)
{
    // Sets the tool to the dragged-selection code only for the snap below and puts the previous
    // code back when the function leaves, on every path out.
    struct TWerkzeugleihe {
        TWerkzeugcode vorher = werkzeugcode;
        TWerkzeugleihe() { werkzeugcode = wz_auswahl_ziehen; }
        ~TWerkzeugleihe() { werkzeugcode = vorher; }
    } leihe;
    // The unsnapped pixel is the starting value of the output coordinates handed to punkt_fangen.
    double px = x, py = y;
    punkt_fangen(x, y, px, py);
    return {px, py};
}

// Starts the drag of a tile and takes the catalogue's drops on the drawing surface.
class TKatalogziehen : public QObject {
public:
    // Parented to the main window, so it lives as long as the window. The list's viewport is
    // filtered to start drags, and the main window takes the drops, whose window coordinates are
    // later mapped onto the surface.
    TKatalogziehen(TFenster *fenster, QListWidget *liste) : QObject(fenster), fenster_(fenster), liste_(liste)
    {
        liste->viewport()->installEventFilter(this);
        fenster->setAcceptDrops(true);
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // Mouse events of the list's viewport go to the drag start; everything else of interest
        // arrives at the main window.
        if (objekt == liste_->viewport())
            return liste_ereignis(ereignis);
        if (objekt != fenster_)
            return false;
        switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDropEvent *>(ereignis);
            // Drags of other formats are not taken here and pass on to the window unhandled.
            if (!seitenliste(e->mimeData()))
                return false;
            const QPoint p = flaechenpunkt(e->position().toPoint());
            // ZeichenflaecheDragOver refuses points outside the surface, so leaving the surface
            // while still over the window rejects the move and takes the floating picture away.
            if (fenster_->ZeichenflaecheDragOver(e->mimeData(), p.x(), p.y())) {
                e->acceptProposedAction();
                schweben(p);
            } else {
                e->ignore();
                schweben_beenden();
            }
            // A catalogue drag's enter and move events are consumed here whether accepted or not.
            return true;
        }
        // The floating picture goes away, but the event still passes on.
        case QEvent::DragLeave:
            schweben_beenden();
            return false;
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(ereignis);
            // Only catalogue drops are handled; any other drop passes on to the window.
            if (!e->mimeData() || !e->mimeData()->hasFormat(QString::fromLatin1(katalogmimetyp)))
                return false;
            const QPoint p = flaechenpunkt(e->position().toPoint());
            e->acceptProposedAction();
            schweben_beenden();
            // The surface is passed as the target, which is the only target SymbollistboxEndDrag
            // inserts at.
            fenster_->SymbollistboxEndDrag(liste_, fenster_->Zeichenflaeche, p.x(), p.y());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A null mime object counts as no catalogue drag.
    static bool seitenliste(const QMimeData *d)
    {
        return d && d->hasFormat(QString::fromLatin1(katalogmimetyp));
    }
    // The symbol over the drawing as it will land, by the point the drop puts at p, snapped as
    // the drop will snap it. It only floats over the surface's picture: the drawing's pixels
    // stay as they are.
    void schweben(QPoint p)
    {
        // Without a surface, or before a drag has built its picture, nothing floats.
        if (!fenster_->Zeichenflaeche || bild_.isNull())
            return;
        // Snapped the same way as the drop, so the preview sits where the symbol will land; a
        // point that is not finite is not shown.
        const QPointF ort = katalogpunkt(p.x(), p.y());
        if (std::isfinite(ort.x()) && std::isfinite(ort.y()))
            fenster_->Zeichenflaeche->Schwebebild(bild_, ort.toPoint() - punkt_);
    }
    // Called on leave, on a rejected move, on the drop and after every drag ends, so no picture
    // stays on the surface.
    void schweben_beenden()
    {
        if (fenster_->Zeichenflaeche)
            fenster_->Zeichenflaeche->Schwebebild_entfernen();
    }
    QPoint flaechenpunkt(QPoint imfenster) const
    {
        // Without a surface the point stays in window coordinates; ZeichenflaecheDragOver then
        // refuses it anyway.
        return fenster_->Zeichenflaeche ? fenster_->Zeichenflaeche->mapFrom(fenster_, imfenster) : imfenster;
    }
    bool liste_ereignis(QEvent *ereignis)
    {
        // The press only records where it happened and passes on, so the list still makes the
        // pressed tile current.
        if (ereignis->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(ereignis);
            if (e->button() == Qt::LeftButton)
                start_ = e->position().toPoint();
            return false;
        }
        if (ereignis->type() != QEvent::MouseMove)
            return false;
        auto *e = static_cast<QMouseEvent *>(ereignis);
        // A drag needs the left button held, a recorded press and a move of at least the
        // platform's drag distance. Example: press at (20, 30), move to (24, 33) is a Manhattan
        // length of 7, which starts a drag only if that distance is at most 7.
        if (!(e->buttons() & Qt::LeftButton) || !start_ ||
            (e->position().toPoint() - *start_).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Cleared at once, so one press starts at most one drag.
        start_.reset();
        QListWidgetItem *eintrag = liste_->currentItem();
        // A press on empty space leaves no current tile, and then nothing is dragged.
        if (!eintrag)
            return false;
        // Stores the file in symboldatei, which the drop then reads.
        fenster_->SymbollistboxStartDrag(liste_);
        auto *drag = new QDrag(liste_);
        auto *daten = new QMimeData;
        // The payload is the file's path in UTF-8 under the catalogue's format.
        daten->setData(QString::fromLatin1(katalogmimetyp), eintrag->data(Qt::UserRole).toString().toUtf8());
        drag->setMimeData(daten);
        // Over the drawing the symbol shows as the drop will put it (no picture of the
        // platform's own, which would cover the drawing around it); more of it than the
        // surface shows would never be seen.
        bild_ = katalogziehbild(eintrag->data(Qt::UserRole).toString(), einfuegeanteil(),
                                fenster_->Zeichenflaeche ? fenster_->Zeichenflaeche->size() : fenster_->size(), punkt_);
        // Runs until the drop or a cancel; only copying is offered.
        drag->exec(Qt::CopyAction);
        schweben_beenden();
        // The move that started the drag is consumed.
        return true;
    }

    TFenster *fenster_;
    QListWidget *liste_;
    // Empty when no press is waiting to become a drag.
    std::optional<QPoint> start_;
    QImage bild_;  // the symbol of the running drag, and its point under the cursor
    // Filled by katalogziehbild together with the picture.
    QPoint punkt_;
};

// Button i stands for library slot i + 1; slots 1 to 3 belong to the three buttons.
const std::array<const char *, 3> bibliotheksknoepfe = {"SpeedButton33", "SpeedButton34", "SpeedButton35"};
// Tooltips for a slot that holds no folder yet.
const std::array<QString, 3> bibliotheksnamen = {QStringLiteral("Erste Symbolbibliothek"),
                                                 QStringLiteral("Zweite Symbolbibliothek"),
                                                 QStringLiteral("Dritte Symbolbibliothek")};

} // namespace

void TFenster::katalog_einrichten()
{
    QListWidget *liste = symbolliste();
    // Without the list the panel gets no tiles, buttons or drag handling at all.
    if (!liste)
        return;
    liste->setItemDelegate(new TKachel(liste));
    // Uniform sizes fit the fixed size hint of every tile.
    liste->setUniformItemSizes(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setBackgroundRole(QPalette::Button);
    // The handlers look the list up again and act on its current item, not on the clicked one
    // passed by the signal.
    connect(liste, &QListWidget::itemClicked, this, [this] { SymbollistboxClick(symbolliste()); });
    connect(liste, &QListWidget::itemDoubleClicked, this, [this] { SymbollistboxDblClick(symbolliste()); });
    // The drag handler is owned by the window.
    new TKatalogziehen(this, liste);

    // The information button below the list.
    if (!findChild<QPushButton *>(QStringLiteral("Button1"))) {
        // Created only when no "Button1" exists, so a second setup adds no second button.
        auto *info = new QPushButton(QStringLiteral("Informationen"), liste->parentWidget());
        info->setObjectName(QStringLiteral("Button1"));
        info->setIcon(programmsymbol(QStringLiteral("symbol_informationen")));
        // Without a layout in the list's parent the button stays a child of it without a place in
        // a layout.
        if (auto *lage = liste->parentWidget() ? liste->parentWidget()->layout() : nullptr)
            lage->addWidget(info);
        connect(info, &QPushButton::clicked, this, [this, info] { Button1Click(info); });
    }
    struct TKnopf {
        const char *name, *symbol;
        void (TFenster::*befehl)(QObject *);
    };
    // A button that is not found is left without icon and command; the others are still wired.
    for (const TKnopf k : {TKnopf{"SpeedButton32", "symbolverzeichnis", &TFenster::SpeedButton32Click},
                           TKnopf{"SpeedButton33", "symbolbibliothek_1", &TFenster::SpeedButton33Click},
                           TKnopf{"SpeedButton34", "symbolbibliothek_2", &TFenster::SpeedButton34Click},
                           TKnopf{"SpeedButton35", "symbolbibliothek_3", &TFenster::SpeedButton35Click},
                           TKnopf{"SpeedButton40", "symbol_drehen_links", &TFenster::SpeedButton40Click},
                           TKnopf{"SpeedButton41", "symbol_drehen_rechts", &TFenster::SpeedButton41Click},
                           TKnopf{"SpeedButton42", "symbol_horizontal_spiegeln", &TFenster::SpeedButton42Click},
                           TKnopf{"SpeedButton43", "symbol_vertikal_spiegeln", &TFenster::SpeedButton43Click},
                           TKnopf{"SpeedButton60", "symbol_loeschen", &TFenster::SpeedButton60Click}}) {
        QAbstractButton *b = knopf(k.name);
        if (!b)
            continue;
        b->setIcon(programmsymbol(QString::fromLatin1(k.symbol)));
        // The member function is captured per button, and the button itself is passed as the
        // sender.
        connect(b, &QAbstractButton::clicked, this, [this, b, f = k.befehl] { (this->*f)(b); });
    }
    // The right button stores the current folder on a library button.
    for (size_t i = 0; i < bibliotheksknoepfe.size(); ++i)
        if (QAbstractButton *b = knopf(bibliotheksknoepfe[i])) {
            // The tooltip shows the folder stored in the slot, or the slot's default name while it
            // is empty.
            b->setToolTip(symbolbibliotheken[i + 1].isEmpty() ? bibliotheksnamen[i] : symbolbibliotheken[i + 1]);
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            // A right click overwrites the slot with the current folder without asking and shows
            // it in the tooltip.
            connect(b, &QWidget::customContextMenuRequested, this, [b, i] {
                symbolbibliotheken[i + 1] = symbolverzeichnis;
                b->setToolTip(symbolbibliotheken[i + 1]);
            });
        }
    // One insertion point at a time; none pressed puts the centre on the drop point.
    const char *punkte[] = {"SpeedButton52", "SpeedButton53", "SpeedButton54", "SpeedButton55", "SpeedButton56"};
    const char *punktsymbole[] = {"einfuegepunkt_mitte", "einfuegepunkt_oben_links", "einfuegepunkt_oben_rechts",
                                  "einfuegepunkt_unten_rechts", "einfuegepunkt_unten_links"};
    // The buttons become checkable and exclusive among buttons of the same parent.
    for (int k = 0; k < 5; ++k)
        if (QAbstractButton *b = knopf(punkte[k])) {
            b->setIcon(programmsymbol(QString::fromLatin1(punktsymbole[k])));
            b->setCheckable(true);
            b->setAutoExclusive(true);
            connect(b, &QAbstractButton::clicked, this, [b, k] {
                if (b->isChecked())
                    einfuegepunktart = uint8_t(k == 0 ? 1 : k == 1 ? 2 : k == 2 ? 3 : k == 3 ? 5 : 4);
            });
        }
    if (auto *anpassen = qobject_cast<QCheckBox *>(bedienelement(QStringLiteral("CheckBox2")))) {
        anpassen->setToolTip(QStringLiteral("Symbol an den aktuellen Maßstab anpassen"));
        // Checked exactly when the stored setting is 1.
        anpassen->setChecked(symbolmassstabanpassen == 1);
        connect(anpassen, &QCheckBox::clicked, this, [this, anpassen] { CheckBox2Click(anpassen); });
    }
}

void TFenster::refreshkatalog()
{
    QListWidget *liste = symbolliste();
    if (!liste)
        return;
    // A folder holding "Symbole.kdk" is unpacked into slot 0 before its files are listed.
    if (!symbolverzeichnis.isEmpty() && QFileInfo::exists(QDir(symbolverzeichnis).filePath(QStringLiteral("Symbole.kdk"))))
        bibliothek_auspacken(0, symbolverzeichnis);
    // Cleared before the folder check, so an empty folder setting leaves an empty list.
    liste->clear();
    if (symbolverzeichnis.isEmpty())
        return;
    // A file that cannot be shown is left out; the others are shown.
    for (const QString &datei : katalogdateien(symbolverzeichnis)) {
        const QImage bild = katalogvorschau(datei);
        if (bild.isNull())
            continue;
        auto *eintrag = new QListWidgetItem(liste);
        // The full path in the user role is what the caption, the click, the drag and the delete
        // all read.
        eintrag->setData(Qt::UserRole, datei);
        eintrag->setData(Qt::DecorationRole, bild);
        eintrag->setToolTip(QFileInfo(datei).fileName());
    }
    liste->viewport()->update();
}

void TFenster::Symbolmanager1Click(QObject *)
{
    // In context-help mode the click shows topic 10501 instead of toggling the panel.
    if (hilfetest(10501))
        return;
    auto *panel = qobject_cast<QWidget *>(bedienelement(QStringLiteral("Detailpanel")));
    if (!panel)
        return;
    const bool zeigen = !panel->isVisible();
    // 113 pixels hold the 100-pixel tiles.
    if (zeigen)
        panel->setFixedWidth(113);
    panel->setVisible(zeigen);
    element_druecken(QStringLiteral("Symbolmanager1"), zeigen);
    // Timer3 runs only while the panel is shown; stopping it is reported to zeitgeber_angehalten.
    if (Timer3) {
        if (zeigen) {
            Timer3->start();
        } else {
            Timer3->stop();
            zeitgeber_angehalten(Timer3);
        }
    }
    // The window is laid out again for the panel's new width.
    FormResize();
    // The list is filled only when the panel opens with a folder set; closing it keeps the tiles.
    if (zeigen && !symbolverzeichnis.isEmpty())
        refreshkatalog();
}

void TFenster::SpeedButton32Click(QObject *)
{
    TDateidialog dialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog6"));
    dialog.SetTitle(QStringLiteral("Symbolverzeichnis wählen"));
    dialog.SetFilter(QStringLiteral("Symbole (*.kds;*.det;*.sy1;*.wmf)|*.kds;*.det;*.sy1;*.wmf"));
    dialog.SetInitialDir(symbolverzeichnis);
    // A cancel keeps the current folder and list.
    if (!dialog.Execute())
        return;
    // A file is picked in the dialog, but only its folder is kept.
    symbolverzeichnis = QFileInfo(dialog.FileName()).absolutePath();
    refreshkatalog();
}

namespace {
void bibliothek_waehlen(TFenster *f, int i)
{
    // An empty slot leaves the current folder and list as they are.
    if (symbolbibliotheken[size_t(i)].isEmpty())
        return;
    symbolverzeichnis = symbolbibliotheken[size_t(i)];
    f->refreshkatalog();
}
} // namespace

void TFenster::SpeedButton33Click(QObject *) { bibliothek_waehlen(this, 1); }
void TFenster::SpeedButton34Click(QObject *) { bibliothek_waehlen(this, 2); }
void TFenster::SpeedButton35Click(QObject *) { bibliothek_waehlen(this, 3); }

void TFenster::SymbollistboxClick(QObject *)
{
    QListWidget *liste = symbolliste();
    QListWidgetItem *eintrag = liste ? liste->currentItem() : nullptr;
    if (!eintrag)
        return;
    // An existing selection is deselected and the drawing redrawn before the new symbol is chosen.
    if (auswahlvorhanden == 1) {
        rahmenloeschen();
        alles_abwaehlen();
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
    symboldatei = eintrag->data(Qt::UserRole).toString();
    // Scale matching applies only to symbol files, so the check box is enabled just for them and
    // disabled for metafiles.
    element_aktiv_setzen(QStringLiteral("CheckBox2"), ist_symboldatei(symboldatei));
    // The symbol's data (designation and description) when it has them, else its path.
    const QString name = QFileInfo(symboldatei).fileName().toUpper();
    QString bezeichnung, beschreibung;
    const QString datei = symboldatendatei(symbolinfoordnerliste(), name + QStringLiteral(".ini"));
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        TIniFile ini(datei);
        // Key "e1" is preferred and "N" is its fallback; "e2" and "B" likewise for the
        // description.
        bezeichnung = ini.ReadString(name, QStringLiteral("e1"), ini.ReadString(name, QStringLiteral("N"), QString()));
        beschreibung = ini.ReadString(name, QStringLiteral("e2"), ini.ReadString(name, QStringLiteral("B"), QString()));
    }
    // With no designation the path is shown, even when a description was found.
    fensterdienste().statuszeile_setzen(bezeichnung.isEmpty() ? QStringLiteral(" ") + symboldatei
                                             : QStringLiteral(" ") + bezeichnung + QStringLiteral("  ") + beschreibung);
    liste->viewport()->update();
}

void TFenster::SymbollistboxDblClick(QObject *Sender) { Button1Click(Sender); }

void TFenster::Button1Click(QObject *)
{
    QListWidget *liste = symbolliste();
    // Needs a current tile and an existing information dialog.
    if (!liste || !liste->currentItem() || !Symbolinfo)
        return;
    Symbolinfo->exec();
}

void TFenster::SymbollistboxStartDrag(QObject *)
{
    QListWidget *liste = symbolliste();
    // With no current tile the previous symboldatei stays.
    if (liste && liste->currentItem())
        symboldatei = liste->currentItem()->data(Qt::UserRole).toString();
}

bool TFenster::ZeichenflaecheDragOver(const QMimeData *daten, int X, int Y)
{
    // The point must lie inside the surface; textures and hatchings pass here too, but the drag
    // filter only asks for catalogue drags.
    if (!daten || !Zeichenflaeche || !Zeichenflaeche->rect().contains(X, Y))
        return false;
    return daten->hasFormat(QString::fromLatin1(katalogmimetyp)) ||
           daten->hasFormat(texturmimetyp) || daten->hasFormat(schraffurmimetyp);
}

void TFenster::SymbollistboxEndDrag(QObject *, QObject *Target, int X, int Y)
{
    if (Target == Zeichenflaeche && !symboldatei.isEmpty()) {
        // Snapped before the symbol is read, as the dragged picture was: the symbol's own
        // points, wherever its file kept them, are nothing to snap to.
        const QPointF ort = katalogpunkt(X, Y);
        const QString datei = symboldatei;
        // Cleared at once, so a later drop without a new drag start inserts nothing.
        symboldatei.clear();
        OpenDialog2().SetFileName(datei);
        bool eingefuegt = false;
        if (ist_symboldatei(datei)) {
            // beschaeftigt is 1 only while the symbol file is read.
            beschaeftigt = 1;
            eingefuegt = symboldatei_lesen(datei);
            beschaeftigt = 0;
            if (eingefuegt) {
                auswahl_aktualisieren();
                // Example: symbol scale 50 on a layer of scale 100 scales by 0.5 both ways; a
                // layer scale of 0 or less, or an equal one, leaves the symbol as read.
                const double s = ebenenmassstab(aktiveebene);
                if (symbolmassstabanpassen == 1 && s != symbolmassstab && s > 0) {
                    auswahl_skalieren(symbolmassstab / s, symbolmassstab / s);
                    auswahl_aktualisieren();
                }
            }
        } else if (QFileInfo(datei).suffix().toUpper() == QLatin1String("WMF")) {
            double b = 0, h = 0;
            QByteArray daten;
            // At most 64 MiB of the metafile are read.
            datei_begrenzt_lesen(datei, metafilegrenze, daten);
            // An unknown format or a size that cannot be read only reports an error; nothing is
            // inserted.
            if (metafileformat(daten) == TMetafileformat::keins || !metafilegroesse(daten, b, h)) {
                MessageDlg(QStringLiteral("Die Metadatei kann nicht gelesen werden:\r\n") + datei, mtError, mbOK, 0);
            } else {
                alles_abwaehlen();
                undoschritt_beginnen();
                const double pg = pixelgroesse;
                const double x = blattlinks, y = blattoben;
                const int32_t vorher = objektanzahl;
                // Placed at the sheet's top-left corner, b/100 wide and h/100 high, in pixel
                // units; the move below takes it to the drop point.
                metafile_anlegen(0, daten, x / pg, y / pg, (x + b / 100) / pg, y / pg, x / pg, (y + h / 100) / pg);
                // Only a grown object count counts as inserted; the new object, the last one, gets
                // its undo state and selection mark.
                if (objektanzahl > vorher) {
                    undozustand_setzen(objektanzahl, undostufe);
                    undotauschzustand_setzen(objektanzahl, 0);
                    auswahlmarke_setzen(objektanzahl, 1);
                    auswahl_aktualisieren();
                    eingefuegt = true;
                }
            }
        }
        if (eingefuegt) {
            // Pixel to drawing coordinates. Example: x 200, pixelgroesse 0.5, ansichtlinks 10
            // gives 110.
            const double x = ort.x() * pixelgroesse + ansichtlinks, y = ort.y() * pixelgroesse + ansichtoben;
            // Where the preview was shown, whatever coordinates the file stored.
            const QPointF a = einfuegeanteil();
            // Moves the chosen share of the extents onto that point. Example: extents 20 to 60
            // with share 0.5 give 40; a target of 110 moves by 70.
            auswahl_verschieben(x - (auswahlminx + a.x() * (auswahlmaxx - auswahlminx)),
                                y - (auswahlminy + a.y() * (auswahlmaxy - auswahlminy)));
            auswahl_aktualisieren();
            auswahlvorhanden = 1;
            TNeuzeichnen bereich;
            bereich.auswahl();
            bereich.neuzeichnen();
            rahmenzeichnen();
            pfeilaktiv();
        }
    }
    // Runs after every drop, whether or not anything was inserted.
    datenstruktur_pruefen();
}

void TFenster::CheckBox2Click(QObject *Sender)
{
    // A sender that is not a check box leaves the setting unchanged.
    if (auto *b = qobject_cast<QCheckBox *>(Sender))
        symbolmassstabanpassen = b->isChecked() ? 1 : 0;
}

namespace {

// Turns or mirrors the selection in one undo step and repaints what it covered before and
// after.
template <class F>
void auswahl_umformen(TFenster *f, F &&umformen)
{
    // Without a selection nothing changes and the tool stays as it is.
    if (auswahlvorhanden != 1)
        return;
    auswahl_aktualisieren();
    TNeuzeichnen bereich;
    // Collected before and after the change, so the repaint covers where the selection was and
    // where it is now.
    bereich.auswahl();
    aenderung_vorbereiten();
    // Turns and mirrors work about the centre of the selection's extents.
    umformen((auswahlminx + auswahlmaxx) / 2, (auswahlminy + auswahlmaxy) / 2);
    auswahl_aktualisieren();
    bereich.auswahl();
    bereich.neuzeichnen();
    f->clr();
    // The tool goes back to the selection tool.
    werkzeugcode = wz_auswahl;
}

} // namespace

void TFenster::SpeedButton40Click(QObject *)
{
    // The left-turn button turns by +90 and the right-turn button by -90.
    auswahl_umformen(this, [](double x, double y) { auswahl_drehen(0, 90, x, y); });
}

void TFenster::SpeedButton41Click(QObject *)
{
    auswahl_umformen(this, [](double x, double y) { auswahl_drehen(0, -90, x, y); });
}

void TFenster::SpeedButton42Click(QObject *)
{
    // Mirrors across the vertical line through the centre, spanning the extents' height.
    auswahl_umformen(this, [](double x, double) { auswahl_spiegeln(x, auswahlminy, x, auswahlmaxy); });
}

void TFenster::SpeedButton43Click(QObject *)
{
    // Mirrors across the horizontal line through the centre, spanning the extents' width.
    auswahl_umformen(this, [](double, double y) { auswahl_spiegeln(auswahlminx, y, auswahlmaxx, y); });
}

void TFenster::SpeedButton60Click(QObject *)
{
    QListWidget *liste = symbolliste();
    if (!liste || !liste->currentItem())
        return;
    if (MessageDlg(QStringLiteral("Soll das gewählte Symbol wirklich aus dem Katalog gelöscht werden?"),
                   mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    const QString datei = liste->currentItem()->data(Qt::UserRole).toString();
    // A failed removal is reported; the list is refreshed either way.
    if (!QFile::remove(datei))
        MessageDlg(QStringLiteral("Das Symbol konnte nicht gelöscht werden:\r\n") + datei, mtError, mbOK, 0);
    refreshkatalog();
}
