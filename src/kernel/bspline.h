// One point of the open uniform B-spline of order k whose n control points stand in the point
// list (entry n holds a copy of the last point, read in the last span). The three routines are
// called in this order with the same n, k and t for every sample of a curve.
#pragma once

#include <cstdint>
#include <vector>

// The window of 2k knots around t (entries 0..2k − 1).
extern std::vector<int32_t> splineknoten;
// The k basis values at t (entries 0..k); weights of the control points I..I + k − 1,
// I = trunc(t).
extern std::vector<long double> splinebasiswerte;

// Orders outside 2..65536 are refused: the tables are left as they are.
void knotenvektor_init(int32_t n, int32_t k, long double t);
void splinebasis(int32_t n, int32_t k, double t);
void splinepunkt(int32_t n, int32_t k, double t, double &x, double &y);
