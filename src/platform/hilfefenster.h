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

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    THilfefenster();
    void titel_setzen();
    // Blank room below the page, one view high, so that the anchor of any topic, the last
    // ones of a page too, can stand at the top of the view.
    void raum_unten();

    QTextBrowser *text_;
    QUrl inhalt_;
    bool platziert_ = false;
};
