/*
 * Shows the drawing's layers and their sub-layers as an editable tree in a non-modal,
 * always-on-top tool window and writes changes straight into the shared layer globals. Each tree
 * item carries its layer and sub-layer numbers and a state-image index in data roles.
 * knoten_zeigen sets the state and icon, sichtbarkeit maps an item to its ebenensichtbarkeit cell,
 * and FillTree rebuilds all items from the globals. A viewport event filter splits left presses
 * into toggling visibility and activating the node. Showing the window loads the settings and
 * fills the tree; hiding it saves them.
 */
#include "layers/ebenenmanager.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/startwerte.h"
#include "layers/dialoghilfen.h"
#include "layers/ebenenstruktur.h"
#include "platform/bildschirmlage.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/symbole.h"
#include "view/ebenenlisten.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString abschnitt = QStringLiteral("Planverwaltung");

// Per-item data roles; UserRole + 3 also holds the node's overlay, 0 or 2.
constexpr int rolle_ebene = Qt::UserRole;
constexpr int rolle_unterebene = Qt::UserRole + 1;
constexpr int rolle_zustand = Qt::UserRole + 2;

// The four state images: shown or hidden, each plain or marked active.
QIcon zustandsbild(int zustand)
{
    // zustand 1 and 3 draw a filled eye, 2 and 4 an empty eye crossed out, and 3 and 4 add a red
    // dot for the active node.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const bool sichtbar = zustand == 1 || zustand == 3;
    const bool aktiv = zustand >= 3;
    p.setPen(QPen(QColor(0x2b, 0x2b, 0x2b), 1.4));
    p.setBrush(sichtbar ? QColor(0x8f, 0xb8, 0xde) : QColor(Qt::white));
    p.drawEllipse(QRectF(2, 4.5, 12, 7));
    if (sichtbar) {
        p.setBrush(QColor(0x1f, 0x6f, 0xb2));
        p.drawEllipse(QRectF(6, 6, 4, 4));
    } else {
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    if (aktiv) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x30, 0x30));
        p.drawEllipse(QRectF(10, 10, 6, 6));
    }
    return QIcon(bild);
}

QToolButton *werkzeugknopf(QToolBar *leiste, const char *name, const char *hinweis, const char *symbol,
                           bool umschalter)
{
    auto *k = benannt(new QToolButton(leiste), name);
    k->setToolTip(QString::fromUtf8(hinweis));
    k->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    k->setCheckable(umschalter);
    k->setAutoRaise(true);
    leiste->addWidget(k);
    return k;
}

QAction *menuepunkt(QMenu *menue, const char *name, const char *text, bool abhakbar = false)
{
    auto *a = menue->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(abhakbar);
    return a;
}

// Shared redraw for the refresh button, the grey and display-mode entries and visibility clicks
// under AutoRefresh; teilneuzeichnen is reset before Figurzeichnen runs.
void neu_zeichnen()
{
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

} // namespace

