// Outside tools as oracles for written pictures: identify (ImageMagick), pngcheck, tiffinfo,
// giftext. A test that needs a tool that is not installed skips.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

inline QString orakelpfad(const char *werkzeug)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(werkzeug));
}

// Standard output and error of the tool, run with the arguments.
inline QString orakel(const QString &pfad, const QStringList &argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(pfad, argumente);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("<Zeitüberschreitung>");
    }
    return QString::fromLocal8Bit(p.readAll());
}

// Declares the tool's path in variable, or skips the test when it is missing.
#define ORAKEL(variable, werkzeug)                                                                 \
    const QString variable = orakelpfad(werkzeug);                                                 \
    if (variable.isEmpty())                                                                        \
    GTEST_SKIP() << werkzeug << " fehlt"

// The same RGB in every pixel (both pictures of one size).
inline bool gleiche_pixel(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    for (int r = 0; r < x.height(); ++r)
        if (memcmp(x.constScanLine(r), y.constScanLine(r), size_t(x.width()) * 3) != 0)
            return false;
    return true;
}

// Peak signal-to-noise ratio of two pictures of one size over R, G and B, in dB; infinite for
// equal pictures, 0 for different sizes.
inline double psnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double summe = 0;
    for (int r = 0; r < x.height(); ++r) {
        const uchar *p = x.constScanLine(r), *q = y.constScanLine(r);
        for (int i = 0; i < x.width() * 3; ++i) {
            const double d = double(p[i]) - double(q[i]);
            summe += d * d;
        }
    }
    if (summe == 0)
        return std::numeric_limits<double>::infinity();
    const double mse = summe / (double(x.width()) * x.height() * 3);
    return 10 * std::log10(255.0 * 255.0 / mse);
}
