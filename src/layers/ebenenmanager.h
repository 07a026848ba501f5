// "Ebenenmanager": a tool window over the main window with every layer and its sub-layers as a
// tree. A click on a node's state image shows or hides it, a click on its name activates it,
// names are edited in place. Position, size and options are kept in registrierung.ini,
// section "Planverwaltung".
#pragma once

#include <QDialog>

#include <cstdint>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TformPlanverwaltung : public QDialog {
    Q_OBJECT
public:
    explicit TformPlanverwaltung(QWidget *besitzer = nullptr);
    ~TformPlanverwaltung() override;

    QToolBar *ToolBar1;
    QToolButton *tbGrauPlan, *tbGrauFol, *tbHelp, *tbTransparent, *tbPin;
    QMenu *MenuTransparenz;
    QTreeWidget *tvPlanteile;
    QMenu *menuPlanTreeView;
    QAction *menAktPlan, *menAktFol, *menFolienEin, *menFolienAus, *menubreak2, *menPlanteilgrau,
        *menFoliengrau, *menModeP0, *menModeP1, *menModeP2, *menModeF0, *menModeF1, *menModeF2,
        *menAutoRefresh;
    QPushButton *bRefresh;

    int Alfa = 75;           // opacity in percent while translucent
    bool AutoRefresh = true; // every visibility click redraws

    // The state-image indices of a node: overlay + 1 shown, overlay + 2 hidden, overlay 2 for
    // the active one. The items carry their layer (UserRole) and sub-layer (UserRole + 1, 0
    // for a layer node) numbers.
    static int zustand(const QTreeWidgetItem *knoten);

    void FillTree();
    void LoadSettings();
    // Where the window first appears: its Left and Top are the lower right corner of the main
    // window's drawing area (ecke, in the main window's client coordinates) less its client size
    // groesse; the whole frame (rahmen around the client) then lies within frei. The client
    // geometry.
    static QRect startlage(const QPoint &ecke, const QSize &groesse, const QMargins &rahmen, const QRect &frei);
    void SaveSettings();
    void ApplyTransparency(int prozent);
    void ToggleNodeVisibility(QTreeWidgetItem *knoten);
    void SetNodeVisibility(QTreeWidgetItem *knoten, bool sichtbar);
    void ActivateSelectedNode();
    void tvPlanteileEdited(QTreeWidgetItem *knoten);
    void tvPlanteileContextPopup();
    void menFolienEinClick();
    void menFolienAusClick();
    void menPlanteilgrauClick();
    void menFoliengrauClick();
    void menModeClick(bool unterebenen, uint8_t modus);
    void menAutoRefreshClick();
    void men_trans90Click(int prozent);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void knoten_zeigen(QTreeWidgetItem *knoten, int overlay, bool sichtbar);
    uint8_t &sichtbarkeit(const QTreeWidgetItem *knoten);
    bool fuellen_ = false;
};
