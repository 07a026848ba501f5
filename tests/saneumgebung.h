// SANE's test backend for the scanner tests. SANE reads SANE_CONFIG_DIR once per process, so
// the first call points it at a private copy of tests/sane.d; each test then writes the
// test.conf it needs there (the committed one plus its own lines, which win). The backend
// "stoer" (tests/sane.d/stoergeraet.cpp) lies beside the test executable.
#pragma once

#include "platform/scanner.h"

#include "testhilfen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString sane_testordner()
{
    static QTemporaryDir ordner;
    static const bool eingerichtet = [] {
        const QString quelle = testdatenordner() + QStringLiteral("/../sane.d/");
        for (const char *datei : {"dll.conf", "test.conf"})
            QFile::copy(quelle + QLatin1String(datei), ordner.filePath(QLatin1String(datei)));
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(ordner.path()));
        QByteArray pfad = QFile::encodeName(QCoreApplication::applicationDirPath());
        if (const QByteArray bisher = qgetenv("LD_LIBRARY_PATH"); !bisher.isEmpty())
            pfad += ':' + bisher;
        qputenv("LD_LIBRARY_PATH", pfad);
        return true;
    }();
    (void)eingerichtet;
    return ordner.path();
}

// The backend configured: test.conf with the extra lines, dll.conf with the backends named.
inline void sane_einrichten(const QByteArray &zusatz = {}, const QByteArray &backends = "test\n")
{
    const QDir ordner(sane_testordner());
    QFile quelle(testdatenordner() + QStringLiteral("/../sane.d/test.conf"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    QFile conf(ordner.filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write(quelle.readAll() + zusatz);
    QFile dll(ordner.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write(backends);
    // A driver that hangs fails its test within seconds instead of holding the whole run.
    TScannerdienst::stillefrist_ms = 20000;
}

// A slow device: 945 * 1181 pixels (80 * 100 mm at 300 dpi) that take about 25 s unless
// "Abbrechen" stops them, long enough for a click on a loaded machine.
inline const QByteArray sane_langsam =
    "resolution 300.0\nread-limit true\nread-limit-size 64\nread-delay true\nread-delay-duration 200000\n";
