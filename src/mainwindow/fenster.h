// The main form. Its handlers and routines are spread over several files of this folder,
// one per topic.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>

class QWheelEvent;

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

    // Around the drawing surface (fenster_ansicht.cpp). These work on the registered view
    // targets (windowfunctions/ansichtsziele.h) and need no instance.
    // Erases the running command's rubber band and resets the per-click state.
    static void clr();
    // A diagonal point cross 11 pixels wide at (x, y) ÷ pixelgroesse with the current pen.
    static void marker(double x, double y);
    static void rahmenzeichnen();
    static void rahmenloeschen();
    // Puts the drawing point (x, y) at the surface centre, within the world; scroll bars
    // follow and the surface is repainted.
    static void zentriere(QObject *Sender, double x, double y);
    // Confines the previews to the surface (an = 1) or frees them.
    static void cursorclip(uint8_t an);
    static void Vollbild();
    // Waits while the message loop runs.
    static void pause(int32_t ms);
    // The application's message hook for the mouse wheel: zoom or scroll while the surface has
    // the keyboard (through the hidden edit "dummy"). handled stays false.
    static void mausradfilter(const QWheelEvent &nachricht, bool &handled);
    // Installs mausradfilter for every wheel event of the application (once).
    static void mausradfilter_einrichten();
    // 1 while rollbalken_setzen writes the scroll bars: their change handlers do nothing.
    static inline uint8_t rollbalkensperre = 0;
    // 1 while a wheel zoom step runs.
    static inline uint8_t mausradzoom = 0;
};

// The one main form of the program; null until it is created.
extern TFenster *Fenster;
