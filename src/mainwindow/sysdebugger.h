// The store debugger "Systemkern-Debugger": every element with its kind, undo state and
// partner, marks, colours, visibility, snap and pick state, line style and layer; the undo
// counters; and switches other parts of the program read.
#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The element list as a model over the store: a refresh makes one pass for the group depths
// and the counters; the text of a line is made only when a view asks for it, that is for the
// lines on screen.
class TObjektlistenmodell : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TObjektlistenmodell(QObject *eltern = nullptr);

    // Takes the store as it is now; with nurgruppen only group begins and ends are lines.
    void aktualisieren(bool nurgruppen);
    // The group depth after the last element (0 for a sound drawing).
    int32_t endtiefe() const { return endtiefe_; }
    // The line of element n at group depth d.
    static QString zeile(int32_t n, int32_t d, int32_t gruppenanfang);

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;

private:
    int32_t element(int zeile) const;

    std::vector<int32_t> tiefen_;        // depth after element n
    std::vector<int32_t> gruppenanfang_; // last group begin at depth 0 or 1 up to n
    std::vector<int32_t> gruppenzeilen_; // the elements of the lines while nurgruppen
    bool nurgruppen_ = false;
    int zeilen_ = 0;
    int32_t endtiefe_ = 0;
};

class Tsysdebugger : public QDialog {
    Q_OBJECT
public:
    explicit Tsysdebugger(QWidget *besitzer = nullptr);

    QListView *Objektliste = nullptr;
    TObjektlistenmodell *modell = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox4 = nullptr, *CheckBox7 = nullptr,
              *CheckBox8 = nullptr, *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr,
              *CheckBox12 = nullptr, *CheckBox13 = nullptr;

    // Refreshes the list and the counters; the main window's debug timer calls it too.
    Q_INVOKABLE void FormActivate();
    void FormShow();
    void FormClose();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void CheckBox10Click();
    void CheckBox12Click();
    void Button5Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    bool event(QEvent *ereignis) override;
};

// The patch of "ccon.txt": every byte copied once; a "-" at an even position (counting from
// 1) directly followed by "7" becomes a blank.
QByteArray ccon_patchen(const QByteArray &quelle);
