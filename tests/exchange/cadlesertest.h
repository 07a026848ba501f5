// Shared by the tests of the HP-GL, SVG and CGM readers: the model as short text, the polylines
// of a model, and outside programs run as oracles.
#pragma once

#include "exchange/cadleser.h"

#include <QByteArray>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
            t += "T " + punkttext(e.mitte) + " h" + zahltext(e.zusatz().hoehe) + " w" + zahltext(e.zusatz().winkel) + " '" +
                 e.zusatz().text.toStdString() + "'";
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

// A small file and the model it gives, as modelltext writes it.
struct TFall {
    const char *name;
    QByteArray daten;
    const char *erwartet;
};

using TCadleser = bool (*)(const QByteArray &, TDxfZeichnung &, QString &);

inline void faelle_pruefen(TCadleser lesen, const std::vector<TFall> &faelle, const QString &erste_ebene)
{
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(lesen(f.daten, z, fehler)) << fehler.toStdString();
        EXPECT_EQ(modelltext(z.elemente, erste_ebene), f.erwartet);
    }
}

// A damaged or hostile file: meldung is part of the message it gets; empty when it is read
// with a bounded result.
struct TSchlecht {
    const char *name;
    QByteArray daten;
    const char *meldung;
};

// Refused files leave the model empty; read ones hold only valid elements, and some. Gives the
// models read, for further checks.
inline std::vector<TDxfZeichnung> schlechtes_pruefen(TCadleser lesen, const std::vector<TSchlecht> &faelle)
{
    std::vector<TDxfZeichnung> modelle;
    for (const TSchlecht &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfZeichnung z;
        z.elemente.resize(3);
        QString fehler;
        const bool gut = lesen(f.daten, z, fehler);
        if (*f.meldung) {
            EXPECT_FALSE(gut);
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.meldung))) << fehler.toStdString();
            EXPECT_TRUE(z.elemente.empty());
        } else {
            EXPECT_TRUE(gut) << fehler.toStdString();
            EXPECT_FALSE(z.elemente.empty());
            for (const TDxfElement &e : z.elemente)
                EXPECT_TRUE(dxf_element_gueltig(e));
        }
        modelle.push_back(std::move(z));
    }
    return modelle;
}

// Output of an outside program (stdout and stderr), empty when it is missing or fails to start.
inline QByteArray programm(const QString &name, const QStringList &argumente, const QByteArray &eingabe = {},
                           const QProcessEnvironment &umgebung = QProcessEnvironment::systemEnvironment(),
                           bool mit_fehlerausgabe = true)
{
    if (QStandardPaths::findExecutable(name).isEmpty())
        return {};
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(mit_fehlerausgabe ? QProcess::MergedChannels : QProcess::SeparateChannels);
    p.start(name, argumente);
    if (!p.waitForStarted(10000))
        return {};
    p.write(eingabe);
    p.closeWriteChannel();
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAll();
}

// The DXF drawings of the installed example packages (librecad-data, z88-data,
// openscad-testing-data), sorted; empty when none is installed.
inline QStringList paketdateien()
{
    QStringList dateien;
    for (const char *ordner : {"/usr/share/librecad", "/usr/share/z88", "/usr/share/openscad/testdata"}) {
        QDirIterator it(QString::fromLatin1(ordner), {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            dateien << it.next();
    }
    dateien.sort();
    return dateien;
}

// ezdxf as the oracle: python3 (the system's) when it has ezdxf, else empty.
inline QString ezdxf_python()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    return p.waitForFinished(240000) && p.exitCode() == 0 ? python : QString();
}

// Runs a Python script with ezdxf; its standard output as JSON.
inline QJsonObject ezdxf_ausfuehren(const QString &python, const QString &skript, const QStringList &argumente)
{
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), skript} + argumente);
    EXPECT_TRUE(p.waitForFinished(240000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
