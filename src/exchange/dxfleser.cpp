#include "exchange/dxfleser.h"

#include "platform/ansi.h"
#include "platform/canvas.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr double pi = std::numbers::pi;
// dxflib reads lines into a buffer of 1024 characters and stalls on longer ones.
constexpr qsizetype hoechstzeile = 1000;

QString beschaedigt() { return QStringLiteral("Die DXF-Datei ist beschädigt oder unvollständig."); }

bool ganzzahl(const QByteArray &zeile, int64_t &wert)
{
    bool ok = false;
    wert = zeile.trimmed().toLongLong(&ok);
    return ok;
}

// Checks the group structure and rebuilds the text for dxflib: code lines as numbers, value
// lines cut to what dxflib's buffer holds.
bool vorbereiten(const QByteArray &daten, std::string &sauber, QString &fehler)
{
    if (daten.startsWith("AutoCAD Binary DXF")) {
        fehler = QStringLiteral("Binäre DXF-Dateien werden nicht gelesen; bitte als ASCII-DXF speichern.");
        return false;
    }
    if (daten.size() > dxf_hoechstgroesse) {
        fehler = QStringLiteral("Die DXF-Datei ist zu groß.");
        return false;
    }
    sauber.clear();
    sauber.reserve(size_t(daten.size()) + 16);
    const qsizetype n = daten.size();
    qsizetype pos = 0;
    auto naechste_zeile = [&](QByteArray &zeile) {
        if (pos >= n)
            return false;
        qsizetype ende = pos;
        while (ende < n && daten[ende] != '\n' && daten[ende] != '\r')
            ++ende;
        zeile = daten.mid(pos, ende - pos);
        if (ende < n && daten[ende] == '\r' && ende + 1 < n && daten[ende + 1] == '\n')
            ++ende;
        pos = ende + 1;
        return true;
    };
    QByteArray code, wert, abschnitt;
    bool warabschnittsbeginn = false, hatabschnitt = false, letztes_eof = false;
    while (naechste_zeile(code)) {
        if (code.trimmed().isEmpty() && pos >= n)
            break; // a last empty line
        int64_t c = 0;
        if (!ganzzahl(code, c) || c < 0 || c > 1071 || !naechste_zeile(wert)) {
            fehler = beschaedigt();
            return false;
        }
        const QByteArray w = wert.trimmed();
        letztes_eof = c == 0 && w == "EOF";
        if (c == 0) {
            warabschnittsbeginn = w == "SECTION";
            hatabschnitt = hatabschnitt || warabschnittsbeginn;
        } else if (c == 2 && warabschnittsbeginn) {
            abschnitt = w;
            warabschnittsbeginn = false;
        }
        // The counts dxflib allocates arrays by: each element needs a few bytes of the file.
        if ((abschnitt == "ENTITIES" || abschnitt == "BLOCKS") &&
            ((c >= 72 && c <= 79) || (c >= 90 && c <= 99))) {
            int64_t zahl = 0;
            if (ganzzahl(w, zahl) && zahl > (n - pos) / 4 + 16) {
                fehler = beschaedigt();
                return false;
            }
        }
        sauber += std::to_string(c);
        sauber += '\n';
        sauber.append(wert.constData(), size_t(std::min(wert.size(), hoechstzeile)));
        sauber += '\n';
    }
    if (!hatabschnitt || !letztes_eof) {
        fehler = beschaedigt();
        return false;
    }
    return true;
}

QString dekodieren(const std::string &bytes, QStringDecoder *decoder)
{
    const QByteArray b = QByteArray::fromStdString(bytes);
    if (decoder && decoder->isValid()) {
        QString t = decoder->decode(b);
        decoder->resetState();
        return t;
    }
    return ansi_zu_text(b);
}

class TAdapter : public DL_CreationAdapter {
public:
    explicit TAdapter(TDxfZeichnung &z) : z_(z) {}

    void setVariableString(const std::string &key, const std::string &value, int) override
    {
        if (key == "$ACADVER")
            z_.version = QString::fromStdString(value).trimmed();
        else if (key == "$DWGCODEPAGE")
            z_.codeseite = QString::fromStdString(value).trimmed();
        decoder_stellen();
    }
    void setVariableInt(const std::string &key, int value, int) override
    {
        if (key == "$INSUNITS")
            z_.einheiten = value;
        else if (key == "$PDMODE")
            z_.punktdarstellung = value;
    }
    void setVariableVector(const std::string &key, double v1, double v2, double, int) override
    {
        if (key == "$LIMMIN") {
            z_.grenzenmin = {v1, v2};
            z_.hatgrenzen = true;
        } else if (key == "$LIMMAX") {
            z_.grenzenmax = {v1, v2};
            z_.hatgrenzen = true;
        } else if (key == "$EXTMIN") {
            z_.ausdehnungmin = {v1, v2};
            z_.hatausdehnung = true;
        } else if (key == "$EXTMAX") {
            z_.ausdehnungmax = {v1, v2};
            z_.hatausdehnung = true;
        }
    }

    void addLayer(const DL_LayerData &d) override
    {
        TDxfEbene e;
        e.name = text(d.name);
        const DL_Attributes &a = getAttributes();
        e.farbe = a.getColor();
        if (d.off && e.farbe > 0)
            e.farbe = -e.farbe;
        e.echtfarbe = a.getColor24();
        e.linienstaerke = a.getWidth();
        e.linientyp = text(a.getLinetype());
        e.flags = d.flags;
        z_.ebenen.push_back(std::move(e));
    }

    // dxflib hands on the dashes of a line type before the line type itself.
    void addLinetype(const DL_LinetypeData &d) override
    {
        const size_t angesagt = size_t(std::clamp(d.numberOfDashes, 0, 64));
        if (striche_.size() > angesagt)
            striche_.resize(angesagt);
        z_.linientypen.push_back({text(d.name), std::move(striche_)});
        striche_.clear();
    }
    void addLinetypeDash(double laenge) override
    {
        if (striche_.size() < 64 && std::isfinite(laenge))
            striche_.push_back(laenge);
    }

    void addBlock(const DL_BlockData &d) override
    {
        TDxfBlock b;
        b.name = text(d.name);
        b.basis = {d.bpx, d.bpy};
        z_.bloecke.push_back(std::move(b));
        imblock_ = true;
        block_ = int64_t(z_.bloecke.size()) - 1;
        offen_ = -1;
    }
    void endBlock() override
    {
        imblock_ = false;
        block_ = -1;
        offen_ = -1;
    }

