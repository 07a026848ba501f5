#include "layers/uebersicht.h"

#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "kernel/werkzeug.h"
#include "kernel/fensterzustand.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "render/textzustand.h"
#include "render/renderer.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtshilfen.h"
#include "kernel/anzeigeschalter.h"
#include "view/zoom.h"

#include <QAction>
#include <QHideEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <memory>

TUebersicht *Uebersicht = nullptr;
uint8_t uebersichtoffen = 0;
double uebersichtsmassstab = 0, uebersichtlinks = 0, uebersichtoben = 0;

namespace {

constexpr int linealbreite = 23;

// The world the normal view fits: 10000 units and a margin of 100 in the scale.
constexpr double welt = 10000;

// The buffer the renderer knows as the overview's; a scratch bitmap without a main window.
TBitmap &uebersichtsbild()
{
    static TBitmap ersatz(1, 1, pf24bit);
    TBitmap *puffer = fensterdienste().uebersichtpuffer();
    return puffer ? *puffer : ersatz;
}

bool positiv(double v) { return v > 0 && std::isfinite(v); }

// Puts back what the paint borrowed, whatever happens in between.
class TGeliehen {
public:
    TGeliehen() : pixel_(pixelgroesse)
    {
        if (texteingabeaktiv == 1) {
            zeilen_ = std::make_unique<std::array<QString, 256>>(textzeilen);
            formate_ = std::make_unique<std::array<QString, 256>>(textformatzeilen);
            anzahl_ = textzeilenanzahl;
        }
    }
    ~TGeliehen()
    {
        pixelgroesse = pixel_;
        if (zeilen_) {
            textzeilen = *zeilen_;
            textformatzeilen = *formate_;
            textzeilenanzahl = anzahl_;
        }
    }
    TGeliehen(const TGeliehen &) = delete;
    TGeliehen &operator=(const TGeliehen &) = delete;

private:
    double pixel_;
    std::unique_ptr<std::array<QString, 256>> zeilen_, formate_;
    uint8_t anzahl_ = 0;
};

} // namespace

