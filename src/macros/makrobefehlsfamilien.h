// The command families of the macro language that draw, set attributes, pick, build dialogs,
// read and write text files, handle symbols, layers, texts and the sheet. Each routine takes
// its operands from the stack as the executor's conventions say.
#pragma once

// The macro-built dialog: frees the form and clears its slot when one exists.
void makrodialog_freigeben();

// ---- Drawing: elements in the run's undo step, drawn at once.
void befehl_arc();       // arc counter-clockwise from centre, radius and angles
void befehl_arcn();      // arc clockwise
void befehl_area();      // filled polygon through k points
void befehl_box();       // rectangle outline
void befehl_circle();    // circle outline
void befehl_closepath(); // closes the path
void befehl_curveto();   // curve from the current point through two points
void befehl_ellipse();   // ellipse outline
void befehl_fbox();      // filled rectangle
void befehl_fcircle();   // filled circle
void befehl_fellipse();  // filled ellipse
void befehl_fspline();   // filled curve through k points
void befehl_lineto();    // line of the path to a point
void befehl_moveto();    // moves the path's current point
void befehl_newundo();   // begins a further undo step
void befehl_pie();       // filled circle sector
void befehl_rbox();      // rectangle outline to a relative corner
void befehl_rfbox();     // filled rectangle to a relative corner
void befehl_rlineto();   // line of the path, relative
void befehl_rmoveto();   // moves the current point, relative
void befehl_spline();    // open curve through k points

// ---- Attributes of the run's new elements.
void befehl_cmycolor();       // drawing colour from cyan, magenta, yellow
void befehl_findpen();        // pushes the pen nearest a width
void befehl_hlscolor();       // drawing colour from hue, lightness, saturation
void befehl_rgbcolor();       // drawing colour from red, green, blue
void befehl_scalefont();      // text height
void befehl_setborder();      // border of filled figures on or off
void befehl_setbordercolor(); // outline colour of filled figures
void befehl_setdash();        // line style
void befehl_setdialogcolor(); // background of macro-built dialogs
void befehl_setfont();        // font name
void befehl_setgray();        // grey drawing colour
void befehl_setpattern();     // hatch of filled figures
void befehl_setpen();         // pen
void befehl_settextstyle();   // text style bits
void befehl_settrans();       // transparency of filled figures
void befehl_textrotate();     // text angle

// ---- Picks: the run waits for a click in the drawing.
void befehl_getarc();        // the arc under the cursor
void befehl_getcursor();     // a point
void befehl_getcursorbox();  // a point with a rubber box
void befehl_getcursormove(); // a point with a moving outline
void befehl_getcursorplus(); // a point with a rubber line
void befehl_getline();       // the line under the cursor

// ---- Macro-built dialogs.
void befehl_begindialog();  // creates the dialog form
void befehl_button();       // push button
void befehl_checkbox();     // check box
void befehl_combobox();     // combo box
void befehl_defaultedit();  // one-line edit field with a text
void befehl_edit();         // one-line edit field
void befehl_enddialog();    // shows the dialog modally and frees it
void befehl_helpbutton();   // help button opening a file
void befehl_image();        // picture
void befehl_imagebutton();  // picture button
void befehl_label();        // label
void befehl_listbox();      // list box
void befehl_radiobutton();  // radio button
void befehl_radiogroup();   // radio group
void befehl_setdefault();   // default state of the last control
void befehl_setspinedit();  // decimals and increment of new spin edits
void befehl_spinedit();     // float spin edit

// ---- Text files.
void befehl_fileclose(); // closes the file for reading or writing
void befehl_fileopen();  // opens a file for reading or writing
void befehl_fileread();  // pushes the next line
void befehl_filewrite(); // writes a line

// ---- Symbols, data masks and bills of materials.
void befehl_createmask();    // creates a data mask
void befehl_createsymlist(); // makes a bill of materials, pushes its entry count
void befehl_getlistinfo();   // reads an entry of the bill of materials
void befehl_getsyminfo();    // reads a symbol's data
void befehl_loadsym();       // places a symbol
void befehl_setmask();       // chooses the bill of materials' entry
void befehl_setsyminfo();    // writes a symbol's data
void befehl_setsymmask();    // gives a symbol a data mask

// ---- Layers and dimension profiles.
void befehl_createlayer();    // new layer
void befehl_createsublayer(); // new sub-layer
void befehl_setmasprofile();  // chooses a dimension profile

// ---- Texts, measuring, groups, coordinate system and sheet.
void befehl_begingroup();   // new elements are collected for a group
void befehl_endgroup();     // groups them
void befehl_measure();      // pushes the area of a polygon
void befehl_measureline();  // linear dimension of two points
void befehl_rotate();       // turns the user coordinate system
void befehl_setformat();    // sheet size
void befehl_show();         // text
void befehl_showblock();    // text of several lines
void befehl_textwidth();    // pushes the width of a text