TformPlanverwaltung::TformPlanverwaltung(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("formPlanverwaltung"));
    setWindowTitle(QStringLiteral("Ebenenmanager"));
    // A tool window kept above the main window and non-modal, so drawing can go on while it is
    // open.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);

    ToolBar1 = benannt(new QToolBar(this), "ToolBar1");
    ToolBar1->setIconSize(QSize(23, 23));
    tbGrauPlan = werkzeugknopf(ToolBar1, "tbGrauPlan", "Inaktive Planteile grau darstellen", "ebenen_grau", true);
    tbGrauFol = werkzeugknopf(ToolBar1, "tbGrauFol", "Inaktive Folien grau darstellen", "unterebenen_grau", true);
    ToolBar1->addSeparator();
    tbHelp = werkzeugknopf(ToolBar1, "tbHelp", "Hilfe", "hilfe", false);
    tbTransparent = werkzeugknopf(ToolBar1, "tbTransparent", "Transparentes Fenster", "transparenz", true);
    tbPin = werkzeugknopf(ToolBar1, "tbPin", "Fenster immer geöffnet", "anheften", true);
    MenuTransparenz = benannt(new QMenu(this), "MenuTransparenz");
    // Each percentage entry passes its own value to men_trans90Click, which stores it in Alfa and
    // switches translucency on.
    for (int prozent : {90, 75, 60, 45, 20}) {
        QAction *a = MenuTransparenz->addAction(QStringLiteral("%1%").arg(prozent));
        a->setObjectName(QStringLiteral("men_trans%1").arg(prozent));
        connect(a, &QAction::triggered, this, [this, prozent] { men_trans90Click(prozent); });
    }
    tbTransparent->setMenu(MenuTransparenz);
    tbTransparent->setPopupMode(QToolButton::MenuButtonPopup);

    tvPlanteile = benannt(new QTreeWidget(this), "tvPlanteile");
    tvPlanteile->setHeaderHidden(true);
    tvPlanteile->setIndentation(19);
    tvPlanteile->setMouseTracking(true);
    tvPlanteile->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    tvPlanteile->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees mouse presses on the viewport before the tree does; see eventFilter.
    tvPlanteile->viewport()->installEventFilter(this);

    menuPlanTreeView = benannt(new QMenu(this), "menuPlanTreeView");
    menAktPlan = menuepunkt(menuPlanTreeView, "menAktPlan", "Planteil aktivieren");
    menAktFol = menuepunkt(menuPlanTreeView, "menAktFol", "Folie aktivieren");
    menuPlanTreeView->addSeparator();
    menFolienEin = menuepunkt(menuPlanTreeView, "menFolienEin", "Alle Folien des Planteils einblenden");
    menFolienAus = menuepunkt(menuPlanTreeView, "menFolienAus", "Alle Folien des Planteils ausblenden");
    menubreak2 = menuPlanTreeView->addSeparator();
    menubreak2->setObjectName(QStringLiteral("menubreak2"));
    menPlanteilgrau = menuepunkt(menuPlanTreeView, "menPlanteilgrau", "Inaktive Planteile grau darstellen", true);
    menFoliengrau = menuepunkt(menuPlanTreeView, "menFoliengrau", "Inaktive Folien grau darstellen", true);
    menuPlanTreeView->addSeparator();
    menModeP0 = menuepunkt(menuPlanTreeView, "menModeP0", "nur aktuelles Planteil anzeigen", true);
    menModeP1 = menuepunkt(menuPlanTreeView, "menModeP1", "alle Planteile anzeigen", true);
    menModeP2 = menuepunkt(menuPlanTreeView, "menModeP2", "ausgewählte Planteile anzeigen", true);
    menModeF0 = menuepunkt(menuPlanTreeView, "menModeF0", "nur aktuelle Folie anzeigen", true);
    menModeF1 = menuepunkt(menuPlanTreeView, "menModeF1", "alle Folien anzeigen", true);
    menModeF2 = menuepunkt(menuPlanTreeView, "menModeF2", "ausgewählte Folien anzeigen", true);
    menuPlanTreeView->addSeparator();
    menAutoRefresh = menuepunkt(menuPlanTreeView, "menAutoRefresh", "Automatischer Refresh", true);

    bRefresh = dialogknopf(this, "bRefresh", "Pläne neu zeichnen", "neu_zeichnen");

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(ToolBar1);
    spalte->addWidget(tvPlanteile);
    spalte->addWidget(bRefresh);

    // tbGrauPlan toggles its own check on click; menPlanteilgrauClick then flips the menu action
    // and copies its state back to the button, so the two stay equal.
    connect(tbGrauPlan, &QToolButton::clicked, this, &TformPlanverwaltung::menPlanteilgrauClick);
    connect(tbGrauFol, &QToolButton::clicked, this, &TformPlanverwaltung::menFoliengrauClick);
    connect(tbHelp, &QToolButton::clicked, this, [] { hilfe_zeigen(5019); });
    // Unchecking restores full opacity; checking uses the stored Alfa.
    connect(tbTransparent, &QToolButton::clicked, this,
            [this] { ApplyTransparency(tbTransparent->isChecked() ? Alfa : 100); });
    // Changes made by the code itself run with fuellen_ set, so only user renames reach
    // tvPlanteileEdited.
    connect(tvPlanteile, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *k) {
        if (!fuellen_)
            tvPlanteileEdited(k);
    });
    // A right click first makes the item under the cursor current, so the popup's checks and
    // entries refer to it; over empty space the previous current item stays.
    connect(tvPlanteile, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (QTreeWidgetItem *k = tvPlanteile->itemAt(p))
            tvPlanteile->setCurrentItem(k);
        tvPlanteileContextPopup();
        menuPlanTreeView->popup(tvPlanteile->viewport()->mapToGlobal(p));
    });
    connect(menAktPlan, &QAction::triggered, this, &TformPlanverwaltung::ActivateSelectedNode);
    connect(menAktFol, &QAction::triggered, this, &TformPlanverwaltung::ActivateSelectedNode);
    connect(menFolienEin, &QAction::triggered, this, &TformPlanverwaltung::menFolienEinClick);
    connect(menFolienAus, &QAction::triggered, this, &TformPlanverwaltung::menFolienAusClick);
    connect(menPlanteilgrau, &QAction::triggered, this, [this] {
        // The action toggled its check already; the click toggles it once.
        menPlanteilgrau->setChecked(!menPlanteilgrau->isChecked());
        menPlanteilgrauClick();
    });
    connect(menFoliengrau, &QAction::triggered, this, [this] {
        menFoliengrau->setChecked(!menFoliengrau->isChecked());
        menFoliengrauClick();
    });
    // P entries set the layer display mode, F entries the sub-layer mode of the active layer, each
    // as 0, 1 or 2.
    const std::pair<QAction *, std::pair<bool, uint8_t>> modi[] = {
        {menModeP0, {false, 0}}, {menModeP1, {false, 1}}, {menModeP2, {false, 2}},
        {menModeF0, {true, 0}},  {menModeF1, {true, 1}},  {menModeF2, {true, 2}}};
    // The init-capture gives each lambda its own copy of the pair.
    for (const auto &[a, m] : modi)
        connect(a, &QAction::triggered, this, [this, m = m] { menModeClick(m.first, m.second); });
    connect(menAutoRefresh, &QAction::triggered, this, [this] {
        menAutoRefresh->setChecked(!menAutoRefresh->isChecked());
        menAutoRefreshClick();
    });
    connect(bRefresh, &QPushButton::clicked, this, [] { neu_zeichnen(); });
    resize(220, 480);
}