    void addPoint(const DL_PointData &d) override
    {
        TDxfElement &e = neu(TDxfArt::punkt);
        e.punkte = {{d.x, d.y, d.z}};
    }
    void addLine(const DL_LineData &d) override
    {
        TDxfElement &e = neu(TDxfArt::linie);
        e.punkte = {{d.x1, d.y1, d.z1}, {d.x2, d.y2, d.z2}};
    }
    void addArc(const DL_ArcData &d) override
    {
        TDxfElement &e = neu(TDxfArt::bogen);
        e.mitte = {d.cx, d.cy, d.cz};
        e.radius = d.radius;
        e.start = d.angle1;
        e.ende = d.angle2;
        ebene_rundung(e);
    }
    void addCircle(const DL_CircleData &d) override
    {
        TDxfElement &e = neu(TDxfArt::kreis);
        e.mitte = {d.cx, d.cy, d.cz};
        e.radius = d.radius;
        ebene_rundung(e);
    }
    void addEllipse(const DL_EllipseData &d) override
    {
        TDxfElement &e = neu(TDxfArt::ellipse);
        e.mitte = {d.cx, d.cy};
        e.achse = {d.mx, d.my};
        e.verhaeltnis = d.ratio;
        e.start = d.angle1;
        e.ende = d.angle2;
    }
    void addPolyline(const DL_PolylineData &d) override
    {
        // Meshes and polyface meshes are no outlines.
        if (d.flags & (16 | 64)) {
            offen_ = -1;
            return;
        }
        TDxfElement &e = neu(TDxfArt::polylinie);
        e.geschlossen = d.flags & 1;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::polylinie;
    }
    void addVertex(const DL_VertexData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::polylinie)) {
            e->punkte.push_back({d.x, d.y, d.z});
            e->woelbungen.push_back(d.bulge);
        }
    }
    void addSpline(const DL_SplineData &d) override
    {
        TDxfElement &e = neu(TDxfArt::spline);
        e.grad = int(std::clamp(d.degree, 1u, 25u));
        e.geschlossen = d.flags & 1;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::spline;
    }
    void addControlPoint(const DL_ControlPointData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline)) {
            e->punkte.push_back({d.x, d.y});
            e->gewichte.push_back(d.w);
        }
    }
    void addFitPoint(const DL_FitPointData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline))
            e->passpunkte.push_back({d.x, d.y});
    }
    void addKnot(const DL_KnotData &d) override
    {
        if (TDxfElement *e = offen(TDxfArt::spline))
            e->knoten.push_back(d.k);
    }
    void addInsert(const DL_InsertData &d) override
    {
        TDxfElement &e = neu(TDxfArt::einfuegung);
        e.block = text(d.name);
        e.mitte = {d.ipx, d.ipy};
        e.sx = d.sx;
        e.sy = d.sy;
        e.winkel = d.angle;
        e.spalten = std::max(1, d.cols);
        e.zeilen = std::max(1, d.rows);
        e.spaltenabstand = d.colSp;
        e.zeilenabstand = d.rowSp;
    }
    void addSolid(const DL_SolidData &d) override { flaeche(d); }
    void addTrace(const DL_TraceData &d) override { flaeche(d); }
    void add3dFace(const DL_3dFaceData &d) override
    {
        // The corners of a face go round its outline already.
        TDxfElement &e = neu(TDxfArt::flaeche);
        e.punkte = {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]}, {d.x[2], d.y[2], d.z[2]},
                    {d.x[3], d.y[3], d.z[3]}};
        if (e.punkte[2] == e.punkte[3])
            e.punkte.pop_back();
    }

    void addText(const DL_TextData &d) override { textelement(d); }
    void addAttribute(const DL_AttributeData &d) override { textelement(d); }
    void addMTextChunk(const std::string &stueck) override { mtextstuecke_ += stueck; }
    void addMText(const DL_MTextData &d) override
    {
        TDxfElement &e = neu(TDxfArt::text);
        e.mtext = true;
        e.text = dxf_text_bereinigen(text(mtextstuecke_ + d.text), true);
        mtextstuecke_.clear();
        e.mitte = {d.ipx, d.ipy};
        e.hoehe = d.height;
        e.boxbreite = d.width;
        e.anhang = std::clamp(d.attachmentPoint, 1, 9);
        const double w = (d.dirx != 0 || d.diry != 0) ? std::atan2(d.diry, d.dirx) : d.angle;
        e.winkel = w * 180.0 / pi;
        e.stil = text(d.style);
    }

    void addHatch(const DL_HatchData &d) override
    {
        TDxfElement &e = neu(TDxfArt::schraffur);
        e.voll = d.solid;
        e.muster = text(d.pattern);
        e.winkel = d.angle;
        offen_ = int64_t(liste().size()) - 1;
        offenart_ = TDxfArt::schraffur;
    }
    void addHatchLoop(const DL_HatchLoopData &) override
    {
        if (TDxfElement *e = offen(TDxfArt::schraffur))
            e->schleifen.push_back(0);
    }
    void addHatchEdge(const DL_HatchEdgeData &d) override
    {
        TDxfElement *e = offen(TDxfArt::schraffur);
        if (!e || e->schleifen.empty() || !d.defined)
            return;
        std::vector<TDxfPunkt> p;
        switch (d.type) {
        case 1: p = {{d.x1, d.y1}, {d.x2, d.y2}}; break;
        case 2: case 3: {
            TDxfElement bogen;
            bogen.art = TDxfArt::ellipse;
            bogen.mitte = {d.cx, d.cy};
            if (d.type == 2) {
                bogen.achse = {d.radius, 0};
                bogen.verhaeltnis = 1;
            } else {
                bogen.achse = {d.mx, d.my};
                bogen.verhaeltnis = d.ratio;
            }
            const double a1 = d.angle1, a2 = d.angle2;
            const double spanne = std::fmod(std::fmod(a2 - a1, 2 * pi) + 2 * pi, 2 * pi);
            const double sweep = spanne == 0 ? 2 * pi : spanne;
            const int n = 32;
            for (int k = 0; k <= n; ++k) {
                const double t = a1 + sweep * k / n;
                const double tt = d.ccw ? t : -t;
                const double ux = bogen.achse.x, uy = bogen.achse.y;
                const double vx = -uy * bogen.verhaeltnis, vy = ux * bogen.verhaeltnis;
                p.push_back({d.cx + ux * std::cos(tt) + vx * std::sin(tt), d.cy + uy * std::cos(tt) + vy * std::sin(tt)});
            }
            break;
        }
        case 4: {
            TDxfElement s;
            s.art = TDxfArt::spline;
            s.grad = int(std::clamp(d.degree, 1u, 25u));
            for (const auto &k : d.controlPoints)
                if (k.size() >= 2)
                    s.punkte.push_back({k[0], k[1]});
            for (const auto &k : d.fitPoints)
                if (k.size() >= 2)
                    s.passpunkte.push_back({k[0], k[1]});
            s.knoten = d.knots;
            s.gewichte = d.weights;
            p = dxf_splinepunkte(s);
            break;
        }
        default: return;
        }
        // Consecutive edges share their joints.
        size_t anfang = 0;
        if (e->schleifen.back() > 0 && !p.empty() && !e->punkte.empty() && e->punkte.back() == p.front())
            anfang = 1;
        for (size_t i = anfang; i < p.size(); ++i)
            e->punkte.push_back(p[i]);
        e->schleifen.back() += int(p.size() - anfang);
    }

    void endEntity() override {}
    void endSequence() override { offen_ = -1; }

