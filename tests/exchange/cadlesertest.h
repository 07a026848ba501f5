// Shared by the tests of the HP-GL, SVG and CGM readers: the model as short text, the polylines
// of a model, and outside programs run as oracles.
#pragma once

#include "exchange/cadleser.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

// A number rounded to 4 decimals, without trailing zeros.
inline std::string zahltext(double v)
{
    if (std::abs(v) < 5e-5)
        v = 0;
    std::string s = QString::number(v, 'f', 4).toStdString();
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool punkt = s.back() == '.';
        s.pop_back();
        if (punkt)
            break;
    }
    return s;
}

inline std::string punkttext(const TDxfPunkt &p) { return zahltext(p.x) + "," + zahltext(p.y); }

// Each element as one line: its layer when it is not erste_ebene, then kind and geometry.
inline std::string modelltext(const std::vector<TDxfElement> &elemente, const QString &erste_ebene)
{
    std::string t;
    for (const TDxfElement &e : elemente) {
        if (!t.empty())
            t += " | ";
        if (e.attribute.ebene != erste_ebene)
            t += "[" + e.attribute.ebene.toStdString() + "] ";
        switch (e.art) {
        case TDxfArt::punkt: t += "P " + punkttext(e.punkte.at(0)); break;
        case TDxfArt::polylinie:
        case TDxfArt::schraffur:
        case TDxfArt::flaeche:
            t += e.art == TDxfArt::polylinie ? "L" : (e.art == TDxfArt::schraffur ? "S" : "F");
            for (size_t i = 0; i < e.punkte.size(); ++i) {
                t += " " + punkttext(e.punkte[i]);
                if (i < e.woelbungen.size() && e.woelbungen[i] != 0)
                    t += " b" + zahltext(e.woelbungen[i]);
            }
            if (e.geschlossen)
                t += " zu";
            break;
        case TDxfArt::linie: t += "G " + punkttext(e.punkte.at(0)) + " " + punkttext(e.punkte.at(1)); break;
        case TDxfArt::kreis: t += "K " + punkttext(e.mitte) + " " + zahltext(e.radius); break;
        case TDxfArt::bogen:
            t += "B " + punkttext(e.mitte) + " " + zahltext(e.radius) + " " + zahltext(e.start) + " " + zahltext(e.ende);
            break;
        case TDxfArt::ellipse:
            t += "E " + punkttext(e.mitte) + " " + punkttext(e.achse) + " " + zahltext(e.verhaeltnis);
            break;
        case TDxfArt::text:
            t += "T " + punkttext(e.mitte) + " h" + zahltext(e.hoehe) + " w" + zahltext(e.winkel) + " '" +
                 e.text.toStdString() + "'";
            break;
        default: t += "?"; break;
        }
    }
    return t;
}

// The extents the reader found, joined with the paper it names.
inline void modellbereich(const TDxfZeichnung &z, TDxfPunkt &min, TDxfPunkt &max)
{
    min = z.ausdehnungmin;
    max = z.ausdehnungmax;
    if (z.hatgrenzen) {
        min = {std::min(min.x, z.grenzenmin.x), std::min(min.y, z.grenzenmin.y)};
        max = {std::max(max.x, z.grenzenmax.x), std::max(max.y, z.grenzenmax.y)};
    }
}

// Output of an outside program (stdout and stderr), empty when it is missing or fails to start.
inline QByteArray programm(const QString &name, const QStringList &argumente, const QByteArray &eingabe = {})
{
    if (QStandardPaths::findExecutable(name).isEmpty())
        return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(name, argumente);
    if (!p.waitForStarted(10000))
        return {};
    p.write(eingabe);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAll();
}