TformPlanverwaltung::~TformPlanverwaltung()
{
    // Once this destructor runs, this class's hideEvent can no longer be reached, so a window that
    // is still visible saves its settings here.
    if (isVisible())
        SaveSettings();
}

int TformPlanverwaltung::zustand(const QTreeWidgetItem *knoten)
{
    // A null item gives 0, which no state image uses.
    return knoten ? knoten->data(0, rolle_zustand).toInt() : 0;
}

uint8_t &TformPlanverwaltung::sichtbarkeit(const QTreeWidgetItem *knoten)
{
    const uint8_t l = ebene_gueltig(knoten->data(0, rolle_ebene).toInt());
    const int s = knoten->data(0, rolle_unterebene).toInt();
    // A layer node (sub-layer 0) maps to row 0 of ebenensichtbarkeit at its layer, a sub-layer
    // node to row l at its sub-layer. The returned reference lets callers write the visibility in
    // place.
    return s == 0 ? ebenensichtbarkeit[0][l] : ebenensichtbarkeit[l][ebene_gueltig(s)];
}

void TformPlanverwaltung::knoten_zeigen(QTreeWidgetItem *knoten, int overlay, bool sichtbar)
{
    // Overlay 0 or 2 plus 1 for shown or 2 for hidden gives 1..4; for example, the active layer
    // hidden is 2 + 2 = 4.
    const int z = overlay + (sichtbar ? 1 : 2);
    // fuellen_ is raised so itemChanged ignores the change, and afterwards restored rather than
    // cleared, because FillTree calls this while it is already filling.
    const bool vorher = fuellen_;
    fuellen_ = true;
    knoten->setData(0, rolle_zustand, z);
    knoten->setData(0, Qt::UserRole + 3, overlay);
    knoten->setIcon(0, zustandsbild(z));
    fuellen_ = vorher;
}

