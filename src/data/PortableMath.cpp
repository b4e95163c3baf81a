#include "data/PortableMath.h"

#include <cmath>

namespace {
constexpr double PI = 3.14159265358979311600e+00;
// Pi / 2 in two parts: the first has 33 significant bits, so that k times it is exact for the
// quarter turns k of any angle play meets (|k| below 2^20); the second is the rest.
constexpr double HALF_PI_HIGH = 1.57079632673412561417e+00;
constexpr double HALF_PI_LOW = 6.07710050650619224932e-11;
constexpr double TWO_OVER_PI = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4], summed from the smallest term (Horner's rule): the first term
// left out is below 1e-19.
constexpr double SIN_TERMS[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0,
                                -1.0 / 39916800.0,      1.0 / 362880.0,          -1.0 / 5040.0,
                                1.0 / 120.0,            -1.0 / 6.0};  // 1/17! down to -1/3!
constexpr double COS_TERMS[] = {-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0, -1.0 / 87178291200.0,
                                1.0 / 479001600.0,         -1.0 / 3628800.0,       1.0 / 40320.0,
                                -1.0 / 720.0,              1.0 / 24.0};  // -1/18! up to 1/4!

double series(const double (&terms)[8], double r2) {
  double sum = 0.0;
  for (const double term : terms) sum = sum * r2 + term;
  return sum;
}

double sinNear(double r) {
  const double r2 = r * r;
  return r + r * r2 * series(SIN_TERMS, r2);
}

double cosNear(double r) {
  const double r2 = r * r;
  return 1.0 - 0.5 * r2 + r2 * r2 * series(COS_TERMS, r2);
}

// The angle as k quarter turns and what is left, within [-pi/4, pi/4] (k modulo 4 counts).
double reduce(double x, int& quarter) {
  const double k = std::nearbyint(x * TWO_OVER_PI);
  quarter = static_cast<int>(static_cast<long long>(k) & 3);
  return (x - k * HALF_PI_HIGH) - k * HALF_PI_LOW;
}

// The arctangent of t within [0, 1]: halved twice by t' = t / (1 + sqrt(1 + t^2)), then a series.
double atanUnit(double t) {
  const double half = t / (1.0 + std::sqrt(1.0 + t * t));
  const double quarter = half / (1.0 + std::sqrt(1.0 + half * half));
  const double q2 = quarter * quarter;
  double sum = 0.0;
  for (int n = 12; n >= 1; --n) sum = sum * q2 + ((n % 2 == 0) ? 1.0 : -1.0) / (2 * n + 1);
  return 4.0 * (quarter + quarter * q2 * sum);
}
}  // namespace

namespace PortableMath {
double sin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN, as the C library gives
  if (x == 0.0) return x;               // keeps the sign of a zero
  int quarter = 0;
  const double r = reduce(x, quarter);
  switch (quarter) {
    case 0: return sinNear(r);
    case 1: return cosNear(r);
    case 2: return -sinNear(r);
    default: return -cosNear(r);
  }
}

double cos(double x) {
  if (!std::isfinite(x)) return x - x;
  int quarter = 0;
  const double r = reduce(x, quarter);
  switch (quarter) {
    case 0: return cosNear(r);
    case 1: return -sinNear(r);
    case 2: return -cosNear(r);
    default: return sinNear(r);
  }
}

double acos(double x) {
  if (!(x >= -1.0 && x <= 1.0)) return (x - x) / (x - x);  // NaN outside the domain
  if (x == -1.0) return PI;
  // acos x = 2 atan(sqrt((1 - x) / (1 + x))); past 1 the arctangent is pi/2 less that of the inverse.
  const double t = std::sqrt((1.0 - x) / (1.0 + x));
  const double angle = t <= 1.0 ? atanUnit(t) : PI / 2 - atanUnit(1.0 / t);
  return 2.0 * angle;
}
}  // namespace PortableMath
