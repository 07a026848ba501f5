#include "wandfixtur.h"

#include "dimensions/wandverschnitt.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "testhilfen.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cmath>

namespace {

void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

double strecke_abstand(double px, double py, const Wandkante &k)
{
    const double dx = k.x2 - k.x1, dy = k.y2 - k.y1;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - k.x1) * dx + (py - k.y1) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (k.x1 + t * dx), py - (k.y1 + t * dy));
}

bool liegt_auf(const Wandkante &k, const std::vector<Wandkante> &umriss, double tol)
{
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const double px = k.x1 + t * (k.x2 - k.x1), py = k.y1 + t * (k.y2 - k.y1);
        double best = 1e300;
        for (const Wandkante &u : umriss)
            best = std::min(best, strecke_abstand(px, py, u));
        if (best > tol)
            return false;
    }
    return true;
}

} // namespace

void wandzeichnung_leeren()
{
    leere_zeichnung_fuer_test();
    ansichtlinks = 0;
    ansichtoben = 0;
    aktiveebene = 1;
    aktiveunterebene = 1;
    linienstil = 1;
    zeichenstift = 0;
    wandstaerke = 0;
}

int32_t wandstueck(double x1, double y1, double x2, double y2, double dicke, uint8_t l,
                   const QString &name)
{
    const uint8_t ebenevorher = aktiveebene;
    aktiveebene = l;
    const double laenge = std::hypot(x2 - x1, y2 - y1);
    // Right of the direction of drawing on a screen whose y grows downwards.
    const double ox = -(y2 - y1) / laenge * dicke / 2, oy = (x2 - x1) / laenge * dicke / 2;
    const double a1x = x1 + ox, a1y = y1 + oy, a2x = x2 + ox, a2y = y2 + oy;
    const double b1x = x1 - ox, b1y = y1 - oy, b2x = x2 - ox, b2y = y2 - oy;
    neuergruppenname = name;
    gruppenanfang_anlegen();
    stempeln();
    const int32_t g = objektanzahl;
    linienstil = 1;
    mauerlinie_anlegen(0, a1x, a1y, a2x, a2y);
    stempeln();
    mauerlinie_anlegen(0, b1x, b1y, b2x, b2y);
    stempeln();
    mauerlinie_anlegen(0, x1, y1, x2, y2);
    stempeln();
    punktliste_platz(8);
    const double p[6][2] = {{a1x, a1y}, {a2x, a2y}, {(a2x + b2x) / 2, (a2y + b2y) / 2},
                            {b2x, b2y}, {b1x, b1y}, {(b1x + a1x) / 2, (b1y + a1y) / 2}};
    for (size_t k = 0; k < 6; ++k) {
        punktlistex[k] = p[k][0];
        punktlistey[k] = p[k][1];
    }
    punktanzahl = 6;
    linienstil = -1;
    polygon_anlegen(0);
    linienstil = 1;
    stempeln();
    mauerkante_anlegen(0, a1x, a1y, a2x, a2y);
    stempeln();
    mauerkante_anlegen(0, a2x, a2y, b2x, b2y);
    stempeln();
    mauerkante_anlegen(0, b1x, b1y, b2x, b2y);
    stempeln();
    mauerkante_anlegen(0, b1x, b1y, a1x, a1y);
    stempeln();
    gruppenende_anlegen();
    stempeln();
    aktiveebene = ebenevorher;
    return g;
}

void wandzug(const std::vector<std::pair<double, double>> &punkte, double dicke, uint8_t l)
{
    for (size_t k = 1; k < punkte.size(); ++k)
        wandstueck(punkte[k - 1].first, punkte[k - 1].second, punkte[k].first, punkte[k].second,
                   dicke, l);
}

std::vector<Wandkante> wandkanten(uint8_t l)
{
    std::vector<Wandkante> r;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_mauerkante || !objekt_lebt(i))
            continue;
        uint8_t e = 0;
        ebene(i, e);
        if (e != l)
            continue;
        Wandkante k{};
        linienpunkte(i, k.x1, k.y1, k.x2, k.y2);
        r.push_back(k);
    }
    return r;
}

double kantenlaenge(const std::vector<Wandkante> &k)
{
    double s = 0;
    for (const Wandkante &e : k)
        s += std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    return s;
}

std::vector<Wandkante> shapely_umriss(const std::vector<std::vector<std::pair<double, double>>> &linien,
                                      double dicke, QString &fehler)
{
    QString eingabe;
    for (const auto &l : linien) {
        QStringList punkte;
        for (const auto &[x, y] : l)
            punkte << QString::number(x, 'g', 17) + QLatin1Char(' ') + QString::number(y, 'g', 17);
        eingabe += punkte.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    const QString programm = QStringLiteral(
        "import sys\n"
        "from shapely.geometry import LineString\n"
        "from shapely.ops import unary_union\n"
        "d = float(sys.argv[1])\n"
        "teile = []\n"
        "for zeile in sys.stdin.read().split('\\n'):\n"
        "    if not zeile.strip(): continue\n"
        "    pts = [tuple(map(float, p.split())) for p in zeile.split(',')]\n"
        "    teile.append(LineString(pts).buffer(d / 2, cap_style=2, join_style=2, mitre_limit=10))\n"
        "u = unary_union(teile)\n"
        "b = u.boundary\n"
        "geo = getattr(b, 'geoms', [b])\n"
        "for g in geo:\n"
        "    c = list(g.coords)\n"
        "    for i in range(len(c) - 1):\n"
        "        print(repr(c[i][0]), repr(c[i][1]), repr(c[i+1][0]), repr(c[i+1][1]))\n");
    // The system's interpreter, which the Debian package serves.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), programm, QString::number(dicke, 'g', 17)});
    if (!p.waitForStarted(20000)) {
        fehler = QStringLiteral("python3 does not start");
        return {};
    }
    p.write(eingabe.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        fehler = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    std::vector<Wandkante> r;
    for (const QByteArray &zeile : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = zeile.simplified().split(' ');
        if (w.size() != 4)
            continue;
        r.push_back({w[0].toDouble(), w[1].toDouble(), w[2].toDouble(), w[3].toDouble()});
    }
    return r;
}

bool umrisse_gleich(const std::vector<Wandkante> &a, const std::vector<Wandkante> &b, double tol,
                    QString &abweichung)
{
    const double la = kantenlaenge(a), lb = kantenlaenge(b);
    if (std::fabs(la - lb) > tol * 10) {
        abweichung = QStringLiteral("lengths %1 and %2").arg(la, 0, 'f', 6).arg(lb, 0, 'f', 6);
        return false;
    }
    for (const auto *seite : {&a, &b}) {
        const auto &andere = seite == &a ? b : a;
        for (const Wandkante &k : *seite)
            if (!liegt_auf(k, andere, tol)) {
                abweichung = QStringLiteral("edge %1 %2 %3 %4 of %5 is off the other outline")
                                 .arg(k.x1).arg(k.y1).arg(k.x2).arg(k.y2)
                                 .arg(seite == &a ? QStringLiteral("the run") : QStringLiteral("shapely"));
                return false;
            }
    }
    return true;
}