void TformPlanverwaltung::FillTree()
{
    fuellen_ = true;
    // clear deletes every item, so any pointer to an old item is stale after this.
    tvPlanteile->clear();
    for (int l = 1; l <= 64; ++l) {
        if (ebenennamen[size_t(l)].isEmpty())
            continue;
        auto *knoten = new QTreeWidgetItem(tvPlanteile, {ebenennamen[size_t(l)]});
        knoten->setFlags(knoten->flags() | Qt::ItemIsEditable);
        knoten->setData(0, rolle_ebene, l);
        knoten->setData(0, rolle_unterebene, 0);
        // Overlay 2 marks the active layer; its visibility comes from row 0 of ebenensichtbarkeit.
        knoten_zeigen(knoten, l == aktiveebene ? 2 : 0, ebenensichtbarkeit[0][size_t(l)] != 0);
        const auto &namen = unterebenennamen[size_t(l)];
        for (int s = 1; s <= 64; ++s) {
            // Unnamed sub-layers are left out, and sub-layer 1 appears only when sub-layer 2 is
            // named as well, so a layer named only at 1 shows no children.
            if (namen[size_t(s)].isEmpty() || (s == 1 && namen[2].isEmpty()))
                continue;
            auto *kind = new QTreeWidgetItem(knoten, {namen[size_t(s)]});
            kind->setFlags(kind->flags() | Qt::ItemIsEditable);
            kind->setData(0, rolle_ebene, l);
            kind->setData(0, rolle_unterebene, s);
            knoten_zeigen(kind, s == aktiveunterebenen[size_t(l)] ? 2 : 0,
                          ebenensichtbarkeit[size_t(l)][size_t(s)] != 0);
        }
    }
    tvPlanteile->expandAll();
    fuellen_ = false;
}

void TformPlanverwaltung::showEvent(QShowEvent *ereignis)
{
    // Settings and tree are refreshed on every show, so changes made while the window was hidden
    // appear.
    LoadSettings();
    FillTree();
    bRefresh->setVisible(!AutoRefresh);
    Alfa = std::max(Alfa, 20);
    ApplyTransparency(tbTransparent->isChecked() ? Alfa : 100);
    menPlanteilgrau->setChecked(ebenengrau != 0);
    tbGrauPlan->setChecked(ebenengrau != 0);
    menFoliengrau->setChecked(unterebenengrau != 0);
    tbGrauFol->setChecked(unterebenengrau != 0);
    QDialog::showEvent(ereignis);
}

void TformPlanverwaltung::hideEvent(QHideEvent *ereignis)
{
    SaveSettings();
    QDialog::hideEvent(ereignis);
}

