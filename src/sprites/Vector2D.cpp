/*
 * Float 2D vector arithmetic, with zero-length input returning zero or 0 instead of dividing by
 * zero.
 */
#include "sprites/Vector2D.h"

#include <algorithm>
#include <cmath>

#include "data/PortableMath.h"

namespace {
// Zero and NaN both give 0.
float sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
}  // namespace

float Vector2D::length() const { return std::sqrt(x * x + y * y); }

Vector2D Vector2D::normalised() const {
  const float size = length();
  if (size == 0.0f) return *this;
  return {x / size, y / size};
}

float Vector2D::angle() const {
  const Vector2D unit = normalised();
  const float size = unit.length();
  if (size == 0.0f) return 0.0f;
  // Rounding can push the cosine a hair past 1, where arccos has no value.
  const float cosine = std::clamp(unit.dot(Vector2D{1.0f, 0.0f}) / size, -1.0f, 1.0f);
  const auto result = static_cast<float>(PortableMath::acos(cosine));
  // The cosine only gives the angle's size in [0, π]; the y sign picks the half. Example: (0, -1)
  // gives acos(0) = π/2, then -π/2; (-1, 0) gives π.
  return unit.y < 0.0f ? -result : result;
}

Vector2D Vector2D::componentSign() const { return {sign(x), sign(y)}; }
