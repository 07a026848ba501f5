#include "mainwindow/textablage.h"

#include "editing/auswahl.h"
#include "kernel/laengentexte.h"
#include "kernel/undo.h"
#include "mainwindow/fenster.h"
#include "palettes/katalog.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<QPoint> letzteposition;

class TTextablage : public QObject {
public:
    explicit TTextablage(TFenster *fenster) : QObject(fenster), fenster_(fenster)
    {
        fenster->setAcceptDrops(true);
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::DragEnter: {
            auto *e = static_cast<QDragEnterEvent *>(ereignis);
            if (!e->mimeData() || !e->mimeData()->hasText())
                return false;
            e->setDropAction(Qt::MoveAction);
            e->accept();
            DropTextTarget1Enter(e->mimeData()->text());
            return true;
        }
        case QEvent::DragMove: {
            auto *e = static_cast<QDragMoveEvent *>(ereignis);
            e->accept();
            DropTextTarget1DragOver(fenster_->mapToGlobal(e->position().toPoint()),
                                    shiftzustand(e->modifiers(), e->buttons()));
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(ereignis);
            e->acceptProposedAction();
            if (fenster_->Zeichenflaeche)
                DropTextTarget1Drop(fenster_->Zeichenflaeche->mapFrom(fenster_, e->position().toPoint()));
            return true;
        }
        case QEvent::DragLeave:
            DropTextTarget1Leave();
            return true;
        default:
            return QObject::eventFilter(objekt, ereignis);
        }
    }

private:
    TFenster *fenster_;
};

} // namespace

bool symboltext_lesen(const QString &text, QString &datei, uint8_t &punktart, float &winkel)
{
    if (text.size() > 4096)
        return false;
    const qsizetype lf1 = text.indexOf(QLatin1Char('\n'));
    if (lf1 < 0 || lf1 + 1 >= text.size())
        return false;
    QString erste = text.left(lf1);
    while (!erste.isEmpty() && (erste.back() == QLatin1Char(' ') || erste.back() == QLatin1Char('\r')))
        erste.chop(1);
    const QChar ziffer = text[lf1 + 1];
    if (erste.isEmpty() || ziffer < QLatin1Char('1') || ziffer > QLatin1Char('5'))
        return false;
    float w = 0;
    const qsizetype lf2 = text.indexOf(QLatin1Char('\n'), lf1 + 1);
    if (lf2 >= 0) {
        QString zahl = text.mid(lf2 + 1);
        zahl.chop(1);
        try {
            const double v = zahl_lesen(zahl.trimmed());
            w = std::isfinite(v) ? float(std::fmod(v, 360.0)) : 0.0f;
        } catch (...) {
            w = 0;
        }
    }
    datei = erste;
    punktart = uint8_t(ziffer.unicode() - '0');
    winkel = w;
    return true;
}

void DropTextTarget1Enter(const QString &text)
{
    letzteposition.reset();
    QString datei;
    uint8_t art = 1;
    float winkel = 0;
    if (!symboltext_lesen(text, datei, art, winkel)) {
        MessageDlg(QString::fromUtf8("Der abgelegte Text nennt kein Symbol, das eingefügt werden kann."), mtError,
                   mbOK, 0);
        return;
    }
    symboldatei = datei;
    einfuegepunktart = art;
    einfuegewinkel = winkel;
}

void DropTextTarget1DragOver(QPoint bildschirm, TShiftState tasten)
{
    if (letzteposition && *letzteposition == bildschirm)
        return;
    letzteposition = bildschirm;
    if (!Fenster || !Fenster->Zeichenflaeche)
        return;
    const QPoint p = Fenster->Zeichenflaeche->mapFromGlobal(bildschirm);
    Fenster->ZeichenflaecheMouseMove(Fenster->Zeichenflaeche, tasten, p.x(), p.y());
}

void DropTextTarget1Drop(QPoint flaeche)
{
    if (Fenster && Fenster->Zeichenflaeche)
        Fenster->ZeichenflaecheMouseUp(Fenster->Zeichenflaeche, mbLeft, 0, flaeche.x(), flaeche.y());
    symbolgezogen = 0;
    symboleinfuegen = 0;
    letzteposition.reset();
}

void DropTextTarget1Leave()
{
    letzteposition.reset();
    if (symboleinfuegen != 1)
        return;
    TFenster::clr();
    auswahl_entfernen();
    // The insertion's step discarded the redo branch: only the step itself is taken back, and
    // nothing beyond it can be redone any more.
    undostufe = int8_t(std::max<int>(gesicherteundostufe, 0));
    hoechsteundostufe = uint8_t(undostufe);
    symbolgezogen = 0;
    symboleinfuegen = 0;
}

void textablage_einrichten(TFenster *fenster) { new TTextablage(fenster); }