void TformPlanverwaltung::LoadSettings()
{
    // Defaults come first, so a missing section or key leaves these values.
    resize(220, 480);
    Alfa = 75;
    tbTransparent->setChecked(false);
    tbPin->setChecked(false);
    AutoRefresh = true;
    TIniFile ini(kennzahldatei());
    QRect rahmen;
    if (ini.SectionExists(abschnitt)) {
        rahmen = QRect(ini.ReadInteger(abschnitt, QStringLiteral("Left"), 0),
                       ini.ReadInteger(abschnitt, QStringLiteral("Top"), 0),
                       ini.ReadInteger(abschnitt, QStringLiteral("Width"), 220),
                       ini.ReadInteger(abschnitt, QStringLiteral("Height"), 480));
        // The file is outside input: opacity within 20..100, a size that fits a screen.
        Alfa = std::clamp(ini.ReadInteger(abschnitt, QStringLiteral("Alfa"), 75), 20, 100);
        tbTransparent->setChecked(ini.ReadBool(abschnitt, QStringLiteral("Transparent"), false));
        tbPin->setChecked(ini.ReadBool(abschnitt, QStringLiteral("Pined"), false));
        AutoRefresh = ini.ReadBool(abschnitt, QStringLiteral("AutoRefresh"), true);
        rahmen.setWidth(std::clamp(rahmen.width(), 120, 4000));
        rahmen.setHeight(std::clamp(rahmen.height(), 120, 4000));
        // A saved frame counts as visible when some screen's free area overlaps it by at least 40
        // by 40 pixels.
        bool sichtbar = false;
        for (QScreen *bildschirm : QGuiApplication::screens())
            if (bildschirm->availableGeometry().intersected(rahmen).width() >= 40 &&
                bildschirm->availableGeometry().intersected(rahmen).height() >= 40)
                sichtbar = true;
        if (sichtbar) {
            resize(rahmen.size());
            move(rahmen.topLeft());
        } else {
            // For a frame off every screen, the size is capped at 220×480 with a minimum of
            // 120×120, and rahmen is cleared so the window is placed by startlage below.
            resize(rahmen.size().boundedTo(QSize(220, 480)).expandedTo(QSize(120, 120)));
            rahmen = QRect();
        }
    }
    const QMargins rand = fensterrahmen(this);
    // With no saved position (no section, or an off-screen one) and a known lower right corner of
    // the drawing area, the window opens at that corner; otherwise its current position is fitted
    // to a screen.
    if (QPoint ecke; rahmen.isNull() && fensterdienste().zeichenbereich_unten_rechts(ecke)) {
        setGeometry(startlage(ecke, size(), rand, freie_flaeche(this)));
    } else {
        // Wherever it came from, the whole frame lies on the screen that shows most of it.
        const QRect aussen(pos(), size().grownBy(rand));
        // Kept as the fallback when no screen overlaps the frame at all.
        QRect frei = freie_flaeche(this);
        int am_meisten = 0;
        for (QScreen *s : QGuiApplication::screens()) {
            const QRect teil = s->availableGeometry().intersected(aussen);
            if (teil.width() * teil.height() > am_meisten) {
                am_meisten = teil.width() * teil.height();
                frei = s->availableGeometry();
            }
        }
        // pos() is the frame's corner, so the client rectangle starts inside it by the frame's
        // left and top widths.
        setGeometry(fenster_einpassen(QRect(pos() + QPoint(rand.left(), rand.top()), size()), rand, frei,
                                      QSize(120, 120)));
    }
    menAutoRefresh->setChecked(AutoRefresh);
}

QRect TformPlanverwaltung::startlage(const QPoint &ecke, const QSize &groesse, const QMargins &rahmen,
                                    const QRect &frei)
{
    // Example: corner (1000, 700) and size 220×480 give a top left of (780, 220), before the
    // frame's left and top are added.
    const QPoint links_oben = ecke - QPoint(groesse.width(), groesse.height());
    return fenster_einpassen(QRect(links_oben + QPoint(rahmen.left(), rahmen.top()), groesse), rahmen, frei,
                             QSize(120, 120));
}

void TformPlanverwaltung::SaveSettings()
{
    TIniFile ini(kennzahldatei());
    ini.BeginUpdate();
    ini.WriteInteger(abschnitt, QStringLiteral("Left"), x());
    ini.WriteInteger(abschnitt, QStringLiteral("Top"), y());
    ini.WriteBool(abschnitt, QStringLiteral("Transparent"), tbTransparent->isChecked());
    ini.WriteBool(abschnitt, QStringLiteral("Pined"), tbPin->isChecked());
    ini.WriteInteger(abschnitt, QStringLiteral("Width"), width());
    ini.WriteInteger(abschnitt, QStringLiteral("Height"), height());
    ini.WriteInteger(abschnitt, QStringLiteral("Alfa"), Alfa);
    ini.WriteBool(abschnitt, QStringLiteral("AutoRefresh"), AutoRefresh);
    ini.EndUpdate();
}

void TformPlanverwaltung::ApplyTransparency(int prozent)
{
    // 20..100 percent maps to an opacity of 0.2..1.0; 150 gives 1.0 and 5 gives 0.2.
    setWindowOpacity(std::clamp(prozent, 20, 100) / 100.0);
}

void TformPlanverwaltung::ToggleNodeVisibility(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    const int overlay = knoten->data(0, Qt::UserRole + 3).toInt();
    // Subtracting the overlay leaves 1 for shown and 2 for hidden; for example, an active shown
    // node at state 3 gives 3 − 2 = 1 and is hidden.
    SetNodeVisibility(knoten, zustand(knoten) - overlay != 1);
}

