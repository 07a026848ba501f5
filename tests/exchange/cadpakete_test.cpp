// Every DXF drawing of the installed example packages (librecad-data, z88-data,
// openscad-testing-data) imports or gets a message; what it becomes per element kind, and the
// frame of its extents, equal what an ezdxf script derives from the import's entity table
// (tests/daten/dxf/cadimport_orakel.py). The script's answer is kept in the build folder
// until the script or the files change.
#include "testhilfen.h"
#include "cadlesertest.h"

#include "exchange/dwg2007.h"
#include "exchange/symbolkonverter.h"
#include "kernel/einlesezustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/global.h"
#include "platform/canvas.h"
#include "render/textfunktionen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The widths of glyphs at text height 1 as the import measures its lines (Arial at 100 times
// the size), for the script's wrapping of multi-line texts.
QByteArray glyphenbreiten()
{
    // Draws into a small 8×8 RGB image canvas, because only the measured widths are used and
    // nothing drawn is kept.
    TCanvas mess(new QImage(8, 8, QImage::Format_RGB32));
    const double h = 10;
    QJsonObject g;
    auto messen = [&](char16_t c) {
        textzeilen[1] = QString(QChar(c));
        textformatzeilen[1] = QStringLiteral("0");
        g.insert(textzeilen[1], formattextbreite(mess, 1, 0, int32_t(std::lround(h * 1.38 * 100)), QStringLiteral("Arial")) / 100.0 / h);
    };
    // Covers the printable code points from the space up to 0x4FF, skipping DEL and the C1
    // controls 0x7F to 0x9F.
    for (char16_t c = 32; c < 0x500; ++c)
        if ((c < 0x7F || c >= 0xA0) && QChar(c).isPrint())
            messen(c);
    // Adds en dash, em dash, bullet and euro sign, which lie outside that range.
    for (const char16_t c : {u'\u2013', u'\u2014', u'\u2022', u'\u20AC'})
        messen(c);
    // Compact JSON keeps the whole table on one line, which the script receives as its first input
    // line.
    return QJsonDocument(g).toJson(QJsonDocument::Compact);
}

// The script's lines by file, from the kept answer when it is still the script's and the
// files' own.
std::map<QString, QJsonObject> orakel(const QStringList &dateien, QString &fehler)
{
    // The widths are measured before the cache check because they are part of the key, so a change
    // in font measurement forces a fresh run.
    const QByteArray glyphen = glyphenbreiten();
    const QString skript = testdatenordner() + QStringLiteral("/dxf/cadimport_orakel.py");
    QFile s(skript);
    if (!s.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("kein Skript");
        return {};
    }
    // The SHA-1 key covers the script text, the glyph widths, and each file's path, size and
    // modification second. A change to any of them makes the kept answer stale.
    QCryptographicHash schluessel(QCryptographicHash::Sha1);
    schluessel.addData(s.readAll());
    schluessel.addData(glyphen);
    for (const QString &d : dateien) {
        const QFileInfo i(d);
        schluessel.addData((d + QString::number(i.size()) + QString::number(i.lastModified().toSecsSinceEpoch())).toUtf8());
    }
    const QByteArray kennung = schluessel.result().toHex();
    // Kept beside the test binary: the first line is the hex key, and the rest is the script's
    // JSON lines.
    const QString ablage = QCoreApplication::applicationDirPath() + QStringLiteral("/cadimport_orakel.jsonl");
    QByteArray antwort;
    QFile alt(ablage);
    // readLine keeps the newline, hence trimmed. A missing file or a different key falls through
    // to running the script.
    if (alt.open(QIODevice::ReadOnly) && alt.readLine().trimmed() == kennung) {
        antwort = alt.readAll();
    } else {
        QProcess p;
        // An empty map together with a message makes the caller skip the test rather than fail it.
        p.start(QStringLiteral("/usr/bin/python3"), {skript});
        if (!p.waitForStarted(10000)) {
            fehler = QStringLiteral("python3 fehlt");
            return {};
        }
        // Input protocol: the glyph line, then one path per line. The write channel is closed so
        // the script sees end of input.
        p.write(glyphen + '\n' + dateien.join(u'\n').toUtf8() + '\n');
        p.closeWriteChannel();
        // Allows ten minutes. On a timeout or a nonzero exit, the last 400 bytes of stderr become
        // the message.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            fehler = QString::fromUtf8(p.readAllStandardError().right(400));
            return {};
        }
        antwort = p.readAllStandardOutput();
        // If the answer cannot be written, it is simply recomputed next time.
        QFile neu(ablage);
        if (neu.open(QIODevice::WriteOnly))
            neu.write(kennung + '\n' + antwort);
    }
    std::map<QString, QJsonObject> ergebnis;
    // Empty or unparsable lines give empty objects and are dropped. A repeated "datei" keeps the
    // last line.
    for (const QByteArray &zeile : antwort.split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(zeile).object();
        if (!o.isEmpty())
            ergebnis[o[QStringLiteral("datei")].toString()] = o;
    }
    return ergebnis;
}

