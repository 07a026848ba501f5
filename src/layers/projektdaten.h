// "Zeichnungsinformationen": edits the drawing information table (client, project,
// draughtsman, four recorded changes). Each field's control carries the placeholder's name
// without its "$" as object name.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TProjektdaten : public QDialog {
    Q_OBJECT
public:
    explicit TProjektdaten(QWidget *besitzer = nullptr);

    QTabWidget *PageControl1;
    QPushButton *Button1, *Button2, *Button3; // "&OK", "A&bbrechen", "Hilfe"
    // The four change groups and their date labels.
    std::array<QGroupBox *, 4> aenderungen{};
    std::array<QLabel *, 4> aenderungsdaten{};
    QLabel *ProjDatum, *ProjDateiName;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    // The control of a row: a line edit, a memo or a combo box; nullptr for rows without one.
    QWidget *feld(int zeile) const;
    void sperren(QLineEdit *name);
    std::array<QWidget *, 47> felder_{};
};

// Today as two-digit day, point, two-digit month, point, four-digit year.
QString heutiges_datum();
