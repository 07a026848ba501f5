// Presses that reached the queue while a dialog was busy or closing are not meant for the
// drawing surface.
#pragma once

// Drops the mouse events (move, press, release, double click, wheel) waiting for the drawing
// surface; the rest of the queue is delivered as usual.
void mausnachrichten_verwerfen();
