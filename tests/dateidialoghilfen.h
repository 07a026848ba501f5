// Answers the program's file and folder dialogs in tests: each showing takes the next answer
// of the queue (cancel when it is empty) and is recorded. Restores the previous hook when it
// goes out of scope.
#pragma once

#include "platform/dateidialog.h"

#include <deque>
#include <vector>

class DateidialogRecorder {
public:
    DateidialogRecorder() : vorher_(dateidialoghaken())
    {
        dateidialoghaken_setzen([this](const TDateianfrage &a) {
            anfragen.push_back(a);
            if (antworten.empty())
                return TDateiantwort{};
            TDateiantwort antwort = antworten.front();
            antworten.pop_front();
            return antwort;
        });
    }
    ~DateidialogRecorder() { dateidialoghaken_setzen(vorher_); }

    // The next showing chooses this file (with the filter index given).
    void waehlen(const QString &datei, int filterindex = 1)
    {
        antworten.push_back(TDateiantwort{true, datei, filterindex});
    }
    void abbrechen() { antworten.push_back(TDateiantwort{}); }

    std::deque<TDateiantwort> antworten;
    std::vector<TDateianfrage> anfragen;

private:
    TDateidialoghaken vorher_;
};
