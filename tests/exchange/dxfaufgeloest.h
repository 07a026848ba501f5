// Shared by the tests of the CAD readers: every entity the insert walker hands on, in order.
#pragma once

#include "exchange/dxfleser.h"

#include <gtest/gtest.h>

#include <vector>

class TSammler : public TDxfBesucher {
public:
    void element(const TDxfElement &e) override { elemente.push_back(e); }
    std::vector<TDxfElement> elemente;
};

inline std::vector<TDxfElement> aufgeloest(const TDxfZeichnung &z)
{
    TSammler s;
    QString fehler;
    EXPECT_TRUE(dxf_aufloesen(z, s, fehler)) << fehler.toStdString();
    return s.elemente;
}
