// Run-time errors of macros: one numbered German message, then the run stops after the token.
#pragma once

#include <QString>

// The message of code 1..31 with x for the name concerned (without the subroutine suffix).
QString makrofehlertext(int code, const QString &x);
// Shows the message (with " in " + subroutine + "#" inside a subroutine), frees a macro-built
// dialog and sets makroabbruch.
void zqfehler(int code, const QString &x);

// A text as a message, hint or question shows it: at most 2000 characters, so that a macro's
// huge text cannot stall the window.
QString makroanzeige(const QString &text);
