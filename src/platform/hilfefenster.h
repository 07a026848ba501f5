// The help viewer: one window of the program that shows the shipped help pages and follows
// their links, so help works wherever the program runs, with or without a desktop browser.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class THilfefenster : public QWidget {
public:
    // The one viewer, created on first use.
    static THilfefenster &fenster();
    // Shows the page (a file URL, with an anchor where the topic has one) and brings the
    // window to the front.
    void zeigen(const QUrl &seite);
    // Size and place within frei, the free area of a screen: 760 × 640 centred at the first
    // showing, afterwards where the user left it; the whole frame always on the screen.
    void einpassen(const QRect &frei);

private:
    THilfefenster();
    void titel_setzen();

    QTextBrowser *text_;
    QUrl inhalt_;
    bool platziert_ = false;
};
