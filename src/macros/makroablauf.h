// The commands that steer a run and reach outside the drawing: conditional parts, loops,
// subroutines, included macros, program starts, date, time, keys, messages, questions, the
// hint panel and the drawing information.
#pragma once

#include <QString>

#include <cstdint>

void befehl_if();
void befehl_else();
void befehl_endif();
void befehl_schleifenanfang(); // {
void befehl_schleifenende();   // }
void befehl_exit();
void befehl_call();
void befehl_return();
void befehl_include();
void befehl_runfile();
void befehl_getdate();
void befehl_gettime();
void befehl_timer();
void befehl_getfkey();
void befehl_alert();
void befehl_input();
void befehl_showhint();
void befehl_hidehint();
void befehl_getpinfo();

// Opens the file as a double click would and, for a program, waits until it ends; the wait
// serves the window and ends, with the run, when Esc is pressed or the abort button
// clicked; the program then lives on. 1 ended or aborted, 0 no process to wait for,
// -1 start failed, -2 no such file, -3 no program for the document.
int32_t ExecuteAndWait(const QString &datei, const QString &parameter);
