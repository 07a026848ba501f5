/*
 * Gives the executor's table a routine for each dialog, text file, symbol, mask and layer command,
 * and defines the dialog release. As shown, every body is empty, so a call returns at once and
 * leaves the stack as it was.
 */
#include "macros/makrobefehlsfamilien.h"

// Each command family fills in its routines here.

void makrodialog_freigeben() {}
void befehl_begindialog() {}
void befehl_button() {}
void befehl_checkbox() {}
void befehl_combobox() {}
void befehl_defaultedit() {}
void befehl_edit() {}
void befehl_enddialog() {}
void befehl_helpbutton() {}
void befehl_image() {}
void befehl_imagebutton() {}
void befehl_label() {}
void befehl_listbox() {}
void befehl_radiobutton() {}
void befehl_radiogroup() {}
void befehl_setdefault() {}
void befehl_setspinedit() {}
void befehl_spinedit() {}
void befehl_fileclose() {}
void befehl_fileopen() {}
void befehl_fileread() {}
void befehl_filewrite() {}
void befehl_createmask() {}
void befehl_createsymlist() {}
void befehl_getlistinfo() {}
void befehl_getsyminfo() {}
void befehl_loadsym() {}
void befehl_setmask() {}
void befehl_setsyminfo() {}
void befehl_setsymmask() {}
void befehl_createlayer() {}
void befehl_createsublayer() {}
void befehl_setmasprofile() {}