private:
    // The list the entity being read goes to: the model, a block, or the paper space.
    std::vector<TDxfElement> &liste()
    {
        return liste_ >= 0 && size_t(liste_) < z_.bloecke.size() ? z_.bloecke[size_t(liste_)].elemente : z_.elemente;
    }

    int64_t papierbereich()
    {
        for (size_t i = 0; i < z_.bloecke.size(); ++i)
            if (z_.bloecke[i].name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
                return int64_t(i);
        z_.bloecke.push_back({QStringLiteral("*Paper_Space"), {}, {}});
        return int64_t(z_.bloecke.size()) - 1;
    }

    // Circles and arcs of a plane seen from below (extrusion -Z) are mirrored in x; arcs
    // of any other plane are not in the drawing's.
    void ebene_rundung(TDxfElement &e)
    {
        const DL_Extrusion *ex = getExtrusion();
        if (!ex)
            return;
        const double *r = ex->getDirection();
        if (!r || (r[0] == 0 && r[1] == 0 && r[2] > 0))
            return;
        if (std::abs(r[0]) < 1e-12 && std::abs(r[1]) < 1e-12 && r[2] < 0) {
            e.mitte.x = -e.mitte.x;
            const double start = e.start;
            e.start = 180 - e.ende;
            e.ende = 180 - start;
            return;
        }
        e.eben = false;
    }

    TDxfElement &neu(TDxfArt art)
    {
        offen_ = -1;
        const DL_Attributes &a = getAttributes();
        liste_ = imblock_ ? block_ : (a.isInPaperSpace() ? papierbereich() : -1);
        std::vector<TDxfElement> &l = liste();
        l.emplace_back();
        TDxfElement &e = l.back();
        e.art = art;
        e.attribute.ebene = text(a.getLayer());
        if (e.attribute.ebene.isEmpty())
            e.attribute.ebene = QStringLiteral("0");
        e.attribute.farbe = a.getColor();
        e.attribute.echtfarbe = a.getColor24();
        e.attribute.linienstaerke = a.getWidth();
        e.attribute.linientyp = text(a.getLinetype());
        return e;
    }

    TDxfElement *offen(TDxfArt art)
    {
        std::vector<TDxfElement> &l = liste();
        if (offen_ < 0 || offenart_ != art || size_t(offen_) >= l.size())
            return nullptr;
        return &l[size_t(offen_)];
    }

    void flaeche(const DL_TraceData &d)
    {
        TDxfElement &e = neu(TDxfArt::flaeche);
        // The corners come as 1, 2, 4, 3 around the outline; a triangle repeats its third.
        e.punkte = {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]}, {d.x[3], d.y[3], d.z[3]},
                    {d.x[2], d.y[2], d.z[2]}};
        if (e.punkte[2] == e.punkte[3])
            e.punkte.pop_back();
    }

    void textelement(const DL_TextData &d)
    {
        TDxfElement &e = neu(TDxfArt::text);
        e.text = dxf_text_bereinigen(text(d.text), false);
        e.mitte = {d.ipx, d.ipy};
        // dxflib gives an alignment point the file leaves out as NaN.
        e.ausrichtpunkt = std::isfinite(d.apx) && std::isfinite(d.apy) ? TDxfPunkt{d.apx, d.apy} : e.mitte;
        e.hoehe = d.height;
        e.breitenfaktor = d.xScaleFactor > 0 ? d.xScaleFactor : 1;
        e.hausrichtung = d.hJustification;
        e.vausrichtung = d.vJustification;
        e.winkel = d.angle * 180.0 / pi;
        e.stil = text(d.style);
    }

    void decoder_stellen()
    {
        QString name = QStringLiteral("windows-1252");
        if (z_.version.compare(QStringLiteral("AC1021"), Qt::CaseInsensitive) >= 0) {
            name = QStringLiteral("UTF-8");
        } else if (z_.codeseite.startsWith(QStringLiteral("ANSI_"), Qt::CaseInsensitive)) {
            const QString nummer = z_.codeseite.mid(5);
            static const QHash<QString, QString> besondere = {
                {QStringLiteral("932"), QStringLiteral("Shift_JIS")}, {QStringLiteral("936"), QStringLiteral("GBK")},
                {QStringLiteral("949"), QStringLiteral("EUC-KR")}, {QStringLiteral("950"), QStringLiteral("Big5")},
                {QStringLiteral("874"), QStringLiteral("windows-874")}};
            name = besondere.value(nummer, QStringLiteral("windows-") + nummer);
        }
        decoder_ = QStringDecoder(name.toLatin1().constData());
        if (!decoder_.isValid())
            decoder_ = QStringDecoder("windows-1252");
    }

    QString text(const std::string &bytes) { return dekodieren(bytes, &decoder_); }

    TDxfZeichnung &z_;
    bool imblock_ = false;
    int64_t block_ = -1, liste_ = -1;
    std::vector<double> striche_;
    int64_t offen_ = -1;
    TDxfArt offenart_ = TDxfArt::punkt;
    std::string mtextstuecke_;
    QStringDecoder decoder_{"windows-1252"};
};

