// The group buttons at the top of the left column: each shows its group's tool panel, hides the
// others, adjusts the texture and hatch side panels and restarts the tool last chosen in the
// group. One of them is down at a time.
#pragma once

class QObject;

// The click of a group button, by its object name; false for a name that is no group button.
bool gruppenknopf_klicken(const char *name);

// Connects the group buttons of the main form (below form) into one exclusive group.
void gruppenknoepfe_einrichten(QObject *form);

// Repaints the tool panels and the top bar.
void werkzeugpanels_auffrischen();
