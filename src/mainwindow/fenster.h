// The main form. Its handlers and routines are spread over several files of this folder,
// one per topic.
#pragma once

#include <QMainWindow>
#include <QString>

class TFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit TFenster(QWidget *parent = nullptr);
    ~TFenster() override;

    // Evaluates the arithmetic expression of a numeric field in place: the text becomes the
    // result in the general format (15 significant digits, the program's decimal separator),
    // or "0" when it cannot be evaluated. Needs no window: the numeric fields of dialogs call
    // it before the main form exists.
    static void eingabeberechnen(QString &text);

    // Defaults of the text editor as the settings file keeps them (texts; the editor converts
    // them when it starts). Kept with the form, of which there is one, and usable before it
    // exists.
    static inline QString editorschriftname = QStringLiteral("Arial");
    static inline QString editorschrifthoehe = QStringLiteral("3,5");
    static inline QString editorzeilenbreite = QStringLiteral("150");
    static inline QString editorzeilenabstand = QStringLiteral("100");
    static inline QString editorabsatzformat = QStringLiteral("4");

    // Makes a hatch name usable as a file name, in place. Needs no window.
    static void clrschraffurbezeichnung(QString &name);
};

// The one main form of the program; null until it is created.
extern TFenster *Fenster;
