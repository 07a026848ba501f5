// Pictures of what the macro commands show, for a look at them: a macro's drawing, a dialog
// with every kind of control, and the editor with its coloured source and debug view.
#include "fotoziel.h"
#include "makrofenstertest.h"

#include "macros/makrodialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

TEST_F(MakroFensterTest, Bildschirmfotos)
{
    const QString ziel = fotoordner();
    // Grabs the whole primary screen rather than one widget, after pending events and a 200 ms
    // wait. This way dialogs and the window all appear as the user sees them.
    const auto foto = [&ziel](const QString &name) {
        QApplication::processEvents();
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(ziel + QLatin1Char('/') + name);
    };
    // The macro draws a closed path, a transparent filled circle with a blue border, a box, an
    // arc, a four-point spline, a text and a measure line. The drawing is photographed after the
    // run.
    lauf(QString::fromUtf8("50 -100 MOVETO 0 -40 RLINETO 60 0 RLINETO 0 40 RLINETO CLOSEPATH "
                           "255 0 0 RGBCOLOR 1 SETBORDER 0 0 255 SETBORDERCOLOR 40 SETTRANS 80 -120 15 FCIRCLE "
                           "0 128 0 RGBCOLOR 140 -100 MOVETO 40 20 FBOX 0 0 255 RGBCOLOR "
                           "200 -60 30 0 270 ARC 250 -100 260 -150 300 -160 320 -120 4 SPLINE "
                           "6 SCALEFONT 50 -170 MOVETO (Makro zeichnet) SHOW 50 -200 150 -200 100 -220 MEASURELINE"));
    foto(QStringLiteral("makro_zeichnung.png"));
    // The timer is armed before the dialog run because the grab must happen while that run's
    // dialog is showing. After 300 ms it photographs and closes makrodialog.form.
    QTimer::singleShot(300, [&] {
        foto(QStringLiteral("makro_dialog.png"));
        if (makrodialog.form)
            makrodialog.form->close();
    });
    // One dialog holding every kind of control the macro language offers, with defaults set so
    // each shows a value.
    lauf(QString::fromUtf8("(Fenster einsetzen) 420 330 BEGINDIALOG 220 220 200 SETDIALOGCOLOR "
                           "(Breite in mm:) 10 14 LABEL 2 10 SETSPINEDIT 100 120 10 1000 100 3000 SPINEDIT "
                           "(Bezeichnung:) 10 44 LABEL 150 120 40 (Fenster 1) DEFAULTEDIT "
                           "Holz Kunststoff Aluminium 150 120 70 3 COMBOBOX "
                           "Drehkipp Dreh Kipp (Öffnung) 120 90 290 10 3 RADIOGROUP "
                           "Weiß Grau Anthrazit 120 60 290 110 3 LISTBOX "
                           "(Mit Sprossen) 10 110 CHECKBOX 1 SETDEFAULT "
                           "links 10 140 RADIOBUTTON rechts 80 140 RADIOBUTTON "
                           "OK 250 290 BUTTON Abbrechen 335 290 BUTTON fenster.pdf 10 290 HELPBUTTON ENDDIALOG"));
    // The debug view is switched on and the source set before Button1 runs it. checksource then
    // colours the source.
    editor->Debugmodus->setChecked(true);
    editor->Quelltext->setPlainText(QString::fromUtf8("% Ein Rahmen mit Beschriftung\n"
                                                      "/breite 40 DEF\n"
                                                      "0 0 MOVETO breite 20 RBOX\n"
                                                      "(Rahmen) SHOW\n"
                                                      "4 { 5 5 RLINETO }\n"));
    editor->Button1->click();
    editor->checksource(true, true);
    // The editor is moved and shown only for the grab and hidden again afterwards.
    editor->move(100, 50);
    editor->show();
    foto(QStringLiteral("makro_editor.png"));
    editor->hide();
}

} // namespace
