#pragma once
// Rotations as unit quaternions (x, y, z, w). Euler angles (x, y, z) in degrees rotate about z
// first, then x, then y: q = Ry(y) * Rx(x) * Rz(z). Components may be written directly; nothing
// renormalises behind the caller's back.
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion euler(float xDeg, float yDeg, float zDeg);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Rotation whose +z looks along forward with +y as close to up as possible.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  static Quaternion inverse(Quaternion q);
  static Quaternion normalize(Quaternion q);
  static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float angle(Quaternion a, Quaternion b);
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // Euler angles read back, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return normalize(*this); }

  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

}  // namespace engine