void TformPlanverwaltung::SetNodeVisibility(QTreeWidgetItem *knoten, bool sichtbar)
{
    if (!knoten)
        return;
    // The icon is updated first, then the visibility cell; the stored overlay is kept.
    knoten_zeigen(knoten, knoten->data(0, Qt::UserRole + 3).toInt(), sichtbar);
    sichtbarkeit(knoten) = sichtbar ? 1 : 0;
}

void TformPlanverwaltung::ActivateSelectedNode()
{
    QTreeWidgetItem *knoten = tvPlanteile->currentItem();
    if (!knoten)
        return;
    // Layer and sub-layer are copied out here because FillTree below deletes knoten.
    const uint8_t l = ebene_gueltig(knoten->data(0, rolle_ebene).toInt());
    const int s = knoten->data(0, rolle_unterebene).toInt();
    // A node of another layer activates its layer first, then the sub-layer of its own.
    if (s == 0 || l != aktiveebene)
        fensterdienste().ebenenmenue_klicken(l);
    // Goes on only when the layer click left l as the active layer.
    if (s != 0 && aktiveebene == l)
        fensterdienste().unterebenenmenue_klicken(ebene_gueltig(s));
    FillTree();
    // Selects the rebuilt item that has the same layer and sub-layer numbers.
    for (QTreeWidgetItemIterator it(tvPlanteile); *it; ++it)
        if ((*it)->data(0, rolle_ebene).toInt() == l && (*it)->data(0, rolle_unterebene).toInt() == s)
            tvPlanteile->setCurrentItem(*it);
}

void TformPlanverwaltung::tvPlanteileEdited(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    const uint8_t l = ebene_gueltig(knoten->data(0, rolle_ebene).toInt());
    const int s = knoten->data(0, rolle_unterebene).toInt();
    const QString text = knoten->text(0);
    QString name;
    if (s == 0) {
        // An empty name falls back to the generic label plus the number; for example, layer 3 gets
        // ebenenbezeichnung followed by 3.
        name = text.isEmpty() ? ebenenbezeichnung + QString::number(l) : text;
        ebenennamen[l] = name;
        // Menus and lists elsewhere are brought in line with the new name.
        ebenenmenue_abgleichen();
        ebenenlistefuellen();
    } else {
        name = text.isEmpty() ? unterebenenbezeichnung + QString::number(s) : text;
        unterebenennamen[l][ebene_gueltig(s)] = name;
        unterebenenmenue_abgleichen();
        unterebenenlistefuellen();
    }
    // Writing the final name back with fuellen_ set keeps itemChanged from calling this method
    // again.
    fuellen_ = true;
    knoten->setText(0, name);
    fuellen_ = false;
}

void TformPlanverwaltung::tvPlanteileContextPopup()
{
    menModeP0->setChecked(ebenenanzeigemodus == 0);
    menModeP1->setChecked(ebenenanzeigemodus == 1);
    menModeP2->setChecked(ebenenanzeigemodus == 2);
    // The sub-layer mode checks always reflect the active layer, whichever node is current.
    const uint8_t f = unterebenenanzeigemodi[ebene_gueltig(aktiveebene)];
    menModeF0->setChecked(f == 0);
    menModeF1->setChecked(f == 1);
    menModeF2->setChecked(f == 2);
    // Without a current item, the entries keep the visibility they last had.
    if (QTreeWidgetItem *knoten = tvPlanteile->currentItem()) {
        const bool ebene = knoten->data(0, rolle_unterebene).toInt() == 0;
        for (QAction *a : {menAktPlan, menFolienEin, menFolienAus, menubreak2, menModeP0, menModeP1, menModeP2})
            a->setVisible(ebene);
        for (QAction *a : {menAktFol, menModeF0, menModeF1, menModeF2})
            a->setVisible(!ebene);
    }
    menAutoRefresh->setChecked(AutoRefresh);
}

