/*
 * Builds and runs the texture picker: a list of thumbnails painted by a delegate from the shared
 * texturbilder images, a scrollable full-size preview, a scale field and three library buttons.
 * Each showEvent refills the list and, when elementtexturnummer is nonzero, previews that area's
 * current drawing texture; selecting an item previews its picture instead. Choosing a folder
 * through the path dialog or a library button sets texturverzeichnis, asks the window services to
 * refresh the textures and refills the list. On OK, Button1Click finds or appends the chosen
 * picture in the drawing's texture table, then updates elementtexturnummer and elementtexturfaktor
 * or applies the texture to the selection.
 */
#include "properties/texturdialog.h"

#include "editing/formularbau.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "kernel/katalogzustand.h"
#include "platform/dienste.h"
#include "platform/symbole.h"
#include "view/pathdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// A nonzero number is 1-based: showEvent reads drawing texture number n at index n - 1. The factor
// is a percentage, 100 by default.
int16_t elementtexturnummer = 0;
int32_t elementtexturfaktor = 100;
TTexturendialog *Texturendialog = nullptr;

namespace {

// Edge in pixels of a grid cell and of each item; kastengroesse is the square the thumbnail is
// fitted into.
constexpr int eintragshoehe = 92;
constexpr int kastengroesse = 70;
// Button1Click leaves n at this value when no item resolves to a drawing texture.
constexpr int32_t keinetextur = 32767;

// One item: the thumbnail 6 pixels in from the corner, the caption below it.
class TTexturzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the cell in the highlight or button colour, draws the thumbnail fitted by
    // vorschaugroesse and puts the caption 78 pixels down (6 margin plus 72). An image index
    // outside texturbilder draws the caption alone.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool gewaehlt = option.state & QStyle::State_Selected;
        p->fillRect(r, option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
        const int k = index.data(Qt::UserRole + 1).toInt();
        if (k >= 0 && k < texturbilder.size()) {
            const QImage &bild = texturbilder[k];
            const QSize g = TTexturendialog::vorschaugroesse(bild.width(), bild.height());
            p->drawImage(QRect(r.left() + 6, r.top() + 6, g.width(), g.height()), bild);
        }
        p->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::ButtonText));
        p->drawText(QRect(r.left() + 2, r.top() + 6 + 72, r.width() - 4, r.height() - 78),
                    Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }
    // Fixed, to match the grid size the list is given.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(eintragshoehe, eintragshoehe);
    }
};

// A tool button with object name, tooltip and a 20 × 20 program icon.
QToolButton *schnellknopf(QWidget *eltern, const char *name, const QString &hinweis, const char *symbol)
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    k->setIconSize(QSize(20, 20));
    return k;
}

} // namespace

// The longer side becomes 70 and the other is scaled and rounded: 200 × 100 gives 70 × 35, 100 ×
// 300 gives 23 × 70. Square or non-positive sizes give the full 70 × 70.
QSize TTexturendialog::vorschaugroesse(int breite, int hoehe)
{
    if (breite <= 0 || hoehe <= 0 || breite == hoehe)
        return QSize(kastengroesse, kastengroesse);
    if (breite > hoehe)
        return QSize(kastengroesse, int(std::nearbyint(double(kastengroesse) * hoehe / breite)));
    return QSize(int(std::nearbyint(double(kastengroesse) * breite / hoehe)), kastengroesse);
}

// Drops the last four characters of the file name, then shortens names over 13 characters to 6 +
// ".." + 5: "marmor_hell_poliert.jpg" becomes "marmor..liert".
QString TTexturendialog::beschriftung(const QString &datei)
{
    QString name = QFileInfo(datei).fileName();
    name.chop(std::min<qsizetype>(4, name.size()));
    if (name.size() > 13)
        name = name.left(6) + QStringLiteral("..") + name.right(5);
    return name;
}

