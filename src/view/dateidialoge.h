// The main form's file dialogs. They are children of the main form when it exists (found by
// their object names); without a form the commands use instances of their own.
#pragma once

class QObject;
class TDateidialog;
class TOpenPLADialog;

TDateidialog &SaveDialog1();        // "Zeichnung speichern": the current drawing's name
TOpenPLADialog &OpenPLADialog1();   // the open dialog with preview
TDateidialog &SaveDialog2();        // "Symbol speichern"
TDateidialog &SaveDialog3();        // "Als Bild oder fürs Web speichern"
TDateidialog &OpenDialog2();        // "Symbol laden"
TDateidialog &OpenDialog3();        // "Grafik importieren"
TDateidialog &OpenPictureDialog1(); // "DXF/DWG importieren"
TDateidialog &OpenPictureDialog2(); // "HPGL-Plotdateien importieren"
TDateidialog &OpenPictureDialog3(); // "Skalierbare Vektorgrafik importieren"
TDateidialog &OpenDialog1();        // "Makro einbinden"
// Creates the dialogs as children of the form.
void dateidialoge_anlegen(QObject *fenster);
