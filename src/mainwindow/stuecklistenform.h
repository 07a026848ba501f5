// The window "Stückliste": the bill of materials of the drawing as a table, by list kind,
// saved as HTML or CSV. Modeless; rebuilt whenever it is shown or activated.
#pragma once

#include <QDialog>

class QComboBox;
class QStatusBar;
class QTableWidget;
class QWidget;
class TDateidialog;

class TStueckliste : public QDialog {
    Q_OBJECT
public:
    explicit TStueckliste(QWidget *besitzer = nullptr);

    void FormShow();
    void ComboBox1Change();
    void stuecklistefuellen();
    void FormResize();
    // False when nothing was saved (cancelled, or a message said why).
    bool Speichern1Click();
    void Button1Click();
    void S1Click();

    QTableWidget *StringGrid1;
    QWidget *Panel1;
    QComboBox *ComboBox1;
    QStatusBar *StatusBar1;
    TDateidialog *SaveDialog1;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;

private:
    int spalten_ = 2;
    bool fuellen_ = false;
};

extern TStueckliste *Stueckliste;