TUebersicht::TUebersicht(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Uebersicht"));
    setWindowTitle(QString::fromUtf8("Zeichnungsübersicht"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    linealoben = new TZeichenflaeche(this);
    linealoben->setObjectName(QStringLiteral("linealoben"));
    linealoben->setFixedHeight(linealbreite);
    lineallinks = new TZeichenflaeche(this);
    lineallinks->setObjectName(QStringLiteral("lineallinks"));
    lineallinks->setFixedWidth(linealbreite);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(linealbreite, linealbreite);
    PaintBox1 = new TZeichenflaeche(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    raster->addWidget(Image1, 0, 0);
    raster->addWidget(linealoben, 0, 1);
    raster->addWidget(lineallinks, 1, 0);
    raster->addWidget(PaintBox1, 1, 1);
    resize(303, 241);

    PaintBox1->OnMouseDown = [this](TMouseButton knopf, TShiftState shift, int x, int y) {
        PaintBox1MouseDown(int(knopf), shift, x, y);
    };
    PaintBox1->OnMouseMove = [this](TShiftState, int x, int y) { PaintBox1MouseMove(x, y); };
    PaintBox1->OnMouseUp = [this](TMouseButton, TShiftState, int x, int y) { PaintBox1MouseUp(x, y); };
    PaintBox1->OnResize = [this] {
        if (isVisible() && !malt_)
            PaintBox1Paint();
    };
}

void TUebersicht::showEvent(QShowEvent *ereignis)
{
    uebersichtoffen = 1;
    aktiv_ = true;
    QDialog::showEvent(ereignis);
    PaintBox1Paint();
}

void TUebersicht::changeEvent(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
    QDialog::changeEvent(ereignis);
}

void TUebersicht::FormActivate()
{
    fensterdienste().toolboxcursor();
    if (!aktiv_) {
        aktiv_ = true;
        PaintBox1Paint();
    }
}

void TUebersicht::FormDeactivate()
{
    // The press that brings the main window back must not reach the running tool.
    klickverwerfen = 1;
    aktiv_ = false;
}

void TUebersicht::hideEvent(QHideEvent *ereignis)
{
    // However it goes: title bar, Esc, the menu item or the button.
    FormClose();
    QDialog::hideEvent(ereignis);
}

void TUebersicht::FormClose()
{
    if (auto *punkt = qobject_cast<QAction *>(bedienelement(QStringLiteral("GesamterPlan1"))))
        punkt->setChecked(false);
    element_druecken(QStringLiteral("ToolButton143"), false);
    uebersichtoffen = 0;
    klickverwerfen = 0;
    fadenkreuzverdeckt = 1;
}

void TUebersicht::moveEvent(QMoveEvent *ereignis)
{
    fadenkreuzverdeckt = 1;
    QDialog::moveEvent(ereignis);
}

void TUebersicht::keyPressEvent(QKeyEvent *ereignis)
{
    const Qt::KeyboardModifiers m = ereignis->modifiers();
    if (m == Qt::ShiftModifier)
        shifttaste = 1;
    else if (m == Qt::ControlModifier)
        strgtaste = 1;
    else if (m == Qt::AltModifier)
        alttaste = 1;
    vorschauaus = 0;
    const QPoint p = QCursor::pos();
    cursorposition = TPoint{p.x(), p.y()};
    QDialog::keyPressEvent(ereignis);
}

void TUebersicht::rahmen(double &l, double &o, double &r, double &u) const
{
    const double s = uebersichtsmassstab;
    int32_t b = 0, h = 0;
    fensterdienste().zeichenflaechengroesse(b, h);
    l = (ansichtlinks - uebersichtlinks) / s;
    o = (ansichtoben - uebersichtoben) / s;
    r = b * pixelgroesse / s + l;
    u = h * pixelgroesse / s + o;
}

void TUebersicht::rahmen_zeichnen(double l, double o, double r, double u)
{
    TCanvas &c = PaintBox1->Canvas();
    c.Pen = TPen{clRed, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;
    const auto ganz = [](double v) { return int32_t(std::clamp<double>(Round(v), -1e6, 1e6)); };
    c.Rectangle(ganz(l), ganz(o), ganz(r), ganz(u));
    PaintBox1->update();
}

void TUebersicht::puffer_zeigen()
{
    PaintBox1->Canvas().Draw(0, 0, uebersichtsbild().Bild());
    PaintBox1->update();
}

void TUebersicht::PaintBox1Paint()
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    if (w <= 0 || h <= 0 || malt_)
        return;
    malt_ = true;
    try {
        TGeliehen geliehen;
        double s = 0;
        if (layoutmodus == 1) {
            if (positiv(blatthoehe) && positiv(blattbreite)) {
                const double b = blatthoehe / h, d = blattbreite / w;
                if (b > d) {
                    s = d;
                    resize(width(), int(Round(blatthoehe / d)) + linealbreite);
                } else {
                    s = b;
                    resize(int(Round(blattbreite / b)) + linealbreite, height());
                }
                uebersichtlinks = blattlinks;
                uebersichtoben = blattoben;
            }
        } else {
            const double a = (welt + 100) / h, b = (welt + 100) / w;
            if (a > b) {
                s = b;
                resize(width(), int(Round(welt / b)) + linealbreite);
            } else {
                s = a;
                resize(int(Round(welt / a)) + linealbreite, height());
            }
            uebersichtlinks = 0;
            uebersichtoben = 0;
        }
        if (positiv(s)) {
            uebersichtsmassstab = s;
            const int bw = PaintBox1->width(), bh = PaintBox1->height();
            TBitmap &puffer = uebersichtsbild();
            puffer.SetSize(bw, bh);
            TCanvas &c = puffer.Canvas();
            c.Pen = TPen{clWhite, 1, psSolid, pmCopy};
            c.Brush = TBrush{clWhite, bsSolid, QImage()};
            c.Rectangle(0, 0, bw, bh);
            c.Pen.Color = clBlack;
            vorschaumodus = 0;
            if (objektanzahl > 0) {
                const double haupt = pixelgroesse;
                pixelgroesse = s;
                objekte_zeichnen(c, 0, objektanzahl, Round(uebersichtlinks), Round(uebersichtoben), bw, bh, 0, 0,
                                 bw, bh, s, zeichnungsmassstab);
                pixelgroesse = haupt;
            }
            elementstil = 0;
            puffer_zeigen();
            double l, o, r, u;
            rahmen(l, o, r, u);
            rahmen_zeichnen(l, o, r, u);
        }
    } catch (...) {
        // A paint that fails leaves the picture as far as it came.
    }
    malt_ = false;
    linealzeichnen();
}

void TUebersicht::objektzeichnen(int32_t i)
{
    const double s = uebersichtsmassstab;
    const int w = PaintBox1->width(), h = PaintBox1->height();
    if (!positiv(s) || w <= 0 || h <= 0)
        return;
    TGeliehen geliehen;
    TCanvas &c = PaintBox1->Canvas();
    c.Pen = TPen{clBlack, 1, psSolid, weisszeichnen == 1 ? pmWhite : pmCopy};
    c.Brush = TBrush{clWhite, bsSolid, QImage()};
    pixelgroesse = s;
    try {
        objekte_zeichnen(c, i, i, Round(uebersichtlinks), Round(uebersichtoben), w, h, 0, 0, w, h, s,
                         zeichnungsmassstab);
    } catch (...) {
    }
    elementstil = 0;
    if (werkzeugcode < wz_linien_trimmen || werkzeugcode > wz_kreis_an_linie_trimmen) {
        gummibandx = -1;
        gummibandy = -1;
    }
    c.Pen.Mode = pmXor;
    c.Brush.Style = bsClear;
    PaintBox1->update();
}

void uebersicht_objektzeichnen(int32_t i)
{
    if (Uebersicht && Uebersicht->isVisible())
        Uebersicht->objektzeichnen(i);
}

void TUebersicht::linealzeichnen()
{
    const double s = uebersichtsmassstab;
    if (!positiv(s))
        return;
    uebersichtslineal_zeichnen(linealoben->Canvas(), true, linealoben->width(), linealoben->height(), s,
                               uebersichtlinks, linealbreite);
    uebersichtslineal_zeichnen(lineallinks->Canvas(), false, lineallinks->width(), lineallinks->height(), s,
                               uebersichtoben, 0);
    linealoben->update();
    lineallinks->update();
}

void TUebersicht::ziehfigur(int x, int y)
{
    TCanvas &c = PaintBox1->Canvas();
    c.Pen = TPen{clAqua, 1, psDot, pmXor};
    c.Brush.Style = bsClear;
    const auto ganz = [](double v) { return int32_t(std::clamp<double>(Round(v), -1e6, 1e6)); };
    if (rahmenziehen_) {
        const double dx = x - px_, dy = y - py_;
        c.Rectangle(ganz(rl_ + dx), ganz(ro_ + dy), ganz(rr_ + dx), ganz(ru_ + dy));
    } else {
        c.Rectangle(std::min(px_, x), std::min(py_, y), std::max(px_, x), std::max(py_, y));
    }
    PaintBox1->update();
}

void TUebersicht::PaintBox1MouseDown(int knopf, uint32_t shift, int x, int y)
{
    (void)knopf;
    if (!positiv(uebersichtsmassstab))
        return;
    rahmen(rl_, ro_, rr_, ru_);
    const bool innen = x > rl_ && x < rr_ && y > ro_ && y < ru_;
    rahmenziehen_ = innen && shift == ssRight;
    zoomfenster_ = !rahmenziehen_;
    if (rahmenziehen_)
        PaintBox1->setCursor(Qt::SizeAllCursor);
    px_ = x;
    py_ = y;
    lx_ = -1;
    ly_ = -1;
}

void TUebersicht::PaintBox1MouseMove(int x, int y)
{
    fensterdienste().toolboxcursor();
    if (!rahmenziehen_ && !zoomfenster_)
        return;
    if (lx_ != -1 || ly_ != -1)
        ziehfigur(lx_, ly_);
    ziehfigur(x, y);
    lx_ = x;
    ly_ = y;
}

void TUebersicht::PaintBox1MouseUp(int x, int y)
{
    if (!rahmenziehen_ && !zoomfenster_)
        return;
    PaintBox1->setCursor(Qt::ArrowCursor);
    fensterdienste().wartecursor(true);
    const double s = uebersichtsmassstab;
    if (lx_ != -1 || ly_ != -1)
        ziehfigur(lx_, ly_);
    const bool verschoben = rahmenziehen_;
    rahmenziehen_ = false;
    zoomfenster_ = false;
    if (verschoben) {
        const double dx = lx_ == -1 && ly_ == -1 ? 0 : px_ - lx_;
        const double dy = lx_ == -1 && ly_ == -1 ? 0 : py_ - ly_;
        ansichtlinks = Round((rl_ - dx) * s + uebersichtlinks);
        ansichtoben = Round((ro_ - dy) * s + uebersichtoben);
        rollbalken_setzen(nullptr);
        puffer_zeigen();
        rahmen_zeichnen(rl_ - dx, ro_ - dy, rr_ - dx, ru_ - dy);
    } else if (std::abs(x - px_) >= 2 && std::abs(y - py_) >= 2) {
        ausschnitt_setzen(uebersichtlinks + s * std::min(px_, x), uebersichtoben + s * std::min(py_, y),
                          uebersichtlinks + s * std::max(px_, x), uebersichtoben + s * std::max(py_, y));
        puffer_zeigen();
        rahmen_zeichnen(std::min(px_, x), std::min(py_, y), std::max(px_, x), std::max(py_, y));
    }
    fensterdienste().wartecursor(false);
}
