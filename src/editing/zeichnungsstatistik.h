// "Zeichnungsstatistik": how many elements of each category the drawing holds now and how many
// only the undo and redo store keeps. One program-wide instance; it counts anew on every show.
#pragma once

#include <QDialog>

class QTableWidget;

class TZeichnungsstatistik : public QDialog {
    Q_OBJECT
public:
    explicit TZeichnungsstatistik(QWidget *besitzer = nullptr);

    QTableWidget *anzeige; // 4 columns × 15 rows

    // Writes the captions and the counts into the grid.
    void FormShow();

protected:
    void showEvent(QShowEvent *ereignis) override;
};