TEST(CadPakete, WieDasSkriptSieAbleitet)
{
    const QStringList dateien = paketdateien();
    if (dateien.isEmpty())
        GTEST_SKIP() << "no example packages installed";
    QString fehler;
    const std::map<QString, QJsonObject> erwartet = orakel(dateien, fehler);
    // This also covers a script that succeeded but printed nothing, in which case fehler stays
    // empty.
    if (erwartet.empty())
        GTEST_SKIP() << "ezdxf not available: " << fehler.toStdString();
    int verglichen = 0, abgelehnt = 0, leer = 0, gleich = 0;
    for (const QString &datei : dateien) {
        SCOPED_TRACE(datei.toStdString());
        // Each file is imported into a fresh drawing with symbol conversion switched off, so
        // earlier files leave no objects behind.
        leere_zeichnung_fuer_test();
        symbolkonvertierung = 0;
        MeldungsRecorder meldungen;
        ModalKlicker blaetter("TDWG2007Dialog", "Button1");
        const bool gelesen = dwg2007dialog().importieren(datei);
        importlaeuft = 0;
        const auto o = erwartet.find(datei);
        // Every file handed to the script must have a line in its answer; otherwise the test stops
        // here.
        ASSERT_NE(o, erwartet.end());
        const QJsonObject &e = o->second;
        if (!gelesen) {
            // Refused or empty: with a message, and nothing made. What ezdxf reads opens.
            EXPECT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_EQ(objektanzahl, 0);
            // A drawing without anything to import counts as empty and is not checked against
            // ezdxf.
            if (!meldungen.meldungen().empty() &&
                meldungen.meldungen()[0].text.contains(QStringLiteral("enthält nichts, was importiert werden kann"))) {
                ++leer;
                continue;
            }
            EXPECT_FALSE(e[QStringLiteral("gelesen")].toBool())
                << "refused, though ezdxf reads it: " << meldungen.meldungen()[0].text.toStdString();
            ++abgelehnt;
            continue;
        }
        // Files ezdxf cannot read, or marks as not comparable, are skipped without counting as
        // compared.
        if (!e[QStringLiteral("gelesen")].toBool() || !e[QStringLiteral("vergleichbar")].toBool())
            continue;
        // Object indices run from 1 to objektanzahl; slots whose object no longer lives are not
        // counted.
        std::map<int, int> arten;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                ++arten[objektart(i)];
        // The number of test results recorded before the count checks. If it is unchanged
        // afterwards, all counts matched and the file adds to gleich.
        const int fehler_vorher = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        // Lines are compared only when the script gives a count for them.
        if (e.contains(QStringLiteral("linien")))
            EXPECT_EQ(arten[art_linie], e[QStringLiteral("linien")].toInt()) << "lines";
        EXPECT_EQ(arten[art_bogen], e[QStringLiteral("boegen")].toInt()) << "arcs";
        EXPECT_EQ(arten[art_polygon], e[QStringLiteral("polygone")].toInt()) << "polygons";
        EXPECT_EQ(arten[art_spline], e[QStringLiteral("splines")].toInt()) << "splines";
        EXPECT_EQ(arten[art_fliesstext], e[QStringLiteral("texte")].toInt()) << "texts";
        gleich += ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == fehler_vorher;
        // The frame's vertical bounds carry the opposite sign of the script's y, so min y matches
        // -unten and max y matches -oben.
        if (e.contains(QStringLiteral("min"))) {
            const auto min = e[QStringLiteral("min")].toArray(), max = e[QStringLiteral("max")].toArray();
            // The tolerance is relative above magnitude 1 and absolute below it; for example, soll
            // 500 allows 0.0005 and soll 0.2 allows 1e-6.
            auto nah = [](double ist, double soll) { return std::abs(ist - soll) <= 1e-6 * std::max(1.0, std::abs(soll)); };
            EXPECT_TRUE(nah(importrahmen.links, min[0].toDouble())) << importrahmen.links;
            EXPECT_TRUE(nah(importrahmen.rechts, max[0].toDouble())) << importrahmen.rechts;
            EXPECT_TRUE(nah(-importrahmen.unten, min[1].toDouble())) << importrahmen.unten;
            EXPECT_TRUE(nah(-importrahmen.oben, max[1].toDouble())) << importrahmen.oben;
        }
        ++verglichen;
    }
    // More than half of the files must reach the comparison; with 30 files, at least 16.
    EXPECT_GT(verglichen, int(dateien.size()) / 2);
    std::printf("%lld files, %d refused with a message, %d without anything to import, %d compared, %d of them "
                "with equal counts\n",
                static_cast<long long>(dateien.size()), abgelehnt, leer, verglichen, gleich);
}

} // namespace