// The model, then every paper space that holds something, in the order of the file.
void layouts_anlegen(TDxfZeichnung &z)
{
    z.layouts.clear();
    for (const TDxfBlock &b : z.bloecke)
        if (b.name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) && !b.elemente.empty())
            z.layouts.push_back({b.name.mid(1), b.name});
    if (!z.layouts.empty())
        z.layouts.insert(z.layouts.begin(), {QStringLiteral("Modell"), QString()});
}

} // namespace

bool dxf_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    z = TDxfZeichnung{};
    std::string sauber;
    if (!vorbereiten(daten, sauber, fehler))
        return false;
    bool ok = true;
    try {
        TDxfZahlenlocale locale;
        std::istringstream strom(std::move(sauber));
        TAdapter adapter(z);
        DL_Dxf dxf;
        ok = dxf.in(strom, &adapter);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        z = TDxfZeichnung{};
        fehler = beschaedigt();
        return false;
    }
    layouts_anlegen(z);
    return true;
}

bool dxf_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler)
{
    z = TDxfZeichnung{};
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.").arg(datei);
        return false;
    }
    if (f.size() > dxf_hoechstgroesse) {
        fehler = QStringLiteral("Die DXF-Datei ist zu groß.");
        return false;
    }
    return dxf_lesen(f.readAll(), z, fehler);
}

// ---------------------------------------------------------------------------------------------
// Colours

