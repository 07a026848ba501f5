// Sorting layers, the sub-layers of the active layer and the stored views by swapping two of
// them, or one with its neighbour. A swap takes effect at once and marks the drawing changed.
#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

// The common form: a multi-select list, "&Schließen", "&Hilfe", "&Tauschen", "Nach &oben" and
// "Nach &unten". Each line carries its number, so names with gaps between them sort right.
class TSortierdialog : public QDialog {
    Q_OBJECT
public:
    QListWidget *ListBox1;
    QPushButton *Button1, *Button3, *Button4, *Button5, *Button6;

    void FormShow();
    void ListBox1Click();
    void Button4Click(); // "&Tauschen"
    void Button5Click(); // "Nach &oben"
    void Button6Click(); // "Nach &unten"
    virtual void Button1Click();
    // Exchanges the entries numbered a and b and refills the list.
    virtual void tauschen(uint8_t a, uint8_t b) = 0;

protected:
    TSortierdialog(QWidget *besitzer, const char *name, const char *titel, int hilfethema,
                   const char *tauschhinweis);
    void showEvent(QShowEvent *ereignis) override;
    // Fills the list: one line per entry with its text and number.
    virtual void fuellen() = 0;
    void zeile(const QString &text, int nummer);
    void nummer_waehlen(int nummer);
    int nummer(int zeile) const;
};

class TEbenensortieren : public TSortierdialog {
    Q_OBJECT
public:
    explicit TEbenensortieren(QWidget *besitzer = nullptr);
    void tauschen(uint8_t a, uint8_t b) override;

protected:
    void fuellen() override;
};

class TUnterebenensortieren : public TSortierdialog {
    Q_OBJECT
public:
    explicit TUnterebenensortieren(QWidget *besitzer = nullptr);
    void tauschen(uint8_t a, uint8_t b) override;

protected:
    void fuellen() override;
};

class Tansichtensortieren : public TSortierdialog {
    Q_OBJECT
public:
    explicit Tansichtensortieren(QWidget *besitzer = nullptr);
    void tauschen(uint8_t a, uint8_t b) override;
    void Button1Click() override;

protected:
    void fuellen() override;
};
