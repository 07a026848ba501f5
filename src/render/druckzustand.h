// State of a running print job that the renderer reads.
#pragma once

#include <cstdint>

// 1 while a job prints for PDF output above 300 dots per inch: pens are at least 3 pixels.
extern uint8_t pdfdruck;
// 1 while only the selection is printed (the renderer draws only selected elements there).
extern uint8_t nurauswahldrucken;
// 1 while a print job runs; the drawing surface then shows no previews.
extern uint8_t druckauftragaktiv;

// Switches the print commands set before each job.
extern uint8_t angepasstdrucken;    // 1 = the print area fitted on one page, 0 = 1:1 on tiles
extern uint8_t blattunabhaengig;    // 1 = no sheet is activated, shifted from or framed
extern uint8_t schnittmarken;       // 1 = cut marks on tiled pages
extern uint8_t ansichtendruckaktiv; // 1 while stored views are printed
// 1 when the last job rastered its pages itself; it stays for a job whose method decides
// nothing.
extern uint8_t eigenrastern;
// The shift from drawing to print-area coordinates during a job, 0 outside.
extern double druckversatzx, druckversatzy;