TColor dxf_aci_farbe(int aci)
{
    static const auto tabelle = [] {
        std::array<TColor, 256> t{};
        const int grund[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                  {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {0, 0, 0},
                                  {128, 128, 128}, {192, 192, 192}};
        for (int i = 0; i < 10; ++i)
            t[size_t(i)] = RGB(grund[i][0], grund[i][1], grund[i][2]);
        // 10..249: 24 hues, each in five brightnesses, full and half saturation.
        const double hell[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        for (int i = 10; i < 250; ++i) {
            const int farbton = (i - 10) / 10, stufe = (i - 10) % 10;
            const double v = hell[stufe / 2], s = (stufe % 2) ? 0.5 : 1.0;
            const double h = farbton * 15.0 / 60.0;
            const int sektor = int(h) % 6;
            const double f = h - std::floor(h);
            const double p = v * (1 - s), q = v * (1 - s * f), r = v * (1 - s * (1 - f));
            double rr = 0, gg = 0, bb = 0;
            switch (sektor) {
            case 0: rr = v, gg = r, bb = p; break;
            case 1: rr = q, gg = v, bb = p; break;
            case 2: rr = p, gg = v, bb = r; break;
            case 3: rr = p, gg = q, bb = v; break;
            case 4: rr = r, gg = p, bb = v; break;
            default: rr = v, gg = p, bb = q; break;
            }
            t[size_t(i)] = RGB(int(std::lround(rr * 255)), int(std::lround(gg * 255)), int(std::lround(bb * 255)));
        }
        const int grau[6] = {51, 91, 132, 173, 214, 255};
        for (int i = 0; i < 6; ++i)
            t[size_t(250 + i)] = RGB(grau[i], grau[i], grau[i]);
        return t;
    }();
    if (aci < 1 || aci > 255)
        return clBlack;
    return tabelle[size_t(aci)];
}

int dxf_naechste_aci(TColor farbe)
{
    const int r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
    if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
        return 7;
    int beste = 7;
    long abstand = -1;
    for (int i = 1; i < 256; ++i) {
        if (i == 7)
            continue;
        const TColor c = dxf_aci_farbe(i);
        const long dr = r - (c & 0xFF), dg = g - ((c >> 8) & 0xFF), db = b - ((c >> 16) & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (abstand < 0 || d < abstand) {
            abstand = d;
            beste = i;
        }
    }
    return beste;
}

const TDxfEbene *dxf_ebene(const TDxfZeichnung &z, const QString &name)
{
    for (const TDxfEbene &e : z.ebenen)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

TColor dxf_elementfarbe(const TDxfZeichnung &z, const TDxfElement &e)
{
    auto echt = [](int32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
    if (e.attribute.echtfarbe >= 0)
        return echt(e.attribute.echtfarbe);
    if (e.attribute.farbe >= 1 && e.attribute.farbe <= 255)
        return dxf_aci_farbe(e.attribute.farbe);
    if (const TDxfEbene *ebene = dxf_ebene(z, e.attribute.ebene)) {
        if (ebene->echtfarbe >= 0)
            return echt(ebene->echtfarbe);
        return dxf_aci_farbe(std::abs(ebene->farbe));
    }
    return clBlack;
}

// ---------------------------------------------------------------------------------------------
// Text codes

QString dxf_text_bereinigen(const QString &roh, bool mtext)
{
    QString t;
    t.reserve(roh.size());
    const qsizetype n = roh.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = roh[i];
        if (c == u'%' && i + 2 < n && roh[i + 1] == u'%') {
            const QChar k = roh[i + 2].toLower();
            if (k == u'd') { t += QChar(0x00B0); i += 2; continue; }
            if (k == u'c') { t += QChar(0x00D8); i += 2; continue; }
            if (k == u'p') { t += QChar(0x00B1); i += 2; continue; }
            if (k == u'%') { t += u'%'; i += 2; continue; }
            if (k == u'u' || k == u'o' || k == u'k') { i += 2; continue; }
            if (k.isDigit() && i + 4 < n && roh[i + 3].isDigit() && roh[i + 4].isDigit()) {
                t += QChar(roh.mid(i + 2, 3).toInt());
                i += 4;
                continue;
            }
        }
        if (c == u'\\' && i + 1 < n) {
            const QChar k = roh[i + 1];
            if ((k == u'U' || k == u'u') && i + 6 < n && roh[i + 2] == u'+') {
                bool ok = false;
                const uint code = roh.mid(i + 3, 4).toUInt(&ok, 16);
                if (ok) {
                    t += QChar(char16_t(code));
                    i += 6;
                    continue;
                }
            }
            if (mtext) {
                switch (k.unicode()) {
                case u'P': case u'X': t += u'\n'; ++i; continue;
                case u'~': t += u' '; ++i; continue;
                case u'\\': case u'{': case u'}': t += k; ++i; continue;
                case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': ++i; continue;
                case u'S': {
                    // Stacked fraction: \Sa^b; or a/b or a#b.
                    const qsizetype ende = roh.indexOf(u';', i + 2);
                    if (ende < 0) { i = n; continue; }
                    QString bruch = roh.mid(i + 2, ende - i - 2);
                    bruch.replace(u'^', u'/').replace(u'#', u'/');
                    t += bruch;
                    i = ende;
                    continue;
                }
                case u'A': case u'C': case u'c': case u'F': case u'f': case u'H': case u'h':
                case u'Q': case u'q': case u'T': case u't': case u'W': case u'w': case u'p': {
                    const qsizetype ende = roh.indexOf(u';', i + 2);
                    i = ende < 0 ? n : ende;
                    continue;
                }
                default: break;
                }
            }
        }
        if (mtext && (c == u'{' || c == u'}'))
            continue;
        t += c;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace {

bool endlich(double v) { return std::isfinite(v) && std::abs(v) <= dxf_hoechstkoordinate; }
bool endlich(const TDxfPunkt &p) { return endlich(p.x) && endlich(p.y) && endlich(p.z); }

TDxfPunkt abbilden(const QTransform &t, TDxfPunkt p)
{
    return {t.m11() * p.x + t.m21() * p.y + t.dx(), t.m12() * p.x + t.m22() * p.y + t.dy(), p.z};
}
TDxfPunkt richtung(const QTransform &t, TDxfPunkt v)
{
    return {t.m11() * v.x + t.m21() * v.y, t.m12() * v.x + t.m22() * v.y};
}
double laenge(TDxfPunkt v) { return std::hypot(v.x, v.y); }

bool aehnlich(const QTransform &t)
{
    const TDxfPunkt a = richtung(t, {1, 0}), b = richtung(t, {0, 1});
    const double la = laenge(a), lb = laenge(b);
    return std::abs(la - lb) <= 1e-12 * std::max(la, lb) &&
           std::abs(a.x * b.x + a.y * b.y) <= 1e-12 * la * lb;
}

} // namespace

void dxf_woelbung_bogen(TDxfPunkt a, TDxfPunkt b, double woelbung, TDxfPunkt &mitte, double &radius,
                        double &start, double &spanne)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    spanne = 4 * std::atan(woelbung);
    if (c == 0 || woelbung == 0) {
        mitte = a;
        radius = 0;
        start = 0;
        return;
    }
    const double s = c / (2 * std::tan(spanne / 2));
    mitte = {(a.x + b.x) / 2 - dy / c * s, (a.y + b.y) / 2 + dx / c * s};
    radius = std::abs(c / (2 * std::sin(spanne / 2)));
    start = std::atan2(a.y - mitte.y, a.x - mitte.x);
}

std::vector<TDxfPunkt> dxf_polylinienpunkte(const TDxfElement &e, double sehne)
{
    std::vector<TDxfPunkt> p;
    const size_t n = e.punkte.size();
    if (n == 0)
        return p;
    const size_t segmente = e.geschlossen ? n : n - 1;
    p.push_back(e.punkte[0]);
    for (size_t i = 0; i < segmente; ++i) {
        const TDxfPunkt a = e.punkte[i], b = e.punkte[(i + 1) % n];
        const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
        if (w != 0 && std::isfinite(w)) {
            TDxfPunkt m;
            double r, start, spanne;
            dxf_woelbung_bogen(a, b, w, m, r, start, spanne);
            int schritte = 1;
            if (r > 0 && sehne > 0 && sehne < r) {
                const double schritt = 2 * std::acos(1 - sehne / r);
                schritte = int(std::clamp(std::ceil(std::abs(spanne) / schritt), 1.0, 1024.0));
            } else {
                schritte = 16;
            }
            for (int k = 1; k < schritte; ++k) {
                const double t = start + spanne * k / schritte;
                p.push_back({m.x + r * std::cos(t), m.y + r * std::sin(t)});
            }
        }
        p.push_back(b);
    }
    return p;
}

void dxf_transformieren(TDxfElement &e, const QTransform &t)
{
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    const bool spiegel = det < 0;
    auto punkte = [&t](std::vector<TDxfPunkt> &l) {
        for (TDxfPunkt &p : l)
            p = abbilden(t, p);
    };
    switch (e.art) {
    case TDxfArt::punkt: case TDxfArt::linie: case TDxfArt::flaeche: case TDxfArt::schraffur:
        punkte(e.punkte);
        break;
    case TDxfArt::spline:
        punkte(e.punkte);
        punkte(e.passpunkte);
        break;
    case TDxfArt::polylinie: {
        const bool mitwoelbung = std::any_of(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w != 0; });
        if (mitwoelbung && !aehnlich(t)) {
            const double massstab = std::sqrt(std::abs(det));
            e.punkte = dxf_polylinienpunkte(e, massstab > 0 ? 0.001 / massstab : 0.001);
            if (e.geschlossen && e.punkte.size() > 1)
                e.punkte.pop_back();
            e.woelbungen.assign(e.punkte.size(), 0.0);
        } else if (spiegel) {
            for (double &w : e.woelbungen)
                w = -w;
        }
        punkte(e.punkte);
        break;
    }
    case TDxfArt::kreis: case TDxfArt::bogen: case TDxfArt::ellipse: {
        // As an ellipse: P(p) = C + U cos p + V sin p.
        TDxfPunkt u, v;
        double p1, p2;
        if (e.art == TDxfArt::ellipse) {
            u = e.achse;
            v = {-u.y * e.verhaeltnis, u.x * e.verhaeltnis};
            p1 = e.start;
            p2 = e.ende;
        } else {
            u = {e.radius, 0};
            v = {0, e.radius};
            p1 = e.art == TDxfArt::kreis ? 0 : e.start * pi / 180;
            p2 = e.art == TDxfArt::kreis ? 2 * pi : e.ende * pi / 180;
        }
        const bool voll = e.art == TDxfArt::kreis ||
                          (e.art == TDxfArt::ellipse && std::abs(std::abs(p2 - p1) - 2 * pi) < 1e-12);
        TDxfPunkt a = richtung(t, u), b = richtung(t, v);
        if (spiegel) {
            b = {-b.x, -b.y};
            const double q1 = -p2, q2 = -p1;
            p1 = q1;
            p2 = q2;
        }
        const double t0 = 0.5 * std::atan2(2 * (a.x * b.x + a.y * b.y),
                                           (a.x * a.x + a.y * a.y) - (b.x * b.x + b.y * b.y));
        TDxfPunkt u2 = {a.x * std::cos(t0) + b.x * std::sin(t0), a.y * std::cos(t0) + b.y * std::sin(t0)};
        TDxfPunkt v2 = {-a.x * std::sin(t0) + b.x * std::cos(t0), -a.y * std::sin(t0) + b.y * std::cos(t0)};
        p1 -= t0;
        p2 -= t0;
        if (laenge(v2) > laenge(u2)) {
            const TDxfPunkt alt = u2;
            u2 = v2;
            v2 = {-alt.x, -alt.y};
            p1 -= pi / 2;
            p2 -= pi / 2;
        }
        e.mitte = abbilden(t, e.mitte);
        const double lu = laenge(u2), lv = laenge(v2);
        const double drehung = std::atan2(u2.y, u2.x);
        if (std::abs(lu - lv) <= 1e-9 * std::max(lu, 1e-300) && e.art != TDxfArt::ellipse) {
            e.radius = lu;
            if (!voll) {
                e.start = (drehung + p1) * 180 / pi;
                e.ende = (drehung + p2) * 180 / pi;
            }
        } else {
            e.art = TDxfArt::ellipse;
            e.achse = u2;
            e.verhaeltnis = lu > 0 ? lv / lu : 1;
            if (voll) {
                e.start = 0;
                e.ende = 2 * pi;
            } else {
                e.start = p1;
                e.ende = p2;
            }
        }
        break;
    }
    case TDxfArt::text: {
        const double w = e.winkel * pi / 180;
        const TDxfPunkt d = richtung(t, {std::cos(w), std::sin(w)});
        TDxfPunkt hoch = richtung(t, {-std::sin(w), std::cos(w)});
        const double ld = laenge(d);
        double lh = laenge(hoch);
        if (ld > 0) {
            // The height is the up vector's part across the writing direction.
            lh = std::abs(d.x * hoch.y - d.y * hoch.x) / ld;
            e.winkel = std::atan2(d.y, d.x) * 180 / pi;
        }
        if (lh > 0)
            e.breitenfaktor *= ld / lh;
        e.hoehe *= lh;
        e.boxbreite *= ld;
        e.mitte = abbilden(t, e.mitte);
        e.ausrichtpunkt = abbilden(t, e.ausrichtpunkt);
        break;
    }
    case TDxfArt::einfuegung:
        e.mitte = abbilden(t, e.mitte);
        break;
    }
}

bool dxf_element_gueltig(const TDxfElement &e)
{
    for (const TDxfPunkt &p : e.punkte)
        if (!endlich(p))
            return false;
    for (const TDxfPunkt &p : e.passpunkte)
        if (!endlich(p))
            return false;
    for (const double w : e.woelbungen)
        if (!endlich(w))
            return false;
    for (const double k : e.knoten)
        if (!endlich(k))
            return false;
    for (const double g : e.gewichte)
        if (!endlich(g))
            return false;
    return endlich(e.mitte) && endlich(e.achse) && endlich(e.ausrichtpunkt) && endlich(e.radius) &&
           endlich(e.start) && endlich(e.ende) && endlich(e.verhaeltnis) && endlich(e.hoehe) &&
           endlich(e.winkel) && endlich(e.breitenfaktor) && endlich(e.boxbreite) && endlich(e.sx) &&
           endlich(e.sy) && endlich(e.spaltenabstand) && endlich(e.zeilenabstand);
}

std::vector<TDxfPunkt> dxf_splinepunkte(const TDxfElement &e, int schritte)
{
    std::vector<TDxfPunkt> ergebnis;
    schritte = std::clamp(schritte, 1, 256);
    const size_t n = e.punkte.size();
    if (n < 2) {
        // Through the fit points: a Catmull-Rom curve.
        const auto &f = e.passpunkte;
        if (f.size() < 2)
            return f;
        ergebnis.push_back(f[0]);
        for (size_t i = 0; i + 1 < f.size(); ++i) {
            const TDxfPunkt p0 = f[i ? i - 1 : 0], p1 = f[i], p2 = f[i + 1], p3 = f[std::min(i + 2, f.size() - 1)];
            for (int k = 1; k <= schritte; ++k) {
                const double s = double(k) / schritte, s2 = s * s, s3 = s2 * s;
                auto wert = [&](double a, double b, double c, double d) {
                    return 0.5 * (2 * b + (-a + c) * s + (2 * a - 5 * b + 4 * c - d) * s2 + (-a + 3 * b - 3 * c + d) * s3);
                };
                ergebnis.push_back({wert(p0.x, p1.x, p2.x, p3.x), wert(p0.y, p1.y, p2.y, p3.y)});
            }
        }
        return ergebnis;
    }
    const int p = std::min<int>(e.grad, int(n) - 1);
    std::vector<double> knoten = e.knoten;
    bool knotenok = knoten.size() == n + size_t(p) + 1;
    for (size_t i = 1; knotenok && i < knoten.size(); ++i)
        knotenok = knoten[i] >= knoten[i - 1];
    if (!knotenok) {
        // Clamped and uniform.
        knoten.clear();
        for (int i = 0; i <= p; ++i)
            knoten.push_back(0);
        for (size_t i = 1; i + size_t(p) < n; ++i)
            knoten.push_back(double(i));
        for (int i = 0; i <= p; ++i)
            knoten.push_back(double(n - size_t(p)));
    }
    const bool mitgewicht = e.gewichte.size() == n;
    const double anfang = knoten[size_t(p)], ende = knoten[n];
    if (!(ende > anfang))
        return e.punkte;
    std::vector<double> dx(size_t(p) + 1), dy(size_t(p) + 1), dw(size_t(p) + 1);
    auto auswerten = [&](double u) -> TDxfPunkt {
        // The span, then de Boor in homogeneous coordinates.
        size_t k = size_t(p);
        while (k + 1 < n && u >= knoten[k + 1])
            ++k;
        for (int j = 0; j <= p; ++j) {
            const size_t i = k - size_t(p) + size_t(j);
            const double w = mitgewicht && e.gewichte[i] > 0 ? e.gewichte[i] : 1.0;
            dx[size_t(j)] = e.punkte[i].x * w;
            dy[size_t(j)] = e.punkte[i].y * w;
            dw[size_t(j)] = w;
        }
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const size_t i = k - size_t(p) + size_t(j);
                const double nenner = knoten[i + size_t(p) + 1 - size_t(r)] - knoten[i];
                const double a = nenner > 0 ? (u - knoten[i]) / nenner : 0;
                dx[size_t(j)] = (1 - a) * dx[size_t(j) - 1] + a * dx[size_t(j)];
                dy[size_t(j)] = (1 - a) * dy[size_t(j) - 1] + a * dy[size_t(j)];
                dw[size_t(j)] = (1 - a) * dw[size_t(j) - 1] + a * dw[size_t(j)];
            }
        const double w = dw[size_t(p)] != 0 ? dw[size_t(p)] : 1;
        return {dx[size_t(p)] / w, dy[size_t(p)] / w};
    };
    for (size_t i = size_t(p); i < n; ++i) {
        const double a = knoten[i], b = knoten[i + 1];
        if (!(b > a))
            continue;
        if (ergebnis.empty())
            ergebnis.push_back(auswerten(a));
        for (int k = 1; k <= schritte; ++k) {
            const double u = k == schritte ? b : a + (b - a) * k / schritte;
            ergebnis.push_back(u >= ende ? auswerten(ende - (ende - anfang) * 1e-12) : auswerten(u));
        }
    }
    if (!ergebnis.empty()) {
        // The curve's end: the last control point of a clamped spline.
        const TDxfPunkt letzter = auswerten(ende - (ende - anfang) * 1e-15);
        ergebnis.back() = letzter;
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Walker

namespace {

class TWalker {
public:
    TWalker(const TDxfZeichnung &z, TDxfBesucher *besucher) : z_(z), besucher_(besucher)
    {
        for (size_t i = 0; i < z.bloecke.size(); ++i)
            bloecke_.insert(z.bloecke[i].name.toUpper(), i);
        aufdemweg_.assign(z.bloecke.size(), false);
    }

    // Returns false when the count limit is passed.
    bool gehen(const std::vector<TDxfElement> &liste, const QTransform &t, const TDxfAttribute *einfuegung, int tiefe)
    {
        for (const TDxfElement &quelle : liste) {
            if (quelle.art == TDxfArt::einfuegung) {
                if (!einfuegen(quelle, t, einfuegung, tiefe))
                    return false;
                continue;
            }
            if (++anzahl_ > dxf_hoechsteelemente)
                return false;
            if (!besucher_)
                continue;
            TDxfElement e = quelle;
            if (einfuegung)
                erben(e.attribute, *einfuegung);
            if (e.art == TDxfArt::polylinie && !aehnlich(t) &&
                std::any_of(e.woelbungen.begin(), e.woelbungen.end(), [](double w) { return w != 0; })) {
                // Bulges under a non-uniform scale become elliptic arcs: the polyline goes as its
                // segments.
                zerlegt_weitergeben(e, t);
                continue;
            }
            if (!t.isIdentity())
                dxf_transformieren(e, t);
            if (dxf_element_gueltig(e))
                besucher_->element(e);
        }
        return true;
    }

private:
    void zerlegt_weitergeben(const TDxfElement &p, const QTransform &t)
    {
        const size_t n = p.punkte.size();
        const size_t segmente = p.geschlossen ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < segmente; ++i) {
            TDxfElement e;
            e.attribute = p.attribute;
            const TDxfPunkt a = p.punkte[i], b = p.punkte[(i + 1) % n];
            const double w = i < p.woelbungen.size() ? p.woelbungen[i] : 0;
            if (w == 0) {
                e.art = TDxfArt::linie;
                e.punkte = {a, b};
            } else {
                double r, start, spanne;
                dxf_woelbung_bogen(a, b, w, e.mitte, r, start, spanne);
                e.art = TDxfArt::bogen;
                e.radius = r;
                e.start = (spanne > 0 ? start : start + spanne) * 180 / pi;
                e.ende = (spanne > 0 ? start + spanne : start) * 180 / pi;
            }
            dxf_transformieren(e, t);
            if (dxf_element_gueltig(e))
                besucher_->element(e);
        }
    }

    static void erben(TDxfAttribute &a, const TDxfAttribute &von)
    {
        if (a.ebene == QLatin1String("0"))
            a.ebene = von.ebene;
        if (a.farbe == 0) {
            a.farbe = von.farbe;
            a.echtfarbe = von.echtfarbe;
        }
        if (a.linienstaerke == -2)
            a.linienstaerke = von.linienstaerke;
        if (a.linientyp.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
            a.linientyp = von.linientyp;
    }

    bool einfuegen(const TDxfElement &ein, const QTransform &t, const TDxfAttribute *aussen, int tiefe)
    {
        const auto treffer = bloecke_.constFind(ein.block.toUpper());
        if (treffer == bloecke_.cend() || tiefe >= dxf_hoechsteverschachtelung || !dxf_element_gueltig(ein))
            return true;
        const size_t nr = *treffer;
        if (aufdemweg_[nr])
            return true; // a block within itself
        const TDxfBlock &b = z_.bloecke[nr];
        TDxfAttribute attr = ein.attribute;
        if (aussen)
            erben(attr, *aussen);
        const double w = ein.winkel * pi / 180;
        const double c = std::cos(w), s = std::sin(w);
        const int64_t anzahl = int64_t(ein.spalten) * ein.zeilen;
        if (anzahl > dxf_hoechsteelemente)
            return false;
        aufdemweg_[nr] = true;
        bool ok = true;
        for (int zeile = 0; ok && zeile < ein.zeilen; ++zeile)
            for (int spalte = 0; ok && spalte < ein.spalten; ++spalte) {
                // Empty blocks nested deep count too.
                if (++anzahl_ > dxf_hoechsteelemente) {
                    ok = false;
                    break;
                }
                const double ox = spalte * ein.spaltenabstand, oy = zeile * ein.zeilenabstand;
                const double px = ein.mitte.x + c * ox - s * oy, py = ein.mitte.y + s * ox + c * oy;
                // Block coordinates: minus the base point, scaled, turned, moved to the point.
                const QTransform innen(c * ein.sx, s * ein.sx, -s * ein.sy, c * ein.sy,
                                       px - (c * ein.sx * b.basis.x - s * ein.sy * b.basis.y),
                                       py - (s * ein.sx * b.basis.x + c * ein.sy * b.basis.y));
                ok = gehen(b.elemente, innen * t, &attr, tiefe + 1);
            }
        aufdemweg_[nr] = false;
        return ok;
    }

    const TDxfZeichnung &z_;
    TDxfBesucher *besucher_;
    QHash<QString, size_t> bloecke_;
    std::vector<bool> aufdemweg_;
    int64_t anzahl_ = 0;
};

} // namespace

namespace {

const std::vector<TDxfElement> &layoutelemente(const TDxfZeichnung &z, size_t layout)
{
    static const std::vector<TDxfElement> keine;
    if (layout == 0)
        return z.elemente;
    if (layout >= z.layouts.size())
        return keine;
    for (const TDxfBlock &b : z.bloecke)
        if (b.name.compare(z.layouts[layout].block, Qt::CaseInsensitive) == 0)
            return b.elemente;
    return keine;
}

} // namespace

bool dxf_aufloesen(const TDxfZeichnung &z, TDxfBesucher &besucher, QString &fehler, size_t layout)
{
    const std::vector<TDxfElement> &liste = layoutelemente(z, layout);
    // Counted first, so nothing is handed on from a file that expands too far.
    TWalker zaehler(z, nullptr);
    if (!zaehler.gehen(liste, QTransform(), nullptr, 0)) {
        fehler = QStringLiteral("Die DXF-Datei enthält zu viele Elemente (mehr als %1 nach dem Auflösen der Blöcke).")
                     .arg(dxf_hoechsteelemente);
        return false;
    }
    TWalker walker(z, &besucher);
    walker.gehen(liste, QTransform(), nullptr, 0);
    return true;
}

namespace {

// Angles within the sweep from a (counter-clockwise, radians) at which the ellipse
// C + U cos t + V sin t reaches its extremes in x or y, with both ends.
void ellipsenbox(const TDxfElement &e, TDxfPunkt u, TDxfPunkt v, double a, double spanne,
                 TDxfPunkt &min, TDxfPunkt &max)
{
    auto nimm = [&](double t) {
        const double x = e.mitte.x + u.x * std::cos(t) + v.x * std::sin(t);
        const double y = e.mitte.y + u.y * std::cos(t) + v.y * std::sin(t);
        min = {std::min(min.x, x), std::min(min.y, y)};
        max = {std::max(max.x, x), std::max(max.y, y)};
    };
    nimm(a);
    nimm(a + spanne);
    for (const double t0 : {std::atan2(v.x, u.x), std::atan2(v.y, u.y)})
        for (int k = -4; k <= 4; ++k) {
            const double t = t0 + k * pi;
            if (t > a && t < a + spanne)
                nimm(t);
        }
}

class TAusdehnung : public TDxfBesucher {
public:
    TDxfPunkt min{HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL};

    void element(const TDxfElement &e) override
    {
        switch (e.art) {
        case TDxfArt::punkt: case TDxfArt::linie: case TDxfArt::flaeche: case TDxfArt::spline:
            punkte(e.punkte);
            punkte(e.passpunkte);
            break;
        case TDxfArt::polylinie: {
            punkte(e.punkte);
            const size_t n = e.punkte.size();
            const size_t segmente = e.geschlossen ? n : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segmente && n > 1; ++i) {
                const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
                if (w == 0)
                    continue;
                TDxfElement b;
                b.mitte = {};
                double r, start, spanne;
                dxf_woelbung_bogen(e.punkte[i], e.punkte[(i + 1) % n], w, b.mitte, r, start, spanne);
                if (spanne < 0) {
                    start += spanne;
                    spanne = -spanne;
                }
                ellipsenbox(b, {r, 0}, {0, r}, start, spanne, min, max);
            }
            break;
        }
        case TDxfArt::kreis:
            ellipsenbox(e, {e.radius, 0}, {0, e.radius}, 0, 2 * pi, min, max);
            break;
        case TDxfArt::bogen: {
            double spanne = e.ende - e.start;
            if (spanne < 0)
                spanne += 360;
            ellipsenbox(e, {e.radius, 0}, {0, e.radius}, e.start * pi / 180, spanne * pi / 180, min, max);
            break;
        }
        case TDxfArt::ellipse: {
            double spanne = e.ende - e.start;
            if (spanne <= 0)
                spanne += 2 * pi;
            const TDxfPunkt v{-e.achse.y * e.verhaeltnis, e.achse.x * e.verhaeltnis};
            ellipsenbox(e, e.achse, v, e.start, spanne, min, max);
            break;
        }
        case TDxfArt::text: {
            if (e.mtext)
                break;
            const double w = e.winkel * pi / 180, a = 1.05 * e.hoehe;
            punkte({e.mitte, {e.mitte.x - std::sin(w) * a, e.mitte.y + std::cos(w) * a}});
            break;
        }
        default:
            break;
        }
    }

private:
    void punkte(const std::vector<TDxfPunkt> &l)
    {
        for (const TDxfPunkt &p : l) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
};

} // namespace

bool dxf_ausdehnung(const TDxfZeichnung &z, size_t layout, TDxfPunkt &min, TDxfPunkt &max)
{
    TAusdehnung a;
    QString fehler;
    if (!dxf_aufloesen(z, a, fehler, layout) || !(a.min.x <= a.max.x) || !(a.min.y <= a.max.y))
        return false;
    min = a.min;
    max = a.max;
    return true;
}

int dxf_stiftstil(const TDxfZeichnung &z, const TDxfElement &e)
{
    QString name = e.attribute.linientyp;
    if (name.isEmpty() || name.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
        const TDxfEbene *ebene = dxf_ebene(z, e.attribute.ebene);
        name = ebene ? ebene->linientyp : QString();
    }
    if (name.isEmpty() || name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        return psSolid;
    for (const TDxfLinientyp &t : z.linientypen) {
        if (t.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        int striche = 0, punkte = 0;
        for (const double l : t.striche) {
            if (l > 0)
                ++striche;
            else if (l == 0)
                ++punkte;
        }
        if (punkte == 0)
            return striche <= 1 && t.striche.size() <= 1 ? psSolid : psDash;
        if (striche == 0)
            return psDot;
        if (punkte == 1)
            return psDashDot;
        if (punkte == 2)
            return psDashDotDot;
        return -1;
    }
    return psSolid;
}
