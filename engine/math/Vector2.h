/*
 * Plain float pairs passed and returned by value; += is the one operator here that changes its
 * vector.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  // Compares the floats exactly, so two results that differ by rounding are not equal.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace engine