TTexturendialog::TTexturendialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Texturendialog"));
    setWindowTitle(QStringLiteral("Texturen"));

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    texturListBox = new QListWidget(this);
    texturListBox->setObjectName(QStringLiteral("texturListBox"));
    texturListBox->setViewMode(QListView::IconMode);
    texturListBox->setMovement(QListView::Static);
    texturListBox->setResizeMode(QListView::Adjust);
    texturListBox->setGridSize(QSize(eintragshoehe, eintragshoehe));
    texturListBox->setUniformItemSizes(true);
    texturListBox->setItemDelegate(new TTexturzeichner(texturListBox));
    // Room for five columns and two rows of cells plus frame and scroll bar.
    texturListBox->setMinimumSize(5 * eintragshoehe + 24, 2 * eintragshoehe + 8);
    oben->addWidget(texturListBox, 1);

    auto *rechts = new QVBoxLayout;
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFixedSize(260, 260);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);
    rechts->addWidget(ScrollBox1);
    auto *faktor = new QHBoxLayout;
    faktor->addWidget(new QLabel(QStringLiteral("Faktor:"), this));
    SpinEdit2 = new QLineEdit(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // The validator lets the field stay empty; an empty field means no scale was given.
    SpinEdit2->setValidator(new QIntValidator(1, 250, SpinEdit2));
    SpinEdit2->setFixedWidth(60);
    SpinEdit2->installEventFilter(this);
    faktor->addWidget(SpinEdit2);
    faktor->addWidget(new QLabel(QStringLiteral("%"), this));
    faktor->addStretch(1);
    rechts->addLayout(faktor);
    CheckBox1 = new QCheckBox(QStringLiteral("einfarbige Flächen texturieren"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    rechts->addWidget(CheckBox1);
    auto *bibliotheken = new QHBoxLayout;
    SpeedButton4 = schnellknopf(this, "SpeedButton4", QStringLiteral("Pfad für Texturen auswählen"), "oeffnen");
    SpeedButton36 = schnellknopf(this, "SpeedButton36", QStringLiteral("Erste Texturbibliothek"), "texturbibliothek_1");
    SpeedButton37 = schnellknopf(this, "SpeedButton37", QStringLiteral("Zweite Texturbibliothek"), "texturbibliothek_2");
    SpeedButton38 = schnellknopf(this, "SpeedButton38", QStringLiteral("Dritte Texturbibliothek"), "texturbibliothek_3");
    for (QToolButton *k : {SpeedButton4, SpeedButton36, SpeedButton37, SpeedButton38})
        bibliotheken->addWidget(k);
    // The library buttons form one exclusive group; the event filter watches them for right
    // clicks.
    for (QToolButton *k : {SpeedButton36, SpeedButton37, SpeedButton38}) {
        k->setCheckable(true);
        k->setAutoExclusive(true);
        k->installEventFilter(this);
    }
    bibliotheken->addStretch(1);
    rechts->addLayout(bibliotheken);
    rechts->addStretch(1);
    oben->addLayout(rechts);
    haupt->addLayout(oben);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    haupt->addWidget(Panel1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button1 = knopf(this, "Button1", QStringLiteral("&OK"), "ok");
    Button1->setDefault(true);
    Button2 = knopf(this, "Button2", QStringLiteral("A&bbrechen"), "abbrechen");
    Button2->setProperty("Cancel", true);
    Button3 = knopf(this, "Button3", QStringLiteral("&Hilfe"), "hilfe");
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(Button3);
    haupt->addLayout(knoepfe);

    PathDialog1 = new TPathDialog(this);
    PathDialog1->setObjectName(QStringLiteral("PathDialog1"));
    PathDialog1->Title = QStringLiteral("Ordner für Texturen auswählen");
    PathDialog1->Options = poReturnOnlyFsDirs | poStatusText;
    // The status line names the folder the user moved to.
    PathDialog1->OnSelChanged = [this](QObject *) { PathDialog1->SetStatusText(PathDialog1->PathName()); };

    // Only a chosen item counts; the current item a focused list sets by itself does not.
    connect(texturListBox, &QListWidget::itemSelectionChanged, this, &TTexturendialog::texturListBoxClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TTexturendialog::SpeedButton4Click);
    connect(SpeedButton36, &QToolButton::clicked, this, [this] { bibliothek_waehlen(1); });
    connect(SpeedButton37, &QToolButton::clicked, this, [this] { bibliothek_waehlen(2); });
    connect(SpeedButton38, &QToolButton::clicked, this, [this] { bibliothek_waehlen(3); });
    connect(Button1, &QPushButton::clicked, this, &TTexturendialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [] { hilfe_zeigen(532); });
}

// Signals are blocked so clearing and filling do not reach texturListBoxClick. Each item keeps its
// file path in UserRole and its index into texturbilder in UserRole + 1; the loop stops at the
// shorter of the two lists.
void TTexturendialog::liste_fuellen()
{
    texturListBox->blockSignals(true);
    texturListBox->clear();
    for (int k = 0; k < texturdateien.size() && k < texturbilder.size(); ++k) {
        auto *eintrag = new QListWidgetItem(beschriftung(texturdateien[k]), texturListBox);
        eintrag->setData(Qt::UserRole, texturdateien[k]);
        eintrag->setData(Qt::UserRole + 1, k);
        eintrag->setSizeHint(QSize(eintragshoehe, eintragshoehe));
    }
    texturListBox->setCurrentRow(-1);
    texturListBox->clearSelection();
    texturListBox->blockSignals(false);
}

void TTexturendialog::vorschau_zeigen(const QImage &bild, const QString &name)
{
    // The label takes the picture's full size so the scroll area can scroll over it; the panel
    // shows the name after one space.
    Image1->setPixmap(QPixmap::fromImage(bild));
    Image1->resize(bild.size());
    Panel1->setText(QStringLiteral(" ") + name);
}

// Resets the dialog on every show: no selection, no preview. On the selection the scale field is
// empty and the checkbox is offered; for one area the field shows its factor and the checkbox is
// hidden.
void TTexturendialog::showEvent(QShowEvent *ereignis)
{
    liste_fuellen();
    Image1->clear();
    Image1->resize(0, 0);
    Panel1->clear();
    if (elementtexturnummer == 0) {
        SpinEdit2->clear();
        CheckBox1->show();
    } else {
        SpinEdit2->setText(QString::number(elementtexturfaktor));
        CheckBox1->hide();
        const int k = elementtexturnummer - 1;
        // A number outside the drawing's list leaves the preview empty.
        if (k >= 0 && k < zeichnungstexturen.size() && k < bildtexturnamen.size())
            vorschau_zeigen(zeichnungstexturen[k], bildtexturnamen[k]);
    }
    QDialog::showEvent(ereignis);
}

void TTexturendialog::texturListBoxClick()
{
    // Repaints the cells so the delegate shows the new highlight.
    texturListBox->viewport()->update();
    QListWidgetItem *eintrag = texturListBox->selectedItems().value(0);
    // An empty selection, as after liste_fuellen, keeps the current preview.
    if (!eintrag)
        return;
    const int k = eintrag->data(Qt::UserRole + 1).toInt();
    if (k >= 0 && k < texturbilder.size())
        vorschau_zeigen(texturbilder[k], eintrag->text());
}

void TTexturendialog::bibliothek_waehlen(int i)
{
    // Only libraries 1 to 3 are used; an empty slot leaves the folder and the list as they are.
    if (i < 1 || i > 3 || texturbibliotheken[size_t(i)].isEmpty())
        return;
    texturverzeichnis = texturbibliotheken[size_t(i)];
    fensterdienste().refreshtexturen();
    liste_fuellen();
}

void TTexturendialog::bibliothek_merken(int i)
{
    if (i >= 1 && i <= 3)
        texturbibliotheken[size_t(i)] = texturverzeichnis;
}

void TTexturendialog::SpeedButton4Click()
{
    if (PathDialog1->Execute()) {
        QString ordner = PathDialog1->PathName();
        // The folder always ends in a slash unless it is empty.
        if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        texturverzeichnis = ordner;
        fensterdienste().refreshtexturen();
        liste_fuellen();
    }
    // Brings this dialog to the front again after the folder dialog, whether or not a folder was
    // picked.
    raise();
    activateWindow();
}

bool TTexturendialog::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Entering an empty scale field fills in 100 as a starting value.
    if (objekt == SpinEdit2 && ereignis->type() == QEvent::FocusIn && SpinEdit2->text().isEmpty())
        SpinEdit2->setText(QStringLiteral("100"));
    if (ereignis->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(ereignis)->button() == Qt::RightButton) {
        const int i = objekt == SpeedButton36 ? 1 : objekt == SpeedButton37 ? 2 : objekt == SpeedButton38 ? 3 : 0;
        if (i > 0) {
            bibliothek_merken(i);
            // The right press is consumed, so the button neither toggles nor emits clicked and the
            // library is not opened.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TTexturendialog::Button1Click()
{
    QListWidgetItem *eintrag = texturListBox->selectedItems().value(0);
    const bool gewaehlt = eintrag != nullptr;
    const QString faktortext = SpinEdit2->text().trimmed();
    // Closes without change unless a selection or the fence is active and either an item is chosen
    // or a scale was typed.
    if (!(auswahlvorhanden == 1 || zaunaktiv == 1) || !(gewaehlt || !faktortext.isEmpty())) {
        accept();
        return;
    }
    int32_t n = keinetextur;
    if (gewaehlt && !eintrag->text().isEmpty()) {
        // Matches by upper-cased file name, case-insensitively, against the drawing's texture
        // names.
        const QString name = QFileInfo(eintrag->data(Qt::UserRole).toString()).fileName().toUpper();
        for (int32_t k = 0; k < int32_t(bildtexturnamen.size()); ++k)
            if (bildtexturnamen[k].compare(name, Qt::CaseInsensitive) == 0)
                n = k; // the last equal entry wins
        const int b = eintrag->data(Qt::UserRole + 1).toInt();
        // An unknown picture is appended as RGB32 with its name; its index is the count kept
        // before the append, and the count is then set to the new size.
        if (n == keinetextur && b >= 0 && b < texturbilder.size()) {
            bildtexturnamen.append(name);
            zeichnungstexturen.append(texturbilder[b].convertToFormat(QImage::Format_RGB32));
            n = zeichnungstexturanzahl;
            zeichnungstexturanzahl = int32_t(zeichnungstexturen.size());
        }
    }
    bool gelesen = false;
    // Text that is not a number leaves elementtexturfaktor unchanged and passes 0 for the
    // selection; numbers are clamped, so 300 becomes 250.
    const int faktor = faktortext.toInt(&gelesen);
    if (elementtexturnummer != 0) {
        if (gelesen)
            elementtexturfaktor = std::clamp(faktor, 1, 250);
        // An index of 32000 or more, keinetextur included, keeps the area's current texture while
        // its factor may still change.
        if (n < 32000)
            elementtexturnummer = int16_t(n + 1);
    } else {
        // The texture number is passed 1-based, the checkbox as 1 or 0, and the surface is
        // redrawn.
        auswahltextur_setzen(int16_t(n + 1), uint8_t(gelesen ? std::clamp(faktor, 1, 250) : 0),
                             CheckBox1->isChecked() ? 1 : 0);
        fensterdienste().Figurzeichnen();
    }
    accept();
}