void TformPlanverwaltung::menFolienEinClick()
{
    if (QTreeWidgetItem *knoten = tvPlanteile->currentItem())
        for (int c = 0; c < knoten->childCount(); ++c)
            SetNodeVisibility(knoten->child(c), true);
}

void TformPlanverwaltung::menFolienAusClick()
{
    if (QTreeWidgetItem *knoten = tvPlanteile->currentItem())
        for (int c = 0; c < knoten->childCount(); ++c)
            SetNodeVisibility(knoten->child(c), false);
}

void TformPlanverwaltung::menPlanteilgrauClick()
{
    // The triggered handler has undone the action's own toggle, so whether the click came from the
    // menu or from tbGrauPlan, this flip is the only change.
    menPlanteilgrau->setChecked(!menPlanteilgrau->isChecked());
    // ebenengrau follows the action, and the tool button is set from it.
    ebenengrau = menPlanteilgrau->isChecked() ? 1 : 0;
    tbGrauPlan->setChecked(ebenengrau != 0);
    neu_zeichnen();
}

void TformPlanverwaltung::menFoliengrauClick()
{
    menFoliengrau->setChecked(!menFoliengrau->isChecked());
    unterebenengrau = menFoliengrau->isChecked() ? 1 : 0;
    tbGrauFol->setChecked(unterebenengrau != 0);
    neu_zeichnen();
}

void TformPlanverwaltung::menModeClick(bool unterebenen, uint8_t modus)
{
    if (unterebenen) {
        // Sub-layer modes are stored per layer and apply to the active one.
        unterebenenanzeigemodi[ebene_gueltig(aktiveebene)] = modus;
        // Only the entry equal to modus is checked; a value outside 0..2 unchecks all three.
        for (int i = 0; i < 3; ++i)
            (i == 0 ? menModeF0 : i == 1 ? menModeF1 : menModeF2)->setChecked(i == modus);
    } else {
        ebenenanzeigemodus = modus;
        for (int i = 0; i < 3; ++i)
            (i == 0 ? menModeP0 : i == 1 ? menModeP1 : menModeP2)->setChecked(i == modus);
    }
    neu_zeichnen();
}

void TformPlanverwaltung::menAutoRefreshClick()
{
    // Same single flip as for the grey entries: the triggered handler undid the action's own
    // toggle first.
    menAutoRefresh->setChecked(!menAutoRefresh->isChecked());
    AutoRefresh = menAutoRefresh->isChecked();
    // The manual refresh button is needed only while visibility clicks do not redraw by
    // themselves.
    bRefresh->setVisible(!AutoRefresh);
}

void TformPlanverwaltung::men_trans90Click(int prozent)
{
    Alfa = prozent;
    // Picking a percentage also switches translucency on.
    tbTransparent->setChecked(true);
    ApplyTransparency(Alfa);
}

bool TformPlanverwaltung::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Only presses on the tree's viewport are handled here; everything else goes to QDialog.
    if (objekt != tvPlanteile->viewport() || ereignis->type() != QEvent::MouseButtonPress)
        return QDialog::eventFilter(objekt, ereignis);
    auto *maus = static_cast<QMouseEvent *>(ereignis);
    // Other buttons pass through unhandled, which leaves right clicks to the context menu.
    if (maus->button() != Qt::LeftButton)
        return false;
    const QPoint p = maus->position().toPoint();
    QTreeWidgetItem *knoten = tvPlanteile->itemAt(p);
    if (!knoten)
        return false;
    tvPlanteile->setCurrentItem(knoten);
    const QRect zeile = tvPlanteile->visualItemRect(knoten);
    // The state image sits at the start of the row, before the name.
    const int bild = tvPlanteile->iconSize().isValid() ? tvPlanteile->iconSize().width() : 16;
    // Example: a row starting at x 19 with a 16 wide icon gives a toggle zone of x < 41; a press
    // further right activates the node.
    if (p.x() < zeile.left() + bild + 6) {
        ToggleNodeVisibility(knoten);
        if (AutoRefresh)
            neu_zeichnen();
    } else {
        ActivateSelectedNode();
    }
    // Returning true keeps the press from reaching the tree's own handling.
    return true;
}
