#include "kernel/textfunktionen.h"

#include <cmath>
#include <numbers>

double sinusgrad(float grad)
{
    return double(std::sin(static_cast<long double>(grad) * std::numbers::pi_v<long double> / 180.0L));
}

double cosinusgrad(float grad)
{
    return double(std::cos(static_cast<long double>(grad) * std::numbers::pi_v<long double> / 180.0L));
}
