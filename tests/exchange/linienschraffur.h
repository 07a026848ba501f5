// A hatch of horizontal lines 5 mm apart, named name(), saved in a folder of the test; the
// hatch folders point there while it lives and are restored after.
#pragma once

#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/fuellung.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>

class TLinienschraffur {
public:
    explicit TLinienschraffur(const QString &ordner)
        : gespeichert_{schraffurpfad, zeichnungsschraffurverzeichnis, schraffurkennzahl}
    {
        schraffurpfad = ordner + QStringLiteral("/Standard/");
        zeichnungsschraffurverzeichnis = ordner + QStringLiteral("/Zeichnung/");
        schraffurkennzahl = QStringLiteral("12345678");
        TRWSchraffur h;
        h.zuruecksetzen(QStringLiteral("Linien"));
        h.muster[0].linien[0].aktiv = 1;
        h.muster[0].linien[0].linienabstand = 5;
        EXPECT_TRUE(h.speichern());
        schraffurneuladen = 1;
    }
    ~TLinienschraffur()
    {
        schraffurpfad = gespeichert_[0];
        zeichnungsschraffurverzeichnis = gespeichert_[1];
        schraffurkennzahl = gespeichert_[2];
        schraffurneuladen = 1;
    }
    TLinienschraffur(const TLinienschraffur &) = delete;
    TLinienschraffur &operator=(const TLinienschraffur &) = delete;

    static QString name() { return QStringLiteral("Linien()12345678"); }

private:
    std::array<QString, 3> gespeichert_;
};
